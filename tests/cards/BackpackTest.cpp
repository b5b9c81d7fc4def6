/*
 * Tests the backpack's item store, its grid panel, the relic reward summary and the item tip.
 * BackpackManager groups items by the label in their static record, while the grid panel is fed
 * from the host's own item store, so the two are set up separately. The summary takes its relic
 * and period count from RelicsOverPanel, which has to be filled before the totals are read or the
 * panel is opened. Panels are driven through the harness by tapping widget paths and reading back
 * text, tags and visibility.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"
#include "src/UI/BackpackManager/BackpackGridPanel.h"
#include "src/UI/BackpackManager/BackpackManager.h"
#include "src/UI/BackpackManager/BackpackPanel.h"
#include "src/UI/ItemInfoPanel.h"
#include "src/UI/RelicsOverPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

// Items 11 and 12 are consumables (label 1), 21 a hero chip (label 2), 31 a degree material
// (label 3); item 99 has no static record.
void setItems(Harness& h) {
  setTable(h, "item",
           "id\tlabel\tname\tintro\ticonId\n11\t1\t7011\t7111\tpotion\n12\t1\t7012\t7112\telixir\n"
           "21\t2\t7021\t7121\tchip\n31\t3\t7031\t7131\tcrest\n");
  // The name and intro columns hold text ids, not text. Item 11 is the one whose two ids are given
  // a text here, so name and introduction are checked on it.
  h.host().texts().texts[7011] = "Potion";
  h.host().texts().texts[7111] = "Heals";
}

using Item = BackpackManager::Item;

}  // namespace

TEST(BackpackManager, GroupsItemsByLabelAndAnswersByKindAndPosition) {
  Harness h;
  setItems(h);
  BackpackManager& backpack = BackpackManager_getModule();
  // The batch arrives out of label order, with 21 ahead of 11, so the positions below show the
  // grouping and not the order of arrival.
  backpack.addItems({{21, 1}, {11, 5}, {99, 3}, {31, 2}, {12, 0}});
  EXPECT_EQ(backpack.getItemNumsByAllType(), 4) << "the item without a record is dropped";
  EXPECT_EQ(backpack.getItemNumsByType(BackpackManager::itemTypeAll), 4);
  EXPECT_EQ(backpack.getItemNumsByType(1), 2) << "an item counted 0 still counts";
  EXPECT_EQ(backpack.getItemNumsByType(4), 0);
  // A label without items has no list at all, so a caller must check for null before walking it.
  EXPECT_EQ(backpack.getItemsByType(4), nullptr);

  // Positions count from 1, kind 0 walks all labels, and id 0 means there is no such item.
  // Position 3 of kind 0 is 21, because label 1 holds 11 and 12 and the third item is the first of
  // label 2. Position 3 of kind 1 is past the end and gives 0.
  struct Case {
    int index, kind, id;
  };
  // The walk goes up by label, and within a label in the order of arrival.
  for (Case c : {Case{1, 0, 11}, Case{2, 0, 12}, Case{3, 0, 21}, Case{4, 0, 31}, Case{5, 0, 0}, Case{0, 0, 0},
                 Case{1, 1, 11}, Case{2, 1, 12}, Case{3, 1, 0}, Case{1, 3, 31}, Case{1, 7, 0}}) {
    EXPECT_EQ(backpack.getItemId(c.index, c.kind), c.id) << c.index << " of kind " << c.kind;
  }
  EXPECT_EQ(backpack.getItemNums(11), 5);
  EXPECT_EQ(backpack.getItemNums(99), 0);
  EXPECT_EQ(backpack.getItemName(11), "Potion");
  EXPECT_EQ(backpack.getItemIntroduction(11), "Heals");
  // The path is built from the record's iconId, here chip, and not from the item id.
  EXPECT_EQ(backpack.getItemIconPath(21), "icon/chip.png");
  // An item without a record gives nullopt rather than an empty string, while its count above is a
  // plain 0.
  EXPECT_EQ(backpack.getItemName(99), std::nullopt);
  EXPECT_EQ(backpack.getItemIconPath(99), std::nullopt);
}

TEST(BackpackManager, TheItemUpdateAnswerSetsTheCountOrAddsTheItem) {
  Harness h;
  setItems(h);
  BackpackManager& backpack = BackpackManager_getModule();  // binds the answer
  backpack.addItem({11, 5});
  h.deliver(_MSG_RESP_UPDATE_ITEM, encodeHostResponse(MSG_RESP_UPDATE_ITEM{.BaseID = 11, .Num = 9}));
  // The answer carries the new total, not a difference: 5 becomes 9, not 14.
  EXPECT_EQ(backpack.getItemNums(11), 9);
  EXPECT_EQ(backpack.getItemNumsByAllType(), 1);
  h.deliver(_MSG_RESP_UPDATE_ITEM, encodeHostResponse(MSG_RESP_UPDATE_ITEM{.BaseID = 21, .Num = 2}));
  EXPECT_EQ(backpack.getItemNums(21), 2);
  ASSERT_NE(backpack.getItemsByType(2), nullptr);
  // An item without static data is never added, and a short answer changes nothing.
  h.deliver(_MSG_RESP_UPDATE_ITEM, encodeHostResponse(MSG_RESP_UPDATE_ITEM{.BaseID = 99, .Num = 4}));
  h.deliver(_MSG_RESP_UPDATE_ITEM, {0x0B, 0x00, 0x01});
  // Still items 11 and 21: neither the unknown item nor the three-byte answer left a trace.
  EXPECT_EQ(backpack.getItemNumsByAllType(), 2);
  EXPECT_EQ(backpack.getItemNums(11), 9);
  EXPECT_TRUE(h.logged("an item update that cannot be read"));
}

namespace {

constexpr const char* kGrid = "BackpackGridPanel";
constexpr const char* kList = "backpackBGLayout.itemGirdListView";

// Rows count from 0 and columns from 1, so a button shows item row * 4 + column of the tab: row 1,
// column 3 is the seventh.
std::string gridButton(int row, int column) {
  return std::string(kList) + ".cell[" + std::to_string(row) + "].grid_" + std::to_string(column) + "Button";
}

// Six consumables and one hero chip in the host's item store.
struct Grid {
  Harness h;
  Grid() {
    setItems(h);
    auto& items = h.host().items();
    // The count is ten times the id and the intro names the id, so the details of one item cannot
    // pass for another's. Items 13 to 16 have no static record, and the grid lists them all the
    // same.
    for (int id : {11, 12, 13, 14, 15, 16}) items.held.push_back({id, EItemType_Consumables, id * 10, "intro " + std::to_string(id)});
    items.held.push_back({21, EItemType_HeroChip, 3, "a chip"});
    items.names[{ItemType::prop, 11}] = "Potion";
    items.names[{ItemType::prop, 21}] = "Chip";
    // The panel opens after the store is filled, so its first painting already has the items.
    BackpackGridPanel_getModule().show(true);
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.widget(kGrid, path); }
  int rows() { return widget(kList)->getCellNums(); }
};

}  // namespace

TEST(BackpackGridPanel, EachTabListsItsItemsInRowsOfFourAndShowsTheFirstItem) {
  Grid t;
  struct Case {
    const char* tab;
    int rows;
    const char* firstName;
  };
  // Seven items in all and six consumables both need two rows of four, and the single chip needs
  // one. The equipment tab has no items, so it has no rows, and a null firstName marks that case.
  for (Case c : {Case{"allItemButton", 2, "Potion"}, Case{"consumAbleButton", 2, "Potion"},
                 Case{"heroDebrisButton", 1, "Chip"}, Case{"heroEquipButton", 0, nullptr}}) {
    ASSERT_TRUE(t.h.tap(kGrid, c.tab)) << c.tab;
    EXPECT_EQ(t.rows(), c.rows) << c.tab;
    if (c.firstName) {
      EXPECT_TRUE(t.widget("itemProperLayout")->isVisible()) << c.tab;
      EXPECT_EQ(t.widget("itemProperLayout.nameText")->getText(), c.firstName) << c.tab;
    } else {
      EXPECT_FALSE(t.widget("itemProperLayout")->isVisible()) << "no items, no details";
    }
  }
  // The loop ended on the empty equipment tab, so go back to the full list before looking at its
  // rows.
  ASSERT_TRUE(t.h.tap(kGrid, "allItemButton"));
  // Row 1 holds items 5 to 7; its last button stays empty with tag 0.
  EXPECT_EQ(t.widget(gridButton(1, 1))->getTag(), 15);
  EXPECT_EQ(t.widget(gridButton(1, 3))->getTag(), 21);
  EXPECT_EQ(t.widget(gridButton(1, 4))->getTag(), 0);
  EXPECT_TRUE(t.widget(gridButton(1, 4))->isVisible());
  EXPECT_TRUE(t.h.exists(kGrid, gridButton(1, 3) + ".icon"));
  EXPECT_FALSE(t.h.exists(kGrid, gridButton(1, 4) + ".icon"));
}

TEST(BackpackGridPanel, AGridButtonShowsItsItemAndAnEmptyOneNothing) {
  Grid t;
  ASSERT_TRUE(t.h.tap(kGrid, gridButton(1, 3)));
  EXPECT_EQ(t.widget("itemProperLayout.nameText")->getText(), "Chip");
  EXPECT_EQ(t.widget("itemProperLayout.numberText")->getText(), "3");
  EXPECT_EQ(t.widget("itemProperLayout.itemDecText")->getText(), "a chip");
  // A tap on a button with tag 0 does not clear the details: the chip shown by the tap before
  // stays.
  ASSERT_TRUE(t.h.tap(kGrid, gridButton(1, 4)));
  EXPECT_EQ(t.widget("itemProperLayout.nameText")->getText(), "Chip");
  // Repainting a row replaces its icons rather than stacking them.
  ASSERT_TRUE(t.h.tap(kGrid, "heroDebrisButton"));
  // Row 0 is reused for the new tab: its first button goes from item 11 to the chip, and its
  // second, which had item 12, must lose both tag and icon.
  EXPECT_EQ(t.widget(gridButton(0, 1))->getTag(), 21);
  EXPECT_EQ(t.widget(gridButton(0, 2))->getTag(), 0);
  EXPECT_FALSE(t.h.exists(kGrid, gridButton(0, 2) + ".icon"));
  ASSERT_TRUE(t.h.tap(kGrid, "closeButton"));
  EXPECT_FALSE(t.h.shown(kGrid));
}

namespace {

constexpr const char* kSummary = "BackpackPanel";

std::string iconButton(int n) { return "layout.iconButton" + std::to_string(n); }

// A relic with fixed rewards in all four slots (two of type 1) and a random reward of type 5.
RelicRecord relic(int64_t probeEnd) {
  RelicRecord r;
  r.ProbeEndTime = probeEnd;
  // Type 1 sits in slots 0 and 2, so a sum over both, 100 + 50, can be told from a single slot.
  // The random reward's type 5 appears in no fixed slot and therefore gets an entry of its own.
  r.Reward[0] = HostRewardRecord{.Type = 1, .Num = 100};
  r.Reward[1] = HostRewardRecord{.Type = 2, .Num = 20};
  r.Reward[2] = HostRewardRecord{.Type = 1, .Num = 50};
  r.Reward[3] = HostRewardRecord{.Type = 3, .Num = 7};
  r.RadomReward = HostRewardRecord{.Type = 5, .Num = 9};
  return r;
}

}  // namespace

TEST(BackpackPanel, SumsOneFixedRewardPerPeriodUpToTheSlotsHeldAndTheRandomRewardOnceTheProbeEnded) {
  Harness h;
  // The probe ends used below are set against this clock: 2000 is still ahead, 1000 is just
  // reached and counts as ended, and 900 is past.
  h.host().player().serverTime = 1000;
  RelicsOverPanel& relics = RelicsOverPanel_getModule();
  struct Case {
    int periods;
    int64_t probeEnd;
    // Maps a reward type to its summed amount; types that earned nothing have no entry.
    std::map<int, uint64_t> totals;
  };
  // Three periods take slots 0 to 2: 100 and 50 of type 1 make 150, and type 2 gives 20. With the
  // probe's end at 2000 the random reward is left out. A negative period count behaves like 0.
  const std::vector<Case> cases = {
      {0, 2000, {}},
      {0, 1000, {{5, 9}}},
      {1, 2000, {{1, 100}}},
      {3, 2000, {{1, 150}, {2, 20}}},
      // More periods than the record holds rewards: each slot counts once.
      {9, 900, {{1, 150}, {2, 20}, {3, 7}, {5, 9}}},
      {-2, 2000, {}},
  };
  for (const Case& c : cases) {
    relics.setRelicInfo(relic(c.probeEnd));
    relics.multiple = c.periods;
    // The totals come from a static method, so they can be checked before the panel is ever
    // opened.
    EXPECT_EQ(BackpackPanel::rewardTotals(), c.totals) << c.periods;
  }

  relics.setRelicInfo(relic(900));
  relics.multiple = 9;
  BackpackPanel_getModule().show(true);
  ASSERT_TRUE(h.shown(kSummary));
  // The four types fill the buttons in ascending order: 1, 2, 3, 5. Button 4 therefore shows the
  // random reward's 9.
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(h.widget(kSummary, iconButton(n))->isVisible()) << n;
  EXPECT_EQ(h.widget(kSummary, iconButton(1) + ".texBMFont")->getText(), "150");
  EXPECT_EQ(h.widget(kSummary, iconButton(4) + ".texBMFont")->getText(), "9");

  relics.multiple = 1;
  // Close and reopen so that the panel paints the new period count. The totals are now 100 of type
  // 1 and 9 of type 5, which fill two buttons, and the two left over from the first opening must
  // be hidden again.
  BackpackPanel_getModule().show(false);
  BackpackPanel_getModule().show(true);
  EXPECT_TRUE(h.widget(kSummary, iconButton(1))->isVisible());
  EXPECT_EQ(h.widget(kSummary, iconButton(1) + ".texBMFont")->getText(), "100");
  EXPECT_TRUE(h.widget(kSummary, iconButton(2))->isVisible()) << "the random reward of the ended probe";
  EXPECT_FALSE(h.widget(kSummary, iconButton(3))->isVisible());

  ASSERT_TRUE(h.tap(kSummary, "receiveButton"));
  EXPECT_EQ(sentRecords<MSG_REQUEST_RELIC_OBTAIN_REWARD>(h.net()).size(), 1u);
  ASSERT_TRUE(h.tap(kSummary, "closeButton"));
  EXPECT_FALSE(h.shown(kSummary));
}

// The probe's end, or the server clock, at an end of the wire's range: the random reward
// counts once the end is not ahead.
TEST(BackpackPanel, TheRandomRewardHoldsAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    Harness h;
    h.host().player().serverTime = c.now;
    RelicsOverPanel_getModule().setRelicInfo(relic(c.time));
    // With no periods the fixed rewards drop out, and the totals show the random reward or
    // nothing.
    RelicsOverPanel_getModule().multiple = 0;
    // A shownLeft of 0 marks the cases whose end is not ahead of the clock.
    const std::map<int, uint64_t> expected = c.shownLeft == 0 ? std::map<int, uint64_t>{{5, 9}} : std::map<int, uint64_t>{};
    EXPECT_EQ(BackpackPanel::rewardTotals(), expected);
  }
}

TEST(BackpackPanel, WithoutARelicShowsNoReward) {
  Harness h;
  // This needs RelicsOverPanel to hold no relic at this point, so one set by an earlier test must
  // not carry over.
  BackpackPanel_getModule().show(true);
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(h.widget(kSummary, iconButton(n))->isVisible()) << n;
  EXPECT_TRUE(h.logged("no relic"));
}

TEST(ItemInfoPanel, ShowsAboveEverythingAndMovesUnderANewParentOnlyWhenGiven) {
  Harness h;
  h.defineLayout("Host", {{"anchor", WidgetKind::Node}, {"other", WidgetKind::Node}});
  PanelRef host = PanelsManager::instance().createPanel("Host", false);
  WidgetRef anchor = host->getQZChildByName("anchor");
  WidgetRef other = host->getQZChildByName("other");
  anchor->setPosition(100, 200);
  other->setPosition(300, 0);

  ItemInfoPanel& tip = ItemInfoPanel_getModule();
  tip.showByString("Strike", "Hits hard");
  ASSERT_TRUE(h.shown("ItemInfoPanel"));
  EXPECT_EQ(h.panel("ItemInfoPanel")->zOrder(), ItemInfoPanel::kZOrder);
  EXPECT_EQ(h.widget("ItemInfoPanel", "itemInfoBGSprite.itemNameTextBMFont")->getText(), "Strike");
  EXPECT_EQ(h.widget("ItemInfoPanel", "itemInfoBGSprite.itemInfoTextBMFont")->getText(), "Hits hard");

  // Without a parent the coordinates are used as they are.
  tip.setPosition(10, 20);
  EXPECT_FALSE(tip.parent());
  EXPECT_EQ(h.widget("ItemInfoPanel", "itemInfoBGSprite")->getPositionX(), 10);
  tip.setPosition(10, 20, anchor);
  EXPECT_TRUE(tip.parent() == anchor);
  // With a parent the same numbers are a point in the parent's own space, and the tip is placed at
  // the matching world position.
  const Point underAnchor = anchor->convertToWorldSpace({10, 20});
  EXPECT_EQ(h.widget("ItemInfoPanel", "itemInfoBGSprite")->getPositionX(), underAnchor.x);
  EXPECT_EQ(h.widget("ItemInfoPanel", "itemInfoBGSprite")->getPositionY(), underAnchor.y);
  tip.setPosition(0, 0);
  EXPECT_TRUE(tip.parent() == anchor) << "without a parent the tip keeps its own";
  EXPECT_EQ(h.widget("ItemInfoPanel", "itemInfoBGSprite")->getPositionX(), anchor->convertToWorldSpace({0, 0}).x);

  ASSERT_TRUE(h.tap("ItemInfoPanel", "closeButton"));
  EXPECT_FALSE(h.shown("ItemInfoPanel"));
}
