#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleEntry.h"
#include "host/HostConstants.h"
#include "host/constants/Enums.h"
#include "src/Enum.h"
#include "src/UI/BattleBegin.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/Story/StoryManager.h"
#include "src/UI/Story/StoryPanel.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

constexpr float kFrame = 0.05f;
constexpr const char* kStory = "StoryPanel";
constexpr int kDungeon = 1001;

// Story 5 of dungeon 1001: two steps before the battle (the second starts the intro), then a
// step after a win with a finishing step that opens the settlement, and a finishing step after
// a loss.
constexpr const char* kSteps =
    "key\ttrigger\teventId\tfinished\timageId\timageName\tcontent\tdialogDir\tresponseTime\t"
    "soundId\teffectXml\teffectXmlFront\n"
    "5_1\t0\t0\t0\t1\tAnn\tHello\t0\t0\tstory1.mp3\tmist.xml\t\n"
    "5_2\t0\t1\t0\t1\tAnn\tReady?\t0\t0\t\t\tsparks.xml\n"
    "5_3\t2\t0\t0\t2\tBob\tWell fought\t1\t0\t\t\t\n"
    "5_4\t0\t2\t1\t2\tBob\tHome now\t1\t0\t\t\t\n"
    "5_5\t3\t3\t1\t2\tBob\tAgain\t1\t0\t\t\t\n"
    // Story 7: one step, nothing after it.
    "7_1\t0\t0\t0\t1\tAnn\tOnly this\t0\t0\t\t\t\n"
    // Story 8: pauses for the win at a step without end event.
    "8_1\t0\t0\t0\t1\tAnn\tWait\t0\t0\t\t\t\n"
    "8_2\t2\t0\t1\t1\tAnn\tWon\t0\t0\t\t\t\n"
    // Story 9 opens only after a win; story 11 waits 1.5 s before a tap may advance.
    "9_1\t2\t0\t1\t1\tAnn\tLater\t0\t0\t\t\t\n"
    "11_1\t0\t0\t0\t1\tAnn\tSlow\t0\t1500\t\t\t\n"
    "11_2\t0\t1\t1\t3\tCid\tDone\t0\t0\t\t\t\n";

// Dungeon 1001 challenged from its chapter (which names the story's dungeon) and entered from
// the world map, or an arena battle found by the search, loading until its intro.
struct Battle : BattleEntry {
  enum Entry { Dungeon, Arena };
  explicit Battle(const std::string& storyId, Entry entry = Dungeon) {
    h.host().timelines().timelineSeconds = 3;
    setTable(h, "dungeon", "id\tnameId\tstoryId\n1001\t1\t" + storyId + "\n");
    setTable(h, "story", kSteps);
    if (entry == Arena) {
      fromArenaSearch();
      return;
    }
    StoryManager_getModule().setStoryDungeonId(kDungeon);
    fromMap();
  }
  void showIntro() { toIntro(); }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += kFrame) h.frame(kFrame);
  }
  // A tap once the portrait rests.
  void tapStory() {
    run(0.25);
    h.tap(kStory, "dialogPanel");
  }
  bool introRuns() { return h.widget("BattleBegin", "beginNode")->isVisible(); }
  bool storyShown() { return h.shown(kStory); }
  std::string text() { return h.widget(kStory, "dialogPanel.storyIcon.nameLabel")->getText(); }
  StoryManager& stories() { return StoryManager_getModule(); }
};

}  // namespace

TEST(Story, PlaysBeforeTheBattleAndAfterAWinOrALoss) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Battle b("5");
    b.showIntro();
    ASSERT_TRUE(b.storyShown());
    EXPECT_FALSE(b.introRuns()) << "the intro waits for the story";
    EXPECT_EQ(b.stories().getSubStoryID(), 1);
    EXPECT_EQ(b.text(), "Ann");
    EXPECT_EQ(b.h.widget(kStory, "dialogPanel.storyIcon")->getTexture(),
              "ui/new_ui/story/storyImage_1.png");

    b.tapStory();
    EXPECT_EQ(b.stories().getSubStoryID(), 2);
    EXPECT_FALSE(b.introRuns());
    // The next step comes before the battle's own: step 2's end event starts the intro, the story
    // waits at step 2.
    b.tapStory();
    EXPECT_TRUE(b.introRuns());
    EXPECT_FALSE(b.storyShown());
    EXPECT_EQ(b.stories().getStoryID(), "5");
    EXPECT_EQ(b.stories().getSubStoryID(), 2);

    // The battle client, once the server settled the battle.
    EXPECT_TRUE(b.stories().nextStory(won ? E_StoryTriggerType_BattleWin
                                          : E_StoryTriggerType_BattleFail));
    EXPECT_TRUE(b.storyShown());
    EXPECT_EQ(b.stories().getSubStoryID(), won ? 3 : 5);
    EXPECT_FALSE(b.h.shown("SettlementPanel"));
    if (won) {
      b.tapStory();
      EXPECT_EQ(b.stories().getSubStoryID(), 4);
      EXPECT_FALSE(b.h.shown("SettlementPanel"));
    }
    // The finishing step opens the settlement on its tap; the story is over.
    b.tapStory();
    EXPECT_TRUE(b.h.shown("SettlementPanel"));
    EXPECT_FALSE(b.storyShown());
    EXPECT_EQ(b.stories().getStoryID(), "");
    EXPECT_EQ(b.stories().getSubStoryID(), 0);
    EXPECT_EQ(b.stories().getStoryDungeonId(), 0) << "cleared when the dialogue hid";
  }
}

TEST(Story, APreBattleStoryEndingWithoutItsEndEventStillStartsTheIntro) {
  struct Case {
    const char* name;
    const char* story;
    bool staysCurrent;  // a pause keeps the story for the battle's ask
  };
  for (const Case& c : {Case{"no next step", "7", false}, Case{"a pause without end event", "8", true}}) {
    SCOPED_TRACE(c.name);
    Battle b(c.story);
    b.showIntro();
    ASSERT_TRUE(b.storyShown());
    EXPECT_FALSE(b.introRuns());
    b.tapStory();
    EXPECT_FALSE(b.storyShown());
    EXPECT_TRUE(b.introRuns());
    EXPECT_EQ(b.stories().getStoryID(), c.staysCurrent ? c.story : "");
    EXPECT_FALSE(b.h.shown("SettlementPanel"));
  }
}

TEST(Story, AStoryThatCannotBeShownLetsTheIntroStartAtOnce) {
  struct Case {
    const char* name;
    const char* story;
    std::function<void(Battle&)> setUp;
  };
  const std::vector<Case> cases = {
      {"the dungeon's story has no steps", "4", nullptr},
      {"its first step waits for a win", "9", nullptr},
      {"a dungeon without story", "", nullptr},
      {"a low-end device", "5",
       [](Battle& b) { b.h.host().platform().deviceMarkType = kDeviceMarkTypeLow; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b(c.story);
    if (c.setUp) c.setUp(b);
    b.showIntro();
    EXPECT_FALSE(b.storyShown());
    EXPECT_TRUE(b.introRuns());
    EXPECT_EQ(b.stories().getStoryID(), "");
    // After the battle nothing plays either: the battle client opens the settlement itself.
    EXPECT_FALSE(b.stories().nextStory(E_StoryTriggerType_BattleWin));
    EXPECT_FALSE(b.storyShown());
  }
  // In an arena battle the story manager refuses even when asked.
  Battle arena("5", Battle::Arena);
  arena.toIntro();
  EXPECT_FALSE(arena.stories().startPlayStory(E_StoryTriggerType_BattleStart));
  EXPECT_FALSE(arena.storyShown());
}

TEST(Story, TapsWaitForTheSlideAndTheResponseTime) {
  Battle b("11");
  b.showIntro();
  ASSERT_TRUE(b.storyShown());
  // The portrait slides in from 500 to the left of its place: the frame that showed the story
  // has moved it on by a frame's share.
  const auto portrait = b.h.widget(kStory, "dialogPanel.storyIcon");
  EXPECT_NEAR(portrait->getPositionX(),
              -502 + StoryPanel::kSlideDistance * Loader::kFrame / StoryPanel::kSlideSeconds, 0.01);
  b.h.tap(kStory, "dialogPanel");
  EXPECT_EQ(b.stories().getSubStoryID(), 1) << "a tap during the slide";
  b.run(1.0);
  EXPECT_FLOAT_EQ(portrait->getPositionX(), -2);
  b.h.tap(kStory, "dialogPanel");
  EXPECT_EQ(b.stories().getSubStoryID(), 1) << "a tap within the response time";
  b.run(0.6);
  b.h.tap(kStory, "dialogPanel");
  EXPECT_EQ(b.stories().getSubStoryID(), 2);
  // Another portrait slides in again.
  EXPECT_FLOAT_EQ(portrait->getPositionX(), -502);
}

TEST(Story, AStepShowsItsSideSoundAndEffects) {
  Battle b("5");
  b.showIntro();
  const auto portrait = b.h.widget(kStory, "dialogPanel.storyIcon");
  const auto back = b.h.widget(kStory, "nodeEffect");
  const auto front = b.h.widget(kStory, "nodeEffect2");
  EXPECT_FLOAT_EQ(portrait->getScaleX(), 1);
  EXPECT_EQ(back->childCount(), 1u);
  EXPECT_TRUE(back->findChild("mist.xml"));
  EXPECT_EQ(front->childCount(), 0u);
  bool played = false;
  for (const auto& [id, effect] : b.h.host().audio().effects) played |= effect.file == "story1.mp3";
  EXPECT_TRUE(played);

  // The same portrait on the same side rests in place at once; the effects are rebuilt.
  b.tapStory();
  EXPECT_FLOAT_EQ(portrait->getPositionX(), -2);
  EXPECT_EQ(back->childCount(), 0u);
  EXPECT_TRUE(front->findChild("sparks.xml"));

  // On the right the portrait, its name and its text are mirrored.
  b.tapStory();
  ASSERT_TRUE(b.stories().nextStory(E_StoryTriggerType_BattleWin));
  EXPECT_FLOAT_EQ(portrait->getScaleX(), -1);
  EXPECT_FLOAT_EQ(b.h.widget(kStory, "dialogPanel.storyIcon.nameLabel")->getScaleX(), -1);
  EXPECT_FLOAT_EQ(
      b.h.widget(kStory, "dialogPanel.storyIcon.dialogBg.dialogLayout")->getScaleX(), -1);
  EXPECT_FLOAT_EQ(portrait->getPositionX(), 960 + 2 + 500);
  b.run(0.25);
  EXPECT_FLOAT_EQ(portrait->getPositionX(), 962);
}
