#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/ServerTables.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/SharedRecords.h"

// Reward kinds of the player's amounts that have no name of their own.
inline constexpr int kMedalsReward = 7, kCurrencyReward = 13, kFoodReward = 14;

// The player on the game server for the run: the login data's amounts, name, currencies, decks,
// builders and uncovered cloud areas, and the cards he owns, changed by what the server gives
// (rewards, cards, experience with the levels it reaches, builders, clouds), what it takes
// (costs, copies of a card levelled up), a new name and the decks he saves. The enter-game data
// carry them as they stand.
//
// Every answer that changes an amount or a card reports it the same way: give, spend or change
// the card, then `reportChanges` on the answer's frames. That adds a card update for each card
// changed, the player's totals and, when a currency changed, the currency table; the host's
// stores take them and announce each kind that changed.
class PlayerState {
 public:
  using Frames = std::vector<std::vector<uint8_t>>;

  PlayerState(const Msg_Resp_PlayerDataBase& player, const ServerTables& tables, std::vector<Msg_Card_DB> cards = {});

  // The player becomes another one (the development player or a new player), as his login data
  // and cards stand, with nothing changed.
  void restart(const Msg_Resp_PlayerDataBase& player, std::vector<Msg_Card_DB> cards);

  // The login data as they stand.
  const Msg_Resp_PlayerDataBase& data() const { return player_; }
  // The cards he owns, in the order he got them.
  const std::vector<Msg_Card_DB>& cards() const { return cards_; }
  // His card of that kind and id; none when he has never had one.
  std::optional<Msg_Card_DB> card(int kind, int id) const;
  // The card stands at its level with its copies from now on (a level-up).
  void setCard(const Msg_Card_DB& card);

  // Adds a reward to what it names: gold, wood, diamonds, medals, experience, blackwater, dust, a
  // currency (its BaseID the kind) or food, or copies of a soldier, spell or battle building
  // card (a card he has never had joins his cards at level 1). Heroes and chests are neither:
  // false for them. An amount or a card's copies stop at the end of their field.
  bool give(const T_RewardInfo& reward);
  // Each of a list of rewards (T_RewardInfo, HostRewardRecord or any record with Type, BaseID
  // and Num).
  void giveAll(const auto& rewards) {
    for (const auto& reward : rewards) give(T_RewardInfo{.Type = reward.Type, .BaseID = reward.BaseID, .Num = reward.Num});
  }
  // Experience, with a level for each level's experience reached (none past the last level).
  void gainExperience(int64_t experience);
  // What the player holds of a cost's kind (as a reward names it), 0 for a kind that is not an
  // amount.
  int64_t held(int type, int subType) const;
  // Takes a cost when the player holds it all; false, and nothing taken, when not (a kind that is
  // not an amount holds none).
  bool spend(int type, int subType, int64_t amount);
  // Takes every cost of a list when the player holds them all; false, and nothing taken, when not.
  bool spendAll(const std::vector<T_RewardInfo>& costs);
  void rename(const std::string& name) { player_.Name = name; }
  // One builder more; false, and none added, past the field's end.
  bool hireBuilder();
  // The cloud area joins the uncovered ones; false, and nothing changed, when the list is full.
  bool uncoverCloud(uint16_t areaId);

  // The deck of that index holds what was saved, and the next login names it; the current deck
  // likewise. An index past the decks a login holds is ignored (false).
  bool keepDeck(size_t index, const Msg_Resp_PlayerDataBase::Formation& deck);
  bool chooseDeck(size_t index);

  // Adds to `replies` the frames that report what changed since the last report: a card update
  // for each card changed, the totals, then the currency table; nothing when nothing changed.
  void reportChanges(Frames& replies);

 private:
  std::vector<uint8_t> totalsFrame() const;
  std::vector<uint8_t> currencyFrame() const;
  // Marks the totals or the currency table changed, by the kind of an amount.
  void changed(int type);

  Msg_Resp_PlayerDataBase player_;
  const ServerTables& tables_;
  std::vector<Msg_Card_DB> cards_;
  std::vector<size_t> changedCards_;  // indexes into cards_, each once
  bool totalsChanged_ = false, currenciesChanged_ = false;
};
