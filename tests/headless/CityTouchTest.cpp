/*
 * Taps on a headless city's buildings and on its pickup bubble must reach the city's callbacks, or
 * be refused with a reason when something hides, locks or covers the target. Each test builds a
 * City, whose constructor defines global callbacks by name that write to heard and seen. The test
 * then changes panels, locks or nodes and taps: the harness methods show that a tap is accepted,
 * the free functions return the refusal text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/headless/CityTouch.h"
#include "support/Harness.h"

namespace {

// The city's panel shown with buildings 1 and 1001 (a statue placed in slot 2) at their places, a
// pickup bubble of building 1 on the city layer, and the city's globals recording what reaches
// them.
class City {
 public:
  // The callbacks capture this, so the City must outlive every touch sent to them.
  City() {
    h.host().panels().defineLayout("MainPanel", [](HeadlessPanel&) {});
    globals().define<void(int, int)>("MainPanel_ShowMenuButton", [this](int id, int statuePos) {
      heard.push_back("building " + std::to_string(id) + " slot " + std::to_string(statuePos));
    });
    globals().define<void(WidgetRef, int)>("City_Collect", [this](WidgetRef w, int phase) {
      heard.push_back(w->getName() + ":" + std::to_string(phase));
    });
    globals().define<void(int, float, float)>("City_Observer", [this](int phase, float x, float y) {
      seen.push_back({static_cast<float>(phase), x, y});
    });
    city = PanelsManager::instance().createPanel("MainPanel", false);
    city->showMask(false);
    city->getQZChildByName("buildingLayout")->addTouchObserver("City_Observer");
    city->show(true);
    h.host().buildingArmatures().place(1, 200, 150)->setContentSize({100, 80});
    h.host().buildingArmatures().place(1001, 500, 300);
    // The slot heard for building 1001 comes from this record: BaseID 1001 at Pos 2 gives
    // "building 1001 slot 2", while building 1 has no record and is heard with slot 0.
    h.host().buildings().statues.push_back({.Pos = 2, .BaseID = 1001});
    auto bubble = std::make_shared<HeadlessWidget>("baseBoard1");
    bubble->setPosition(200, 250);
    auto button = bubble->addLayoutChild("collectButton", WidgetKind::Button);
    button->registerTouchCallback("City_Collect");
    h.host().buildingArmatures().layer->addChild(WidgetRef(bubble));
    keep_ = bubble;
  }
  // A panel over the city, as a screen opened from it.
  PanelRef screen() {
    // The mask stays on here, unlike in pointer(), and it is what keeps touches from the city.
    h.host().panels().defineLayout("Screen", [](HeadlessPanel&) {});
    PanelRef shown = PanelsManager::instance().createPanel("Screen", false);
    shown->show(true);
    return shown;
  }
  // A listener over the city, as the tutorial's pointer: it lets every touch through.
  WidgetRef pointer(bool swallow) {
    h.host().panels().defineLayout("Pointer", [](HeadlessPanel& p) { p.add("background"); });
    // Set back to false at each call of pointer(), so a test that wants the touch taken must
    // define Pointer_Touch again afterwards.
    globals().define<bool(int, float, float)>("Pointer_Touch", [](int, float, float) { return false; });
    PanelRef overlay = PanelsManager::instance().createPanel("Pointer", false);
    // With no mask and no swallowing of its own, the overlay leaves it to the listener whether a
    // touch goes on to the city.
    overlay->showMask(false);
    overlay->setSwallowTouches(false);
    overlay->setLocalZOrder(2998);
    overlay->show(true);
    WidgetRef background = overlay->getQZChildByName("background");
    background->addTouchListener("Pointer_Touch", 2998, swallow);
    return background;
  }

  struct Seen {
    float phase, x, y;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  Harness h;
  PanelRef city;
  std::vector<std::string> heard;
  std::vector<Seen> seen;

 private:
  // Shares ownership of the bubble, so the widget lives as long as the City whatever the layer's
  // reference holds.
  std::shared_ptr<HeadlessWidget> keep_;
};

TEST(CityTouch, ABuildingTapReachesTheCityWithItsStatueSlotThroughTheHitPath) {
  City c;
  EXPECT_TRUE(c.h.tapBuilding(1));
  EXPECT_TRUE(c.h.tapBuilding(1001));
  EXPECT_EQ(c.heard, (std::vector<std::string>{"building 1 slot 0", "building 1001 slot 2"}));
  EXPECT_EQ(c.seen.front(), (City::Seen{0, 200, 150})) << "the touch lands on the node's centre";
  // Two taps of two phases each: the observer gets all four touches, while heard gets one line per
  // building tap.
  EXPECT_EQ(c.seen.size(), 4u);

  c.heard.clear();
  EXPECT_TRUE(c.h.tapCity("baseBoard1.collectButton"));
  EXPECT_EQ(c.heard, (std::vector<std::string>{"collectButton:0", "collectButton:2"}));
}

TEST(CityTouch, TouchesThePlayerCannotMakeAreRefused) {
  struct Case {
    const char* name;
    std::function<void(City&)> arrange;
    std::string building, bubble;  // the refusals of a tap on building 1 and on the bubble
  };
  const std::vector<Case> cases = {
      {"the city is hidden", [](City& c) { c.city->show(false); }, "building 1: the city is not shown",
       "city layer: baseBoard1.collectButton: the city is not shown"},
      {"a screen lies over the city", [](City& c) { c.screen(); },
       "building 1: MainPanel: under the mask of Screen",
       "city layer: baseBoard1.collectButton: MainPanel: under the mask of Screen"},
      {"the city is locked", [](City& c) { c.h.host().game().setMainPanelTouchEnable(false); },
       "building 1: the city is locked", "city layer: baseBoard1.collectButton: the city is locked"},
      {"a listener above takes the touch", [](City& c) {
         c.pointer(true);
         globals().define<bool(int, float, float)>("Pointer_Touch", [](int, float, float) { return true; });
       },
       "building 1: MainPanel: swallowed by the touch listener Pointer_Touch",
       "city layer: baseBoard1.collectButton: MainPanel: swallowed by the touch listener Pointer_Touch"},
      {"the building and the bubble are hidden", [](City& c) {
         c.h.host().buildingArmatures().nodes[1]->setVisible(false);
         c.h.host().buildingArmatures().layer->child("baseBoard1")->setVisible(false);
       },
       "building 1 is hidden", "city layer: baseBoard1.collectButton: baseBoard1 is hidden"},
      {"the bubble takes no touches", [](City& c) {
         c.h.host().buildingArmatures().layer->child("baseBoard1")->child("collectButton")->setTouchEnabled(false);
         // The building and the bubble are checked apart, so one City serves two unrelated causes:
         // a missing node here, a button without touch above.
         c.h.host().buildingArmatures().nodes.erase(1);
       },
       "the city has no node of building 1", "city layer: baseBoard1.collectButton: takes no touches"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh City for each case, since arrange hides, locks or erases things and the next case
    // must meet only its own obstacle.
    City city;
    c.arrange(city);
    EXPECT_EQ(tapBuilding(city.h.host(), 1), c.building);
    EXPECT_EQ(touchCityWidget(city.h.host(), "baseBoard1.collectButton", kTouchBegan), c.bubble);
    EXPECT_TRUE(city.heard.empty());
  }
}

TEST(CityTouch, ALockedCityTakesOnlyTheTouchesAShownPointerAboveLetsThrough) {
  City c;
  c.h.host().game().setMainPanelTouchEnable(false);
  // Swallowing is on, yet the callback answers false, so the touch passes, and the shown pointer
  // opens the locked city to it.
  WidgetRef pointer = c.pointer(true);
  EXPECT_TRUE(c.h.tapBuilding(1));
  EXPECT_TRUE(c.h.tapCity("baseBoard1.collectButton"));
  // One line for the building and two for the bubble, its phases 0 and 2.
  EXPECT_EQ(c.heard.size(), 3u);

  pointer->setVisible(false);
  EXPECT_EQ(tapBuilding(c.h.host(), 1), "building 1: the city is locked")
      << "a hidden pointer leads nowhere";
  c.h.host().game().setMainPanelTouchEnable(true);
  EXPECT_TRUE(c.h.tapBuilding(1));
}

}  // namespace
