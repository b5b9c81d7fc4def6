/*
 * Checks the two panels shown after a battle, fed with static tables, player totals and a leave
 * response instead of a played battle. The win panel combines the experience held before the
 * battle with the current totals and lists the rewards of the response it was given. Both panels
 * share the same pair of buttons, so one test runs the same steps over each of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/HostRecords.h"
#include "src/Enum.h"
#include "src/UI/BattleLosePanel.h"
#include "src/UI/BattleWinPanel.h"
#include "src/UI/MapPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kWin = "BattleWinPanel";

// Reward slots are numbered from 1, so reward(1) names the first entry of RewardInfo.
std::string reward(int n) { return "battleWinLayout.itemLayout.itemButton_" + std::to_string(n); }

}  // namespace

TEST(BattleWinPanel, ShowsTheExperienceGainedAndUpToFiveRewards) {
  Harness h;
  setTable(h, "playerLvl", "id\texp\n4\t200\n");
  setTable(h, "item", "id\ticonId\n31\tcrest\n");
  server_sends::sendTotals(h, {.level = 4, .exp = 150});
  BattleWinPanel& panel = BattleWinPanel_getModule();
  // The gain is the current total less this earlier one: 150 - 120 = 30. The bar sets the total
  // against the level's 200, so 150/200 fills it to 75.
  globals().call<void(int)>("BattleWinPanel_SetLastBattleExp", 120);
  MSG_RESP_PVE_DUNGEON_LEAVE record;
  // Six rewards with amounts 10 to 60 go in, one more than the panel has room for; the fifth slot
  // must show 50.
  for (uint32_t n = 1; n <= 6; ++n) record.RewardInfo.push_back({.Type = ItemType::prop, .BaseID = 31, .Num = n * 10});
  record.Len = 6;
  panel.setWinRewardInfo(record);
  panel.show(true);
  auto w = [&](const std::string& path) { return h.widget(kWin, path); };
  EXPECT_EQ(w("battleWinLayout.playExpLayout.labelLVNum")->getText(), "4");
  EXPECT_EQ(w("battleWinLayout.playExpLayout.labelEXPAddNum")->getText(), "30");
  EXPECT_EQ(w("battleWinLayout.playExpLayout.labelExpNum")->getText(), "150/200");
  EXPECT_FLOAT_EQ(w("battleWinLayout.playExpLayout.expLoadingBar")->getPercent(), 75);
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(w(reward(n))->isVisible()) << n;
  EXPECT_EQ(w(reward(5) + ".labelNum")->getText(), "50");
  EXPECT_FALSE(w(reward(1) + ".iconImage")->getTexture().empty());

  // A count beyond the entries held shows only the entries.
  record.Len = 9;
  record.RewardInfo.resize(2);
  panel.setWinRewardInfo(record);
  // The panel is hidden and shown again so that it fills its slots from the new record; slot 3 was
  // visible before and must now disappear.
  panel.show(false);
  panel.show(true);
  EXPECT_TRUE(w(reward(2))->isVisible());
  EXPECT_FALSE(w(reward(3))->isVisible());
}

TEST(BattleResultButtons, ExitLeadsToTheMapAndAgainSendsNothingWithoutADungeon) {
  Harness h;
  struct Case {
    const char* layout;
    std::function<void()> show;
  };
  for (const Case& c : {Case{"BattleWinPanel", [] { BattleWinPanel_getModule().show(true); }},
                        Case{"BattleLosePanel", [] { BattleLosePanel_getModule().show(true); }}}) {
    // The map is hidden first, so finding it shown later proves that the exit button opened it.
    MapPanel_getModule().show(false);
    c.show();
    ASSERT_TRUE(h.tap(c.layout, "againButton")) << c.layout;
    EXPECT_FALSE(h.shown(c.layout)) << c.layout;
    EXPECT_TRUE(h.net().sent().empty()) << c.layout;
    EXPECT_TRUE(h.logged("no world and dungeon")) << c.layout;
    // The again button has closed the panel, so it must be shown anew before exit can be tapped.
    c.show();
    ASSERT_TRUE(h.tap(c.layout, "exitButton")) << c.layout;
    EXPECT_FALSE(h.shown(c.layout)) << c.layout;
    EXPECT_TRUE(MapPanel_getModule().isShowNow()) << c.layout;
    // back() on an empty list is undefined, hence the fatal check first.
    ASSERT_FALSE(h.host().game().gameStates.empty()) << c.layout;
    EXPECT_EQ(h.host().game().gameStates.back(), GameStateType::MainDisplay) << c.layout;
  }
}
