#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/headless/HeadlessNetWorker.h"

// The headless host's own wire layout of the host message records (host/HostRecords.h).
//
// Requests: message id, the sequence id for requests to the game server (requests to the list
// server carry none, like the list-server codecs), then the fields. A record type that also has a
// codec goes out in the codec's layout, so the server sees one layout per id.
//
// Responses: the two uint16 header values, then the fields. A message too short for its record
// gives no record.

// The request's payload as endWrite would give it (message id first), or nothing for a record of
// a type the host does not know.
std::optional<std::vector<uint8_t>> encodeHostRequest(const HostRequestRecord& request);

// The host's decoders by response id.
const std::map<uint16_t, HeadlessNetWorker::Decoder>& hostRecordDecoders();

// Offers the decoded records to handlers bound with RegisterMsgHandler.
void registerHostRecordDecoders(HeadlessNetWorker& net);

// The server's side of the response layouts above, for the development server: the fields
// behind the two header values (makeFrame puts the header in front).
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_LIST_SERVERINFO_ALL& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_LIST_SERVERINFO_DETAIL& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_FLAG& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_CURRENCY& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_UPDATE_PLAYER& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_HERO_SKILLUP& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_HEROSHOP_BUY& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_HERO_STARUP& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_UPDATE_HERO& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_UPDATE_ITEM& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_ONLINE_REWARD_INFO& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_OBTAIN_ONLINE_REWARD& reply);
// Len as given, then the entries listed: a test can send a count its entries do not match.
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PVE_DUNGEON_LEAVE& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PVE_DUNGEON_ENTER& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_BUILD& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_HERO& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_UNLOCL_CLOUD& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_FARMER_ADD& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_UPGRADE_CANCEL& reply);
// The gold, wood and food pickup answers, and the statue answers by result code or slot.
std::vector<uint8_t> encodeHostResponse(const BuildPickupReply& reply);
std::vector<uint8_t> encodeHostResponse(const StatueRetReply& reply);
std::vector<uint8_t> encodeHostResponse(const StatuePosReply& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_UPGRADE_SPEEDUP& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_UPGRADE_IMM& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_UPGRADE_COMPLETE& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PVP_DUNGEON_ENTER& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_DOUBLE_MATCH_PVP& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_ONLINE_MATCH_PVP& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_FRIENDSHIP_DUNGEON_ENTER& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_DUNGEON_INFO& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_CREATE_PVP_DUNGEON& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_DETECTION_BATTLE_START& reply);
// Len as given, then the relics listed.
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_RELIC& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_RELIC_PROBE& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_RELIC_PROBE_SPEEDUP& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_RELIC_PROBE_CANCEL& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_RELIC_OBTAIN_REWARD& reply);
std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_ACTIVE& reply);

// The server's side of the request layouts: the record in a whole frame (length, then as
// encodeHostRequest wrote it), or nothing when the frame is too short for it.
std::optional<MSG_REQUEST_LIST_SERVERINFO_DETAIL> decodeServerDetailRequest(const std::vector<uint8_t>& frame);
std::optional<MSG_REQUEST_SERVERINFO_HISTORY_UPDATE> decodeHistoryUpdateRequest(
    const std::vector<uint8_t>& frame);
// The building that a request of the city names (activation, upgrade, speed-up, instant
// upgrade, cancel).
std::optional<uint32_t> decodeBuildingRequest(const std::vector<uint8_t>& frame);
// The one uint16 a request names: the building of a food pickup, the cloud area to uncover.
std::optional<uint16_t> decodeShortIdRequest(const std::vector<uint8_t>& frame);
// The statue requests: the statue created and its slot; the slot a cancel, place or recycle names.
std::optional<MSG_REQUEST_STATUE_CREATE> decodeStatueCreateRequest(const std::vector<uint8_t>& frame);
std::optional<uint8_t> decodeStatuePosRequest(const std::vector<uint8_t>& frame);
std::optional<MSG_REQUEST_DETECTION_BATTLE_START> decodeDetectionBattleStartRequest(const std::vector<uint8_t>& frame);
// The relic's world that a relic request (probe, speed-up, cancel, collection) names.
std::optional<uint16_t> decodeRelicRequest(const std::vector<uint8_t>& frame);
std::optional<MSG_REQUEST_ONLINE_MATCH_PVP> decodeOnlineMatchRequest(const std::vector<uint8_t>& frame);
std::optional<MSG_REQUEST_ONLINE_PVP_LEAVE> decodeOnlinePvpLeaveRequest(const std::vector<uint8_t>& frame);
std::optional<MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE> decodeFriendshipLeaveRequest(const std::vector<uint8_t>& frame);
std::optional<MSG_REQUEST_HEROSHOP_BUY> decodeHeroShopBuyRequest(const std::vector<uint8_t>& frame);
std::optional<MSG_REQUEST_HERO_SKILLUP> decodeHeroSkillUpRequest(const std::vector<uint8_t>& frame);
std::optional<MSG_REQUEST_HERO_STARUP> decodeHeroStarUpRequest(const std::vector<uint8_t>& frame);
