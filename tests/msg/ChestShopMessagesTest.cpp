/*
 * Builds chest, shop, sign-in, month-card, payment and gift replies with WireBytes and checks the
 * values msg::read_buffer or msg::read_record decodes from them. Most lists have a fixed number of
 * slots on the wire, and the tests show which of them are kept: the first ones up to a count, or
 * those that are not empty. The payment and gift tests also capture stdout around the read, to
 * check where the trace of a message goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "msg/WireBytes.h"
#include "src/Msg/ChestShopMessages.h"
#include "support/Harness.h"

namespace {

// A mystery-shop slot selling `baseId` (0: an empty slot) at `price`, bought `times` of
// `maxTimes`.
WireBytes& mysterySlot(WireBytes& w, uint16_t baseId, int32_t price, uint8_t times,
                       uint8_t maxTimes) {
  // The goods as a reward record, then the cost as type, id, signed amount and reserved number,
  // then the two purchase counters. Returning the buffer lets calls be chained.
  return w.reward(2, baseId, 5).u8(3).u16(0).i32(price).u32(0).u8(times).u8(maxTimes);
}

}  // namespace

// The reward and cost records are read in place by many replies; the cost's amount is signed.
TEST(ChestShopMessages, SharedRewardAndCostRecordsInsideASignInDay) {
  Harness h;
  // The reward amount 0xFFFFFFFE is unsigned and the cost of -50 signed; 17 and 18 fill the two
  // reserved fields, so that a record read at the wrong offset shows.
  const Message message =
      WireBytes().u8(9).reward(4, 0x0A0B, 0xFFFFFFFE, 17).u8(3).u16(2).i32(-50).u32(18).reply(0);
  const auto [day, complete] = msg::read_record<MSG_MONTHSIGNING_DB>(message);
  EXPECT_TRUE(complete);
  EXPECT_EQ(day.Vip, 9);
  EXPECT_EQ(day.RewardInfo.Type, 4);
  EXPECT_EQ(day.RewardInfo.BaseID, 0x0A0B);
  EXPECT_EQ(day.RewardInfo.Num, 0xFFFFFFFEu);
  EXPECT_EQ(day.RewardInfo.Reserved, 17u);
  EXPECT_EQ(day.FillInfo.Type, 3);
  EXPECT_EQ(day.FillInfo.BaseID, 2);
  EXPECT_EQ(day.FillInfo.Num, -50);
  EXPECT_EQ(day.FillInfo.Reserved, 18u);
}

TEST(ChestShopMessages, RewardListsWithACountKeepTheFirstCountAndReadAllSlots) {
  Harness h;
  // No rewards, some, and a count above the number of slots, which must be cut to MAX_DRAW_NUM.
  for (uint8_t len : {uint8_t{0}, uint8_t{2}, uint8_t{200}}) {
    const size_t kept = std::min<size_t>(len, MAX_DRAW_NUM);
    // Writes every slot whatever the count says. Slot i holds id i + 1 and amount 10 * (i + 1), so
    // with two kept the last amount is 20, or 10 * kept.
    auto rewards = [&](WireBytes& w) -> WireBytes& {
      for (int i = 0; i < MAX_DRAW_NUM; ++i)
        w.reward(1, static_cast<uint16_t>(i + 1), 10u * (i + 1));
      return w;
    };
    // A draw with End 0 is read like the closing one.
    WireBytes draw;
    draw.u8(0).u8(len).u8(0);
    auto d = msg::read_buffer<Msg_Resp_Draw>(rewards(draw).reply(_MSG_RESP_DRAW));
    ASSERT_TRUE(d.complete);
    ASSERT_EQ(d.value.Draws.size(), kept);
    // With a count of 0 there is no second draw to look at.
    if (kept > 1) {
      EXPECT_EQ(d.value.Draws[1].BaseID, 2);
    }

    WireBytes chest;
    // The chest type takes two bytes, followed directly by the count.
    chest.u16(0x0304).u8(len);
    auto c = msg::read_buffer<Msg_Resp_OpenChest>(rewards(chest).reply(_MSG_RESP_OPEN_CHEST));
    ASSERT_TRUE(c.complete);
    EXPECT_EQ(c.value.Type, 0x0304);
    EXPECT_EQ(c.value.Reward.size(), kept);

    // The shop reply reads its rewards in the reward layout though they stand in place.
    WireBytes buy;
    buy.u8(1).u16(0x0506).u8(len);
    auto b = msg::read_buffer<Msg_Resp_Shop_Buy>(rewards(buy).reply(_MSG_RESP_SHOP_BUY));
    ASSERT_TRUE(b.complete);
    EXPECT_EQ(b.value.Ret, 1);
    EXPECT_EQ(b.value.ID, 0x0506);
    ASSERT_EQ(b.value.Draws.size(), kept);
    if (kept > 0) {
      EXPECT_EQ(b.value.Draws[kept - 1].Num, 10u * kept);
    }
  }
}

// This reply has no count of goods. The length of the list follows from the slots whose goods id
// is not 0, so an index in the decoded list need not be the slot's place on the wire.
TEST(ChestShopMessages, MysteryShopClosesUpOverEmptySlots) {
  Harness h;
  WireBytes w;
  w.i64(1800000000).u8(2).u32(60);
  mysterySlot(w, 11, -100, 0, 3);
  // Price and counters are filled in on purpose: the id 0 alone makes the slot empty.
  mysterySlot(w, 0, -999, 9, 9);  // an empty slot between goods
  mysterySlot(w, 13, 200, 1, 2);
  // The unused slots still have to be sent, as the reply has a fixed size.
  for (int i = 3; i < MAX_MYSTERYSHOP_NUM; ++i) mysterySlot(w, 0, 0, 0, 0);
  auto decoded = msg::read_buffer<Msg_Resp_Mysteryshop_Info>(w.reply(_MSG_RESP_MYSTERYSHOP_INFO));
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.value.RefreshTime, 1800000000);
  EXPECT_EQ(decoded.value.RefreshTimes, 2);
  EXPECT_EQ(decoded.value.NextRefreshPrice, 60u);
  ASSERT_EQ(decoded.value.MysteryDB.size(), 2u);
  EXPECT_EQ(decoded.value.MysteryDB[0].CostInfo.Num, -100);
  // From the third slot on the wire, moved up to second place.
  EXPECT_EQ(decoded.value.MysteryDB[1].RewardInfo.BaseID, 13);
  EXPECT_EQ(decoded.value.MysteryDB[1].BuyTimes, 1);
  EXPECT_EQ(decoded.value.MysteryDB[1].MaxBuyTimes, 2);
}

// The number of fill times sits behind all the day slots, so the reader has to pass over the days
// it does not keep.
TEST(ChestShopMessages, SignInInfoReadsFillTimesAfterEveryDayRecord) {
  Harness h;
  for (uint8_t len : {uint8_t{0}, uint8_t{3}, uint8_t{255}}) {
    WireBytes w;
    w.i64(1700000123).u32(0b101).u8(len);
    for (int day = 1; day <= MAX_MSG_MONTHSIGNING_NUM; ++day) {
      // The second reward() writes the day's fill cost: both records have the same field widths,
      // and 20 has the same bytes signed or unsigned.
      w.u8(0).reward(1, static_cast<uint16_t>(day), 100).reward(3, 0, 20);
    }
    // If the reader stopped after len days, a count of 0 would make it take the first bytes of day
    // 1, 00 01 01 00, and give 65792 instead of 2.
    w.i32(2);
    auto decoded =
        msg::read_buffer<Msg_Resp_MonthSigningInfo>(w.reply(_MSG_RESP_MONTHSIGNING_INFO));
    ASSERT_TRUE(decoded.complete) << int(len);
    EXPECT_EQ(decoded.value.SigningTime, 1700000123);
    EXPECT_EQ(decoded.value.SigningNum, 0b101u);
    // 255 is cut to MAX_MSG_MONTHSIGNING_NUM.
    ASSERT_EQ(decoded.value.MonthSignDB.size(), std::min<size_t>(len, MAX_MSG_MONTHSIGNING_NUM));
    if (len > 0) {
      EXPECT_EQ(decoded.value.MonthSignDB[0].RewardInfo.BaseID, 1);  // day 1 first
    }
    EXPECT_EQ(decoded.value.SigningFillTimes, 2);
  }
}

// Both replies hold exactly one reward with no count before it. The make-up reply has the same
// fields as the sign-in reply and ends with one more, the signed number of fill times.
TEST(ChestShopMessages, SignInAndMakeUpRepliesCarryTheirRewardInPlace) {
  Harness h;
  auto signing = msg::read_buffer<Msg_Resp_MonthSigning>(
      WireBytes().u8(0).reward(1, 2, 300).i64(99).u32(0x80000001).reply(_MSG_RESP_MONTHSIGNING));
  ASSERT_TRUE(signing.complete);
  EXPECT_EQ(signing.value.Reward.Num, 300u);
  EXPECT_EQ(signing.value.SigningTime, 99);
  EXPECT_EQ(signing.value.SigningNum, 0x80000001u);

  // Ret is 1 here, and the reward and all later fields are still on the wire and read.
  auto fill = msg::read_buffer<Msg_Resp_MonthSigningFill>(
      WireBytes().u8(1).reward(1, 2, 300).i64(99).u32(3).i32(-1).reply(
          _MSG_RESP_MONTHSIGNING_FILL));
  ASSERT_TRUE(fill.complete);
  EXPECT_EQ(fill.value.Ret, 1);
  EXPECT_EQ(fill.value.SigningNum, 3u);
  EXPECT_EQ(fill.value.SigningFillTimes, -1);
}

// The two cards follow each other without a count, each 17 bytes long: type, name id, credit,
// days, obtained mark and end time. Their values differ in every field, so mixing up the cards
// shows.
TEST(ChestShopMessages, MonthCardInfoReadsTheMonthlyThenThePermanentCard) {
  Harness h;
  const Message reply = WireBytes()
                            .u8(1)
                            .u16(501)
                            .i32(100)
                            .u8(30)
                            .u8(0)
                            .i64(1900000000)
                            .u8(2)
                            .u16(502)
                            .i32(80)
                            .u8(0)
                            .u8(1)
                            .i64(1)
                            .reply(_MSG_RESP_MONTHCARD_INFO);
  auto decoded = msg::read_buffer<Msg_Resp_MonthCardInfo>(reply);
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.value.General.Type, 1);
  EXPECT_EQ(decoded.value.General.NameID, 501);
  EXPECT_EQ(decoded.value.General.Credit, 100);
  EXPECT_EQ(decoded.value.General.Days, 30);
  EXPECT_EQ(decoded.value.General.EndTime, 1900000000);
  EXPECT_EQ(decoded.value.Forever.Type, 2);
  EXPECT_EQ(decoded.value.Forever.IsObtain, 1);
  EXPECT_EQ(decoded.value.Forever.EndTime, 1);
}

// The count covers whole days, not single rewards: 2 keeps two groups, each with all its
// MAX_LASTS_LOGIN_REWARD_NUM slots.
TEST(ChestShopMessages, ContinuousLoginKeepsTheFirstLenDayGroupsWhole) {
  Harness h;
  WireBytes w;
  w.u8(2);
  for (int day = 0; day < MAX_MSG_LASTS_LOGIN_REWARD_NUM; ++day) {
    for (int i = 0; i < MAX_LASTS_LOGIN_REWARD_NUM; ++i) {
      // Only the first reward of a day is given; the others are empty records.
      if (i == 0)
        w.reward(1, static_cast<uint16_t>(day + 1), 10);
      else
        w.reward(0, 0, 0);
    }
  }
  auto decoded = msg::read_buffer<Msg_Resp_LastsLoginRewardInfo>(w.reply(0));
  ASSERT_TRUE(decoded.complete);
  ASSERT_EQ(decoded.value.Rewards.size(), 2u);
  // Empty records stay in their group, unlike the empty slots of the mystery shop, so a reward
  // keeps its index within the day.
  for (const auto& day : decoded.value.Rewards)
    EXPECT_EQ(day.size(), size_t(MAX_LASTS_LOGIN_REWARD_NUM));
  // The group at index 1 was written with id day + 1, so 2.
  EXPECT_EQ(decoded.value.Rewards[1][0].BaseID, 2);
  EXPECT_EQ(decoded.value.Rewards[1][1].Type, 0);
}

TEST(ChestShopMessages, PaymentNoticeIsReadWholeAndTraced) {
  Harness h;
  const Message reply = WireBytes()
                            .str("ORD-42", PAY_ORDER_LEN)
                            .i32(600)
                            .i32(60)
                            .i32(30)
                            .u8(1)
                            .i64(1900000000)
                            .i64(1890000000)
                            .u16(7)
                            .reply(_MSG_RESP_PAY);
  // The captured text is fetched before the first ASSERT: an ASSERT that failed earlier would
  // leave the test with the capture still running, and googletest allows only one at a time.
  testing::internal::CaptureStdout();
  auto decoded = msg::read_buffer<Msg_Resp_Pay>(reply);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.value.Order, "ORD-42");
  // The third of three amounts in a row, 600, 60 and 30; a reader that skipped one of them would
  // not find 30 here.
  EXPECT_EQ(decoded.value.Cash, 30);
  EXPECT_EQ(decoded.value.MonthCardEnd, 1900000000);
  EXPECT_EQ(decoded.value.MonthCardRecv, 1890000000);
  EXPECT_EQ(decoded.value.GoodsID, 7);
  // The trace goes to the host log, without the order id.
  ASSERT_TRUE(h.logged("Msg_Resp_Pay "));
  // The trace names each value it shows, as in GoodsID=7.
  EXPECT_TRUE(h.logged("GoodsID=7"));
  EXPECT_FALSE(h.logged("ORD-42"));
}

TEST(ChestShopMessages, GiftCodeReplyReadsCodeAndGiftText) {
  Harness h;
  const Message reply = WireBytes()
                            .i64(88)
                            .u8(255)
                            .str("GIFT-2024", MAX_GIFT_CODE_LEN)
                            .str("1,0,500;3,0,20", MAX_GIFT_LEN)
                            .reply(_MSG_RESP_GIFT_RECEIVE);
  // Unlike the payment notice, this reply is traced to stdout, so the output is kept and searched
  // below.
  testing::internal::CaptureStdout();
  auto decoded = msg::read_buffer<Msg_Resp_Gift_Receive>(reply);
  const std::string trace = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(decoded.value.UserId, 88);
  // A signed byte would turn 255 into -1.
  EXPECT_EQ(decoded.value.Ret, 255);
  EXPECT_EQ(decoded.value.Code, "GIFT-2024");
  EXPECT_EQ(decoded.value.Gift, "1,0,500;3,0,20");
  // The gift text has to appear unbroken in the trace; on failure the whole trace is printed.
  EXPECT_NE(trace.find("1,0,500;3,0,20"), std::string::npos) << trace;
}

TEST(ChestShopMessages, ShortPaymentNoticeIsIncompleteAndNotTraced) {
  Harness h;
  // The body ends after the order id and the first amount, so the reader runs out of bytes at the
  // second amount and complete is false.
  Message reply = WireBytes().str("ORD-42", PAY_ORDER_LEN).i32(600).reply(_MSG_RESP_PAY);
  testing::internal::CaptureStdout();
  auto decoded = msg::read_buffer<Msg_Resp_Pay>(reply);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(decoded.complete);
}
