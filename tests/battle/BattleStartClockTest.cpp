#include <gtest/gtest.h>

#include <string>

#include "battle/BattleLoader.h"
#include "host/constants/Enums.h"
#include "src/Enum.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "src/UI/BattleDataTest.h"

namespace {

constexpr float kStep = 0.25f;  // whole seconds add up exactly
constexpr int kOwnCamp = BattlePanelCardCamp::our;

// A battle entered from the map, loaded, and waiting for its start as its kind does.
struct Start : Loader {
  Start() { BattleCallbacks_getModule(); }
  void begin(BattleKind kind, BattleSetupBuilder setup) {
    enter(kind, setup);
    load();
    if (kind == BattleKind::Arena) {
      // No answer to the loading-over request: the local AI plays from the deadline.
      h.host().player().serverTime = kNow + 31;
      h.frame(kFrame);
    }
  }
  // Frames through the intro; nothing of the battle may run before the hand-over.
  void introUntilHandOver() {
    const double mana = BattleDataTest_getModule().getLeftResource(kOwnCamp);
    for (int i = 0; i < 1000 && !engine.running(); ++i) {
      EXPECT_EQ(engine.battleTime(), 0) << "frame " << i;
      EXPECT_TRUE(engine.plays().empty()) << "frame " << i;
      EXPECT_EQ(BattleDataTest_getModule().getLeftResource(kOwnCamp), mana) << "frame " << i;
      EXPECT_FALSE(timelineRan) << "frame " << i;
      h.frame(kFrame);
    }
    ASSERT_TRUE(engine.running()) << "the intro never handed over";
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += kStep) h.frame(kStep);
  }
  std::string clock() { return h.widget("BattlePanel", "panelTime.labelTimeEffect")->getText(); }

  bool timelineRan = false;
};

TEST(BattleStart, AnOfflineDuelsClockStartsFullAtTheHandOverAndItsLateManaStaysDoubled) {
  Start s;
  s.engine.at(0, [&s] { s.timelineRan = true; });
  // The late-battle mark 2 s into a 180 s duel halves the time a mana point takes.
  s.begin(BattleKind::Offline, BattleSetupBuilder().clock(180, 178, 50).mana(0, 10, 0, 2800));
  s.introUntilHandOver();
  EXPECT_EQ(s.clock(), "180");
  BattleDataTest& data = BattleDataTest_getModule();
  EXPECT_EQ(data.getLeftResource(kOwnCamp), 0);
  for (const char* shown : {"179", "178"}) {
    s.run(1);
    EXPECT_EQ(s.clock(), shown);
  }
  EXPECT_TRUE(s.timelineRan);
  EXPECT_DOUBLE_EQ(data.getCDMRSpdScale(), 0.5);
  const double atMark = data.getLeftResource(kOwnCamp);
  EXPECT_NEAR(atMark, 2.0 / 2.8, 0.05);
  s.run(3);
  EXPECT_NEAR(data.getLeftResource(kOwnCamp), atMark + 3 / 1.4, 0.05) << "a point every 1.4 s";
  s.run(10);
  EXPECT_EQ(s.clock(), "165");
  EXPECT_DOUBLE_EQ(data.getCDMRSpdScale(), 0.5);
}

TEST(BattleStart, EveryKindStartsItsClockAtTheHandOverAndRunsToItsEnd) {
  for (BattleKind kind : {BattleKind::Offline, BattleKind::ArenaReplay, BattleKind::Arena}) {
    const int k = static_cast<int>(kind);
    Start s;
    s.engine.at(0.5, [&s] { s.timelineRan = true; });
    s.begin(kind, BattleSetupBuilder().clock(6));
    s.introUntilHandOver();
    EXPECT_EQ(s.clock(), "6") << k;
    s.run(5);
    EXPECT_TRUE(s.timelineRan) << k;
    EXPECT_EQ(s.clock(), "1") << k;
    EXPECT_FALSE(s.engine.ended()) << k;
    s.run(1);
    EXPECT_TRUE(s.engine.ended()) << k;
  }
}

}  // namespace
