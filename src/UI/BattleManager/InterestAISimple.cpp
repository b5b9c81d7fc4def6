/*
 * Sends the enemy's cards by timetable. initialize copies the deck of side 1 and counts the usable
 * cards in each lane's share; secondUpdate then walks each lane's schedule from where it last
 * stopped, and send picks a card and passes it to the engine. The schedule position only moves
 * forward until the next initialize, so the seconds passed in must not run backwards.
 */
#include "src/UI/BattleManager/InterestAISimple.h"

#include <algorithm>
#include <string>

#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/constants/Enums.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleAIPlacement.h"
#include "src/UI/BattleManager/BattleTool.h"

CLIENT_MODULE(InterestAISimple, "src/UI/BattleManager/InterestAISimple");

namespace {

constexpr int kSide = 1;  // the enemy

const BattleSetup* setup() { return BTStaticDataManager::instance().getPlayerTestData(); }
bool laneDefence(const BattleSetup* s) { return s && s->DungeonType == E_DungeonType_TD; }

const std::array<int, MAX_SENDTROOPS_TIME_NUM>& schedule(const BattleSetup& s, int lane) {
  switch (lane) {
    case InterestAISimple::Edge1:
      return s.EnemyEdge1Time;
    case InterestAISimple::Edge2:
      return s.EnemyEdge2Time;
    default:
      return s.EnemyCenterTime;
  }
}

Point dropPoint(const BattleSetup& s, int lane) {
  switch (lane) {
    case InterestAISimple::Edge1:
      return BattleLogicTest::getDownPosFromMsgGrid(s.EnemyEdge1GridX, s.EnemyEdge1GridY);
    case InterestAISimple::Edge2:
      return BattleLogicTest::getDownPosFromMsgGrid(s.EnemyEdge2GridX, s.EnemyEdge2GridY);
    default:
      return BattleLogicTest::getDownPosFromMsgGrid(s.EnemyCenterGridX, s.EnemyCenterGridY);
  }
}

}  // namespace

InterestAISimple& InterestAISimple_getModule() {
  return ModuleTable::instance().access<InterestAISimple>("src/UI/BattleManager/InterestAISimple");
}

void InterestAISimple::initialize() {
  const BattleSetup* s = setup();
  if (!laneDefence(s)) return;
  active_ = true;
  const auto& deck = s->CardInfos[kSide];
  if (deck.size() > kMaxDeck) {
    GameHost::instance().cclog("InterestAISimple: enemy deck of " + std::to_string(deck.size()) +
                               " slots, only the first " + std::to_string(kMaxDeck) + " are sent");
  }
  hand_.assign(deck.begin(), deck.begin() + static_cast<long>(std::min(deck.size(), kMaxDeck)));
  // Integer division: 10 cards give a share of 3, and the last slot belongs to no lane.
  share_ = static_cast<int>(hand_.size()) / kLanes;
  for (int lane = 0; lane < kLanes; ++lane) {
    LaneState& state = lanes_[static_cast<size_t>(lane)];
    state = {};
    // Counting stops at the first empty slot, so a card behind a gap is not sent. With a share of
    // 4, slots 4, 5 and 7 filled and slot 6 empty, the second lane counts 2.
    for (int i = 0; i < share_ && hand_[static_cast<size_t>(lane * share_ + i)].CardType != 0; ++i) {
      ++state.CardNum;
    }
  }
}

void InterestAISimple::secondUpdate(int sec) {
  const BattleSetup* s = setup();
  if (!active_ || !laneDefence(s)) return;
  // Lanes are numbered from 1 and lanes_ is indexed from 0, hence the lane - 1 in laneStep and
  // send.
  for (int lane = Center; lane <= Edge2; ++lane) laneStep(lane, sec, *s);
}

void InterestAISimple::laneStep(int lane, int sec, const BattleSetup& s) {
  LaneState& state = lanes_[static_cast<size_t>(lane - 1)];
  const auto& times = schedule(s, lane);
  // The times must be in ascending order, since the walk stops at the first later one. With times
  // 10, 20, 20 and 40, second 20 sends two cards and leaves the index at 3. Times already past are
  // stepped over without sending, so a second that is never passed in loses its wave.
  for (size_t i = state.TimeIdx; i < times.size(); ++i) {
    if (times[i] > sec) {
      state.TimeIdx = i;
      return;
    }
    if (times[i] == sec) send(lane, s);
  }
  state.TimeIdx = times.size();
}

void InterestAISimple::send(int lane, const BattleSetup& s) {
  const int count = lanes_[static_cast<size_t>(lane - 1)].CardNum;
  // An empty lane has to leave here: a count of 0 would divide by zero below and give the draw an
  // empty range.
  if (count == 0) return;
  BattleEngine& engine = BattleEngine::instance();
  int index;
  // With 3 cards and the number −4, the first remainder is −1, adding 3 makes it 2, and the index
  // is 2.
  if (s.OnlineDungeon == 1) {
    // A negative number from the engine still names a card of the lane.
    index = ((engine.getEnemySendCardParam(lane, 1) % count) + count) % count;
  } else {
    index = battle_ai::draw(1, count) - 1;
  }
  // The index is relative to the lane: lane 2 with a share of 4 and index 1 is slot 5.
  const int slot = (lane - 1) * share_ + index;
  const BattleSetup::Card& card = hand_[static_cast<size_t>(slot)];
  Point p = dropPoint(s, lane);
  // A spell lands on the drop point itself; the position of other cards is adjusted by the engine.
  if (card.CardType != E_CardType_Skill) {
    p = engine.adjustCardSetPosition(kSide, card.CardType, card.BaseID, p);
  }
  BattleCall_PlayCardShowAudioEffect(card.CardType, card.BaseID);
  engine.noticeSendCardToServer(kSide, 0, slot, p.x, p.y);
}
