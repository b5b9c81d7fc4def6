/*
 * Exercises panels the way a player and the client code do: taps, typing and scrolling go through
 * the host, which refuses what a player could not reach, while lookups go through client handles.
 * The tests of touches, lists and text fields start from a Demo, which sets up a Harness, defines
 * and shows one panel and records touches and requested cells. Lookups of absent widgets are
 * collected as layout errors, and a test must take them before its Harness ends. The last tests
 * cover handles to dropped widgets, sprite frames and the reset of global state between harnesses.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/CursorTextField.h"
#include "host/SpriteFrameCache.h"
#include "src/Config.h"
#include "src/Global.h"
#include "src/SettingData.h"
#include "support/Harness.h"

namespace {

// A panel "Demo" whose widgets a test may hide or disable, with a list of server-like cells.
class Demo {
 public:
  // Defines the layout and the callbacks first, then creates the panel, registers the cell
  // callback on its list and shows it. The list has no cells until a test calls setCellNums.
  Demo() {
    h.host().panels().defineLayout("Demo", [](HeadlessPanel& p) {
      p.add("box.okButton", WidgetKind::Button);
      p.add("box.label", WidgetKind::Text);
      p.add("box.name", WidgetKind::TextField);
      p.add("list", WidgetKind::ListView);
      auto cell = std::make_shared<HeadlessWidget>("cell");
      cell->addLayoutChild("pick", WidgetKind::Button);
      // The height matters to the scrolling test: a list 100 high shows two such cells.
      cell->setContentSize({200, 50});
      p.widget("list")->setCellTemplate(cell);
    });
    // Records name, tag and phase, so "pick#102:2" is phase 2 on the widget pick with tag 102.
    // This callback and the next capture this, so a Demo must stay at the address where it was
    // built.
    globals().define<void(WidgetRef, int)>("Demo_TouchCallback", [this](WidgetRef w, int phase) {
      touches.push_back(w->getName() + "#" + std::to_string(w->getTag()) + ":" +
                        std::to_string(phase));
    });
    globals().define<void(int)>("Demo_Cell", [this](int index) {
      asked.push_back(index);
      // The tag tells the cells apart, as their buttons share the name pick: cell 2 gets 102. The
      // line goes through the panel member, so no cell may be requested before createPanel has
      // returned.
      panel->getQZChildByName("list")->getCell(index)->getChildByName("pick")->setTag(100 + index);
    });
    panel = PanelsManager::instance().createPanel("Demo", false);
    panel->getQZChildByName("list")->registerRefreshCellCallback("Demo_Cell");
    panel->show(true);
  }
  // Reads through the headless panel, which gives tests access to things such as the placeholder.
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) {
    return h.panel("Demo")->widget(path);
  }

  // Declared first and so destroyed last, after the panel handle and the records.
  Harness h;
  PanelRef panel;
  std::vector<std::string> touches;
  std::vector<int> asked;
};

// What keeps the player from a widget, and the refusal that says so.
struct Unreachable {
  const char* name;
  // A plain function pointer, so the lambdas in the tables cannot capture; they work on the Demo
  // they are given.
  void (*arrange)(Demo&);
  const char* path;
  const char* reason;
};

}  // namespace

TEST(HeadlessPanels, TouchesAPlayerCannotMakeAreRefusedWithThePath) {
  const Unreachable cases[] = {
      {"hidden widget", [](Demo& d) { d.widget("box.okButton")->setVisible(false); },
       "box.okButton", "Demo: box.okButton: hidden"},
      {"hidden parent", [](Demo& d) { d.widget("box")->setVisible(false); }, "box.okButton",
       "Demo: box.okButton: box is hidden"},
      {"hidden panel", [](Demo& d) { d.panel->show(false); }, "box.okButton",
       "Demo: box.okButton: the panel is hidden"},
      {"closed panel", [](Demo& d) { d.panel->close(); }, "box.okButton",
       "Demo: box.okButton: the panel is hidden"},
      {"disabled", [](Demo& d) { d.widget("box.okButton")->setEnabled(false); }, "box.okButton",
       "Demo: box.okButton: disabled"},
      {"touch disabled", [](Demo& d) { d.widget("box.okButton")->setTouchEnabled(false); },
       "box.okButton", "Demo: box.okButton: takes no touches"},
      {"missing widget", [](Demo&) {}, "box.cancelButton",
       "Demo: box.cancelButton: no such widget"},
      {"cell out of the list", [](Demo& d) { d.panel->getQZChildByName("list")->setCellNums(2); },
       "list.cell[2].pick", "Demo: list.cell[2].pick: no such widget"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Demo for each case, since arrange leaves the panel hidden, closed or changed.
    Demo d;
    c.arrange(d);
    // The host's own tap returns the refusal instead of failing the test. A path to a missing
    // widget is a refusal too and leaves no layout error behind.
    const Refusal refusal = d.h.host().tap("Demo", c.path);
    // A Refusal that holds a value means the touch was not made; the value is the reason.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, c.reason);
    EXPECT_TRUE(d.touches.empty());
    EXPECT_TRUE(d.h.logged("touch refused: " + std::string(c.reason)));
    // The harness's tap fails the test that tries it.
    EXPECT_NONFATAL_FAILURE(d.h.tap("Demo", c.path), c.reason);
  }
  Demo d;
  // Without a panel there is no widget to look for, so the reason names just the panel.
  const Refusal none = d.h.host().tap("Elsewhere", "box.okButton");
  ASSERT_TRUE(none);
  EXPECT_EQ(*none, "no panel Elsewhere");
}

TEST(HeadlessPanels, TypingGoesOnlyIntoATextFieldAPlayerCanReach) {
  const Unreachable cases[] = {
      {"hidden field", [](Demo& d) { d.widget("box.name")->setVisible(false); }, "box.name", "Demo: box.name: hidden"},
      {"hidden parent", [](Demo& d) { d.widget("box")->setVisible(false); }, "box.name",
       "Demo: box.name: box is hidden"},
      {"hidden panel", [](Demo& d) { d.panel->show(false); }, "box.name", "Demo: box.name: the panel is hidden"},
      {"disabled", [](Demo& d) { d.widget("box.name")->setEnabled(false); }, "box.name", "Demo: box.name: disabled"},
      {"touch disabled", [](Demo& d) { d.widget("box.name")->setTouchEnabled(false); }, "box.name",
       "Demo: box.name: takes no touches"},
      {"a label", [](Demo&) {}, "box.label", "Demo: box.label: not a text field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Demo d;
    c.arrange(d);
    const Refusal refusal = d.h.host().type("Demo", c.path, "Ada");
    // The same rules as for taps apply, plus one more: the target has to be a text field, so a
    // visible and enabled label is refused too.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, c.reason);
    EXPECT_EQ(d.widget(c.path)->getText(), "");
    EXPECT_NONFATAL_FAILURE(d.h.type("Demo", c.path, "Ada"), c.reason);
  }
  Demo d;
  EXPECT_TRUE(d.h.type("Demo", "box.name", "Ada Lovelace, 1815"));
  EXPECT_EQ(d.widget("box.name")->getText(), "Ada Lovelace, 1815");  // a layout's field takes any length
  // Typing sets the text without sending the panel a touch.
  EXPECT_TRUE(d.touches.empty());
}

TEST(HeadlessPanels, AFieldMadeInCodeTakesWholeCharactersUpToItsLimit) {
  Demo d;
  const WidgetRef field =
      CursorTextField::instance().textFieldWithPlaceHolder(d.panel->getQZChildByName("box"), "Your name", "", 3);
  EXPECT_EQ(field->getKind(), WidgetKind::TextField);
  // The new field is a child of the box under the name textField, which is the path used for
  // typing below.
  EXPECT_EQ(d.widget("box.textField")->placeholder(), "Your name");
  // One character of two bytes, and below it one of three, so that a limit in bytes and a limit in
  // characters give different results.
  const std::string e = "\xC3\xA9";
  const std::string cjk = "\xE5\x90\x8D";
  const struct {
    std::string typed, held;
  } cases[] = {{"ab", "ab"}, {"abcd", "abc"}, {e + cjk + e + "x", e + cjk + e}, {"", ""}};
  // The limit of 3 counts characters: the mixed text has four characters in eight bytes and keeps
  // the first three, seven bytes. Each round replaces what was typed before, so "abcd" gives "abc"
  // and the empty text clears the field.
  for (const auto& c : cases) {
    EXPECT_TRUE(d.h.type("Demo", "box.textField", c.typed));
    EXPECT_EQ(field->getText(), c.held);
  }
}

TEST(HeadlessPanels, ATapGoesThroughTheHitPathToTheWidgetsCallback) {
  Demo d;
  EXPECT_TRUE(d.h.tap("Demo", "box.okButton"));
  // The cells have to exist before the tap. Filling them calls Demo_Cell, which is where the tag
  // 102 in the second pair comes from.
  d.panel->getQZChildByName("list")->setCellNums(3);
  EXPECT_TRUE(d.h.tap("Demo", "list.cell[2].pick"));
  // One tap makes two touches, phase 0 and then phase 2, both on the same widget.
  EXPECT_EQ(d.touches,
            (std::vector<std::string>{"okButton#0:0", "okButton#0:2", "pick#102:0", "pick#102:2"}));
}

TEST(HeadlessPanels, AWidgetTheLayoutLacksIsAnErrorWithItsPathAndNeverMade) {
  Demo d;
  WidgetRef list = d.panel->getQZChildByName("list");
  list->setCellNums(2);
  // A failed lookup gives a handle that tests false and adds an error with the full path, also
  // when it starts from a child or a cell.
  EXPECT_FALSE(d.panel->getQZChildByName("box.title"));
  EXPECT_FALSE(d.panel->getQZChildByName("box")->getChildByName("icon"));
  EXPECT_FALSE(list->getCell(1)->getChildByName("badge"));
  // What the client holds stays harmless, and nothing was added.
  d.panel->getQZChildByName("box.title")->setText("x");
  // Asking whether a widget exists records nothing, so the list below holds just the four lookups,
  // with box.title twice.
  EXPECT_FALSE(d.h.exists("Demo", "box.title"));
  EXPECT_TRUE(d.h.exists("Demo", "list.cell[1].pick"));
  EXPECT_FALSE(d.h.exists("Demo", "list.cell[9].pick"));
  EXPECT_EQ(d.h.takeLayoutErrors(),
            (std::vector<std::string>{"no widget Demo: box.title", "no widget Demo: box.icon",
                                      "no widget Demo: list.cell[1].badge",
                                      "no widget Demo: box.title"}));
  EXPECT_TRUE(d.h.logged("layout error: no widget Demo: list.cell[1].badge"));
  // Tests read back through the same rule.
  EXPECT_EQ(d.widget("box.missing")->getText(), "");
  EXPECT_EQ(d.h.takeLayoutErrors(), (std::vector<std::string>{"no widget Demo: box.missing"}));
}

TEST(HeadlessPanels, AHarnessFailsTheTestOnALayoutErrorLeftOver) {
  // The Harness lives inside the tested statement, so the failure from its destructor is raised
  // where the macro can catch it.
  EXPECT_NONFATAL_FAILURE(
      {
        Harness h;
        h.host().panels().defineLayout("Demo", [](HeadlessPanel& p) { p.add("box"); });
        PanelsManager::instance().createPanel("Demo", false)->getQZChildByName("box.label");
      },
      "layout error: no widget Demo: box.label");
}

TEST(HeadlessPanels, ScrollingAsksForTheCellsComingIntoView) {
  Demo d;
  WidgetRef list = d.panel->getQZChildByName("list");
  list->setContentSize({200, 100});  // two cells of 50 show at once
  list->setCellNums(5);
  // Cells are requested when they come into view, not when the number is set to 5. A cell out of
  // view has no widget, so its handle is null.
  EXPECT_EQ(d.asked, (std::vector<int>{0, 1}));
  EXPECT_FALSE(list->getCell(2));
  d.asked.clear();
  ASSERT_TRUE(d.h.scroll("Demo", "list", 1));
  EXPECT_EQ(d.asked, (std::vector<int>{2}));  // cell 1 stays in view
  EXPECT_FALSE(list->getCell(0));
  EXPECT_EQ(list->getCell(2)->getChildByName("pick")->getTag(), 102);
  d.asked.clear();
  // Row 9 is past the end, so the list stops with its last two cells in view, 3 and 4.
  ASSERT_TRUE(d.h.scroll("Demo", "list", 9));  // as far as the last cell
  EXPECT_EQ(d.asked, (std::vector<int>{3, 4}));
  EXPECT_TRUE(d.h.tap("Demo", "list.cell[4].pick"));
  EXPECT_EQ(d.touches.back(), "pick#104:2");
  // Scrolled back, a cell comes afresh from the template and is asked again.
  d.asked.clear();
  ASSERT_TRUE(d.h.scroll("Demo", "list", 0));
  EXPECT_EQ(d.asked, (std::vector<int>{0, 1}));

  // Scrolling obeys the same reach rules as a tap, and its target must be a list view.
  d.widget("list")->setVisible(false);
  EXPECT_NONFATAL_FAILURE(d.h.scroll("Demo", "list", 1), "Demo: list: hidden");
  EXPECT_NONFATAL_FAILURE(d.h.scroll("Demo", "box", 1), "not a list view");
}

TEST(HeadlessPanels, PanelsRecordWhenTheyCameIntoViewAndLeftIt) {
  Demo d;
  d.h.frame(1);
  d.panel->show(true);  // already shown: no change
  d.panel->show(false);
  d.h.frame(2);
  d.panel->show(true);
  d.h.host().panels().defineLayout("Other", [](HeadlessPanel&) {});
  PanelRef other = PanelsManager::instance().createPanel("Other", false);
  other->show(true);
  other->close();
  // Times are seconds of the harness clock. Demo was shown by its constructor at 0, hidden at 1
  // and shown again at 1 + 2 = 3; the repeated show leaves no entry.
  EXPECT_EQ(d.h.panel("Demo")->history(),
            (std::vector<HeadlessPanel::Change>{{0, true}, {1, false}, {3, true}}));
  EXPECT_EQ(d.h.panel("Other")->history(),
            (std::vector<HeadlessPanel::Change>{{3, true}, {3, false}}));
  // Lists each time a panel came into view, so Demo appears twice, and Other stays listed although
  // it is closed.
  EXPECT_EQ(d.h.shownInOrder(), (std::vector<std::string>{"Demo", "Demo", "Other"}));
  EXPECT_TRUE(d.h.shown("Demo"));
  EXPECT_FALSE(d.h.shown("Other"));
  EXPECT_TRUE(d.h.screenLogged("close Other"));
}

// Drops one widget and then makes and drops fifty more, so that a reused place in memory or in a
// table would be likely to bring the old handle back to life.
TEST(HeadlessPanels, AHandleToADroppedWidgetStaysDeadWhileNewOnesAreMade) {
  Harness h;
  PanelsManager& panels = PanelsManager::instance();
  auto holder = std::make_shared<HeadlessWidget>("parent");
  WidgetRef parent(holder);
  WidgetRef gone = panels.createWidget(WidgetKind::Sprite, "gone");
  gone->setTag(7);
  parent->addChild(gone);
  parent->removeChildByName("gone");
  // The handle is checked after a frame has passed since the removal.
  h.frame(0.1f);
  ASSERT_FALSE(gone);
  for (int i = 0; i < 50; ++i) {
    WidgetRef made = panels.createWidget(WidgetKind::Sprite, "made" + std::to_string(i));
    made->setTag(i);
    parent->addChild(made);
    parent->removeChildByName("made" + std::to_string(i));
    h.frame(0.1f);
    EXPECT_FALSE(made);
    EXPECT_FALSE(gone) << i;
    // The dropped widget had tag 7 and the new ones carry their index, so 0 can come from neither
    // once i is above 0.
    EXPECT_EQ(gone->getTag(), 0) << "the null widget stands in";
  }
  WidgetRef kept = panels.createWidget(WidgetKind::Sprite, "kept");
  parent->addChild(kept);
  h.frame(0.1f);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  // A widget still attached outlives the frame, which shows that removal, and not the frame alone,
  // ends the others.
  EXPECT_EQ(holder->findChild("kept"), kept);
}

TEST(HeadlessSpriteFrames, AFrameOfAKnownSheetIsRefusedUntilTheSheetIsLoaded) {
  Harness h;
  const std::string sheet = "res/common/battle_scope.plist";
  WidgetRef sprite = PanelsManager::instance().createWidget(WidgetKind::Sprite, "tile");
  // The refused call leaves the sprite as it was, without a frame, and is logged but not counted
  // as a layout error.
  sprite->setSpriteFrame("1.png");
  EXPECT_EQ(sprite->getSpriteFrame(), "");
  EXPECT_TRUE(h.logged("sprite frame refused: 1.png of " + sheet + ", not loaded"));
  sprite->setSpriteFrame("icon_box_1.png");
  EXPECT_EQ(sprite->getSpriteFrame(), "icon_box_1.png") << "frames of other sheets are not checked";

  // Loading the sheet is all that changes between the two calls with "1.png"; the second is
  // accepted.
  SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
  EXPECT_TRUE(h.host().spriteFrames().isLoaded(sheet));
  sprite->setSpriteFrame("1.png");
  EXPECT_EQ(sprite->getSpriteFrame(), "1.png");
}

TEST(Harness, EachHarnessStartsFromACleanProcess) {
  // The first round leaves the globals altered, and the second finds them reset by its new
  // Harness. The checks therefore come before the changes.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Harness h;
    EXPECT_FALSE(config().isTest);
    EXPECT_TRUE(config().CHANNEL.empty());
    EXPECT_FALSE(timerSlots().Chat_ScheduleId);
    EXPECT_FALSE(timerSlots().G_FirstCallLogin);
    // Compared with a newly made SettingData, so the test holds whatever the default is; the line
    // that alters it adds 1 for the same reason.
    EXPECT_EQ(settingData().Pvp_SendPos_Sync, SettingData{}.Pvp_SendPos_Sync);
    config().isTest = true;
    config().CHANNEL = "left over";
    timerSlots().Chat_ScheduleId = 5;
    timerSlots().G_FirstCallLogin = true;
    settingData().Pvp_SendPos_Sync = SettingData{}.Pvp_SendPos_Sync + 1;
  }
}
