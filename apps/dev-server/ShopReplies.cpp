/*
 * Sells the static tables' goods and the mystery shop's entries, and refreshes the latter. A
 * request is routed to its handler, which checks that the thing can be sold, then has
 * PlayerState::spend take the price, and only then gives the goods. The handler's own reply frame
 * is built before reportChanges is handed the list. The mystery entries with their purchase
 * counts, and the number of refreshes, last from one request to the next.
 */
#include "apps/dev-server/ShopReplies.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "host/constants/ShopEnums.h"
#include "src/Msg/ChestShopMessages.h"

namespace {

// Purchase replies start out with this in Ret and get 0 only after the price is paid, so a branch
// that does nothing refuses.
constexpr uint8_t kRefused = 1;

// The first entry of a goods record's list of rewards or costs.
std::optional<T_RewardInfo> firstEntry(const StaticRecord& record, const char* field) {
  // Stricter than rewardOf: a kind or amount of 0 gives nothing as well, and so does an amount
  // above INT32_MAX. Goods with a price of 0 thus count as not sold.
  const auto list = record.getList(field);
  const StaticRecordPtr entry = list && list->getSize() > 0 ? list->at(0) : nullptr;
  if (!entry) return std::nullopt;
  const long long type = entry->getInt("resourceType"), id = entry->getInt("subType"), nums = entry->getInt("nums");
  if (type <= 0 || type > UINT8_MAX || id < 0 || id > UINT16_MAX || nums <= 0 || nums > INT32_MAX) return std::nullopt;
  return T_RewardInfo{static_cast<uint8_t>(type), static_cast<uint16_t>(id), static_cast<uint32_t>(nums)};
}


// The price of `count` purchases from the `bought`+1-th on, the k-th at k times the base.
int64_t seriesPrice(int64_t base, int64_t bought, int64_t count) {
  // With base 10, 2 bought and 3 more wanted, the 3rd to 5th cost 30, 40 and 50: 10 * (3 + 5) * 3
  // / 2 = 120. (first + last) * count is always even, so the halving loses nothing.
  const int64_t first = bought + 1, last = bought + count;
  return base * (first + last) * count / 2;
}

// A price: an amount of a kind (as a reward names it).
struct Price {
  int type = 0, subType = 0;
  int64_t amount = 0;
  std::string text() const { return std::to_string(amount) + " of kind " + std::to_string(type); }
};

}  // namespace

ShopReplies::ShopReplies(const CannedMysteryShop& mystery, StaticDataManager& statics, PlayerState& player, DevLog log,
                         DevClock clock)
    : canned_(mystery),
      mystery_(mystery.goods),
      statics_(statics),
      player_(player),
      log_(std::move(log)),
      clock_(std::move(clock)) {}

std::optional<Replies> ShopReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  // Built at the first call and shared by all instances; it holds member pointers only, and the
  // instance is passed with each call.
  static const RequestRoutes<ShopReplies> routes = RequestRoutes<ShopReplies>()
                                                       .on(&ShopReplies::buy)
                                                       .on(&ShopReplies::mysteryInfo)
                                                       .on(&ShopReplies::refreshMystery)
                                                       .on(&ShopReplies::buyMystery);
  return routes.answer(*this, frame, name, log_);
}

// The record's key joins kind and arena level: kind 3 at level 7 reads 307. No record gives
// nothing, which buy refuses; an empty list is a different result and is still sold.
std::optional<std::vector<T_RewardInfo>> ShopReplies::chestContents(int kind) {
  const StaticRecordPtr chest = statics_.getGetCardInfo(kind * 100 + player_.data().ArenaLvl);
  if (!chest) return std::nullopt;
  std::vector<T_RewardInfo> contents;
  const long long gold = chest->getInt("iron");
  if (gold > 0) contents.push_back({E_RewardType_Gold, 0, static_cast<uint32_t>(std::min<long long>(gold, INT32_MAX))});
  // The cards come one copy a soldier in the table's order, round again while copies are left.
  const int soldiers = statics_.getRecordCount("soldier");
  // The cap bounds the loop below, whatever number the table holds.
  const long long copies = std::min<long long>(chest->getInt("getCardNum"), 1000);
  // Three soldiers and 5 copies give 2, 2 and 1. A soldier whose id does not fit uses up his copy.
  // The test of `soldiers` also keeps the remainder from dividing by 0.
  for (long long copy = 0; soldiers > 0 && copy < copies; ++copy) {
    const StaticRecordPtr soldier = statics_.getRecordByIndex("soldier", static_cast<int>(copy % soldiers));
    const long long id = soldier ? soldier->getInt("id") : 0;
    if (id <= 0 || id > UINT16_MAX) continue;
    const auto given = std::find_if(contents.begin(), contents.end(), [&](const T_RewardInfo& r) {
      return r.Type == E_RewardType_Soldier && r.BaseID == id;
    });
    // Once the list holds MAX_DRAW_NUM entries, the gold among them, a further soldier's copies
    // are dropped, while those already listed still grow.
    if (given != contents.end()) {
      ++given->Num;
    } else if (contents.size() < MAX_DRAW_NUM) {
      contents.push_back({E_RewardType_Soldier, static_cast<uint16_t>(id), 1});
    }
  }
  return contents;
}

Replies ShopReplies::buy(const Msg_Request_Shop_Buy& request) {
  const std::string good = "goods " + std::to_string(request.ID);
  Msg_Resp_Shop_Buy reply{.Ret = kRefused, .ID = request.ID};
  const StaticRecordPtr goods = statics_.getGoodsInfo(request.ID);
  const std::optional<T_RewardInfo> item = goods ? firstEntry(*goods, "goodsInfo") : std::nullopt;
  const std::optional<T_RewardInfo> price = goods ? firstEntry(*goods, "vecConsume") : std::nullopt;
  // 0 means sold at every arena level; any other value must equal the player's own.
  const long long arenaLevel = goods ? goods->getInt("arena_Lvl") : 0;
  std::optional<std::vector<T_RewardInfo>> given;
  // For a treasure the BaseID is the chest's kind, and the contents are given in its place.
  if (item) given = item->Type == E_RewardType_Treasure ? chestContents(item->BaseID) : std::vector{*item};
  // The order of these branches matters: spend changes the player, so it is the last condition,
  // reached when everything else about the purchase is settled.
  if (!item || !price || !given) {
    log_("game: " + good + " is not sold here, refused");
  } else if (arenaLevel != 0 && arenaLevel != player_.data().ArenaLvl) {
    log_("game: " + good + " is not sold at arena level " + std::to_string(player_.data().ArenaLvl) + ", refused");
  } else if (const Price cost{price->Type, price->BaseID, price->Num}; !player_.spend(cost.type, cost.subType, cost.amount)) {
    log_("game: " + good + " costs " + cost.text() + ", more than the player has, refused");
  } else {
    player_.giveAll(*given);
    reply.Ret = 0;
    reply.Draws = *given;
    reply.Len = static_cast<uint8_t>(given->size());
    log_("game: " + good + " bought for " + cost.text());
  }
  Replies replies{replyFrame(reply)};
  player_.reportChanges(replies);
  return replies;
}

Replies ShopReplies::mysteryFrame() const {
  // Counted from the clock at each call: at 1000 with 3600 refresh seconds the answer says 4600,
  // and a later answer says a later time.
  Msg_Resp_Mysteryshop_Info info{.RefreshTime = clock_() + canned_.refreshSeconds,
                                 .RefreshTimes = refreshes_,
                                 .NextRefreshPrice = canned_.nextRefreshPrice,
                                 .MysteryDB = mystery_};
  return {replyFrame(info)};
}

// The refresh has no answer of its own: the goods as they now are answer it, refused or not.
Replies ShopReplies::refreshMystery(const Msg_Request_MysteryShopRefresh&) {
  const Price price{E_CostType_Credit, 0, canned_.nextRefreshPrice};
  if (!player_.spend(price.type, price.subType, price.amount)) {
    log_("game: the mystery shop's refresh costs " + price.text() + ", more than the player has, refused");
    return mysteryFrame();
  }
  // The canned goods may carry purchase counts of their own, so these are cleared after the copy.
  // That also brings each entry's rising price back to its base.
  mystery_ = canned_.goods;
  for (Msg_MysteryShop_DB& entry : mystery_) entry.BuyTimes = 0;
  // Stays at 255 instead of wrapping round to 0.
  if (refreshes_ < UINT8_MAX) ++refreshes_;
  log_("game: the mystery shop refreshed for " + price.text());
  Replies replies = mysteryFrame();
  player_.reportChanges(replies);
  return replies;
}

Replies ShopReplies::buyMystery(const Msg_Request_MysteryShop_Buy& request) {
  const std::string entryName = "mystery entry " + std::to_string(request.Idx);
  Msg_Resp_MysteryShop_Buy reply{.Ret = kRefused, .Idx = request.Idx};
  // Idx counts from 0. One past the end leaves a null entry, which is refused below with 0
  // purchases left.
  Msg_MysteryShop_DB* entry = request.Idx < mystery_.size() ? &mystery_[request.Idx] : nullptr;
  // Set before the checks, so a refusal also tells the client the present count.
  if (entry != nullptr) reply.BuyTimes = entry->BuyTimes;
  // An entry with more purchases than its maximum has 0 left, not a negative number.
  const int left = entry == nullptr ? 0 : std::max(0, entry->MaxBuyTimes - entry->BuyTimes);
  if (entry == nullptr || request.Num == 0 || request.Num > left) {
    log_("game: " + entryName + " has " + std::to_string(left) + " purchases left, " +
         std::to_string(request.Num) + " refused");
    return {replyFrame(reply)};
  }
  // The same entry under a const name, not a copy: the price has to be worked out before BuyTimes
  // is raised below, or the series would start too far on.
  const Msg_MysteryShop_DB& goods = *entry;
  const Price price{goods.CostInfo.Type, goods.CostInfo.BaseID,
                    seriesPrice(goods.CostInfo.Num, goods.BuyTimes, request.Num)};
  if (price.amount < 0 || !player_.spend(price.type, price.subType, price.amount)) {
    log_("game: " + entryName + " costs " + price.text() + ", more than the player has, refused");
    return {replyFrame(reply)};
  }
  T_RewardInfo reward = entry->RewardInfo;
  // Multiplied in 64 bits and capped: 3000000000 taken twice gives 4294967295, not a wrapped
  // smaller number.
  reward.Num = static_cast<uint32_t>(std::min<int64_t>(int64_t{reward.Num} * request.Num, UINT32_MAX));
  player_.give(reward);
  // Num was held to the purchases left, so the sum does not pass MaxBuyTimes.
  entry->BuyTimes = static_cast<uint8_t>(entry->BuyTimes + request.Num);
  reply.Ret = 0;
  reply.BuyTimes = entry->BuyTimes;
  log_("game: " + entryName + " bought " + std::to_string(request.Num) + " times for " + price.text());
  Replies replies{replyFrame(reply)};
  player_.reportChanges(replies);
  return replies;
}
