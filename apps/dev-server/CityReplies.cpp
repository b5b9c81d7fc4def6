#include "apps/dev-server/CityReplies.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "host/headless/HostRecordCodec.h"

namespace {
constexpr uint8_t kActivated = 0;
constexpr uint8_t kNotInTheCity = 1;
}  // namespace

CityReplies::CityReplies(const MSG_RESP_PLAYER_DATA_BUILD& city, DevLog log) : city_(city), log_(std::move(log)) {}

std::optional<std::vector<std::vector<uint8_t>>> CityReplies::answer(const std::vector<uint8_t>& frame,
                                                                      std::string& name) {
  if (frameId(frame) != _MSG_REQUEST_BUILD_ACTIVE) return std::nullopt;
  name = "MSG_REQUEST_BUILD_ACTIVE";
  const auto request = decodeBuildActiveRequest(frame);
  if (!request) {
    log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return std::vector<std::vector<uint8_t>>{};
  }
  return activate(request->ID);
}

std::vector<std::vector<uint8_t>> CityReplies::activate(uint32_t buildingId) {
  MSG_RESP_BUILD_ACTIVE reply;
  const auto building = std::find_if(city_.BuildDB.begin(), city_.BuildDB.end(),
                                     [&](const auto& b) { return b.ID == buildingId; });
  if (building == city_.BuildDB.end()) {
    log_("game: building " + std::to_string(buildingId) + " is not in the city, not activated");
    reply.Ret = kNotInTheCity;
  } else {
    building->Lvl = std::max<uint8_t>(building->Lvl, 1);
    log_("game: building " + std::to_string(buildingId) + " activated");
    reply.Ret = kActivated;
    reply.BuildDB = *building;
  }
  return {makeFrame(_MSG_RESP_BUILD_ACTIVE, encodeHostResponse(reply))};
}
