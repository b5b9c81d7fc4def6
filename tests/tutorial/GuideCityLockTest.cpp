#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/headless/CityTouch.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

// The city with the tower (26) and another building, and the tower's tutorial step started: a
// forced click on the tower, then a text. A tap on the tower advances the step, as the city's
// own tap does.
struct LockedCity {
  LockedCity() {
    setTable(h, "guide",
             "id\tlevel\tconType\tObjectPath\tdialog\tdialogDir\toffsetX\toffsetY\n"
             "8\t1\t4\tbuilding.26\t0\t1\t0\t0\n"
             "8\t2\t0\t0\t60082\t2\t0\t0\n");
    globals().define<void(int, int)>("MainPanel_ShowMenuButton", [this](int id, int) {
      tapped.push_back(id);
      if (id == kTower) Guide_getModule().nextGuide(E_Guide_Step_UnlockDefenseTower, E_Guide_Sub_Step_UnlockDefenseTower_Unlock);
    });
    PanelRef city = PanelsManager::instance().createPanel("MainPanel", false);
    city->showMask(false);
    city->show(true);
    h.host().buildingArmatures().place(kTower, 300, 200)->setContentSize({100, 80});
    h.host().buildingArmatures().place(kOther, 600, 300)->setContentSize({100, 80});
    server_sends::sendTotals(h, {.level = 30});
    GuideManager_getModule().initGuideComplete();
    GuideManager_getModule().setGuideStep(E_Guide_Step_UnlockDefenseTower);
    Guide_getModule().starGuide(E_Guide_Step_UnlockDefenseTower);
  }

  static constexpr int kTower = 26, kOther = 1;
  Harness h;
  std::vector<int> tapped;
};

TEST(GuideCityLock, TheLockedCityTakesOnlyTheBuildingTheForcedClickPointsAt) {
  LockedCity c;
  ASSERT_FALSE(c.h.host().game().mainPanelTouchEnabled);
  EXPECT_EQ(tapBuilding(c.h.host(), LockedCity::kOther),
            "building 1: MainPanel: swallowed by the touch listener GuideTouchOneByOne_onBegan");
  EXPECT_TRUE(c.h.tapBuilding(LockedCity::kTower));
  EXPECT_EQ(c.tapped, std::vector<int>{LockedCity::kTower});

  // The step's text now: nothing points at the city, and the lock holds every touch of it.
  ASSERT_EQ(GuideManager_getModule().getGuideSubStep(), E_Guide_Sub_Step_UnlockDefenseTower_Fight);
  EXPECT_EQ(tapBuilding(c.h.host(), LockedCity::kOther), "building 1: the city is locked");
  EXPECT_EQ(tapBuilding(c.h.host(), LockedCity::kTower), "building 26: the city is locked");
  EXPECT_EQ(c.tapped.size(), 1u);
}

}  // namespace
