/*
 * Checks what the battle HUD and the map show while a battle runs on the headless engine. The
 * tests act through the logic, the data or the engine's callbacks, run frames, and then read
 * widgets by their path in the panel or nodes by their name on the map layer. Many expectations
 * depend on time, so the lengths of the runs are chosen to fall just before or just after the
 * moment something changes. The time spent in start counts as well: each battle is already 1.5 s
 * old when start returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattlePanelTest.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/StaticTables.h"

namespace {

constexpr int kOwn = 1;
// The two buildings differ in the table only by picture and the IsHideToTarget column, so a
// difference in what is shown for the opponent comes from that flag.
constexpr int kSpell = 61, kBuilding = 71, kHiddenBuilding = 72;
constexpr Point kOwnHalf{25, 325};
constexpr float kFrame = 0.05f;
const std::string kPanel = "BattlePanel";

// A started battle with the HUD over it; the engine's frame, own confirmations and burn time
// are routed as the battle callbacks route them.
class BattlePanelTestTest : public testing::Test {
 protected:
  void SetUp() override {
    globals().define<void(float)>("BattleCall_Update", BattleLogicTest_Update);
    globals().define<void(int, int, int, int, int, int, float, float)>(
        "BattleCall_ReleaseCardLogic",
        [](int side, int seat, int deckIndex, int, int, int, float x, float y) {
          // The confirmation goes on without its seat, so those of another seat have to be stopped
          // here or they would remove cards from the own hand.
          if (side == 0 && seat == 0) BattleLogicTest_releaseCardLogic(side, deckIndex, x, y);
        });
    // The engine gives the burn time in milliseconds, and both the data and the HUD take seconds.
    // Dividing by 1000.0 keeps the fraction, so 1500 would arrive as 1.5.
    globals().define<void(int, int)>("BattleCall_RespManaFullDisplay", [](int side, int ms) {
      if (side != 0) return;
      BattleDataTest_getModule().setFireLeftTime(kOwn, ms / 1000.0);
      BattlePanelTest_getModule().setFireLeftTime(kOwn, ms / 1000.0, true);
    });
    setTable(h, "soldier",
             "id\ticon\tUseMana\tGroupNum\tIdleTime\tFallTime\n"
             "11\ts11.png\t1\t1\t200\t500\n12\ts12.png\t2\t2\t200\t500\n"
             "13\ts13.png\t3\t1\t200\t500\n14\ts14.png\t4\t1\t200\t500\n"
             "15\ts15.png\t5\t1\t200\t500\n16\ts16.png\t6\t1\t200\t500\n"
             "17\ts17.png\t7\t1\t200\t500\n18\ts18.png\t8\t1\t200\t500\n");
    setTable(h, "skill", "id\ticon\tUseMana\n61\tk61.png\t2\n");
    setTable(h, "sceneBuild",
             "id\ticon\tUseMana\tLoadTime\tIsHideToTarget\tatkDisGridY\n"
             "71\tb71.png\t4\t1000\t0\t8\n72\tb72.png\t4\t1000\t1\t8\n");
    // The labels are compared as whole strings, so the texts they are built from are fixed here:
    // the next card's cool-down, the full bar, the burning home and the time left before it.
    auto& texts = h.host().texts().texts;
    texts[30012] = "%d s";
    texts[50448] = "full";
    texts[50601] = "burning";
    texts[50602] = "%d s left";
  }

  // The builder is taken by value, because the dungeon that keeps the deck order is written into
  // it.
  void start(BattleSetupBuilder s) {
    if (engine.started() && !engine.ended()) {
      engine.endBattle(E_BattleResult_Draw);
      h.frame(kFrame);
    }
    s.dungeon(303).install(h.host());
    startBattle(h.host());
    hud.show(true);  // as the hand-over at the towers' end: shown, then the battle's state
    logic.initialize();
    run(1.5);  // the opening hand is dealt
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-6; t += kFrame) h.frame(kFrame);
  }
  std::shared_ptr<HeadlessWidget> w(const std::string& path) { return h.widget(kPanel, path); }
  // Fetched from the map layer at each call and not kept, since a test may start another battle.
  std::shared_ptr<HeadlessWidget> mask() { return engine.mapLayer()->child("maskNode"); }

  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
  BattleLogicTest& logic = BattleLogicTest_getModule();
  BattleDataTest& data = BattleDataTest_getModule();
  BattlePanelTest& hud = BattlePanelTest_getModule();
};

TEST_F(BattlePanelTestTest, APlayRefillsItsSlotAndMovesTheNextCardAndTheManaBar) {
  start(BattleSetupBuilder().mana(0, 10, 10, 100000));
  EXPECT_EQ(w("cardsLayout.btnCards1.sptCards")->getTexture(), "s11.png");
  EXPECT_EQ(w("cardsLayout.btnCards1.frameCostBg.iconWater.labelNum")->getText(), "1");
  EXPECT_EQ(w("cardsLayout.btnCardsNext.sptCards")->getTexture(), "s15.png");
  EXPECT_EQ(w("cardsLayout.ProgressBg.labelNumber")->getText(), "10");

  // Card 11 costs 1, so 10 mana become 9: the bar falls to 90 percent and the tenth chunk goes out
  // while the ninth stays. The interval of 100 s adds too little to matter.
  ASSERT_TRUE(logic.releaseCard(kOwn, 1, kOwnHalf.x, kOwnHalf.y, true, -1));
  h.frame(kFrame);  // confirmed; the long-expired cool-down refills the slot at once
  run(0.2);         // dealt from the next-card place
  EXPECT_TRUE(w("cardsLayout.btnCards1")->isVisible());
  EXPECT_EQ(w("cardsLayout.btnCards1.sptCards")->getTexture(), "s15.png");
  EXPECT_EQ(w("cardsLayout.btnCardsNext.sptCards")->getTexture(), "s16.png");
  EXPECT_EQ(w("cardsLayout.ProgressBg.labelNumber")->getText(), "9");
  EXPECT_NEAR(w("cardsLayout.ProgressBg.barEnergy")->getPercent(), 90, 0.1);
  EXPECT_FALSE(w("cardsLayout.ProgressBg.chunkLayout")->child("chunk10")->isVisible());
  EXPECT_TRUE(w("cardsLayout.ProgressBg.chunkLayout")->child("chunk9")->isVisible());

  // The next card's cool-down: 2.5 s left shows 3 s and a bar of five sixths.
  run(0.3);
  EXPECT_TRUE(w("cardsLayout.btnCardsNext.coolingTimeText")->isVisible());
  EXPECT_EQ(w("cardsLayout.btnCardsNext.coolingTimeText")->getText(), "3 s");
  // 0.2 + 0.3 s have passed since the refill, so 2.5 of the 3 s are left: 2.5 / 3 is 83.3 percent,
  // and the text shows the next whole second.
  EXPECT_NEAR(w("cardsLayout.btnCardsNext.coolingBar")->getPercent(), 250.0 / 3, 0.5);
  // This brings the time since the refill to 3.1 s, past the cool-down, so both the text and the
  // bar must be gone.
  run(2.6);
  EXPECT_FALSE(w("cardsLayout.btnCardsNext.coolingTimeText")->isVisible());
  EXPECT_FALSE(w("cardsLayout.btnCardsNext.coolingBar")->isVisible());
}

TEST_F(BattlePanelTestTest, ACardTooDearIsDimmedAndPopsOnceWhenItBecomesAffordable) {
  start(BattleSetupBuilder().soldiers(0, {18, 11, 12, 13, 14}).mana(0, 10, 5, 100000));
  auto card = w("cardsLayout.btnCards1");
  // The bar shows the missing share of the cost: with 5 of 8 mana it is 3 / 8 = 37.5 percent. The
  // tolerance covers the little that grew during start.
  EXPECT_NEAR(card->child("coolingBar")->getPercent(), 37.5, 0.5);
  EXPECT_FALSE(card->child("sptCards")->bright());
  // Setting the mana directly makes the card affordable on a known frame, so the pop can be
  // counted right after it.
  data.setLeftResource(kOwn, 8);
  h.frame(kFrame);
  EXPECT_TRUE(card->child("sptCards")->bright());
  EXPECT_EQ(h.host().nodeActions().runningOn(WidgetRef(card)), 1) << "the pop";
  run(0.2);
  EXPECT_FLOAT_EQ(card->scale(), 1);
  EXPECT_EQ(h.host().nodeActions().runningOn(WidgetRef(card)), 0) << "no second pop";
}

TEST_F(BattlePanelTestTest, ANewManaPointBlinksOnItsChunkAndAGiftOfTwoDoesNot) {
  start(BattleSetupBuilder().mana(0, 10, 3, 100000));
  auto chunks = w("cardsLayout.ProgressBg.chunkLayout");
  std::vector<std::string>& played = h.host().timelines().nodeAnimationsPlayed;
  // Animations played during start are dropped, so that the list holds only what the changes below
  // cause.
  played.clear();
  data.setLeftResource(kOwn, 4);
  h.frame(kFrame);
  EXPECT_EQ(played, std::vector<std::string>{"0"});
  // One blink node serves all chunks and is moved onto the one just filled, here the fourth.
  EXPECT_FLOAT_EQ(chunks->child("blinkChunk")->getPositionX(), chunks->child("chunk4")->getPositionX());
  data.setLeftResource(kOwn, 6);
  h.frame(kFrame);
  // The step from 4 to 6 is two points at once, which counts as a gift and not as growth, so the
  // list keeps its one entry.
  EXPECT_EQ(played.size(), 1u);
}

TEST_F(BattlePanelTestTest, FullManaRaisesTheAlertOnceAndTheBurnCountdownFollows) {
  BattleSetupBuilder s = BattleSetupBuilder().mana(0, 10, 9, 1000);
  // With this flag the label of a full bar counts down to the burning; without it the label keeps
  // the plain full text.
  s.record().HomeIsBurn = 1;
  start(s);  // 1.5 s: mana 10.5 → 10
  auto progress = [&](const std::string& path) { return w("cardsLayout.ProgressBg." + path); };
  EXPECT_TRUE(progress("labelBurn")->isVisible());
  EXPECT_TRUE(progress("sptBurn")->isVisible());
  EXPECT_TRUE(progress("chunkLayout")->child("chunk10")->isVisible());
  EXPECT_TRUE(progress("chunkLayout.blinkChunk")->isVisible());
  run(1);
  // The mana has been full for many frames by now, so a notice sent on every frame would show up
  // as a larger count.
  EXPECT_EQ(engine.fullManaNotices(0), 1) << "one notice while the mana stays full";
  // The engine answered 5 s of burn time, counted down while full.
  EXPECT_EQ(progress("labelBurn")->getText(), "4 s left");
  // 6 s after the mana became full the 5 s have run out, and the label and the warning change
  // together.
  run(4.5);
  EXPECT_EQ(progress("labelBurn")->getText(), "burning");
  EXPECT_TRUE(h.shown("WarningPanel"));

  ASSERT_TRUE(logic.releaseCard(kOwn, 2, kOwnHalf.x, kOwnHalf.y, true, -1));  // cost 2
  h.frame(kFrame);
  EXPECT_FALSE(progress("labelBurn")->isVisible());
  EXPECT_FALSE(progress("sptBurn")->isVisible());
  EXPECT_FALSE(h.shown("WarningPanel"));
  // The play left 8 mana, and at one point a second the bar is full again after 2 s, within this
  // run.
  run(2.1);
  EXPECT_EQ(engine.fullManaNotices(0), 2) << "raised again once full again";
}

TEST_F(BattlePanelTestTest, WithoutHomeBurningTheFullTextStaysWhateverTheTime) {
  start(BattleSetupBuilder().mana(0, 10, 10, 1000));
  // A negative time is one that has run out. With home burning it would show the burning text, but
  // here it must change nothing.
  hud.setFireLeftTime(kOwn, -3, true);
  EXPECT_EQ(w("cardsLayout.ProgressBg.labelBurn")->getText(), "full");
  hud.setFireLeftTime(kOwn, 4, false);
  EXPECT_EQ(w("cardsLayout.ProgressBg.labelBurn")->getText(), "full") << "show false: nothing";
}

TEST_F(BattlePanelTestTest, TheMaskCoversTheForbiddenCellsAndFollowsTheSelection) {
  start(BattleSetupBuilder().deck(0, {{11, E_CardType_Soldier, 1},
                                      {kSpell, E_CardType_Skill, 1},
                                      {13, E_CardType_Soldier, 1},
                                      {14, E_CardType_Soldier, 1}}));
  ASSERT_TRUE(mask());
  EXPECT_FALSE(mask()->isVisible());
  // The main forbidden part {0, 22, 40, 10}, both ends counted, one tile per even cell.
  struct Case {
    int gx, gy;
    bool tile;
  };
  // Columns 0 to 40 and rows 22 to 32 give (0, 22) and (40, 32) their tiles, and (1, 22) has none
  // because its column is odd. (2, 16) belongs to the area behind a tower, which begins at row 16,
  // so (2, 15) is free.
  for (const Case& c : {Case{0, 22, true}, Case{40, 32, true}, Case{1, 22, false},
                        Case{2, 15, false}, Case{2, 16, true}}) {
    EXPECT_EQ(static_cast<bool>(mask()->getChildByTag(c.gx * 1000 + c.gy)), c.tile)
        << c.gx << "," << c.gy;
  }
  EXPECT_TRUE(h.host().spriteFrames().isLoaded("res/common/battle_scope.plist"));
  // Tag 22 is 0 * 1000 + 22, the tile of cell (0, 22) from the first row above.
  EXPECT_EQ(mask()->getChildByTag(22)->getSpriteFrame(), "1.png") << "drawn from the loaded sheet";
  logic.selectCard(kOwn, 1);
  EXPECT_TRUE(mask()->isVisible());
  EXPECT_TRUE(w("cardsLayout.btnCards1.frameChoose")->isVisible());
  logic.selectCard(kOwn, 2);
  EXPECT_FALSE(mask()->isVisible()) << "a spell may go anywhere";
  EXPECT_FALSE(w("cardsLayout.btnCards1.frameChoose")->isVisible());
  logic.selectCard(kOwn, 1);
  // Slot 0 stands for no selection, so this call drops the soldier's selection and the mask with
  // it.
  logic.selectCard(kOwn, 0);
  EXPECT_FALSE(mask()->isVisible());
}

TEST_F(BattlePanelTestTest, ADraggedUnitShowsItsPreviewOnTheMapAndTheCardOffIt) {
  start(BattleSetupBuilder());
  auto card = w("cardsLayout.btnCards2");
  // Card 2 is soldier 12 with a GroupNum of 2, so the preview has two members. While the preview
  // is on the map, the card itself is hidden.
  logic.moveCard(kOwn, 2, kOwnHalf.x, kOwnHalf.y, true);
  auto preview = engine.mapLayer()->child("model");
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->getLocalZOrder(), BattlePanelTest::kModelZOrder);
  EXPECT_TRUE(preview->hasChild("member1"));
  EXPECT_TRUE(preview->hasChild("member2")) << "a squad of two";
  EXPECT_FALSE(card->isVisible());
  auto scope = engine.mapLayer()->child("scopeLayout");  // the shown HUD moved it onto the map
  EXPECT_TRUE(scope->isVisible());
  EXPECT_TRUE(mask()->isVisible());

  // Column 60 lies beyond the last column 40 of the grid.
  const Point offMap = BattleLogicTest::getDownPosFromMsgGrid(60, 10);
  logic.moveCard(kOwn, 2, offMap.x, offMap.y, true);
  // Leaving the map only hides the preview, so a drag back could show it again; the refused
  // release below is what removes the node.
  EXPECT_FALSE(preview->isVisible());
  EXPECT_TRUE(card->isVisible());
  EXPECT_FALSE(scope->isVisible());

  EXPECT_FALSE(logic.releaseCard(kOwn, 2, offMap.x, offMap.y, true, -1));
  EXPECT_FALSE(engine.mapLayer()->hasChild("model"));
  EXPECT_TRUE(card->isVisible());
}

TEST_F(BattlePanelTestTest, FallDownModelsLastTheirIdleAndFallTimeOrTheLoadTime) {
  start(BattleSetupBuilder());
  struct Case {
    int loadTime;
    double seconds;  // idle + fall
  };
  // IdleTime 200, FallTime 500. Each fall-down model has its own name, numbered.
  int model = 0;
  // A load time of -1 takes the table's times, 200 + 500 ms = 0.7 s. Any other value replaces
  // their sum, whether it is shorter, as 300, or longer, as 800.
  for (const Case& c : {Case{-1, 0.7}, Case{300, 0.3}, Case{800, 0.8}}) {
    const std::string name = "fallDown" + std::to_string(++model);
    BattleCall_ReleaseCardDisplay(0, 0, E_CardType_Soldier, 11, 1, kOwnHalf.x, kOwnHalf.y,
                                  c.loadTime);
    EXPECT_TRUE(engine.mapLayer()->hasChild(name)) << c.loadTime;
    // The model is looked at 0.1 s before its end and 0.05 s after it, which pins the duration to
    // within a few frames.
    run(c.seconds - 0.1);
    EXPECT_TRUE(engine.mapLayer()->hasChild(name)) << c.loadTime;
    run(0.15);
    EXPECT_FALSE(engine.mapLayer()->hasChild(name)) << c.loadTime;
  }
}

TEST_F(BattlePanelTestTest, AnOpponentsHiddenBuildingShowsNoModel) {
  start(BattleSetupBuilder());
  auto map = engine.mapLayer();
  // Side 1 is the opponent here, and building 72 has IsHideToTarget set, so its position must not
  // be given away.
  BattleCall_ReleaseCardDisplay(1, 0, E_CardType_Build, kHiddenBuilding, 1, 25, 1325, -1);
  EXPECT_FALSE(map->hasChild("fallDown1"));
  BattleCall_ReleaseCardDisplay(1, 0, E_CardType_Skill, kSpell, 1, 25, 1325, -1);
  EXPECT_FALSE(map->hasChild("fallDown1")) << "spells show nothing";
  BattleCall_ReleaseCardDisplay(0, 0, E_CardType_Build, kBuilding, 1, kOwnHalf.x, kOwnHalf.y,
                                -1);
  // The own building gets the number 1, which shows that the two calls before it did not even use
  // up a name.
  ASSERT_TRUE(map->hasChild("fallDown1"));
  EXPECT_EQ(map->child("fallDown1")->opacity(), 100);
  EXPECT_TRUE(map->child("fallDown1")->hasChild("damageScope")) << "the own building's halo";
  // The load time passed was -1, so the building's own LoadTime of 1000 ms holds, and 1.05 s are
  // just past it.
  run(1.05);  // LoadTime 1000
  EXPECT_FALSE(map->hasChild("fallDown1"));
}

TEST_F(BattlePanelTestTest, TimeAlertsRunOnceAtATimeAndTheLateOneLeadsToTheSpeedUp) {
  start(BattleSetupBuilder());
  hud.showLeftTimeAlert60();
  EXPECT_TRUE(w("panelTimeLeft")->isVisible());
  run(1);
  // Had this call restarted the alert, the panel would still be visible at the check 1.85 s later.
  hud.showLeftTimeAlert60();  // running: nothing
  run(1.85);                  // 2.85 s: 0.3 in, 2 shown, 0.5 out
  EXPECT_FALSE(w("panelTimeLeft")->isVisible());
  EXPECT_TRUE(w("panelManaDouble")->isVisible());
  // The second panel goes by itself as well, and only then may the alert be raised again.
  run(3);
  EXPECT_FALSE(w("panelManaDouble")->isVisible());
  hud.showLeftTimeAlert60();
  EXPECT_TRUE(w("panelTimeLeft")->isVisible()) << "free again once ended";
}

TEST_F(BattlePanelTestTest, TheHeroButtonShowsItsHeroOrStaysDimmed) {
  setTable(h, "hero", "id\ticon\tQuality\tOccupation\n501\th501.png\t3\t2\n");
  // Set before start, so that the button is already in its reviving state when the HUD is first
  // filled.
  engine.heroCanBeUsed = false;
  start(BattleSetupBuilder().hero(0, 501, 1));
  // The number in the picture's name is the occupation 2 followed by the quality 3 from the table
  // row above.
  EXPECT_EQ(w("btnHero.sptOut")->getTexture(), "icon/cardquality/cardQuality_23.png");
  EXPECT_FALSE(w("btnHero")->isEnabled());
  EXPECT_TRUE(w("btnHero.labelDie")->isVisible()) << "reviving";
  BattlePanelTest_setHeroDieLabelVisible(false);
  EXPECT_FALSE(w("btnHero.labelDie")->isVisible());

  // This set-up has no hero: the button stays disabled and its tip frame is hidden.
  start(BattleSetupBuilder());
  EXPECT_FALSE(w("btnHero")->isEnabled());
  EXPECT_FALSE(w("btnHero.frameTips")->isVisible());
}

}  // namespace
