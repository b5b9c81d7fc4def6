#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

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
