#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/PlayableBattle.h"
#include "src/UI/MainMenu.h"

namespace {

constexpr int kReplaySeconds = 20;

// A replay chosen from the report list and left with its exit button is over: however long the
// player then stays at home, its time running out opens no settlement and leaves the home
// music alone. Watched to its end, it settles.
TEST(ReplayLeave, AReplayLeftEarlyNeverSettlesWhileOneWatchedToItsEndDoes) {
  struct Case {
    const char* name;
    std::vector<const char*> presses;  // of the replay controls, in order
  };
  const std::vector<Case> cases = {
      {"watched to its end", {}},
      {"left", {"btnExit"}},
      {"left while paused at double speed", {"btnSpeed", "btnStop", "btnExit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayableBattle b;
    b.fromReportList(BattleSetupBuilder().clock(kReplaySeconds));
    b.toHand();
    for (const char* press : c.presses) {
      ASSERT_TRUE(b.h.tap(kBattleHud, std::string("panelReportControl.") + press));
    }
    const bool left = !c.presses.empty();
    if (left) {
      EXPECT_TRUE(b.h.shown("BattleReportPanel"));
      EXPECT_TRUE(MainMenu_getModule().isShown());
      EXPECT_FALSE(b.h.shown(kBattleHud));
      EXPECT_FALSE(b.h.host().director().isPaused());
      EXPECT_FLOAT_EQ(b.h.host().scheduler().getTimeScale(), 1);
    }
    const auto musicStartsBefore = b.h.host().audio().musicStarts.size();
    for (int i = 0; i < 2 * kReplaySeconds * 30; ++i) b.h.frame(Loader::kFrame);
    EXPECT_EQ(b.h.shown("SettlementPanel"), !left);
    if (!left) continue;
    EXPECT_FALSE(b.engine.loaded()) << "the replay's battle is gone";
    EXPECT_TRUE(b.h.shown("BattleReportPanel"));
    EXPECT_EQ(b.h.host().audio().musicStarts.size(), musicStartsBefore);
    EXPECT_TRUE(b.h.host().audio().isBackgroundMusicPlaying()) << "the home music plays on";
  }
}

}  // namespace
