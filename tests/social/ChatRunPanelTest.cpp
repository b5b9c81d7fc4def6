/*
 * Drives the home screen's notice strip by delivering server notices and stepping a simulated
 * clock, then reads the strip's widgets and the module's flags. A notice goes to one of two
 * layers, which slides in, scrolls if its text is too long, and pauses, while later notices wait
 * in ChatInfos. When none is left, a countdown hides the strip. Times add up across the run calls
 * of a test, so changing one step shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "src/UI/ChatRunPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/MainMenu.h"
#include "social/ChatFixture.h"

namespace {

class ChatRunPanelTest : public ChatFixture {
 protected:
  ChatRunPanelTest() {
    chat();
    h.host().game().gameStates.push_back(GameStateType::MainDisplay);
  }
  void notice(const std::string& content) { deliver(Msg_Resp_SendNotice{.Content = content}); }
  bool stripShown() {
    auto panel = h.panel("ChatRunPanel");
    return panel && panel->isVisible();
  }
  std::shared_ptr<HeadlessWidget> layer(const std::string& name) {
    return h.panel("ChatRunPanel")->widget("panelTips.panelCut." + name);
  }
  // Lines alternate between two layers, so the text is read from whichever one CurShowLayer names
  // at that moment.
  std::string showingText() { return layer(ChatRunPanel_getModule().CurShowLayer)->child("labelTitle")->getText(); }
  // Advances the clock in steps of a tenth of a second.
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest step, so a float product just below a whole number loses no
    // frame: 2.9 gives 29 frames.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) h.frame(0.1f);
  }
};

TEST_F(ChatRunPanelTest, ALineSlidesInPausesAndTheStripHidesThreeSecondsLater) {
  notice("maintenance at noon");
  ASSERT_TRUE(stripShown());
  EXPECT_EQ(layer("panelCHat_2")->child("labelTitle")->getText(), "[t50737: maintenance at noon]");
  run(1);
  EXPECT_EQ(layer("panelCHat_2")->y(), 0);
  EXPECT_EQ(layer("panelCHat_1")->y(), -32);  // slid out, then put below
  run(0.5f);
  EXPECT_TRUE(ChatRunPanel_getModule().isCanClose);
  // The countdown began at 1.5 s and lasts three seconds, so it ends near 4.5 s: this run stops at
  // 4.4 s, the next one at 4.6 s.
  run(2.9f);
  EXPECT_TRUE(stripShown());
  run(0.2f);
  EXPECT_FALSE(stripShown());
}

TEST_F(ChatRunPanelTest, NoticesOffTheHomeScreenAreDropped) {
  // In a battle entered from the world map.
  DungenPvePanel_getModule().enterDungeon(7, 1001);
  for (int i = 0; i < 300 && !h.host().battle().loaded(); ++i) h.frame(1.0f / 30);
  ASSERT_TRUE(h.host().battle().loaded());
  notice("lost");
  EXPECT_FALSE(stripShown());
  MainMenu_getModule().show(true);  // back home
  run(5);
  EXPECT_FALSE(stripShown());
  EXPECT_EQ(chat().NoticeChatInfos.size(), 1u);  // the notice tab still has it
}

TEST_F(ChatRunPanelTest, NoticesArrivingTogetherPlayInTheirOrder) {
  for (const char* line : {"one", "two", "three"}) notice(line);
  // The first line starts at once, so two of the three are queued.
  EXPECT_EQ(ChatRunPanel_getModule().ChatInfos.size(), 2u);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    run(1.5f);
    shown.push_back(showingText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"[t50737: one]", "[t50737: two]", "[t50737: three]"}));
}

TEST_F(ChatRunPanelTest, LongLinesScrollAtThirtyUnitsASecond) {
  struct Case {
    int glyphs;  // ten units each
    float scrollSeconds;
    float endX;
  };
  // At ten units a glyph, 65 glyphs take 650 units and the label moves 300 to the left, which is
  // 10 s at 30 units a second. The 350 units of 35 glyphs do not move.
  for (const Case c : {Case{35, 0, 0}, Case{65, 10, -300}}) {
    // The label shows "[t50737: " + line + "]": ten glyphs of frame around the line.
    notice(std::string(static_cast<size_t>(c.glyphs - 10), 'x'));
    auto label = layer(ChatRunPanel_getModule().WaitLayer)->child("labelTitle");
    run(1 + c.scrollSeconds);
    EXPECT_NEAR(label->x(), c.endX, 0.01) << c.glyphs;
    EXPECT_FALSE(ChatRunPanel_getModule().isCanPlay) << c.glyphs;  // pausing
    run(0.5f);
    EXPECT_TRUE(ChatRunPanel_getModule().isCanPlay) << c.glyphs;
  }
}

TEST_F(ChatRunPanelTest, ANoticeDuringTheCountdownPlaysAtOnce) {
  notice("first");
  run(3);
  ASSERT_TRUE(stripShown());
  notice("second");
  EXPECT_FALSE(ChatRunPanel_getModule().isCanClose);
  EXPECT_TRUE(ChatRunPanel_getModule().ChatInfos.empty());
  // Passes 4.5 s on the test's clock, where the first line's countdown would have hidden the strip
  // had it not been cancelled.
  run(2.5f);
  EXPECT_TRUE(stripShown());
  EXPECT_EQ(showingText(), "[t50737: second]");
}

TEST_F(ChatRunPanelTest, MarkupAndFormatCharactersShowUnchanged) {
  notice("%s%d <color=red>%n</color>");
  EXPECT_EQ(layer("panelCHat_2")->child("labelTitle")->getText(), "[t50737: %s%d <color=red>%n</color>]");
}

TEST_F(ChatRunPanelTest, TappingTheStripOpensTheChatOnTheNoticeTab) {
  notice("tap me");
  h.tap("ChatRunPanel", "panelTips.btnChat");
  EXPECT_TRUE(h.panel("ChatPanel")->isVisible());
  EXPECT_EQ(screen().currentTab(), E_ChatType_Notice);
}

}  // namespace
