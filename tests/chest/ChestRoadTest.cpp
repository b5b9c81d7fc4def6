#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChestClient.h"
#include "src/Enum.h"
#include "src/UI/Chest/OpenBoxSpeed.h"

// One request from the tap to the countdown: the arena chest screen opened on a locked chest,
// its unlock button pressed, the unlock request on the wire, the answer stored and notified, and
// the countdown shown when the screen is opened again.
TEST(ChestRoad, UnlockingAnArenaChestFromTheTapToTheCountdown) {
  ChestClient c;
  constexpr int64_t kNow = ChestClient::kNow;
  c.store(1, ChestClient::chest(41));
  c.store(2, ChestClient::chest(42));
  OpenBoxSpeed& screen = OpenBoxSpeed_getModule();
  screen.setCurSelBoxIdx(2);
  screen.show(true);
  ASSERT_TRUE(c.press("OpenBoxSpeed", "panelBoxInfo.panelNoOpen.btnOpen"));
  EXPECT_FALSE(c.h.panel("OpenBoxSpeed")->isVisible());

  // Message id, sequence id, treasure id.
  ASSERT_EQ(c.h.net().sent().size(), 1u);
  const auto& payload = c.h.net().sent()[0].payload;
  EXPECT_EQ(c.h.net().sent()[0].id(), _MSG_REQUEST_UNLOCK_ARENA_TREASURE);
  EXPECT_EQ(payload.size(), 2u + 4u + 4u);
  EXPECT_EQ(c.sent<Msg_Request_UnlockArenaTreasure>().at(0).TreasureID, 42u);

  c.answer(Msg_Resp_UnlockArenaTreasure{.Ret = 0, .UnlockTime = kNow + 5400});
  EXPECT_EQ(c.chests().getArenaTreasureDB(2)->UnlockTime, kNow + 5400);
  EXPECT_EQ(c.h.host().platform().notifications,
            (std::vector<HeadlessPlatform::Notification>{{"#20", "#24", 3, "", kNow + 5400, false}}));
  EXPECT_EQ(c.chests().getArenaTreasureState(1), TreasureState::NoDoing);

  c.h.host().player().serverTime = kNow + 1;
  screen.setCurSelBoxIdx(2);
  screen.show(true);
  EXPECT_TRUE(c.widget("OpenBoxSpeed", "panelBoxInfo.panelOnOpen")->isVisible());
  EXPECT_EQ(c.widget("OpenBoxSpeed", "panelBoxInfo.panelOnOpen.labelTimeNum")->getText(), "01:29:59");

  // The other chest waits its turn: its unlock button opens it for diamonds instead.
  screen.setCurSelBoxIdx(1);
  screen.show(true);
  EXPECT_TRUE(c.widget("OpenBoxSpeed", "panelBoxInfo.panelOtherOpen")->isVisible());
  EXPECT_FALSE(c.widget("OpenBoxSpeed", "panelBoxInfo.panelNoOpen")->isVisible());
}

TEST(ChestRoad, ARefusedUnlockShowsItsNoticeAndLeavesTheChestLocked) {
  ChestClient c;
  c.store(1, ChestClient::chest(41));
  OpenBoxSpeed& screen = OpenBoxSpeed_getModule();
  screen.setCurSelBoxIdx(1);
  screen.show(true);
  ASSERT_TRUE(c.press("OpenBoxSpeed", "panelBoxInfo.panelNoOpen.btnOpen"));
  c.answer(Msg_Resp_UnlockArenaTreasure{.Ret = 3, .UnlockTime = 0});
  EXPECT_EQ(c.toastTexts(), std::vector<std::string>{"#55035"});
  EXPECT_TRUE(c.h.host().platform().notifications.empty());
  screen.show(true);
  EXPECT_TRUE(c.widget("OpenBoxSpeed", "panelBoxInfo.panelNoOpen")->isVisible());
  EXPECT_EQ(c.chests().getArenaTreasureState(1), TreasureState::CD);
}
