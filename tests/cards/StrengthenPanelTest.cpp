#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/Enum.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/StoreMainPanel.h"
#include "src/UI/StrengthenPanel.h"
#include "support/Harness.h"

namespace {

// The building the upgrade dialog was opened for, 0 when it was not opened.
int upgradeShownFor() {
  const BuildUpgradePanel& dialog = BuildUpgradePanel_getModule();
  return dialog.isVisible() ? dialog.buildingId.value_or(0) : 0;
}

}  // namespace

TEST(StrengthenPanel, EachShortcutReachesItsTargetAndTheHubStaysOpen) {
  struct Case {
    const char* button;
    std::function<bool(Harness&)> reached;
  };
  const Case cases[] = {
      {"btnCityUp", [](Harness&) { return upgradeShownFor() == BuildingType::mainCity; }},
      {"btnTowerUp", [](Harness&) { return upgradeShownFor() == BuildingType::tower; }},
      {"btnCardUp", [](Harness& h) { return h.shown("CardRoomPanel"); }},
      {"btnCardGet",
       [](Harness& h) {
         return h.shown("StoreMainPanel") && StoreMainPanel_getModule().getCurShopType() == ShopType::Box;
       }},
      {"btnHeroUp",
       [](Harness& h) {
         return h.shown("ChooseHeroPanel") && ChooseHeroPanel_getModule().panelState() == HeroPanelState::LookInfo;
       }},
  };
  for (const Case& c : cases) {
    Harness h;
    // Opened from the deck editor before: the shortcut opens the list to look, not to fill a deck.
    ChooseHeroPanel_getModule().setPanelState(HeroPanelState::Formation);
    StrengthenPanel_getModule().show(true);
    ASSERT_TRUE(h.tap("StrengthenPanel", c.button)) << c.button;
    EXPECT_TRUE(c.reached(h)) << c.button;
    EXPECT_TRUE(h.shown("StrengthenPanel")) << c.button;
  }
}
