#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "src/Enum.h"
#include "src/UI/MapPanel.h"
#include "src/UI/RelicRecord.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

// Two relic kinds: 21 takes 2 explorers and 500 gold for an hour, a reward every 10 minutes;
// 22 takes 3 explorers and 800 gold for two hours, a reward every 20 minutes. The explorer camp
// holds 4 explorers at level 1, 8 at level 3, and its level 2 record names none.
struct RelicWorld {
  static constexpr int64_t kNow = 1'000'000;
  static constexpr int kSmall = 21, kLarge = 22;

  RelicWorld() {
    setTable(h, "explorer",
             "id\tnameId\tcostPeople\tcostResource{resourceType,subType,nums}\tlimitedTime\tfrequency\n"
             "21\t40021\t2\t1,0,500\t3600\t600\n"
             "22\t40022\t3\t1,0,800\t7200\t1200\n");
    setTable(h, "buildLvl",
             "id\tlevel\tvecValue1{resourceType,nums}\n"
             "21\t1\t1,7;9,4\n"
             "21\t2\t1,7\n"
             "21\t3\t9,8\n");
    h.host().texts().texts = {
        {40021, "Old well"}, {40022, "Sunken gate"}, {30017, "%d of %d"},
        {30175, "Not enough explorers"}, {30174, "Not enough gold"}, {30167, "Cannot explore"},
        {30198, "Exploring"}, {30199, "Explored"}, {30200, "Cancel"}, {30201, "Collect"},
        {30195, "Cancel the exploration?"}, {30196, "Speed up"}, {30197, "Pay %d diamonds?"},
        {30202, "Collected"}, {30170, "Cannot collect"}, {30168, "Cannot cancel"},
        {30169, "Cannot speed up"}};
    h.host().player().serverTime = kNow;
    server_sends::sendTotals(h, {.gold = 1000});
  }

  // Builds the explorer camp at a level, with that level's record.
  void buildCamp(int level) {
    server_sends::sendCity(h, {server_sends::building(BuildingType::explorerCamp, level)});
  }

  std::vector<std::string> toasts() {
    std::vector<std::string> lines;
    for (const auto& t : h.host().toasts().toasts) lines.push_back(t.text);
    return lines;
  }

  MapRelicStore& store() { return MapPanel_relicStore(); }

  Harness h;
};

// A site of that world and kind; rewards fill their slots from the first.
inline RelicRecord relicSite(int world, int kind, int64_t opeTime, int64_t probeEndTime,
                             std::vector<HostRewardRecord> fixed = {}, HostRewardRecord random = {}) {
  MSG_RESP_PLAYER_DATA_RELIC::Relic wire{static_cast<uint16_t>(world), static_cast<uint16_t>(kind), 0,
                                         opeTime, probeEndTime, {}, random};
  for (size_t i = 0; i < fixed.size() && i < wire.Reward.size(); ++i) wire.Reward[i] = fixed[i];
  return RelicRecord::fromWire(wire);
}
