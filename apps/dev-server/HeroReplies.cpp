#include "apps/dev-server/HeroReplies.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "host/constants/ShopEnums.h"
#include "host/headless/HostRecordCodec.h"

namespace {

constexpr uint8_t kRefused = 1;
constexpr uint8_t kByDiamonds = 1;
constexpr uint8_t kHeroAdded = 1;

}  // namespace

HeroReplies::HeroReplies(const MSG_RESP_PLAYER_DATA_HERO& heroes, StaticDataManager& statics, PlayerState& player,
                         DevLog log)
    : heroes_(heroes), statics_(statics), player_(player), log_(std::move(log)) {}

std::optional<Replies> HeroReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  if (frameId(frame) != _MSG_REQUEST_HEROSHOP_BUY) return std::nullopt;
  name = "MSG_REQUEST_HEROSHOP_BUY";
  const auto request = decodeHeroShopBuyRequest(frame);
  if (!request) {
    log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return Replies{};
  }
  return buy(*request);
}

bool HeroReplies::owns(uint16_t heroId) const {
  return std::any_of(heroes_.HeroDB.begin(), heroes_.HeroDB.end(), [&](const auto& h) { return h.BaseID == heroId; });
}

Replies HeroReplies::buy(const MSG_REQUEST_HEROSHOP_BUY& request) {
  const std::string hero = "hero " + std::to_string(request.ID);
  const StaticRecordPtr offer = statics_.getHeroShopInfo(request.ID);
  const auto prices = offer ? offer->getList("diamondPrice") : nullptr;
  const StaticRecordPtr price = prices && prices->getSize() > 0 ? prices->at(0) : nullptr;
  const long long diamonds = price && price->getInt("resourceType") == E_RewardType_Credit ? price->getInt("nums") : -1;
  MSG_RESP_HEROSHOP_BUY reply{.Ret = kRefused};
  Replies replies;
  if (diamonds < 0) {
    log_("game: " + hero + " is not sold for diamonds in the hero shop, refused");
  } else if (owns(request.ID)) {
    log_("game: " + hero + " is the player's already, refused");
  } else if (request.Type != kByDiamonds) {
    log_("game: " + hero + " asked paid in way " + std::to_string(request.Type) + ", which is not open, refused");
  } else if (heroes_.HeroDB.size() >= UINT8_MAX || !player_.spend(E_RewardType_Credit, 0, diamonds)) {
    log_("game: " + hero + " costs " + std::to_string(diamonds) + " diamonds, more than the player has, refused");
  } else {
    const MSG_RESP_PLAYER_DATA_HERO::Hero bought{.BaseID = request.ID, .Lvl = 1};
    heroes_.HeroDB.push_back(bought);
    heroes_.Len = static_cast<uint8_t>(heroes_.HeroDB.size());
    reply.Ret = 0;
    log_("game: " + hero + " bought for " + std::to_string(diamonds) + " diamonds");
    replies.push_back(makeFrame(_MSG_RESP_HEROSHOP_BUY, encodeHostResponse(reply)));
    replies.push_back(makeFrame(
        _MSG_RESP_UPDATE_HERO,
        encodeHostResponse(MSG_RESP_UPDATE_HERO{.Type = kHeroAdded, .HeroDB = {.BaseID = bought.BaseID, .Lvl = bought.Lvl}})));
    player_.reportChanges(replies);
    return replies;
  }
  return {makeFrame(_MSG_RESP_HEROSHOP_BUY, encodeHostResponse(reply))};
}
