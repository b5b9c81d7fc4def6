#pragma once

// Guild messages: the guild and its members, card aid between guild mates and the two guild
// rankings, with the guild record and the card-aid record.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostConstants.h"
#include "src/Msg/Codec.h"
#include "src/UI/Guild/GuildManager.h"

// One guild. ID 0 means no guild (an unknown id, or a search that found nothing).
struct Msg_Guild_DB {
  static constexpr std::string_view kName = "Msg_Guild_DB";
  int64_t ID{};
  std::string Name;
  uint8_t Member_Len{};
  std::vector<int64_t> Member_UserID;  // the first Member_Len of MAX_GUILD_MEMBER_NUM
  std::string Announce;
  uint8_t Limit_Lvl{};
  int32_t Limit_Medal{};
  uint8_t JoinType{};    // GuildJoinType
  uint32_t GuildIcon{};  // top * 10000 + centre * 100 + bottom
  uint16_t GuildWeekGivingCount{};
  uint32_t MedalCount{};
  template <class V>
  void fields(V& v) {
    v(ID);
    v.str(Name, MAX_NAME);
    v(Member_Len);
    v.array(Member_UserID, MAX_GUILD_MEMBER_NUM, Member_Len);
    v.str(Announce, MAX_GUILD_ANNOUNCE_NUM);
    v(Limit_Lvl);
    v(Limit_Medal);
    v(JoinType);
    v(GuildIcon);
    v(GuildWeekGivingCount);
    v(MedalCount);
  }
};

// A guild mate's open request for cards. The card id comes before its kind here; the aid
// requests write the kind first.
struct Msg_Guild_Req_aid {
  static constexpr std::string_view kName = "Msg_Guild_Req_aid";
  int64_t ReqUserID{};
  int64_t ReqTime{};
  uint8_t Flag{};  // 0 in an update: the request is gone
  uint16_t CardBaseID{};
  uint8_t CardType{};
  uint8_t CardNum{};
  uint8_t ProNum{};
  uint8_t AidNum{};  // cards this player has given to the request
  std::string ReqName;
  uint8_t Post{};
  template <class V>
  void fields(V& v) {
    v(ReqUserID);
    v(ReqTime);
    v(Flag);
    v(CardBaseID);
    v(CardType);
    v(CardNum);
    v(ProNum);
    v(AidNum);
    v.str(ReqName, MAX_NAME);
    v(Post);
  }
};

// The rank screen asks for page -1 to get the page that holds the own guild. The page field is
// uint8, so -1 goes out as its two's-complement byte, as the buffer's own conversion writes it.
inline constexpr uint8_t kGuildRankPageOfOwnGuild = static_cast<uint8_t>(-1);

// Requests.

struct Msg_Request_GuildInfo {
  static constexpr std::string_view kName = "Msg_Request_GuildInfo";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_INFO;
  int64_t GuildID{};
  template <class V>
  void fields(V& v) {
    v(GuildID);
  }
};

struct Msg_Request_GuildCreate {
  static constexpr std::string_view kName = "Msg_Request_GuildCreate";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_CREATE;
  std::string Name;
  uint32_t GuildIcon{};
  uint8_t Limit_Lvl{};
  int32_t Limit_Medal{};
  uint8_t JoinType{};
  std::string Announce;
  template <class V>
  void fields(V& v) {
    v.str(Name, MAX_NAME);
    v(GuildIcon);
    v(Limit_Lvl);
    v(Limit_Medal);
    v(JoinType);
    v.str(Announce, MAX_GUILD_ANNOUNCE_NUM);
  }
};

struct Msg_Request_GuildJoinLimit {
  static constexpr std::string_view kName = "Msg_Request_GuildJoinLimit";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_JOIN_LIMIT;
  uint8_t Limit_Lvl{};
  int32_t Limit_Medal{};
  uint8_t JoinType{};
  template <class V>
  void fields(V& v) {
    v(Limit_Lvl);
    v(Limit_Medal);
    v(JoinType);
  }
};

struct Msg_Request_GuildAnnounce {
  static constexpr std::string_view kName = "Msg_Request_GuildAnnounce";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_ANNOUNCE;
  std::string Announce;
  template <class V>
  void fields(V& v) {
    v.str(Announce, MAX_GUILD_ANNOUNCE_NUM);
  }
};

struct Msg_Request_GuildSearch {
  static constexpr std::string_view kName = "Msg_Request_GuildSearch";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_SEARCH;
  std::string Name;
  template <class V>
  void fields(V& v) {
    v.str(Name, MAX_NAME);
  }
};

struct Msg_Request_GuildJoin {
  static constexpr std::string_view kName = "Msg_Request_GuildJoin";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_JOIN;
  int64_t GuildID{};
  template <class V>
  void fields(V& v) {
    v(GuildID);
  }
};

struct Msg_Request_GuildQuit {
  static constexpr std::string_view kName = "Msg_Request_GuildQuit";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_QUIT;
  template <class V>
  void fields(V&) {}
};

struct Msg_Request_GuildDissolve {
  static constexpr std::string_view kName = "Msg_Request_GuildDissolve";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_DISSOLVE;
  template <class V>
  void fields(V&) {}
};

struct Msg_Request_GuildPost {
  static constexpr std::string_view kName = "Msg_Request_GuildPost";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_POST;
  int64_t DestUserID{};
  uint8_t Post{};
  template <class V>
  void fields(V& v) {
    v(DestUserID);
    v(Post);
  }
};

struct Msg_Request_GuildKick {
  static constexpr std::string_view kName = "Msg_Request_GuildKick";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_KICK;
  int64_t DestUserID{};
  template <class V>
  void fields(V& v) {
    v(DestUserID);
  }
};

struct Msg_Request_GuildAidInfo {
  static constexpr std::string_view kName = "Msg_Request_GuildAidInfo";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_AID_INFO;
  template <class V>
  void fields(V&) {}
};

struct Msg_Request_GuildGivingAid {
  static constexpr std::string_view kName = "Msg_Request_GuildGivingAid";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_GIVING_AID;
  int64_t DestUserID{};  // the player's own id
  uint8_t CardType{};
  uint16_t CardBaseID{};
  uint8_t CardNum{};
  template <class V>
  void fields(V& v) {
    v(DestUserID);
    v(CardType);
    v(CardBaseID);
    v(CardNum);
  }
};

struct Msg_Request_GuildGiving {
  static constexpr std::string_view kName = "Msg_Request_GuildGiving";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_GIVING;
  int64_t DestUserID{};  // the asking member
  uint8_t CardType{};
  uint16_t CardBaseID{};
  uint8_t GivingNum{};  // the sender always gives 1
  template <class V>
  void fields(V& v) {
    v(DestUserID);
    v(CardType);
    v(CardBaseID);
    v(GivingNum);
  }
};

struct Msg_Request_GuildRank {
  static constexpr std::string_view kName = "Msg_Request_GuildRank";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_RANK;
  uint8_t Page{};  // 0-based, or kGuildRankPageOfOwnGuild
  template <class V>
  void fields(V& v) {
    v(Page);
  }
};

// The own guild's id follows the page; it is taken from the guild model when the request is
// written, 0 while the player is in no guild.
struct Msg_Request_GuildRankWorld {
  static constexpr std::string_view kName = "Msg_Request_GuildRankWorld";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_RANK_WORLD;
  uint8_t Page{};  // 0-based, or kGuildRankPageOfOwnGuild
  template <class V>
  void fields(V& v) {
    v(Page);
    int64_t ownGuildId = GuildManager_getModule().getGuideSelfID();
    v(ownGuildId);
  }
};

// Answers and server messages.

struct Msg_Resp_GuildInfo {
  static constexpr std::string_view kName = "Msg_Resp_GuildInfo";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_INFO;
  Msg_Guild_DB MsgGuildDB;
  template <class V>
  void fields(V& v) {
    v.record(MsgGuildDB);
  }
};

// Ret: 0 created; 1, 2 and 3 three distinct refusals; anything else a general failure.
struct Msg_Resp_GuildCreate {
  static constexpr std::string_view kName = "Msg_Resp_GuildCreate";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_CREATE;
  uint8_t Ret{};
  int64_t GuildID{};
  uint32_t GuildIcon{};
  std::string Name;
  uint8_t Limit_Lvl{};
  int32_t Limit_Medal{};
  uint8_t JoinType{};
  std::string Announce;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(GuildID);
    v(GuildIcon);
    v.str(Name, MAX_NAME);
    v(Limit_Lvl);
    v(Limit_Medal);
    v(JoinType);
    v.str(Announce, MAX_GUILD_ANNOUNCE_NUM);
  }
};

// The join rules now in force; no result code.
struct Msg_Resp_GuildJoinLimit {
  static constexpr std::string_view kName = "Msg_Resp_GuildJoinLimit";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_JOIN_LIMIT;
  uint8_t Limit_Lvl{};
  int32_t Limit_Medal{};
  uint8_t JoinType{};
  template <class V>
  void fields(V& v) {
    v(Limit_Lvl);
    v(Limit_Medal);
    v(JoinType);
  }
};

// The announcement now in force; no result code.
struct Msg_Resp_GuildAnnounce {
  static constexpr std::string_view kName = "Msg_Resp_GuildAnnounce";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_ANNOUNCE;
  std::string Announce;
  template <class V>
  void fields(V& v) {
    v.str(Announce, MAX_GUILD_ANNOUNCE_NUM);
  }
};

// The guild found; its ID is 0 when none has the name.
struct Msg_Resp_GuildSearch {
  static constexpr std::string_view kName = "Msg_Resp_GuildSearch";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_SEARCH;
  Msg_Guild_DB MsgGuildDB;
  template <class V>
  void fields(V& v) {
    v.record(MsgGuildDB);
  }
};

// Ret: 0 joined; 1 and 2 two distinct refusals; anything else a general failure.
struct Msg_Resp_GuildJoin {
  static constexpr std::string_view kName = "Msg_Resp_GuildJoin";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_JOIN;
  uint8_t Ret{};
  Msg_Guild_DB GuildDB;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.record(GuildDB);
  }
};

struct Msg_Resp_GuildQuit {
  static constexpr std::string_view kName = "Msg_Resp_GuildQuit";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_QUIT;
  uint8_t Ret{};
  int64_t GuildGivingCoolTime{};  // no giving until then
  int64_t OpeUserID{};
  std::string OpeUserName;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(GuildGivingCoolTime);
    v(OpeUserID);
    v.str(OpeUserName, MAX_NAME);
  }
};

// Ret 1 is success here; 0 and every other value a failure.
struct Msg_Resp_GuildDissolve {
  static constexpr std::string_view kName = "Msg_Resp_GuildDissolve";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_DISSOLVE;
  uint8_t Ret{};
  int64_t GuildGivingCoolTime{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(GuildGivingCoolTime);
  }
};

// Ret 1 is the refusal here; 0 and every other value mean done.
struct Msg_Resp_GuildPost {
  static constexpr std::string_view kName = "Msg_Resp_GuildPost";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_POST;
  uint8_t Ret{};
  int64_t DestUserID{};
  uint8_t Post{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(DestUserID);
    v(Post);
  }
};

struct Msg_Resp_GuildKick {
  static constexpr std::string_view kName = "Msg_Resp_GuildKick";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_KICK;
  uint8_t Ret{};
  int64_t DestUserID{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(DestUserID);
  }
};

struct Msg_Resp_GuildMemberUpdate {
  static constexpr std::string_view kName = "Msg_Resp_GuildMemberUpdate";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_MEMBER_UPDATE;
  uint8_t Flag{};  // 0 no longer in the guild, 1 post changed
  int64_t GuildID{};
  uint8_t Post{};
  template <class V>
  void fields(V& v) {
    v(Flag);
    v(GuildID);
    v(Post);
  }
};

struct Msg_Resp_Guild_Membre_Notice {
  static constexpr std::string_view kName = "Msg_Resp_Guild_Membre_Notice";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_MEMBER_NOTICE;
  uint8_t Flag{};
  std::string SrcUserName;
  uint8_t SrcPost{};
  std::string DestUserName;
  uint8_t DestPost{};
  template <class V>
  void fields(V& v) {
    v(Flag);
    v.str(SrcUserName, MAX_NAME);
    v(SrcPost);
    v.str(DestUserName, MAX_NAME);
    v(DestPost);
  }
};

struct Msg_Resp_GuildAidInfo {
  static constexpr std::string_view kName = "Msg_Resp_GuildAidInfo";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_AID_INFO;
  int64_t ID{};
  uint8_t Len{};
  uint8_t End{};  // 1 on the last page
  std::map<int64_t, Msg_Guild_Req_aid> GuildAidDB;  // the first Len, by ReqUserID
  int64_t GuildReqGivingResetTime{};                // may ask for cards again from then
  int64_t GuildGivingCoolTime{};                    // no giving until then
  template <class V>
  void fields(V& v) {
    v(ID);
    v(Len);
    v(End);
    v.keyed(GuildAidDB, MAX_MSG_GUILD_AID_NUM, Len,
            [](const Msg_Guild_Req_aid& aid) { return aid.ReqUserID; });
    v(GuildReqGivingResetTime);
    v(GuildGivingCoolTime);
  }
};

struct Msg_Resp_GuildAidUpdate {
  static constexpr std::string_view kName = "Msg_Resp_GuildAidUpdate";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_AID_UPDATE;
  int64_t UserID{};
  Msg_Guild_Req_aid ReqAidDB;
  template <class V>
  void fields(V& v) {
    v(UserID);
    v.record(ReqAidDB);
  }
};

struct Msg_Resp_GuildGivingAid {
  static constexpr std::string_view kName = "Msg_Resp_GuildGivingAid";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_GIVING_AID;
  uint8_t Ret{};
  int64_t ReqGivingResetTime{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(ReqGivingResetTime);
  }
};

struct Msg_Resp_GuildGiving {
  static constexpr std::string_view kName = "Msg_Resp_GuildGiving";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_GIVING;
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

// One page of the own server's guild ranking, as parallel arrays, each whole before the next.
struct Msg_Resp_GuildRank {
  static constexpr std::string_view kName = "Msg_Resp_GuildRank";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_RANK;
  int32_t Rank{};  // the own guild's place, 0 = not ranked
  uint8_t Page{};
  uint8_t MaxPage{};
  uint8_t Len{};
  msg::FixedList<int64_t, MAX_GUILD_RANK_PAGE_NUM> GuildID;
  msg::FixedList<msg::FixedText<MAX_NAME>, MAX_GUILD_RANK_PAGE_NUM> GuildName;
  msg::FixedList<uint8_t, MAX_GUILD_RANK_PAGE_NUM> GuildMemberNum;
  msg::FixedList<uint32_t, MAX_GUILD_RANK_PAGE_NUM> GuildIcon;
  msg::FixedList<uint32_t, MAX_GUILD_RANK_PAGE_NUM> GuildMedalCount;
  msg::FixedList<uint32_t, MAX_GUILD_RANK_PAGE_NUM> GuildWeekGivingCount;
  msg::FixedList<uint8_t, MAX_GUILD_RANK_PAGE_NUM> JoinType;
  template <class V>
  void fields(V& v) {
    v(Rank);
    v(Page);
    v(MaxPage);
    v(Len);
    v.array(GuildID, MAX_GUILD_RANK_PAGE_NUM, Len);
    v.array(GuildName, MAX_GUILD_RANK_PAGE_NUM, Len,
            [](auto& v, msg::FixedText<MAX_NAME>& name) { v.str(name, MAX_NAME); });
    v.array(GuildMemberNum, MAX_GUILD_RANK_PAGE_NUM, Len);
    v.array(GuildIcon, MAX_GUILD_RANK_PAGE_NUM, Len);
    v.array(GuildMedalCount, MAX_GUILD_RANK_PAGE_NUM, Len);
    v.array(GuildWeekGivingCount, MAX_GUILD_RANK_PAGE_NUM, Len);
    v.array(JoinType, MAX_GUILD_RANK_PAGE_NUM, Len);
  }
};

// One page of the world guild ranking: sized by MAX_RANK_PAGE_NUM, with server ids, without
// join types, member counts last.
struct Msg_Resp_GuildRankWorld {
  static constexpr std::string_view kName = "Msg_Resp_GuildRankWorld";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_RANK_WORLD;
  int32_t Rank{};
  uint8_t CurPage{};
  uint8_t SumPage{};
  uint8_t Len{};
  msg::FixedList<int32_t, MAX_RANK_PAGE_NUM> Guild_ServerID;
  msg::FixedList<int64_t, MAX_RANK_PAGE_NUM> Guild_ID;
  msg::FixedList<msg::FixedText<MAX_NAME>, MAX_RANK_PAGE_NUM> Guild_Name;
  msg::FixedList<uint32_t, MAX_RANK_PAGE_NUM> Guild_Icon;
  msg::FixedList<uint32_t, MAX_RANK_PAGE_NUM> Guild_MedalCount;
  msg::FixedList<uint32_t, MAX_RANK_PAGE_NUM> Guild_WeekGivingCount;
  msg::FixedList<uint8_t, MAX_RANK_PAGE_NUM> Guild_MemberCount;
  template <class V>
  void fields(V& v) {
    v(Rank);
    v(CurPage);
    v(SumPage);
    v(Len);
    v.array(Guild_ServerID, MAX_RANK_PAGE_NUM, Len);
    v.array(Guild_ID, MAX_RANK_PAGE_NUM, Len);
    v.array(Guild_Name, MAX_RANK_PAGE_NUM, Len,
            [](auto& v, msg::FixedText<MAX_NAME>& name) { v.str(name, MAX_NAME); });
    v.array(Guild_Icon, MAX_RANK_PAGE_NUM, Len);
    v.array(Guild_MedalCount, MAX_RANK_PAGE_NUM, Len);
    v.array(Guild_WeekGivingCount, MAX_RANK_PAGE_NUM, Len);
    v.array(Guild_MemberCount, MAX_RANK_PAGE_NUM, Len);
  }
};

namespace msg {
using GuildResponses =
    TypeList<Msg_Resp_GuildInfo, Msg_Resp_GuildCreate, Msg_Resp_GuildJoinLimit,
             Msg_Resp_GuildAnnounce, Msg_Resp_GuildSearch, Msg_Resp_GuildJoin, Msg_Resp_GuildQuit,
             Msg_Resp_GuildDissolve, Msg_Resp_GuildPost, Msg_Resp_GuildKick,
             Msg_Resp_GuildMemberUpdate, Msg_Resp_Guild_Membre_Notice, Msg_Resp_GuildAidInfo,
             Msg_Resp_GuildAidUpdate, Msg_Resp_GuildGivingAid, Msg_Resp_GuildGiving,
             Msg_Resp_GuildRank, Msg_Resp_GuildRankWorld>;
using GuildRecords = TypeList<Msg_Guild_DB, Msg_Guild_Req_aid>;
}  // namespace msg
