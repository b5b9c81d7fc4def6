/*
 * Plays the chest reveal in simulated time and checks where the cards are, what they show, which
 * effects hang on which node and when a tap may close the screen. The Reveal fixture fills the
 * card tables, hands over the rewards and shows the screen; run or single frames then move the
 * clock, as nothing flies without them. Cards leave the chest in turn, turn over in flight and
 * land, and the landing of the last one makes the screen closable. Tests that need new cards set
 * newCards after construction, so they show the screen a second time to lay it out again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChestClient.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

T_RewardInfo soldier(uint16_t id, uint32_t num = 1) { return {.Type = E_RewardType_Soldier, .BaseID = id, .Num = num}; }

// The reveal of a chest of kind 2 with the rewards given; soldier 1001 is purple, hero 7 orange.
struct Reveal : ChestClient {
  // The tables must be in place before show, which lays the cards out by their quality. An empty
  // reward list is allowed: the screen then hides itself at once, and a test can supply other
  // rewards later.
  explicit Reveal(const std::vector<T_RewardInfo>& rewards) {
    setTable(h, "soldier", "id\tisCard\tQuality\n1001\t1\t3\n1002\t1\t1\n");
    setTable(h, "hero", "id\tQuality\n7\t4\n");
    reveal().setTreasureInfo(2, rewards);
    reveal().show(true);
  }
  // Slots count from 1, while reward lists count from 0: rewards[2] is slot 3.
  std::shared_ptr<HeadlessWidget> slot(int i) { return widget("GetRewardPanel", "panelReward.btnReward_" + std::to_string(i)); }
  bool pressSlot(int i) {
    return press("GetRewardPanel", "panelReward.btnReward_" + std::to_string(i));
  }
};

// Uses the plain soldier 1002, which no test marks as new, so no glow, shake or swell mixes with
// the timing of the flight.
std::vector<T_RewardInfo> soldiers(int n) {
  std::vector<T_RewardInfo> list;
  for (int i = 0; i < n; ++i) list.push_back(soldier(1002));
  return list;
}

}  // namespace

TEST(GetRewardPanel, CardsSettleInOneRowOrTwo) {
  struct Case {
    int n;
    std::vector<Point> places;  // of the first cards
    float scale;
  };
  // Cards stand 158 apart and a single row is centred on x 482: four cards run from 245 to 719,
  // whose middle is 482. Up to four cards are drawn at 1.2, five or more at 1. Beyond five a
  // second row begins at the left column instead of being centred, and the two rows lie 106 above
  // and below 403.
  const std::vector<Case> cases = {
      {1, {{482, 403}}, 1.2f},
      {4, {{245, 403}, {403, 403}, {561, 403}, {719, 403}}, 1.2f},
      {5, {{166, 403}, {324, 403}, {482, 403}, {640, 403}, {798, 403}}, 1},
      {7, {{166, 509}, {324, 509}, {482, 509}, {640, 509}, {798, 509}, {166, 297}, {324, 297}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Reveal s(soldiers(c.n));
    s.run(5);
    ASSERT_TRUE(s.reveal().isClosable());
    for (size_t i = 0; i < c.places.size(); ++i) {
      EXPECT_EQ(s.slot(int(i) + 1)->getPositionX(), c.places[i].x) << i;
      EXPECT_EQ(s.slot(int(i) + 1)->getPositionY(), c.places[i].y) << i;
      EXPECT_FLOAT_EQ(s.slot(int(i) + 1)->getScaleX(), c.scale) << i;
    }
    // The slot after the last reward has to be hidden, as the layout holds more slots than this
    // chest fills.
    EXPECT_FALSE(s.slot(c.n + 1)->isVisible());
  }
}

TEST(GetRewardPanel, CardsLeaveTheChestOneAfterAnotherAtTheirTimeFactor) {
  Reveal s(soldiers(7));
  // Short frames matter here: the clock stops at 1.98 s, just before card 7 leaves at 1.995 s, and
  // the next 0.03 s carry it to 2.01 s, just past it.
  s.run(1.98f, 0.01f);
  EXPECT_TRUE(s.slot(6)->isVisible());
  EXPECT_FALSE(s.slot(7)->isVisible());  // card 7 leaves at 0.3 x 7 x 0.95 = 1.995 s
  s.run(0.03f, 0.01f);
  EXPECT_TRUE(s.slot(7)->isVisible());
  EXPECT_TRUE(s.slot(7)->child("sptCardBack")->isVisible());  // face down in flight
  EXPECT_FALSE(s.reveal().isClosable());
  // At about 2.61 s card 7 has turned over and landed. Being the last card, its landing is what
  // makes the screen closable.
  s.run(0.6f, 0.01f);
  EXPECT_FALSE(s.slot(7)->child("sptCardBack")->isVisible());
  EXPECT_TRUE(s.slot(7)->child("iconCard")->isVisible());
  EXPECT_TRUE(s.reveal().isClosable());
}

TEST(GetRewardPanel, CardBacksTagsAndNewMarks) {
  const std::vector<T_RewardInfo> rewards = {
      soldier(1001), {.Type = E_RewardType_Hero, .BaseID = 7, .Num = 1}, {.Type = ItemType::gold, .BaseID = 0, .Num = 500}, soldier(1002)};
  Reveal s(rewards);
  s.h.host().cards().newCards = {{E_CardType_Soldier, 1001}};
  s.reveal().show(true);  // laid out again with the new mark known
  struct Expect {
    std::string back;
    int tag;
    bool isNew;
  };
  // Soldiers of quality 3 and 1 take the backs 3 and 1, the hero of quality 4 takes 24 and gold
  // takes 10. The tag packs the card's id and type into one number, id times 1000 plus type, and
  // is 0 for a resource, which has no card. The hero is expected to be marked new although
  // newCards lists just the soldier.
  const std::vector<Expect> expected = {{"res/icon/cardquality/getCard_3.png", 1001 * 1000 + E_CardType_Soldier, true},
                                        {"res/icon/cardquality/getCard_24.png", 7 * 1000 + E_CardType_Hero, true},
                                        {"res/icon/cardquality/getCard_10.png", 0, false},
                                        {"res/icon/cardquality/getCard_1.png", 1002 * 1000 + E_CardType_Soldier, false}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    auto slot = s.slot(int(i) + 1);
    EXPECT_EQ(slot->child("sptCardBack")->getTexture(), expected[i].back);
    EXPECT_EQ(slot->getTag(), expected[i].tag);
    EXPECT_EQ(slot->child("frameBtnBG")->child("imageNew")->isVisible(), expected[i].isNew);
  }
  EXPECT_EQ(s.slot(3)->child("cardNum")->getText(), "+500");
}

TEST(GetRewardPanel, ATapClosesOnlyAfterTheLastCardAndRunsTheEndCallbackOnce) {
  Reveal s(soldiers(3));
  std::vector<bool> ends;
  // The second argument is stored with the callback and handed back when the screen closes, so the
  // recorded value must be true.
  s.reveal().setEndCallback([&](bool toMap) { ends.push_back(toMap); }, true);
  s.run(0.5f);
  s.touchTheScreen();
  EXPECT_TRUE(s.reveal().isShown());  // cards still flying
  s.run(1.5f);
  // Counted just before the closing tap, so that the check measures this tap alone, whatever
  // cleared the record earlier.
  const int clearsBefore = s.h.host().cards().newCardRecordClears;
  s.touchTheScreen();
  EXPECT_FALSE(s.reveal().isShown());
  EXPECT_EQ(s.h.host().cards().newCardRecordClears, clearsBefore + 1);
  EXPECT_EQ(ends, std::vector<bool>{true});

  // The second reveal sets no callback. If the first one were kept, this close would add a second
  // entry to ends.
  s.reveal().setTreasureInfo(2, soldiers(1));
  s.reveal().show(true);
  s.run(2);
  s.touchTheScreen();
  EXPECT_EQ(ends.size(), 1u);  // forgotten after its call
}

TEST(GetRewardPanel, WaitingModeSwallowsTapsAndAnEmptyResultHidesAtOnce) {
  Reveal s({});
  EXPECT_FALSE(s.reveal().isShown());  // nothing to reveal

  // Without a reward list, and with false as the second argument of show, the screen waits for its
  // result. Even after 3 s a tap leaves it waiting, and no card slot may show meanwhile.
  s.reveal().setTreasureInfo(E_TreasureMark_Free);
  s.reveal().show(true, false);
  s.run(3);
  s.touchTheScreen();
  EXPECT_TRUE(s.reveal().isWaiting());
  for (int i = 1; i <= 10; ++i) EXPECT_FALSE(s.slot(i)->isVisible()) << i;
}

TEST(GetRewardPanel, TappingACardOpensItsDetail) {
  // Builds ten rewards: gold in slot 3, the hero in slot 5, the purple soldier in slot 10 and
  // plain soldiers in the rest. Slot 10 lies in the second row, so taps are tried in both rows.
  std::vector<T_RewardInfo> rewards = soldiers(9);
  rewards[2] = {.Type = ItemType::gold, .BaseID = 0, .Num = 100};
  rewards[4] = {.Type = E_RewardType_Hero, .BaseID = 7, .Num = 1};
  rewards.push_back(soldier(1001));
  Reveal s(rewards);
  s.run(5);
  // The press itself succeeds, since the button is there and enabled; what matters is that neither
  // detail panel opens.
  ASSERT_TRUE(s.pressSlot(3));  // a resource opens nothing
  EXPECT_FALSE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_FALSE(HeroInfoPanel_getModule().isShown());

  ASSERT_TRUE(s.pressSlot(10));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 1001);
  // The detail shows the card at level 1, as it comes from the chest.
  EXPECT_EQ(SoldierInfoPanel_getModule().fixedLevel(), 1);
  ASSERT_TRUE(s.press("SoldierInfoPanel", "closeButton"));

  ASSERT_TRUE(s.pressSlot(5));
  EXPECT_TRUE(HeroInfoPanel_getModule().isShown());
  EXPECT_EQ(HeroInfoPanel_getModule().selectedHero(), 7);
  EXPECT_EQ(HeroInfoPanel_getModule().selectedLevel(), 1);
}

TEST(GetRewardPanel, StaticRewardsRevealAsTheWireOnes) {
  Reveal s({});
  // Each group reads type, id, number. 4:1001:2 becomes a soldier card tagged by its id and
  // showing +2; 1:0:300 becomes a resource with tag 0 showing +300.
  auto rewards = StaticDataManager::instance().formatToResourceCondition("4:1001:2,1:0:300");
  ASSERT_TRUE(rewards);
  s.reveal().setTreasureInfo(2, *rewards);
  s.reveal().show(true);
  s.run(2);
  EXPECT_EQ(s.slot(1)->getTag(), 1001 * 1000 + E_CardType_Soldier);
  EXPECT_EQ(s.slot(1)->child("cardNum")->getText(), "+2");
  EXPECT_EQ(s.slot(2)->getTag(), 0);
  EXPECT_EQ(s.slot(2)->child("cardNum")->getText(), "+300");
  EXPECT_TRUE(s.reveal().isClosable());
}

TEST(GetRewardPanel, LandingsLightTheFinishedRowsAndHidingClearsEveryEffect) {
  struct Case {
    int n;
    int firstRowLights, secondRowLights;
  };
  // The counts sit on both sides of the row limit: three or five cards finish one row and light
  // nothing in the second, while six already put one card there and add its light.
  for (const Case& c : {Case{3, 2, 0}, Case{5, 2, 0}, Case{6, 2, 1}, Case{10, 2, 1}}) {
    SCOPED_TRACE(c.n);
    std::vector<T_RewardInfo> rewards = soldiers(c.n);
    rewards[0] = soldier(1001);  // purple and new
    Reveal s(rewards);
    s.h.host().cards().newCards = {{E_CardType_Soldier, 1001}};
    s.reveal().show(true);
    s.run(5);
    auto effects = s.widget("GetRewardPanel", "panelReward.EffectNode");
    // Counts the named effects that carry the given tag. hasChild is asked first so that child is
    // not called for a name that is absent, as the second-row light is with three cards.
    auto count = [](const std::shared_ptr<HeadlessWidget>& parent, int tag) {
      int found = 0;
      for (const char* name : {"rowLight_1", "rowLight_2", "rowLight_3", "newBack_1"}) {
        found += parent->hasChild(name) && parent->child(name)->getTag() == tag ? 1 : 0;
      }
      return found;
    };
    EXPECT_EQ(count(effects, 12216), c.firstRowLights);
    EXPECT_EQ(count(effects, 12217), c.secondRowLights);
    EXPECT_EQ(count(effects, 2141), 1);  // the new card's glow
    // Looks at the last card: the trail of its flight must be gone and its landing effect still
    // there until the screen closes.
    auto holder = s.slot(c.n)->child("effect");
    EXPECT_TRUE(holder->hasChild("landEffect"));
    EXPECT_FALSE(holder->hasChild("moveEffect"));
    EXPECT_TRUE(s.widget("GetRewardPanel", "iconBox")->hasChild("openBox_1"));

    // One tap has to clean three places: the shared effect node, the holder inside the card and
    // the chest icon. Anything left there would still hang on these nodes at the next reveal.
    s.touchTheScreen();
    EXPECT_EQ(effects->childCount(), 0u);
    EXPECT_FALSE(holder->hasChild("landEffect"));
    EXPECT_FALSE(s.widget("GetRewardPanel", "iconBox")->hasChild("openBox_1"));
  }
}

// One new purple card (time factor 1, scale 1.2) from the chest at (482, 150) to (482, 403),
// driven frame by frame.
TEST(GetRewardPanel, TheRevealMovesFrameByFrame) {
  Reveal s({soldier(1001)});
  s.h.host().cards().newCards = {{E_CardType_Soldier, 1001}};
  s.reveal().show(true);
  float now = 0;
  // Takes a point in time, not a duration, and advances in frames of 0.01 s. The margin of half a
  // frame absorbs the rounding of the summed float, which could otherwise add a frame too many; a
  // time already reached runs none.
  auto runTo = [&](float t) {
    while (now + 0.005f < t) {
      s.h.frame(0.01f);
      now += 0.01f;
    }
  };
  auto card = s.slot(1);
  auto chest = s.widget("GetRewardPanel", "iconBox");
  auto effects = s.widget("GetRewardPanel", "panelReward.EffectNode");
  auto holder = card->child("effect");
  auto at = [&](float x, float y, float scale) {
    EXPECT_NEAR(card->getPositionX(), x, 0.5f) << "at " << now;
    EXPECT_NEAR(card->getPositionY(), y, 0.5f) << "at " << now;
    EXPECT_NEAR(card->getScaleX(), scale, 0.01f) << "at " << now;
  };
  // Before leaving, the card waits hidden at the chest, shrunk to 0.3 of its final 1.2, which is
  // 0.36.
  at(482, 150, 1.2f * 0.3f);
  EXPECT_EQ(card->child("iconCard")->getLocalZOrder(), -2);
  EXPECT_EQ(card->child("frameBtnBG")->getLocalZOrder(), -1);

  // The single card leaves at 0.3 x 1 x 1 = 0.3 s, so 0.28 and 0.31 lie on either side of the
  // start.
  runTo(0.28f);
  EXPECT_FALSE(card->isVisible());
  EXPECT_FALSE(chest->hasChild("openBox_1"));

  // The card leaves as the chest opens for it, then the chest bounces 20 up and back.
  runTo(0.31f);
  EXPECT_TRUE(card->isVisible());
  EXPECT_TRUE(card->child("sptCardBack")->isVisible());
  EXPECT_FALSE(card->child("iconCard")->isVisible());
  EXPECT_TRUE(holder->hasChild("moveEffect"));
  ASSERT_TRUE(chest->hasChild("openBox_1"));
  EXPECT_EQ(chest->child("openBox_1")->getTag(), 120);
  float highest = 0;
  // Samples each frame, because the top of the bounce falls somewhere inside this stretch and
  // looking just at its end would find the chest back at 150.
  while (now < 0.6f) {
    runTo(now + 0.01f);
    highest = std::max(highest, chest->getPositionY());
    EXPECT_GT(card->getPositionY(), 150) << "at " << now;  // eased out: well on its way at once
  }
  EXPECT_NEAR(highest, 170, 0.5f);
  EXPECT_NEAR(chest->getPositionY(), 150, 0.01f);

  // Half-way back toward the chest and 50 to the right, turning over.
  runTo(0.64f);
  // 253 is the climb from the chest at 150 to the place at 403. With 0.4 of it still to go, y is
  // 301.8, x is 482 + 50 and the scale is 0.84.
  at(532, 403 - 253 * 0.4f, 1.2f * 0.7f);
  EXPECT_TRUE(card->child("sptCardBack")->isVisible());
  runTo(0.7f);
  EXPECT_FALSE(card->child("sptCardBack")->isVisible());
  EXPECT_TRUE(card->child("iconCard")->isVisible());
  EXPECT_FALSE(s.reveal().isClosable());

  // Landed: the new card glows, then shakes by 4 units.
  runTo(0.84f);
  // Closable as soon as the card lands, though its shake and swell are still to come; a tap from
  // here on may cut them short.
  EXPECT_TRUE(s.reveal().isClosable());
  EXPECT_TRUE(holder->hasChild("landEffect"));
  EXPECT_FALSE(holder->hasChild("moveEffect"));
  ASSERT_TRUE(effects->hasChild("newBack_1"));
  EXPECT_EQ(effects->child("newBack_1")->getLocalZOrder(), 2);
  ASSERT_TRUE(holder->hasChild("newFront"));
  EXPECT_EQ(holder->child("newFront")->getLocalZOrder(), 2);
  EXPECT_FLOAT_EQ(holder->child("newFront")->getScaleX(), 0.75f);
  runTo(0.85f);
  // The shake is caught at its far point, 4 right and 4 down, and two frames later the card must
  // be exactly back, or it would drift from its place.
  at(486, 399, 1.2f);
  runTo(0.87f);
  at(482, 403, 1.2f);
  runTo(1.8f);
  at(482, 403, 1.2f);
  EXPECT_FALSE(effects->hasChild("newFront2_1"));

  // A second later its front light and a swell to 1.4 times and back.
  runTo(1.85f);
  ASSERT_TRUE(effects->hasChild("newFront2_1"));
  EXPECT_EQ(effects->child("newFront2_1")->getTag(), 2140);
  EXPECT_FLOAT_EQ(effects->child("newFront2_1")->getScaleX(), 1.2f);
  float largest = 0;
  // Again frame by frame, to catch the peak of 1.2 x 1.4 = 1.68. The tolerance leaves room for a
  // peak between two frames.
  while (now < 2.05f) {
    runTo(now + 0.01f);
    largest = std::max(largest, card->getScaleX());
  }
  EXPECT_NEAR(largest, 1.2f * 1.4f, 0.02f);
  at(482, 403, 1.2f);
}

TEST(GetRewardPanel, TapsDuringTheMotion) {
  // Before the last card has landed a tap changes nothing: the cards fly on to their places.
  Reveal flying(soldiers(2));
  std::vector<bool> ends;
  flying.reveal().setEndCallback([&](bool value) { ends.push_back(value); }, true);
  flying.run(0.5f, 0.01f);
  flying.touchTheScreen();
  EXPECT_TRUE(flying.reveal().isShown());
  flying.run(1, 0.01f);
  // Two cards are centred on 482 as well, at 403 and 561, so the second one reached its usual
  // place despite the tap.
  EXPECT_EQ(flying.slot(2)->getPositionX(), 403 + 158);
  EXPECT_TRUE(ends.empty());

  // Once it has landed, a tap during the new card's shake closes the screen and stops its
  // motion: the light due a second after landing never comes.
  Reveal shaking({soldier(1001)});
  shaking.h.host().cards().newCards = {{E_CardType_Soldier, 1001}};
  shaking.reveal().show(true);
  shaking.run(0.85f, 0.01f);
  ASSERT_TRUE(shaking.reveal().isClosable());
  shaking.touchTheScreen();
  EXPECT_FALSE(shaking.reveal().isShown());
  // Read after the tap, while the shake would still be running. The next 1.5 s lead to 2.35 s,
  // well past the 1.85 s at which the front light would have appeared, so any motion left running
  // would show as a moved card or a new effect.
  const float x = shaking.slot(1)->getPositionX(), y = shaking.slot(1)->getPositionY();
  shaking.run(1.5f, 0.01f);
  EXPECT_EQ(shaking.slot(1)->getPositionX(), x);
  EXPECT_EQ(shaking.slot(1)->getPositionY(), y);
  EXPECT_EQ(shaking.widget("GetRewardPanel", "panelReward.EffectNode")->childCount(), 0u);
}
