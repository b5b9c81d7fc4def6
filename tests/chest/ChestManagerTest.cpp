/*
 * Checks the chest model from both ends: what it answers when asked about slots, timers and
 * prices, and what it sends, stores and shows when the server replies. Each test builds a
 * ChestClient, fills slots directly or through replies, and reads states that follow from the
 * stored times and the current server time. Draws and unlocks are two-step: the request records
 * what is pending, and the later answer is applied to that record, so the order of request and
 * answer matters throughout.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ChestClient.h"
#include "src/Enum.h"
#include "support/WireTimes.h"

namespace {

using N = HeadlessPlatform::Notification;
constexpr int64_t kNow = ChestClient::kNow;

T_RewardInfo reward(uint16_t id, uint32_t num = 1) { return {.Type = E_RewardType_Soldier, .BaseID = id, .Num = num}; }

}  // namespace

TEST(ChestManager, ArenaSlotStatesFollowTheServerClock) {
  using S = ChestClient::Slot;
  // One set of slots read at one server time. A list shorter than four leaves the remaining slots
  // unset, and they are expected to read None.
  struct Case {
    const char* name;
    std::vector<std::optional<S>> slots;
    int64_t now;
    std::vector<int> states;  // slots 1 to 4
  };
  using namespace TreasureState;
  // An unlock time of 0 means the unlock was never started. Such a chest reads CD while it may be
  // started and NoDoing while another chest is unlocking.
  const S locked = ChestClient::chest(1);
  const S unlocking = ChestClient::chest(2, kNow + 60);
  const std::vector<Case> cases = {
      {"absent, ID 0 and BaseID 0 are empty",
       {std::nullopt, S{.ID = 0, .BaseID = 2}, S{.ID = 5, .BaseID = 0}, locked}, kNow, {None, None, None, CD}},
      {"one unlocking holds the others back", {locked, unlocking, ChestClient::chest(3), std::nullopt}, kNow,
       {NoDoing, Doing, NoDoing, None}},
      {"at its unlock time it is open and the others may start",
       {locked, unlocking, ChestClient::chest(3), std::nullopt}, kNow + 60, {CD, Open, CD, None}},
      {"an unlock already over holds nobody back", {locked, ChestClient::chest(2, kNow - 1)}, kNow, {CD, Open, None, None}},
      {"an empty slot's unlock time holds nobody back", {locked, S{.ID = 0, .BaseID = 2, .UnlockTime = kNow + 60}}, kNow,
       {CD, None, None, None}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChestClient s;
    for (size_t i = 0; i < c.slots.size(); ++i) {
      // A nullopt slot is never stored, unlike one stored with ID 0, yet both must read None.
      // Slots count from 1, hence the shift.
      if (c.slots[i]) s.store(int(i) + 1, *c.slots[i]);
    }
    // The clock moves after the chests are stored: the same chest with unlock time kNow + 60 reads
    // Doing at kNow and Open at kNow + 60.
    s.h.host().player().serverTime = c.now;
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(s.chests().getArenaTreasureState(slot), c.states[size_t(slot - 1)]) << slot;
  }
}

// The free chest's unlock time, or the server clock, at an end of the wire's range.
TEST(ChestManager, TheFreeChestHoldsAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    ChestClient s;
    ChestManager& m = s.chests();
    m.FreeTreasureUnlockTime = c.time;
    s.h.host().player().serverTime = c.now;
    const bool open = c.shownLeft == 0;
    EXPECT_EQ(m.getFreeTreasureState(), open ? TreasureState::Open : TreasureState::CD);
    // One free chest is ready from the unlock time on and a second 14400 seconds later. The count
    // stops at two however old the unlock time is.
    EXPECT_EQ(m.getFreeTreasureOpenNum(), !open ? 0 : c.shownAge >= 14400 ? 2 : 1);
  }
}

TEST(ChestManager, FreeDailyAndCrownChestStates) {
  ChestClient s;
  ChestManager& m = s.chests();
  m.FreeTreasureUnlockTime = kNow;
  struct Free {
    int64_t after;
    int state, ready;
  };
  // The values sit on both sides of each limit: one second early is still CD, the exact second
  // opens, and the second chest needs the full 14400 seconds.
  for (const Free& f : {Free{-1, TreasureState::CD, 0}, Free{0, TreasureState::Open, 1}, Free{14399, TreasureState::Open, 1},
                        Free{14400, TreasureState::Open, 2}}) {
    s.h.host().player().serverTime = kNow + f.after;
    EXPECT_EQ(m.getFreeTreasureState(), f.state) << f.after;
    EXPECT_EQ(m.getFreeTreasureOpenNum(), f.ready) << f.after;
  }
  // The loop left the clock 14400 seconds ahead, where the first crown case below would no longer
  // be cooling.
  s.h.host().player().serverTime = kNow;

  // Without daily tasks the daily chest stays Doing; once taken it is CD.
  EXPECT_EQ(m.getTaskTreasureState(), TreasureState::Doing);
  m.setTaskTreasureObtain(1);
  EXPECT_EQ(m.getTaskTreasureState(), TreasureState::CD);

  struct Crown {
    int64_t coolingTime;
    uint8_t score;
    int state;
  };
  // The crown chest needs both a full score and a cooling time that has been reached; equal to the
  // clock counts as reached. One point short reads Doing even with no cooling left.
  for (const Crown& c : {Crown{kNow + 1, MAX_CROWN_TREASURE_SCORE, TreasureState::CD},
                         Crown{kNow, MAX_CROWN_TREASURE_SCORE, TreasureState::Open},
                         Crown{0, MAX_CROWN_TREASURE_SCORE - 1, TreasureState::Doing}}) {
    m.setCrownTreasureInfo(c.coolingTime, c.score);
    EXPECT_EQ(m.getCrownTreasureState(), c.state) << int(c.score) << " " << c.coolingTime;
  }
}

TEST(ChestManager, CountsAndTheFeaturedChest) {
  ChestClient s;
  ChestManager& m = s.chests();
  m.FreeTreasureUnlockTime = kNow + 1;
  // The free chest alone, not yet ready, features nothing.
  EXPECT_FALSE(m.getMainShowTreasureInfo());
  s.store(1, ChestClient::chest(1));
  s.store(3, ChestClient::chest(3, kNow + 30));
  auto featured = m.getMainShowTreasureInfo();
  ASSERT_TRUE(featured);
  // The unlocking chest in slot 3 is featured ahead of the locked one in slot 1.
  EXPECT_EQ(featured->first.ID, 3u);
  EXPECT_EQ(featured->second, TreasureState::Doing);
  EXPECT_EQ(m.getArenaTreasureNum(), 2);
  EXPECT_FALSE(m.isArenaTreasureNumFull());
  EXPECT_EQ(m.getTreasureCanOpenNum(), 0);

  // Two free chests ready count once, beside the open arena chest and the full crown chest.
  s.store(2, ChestClient::chest(2, kNow - 5));
  s.store(4, ChestClient::chest(4));
  // 20000 seconds past the unlock time is more than 14400, so two free chests are ready.
  m.FreeTreasureUnlockTime = kNow - 20000;
  m.setCrownTreasureInfo(0, MAX_CROWN_TREASURE_SCORE);
  EXPECT_TRUE(m.isArenaTreasureNumFull());
  EXPECT_EQ(m.getTreasureCanOpenNum(), 3);
  featured = m.getMainShowTreasureInfo();
  // The open chest now takes the place of the one still unlocking in slot 3.
  EXPECT_EQ(featured->first.ID, 2u);
  EXPECT_EQ(featured->second, TreasureState::Open);
}

TEST(ChestManager, WonChestsTakeTheFirstEmptySlot) {
  ChestClient s;
  ChestManager& m = s.chests();
  s.store(1, ChestClient::chest(1));
  s.store(2, {.ID = 0, .BaseID = 2});  // empty: its ID is 0
  // A won chest with ID 0 or BaseID 0 is no chest: it takes no slot and does not become the
  // current one.
  m.addArenaTreasure({.ID = 0, .BaseID = 2});
  m.addArenaTreasure({.ID = 9, .BaseID = 0});
  EXPECT_FALSE(m.CurGetArenaTreasure);

  m.addArenaTreasure(ChestClient::chest(10));
  // Slot 2 holds a record, but its ID of 0 makes it empty, so the new chest overwrites it.
  EXPECT_EQ(m.getArenaTreasureDB(2)->ID, 10u);
  EXPECT_EQ(m.CurIdx, 2);
  m.addArenaTreasure(ChestClient::chest(11));
  m.addArenaTreasure(ChestClient::chest(12));
  EXPECT_EQ(m.CurIdx, 4);
  m.addArenaTreasure(ChestClient::chest(13));  // every slot full: dropped
  // The dropped chest leaves both the current chest and its index at the last one that found a
  // slot.
  EXPECT_EQ(m.CurGetArenaTreasure->ID, 12u);
  EXPECT_EQ(m.CurIdx, 4);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_NE(m.getArenaTreasureDB(slot)->ID, 13u);
}

TEST(ChestManager, EarlyOpeningIsPricedPerPriceUnitBegun) {
  ChestClient s;
  s.store(1, ChestClient::chest(1, kNow + 90));
  s.store(2, ChestClient::chest(2, kNow + 60));
  s.store(3, ChestClient::chest(3));
  // 90 seconds begin two minutes, at 5 diamonds each 10; exactly 60 seconds begin only one.
  EXPECT_EQ(s.chests().getCreditNumOpenNow(1), 10);
  EXPECT_EQ(s.chests().getCreditNumOpenNow(2), 5);
  ASSERT_EQ(s.chests().getArenaTreasureState(3), TreasureState::NoDoing);
  // This chest has no running unlock to measure, so passing true prices its kind's full time: 5400
  // / 60 = 90 minutes, 450 diamonds.
  EXPECT_EQ(s.chests().getCreditNumOpenNow(3, true), 5400 / 60 * 5);  // the whole unlock time
  s.h.host().gameXml().openTreasureBaseMinute = 10;
  EXPECT_EQ(s.chests().getCreditNumOpenNow(1), 5);  // 1.5 minutes begin one unit of ten
}

TEST(ChestManager, LoginLoadsTheSlotsAndSchedulesEveryTimer) {
  ChestClient s;
  Msg_Resp_PlayerDataBase data;
  data.FreeTreasureUnlockTime = kNow - 10;  // already past: scheduled all the same
  data.CrownTreasureCoolingTime = kNow + 20;
  // Position in the list is the slot number; default entries have ID 0 and leave slots 3 and 4
  // empty.
  data.ArenaTreasureDB = {ChestClient::chest(1, kNow + 30), ChestClient::chest(2), {}, {}};
  s.chests().initChestData(data);
  // The list is compared in order: arena chests, then the free chest, then the crown chest. The
  // locked chest in slot 2 has no unlock time and gets no notification.
  EXPECT_EQ(s.h.host().platform().notifications,
            (std::vector<N>{{"#20", "#24", 3, "", kNow + 30, false},
                            {"#20", "#23", 3, "", kNow - 10, false},
                            {"#20", "#22", 3, "", kNow + 20, false}}));
  EXPECT_EQ(s.chests().getArenaTreasureState(2), TreasureState::NoDoing);
  EXPECT_EQ(s.chests().getArenaTreasureState(3), TreasureState::None);
}

TEST(ChestManager, UnlockGoesOutOnlyForALockedChest) {
  ChestClient s;
  s.store(1, ChestClient::chest(1));
  s.store(2, ChestClient::chest(2, kNow + 60));
  s.store(3, ChestClient::chest(3, kNow - 60));
  for (int slot : {2, 3, 4, 0, 9}) s.chests().requestUnlockArenaTreasure(slot);  // Doing, Open, empty, outside
  EXPECT_EQ(s.sentCount(), 0u);
  // Slot 2 goes back to locked as well, so that no unlock is running and slot 3 may start.
  s.store(2, ChestClient::chest(2));
  s.store(3, ChestClient::chest(3));
  s.chests().requestUnlockArenaTreasure(3);
  const auto sent = s.sent<Msg_Request_UnlockArenaTreasure>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].TreasureID, 3u);
}

TEST(ChestManager, UnlockAnswerStoresTheTimeOrTellsTheRefusal) {
  ChestClient s;
  s.store(1, ChestClient::chest(1));
  s.store(2, ChestClient::chest(2));
  s.chests().requestUnlockArenaTreasure(2);
  // The answer names no chest, so the model applies it to the slot it last asked for. With a
  // nonzero Ret the time it carries is ignored.
  s.answer(Msg_Resp_UnlockArenaTreasure{.Ret = 1, .UnlockTime = kNow + 5400});
  EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#55035"});
  EXPECT_EQ(s.chests().getArenaTreasureDB(2)->UnlockTime, 0);
  EXPECT_TRUE(s.h.host().platform().notifications.empty());

  // A refusal does not block the slot: the same chest can be asked for again.
  s.chests().requestUnlockArenaTreasure(2);
  s.answer(Msg_Resp_UnlockArenaTreasure{.Ret = 0, .UnlockTime = kNow + 5400});
  EXPECT_EQ(s.chests().getArenaTreasureDB(2)->UnlockTime, kNow + 5400);
  EXPECT_EQ(s.chests().getArenaTreasureState(2), TreasureState::Doing);
  EXPECT_EQ(s.chests().getArenaTreasureState(1), TreasureState::NoDoing);
  EXPECT_EQ(s.h.host().platform().notifications, (std::vector<N>{{"#20", "#24", 3, "", kNow + 5400, false}}));

  // A short answer changes nothing.
  s.h.net().deliver(cutShort(encodedReply(Msg_Resp_UnlockArenaTreasure{.Ret = 0, .UnlockTime = 1})));
  // Had the time of 1 been stored, it would lie before kNow and the chest would read Open.
  EXPECT_TRUE(s.h.logged("short Msg_Resp_UnlockArenaTreasure"));
  EXPECT_EQ(s.chests().getArenaTreasureDB(2)->UnlockTime, kNow + 5400);
}

TEST(ChestManager, DrawWaitsOnTheRevealThenShowsTheLastAnswer) {
  ChestClient s;
  // Outside the arena a chest has no ID of its own, so its kind is passed as the draw ID too.
  s.chests().requestDraw(E_TreasureMark_Task, E_TreasureMark_Task);
  const auto sent = s.sent<Msg_Request_Draw>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Type, E_TreasureMark_Task);
  EXPECT_EQ(sent[0].DrawID, uint32_t(E_TreasureMark_Task));
  EXPECT_EQ(sent[0].CostType, 0);
  EXPECT_EQ(s.h.host().cards().newCardRecordClears, 1);
  // The reveal opens its wait with the request, before any answer has come.
  EXPECT_TRUE(s.reveal().isWaiting());
  EXPECT_EQ(s.reveal().getChestKind(), E_TreasureMark_Task);

  s.answerDraw(0, 1, {reward(1001, 3), reward(1002)});
  EXPECT_TRUE(s.reveal().isShown());
  EXPECT_FALSE(s.reveal().isWaiting());
  // A successful draw of the daily chest also marks it as taken, without a separate update from
  // the server.
  EXPECT_EQ(s.chests().isObtainTaskTreasure(), 1);
}

TEST(ChestManager, ArenaDrawInTwoAnswersFreesItsSlotOnceAndRevealsTheLast) {
  ChestClient s;
  s.store(1, ChestClient::chest(1));
  // ID 7 in slot 2, of kind 3: three different numbers, so mixing up ID, slot and kind would show.
  s.store(2, ChestClient::chest(7, kNow - 1, 3));
  s.chests().requestDraw(E_TreasureMark_Arena, 7, 1);
  EXPECT_EQ(s.chests().PendingDrawKind, 3);  // the chest's own kind
  EXPECT_EQ(s.reveal().getChestKind(), 3);

  // End 0 announces more answers. The slot is freed at once, but the reveal keeps waiting for the
  // last one.
  s.answerDraw(0, 0, {reward(1001)});
  EXPECT_FALSE(s.chests().getArenaTreasureDB(2));
  EXPECT_TRUE(s.reveal().isWaiting());
  s.chests().addArenaTreasure(ChestClient::chest(8));  // a new chest takes the freed slot
  ASSERT_EQ(s.chests().getArenaTreasureDB(2)->ID, 8u);

  s.answerDraw(0, 1, {reward(1002), reward(1003)});
  // Freeing the slot again on the second answer would delete chest 8, which has moved in since.
  EXPECT_EQ(s.chests().getArenaTreasureDB(2)->ID, 8u);  // freed once only
  EXPECT_TRUE(s.reveal().isShown());
  EXPECT_FALSE(s.reveal().isWaiting());
  s.run(3);
  auto slot = [&](int i) { return s.widget("GetRewardPanel", "panelReward.btnReward_" + std::to_string(i)); };
  // A button's tag packs the card as BaseID * 1000 + kind, so the first button holds 1002, the
  // first card of the last answer.
  EXPECT_EQ(slot(1)->getTag(), 1002 * 1000 + E_CardType_Soldier);
  EXPECT_TRUE(slot(2)->isVisible());
  EXPECT_FALSE(slot(3)->isVisible());  // the first answer's card is not shown
}

TEST(ChestManager, AnswersThatAreNotTheModelsOwnDrawFreeNothing) {
  ChestClient s;
  s.store(1, ChestClient::chest(1, kNow - 1));
  std::vector<int> passedOn;
  // Stands in for another screen's handler and notes each message it is given, so the test can
  // tell forwarding from the model's own handling.
  globals().define<void(int, const Message&)>("DrawScreen_Answer",
                                              [&](int id, const Message&) { passedOn.push_back(id); });
  s.chests().passOnAnswers(_MSG_RESP_DRAW, "DrawScreen_Answer");

  s.answerDraw(0, 1, {reward(1001)});  // no draw of the model's own
  // The chest is open and the answer succeeded, but without a pending request there is no slot to
  // free and nothing to reveal.
  EXPECT_TRUE(s.chests().getArenaTreasureDB(1));
  EXPECT_FALSE(s.reveal().isShown());

  s.chests().requestDraw(E_TreasureMark_Arena, 1, 1);
  s.answerDraw(0, 1, {reward(1001)});
  EXPECT_FALSE(s.chests().getArenaTreasureDB(1));
  s.chests().addArenaTreasure(ChestClient::chest(2));
  s.answerDraw(0, 1, {reward(1002)});  // the model's draw ended: the new chest stays
  EXPECT_EQ(s.chests().getArenaTreasureDB(1)->ID, 2u);
  // All three answers are passed on, whether or not the draw was the model's own.
  EXPECT_EQ(passedOn, (std::vector<int>{_MSG_RESP_DRAW, _MSG_RESP_DRAW, _MSG_RESP_DRAW}));
}

TEST(ChestManager, ArenaDrawOfAnUnknownChestFreesNoSlot) {
  ChestClient s;
  s.store(1, ChestClient::chest(1));
  s.chests().requestDraw(E_TreasureMark_Arena, 99, 2);
  // No slot holds ID 99, so the kind cannot be read from a chest and the requested type is kept
  // instead.
  EXPECT_EQ(s.chests().PendingDrawKind, E_TreasureMark_Arena);
  s.answerDraw(0, 1, {reward(1001)});
  EXPECT_TRUE(s.chests().getArenaTreasureDB(1));
}

TEST(ChestManager, ACountAboveTheDrawMaximumRevealsTheMaximum) {
  ChestClient s;
  s.chests().requestDraw(E_TreasureMark_Free, E_TreasureMark_Free);
  std::vector<T_RewardInfo> draws;
  for (int i = 0; i < MAX_DRAW_NUM; ++i) draws.push_back(reward(uint16_t(1001 + i)));
  // Len claims two more rewards than the list holds. The reveal must stop at the maximum and still
  // finish, so that it can be closed.
  s.answer(Msg_Resp_Draw{.Ret = 0, .Len = MAX_DRAW_NUM + 2, .End = 1, .Draws = draws});
  s.run(5);
  EXPECT_TRUE(s.reveal().isClosable());
  EXPECT_TRUE(s.widget("GetRewardPanel", "panelReward.btnReward_10")->isVisible());
}

TEST(ChestManager, ARefusedDrawLeavesTheWaitAndTheChests) {
  ChestClient s;
  s.store(1, ChestClient::chest(1, kNow - 1));
  s.chests().requestDraw(E_TreasureMark_Arena, 1, 1);
  s.answerDraw(1, 1, {});
  // A refusal tells the player and closes the waiting reveal, while the chest stays to be tried
  // again.
  EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#55033"});
  EXPECT_FALSE(s.reveal().isShown());
  EXPECT_TRUE(s.chests().getArenaTreasureDB(1));
  // Twenty seconds is longer than the wait lasts, so a time-out still running would add a second
  // toast.
  s.run(20);  // no time-out toast after the answer
  EXPECT_EQ(s.toastTexts().size(), 1u);
}

TEST(ChestManager, ADrawWithoutAnswerTimesOutAndALateAnswerOnlyFreesItsSlot) {
  ChestClient s;
  s.store(1, ChestClient::chest(1, kNow - 1));
  s.chests().requestDraw(E_TreasureMark_Arena, 1, 1);
  // The wait must outlast 14 seconds and be over by 15.5, which brackets the time-out without
  // fixing its exact frame.
  s.run(14);
  EXPECT_TRUE(s.reveal().isWaiting());
  s.run(1.5f);
  EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#55033"});
  EXPECT_FALSE(s.reveal().isShown());

  // The time-out ends the reveal's wait but not the pending draw; otherwise this answer would
  // count as someone else's and leave the slot occupied.
  s.answerDraw(0, 1, {reward(1001)});
  EXPECT_FALSE(s.chests().getArenaTreasureDB(1));  // the server opened it
  EXPECT_FALSE(s.reveal().isShown());
  EXPECT_EQ(s.toastTexts().size(), 1u);
}

TEST(ChestManager, ChestUpdatesStoreTheirTimesAndScheduleNotifications) {
  ChestClient s;
  s.answer(Msg_Resp_FreeTreasureUpdate{.UnlockTime = kNow + 100});
  s.answer(Msg_Resp_CrownTreasureUpdate{.CoolingTime = kNow + 200, .CrownTreasureScore = 4});
  // Set to taken first, so that the 0 in the answer is seen to change something.
  s.chests().setTaskTreasureObtain(1);
  s.answer(Msg_Resp_TaskTreasureUpdate{.Obtain = 0});
  EXPECT_EQ(s.chests().getFreeTreasureUnlockTime(), kNow + 100);
  EXPECT_EQ(s.chests().getCrownTreasureCoolingTime(), kNow + 200);
  EXPECT_EQ(s.chests().getCrownTreasureScore(), 4);
  EXPECT_EQ(s.chests().isObtainTaskTreasure(), 0);
  // Only the free and crown updates schedule a notification; the daily chest has no time to
  // announce.
  EXPECT_EQ(s.h.host().platform().notifications,
            (std::vector<N>{{"#20", "#23", 3, "", kNow + 100, false}, {"#20", "#22", 3, "", kNow + 200, false}}));
  for (int id : {_MSG_RESP_DRAW, _MSG_RESP_FREETREASURE_UPDATE, _MSG_RESP_CROWNTREASURE_UPDATE,
                 _MSG_RESP_TASKTREASURE_UPDATE, _MSG_RESP_UNLOCK_ARENA_TREASURE}) {
    // Each of these replies is bound to the one shared callback, and a missing binding stops the
    // test before its name is read.
    ASSERT_NE(s.h.net().binding(id), nullptr) << id;
    EXPECT_EQ(s.h.net().binding(id)->name, "ChestManager_NetCallback");
  }
}
