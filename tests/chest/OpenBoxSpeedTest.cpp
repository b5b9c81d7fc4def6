/*
 * Drives the arena chest screen through a headless client: chests are stored in slots, the screen
 * is opened on slot 1, and its widgets and the draw requests it sends are read back. ChestScreen
 * adds the widget paths and the opening order to ChestClient: chests, and where a test needs them
 * diamonds and keys, go in first, then the slot is chosen and the screen shown. Tests move time by
 * setting the player's server clock and running a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChestClient.h"
#include "src/Enum.h"
#include "src/UI/Chest/OpenBoxSpeed.h"
#include "support/ServerSends.h"

namespace {

constexpr int64_t kNow = ChestClient::kNow;
constexpr Color kRed{255, 0, 0};
constexpr Color kWhite{255, 255, 255};

// The arena chest screen opened from the home screen on slot 1.
struct ChestScreen : ChestClient {
  ChestScreen() = default;  // slots stored and the screen opened by the test
  // A second chest whose ID is 0 counts as none and leaves slot 2 alone. One that is still
  // unlocking there holds back the locked chest in slot 1.
  explicit ChestScreen(const Slot& first, const Slot& second = {}) {
    store(1, first);
    if (second.ID != 0) store(2, second);
    open();
  }
  void open() {
    OpenBoxSpeed& screen = OpenBoxSpeed_getModule();
    screen.setCurSelBoxIdx(1);
    screen.show(true);
  }
  bool shown() { return h.panel("OpenBoxSpeed")->isVisible(); }
  std::shared_ptr<HeadlessWidget> at(const std::string& path) { return widget("OpenBoxSpeed", "panelBoxInfo." + path); }
  bool pressIn(const std::string& path) { return press("OpenBoxSpeed", "panelBoxInfo." + path); }
  std::vector<Msg_Request_Draw> draws() { return sent<Msg_Request_Draw>(); }
};

}  // namespace

TEST(OpenBoxSpeed, EachStateShowsItsOwnSection) {
  struct Case {
    const char* name;
    ChestClient::Slot chest, other;
    const char* section;
    std::string price;  // "" where the section shows none
  };
  // The diamond price is 5 for each minute begun: 90 s left make two minutes and 10, while the
  // held-back chest pays for all 5400 s, 90 minutes and 450. The locked chest shows hours in the
  // same label, and 5400 s is 1.5.
  const std::vector<Case> cases = {
      {"locked: the unlock time in hours", ChestClient::chest(1), {}, "panelNoOpen", "1.5"},
      {"unlocking: the time left and its price", ChestClient::chest(1, kNow + 90), {}, "panelOnOpen", "10"},
      {"held back: priced on the whole unlock time", ChestClient::chest(1), ChestClient::chest(2, kNow + 60),
       "panelOtherOpen", std::to_string(5400 / 60 * 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChestScreen s(c.chest, c.other);
    // All three sections are looked at, so a case also fails when a second one stays visible
    // beside its own.
    for (const char* section : {"panelNoOpen", "panelOnOpen", "panelOtherOpen"}) {
      EXPECT_EQ(s.at(section)->isVisible(), std::string(section) == c.section) << section;
    }
    EXPECT_EQ(s.at(std::string(c.section) + ".btnOpen.labelNum")->getText(), c.price);
    EXPECT_EQ(s.at("labelLV")->getText(), "Arena 1");
    EXPECT_EQ(s.at("labelTitle")->getText(), "#7002");
  }
  // 3725 s are 3600 + 120 + 5, so one hour, two minutes and five seconds.
  ChestScreen unlocking(ChestClient::chest(1, kNow + 3725));
  EXPECT_EQ(unlocking.at("panelOnOpen.labelTimeNum")->getText(), "01:02:05");
}

TEST(OpenBoxSpeed, ContentsShowCardsIronAndTheGuaranteedCards) {
  ChestScreen s(ChestClient::chest(1));
  const std::string box = "boxPanel.";
  EXPECT_EQ(s.at(box + "panelResInfo.panelCardInfo.labelNum")->getText(), "x8");
  EXPECT_TRUE(s.at(box + "panelResInfo.panelGoldInfo")->isVisible());
  EXPECT_EQ(s.at(box + "panelResInfo.panelGoldInfo.labelNum")->getText(), "20-50");
  // With iron shown the card count stands at x 231. The plain chest below has none, and there the
  // count moves 200 to the left, to 31.
  EXPECT_EQ(s.at(box + "panelResInfo.panelCardInfo")->getPositionX(), 231);
  EXPECT_EQ(s.at(box + "panelCardInclude.labelNum_1")->getText(), "x1");
  EXPECT_EQ(s.at(box + "panelCardInclude.labelNum_2")->getText(), "x2");
  EXPECT_TRUE(s.at(box + "panelCardInclude.labelNum_2")->isVisible());

  // Kind 3 has no iron and no guaranteed cards.
  ChestScreen plain(ChestClient::chest(1, 0, 3));
  EXPECT_FALSE(plain.at(box + "panelResInfo.panelGoldInfo")->isVisible());
  EXPECT_EQ(plain.at(box + "panelResInfo.panelCardInfo")->getPositionX(), 31);
  EXPECT_FALSE(plain.at(box + "panelCardInclude")->isVisible());
  EXPECT_EQ(plain.at(box + "panelResInfo")->getPositionY(), 57);
}

TEST(OpenBoxSpeed, OneGuaranteedEntryShowsOnlyTheOrangeLine) {
  ChestClient c;
  setTable(c.h, "chestContent",
           "id\tnameId\tunlockTime\topenCostKeyType\topenCostKeyNum\tgetCardNum\tiron\tironMax\tgetCardMinMun[]\n"
           "201\t7002\t5400\t2\t3\t8\t0\t0\t4\n");
  c.store(1, ChestClient::chest(1));
  OpenBoxSpeed_getModule().setCurSelBoxIdx(1);
  OpenBoxSpeed_getModule().show(true);
  auto include = [&](const std::string& name) { return c.widget("OpenBoxSpeed", "panelBoxInfo.boxPanel.panelCardInclude." + name); };
  EXPECT_EQ(include("labelNum_1")->getText(), "x4");
  for (const char* purple : {"labelName_2", "iconItem_2", "labelNum_2"}) EXPECT_FALSE(include(purple)->isVisible()) << purple;
}

TEST(OpenBoxSpeed, PricesAndKeysAreRedUntilThePlayerCanPay) {
  // Nothing is opened yet: the totals go in first, so the first drawing already compares a price
  // of 10 with 9 diamonds and 3 keys with 2.
  ChestScreen s;
  ChestClient& c = s;
  server_sends::sendTotals(c.h, {.credit = 9});
  server_sends::sendCurrencies(c.h, {{ChestClient::kKeyType, 2}});
  c.store(1, ChestClient::chest(1, kNow + 90));
  s.open();
  EXPECT_EQ(s.at("panelOnOpen.btnOpen.labelNum")->getColor(), kRed);
  EXPECT_EQ(s.at("panelOnOpen.btnKeyOpen.labelNum")->getText(), "3/2");
  EXPECT_EQ(s.at("panelOnOpen.btnKeyOpen.labelNum")->getColor(), kRed);

  // A purchase of diamonds redraws the open screen: exactly the price is enough.
  server_sends::sendTotals(c.h, {.credit = 10});
  c.h.host().broadcasts().fire(EBroadCastType_Credit);
  EXPECT_EQ(s.at("panelOnOpen.btnOpen.labelNum")->getColor(), kWhite);
}

TEST(OpenBoxSpeed, AChestWithoutKeysOffersNoKeyButton) {
  ChestScreen s(ChestClient::chest(1, kNow + 90, 3));
  EXPECT_FALSE(s.at("panelOnOpen.btnKeyOpen")->isVisible());
  // The press reports false for a button that is not on show.
  EXPECT_FALSE(s.pressIn("panelOnOpen.btnKeyOpen"));
}

TEST(OpenBoxSpeed, ThreeWaysToOpenAnArenaChest) {
  struct Case {
    const char* name;
    int64_t unlockTime;
    const char* button;
    int costType;
  };
  const std::vector<Case> cases = {
      {"unlocked: for nothing", kNow - 1, "panelOnOpen.btnOpen", 1},
      {"unlocking: for diamonds", kNow + 90, "panelOnOpen.btnOpen", 2},
      {"unlocking: with keys", kNow + 90, "panelOnOpen.btnKeyOpen", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChestScreen s;
    ChestClient& base = s;
    server_sends::sendTotals(base.h, {.credit = 10});
    server_sends::sendCurrencies(base.h, {{ChestClient::kKeyType, 3}});
    // An unlocked chest is met on the screen when its countdown ends while it is open.
    base.store(1, ChestClient::chest(5, c.unlockTime == kNow - 1 ? kNow + 1 : c.unlockTime));
    s.open();
    // The row's kNow - 1 only marks this case: the chest was stored with kNow + 1. Moving the
    // clock to that moment leaves no time, and the frame turns the chest to Open while the screen
    // stays up.
    if (c.costType == 1) {
      base.h.host().player().serverTime = kNow + 1;
      base.h.frame();
      ASSERT_EQ(base.chests().getArenaTreasureState(1), TreasureState::Open);
    }
    ASSERT_TRUE(s.pressIn(c.button));
    const auto draws = s.draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Type, E_TreasureMark_Arena);
    // The request carries the chest's ID, 5, and not its slot, 1. The two differ here so that a
    // mix-up would show.
    EXPECT_EQ(draws[0].DrawID, 5u);
    EXPECT_EQ(draws[0].CostType, c.costType);
    EXPECT_FALSE(s.shown());
    EXPECT_TRUE(base.reveal().isWaiting());
  }
}

// The chest unlocking in slot 2 puts slot 1 into panelOtherOpen, where 9 diamonds and 2 keys are
// too few. Both presses reach their buttons, yet each ends in a notice and no request. The diamond
// button is pressed first, so the key notice is toast 1.
TEST(OpenBoxSpeed, TooFewDiamondsOrKeysKeepTheScreenWithANotice) {
  ChestScreen s;
  ChestClient& base = s;
  server_sends::sendTotals(base.h, {.credit = 9});
  server_sends::sendCurrencies(base.h, {{ChestClient::kKeyType, 2}});
  base.store(1, ChestClient::chest(1));
  base.store(2, ChestClient::chest(2, kNow + 60));
  s.open();
  ASSERT_TRUE(s.pressIn("panelOtherOpen.btnOpen"));
  ASSERT_TRUE(s.pressIn("panelOtherOpen.btnKeyOpen"));
  EXPECT_EQ(base.toastTexts(), (std::vector<std::string>{"#55054", "#55073"}));
  EXPECT_EQ(base.h.host().toasts().toasts[1].colour, kRed);
  EXPECT_TRUE(s.shown());
  EXPECT_TRUE(s.draws().empty());
}

TEST(OpenBoxSpeed, TheCountdownRunsEachFrameAndEndsInTheOpenChest) {
  ChestScreen s(ChestClient::chest(1, kNow + 61));
  // One of the 61 seconds is gone, and the 60 left are exactly one minute, so 5 diamonds. At kNow
  // + 61 nothing is left, and the same button sends cost type 1, the opening for nothing.
  s.h.host().player().serverTime = kNow + 1;
  s.h.frame();
  EXPECT_EQ(s.at("panelOnOpen.labelTimeNum")->getText(), "00:01:00");
  EXPECT_EQ(s.at("panelOnOpen.btnOpen.labelNum")->getText(), "5");
  s.h.host().player().serverTime = kNow + 61;
  s.h.frame();
  EXPECT_EQ(s.chests().getArenaTreasureState(1), TreasureState::Open);
  EXPECT_TRUE(s.at("panelOnOpen")->isVisible());  // the sections stay; the button opens it
  ASSERT_TRUE(s.pressIn("panelOnOpen.btnOpen"));
  EXPECT_EQ(s.draws().at(0).CostType, 1);
}

TEST(OpenBoxSpeed, AnEmptiedSlotLeavesTheScreenAsItWas) {
  ChestScreen s(ChestClient::chest(1));
  // Opening on a slot without a chest draws nothing new, so panelNoOpen is still there from the
  // first opening. Its button takes the press but sends nothing. A chest of kind 9, which has no
  // static record, must behave the same way.
  s.chests().delArenaTreasure(1);
  s.open();
  EXPECT_TRUE(s.at("panelNoOpen")->isVisible());
  ASSERT_TRUE(s.pressIn("panelNoOpen.btnOpen"));
  EXPECT_EQ(s.sentCount(), 0u);
  s.store(1, ChestClient::chest(1, 0, 9));  // a kind without static record
  s.open();
  EXPECT_TRUE(s.at("panelNoOpen")->isVisible());
  ASSERT_TRUE(s.pressIn("panelNoOpen.btnOpen"));
  EXPECT_EQ(s.sentCount(), 0u);
  ASSERT_TRUE(s.pressIn("btnClose"));
  EXPECT_FALSE(s.shown());
}
