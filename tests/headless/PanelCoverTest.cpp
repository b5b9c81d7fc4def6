/*
 * Checks which touches a panel lets through to the panels below it. Each test builds a Stack,
 * changes the upper panel's mask, swallowing, box, visibility or order, then taps or touches
 * through the host and compares the recorded "name:phase" strings. A refused tap is told by its
 * reason and must record nothing. The order of panels matters throughout: z-order decides first,
 * then which was shown last.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "support/Harness.h"

namespace {

// A screen "Under" with a button at (100, 100) and a panel "Over" shown after it; both record
// the touches and listeners that reach them as "name:phase".
class Stack {
 public:
  // The widget callbacks are found by the layout's name plus "_TouchCallback", so both are defined
  // before a panel is shown. Showing "Over" second is what puts it on top, as the two share a
  // z-order.
  Stack() {
    h.host().panels().defineLayout("Under", [](HeadlessPanel& p) {
      auto ok = p.add("okButton", WidgetKind::Button);
      ok->setPosition(100, 100);
      ok->setContentSize({40, 40});
      p.add("list", WidgetKind::ListView)->setPosition(100, 100);
    });
    h.host().panels().defineLayout("Over", [](HeadlessPanel& p) { p.add("closeButton", WidgetKind::Button); });
    for (const char* layout : {"Under", "Over"}) {
      globals().define<void(WidgetRef, int)>(std::string(layout) + "_TouchCallback", [this](WidgetRef w, int phase) {
        heard.push_back(w->getName() + ":" + std::to_string(phase));
      });
    }
    under = PanelsManager::instance().createPanel("Under", false);
    over = PanelsManager::instance().createPanel("Over", false);
    under->show(true);
    over->show(true);
  }
  std::shared_ptr<HeadlessPanel> panel(const std::string& layout) { return h.panel(layout); }
  // A listener named `name` on a new node of `layout`, answering `claims` to a began.
  void listen(const std::string& layout, const std::string& name, int priority, bool swallow, bool claims) {
    // `name` and `claims` are copied because the listener runs long after this call returns;
    // `this` is not, so the Stack must outlive the touches.
    globals().define<bool(int, float, float)>(name, [this, name, claims](int phase, float, float) {
      heard.push_back(name + ":" + std::to_string(phase));
      return claims;
    });
    WidgetRef node = PanelsManager::instance().createWidget(WidgetKind::Node, name + "Node");
    panel(layout)->root()->addChild(node);
    node->addTouchListener(name, priority, swallow);
  }

  Harness h;
  PanelRef under, over;
  std::vector<std::string> heard;
};

TEST(PanelCover, APanelAboveTakesTheTouchesUnderItAsItsMaskAndSwallowingSay) {
  struct Case {
    const char* name;
    std::function<void(Stack&)> arrange;
    // Empty when the tap goes through; otherwise the whole message, made of the panel, the widget
    // and the reason.
    std::optional<std::string> refusal;
  };
  auto plain = [](Stack& s) {
    s.over->showMask(false);
    s.over->setSwallowTouches(false);
  };
  const std::vector<Case> cases = {
      {"a panel is modal until told otherwise", [](Stack&) {},
       "Under: okButton: under the mask of Over"},
      {"its shown mask covers the screen beyond its box",
       [](Stack& s) {
         s.over->setSwallowTouches(false);
         // The box now ends at 50 by 50 and the button at (100, 100) lies outside it, so only the
         // mask can account for the refusal.
         s.panel("Over")->setContentSize({50, 50});
       },
       "Under: okButton: under the mask of Over"},
      {"a disabled mask does not cover", [](Stack& s) {
         // Swallowing is switched off as well, since it would cover the button by itself.
         s.over->setMaskEnable(false);
         s.over->setSwallowTouches(false);
       },
       std::nullopt},
      {"without a mask, swallowing covers the panel's box",
       [](Stack& s) { s.over->showMask(false); }, "Under: okButton: under Over, which swallows touches"},
      {"but not beyond it",
       [](Stack& s) {
         s.over->showMask(false);
         // The same small box as in the mask's case, with the opposite result: swallowing reaches
         // no further than the box, while a mask does.
         s.panel("Over")->setContentSize({50, 50});
       },
       std::nullopt},
      {"a panel that takes no touches covers nothing",
       [](Stack& s) {
         s.over->showMask(false);
         s.over->setTouchEnabled(false);
       },
       std::nullopt},
      {"touches pass a panel that neither masks nor swallows", plain, std::nullopt},
      {"a hidden panel covers nothing", [](Stack& s) { s.over->show(false); }, std::nullopt},
      {"a panel of a lower z-order lies under", [](Stack& s) { s.over->setLocalZOrder(-1); }, std::nullopt},
      {"the panel shown last lies on top",
       [](Stack& s) {
         // Hiding and showing again makes "Under" the last shown, which lifts it over "Over" at an
         // equal z-order.
         s.under->show(false);
         s.under->show(true);
       },
       std::nullopt},
      {"a higher z-order lies on top whenever it was shown",
       [](Stack& s) {
         // "Under" is shown last here too, but 5 outranks its z-order; the order of showing only
         // settles ties.
         s.over->setLocalZOrder(5);
         s.under->show(false);
         s.under->show(true);
       },
       "Under: okButton: under the mask of Over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Stack for each case, so that no arrangement or recorded touch carries over to the
    // next.
    Stack s;
    c.arrange(s);
    EXPECT_EQ(s.h.host().tap("Under", "okButton"), c.refusal);
    // A tap that goes through is a began (0) followed by an end (2), with no phase 1 between.
    const std::vector<std::string> reached = {"okButton:0", "okButton:2"};
    EXPECT_EQ(s.heard, c.refusal ? std::vector<std::string>() : reached);
    // Scrolling obeys the same cover as tapping: the list at the button's position is refused
    // exactly when the button is.
    EXPECT_EQ(s.h.host().panels().scroll("Under", "list", 0).has_value(), c.refusal.has_value());
  }
}

TEST(PanelCover, TheCitysPanelLiesUnderThePanelsOfItsZOrder) {
  Stack s;
  s.h.host().panels().defineLayout("MainPanel", [](HeadlessPanel& p) { p.add("menuButton", WidgetKind::Button); });
  globals().define<void(WidgetRef, int)>("MainPanel_TouchCallback", [&](WidgetRef, int) {});
  PanelRef city = PanelsManager::instance().createPanel("MainPanel", false);
  // "Over" is modal and would refuse both taps below, so it leaves first.
  s.over->show(false);
  city->show(true);  // after the screen, and still under it
  EXPECT_TRUE(s.h.tap("Under", "okButton"));
  EXPECT_EQ(s.h.host().tap("MainPanel", "menuButton"), "MainPanel: menuButton: under the mask of Under");
  // One step up in z-order is enough to put the city's panel over the screen, and its button
  // answers without the panel being shown again.
  city->setLocalZOrder(1);
  EXPECT_TRUE(s.h.tap("MainPanel", "menuButton"));
}

TEST(PanelCover, ListenersHearTheTouchFromThePanelOnTopDownToTheCover) {
  Stack s;
  s.over->showMask(false);
  s.over->setSwallowTouches(false);
  // Added before the other listener and with a far different priority, yet heard after it. Both
  // answer false and do not swallow, so the touch can travel through the two panels.
  s.listen("Under", "underListener", 1000, false, false);
  s.listen("Over", "overListener", 0, false, false);
  s.h.host().touchScreen({300, 300}, 0);
  EXPECT_EQ(s.heard, (std::vector<std::string>{"overListener:0", "underListener:0"}))
      << "a panel drawn above is asked first, whatever the priorities";

  // The record is emptied before each step, since the comparisons are on the whole list.
  s.heard.clear();
  EXPECT_TRUE(s.h.tap("Over", "closeButton"));
  EXPECT_EQ(s.heard, (std::vector<std::string>{"closeButton:0", "closeButton:2"}))
      << "a widget of a panel above takes its touch before the listeners of the panels below";

  s.heard.clear();
  // With the mask back, the touch still reaches the listener on the masking panel itself and stops
  // there; the cover hides what is below, not the panel's own nodes.
  s.over->showMask(true);
  s.h.host().touchScreen({300, 300}, 0);
  EXPECT_EQ(s.heard, std::vector<std::string>{"overListener:0"}) << "nothing under the mask hears it";
}

}  // namespace
