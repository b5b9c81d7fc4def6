#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/dev-server/ServerTables.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/SharedRecords.h"

// Reward kinds of the player's amounts that have no name of their own.
inline constexpr int kMedalsReward = 7, kCurrencyReward = 13, kFoodReward = 14;

// The player on the game server for the run: the login data's amounts, name and currencies,
// builders and uncovered cloud areas, changed by what the server gives (rewards, experience with
// the levels it reaches, builders, clouds), what it takes (costs) and a new name. The enter-game data carry them as they stand.
//
// Every answer that changes an amount reports it the same way: give or spend, then
// `reportChanges` on the answer's frames. That adds the player's totals and, when a currency
// changed, the currency table; the host's player store takes them and announces each kind that
// changed.
class PlayerState {
 public:
  using Frames = std::vector<std::vector<uint8_t>>;

  PlayerState(const Msg_Resp_PlayerDataBase& player, const ServerTables& tables);

  // The player becomes another one (the development player or a new player), as his login data
  // stand, with nothing changed.
  void restart(const Msg_Resp_PlayerDataBase& player);

  // The login data as they stand.
  const Msg_Resp_PlayerDataBase& data() const { return player_; }

  // Adds a reward to the amount it names: gold, wood, diamonds, medals, experience, blackwater,
  // dust, a currency (its BaseID the kind) or food. Cards, heroes and chests are not amounts:
  // false for them. An amount stops at the end of its field.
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
  void rename(const std::string& name) { player_.Name = name; }
  // One builder more; false, and none added, past the field's end.
  bool hireBuilder();
  // The cloud area joins the uncovered ones; false, and nothing changed, when the list is full.
  bool uncoverCloud(uint16_t areaId);

  // Adds to `replies` the frames that report what changed since the last report: the totals,
  // then the currency table; nothing when nothing changed.
  void reportChanges(Frames& replies);

 private:
  std::vector<uint8_t> totalsFrame() const;
  std::vector<uint8_t> currencyFrame() const;
  // Marks the totals or the currency table changed, by the kind of an amount.
  void changed(int type);

  Msg_Resp_PlayerDataBase player_;
  const ServerTables& tables_;
  bool totalsChanged_ = false, currenciesChanged_ = false;
};
