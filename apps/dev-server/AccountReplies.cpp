/*
 * Answers the requests about a player's name, portrait and platform bindings by routing each frame
 * to one handler. Name, portrait and diamonds live in the shared SocialWorld, while the bindings
 * are this object's own copy of the canned ones, so a new binding lasts only as long as the
 * object. entered() must have given the game account before a binding can succeed. A refused name
 * or binding goes back as a nonzero Ret and changes nothing.
 */
#include "apps/dev-server/AccountReplies.h"

#include <algorithm>

#include "host/constants/ShopEnums.h"
#include "host/headless/HeadlessGameXML.h"

namespace {

// A name's refusals: another player's, empty, not a name (control characters, or nothing but
// spaces), and a renaming the player cannot pay.
constexpr uint8_t kNameTaken = 1;
constexpr uint8_t kNameEmpty = 2;
constexpr uint8_t kNotAName = 3;
constexpr uint8_t kCannotPay = 4;
// A binding's refusals, as the client tells them apart.
constexpr uint8_t kAccountBound = 1;
constexpr uint8_t kPlatformBound = 2;
constexpr uint8_t kBindFailed = 255;
constexpr uint8_t kFirstPortrait = 1, kLastPortrait = 33;
// The prefix of a bound game account's name, before the account.
constexpr const char* kDevicePrefix = "dev-";

}  // namespace

AccountReplies::AccountReplies(const CannedData& data, SocialWorld& world, DevLog log)
    : world_(world),
      developmentName_(data.player.Name),
      bindings_(data.play.platformBindings),
      log_(std::move(log)) {}

std::optional<Replies> AccountReplies::answer(const std::vector<uint8_t>& frame,
                                              std::string& name) {
  using Self = AccountReplies;
  static const RequestRoutes<Self> routes = RequestRoutes<Self>()
                                                .on(&Self::rename)
                                                .on(&Self::portrait)
                                                .on(&Self::bindCheck)
                                                .on(&Self::bind);
  return routes.answer(*this, frame, name, log_);
}

uint8_t AccountReplies::nameRefusal(const std::string& name) const {
  // This test must come first: an empty text also has no character other than a space, so the test
  // for spaces below would answer 3 instead of 2.
  if (name.empty()) return kNameEmpty;
  // The bytes are taken as unsigned, since with a signed char the bytes of a UTF-8 letter, 0x80
  // and up, would be negative and count as control characters.
  const bool control =
      std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  if (control || name.find_first_not_of(' ') == std::string::npos) return kNotAName;
  // The player's own present name counts as taken too, so he cannot pay for a renaming that
  // changes nothing.
  if (name == world_.playerName() || name == developmentName_ || world_.personNamed(name) != nullptr) {
    return kNameTaken;
  }
  return 0;
}

// A player without a name names himself for nothing; a new name costs the renaming price.
Replies AccountReplies::rename(const Msg_Request_SetName& request) {
  // Read before world_.rename() below, after which the name is no longer empty and a first naming
  // would not be free.
  const int32_t price = world_.playerName().empty() ? 0 : HeadlessGameXML{}.getSetNamePrice();
  uint8_t refusal = nameRefusal(request.Name);
  PlayerState& player = world_.player();
  // The diamonds are looked at only for a name that passed, so a bad name is reported as such even
  // to a player who cannot pay. Holding exactly the price is enough.
  if (refusal == 0 && player.held(E_RewardType_Credit, 0) < price) refusal = kCannotPay;
  if (refusal != 0) {
    log_("game: the name \"" + request.Name + "\" refused (" + std::to_string(refusal) + ")");
    return {replyFrame(Msg_Resp_SetName{.Ret = refusal, .Name = world_.playerName()})};
  }
  player.spend(E_RewardType_Credit, 0, price);
  world_.rename(request.Name);
  log_("game: the player is named \"" + request.Name + "\" for " + std::to_string(price) +
       " diamonds");
  Replies replies{replyFrame(Msg_Resp_SetName{.Ret = 0, .Name = world_.playerName()})};
  player.reportChanges(replies);
  return replies;
}

Replies AccountReplies::portrait(const Msg_Request_SetPlayerPicTure& request) {
  if (request.idx < kFirstPortrait || request.idx > kLastPortrait) {
    log_("game: portrait " + std::to_string(request.idx) + " is not one, refused");
    return {};
  }
  world_.setPortrait(request.idx);
  log_("game: the player takes portrait " + std::to_string(request.idx));
  return {};
}

Replies AccountReplies::bindCheck(const Msg_Request_Platform_Bind_Check& request) {
  const auto bound = bindings_.find(request.PlatForm_Device);
  return {replyFrame(
      Msg_Resp_Platform_Bind_Check{.PlatForm_Device = request.PlatForm_Device,
                                   .Device = bound == bindings_.end() ? "" : bound->second})};
}

// A platform account bound to nobody is bound to the game account that entered, unless that one
// has a platform account already.
Replies AccountReplies::bind(const Msg_Request_Account_Bind& request) {
  const bool accountBound =
      std::any_of(bindings_.begin(), bindings_.end(), [this](const auto& binding) {
        // The game account is what follows the first dash: "dev-a-b" belongs to "a-b". A binding
        // without a dash belongs to no account here.
        const size_t dash = binding.second.find('-');
        return dash != std::string::npos && binding.second.substr(dash + 1) == account_;
      });
  // The order decides which refusal is told when several apply: with no account entered or no
  // platform account named it is 255, and a bound game account is told before a bound platform
  // account.
  const uint8_t refusal = account_.empty() || request.PlatForm_Device.empty() ? kBindFailed
                          : accountBound                                      ? kAccountBound
                          : bindings_.contains(request.PlatForm_Device)       ? kPlatformBound
                                                                              : 0;
  if (refusal != 0) {
    log_("game: binding \"" + request.PlatForm_Device + "\" refused (" + std::to_string(refusal) +
         ")");
    return {replyFrame(Msg_Resp_Account_Bind{.Ret = refusal})};
  }
  // The prefix brings the dash that the search above splits at, so a second binding by the same
  // account is found and refused.
  bindings_[request.PlatForm_Device] = kDevicePrefix + account_;
  log_("game: \"" + request.PlatForm_Device + "\" is bound to \"" + account_ + "\"");
  return {replyFrame(Msg_Resp_Account_Bind{.Ret = 0})};
}
