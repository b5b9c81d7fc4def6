/*
 * Test helpers that fill message structs and turn them into encoded byte vectors. Records from
 * `row` go into `activity`, and those into `activityPage`; like the other byte-returning helpers,
 * it ends in `body`, which writes the fields alone, without a frame's length and id. No state is
 * kept between calls.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/WireBuffer.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/Codec.h"
#include "src/Msg/PveMessages.h"

// Bodies of the codec messages that the login data store collects.
namespace store_messages {

template <class M>
std::vector<uint8_t> body(const M& message) {
  WireWriter w;
  msg::write_fields(message, w);
  return w.take();
}

// Every row shares DescribeID 700, so rows differ only by need, progress, times taken and mark.
inline MSG_ACTIVITIES_LIST_DB row(uint32_t need, uint32_t reached, uint8_t taken = 0,
                                  uint16_t mark = 0) {
  MSG_ACTIVITIES_LIST_DB r;
  r.DescribeID = 700;
  r.Mark = mark;
  r.NeedNum = need;
  r.CurrNum = reached;
  r.ReceiveTimes = taken;
  return r;
}

inline MSG_ACTIVITIES_DB activity(uint8_t type, int64_t begin, int64_t end,
                                  std::vector<MSG_ACTIVITIES_LIST_DB> rows = {},
                                  std::string icon = "") {
  MSG_ACTIVITIES_DB a;
  a.Type = type;
  // Derived from the type so that titles differ: type 3 gives 60003, and the highest type, 255,
  // gives 60255, which still fits 16 bits.
  a.TitleID = static_cast<uint16_t>(60000 + type);
  a.BeginTime = begin;
  a.EndTime = end;
  a.Icon = std::move(icon);
  // Count before the move below empties `rows`; the count is one byte, so pass at most 255 rows.
  a.Len = static_cast<uint8_t>(rows.size());
  a.ListDB = std::move(rows);
  return a;
}

inline std::vector<uint8_t> activityPage(uint8_t end, std::vector<MSG_ACTIVITIES_DB> activities) {
  MSG_RESP_ACTIVITIES_INFO page;
  page.Len = static_cast<uint8_t>(activities.size());
  page.ActivitiesDB = std::move(activities);
  // Taken from the caller as given, not worked out from the number of activities.
  page.End = end;
  return body(page);
}

inline std::vector<uint8_t> activityUpdate(uint16_t mark, uint32_t value) {
  return body(MSG_RESP_ACTIVITIES_UPDATE{mark, value});
}

inline std::vector<uint8_t> openedChest(uint16_t type, std::vector<T_RewardInfo> rewards) {
  Msg_Resp_OpenChest chest;
  chest.Type = type;
  // Read the size before `rewards` is moved from; at most 255 fit.
  chest.Len = static_cast<uint8_t>(rewards.size());
  chest.Reward = std::move(rewards);
  return body(chest);
}

// Dungeon scores as (id, score); one small island and one activity island on world `world`.
inline std::vector<uint8_t> pveDungeons(std::vector<MSG_DUNGEON_DB> scores, uint16_t world) {
  MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW pve;
  pve.DungeonDBs = std::move(scores);
  pve.SmallPveDungeonDBs = {{world, 11, 1}};
  MSG_ACTIVE_DUNGEON_DB active;
  active.WorldID = world;
  active.Type = 2;
  pve.ActiveDungeonDBs = {active};
  return body(pve);
}

inline std::vector<uint8_t> resourceDungeons(std::vector<uint16_t> worlds,
                                             std::vector<uint16_t> doneToday) {
  MSG_RESP_PLAYER_DATA_RES_DUNGEON res;
  for (uint16_t world : worlds) {
    MSG_RES_DUNGEON_DB island;
    island.WorldID = world;
    // Keeps dungeon ids apart from world ids: world 3 gets dungeon 53.
    island.DungeonID = static_cast<uint16_t>(world + 50);
    island.DestName = "Miner";
    res.ResDungeonDBs.push_back(island);
  }
  // Independent of `worlds`: the ids are passed on without a check that they match an island built
  // above.
  res.DoneDailyDungeonDBs = std::move(doneToday);
  return body(res);
}

}  // namespace store_messages
