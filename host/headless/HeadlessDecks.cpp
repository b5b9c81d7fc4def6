/*
 * Keeps the player's decks and the index of the current one, first from the login data and then
 * from the client's own requests as they are sent. Each request payload is wrapped by SentRequest
 * and decoded field by field in wire order. A request that is too short or names an unknown deck
 * is logged and leaves the kept state unchanged.
 */
#include "host/headless/HeadlessDecks.h"

#include <vector>

#include "host/Message.h"
#include "host/headless/WireBuffer.h"

namespace {

// A request payload as a frame the wire buffer reads: its fields start behind the two header
// values and the sequence id.
struct SentRequest {
  explicit SentRequest(std::span<const uint8_t> payload) {
    // The two zero bytes take the place of the first header value, which the payload lacks. The
    // three reads below then skip to the first field, at payload byte 6.
    message.bytes.assign(2, 0);
    message.bytes.insert(message.bytes.end(), payload.begin(), payload.end());
    in.reset();
    in.readUnsignedShort(message);
    in.readUnsignedShort(message);
    in.readInt(message);
  }
  Message message;
  WireBuffer in;
};

}  // namespace

void HeadlessDecks::fill(const MSG_RESP_PLAYER_DATA_BASE& player) {
  for (size_t deck = 0; deck < decks_.size(); ++deck) {
    const auto& sent = player.FormationDBs[deck];
    Deck& kept = decks_[deck];
    for (size_t slot = 0; slot < kept.slots.size(); ++slot) {
      kept.slots[slot] = {sent.Type[slot], static_cast<int>(sent.ID[slot])};
    }
    kept.heroId = static_cast<int>(sent.HeroID);
  }
  // Indexes count from 0 but the log counts from 1. The decks copied above are kept even when the
  // index is out of range.
  if (player.FormationIdx >= decks_.size()) {
    log_("decks: the player data names deck " + std::to_string(player.FormationIdx + 1) +
         " current, of " + std::to_string(decks_.size()) + "; the first stays current");
    current_ = 0;
    return;
  }
  current_ = player.FormationIdx;
}

void HeadlessDecks::sentDeck(std::span<const uint8_t> payload) {
  SentRequest request(payload);
  WireBuffer& in = request.in;
  const Message& m = request.message;
  const int index = in.readUnsignedChar(m);
  // Decoded into a local deck, so a request that proves short cannot leave a kept deck half
  // overwritten.
  Deck deck;
  // The wire holds all card types first and then all ids, so the two loops cannot be merged.
  for (Slot& slot : deck.slots) slot.cardType = in.readUnsignedChar(m);
  for (Slot& slot : deck.slots) slot.cardId = in.readUnsignedShort(m);
  deck.heroId = static_cast<int>(in.readUnsignedInt(m));
  in.readUnsignedShort(m);  // defence tower
  in.readUnsignedChar(m);
  if (in.isShort() || index >= static_cast<int>(decks_.size())) {
    log_("decks: a deck request of " + std::to_string(payload.size()) + " bytes for deck " +
         std::to_string(index + 1) + " is not kept");
    return;
  }
  decks_[static_cast<size_t>(index)] = deck;
}

void HeadlessDecks::sentCurrent(std::span<const uint8_t> payload) {
  SentRequest request(payload);
  const int index = request.in.readUnsignedChar(request.message);
  if (request.in.isShort() || index >= static_cast<int>(decks_.size())) {
    log_("decks: a current-deck request of " + std::to_string(payload.size()) + " bytes for deck " +
         std::to_string(index + 1) + " is not kept");
    return;
  }
  current_ = index;
}
