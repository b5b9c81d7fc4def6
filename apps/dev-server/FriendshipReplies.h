#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialReplies.h"
#include "host/HostRecords.h"
#include "src/Msg/SocialMessages.h"

// Friendship battles for the run, the server playing the other player. The player's challenge to
// a friend (to his guild) is taken up kAcceptSeconds of the server's clock later by that friend
// (by the first of his guild mates; with none it stays open), and its battle starts at once; a
// challenge withdrawn before is gone. After the battle of the player's challenge its opponent
// challenges him in turn, and that challenge, taken up, starts its battle at once. The battle's
// loading over is answered at once; its leave is answered with the result, and the challenge's
// update with the result follows.
class FriendshipReplies {
 public:
  static constexpr int64_t kAcceptSeconds = 3;
  // Refusals of a challenge, each with the client's own text.
  static constexpr uint8_t kNobodyToChallenge = 1;  // not a friend, or no guild to post to
  static constexpr uint8_t kChallengeOpen = 3;      // the player's challenge before is still open
  static constexpr uint8_t kInBattle = 4;
  // Refusals of a take-up.
  static constexpr uint8_t kNoSuchChallenge = 2;  // gone, or never posted
  static constexpr uint8_t kCannotTakeUp = 3;     // the player's own challenge is open, or a battle runs
  // The text of the opponent's challenge in turn.
  static constexpr const char* kReturnTalk = "Once more?";

  FriendshipReplies(const CannedData& data, const SocialReplies& social, DevLog log, DevClock clock);

  // The replies to a friendship-battle request, with `name` its table; nothing for any other.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);
  // What comes in the server's own time: the acceptance of the player's challenge and its start.
  Replies due();
  // Whether a friendship battle started and was not yet left.
  bool inBattle() const { return battle_.has_value(); }

 private:
  // The player's open challenge: who takes it up (nobody: it stays open), and when.
  struct Challenge {
    uint8_t type{};
    std::optional<Msg_Player_Base_DB> taker;
    int64_t takenUpAt{};
  };
  struct Battle {
    int64_t challengeId{};
    uint8_t type{};
    Msg_Player_Base_DB other;  // the other player
    bool playerChallenged{};   // the challenge was the player's
  };

  Replies apply(const Msg_Request_FriendshipBattleApply& request);
  Replies cancel(const Msg_Request_FriendshipBattleCancel& request);
  Replies takeUp(const Msg_Request_FriendshipBattle& request);
  Replies loadingOver(const std::vector<uint8_t>& frame);
  Replies leave(const std::vector<uint8_t>& frame);
  // The one who takes up a challenge of that type to `userId`; nothing when nobody would.
  std::optional<Msg_Player_Base_DB> takerOf(uint8_t type, int64_t userId) const;
  // The update that the challenge was taken up, and the battle's start.
  Replies start(Battle battle, const std::string& takerName);

  const CannedData& data_;
  const SocialReplies& social_;
  std::optional<Challenge> own_;
  std::optional<Msg_Resp_FriendshipBattleAdd> offered_;  // the other's challenge the player may take up
  std::optional<Battle> battle_;
  DevLog log_;
  DevClock clock_;
};
