#include <gtest/gtest.h>

#include "src/Config.h"
#include "src/Enum.h"
#include "src/Logic/AntiAddictionManager.h"
#include "src/TimeScale.h"
#include "src/UI/LoginPanel.h"
#include "support/Harness.h"
#include "support/WireTimes.h"

namespace {

// A logged-in player on a server clock well inside one day, with the switch on.
class AntiAddictionManagerTest : public testing::Test {
 protected:
  static constexpr int64_t kMorning = 200 * 86400 + 8 * 3600;

  void SetUp() override {
    ModuleTable::instance().load("src/Config");
    config().g_AntiAddictionOpen = true;
    h.host().texts().texts[55208] = "Online %d h %d min";
    h.host().texts().texts[55209] = "Time is up";
    h.host().player().serverTime = kMorning;
  }
  void at(int64_t serverTime) { h.host().player().serverTime = serverTime; }
  std::string dialogText() {
    auto panel = h.panel("ConfirmPanel");
    return panel && panel->isVisible() ? panel->widget("buildingText")->getText() : std::string{};
  }
  void dismiss() {
    if (auto panel = h.panel("ConfirmPanel")) panel->show(false);
  }

  Harness h;
  AntiAddictionManager& limiter = AntiAddictionManager_getModule();
};

}  // namespace

TEST_F(AntiAddictionManagerTest, TwoAndAHalfHoursGivesTheReminderThenTheStopAtThreeHours) {
  limiter.initData(9000);
  limiter.update(true);
  EXPECT_EQ(dialogText(), "Online 2 h 30 min");
  EXPECT_EQ(h.panel("ConfirmPanel")->zOrder(), 9999);
  dismiss();
  at(kMorning + 1799);
  limiter.update();
  EXPECT_EQ(dialogText(), "");
  at(kMorning + 1800);
  TimeScale_getModule().set("replay", 3);
  limiter.update();
  EXPECT_EQ(dialogText(), "Time is up");
  EXPECT_EQ(h.host().scheduler().getTimeScale(), 1);
  // The stop disarms the limiter until the next login.
  dismiss();
  limiter.update(true);
  EXPECT_EQ(dialogText(), "");
}

TEST_F(AntiAddictionManagerTest, TheStopDialogLeadsBackToLoginAndALimitUsedUpStopsAtOnce) {
  limiter.initData(10800);
  limiter.update(true);
  ASSERT_EQ(dialogText(), "Time is up");
  h.host().game().gameStates.clear();
  h.tap("ConfirmPanel", "exitButton");
  EXPECT_EQ(h.host().game().gameStates, (std::vector<int>{GameStateType::Login}));
}

TEST_F(AntiAddictionManagerTest, NothingForTheExemptTheSwitchOffOrBeforeTheFirstLogin) {
  limiter.update(true);  // not armed yet
  EXPECT_EQ(dialogText(), "");
  limiter.initData(20000);
  limiter.setAntiAddictionState(1);
  limiter.update(true);
  EXPECT_EQ(dialogText(), "");
  limiter.setAntiAddictionState(0);
  config().g_AntiAddictionOpen = false;
  limiter.update(true);
  EXPECT_EQ(dialogText(), "");
}

TEST_F(AntiAddictionManagerTest, RemindersFollowTheServerClockAndANewDayStartsTheCountAgain) {
  limiter.initData(3000);  // next reminder after 600 s of server time
  at(kMorning + 599);
  limiter.update();
  EXPECT_EQ(dialogText(), "");
  at(kMorning + 600);
  limiter.update();
  EXPECT_EQ(dialogText(), "Online 1 h 0 min");
  dismiss();
  // Just after midnight the player has been online for 10 minutes of the new day.
  const int64_t midnight = (kMorning / 86400 + 1) * 86400;
  at(midnight + 600);
  limiter.update(true);
  EXPECT_EQ(dialogText(), "Online 0 h 10 min");
}

// The play-time day is the server's (server time plus the day offset), not the UTC day: with
// days turning at 16:00 UTC, UTC midnight goes by within one day.
TEST_F(AntiAddictionManagerTest, TheDayTurnsAtTheServersDayNotAtUtcMidnight) {
  config().serverDayOffsetSeconds = 8 * 3600;
  const int64_t utcMidnight = (kMorning / 86400 + 1) * 86400;
  struct Case {
    const char* name;
    int64_t loginAt;
    const char* shown;  // an hour after the login
  };
  const Case cases[] = {
      {"over UTC midnight: the same day", utcMidnight - 1800, "Time is up"},
      {"over the server's midnight: a new day", utcMidnight - 8 * 3600 - 1800, "Online 0 h 30 min"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    at(c.loginAt);
    limiter.initData(7200);
    at(c.loginAt + 3600);
    limiter.update();
    EXPECT_EQ(dialogText(), c.shown);
    dismiss();
  }
}

// The login's online time and the server clock at the ends of the wire's range, or a clock that
// went back: the reminder tells a time within the day, never a negative one.
TEST_F(AntiAddictionManagerTest, TheOnlineTimeHoldsAtTheEndsOfTheClock) {
  struct Case {
    int64_t loginAt, dailyOnline, now;
    const char* shown;
  };
  const Case cases[] = {
      {kWireMax, 0, kWireMax, "Online 0 h 0 min"},
      {kWireMin, 0, kWireMin, "Online 0 h 0 min"},
      {kMorning, kWireMin, kMorning, "Online 0 h 0 min"},
      {kMorning, -5, kMorning + 600, "Online 0 h 10 min"},
      {kMorning, kWireMax, kMorning, "Time is up"},
      {kMorning, 0, kMorning - 600, "Online 0 h 0 min"},  // the clock went back within the day
      {kWireMax, 0, kWireMin, "Time is up"},  // another day: its own 8 h 29 min
      {kWireMin, 0, kWireMax, "Time is up"},  // another day: its own 15 h 30 min
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loginAt << " " << c.dailyOnline << " " << c.now);
    at(c.loginAt);
    limiter.initData(c.dailyOnline);
    at(c.now);
    limiter.update(true);
    EXPECT_EQ(dialogText(), c.shown);
    dismiss();
  }
}
