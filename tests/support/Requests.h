#pragma once

// What the client sent, read back as the server reads it. The frame layout of each request
// comes from its codec: the message id, the sequence id unless the table goes without one, then
// the fields.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostRecords.h"
#include "host/headless/HeadlessNetWorker.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/Codec.h"

template <class M>
struct SentRequest {
  M request{};
  std::optional<int32_t> seqId;  // none for the tables sent without one
  bool flag{};                   // SendMsg's flag
  // False when the payload is not exactly the table's layout (cut short or with bytes left).
  bool wellFormed{};
};

// The requests of table M sent so far, in order.
template <class M>
std::vector<SentRequest<M>> sentRequests(const HeadlessNetWorker& net) {
  const uint16_t id = msg::messageId<M>();
  constexpr bool kWithSeqId = msg::hasSequenceId(M::kName);
  constexpr size_t kHead = kWithSeqId ? 6 : 2;  // the message id, the sequence id
  std::vector<SentRequest<M>> requests;
  for (const auto& s : net.sent()) {
    if (s.id() != id) continue;
    SentRequest<M>& sent = requests.emplace_back();
    sent.flag = s.flag;
    const auto read = readRequest<M>(makeFrame(id, {s.payload.begin() + 2, s.payload.end()}));
    if (!read) continue;
    if constexpr (kWithSeqId) {
      sent.seqId =
          static_cast<int32_t>(uint32_t(s.payload[2]) | uint32_t(s.payload[3]) << 8 |
                               uint32_t(s.payload[4]) << 16 | uint32_t(s.payload[5]) << 24);
    }
    sent.request = *read;
    WireWriter again;
    msg::write_fields(*read, again);
    sent.wellFormed =
        again.bytes() == std::vector<uint8_t>(s.payload.begin() + kHead, s.payload.end());
  }
  return requests;
}

// The host request records of type R sent so far, with their flags.
template <class R>
std::vector<std::pair<R, bool>> sentRecords(const HeadlessNetWorker& net) {
  std::vector<std::pair<R, bool>> records;
  for (const auto& [record, flag] : net.sentRecords()) {
    if (const R* r = std::any_cast<R>(&record.record)) records.emplace_back(*r, flag);
  }
  return records;
}

// The city's requests sent so far, in order: which ("upgrade", "speedUp", "imm", "cancel",
// "active") and for which building.
struct CityRequest {
  std::string kind;
  int buildingId{};
  friend bool operator==(const CityRequest&, const CityRequest&) = default;
};
inline std::vector<CityRequest> cityRequests(const HeadlessNetWorker& net) {
  std::vector<CityRequest> requests;
  auto add = [&]<class R>(const std::any& record, const char* kind) {
    if (const R* r = std::any_cast<R>(&record)) requests.push_back({kind, static_cast<int>(r->ID)});
  };
  for (const auto& [sent, flag] : net.sentRecords()) {
    add.operator()<MSG_REQUEST_BUILD_UPGRADE>(sent.record, "upgrade");
    add.operator()<MSG_REQUEST_BUILD_UPGRADE_SPEEDUP>(sent.record, "speedUp");
    add.operator()<MSG_REQUEST_BUILD_UPGRADE_IMM>(sent.record, "imm");
    add.operator()<MSG_REQUEST_BUILD_UPGRADE_CANCEL>(sent.record, "cancel");
    add.operator()<MSG_REQUEST_BUILD_ACTIVE>(sent.record, "active");
  }
  return requests;
}
