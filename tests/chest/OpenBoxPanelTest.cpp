/*
 * Checks the chest panel with its four slots in four different states: what each slot draws, how a
 * finished countdown changes two of them, and what pressing a slot does. The Slots fixture stores
 * the chests and sends the key counts before it shows the panel. States follow from the unlock
 * time against the server time, so a test moves the clock and runs a frame to change them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChestClient.h"
#include "src/Config.h"
#include "src/UI/Chest/OpenBoxPanel.h"
#include "src/UI/Chest/OpenBoxSpeed.h"
#include "support/ServerSends.h"

namespace {

constexpr const char* kLayout = "OpenBoxPanel";

// Slot 1 empty, slot 2 locked (kind 2, 90 minutes to unlock) and waiting while slot 3 unlocks with
// 61 s left, slot 4 unlocked.
struct Slots : ChestClient {
  // The unlock time passed to chest sets the state: none leaves it locked, kNow + 61 is still
  // ahead and means unlocking, kNow - 1 has passed and means unlocked. Slot 1 gets no chest and
  // stays empty.
  Slots() {
    nameTexts({55040});
    store(2, chest(2));
    store(3, chest(3, kNow + 61));
    store(4, chest(4, kNow - 1));
    server_sends::sendCurrencies(h, {{E_Currency_Type_Key_Silver, 4}, {E_Currency_Type_Key_Gold, 1}});
    OpenBox_getModule().show(true);
  }
  // Without a path this names the slot button itself, which is what the tests press and whose
  // texture they read.
  std::string slot(int i, const std::string& path = "") {
    return "panelAllBG.paneDown.btnOpenBox_" + std::to_string(i) + (path.empty() ? "" : "." + path);
  }
  std::shared_ptr<HeadlessWidget> at(int i, const std::string& path = "") { return widget(kLayout, slot(i, path)); }
};

}  // namespace

TEST(OpenBoxPanel, SlotsShowTheirStatesAndTheKeys) {
  Slots s;
  struct Case {
    int slot;
    std::string texture;
    std::vector<std::string> shown;
  };
  const std::vector<std::string> sections{"labelNotBox", "iconBox", "panelNoOpen", "panelOnOpen", "panelOpenOver", "panelOther"};
  for (const Case& c : {Case{1, "res/ui/new_ui/OpenBox/btn_NoBox.png", {"labelNotBox"}},
                        Case{2, "res/ui/new_ui/OpenBox/frame_Down1.png", {"iconBox", "panelOther"}},
                        Case{3, "res/ui/new_ui/OpenBox/frame_Down3.png", {"iconBox", "panelOnOpen"}},
                        Case{4, "res/ui/new_ui/OpenBox/frameOpen.png", {"iconBox", "panelOpenOver"}}}) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(s.at(c.slot)->normalTexture(), c.texture);
    // Goes through the full list of sections, so one left visible from another state fails as
    // surely as a missing one.
    for (const std::string& section : sections) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), section) != c.shown.end();
      EXPECT_EQ(s.at(c.slot, section)->isVisible(), expected) << section;
    }
  }
  EXPECT_EQ(s.at(2, "panelOther.labelOpenTimeNum")->getText(),
            "1.5");  // 5400 s, as the arena chest screen shows it
  EXPECT_EQ(s.at(2, "panelOther.labelBattleLVNum")->getText(), "1");
  EXPECT_EQ(s.at(3, "panelOnOpen.frameTime.labelTimeNum_0")->getText(), "00:01:01");
  EXPECT_EQ(s.at(3, "panelOnOpen.labelCost")->getText(), "10");  // two minutes begun
  EXPECT_TRUE(s.at(3, "panelEffectLight")->isVisible());
  EXPECT_EQ(s.widget(kLayout, "panelAllBG.frameKey_1.labelNum")->getText(), "4");
  EXPECT_EQ(s.widget(kLayout, "panelAllBG.frameKey_2.labelNum")->getText(), "1");

  // The countdown runs out: the slot is drawn unlocked, and the waiting chest may now be unlocked.
  s.h.host().player().serverTime = ChestClient::kNow + 62;
  // Setting the server time alone redraws nothing; the frame lets the panel notice that kNow + 62
  // is past slot 3's end at kNow + 61. Slot 2 changes with it, from panelOther to panelNoOpen,
  // because no other chest is unlocking any more.
  s.h.frame();
  EXPECT_EQ(s.at(3)->normalTexture(), "res/ui/new_ui/OpenBox/frameOpen.png");
  EXPECT_TRUE(s.at(2, "panelNoOpen")->isVisible());
  EXPECT_EQ(s.at(2, "panelNoOpen.labelOpenTimeNum")->getText(), "1.5");
}

TEST(OpenBoxPanel, SlotButtonsOpenDrawOrHandOver) {
  Slots s;
  // An empty slot answers with a notice and sends no draw, which is why exactly one request is
  // expected after the next press.
  ASSERT_TRUE(s.press(kLayout, s.slot(1)));
  EXPECT_EQ(s.toastTexts(), (std::vector<std::string>{"#55040"}));
  ASSERT_TRUE(s.press(kLayout, s.slot(4)));
  ASSERT_EQ(s.sent<Msg_Request_Draw>().size(), 1u);
  EXPECT_EQ(s.sent<Msg_Request_Draw>()[0].DrawID, 4u);
  // The arena mark tells this request from those of the draw screen, which send Type 0.
  EXPECT_EQ(s.sent<Msg_Request_Draw>()[0].Type, E_TreasureMark_Arena);
  s.h.frame(config().requestTimeoutSeconds + 1);  // the reveal gives up waiting for the draw
  ASSERT_TRUE(s.press(kLayout, s.slot(2)));
  EXPECT_TRUE(s.h.shown("OpenBoxSpeed"));
  // Still the one request from slot 4: a locked chest is handed to the OpenBoxSpeed screen instead
  // of being drawn.
  EXPECT_EQ(s.sent<Msg_Request_Draw>().size(), 1u);
}
