/*
 * Answers the requests about the city's buildings from one copy of the canned city in memory,
 * while payments, rewards and experience go through the shared PlayerState. answer() picks a
 * handler by frame id; a handler that costs something spends first and changes the city or the
 * player's holdings only when the spend succeeds. The handlers that touch the player put their own
 * answer in the list before handing it to reportChanges(). Running upgrades are marked by a
 * non-zero UpgradeEndTime, and due(), the one path no request starts, has to be called regularly
 * to end them.
 */
#include "apps/dev-server/CityReplies.h"

#include <algorithm>

#include "apps/dev-server/ServerTables.h"
#include "host/HostConstants.h"
#include "host/constants/BuildingEnums.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/ServerSeconds.h"
#include "src/Msg/CardMessages.h"

namespace {
constexpr uint8_t kDone = 0;
constexpr uint8_t kRefused = 1;
constexpr uint8_t kNoBuilder = 2;
constexpr uint8_t kShort = 3;  // the player cannot pay
// The castle's building ID within the city, as find() takes it, and not a BaseID of the level
// table.
constexpr uint32_t kCastle = 1;

std::string named(uint32_t buildingId) { return "building " + std::to_string(buildingId); }

// The first value of a kind among a level record's attributes; nothing when it has none.
std::optional<long long> attribute(const StaticRecord& level, int kind) {
  const auto values = level.getList("vecValue1");
  for (int i = 0; values && i < values->getSize(); ++i) {
    const StaticRecordPtr value = values->at(i);
    if (value && value->getInt("resourceType") == kind) return value->getInt("nums");
  }
  return std::nullopt;
}

// A level record's costs; a row that is no amount of a reward's fields is left out.
std::vector<T_RewardInfo> costsOf(const StaticRecord& level) {
  std::vector<T_RewardInfo> costs;
  const auto rows = level.getList("vecConsume");
  for (int i = 0; rows && i < rows->getSize(); ++i) {
    if (const auto cost = rewardOf(rows->at(i))) costs.push_back(*cost);
  }
  return costs;
}

// The costs as log text: 500 of kind 1, 200 of kind 2 and 30 diamonds give "500 of kind 1, 200 of
// kind 2, 30 diamonds", and no cost at all gives "nothing".
std::string costText(const std::vector<T_RewardInfo>& costs, int64_t diamonds) {
  std::string text;
  for (const T_RewardInfo& cost : costs) {
    text += (text.empty() ? "" : ", ") + std::to_string(cost.Num) + " of kind " + std::to_string(cost.Type);
  }
  if (diamonds > 0) text += (text.empty() ? "" : ", ") + std::to_string(diamonds) + " diamonds";
  return text.empty() ? "nothing" : text;
}
}  // namespace

// A kind of production: the level attributes of its rate and cap, the reward it gives and the
// answer that reports its pickup.
struct CityReplies::Production {
  const char* what;
  int rate, cap, reward;
  // Builds the answer's frame from the common reply; the kinds differ in message id and, for
  // blackwater, in the message type and its encoding.
  std::vector<uint8_t> (*frame)(const BuildPickupReply&);
};

namespace {
// The message id is a template argument so that each instance is a plain function that fits
// Production::frame.
template <uint16_t Id>
std::vector<uint8_t> hostPickupFrame(const BuildPickupReply& reply) {
  return makeFrame(Id, encodeHostResponse(reply));
}

std::vector<uint8_t> blackWaterFrame(const BuildPickupReply& r) {
  return replyFrame(Msg_Resp_BuildBlackWaterPickUp{.Ret = r.Ret, .Value = r.Value, .BuildID = r.BuildID, .BuildValue = r.BuildValue});
}
}  // namespace

MSG_RESP_PLAYER_DATA_BUILD cityAsOf(MSG_RESP_PLAYER_DATA_BUILD canned, int64_t now) {
  // OpTime comes in as an age and is negated to count back from now: an age of 300 becomes the
  // time 300 seconds ago. A city already converted must not pass through here again, as its server
  // times would be taken for ages.
  for (auto& building : canned.BuildDB) building.OpTime = secondsAfter(now, -building.OpTime);
  return canned;
}

// city_ is declared before clock_ and so is initialized first, while the parameter clock is still
// whole; clock_ takes it by move afterwards. Declaring city_ after clock_ would make this call a
// moved-from clock. The trade, player and static data are held by reference and have to outlive
// this object.
CityReplies::CityReplies(const MSG_RESP_PLAYER_DATA_BUILD& city, const CannedCityTrade& trade, PlayerState& player,
                         StaticDataManager& statics, DevClock clock, DevLog log)
    : city_(cityAsOf(city, clock())),
      trade_(trade),
      player_(player),
      statics_(statics),
      clock_(std::move(clock)),
      log_(std::move(log)) {}

// Tries the pickups, then the three requests with a shape of their own, and last the table of
// requests that name a building. nullopt means that the request is not the city's, while an empty
// list means that it was recognised but gets no answer, so a caller has to keep the two apart.
std::optional<std::vector<std::vector<uint8_t>>> CityReplies::answer(const std::vector<uint8_t>& frame,
                                                                      std::string& name) {
  static const Production kGold{"gold", E_Build_AtrType_ProduceGold, E_Build_AtrType_ProduceGold_Max,
                                E_RewardType_Gold, hostPickupFrame<_MSG_RESP_BUILD_GOLD_PICKUP>};
  static const Production kWood{"wood", E_Build_AtrType_ProduceWood, E_Build_AtrType_ProduceWood_Max,
                                E_RewardType_Wood, hostPickupFrame<_MSG_RESP_BUILD_WOOD_PICKUP>};
  // Blackwater is held as the stone resource, here and in shortfallPrice(), where a stone cost is
  // priced by CalcTime_CreditByWater.
  static const Production kBlackWater{"blackwater", E_Build_AtrType_ProduceBlackWater,
                                      E_Build_AtrType_ProduceBlackWater_Max, E_RewardType_Stone, blackWaterFrame};
  static const Production kFood{"food", E_Build_AtrType_ProduceForage, E_Build_AtrType_Forage_Max, kFoodReward,
                                hostPickupFrame<_MSG_RESP_BUILD_FORAGE_PICKUP>};
  struct Pickup {
    uint16_t id;
    const char* name;
    // Refers to the static productions above, which therefore have to be static as well and
    // declared before kPickups.
    const Production& kind;
  };
  static const Pickup kPickups[] = {
      {_MSG_REQUEST_BUILD_GOLD_PICKUP, "Msg_Request_Build_GoldPick", kGold},
      {_MSG_REQUEST_BUILD_WOOD_PICKUP, "Msg_Request_Build_WoodPick", kWood},
      {_MSG_REQUEST_BUILD_BLACKWATER_PICKUP, "Msg_Request_BuildBlackWaterPickUp", kBlackWater},
      {_MSG_REQUEST_BUILD_FORAGE_PICKUP, "MSG_REQUEST_BUILD_FORAGE_PICKUP", kFood},
  };
  struct Request {
    uint16_t id;
    const char* name;
    Replies (CityReplies::*reply)(uint32_t);
  };
  static constexpr Request kRequests[] = {
      {_MSG_REQUEST_BUILD_ACTIVE, "MSG_REQUEST_BUILD_ACTIVE", &CityReplies::activate},
      {_MSG_REQUEST_BUILD_UPGRADE, "MSG_REQUEST_BUILD_UPGRADE", &CityReplies::upgrade},
      {_MSG_REQUEST_BUILD_UPGRADE_SPEEDUP, "MSG_REQUEST_BUILD_UPGRADE_SPEEDUP", &CityReplies::speedUp},
      {_MSG_REQUEST_BUILD_UPGRADE_IMM, "MSG_REQUEST_BUILD_UPGRADE_IMM", &CityReplies::upgradeAtOnce},
      {_MSG_REQUEST_BUILD_UPGRADE_CANCEL, "MSG_REQUEST_BUILD_UPGRADE_CANCEL", &CityReplies::cancel},
  };
  const uint16_t id = frameId(frame);
  // Captures name by reference, so each branch sets name before calling this for the log to show
  // the request's own table.
  auto tooShort = [&] {
    log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return Replies{};
  };
  // Each pickup names its building in a uint16 after the sequence id, the codecs' and the host
  // record's alike.
  for (const Pickup& pickupRequest : kPickups) {
    if (pickupRequest.id != id) continue;
    name = pickupRequest.name;
    const auto building = decodeShortIdRequest(frame);
    return building ? pickup(pickupRequest.kind, *building) : tooShort();
  }
  if (id == _MSG_REQUEST_BUILD_RES_PICKUP) {
    name = "MSG_REQUEST_BUILD_RES_PICKUP";
    const auto request = readRequest<MSG_REQUEST_BUILD_RES_PICKUP>(frame);
    if (!request) return tooShort();
    log_("game: the player holds no resource island to gather, refused");
    return Replies{replyFrame(MSG_RESP_BUILD_RES_PICKUP{.Ret = kRefused, .BuildID = request->BuildID})};
  }
  if (id == _MSG_REQUEST_FARMER_ADD) {
    name = "MSG_REQUEST_FARMER_ADD";
    return holdsSequenceId(frame) ? hireBuilder() : tooShort();
  }
  if (id == _MSG_REQUEST_UNLOCL_CLOUD) {
    name = "MSG_REQUEST_UNLOCL_CLOUD";
    const auto area = decodeShortIdRequest(frame);
    return area ? uncoverCloud(*area) : tooShort();
  }
  const auto request = std::find_if(std::begin(kRequests), std::end(kRequests), [id](const Request& r) { return r.id == id; });
  if (request == std::end(kRequests)) return std::nullopt;
  name = request->name;
  const auto building = decodeBuildingRequest(frame);
  if (!building) return tooShort();
  return (this->*request->reply)(*building);
}

// The pointer leads into city_.BuildDB, so a change made through it changes the city itself. It is
// null when no building has this ID, which the callers test before using it.
CityReplies::Building* CityReplies::find(uint32_t buildingId) {
  const auto found =
      std::find_if(city_.BuildDB.begin(), city_.BuildDB.end(), [&](const Building& b) { return b.ID == buildingId; });
  return found == city_.BuildDB.end() ? nullptr : &*found;
}

// The record of the level the building stands at now. It holds what it produces at that level as
// well as the costs, time and experience of the upgrade that leaves it.
StaticRecordPtr CityReplies::levelRecord(const Building& building) const {
  return statics_.getBuildLvlInfo(building.BaseID, building.Lvl);
}

// The current record gives the costs and the time, the next one only shows that there is a level
// to reach: at level 5 of a table ending at 5 the answer is false. upgrade() and upgradeAtOnce()
// rely on a true result to use the current record without a null test.
bool CityReplies::hasNextLevel(const Building& building) const {
  return levelRecord(building) != nullptr && statics_.getBuildLvlInfo(building.BaseID, building.Lvl + 1) != nullptr;
}

// A cost of 1000 gold with 400 held is priced for the missing 600, and a cost fully held adds
// nothing. So 0 means that nothing is lacking, while nullopt means that something short cannot be
// bought with diamonds.
std::optional<int64_t> CityReplies::shortfallPrice(const StaticRecord& level) const {
  int64_t price = 0;
  for (const T_RewardInfo& cost : costsOf(level)) {
    const int64_t missing = std::max<int64_t>(0, int64_t{cost.Num} - player_.held(cost.Type, cost.BaseID));
    if (missing == 0) continue;
    // Capped before the cast, since a missing amount above INT32_MAX would not fit the int.
    const int amount = static_cast<int>(std::min<int64_t>(missing, INT32_MAX));
    switch (cost.Type) {
      case E_CostType_Gold: price += prices_.CalcTime_CreditByGold(amount); break;
      case E_CostType_Wood: price += prices_.CalcTime_CreditByWood(amount); break;
      case E_CostType_Stone: price += prices_.CalcTime_CreditByWater(amount); break;
      default: return std::nullopt;
    }
  }
  return price;
}

// The experience is read before the level goes up, as levelRecord() would find the next level's
// record afterwards. Clearing UpgradeEndTime ends the upgrade and frees its builder, since
// upgrade() counts the buildings where it is set.
void CityReplies::raise(Building& building) {
  if (const StaticRecordPtr level = levelRecord(building)) player_.gainExperience(level->getInt("playerExp"));
  building.UpgradeEndTime = 0;
  ++building.Lvl;
}

CityReplies::Replies CityReplies::activate(uint32_t buildingId) {
  MSG_RESP_BUILD_ACTIVE reply;
  if (Building* building = find(buildingId)) {
    // Lifts level 0 to 1 and leaves a higher level alone, so activating a building twice does no
    // harm to its level.
    building->Lvl = std::max<uint8_t>(building->Lvl, 1);
    log_("game: " + named(buildingId) + " activated");
    reply.Ret = kDone;
    reply.BuildDB = *building;
  } else {
    log_("game: " + named(buildingId) + " is not in the city, not activated");
    reply.Ret = kRefused;
  }
  return {makeFrame(_MSG_RESP_BUILD_ACTIVE, encodeHostResponse(reply))};
}

CityReplies::Replies CityReplies::upgrade(uint32_t buildingId) {
  Msg_Resp_BuildUpgrade reply{.Ret = kRefused, .ID = buildingId};
  Building* building = find(buildingId);
  // Each running upgrade occupies one builder: with 2 builders and 2 buildings upgrading, 2 >= 2
  // refuses a third.
  const auto working = std::count_if(city_.BuildDB.begin(), city_.BuildDB.end(),
                                     [this](const Building& b) { return upgrading(b); });
  const StaticRecordPtr level = building ? levelRecord(*building) : nullptr;
  // Empty both without a level record and when a cost that diamonds cannot cover is short.
  // hasNextLevel() below refuses the first case, so the later test of lacking meets only the
  // second.
  const auto lacking = level ? shortfallPrice(*level) : std::nullopt;
  const int64_t diamonds = lacking.value_or(0);
  // The order of these tests matters: spend() in the last condition takes the diamonds as it tests
  // them, so it has to come after the other refusals. When lacking is empty, the || skips it and
  // nothing is taken.
  if (building == nullptr || upgrading(*building) || !hasNextLevel(*building)) {
    log_("game: " + named(buildingId) + " cannot upgrade, refused");
  } else if (working >= player_.data().Farmer) {
    reply.Ret = kNoBuilder;
    log_("game: no builder is free for " + named(buildingId) + ", refused");
  } else if (!lacking || !player_.spend(E_RewardType_Credit, 0, diamonds)) {
    reply.Ret = kShort;
    log_("game: the player cannot pay " + costText(costsOf(*level), diamonds) + " to upgrade " +
         named(buildingId) + ", refused");
  } else {
    const std::vector<T_RewardInfo> costs = costsOf(*level);
    for (const T_RewardInfo& cost : costs) {
      // Takes no more than the player holds, as the diamonds have paid for the rest: of a cost of
      // 1000 with 400 held, 400 are taken here and 600 were bought.
      player_.spend(cost.Type, cost.BaseID, std::min<int64_t>(cost.Num, player_.held(cost.Type, cost.BaseID)));
    }
    // The level stays as it is until raise(), so the building keeps working at its old level's
    // record while it upgrades.
    building->UpgradeEndTime = secondsAfter(clock_(), level->getInt("time"));
    reply.Ret = kDone;
    reply.UpgradeEndTime = building->UpgradeEndTime;
    log_("game: " + named(buildingId) + " upgrades to level " + std::to_string(building->Lvl + 1) + " in " +
         std::to_string(level->getInt("time")) + " s for " + costText(costs, diamonds));
  }
  Replies replies{replyFrame(reply)};
  player_.reportChanges(replies);
  return replies;
}

CityReplies::Replies CityReplies::speedUp(uint32_t buildingId) {
  MSG_RESP_BUILD_UPGRADE_SPEEDUP reply{.Ret = kRefused, .ID = buildingId};
  Building* building = find(buildingId);
  // Worked out before the tests below; for a building with no upgrade running the figure goes
  // unused, as the first test refuses it.
  const int64_t price =
      building ? prices_.CalcTime_Credit(secondsLeft(building->UpgradeEndTime, clock_())) : 0;
  if (building == nullptr || !upgrading(*building)) {
    log_("game: " + named(buildingId) + " has no upgrade running, speed-up refused");
  } else if (!player_.spend(E_RewardType_Credit, 0, price)) {
    reply.Ret = kShort;
    log_("game: the player cannot pay " + std::to_string(price) + " diamonds to finish " + named(buildingId) +
         ", refused");
  } else {
    // This also clears UpgradeEndTime, so due() does not raise the building again or send a
    // completion for this upgrade.
    raise(*building);
    reply.Ret = kDone;
    log_("game: " + named(buildingId) + " finished at once for " + std::to_string(price) + " diamonds, level " +
         std::to_string(building->Lvl));
  }
  Replies replies{makeFrame(_MSG_RESP_BUILD_UPGRADE_SPEEDUP, encodeHostResponse(reply))};
  player_.reportChanges(replies);
  return replies;
}

// Starts no timed upgrade and so needs no free builder: the building goes straight through
// raise(). Only diamonds are taken, and the gold and wood the player holds stay with him.
CityReplies::Replies CityReplies::upgradeAtOnce(uint32_t buildingId) {
  // The outcome is carried in ID, set only when the upgrade goes through; both refusals send the
  // reply as constructed.
  MSG_RESP_BUILD_UPGRADE_IMM reply;
  Building* building = find(buildingId);
  if (building == nullptr || upgrading(*building) || !hasNextLevel(*building)) {
    log_("game: " + named(buildingId) + " cannot upgrade at once, refused");
  } else {
    // The dialog's price: the full time and the gold and wood costs, whatever the player holds.
    const StaticRecordPtr level = levelRecord(*building);
    int64_t price = prices_.CalcTime_Credit(level->getInt("time"));
    for (const T_RewardInfo& cost : costsOf(*level)) {
      if (cost.Type == E_CostType_Gold) price += prices_.CalcTime_CreditByGold(static_cast<int>(cost.Num));
      if (cost.Type == E_CostType_Wood) price += prices_.CalcTime_CreditByWood(static_cast<int>(cost.Num));
    }
    if (!player_.spend(E_RewardType_Credit, 0, price)) {
      log_("game: the player cannot pay " + std::to_string(price) + " diamonds to upgrade " + named(buildingId) +
           " at once, refused");
    } else {
      raise(*building);
      reply.ID = buildingId;
      log_("game: " + named(buildingId) + " upgraded at once for " + std::to_string(price) + " diamonds, level " +
           std::to_string(building->Lvl));
    }
  }
  Replies replies{makeFrame(_MSG_RESP_BUILD_UPGRADE_IMM, encodeHostResponse(reply))};
  player_.reportChanges(replies);
  return replies;
}

CityReplies::Replies CityReplies::cancel(uint32_t buildingId) {
  MSG_RESP_BUILD_UPGRADE_CANCEL reply;
  Building* building = find(buildingId);
  if (building != nullptr && upgrading(*building)) {
    // Starting an upgrade does not touch Lvl, so the current level's record still lists its costs.
    // The building's production is left alone too, as OpTime and Value do not change.
    building->UpgradeEndTime = 0;
    reply.ID = buildingId;
    // The costs come back; diamonds paid for what was lacking do not.
    if (const StaticRecordPtr level = levelRecord(*building)) player_.giveAll(costsOf(*level));
    log_("game: " + named(buildingId) + " upgrade cancelled");
  } else {
    log_("game: " + named(buildingId) + " has no upgrade running, cancel refused");
  }
  Replies replies{makeFrame(_MSG_RESP_BUILD_UPGRADE_CANCEL, encodeHostResponse(reply))};
  player_.reportChanges(replies);
  return replies;
}

// At a rate of 120 a minute, 90 seconds make 180; a reserve of 50 brings that to 230, and a cap of
// 200 leaves 200. Nothing is stored here: the amount is worked out anew from OpTime at each call.
std::optional<int64_t> CityReplies::produced(const Building& building, const Production& kind) const {
  const StaticRecordPtr level = levelRecord(building);
  const auto rate = level ? attribute(*level, kind.rate) : std::nullopt;
  // Also keeps a zero rate away from the division in the overflow test below.
  if (!rate || *rate <= 0) return std::nullopt;
  // Used the other way round from an upgrade's countdown: the seconds from the last pickup to now.
  const int64_t elapsed = secondsLeft(clock_(), building.OpTime);
  // Saturates where the product would overflow. The division by 60 comes last so that a low rate
  // is not rounded away: 30 a minute over 10 seconds is 300 / 60 = 5, while 30 / 60 first would
  // give 0.
  const int64_t made = elapsed > INT64_MAX / *rate ? INT64_MAX : *rate * elapsed / 60;
  const int64_t held = made > INT64_MAX - building.Value ? INT64_MAX : made + building.Value;
  const auto cap = attribute(*level, kind.cap);
  // A missing or negative cap means no limit.
  return cap && *cap >= 0 ? std::min<int64_t>(held, *cap) : held;
}

CityReplies::Replies CityReplies::pickup(const Production& kind, uint16_t buildingId) {
  BuildPickupReply reply{.Ret = kRefused, .BuildID = buildingId};
  Building* building = find(buildingId);
  // Empty for an unknown building as well as for one that does not make this kind, so both get the
  // same refusal.
  const auto held = building ? produced(*building, kind) : std::nullopt;
  if (!held) {
    log_("game: " + named(buildingId) + " makes no " + kind.what + ", pickup refused");
  } else if (*held < 1) {
    log_("game: " + named(buildingId) + " holds no " + kind.what + " yet, pickup refused");
  } else {
    const auto value = static_cast<uint32_t>(std::min<int64_t>(*held, UINT32_MAX));
    player_.give(T_RewardInfo{.Type = static_cast<uint8_t>(kind.reward), .Num = value});
    // Both are reset together, or what was just given would count again at the next pickup. The
    // part of a unit lost in rounding is not carried over. A refused pickup leaves both alone, so
    // the production goes on adding up.
    building->OpTime = clock_();
    building->Value = 0;
    reply.Ret = kDone;
    reply.Value = value;
    log_("game: " + std::to_string(value) + " " + kind.what + " picked up from " + named(buildingId));
  }
  Replies replies{kind.frame(reply)};
  player_.reportChanges(replies);
  return replies;
}

CityReplies::Replies CityReplies::hireBuilder() {
  // Filled with the present count, so that a refusal still reports the builders the player has.
  MSG_RESP_FARMER_ADD reply{.Ret = kRefused, .Farmer = player_.data().Farmer};
  // The first builder comes with the city; the prices are of those after it.
  const size_t hired = player_.data().Farmer > 0 ? player_.data().Farmer - 1u : 0u;
  // With 3 builders, hired is 2 and builderPrices[2] is the price of the fourth. A list of 3
  // prices therefore ends at 4 builders, where hired is 3.
  if (hired >= trade_.builderPrices.size()) {
    log_("game: no builder is left to hire, refused");
  } else if (const uint32_t price = trade_.builderPrices[hired]; !player_.spend(E_RewardType_Credit, 0, price)) {
    reply.Ret = kShort;
    log_("game: the player cannot pay " + std::to_string(price) + " diamonds for a builder, refused");
  } else {
    player_.hireBuilder();
    reply.Ret = kDone;
    // Read again, since the count taken at the top is from before the hire.
    reply.Farmer = player_.data().Farmer;
    log_("game: a builder hired for " + std::to_string(price) + " diamonds, " + std::to_string(reply.Farmer) +
         " builders");
  }
  Replies replies{makeFrame(_MSG_RESP_FARMER_ADD, encodeHostResponse(reply))};
  player_.reportChanges(replies);
  return replies;
}

CityReplies::Replies CityReplies::uncoverCloud(uint16_t areaId) {
  MSG_RESP_UNLOCL_CLOUD reply{.Ret = kRefused, .ID = areaId};
  const auto& areas = trade_.cloudAreas;
  const auto area = std::find_if(areas.begin(), areas.end(), [&](const CannedCloudArea& a) { return a.ID == areaId; });
  const auto& uncovered = player_.data().UnlockCloud;
  const Building* castle = find(kCastle);
  const std::string cloud = "cloud area " + std::to_string(areaId);
  // The refusals that cost nothing come before spend(), which takes the diamonds as it tests them.
  // The test for a full list in particular has to precede it, or the player would pay for an area
  // that cannot be kept.
  if (area == areas.end()) {
    log_("game: " + cloud + " is not one of the map's, refused");
  } else if (std::find(uncovered.begin(), uncovered.end(), areaId) != uncovered.end()) {
    log_("game: " + cloud + " is uncovered already, refused");
  } else if (castle == nullptr || castle->Lvl < area->CastleLevel) {
    log_("game: " + cloud + " needs the castle at level " + std::to_string(area->CastleLevel) + ", refused");
  } else if (uncovered.full()) {
    log_("game: the player's cloud areas are full, " + cloud + " refused");
  } else if (!player_.spend(E_RewardType_Credit, 0, area->Price)) {
    reply.Ret = kShort;
    log_("game: the player cannot pay " + std::to_string(area->Price) + " diamonds for " + cloud + ", refused");
  } else {
    player_.uncoverCloud(areaId);
    reply.Ret = kDone;
    log_("game: " + cloud + " uncovered for " + std::to_string(area->Price) + " diamonds");
  }
  Replies replies{makeFrame(_MSG_RESP_UNLOCL_CLOUD, encodeHostResponse(reply))};
  player_.reportChanges(replies);
  return replies;
}

// An upgrade ends only when this is called: until then the building keeps its old level and its
// builder stays busy, even past the end time.
std::vector<std::vector<uint8_t>> CityReplies::due() {
  Replies completions;
  const int64_t now = clock_();
  for (Building& building : city_.BuildDB) {
    // An end time equal to now counts as up. raise() then clears it, so each completion is sent
    // once.
    if (!upgrading(building) || building.UpgradeEndTime > now) continue;
    raise(building);
    log_("game: " + named(building.ID) + " reached level " + std::to_string(building.Lvl));
    // Built after raise(), as the message carries the level reached.
    completions.push_back(makeFrame(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                    encodeHostResponse(MSG_RESP_BUILD_UPGRADE_COMPLETE{.ID = building.ID, .Lvl = building.Lvl})));
  }
  // Called once after the loop, so that the experience of all the upgrades that ended is in before
  // the player's changes are reported.
  player_.reportChanges(completions);
  return completions;
}
