#pragma once

// The host's own message records. Request records are filled by their sender and sent as
// `NetWorker::SendMsg(HostRequestRecord{record}, flag)`; the sender's routing sets `SeqID`.
// Response records are what the host offers, in `Message::record`, to a handler bound with
// RegisterMsgHandler for an id that the host decodes; a message that cannot be taken as its
// record comes with no record.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostConstants.h"

// --- Requests ---

// Keep-alive while in the game.
struct MSG_REQUEST_ACTIVE {
  int32_t SeqID{};
};

struct MSG_REQUEST_ONLINE_REWARD_INFO {
  int32_t SeqID{};
};

// Claims the online-time reward now due.
struct MSG_REQUEST_OBTAIN_ONLINE_REWARD {
  int32_t SeqID{};
};

// One chunk of the account's server history, most recent first.
struct MSG_REQUEST_SERVERINFO_HISTORY_UPDATE {
  struct Entry {
    uint16_t ID{};
  };
  int32_t SeqID{};
  std::string Device;  // the account
  uint8_t Len{};       // entries used, from 0
  uint8_t End{};       // 1 on the last chunk
  std::array<Entry, MAX_MSG_SERVER_HISTORYINFO_NUM> HistoryInfo{};
};

struct MSG_REQUEST_LIST_SERVERINFO_ALL {
  int32_t SeqID{};
  uint8_t Platform{};  // 1 Android and others, 2 iPhone, iPad and Mac
};

// The address of one server's game-server file.
struct MSG_REQUEST_LIST_SERVERINFO_DETAIL {
  int32_t SeqID{};
  uint16_t ID{};
};

// Battle loading over, leaving a battle, and the detection path of the battle screen.
struct MSG_REQUEST_ONLINE_PVP_LOADING_OVER {
  int32_t SeqID{};
};
struct MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER {
  int32_t SeqID{};
};
struct MSG_REQUEST_ONLINE_PVP_LEAVE {
  int32_t SeqID{};
  int32_t Score{};       // the host's battle result less 1
  int32_t EnemySocre{};  // the opponent towers destroyed
};
struct MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE {
  int32_t SeqID{};
  int32_t Score{};
  int32_t EnemySocre{};
};
struct MSG_REQUEST_DUNGEON_LEAVE_DETECTION {
  int32_t SeqID{};
};
struct MSG_REQUEST_DETECTION_BATTLE_START {
  int32_t SeqID{};
  int32_t WorldID{};
};

// Starts (Ope 1) or cancels (Ope 0) the search for an online arena opponent.
struct MSG_REQUEST_ONLINE_MATCH_PVP {
  int32_t SeqID{};
  uint8_t Ope{};
};

// Asks whether the dungeon of the island last entered may be played.
struct MSG_REQUEST_DUNGEON_INFO {
  int32_t SeqID{};
};

// Relic probes, each naming the relic's world: start one, finish it early for diamonds,
// cancel it, and collect what it yielded.
struct MSG_REQUEST_RELIC_PROBE {
  int32_t SeqID{};
  uint16_t WorldID{};
};
struct MSG_REQUEST_RELIC_PROBE_SPEEDUP {
  int32_t SeqID{};
  uint16_t WorldID{};
};
struct MSG_REQUEST_RELIC_PROBE_CANCEL {
  int32_t SeqID{};
  uint16_t WorldID{};
};
struct MSG_REQUEST_RELIC_OBTAIN_REWARD {
  int32_t SeqID{};
  uint16_t WorldID{};
};

// Raises one skill of a hero by a level.
struct MSG_REQUEST_HERO_SKILLUP {
  int32_t SeqID{};
  uint16_t HeroID{};
  uint16_t SkillID{};
};

// Buys a hero in the hero shop; Type is the way of paying (1 diamonds).
struct MSG_REQUEST_HEROSHOP_BUY {
  int32_t SeqID{};
  uint16_t ID{};
  uint8_t Type{};
};

// Starts the next star of a hero.
struct MSG_REQUEST_HERO_STARUP {
  int32_t SeqID{};
  uint16_t HeroID{};
};

// The report of an online battle just fought, which the host uploads itself and hands to
// BattleReportPanel_OnlinePvpLeave; the client reads the result and the opponent's side.
struct MSG_REQUEST_REPORT_RECORD_BASE {
  int32_t SeqID{};
  uint8_t WinFlag{};  // 1 won, 0 lost, else a draw
  int8_t SrcObtainMedal{};
  int64_t DestUserID{};
  uint16_t DestServerID{};
  std::string DestName;
  uint8_t DestLvl{};
  int8_t DestObtainMedal{};
  int32_t DestMedal{};
  int64_t DestGuild_ID{};
  uint32_t DestGuild_Icon{};
  std::string DestGuild_Name;
  std::array<uint16_t, MAX_DUNGEON_CARD_NUM> Dest_Card_ID{};  // by slot, 0 for empty
  std::array<uint8_t, MAX_DUNGEON_CARD_NUM> Dest_Card_Type{};
  std::array<uint8_t, MAX_DUNGEON_CARD_NUM> Dest_Card_Lvl{};
  uint16_t DestHeroID{};
  uint8_t DestHeroLvl{};
  std::array<uint8_t, MAX_HERO_TALENT_NUM> DestHeroTalentLvl{};
  uint8_t SrcTowerType{};
  uint16_t SrcTowerID{};
  uint8_t SrcTowerLvl{};
  uint8_t DestTowerType{};
  uint16_t DestTowerID{};
  uint8_t DestTowerLvl{};
};

// Collects the food a granary produced.
struct MSG_REQUEST_BUILD_FORAGE_PICKUP {
  int32_t SeqID{};
  uint16_t BuildID{};
};

// The statue screens: create the chosen statue (Pos 0), cancel its build, place it in slot Pos,
// recycle the statue at Pos (0: the one not placed yet).
struct MSG_REQUEST_STATUE_CREATE {
  int32_t SeqID{};
  uint16_t BaseID{};
  uint8_t Pos{};
};
struct MSG_REQUEST_STATUE_CREATE_CANCEL {
  int32_t SeqID{};
  uint8_t Pos{};
};
struct MSG_REQUEST_STATUE_PLACE {
  int32_t SeqID{};
  uint8_t Pos{};
};
struct MSG_REQUEST_STATUE_PICKUP {
  int32_t SeqID{};
  uint8_t Pos{};
};

// The soldiers of the three pairing slots, 0 for a free slot.
struct MSG_REQUEST_SOLDIER_BATTLE {
  int32_t SeqID{};
  std::array<uint16_t, 3> SoldierBattleIDs{};
};

// --- Responses ---

struct MSG_RESP_PLAYER_DATA_FLAG {
  uint8_t Flag{};  // 1: the player data follows
};

// One reward as host records carry it.
struct HostRewardRecord {
  uint8_t Type{};  // E_RewardType_*; 0 for an empty slot
  uint16_t BaseID{};
  uint32_t Num{};
  uint32_t Reserved{};
};

// The resources lying on a dungeon island of the player data.
struct HostDungeonResources {
  int32_t Gold{};
  int32_t Wood{};
  int32_t Stone{};
  int32_t Iron{};
  int32_t Powder{};
};

// The host's record of the player data message: the fields the client takes from it.
struct MSG_RESP_PLAYER_DATA_BASE {
  struct FormationDB {
    std::array<uint8_t, MAX_DUNGEON_CARD_NUM> Type{};  // card kind per slot, 0 for empty
    std::array<uint32_t, MAX_DUNGEON_CARD_NUM> ID{};   // card id per slot, 0 for empty
    uint32_t HeroID{};
    uint32_t DefenceTowerID{};  // 0 where the server sends no defence tower
    uint8_t DefenceTowerType{};
  };
  int64_t UserID{};
  uint8_t Farmer{};  // builders: how many upgrades may run at once
  int64_t GuildID{};
  std::string GuildName;
  uint32_t GuildIcon{};
  std::array<FormationDB, MAX_FORMATION_NUM> FormationDBs{};
  uint8_t FormationIdx{};  // the current deck, 0-based
  std::array<uint16_t, MAX_CLOUND_NUM> UnlockCloud{};  // unlocked cloud areas, 0 for none
};

// One entry of the player's currency table: a kind (chest keys, statue crystals) and the amount
// held; kind 0 is an empty entry.
struct HostCurrency {
  uint8_t Type{};
  int32_t Num{};
};

// The player's whole currency table after a change on the game server.
struct MSG_RESP_PLAYER_DATA_CURRENCY {
  std::array<HostCurrency, MAX_CURRENCY_TYPE_NUM> CurrencyDB{};
};

// The player's amounts after a change on the game server (a reward, a cost, a pickup), as the
// totals they now are: the host's own message, from which its player store follows the server.
struct MSG_RESP_UPDATE_PLAYER {
  uint8_t Lvl{};
  int32_t Exp{};
  int32_t Gold{};
  int32_t Wood{};
  int32_t Credit{};
  int32_t Stone{};
  int32_t Dust{};
  int32_t Forage{};
  uint32_t Medal{};
  uint32_t MedalMax{};
  uint8_t ArenaLvl{};
  uint32_t VictoryTimes{};
};

// The next online reward: Ret 1 claimable, 2 all taken, else NextNeedTime seconds to go.
struct MSG_RESP_ONLINE_REWARD_INFO {
  uint8_t Ret{};
  uint32_t NextNeedTime{};
  uint8_t Len{};
  std::vector<HostRewardRecord> Reward;  // Len entries
};

// The answer to an online-reward claim: Ret 1 taken.
struct MSG_RESP_OBTAIN_ONLINE_REWARD {
  uint8_t Ret{};
};

// The answer to a skill level-up: Ret 0 raised.
struct MSG_RESP_HERO_SKILLUP {
  uint8_t Ret{};
};

// The player's relics (exploration sites).
struct MSG_RESP_PLAYER_DATA_RELIC {
  struct Relic {
    uint16_t WorldID{};
    uint16_t BaseID{};  // the explorer record
    int32_t IdleTime{};
    int64_t OpeTime{};       // the last collection
    int64_t ProbeEndTime{};  // the end of the running probe
    std::array<HostRewardRecord, MAX_RELIC_FIXED_REWARD_NUM> Reward{};
    HostRewardRecord RadomReward;  // due when the probe has ended
  };
  uint8_t Len{};
  std::vector<Relic> RelicDB;  // Len entries
};

// The answers to the relic probe requests; Ret 0: done. A started probe comes back whole; a
// speed-up or cancel moves its times; a collection moves OpeTime (0 or less: the probe is over).
struct MSG_RESP_RELIC_PROBE {
  uint8_t Ret{};
  MSG_RESP_PLAYER_DATA_RELIC::Relic RelicDB;
};
struct MSG_RESP_RELIC_PROBE_SPEEDUP {
  uint8_t Ret{};
  int64_t OpeTime{};
  int64_t ProbeEndTime{};
};
struct MSG_RESP_RELIC_PROBE_CANCEL {
  uint8_t Ret{};
  int64_t ProbeEndTime{};
};
struct MSG_RESP_RELIC_OBTAIN_REWARD {
  uint8_t Ret{};
  uint16_t WorldID{};
  int64_t OpeTime{};
};

// The weeks of free heroes.
struct MSG_RESP_PLAYER_DATA_WEEKFREEHERO {
  struct Week {
    int64_t StartTime{};
    int64_t EndTime{};
    std::array<uint16_t, MAX_WEEK_FREE_HERO> BaseID{};  // hero ids, 0 for none
  };
  uint8_t Len{};
  std::vector<Week> WeekFreeHeroDB;  // Len entries
};

struct MSG_RESP_PLAYER_DATA_ITEM {
  struct Item {
    uint16_t BaseID{};
    uint32_t Num{};
  };
  uint8_t Len{};
  std::vector<Item> ItemDB;  // Len entries
};

struct MSG_RESP_PLAYER_DATA_BUILD {
  struct Building {
    uint32_t ID{};
    uint16_t BaseID{};
    uint8_t Lvl{};
    int64_t UpgradeEndTime{};
    int64_t OpTime{};
    uint32_t Value{};
  };
  uint8_t Len{};
  std::vector<Building> BuildDB;  // Len entries
};

struct MSG_RESP_PLAYER_DATA_SOLDIER {
  struct Soldier {
    uint16_t BaseID{};
    uint8_t Lvl{};
  };
  uint16_t Soldier_Upgrade_BaseID{};
  int64_t Soldier_Upgrade_EndTime{};
  uint8_t Len{};
  std::vector<Soldier> SoldierDB;  // Len entries
};

struct MSG_RESP_PLAYER_DATA_HERO {
  struct Hero {
    uint16_t BaseID{};
    uint8_t Lvl{};
    uint8_t Advance{};
    uint8_t Star{};
    std::array<uint8_t, MAX_HERO_TALENT_NUM> TalentLvl{};  // by slot; 0 while not learnt
    int64_t ReviveTime{};                                  // dead until then
    uint8_t InitiativeSklLvl{}, PassiveSklLvl{};           // the levels of its two skills
    int64_t StarUpEndTime{};                               // the end of its running star-up
  };
  uint8_t Len{};
  std::vector<Hero> HeroDB;  // Len entries
  uint16_t UpgradeHeroID{};  // the hero whose level-up runs (0: none), until UpgradeEndTime
  int64_t UpgradeEndTime{};
};

// The random dungeons of the world map.
struct MSG_RESP_PLAYER_DATA_RANDOMDUNGEON {
  struct Dungeon {
    uint16_t WorldID{};
    uint8_t Type{};
    uint16_t DungeonID{};
    int64_t DestUserID{};
    HostDungeonResources ResDB;
  };
  uint8_t Len{};
  std::vector<Dungeon> dungeonDB;  // Len entries
};

// One packet of the PvP islands; End 1 on the last packet.
struct MSG_RESP_PLAYER_DATA_PVP_DUNGEON {
  struct Dungeon {
    int64_t DestUserID{};
    uint8_t DestLvl{};
    std::string DestName;
    int64_t CreateTime{};
    uint16_t WorldID{};
    uint16_t DungeonID{};
    HostDungeonResources ResDB;
  };
  uint8_t End{};
  uint8_t Len{};
  std::vector<Dungeon> PvpDungeonDB;  // Len entries
};

// One packet of the list of all servers.
struct MSG_RESP_LIST_SERVERINFO_ALL {
  struct Entry {
    uint16_t ID{};
    std::string Name;
    uint8_t State{};
  };
  uint8_t End{};  // non-zero on the last packet
  uint8_t Len{};
  std::vector<Entry> BaseInfo;  // Len entries
};

struct MSG_RESP_LIST_SERVERINFO_DETAIL {
  std::string Url;  // the server's game-server file
};

// The answer to the leave request of a PvE battle: Score 1 won, 0 lost.
struct MSG_RESP_PVE_DUNGEON_LEAVE {
  int32_t Score{};
  uint16_t WorldID{};
  uint16_t DungeonID{};
  uint16_t EnemySocre{};
  uint32_t ObtainExp{};
  uint8_t Len{};
  std::vector<HostRewardRecord> RewardInfo;  // Len entries
};

struct MSG_RESP_DETECTION_BATTLE_START {
  uint8_t Ret{};
};

// The server's answer to a dungeon enter request; DungeonID 0: refused.
struct MSG_RESP_PVE_DUNGEON_ENTER {
  uint16_t WorldID{};
  uint16_t DungeonID{};
};

// The answer to entering a PvP island; Ret 0: entered.
struct MSG_RESP_PVP_DUNGEON_ENTER {
  uint8_t Ret{};
  uint16_t WorldID{};
};

// A player of an online battle as the server names them to the host, which plays their deck on
// their side: the opponent of an arena or friendship battle, the partner of a co-operative one.
// A card with ID 0 is an empty slot; a player without cards is none (a robot the host plays).
struct HostBattlePlayer {
  struct Card {
    uint8_t Type{};
    uint32_t ID{};
    uint8_t Lvl{};
  };
  int64_t UserID{};
  std::string Name;
  uint8_t Lvl{};
  uint32_t Medal{};
  uint8_t ArenaLvl{};
  std::array<Card, MAX_DUNGEON_CARD_NUM> Cards{};
  uint32_t HeroID{};
  uint8_t HeroLvl{};
};

// The answer to a co-operative match request; Ret 0: a partner was found.
struct MSG_RESP_DOUBLE_MATCH_PVP {
  uint8_t Ret{};
  HostBattlePlayer Partner;
};

// The answer to the online arena search; Ret 0: an opponent was found for the arena dungeon.
struct MSG_RESP_ONLINE_MATCH_PVP {
  struct Dungeon {
    uint16_t DungeonID{};
  };
  uint8_t Ret{};
  Dungeon DungeonData;
  HostBattlePlayer Opponent;
};

// The start of a friendship battle, with the opponent.
struct MSG_RESP_FRIENDSHIP_DUNGEON_ENTER {
  HostBattlePlayer Opponent;
};

// Asks to uncover the cloud area ID of the world map.
struct MSG_REQUEST_UNLOCL_CLOUD {
  int32_t SeqID{};
  uint16_t ID{};
};

// The answer to a gold, wood or food pickup: Value collected, BuildValue left in building BuildID;
// Ret 0 done.
struct BuildPickupReply {
  uint8_t Ret{};
  uint32_t Value{};
  uint16_t BuildID{};
  uint32_t BuildValue{};
};
using MSG_RESP_BUILD_GOLD_PICKUP = BuildPickupReply;
using MSG_RESP_BUILD_WOOD_PICKUP = BuildPickupReply;
using MSG_RESP_BUILD_FORAGE_PICKUP = BuildPickupReply;

// The answers of the statue screens: a result code (create, cancel, build speed-up), or the slot
// the statue was placed in or recycled from (Pos 255: refused).
struct StatueRetReply {
  uint8_t Ret{};
};
using MSG_RESP_STATUE_CREATE = StatueRetReply;
using MSG_RESP_STATUE_CREATE_CANCEL = StatueRetReply;
using MSG_RESP_STATUE_CREATE_SPEEDUP = StatueRetReply;
struct StatuePosReply {
  uint8_t Pos{};
};
using MSG_RESP_STATUE_PLACE = StatuePosReply;
using MSG_RESP_STATUE_PICKUP = StatuePosReply;

// The answer to a building's upgrade cancel: the building whose upgrade stopped, 0 when refused.
struct MSG_RESP_BUILD_UPGRADE_CANCEL {
  uint32_t ID{};
};

// The building record mirror's requests and answers: activating a building, hiring a builder.
struct MSG_REQUEST_BUILD_ACTIVE {
  int32_t SeqID{};
  uint32_t ID{};
};

struct MSG_REQUEST_BUILD_UPGRADE_SPEEDUP {
  int32_t SeqID{};
  uint32_t ID{};
};

// The city's other upgrade requests, sent by the host's city for one building: start its
// upgrade, upgrade it at once for credits, stop its running upgrade.
struct MSG_REQUEST_BUILD_UPGRADE {
  int32_t SeqID{};
  uint32_t ID{};
};
struct MSG_REQUEST_BUILD_UPGRADE_IMM {
  int32_t SeqID{};
  uint32_t ID{};
};
struct MSG_REQUEST_BUILD_UPGRADE_CANCEL {
  int32_t SeqID{};
  uint32_t ID{};
};

struct MSG_REQUEST_FARMER_ADD {
  int32_t SeqID{};
};

// The answer to an upgrade started, as the host reads it for its city (the client reads the
// same message with its codec): Ret 0, building ID upgrades until UpgradeEndTime.
struct MSG_RESP_BUILD_UPGRADE {
  uint8_t Ret{};
  uint32_t ID{};
  int64_t UpgradeEndTime{};
};

// The answers of a running upgrade finished at a price, and of an upgrade that ended.
struct MSG_RESP_BUILD_UPGRADE_SPEEDUP {
  uint8_t Ret{};
  uint32_t ID{};
};

// The answer to an instant upgrade: the building upgraded, 0 when refused.
struct MSG_RESP_BUILD_UPGRADE_IMM {
  uint32_t ID{};
};

struct MSG_RESP_BUILD_UPGRADE_COMPLETE {
  uint32_t ID{};
  uint8_t Lvl{};
};

// Ret 0: the building is activated, BuildDB its new record.
struct MSG_RESP_BUILD_ACTIVE {
  uint8_t Ret{};
  MSG_RESP_PLAYER_DATA_BUILD::Building BuildDB;
};

struct MSG_RESP_BUILD_ACTIVE_COMPLETE {
  uint32_t ID{};
};

// Ret 0: the player now has Farmer builders.
struct MSG_RESP_FARMER_ADD {
  uint8_t Ret{};
  uint8_t Farmer{};
};

// The answer to MSG_REQUEST_UNLOCL_CLOUD; Ret 0: the area ID is uncovered.
struct MSG_RESP_UNLOCL_CLOUD {
  uint8_t Ret{};
  uint16_t ID{};
};

// The answer to MSG_REQUEST_DUNGEON_INFO; Ret 0: the dungeon may be played.
struct MSG_RESP_DUNGEON_INFO {
  uint8_t Ret{};
  uint16_t WorldID{};
};

// PvP islands the server placed for the player; Len counts the entries.
struct MSG_RESP_CREATE_PVP_DUNGEON {
  uint8_t Len{};
  std::vector<MSG_RESP_PLAYER_DATA_PVP_DUNGEON::Dungeon> PvpDungeonDB;
};

// A PvE island the server placed; the client reads nothing of it.
struct MSG_RESP_CREATE_PVE_DUNGEON {};

// --- Records inside other host records ---

// One hero of the host's older hero record.
struct MSG_HERO_DB {
  uint16_t BaseID{};
  uint8_t Lvl{};
  uint8_t Advance{};
  uint8_t Star{};
};

// The hero shop's answer: Ret 0 bought, 1 refused.
struct MSG_RESP_HEROSHOP_BUY {
  uint8_t Ret{};
};

// The star-up answer: Ret 0 started, for the hero of HeroDB.BaseID, until StarUpEndTime.
struct MSG_RESP_HERO_STARUP {
  uint8_t Ret{};
  MSG_HERO_DB HeroDB;
  int64_t StarUpEndTime{};
};

// One hero of the older hero model changed: Type 0 removed, 1 added or updated.
struct MSG_RESP_UPDATE_HERO {
  uint8_t Type{};
  MSG_HERO_DB HeroDB;
};

// The count of one item.
struct MSG_RESP_UPDATE_ITEM {
  uint16_t BaseID{};
  uint32_t Num{};
};

// A server notice as the host decodes it for the older screens.
struct MSG_RESP_SEND_NOTICE {
  std::string Content;
};
