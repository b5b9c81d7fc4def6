/*
 * Runs the warning panel against a headless harness, checking layout geometry first and then the
 * show, hide, close and delete sequence. Each test builds its own Harness before calling
 * WarningPanel_getModule(), then inspects the resulting panel through that harness.
 */
#include <gtest/gtest.h>

#include "src/UI/WarningPanel.h"
#include "support/Harness.h"

TEST(WarningPanel, FramesCoverTheEdgesOfThePanel) {
  Harness h;
  h.host().panels().defineLayout("WarningPanel", [](HeadlessPanel& p) {
    p.setContentSize({800, 600});
    p.widget("content.panelControl.frame_1")->setContentSize({100, 20});
    p.widget("content.panelControl.frame_2")->setContentSize({20, 50});
    p.widget("content.panelControl.frame_3")->setContentSize({200, 20});
    // Zero height leaves no finite factor for reaching 600, so the expected scale stays 1.
    p.widget("content.panelControl.frame_4")->setContentSize({20, 0});  // cannot stretch
    // Starts the mask on, so the later maskShown() check proves that it was switched off.
    p.showMask(true);
  });
  WarningPanel_getModule();
  auto panel = h.panel("WarningPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->maskShown());
  EXPECT_FALSE(panel->swallowTouches());
  auto control = panel->widget("content.panelControl");
  EXPECT_FLOAT_EQ(control->getContentSize().width, 800);
  EXPECT_FLOAT_EQ(control->getContentSize().height, 600);
  struct Case {
    const char* frame;
    float x, y, scaleX, scaleY;
  };
  // Frames sit at edge midpoints and stretch along one axis only: 800 / 100 = 8 for frame_1, 600 /
  // 50 = 12 for frame_2.
  for (Case c : {Case{"frame_1", 400, 600, 8, 1}, Case{"frame_2", 800, 300, 1, 12},
                 Case{"frame_3", 400, 0, 4, 1}, Case{"frame_4", 0, 300, 1, 1}}) {
    auto frame = control->child(c.frame);
    EXPECT_FLOAT_EQ(frame->x(), c.x) << c.frame;
    EXPECT_FLOAT_EQ(frame->y(), c.y) << c.frame;
    EXPECT_FLOAT_EQ(frame->getScaleX(), c.scaleX) << c.frame;
    EXPECT_FLOAT_EQ(frame->getScaleY(), c.scaleY) << c.frame;
  }
}

TEST(WarningPanel, OnePanelShownTwiceAndHiddenOnceIsHidden) {
  Harness h;
  WarningPanel& overlay = WarningPanel_getModule();
  overlay.show(true);
  WarningPanel_getModule().show(true);
  EXPECT_TRUE(h.panel("WarningPanel")->isVisible());
  // Shows are not counted: one hide undoes both.
  overlay.show(false);
  EXPECT_FALSE(h.panel("WarningPanel")->isVisible());
  EXPECT_EQ(h.host().panels().createdCount("WarningPanel"), 1);
  overlay.close();
  EXPECT_TRUE(h.panel("WarningPanel")->closed());
  h.host().panels().deleteAllPanels();
  // No assertion follows; the test passes if this call returns without crashing.
  overlay.show(true);  // harmless once deleted
}
