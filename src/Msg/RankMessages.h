#pragma once

// Rank lists, player look-ups and battle reports, with the full player record and the battle
// report record.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostConstants.h"
#include "src/Msg/Codec.h"
#include "src/Msg/SharedRecords.h"

// One distinct card of a deck and the number of deck slots that hold it.
struct FoldedDeckCard {
  uint8_t CardType{};
  uint16_t CardId{};
  uint8_t CardLvl{};  // the level in the card's first slot
  int FormationNum{};
};

// Folds deck slots (kind, level and id by slot) into one info per distinct card, in the order of
// each card's first slot; a slot whose kind, id or level is 0 holds no card.
template <class Bytes, class Ids>
std::vector<FoldedDeckCard> foldDeck(const Bytes& types, const Bytes& lvls, const Ids& ids) {
  std::vector<FoldedDeckCard> infos;
  const size_t slots = std::min({types.size(), lvls.size(), ids.size()});
  for (size_t i = 0; i < slots; ++i) {
    if (types[i] == 0 || ids[i] == 0 || lvls[i] == 0) continue;
    auto same = std::find_if(infos.begin(), infos.end(), [&](const FoldedDeckCard& info) {
      return info.CardType == types[i] && info.CardId == ids[i];
    });
    if (same != infos.end()) {
      ++same->FormationNum;
    } else {
      infos.push_back({types[i], ids[i], lvls[i], 1});
    }
  }
  return infos;
}

// The full record of one player. The first thirteen fields are those of Msg_Player_Base_DB.
struct Msg_Player_DB {
  static constexpr std::string_view kName = "Msg_Player_DB";
  int64_t UserID{};
  uint32_t ServerID{};
  std::string Name;
  uint8_t Lvl{};
  int32_t Medal{};
  int64_t LoginTime{};
  int32_t Charge_Credit{};
  int64_t GuildID{};
  uint32_t GuildIcon{};
  std::string GuildName;
  uint8_t GuildPost{};
  uint16_t GuildWeekGiving{};
  uint32_t GuildGivingCount{};
  uint32_t TopMedal{};
  uint32_t VictoryTimes{};
  uint32_t PerfectVictoryTimes{};
  std::vector<uint8_t> BattleCard_Type;  // by slot, 0 = empty
  std::vector<uint8_t> BattleCard_Lvl;
  std::vector<uint16_t> BattleCard_ID;
  uint32_t Battle_HeroID{};
  uint8_t Battle_HeroLvl{};
  uint8_t ArenaLvl{};
  uint8_t HavaCardCount{};
  uint8_t HomeLvl{};
  uint8_t TowerLvl{};
  uint8_t Battle_TowerLvl{};
  uint8_t Battle_TowerType{};
  uint16_t Battle_TowerID{};
  std::vector<FoldedDeckCard> BattleCard_Infos;  // the deck folded, not on the wire

  template <class V>
  void fields(V& v) {
    v(UserID);
    v(ServerID);
    v.str(Name, MAX_NAME);
    v(Lvl);
    v(Medal);
    v(LoginTime);
    v(Charge_Credit);
    v(GuildID);
    v(GuildIcon);
    v.str(GuildName, MAX_NAME);
    v(GuildPost);
    v(GuildWeekGiving);
    v(GuildGivingCount);
    v(TopMedal);
    v(VictoryTimes);
    v(PerfectVictoryTimes);
    v.all(BattleCard_Type, MAX_DUNGEON_CARD_NUM);
    v.all(BattleCard_Lvl, MAX_DUNGEON_CARD_NUM);
    v.all(BattleCard_ID, MAX_DUNGEON_CARD_NUM);
    if constexpr (msg::isReader<V>) BattleCard_Infos = foldDeck(BattleCard_Type, BattleCard_Lvl, BattleCard_ID);
    v(Battle_HeroID);
    v(Battle_HeroLvl);
    v(ArenaLvl);
    v(HavaCardCount);
    v(HomeLvl);
    v(TowerLvl);
    v(Battle_TowerLvl);
    v(Battle_TowerType);
    v(Battle_TowerID);
  }
};

// One battle report. Src is the player's own side, Dest the opponent. Each side's deck goes over
// the wire as ids, kinds and levels by slot; the record keeps the slots that have a card id, in
// slot order, so that entry k of the three lists is one card (duplicates are not folded).
struct BattleReportRecord {
  static constexpr std::string_view kName = "BattleReportRecord";
  int64_t ID{};  // also the replay's id
  uint16_t Version{};
  int64_t Time{};
  uint8_t WinFlag{};  // 1 won, 0 lost, else a draw
  int64_t SrcUserID{};
  uint16_t SrcServerID{};
  msg::FixedText<MAX_NAME> SrcName;
  uint8_t SrcLvl{};
  int8_t SrcObtainMedal{};
  int32_t SrcMedal{};
  int64_t SrcGuild_ID{};
  uint32_t SrcGuild_Icon{};
  msg::FixedText<MAX_NAME> SrcGuild_Name;
  msg::FixedList<uint16_t, MAX_DUNGEON_CARD_NUM> Src_Card_ID;
  msg::FixedList<uint8_t, MAX_DUNGEON_CARD_NUM> Src_Card_Type;
  msg::FixedList<uint8_t, MAX_DUNGEON_CARD_NUM> Src_Card_Lvl;
  int64_t DestUserID{};
  uint16_t DestServerID{};
  msg::FixedText<MAX_NAME> DestName;
  uint8_t DestLvl{};
  int8_t DestObtainMedal{};
  int32_t DestMedal{};
  int64_t DestGuild_ID{};
  uint32_t DestGuild_Icon{};
  msg::FixedText<MAX_NAME> DestGuild_Name;
  msg::FixedList<uint16_t, MAX_DUNGEON_CARD_NUM> Dest_Card_ID;
  msg::FixedList<uint8_t, MAX_DUNGEON_CARD_NUM> Dest_Card_Type;
  msg::FixedList<uint8_t, MAX_DUNGEON_CARD_NUM> Dest_Card_Lvl;
  uint16_t SrcHeroID{};
  uint8_t SrcHeroLvl{};
  msg::FixedList<uint8_t, MAX_HERO_TALENT_NUM> SrcHeroTalentLvl;
  uint16_t DestHeroID{};
  uint8_t DestHeroLvl{};
  msg::FixedList<uint8_t, MAX_HERO_TALENT_NUM> DestHeroTalentLvl;
  uint8_t SrcTowerType{};
  uint16_t SrcTowerID{};
  uint8_t SrcTowerLvl{};
  uint8_t DestTowerType{};
  uint16_t DestTowerID{};
  uint8_t DestTowerLvl{};

  template <class V>
  void fields(V& v) {
    v(ID);
    v(Version);
    v(Time);
    v(WinFlag);
    v(SrcUserID);
    v(SrcServerID);
    v.str(SrcName, MAX_NAME);
    v(SrcLvl);
    v(SrcObtainMedal);
    v(SrcMedal);
    v(SrcGuild_ID);
    v(SrcGuild_Icon);
    v.str(SrcGuild_Name, MAX_NAME);
    deck(v, Src_Card_ID, Src_Card_Type, Src_Card_Lvl);
    v(DestUserID);
    v(DestServerID);
    v.str(DestName, MAX_NAME);
    v(DestLvl);
    v(DestObtainMedal);
    v(DestMedal);
    v(DestGuild_ID);
    v(DestGuild_Icon);
    v.str(DestGuild_Name, MAX_NAME);
    deck(v, Dest_Card_ID, Dest_Card_Type, Dest_Card_Lvl);
    v(SrcHeroID);
    v(SrcHeroLvl);
    v.all(SrcHeroTalentLvl, MAX_HERO_TALENT_NUM);
    v(DestHeroID);
    v(DestHeroLvl);
    v.all(DestHeroTalentLvl, MAX_HERO_TALENT_NUM);
    v(SrcTowerType);
    v(SrcTowerID);
    v(SrcTowerLvl);
    v(DestTowerType);
    v(DestTowerID);
    v(DestTowerLvl);
  }

 private:
  // The slots go over the wire in full; the lists keep the slots with a card id. A written deck
  // puts its cards in the first slots, so it reads back as the same lists.
  using DeckIds = msg::FixedList<uint16_t, MAX_DUNGEON_CARD_NUM>;
  using DeckBytes = msg::FixedList<uint8_t, MAX_DUNGEON_CARD_NUM>;
  template <class V>
  static void deck(V& v, DeckIds& ids, DeckBytes& types, DeckBytes& lvls) {
    v.all(ids, MAX_DUNGEON_CARD_NUM);
    v.all(types, MAX_DUNGEON_CARD_NUM);
    v.all(lvls, MAX_DUNGEON_CARD_NUM);
    if constexpr (msg::isReader<V>) {
      size_t kept = 0;
      for (size_t slot = 0; slot < ids.size(); ++slot) {
        if (ids[slot] == 0) continue;
        ids[kept] = ids[slot];
        types[kept] = types[slot];
        lvls[kept] = lvls[slot];
        ++kept;
      }
      ids.resize(kept);
      types.resize(kept);
      lvls.resize(kept);
    }
  }
};

// Rank lists. Page -1 asks for the page that holds the player's own entry.

struct Msg_Request_ArenaRank {
  static constexpr std::string_view kName = "Msg_Request_ArenaRank";
  static constexpr uint16_t kId = _MSG_REQUEST_ARENA_RANK;
  int32_t Page{};
  template <class V>
  void fields(V& v) {
    v(Page);
  }
};

struct Msg_Request_ArenaRankWorld {
  static constexpr std::string_view kName = "Msg_Request_ArenaRankWorld";
  static constexpr uint16_t kId = _MSG_REQUEST_ARENA_RANK_WORLD;
  int32_t Page{};
  template <class V>
  void fields(V& v) {
    v(Page);
  }
};

struct Msg_Request_CombatRank {
  static constexpr std::string_view kName = "Msg_Request_CombatRank";
  static constexpr uint16_t kId = _MSG_REQUEST_COMBAT_RANK;
  int32_t Page{};
  template <class V>
  void fields(V& v) {
    v(Page);
  }
};

struct Msg_Request_CombatRankWorld {
  static constexpr std::string_view kName = "Msg_Request_CombatRankWorld";
  static constexpr uint16_t kId = _MSG_REQUEST_COMBAT_RANK_WORLD;
  int32_t Page{};
  template <class V>
  void fields(V& v) {
    v(Page);
  }
};

// The layout of all four rank answers: entry i (from 1) of page p holds place
// p * MAX_RANK_PAGE_NUM + i.
struct RankPage {
  uint32_t Rank{};  // the player's own place, 0 = not ranked
  uint32_t CurPage{};
  uint32_t SumPage{};
  uint8_t Len{};
  msg::FixedList<Msg_Player_Base_DB, MAX_RANK_PAGE_NUM> PlayerDBs;
  template <class V>
  void fields(V& v) {
    v(Rank);
    v(CurPage);
    v(SumPage);
    v(Len);
    v.array(PlayerDBs, MAX_RANK_PAGE_NUM, Len);
  }
};

struct Msg_Resp_ArenaRank : RankPage {
  static constexpr std::string_view kName = "Msg_Resp_ArenaRank";
  static constexpr uint16_t kId = _MSG_RESP_ARENA_RANK;
};

struct Msg_Resp_ArenaRankWorld : RankPage {
  static constexpr std::string_view kName = "Msg_Resp_ArenaRankWorld";
  static constexpr uint16_t kId = _MSG_RESP_ARENA_RANK_WORLD;
};

struct Msg_Resp_CombatRank : RankPage {
  static constexpr std::string_view kName = "Msg_Resp_CombatRank";
  static constexpr uint16_t kId = _MSG_RESP_COMBAT_RANK;
};

struct Msg_Resp_CombatRankWorld : RankPage {
  static constexpr std::string_view kName = "Msg_Resp_CombatRankWorld";
  static constexpr uint16_t kId = _MSG_RESP_COMBAT_RANK_WORLD;
};

// Player look-ups.

struct Msg_Request_PlayerBaseDB {
  static constexpr std::string_view kName = "Msg_Request_PlayerBaseDB";
  static constexpr uint16_t kId = _MSG_REQUEST_PLAYER_BASEINFO;
  uint8_t Len{};
  std::vector<int64_t> UserIDs;  // at most MAX_MSG_PLAYER_BASE_INFO; the other slots go out as 0
  template <class V>
  void fields(V& v) {
    v(Len);
    v.array(UserIDs, MAX_MSG_PLAYER_BASE_INFO, Len);
  }
};

struct Msg_Resp_PlayerBaseDB {
  static constexpr std::string_view kName = "Msg_Resp_PlayerBaseDB";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_BASEINFO;
  uint8_t Len{};
  msg::FixedList<Msg_Player_Base_DB, MAX_MSG_PLAYER_BASE_INFO> MsgPlayerBaseDB;
  template <class V>
  void fields(V& v) {
    v(Len);
    v.array(MsgPlayerBaseDB, MAX_MSG_PLAYER_BASE_INFO, Len);
  }
};

struct Msg_Request_PlayerDB {
  static constexpr std::string_view kName = "Msg_Request_PlayerDB";
  static constexpr uint16_t kId = _MSG_REQUEST_PLAYER_INFO;
  int64_t UserID{};
  template <class V>
  void fields(V& v) {
    v(UserID);
  }
};

struct Msg_Resp_PlayerInfo {
  static constexpr std::string_view kName = "Msg_Resp_PlayerInfo";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_INFO;
  Msg_Player_DB PlayerDB;
  template <class V>
  void fields(V& v) {
    v.record(PlayerDB);
  }
};

struct Msg_Request_PlayerBaseInfoSearch {
  static constexpr std::string_view kName = "Msg_Request_PlayerBaseInfoSearch";
  static constexpr uint16_t kId = _MSG_REQUEST_PLAYER_BASEINFO_SEARCH;
  int64_t UserID{};
  std::string Name;
  uint8_t IsFuzzy{};  // E_PlayerSearchType
  template <class V>
  void fields(V& v) {
    v(UserID);
    v.str(Name, MAX_NAME);
    v(IsFuzzy);
  }
};

// Ret 1: no such player; the record follows whatever Ret says.
struct Msg_Resp_PlayerBaseInfoSearch {
  static constexpr std::string_view kName = "Msg_Resp_PlayerBaseInfoSearch";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_BASEINFO_SEARCH;
  uint8_t Ret{};
  Msg_Player_Base_DB PlayerDB;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.record(PlayerDB);
  }
};

struct Msg_Resp_PlayerBaseInfoFuzzySearch {
  static constexpr std::string_view kName = "Msg_Resp_PlayerBaseInfoFuzzySearch";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_BASEINFO_FUZZY_SEARCH;
  uint8_t Len{};
  msg::FixedList<Msg_Player_Base_DB, MAX_MSG_PLAYER_BASE_FUZZY_NUM> PlayerBaseDBs;
  template <class V>
  void fields(V& v) {
    v(Len);
    v.array(PlayerBaseDBs, MAX_MSG_PLAYER_BASE_FUZZY_NUM, Len);
  }
};

// Battle reports.

struct Msg_Request_ReportList {
  static constexpr std::string_view kName = "Msg_Request_ReportList";
  static constexpr uint16_t kId = _MSG_REQUEST_REPORT_LIST;
  uint8_t Page{};  // 0-based
  template <class V>
  void fields(V& v) {
    v(Page);
  }
};

struct Msg_Resp_ReportList {
  static constexpr std::string_view kName = "Msg_Resp_ReportList";
  static constexpr uint16_t kId = _MSG_RESP_REPORT_LIST;
  uint8_t Len{};
  uint8_t CurPage{};
  uint8_t SumPage{};  // no further page is asked for once CurPage equals it
  msg::FixedList<BattleReportRecord, MAX_REPORT_PAGE_NUM> Reports;
  template <class V>
  void fields(V& v) {
    v(Len);
    v(CurPage);
    v(SumPage);
    v.array(Reports, MAX_REPORT_PAGE_NUM, Len);
  }
};

// The id under which the server stored the report of the online battle just fought.
struct Msg_Resp_Report_Record_Base {
  static constexpr std::string_view kName = "Msg_Resp_Report_Record_Base";
  static constexpr uint16_t kId = _MSG_RESP_REPORT_RECORD_BASE;
  int32_t ReportID{};
  template <class V>
  void fields(V& v) {
    v(ReportID);
  }
};

namespace msg {
using RankResponses =
    TypeList<Msg_Resp_ArenaRank, Msg_Resp_ArenaRankWorld, Msg_Resp_CombatRank,
             Msg_Resp_CombatRankWorld, Msg_Resp_PlayerBaseDB, Msg_Resp_PlayerInfo,
             Msg_Resp_PlayerBaseInfoSearch, Msg_Resp_PlayerBaseInfoFuzzySearch,
             Msg_Resp_ReportList, Msg_Resp_Report_Record_Base>;
using RankRecords = TypeList<Msg_Player_DB, BattleReportRecord>;
}  // namespace msg
