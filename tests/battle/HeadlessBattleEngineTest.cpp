/*
 * Pins down how the headless battle engine behaves towards the client: when it calls the battle
 * callbacks, how its clock runs, and what it records. The fixture replaces the callbacks with
 * recorders that write each call as a text line, so tests can compare whole sequences in order. A
 * typical test installs a set-up, starts the battle, triggers something and advances frames,
 * because the engine holds back many answers until the next frame. The remaining tests ask the
 * engine directly about geometry, towers, load steps and logs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"

namespace {

using Spawn = HeadlessBattleEngine::Spawn;
using Source = HeadlessBattleEngine::SpawnSource;

// Stands in for the client's battle callbacks: each call is written down as one line.
class HeadlessBattleEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    record<void(int)>("BattleCall_SecondUpdate");
    record<void(int)>("BattleCall_RefreshBattleCountDown");
    record<void(int, int)>("BattleCall_RespManaFullDisplay");
    record<void(int, int, int, int, int)>("BattleCall_CrownTowerDestroyed");
    record<void()>("BattleCall_BattleEnd");
    record<void(int, int, int, int, int, int, float, float)>("BattleCall_ReleaseCardLogic");
    // The frame callback would flood the list of lines, so its calls are counted and its time
    // steps summed instead.
    globals().define<void(float)>("BattleCall_Update", [this](float dt) {
      ++updates;
      updated += dt;
    });
  }

  template <class Signature>
  void record(const std::string& name) {
    // The null function pointer is never called; its type lets the compiler split the signature
    // into the argument types that defineRecorder needs.
    defineRecorder(name, static_cast<Signature*>(nullptr));
  }
  template <class... Args>
  void defineRecorder(const std::string& name, void (*)(Args...)) {
    // The name is captured by value, because the recorder is called long after this function has
    // returned.
    globals().define<void(Args...)>(name, [this, name](Args... args) {
      // Arguments follow in order after a space each, so a call with 1 and 2 becomes the name
      // followed by " 1 2".
      std::string line = name;
      ((line += " " + format(args)), ...);
      calls.push_back(line);
    });
  }
  template <class T>
  static std::string format(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      return std::to_string(static_cast<int>(value));  // positions are whole in these tests
    } else {
      return std::to_string(value);
    }
  }

  // Four default frames make one second, and 0.25 is exact in binary, so sums of frames hit whole
  // seconds without rounding.
  void frames(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) h.frame(dt);
  }
  bool called(const std::string& line) const {
    return std::find(calls.begin(), calls.end(), line) != calls.end();
  }

  Harness h;
  // This refers into the harness, which must therefore be declared, and so constructed, before it.
  HeadlessBattleEngine& engine = h.host().battle();
  std::vector<std::string> calls;
  int updates = 0;
  float updated = 0;
};

TEST_F(HeadlessBattleEngineTest, DrivesEveryFrameAndEverySecondFromTheHandOverOnly) {
  BattleSetupBuilder().install(h.host());
  engine.updateStartGameTime(false, true);  // armed before the world is loaded
  frames(4);
  engine.finishLoad();
  frames(4);  // the intro
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(engine.isBattleNow());
  engine.startBattle();  // the hand-over
  // Nine frames are 2.25 seconds, so the second callback comes after the fourth and the eighth.
  frames(9);
  EXPECT_EQ(updates, 9);
  EXPECT_EQ(calls,
            (std::vector<std::string>{"BattleCall_SecondUpdate 1", "BattleCall_SecondUpdate 2"}));
  EXPECT_FLOAT_EQ(engine.battleTime(), 2.25f);
}

TEST_F(HeadlessBattleEngineTest, AnArmedBattleRunsFromTheEndOfTheReportingTowerActivation) {
  globals().define<void()>("TowersEnded", [this] { calls.push_back("TowersEnded"); });
  struct Case {
    bool animated;
    int introFrames;  // before the battle runs
  };
  // With tower animations the battle runs four frames, one second, after the activation; without
  // them it runs on the next frame.
  for (const Case c : {Case{true, 4}, Case{false, 1}}) {
    calls.clear();
    engine.towersHaveAnimations = c.animated;
    BattleSetupBuilder().install(h.host());
    engine.loadBattleInit();
    // Called before finishLoad, this does not start the battle yet; the start waits for loading
    // and the tower activation.
    engine.startBattle();  // the online loading-over answer: armed, not loaded
    engine.finishLoad();
    // The world is loaded now, but no tower has been activated, so the battle must still wait.
    frames(2);
    EXPECT_FALSE(engine.running()) << c.animated;
    engine.activeTowerAnimation(0, E_SpecialObject_Tower2);
    if (auto reporting = engine.activeTowerAnimation(0, E_SpecialObject_Home)) {
      reporting->setHostCallback("TowersEnded");
    }
    // Stops one frame short of the hand-over, so that the next single frame shows the exact
    // moment: 3 frames with animations, 0 without.
    frames(c.introFrames - 1);
    EXPECT_FALSE(engine.running()) << c.animated;
    frames(1);
    EXPECT_TRUE(engine.running()) << c.animated;
    EXPECT_EQ(engine.battleTime(), 0) << c.animated;
    EXPECT_EQ(updates, 0) << "the frame of the hand-over runs no logic yet";
    frames(4);
    EXPECT_TRUE(called("BattleCall_SecondUpdate 1")) << c.animated;
    // The counter is not cleared at the head of the loop as the lines are, and the next case
    // expects it to begin at 0.
    updates = 0;
    engine.endBattle(E_BattleResult_Draw);
  }
}

TEST_F(HeadlessBattleEngineTest, BattleTimeFollowsTheTimeScaleUnlessTheClientAsksForRealTime) {
  BattleSetupBuilder().install(h.host());
  startBattle(h.host());
  h.host().scheduler().setTimeScale(2);
  frames(4);
  // 4 frames × 0.25 × scale 2 make 2 seconds, and the time steps handed to the callback add up to
  // the same.
  EXPECT_FLOAT_EQ(engine.battleTime(), 2);
  EXPECT_FLOAT_EQ(updated, 2);
  globals().define<bool()>("BattleTool_IsUseRealDt", [] { return true; });
  frames(4);
  // In real time the scale of 2 is ignored, so four more frames add 1 second and not 2.
  EXPECT_FLOAT_EQ(engine.battleTime(), 3);
}

TEST_F(HeadlessBattleEngineTest, TheClockCountsDownAndEndsTheBattleByTheTowersThatFell) {
  BattleSetupBuilder().clock(3).install(h.host());
  startBattle(h.host());
  // Falling at 1.5 seconds puts the tower's line between the first and the second tick of the
  // clock.
  engine.at(1.5, [this] { engine.towerFalls(1, E_SpecialObject_Tower1); });
  // 16 frames are 4 seconds, one more than the clock, which shows that nothing is called after the
  // end.
  frames(16);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "BattleCall_SecondUpdate 1", "BattleCall_RefreshBattleCountDown 2",
                       "BattleCall_CrownTowerDestroyed 1 0 2 0 0", "BattleCall_SecondUpdate 2",
                       "BattleCall_RefreshBattleCountDown 1", "BattleCall_SecondUpdate 3",
                       "BattleCall_RefreshBattleCountDown 0", "BattleCall_BattleEnd"}));
  // The opponent lost one tower and the player none, so the count of fallen towers decides.
  EXPECT_EQ(engine.getBattleResult(), E_BattleResult_Victory);
  EXPECT_FALSE(engine.isBattleNow());
  // Here the side towers are numbered 1 and 2, while the callback above reports the first of them
  // as 2, since 1 is the home tower.
  EXPECT_TRUE(engine.isTowerDestoryed(1, 0, 1));
  EXPECT_FALSE(engine.isTowerDestoryed(1, 0, 2));
}

TEST_F(HeadlessBattleEngineTest, AScriptedTimelineFiresOnTheVirtualClockInEveryBattle) {
  BattleSetupBuilder().install(h.host());
  // The later event is registered first on purpose: events fire by their time and not by the order
  // of registration.
  engine.at(180, [this] { engine.endBattle(E_BattleResult_Draw); });
  engine.at(40, [this] { engine.towerFalls(1, E_SpecialObject_Tower2); });
  startBattle(h.host());
  // Stops at 39 seconds, so the next frame is the one that reaches 40.
  for (int second = 0; second < 39; ++second) h.frame(1);
  EXPECT_FALSE(called("BattleCall_CrownTowerDestroyed 1 0 3 0 0"));
  h.frame(1);
  EXPECT_TRUE(called("BattleCall_CrownTowerDestroyed 1 0 3 0 0"));
  for (int second = 40; second < 180; ++second) h.frame(1);
  EXPECT_EQ(calls.back(), "BattleCall_BattleEnd");
  // The opponent had lost a tower, yet the result handed to endBattle stands.
  EXPECT_EQ(engine.getBattleResult(), E_BattleResult_Draw);
  // Ended: no more frames or seconds.
  const int updatesAtEnd = updates;
  frames(8);
  EXPECT_EQ(updates, updatesAtEnd);

  // The next battle runs the timeline again from its own start.
  calls.clear();
  // The events are not registered again; the engine keeps them and measures their times from the
  // new start.
  startBattle(h.host());
  EXPECT_FALSE(engine.isTowerDestoryed(1, 0, 2));
  for (int second = 0; second < 40; ++second) h.frame(1);
  EXPECT_TRUE(called("BattleCall_CrownTowerDestroyed 1 0 3 0 0"));
}

TEST_F(HeadlessBattleEngineTest, AHomeTowerEndsTheBattleForTheSideThatKeptItsOwn) {
  struct Case {
    int side;
    int result;
  };
  for (const Case& c : {Case{1, E_BattleResult_Victory}, Case{0, E_BattleResult_Failed}}) {
    calls.clear();
    BattleSetupBuilder().install(h.host());
    startBattle(h.host());
    engine.towerFalls(c.side, E_SpecialObject_Home);
    // The home tower has already ended the battle, so this fall must add no line.
    engine.towerFalls(c.side, E_SpecialObject_Tower1);  // after the end: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "BattleCall_CrownTowerDestroyed " + std::to_string(c.side) + " 0 1 0 0",
                         "BattleCall_BattleEnd"}));
    EXPECT_EQ(engine.getBattleResult(), c.result);
  }
}

TEST_F(HeadlessBattleEngineTest, GivingUpAndAskedEndsComeOnTheNextFrame) {
  BattleSetupBuilder().install(h.host());
  startBattle(h.host());
  engine.setPlayerHomeDead();
  EXPECT_TRUE(calls.empty());
  h.frame(0.01f);
  // Giving up ends the battle without reporting a fallen tower.
  EXPECT_EQ(calls, std::vector<std::string>{"BattleCall_BattleEnd"});
  EXPECT_EQ(engine.getBattleResult(), E_BattleResult_Failed);

  calls.clear();
  startBattle(h.host());
  engine.towerFalls(0, E_SpecialObject_Tower1);
  engine.noticeBattleEnd();
  h.frame(0.01f);
  EXPECT_EQ(calls.back(), "BattleCall_BattleEnd");
  EXPECT_EQ(engine.getBattleResult(), E_BattleResult_Failed);  // the opponent brought down more
}

TEST_F(HeadlessBattleEngineTest, AHandPlayIsConfirmedBackByNameOnTheNextFrame) {
  BattleSetupBuilder().hero(0, 501, 3).hero(2, 601, 2).install(h.host());
  startBattle(h.host());
  // The recorded line reads side, seat, deck index, card type, card id, level, x and y. Deck index
  // 2 holds soldier 13 at level 1, which gives "0 0 2 1 13 1 100 200".
  engine.noticeSendCardToServer(0, 0, 2, 100, 200);
  engine.noticeSendCardToServer(0, 0, BATTLE_HERO_INDEX, 50, 60);
  engine.noticeSendCardToServer(0, 1, BATTLE_HERO_INDEX, 70, 80);  // the partner's own hero
  EXPECT_TRUE(calls.empty());
  h.frame(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"BattleCall_ReleaseCardLogic 0 0 2 1 13 1 100 200",
                                             "BattleCall_ReleaseCardLogic 0 0 100 4 501 3 50 60",
                                             "BattleCall_ReleaseCardLogic 0 1 100 4 601 2 70 80"}));
  // The log of used cards follows the order of the plays and includes the partner's.
  EXPECT_EQ(engine.getUseCardInfo(),
            (std::vector<BattleEngine::CardUse>{
                {E_CardType_Soldier, 13}, {E_CardType_Hero, 501}, {E_CardType_Hero, 601}}));
}

TEST_F(HeadlessBattleEngineTest, APlayOfNoCardOrOutsideTheBattleIsRefused) {
  BattleSetupBuilder().soldiers(0, {11, 0, 13}).install(h.host());
  engine.finishLoad();
  // Slot 0 holds a card, so the missing start is the sole reason for this refusal.
  engine.noticeSendCardToServer(0, 0, 0, 1, 1);  // the battle has not started
  engine.startBattle();
  // Slot 1 is empty, slot 3 lies past the three given cards, -1 is no slot, and the set-up names
  // no hero.
  for (int deckIndex : {1, 3, -1, BATTLE_HERO_INDEX}) {
    engine.noticeSendCardToServer(0, 0, deckIndex, 1, 1);
  }
  h.frame(0.01f);
  EXPECT_TRUE(calls.empty());
  // Refused plays are recorded too: one before the start and four after it.
  ASSERT_EQ(engine.plays().size(), 5u);
  for (const auto& play : engine.plays()) EXPECT_FALSE(play.accepted);
  EXPECT_TRUE(h.logged("battle: play refused: side 0 seat 0 deck index 1"));
}

TEST_F(HeadlessBattleEngineTest, SpawnsAreRecordedWithTheCardTheyStandFor) {
  BattleSetupBuilder().install(h.host());
  startBattle(h.host());
  // A hand play names just the slot; the engine finds soldier 25 at level 1 in slot 4 of side 1.
  engine.sendCardForDownPos(1, 0, 4, 10, 20);
  // A play by id brings its own type, id and level, so the deck is not consulted.
  engine.sendCardIDForDownPos(0, 0, BATTLE_PREPLACED_INDEX, E_CardType_Build, 7, 2, 30, 40);
  engine.noticeSendCardID(1, 0, E_CardType_Skill, 9, 3, 50, 60);  // a card in no hand
  EXPECT_EQ(engine.spawns(),
            (std::vector<Spawn>{
                {Source::HandPlay, 1, 0, 4, E_CardType_Soldier, 25, 1, 10, 20},
                {Source::ById, 0, 0, BATTLE_PREPLACED_INDEX, E_CardType_Build, 7, 2, 30, 40},
                {Source::Engine, 1, 0, -1, E_CardType_Skill, 9, 3, 50, 60}}));
  h.frame(0.01f);
  EXPECT_TRUE(calls.empty());  // the engine spawns plays by id itself: nothing to confirm
}

TEST_F(HeadlessBattleEngineTest, OnlyTheOwnFullManaNoticeIsAnswered) {
  BattleSetupBuilder().install(h.host());
  startBattle(h.host());
  engine.manaFullBurnMs = 4000;
  // The opponent's notice is counted but gets no answer; the reply expected below is for side 0
  // and carries the 4000 milliseconds set above.
  engine.noticeElixierFull(1);
  engine.noticeElixierFull(0);
  h.frame(0.01f);
  EXPECT_EQ(calls, std::vector<std::string>{"BattleCall_RespManaFullDisplay 0 4000"});
  EXPECT_EQ(engine.fullManaNotices(1), 1);
}

TEST_F(HeadlessBattleEngineTest, TheReplayOrderIsKeptPerSide) {
  engine.setOurInitCardRandomIdx(0, 0, 3);
  engine.setOurInitCardRandomIdx(1, 0, 7);
  // Slots run from 0 to 7, so the slot count itself, 8, is the first one refused.
  engine.setOurInitCardRandomIdx(1, MAX_DUNGEON_CARD_NUM, 1);  // no such slot
  EXPECT_EQ(engine.getOurInitCardRandomIdx(0, 0), 3);
  EXPECT_EQ(engine.getOurInitCardRandomIdx(1, 0), 7);
  // A slot that was never set reads 0, and so does a side that does not exist.
  EXPECT_EQ(engine.getOurInitCardRandomIdx(0, 1), 0);
  EXPECT_EQ(engine.getOurInitCardRandomIdx(2, 0), 0);
  EXPECT_TRUE(h.logged("replay order ignored: side 1 slot 8"));
}

TEST_F(HeadlessBattleEngineTest, OfflineSetUpsArePlayedByTheLocalAI) {
  struct Case {
    BattleSetupBuilder setup;
    bool isAI;
  };
  for (auto& c : std::vector<Case>{{BattleSetupBuilder(), true},
                                   {BattleSetupBuilder().arena(), false},
                                   {BattleSetupBuilder().dungeon(FRIENDSHIP_DUNGEON_BASEID), false},
                                   {BattleSetupBuilder().coOperative(), false}}) {
    // Installing alone decides who plays the opponent; no battle has to be started for it.
    c.setup.install(h.host());
    EXPECT_EQ(engine.isAI(), c.isAI) << c.setup.build().DungeonID;
  }
  engine.setIsAI(true);  // the loading deadline hands the arena opponent to the AI
  EXPECT_TRUE(engine.isAI());
}

TEST_F(HeadlessBattleEngineTest, PositionsMapThroughOneGeometry) {
  BattleSetupBuilder().install(h.host());
  engine.finishLoad();
  // The points include the left edge and nearly the far corner of a map whose x runs from -1000 to
  // 1000 and y from 0 to 1600.
  for (Point map : {Point{-1000, 0}, Point{250, 775}, Point{999, 1599}}) {
    // Each point goes from the map to the tilted view and the screen and back again; the tolerance
    // allows for rounding in the conversions.
    const Point shown = engine.getLookAwryPosition(map);
    const Point screen = engine.getScreenPosFromAwryPos(shown);
    const Point back = engine.getLookDownPosition(engine.getAwryPosFromScreenPos(screen));
    EXPECT_NEAR(back.x, map.x, 0.01);
    EXPECT_NEAR(back.y, map.y, 0.01);
  }
  // A set-up cell is the map point (50 × gx − 1000, 50 × gy).
  EXPECT_EQ(engine.getLookDownPosFromGridIdx(3, 4), (Point{-850, 200}));
  EXPECT_EQ(engine.getGridFromLookDownPos({-850, 200}), (BattleEngine::GridCell{3, 4}));
  // Any point inside a cell belongs to it: (-801 + 1000) / 50 is 3.98 and 249 / 50 is 4.98, both
  // cut down to 3 and 4.
  EXPECT_EQ(engine.getGridFromLookDownPos({-801, 249}), (BattleEngine::GridCell{3, 4}));
  // 40 columns and 32 rows of 50 units make the map 2000 wide and 1600 high, hence the flip of 200
  // to 1600 - 200 = 1400.
  EXPECT_EQ(engine.getMapIntRect(), (BattleEngine::GridRect{0, 0, 40, 32}));
  EXPECT_FLOAT_EQ(engine.getFlipY(200), 1400);
}

TEST_F(HeadlessBattleEngineTest, DropsAreClampedToTheLegalAreaWhichAFallenTowerOpens) {
  BattleSetupBuilder().opensBehindTowers().install(h.host());
  startBattle(h.host());
  struct Case {
    int side;
    Point drop, legal;
  };
  // A drop is moved to the nearest legal cell and then to its centre. For the first one x is held
  // at column 0, whose centre is -975, and y 100 lies in row 2, whose centre is 125.
  const std::vector<Case> before{{0, {-2000, 100}, {-975, 125}},  // off the left edge
                                 {0, {-500, 1200}, {-475, 775}},  // in the other half
                                 {1, {600, 100}, {625, 825}},     // the opponent's mirror
                                 {0, {10, 10}, {25, 25}}};        // legal: the cell's centre
  for (const Case& c : before)
    EXPECT_EQ(engine.adjustCardSetPosition(c.side, E_CardType_Soldier, 1, c.drop), c.legal);
  engine.towerFalls(1, E_SpecialObject_Tower1);
  // Behind the fallen left tower, up to the rows it guarded; the right side stays closed.
  EXPECT_EQ(engine.adjustCardSetPosition(0, E_CardType_Soldier, 1, {-500, 1000}),
            (Point{-475, 1025}));
  // The opened rows end at 21, which covers 1050 to 1100, so a drop at 1500 lands on that row's
  // centre, 1075.
  EXPECT_EQ(engine.adjustCardSetPosition(0, E_CardType_Soldier, 1, {-500, 1500}),
            (Point{-475, 1075}));
  EXPECT_EQ(engine.adjustCardSetPosition(0, E_CardType_Soldier, 1, {500, 1000}), (Point{525, 775}));
  // The parts of the forbidden area: the other half, the rows behind each side tower first.
  EXPECT_EQ(engine.getMapArea(0, 0), (BattleEngine::GridRect{0, 22, 40, 10}));
  // A rectangle is first column, first row, width and height: this one covers columns 0 to 19 and
  // rows 16 to 21, the strip the fallen left tower opened above.
  EXPECT_EQ(engine.getMapArea(0, 1), (BattleEngine::GridRect{0, 16, 20, 6}));
  // Side 1 sees the mirrored rows: 32 - 16 - 6 = 10, so its strip starts at row 10.
  EXPECT_EQ(engine.getMapArea(1, 2), (BattleEngine::GridRect{20, 10, 20, 6}));
}

TEST_F(HeadlessBattleEngineTest, TowersStandOnTheMapLayerAndAFallenOneIsHidden) {
  BattleSetupBuilder().install(h.host());
  startBattle(h.host());
  WidgetRef home = engine.getBTNodeBySpecialType(1, 0, E_SpecialObject_Home);
  WidgetRef tower = engine.getBTNodeBySpecialType(1, 0, E_SpecialObject_Tower2);
  ASSERT_TRUE(home.alive());
  EXPECT_EQ(home->getParent(), engine.getMapLayer());
  // The opponent's home stands in the other half, mirrored from the own.
  const Point own = engine.getLookDownPosition(
      {engine.getBTNodeBySpecialType(0, 0, E_SpecialObject_Home)->getPositionX(),
       engine.getBTNodeBySpecialType(0, 0, E_SpecialObject_Home)->getPositionY()});
  const Point theirs = engine.getLookDownPosition({home->getPositionX(), home->getPositionY()});
  // Both positions are turned back into map points first, because the flip holds on the flat map
  // and not in the tilted view.
  EXPECT_NEAR(theirs.y, engine.getFlipY(own.y), 0.01);
  engine.towerFalls(1, E_SpecialObject_Tower2);
  EXPECT_FALSE(tower->isVisible());
  EXPECT_TRUE(home->isVisible());
  // An unknown tower type gives a dead reference, which has to be tested before use.
  EXPECT_FALSE(engine.getBTNodeBySpecialType(1, 0, 7).alive());
  // A new battle builds its map afresh.
  engine.endBattle(E_BattleResult_Draw);
  startBattle(h.host());
  // References to towers die with the old map, so they must be fetched again for each battle.
  EXPECT_FALSE(tower.alive());
  EXPECT_TRUE(engine.getBTNodeBySpecialType(1, 0, E_SpecialObject_Tower2)->isVisible());
}

TEST_F(HeadlessBattleEngineTest, LoadStepsTakeTheirSetNumberOfCalls) {
  // Counting starts at 1 because the call that reports completion counts as well.
  auto callsUntilDone = [](auto step) {
    int count = 1;
    while (!step()) ++count;
    return count;
  };
  EXPECT_EQ(callsUntilDone([this] { return engine.loadBattleMap(); }), 24);
  EXPECT_EQ(callsUntilDone([this] { return engine.loadCardCache(); }),
            (engine.getMaxDungeonCardNum() + 1) * 3 + MAX_DEFAULT_SEND_CARDNUM);
  EXPECT_EQ(callsUntilDone([this] { return engine.loadBattleInit(); }), 1);
  // A second loading takes as many calls again.
  EXPECT_EQ(callsUntilDone([this] { return engine.loadBattleMap(); }), 24);
}

TEST_F(HeadlessBattleEngineTest, HeroQuestionsReadTheLastBattlesLogs) {
  BattleSetupBuilder().hero(0, 501, 3).install(h.host());
  startBattle(h.host());
  // The first pair is the killer's type and id, the second pair the victim's.
  engine.addKill({E_CardType_Hero, 501, E_CardType_Soldier, 21});
  EXPECT_FALSE(engine.isKillHero());  // a hero that kills is not a hero killed
  EXPECT_FALSE(engine.isUseHero());
  engine.addKill({E_CardType_Soldier, 11, E_CardType_Hero, 601});
  engine.noticeSendCardToServer(0, 0, BATTLE_HERO_INDEX, 50, 60);
  // A hand play is confirmed on the next frame, so one frame runs before the logs are read.
  h.frame(0.01f);
  EXPECT_TRUE(engine.isKillHero());
  EXPECT_TRUE(engine.isUseHero());
  // The next battle starts with empty logs.
  engine.endBattle(E_BattleResult_Victory);
  // The logs outlast the end of the battle and are emptied by the next one.
  startBattle(h.host());
  EXPECT_FALSE(engine.isKillHero());
  EXPECT_FALSE(engine.isUseHero());
}

}  // namespace
