/*
 * Exercises the notice window: its title, its scrolling text and the actions behind its two
 * buttons. The fixture fixes the view's size and the label's position, and record() makes actions
 * that write to a shared log, so a test can tell which action ran, with which parameter and in
 * what order. Actions belong to one showing of the notice: they are set before show(true) and are
 * gone once it hides. The last test runs the module after its panel has been deleted.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "src/UI/GameTips.h"
#include "support/Harness.h"

namespace {

class GameTipsTest : public testing::Test {
 protected:
  void SetUp() override {
    h.host().panels().defineLayout("GameTips", [](HeadlessPanel& p) {
      // The height test rests on these sizes: twice the view's 100 is the least content height,
      // 200, and the label's x of 12 must survive setTips.
      p.widget("panelGameTips.ScrollViewInfo")->setContentSize({400, 100});
      p.widget("panelGameTips.ScrollViewInfo.labelInfo")->setPosition(12, 0);
    });
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& name) {
    return h.panel("GameTips")->widget("panelGameTips." + name);
  }
  // The action logs "name:parameter", such as "ok:a". The parameter has to hold a std::string,
  // since any_cast throws on another type. It captures the fixture, so it must not outlive the
  // test.
  DialogAction record(std::string name) {
    return [this, name](const DialogParam& p) {
      log.push_back(name + ":" + std::any_cast<std::string>(p));
    };
  }

  Harness h;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(GameTipsTest, BuiltWithoutMaskOutlineAndWithButtonCallbacks) {
  GameTips& tips = GameTips_getModule();
  // A second access gives the same object and builds no second panel.
  EXPECT_EQ(&GameTips_getModule(), &tips);
  EXPECT_EQ(h.host().panels().createdCount("GameTips"), 1);
  EXPECT_FALSE(h.panel("GameTips")->maskEnabled());
  EXPECT_FALSE(widget("ScrollViewInfo.labelInfo")->outline());
  EXPECT_EQ(widget("okButton")->touchCallback(), "GameTips_ButtonCallback");
  EXPECT_EQ(widget("closeButton")->touchCallback(), "GameTips_ButtonCallback");
  h.host().texts().texts[501] = "Maintenance";
  tips.setTitleById(501);
  EXPECT_EQ(widget("labelName")->getText(), "Maintenance");
  tips.setTitle("Update");
  EXPECT_EQ(widget("labelName")->getText(), "Update");
}

TEST_F(GameTipsTest, EachButtonRunsItsActionWithItsParameterAndHides) {
  struct Case {
    const char* button;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{"okButton", {"ok:a"}}, Case{"closeButton", {"close:b"}}}) {
    log.clear();
    GameTips& tips = GameTips_getModule();
    // Both actions are set in each pass, so a button that ran the other one's action would show in
    // the log. They must be set again for the second pass because hiding dropped them.
    tips.setButtonCallbackFunc(GameTips::callbackTypeConfirm, record("ok"), std::string("a"));
    tips.setButtonCallbackFunc(GameTips::callbackTypeClose, record("close"), std::string("b"));
    tips.show(true);
    h.tap("GameTips", std::string("panelGameTips.") + c.button);
    EXPECT_EQ(log, c.expected) << c.button;
    EXPECT_FALSE(h.panel("GameTips")->isVisible());
    // Hidden, the notice has no actions left.
    tips.show(true);
    h.tap("GameTips", "panelGameTips.okButton");
    tips.show(true);
    h.tap("GameTips", "panelGameTips.closeButton");
    EXPECT_EQ(log, c.expected) << c.button;
  }
}

TEST_F(GameTipsTest, HidingClearsTheActions) {
  GameTips& tips = GameTips_getModule();
  tips.setButtonCallbackFunc(GameTips::callbackTypeConfirm, record("ok"), std::string("a"));
  tips.setButtonCallbackFunc(3, record("other"), std::string("c"));
  tips.show(true);
  // Hidden by a plain show(false) with no button pressed, which must drop the actions as a press
  // does. After reopening, a tap on okButton finds nothing to run.
  tips.show(false);
  tips.show(true);
  h.tap("GameTips", "panelGameTips.okButton");
  EXPECT_TRUE(log.empty());
}

TEST_F(GameTipsTest, ActionThatShowsANewNoticeKeepsItOpen) {
  GameTips& tips = GameTips_getModule();
  // This action opens the next notice while the first tap is still being handled. The old notice
  // therefore has to be hidden and its actions cleared before the action runs; done afterwards,
  // that would hide the second notice and lose its "ok:2" action.
  tips.setButtonCallbackFunc(
      GameTips::callbackTypeConfirm,
      [this](const DialogParam&) {
        log.push_back("first");
        GameTips_getModule().setTips("second notice");
        GameTips_getModule().setButtonCallbackFunc(GameTips::callbackTypeConfirm, record("ok"),
                                                   std::string("2"));
        GameTips_getModule().show(true);
      },
      std::string("1"));
  tips.show(true);
  h.tap("GameTips", "panelGameTips.okButton");
  EXPECT_TRUE(h.panel("GameTips")->isVisible());
  h.tap("GameTips", "panelGameTips.okButton");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "ok:2"}));
}

TEST_F(GameTipsTest, TipsTurnEscapesIntoSpacesAndBreaksAndScrollFromTheTop) {
  struct Case {
    const char* text;
    const char* shown;
    // Expected content height, the larger of twice the view and 1.2 times the text. One line of 20
    // gives 24, so 200 wins; twelve lines give 240 * 1.2 = 288.
    float height;
  };
  // The inputs hold a backslash followed by a letter, two characters and not a control character.
  // The pair for a tab becomes three spaces, the pair for a break a real line break.
  const Case cases[] = {
      // One line: the content is still twice the view's height.
      {"plain notice", "plain notice", 200},
      {"a\\tb\\nc", "a   b\nc", 200},
      // Twelve lines of 20: 1.2 times the text, above two views.
      {"1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10\\n11\\n12", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12",
       288},
  };
  for (const Case& c : cases) {
    GameTips_getModule().setTips(c.text);
    auto body = widget("ScrollViewInfo.labelInfo");
    EXPECT_EQ(body->getText(), c.shown);
    EXPECT_FLOAT_EQ(body->getContentSize().height, c.height) << c.text;
    EXPECT_FLOAT_EQ(widget("ScrollViewInfo")->innerContainerSize().height, c.height) << c.text;
    EXPECT_FLOAT_EQ(widget("ScrollViewInfo")->innerContainerSize().width, 400);
    // The label is placed 10 below the top of the content: y is 190 at height 200 and 278 at
    // height 288.
    EXPECT_FLOAT_EQ(body->y(), c.height - 10) << c.text;
    EXPECT_FLOAT_EQ(body->x(), 12);
  }
}

TEST_F(GameTipsTest, DeletedPanelIsHarmless) {
  GameTips& tips = GameTips_getModule();
  // The module outlives its panel, so the calls below must cope with a missing one. The final
  // check shows that none of them built it anew.
  h.host().panels().deleteAllPanels();
  tips.setTips("x\\ny");
  tips.setTitle("t");
  tips.show(true);
  tips.close();
  EXPECT_EQ(h.panel("GameTips"), nullptr);
}
