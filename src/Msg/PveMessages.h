#pragma once

// PvE and PvP messages: entering and leaving dungeons, the islands of the world map, the
// co-operative mode and the end and emoticons of online arena battles, with their dungeon
// records. World and dungeon ids are uint16 everywhere except in the PvE enter request.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostConstants.h"
#include "src/Msg/Codec.h"

// Records.

// The player's score in one dungeon.
struct MSG_DUNGEON_DB {
  static constexpr std::string_view kName = "MSG_DUNGEON_DB";
  uint16_t BaseID{};
  uint8_t Score{};  // above 0: cleared
  template <class V>
  void fields(V& v) {
    v(BaseID);
    v(Score);
  }
};

// One small PvE island; world id 0 marks an empty entry.
struct MSG_SMALL_PVE_DUNGEON_DB {
  static constexpr std::string_view kName = "MSG_SMALL_PVE_DUNGEON_DB";
  uint16_t WorldID{};
  uint16_t DungeonID{};
  uint8_t ImgType{};
  template <class V>
  void fields(V& v) {
    v(WorldID);
    v(DungeonID);
    v(ImgType);
  }
};

// One timed activity island: its dungeons in order, then their scores at the same places.
struct MSG_ACTIVE_DUNGEON_DB {
  static constexpr std::string_view kName = "MSG_ACTIVE_DUNGEON_DB";
  uint16_t WorldID{};
  uint8_t Type{};
  int64_t AtivateTime{};
  int64_t EndTime{};
  uint8_t ImgType{};
  std::vector<uint16_t> DungeonID;  // MAX_ACTIVE_SUB_DUNGEON_NUM, 0 for none
  std::vector<uint8_t> Score;       // MAX_ACTIVE_SUB_DUNGEON_NUM
  template <class V>
  void fields(V& v) {
    v(WorldID);
    v(Type);
    v(AtivateTime);
    v(EndTime);
    v(ImgType);
    v.all(DungeonID, MAX_ACTIVE_SUB_DUNGEON_NUM);
    v.all(Score, MAX_ACTIVE_SUB_DUNGEON_NUM);
  }
};

// One resource island. Dungeon id 0: the player's own mine. DestUserID 0: a computer opponent.
struct MSG_RES_DUNGEON_DB {
  static constexpr std::string_view kName = "MSG_RES_DUNGEON_DB";
  uint16_t WorldID{};
  uint16_t DungeonID{};
  int64_t StartTime{};
  uint8_t Type{};
  uint32_t Value{};
  uint8_t ImgType{};
  int64_t DestUserID{};
  std::string DestName;
  uint8_t DestLvl{};
  template <class V>
  void fields(V& v) {
    v(WorldID);
    v(DungeonID);
    v(StartTime);
    v(Type);
    v(Value);
    v(ImgType);
    v(DestUserID);
    v.str(DestName, MAX_NAME);
    v(DestLvl);
  }
};

// The resources on a PvP island.
struct MSG_RESOURCES_DB {
  static constexpr std::string_view kName = "MSG_RESOURCES_DB";
  int32_t Gold{};
  int32_t Wood{};
  int32_t BlackWater{};
  int32_t Reserved{};
  template <class V>
  void fields(V& v) {
    v(Gold);
    v(Wood);
    v(BlackWater);
    v(Reserved);
  }
};

// One PvP island.
struct MSG_PVP_DUNGEON_DB {
  static constexpr std::string_view kName = "MSG_PVP_DUNGEON_DB";
  uint16_t WorldID{};
  uint16_t PosX{};
  uint16_t PosY{};
  uint16_t DungeonID{};
  int64_t DestUserID{};
  uint8_t DestLvl{};
  std::string DestName;
  int64_t CreateTime{};
  MSG_RESOURCES_DB ResDB;
  int32_t Reserved{};
  template <class V>
  void fields(V& v) {
    v(WorldID);
    v(PosX);
    v(PosY);
    v(DungeonID);
    v(DestUserID);
    v(DestLvl);
    v.str(DestName, MAX_NAME);
    v(CreateTime);
    v.record(ResDB);
    v(Reserved);
  }
};

// PvE dungeons. Both requests report to analytics once sent (PveMessages.cpp).

struct Msg_Request_Pve_Dungeon_Enter {
  static constexpr std::string_view kName = "Msg_Request_Pve_Dungeon_Enter";
  static constexpr uint16_t kId = _MSG_REQUEST_PVE_DUNGEON_ENTER;
  int32_t WorldID{};  // 0: a story dungeon
  uint16_t DungeonID{};
  template <class V>
  void fields(V& v) {
    v(WorldID);
    v(DungeonID);
  }
  // A story dungeon's mission begins.
  void afterSend() const;
};

struct Msg_Request_Pve_Dungeon_Leave {
  static constexpr std::string_view kName = "Msg_Request_Pve_Dungeon_Leave";
  static constexpr uint16_t kId = _MSG_REQUEST_PVE_DUNGEON_LEAVE;
  int32_t Score{};        // the host's battle result less 1: 1 won, 0 lost
  uint16_t EnemySocre{};  // enemy towers destroyed
  int32_t WorldID{};      // not on the wire
  uint16_t DungeonID{};   // not on the wire
  template <class V>
  void fields(V& v) {
    v(Score);
    v(EnemySocre);
  }
  // The mission is completed for a story dungeon, whatever the result, or for a win.
  void afterSend() const;
};

// Islands created by the server.

struct MSG_RESP_CREATE_SMALL_PVE_DUNGEON {
  static constexpr std::string_view kName = "MSG_RESP_CREATE_SMALL_PVE_DUNGEON";
  static constexpr uint16_t kId = _MSG_RESP_CREATE_SMALL_PVE_DUNGEON;
  MSG_SMALL_PVE_DUNGEON_DB SmallPveDungeonDB;
  template <class V>
  void fields(V& v) {
    v.record(SmallPveDungeonDB);
  }
};

struct MSG_RESP_CREATE_ACTIVE_DUNGEON {
  static constexpr std::string_view kName = "MSG_RESP_CREATE_ACTIVE_DUNGEON";
  static constexpr uint16_t kId = _MSG_RESP_CREATE_ACTIVE_DUNGEON;
  MSG_ACTIVE_DUNGEON_DB ActiveDungeonDB;
  template <class V>
  void fields(V& v) {
    v.record(ActiveDungeonDB);
  }
};

struct MSG_RESP_CREATE_RES_DUNGEON {
  static constexpr std::string_view kName = "MSG_RESP_CREATE_RES_DUNGEON";
  static constexpr uint16_t kId = _MSG_RESP_CREATE_RES_DUNGEON;
  MSG_RES_DUNGEON_DB ResDungeonDB;
  template <class V>
  void fields(V& v) {
    v.record(ResDungeonDB);
  }
};

// Asks for another opponent on a resource island; the answer is a new MSG_RESP_CREATE_RES_DUNGEON.
struct MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON {
  static constexpr std::string_view kName = "MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON";
  static constexpr uint16_t kId = _MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON;
  uint16_t WorldID{};
  template <class V>
  void fields(V& v) {
    v(WorldID);
  }
};

// Islands at login: empty island entries (world id 0) are dropped, every score is kept.

namespace msg {
inline constexpr auto isIslandEntry = [](const auto& island) { return island.WorldID > 0; };
}  // namespace msg

struct MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW {
  static constexpr std::string_view kName = "MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW;
  std::vector<MSG_DUNGEON_DB> DungeonDBs;
  std::vector<MSG_SMALL_PVE_DUNGEON_DB> SmallPveDungeonDBs;
  std::vector<MSG_ACTIVE_DUNGEON_DB> ActiveDungeonDBs;
  template <class V>
  void fields(V& v) {
    v.all(DungeonDBs, MAX_DUNGEON_NUM);
    v.filtered(SmallPveDungeonDBs, MAX_SMALL_PVE_DUNGEON_NUM, msg::isIslandEntry);
    v.filtered(ActiveDungeonDBs, MAX_ACTIVE_DUNGEON_NUM, msg::isIslandEntry);
  }
};

struct MSG_RESP_PLAYER_DATA_RES_DUNGEON {
  static constexpr std::string_view kName = "MSG_RESP_PLAYER_DATA_RES_DUNGEON";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_DATA_RES_DUNGEON;
  std::vector<MSG_RES_DUNGEON_DB> ResDungeonDBs;
  std::vector<uint16_t> DoneDailyDungeonDBs;  // the daily dungeons done today, zeros included
  template <class V>
  void fields(V& v) {
    v.filtered(ResDungeonDBs, MAX_RES_DUNGEON_NUM, msg::isIslandEntry);
    v.all(DoneDailyDungeonDBs, MAX_DAILY_DUNGEON_NUM);
  }
};

// Two-player co-operative mode.

struct Msg_Request_Double_Match_Pvp {
  static constexpr std::string_view kName = "Msg_Request_Double_Match_Pvp";
  static constexpr uint16_t kId = _MSG_REQUEST_DOUBLE_MATCH_PVP;
  uint16_t WorldID{};
  uint16_t DungeonID{};
  uint8_t MatchType{};
  int64_t DestUserID{};  // the partner asked for; 0 for any
  template <class V>
  void fields(V& v) {
    v(WorldID);
    v(DungeonID);
    v(MatchType);
    v(DestUserID);
  }
};

struct Msg_Request_Cancel_Double_Match_Pvp {
  static constexpr std::string_view kName = "Msg_Request_Cancel_Double_Match_Pvp";
  static constexpr uint16_t kId = _MSG_REQUEST_CANCEL_DOUBLE_MATCH_PVP;
  uint16_t DungeonID{};
  template <class V>
  void fields(V& v) {
    v(DungeonID);
  }
};

struct MSG_REQUEST_DOUBLE_PVP_LOADING_OVER {
  static constexpr std::string_view kName = "MSG_REQUEST_DOUBLE_PVP_LOADING_OVER";
  static constexpr uint16_t kId = _MSG_REQUEST_DOUBLE_PVP_LOADING_OVER;
  template <class V>
  void fields(V&) {}
};

struct MSG_RESP_DOUBLE_PVP_LOADING_OVER {
  static constexpr std::string_view kName = "MSG_RESP_DOUBLE_PVP_LOADING_OVER";
  static constexpr uint16_t kId = _MSG_RESP_DOUBLE_PVP_LOADING_OVER;
  uint8_t Ret{};
  uint8_t Robot{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(Robot);
  }
};

struct Msg_Request_Double_Pvp_Send_Emoticon {
  static constexpr std::string_view kName = "Msg_Request_Double_Pvp_Send_Emoticon";
  static constexpr uint16_t kId = _MSG_REQUEST_DOUBLE_PVP_SEND_EMOTICON;
  uint8_t Idx{};
  template <class V>
  void fields(V& v) {
    v(Idx);
  }
};

struct Msg_Resp_Double_Pvp_Send_Emoticon {
  static constexpr std::string_view kName = "Msg_Resp_Double_Pvp_Send_Emoticon";
  static constexpr uint16_t kId = _MSG_RESP_DOUBLE_PVP_SEND_EMOTICON;
  uint8_t Camp{};
  uint8_t Idx{};
  template <class V>
  void fields(V& v) {
    v(Camp);
    v(Idx);
  }
};

// Online arena battles.

struct Msg_Request_Online_Pvp_Send_Emoticon {
  static constexpr std::string_view kName = "Msg_Request_Online_Pvp_Send_Emoticon";
  static constexpr uint16_t kId = _MSG_REQUEST_ONLINE_PVP_SEND_EMOTICON;
  uint8_t Idx{};
  template <class V>
  void fields(V& v) {
    v(Idx);
  }
};

struct Msg_Resp_Online_Pvp_Send_Emoticon {
  static constexpr std::string_view kName = "Msg_Resp_Online_Pvp_Send_Emoticon";
  static constexpr uint16_t kId = _MSG_RESP_ONLINE_PVP_PVP_SEND_EMOTICON;
  uint8_t Camp{};
  uint8_t Idx{};
  template <class V>
  void fields(V& v) {
    v(Camp);
    v(Idx);
  }
};

struct Msg_Resp_OnlinePvpLeave {
  static constexpr std::string_view kName = "Msg_Resp_OnlinePvpLeave";
  static constexpr uint16_t kId = _MSG_RESP_ONLINE_PVP_LEAVE;
  // The chest won, laid out as an arena chest slot of the player data; none when ID or BaseID
  // is 0.
  struct ArenaTreasure {
    uint32_t ID{};
    uint16_t BaseID{};
    uint8_t ArenaLvl{};
    int64_t UnlockTime{};
  };
  uint8_t Score{};
  uint8_t EnemySocre{};
  int32_t ModifyMedal{};  // negative for a loss
  ArenaTreasure ArenaTreasureDB;
  int32_t ModifySoul{};
  template <class V>
  void fields(V& v) {
    v(Score);
    v(EnemySocre);
    v(ModifyMedal);
    v(ArenaTreasureDB.ID);
    v(ArenaTreasureDB.BaseID);
    v(ArenaTreasureDB.ArenaLvl);
    v(ArenaTreasureDB.UnlockTime);
    v(ModifySoul);
  }
};

using PveResponses =
    msg::TypeList<MSG_RESP_CREATE_SMALL_PVE_DUNGEON, MSG_RESP_CREATE_ACTIVE_DUNGEON,
                  MSG_RESP_CREATE_RES_DUNGEON, MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW,
                  MSG_RESP_PLAYER_DATA_RES_DUNGEON, MSG_RESP_DOUBLE_PVP_LOADING_OVER,
                  Msg_Resp_Double_Pvp_Send_Emoticon, Msg_Resp_Online_Pvp_Send_Emoticon,
                  Msg_Resp_OnlinePvpLeave>;
using PveRecords = msg::TypeList<MSG_DUNGEON_DB, MSG_SMALL_PVE_DUNGEON_DB, MSG_ACTIVE_DUNGEON_DB,
                                 MSG_RES_DUNGEON_DB, MSG_RESOURCES_DB, MSG_PVP_DUNGEON_DB>;
