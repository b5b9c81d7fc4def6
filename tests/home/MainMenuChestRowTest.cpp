/*
 * Checks the chest row of the home HUD: the arena slots, the free chest and the daily-task chest,
 * together with the mystery shop request and the reward flights that the HUD runs. ChestRow fixes
 * the server clock, sends level 20 and shows the HUD. Tests then change the chest, task or shop
 * state directly and call a frame, because the row picks up new state and a new clock on its tick.
 * Results are read from widget texts and visibility, from running node actions and from the
 * requests recorded by the net, so a tap that must do nothing is proved by an unchanged request
 * count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "apps/dev-server/Frames.h"
#include "src/CommonUITool.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Chest/GetRewardPanel.h"
#include "src/UI/Chest/OpenBoxInfo.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

constexpr const char* kHud = "MainMenu";
constexpr int64_t kNow = 1'000'000'000;

struct ChestRow {
  Harness h;
  ChestRow() {
    // The clock is set before the HUD is shown, so its first countdowns already measure from kNow.
    // Unlock times in the tests are offsets from this value.
    h.host().player().serverTime = kNow;
    server_sends::sendTotals(h, {.level = 20});
    MainMenu_getModule().show(true);
  }
  ChestManager& chests() { return ChestManager_getModule(); }
  std::shared_ptr<HeadlessWidget> slot(int n, const std::string& part) {
    return h.widget(kHud, "panelBoxPage.btnOpenBox_" + std::to_string(n) + "." + part);
  }
  void run(float seconds) {
    // Frames of 0.05 s, with a margin against float error adding one more at the end.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) h.frame(0.05f);
  }
  void dailyTasks(int done, int total) {
    std::string records;
    std::vector<TaskProgress> list;
    // Tasks 1 to done carry the flag and the rest do not: dailyTasks(2, 5) flags 1 and 2 and
    // leaves 3, 4 and 5 open.
    for (int i = 1; i <= total; ++i) list.push_back({.BaseID = static_cast<uint16_t>(i), .Flag = static_cast<uint8_t>(i <= done), .Value = 0});
    TaskManager_getModule().initDailyTaskDB(list);
  }
};

}  // namespace

TEST(MainMenuChestRow, AnUnlockingSlotCountsDownAndOpensWhenItsTimeComes) {
  ChestRow row;
  // 3725 s is 1 h + 2 min + 5 s, shown as 01:02:05. Slot 1 stays empty for the checks on
  // labelNotBox and on the toast.
  row.chests().saveArenaTreasureDB(2, {.ID = 7, .BaseID = uint16_t(3), .ArenaLvl = 1, .UnlockTime = kNow + 3725});
  row.chests().saveArenaTreasureDB(3, {.ID = 8, .BaseID = uint16_t(3), .ArenaLvl = 1, .UnlockTime = kNow + 25 * 3600});
  row.h.frame();
  EXPECT_EQ(row.slot(2, "labelTime")->getText(), "01:02:05");
  EXPECT_TRUE(row.slot(2, "labelTime")->isVisible());
  EXPECT_FALSE(row.slot(2, "labelOpen")->isVisible());
  EXPECT_TRUE(row.slot(1, "labelNotBox")->isVisible());
  EXPECT_EQ(row.slot(2, "iconBox")->getSpriteFrame(), "icon_box_3.png");
  // A long unlock shows its whole hours.
  EXPECT_EQ(row.slot(3, "labelTime")->getText(), "25:00:00");

  row.h.host().player().serverTime = kNow + 3724;
  row.h.frame();
  EXPECT_EQ(row.slot(2, "labelTime")->getText(), "00:00:01");
  // The unlock time itself already counts as open; one second earlier the slot still shows
  // 00:00:01.
  row.h.host().player().serverTime = kNow + 3725;
  row.h.frame();
  EXPECT_TRUE(row.slot(2, "labelOpen")->isVisible());
  EXPECT_FALSE(row.slot(2, "labelTime")->isVisible());
  EXPECT_EQ(row.h.widget(kHud, "panelBoxPage.btnOpenBox_2")->normalTexture(), "res/ui/new_ui/OpenBox/frame_Down2.png");

  // An open chest is drawn by a tap; an empty slot says so and sends nothing.
  ASSERT_TRUE(row.h.tap(kHud, "panelBoxPage.btnOpenBox_1"));
  EXPECT_EQ(row.h.host().toasts().toasts.size(), 1u);
  ASSERT_TRUE(row.h.tap(kHud, "panelBoxPage.btnOpenBox_2"));
  const auto draws = sentRequests<Msg_Request_Draw>(row.h.net());
  // One draw after both taps means that the empty slot sent none, as its toast alone would not
  // prove.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].request.Type, E_TreasureMark_Arena);
}

TEST(MainMenuChestRow, TheUnlockHintLeavesTheLockedChestsWhileOneUnlocks) {
  ChestRow row;
  // Unlock time 0 is a chest whose unlocking has not been started, which is what makes it carry
  // the hint effect.
  row.chests().saveArenaTreasureDB(1, {.ID = 1, .BaseID = uint16_t(2), .ArenaLvl = 1, .UnlockTime = 0});
  row.chests().saveArenaTreasureDB(2, {.ID = 2, .BaseID = uint16_t(2), .ArenaLvl = 1, .UnlockTime = 0});
  row.h.frame();
  EXPECT_TRUE(row.slot(1, "effectNoOpen.UnlockEffect") != nullptr && row.h.exists(kHud, "panelBoxPage.btnOpenBox_1.effectNoOpen.UnlockEffect"));
  EXPECT_TRUE(row.h.exists(kHud, "panelBoxPage.btnOpenBox_2.effectNoOpen.UnlockEffect"));
  // Starting slot 1 must also clear the hint on slot 2, although that chest itself has not
  // changed.
  row.chests().setArenaTreasureUnlockTime(1, kNow + 60);
  row.h.frame();
  EXPECT_FALSE(row.h.exists(kHud, "panelBoxPage.btnOpenBox_1.effectNoOpen.UnlockEffect"));
  EXPECT_FALSE(row.h.exists(kHud, "panelBoxPage.btnOpenBox_2.effectNoOpen.UnlockEffect"));
}

TEST(MainMenuChestRow, TheFreeChestCoolsThenOffersOneThenTwo) {
  ChestRow row;
  // The cooldown of 90 s reads 00:01:30. A tap during it is answered with a toast and no draw.
  row.chests().setFreeTreasureUnlockTime(kNow + 90);
  row.h.frame();
  EXPECT_EQ(row.h.widget(kHud, "btnFreeBox.panelOver.labelTimeNum")->getText(), "00:01:30");
  EXPECT_FALSE(row.h.widget(kHud, "btnFreeBox.panelCanGet")->isVisible());
  ASSERT_TRUE(row.h.tap(kHud, "btnFreeBox"));
  EXPECT_EQ(row.h.host().toasts().toasts.size(), 1u);
  EXPECT_TRUE(sentRequests<Msg_Request_Draw>(row.h.net()).empty());

  auto& actions = row.h.host().nodeActions();
  const auto icon1 = row.h.widget(kHud, "btnFreeBox.iconBox_1");
  const auto icon2 = row.h.widget(kHud, "btnFreeBox.iconBox_2");
  // The second free chest comes 14400 s, four hours, after the first. One second short of that
  // there is one chest to take: the first icon is grey and still while the second bounces.
  row.h.host().player().serverTime = kNow + 90 + 14399;
  row.h.frame();
  EXPECT_TRUE(row.h.widget(kHud, "btnFreeBox.panelCanGet")->isVisible());
  EXPECT_EQ(icon1->getColor(), (Color{128, 128, 128}));
  EXPECT_EQ(actions.runningOn(WidgetRef(icon2)), 1);
  EXPECT_EQ(actions.runningOn(WidgetRef(icon1)), 0);

  row.h.host().player().serverTime = kNow + 90 + 14400;
  row.h.frame();
  EXPECT_EQ(icon1->getColor(), (Color{255, 255, 255}));
  // The second icon was bouncing already, so a count of 1 shows that the change of state does not
  // stack another action on it.
  EXPECT_EQ(actions.runningOn(WidgetRef(icon2)), 1);
  row.run(0.6f);
  EXPECT_EQ(actions.runningOn(WidgetRef(icon1)), 1) << "the first icon bounces half a second later";

  ASSERT_TRUE(row.h.tap(kHud, "btnFreeBox"));
  const auto draws = sentRequests<Msg_Request_Draw>(row.h.net());
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].request.Type, E_TreasureMark_Free);
}

TEST(MainMenuChestRow, TheTakenDailyChestCountsDownToTheServerMidnight) {
  ChestRow row;
  // 22:30:15 on a whole day count is 81015 s into the day, which leaves 86400 - 81015 = 5385 s, or
  // 01:29:45, until midnight.
  row.h.host().player().serverTime = 86400 * 20000 + 22 * 3600 + 30 * 60 + 15;
  row.dailyTasks(3, 3);
  // The tasks are all done, so it is this mark that separates the taken chest from one ready to be
  // drawn.
  row.chests().setTaskTreasureObtain(1);
  row.h.frame();
  EXPECT_EQ(row.h.widget(kHud, "taskButton.panelOver.labelTimeNum")->getText(), "01:29:45");
  EXPECT_TRUE(row.h.widget(kHud, "taskButton.panelOver")->isVisible());
  EXPECT_FALSE(row.h.widget(kHud, "taskButton.panelDoing")->isVisible());
  ASSERT_TRUE(row.h.tap(kHud, "taskButton"));
  EXPECT_EQ(row.h.host().toasts().toasts.size(), 1u);
  EXPECT_TRUE(sentRequests<Msg_Request_Draw>(row.h.net()).empty());
}

// While a reveal shows it takes every touch, by its mask or its swallowing listener: the chest row
// below it starts no other draw.
TEST(MainMenuChestRow, AShownRevealSwallowsTheRowBelowIt) {
  struct Case {
    const char* name;
    std::function<void(ChestRow&)> open;
    std::string reveal;  // the panel the refusal names
    // Opening the first reveal taps the chest and so sends one draw itself; the second is filled
    // by hand and sends none. The count after the refused tap must still equal this number.
    size_t draws;  // sent by opening the reveal
  };
  const std::vector<Case> cases = {
      {"the chest reveal waiting for its draw",
       [](ChestRow& row) { ASSERT_TRUE(row.h.tap(kHud, "taskButton")); },
       "GetRewardPanel", 1},
      {"the one-by-one reveal",
       [](ChestRow&) {
         OpenBoxInfo& reveal = OpenBoxInfo_getModule();
         reveal.setTreasureInfo(2, {{.Type = ItemType::gold, .BaseID = 0, .Num = 5}});
         reveal.show(true);
       },
       "OpenBoxInfo", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChestRow row;
    // With every task done the daily chest is ready, so a tap that got through the reveal would
    // send a draw and be counted.
    row.dailyTasks(5, 5);
    row.h.frame();
    c.open(row);
    // The host's own tap returns the reason for a refusal, and its text is searched for the panel
    // that took the touch.
    const Refusal refusal = row.h.host().tap(kHud, "taskButton");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find(c.reveal), std::string::npos) << *refusal;
    EXPECT_EQ(sentRequests<Msg_Request_Draw>(row.h.net()).size(), c.draws);
  }
}

// A draw answered after the reveal gave up opens nothing, but the daily-task chest is taken all
// the same: the row shows it taken and a tap asks for nothing more.
TEST(MainMenuChestRow, ADailyChestAnsweredLateIsTakenAllTheSame) {
  ChestRow row;
  row.dailyTasks(5, 5);
  row.h.frame();
  ASSERT_TRUE(row.h.tap(kHud, "taskButton"));
  ASSERT_EQ(sentRequests<Msg_Request_Draw>(row.h.net()).size(), 1u);
  // One second past the request timeout, so the reveal has closed before the reply is delivered.
  row.run(config().requestTimeoutSeconds + 1);
  ASSERT_FALSE(GetRewardPanel_getModule().isShown());
  row.h.deliver(replyFrame(
      Msg_Resp_Draw{.Ret = 0, .Len = 1, .End = 1, .Draws = {{.Type = ItemType::gold, .Num = 5}}}));
  EXPECT_FALSE(GetRewardPanel_getModule().isShown());
  row.h.frame();
  EXPECT_TRUE(row.h.widget(kHud, "taskButton.panelOver")->isVisible());
  // The tap itself still reaches the button; what must not follow is a second draw, so the count
  // stays at the one sent before the timeout.
  ASSERT_TRUE(row.h.tap(kHud, "taskButton"));
  EXPECT_EQ(sentRequests<Msg_Request_Draw>(row.h.net()).size(), 1u);
}

TEST(MainMenuChestRow, TheDailyChestShowsProgressAndIsDrawnOnlyWhenEarned) {
  ChestRow row;
  // No daily tasks known yet: nothing was earned.
  row.h.frame();
  EXPECT_TRUE(row.h.widget(kHud, "taskButton.panelDoing")->isVisible());
  // Zero of zero must not pass for a finished list: the chest stays in its progress state and a
  // tap opens the task screen in place of a draw.
  EXPECT_EQ(MainMenu_getModule().taskNumberText(), "0/0");
  ASSERT_TRUE(row.h.tap(kHud, "taskButton"));
  EXPECT_TRUE(sentRequests<Msg_Request_Draw>(row.h.net()).empty());
  ASSERT_TRUE(row.h.tap("TaskPanel", "panelTask"));  // the task screen it opened

  row.dailyTasks(2, 5);
  row.h.frame();
  EXPECT_EQ(MainMenu_getModule().taskNumberText(), "2/5");
  EXPECT_TRUE(row.h.widget(kHud, "taskButton.panelDoing.progress_2")->isVisible());
  EXPECT_FALSE(row.h.widget(kHud, "taskButton.panelDoing.progress_3")->isVisible());

  row.dailyTasks(5, 5);
  row.h.frame();
  EXPECT_FALSE(row.h.widget(kHud, "taskButton.panelDoing")->isVisible());
  // The earned chest plays one action on its icon, and a tap now draws with the task type.
  EXPECT_EQ(row.h.host().nodeActions().runningOn(WidgetRef(row.h.widget(kHud, "taskButton.iconBox"))), 1);
  ASSERT_TRUE(row.h.tap(kHud, "taskButton"));
  const auto draws = sentRequests<Msg_Request_Draw>(row.h.net());
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].request.Type, E_TreasureMark_Task);
}

TEST(MainMenuChestRow, TheMysteryShopIsAskedOnceEveryFiveSecondsWhileTheServerIsSilent) {
  ChestRow row;
  // A refresh time in the past makes the shop due, so the very next frame asks. No reply is
  // delivered here, which leaves it due.
  DiamondsManager_getModule().mysteryShopRefreshTime = kNow - 1;
  auto asked = [&] { return sentRequests<Msg_Request_MysteryShop_Info>(row.h.net()).size(); };
  row.h.frame();
  EXPECT_EQ(asked(), 1u);
  // 4.9 s stays inside the five-second gap and the further 0.2 s crosses it.
  row.run(4.9f);
  EXPECT_EQ(asked(), 1u);
  row.run(0.2f);
  EXPECT_EQ(asked(), 2u);
  // Once the refresh time lies ahead nothing more is asked.
  DiamondsManager_getModule().mysteryShopRefreshTime = kNow + 3600;
  // Twelve seconds would cover two more gaps, so an unchanged count shows that asking has stopped
  // and is not merely waiting.
  row.run(12);
  EXPECT_EQ(asked(), 2u);
}

TEST(MainMenuChestRow, AGoldRewardFliesNineCoinsAndRollsTheCounterWhenTheFirstLands) {
  ChestRow row;
  MainHomePanel& bar = MainHomePanel_getModule();
  bar.show(true);
  row.run(2);
  const auto gold = row.h.widget("MainHomePanel", "resourceInfoLayout.goldSprite.goldnumber");
  ASSERT_EQ(gold->getText(), "0");
  // The hold has to come before the totals, or the counter would start rolling while the coins are
  // still in the air.
  bar.isRefreshGold(false);
  server_sends::sendTotals(row.h, {.gold = 200});
  MainMenu_getModule().playCollectionActionByRewardType(480, 320, E_RewardType_Gold);
  const auto scene = row.h.host().panels().getRunningScene();
  int coins = 0;
  for (int i = 1; i <= 9; ++i) coins += scene->findChild("collectCoin_" + std::to_string(i)) ? 1 : 0;
  EXPECT_EQ(coins, 9);
  // The first coin lands between 1.45 s and 1.6 s. Landing must both release the hold and refresh
  // the counter, since a release alone does not redraw it.
  row.run(1.45f);
  EXPECT_EQ(gold->getText(), "0");
  EXPECT_FALSE(bar.counterAllowed(MainHomePanel::Gold));
  row.run(0.15f);
  EXPECT_TRUE(bar.counterAllowed(MainHomePanel::Gold));
  EXPECT_NE(gold->getText(), "0");
  // The roll to 200 goes by 10 per 0.05 s tick and takes about a second; the rest of the time lets
  // the later coins land and be removed.
  row.run(2);
  EXPECT_EQ(gold->getText(), "200");
  EXPECT_FALSE(scene->findChild("collectCoin_9")) << "every coin goes when it lands";

  // Another reward kind flies nothing.
  MainMenu_getModule().playCollectionActionByRewardType(480, 320, E_RewardType_Soldier);
  EXPECT_FALSE(scene->findChild("collectCoin_1"));
}

TEST(MainMenuChestRow, HidingTheHudEndsAWonChestsFlight) {
  ChestRow row;
  ChestManager& chests = row.chests();
  chests.addArenaTreasure({.ID = 5, .BaseID = uint16_t(2), .ArenaLvl = 1, .UnlockTime = 0});
  // Adding a won chest marks it as waiting for its flight, and starting the animation clears the
  // mark so that the same chest does not fly twice.
  ASSERT_TRUE(chests.CurGetArenaTreasure);
  MainMenu_getModule().arenaTreasureAnimation();
  EXPECT_FALSE(chests.CurGetArenaTreasure);
  const auto scene = row.h.host().panels().getRunningScene();
  EXPECT_TRUE(scene->findChild("treasureIcon"));
  // The icon hangs in the running scene, so hiding the HUD has to remove it explicitly. No frame
  // runs between the two calls: it must be gone at once.
  MainMenu_getModule().show(false);
  EXPECT_FALSE(scene->findChild("treasureIcon"));

  // Left alone it lands and goes after 2.19 s.
  MainMenu_getModule().show(true);
  chests.addArenaTreasure({.ID = 6, .BaseID = uint16_t(2), .ArenaLvl = 1, .UnlockTime = 0});
  MainMenu_getModule().arenaTreasureAnimation();
  row.run(1.0f);
  EXPECT_TRUE(scene->findChild("treasureIcon"));
  // 1.0 s + 1.3 s passes the 2.19 s flight, while the check before it falls in mid-flight.
  row.run(1.3f);
  EXPECT_FALSE(scene->findChild("treasureIcon"));
}

// Unlock times, or a server clock, at the ends of the wire's range.
TEST(MainMenuChestRow, CountdownsHoldAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    ChestRow row;
    row.h.host().player().serverTime = c.now;
    // The free chest and arena slot 2 get the same time, so both countdowns must come to the same
    // remaining seconds.
    row.chests().setFreeTreasureUnlockTime(c.time);
    row.chests().saveArenaTreasureDB(2, {.ID = 7, .BaseID = uint16_t(3), .ArenaLvl = 1, .UnlockTime = c.time});
    row.h.frame();
    if (c.shownLeft > 0) {
      // The expected text comes from the shared formatter, so what is tested is the number of
      // seconds left and not the layout of the text.
      const std::string left = CommonUITool_getModule().getSubTimeShow(c.shownLeft);
      EXPECT_EQ(row.h.widget(kHud, "btnFreeBox.panelOver.labelTimeNum")->getText(), left);
      EXPECT_EQ(row.slot(2, "labelTime")->getText(), left);
    } else {
      EXPECT_TRUE(row.h.widget(kHud, "btnFreeBox.panelCanGet")->isVisible());
    }
  }
}
