#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "host/HostRecords.h"
#include "host/constants/Sizes.h"

// The player's decks as the headless host keeps them, for the battles it builds: the decks and
// the current one of the player data, then every deck and every choice of the current deck that
// the client sends (the server answers neither request). A request too short for its fields, or
// naming a deck that does not exist, is logged and changes nothing.
class HeadlessDecks {
 public:
  struct Slot {
    int cardType = 0;  // 0: empty
    int cardId = 0;
  };
  struct Deck {
    std::array<Slot, MAX_DUNGEON_CARD_NUM> slots{};
    int heroId = 0;  // 0: none
  };

  explicit HeadlessDecks(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

  void fill(const MSG_RESP_PLAYER_DATA_BASE& player);
  // The payloads, message id first, of a deck sent (set-formation request) and of the choice of
  // the current deck.
  void sentDeck(std::span<const uint8_t> payload);
  void sentCurrent(std::span<const uint8_t> payload);

  const Deck& current() const { return decks_[static_cast<size_t>(current_)]; }
  int currentIndex() const { return current_; }  // 0-based

 private:
  std::array<Deck, MAX_FORMATION_NUM> decks_{};
  int current_ = 0;
  std::function<void(const std::string&)> log_;
};
