#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleEntry.h"
#include "host/BattleEngine.h"
#include "host/GameState.h"
#include "host/constants/Enums.h"
#include "src/Enum.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "support/StaticTables.h"

namespace {

const std::string kHud = "BattlePanel";
const std::string kCard1 = "cardsLayout.btnCards1";
constexpr Point kOwnHalf{25, 325};

// Battles entered as the program enters them, with one-mana soldiers and full mana from the
// start.
struct Battle : BattleEntry {
  Battle() {
    BattleCallbacks_getModule();
    std::string soldiers = "id\ticon\tUseMana\tGroupNum\n";
    for (int id : {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28}) {
      soldiers += std::to_string(id) + "\ts" + std::to_string(id) + ".png\t1\t1\n";
    }
    setTable(h, "soldier", soldiers);
  }
  int state() { return GameState::instance().getGameState(); }
  Point centre(const std::string& path) {
    auto w = h.widget(kHud, path);
    const Size size = w->getContentSize();
    return w->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  Point screenOf(Point mapPoint) {
    return engine.getScreenPosFromAwryPos(engine.getLookAwryPosition(mapPoint));
  }
  // The player taps the first card, then the map; the refusal of the first touch refused.
  Refusal tapCardThenMap() {
    const Point card = centre(kCard1);
    for (int phase : {TouchEventType::began, TouchEventType::ended}) {
      if (Refusal refused = h.host().touchAt(kHud, kCard1, phase, card)) return refused;
    }
    h.host().touchScreen(screenOf(kOwnHalf), TouchEventType::began);
    h.host().touchScreen(screenOf(kOwnHalf), TouchEventType::ended);
    return std::nullopt;
  }
};

BattleSetupBuilder fullMana() { return BattleSetupBuilder().mana(0, 10, 10, 1000).mana(2, 10, 10, 1000); }

TEST(BattleGameState, EveryKindOfBattleIsPlayedInTheBattleState) {
  struct Case {
    const char* name;
    void (BattleEntry::*enter)(BattleSetupBuilder);
    BattleSetupBuilder setup;
    bool offline;  // its intro speeds up at a tap
    bool replay;
  };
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
    Battle b;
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
      for (int i = 0; i < 5; ++i) b.h.frame(Loader::kFrame);
      EXPECT_TRUE(b.engine.plays().empty());
      continue;
    }
    ASSERT_EQ(b.tapCardThenMap(), std::nullopt);
    ASSERT_EQ(b.engine.plays().size(), 1u) << "the tapped card is played where the map was tapped";
    EXPECT_TRUE(b.engine.plays()[0].accepted);
    EXPECT_EQ(b.engine.plays()[0].side, 0);
  }
}

TEST(BattleGameState, TheWayOnFromTheSettlementLeavesTheBattle) {
  Battle b;
  b.fromMap(fullMana());
  b.toHand();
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
