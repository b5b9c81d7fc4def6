/*
 * Checks the model of the two month cards: who owns one, how many days are left and whether
 * today's claim is marked. The tests feed card data through info(), move the server clock or
 * deliver a claim answer, and then read the model back. The two cards use EndTime differently: for
 * the general card it is a moment on the server clock, for the forever card the value 1 means
 * owned.
 */
#include <gtest/gtest.h>

#include "TaskFixture.h"
#include "src/Logic/MonthCardMng.h"
#include "src/Msg/ChestShopMessages.h"
#include "support/WireTimes.h"

namespace {

constexpr int64_t kNow = 1'800'000'000;

struct MonthCardMngTest : TaskClient, testing::Test {
  MonthCardMngTest() {
    for (int id : {30099, 30100}) h.host().texts().texts[id] = "#" + std::to_string(id);
    h.host().player().serverTime = kNow;
    cards();  // bound at login
  }
  MonthCardMng& cards() { return MonthCardMng_getModule(); }
  // A later info() replaces the state of both cards, which lets the loops below start each case
  // afresh.
  void info(int64_t generalEnd, int64_t foreverEnd, uint8_t generalTaken = 0, uint8_t foreverTaken = 0) {
    answer(Msg_Resp_MonthCardInfo{
        .General = {.Type = 1, .Credit = 100, .Days = 30, .IsObtain = generalTaken, .EndTime = generalEnd},
        .Forever = {.Type = 2, .Credit = 50, .IsObtain = foreverTaken, .EndTime = foreverEnd}});
  }
};

TEST_F(MonthCardMngTest, NothingIsOwnedBeforeTheFirstAnswer) {
  EXPECT_EQ(cards().isHaveGeneraMonthCard(), 0);
  EXPECT_FALSE(cards().isHaveForvevrMonthCard());
  EXPECT_FALSE(cards().isRecvGeneraMonthCard());
  EXPECT_FALSE(cards().isRecvForeverMonthCard());
  // The bound name is compared letter by letter, so the capital O is part of it.
  EXPECT_EQ(h.net().binding(_MSG_RESP_MONTHCARD_INFO)->name, "MOnthCardMng_NetCallback");
  EXPECT_EQ(h.net().binding(_MSG_RESP_MONTHCARD_RECV)->name, "MOnthCardMng_NetCallback");
}

TEST_F(MonthCardMngTest, GeneralCardCountsDownItsDaysOnTheServerClock) {
  struct Case {
    int64_t endsIn;
    int daysLeft;
  };
  // Time left is rounded up to whole days: one second is still 1 day, 86400 seconds are 1 and
  // 86401 are 2. At the end time itself the card is gone.
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{1, 1}, Case{86400, 1}, Case{86401, 2},
                        Case{30 * 86400, 30}}) {
    SCOPED_TRACE(c.endsIn);
    info(kNow + c.endsIn, 0);
    EXPECT_EQ(cards().isHaveGeneraMonthCard(), c.daysLeft);
  }
  // The same card, bought for a day, expires as the clock passes its end.
  info(kNow + 86400, 0);
  h.host().player().serverTime = kNow + 86399;
  EXPECT_EQ(cards().isHaveGeneraMonthCard(), 1);
  h.host().player().serverTime = kNow + 86400;
  EXPECT_EQ(cards().isHaveGeneraMonthCard(), 0);
}

TEST_F(MonthCardMngTest, ForeverCardIsOwnedOnlyWithEndTimeOne) {
  // Neither 2 nor a time in the future counts, so the general card's rule must not be applied
  // here.
  for (const auto& [end, owned] : {std::pair{int64_t{0}, false}, {int64_t{1}, true}, {int64_t{2}, false},
                                   {kNow + 100, false}}) {
    info(0, end);
    EXPECT_EQ(cards().isHaveForvevrMonthCard(), owned) << end;
  }
}

TEST_F(MonthCardMngTest, PurchaseSetsTheEndTimeAndKeepsTheClaimedMark) {
  info(0, 0, 1, 0);
  cards().setGeneraMonthCardEndTime(1, kNow + 3 * 86400);
  EXPECT_EQ(cards().isHaveGeneraMonthCard(), 3);
  EXPECT_TRUE(cards().isRecvGeneraMonthCard());
  // The first argument picks the card. Setting the forever card must not touch the general card's
  // end time, which is read back below.
  cards().setGeneraMonthCardEndTime(2, 1);
  EXPECT_TRUE(cards().isHaveForvevrMonthCard());
  EXPECT_EQ(cards().getGeneralMonthCardInfo().EndTime, kNow + 3 * 86400);
}

TEST_F(MonthCardMngTest, ClaimAnswersMarkTheNamedCard) {
  struct Case {
    uint8_t ret, type;
    bool generalTaken, foreverTaken;
    const char* toast;
  };
  // On Ret 0, type 1 marks the general card and the other types tried, 0 and 9 included, mark the
  // forever card. Ret 3 marks neither.
  for (const Case& c : {Case{0, 1, true, false, "#30100"}, Case{0, 2, false, true, "#30100"},
                        Case{0, 0, false, true, "#30100"}, Case{0, 9, false, true, "#30100"},
                        Case{3, 1, false, false, "#30099"}}) {
    // Joins both inputs in one number: ret 3 with type 1 shows as 301.
    SCOPED_TRACE(int(c.type) + 100 * c.ret);
    info(kNow + 86400, 1);
    h.host().toasts().toasts.clear();
    answer(Msg_Resp_MonthCardRecv{.Ret = c.ret, .Type = c.type, .Credit = 100});
    EXPECT_EQ(cards().isRecvGeneraMonthCard(), c.generalTaken);
    EXPECT_EQ(cards().isRecvForeverMonthCard(), c.foreverTaken);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{c.toast});
  }
  EXPECT_EQ(h.host().toasts().toasts.back().colour, std::nullopt);
}

TEST_F(MonthCardMngTest, ClaimRequestNamesTheCardAndShortAnswersChangeNothing) {
  cards().requestMonthCardRecv(2);
  ASSERT_EQ(sent<Msg_Request_MonthCardRecv>().size(), 1u);
  EXPECT_EQ(sent<Msg_Request_MonthCardRecv>()[0].Type, 2);
  info(kNow + 86400, 1);
  // Three bytes are too few for the record, so the cards from the info() before must survive.
  h.deliver(_MSG_RESP_MONTHCARD_INFO, {1, 0, 0});
  EXPECT_EQ(cards().isHaveGeneraMonthCard(), 1);
  EXPECT_TRUE(cards().isHaveForvevrMonthCard());
  EXPECT_TRUE(h.logged("short Msg_Resp_MonthCardInfo"));
}

}  // namespace

// A card's end, or the server clock, at an end of the wire's range: the days left are those of
// the longest shown time at most.
TEST_F(MonthCardMngTest, DaysLeftHoldAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    h.host().player().serverTime = c.now;
    info(c.time, 0);
    // The same rounding up as above, applied to the seconds that the shared case table expects to
    // be shown.
    EXPECT_EQ(cards().isHaveGeneraMonthCard(), (c.shownLeft + 86399) / 86400);
  }
}
