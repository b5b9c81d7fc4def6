/*
 * Answers the card requests of the game: levelling a card up, and saving, choosing and editing
 * decks and line-ups. A frame goes through the route table in answer, which hands the decoded
 * request to its handler. Handlers read levels and costs from the static tables and keep their
 * results in the shared PlayerState. A level-up returns frames, refused or not, while the deck and
 * line-up handlers return an empty list and leave their outcome in the log. Decks and line-ups are
 * stored in the same place, so both are saved through keepDeck.
 */
#include "apps/dev-server/CardReplies.h"

#include <algorithm>
#include <cstdint>

#include "apps/dev-server/ServerTables.h"
#include "host/HostConstants.h"

namespace {

constexpr uint8_t kRefused = 0;  // the answer's card kind when refused

std::string cardName(int kind, int id) { return "card " + std::to_string(id) + " of kind " + std::to_string(kind); }

// A deck as the deck and line-up requests lay it out: kinds and ids by slot.
template <class Request>
Msg_Resp_PlayerDataBase::Formation deckOf(const Request& request) {
  Msg_Resp_PlayerDataBase::Formation deck{.HeroID = request.HeroID};
  // Stops at the shorter of the two lists or at a full deck, so every id kept has its kind. Zero
  // ids are copied too, which keeps later cards in their slots.
  for (size_t slot = 0; slot < request.CardType.size() && slot < request.CardID.size() && !deck.ID.full(); ++slot) {
    deck.Type.push_back(request.CardType[slot]);
    deck.ID.push_back(request.CardID[slot]);
  }
  return deck;
}

}  // namespace

CardReplies::CardReplies(StaticDataManager& statics, PlayerState& player, DevLog log)
    : statics_(statics), player_(player), log_(std::move(log)) {}

std::optional<Replies> CardReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  // Built on the first call and shared by all instances; the routes hold only member pointers, so
  // the object is passed in with each frame.
  static const RequestRoutes<CardReplies> routes = RequestRoutes<CardReplies>()
                                                       .on(&CardReplies::levelUp)
                                                       .on(&CardReplies::saveDeck)
                                                       .on(&CardReplies::chooseDeck)
                                                       .on(&CardReplies::saveLineUp)
                                                       .on(&CardReplies::setLineUpSlot);
  return routes.answer(*this, frame, name, log_);
}

// Null for any other kind and, as levelUp relies on, for a level the tables do not have.
StaticRecordPtr CardReplies::levelRecord(int kind, int id, int level) const {
  switch (kind) {
    case E_CardType_Soldier: return statics_.getSoldierLvlInfo(id, level);
    case E_CardType_Skill: return statics_.getSkillLvlInfo(id, level);
    case E_CardType_Build: return statics_.getSceneBuildLvlInfo(id, level);
    default: return nullptr;
  }
}

// Works on the record of the level being left: its sameCard copies and m_vecCost are the price.
// With sameCard 2, a card at Lvl 0 with 5 copies counts as level 1 and ends at Lvl 2 with 3
// copies.
Replies CardReplies::levelUp(const MSG_REQUEST_CARD_LVLUP& request) {
  const std::string card = cardName(request.Type, request.BaseID);
  const MSG_RESP_CARD_LVLUP refusal{.Type = kRefused, .ID = request.BaseID};
  const std::optional<Msg_Card_DB> held = player_.card(request.Type, request.BaseID);
  // A card held only as copies levels up from level 1, as the card detail shows it.
  const int level = held ? std::max<int>(held->Lvl, 1) : 0;
  const StaticRecordPtr record = held ? levelRecord(request.Type, request.BaseID, level) : nullptr;
  const long long need = record ? record->getInt("sameCard") : 0;
  std::vector<T_RewardInfo> costs;
  bool costsRead = true;
  const auto costList = record ? record->getList("m_vecCost") : nullptr;
  // One unreadable entry clears costsRead, which refuses the level-up instead of charging only the
  // entries that could be read.
  for (int i = 0; costList && i < costList->getSize(); ++i) {
    const std::optional<T_RewardInfo> cost = rewardOf(costList->at(i));
    if (cost) costs.push_back(*cost);
    costsRead = costsRead && cost.has_value();
  }
  std::string why;
  // The order matters: later checks use held and record, which the first two prove present, and
  // spendAll comes last because it takes the payment, so no earlier refusal costs anything. An
  // empty why means the price is paid.
  if (!held || (held->Lvl == 0 && held->Num == 0)) {
    why = "is not the player's";
  } else if (!record) {
    why = "has no level record at level " + std::to_string(level);
  } else if (level >= UINT8_MAX || !levelRecord(request.Type, request.BaseID, level + 1)) {
    // The UINT8_MAX bound keeps level + 1 within the one-byte Lvl.
    why = "is at its last level, " + std::to_string(level);
  } else if (need <= 0) {
    why = "levels up by no copies at level " + std::to_string(level);
  } else if (held->Num < need) {
    why = "needs " + std::to_string(need) + " copies, the player holds " + std::to_string(held->Num);
  } else if (!costsRead) {
    why = "has a cost out of range at level " + std::to_string(level);
  } else if (!player_.spendAll(costs)) {
    why = "costs more than the player has at level " + std::to_string(level);
  }
  if (!why.empty()) {
    log_("game: " + card + " " + why + ", its level-up refused");
    return {replyFrame(refusal)};
  }
  Msg_Card_DB levelled = *held;
  levelled.Lvl = static_cast<uint8_t>(level + 1);
  // Cannot wrap below zero: need was checked to be positive and at most held->Num.
  levelled.Num -= static_cast<uint32_t>(need);
  player_.setCard(levelled);
  player_.gainExperience(std::max<long long>(record->getInt("levelUpExp"), 0));
  log_("game: " + card + " levelled up to " + std::to_string(levelled.Lvl) + " for " + std::to_string(need) + " copies");
  Replies replies;
  // Called after the card and the experience are set, so that both are in place when changes are
  // reported, ahead of the answer itself.
  player_.reportChanges(replies);
  replies.push_back(replyFrame(MSG_RESP_CARD_LVLUP{.Type = request.Type, .ID = request.BaseID, .Lvl = levelled.Lvl}));
  return replies;
}

// Replaces the whole deck at a zero-based index; the log counts from 1 and leaves empty slots out
// of the card count.
void CardReplies::keepDeck(const std::string& what, size_t index, const Msg_Resp_PlayerDataBase::Formation& deck) {
  if (!player_.keepDeck(index, deck)) {
    log_("game: " + what + " " + std::to_string(index + 1) + " is past the decks, not kept");
    return;
  }
  const auto cards = std::count_if(deck.ID.begin(), deck.ID.end(), [](uint32_t id) { return id != 0; });
  log_("game: " + what + " " + std::to_string(index + 1) + " saved with " + std::to_string(cards) + " cards");
}

Replies CardReplies::saveDeck(const MSG_REQUEST_SET_FORMATION& request) {
  keepDeck("deck", request.FormationIdx, deckOf(request));
  return {};
}

Replies CardReplies::chooseDeck(const Msg_Request_SetCurFormation& request) {
  if (player_.chooseDeck(request.FormationIdx)) {
    log_("game: deck " + std::to_string(request.FormationIdx + 1) + " is the current deck");
  } else {
    log_("game: deck " + std::to_string(request.FormationIdx + 1) + " is past the decks, not chosen");
  }
  return {};
}

Replies CardReplies::saveLineUp(const Msg_Request_SetLineUp& request) {
  keepDeck("line-up", request.FormationIdx, deckOf(request));
  return {};
}

Replies CardReplies::setLineUpSlot(const Msg_Request_SetLineUpSlot& request) {
  const auto& decks = player_.data().FormationDBs;
  // A copy, edited here and stored by keepDeck. An index past the decks starts from an empty deck,
  // which keepDeck then turns down and logs.
  Msg_Resp_PlayerDataBase::Formation deck =
      request.FormationIdx < decks.size() ? decks[request.FormationIdx] : Msg_Resp_PlayerDataBase::Formation{};
  if (request.CardType == 0 || request.CardID == 0 || request.Pos >= deck.ID.capacity()) {
    log_("game: line-up " + std::to_string(request.FormationIdx + 1) + " slot " + std::to_string(request.Pos + 1) +
         " names no card or no slot, not kept");
    return {};
  }
  // The filled slots, closed up: a slot past them is the first free one.
  const auto filled = static_cast<size_t>(std::find(deck.ID.begin(), deck.ID.end(), 0u) - deck.ID.begin());
  // With ids 11, 12, 0, 0, a Pos of 5 lands in slot 2, while a Pos of 1 replaces card 12. The slot
  // never exceeds Pos, already checked against the capacity, so the lists can grow to reach it.
  const size_t slot = std::min<size_t>(request.Pos, filled);
  while (deck.ID.size() <= slot) deck.ID.push_back(0);
  while (deck.Type.size() <= slot) deck.Type.push_back(0);
  deck.Type[slot] = request.CardType;
  deck.ID[slot] = request.CardID;
  keepDeck("line-up", request.FormationIdx, deck);
  return {};
}
