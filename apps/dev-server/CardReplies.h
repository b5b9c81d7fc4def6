#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RequestRoutes.h"
#include "host/StaticDataManager.h"
#include "src/Msg/CardMessages.h"

// The player's cards and decks on the game server for the run, kept in PlayerState.
//
// A card levels up when the player owns it, it is below its last level and he holds the copies
// and the costs its level record asks (data/static soldierLvl, skillLvl, sceneBuildLvl: the
// record of level L holds what the level-up to L + 1 needs, and a level with no record above it
// is the last). The copies and costs are taken, the experience of the record given, and the
// card's update and the player's totals go before the answer, so that the card detail repaints
// from them when the answer comes. A refused level-up is answered with kind 0 and takes nothing.
//
// A saved deck, the current deck and the older editor's line-ups have no answer: each is kept
// for the next login. A line-up is the deck of its index, as the client fills its line-ups from
// the decks at login; one slot set puts its card at that position, or at the first free one of a
// deck that holds fewer cards, so that the deck stays closed up.
class CardReplies {
 public:
  CardReplies(StaticDataManager& statics, PlayerState& player, DevLog log);

  // The replies to a request about cards or decks, with `name` its table; nothing for any other
  // request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  Replies levelUp(const MSG_REQUEST_CARD_LVLUP& request);
  Replies saveDeck(const MSG_REQUEST_SET_FORMATION& request);
  Replies chooseDeck(const Msg_Request_SetCurFormation& request);
  Replies saveLineUp(const Msg_Request_SetLineUp& request);
  Replies setLineUpSlot(const Msg_Request_SetLineUpSlot& request);
  // The level record of a card kind at a level; none past the last level or for a kind that
  // levels up otherwise (heroes).
  StaticRecordPtr levelRecord(int kind, int id, int level) const;
  // Keeps a deck as a request lays it out and logs it under `what`.
  void keepDeck(const std::string& what, size_t index, const Msg_Resp_PlayerDataBase::Formation& deck);

  StaticDataManager& statics_;
  PlayerState& player_;
  DevLog log_;
};
