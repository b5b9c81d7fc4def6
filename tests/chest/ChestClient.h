#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "social/SocialScreens.h"
#include "src/Enum.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "support/StaticTables.h"

// A client at server time kNow with two kinds of arena chest: kind 2 (won at arena level 1)
// unlocks in 90 minutes and opens with three silver keys; kind 3 (level 1) unlocks in an hour and
// takes no keys. Early opening costs 5 diamonds a minute begun. Texts read "#<id>".
struct ChestClient : SocialClient {
  static constexpr int64_t kNow = 100000;
  static constexpr int kKeyType = 2;
  using Slot = ChestManager::ArenaTreasureSlot;

  ChestClient() {
    h.host().player().serverTime = kNow;
    h.host().gameXml().openTreasureBaseMinute = 1;
    h.host().gameXml().openTreasureBaseCredit = 5;
    nameTexts({20, 22, 23, 24, 7002, 7003, 55033, 55035, 55054, 55073});
    h.host().texts().texts[50392] = "Arena %d";
    setTable(h, "chestContent",
             "id\tnameId\tunlockTime\topenCostKeyType\topenCostKeyNum\tgetCardNum\tiron\tironMax\tgetCardMinMun[]\n"
             "201\t7002\t5400\t2\t3\t8\t20\t50\t1;2\n"
             "301\t7003\t3600\t0\t0\t4\t0\t0\t\n");
    chests();  // loaded at start-up: its answers are bound from then on
  }

  ChestManager& chests() { return ChestManager_getModule(); }
  GetRewardPanel& reveal() { return GetRewardPanel_getModule(); }
  // A locked chest of kind 2 (or another kind) in the slot.
  static Slot chest(uint32_t id, int64_t unlockTime = 0, uint16_t kind = 2) {
    return {.ID = id, .BaseID = kind, .ArenaLvl = 1, .UnlockTime = unlockTime};
  }
  void store(int slot, const Slot& c) { chests().saveArenaTreasureDB(slot, c); }

  void answerDraw(uint8_t ret, uint8_t end, const std::vector<T_RewardInfo>& draws) {
    answer(Msg_Resp_Draw{.Ret = ret, .Len = uint8_t(draws.size()), .End = end, .Draws = draws});
  }
  // A touch of the screen: the reveals' listeners take it wherever it lands.
  void touchTheScreen() {
    h.host().touchScreen({480, 320}, TouchEventType::began);
    h.host().touchScreen({480, 320}, TouchEventType::ended);
  }
  // Runs frames of `dt` seconds for `seconds` of the engine clock.
  void run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds; t += dt) h.frame(dt);
  }
};
