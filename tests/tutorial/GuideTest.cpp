/*
 * Runs the guide overlay over a small test screen and checks what it points at, which touches it
 * lets through and how a step ends. A step is made current, then started; its records in the guide
 * table give, per sub-step, a pointer kind, a target path and texts, and the texts come before the
 * pointer. While a step runs, the city and the map are locked. Whatever ends it, be it a touch
 * elsewhere, a lost target or a record that cannot be shown, has to hide the overlay and free
 * those locks, since the player could otherwise touch nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Globals.h"
#include "src/Msg/LoginMessages.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kOverlay = "GuidePanel";
constexpr const char* kScreen = "TestScreen";
// id is the step and level its sub-step. conType picks the pointer, with 4 a forced click, 1 a
// plain click, 3 a slide and 0 none. ObjectPath names the target, dialog lists text ids or 0, and
// the offsets shift the highlight from the target.
constexpr const char* kRecordHeader = "id\tlevel\tconType\tObjectPath\tdialog\tdialogDir\toffsetX\toffsetY\n";

// A screen with two buttons and a list; a tap on "okButton" advances step 9 from sub-step 1,
// as a screen of the tutorial does.
struct Overlay {
  Harness h{server_sends::playerFromServer()};
  std::vector<std::string> touched;

  // The layout and the callback are defined before the screen is created and shown. The callback
  // holds this, so an Overlay must stay where it was built and not be copied.
  Overlay() {
    h.host().panels().defineLayout(kScreen, [](HeadlessPanel& p) {
      auto ok = p.add("okButton", WidgetKind::Button);
      ok->setPosition(100, 100);
      ok->setContentSize({80, 40});
      auto other = p.add("otherButton", WidgetKind::Button);
      other->setPosition(400, 300);
      other->setContentSize({80, 40});
      auto list = p.add("list", WidgetKind::ListView);
      list->setPosition(600, 100);
      auto cell = std::make_shared<HeadlessWidget>("cell");
      cell->setContentSize({100, 50});
      list->setCellTemplate(cell);
    });
    globals().define<void(WidgetRef, int)>("TestScreen_TouchCallback", [this](WidgetRef widget, int eventType) {
      // Other touch events are ignored, so one tap adds one name to touched and advances the step
      // once.
      if (eventType != 2) return;
      touched.push_back(widget->getName());
      // The pair names the sub-step being finished. It is always 1, so a later tap on the same
      // button cannot finish sub-step 2.
      if (widget->getName() == "okButton") Guide_getModule().nextGuide(E_Guide_Step_CardUp, 1);
    });
    PanelRef screen = PanelsManager::instance().createPanel(kScreen, false);
    // Cells 0, 1 and 2 exist; the tests use 1 as a valid target and 7 as a missing one.
    screen->getQZChildByName("list")->setCellNums(3);
    screen->show(true);
    // Level 30, a name and the bit of step 8 make step 9 the first due one. When a test has step 9
    // left out, the next choice is therefore MainTask.
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) {
      data.Lvl = 30;
      data.Name = "p";
      data.Guide = 1u << (E_Guide_Step_UnlockDefenseTower - 1);
    });
    GuideManager_getModule().initGuideComplete();
  }

  void records(const std::string& rows) { setTable(h, "guide", kRecordHeader + rows); }
  // Sets the step before starting it, the order the real flow uses too. False means that the step
  // could not be shown and has already been given up.
  bool start(int step = E_Guide_Step_CardUp) {
    GuideManager_getModule().setGuideStep(step);
    return Guide_getModule().starGuide(step);
  }
  std::optional<int> step() const { return GuideManager_getModule().getGuideStep(); }
  std::shared_ptr<HeadlessWidget> highlight() { return h.widget(kOverlay, "panelBG.highlight"); }
  // True when the city and the map are both off. EXPECT_FALSE on it therefore shows that at least
  // one of them takes touches again.
  bool cityLocked() { return !h.host().game().mainPanelTouchEnabled && !h.host().game().mapViewEnabled; }
  size_t progressSent() { return sentRequests<Msg_Request_PlayerGuide>(h.net()).size(); }
};

}  // namespace

TEST(Guide, ForcedClickTouchReachesOnlyItsTarget) {
  Overlay o;
  // The button stands at 100, 100 and the offsets are 5 and -5, which puts the highlight at 105,
  // 95.
  o.records("9\t1\t4\tTestScreen.okButton\t0\t1\t5\t-5\n9\t2\t1\tTestScreen.otherButton\t0\t1\t0\t0\n");
  ASSERT_TRUE(o.start());
  EXPECT_TRUE(o.h.shown(kOverlay));
  EXPECT_TRUE(o.cityLocked());
  EXPECT_EQ(o.progressSent(), 1u);
  EXPECT_TRUE(o.highlight()->isVisible());
  EXPECT_FLOAT_EQ(o.highlight()->x(), 105);
  EXPECT_FLOAT_EQ(o.highlight()->y(), 95);

  // Goes to the host directly, because its refusal text tells who took the touch, while the
  // harness's tap gives a plain yes or no.
  const Refusal outside = o.h.host().tap(kScreen, "otherButton");
  ASSERT_TRUE(outside.has_value());
  EXPECT_NE(outside->find("swallowed by the touch listener GuideTouchOneByOne_onBegan"), std::string::npos);
  EXPECT_TRUE(o.touched.empty());
  EXPECT_EQ(o.step(), E_Guide_Step_CardUp);

  ASSERT_TRUE(o.h.tap(kScreen, "okButton"));
  EXPECT_EQ(o.touched, std::vector<std::string>{"okButton"});
  EXPECT_EQ(GuideManager_getModule().getGuideSubStep(), 2);
  EXPECT_TRUE(o.highlight()->isVisible());
  EXPECT_FLOAT_EQ(o.highlight()->x(), 400);
  EXPECT_FLOAT_EQ(o.highlight()->y(), 300);

  // Sub-step 2 is a plain click: a touch elsewhere ends the step and reaches what it touched.
  ASSERT_TRUE(o.h.tap(kScreen, "okButton"));
  EXPECT_EQ(o.step(), std::nullopt);
  EXPECT_FALSE(o.h.shown(kOverlay));
  EXPECT_FALSE(o.cityLocked());
  EXPECT_EQ(o.touched, (std::vector<std::string>{"okButton", "okButton"}));
}

TEST(Guide, StepWhoseTargetCannotBeFoundEndsWithTouchesFree) {
  struct Case {
    const char* name;
    std::string rows;
  };
  // The rows fail for different reasons: the path leads nowhere, the widget is of the wrong kind,
  // a slide has one usable point out of two, or there is neither pointer nor text. The row without
  // a record leaves the table unset.
  const std::vector<Case> cases = {
      {"no record", ""},
      {"no such widget", "9\t1\t4\tTestScreen.missing\t0\t1\t0\t0\n"},
      {"no such panel", "9\t1\t1\tNoScreen.okButton\t0\t1\t0\t0\n"},
      {"no such building", "9\t1\t4\tbuilding.77\t0\t1\t0\t0\n"},
      {"no such island", "9\t1\t4\tworldMap.9999\t0\t1\t0\t0\n"},
      {"a list cell not painted", "9\t1\t4\tListView.TestScreen.list.7\t0\t1\t0\t0\n"},
      {"not a list view", "9\t1\t4\tListView.TestScreen.okButton.0\t0\t1\t0\t0\n"},
      {"slide with one point", "9\t1\t3\tpos.10.10:TestScreen.missing\t0\t1\t0\t0\n"},
      {"no pointer and no text", "9\t1\t0\tTestScreen.okButton\t0\t1\t0\t0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Overlay o;
    if (!c.rows.empty()) o.records(c.rows);
    EXPECT_FALSE(o.start());
    EXPECT_EQ(o.step(), std::nullopt);
    EXPECT_FALSE(o.h.shown(kOverlay));
    EXPECT_FALSE(o.cityLocked());
    EXPECT_TRUE(o.h.logged("step 9 cannot be shown"));
    // A step that is shown sends its progress at the start. One that is not must send nothing, or
    // the server would count it as done.
    EXPECT_EQ(o.progressSent(), 0u);
    // Left out for this login: the next check offers the next step.
    EXPECT_EQ(GuideManager_getModule().chectPlayerGuide(), E_Guide_Step_MainTask);
    // The button's callback calls nextGuide although no step is current, and the touch has to go
    // through regardless.
    ASSERT_TRUE(o.h.tap(kScreen, "okButton"));
  }
}

TEST(Guide, TargetGoneWhileShownOrAtTheNextSubStepEndsTheStep) {
  {
    Overlay o;
    o.records("9\t1\t4\tTestScreen.okButton\t0\t1\t0\t0\n");
    ASSERT_TRUE(o.start());
    o.h.panel(kScreen)->root()->removeChildByName("okButton");
    // The removal alone is not noticed here; the next touch looks the target up again and finds it
    // gone. A forced click without a target would otherwise swallow all touches for good.
    o.h.host().touchScreen({500, 500}, 0);
    EXPECT_EQ(o.step(), std::nullopt);
    EXPECT_FALSE(o.cityLocked());
    EXPECT_TRUE(o.h.logged("the target of 9_1 is gone"));
  }
  {
    Overlay o;
    o.records("9\t1\t4\tTestScreen.okButton\t0\t1\t0\t0\n9\t2\t4\tTestScreen.missing\t0\t1\t0\t0\n");
    ASSERT_TRUE(o.start());
    ASSERT_TRUE(o.h.tap(kScreen, "okButton"));
    EXPECT_EQ(o.step(), std::nullopt);
    EXPECT_FALSE(o.h.shown(kOverlay));
    EXPECT_FALSE(o.cityLocked());
    // Another pair changes nothing, also with no step current.
    EXPECT_FALSE(Guide_getModule().nextGuide(E_Guide_Step_CardUp, 2));
  }
}

// A pointer that cannot show after the bubble's last text stops the step: the overlay hides,
// the city and the map take touches again and the step is left out for this login.
TEST(Guide, APointerThatCannotShowAfterTheTextsGivesTheStepUp) {
  struct Case {
    const char* name;
    std::string rows;
    // With the texts 901 and 902 the first tap brings up the second text and the second tap asks
    // for the pointer, hence 2. A single text needs 1.
    int taps;  // on the bubble, the last one past the last text
  };
  const std::vector<Case> cases = {
      {"a click target not there", "9\t1\t4\tTestScreen.missing\t901,902\t1\t0\t0\n", 2},
      {"a slide of one point", "9\t1\t3\tpos.10.10:TestScreen.missing\t901\t1\t0\t0\n", 1},
      {"at the next sub-step", "9\t1\t4\tTestScreen.okButton\t0\t1\t0\t0\n9\t2\t1\tTestScreen.missing\t901\t1\t0\t0\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Overlay o;
    o.h.host().texts().texts = {{901, "first"}, {902, "second"}};
    o.records(c.rows);
    // Succeeds although the target is missing: the texts can be shown, and the pointer is tried
    // after them.
    ASSERT_TRUE(o.start());
    // Rows with a second sub-step start on the forced click, so okButton has to be tapped first to
    // reach the bubble.
    if (c.rows.find("\n9\t2") != std::string::npos) {
      ASSERT_TRUE(o.h.tap(kScreen, "okButton"));
    }
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(o.h.tap(kOverlay, "dialogPanel"));
    EXPECT_EQ(o.step(), std::nullopt);
    EXPECT_FALSE(o.h.shown(kOverlay));
    EXPECT_FALSE(o.cityLocked());
    EXPECT_TRUE(o.h.logged("step 9 cannot be shown"));
    EXPECT_EQ(GuideManager_getModule().chectPlayerGuide(), E_Guide_Step_MainTask);
    ASSERT_TRUE(o.h.tap(kScreen, "otherButton"));
  }
}

TEST(Guide, TextsComeOneTapAtATimeThenThePointer) {
  Overlay o;
  o.h.host().texts().texts = {{901, "first"}, {902, "second"}};
  // The x is dropped with a log line and the other two ids still count, so two taps lead to the
  // pointer and not three.
  o.records("9\t1\t1\tTestScreen.okButton\t901,x,902\t2\t0\t0\n");
  ASSERT_TRUE(o.start());
  EXPECT_TRUE(o.h.logged("text id \"x\" is not a number"));
  EXPECT_TRUE(o.h.widget(kOverlay, "dialogPanel")->isVisible());
  EXPECT_FALSE(o.h.widget(kOverlay, "panelBG")->isVisible());
  // Direction 2: the figure and the bubble mirrored to the right.
  EXPECT_FLOAT_EQ(o.h.widget(kOverlay, "dialogPanel.guideIcon")->getScaleX(), -1);
  // The figure's distance of 180 is measured from the right edge of a 960 wide screen, giving 780.
  EXPECT_FLOAT_EQ(o.h.widget(kOverlay, "dialogPanel.guideIcon")->x(), 960 - 180);
  EXPECT_FALSE(o.h.widget(kOverlay, "dialogPanel.guideIcon_2")->isVisible());
  // The bubble lets every touch through.
  ASSERT_TRUE(o.h.tap(kScreen, "otherButton"));
  EXPECT_EQ(o.step(), E_Guide_Step_CardUp);

  ASSERT_TRUE(o.h.tap(kOverlay, "dialogPanel"));
  EXPECT_TRUE(o.h.widget(kOverlay, "dialogPanel")->isVisible());
  ASSERT_TRUE(o.h.tap(kOverlay, "dialogPanel"));
  EXPECT_FALSE(o.h.widget(kOverlay, "dialogPanel")->isVisible());
  EXPECT_TRUE(o.highlight()->isVisible());
  EXPECT_FLOAT_EQ(o.highlight()->x(), 100);
}

TEST(Guide, SlidePointerMovesTheFingerAndTakesNoTouchWhileForced) {
  for (const int kind : {E_Guide_ConType_SlideForce, E_Guide_ConType_Slide}) {
    SCOPED_TRACE(kind);
    Overlay o;
    // Here the colon separates the two ends of the slide, from 100 to 800 at the same height.
    o.records("9\t1\t" + std::to_string(kind) + "\tpos.100.100:pos.800.100\t0\t1\t0\t0\n");
    ASSERT_TRUE(o.start());
    auto finger = o.h.widget(kOverlay, "finger");
    EXPECT_TRUE(finger->isVisible());
    EXPECT_FALSE(o.highlight()->isVisible());
    EXPECT_FLOAT_EQ(finger->x(), 100);
    // 0.4 s pressing, then 700 units a second.
    for (int i = 0; i < 54; ++i) o.h.frame(1.0f / 60);
    // 54 frames are 0.9 s. Less 0.4 s of pressing, 0.5 s at 700 units make 350, and 100 + 350 =
    // 450. The tolerance of 25 covers about two frames of some 12 units each.
    EXPECT_NEAR(finger->x(), 450, 25);
    ASSERT_TRUE(o.h.tap(kScreen, "otherButton"));
    // A forced slide lets touches through and goes on; a plain one ends at any touch.
    EXPECT_EQ(o.step(), kind == E_Guide_ConType_SlideForce ? std::optional<int>(E_Guide_Step_CardUp) : std::nullopt);
  }
}

TEST(Guide, TargetsResolveOverTheSceneGraph) {
  Overlay o;
  o.h.host().buildingArmatures().place(3, 200, 150);
  o.h.host().map().positionOf[2001] = {300, 200};
  o.h.host().map().createIsland(2001, 0, 0, false);
  const auto cell = o.h.panel(kScreen)->widget("list")->paintedCell(1);
  ASSERT_NE(cell, nullptr);
  // A cell's position is relative to its parent, while the highlight is compared in world
  // coordinates.
  const Point cellAt = cell->getParent()->convertToWorldSpace({cell->getPositionX(), cell->getPositionY()});
  struct Case {
    std::string path;
    Point at;
  };
  // For a click the colon separates alternatives: in the last row the missing widget is passed
  // over and building 3 is used.
  for (const Case& c : std::vector<Case>{{"TestScreen.otherButton", {400, 300}},
                                         {"building.3", {200, 150}},
                                         {"worldMap.2001", {300, 200}},
                                         {"ListView.TestScreen.list.1", cellAt},
                                         {"TestScreen.missing:building.3", {200, 150}}}) {
    SCOPED_TRACE(c.path);
    o.records("9\t1\t4\t" + c.path + "\t0\t1\t0\t0\n");
    ASSERT_TRUE(o.start());
    EXPECT_FLOAT_EQ(o.highlight()->x(), c.at.x);
    EXPECT_FLOAT_EQ(o.highlight()->y(), c.at.y);
    // Ends the step so that the next path starts from an idle overlay.
    Guide_getModule().stopGuide();
  }
  // A touch inside an island's box passes; outside it a forced click takes it.
  o.records("9\t1\t4\tworldMap.2001\t0\t1\t0\t0\n");
  ASSERT_TRUE(o.start());
  // 50 across and 40 down still lies in the island's box, whereas 70 across lies outside it.
  o.h.host().touchScreen({300 + 50, 200 - 40}, 0);
  EXPECT_TRUE(o.h.host().panels().touchClaimants().empty());
  o.h.host().touchScreen({300 + 70, 200}, 0);
  EXPECT_EQ(o.h.host().panels().touchClaimants(), std::vector<std::string>{"GuideTouchOneByOne_onBegan"});
  // A swallowed touch does not end a forced click; the step goes on waiting for its target.
  EXPECT_EQ(o.step(), E_Guide_Step_CardUp);
}
