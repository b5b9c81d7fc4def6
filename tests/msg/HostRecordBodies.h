/*
 * Turns host records into the message bodies that carry them, and builds sample records to feed
 * that. An overload of of() appends the fields in a fixed order to a WireWriter and returns the
 * bytes from take(). Parts that several records share go through helpers that append to the
 * caller's writer, so their bytes land inside the enclosing body. Counts come from the record's
 * own Len and not from the container, so a sample has to keep the two in step. Nothing in the
 * bytes names a field: order and width are the whole contract.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/WireBuffer.h"

// Message bodies of the player data records that the headless host decodes, written field by
// field in its layout: the fields in record order, the count, then that many entries.
namespace bodies {

// One entry takes 1 + 2 + 4 + 4 = 11 bytes. Reserved is written like the rest, because dropping it
// would move everything after the entry by four bytes.
inline void reward(WireWriter& w, const HostRewardRecord& r) {
  w.u8(r.Type);
  w.u16(r.BaseID);
  w.u32(r.Num);
  w.u32(r.Reserved);
}

// Five signed 32-bit amounts, 20 bytes, with no count or marker around them. Both dungeon lists
// embed this block, so a change here changes both layouts.
inline void resources(WireWriter& w, const HostDungeonResources& r) {
  w.i32(r.Gold);
  w.i32(r.Wood);
  w.i32(r.Stone);
  w.i32(r.Iron);
  w.i32(r.Powder);
}

// Len is written as the record states it, while the loop follows the container; a record whose two
// disagree produces a body that contradicts itself.
inline std::vector<uint8_t> of(const MSG_RESP_ONLINE_REWARD_INFO& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u32(r.NextNeedTime);
  w.u8(r.Len);
  for (const auto& e : r.Reward) reward(w, e);
  return w.take();
}

// Every slot of Reward is written, unused ones too, and no count goes in front, so a reader has to
// know the number of slots. RadomReward follows as one more entry of the same shape.
inline void relic(WireWriter& w, const MSG_RESP_PLAYER_DATA_RELIC::Relic& e) {
  w.u16(e.WorldID);
  w.u16(e.BaseID);
  w.i32(e.IdleTime);
  w.i64(e.OpeTime);
  w.i64(e.ProbeEndTime);
  for (const auto& fixed : e.Reward) reward(w, fixed);
  reward(w, e.RadomReward);
}

inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_RELIC& r) {
  WireWriter w;
  w.u8(r.Len);
  for (const auto& e : r.RelicDB) relic(w, e);
  return w.take();
}

// Carries a single relic without a count, in the same entry layout as the relic list.
inline std::vector<uint8_t> of(const MSG_RESP_RELIC_PROBE& r) {
  WireWriter w;
  w.u8(r.Ret);
  relic(w, r.RelicDB);
  return w.take();
}

// The two times are 64 bits wide, so the body is 1 + 8 + 8 = 17 bytes.
inline std::vector<uint8_t> of(const MSG_RESP_RELIC_PROBE_SPEEDUP& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.i64(r.OpeTime);
  w.i64(r.ProbeEndTime);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_RELIC_PROBE_CANCEL& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.i64(r.ProbeEndTime);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_RELIC_OBTAIN_REWARD& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u16(r.WorldID);
  w.i64(r.OpeTime);
  return w.take();
}

// Only the weeks are counted. The hero ids inside a week have no count of their own, so all slots
// are written, zeros included.
inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_WEEKFREEHERO& r) {
  WireWriter w;
  w.u8(r.Len);
  for (const auto& e : r.WeekFreeHeroDB) {
    w.i64(e.StartTime);
    w.i64(e.EndTime);
    for (uint16_t hero : e.BaseID) w.u16(hero);
  }
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_ITEM& r) {
  WireWriter w;
  w.u8(r.Len);
  for (const auto& e : r.ItemDB) {
    w.u16(e.BaseID);
    w.u32(e.Num);
  }
  return w.take();
}

// An entry is 4 + 2 + 1 + 8 + 8 + 4 = 27 bytes. The overload for MSG_RESP_BUILD_ACTIVE writes the
// same six fields by itself, so a change to the entry has to be made in both.
inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_BUILD& r) {
  WireWriter w;
  w.u8(r.Len);
  for (const auto& e : r.BuildDB) {
    w.u32(e.ID);
    w.u16(e.BaseID);
    w.u8(e.Lvl);
    w.i64(e.UpgradeEndTime);
    w.i64(e.OpTime);
    w.u32(e.Value);
  }
  return w.take();
}

// The running upgrade stands before the count here, whereas the hero record puts its upgrade after
// the entries.
inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_SOLDIER& r) {
  WireWriter w;
  w.u16(r.Soldier_Upgrade_BaseID);
  w.i64(r.Soldier_Upgrade_EndTime);
  w.u8(r.Len);
  for (const auto& e : r.SoldierDB) {
    w.u16(e.BaseID);
    w.u8(e.Lvl);
  }
  return w.take();
}

// The upgrade pair comes last, so its position depends on the entries: one hero read at the wrong
// length moves UpgradeHeroID as well.
inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_HERO& r) {
  WireWriter w;
  w.u8(r.Len);
  for (const auto& e : r.HeroDB) {
    w.u16(e.BaseID);
    w.u8(e.Lvl);
    w.u8(e.Advance);
    w.u8(e.Star);
    for (uint8_t level : e.TalentLvl) w.u8(level);
    w.i64(e.ReviveTime);
    w.u8(e.InitiativeSklLvl);
    w.u8(e.PassiveSklLvl);
    w.i64(e.StarUpEndTime);
  }
  w.u16(r.UpgradeHeroID);
  w.i64(r.UpgradeEndTime);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_RANDOMDUNGEON& r) {
  WireWriter w;
  w.u8(r.Len);
  for (const auto& e : r.dungeonDB) {
    w.u16(e.WorldID);
    w.u8(e.Type);
    w.u16(e.DungeonID);
    w.i64(e.DestUserID);
    resources(w, e.ResDB);
  }
  return w.take();
}

// End has to stay the first byte, because the overload for MSG_RESP_CREATE_PVP_DUNGEON removes
// exactly that byte.
inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_PVP_DUNGEON& r) {
  WireWriter w;
  w.u8(r.End);
  w.u8(r.Len);
  for (const auto& e : r.PvpDungeonDB) {
    w.i64(e.DestUserID);
    w.u8(e.DestLvl);
    w.str(e.DestName, MAX_NAME);
    w.i64(e.CreateTime);
    w.u16(e.WorldID);
    w.u16(e.DungeonID);
    resources(w, e.ResDB);
  }
  return w.take();
}

// The widths are mixed: Score is a signed 32-bit value while EnemySocre takes only 16 bits.
inline std::vector<uint8_t> of(const MSG_RESP_PVE_DUNGEON_LEAVE& r) {
  WireWriter w;
  w.i32(r.Score);
  w.u16(r.WorldID);
  w.u16(r.DungeonID);
  w.u16(r.EnemySocre);
  w.u32(r.ObtainExp);
  w.u8(r.Len);
  for (const auto& e : r.RewardInfo) reward(w, e);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_DETECTION_BATTLE_START& r) {
  WireWriter w;
  w.u8(r.Ret);
  return w.take();
}

// There is no result byte here, unlike in the PVP counterpart below.
inline std::vector<uint8_t> of(const MSG_RESP_PVE_DUNGEON_ENTER& r) {
  WireWriter w;
  w.u16(r.WorldID);
  w.u16(r.DungeonID);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_PVP_DUNGEON_ENTER& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u16(r.WorldID);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_DUNGEON_INFO& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u16(r.WorldID);
  return w.take();
}

// A player of an online battle: user id, name, level, medals, arena level, every deck slot
// (kind, id, level), hero and its level.
inline void battlePlayer(WireWriter& w, const HostBattlePlayer& p) {
  w.i64(p.UserID);
  w.str(p.Name, MAX_NAME);
  w.u8(p.Lvl);
  w.u32(p.Medal);
  w.u8(p.ArenaLvl);
  for (const auto& card : p.Cards) {
    w.u8(card.Type);
    w.u32(card.ID);
    w.u8(card.Lvl);
  }
  w.u32(p.HeroID);
  w.u8(p.HeroLvl);
}

// Fills only the first deck slot and slot 7, so a reader that skips empty slots ends up at the
// wrong HeroID. The UserID needs more than 32 bits, which makes a narrower read visible.
inline HostBattlePlayer rival() {
  HostBattlePlayer p{.UserID = 0x0102030405, .Name = "Rival", .Lvl = 9, .Medal = 0x06070809, .ArenaLvl = 5};
  p.Cards[0] = {1, 0x0A0B0C0D, 6};
  p.Cards[7] = {3, 3002, 2};
  p.HeroID = 0x0E0F1011;
  p.HeroLvl = 4;
  return p;
}

inline std::vector<uint8_t> of(const MSG_RESP_DOUBLE_MATCH_PVP& r) {
  WireWriter w;
  w.u8(r.Ret);
  battlePlayer(w, r.Partner);
  return w.take();
}

// Of DungeonData only the 16-bit DungeonID is written, between the result and the opponent.
inline std::vector<uint8_t> of(const MSG_RESP_ONLINE_MATCH_PVP& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u16(r.DungeonData.DungeonID);
  battlePlayer(w, r.Opponent);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_FRIENDSHIP_DUNGEON_ENTER& r) {
  WireWriter w;
  battlePlayer(w, r.Opponent);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_UNLOCL_CLOUD& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u16(r.ID);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_BUILD_UPGRADE_CANCEL& r) {
  WireWriter w;
  w.u32(r.ID);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_BUILD_ACTIVE& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u32(r.BuildDB.ID);
  w.u16(r.BuildDB.BaseID);
  w.u8(r.BuildDB.Lvl);
  w.i64(r.BuildDB.UpgradeEndTime);
  w.i64(r.BuildDB.OpTime);
  w.u32(r.BuildDB.Value);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_BUILD_ACTIVE_COMPLETE& r) {
  WireWriter w;
  w.u32(r.ID);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_FARMER_ADD& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u8(r.Farmer);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_BUILD_UPGRADE& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u32(r.ID);
  w.i64(r.UpgradeEndTime);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_BUILD_UPGRADE_SPEEDUP& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u32(r.ID);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_BUILD_UPGRADE_IMM& r) {
  WireWriter w;
  w.u32(r.ID);
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_BUILD_UPGRADE_COMPLETE& r) {
  WireWriter w;
  w.u32(r.ID);
  w.u8(r.Lvl);
  return w.take();
}

// Shared by the gold, wood and forage pickups. BuildID takes 16 bits here, while the upgrade
// messages send a 32-bit ID.
inline std::vector<uint8_t> of(const BuildPickupReply& r) {
  WireWriter w;
  w.u8(r.Ret);
  w.u32(r.Value);
  w.u16(r.BuildID);
  w.u32(r.BuildValue);
  return w.take();
}

inline std::vector<uint8_t> of(const StatueRetReply& r) {
  WireWriter w;
  w.u8(r.Ret);
  return w.take();
}

inline std::vector<uint8_t> of(const StatuePosReply& r) {
  WireWriter w;
  w.u8(r.Pos);
  return w.take();
}

// The login packet's layout without its End flag.
inline std::vector<uint8_t> of(const MSG_RESP_CREATE_PVP_DUNGEON& r) {
  // Writes the login packet with End = 0 and drops the first byte: 0, 2, entries becomes 2,
  // entries. The entry layout therefore exists only once. Skipping one byte is valid even for an
  // empty list, since End and Len are written regardless.
  const std::vector<uint8_t> packet = of(MSG_RESP_PLAYER_DATA_PVP_DUNGEON{0, r.Len, r.PvpDungeonDB});
  return {packet.begin() + 1, packet.end()};
}

inline std::vector<uint8_t> of(const MSG_RESP_CREATE_PVE_DUNGEON&) { return {}; }

// The whole currency table: kind, then amount, entry after entry.
inline std::vector<uint8_t> of(const MSG_RESP_PLAYER_DATA_CURRENCY& r) {
  // No count is written, so the table size is part of the layout and a reader has to use the same
  // one.
  WireWriter w;
  for (const HostCurrency& c : r.CurrencyDB) {
    w.u8(c.Type);
    w.i32(c.Num);
  }
  return w.take();
}

inline std::vector<uint8_t> of(const MSG_RESP_UPDATE_PLAYER& r) {
  WireWriter w;
  w.u8(r.Lvl);
  // The list order is the wire order. All its members must have one type for the braces to
  // compile, so the u32 fields are written separately.
  for (int32_t amount : {r.Exp, r.Gold, r.Wood, r.Credit, r.Stone, r.Dust, r.Forage}) w.i32(amount);
  w.u32(r.Medal);
  w.u32(r.MedalMax);
  w.u8(r.ArenaLvl);
  w.u32(r.VictoryTimes);
  return w.take();
}

// Uses the first, the sixth and the last slot, so a table read too short loses an entry. The -7
// shows whether the sign survives.
inline MSG_RESP_PLAYER_DATA_CURRENCY currencies() {
  MSG_RESP_PLAYER_DATA_CURRENCY table;
  table.CurrencyDB[0] = {1, 0x01020304};
  table.CurrencyDB[5] = {12, -7};
  table.CurrencyDB[MAX_CURRENCY_TYPE_NUM - 1] = {0xFF, 0x7FFFFFFF};
  return table;
}

// Records with a distinct value in every field, so that a field read at the wrong place shows.

inline MSG_RESP_ONLINE_REWARD_INFO onlineReward() {
  return {0, 300, 2, {{1, 0, 500, 7}, {17, 3, 1, 0}}};
}

inline MSG_RESP_PVE_DUNGEON_LEAVE pveDungeonLeave() {
  return {1, 7, 1001, 2, 45, 2, {{1, 0, 300, 0}, {4, 11, 2, 6}}};
}

inline MSG_RESP_DETECTION_BATTLE_START detectionStart() { return {3}; }

// The first relic leaves Reward[1] empty between two filled slots, so skipping an empty slot
// shifts the rest. The second is nearly all zeros and checks that it still takes its full length.
inline MSG_RESP_PLAYER_DATA_RELIC relics() {
  MSG_RESP_PLAYER_DATA_RELIC::Relic relic{4, 21, 60, 1700000000, 1700003600, {}, {3, 0, 40, 2}};
  relic.Reward[0] = {1, 0, 900, 0};
  relic.Reward[2] = {9, 0, 50, 1};
  MSG_RESP_PLAYER_DATA_RELIC::Relic second{5, 22, 0, 0, 0, {}, {}};
  return {2, {relic, second}};
}

// The two times lie 604800 apart, which is seven days in seconds.
inline MSG_RESP_PLAYER_DATA_WEEKFREEHERO weekHeroes() {
  MSG_RESP_PLAYER_DATA_WEEKFREEHERO::Week week{1700000000, 1700604800, {}};
  week.BaseID[0] = 301;
  week.BaseID[1] = 305;
  return {1, {week}};
}

inline MSG_RESP_PLAYER_DATA_ITEM items() {
  return {2, {{11, 3}, {12, 40}}};
}

// The second building has no UpgradeEndTime but a set OpTime, so swapping the two neighbouring
// 64-bit fields would show.
inline MSG_RESP_PLAYER_DATA_BUILD buildings() {
  return {2, {{9001, 1, 5, 1700000500, 1699990000, 320}, {9002, 12, 3, 0, 1699990100, 75}}};
}

inline MSG_RESP_PLAYER_DATA_SOLDIER soldiers() {
  return {104, 1700000900, 2, {{101, 4}, {104, 2}}};
}

// The last talent level is 2 after a run of zeros, so a talent list read one byte short changes
// the fields behind it.
inline MSG_RESP_PLAYER_DATA_HERO heroes() {
  return {1, {{501, 7, 2, 3, {4, 1, 0, 0, 0, 0, 0, 2}, 1700000800, 3, 1, 1700000900}}, 501, 1700000950};
}

inline MSG_RESP_PLAYER_DATA_RANDOMDUNGEON randomDungeons() {
  return {1, {{3, 2, 77, 0x0102030405060708, {100, 200, 30, 4, 5}}}};
}

// Derives each entry from its world id: 3 gives user 3000, name Rival3, creation time 1700000003,
// dungeon 103 and 3 gold. Len is a single byte, so at most 255 worlds can be passed.
inline MSG_RESP_PLAYER_DATA_PVP_DUNGEON pvpDungeons(uint8_t end, std::vector<uint16_t> worlds) {
  MSG_RESP_PLAYER_DATA_PVP_DUNGEON packet{end, static_cast<uint8_t>(worlds.size()), {}};
  for (uint16_t world : worlds) {
    packet.PvpDungeonDB.push_back({int64_t{world} * 1000,
                                   9,
                                   "Rival" + std::to_string(world),
                                   1700000000 + world,
                                   world,
                                   uint16_t(world + 100),
                                   {world, 2, 3, 4, 5}});
  }
  return packet;
}

// The End value given here does not matter, because the record built from the packet takes over
// only Len and the entries.
inline MSG_RESP_CREATE_PVP_DUNGEON createdPvpDungeons() {
  const MSG_RESP_PLAYER_DATA_PVP_DUNGEON packet = pvpDungeons(0, {61, 62});
  return {packet.Len, packet.PvpDungeonDB};
}

}  // namespace bodies
