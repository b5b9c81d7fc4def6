/*
 * Gives battle tests a battle whose first card can be played by touch, on top of the ways into a
 * battle that BattleEntry offers. A test enters a battle, brings it to the hand, then taps and
 * reads the engine.
 */
#pragma once

#include <string>

#include "battle/BattleEntry.h"
#include "host/BattleEngine.h"
#include "host/GameState.h"
#include "src/UI/BattleManager/BattleCallbacks.h"
#include "support/StaticTables.h"

inline const std::string kBattleHud = "BattlePanel";
inline const std::string kFirstCard = "cardsLayout.btnCards1";
inline constexpr Point kOwnHalf{25, 325};

// Battles entered as the program enters them, with one-mana soldiers and full mana from the
// start.
struct PlayableBattle : BattleEntry {
  PlayableBattle() {
    BattleCallbacks_getModule();
    // The table is set before a test enters a battle; id 11 gets the icon s11.png and costs one
    // mana.
    std::string soldiers = "id\ticon\tUseMana\tGroupNum\n";
    for (int id : {11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28}) {
      soldiers += std::to_string(id) + "\ts" + std::to_string(id) + ".png\t1\t1\n";
    }
    setTable(h, "soldier", soldiers);
  }
  int state() { return GameState::instance().getGameState(); }
  Point centre(const std::string& path) {
    auto w = h.widget(kBattleHud, path);
    // Half the size is a point local to the widget, so it is converted to world space before it is
    // touched.
    const Size size = w->getContentSize();
    return w->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  Point screenOf(Point mapPoint) {
    return engine.getScreenPosFromAwryPos(engine.getLookAwryPosition(mapPoint));
  }
  // The player taps the first card, then the map; the refusal of the first touch refused.
  Refusal tapCardThenMap() {
    const Point card = centre(kFirstCard);
    // A refusal here returns before the map is touched.
    for (int phase : {TouchEventType::began, TouchEventType::ended}) {
      if (Refusal refused = h.host().touchAt(kBattleHud, kFirstCard, phase, card)) return refused;
    }
    h.host().touchScreen(screenOf(kOwnHalf), TouchEventType::began);
    h.host().touchScreen(screenOf(kOwnHalf), TouchEventType::ended);
    return std::nullopt;
  }
};

inline BattleSetupBuilder fullMana() { return BattleSetupBuilder().mana(0, 10, 10, 1000).mana(2, 10, 10, 1000); }
