/*
 * Defines the wire form of card, hero, formation and building messages as plain structs whose
 * fields() hands the members, in order, to a visitor. The order of those calls, the integer widths
 * and the MAX_ limits together make up the layout, so a change to one of them has to be matched at
 * the other end. Structs with a kId are whole messages; those without one are records, which
 * travel inside messages through v.record. The two type lists at the end gather the responses and
 * the records for AllMessages.h, so a new one has to be entered there too.
 */
#pragma once

// Messages about cards, heroes, formations and the city's buildings, with the hero record, the
// guild building-help record and the card record. Like fields keep their own widths from message
// to message (a hero id is uint16 in most hero requests, uint32 in the talent and formation
// requests; a building id is uint16, int32 or uint32).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostConstants.h"
#include "src/Msg/Codec.h"

// One hero.
struct Msg_Hero_DB {
  static constexpr std::string_view kName = "Msg_Hero_DB";
  uint32_t ID{};
  uint16_t BaseID{};  // the static-data id; hero screens match answers by it
  uint8_t Lvl{};
  uint8_t Advance{};
  uint8_t Star{};
  std::vector<uint8_t> TalentLvl;  // one level per slot, slot 0 first; 0 = not unlocked
  int64_t ReviveTime{};            // dead until then
  template <class V>
  void fields(V& v) {
    v(ID);
    v(BaseID);
    v(Lvl);
    v(Advance);
    v(Star);
    // No count field goes with the levels: MAX_HERO_TALENT_NUM slots are visited, so changing that
    // constant moves ReviveTime, which follows them.
    v.all(TalentLvl, MAX_HERO_TALENT_NUM);
    v(ReviveTime);
  }
};

// A guild mate's open request for help with a building upgrade.
struct Msg_Guild_Req_Build_Aid {
  static constexpr std::string_view kName = "Msg_Guild_Req_Build_Aid";
  int64_t ReqUserID{};
  int64_t ReqTime{};
  uint8_t Flag{};  // 1 open (added or changed), 0 closed
  uint16_t BuildBaseID{};
  uint8_t MaxNum{};
  uint16_t SpeedUpTime{};
  uint8_t ProNum{};
  uint8_t AidNum{};  // helps this player has given to the request
  std::string ReqName;
  uint8_t Post{};
  template <class V>
  void fields(V& v) {
    v(ReqUserID);
    v(ReqTime);
    v(Flag);
    v(BuildBaseID);
    v(MaxNum);
    v(SpeedUpTime);
    v(ProNum);
    v(AidNum);
    v.str(ReqName, MAX_NAME);
    v(Post);
  }
};

// One card.
struct Msg_Card_DB {
  static constexpr std::string_view kName = "Msg_Card_DB";
  uint8_t Type{};
  uint8_t Lvl{};
  uint16_t ID{};
  uint32_t Num{};
  template <class V>
  void fields(V& v) {
    // The level comes before the id here, while MSG_RESP_CARD_LVLUP has the id first, so the two
    // lists of calls cannot be swapped.
    v(Type);
    v(Lvl);
    v(ID);
    v(Num);
  }
};

// Resource pickup and building upgrades.

struct Msg_Request_Build_GoldPick {
  static constexpr std::string_view kName = "Msg_Request_Build_GoldPick";
  static constexpr uint16_t kId = _MSG_REQUEST_BUILD_GOLD_PICKUP;
  // A building id wider than 16 bits is cut when stored: 65537 would go out as 1. The same holds
  // for the other pickup requests.
  uint16_t BuildID{};
  template <class V>
  void fields(V& v) {
    v(BuildID);
  }
};

struct Msg_Request_Build_WoodPick {
  static constexpr std::string_view kName = "Msg_Request_Build_WoodPick";
  static constexpr uint16_t kId = _MSG_REQUEST_BUILD_WOOD_PICKUP;
  uint16_t BuildID{};
  template <class V>
  void fields(V& v) {
    v(BuildID);
  }
};

struct Msg_Request_BuildBlackWaterPickUp {
  static constexpr std::string_view kName = "Msg_Request_BuildBlackWaterPickUp";
  static constexpr uint16_t kId = _MSG_REQUEST_BUILD_BLACKWATER_PICKUP;
  uint16_t BuildID{};
  template <class V>
  void fields(V& v) {
    v(BuildID);
  }
};

// BuildID stands between the two amounts, so they do not form one block. Both amounts are
// unsigned, while those of MSG_RESP_BUILD_RES_PICKUP are int32.
struct Msg_Resp_BuildBlackWaterPickUp {
  static constexpr std::string_view kName = "Msg_Resp_BuildBlackWaterPickUp";
  static constexpr uint16_t kId = _MSG_RESP_BUILD_BLACKWATER_PICKUP;
  uint8_t Ret{};
  uint32_t Value{};  // amount collected
  uint16_t BuildID{};
  uint32_t BuildValue{};  // what the building holds afterwards
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(Value);
    v(BuildID);
    v(BuildValue);
  }
};

struct MSG_REQUEST_BUILD_RES_PICKUP {
  static constexpr std::string_view kName = "MSG_REQUEST_BUILD_RES_PICKUP";
  static constexpr uint16_t kId = _MSG_REQUEST_BUILD_RES_PICKUP;
  uint16_t BuildID{};
  template <class V>
  void fields(V& v) {
    v(BuildID);
  }
};

// Reports all three resources for one building. Unlike the black water answer, it does not say
// what the building still holds, so a receiver that shows the remainder needs another source for
// it.
struct MSG_RESP_BUILD_RES_PICKUP {
  static constexpr std::string_view kName = "MSG_RESP_BUILD_RES_PICKUP";
  static constexpr uint16_t kId = _MSG_RESP_BUILD_RES_PICKUP;
  uint8_t Ret{};
  uint16_t BuildID{};
  int32_t Gold{};
  int32_t Wood{};
  int32_t BlackWater{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(BuildID);
    v(Gold);
    v(Wood);
    v(BlackWater);
  }
};

struct MSG_Request_BuildUpgrade {
  static constexpr std::string_view kName = "MSG_Request_BuildUpgrade";
  static constexpr uint16_t kId = _MSG_REQUEST_BUILD_UPGRADE;
  int32_t ID{};
  template <class V>
  void fields(V& v) {
    v(ID);
  }
};

// ID is unsigned here but int32 in the request. When the two are compared, the signed one is
// converted, so -1 would equal 4294967295; ids from 0 up compare as expected.
struct Msg_Resp_BuildUpgrade {
  static constexpr std::string_view kName = "Msg_Resp_BuildUpgrade";
  static constexpr uint16_t kId = _MSG_RESP_BUILD_UPGRADE;
  uint8_t Ret{};
  uint32_t ID{};
  int64_t UpgradeEndTime{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(ID);
    v(UpgradeEndTime);
  }
};

// Guild help with building upgrades.

struct Msg_Request_GuildBuildSpeedUpApply {
  static constexpr std::string_view kName = "Msg_Request_GuildBuildSpeedUpApply";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_BUILD_SPEEDUP_APPLY;
  // Starts at 0 like the other members, so it has to be set before sending.
  uint8_t Type{};  // the sender always puts 1
  uint32_t ID{};   // the building
  template <class V>
  void fields(V& v) {
    v(Type);
    v(ID);
  }
};

// Holds nothing but the result. Neither the building nor the user comes back, so the receiver must
// remember which application it sent; the assist answer has the same form.
struct Msg_Resp_GuildBuildSpeedUpApply {
  static constexpr std::string_view kName = "Msg_Resp_GuildBuildSpeedUpApply";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_BUILD_SPEEDUP_APPLY;
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

// Names a help request by user and building. The widths equal those of ReqUserID and BuildBaseID
// in Msg_Guild_Req_Build_Aid, so values copied from that record are not cut.
struct Msg_Request_GuildBuildSpeedUpAssist {
  static constexpr std::string_view kName = "Msg_Request_GuildBuildSpeedUpAssist";
  static constexpr uint16_t kId = _MSG_REQUEST_GUILD_BUILD_SPEEDUP_ASSIST;
  int64_t DestUserID{};
  uint16_t BuildBaseID{};
  template <class V>
  void fields(V& v) {
    v(DestUserID);
    v(BuildBaseID);
  }
};

struct Msg_Resp_GuildBuildSpeedUpAssist {
  static constexpr std::string_view kName = "Msg_Resp_GuildBuildSpeedUpAssist";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_BUILD_SPEEDUP_ASSIST;
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

// Serves for opening, changing and closing a request: the record's Flag tells which, so it has to
// be looked at before the record is stored. UserID is followed directly by the record's ReqUserID,
// also an int64, so mixing up the two would raise no type error.
struct Msg_Resp_GuildBuildAidUpdate {
  static constexpr std::string_view kName = "Msg_Resp_GuildBuildAidUpdate";
  static constexpr uint16_t kId = _MSG_RESP_GUILD_BUILD_AID_UPDATE;
  int64_t UserID{};
  Msg_Guild_Req_Build_Aid ReqBuildAidDB;
  template <class V>
  void fields(V& v) {
    v(UserID);
    v.record(ReqBuildAidDB);
  }
};

// Cards.

struct MSG_REQUEST_CARD_LVLUP {
  static constexpr std::string_view kName = "MSG_REQUEST_CARD_LVLUP";
  static constexpr uint16_t kId = _MSG_REQUEST_CARD_LVLUP;
  // The card is named by Type and id together; the answer calls the id ID instead of BaseID.
  uint8_t Type{};
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(Type);
    v(BaseID);
  }
};

// No result field: Type 0 reports failure.
struct MSG_RESP_CARD_LVLUP {
  static constexpr std::string_view kName = "MSG_RESP_CARD_LVLUP";
  static constexpr uint16_t kId = _MSG_RESP_CARD_LVLUP;
  // Has to be tested before the other fields are used; 0 therefore cannot stand for a card kind in
  // this answer.
  uint8_t Type{};
  uint16_t ID{};
  uint8_t Lvl{};
  // Unsigned, unlike the int64 end times of the building and hero upgrades. Subtracting a later
  // time without a cast wraps instead of going below zero: 100 - 101 gives 18446744073709551615.
  uint64_t UpgradeEndTime{};
  template <class V>
  void fields(V& v) {
    v(Type);
    v(ID);
    v(Lvl);
    v(UpgradeEndTime);
  }
};

// The member bears the name of its own type. The leading :: in its declaration picks the type at
// global scope; inside the struct the plain name then means the member, which is what fields()
// passes on.
struct Msg_Resp_Update_Card_New {
  static constexpr std::string_view kName = "Msg_Resp_Update_Card_New";
  static constexpr uint16_t kId = _MSG_RESP_UPDATE_CARD_NEW;
  ::Msg_Card_DB Msg_Card_DB;
  template <class V>
  void fields(V& v) {
    v.record(Msg_Card_DB);
  }
};

// Heroes. Unlock, instant unlock and instant revival answer with the hero's id, 0 for failure.

struct Msg_Request_HeroUnlock {
  static constexpr std::string_view kName = "Msg_Request_HeroUnlock";
  static constexpr uint16_t kId = _MSG_REQUEST_HERO_UNLOCK;
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

struct Msg_Request_HeroUnlockImm {
  static constexpr std::string_view kName = "Msg_Request_HeroUnlockImm";
  static constexpr uint16_t kId = _MSG_REQUEST_HERO_UNLOCK_IMM;
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

// Laid out like Msg_Resp_HeroUnlockImm and Msg_Resp_HeroReviveTimeImm, so kId is what tells the
// three apart. None of them brings a Msg_Hero_DB, so the hero's other fields, such as Lvl and
// ReviveTime, are not refreshed by the answer itself.
struct Msg_Resp_HeroUnlock {
  static constexpr std::string_view kName = "Msg_Resp_HeroUnlock";
  static constexpr uint16_t kId = _MSG_RESP_HERO_UNLOCK;
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

struct Msg_Resp_HeroUnlockImm {
  static constexpr std::string_view kName = "Msg_Resp_HeroUnlockImm";
  static constexpr uint16_t kId = _MSG_RESP_HERO_UNLOCK_IMM;
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

struct Msg_Request_HeroLvlUp {
  static constexpr std::string_view kName = "Msg_Request_HeroLvlUp";
  static constexpr uint16_t kId = _MSG_REQUEST_HERO_LVLUP;
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

// Brings the whole hero record, so the new state can be taken over rather than worked out. The
// upgrade's hero and end time follow outside the record, which has no fields for them;
// UpgradeHeroID is 32 bits wide, the record's BaseID 16.
struct Msg_Resp_HeroLvlUp {
  static constexpr std::string_view kName = "Msg_Resp_HeroLvlUp";
  static constexpr uint16_t kId = _MSG_RESP_HERO_LVLUP;
  uint8_t Ret{};
  Msg_Hero_DB HeroDB;
  uint32_t UpgradeHeroID{};
  int64_t UpgradeEndTime{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.record(HeroDB);
    v(UpgradeHeroID);
    v(UpgradeEndTime);
  }
};

struct Msg_Request_HeroReviveTimeImm {
  static constexpr std::string_view kName = "Msg_Request_HeroReviveTimeImm";
  static constexpr uint16_t kId = _MSG_REQUEST_HERO_REVIVETIME_IMM;
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

struct Msg_Resp_HeroReviveTimeImm {
  static constexpr std::string_view kName = "Msg_Resp_HeroReviveTimeImm";
  static constexpr uint16_t kId = _MSG_RESP_HERO_REVIVETIME_IMM;
  uint16_t BaseID{};
  template <class V>
  void fields(V& v) {
    v(BaseID);
  }
};

struct Msg_Request_HeroTalentUnlock {
  static constexpr std::string_view kName = "Msg_Request_HeroTalentUnlock";
  static constexpr uint16_t kId = _MSG_REQUEST_HERO_TALENT_UNLOCK;
  uint32_t BaseID{};
  // Indexes Msg_Hero_DB's TalentLvl directly: 2 means the third slot, TalentLvl[2]. The range is 0
  // to MAX_HERO_TALENT_NUM − 1.
  uint8_t Idx{};  // talent slot, 0-based
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(Idx);
  }
};

struct Msg_Resp_HeroTalentUnlock {
  static constexpr std::string_view kName = "Msg_Resp_HeroTalentUnlock";
  static constexpr uint16_t kId = _MSG_RESP_HERO_TALENT_UNLOCK;
  uint8_t Ret{};
  Msg_Hero_DB HeroDB;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.record(HeroDB);
  }
};

// Laid out like the unlock request, so filling in the wrong struct still gives a well-formed
// message; kId alone says whether the slot is to be unlocked or raised.
struct Msg_Request_HeroTalentUpgrade {
  static constexpr std::string_view kName = "Msg_Request_HeroTalentUpgrade";
  static constexpr uint16_t kId = _MSG_REQUEST_HERO_TALENT_UPGRADE;
  uint32_t BaseID{};
  uint8_t Idx{};  // talent slot, 0-based
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(Idx);
  }
};

struct Msg_Resp_HeroTalentUpgrade {
  static constexpr std::string_view kName = "Msg_Resp_HeroTalentUpgrade";
  static constexpr uint16_t kId = _MSG_RESP_HERO_TALENT_UPGRADE;
  uint8_t Ret{};
  Msg_Hero_DB HeroDB;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.record(HeroDB);
  }
};

// Formations. No answer to either is read.

struct Msg_Request_SetCurFormation {
  static constexpr std::string_view kName = "Msg_Request_SetCurFormation";
  static constexpr uint16_t kId = _MSG_REQUEST_SET_CUR_FORMATION;
  uint8_t FormationIdx{};  // 0-based
  template <class V>
  void fields(V& v) {
    v(FormationIdx);
  }
};

// The card kinds go out as one block and the card ids as a second, slot i being the i-th entry
// of each; slots past the lists go out as 0, entries past MAX_DUNGEON_CARD_NUM not at all.
struct MSG_REQUEST_SET_FORMATION {
  static constexpr std::string_view kName = "MSG_REQUEST_SET_FORMATION";
  static constexpr uint16_t kId = _MSG_REQUEST_SET_FORMATION;
  uint8_t FormationIdx{};  // 0-based
  std::vector<uint8_t> CardType;
  std::vector<uint16_t> CardID;
  uint32_t HeroID{};
  uint16_t DefenceTowerID{};
  uint8_t DefenceTowerType{};
  template <class V>
  void fields(V& v) {
    v(FormationIdx);
    // With CardType {1, 2} and CardID {10, 20} the slots go out as 1, 2, 0 and so on, then 10, 20,
    // 0 and so on. Both lists must be filled in step: a CardID one entry short would pair the last
    // card kind with id 0.
    v.all(CardType, MAX_DUNGEON_CARD_NUM);
    v.all(CardID, MAX_DUNGEON_CARD_NUM);
    v(HeroID);
    // The tower's id goes before its type, the reverse of the order in Msg_Card_DB.
    v(DefenceTowerID);
    v(DefenceTowerType);
  }
};

// A whole older line-up (FormationType − 1), in the layout of the deck request.
struct Msg_Request_SetLineUp {
  static constexpr std::string_view kName = "Msg_Request_SetLineUp";
  static constexpr uint16_t kId = _MSG_REQUEST_SET_LINEUP;
  // The caller does the subtraction, as nothing here adjusts the value: FormationType 3 has to be
  // stored as 2, and 0 would turn into 255 in a uint8_t.
  uint8_t FormationIdx{};  // FormationType − 1
  std::vector<uint8_t> CardType;
  std::vector<uint16_t> CardID;
  uint32_t HeroID{};
  uint16_t DefenceTowerID{};
  uint8_t DefenceTowerType{};
  template <class V>
  void fields(V& v) {
    v(FormationIdx);
    v.all(CardType, MAX_DUNGEON_CARD_NUM);
    v.all(CardID, MAX_DUNGEON_CARD_NUM);
    v(HeroID);
    v(DefenceTowerID);
    v(DefenceTowerType);
  }
};

// One slot of an older line-up.
struct Msg_Request_SetLineUpSlot {
  static constexpr std::string_view kName = "Msg_Request_SetLineUpSlot";
  static constexpr uint16_t kId = _MSG_REQUEST_SET_LINEUP_SLOT;
  uint8_t FormationIdx{};  // FormationType − 1
  uint8_t Pos{};           // slot − 1, 0 to 7
  uint8_t CardType{};
  uint16_t CardID{};
  template <class V>
  void fields(V& v) {
    v(FormationIdx);
    // Slot 1 goes out as 0 and slot 8 as 7. With a single card, its kind and id stand side by
    // side, whereas the whole line-up sends all the kinds before the first id.
    v(Pos);
    v(CardType);
    v(CardID);
  }
};

namespace msg {
using CardResponses =
    TypeList<Msg_Resp_BuildBlackWaterPickUp, MSG_RESP_BUILD_RES_PICKUP, Msg_Resp_BuildUpgrade,
             Msg_Resp_GuildBuildSpeedUpApply, Msg_Resp_GuildBuildSpeedUpAssist,
             Msg_Resp_GuildBuildAidUpdate, MSG_RESP_CARD_LVLUP, Msg_Resp_Update_Card_New,
             Msg_Resp_HeroUnlock, Msg_Resp_HeroUnlockImm, Msg_Resp_HeroLvlUp,
             Msg_Resp_HeroReviveTimeImm, Msg_Resp_HeroTalentUnlock, Msg_Resp_HeroTalentUpgrade>;
using CardRecords = TypeList<Msg_Hero_DB, Msg_Guild_Req_Build_Aid, Msg_Card_DB>;
}  // namespace msg
