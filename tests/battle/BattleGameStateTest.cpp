/*
 * Enters each kind of battle the way a player does and follows the game state through the intro,
 * the first hand and a played card, then out again through the settlement. The ways in are member
 * function pointers, so one loop drives them all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/PlayableBattle.h"
#include "host/BattleEngine.h"
#include "host/GameState.h"
#include "host/constants/Enums.h"
#include "src/Enum.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "support/StaticTables.h"

namespace {

TEST(BattleGameState, EveryKindOfBattleIsPlayedInTheBattleState) {
  struct Case {
    const char* name;
    void (BattleEntry::*enter)(BattleSetupBuilder);
    BattleSetupBuilder setup;
    bool offline;  // its intro speeds up at a tap
    bool replay;
  };
  // Each way in receives its own copy of the set-up and may add its dungeon to it. The map entry
  // adds none, so the lane-defence case names dungeon 1001 itself.
  const std::vector<Case> cases = {
      {"a map dungeon", &BattleEntry::fromMap, fullMana(), true, false},
      {"a lane-defence dungeon", &BattleEntry::fromMap, fullMana().dungeon(1001, E_DungeonType_TD), true, false},
      {"an arena battle", &BattleEntry::fromArenaSearch, fullMana(), false, false},
      {"a co-operative battle", &BattleEntry::fromCoOpLobby, fullMana(), false, false},
      {"a friendship battle", &BattleEntry::fromFriendshipChallenge, fullMana(), false, false},
      {"a replay", &BattleEntry::fromReportList, fullMana(), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new battle for each case, so a time scale raised by one tap is not carried into the next.
    PlayableBattle b;
    (b.*c.enter)(c.setup);
    b.toIntro();
    EXPECT_EQ(b.state(), GameStateType::PveDisplay);

    // A tap on the intro speeds an offline one up.
    b.h.host().touchScreen({480, 320}, TouchEventType::began);
    EXPECT_NEAR(b.h.host().scheduler().getTimeScale(), c.offline ? 1.2 : 1, 1e-4);

    b.toHand();
    if (c.replay) {
      // The replay blocker takes the touch: the recorded battle plays alone.
      const Refusal refused = b.tapCardThenMap();
      ASSERT_TRUE(refused.has_value());
      EXPECT_NE(refused->find("BattlePanelTest_ReplayBlockerTouch"), std::string::npos) << *refused;
      // A few frames pass first, so that a play taking effect late would still be seen.
      for (int i = 0; i < 5; ++i) b.h.frame(Loader::kFrame);
      EXPECT_TRUE(b.engine.plays().empty());
      continue;
    }
    // An empty result means that neither tap was refused.
    ASSERT_EQ(b.tapCardThenMap(), std::nullopt);
    ASSERT_EQ(b.engine.plays().size(), 1u) << "the tapped card is played where the map was tapped";
    EXPECT_TRUE(b.engine.plays()[0].accepted);
    EXPECT_EQ(b.engine.plays()[0].side, 0);
  }
}

TEST(BattleGameState, TheWayOnFromTheSettlementLeavesTheBattle) {
  PlayableBattle b;
  b.fromMap(fullMana());
  b.toHand();
  // Ending the battle does not leave it: the server's answer brings up the settlement, and going
  // on from there changes the state.
  b.engine.endBattle(E_BattleResult_Victory);
  b.h.deliver(_MSG_RESP_PVE_DUNGEON_LEAVE,
              encodeHostResponse(MSG_RESP_PVE_DUNGEON_LEAVE{.Score = 1, .WorldID = BattleEntry::kWorld,
                                                            .DungeonID = BattleEntry::kDungeon}));
  continueFromSettlement(b.h);
  EXPECT_TRUE(b.h.shown("MapPanel") || b.h.shown("MainMenu"));
  EXPECT_EQ(b.state(), GameStateType::MainDisplay);
  EXPECT_FALSE(b.engine.loaded()) << "the battle's scene is gone";
}

}  // namespace
