/*
 * Plays the card room as a player would: Room prepares tables, owned cards, the barracks, a layout
 * and three decks, and the tests tap widgets by path and read the result back. Edits change the
 * decks held by CardDataMng and mark them; requests go out when the room hides, the changed decks
 * first and the index of the chosen deck last. Tables, cards and layout have to stand before
 * open(), which shows the panel that uses them. Two tests also cover the class guide reached from
 * the room.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/CardFaqPanel.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/CardRoomPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/StaticTables.h"
#include "support/ServerSends.h"

namespace {

constexpr int kSoldier = E_CardType_Soldier;
using Slots = std::vector<uint32_t>;  // soldier ids in slot order

// Both arrays always have MAX_DUNGEON_CARD_NUM entries, and a slot with id 0 is empty. The list
// given must not be longer than that, since the loop writes by index.
CardDataMng::Formation deck(const Slots& soldiers, uint32_t hero = 0) {
  CardDataMng::Formation d;
  d.Type.assign(MAX_DUNGEON_CARD_NUM, 0);
  d.ID.assign(MAX_DUNGEON_CARD_NUM, 0);
  for (size_t i = 0; i < soldiers.size(); ++i) d.Type[i] = kSoldier, d.ID[i] = soldiers[i];
  d.HeroID = hero;
  return d;
}

int64_t key(int soldier) { return cardKey(kSoldier, soldier); }

// Eight soldiers (two copies of 1001 allowed in a deck): 1001 to 1005 owned, 1006 unlocked without copies, 1007 and 1008 (orange)
// locked; the barracks opens 4 slots at level 1 and 6 at level 3. Deck 1 holds 1001 and 1002,
// deck 2 nothing, deck 3 holds 1003.
struct Room {
  Harness h;
  // The decks are given in order, but the room and CardDataMng count them from 1, so the first
  // entry is deck 1. Level 1 barracks leave 4 slots open, which is what makes a deck of four full.
  explicit Room(std::vector<CardDataMng::Formation> decks = {deck({1001, 1002}), deck({}), deck({1003})},
                int barracksLevel = 1) {
    // Each cell is a resource type and a number, and the number is the count of open slots: "1,4"
    // opens 4 and "1,6" opens 6. Level 2 adds none, so the label of a locked slot has to skip it
    // and name level 3.
    setTable(h, "buildLvl",
             "id\tlevel\tvecValue1{resourceType,nums}\n"
             "2\t1\t1,4\n2\t2\t1,4\n2\t3\t1,6\n");
    // sortID follows the ids, so the list shows the cards in id order once those in the deck are
    // taken out. The tests use this to work out which button holds which card.
    setTable(h, "soldier",
             "id\tisCard\tQuality\tUseMana\tsortID\tmaxBattledTimes\ticon\n"
             "1001\t1\t1\t2\t1\t2\t1001.png\n1002\t1\t1\t3\t2\t1\t1002.png\n"
             "1003\t1\t2\t4\t3\t1\t1003.png\n1004\t1\t2\t5\t4\t1\t1004.png\n"
             "1005\t1\t3\t6\t5\t1\t1005.png\n1006\t1\t3\t1\t6\t1\t1006.png\n"
             "1007\t1\t3\t1\t7\t1\t1007.png\n1008\t1\t4\t1\t8\t1\t1008.png\n");
    for (int id = 1001; id <= 1005; ++id) h.deliver(login_replies::cardOwned(kSoldier, id, 1, 1));
    // Level 0 with no copies makes 1006 known but not owned. 1007 and 1008 are never delivered,
    // which keeps them locked.
    h.deliver(login_replies::cardOwned(kSoldier, 1006, 0, 0));
    server_sends::sendCity(h, {server_sends::building(E_BuildType_Barracks, barracksLevel)});
    for (auto [id, text] : std::vector<std::pair<int, std::string>>{
             {55098, "Decks saved"}, {55099, "Deck %d"}, {55154, "Average %.1f"}, {55165, "Barracks %d"},
             {55093, "Dead"}, {55097, "Unlocked"}, {50429, "Locked"}}) {
      h.host().texts().texts[id] = text;
    }
    // The layout has to be defined before the panel is created by the first open(). Its numbers
    // are used by the popup and touch tests, so moving a widget here changes the results expected
    // there.
    h.host().panels().defineLayout("CardRoomPanel", [](HeadlessPanel& p) {
      // An empty path stands for the panel itself. Widgets are anchored at their lower left corner
      // unless told otherwise; those given {0.5, 0.5} are placed by their centre.
      auto place = [&p](const std::string& path, Point at, Size size, Point anchor = {0, 0}) {
        auto w = p.widget(path.empty() ? "CardRoomPanel" : "CardRoomPanel." + path);
        w->setPosition(at.x, at.y);
        w->setContentSize(size);
        w->setAnchorPoint(anchor);
      };
      place("", {0, 0}, {960, 640});
      place("cardListView", {330, 40}, {600, 520});
      place("panelChoose", {0, 0}, {200, 240}, {0.5f, 0.5f});
      place("panelChoose.btnUse", {100, 60}, {80, 40}, {0.5f, 0.5f});
      place("panelLeft", {0, 0}, {320, 640});
      place("panelLeft.panelCard", {20, 200}, {280, 300});
      place("moveButton", {160, 100}, {100, 130}, {0.5f, 0.5f});
      place("panelTabBtn", {600, 580}, {300, 60});
      place("panelTabBtn.btnTab_3", {250, 30}, {80, 40}, {0.5f, 0.5f});
    });
    CardDataMng_getModule().initFormationCardInfos(std::move(decks));
  }
  // Returns the room so that a test can open it and go on in one expression.
  Room& open() {
    CardRoomPanel_getModule().show(true);
    return *this;
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) {
    return h.panel("CardRoomPanel")->widget("CardRoomPanel." + path);
  }
  // A player can press only what is shown.
  void tap(const std::string& path) {
    // A failed ASSERT leaves this function but not the test that called it, so the touch is not
    // sent while the test runs on with its next line.
    ASSERT_TRUE(shown(path)) << path << " is not shown";
    h.tap("CardRoomPanel", "CardRoomPanel." + path);
  }
  // A widget counts as shown when it and every parent on its path are visible.
  // "panelLeft.heroButton" is checked as "panelLeft", then in full, and the panel itself comes
  // last. After the last part dot equals the path's length, so start goes past it and the loop
  // ends.
  bool shown(const std::string& path) {
    std::string prefix;
    for (size_t start = 0; start <= path.size();) {
      const size_t dot = std::min(path.find('.', start), path.size());
      prefix = path.substr(0, dot);
      auto w = widget(prefix);
      if (!w || !w->isVisible()) return false;
      start = dot + 1;
    }
    return h.panel("CardRoomPanel")->isVisible();
  }
  // Rows count from 0 and buttons within a row from 1, three to a row. The sixth card of the list
  // is therefore cardButton(1, 3) and the seventh cardButton(2, 1).
  std::string cardButton(int row, int i) {
    return "cardListView.cell[" + std::to_string(row) + "].cardButton_" + std::to_string(i);
  }
  // The deck requests sent so far (closing the room runs the home check, whose home screen
  // sends requests of its own).
  std::vector<uint16_t> sentIds() {
    std::vector<uint16_t> ids;
    for (const auto& sent : h.net().sent()) {
      if (sent.id() == _MSG_REQUEST_SET_FORMATION || sent.id() == _MSG_REQUEST_SET_CUR_FORMATION) ids.push_back(sent.id());
    }
    return ids;
  }
  int listRows() { return widget("cardListView")->getCellNums(); }
};

}  // namespace

TEST(CardRoomPanel, HidingSendsTheChangedDecksThenTheIndexOnlyWhenItChanged) {
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    std::vector<uint16_t> sent;
    int savedToasts;
  };
  const uint16_t deckId = _MSG_REQUEST_SET_FORMATION, indexId = _MSG_REQUEST_SET_CUR_FORMATION;
  // What counts is the state at hiding: going to deck 2 and back leaves the index as it was and
  // sends nothing. In the last case decks 1 and 3 are edited and 3 stays chosen, which gives two
  // deck requests and one index.
  for (const Case& c : {
           Case{"no edit", {}, {}, 0},
           Case{"there and back", {"panelLeft.panelFormation.btnFormation_2", "panelLeft.panelFormation.btnFormation_1"}, {}, 0},
           Case{"another deck", {"panelLeft.panelFormation.btnFormation_2"}, {indexId}, 0},
           // 1003 heads the list of deck 1; after the switch 1001 heads that of deck 3.
           Case{"decks 1 and 3 edited",
                {"cardListView.cell[0].cardButton_1", "panelChoose.btnUse", "panelLeft.panelFormation.btnFormation_3",
                 "cardListView.cell[0].cardButton_1", "panelChoose.btnUse"},
                {deckId, deckId, indexId}, 1},
       }) {
    Room r;
    r.open();
    for (const auto& path : c.taps) r.tap(path);
    // Switching decks shows a toast of its own, such as "Deck 2". Cleared here, the list holds
    // just what hiding adds.
    r.h.host().toasts().toasts.clear();
    r.h.panel("CardRoomPanel")->show(false);
    EXPECT_EQ(r.sentIds(), c.sent) << c.name;
    EXPECT_EQ(r.h.host().toasts().toasts.size(), static_cast<size_t>(c.savedToasts)) << c.name;
    if (c.savedToasts) {
      EXPECT_EQ(r.h.host().toasts().toasts[0].text, "Decks saved");
      EXPECT_EQ(r.h.host().toasts().toasts[0].colour, (Color{0, 255, 0}));
      // Byte 6 holds the deck index, which counts from 0 in the request: deck 1 goes out as 0 and
      // deck 3 as 2.
      EXPECT_EQ(r.h.net().sent()[0].payload[6], 0) << "deck 1 first";
      EXPECT_EQ(r.h.net().sent()[1].payload[6], 2);
      EXPECT_EQ(r.h.net().sent()[2].payload[6], 2) << "the index of deck 3";
    }
    // The home check runs on every hiding, whether or not a deck was changed. It is read before
    // the room is opened and hidden again.
    EXPECT_EQ(MainMenu_getModule().guideChecks, 1) << c.name;
    // The marks are clear again: a second hiding sends nothing more.
    const size_t sentBefore = r.h.net().sent().size();
    r.open().h.panel("CardRoomPanel")->show(false);
    EXPECT_EQ(r.h.net().sent().size(), sentBefore) << c.name;
  }
}

TEST(CardRoomPanel, FiltersAndTheirRowCounts) {
  struct Case {
    const char* name;
    Slots deck;
    int barracksLevel;
    std::string tab;
    int rows;
  };
  // The list has one empty row after the rows the cards need. Seven cards fill three rows and give
  // 4, six fill two and give 3, and no card at all still gives 1. The deck of five needs barracks
  // at level 3, as level 1 opens only 4 slots.
  for (const Case& c : {Case{"seven cards", {1001}, 1, "", 4},
                        Case{"six cards", {1001, 1002}, 1, "", 3},
                        Case{"owned ones", {1001, 1002}, 1, "panelTabBtn.btnTab_2", 2},
                        Case{"not owned", {1001, 1002}, 1, "panelTabBtn.btnTab_3", 2},
                        Case{"no owned card left", {1001, 1002, 1003, 1004, 1005}, 3, "panelTabBtn.btnTab_2", 1}}) {
    Room r({deck(c.deck)}, c.barracksLevel);
    r.open();
    if (!c.tab.empty()) r.tap(c.tab);
    EXPECT_EQ(r.listRows(), c.rows) << c.name;
    // The frame on a tab must follow the filter in use, also in the cases where no tab was tapped
    // and the filter is still All.
    const int filter = CardRoomPanel_getModule().filter();
    EXPECT_EQ(r.widget("panelTabBtn.btnTab_1.frameChoose")->isVisible(), filter == CardRoomPanel::All) << c.name;
    EXPECT_EQ(r.widget("panelTabBtn.btnTab_2.frameChoose")->isVisible(), filter == CardRoomPanel::Own) << c.name;
  }
  Room r;
  r.open();
  // The tab numbers include cards that are in the deck: five of the eight soldiers are owned,
  // although 1001 and 1002 are not in the list.
  EXPECT_EQ(r.widget("panelTabBtn.btnTab_1.labelCardNum")->getText(), "5/8");
  EXPECT_EQ(r.widget("panelTabBtn.btnTab_2.labelCardNum")->getText(), "5");
  // The last row holds the list's end; the empty row after it shows no card.
  EXPECT_EQ(r.widget(r.cardButton(1, 3))->getTag(), key(1008));
  EXPECT_FALSE(r.widget(r.cardButton(2, 1))->isVisible());
  EXPECT_TRUE(r.widget(r.cardButton(1, 2) + ".panelUnlock")->isVisible()) << "1007 is locked";
  EXPECT_EQ(r.widget(r.cardButton(1, 2) + ".labelUnlock")->getText(), "Locked");
  EXPECT_EQ(r.widget(r.cardButton(1, 1) + ".labelUnlock")->getText(), "Unlocked");
  EXPECT_FALSE(r.widget(r.cardButton(1, 1) + ".labelUnlock_1")->isVisible());
  // The filter survives the next opening.
  r.tap("panelTabBtn.btnTab_3");
  r.h.panel("CardRoomPanel")->show(false);
  r.open();
  EXPECT_EQ(CardRoomPanel_getModule().filter(), CardRoomPanel::NoOwn);
}

TEST(CardRoomPanel, UsingACardFillsTheNextSlotAndTheCardLeavesTheList) {
  Room r;
  r.open();
  r.tap(r.cardButton(0, 1));  // 1003
  ASSERT_TRUE(r.widget("panelChoose")->isVisible());
  r.tap("panelChoose.btnUse");
  EXPECT_FALSE(r.widget("panelChoose")->isVisible());
  // Slots count from 1. Deck 1 holds two cards, so the first free slot is 3, and the last field
  // says that one copy is in the deck.
  EXPECT_EQ(CardDataMng_getModule().getCurFormationCardInfo(3), (CardDataMng::FormationCard{kSoldier, 1003, 1}));
  EXPECT_TRUE(r.widget("panelLeft.panelCard.btnCardChoose_3")->isVisible());
  EXPECT_FALSE(r.widget("panelLeft.panelCard.imageCardOther_3")->isVisible());
  EXPECT_EQ(r.widget(r.cardButton(0, 1))->getTag(), key(1004)) << "repainted in place";
  EXPECT_EQ(r.listRows(), 3) << "the row count stays";
  // The deck is marked but nothing is sent yet; the request waits until the room hides.
  EXPECT_TRUE(CardRoomPanel_getModule().isChanged(1));
  EXPECT_TRUE(r.h.net().sent().empty());
  // Slot 4 is open, slots 5 to 8 locked with the level that opens them (none for 7 and 8).
  EXPECT_EQ(r.widget("panelLeft.panelCard.imageCardOther_4")->getTexture(), "res/icon/cardquality/frame_card_open.png");
  EXPECT_EQ(r.widget("panelLeft.panelCard.imageCardOther_5")->getTexture(), "res/icon/cardquality/frame_card_lock.png");
  EXPECT_EQ(r.widget("panelLeft.panelCard.imageCardOther_5.labelUnlock")->getText(), "Barracks 3");
  EXPECT_EQ(r.widget("panelLeft.panelCard.imageCardOther_7.labelUnlock")->getText(), "");
}

TEST(CardRoomPanel, ReplaceModeSwapsACardInAndOut) {
  // Four cards fill the four slots open at barracks level 1, so "Use" finds no free one and has to
  // ask for a slot to replace.
  Room r({deck({1001, 1002, 1003, 1004})});
  r.open();
  r.tap(r.cardButton(0, 1));  // 1005
  r.tap("panelChoose.btnUse");
  ASSERT_TRUE(r.widget("moveButton")->isVisible()) << "a full deck: replace mode";
  EXPECT_FALSE(r.widget("cardListView")->isVisible());
  // The deck buttons are locked while a card waits for its slot, so the deck cannot change under
  // the pending swap. They must come back when the mode ends, which is checked below.
  EXPECT_FALSE(r.widget("panelLeft.panelFormation.btnFormation_2")->touchEnabled());
  EXPECT_TRUE(r.widget("panelLeft.panelCard.btnCardChoose_4.imageLight")->isVisible());
  r.tap("panelLeft.panelCard.btnCardChoose_2");
  EXPECT_FALSE(r.widget("moveButton")->isVisible());
  EXPECT_TRUE(r.widget("cardListView")->isVisible());
  EXPECT_TRUE(r.widget("panelLeft.panelFormation.btnFormation_2")->touchEnabled());
  // Of the cards outside the deck, 1002 now has the lowest sortID.
  EXPECT_EQ(CardRoomPanel_getModule().cards().front(), key(1002)) << "the card taken out is back in the list";
  r.h.panel("CardRoomPanel")->show(false);
  ASSERT_EQ(r.sentIds().size(), 1u);
  ASSERT_EQ(r.h.net().sent()[0].id(), _MSG_REQUEST_SET_FORMATION);
  const auto& payload = r.h.net().sent()[0].payload;
  // Index, eight kinds, then the ids: 1001, 1005, 1003, 1004.
  EXPECT_EQ(std::vector<uint8_t>(payload.begin() + 15, payload.begin() + 23),
            (std::vector<uint8_t>{0xE9, 0x03, 0xED, 0x03, 0xEB, 0x03, 0xEC, 0x03}));
}

// A deck may hold a card twice: its slots and its card list then no longer line up, and every
// edit goes by the slots the player sees.
TEST(CardRoomPanel, ADeckHoldingACardTwiceIsEditedByItsSlots) {
  // Three slots are filled, but the card list has two entries, 1001 with two copies and 1002.
  // Entry 2 of the list is thus the card in slot 3, and an edit that mixed up the two counts would
  // hit the wrong card.
  Room r({deck({1001, 1001, 1002})});
  r.open();
  // Reads the four open slots as the player sees them. A hidden slot gives an empty string, since
  // its icon may still hold an older picture.
  auto slotIcons = [&r] {
    std::vector<std::string> icons;
    for (int slot = 1; slot <= 4; ++slot) {
      const std::string path = "panelLeft.panelCard.btnCardChoose_" + std::to_string(slot);
      icons.push_back(r.widget(path)->isVisible() ? r.widget(path + ".iconCard")->getTexture() : "");
    }
    return icons;
  };
  EXPECT_EQ(slotIcons(), (std::vector<std::string>{"1001.png", "1001.png", "1002.png", ""}));
  EXPECT_TRUE(r.widget("panelLeft.panelCard.imageCardOther_4")->isVisible());

  // "Use" takes the one free slot, behind the three filled ones.
  ASSERT_EQ(r.widget(r.cardButton(0, 1))->getTag(), key(1003));
  r.tap(r.cardButton(0, 1));
  r.tap("panelChoose.btnUse");
  EXPECT_EQ(slotIcons(), (std::vector<std::string>{"1001.png", "1001.png", "1002.png", "1003.png"}));
  // The slots and the grouped list are checked side by side: four filled slots, but three entries,
  // because both copies of 1001 share one.
  EXPECT_EQ(CardDataMng_getModule().getFormationInfos(1),
            (std::vector<CardDataMng::FormationCard>{{kSoldier, 1001, 2}, {kSoldier, 1002, 1}, {kSoldier, 1003, 1}}));

  // The deck is full: the next card waits for a slot and replaces the one shown there.
  ASSERT_EQ(r.widget(r.cardButton(0, 1))->getTag(), key(1004));
  r.tap(r.cardButton(0, 1));
  r.tap("panelChoose.btnUse");
  ASSERT_TRUE(r.widget("moveButton")->isVisible());
  EXPECT_TRUE(r.widget("panelLeft.panelCard.btnCardChoose_3.imageLight")->isVisible()) << "all filled slots wobble";
  r.tap("panelLeft.panelCard.btnCardChoose_2");
  // One copy of 1001 is replaced, the one in the tapped slot; the copy in slot 1 stays where it
  // is.
  EXPECT_EQ(slotIcons(), (std::vector<std::string>{"1001.png", "1004.png", "1002.png", "1003.png"}));
  EXPECT_EQ(CardRoomPanel_getModule().cards().front(), key(1005)) << "1001 is still in the deck";
  r.tap(r.cardButton(0, 1));
  r.tap("panelChoose.btnUse");
  r.tap("panelLeft.panelCard.btnCardChoose_1");
  // A card returns to the list when no copy of it is left in the deck. The swap in slot 2 left one
  // copy behind, and this one in slot 1 takes it out.
  EXPECT_EQ(CardRoomPanel_getModule().cards().front(), key(1001)) << "its last copy left the deck";

  r.h.panel("CardRoomPanel")->show(false);
  ASSERT_EQ(r.sentIds(), std::vector<uint16_t>{_MSG_REQUEST_SET_FORMATION});
  const auto& payload = r.h.net().sent()[0].payload;
  // The ids after the index and the eight kinds: 1005, 1004, 1002, 1003.
  EXPECT_EQ(std::vector<uint8_t>(payload.begin() + 15, payload.begin() + 23),
            (std::vector<uint8_t>{0xED, 0x03, 0xEC, 0x03, 0xEA, 0x03, 0xEB, 0x03}));
}

TEST(CardRoomPanel, InReplaceModeTheFilledSlotsWobbleAndComeToRestWhenItEnds) {
  Room r({deck({1001, 1002, 1003, 1004})});
  r.open();
  r.tap(r.cardButton(0, 1));
  r.tap("panelChoose.btnUse");
  auto slot = [&r](int n) { return r.widget("panelLeft.panelCard.btnCardChoose_" + std::to_string(n)); };
  // One step of 0.05 s each, round after round.
  for (float degrees : {-2.0f, 0.0f, 2.0f, 0.0f, -2.0f, 0.0f, 2.0f}) {
    r.h.frame(0.05f);
    EXPECT_NEAR(slot(1)->getRotation(), degrees, 0.1f);
    EXPECT_NEAR(slot(4)->getRotation(), degrees, 0.1f);
  }
  EXPECT_EQ(r.h.host().nodeActions().runningOn(WidgetRef(slot(5))), 0) << "an empty slot stays still";
  r.tap("panelLeft.panelCard.btnCardChoose_2");
  ASSERT_FALSE(r.widget("moveButton")->isVisible());
  // One more frame after the swap catches an action that would still turn the slot. Slots 1 and 4
  // are not the tapped one, so the end of the mode has to stop every slot, and at 0 degrees, not
  // wherever it stood.
  r.h.frame(0.05f);
  for (int n : {1, 4}) {
    EXPECT_FLOAT_EQ(slot(n)->getRotation(), 0) << n;
    EXPECT_EQ(r.h.host().nodeActions().runningOn(WidgetRef(slot(n))), 0) << n;
  }
}

TEST(CardRoomPanel, TouchOutsideEndsReplaceModeAndTheButtonUnderTheFingerDoesNotAct) {
  Room r({deck({1001, 1002, 1003, 1004})});
  r.open();
  r.tap(r.cardButton(0, 1));
  r.tap("panelChoose.btnUse");
  ASSERT_TRUE(r.widget("moveButton")->isVisible());
  // The tab lies outside the deck area. The touch is used up by ending replace mode, so the filter
  // must stay as it was.
  r.tap("panelTabBtn.btnTab_3");
  EXPECT_FALSE(r.widget("moveButton")->isVisible());
  EXPECT_EQ(CardRoomPanel_getModule().filter(), CardRoomPanel::All) << "the tab did not act";
  r.tap("panelTabBtn.btnTab_3");
  EXPECT_EQ(CardRoomPanel_getModule().filter(), CardRoomPanel::NoOwn) << "the next touch acts";
  // A touch inside the deck area keeps replace mode.
  r.tap("panelTabBtn.btnTab_1");
  // With the tab back on All, the first button holds 1005, an owned card. Under NoOwn it would be
  // 1006, which opens the card detail and not the popup.
  r.tap(r.cardButton(0, 1));
  r.tap("panelChoose.btnUse");
  // The point lies inside panelCard, which covers x 20 to 300 and y 200 to 500.
  r.h.host().touchScreen({100, 300}, TouchEventType::began);
  r.h.host().touchScreen({100, 300}, TouchEventType::ended);
  EXPECT_TRUE(r.widget("moveButton")->isVisible());
}

TEST(CardRoomPanel, PopupStaysBetweenItsHeightsAndScrollsTheListByTheDifference) {
  struct Case {
    float buttonY, popupY, contentY;
  };
  // The popup wants to stand 40 above the button's y, which here is the list's own offset of 40,
  // and is held between 220 and 480. For a button at 100 that is 140, raised to 220, and the list
  // content moves by the same 80. At 500 it is 540, lowered to 480, so the content moves by -60.
  // At 260 the popup fits at 300 and nothing scrolls.
  for (const Case& c : {Case{100, 220, 80}, Case{500, 480, -60}, Case{260, 300, 0}}) {
    Room r;
    r.open();
    r.widget(r.cardButton(0, 1))->setPosition(100, c.buttonY);
    r.tap(r.cardButton(0, 1));
    // The list starts at x 330 and the button stands at 100 within it, so the popup is centred on
    // 430.
    EXPECT_EQ(r.widget("panelChoose")->x(), 430) << c.buttonY;
    EXPECT_EQ(r.widget("panelChoose")->y(), c.popupY) << c.buttonY;
    EXPECT_EQ(r.widget("cardListView")->getInnerContainerPosition().y, c.contentY) << c.buttonY;
  }
}

TEST(CardRoomPanel, DragStartingOnThePopupClosesItUnlessAPopupButtonIsHeld) {
  Room r;
  r.open();
  r.widget(r.cardButton(0, 1))->setPosition(100, 260);  // the popup stands at (430, 300)
  r.tap(r.cardButton(0, 1));
  ASSERT_TRUE(r.widget("panelChoose")->isVisible());
  // The touch starts on btnUse and moves 11 points, which is enough to close the popup when no
  // button is held. It ends with canceled, so the button does not act either.
  r.h.touch("CardRoomPanel", "CardRoomPanel.panelChoose.btnUse", TouchEventType::began);
  r.h.touch("CardRoomPanel", "CardRoomPanel.panelChoose.btnUse", TouchEventType::moved, {0, 11});
  r.h.touch("CardRoomPanel", "CardRoomPanel.panelChoose.btnUse", TouchEventType::canceled, {0, 11});
  EXPECT_TRUE(r.widget("panelChoose")->isVisible()) << "btnUse was held";

  // The popup covers x 330 to 530 and y 180 to 420, and btnUse reaches up to y 260, so this point
  // is on the popup but on none of the button. Closing takes more than 10 points: 350 to 360 keeps
  // it open and 361 closes it.
  r.h.host().touchScreen({430, 350}, TouchEventType::began);
  r.h.host().touchScreen({430, 360}, TouchEventType::moved);
  EXPECT_TRUE(r.widget("panelChoose")->isVisible()) << "10 points are not enough";
  r.h.host().touchScreen({430, 361}, TouchEventType::moved);
  EXPECT_FALSE(r.widget("panelChoose")->isVisible());
  r.h.host().touchScreen({430, 361}, TouchEventType::ended);
}

TEST(CardRoomPanel, AverageCostOfTheDeck) {
  Room r;
  r.open();
  // Cards 1001 and 1002 cost 2 and 3, and 5 / 2 = 2.5. The empty deck 2 has to give 0.0 without
  // dividing by its number of cards.
  EXPECT_EQ(r.widget("panelLeft.panelCost.labelCostNum")->getText(), "Average 2.5");
  r.tap("panelLeft.panelFormation.btnFormation_2");
  EXPECT_EQ(r.widget("panelLeft.panelCost.labelCostNum")->getText(), "Average 0.0");
  EXPECT_EQ(r.h.host().toasts().toasts.back().text, "Deck 2");
}

TEST(CardRoomPanel, HeroSlot) {
  Room r({deck({1001}, 7), deck({}, 0)});
  setTable(r.h, "hero", "id\tQuality\n7\t2\n");
  // The revive time is in minutes, while the server's times are in seconds. With the clock at 1000
  // and revival at 1300, 300 s are left, shown as 00:05:00, and 300 of 10 x 60 = 600 s puts the
  // bar at 50.
  setTable(r.h, "heroLvl", "id\tlevel\treviveTime\n7\t2\t10\n");
  r.h.host().player().serverTime = 1000;
  r.h.deliver(login_replies::heroLevelledUp({.id = 7, .level = 2, .reviveTime = 1300}));
  r.open();
  EXPECT_TRUE(r.widget("panelLeft.heroButton.panelDie")->isVisible());
  EXPECT_EQ(r.widget("panelLeft.heroButton.panelDie.labelDie")->getText(), "Dead");
  EXPECT_EQ(r.widget("panelLeft.heroButton.panelDie.imageViewProgress.labelTime")->getText(), "00:05:00");
  EXPECT_EQ(r.widget("panelLeft.heroButton.panelDie.imageViewProgress.progressTime")->getPercent(), 50);
  EXPECT_FALSE(r.widget("panelLeft.heroButton.labelNotCard")->isVisible());

  r.tap("panelLeft.heroButton");
  EXPECT_TRUE(r.h.shown("ChooseHeroPanel"));
  EXPECT_EQ(ChooseHeroPanel_getModule().panelState(), HeroPanelState::Formation);
  // The hero list picks a hero for the deck: the deck is marked, and sent when the room hides.
  CardDataMng_getModule().setFormationHeroId(1, 8);
  // The refresh redraws the hero slot from the changed deck. It sends nothing, as hero changes
  // wait for the room to hide just like card changes.
  CardRoomPanel_getModule().refreshHeroInfo();
  EXPECT_TRUE(r.h.net().sent().empty());
  EXPECT_FALSE(r.widget("panelLeft.heroButton.panelDie")->isVisible()) << "hero 8 is alive";
  ASSERT_TRUE(r.h.tap("ChooseHeroPanel", "panelChooseHero.closeHeroButton"));

  r.tap("panelLeft.panelFormation.btnFormation_2");
  EXPECT_EQ(r.widget("panelLeft.heroButton.iconCard")->getTexture(), "res/icon/cardquality/heroDie.jpg");
  EXPECT_TRUE(r.widget("panelLeft.heroButton.labelNotCard")->isVisible());
  EXPECT_FALSE(r.widget("panelLeft.heroButton.frameLVBG")->isVisible());
  r.h.panel("CardRoomPanel")->show(false);
  // The hero change made on deck 1 accounts for the deck request and the switch to deck 2 for the
  // index, so an edited deck is sent even when it is no longer the one on screen.
  EXPECT_EQ(r.sentIds(), (std::vector<uint16_t>{_MSG_REQUEST_SET_FORMATION, _MSG_REQUEST_SET_CUR_FORMATION}));
}

TEST(CardRoomPanel, InPlaceRepaintAfterALevelUpKeepsTheScrollAndLocksOrangeCards) {
  CardRoomPanel_RefreshPanel(true);  // before the room exists: nothing
  Room r({deck({1001})});
  // Neither the early refresh nor setting up the room may create the panel; open() does that.
  EXPECT_EQ(r.h.host().panels().createdCount("CardRoomPanel"), 0);
  r.open();
  auto list = r.widget("cardListView");
  // The list has 4 rows: seven cards fill three, and an empty one follows. With two rows in view
  // it can scroll to row 1, which gives the repaint a position to keep.
  list->setContentSize({600, 340});  // two rows in view
  ASSERT_TRUE(r.h.scroll("CardRoomPanel", "CardRoomPanel.cardListView", 1));
  const std::string orange = r.cardButton(2, 1);  // 1008, the seventh of the list
  ASSERT_EQ(r.widget(orange)->getTag(), key(1008));
  r.widget(orange + ".frameBtnBG");  // the layout's quality frame
  CardRoomPanel_RefreshPanel(true);
  // The lock frame is for cards that are both locked and of quality 4. 1007 is locked too, but of
  // quality 3, and must not get it.
  EXPECT_EQ(r.widget(orange + ".frameBtnBG")->getTexture(), "res/icon/cardquality/cardLock.png");
  EXPECT_EQ(list->firstShownCell(), 1);
  EXPECT_EQ(r.listRows(), 4);
  EXPECT_NE(r.widget(r.cardButton(1, 3) + ".frameBtnBG")->getTexture(), "res/icon/cardquality/cardLock.png")
      << "1007 is not orange";
}

TEST(CardRoomPanel, UnseenCardsShowTheirMarkUntilSelected) {
  Room r;
  // Set before the room opens, so that the first painting of the list already finds the card
  // unseen.
  r.h.host().cards().unseen.insert({kSoldier, 1003});
  r.open();
  const std::string button = r.cardButton(0, 1);
  EXPECT_TRUE(r.widget(button + ".imageNew")->isVisible());
  EXPECT_TRUE(r.widget(button + ".panelEffects")->hasChild("eftBack"));
  r.tap(button);
  EXPECT_FALSE(r.widget(button + ".imageNew")->isVisible());
  EXPECT_FALSE(r.widget(button + ".panelEffects")->hasChild("eftBack"));
  // Selecting the card has to clear the stored mark as well as the picture and its effect, or the
  // mark would return with the next painting.
  EXPECT_FALSE(r.h.host().cards().isCardNoLook(kSoldier, 1003));
  // A card not owned opens the card detail instead of the popup.
  r.tap(r.cardButton(1, 1));
  EXPECT_TRUE(r.h.shown("SoldierInfoPanel"));
  EXPECT_EQ(SoldierInfoPanel_getModule().currentState(), stateInfo);
  // Row 1, button 1 is the fourth card of the list: 1003, 1004 and 1005 come first, then 1006,
  // which has no copies.
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 1006);
}

TEST(CardFaqPanel, ListsTheClassesInRecordOrderOnceAndOnlyTheCloseButtonReacts) {
  for (int records : {0, 5}) {
    Harness h;
    std::string table = "id\toccupationId\tresumeId\n";
    for (int i = 1; i <= records; ++i) {
      // Record i gets class 10 + i and text 700 + i, so id, class and text all differ and a mix-up
      // of the columns would show. The first row thus expects cardProperty_11 and "class 1".
      table += std::to_string(i) + "\t" + std::to_string(10 + i) + "\t" + std::to_string(700 + i) + "\n";
      h.host().texts().texts[700 + i] = "class " + std::to_string(i);
    }
    setTable(h, "occupation", table);
    CardFaqPanel_getModule().show(true);
    auto list = h.panel("CardFaqPanel")->widget("panelQuestion.listViewQusetion");
    // An ASSERT, because the loop below reads one cell for each record.
    ASSERT_EQ(list->getCellNums(), records);
    for (int i = 0; i < records; ++i) {
      ASSERT_TRUE(h.scroll("CardFaqPanel", "panelQuestion.listViewQusetion", i));  // four rows in view
      auto button = h.panel("CardFaqPanel")->widget("panelQuestion.listViewQusetion.cell[" + std::to_string(i) + "].btnDungeon");
      EXPECT_FALSE(button->touchEnabled());
      EXPECT_EQ(button->getTag(), i + 1);
      EXPECT_EQ(button->child("iconTips")->getTexture(), "res/icon/cardquality/cardProperty_" + std::to_string(11 + i) + ".png");
      EXPECT_EQ(button->child("labelName")->getText(), "class " + std::to_string(i + 1));
    }
    // Six rows take the place of the old ones. The list keeps the number of rows it had when the
    // panel was created, even though the panel is hidden and shown again in between.
    setTable(h, "occupation", "id\toccupationId\tresumeId\n9\t1\t1\n9\t1\t1\n9\t1\t1\n9\t1\t1\n9\t1\t1\n9\t1\t1\n");
    h.panel("CardFaqPanel")->show(false);
    CardFaqPanel_getModule().show(true);
    EXPECT_EQ(list->getCellNums(), records) << "counted once, at creation";
    h.tap("CardFaqPanel", "panelQuestion.btnCloseAll");
    EXPECT_FALSE(h.panel("CardFaqPanel")->isVisible());
  }
}

TEST(CardRoomPanel, FaqButtonOpensTheClassGuide) {
  Room r;
  r.open();
  r.tap("btnFaq");
  ASSERT_NE(r.h.panel("CardFaqPanel"), nullptr);
  EXPECT_TRUE(r.h.panel("CardFaqPanel")->isVisible());
}

TEST(CardRoomPanel, OpeningSelectingAndUsingAskTheTutorialToMoveOn) {
  Room r;
  // The order of the list below follows these three actions: opening asks for the first two steps,
  // selecting a card for the third and using it for the fourth.
  r.open();
  r.tap(r.cardButton(0, 1));
  r.tap("panelChoose.btnUse");
  using Step = std::pair<int, int>;
  // No step runs, so the opening asks both of its steps.
  EXPECT_EQ(Guide_getModule().asked,
            (std::vector<Step>{{E_Guide_Step_CardUp, E_Guide_Sub_Step_CardUp_Into},
                               {E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_GotoCardRoom},
                               {E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_CardBtn},
                               {E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_Formation}}));
}
