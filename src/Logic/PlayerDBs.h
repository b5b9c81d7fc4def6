#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "host/Message.h"
#include "src/Msg/RankMessages.h"
#include "src/Runtime/ModuleTable.h"

// The full records of other players (profiles, guild members), by user id, fetched one player
// at a time; and the player's own combat power.
class PlayerDBs final : public Module {
 public:
  using Action = std::function<void(int64_t userId)>;
  // The formation number that stands for the current formation.
  static constexpr int kCurrentFormation = 255;

  // Binds the full-record reply to PlayerDB_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  // Stores a record under its UserID, replacing an earlier one; UserID 0 is ignored.
  void savePlayerDB(const Msg_Player_DB& record);
  // The stored record, or nullptr.
  const Msg_Player_DB* getPlayerDB(int64_t userId) const;

  // Asks for one player's full record; `action` runs once, with the user id, when that record
  // arrives, and replaces any action still waiting. User id 0 sends nothing and keeps the
  // waiting action.
  void requestPlayerDBs(int64_t userId, Action action);

  // PlayerDB_NetCallback: stores the reply's record and runs the action that waits for it.
  void onPlayerInfo(const Message& message);

  // Forgets every record and the waiting action (the return to login: another account may log
  // in next).
  void resetData();

  // The player's own combat power in a formation (numbered from 1; absent or kCurrentFormation:
  // the current one): its cards up to the first empty slot, its hero, the castle, the defence
  // tower and the trophies at the arena level, by the host's formulas. 0 for a formation that
  // does not exist.
  long long getCombat(std::optional<int> formation = std::nullopt) const;

 private:
  struct Waiting {
    int64_t userId;
    Action action;
  };
  std::map<int64_t, Msg_Player_DB> MsgPlayerDBs;
  std::optional<Waiting> waiting_;
};

PlayerDBs& PlayerDBs_getModule();
