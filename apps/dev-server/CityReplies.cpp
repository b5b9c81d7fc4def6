#include "apps/dev-server/CityReplies.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/ServerSeconds.h"
#include "src/Msg/CardMessages.h"

namespace {
constexpr uint8_t kDone = 0;
constexpr uint8_t kRefused = 1;

std::string named(uint32_t buildingId) { return "building " + std::to_string(buildingId); }
}  // namespace

CityReplies::CityReplies(const MSG_RESP_PLAYER_DATA_BUILD& city, int builders, StaticDataManager& statics,
                         DevClock clock, DevLog log)
    : city_(city), builders_(builders), statics_(statics), clock_(std::move(clock)), log_(std::move(log)) {}

std::optional<std::vector<std::vector<uint8_t>>> CityReplies::answer(const std::vector<uint8_t>& frame,
                                                                      std::string& name) {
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
  const auto request = std::find_if(std::begin(kRequests), std::end(kRequests), [id](const Request& r) { return r.id == id; });
  if (request == std::end(kRequests)) return std::nullopt;
  name = request->name;
  const auto building = decodeBuildingRequest(frame);
  if (!building) {
    log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return Replies{};
  }
  return (this->*request->reply)(*building);
}

CityReplies::Building* CityReplies::find(uint32_t buildingId) {
  const auto found =
      std::find_if(city_.BuildDB.begin(), city_.BuildDB.end(), [&](const Building& b) { return b.ID == buildingId; });
  return found == city_.BuildDB.end() ? nullptr : &*found;
}

bool CityReplies::hasNextLevel(const Building& building) const {
  return statics_.getBuildLvlInfo(building.BaseID, building.Lvl) != nullptr &&
         statics_.getBuildLvlInfo(building.BaseID, building.Lvl + 1) != nullptr;
}

CityReplies::Replies CityReplies::activate(uint32_t buildingId) {
  MSG_RESP_BUILD_ACTIVE reply;
  if (Building* building = find(buildingId)) {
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
  const auto working = std::count_if(city_.BuildDB.begin(), city_.BuildDB.end(),
                                     [this](const Building& b) { return upgrading(b); });
  if (building == nullptr || upgrading(*building) || !hasNextLevel(*building)) {
    log_("game: " + named(buildingId) + " cannot upgrade, refused");
  } else if (working >= builders_) {
    log_("game: no builder is free for " + named(buildingId) + ", refused");
  } else {
    const StaticRecordPtr level = statics_.getBuildLvlInfo(building->BaseID, building->Lvl);
    building->UpgradeEndTime = secondsAfter(clock_(), level->getInt("time"));
    reply.Ret = kDone;
    reply.UpgradeEndTime = building->UpgradeEndTime;
    log_("game: " + named(buildingId) + " upgrades to level " + std::to_string(building->Lvl + 1) + " in " +
         std::to_string(level->getInt("time")) + " s");
  }
  return {replyFrame(reply)};
}

CityReplies::Replies CityReplies::speedUp(uint32_t buildingId) {
  MSG_RESP_BUILD_UPGRADE_SPEEDUP reply{.Ret = kRefused, .ID = buildingId};
  Building* building = find(buildingId);
  if (building != nullptr && upgrading(*building)) {
    building->UpgradeEndTime = 0;
    ++building->Lvl;
    reply.Ret = kDone;
    log_("game: " + named(buildingId) + " finished at once, level " + std::to_string(building->Lvl));
  } else {
    log_("game: " + named(buildingId) + " has no upgrade running, speed-up refused");
  }
  return {makeFrame(_MSG_RESP_BUILD_UPGRADE_SPEEDUP, encodeHostResponse(reply))};
}

CityReplies::Replies CityReplies::upgradeAtOnce(uint32_t buildingId) {
  MSG_RESP_BUILD_UPGRADE_IMM reply;
  Building* building = find(buildingId);
  if (building != nullptr && !upgrading(*building) && hasNextLevel(*building)) {
    ++building->Lvl;
    reply.ID = buildingId;
    log_("game: " + named(buildingId) + " upgraded at once, level " + std::to_string(building->Lvl));
  } else {
    log_("game: " + named(buildingId) + " cannot upgrade at once, refused");
  }
  return {makeFrame(_MSG_RESP_BUILD_UPGRADE_IMM, encodeHostResponse(reply))};
}

CityReplies::Replies CityReplies::cancel(uint32_t buildingId) {
  MSG_RESP_BUILD_UPGRADE_CANCEL reply;
  Building* building = find(buildingId);
  if (building != nullptr && upgrading(*building)) {
    building->UpgradeEndTime = 0;
    reply.ID = buildingId;
    log_("game: " + named(buildingId) + " upgrade cancelled");
  } else {
    log_("game: " + named(buildingId) + " has no upgrade running, cancel refused");
  }
  return {makeFrame(_MSG_RESP_BUILD_UPGRADE_CANCEL, encodeHostResponse(reply))};
}

std::vector<std::vector<uint8_t>> CityReplies::due() {
  Replies completions;
  const int64_t now = clock_();
  for (Building& building : city_.BuildDB) {
    if (!upgrading(building) || building.UpgradeEndTime > now) continue;
    building.UpgradeEndTime = 0;
    ++building.Lvl;
    log_("game: " + named(building.ID) + " reached level " + std::to_string(building.Lvl));
    completions.push_back(makeFrame(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
                                    encodeHostResponse(MSG_RESP_BUILD_UPGRADE_COMPLETE{.ID = building.ID, .Lvl = building.Lvl})));
  }
  return completions;
}
