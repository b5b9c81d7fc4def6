// A new player's tutorial, as headless-client --tutorial takes it, against the development server
// over real sockets on 127.0.0.1: an account the server does not know enters as a new player,
// plays the three tutorial battles the host builds from their set-ups, goes home by its own
// island and types its name.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ClientRoad.h"
#include "apps/headless-client/TutorialRoad.h"
#include "host/HostConstants.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/GuideManager.h"

using namespace e2e;

namespace {

constexpr float kFrame = 1.0f / 30;
// Virtual seconds allowed for a stretch of the road: a battle itself lasts 30.
constexpr double kStretch = 60;

class TutorialRoadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(road.server, nullptr);
    tutorial.prepareHost();
    road.start("newcomer");
    ASSERT_TRUE(road.runUntil([&] { return road.serverOffered(); }));
    ASSERT_TRUE(road.h.tap("LoginPanel", "startButton"));
    ASSERT_TRUE(road.runUntil([&] { return road.firstScreenChosen(); }));
  }

  // Frames on the virtual clock, the server answering between them and the road taken after
  // each, until `done` or the stretch's time runs out; `done` is asked before the road acts.
  bool runUntil(const std::function<bool()>& done) {
    for (double t = 0; t < kStretch; t += kFrame) {
      road.server->poll(std::chrono::milliseconds(1));
      road.h.frame(kFrame);
      if (done()) return true;
      tutorial.afterFrame();
      EXPECT_EQ(tutorial.failure(), "");
    }
    std::string steps;
    for (const std::string& line : roadLog) steps += line + "\n";
    ADD_FAILURE() << "the road stopped after these steps:\n" << steps;
    return false;
  }
  // The set-up of the battle of `dungeon` once it runs.
  const BattleSetup* battle(int dungeon) {
    auto setup = [&] { return road.h.host().battleSetups().getPlayerTestData(); };
    const bool runs = runUntil([&] {
      const HeadlessBattleEngine& engine = road.h.host().battle();
      return engine.running() && !engine.ended() && setup() && setup()->DungeonID == dungeon;
    });
    return runs ? setup() : nullptr;
  }
  // The cards of the running battle placed on the field at its start, or dropped by its script
  // (side, kind, id), each once, in the order they came.
  std::vector<std::vector<int>> placedOrDropped() {
    using Source = HeadlessBattleEngine::SpawnSource;
    std::vector<std::vector<int>> cards;
    for (const auto& s : road.h.host().battle().spawns()) {
      const std::vector<int> card{s.side, s.cardType, s.cardId};
      const bool placed = s.source == Source::ById && s.index == BATTLE_PREPLACED_INDEX;
      if ((placed || s.source == Source::Engine) && std::find(cards.begin(), cards.end(), card) == cards.end()) {
        cards.push_back(card);
      }
    }
    return cards;
  }
  bool won(int dungeon) {
    return runUntil([&] { return DungeonDataManager_getModule().getDungeonScore(dungeon) > 0; });
  }

  static HeadlessHost::Options playerFromServer() {
    HeadlessHost::Options options = overSockets();
    options.playerFromServer = true;
    return options;
  }

  Road road{playerFromServer()};
  std::vector<std::string> roadLog;
  TutorialRoad tutorial{road.h.host(), [this](const std::string& line) { roadLog.push_back(line); }};
};

}  // namespace

TEST_F(TutorialRoadTest, ANewPlayerPlaysTheTutorialBattlesGoesHomeAndIsNamed) {
  EXPECT_EQ(road.serverLogged("\"newcomer\" enters the game as a new player").size(), 1u);
  EXPECT_EQ(road.h.host().player().getPlayerLevel(), 1);
  EXPECT_EQ(road.h.host().player().getUserName(), "");

  // The first battle: the player's first deck against the set-up's opponent, with a unit of
  // each side on the field from the start.
  const BattleSetup* first = battle(301);
  ASSERT_NE(first, nullptr);
  std::vector<int> own;
  for (const auto& card : first->CardInfos[0]) own.push_back(card.BaseID);
  EXPECT_EQ(own, (std::vector<int>{1001, 1002, 1003, 2001, 0, 0, 0, 0}));
  EXPECT_EQ(placedOrDropped(), (std::vector<std::vector<int>>{{0, E_CardType_Soldier, 1001}, {1, E_CardType_Soldier, 1001}}));
  EXPECT_TRUE(won(301));

  // The second, entered from the world map's text: its scripted drops fall for both sides.
  ASSERT_NE(battle(302), nullptr);
  ASSERT_TRUE(runUntil([&] { return placedOrDropped().size() == 2; }));
  EXPECT_EQ(placedOrDropped(), (std::vector<std::vector<int>>{{1, E_CardType_Soldier, 1002}, {0, E_CardType_Soldier, 1003}}));
  EXPECT_TRUE(won(302));

  // The third, against a hero.
  const BattleSetup* third = battle(303);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->HeroID[1], 1);
  EXPECT_TRUE(won(303));

  // Home by the own island, then the name is typed and chosen; every step of the tutorial was
  // reported as it started.
  ASSERT_TRUE(runUntil([&] { return tutorial.finished(); }));
  EXPECT_EQ(road.serverLogged("the player is named \"Newcomer\" for 0 diamonds").size(), 1u);
  EXPECT_EQ(road.h.host().player().getUserName(), "Newcomer");
  EXPECT_EQ(GuideManager_getModule().getGuideStep(), std::nullopt);
  std::vector<std::string> masks;
  constexpr std::string_view kSteps = "tutorial steps ";
  for (const std::string& line : road.serverLogged(std::string(kSteps))) {
    const size_t from = line.find(kSteps) + kSteps.size();
    masks.push_back(line.substr(from, line.find(' ', from) - from));
  }
  EXPECT_EQ(masks, (std::vector<std::string>{"1", "3", "7", "15", "31", "63", "127"}));
  EXPECT_TRUE(road.h.shown("MainMenu"));
}
