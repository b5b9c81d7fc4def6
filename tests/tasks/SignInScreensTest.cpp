/*
 * Checks the month calendar and the daily sign-in screen against the same simulated month. Each
 * test sets the server time and the host's day list, opens a screen through its module, and reads
 * labels, colours, toasts or sent requests; most also tap day cells by widget path. Server answers
 * are delivered by hand. The day list and the answers are separate inputs, so a test that wants a
 * day drawn as signed after an answer marks it in the host's list first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TaskFixture.h"
#include "src/Config.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/MonthSignPanel.h"
#include "src/UI/SignPanel.h"

namespace {

// Times are in seconds and 64 bits wide, like the server time they are added to.
constexpr int64_t kHour = 3600, kDay = 24 * kHour;
constexpr int64_t kJan10 = 1768003200;  // 2026-01-10 00:00 on the server day
constexpr int64_t kFeb10 = kJan10 + 31 * kDay;
constexpr const char* kCalendar = "MonthSignPanel";
constexpr const char* kDaily = "SignPanel";

// The client base is constructed before this fixture's own constructor body, so the harness `h` is
// ready there. The test framework builds a new fixture for each test, so recorded requests and
// toasts start over.
struct SignInScreensTest : TaskClient, testing::Test {
  SignInScreensTest() {
    // Texts without arguments read as their own id, so an expected "#30092" tells exactly which
    // text a screen chose.
    for (int id : {30019, 30020, 30041, 30042, 30043, 30089, 30090, 30091, 30092, 30093, 30100, 50040})
      h.host().texts().texts[id] = "#" + std::to_string(id);
    // The formats keep their placeholders because the tests check the arguments as well. A month
    // passed as a string keeps its leading zero, as in "01/31"; passed as a number it gives
    // "1-31".
    h.host().texts().texts[30018] = "%s/%d";
    h.host().texts().texts[30040] = "fill in %d/%d";
    h.host().texts().texts[30044] = "day %d/%d";
    h.host().texts().texts[50035] = "sign %d/%d";
    h.host().texts().texts[50041] = "%d-%d";
    h.host().items().names[{3, 0}] = "Diamonds";
    // 100 credits cover any fill-in, since the dearest, day 31, costs 51. Tests about prices send
    // a smaller total.
    server_sends::sendTotals(h, {.credit = 100});
    today(kJan10 + 12 * kHour);
  }
  // The host's calendar: day d gives 10 × d diamonds and costs 20 + d diamonds to fill in;
  // `signedDays` are signed.
  void today(int64_t serverTime, std::vector<int> signedDays = {}) {
    h.host().player().serverTime = serverTime;
    auto& days = h.host().player().signInDays;
    // The calendar is rebuilt from nothing, so signs and VIP levels set earlier are lost. Change
    // single days after calling this.
    days.clear();
    for (int d = 1; d <= 31; ++d) {
      // Indexes are the day less one: day 5 sits at index 4, gives 50 diamonds and costs 25.
      // Entries up to 31 exist in February too, so the screens have to leave out the surplus
      // themselves.
      days[d - 1] = {.reward = HostSignInItem{3, 0, 10 * d}, .fillCost = HostSignInItem{3, 0, 20 + d}};
    }
    for (int d : signedDays) days[d - 1].signedIn = true;
  }
  static std::string day(int d, const std::string& child = "") {
    // Five buttons to a row, with rows counted from 0 and buttons from 1. Day 7 gives row (7 - 1)
    // / 5 = 1 and button (7 - 1) % 5 + 1 = 2; day 10 is the last button of that same row.
    return "ItemLayout.itemListView.cell[" + std::to_string((d - 1) / 5) + "].rewardButton_" +
           std::to_string((d - 1) % 5 + 1) + (child.empty() ? "" : "." + child);
  }
  std::shared_ptr<HeadlessWidget> at(const char* layout, const std::string& path) { return h.widget(layout, path); }
  bool visible(const char* layout, const std::string& path) { return at(layout, path)->isVisible(); }
  void open(const char* layout) {
    // Compared as a string, because two `const char*` would compare by address. Any other name
    // opens the daily screen.
    if (std::string(layout) == kCalendar) {
      MonthSignPanel_getModule().show(true);
    } else {
      SignPanel_getModule().show(true);
    }
  }
  // Returns the day indexes of the fill-in requests in the order they were sent. Nothing clears
  // the record during a test, so a later check has to list the earlier requests too.
  std::vector<int> fills() {
    std::vector<int> indexes;
    for (const auto& fill : sent<Msg_Request_MonthSigningFill>()) indexes.push_back(fill.SigningIdx);
    return indexes;
  }
};

}  // namespace

// The row count is the month's days divided by five, rounded up: 31 days need 7 rows and 28 need
// 6. The cells left over in the last row must be hidden, 32 to 35 in January and 29 and 30 in
// February.
TEST_F(SignInScreensTest, MonthsOfThirtyOneAndTwentyEightDays) {
  struct Case {
    const char* name;
    int64_t now;
    int days, rows;
    const char* month;
  };
  for (const char* layout : {kCalendar, kDaily}) {
    for (const Case& c : {Case{"January", kJan10 + 12 * kHour, 31, 7, "01"}, Case{"February", kFeb10, 28, 6, "02"},
                          // The month is the server day's: an hour before the 1st of February
                          // on the server's clock, with the day shifted two hours on, is February.
                          Case{"shifted server day", kFeb10 - 9 * kDay - kHour, 28, 6, "02"}}) {
      SCOPED_TRACE(std::string(layout) + ", " + c.name);
      // Set before the screen opens, as the month depends on it: January 31 at 23:00 plus two
      // hours is February 1 at 01:00. The config is shared, so the other cases put the offset back
      // to 0, as does the end of the test.
      config().serverDayOffsetSeconds = std::string(c.name) == "shifted server day" ? 2 * kHour : 0;
      today(c.now, {1, 2});
      open(layout);
      EXPECT_EQ(at(layout, "ItemLayout.itemListView")->getCellNums(), c.rows);
      for (int d = 1; d <= c.rows * 5; ++d) EXPECT_EQ(visible(layout, day(d)), d <= c.days) << d;
      // The last day must carry its own reward, 310 or 280, which would show a shift in the day
      // numbering.
      EXPECT_EQ(at(layout, day(c.days, "itemNumTextBMFont"))->getText(), std::to_string(10 * c.days));
      if (std::string(layout) == kCalendar) {
        EXPECT_EQ(at(layout, "topLayout.signMonthNumTextBMFont")->getText(), c.month);
        // This counts the month's unsigned days, those still to come included: with two days
        // signed January gives 29, although today is only the 10th.
        EXPECT_EQ(at(layout, "topLayout.retroActiveNumTextBMFont_0")->getText(), std::to_string(c.days - 2));
        EXPECT_EQ(at(layout, day(c.days, "timeTextBMFont"))->getText(), std::string(c.month) + "/" + std::to_string(c.days));
      } else {
        EXPECT_EQ(at(layout, day(c.days, "timeTextBMFont"))->getText(),
                  std::to_string(std::stoi(c.month)) + "-" + std::to_string(c.days));
      }
      // Closed here so that the next case opens the screen anew with its own time and offset.
      if (std::string(layout) == kCalendar) {
        MonthSignPanel_getModule().show(false);
      } else {
        SignPanel_getModule().show(false);
      }
    }
  }
  config().serverDayOffsetSeconds = 0;
}

TEST_F(SignInScreensTest, DayMarksOnTheTenth) {
  today(kJan10 + 12 * kHour, {1, 2, 3});
  // Index 6 is day 7, the cell whose VIP mark is checked below.
  h.host().player().signInDays[6].vipDoubleLevel = 2;
  for (const char* layout : {kCalendar, kDaily}) {
    SCOPED_TRACE(layout);
    open(layout);
    // A signed day has the mark in place of a text. The missed day 4 and today have a text
    // instead, and day 11, still to come, has none.
    EXPECT_TRUE(visible(layout, day(3, "alreadyImageView")));
    EXPECT_FALSE(visible(layout, day(3, "rightTextBMFont")));
    EXPECT_FALSE(visible(layout, day(4, "alreadyImageView")));
    EXPECT_TRUE(visible(layout, day(10, "rightTextBMFont")));
    EXPECT_EQ(at(layout, day(10, "rightTextBMFont"))->getText(), "#30020");
    EXPECT_FALSE(visible(layout, day(11, "rightTextBMFont")));
    EXPECT_TRUE(visible(layout, day(7, "vipLayout")));
    EXPECT_EQ(at(layout, day(7, "vipLayout.vipNumTextBMFont"))->getText(), "V2");
    EXPECT_FALSE(visible(layout, day(8, "vipLayout")));
  }
  // Both screens are still open, so the same missed day can be read from each; they use different
  // texts for it.
  EXPECT_EQ(at(kCalendar, day(4, "rightTextBMFont"))->getText(), "#30019");
  EXPECT_EQ(at(kDaily, day(4, "rightTextBMFont"))->getText(), "#50040");
}

TEST_F(SignInScreensTest, CalendarTapsOnTheTenth) {
  today(kJan10 + 12 * kHour, {2});
  // 25 credits sit right on the edge: day 5 costs 20 + 5 = 25 and its price stays white, while day
  // 6 costs 26 and turns red.
  server_sends::sendTotals(h, {.credit = 25});
  open(kCalendar);
  struct Case {
    int day;
    bool fillIn;
    const char* already;  // the information popup's mark, or none
    const char* title;
    const char* price;
    Color priceColour;
  };
  for (const Case& c : {Case{5, true, nullptr, "fill in 1/5", "25", {255, 255, 255}},
                        Case{6, true, nullptr, "fill in 1/6", "26", {255, 0, 0}},
                        Case{12, false, "#30042", "day 1/12", nullptr, {}},
                        Case{2, false, "#30043", "day 1/2", nullptr, {}}}) {
    SCOPED_TRACE(c.day);
    // The popup of the previous case is still open at this tap, so each case also checks that
    // nothing is left over from the last one, such as day 6's fill-in button when day 12 is shown.
    ASSERT_TRUE(h.tap(kCalendar, day(c.day)));
    ASSERT_TRUE(visible(kCalendar, "otherLayout"));
    EXPECT_EQ(at(kCalendar, "otherLayout.topTipTextBMFont")->getText(), c.title);
    EXPECT_EQ(at(kCalendar, "otherLayout.itemNumTextBMFont")->getText(), std::to_string(10 * c.day));
    EXPECT_EQ(at(kCalendar, "otherLayout.itemTextBMFont")->getText(), "Diamonds");
    EXPECT_EQ(visible(kCalendar, "otherLayout.retroActiveButton"), c.fillIn);
    EXPECT_FALSE(visible(kCalendar, "otherLayout.determineButton"));
    EXPECT_EQ(visible(kCalendar, "otherLayout.alreadySprite"), c.already != nullptr);
    if (c.already) {
      EXPECT_EQ(at(kCalendar, "otherLayout.alreadySprite.alreadyTextBMFont")->getText(), c.already);
    }
    if (c.price) {
      const auto price = at(kCalendar, "otherLayout.retroActiveButton.diamondNumTextBMFont");
      EXPECT_EQ(price->getText(), c.price);
      EXPECT_EQ(price->getColor(), c.priceColour);
    }
  }
  // Looking at days sends nothing; a fill-in takes a second tap, on the popup's own button.
  EXPECT_TRUE(sent<Msg_Request_MonthSigning>().empty());
  EXPECT_TRUE(fills().empty());

  // Today's unsigned day is signed at once; the success popup shows the answer's day.
  ASSERT_TRUE(h.tap(kCalendar, day(10)));
  EXPECT_EQ(sent<Msg_Request_MonthSigning>().size(), 1u);
  // The answer's bits, 0x3, do not include day 10, so the mark checked below comes from the host's
  // list. It has to change before the answer arrives.
  h.host().player().signInDays[9].signedIn = true;
  answer(Msg_Resp_MonthSigning{.Ret = 0, .SigningTime = kJan10 + 12 * kHour, .SigningNum = 0x3});
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#30092"});
  ASSERT_TRUE(visible(kCalendar, "otherLayout"));
  EXPECT_EQ(at(kCalendar, "otherLayout.topTipTextBMFont")->getText(), "#30041");
  // The answer's time falls on the 10th, hence 10 × 10 diamonds.
  EXPECT_EQ(at(kCalendar, "otherLayout.itemNumTextBMFont")->getText(), "100");
  EXPECT_TRUE(visible(kCalendar, "otherLayout.determineButton"));
  EXPECT_TRUE(visible(kCalendar, day(10, "alreadyImageView")));
  // Days 2 and 10 are now signed, which leaves 31 - 2 = 29.
  EXPECT_EQ(at(kCalendar, "topLayout.retroActiveNumTextBMFont_0")->getText(), "29");
  ASSERT_TRUE(h.tap(kCalendar, "otherLayout.determineButton"));
  EXPECT_FALSE(visible(kCalendar, "otherLayout"));
}

TEST_F(SignInScreensTest, AFillInFromTheCalendarSendsTheDayLessOneWhileTheModelKeepsItsOwnState) {
  LastLoginRewardMng& model = LastLoginRewardMng_getModule();
  std::vector<MSG_MONTHSIGNING_DB> table(31, {.RewardInfo = {.Type = 3, .Num = 10}, .FillInfo = {.Type = 3, .Num = 20}});
  // The three low bits of 0x7 stand for days 1 to 3. This feeds the model, while the calendar
  // draws from the host's list, so both are given the same three days.
  answer(Msg_Resp_MonthSigningInfo{.SigningTime = kJan10 - kDay, .SigningNum = 0x7, .Len = 31, .MonthSignDB = table});
  ASSERT_EQ(model.getSigningDays(), 3);
  today(kJan10 + 12 * kHour, {1, 2, 3});
  open(kCalendar);
  ASSERT_TRUE(h.tap(kCalendar, day(4)));
  ASSERT_TRUE(h.tap(kCalendar, "otherLayout.retroActiveButton"));
  EXPECT_EQ(fills(), std::vector<int>{3});
  EXPECT_EQ(h.host().player().monthSignInfoAsks, 1);

  h.host().player().signInDays[3].signedIn = true;
  answer(Msg_Resp_MonthSigningFill{.Ret = 0, .SigningTime = kJan10 + 12 * kHour, .SigningNum = 0xf,
                                   .SigningFillTimes = 1});
  // The model takes the new days but shows nothing for a request it did not send.
  EXPECT_EQ(model.getSigningDays(), 4);
  // 0xf adds the fourth bit. The model's query takes the day counted from 1, unlike the request,
  // which carried 3 for the same day.
  EXPECT_TRUE(model.isReceiveSigningReward(4));
  EXPECT_EQ(model.getFillTimes(), 1);
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#30089"});
  EXPECT_TRUE(visible(kCalendar, day(4, "alreadyImageView")));

  // Refusals: only the toast; an answer after the screen closed reaches the model alone.
  for (auto [ret, toast] : {std::pair{1, "#30091"}, std::pair{2, "#30090"}}) {
    ASSERT_TRUE(h.tap(kCalendar, day(5)));
    ASSERT_TRUE(h.tap(kCalendar, "otherLayout.retroActiveButton"));
    answer(Msg_Resp_MonthSigningFill{.Ret = static_cast<uint8_t>(ret)});
    EXPECT_EQ(toastTexts().back(), toast);
    // A refusal leaves the popup open for another try. The tap right after this loop relies on
    // that, as it does not choose a day first.
    EXPECT_TRUE(visible(kCalendar, "otherLayout.retroActiveButton"));
  }
  ASSERT_TRUE(h.tap(kCalendar, "otherLayout.retroActiveButton"));
  // The screen closes while its request is still unanswered.
  ASSERT_TRUE(h.tap(kCalendar, "closeButton"));
  const size_t toasts = toastTexts().size();
  answer(Msg_Resp_MonthSigningFill{.Ret = 0, .SigningTime = kJan10 + 12 * kHour, .SigningNum = 0x1f,
                                   .SigningFillTimes = 2});
  EXPECT_EQ(toastTexts().size(), toasts);
  EXPECT_EQ(model.getSigningDays(), 5);
  // Day 4 once, then day 5 three times: two refused and one answered after the close.
  EXPECT_EQ(fills(), (std::vector<int>{3, 4, 4, 4}));
}

TEST_F(SignInScreensTest, DailyTapsOnTheTenth) {
  today(kJan10 + 12 * kHour, {2});
  server_sends::sendTotals(h, {.credit = 23});
  open(kDaily);
  // Checks that the named button is visible and the other two are hidden. Pass the bare name, as
  // the popup's prefix is added here.
  const auto popupShows = [&](const char* button) {
    for (const char* b : {"retroActiveButton", "alreadyButton", "determineButton"}) {
      EXPECT_EQ(visible(kDaily, std::string("otherLayout.") + b), std::string(b) == button) << b;
    }
  };
  ASSERT_TRUE(h.tap(kDaily, day(2)));
  popupShows("alreadyButton");
  EXPECT_EQ(at(kDaily, "otherLayout.vipNumTextBMFont")->getText(), "VIP0");
  ASSERT_TRUE(h.tap(kDaily, "otherLayout.alreadyButton"));
  EXPECT_FALSE(visible(kDaily, "otherLayout"));
  ASSERT_TRUE(h.tap(kDaily, day(12)));
  popupShows("determineButton");
  EXPECT_EQ(at(kDaily, "otherLayout.topTipTextBMFont")->getText(), "sign 1/12");

  // Day 4 costs 24: one more than the player has, so the fill-in stays dark.
  ASSERT_TRUE(h.tap(kDaily, day(4)));
  popupShows("retroActiveButton");
  const char* price = "otherLayout.retroActiveButton.diamondNumTextBMFont";
  EXPECT_EQ(at(kDaily, price)->getText(), "24");
  EXPECT_EQ(at(kDaily, price)->getColor(), (Color{255, 0, 0}));
  EXPECT_FALSE(at(kDaily, "otherLayout.retroActiveButton")->isEnabled());
  server_sends::sendTotals(h, {.credit = 24});
  // The day is tapped again so that the popup is filled with the new total. 24 credits equal the
  // price, and that is enough to enable the button.
  ASSERT_TRUE(h.tap(kDaily, day(4)));
  EXPECT_EQ(at(kDaily, price)->getColor(), (Color{255, 255, 255}));
  ASSERT_TRUE(h.tap(kDaily, "otherLayout.retroActiveButton"));
  EXPECT_EQ(fills(), std::vector<int>{3});
  // The host's list is left unchanged here, as the checks concern the popup closing and the toast,
  // not the day's mark.
  answer(Msg_Resp_MonthSigningFill{.Ret = 0, .SigningTime = kJan10 + 12 * kHour});
  EXPECT_FALSE(visible(kDaily, "otherLayout"));
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#30089"});

  // Today signs without a popup.
  ASSERT_TRUE(h.tap(kDaily, day(10)));
  EXPECT_FALSE(visible(kDaily, "otherLayout"));
  EXPECT_EQ(sent<Msg_Request_MonthSigning>().size(), 1u);
  // A refused signing has its own toast, chosen by the return code.
  answer(Msg_Resp_MonthSigning{.Ret = 3});
  EXPECT_EQ(toastTexts().back(), "#30093");
}
