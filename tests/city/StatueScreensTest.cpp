/*
 * Drives the statue choice screen, the slot screen and the city's recycle menu on a headless host,
 * and checks what they show, what they send and how they take the server's answers. Game state is
 * not written into tables by hand but brought about as in play: a create request goes out, then
 * encoded replies are delivered that create, finish and place the statue. That order matters,
 * because the replies carry a result code or a slot but no statue id. After the setup a test taps
 * widgets by layout path, then reads back labels, pictures, toasts and the records sent. The
 * toasts pile up over a whole test, so later expectations count the earlier ones too.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/UI/BuildingInfoPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/MainPanel.h"
#include "src/UI/StatueBuildPanel.h"
#include "src/UI/StatuePanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

// The module is fetched at each call and not held, so no reference outlives the fixture, which
// several tests build anew for each case of a loop.
StatuePanel& choice() { return StatuePanel_getModule(); }
StatueBuildPanel& slots() { return StatueBuildPanel_getModule(); }

// Statues 1001 and 1002 on page 1 (keys 100101, 100201) and 1003 on page 2; each costs 40 of
// crystal kind 2, takes 5 energy and an hour, and is recycled for 20 of kind 2. 1002 has no
// level record.
struct Statues {
  // Filled by the constructor below, so the tables and texts are in place before a test touches
  // any screen.
  Harness h;
  Statues() {
    // Tab-separated, with the field names on the first line. The second column is a text id; 5002
    // has no text below, and no test expects statue 1002's name.
    setTable(h, "build", "id\tname\n1001\t5001\n1002\t5002\n1003\t5003\n");
    // Costs and returns read as resource type, kind, amount: 13,2,40 is 40 of kind 2. In vecValue1
    // the second number is the bonus in hundredths of a percent, so 250 shows as 2.5%. The row of
    // 1003 has its own figures: 60 seconds, 7 energy, 10 of kind 4 to build and 5 of kind 4 back.
    setTable(h, "buildLvl",
             "id\tlevel\ttime\tenergy\tarmaturePath\tvecConsume{resourceType,subType,nums}\t"
             "staRecoveWard{resourceType,subType,nums}\tvecValue1{resourceType,nums}\n"
             "1001\t1\t3600\t5\tarmature/statue1001.ExportJson\t13,2,40\t13,2,20\t1,250\n"
             "1003\t1\t60\t7\tarmature/statue1003.ExportJson\t13,4,10\t13,4,5\t1,100\n");
    // The ids here are keys, a statue id times 100 plus 1, and the type is the page: 100301 puts
    // statue 1003 on page 2.
    setTable(h, "statueType", "id\ttype\n100101\t1\n100201\t1\n100301\t2\n");
    // Each id that a test can meet has a different text, so the words on a label or toast tell
    // which id the screen looked up. The two templates take their arguments in the order amount,
    // crystal, energy, with the statue's name last in the first one.
    h.host().texts().texts = {
        {5001, "Life statue"}, {5003, "Cool statue"}, {30155, "Ruby"}, {30157, "Amber"}, {30176, "Life"},
        {30153, "Build for %d %s and %d energy: %s?"}, {30194, "Recycle for %d %s (%d energy)?"},
        {30004, "Not now"}, {30006, "Refused"}, {30073, "Speed-up failed"}, {30190, "Two"}, {30003, "Five"},
        {50018, "Crystals held"}};
  }
  // The path is dotted from the layout's root and list cells are written as cell[0]. It must name
  // an existing widget, since the pointer is used at once.
  std::string text(const std::string& layout, const std::string& path) { return h.widget(layout, path)->getText(); }
  // Tells the widget's state within its panel, not whether the panel is on screen: CreateAnswers
  // finds a visible label in a slot screen that is not shown. Ask the harness's shown() for the
  // panel itself.
  bool visible(const std::string& layout, const std::string& path) { return h.widget(layout, path)->isVisible(); }
  std::string confirmText() { return text("ConfirmPanel", "buildingText"); }
  // Copies every toast kept since the harness was built. Nothing here clears them, so a test
  // compares the full list or its size.
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  // A statue as the server's answers leave it: created (the host reads which from the request),
  // built at once unless `building`, and placed in slot `pos` (0: left unplaced).
  void statue(int statueId, bool building, int pos) {
    // Has to be sent before the reply below is delivered, as that reply holds a result code and
    // nothing to tell 1001 from 1003.
    NetWorker::instance().SendMsg(HostRequestRecord{MSG_REQUEST_STATUE_CREATE{.BaseID = static_cast<uint16_t>(statueId)}});
    h.deliver(_MSG_RESP_STATUE_CREATE, encodeHostResponse(StatueRetReply{0}));
    // Code 0 in the speed-up reply ends the build at once. Without it the statue is left with its
    // countdown running.
    if (!building) h.deliver(_MSG_RESP_STATUE_CREATE_SPEEDUP, encodeHostResponse(StatueRetReply{0}));
    // The reply names a slot and no statue, so it settles the one statue that is still unplaced.
    if (pos > 0) h.deliver(_MSG_RESP_STATUE_PLACE, encodeHostResponse(StatuePosReply{static_cast<uint8_t>(pos)}));
    h.net().clearSent();  // what a test then sees sent is its own
  }
  // The unplaced statue 1001, a bonus of 2.5% life, built or still building; as one statue is
  // unplaced at a time, the placed ones come first.
  void unplaced(bool building) { statue(1001, building, 0); }
  // Needs a slot of 1 or more: with 0 the place reply above is skipped and the statue stays
  // unplaced.
  void placed(int pos, int statueId) { statue(statueId, false, pos); }
};

}  // namespace

// A statue's hundred starts at 1 and ends with the round number: (101 - 1) / 100 = 1 and (100101 -
// 1) / 100 = 1001, while key 100 still gives 0. Zero and negative keys give 0 too, not a negative
// id.
TEST(StatueScreens, KeyStandsForTheStatueOfItsHundred) {
  struct Case {
    int key, statue;
  };
  for (const Case& c : {Case{1, 0}, Case{100, 0}, Case{101, 1}, Case{201, 2}, Case{100101, 1001}, Case{0, 0}, Case{-150, 0}}) {
    EXPECT_EQ(StatuePanel::statueIdOfKey(c.key), c.statue) << c.key;
  }
  Statues s;
  // A page takes the rows whose type is its number and turns their keys into statue ids. 1002 is
  // listed although it has no level record, so the screen has to cope with it.
  EXPECT_EQ(StatuePanel::statuesOfPage(1), (std::vector<int>{1001, 1002}));
  // No row has type 3, and a page without statues is an empty list.
  EXPECT_EQ(StatuePanel::statuesOfPage(3), std::vector<int>{});
}

// Kind and property 0 have no word and give an empty string rather than some text of a
// neighbouring id.
TEST(StatueScreens, WordsAndBonusText) {
  Statues s;
  EXPECT_EQ(StatueBuildPanel::switchStatueRwardWord(2), "Ruby");
  EXPECT_EQ(StatueBuildPanel::switchStatueRwardWord(0), "");
  EXPECT_EQ(StatueBuildPanel::switchStatueProperWord(0), "");
  struct Case {
    int value;
    std::string shown;
  };
  // The value is divided by 100 and zeros at the end are dropped: 250 gives 2.5 and 200 gives 2,
  // but 205 keeps its inner zero as 2.05, and 5 needs one put in as 0.05.
  for (const Case& c : {Case{250, "Life+2.5%"}, Case{200, "Life+2%"}, Case{205, "Life+2.05%"}, Case{5, "Life+0.05%"}}) {
    EXPECT_EQ(StatueBuildPanel::bonusText(1, c.value), c.shown);
  }
}

TEST(StatueScreens, ChoiceListsThePageAndConfirmsTheCostBeforeCreating) {
  Statues s;
  server_sends::sendCurrencies(s.h, {{1, 3}, {2, 50}, {4, 9}});
  // Placed before the screen opens, so the header has something to count: one slot of three used,
  // and the 7 energy of 1003 rather than the 5 of the statues listed.
  s.placed(1, 1003);
  choice().show(true);
  EXPECT_EQ(s.text("StatuePanel", "downLayout.templeNumTextBMFont"), "1/3");
  EXPECT_EQ(s.text("StatuePanel", "downLayout.energyLayout.energyNumTextBMFont"), "7") << "the placed statue's energy";
  EXPECT_EQ(s.text("StatuePanel", "downLayout.crystalhaveTextBMFont"), "Crystals held");
  // On page 1 the second box belongs to crystal kind 2, of which 50 were sent above.
  EXPECT_EQ(s.text("StatuePanel", "downLayout.srystalLayout_2.crystalNumTextBMFont"), "50");
  EXPECT_EQ(s.h.widget("StatuePanel", "downLayout.srystalLayout_2.crystalIconSprite")->getTexture(),
            "icon/resource/currency_2_small.png");
  // Asserted, because the cell paths below need the cells to exist. Both statues of page 1 get
  // one, the second without a level record.
  ASSERT_EQ(s.h.widget("StatuePanel", "statueListView")->getCellNums(), 2);
  const std::string cell = "statueListView.cell[0].lowButton";
  // A filled cell carries its statue's id as the tag; a cell that could not be filled keeps 0.
  EXPECT_EQ(s.h.widget("StatuePanel", cell)->getTag(), 1001);
  EXPECT_EQ(s.text("StatuePanel", cell + ".labelStatueName"), "Life statue");
  EXPECT_EQ(s.text("StatuePanel", cell + ".labelenergy"), "5");
  EXPECT_EQ(s.text("StatuePanel", cell + ".labelcrystalNum"), "40");
  EXPECT_EQ(s.h.widget("StatuePanel", cell + ".crystalImage")->getTexture(), "icon/resource/currency_2_small.png");
  // Statue 1002 has no level record to take an armature from, so 1001's is the last one played.
  EXPECT_EQ(s.h.host().armatures().played.back().exportFile, "armature/statue1001.ExportJson");
  // The cell drawn again keeps one statue.
  const size_t children = s.h.widget("StatuePanel", cell)->childCount();
  // Rows count from 0. An equal number of children afterwards shows that the redraw did not stack
  // a second animation on the first.
  choice().refreshCell(0);
  EXPECT_EQ(s.h.widget("StatuePanel", cell)->childCount(), children);
  EXPECT_TRUE(s.h.widget("StatuePanel", cell)->getChildByTag(StatuePanel::kAnimationTag));

  // The tap only selects the statue and asks. The request leaves when the player confirms, which
  // is why nothing is looked for among the sent records before that.
  s.h.tap("StatuePanel", cell);
  EXPECT_EQ(choice().curStatueID, 1001);
  EXPECT_EQ(s.confirmText(), "Build for 40 Ruby and 5 energy: Life statue?");
  s.h.tap("ConfirmPanel", "confirmButton");
  const auto sent = sentRecords<MSG_REQUEST_STATUE_CREATE>(s.h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first.BaseID, 1001);
  // A new statue has no slot yet. It gets one later through the place request, so 0 goes out here.
  EXPECT_EQ(sent[0].first.Pos, 0);
  EXPECT_FALSE(s.h.shown("ConfirmPanel"));
}

// Cell 1 is statue 1002's. Its cost and energy are unknown, so a tap on it must not open a confirm
// panel with made-up numbers.
TEST(StatueScreens, StatueWithoutLevelRecordLeavesItsCellAndDoesNothing) {
  Statues s;
  choice().show(true);
  const std::string cell = "statueListView.cell[1].lowButton";
  EXPECT_EQ(s.h.widget("StatuePanel", cell)->getTag(), 0) << "left unfilled";
  s.h.tap("StatuePanel", cell);
  EXPECT_FALSE(s.h.shown("ConfirmPanel"));
}

TEST(StatueScreens, TabsChangeThePageOnlyWhenItIsAnother) {
  Statues s;
  // Kind 4 is the first crystal of page 2, so box 1 is expected to show it with this count once
  // the tab has changed.
  server_sends::sendCurrencies(s.h, {{4, 6}});
  choice().show(true);
  // Kept over both taps: the same list widget is filled again, going from two cells to one.
  auto list = s.h.widget("StatuePanel", "statueListView");
  s.h.tap("StatuePanel", "statueButton_1_2");
  EXPECT_EQ(list->getCellNums(), 2) << "the current page stays as it is";
  s.h.tap("StatuePanel", "statueButton_2_2");
  EXPECT_EQ(choice().curPage, 2);
  EXPECT_EQ(list->getCellNums(), 1);
  EXPECT_EQ(s.h.widget("StatuePanel", "statueListView.cell[0].lowButton")->getTag(), 1003);
  // Of a tab's two buttons the one ending in 2 is tapped, and the one ending in 1 shows while its
  // page is the current one.
  EXPECT_TRUE(s.visible("StatuePanel", "statueButton_2_1"));
  EXPECT_FALSE(s.visible("StatuePanel", "statueButton_1_1"));
  EXPECT_EQ(s.h.widget("StatuePanel", "downLayout.srystalLayout_1.crystalIconSprite")->getTexture(),
            "icon/resource/currency_4_small.png");
  EXPECT_EQ(s.text("StatuePanel", "downLayout.srystalLayout_1.crystalNumTextBMFont"), "6");
}

// Code 0 trades the choice screen for the slot screen. The other codes leave the player where he
// was, with a toast if the code has one; 7 has none and passes silently.
TEST(StatueScreens, CreateAnswers) {
  struct Case {
    uint8_t ret;
    std::vector<std::string> toasts;
    bool slotScreen;
  };
  const std::vector<Case> cases = {{0, {}, true},          {1, {"Not now"}, false}, {2, {"Two"}, false},
                                   {5, {"Five"}, false},   {255, {"Refused"}, false}, {7, {}, false}};
  for (const Case& c : cases) {
    // Cast to int because a uint8_t would be printed as a character.
    SCOPED_TRACE(int(c.ret));
    Statues s;
    choice().show(true);
    server_sends::sendCurrencies(s.h, {{11, 4}});  // the slot screen's crystals follow
    // Delivered without a create request before it: what counts here is how the screens react, not
    // which statue was made.
    s.h.deliver(_MSG_RESP_STATUE_CREATE, encodeHostResponse(StatueRetReply{c.ret}));
    EXPECT_EQ(s.toasts(), c.toasts);
    EXPECT_EQ(s.h.shown("StatueBuildPanel"), c.slotScreen);
    EXPECT_EQ(s.h.shown("StatuePanel"), !c.slotScreen);
    // Kind 11 is the middle one of the group 10 to 12, the only group held, so it lands in box 2.
    // This is checked for the refusals too, where the slot screen is filled without being on
    // screen.
    EXPECT_TRUE(s.visible("StatueBuildPanel", "downLayout.srystalLayout_2.crystalNumTextBMFont"));
    EXPECT_EQ(s.text("StatueBuildPanel", "downLayout.srystalLayout_2.crystalNumTextBMFont"), "4");
  }
}

// The kinds come in groups of three: 1 to 3, 4 to 6 and so on. One crystal held brings in its
// whole group, and the groups are packed from box 1 without gaps. With kinds 1 and 8 held, boxes 1
// to 3 show kinds 1 to 3 and boxes 4 to 6 show 7 to 9.
TEST(StatueScreens, CrystalGroupsWithAnyHeldMoveIntoTheFirstBoxes) {
  struct Case {
    std::map<int, int> held;
    std::vector<std::pair<int, std::string>> boxes;  // kind shown, count, from box 1
  };
  const std::vector<Case> cases = {
      {{{2, 5}}, {{1, "0"}, {2, "5"}, {3, "0"}}},
      {{{10, 1}, {12, 2}}, {{10, "1"}, {11, "0"}, {12, "2"}}},
      {{{1, 1}, {8, 3}}, {{1, "1"}, {2, "0"}, {3, "0"}, {7, "0"}, {8, "3"}, {9, "0"}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    Statues s;
    server_sends::sendCurrencies(s.h, c.held);
    slots().refreshCystalInfo();
    // Runs over all the boxes, not just those in use, so that a box left visible after the last
    // group is caught.
    for (int box = 1; box <= StatueBuildPanel::kCrystalKinds; ++box) {
      SCOPED_TRACE(box);
      const std::string path = "downLayout.srystalLayout_" + std::to_string(box);
      const bool used = box <= static_cast<int>(c.boxes.size());
      EXPECT_EQ(s.visible("StatueBuildPanel", path), used);
      // A hidden box has no entry in the expected list, so going on would read past its end.
      if (!used) continue;
      const auto& [kind, count] = c.boxes[static_cast<size_t>(box - 1)];
      EXPECT_EQ(s.text("StatueBuildPanel", path + ".crystalNumTextBMFont"), count);
      EXPECT_EQ(s.h.widget("StatueBuildPanel", path + ".crystalIconSprite")->getTexture(),
                "icon/resource/currency_" + std::to_string(kind) + "_small.png");
    }
  }
}

TEST(StatueScreens, SlotScreenShowsTheBuildThenTheBuiltStatue) {
  Statues s;
  s.unplaced(true);
  slots().show(true);
  EXPECT_EQ(slots().StatueId, 1001);
  EXPECT_TRUE(s.visible("StatueBuildPanel", "onBuildingLayout"));
  EXPECT_FALSE(s.visible("StatueBuildPanel", "buildOverLayout"));
  // The part for the built statue is filled in while it is still hidden, so it is right as soon as
  // the build ends. The 20 of kind 2 is what recycling gives back.
  EXPECT_EQ(s.text("StatueBuildPanel", "buildOverLayout.onBuildingTextBMFont_1"), "Life+2.5%");
  EXPECT_EQ(s.text("StatueBuildPanel", "buildOverLayout.recyclTextBMFont_1"), "RubyX20");
  // Statue 1001 returns one kind of crystal, so the second line has nothing to show.
  EXPECT_FALSE(s.visible("StatueBuildPanel", "buildOverLayout.recyclTextBMFont_2"));
  // Asserted because back() must not be called on an empty list.
  ASSERT_FALSE(s.h.host().buildingArmatures().pictures.empty());
  EXPECT_EQ(s.h.host().buildingArmatures().pictures.back()->getName(), "buildingArmature1001");
  EXPECT_TRUE(s.h.host().buildingArmatures().pictures.back()->getParent()) << "placed on the screen";
  s.h.frame();
  EXPECT_FALSE(s.text("StatueBuildPanel", "onBuildingLayout.timeTextBMFont_1").empty());

  // A paid finish ends the countdown at once.
  s.h.deliver(_MSG_RESP_STATUE_CREATE_SPEEDUP, encodeHostResponse(StatueRetReply{0}));
  // An end time of 0 marks the build as over, and the two layouts change places with it.
  EXPECT_EQ(s.h.host().buildings().buildings[1001].upgradeEndTime, 0);
  EXPECT_TRUE(s.visible("StatueBuildPanel", "buildOverLayout"));
  EXPECT_FALSE(s.visible("StatueBuildPanel", "onBuildingLayout"));
  // The list holds this toast alone, so the successful speed-up before it was silent.
  s.h.deliver(_MSG_RESP_STATUE_CREATE_SPEEDUP, encodeHostResponse(StatueRetReply{1}));
  EXPECT_EQ(s.toasts(), std::vector<std::string>{"Speed-up failed"});
}

TEST(StatueScreens, SpeedUpNeedsARunningBuild) {
  Statues s;
  s.unplaced(true);
  slots().show(true);
  // The build takes 3600 seconds from server time 0, so exactly none are left and there is nothing
  // to pay for.
  s.h.host().player().serverTime = 3600;  // the hour's build ended before the next frame
  s.h.tap("StatueBuildPanel", "onBuildingLayout.speedButton");
  EXPECT_EQ(s.toasts(), std::vector<std::string>{"Not now"});
  EXPECT_FALSE(s.h.shown("PopupWindowPanel"));
  // With 90 seconds left the same tap opens the offer. The toast counted below is still the one
  // from the first tap.
  s.h.host().player().serverTime = 3600 - 90;
  s.h.tap("StatueBuildPanel", "onBuildingLayout.speedButton");
  EXPECT_EQ(s.toasts().size(), 1u);
  EXPECT_TRUE(s.h.shown("PopupWindowPanel")) << "the paid finish is offered";
}

// The lowest slot not in use is chosen, not the one after the highest: with 1 and 3 taken it is 2.
TEST(StatueScreens, PlaceGoesToTheFirstFreeSlot) {
  struct Case {
    std::vector<int> used;
    std::optional<int> sent;
  };
  for (const Case& c : {Case{{}, 1}, Case{{1, 3}, 2}, Case{{1, 2}, 3}}) {
    Statues s;
    // The same statue id may fill several slots; each placed copy counts towards the number shown.
    for (int pos : c.used) s.placed(pos, 1003);
    s.unplaced(false);
    slots().show(true);
    EXPECT_EQ(s.text("StatueBuildPanel", "downLayout.templeNumTextBMFont"), std::to_string(c.used.size()) + "/3");
    s.h.tap("StatueBuildPanel", "buildOverLayout.putButton");
    const auto sent = sentRecords<MSG_REQUEST_STATUE_PLACE>(s.h.net());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first.Pos, *c.sent);
  }
}

TEST(StatueScreens, ThreePlacedStatuesLeaveNoSlot) {
  Statues s;
  for (int pos : {1, 2, 3}) s.placed(pos, 1003);
  s.unplaced(false);
  slots().show(true);
  EXPECT_EQ(s.text("StatueBuildPanel", "downLayout.templeNumTextBMFont"), "3/3");
  // The label takes the button's place, so with 3/3 no place request can be started from this
  // screen.
  EXPECT_TRUE(s.visible("StatueBuildPanel", "buildOverLayout.labelPutfull"));
  EXPECT_FALSE(s.visible("StatueBuildPanel", "buildOverLayout.putButton"));
}

TEST(StatueScreens, PlaceAndCancelAnswers) {
  Statues s;
  s.unplaced(false);
  slots().show(true);
  // In a place reply 255 stands for a refusal and not for a slot, so the statue stays unplaced and
  // the screen open.
  s.h.deliver(_MSG_RESP_STATUE_PLACE, encodeHostResponse(StatuePosReply{255}));
  EXPECT_EQ(s.toasts(), std::vector<std::string>{"Refused"});
  EXPECT_TRUE(s.h.shown("StatueBuildPanel"));
  s.h.deliver(_MSG_RESP_STATUE_PLACE, encodeHostResponse(StatuePosReply{2}));
  EXPECT_FALSE(s.h.shown("StatueBuildPanel"));

  // The first statue now sits in slot 2, which leaves room for another unplaced one.
  s.unplaced(true);
  slots().show(true);
  s.h.tap("StatueBuildPanel", "onBuildingLayout.doNotButton");
  ASSERT_EQ(sentRecords<MSG_REQUEST_STATUE_CREATE_CANCEL>(s.h.net()).size(), 1u);
  // The codes belong to their request: 1 reads "Refused" for a cancel, while the same code gives
  // "Not now" for a create.
  s.h.deliver(_MSG_RESP_STATUE_CREATE_CANCEL, encodeHostResponse(StatueRetReply{1}));
  EXPECT_EQ(s.toasts().back(), "Refused");
  EXPECT_TRUE(s.h.shown("StatueBuildPanel"));
  s.h.deliver(_MSG_RESP_STATUE_CREATE_CANCEL, encodeHostResponse(StatueRetReply{0}));
  EXPECT_FALSE(s.h.shown("StatueBuildPanel"));
  EXPECT_TRUE(s.h.shown("StatuePanel"));
  s.h.deliver(_MSG_RESP_STATUE_PLACE, std::vector<uint8_t>{});  // short: ignored
  // An empty body lacks the slot byte. It must be dropped with this log line and not be read as
  // slot 0.
  EXPECT_TRUE(s.h.logged("short statue place reply"));
}

TEST(StatueScreens, SlotScreenRecycleAnswerComesThroughTheCity) {
  Statues s;
  MainPanel_getModule();  // the city, loaded with the home screen, owns the recycle answer
  s.placed(1, 1003);
  s.unplaced(false);
  slots().show(true);
  // Asserted first because the next line reads through the pointer.
  ASSERT_NE(s.h.net().binding(_MSG_RESP_STATUE_PICKUP), nullptr);
  EXPECT_EQ(s.h.net().binding(_MSG_RESP_STATUE_PICKUP)->name, "MainPanel_NetCallback");
  s.h.tap("StatueBuildPanel", "buildOverLayout.recyclButton");
  EXPECT_EQ(s.confirmText(), "Recycle for 20 Ruby (5 energy)?");
  s.h.tap("ConfirmPanel", "confirmButton");
  const auto sent = sentRecords<MSG_REQUEST_STATUE_PICKUP>(s.h.net());
  ASSERT_EQ(sent.size(), 1u);
  // Slots start at 1, so 0 in a pickup request means the statue that has not been placed.
  EXPECT_EQ(sent[0].first.Pos, 0);
  // The screen closes as the request leaves, before an answer has come; the wait for the answer
  // goes on without it.
  EXPECT_FALSE(s.h.shown("StatueBuildPanel"));
  EXPECT_EQ(s.h.net().binding(_MSG_RESP_STATUE_PICKUP)->name, "MainPanel_NetCallback") << "never bound again";

  // A cut answer is none: the screen still waits for the whole one.
  const auto refused = makeFrame(_MSG_RESP_STATUE_PICKUP, encodeHostResponse(StatuePosReply{255}));
  // If one of the cut copies ended the wait, the whole answer below would find nobody listening
  // and bring no toast.
  for (const auto& cut : cutCopies(refused)) s.h.deliver(cut);
  EXPECT_TRUE(s.toasts().empty());
  server_sends::sendCurrencies(s.h, {{2, 20}});
  s.h.deliver(refused);
  EXPECT_EQ(s.toasts(), std::vector<std::string>{"Refused"}) << "once, from the screen that asked";
  EXPECT_EQ(s.text("StatueBuildPanel", "downLayout.srystalLayout_2.crystalNumTextBMFont"), "20");
  // These are 1003 in slot 1 and the unplaced 1001, which a refusal leaves alone.
  EXPECT_EQ(s.h.host().buildings().statues.size(), 2u) << "the city's statues stay";
  // The answer was the screen's; a later one is not passed to it.
  s.h.deliver(_MSG_RESP_STATUE_PICKUP, encodeHostResponse(StatuePosReply{255}));
  EXPECT_EQ(s.toasts().size(), 1u);
}

TEST(StatueScreens, SlotScreenRecycleUnansweredStopsListening) {
  Statues s;
  // Called for its loading alone: the city has to be there to receive the pickup reply.
  MainPanel_getModule();
  s.unplaced(false);
  slots().show(true);
  s.h.tap("StatueBuildPanel", "buildOverLayout.recyclButton");
  s.h.tap("ConfirmPanel", "confirmButton");
  ASSERT_EQ(sentRecords<MSG_REQUEST_STATUE_PICKUP>(s.h.net()).size(), 1u);
  // One second past the configured limit, so the wait has surely run out by this frame.
  s.h.frame(config().requestTimeoutSeconds + 1);
  EXPECT_EQ(s.toasts().size(), 1u) << "no answer came";

  // Opened again so that a late answer would have a screen to act on. It must neither add a toast
  // nor close the screen.
  slots().show(true);
  s.h.deliver(_MSG_RESP_STATUE_PICKUP, encodeHostResponse(StatuePosReply{255}));
  EXPECT_EQ(s.toasts().size(), 1u) << "a late answer is not the screen's any more";
  EXPECT_TRUE(s.h.shown("StatueBuildPanel"));
}

TEST(StatueScreens, CityRecyclesThePlacedStatueItWasTappedOn) {
  Statues s;
  // Puts the statue's picture in the city, for tapBuilding to hit.
  s.h.host().buildingArmatures().place(1001, 300, 200);
  s.placed(2, 1001);
  MainPanel& city = MainPanel_getModule();
  city.show(true);
  ASSERT_TRUE(s.h.tapBuilding(1001));
  s.h.tap("MainPanel", "infoMenuLayout.statueUndoButton");
  EXPECT_EQ(s.confirmText(), "Recycle for 20 Ruby (5 energy)?");

  s.h.tap("ConfirmPanel", "confirmButton");
  const auto sent = sentRecords<MSG_REQUEST_STATUE_PICKUP>(s.h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first.Pos, 2);
  // The slot is cleared once the request is out, so a second confirm cannot recycle the statue
  // twice.
  EXPECT_EQ(city.curStatuePos, 0);
  city.confirmRecycleStatue();  // no slot any more: nothing more is sent
  EXPECT_EQ(sentRecords<MSG_REQUEST_STATUE_PICKUP>(s.h.net()).size(), 1u);
  // While the answer is on its way the player opens the statue's information.
  ASSERT_TRUE(s.h.tapBuilding(1001));
  ASSERT_TRUE(s.h.tap("MainPanel", "infoMenuLayout.infoButton"));
  ASSERT_TRUE(BuildingInfoPanel_getModule().isVisible());

  // Slot 0 is the unplaced statue's and the city asked about slot 2, so the placed statue must
  // survive this answer.
  s.h.deliver(_MSG_RESP_STATUE_PICKUP, encodeHostResponse(StatuePosReply{0}));  // another screen's
  EXPECT_EQ(s.h.host().buildings().statues.size(), 1u);
  s.h.deliver(_MSG_RESP_STATUE_PICKUP, encodeHostResponse(StatuePosReply{2}));
  EXPECT_TRUE(s.h.host().buildings().statues.empty());
  EXPECT_EQ(s.h.host().buildingArmatures().states.at(1001), 3);
  // The picture goes together with the record, and the information panel opened on the statue
  // closes, as it would otherwise describe one that is gone.
  EXPECT_FALSE(s.h.host().buildingArmatures().layer->findChild("building1001"));
  EXPECT_FALSE(BuildingInfoPanel_getModule().isVisible());
  EXPECT_TRUE(s.toasts().empty());
}

TEST(StatueScreens, CityRecycleRefusedKeepsTheStatue) {
  Statues s;
  s.placed(1, 1001);
  MainPanel& city = MainPanel_getModule();
  city.show(true);
  // Set by hand in place of a tap on the statue and its menu; it must be the slot filled above.
  city.curStatuePos = 1;
  city.confirmRecycleStatue();
  s.h.deliver(_MSG_RESP_STATUE_PICKUP, encodeHostResponse(StatuePosReply{255}));
  EXPECT_EQ(s.toasts(), std::vector<std::string>{"Refused"});
  EXPECT_EQ(s.h.host().buildings().statues.size(), 1u);
  s.h.deliver(_MSG_RESP_STATUE_PICKUP, std::vector<uint8_t>{});
  EXPECT_TRUE(s.h.logged("short statue recycle reply"));
}
