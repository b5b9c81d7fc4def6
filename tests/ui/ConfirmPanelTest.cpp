/*
 * Checks the shared confirm dialog through its module functions and through simulated touches on
 * its buttons. The fixture registers a text and a headless layout before the module is first
 * fetched, since fetching it builds the panel. Tests then store actions, show the dialog, tap a
 * button and compare the log kept by Calls with the widgets' state. The rule behind most of them
 * is that stored actions last for one showing: hiding the dialog by whatever route drops them, so
 * they must be stored again before the next question.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "host/Message.h"
#include "src/Enum.h"
#include "src/UI/ConfirmPanel.h"
#include "support/Harness.h"

namespace {

// Records which actions ran and with what.
struct Calls {
  std::vector<std::string> log;
  // Builds an action that logs its name, with the parameter after a colon if there is one:
  // "confirm" with 7 logs "confirm:7". The parameter must be an int, or any_cast throws. The
  // closure keeps a pointer to this object, which must still exist when the action runs.
  DialogAction record(std::string name) {
    return [this, name](const DialogParam& p) {
      log.push_back(name + (p.has_value() ? ":" + std::to_string(std::any_cast<int>(p)) : ""));
    };
  }
};

class ConfirmPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    h.host().texts().texts[30011] = "Connection lost";
    // The layout puts the buttons on one row.
    h.host().panels().defineLayout("ConfirmPanel", [](HeadlessPanel& p) {
      p.widget("confirmButton")->setPosition(280, 55);
      p.widget("cancelButton")->setPosition(140, 55);
      // A text that is not empty lets the first test see that building the dialog clears it.
      p.widget("buildingText")->setText("layout text");
    });
  }
  // Looked up on each call instead of being kept, so that a test which deletes and rebuilds the
  // panel gets the current one.
  std::shared_ptr<HeadlessPanel> panel() { return h.panel("ConfirmPanel"); }
  std::shared_ptr<HeadlessWidget> widget(const std::string& name) { return panel()->widget(name); }

  Harness h;
  Calls calls;
};

}  // namespace

TEST_F(ConfirmPanelTest, BuiltOnceWithEmptyTextAndButtonCallbacks) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  EXPECT_EQ(&ConfirmPanel_getModule(), &dialog);
  EXPECT_EQ(h.host().panels().createdCount("ConfirmPanel"), 1);
  EXPECT_EQ(widget("buildingText")->getText(), "");
  for (const char* button : {"confirmButton", "cancelButton", "exitButton"}) {
    // The widget holds the callback as a name, so renaming the global function means changing the
    // name set on the buttons too.
    EXPECT_EQ(widget(button)->touchCallback(), "ConfirmPanel_ButtonCallback") << button;
  }
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ConfirmPanelTest, EachButtonRunsItsOwnActionWithItsParameterAndHides) {
  struct Case {
    const char* button;
    std::vector<std::string> expected;
  };
  // The close button expects an empty log although both other actions are stored: it hides the
  // dialog without running either.
  for (const Case& c : {Case{"confirmButton", {"confirm:7"}}, Case{"cancelButton", {"cancel:8"}},
                        Case{"exitButton", {}}}) {
    calls.log.clear();
    ConfirmPanel& dialog = ConfirmPanel_getModule();
    // Stored afresh in each round, because the tap that ended the previous round also cleared both
    // actions.
    dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("confirm"), 7);
    dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, calls.record("cancel"), 8);
    dialog.showByContentId(30011);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(widget("buildingText")->getText(), "Connection lost");
    h.tap("ConfirmPanel", c.button);
    EXPECT_EQ(calls.log, c.expected) << c.button;
    EXPECT_FALSE(panel()->isVisible()) << c.button;
  }
}

TEST_F(ConfirmPanelTest, ButtonsActOnlyOnTheEndedPhase) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("confirm"), 1);
  dialog.showByContent("question");
  // A touch that has begun, moved or been cancelled must neither run the action nor hide the
  // dialog.
  for (int phase : {TouchEventType::began, TouchEventType::moved, TouchEventType::canceled}) {
    h.touch("ConfirmPanel", "confirmButton", phase);
  }
  EXPECT_TRUE(calls.log.empty());
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ConfirmPanelTest, ButtonLayoutFollowsTheStoredActions) {
  struct Case {
    bool confirm, cancel;
    float confirmX;
    bool cancelShown;
  };
  // With no action the dialog is a plain notice: the confirm button moves to 237 and cancel is
  // hidden. One action of either kind makes it a question, with confirm at 333 and cancel shown.
  // Neither position is the 280 of the layout, so the dialog sets x itself.
  for (Case c : {Case{false, false, 237, false}, Case{true, false, 333, true},
                 Case{false, true, 333, true}, Case{true, true, 333, true}}) {
    ConfirmPanel& dialog = ConfirmPanel_getModule();
    // The module is the same in each round, so hiding it first drops the actions left by the round
    // before.
    dialog.show(false);
    if (c.confirm)
      dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("confirm"));
    if (c.cancel)
      dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, calls.record("cancel"));
    dialog.show(true);
    EXPECT_TRUE(widget("confirmButton")->isVisible());
    EXPECT_FLOAT_EQ(widget("confirmButton")->x(), c.confirmX) << c.confirm << c.cancel;
    EXPECT_FLOAT_EQ(widget("confirmButton")->y(), 55);
    EXPECT_EQ(widget("cancelButton")->isVisible(), c.cancelShown) << c.confirm << c.cancel;
    // The cancel button keeps its layout position.
    EXPECT_FLOAT_EQ(widget("cancelButton")->x(), 140);
  }
}

TEST_F(ConfirmPanelTest, SecondActionOfAKindReplacesTheFirstAndOtherKindsAreIgnored) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("first"), 1);
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("second"), 2);
  // 0 and 9 match no button kind. They must be ignored without disturbing the confirm action
  // already stored.
  dialog.setButtonCallbackFunc(0, calls.record("zero"), 0);
  dialog.setButtonCallbackFunc(9, calls.record("nine"), 0);
  dialog.showByContent("question");
  h.tap("ConfirmPanel", "confirmButton");
  EXPECT_EQ(calls.log, (std::vector<std::string>{"second:2"}));
}

TEST_F(ConfirmPanelTest, HidingClearsTheActions) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  // By the close button.
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("confirm"), 1);
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, calls.record("cancel"), 2);
  dialog.showByContent("question");
  h.tap("ConfirmPanel", "exitButton");
  dialog.show(true);
  EXPECT_FLOAT_EQ(widget("confirmButton")->x(), 237);
  EXPECT_FALSE(widget("cancelButton")->isVisible());
  // With nothing stored, confirm just hides the dialog. The log is read once at the end of the
  // test, so a cleared action that ran at any of these taps would show up there.
  h.tap("ConfirmPanel", "confirmButton");
  // By show(false).
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("confirm"), 3);
  dialog.show(false);
  dialog.show(true);
  h.tap("ConfirmPanel", "confirmButton");
  // By the forms without callback.
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, calls.record("cancel"), 4);
  // The cancel action was stored just before, so this form has to drop it before laying out the
  // buttons; otherwise cancel would still be visible.
  dialog.showByContentWithoutCallback("notice");
  EXPECT_FALSE(widget("cancelButton")->isVisible());
  // A confirm action brings the cancel button back: the cleared cancel action does not run.
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("confirm"), 4);
  dialog.show(true);
  h.tap("ConfirmPanel", "cancelButton");
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("confirm"), 5);
  dialog.showByContentIdWithoutCallback(30011);
  EXPECT_EQ(widget("buildingText")->getText(), "Connection lost");
  h.tap("ConfirmPanel", "confirmButton");
  EXPECT_TRUE(calls.log.empty());
}

TEST_F(ConfirmPanelTest, ActionThatReopensTheDialogKeepsTheNewDialogOpen) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  // The action stores a new action and shows the dialog again while the first tap is still being
  // handled. A handler that hid the dialog or cleared its actions after running this one would
  // close the new question and lose "second".
  dialog.setButtonCallbackFunc(
      ConfirmPanel::callbackTypeConfirm,
      [this](const DialogParam& p) {
        calls.log.push_back("first:" + std::to_string(std::any_cast<int>(p)));
        ConfirmPanel& again = ConfirmPanel_getModule();
        again.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("second"), 2);
        again.showByContent("are you sure?");
      },
      1);
  dialog.showByContent("question");
  h.tap("ConfirmPanel", "confirmButton");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(widget("buildingText")->getText(), "are you sure?");
  // At 333 the dialog is laid out as a question, so "second" was still stored when it was shown
  // again.
  EXPECT_FLOAT_EQ(widget("confirmButton")->x(), 333);
  h.tap("ConfirmPanel", "confirmButton");
  EXPECT_EQ(calls.log, (std::vector<std::string>{"first:1", "second:2"}));
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ConfirmPanelTest, CloseActionRunsOnlyFromTheCloseButton) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeClose, calls.record("close"), 3);
  dialog.showByContent("notice");
  // A close action alone does not make a question of the dialog.
  EXPECT_FLOAT_EQ(widget("confirmButton")->x(), 237);
  h.tap("ConfirmPanel", "exitButton");
  EXPECT_EQ(calls.log, (std::vector<std::string>{"close:3"}));
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeClose, calls.record("close"), 4);
  dialog.showByContent("notice");
  // Confirm does not run the close action but does clear it, so the later tap on the close button
  // adds nothing and the log stays at "close:3".
  h.tap("ConfirmPanel", "confirmButton");
  dialog.show(true);
  h.tap("ConfirmPanel", "exitButton");
  EXPECT_EQ(calls.log, (std::vector<std::string>{"close:3"}));
}

TEST_F(ConfirmPanelTest, PanelTypeLivesUntilTheNextShow) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  EXPECT_FALSE(dialog.getPanelType());
  dialog.showByContent("cancel the upgrade?");
  // The type has to be set after showing, because each show, with true or false, resets it. Set
  // before showByContent, it would be gone by the time it is read.
  dialog.setPanelType("BuildingCancelUpgrade");
  EXPECT_EQ(dialog.getPanelType(), "BuildingCancelUpgrade");
  dialog.show(true);
  EXPECT_FALSE(dialog.getPanelType());
  dialog.setPanelType("BuildingCancelUpgrade");
  dialog.show(false);
  EXPECT_FALSE(dialog.getPanelType());
}

TEST_F(ConfirmPanelTest, HiddenCloseButtonStaysHiddenAcrossShows) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  // The argument is the visibility wanted, so false hides the button. Unlike the actions and the
  // panel type, this setting outlives hiding and showing.
  dialog.hideCloseBtn(false);
  dialog.showByContent("a");
  dialog.show(false);
  dialog.showByContentId(30011);
  EXPECT_FALSE(widget("exitButton")->isVisible());
}

TEST_F(ConfirmPanelTest, MaskZOrderAndCloseGoToThePanel) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setMaskEnable(true);
  dialog.setLocalZOrder(9999);
  EXPECT_TRUE(panel()->maskEnabled());
  EXPECT_EQ(panel()->zOrder(), 9999);
  dialog.setMaskEnable(false);
  EXPECT_FALSE(panel()->maskEnabled());
  dialog.showByContent("x");
  // Closing goes further than hiding: the panel itself is marked closed, and the dialog no longer
  // reports itself visible.
  dialog.close();
  EXPECT_TRUE(panel()->closed());
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ConfirmPanelTest, TextIsShownAsItStands) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  // Format signs and markup must reach the widget unchanged, so the text may not be used as a
  // pattern on the way.
  dialog.showByContent("%s%n{r:255}");
  EXPECT_EQ(widget("buildingText")->getText(), "%s%n{r:255}");
  dialog.setContent("later");
  EXPECT_EQ(widget("buildingText")->getText(), "later");
  // Establishes that 404 has no text, without which the check after setContentById would prove
  // little.
  EXPECT_EQ(h.host().texts().getContent(404), "");
  dialog.setContentById(404);  // an unknown id shows an empty text
  EXPECT_EQ(widget("buildingText")->getText(), "");
}

TEST_F(ConfirmPanelTest, DeletedPanelIsHarmless) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, calls.record("confirm"), 1);
  // The module object outlives its panel. The calls that follow must cope with the missing panel
  // and must not build another, which is why the count stays at 1.
  h.host().panels().deleteAllPanels();
  dialog.showByContentId(30011);
  dialog.hideCloseBtn(false);
  dialog.setLocalZOrder(1);
  dialog.setPanelType("x");
  EXPECT_FALSE(dialog.isVisible());
  dialog.close();
  EXPECT_EQ(h.host().panels().createdCount("ConfirmPanel"), 1);
  // Loaded afresh, the next access builds a new panel.
  ModuleTable::instance().discard("src/UI/ConfirmPanel");
  // The module is fetched again here instead of going through dialog, which refers to the one just
  // discarded.
  ConfirmPanel_getModule().showByContent("again");
  EXPECT_EQ(h.host().panels().createdCount("ConfirmPanel"), 2);
  EXPECT_TRUE(panel()->isVisible());
}

TEST_F(ConfirmPanelTest, HostCallbacksExistAndDoNothing) {
  ConfirmPanel_getModule().showByContent("x");
  globals().call<void()>("ConfirmPanel_RefreshPanel");
  // The template argument states the parameter types the function is called with, and the empty
  // WidgetRef belongs to no button. Even an ended touch must therefore leave the dialog open.
  globals().call<void(WidgetRef, int)>("ConfirmPanel_TouchCallback", WidgetRef{},
                                       TouchEventType::ended);
  globals().call<void(float)>("ConfirmPanel_Update", 0.1f);
  globals().call<void(int, const Message&)>("ConfirmPanel_NetCallback", 1, Message{});
  h.frame();
  // Calls by name are not checked by the compiler, so a missing function or one with other
  // parameters is looked for in the log.
  EXPECT_FALSE(h.logged("undefined"));
  EXPECT_FALSE(h.logged("does not take"));
  EXPECT_TRUE(panel()->isVisible());
}
