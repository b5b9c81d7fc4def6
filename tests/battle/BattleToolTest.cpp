/*
 * Tests the battle's helper functions one by one: squad positions, the deploy clock, floating mana
 * changes, battle kinds, card costs and card sounds. Some are called directly and others by name
 * through globals(), the way callers outside C++ types would reach them. Results are read from
 * what the headless host recorded, such as the effects placed on the map and the audio effects
 * started. The harness lives for a whole test, so these recordings pile up across the cases inside
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/AudioEngine.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"

namespace {

class BattleToolTest : public testing::Test {
 protected:
  void SetUp() override { ModuleTable::instance().load("src/UI/BattleManager/BattleTool"); }
  // Each call appends a row to the table and replaces none, so a test can build a table row by
  // row.
  void record(const std::string& table, FieldRecord fields) {
    h.host().staticData().tables[table].push_back(std::make_shared<FieldRecord>(std::move(fields)));
  }
  // Effects are indexed in the order they were placed; at() throws on an index past the end.
  HeadlessEffect& placed(size_t i) {
    return static_cast<HeadlessEffect&>(*h.host().battle().mapEffects().at(i));
  }
  size_t placedCount() { return h.host().battle().mapEffects().size(); }
  // Gives the file names of the effects the audio host holds, which are kept until something
  // removes them.
  std::vector<std::string> sounds() {
    std::vector<std::string> files;
    for (const auto& [id, effect] : h.host().audio().effects) files.push_back(effect.file);
    return files;
  }

  Harness h;
};

TEST_F(BattleToolTest, SquadsStandAtTheirOffsetsMirroredForTheOpponent) {
  struct Case {
    int side, n, i;
    Point at;
  };
  // The expected points are offsets from this drop point: in a squad of three, member 1 stands at
  // y 800 for side 0 and at y 600 for side 1, 100 to either side of 700.
  const float x = 500, y = 700;
  for (const Case& c :
       {Case{1, 3, 1, {500, 600}}, Case{0, 3, 1, {500, 800}}, Case{0, 2, 2, {600, 600}},
        Case{1, 2, 2, {600, 800}}, Case{0, 4, 3, {400, 800}}, Case{0, 6, 3, {700, 700}},
        Case{1, 6, 1, {400, 600}}, Case{0, 16, 16, {800, 400}}, Case{1, 16, 2, {500, 300}},
        Case{0, 1, 1, {500, 700}}, Case{0, 5, 3, {500, 700}},  // no offsets for five
        Case{0, 3, 4, {500, 700}},                             // no such member
        Case{0, 3, 0, {500, 700}}}) {
    // A squad size or member number without an offset yields the drop point itself, as the last
    // cases show.
    EXPECT_EQ(BattleTool_GetGroupSoldierDownPos(c.side, c.n, c.i, x, y), c.at)
        << c.side << " " << c.n << " " << c.i;
  }
  // Every member of every squad is mirrored across the drop point's row.
  for (int n : {1, 2, 3, 4, 6, 16}) {
    for (int i = 1; i <= n; ++i) {
      const Point own = BattleTool_GetGroupSoldierDownPos(0, n, i, x, y);
      const Point theirs = BattleTool_GetGroupSoldierDownPos(1, n, i, x, y);
      EXPECT_EQ(own.x, theirs.x);
      // The two distances from the drop row must be equal and opposite, for example 800 - 700 =
      // 700 - 600.
      EXPECT_EQ(own.y - y, y - theirs.y);
    }
  }
}

TEST_F(BattleToolTest, TheDeployClockShowsTheHalfSecondBandOfItsTime) {
  struct Case {
    double seconds;
    int side;
    std::string animation;
  };
  // Times are rounded up to the next half second: 4.2 gives the 45 band, 1.2 gives 15 and 0.1
  // gives 05, while exact halves such as 2.5 stay. Side 0 has its own animations; sides 1 and 2
  // share the other set.
  const std::vector<Case> cases{{5, 0, "clock_dynamic_0_5s"},    {4.5, 0, "clock_dynamic_0_45s"},
                                {4.2, 1, "clock_dynamic_1_45s"}, {4, 2, "clock_dynamic_1_4s"},
                                {3.1, 0, "clock_dynamic_0_35s"}, {2.5, 0, "clock_dynamic_0_25s"},
                                {1.6, 0, "clock_dynamic_0_2s"},  {1.2, 0, "clock_dynamic_0_15s"},
                                {0.6, 0, "clock_dynamic_0_1s"},  {0.5, 0, "clock_dynamic_0_05s"},
                                {0.1, 0, "clock_dynamic_0_05s"}};
  for (const Case& c : cases) BattleTool_PlayClockAnimation(100, 200, c.side, c.seconds);
  BattleTool_PlayClockAnimation(100, 200, 0, 0);  // no deploy time: no clock
  // The count shows that the zero-second call placed nothing, and it must hold before the loop
  // indexes the effects.
  ASSERT_EQ(placedCount(), cases.size());
  // The clock is placed at the display position of the map point, not at the raw 100, 200.
  const Point shown = h.host().battle().getLookAwryPosition({100, 200});
  for (size_t i = 0; i < cases.size(); ++i) {
    HeadlessEffect& clock = placed(i);
    EXPECT_EQ(clock.played, HeadlessEffect::Animations{cases[i].animation}) << cases[i].seconds;
    EXPECT_EQ(clock.id, 52);
    EXPECT_EQ(clock.zOrder, 40000000);
    EXPECT_FLOAT_EQ(clock.widget()->x(), shown.x);
    EXPECT_FLOAT_EQ(clock.widget()->y(), shown.y);
  }
}

TEST_F(BattleToolTest, TheFloatingManaChangeShowsItsSignedAmount) {
  // Only a positive amount gets a plus sign; 0 is shown bare.
  for (int n : {2, -3, 0}) BattleCall_PlayResourceChange(10, 20, n);
  ASSERT_EQ(placedCount(), 3u);
  const std::vector<std::string> texts{"+2", "-3", "0"};
  for (size_t i = 0; i < texts.size(); ++i) {
    HeadlessEffect& change = placed(i);
    EXPECT_EQ(change.id, 53);
    EXPECT_EQ(change.zOrder, 40000000);
    EXPECT_EQ(change.played, HeadlessEffect::Animations{""});
    auto label = change.widget()->child("crystal");
    // The label is dereferenced right after, so a missing child has to stop the test here.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), texts[i]);
    EXPECT_FLOAT_EQ(label->scale(), 0.5f);
    // This function takes its coordinates as display positions, so x stays 10 without conversion.
    EXPECT_FLOAT_EQ(change.widget()->x(), 10);
  }
  // A drop's cost floats at the drop's display position; a free drop shows nothing.
  globals().call<void(float, float, int)>("BattleCall_PlayManaDisplayByDownPos", 100.0f, 200.0f, 0);
  EXPECT_EQ(placedCount(), 3u);
  globals().call<void(float, float, int)>("BattleCall_PlayManaDisplayByDownPos", 100.0f, 200.0f, 4);
  ASSERT_EQ(placedCount(), 4u);
  // The cost is passed as a positive 4 and shown as a loss.
  EXPECT_EQ(placed(3).widget()->child("crystal")->getText(), "-4");
  EXPECT_FLOAT_EQ(placed(3).widget()->x(), h.host().battle().getLookAwryPosition({100, 200}).x);
  // An effect the host cannot make is skipped.
  h.host().effects().missing = {52, 53};
  // Both effect ids are now missing, so neither call may add to the four effects already placed.
  BattleCall_PlayResourceChange(10, 20, 1);
  BattleTool_PlayClockAnimation(1, 1, 0, 2);
  EXPECT_EQ(placedCount(), 4u);
}

TEST_F(BattleToolTest, OnlineKindsFollowTheBattleScreensWorldAndDungeon) {
  struct Case {
    int world, dungeon;
    bool pvp;
  };
  BattlePanelTest& hud = BattlePanelTest_getModule();
  // An online duel needs world 0 together with one of the two special dungeon ids; the same
  // dungeon id in world 3 does not count.
  for (const Case& c : {Case{0, PVP_DUNGEON_BASEID, true}, Case{0, FRIENDSHIP_DUNGEON_BASEID, true},
                        Case{0, 41, false}, Case{3, PVP_DUNGEON_BASEID, false}}) {
    hud.setWorldId(c.world);
    hud.setDungeonId(c.dungeon);
    EXPECT_EQ(BattleTool_IsOnlinePVP(), c.pvp) << c.world << " " << c.dungeon;
  }
}

TEST_F(BattleToolTest, RealTimeForCoOperativeBattlesAndLiveOnlineDuels) {
  struct Case {
    bool coOperative, arena, replay, realDt;
  };
  // A co-operative battle uses real time even as a replay, whereas a duel does so only while it is
  // live.
  for (const Case& c : {Case{true, false, false, true}, Case{true, false, true, true},
                        Case{false, true, false, true}, Case{false, true, true, false},
                        Case{false, false, false, false}}) {
    BattleSetupBuilder setup;
    if (c.coOperative) setup.coOperative();
    setup.install(h.host());
    BattlePanelTest_getModule().setWorldId(0);
    // The arena case is expressed through the screen's ids alone: world 0 with the duel dungeon,
    // or 41 for an ordinary one.
    BattlePanelTest_getModule().setDungeonId(c.arena ? PVP_DUNGEON_BASEID : 41);
    BattleDataTest_setIsReplay(c.replay);
    EXPECT_EQ(globals().call<bool()>("BattleTool_IsUseRealDt"), c.realDt)
        << c.coOperative << c.arena << c.replay;
    // This depends on the set-up's co-operative flag and not on the replay flag or the dungeon.
    EXPECT_EQ(BattleTool_IsOnlinePVE(), c.coOperative);
  }
}

TEST_F(BattleToolTest, TheEngineAsksWhetherToRunTheBattleOnRealTime) {
  struct Case {
    bool coOperative;
    float battleTime;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
    BattleSetupBuilder setup;
    if (c.coOperative) setup.coOperative();
    setup.install(h.host());
    startBattle(h.host());
    // Doubled game speed separates the two clocks: one frame of 1 s moves the battle by 1 s on
    // real time and by 2 s on scaled time.
    h.host().scheduler().setTimeScale(2);
    h.frame(1);
    EXPECT_FLOAT_EQ(h.host().battle().battleTime(), c.battleTime) << c.coOperative;
    // The cases share one engine, so each battle is ended before the next set-up is installed.
    h.host().battle().endBattle(E_BattleResult_Draw);
  }
}

TEST_F(BattleToolTest, CostsAndMovingUnitsComeFromTheCardsRecords) {
  record("soldier", {{"id", "1"}, {"UseMana", "3"}, {"IsRealBuild", "0"}});
  record("soldier", {{"id", "2"}, {"UseMana", "5"}, {"IsRealBuild", "1"}});
  record("skill", {{"id", "1"}, {"UseMana", "2"}});
  record("sceneBuild", {{"id", "1"}, {"UseMana", "6"}});
  record("hero", {{"id", "1"}, {"UseMana", "9"}});
  struct Case {
    int kind, id, cost;
    bool moves;
  };
  // A hero costs 0 although its record says 9, and a missing record or an unknown kind costs 0 as
  // well. Only a soldier with a record whose IsRealBuild is 0 counts as moving.
  for (const Case& c : {Case{E_CardType_Soldier, 1, 3, true}, Case{E_CardType_Soldier, 2, 5, false},
                        Case{E_CardType_Skill, 1, 2, false}, Case{E_CardType_Build, 1, 6, false},
                        Case{E_CardType_Hero, 1, 0, false}, Case{E_CardType_Soldier, 9, 0, false},
                        Case{E_CardType_None, 1, 0, false}}) {
    EXPECT_EQ(BattleTool_GetCardCostMana(c.kind, c.id), c.cost) << c.kind << " " << c.id;
    EXPECT_EQ(BattleTool_IsRealSoldierType(c.kind, c.id), c.moves) << c.kind << " " << c.id;
  }
}

TEST_F(BattleToolTest, ASentCardSoundsOnceUnlessItIsASpellOrSoundIsOff) {
  record("soldier", {{"id", "1"}, {"SendAudio", "s1.mp3"}});
  record("hero", {{"id", "1"}, {"SendAudio", "h1.mp3"}});
  record("sceneBuild", {{"id", "1"}, {"SendAudio", "b1.mp3"}});
  record("skill", {{"id", "1"}, {"SendAudio", "k1.mp3"}});
  record("soldier", {{"id", "2"}});
  // All four kinds have a sound file, so the spell's absence from the list comes from its kind and
  // not from missing data.
  for (int kind : {E_CardType_Soldier, E_CardType_Hero, E_CardType_Build, E_CardType_Skill}) {
    globals().call<void(int, int)>("BattleCall_PlayCardShowAudioEffect", kind, 1);
  }
  BattleCall_PlayCardShowAudioEffect(E_CardType_Soldier, 2);  // no sound file
  BattleCall_PlayCardShowAudioEffect(E_CardType_Soldier, 3);  // no record
  EXPECT_EQ(sounds(), (std::vector<std::string>{"s1.mp3", "h1.mp3", "b1.mp3"}));
  for (const auto& [id, effect] : h.host().audio().effects) EXPECT_FALSE(effect.loop);
  AudioEngine_getModule().setOpenSound(false);
  BattleCall_PlayCardShowAudioEffect(E_CardType_Soldier, 1);
  // The count stays at the three sounds from before the switch was turned off.
  EXPECT_EQ(sounds().size(), 3u);
}

}  // namespace
