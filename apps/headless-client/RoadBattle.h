#pragma once

#include "host/headless/HeadlessHost.h"

// The battles of a road: the engine stand-in's timeline, which takes an enemy tower and then
// ends the battle won, and the player's hand, one card every two battle seconds put down on the
// own half of the map through the host's hit path: tapped and then the map tapped, or dragged
// from its slot, by turns.
class RoadBattle {
 public:
  // Battle seconds between two plays of the hand.
  static constexpr double kPlayEvery = 2;

  explicit RoadBattle(HeadlessHost& host) : host_(host) {}

  // The timeline, which runs afresh in every battle.
  void scriptWin();
  // The battle runs, the last play is two seconds ago (or was in an earlier battle) and the next
  // slot shows its card.
  bool cardDue() const;
  Refusal playNextCard();
  // How many plays of the hand the engine accepted in the battle, and how many of them the
  // player made by tapping the card and then the map (every other card; the rest are dragged).
  int handPlays() const;
  int tappedPlays() const { return tappedPlays_; }

 private:
  std::string nextCard() const;
  Refusal dragCard(const std::string& card, Point from, Point to);
  Refusal tapCardThenMap(const std::string& card, Point from, Point to);

  HeadlessHost& host_;
  int nextSlot_ = 1;
  int cardsPlayed_ = 0, tappedPlays_ = 0;
  double lastPlay_ = -kPlayEvery;
};
