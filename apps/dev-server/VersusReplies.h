#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/ArenaReplies.h"
#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/CoOpReplies.h"
#include "apps/dev-server/FriendshipReplies.h"
#include "apps/dev-server/PlayReplies.h"
#include "apps/dev-server/RequestRoutes.h"
#include "apps/dev-server/SocialReplies.h"
#include "host/StaticDataManager.h"
#include "src/Msg/PveMessages.h"

// The battles between players besides the arena's search, the server playing the other player:
// friendship battles (FriendshipReplies), the co-operative mode (CoOpReplies), and the emoticons
// of every battle between players. An emoticon the player shows in an arena or friendship battle
// (in a co-operative one) reaches the other player, who answers it with the same emoticon; one
// shown in no such battle, or one the emoticon table does not hold, is logged and not answered.
class VersusReplies {
 public:
  // The other player's camp as the player's client names it: the opponent's, or his own for the
  // partner beside him.
  static constexpr uint8_t kOpponentCamp = 2;
  static constexpr uint8_t kPartnerCamp = 1;

  VersusReplies(const CannedData& data, const ArenaReplies& arena, const SocialReplies& social, PlayReplies& play,
                StaticDataManager& statics, DevLog log, DevClock clock);

  // The replies to a request of these battles, with `name` its table; nothing for any other.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);
  // What comes in the server's own time: a challenge taken up, a co-operative partner found.
  Replies due();
  std::vector<MSG_ACTIVE_DUNGEON_DB> activityIslands() const { return coOp_.activityIslands(); }

 private:
  Replies onlineEmoticon(const Msg_Request_Online_Pvp_Send_Emoticon& request);
  Replies coOpEmoticon(const Msg_Request_Double_Pvp_Send_Emoticon& request);
  // Whether the other player can be shown emoticon `index`; logged when not.
  bool shows(bool inBattle, uint8_t index, const std::string& battles) const;

  const ArenaReplies& arena_;
  FriendshipReplies friendship_;
  CoOpReplies coOp_;
  StaticDataManager& statics_;
  DevLog log_;
};
