/*
 * Plays a battle without a person: scriptWin puts the outcome on the engine's timeline, and the
 * caller asks cardDue after a frame and, if it holds, calls playNextCard. That order is required,
 * as playNextCard uses the battle panel without checking that it is there. The slot, the count of
 * plays and the time of the last play carry over from one battle to the next.
 */
#include "apps/headless-client/RoadBattle.h"

#include <algorithm>
#include <string>
#include <utility>

#include "host/BattleEngine.h"
#include "host/constants/Enums.h"
#include "src/Enum.h"

namespace {

// Battle seconds at which the timeline takes an enemy tower, then ends the battle won.
constexpr double kTowerFalls = 20;
constexpr double kBattleWon = 30;
// Where the hand's cards are put down: the own half of the map.
constexpr Point kOwnHalf{25, 325};
constexpr int kHandSlots = 4;

}  // namespace

void RoadBattle::scriptWin() {
  HeadlessBattleEngine& engine = host_.battle();
  engine.at(kTowerFalls, [&engine] { engine.towerFalls(1, E_SpecialObject_Tower2); });
  engine.at(kBattleWon, [&engine] { engine.endBattle(E_BattleResult_Victory); });
}

std::string RoadBattle::nextCard() const { return "cardsLayout.btnCards" + std::to_string(nextSlot_); }

bool RoadBattle::cardDue() const {
  const auto panel = host_.panels().find("BattlePanel");
  // Checked first, so that the card's widget is looked up only on a visible panel in a running
  // battle.
  if (!panel || !panel->isVisible() || !host_.battle().started()) return false;
  // A later battle's clock starts again from 0.
  const double since = host_.battle().battleTime() - lastPlay_;
  // If the last play was at second 28 and a new battle stands at second 1, `since` is -27 and a
  // card is due at once.
  return (since >= kPlayEvery || since < 0) && panel->widget(nextCard())->isVisible();
}

Refusal RoadBattle::playNextCard() {
  const std::string card = nextCard();
  // Slots go 1, 2, 3, 4 and back to 1, as 4 % 4 + 1 is 1. Slot and time move on before the touch,
  // so a refused card is not tried again straight away.
  nextSlot_ = nextSlot_ % kHandSlots + 1;
  lastPlay_ = host_.battle().battleTime();
  const auto button = host_.panels().find("BattlePanel")->widget(card);
  const Size size = button->getContentSize();
  const Point from = button->convertToWorldSpace({size.width / 2, size.height / 2});
  BattleEngine& engine = BattleEngine::instance();
  const Point to = engine.getScreenPosFromAwryPos(engine.getLookAwryPosition(kOwnHalf));
  // Plays 0, 2, 4 are tapped and plays 1, 3, 5 dragged; the count goes up in both cases.
  if (cardsPlayed_++ % 2 == 1) return dragCard(card, from, to);
  const auto& plays = host_.battle().plays();
  const size_t before = plays.size();
  if (auto refusal = tapCardThenMap(card, from, to)) return refusal;
  // The last play is this tap's own only if the list has grown.
  if (plays.size() > before && plays.back().accepted) ++tappedPlays_;
  return std::nullopt;
}

Refusal RoadBattle::dragCard(const std::string& card, Point from, Point to) {
  // The three touches are all addressed to the card, although the last two lie on the map.
  for (auto [phase, at] : {std::pair{TouchEventType::began, from}, std::pair{TouchEventType::moved, to},
                           std::pair{TouchEventType::ended, to}}) {
    if (auto refusal = host_.panels().touchAt("BattlePanel", card, phase, at)) return refusal;
  }
  return std::nullopt;
}

// The tap picks the card; the tap on the map puts it down there.
Refusal RoadBattle::tapCardThenMap(const std::string& card, Point from, Point to) {
  for (int phase : {TouchEventType::began, TouchEventType::ended}) {
    if (auto refusal = host_.panels().touchAt("BattlePanel", card, phase, from)) return refusal;
  }
  host_.touchScreen(to, TouchEventType::began);
  host_.touchScreen(to, TouchEventType::ended);
  return std::nullopt;
}

int RoadBattle::handPlays() const {
  const auto& plays = host_.battle().plays();
  // Side 0 is the player's hand; tapped and dragged plays both count.
  return static_cast<int>(std::count_if(plays.begin(), plays.end(), [](const auto& p) { return p.accepted && p.side == 0; }));
}
