#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RequestRoutes.h"
#include "host/StaticDataManager.h"
#include "src/Msg/ChestShopMessages.h"

// The shop on the game server for the run. A static good (data/static/goods.tsv) is sold for its
// price while it shows at the player's arena level and the player has the price: gold, wood,
// diamonds and the like go to the player's amounts, and a chest opens at once into the gold and
// cards of its kind at the player's arena level. The mystery shop's goods keep their purchase
// counts: an entry sells while purchases are left, the k-th purchase at k times its base price;
// a paid refresh puts every entry back to no purchases for the refresh price in diamonds. A
// refused purchase takes nothing; a granted one is followed by the updates of the cards it gave
// and the player's totals.
class ShopReplies {
 public:
  ShopReplies(const CannedMysteryShop& mystery, StaticDataManager& statics, PlayerState& player, DevLog log,
              DevClock clock = wallClockSeconds);

  // The replies to a request of the shop, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  Replies buy(const Msg_Request_Shop_Buy& request);
  Replies mysteryInfo(const Msg_Request_MysteryShop_Info&) { return mysteryFrame(); }
  Replies refreshMystery(const Msg_Request_MysteryShopRefresh&);
  Replies buyMystery(const Msg_Request_MysteryShop_Buy& request);
  // What a chest of `kind` gives at the player's arena level; nothing for a kind without contents.
  std::optional<std::vector<T_RewardInfo>> chestContents(int kind);
  Replies mysteryFrame() const;

  const CannedMysteryShop& canned_;
  std::vector<Msg_MysteryShop_DB> mystery_;
  uint8_t refreshes_ = 0;
  StaticDataManager& statics_;
  PlayerState& player_;
  DevLog log_;
  DevClock clock_;
};
