/*
 * Checks the monthly sign-in model: which days count as signed, which can still be filled in, and
 * when a sign or fill-in request goes out. The tests set the server clock, feed a table and a day
 * mask through info(), then query the model or make it send a request and answer that. Results
 * depend on the clock as well as on the last answer, so the clock has to be set before the model
 * is queried. Requests, toasts and the stored days are checked together, since a refusal must
 * leave the days as they were.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"

namespace {

// The three day constants below are whole multiples of 86400, so hours added to one stay within
// its day. kDec5 lies 31 days before kJan5.
constexpr int64_t kHour = 3600;
constexpr int64_t kJan10 = 1768003200;  // 2026-01-10 00:00 on the server day
constexpr int64_t kJan5 = 1767571200;
constexpr int64_t kDec5 = 1764892800;   // 2025-12-05

// The constructor puts the clock at noon on day 10 and fetches the model, so that a test can begin
// with an answer.
struct LastLoginRewardMngTest : TaskClient, testing::Test {
  LastLoginRewardMngTest() {
    for (int id : {30099, 30100, 55054}) h.host().texts().texts[id] = "#" + std::to_string(id);
    h.host().player().serverTime = kJan10 + 12 * kHour;
    model();
  }
  LastLoginRewardMng& model() { return LastLoginRewardMng_getModule(); }
  // A table of `days` days, each filled in for `fillPrice` diamonds.
  void info(int64_t signedAt, uint32_t signedDays, int days = 30, int fillPrice = 20, uint8_t fillType = 3) {
    std::vector<MSG_MONTHSIGNING_DB> table(static_cast<size_t>(days));
    for (auto& day : table) {
      day.RewardInfo = {.Type = 3, .BaseID = 0, .Num = 10};
      day.FillInfo = {.Type = fillType, .Num = fillPrice};
    }
    // SigningNum is a mask with bit i for day i + 1: 0x7f means days 1 to 7 are signed.
    answer(Msg_Resp_MonthSigningInfo{.SigningTime = signedAt, .SigningNum = signedDays,
                                     .Len = static_cast<uint8_t>(days), .MonthSignDB = table,
                                     .SigningFillTimes = 1});
  }
};

TEST_F(LastLoginRewardMngTest, BeforeTheFirstAnswerNothingIsSigned) {
  EXPECT_FALSE(model().isLastsLoginRewardInfosInit());
  EXPECT_EQ(model().getMonthSigningDBNum(), 0);
  EXPECT_EQ(model().getSigningDays(), 0);
  EXPECT_FALSE(model().isReceiveTodayReward());
  // With no table yet, today's reward already counts as open and day 1 as the first unsigned day.
  EXPECT_EQ(model().getRewardDaysNum(), 1);
  EXPECT_EQ(model().getSignFillDay(), 1);
  for (int id : {_MSG_RESP_MONTHSIGNING_INFO, _MSG_RESP_MONTHSIGNING, _MSG_RESP_MONTHSIGNING_FILL})
    EXPECT_EQ(h.net().binding(id)->name, "LastLoginRewardMng_NetCallback");
}

TEST_F(LastLoginRewardMngTest, DayRulesFollowTheServerDay) {
  struct Case {
    const char* name;
    int64_t signedAt;
    uint32_t mask;
    bool today;
    int signedDays, fillable, firstUnsigned;
  };
  const int64_t now = kJan10 + 12 * kHour;
  // Today is day 10 and is never fillable itself. With today signed, the fillable days are 10
  // minus the signed ones (0xff: 10 - 8 = 2), otherwise 9 minus them (0x7f: 9 - 7 = 2). A mask
  // from an earlier month counts as empty, which gives 9.
  for (const Case& c : {
           Case{"never signed", 0, 0, false, 0, 9, 1},
           Case{"7 days, last yesterday", now - 24 * kHour, 0x7f, false, 7, 2, 8},
           Case{"8 days, last earlier today", now - 11 * kHour, 0xff, true, 8, 2, 9},
           Case{"last sign just before the server midnight", kJan10 - 1, 0x3, false, 2, 7, 3},
           Case{"all ten days", now - kHour, 0x3ff, true, 10, 0, 11},
           Case{"last sign on the 5th of the month before, across the year", kDec5, 0x1f, false, 0, 9, 1},
       }) {
    SCOPED_TRACE(c.name);
    info(c.signedAt, c.mask);
    EXPECT_EQ(model().isReceiveTodayReward(), c.today);
    EXPECT_EQ(model().getRewardDaysNum(), c.today ? 0 : 1);
    EXPECT_EQ(model().getSigningDays(), c.signedDays);
    EXPECT_EQ(model().getSigningFillDays(), c.fillable);
    EXPECT_EQ(model().getSignFillDay(), c.firstUnsigned);
  }
}

TEST_F(LastLoginRewardMngTest, MonthChangeClearsTheDaysOnceAndOnlyThen) {
  // Both months are at their 5th, so comparing only the day of the month would take the old sign
  // for today's.
  h.host().player().serverTime = kJan5 + kHour;
  info(kDec5 + kHour, 0x7);
  // Day 3 still reads as signed although the month has changed. Asking for today's reward is what
  // clears the mask, so the order of these checks matters.
  EXPECT_TRUE(model().isReceiveSigningReward(3));
  EXPECT_FALSE(model().isReceiveTodayReward());
  EXPECT_FALSE(model().isReceiveSigningReward(1));
  EXPECT_EQ(model().getSigningDays(), 0);
  EXPECT_EQ(model().getMonthSigningDBNum(), 30);  // the table waits for the next answer
}

TEST_F(LastLoginRewardMngTest, SignAnswersActOnlyOnThePlayersOwnRequest) {
  info(kJan10 - 24 * kHour, 0x7f);
  // An answer nobody asked for updates the days but shows nothing.
  answer(Msg_Resp_MonthSigning{.Ret = 0, .SigningTime = kJan10 + kHour, .SigningNum = 0xff});
  EXPECT_TRUE(model().isReceiveTodayReward());
  EXPECT_TRUE(toastTexts().empty());

  info(kJan10 - 24 * kHour, 0x7f);
  // The index is 0-based: 7 asks for day 8, the bit that 0xff adds to 0x7f.
  model().requestMonthSigning(7);
  ASSERT_EQ(sent<Msg_Request_MonthSigning>().size(), 1u);
  answer(Msg_Resp_MonthSigning{.Ret = 0, .SigningTime = kJan10 + kHour, .SigningNum = 0xff});
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#30100"});
  EXPECT_EQ(h.host().toasts().toasts.back().colour, (Color{0, 255, 0}));
  EXPECT_EQ(model().getSigningDays(), 8);
  EXPECT_TRUE(model().isReceiveTodayReward());
  EXPECT_EQ(model().getRewardDaysNum(), 0);

  // A second sign the same day is refused by the server: nothing changes.
  model().requestMonthSigning(8);
  // Only Ret is set, so storing this answer's time and mask would lose the eight days checked
  // below.
  answer(Msg_Resp_MonthSigning{.Ret = 2});
  EXPECT_EQ(toastTexts(), (std::vector<std::string>{"#30100", "#30099"}));
  EXPECT_EQ(model().getSigningDays(), 8);
}

TEST_F(LastLoginRewardMngTest, FillInChecksTheDaysOwnPriceFirst) {
  server_sends::sendTotals(h, {.credit = 15});
  h.host().expressions().tables[17][{2}] = 5;  // the formula price would be affordable
  struct Case {
    const char* name;
    int price;
    uint8_t costType;
    bool sent;
  };
  // The day's own price goes before the formula: 20 is refused with 15 diamonds although the
  // formula asks 5. A price equal to the diamonds held is enough.
  for (const Case& c : {Case{"too few diamonds", 20, 3, false}, Case{"enough diamonds", 15, 3, true},
                        Case{"another cost kind is not tested", 500, 1, true},
                        Case{"no price of its own: the formula", 0, 0, true}}) {
    SCOPED_TRACE(c.name);
    h.host().toasts().toasts.clear();
    // Requests pile up across the cases while toasts are cleared, hence the comparison with the
    // count before.
    const size_t before = sent<Msg_Request_MonthSigningFill>().size();
    info(kJan10 + kHour, 0xff, 30, c.price, c.costType);
    model().requestMonthSigningFill();
    const auto requests = sent<Msg_Request_MonthSigningFill>();
    ASSERT_EQ(requests.size(), before + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(requests.back().SigningIdx, 8);  // day 9, 0-based
    }
    EXPECT_EQ(toastTexts(), c.sent ? std::vector<std::string>{} : std::vector<std::string>{"#55054"});
  }
  // Entry {2} is the one used while the stored fill count is 1. At 40 it exceeds the 15 diamonds,
  // so the formula price can refuse too.
  h.host().expressions().tables[17][{2}] = 40;
  info(kJan10 + kHour, 0xff, 30, 0, 0);
  model().requestMonthSigningFill();
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#55054"});
}

TEST_F(LastLoginRewardMngTest, FillInAnswerStoresTheFillCountAndBeyondTheTableNothingIsSent) {
  server_sends::sendTotals(h, {.credit = 100});
  info(kJan10 + kHour, 0xff, 30);
  model().requestMonthSigningFill();
  answer(Msg_Resp_MonthSigningFill{.Ret = 0, .SigningTime = kJan10 + kHour, .SigningNum = 0x1ff,
                                   .SigningFillTimes = 2});
  EXPECT_EQ(model().getFillTimes(), 2);
  EXPECT_EQ(model().getSigningDays(), 9);
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#30100"});

  // All eight days of this table are signed, so the next fill would be index 8, one past its end.
  // The 100 diamonds rule out the price as the reason.
  info(kJan10 + kHour, 0xff, 8);
  const size_t before = sent<Msg_Request_MonthSigningFill>().size();
  model().requestMonthSigningFill();
  EXPECT_EQ(sent<Msg_Request_MonthSigningFill>().size(), before);
}

}  // namespace
