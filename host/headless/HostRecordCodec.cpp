#include "host/headless/HostRecordCodec.h"

#include <any>
#include <string>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/WireBuffer.h"

namespace {

// The address field of the server detail reply.
constexpr int kUrlLength = 256;

// --- Requests ---

template <class Record, class Fields>
std::optional<std::vector<uint8_t>> encodeAs(const std::any& any, uint16_t id, bool withSequenceId,
                                             Fields fields) {
  const Record* record = std::any_cast<Record>(&any);
  if (record == nullptr) return std::nullopt;
  WireWriter w;
  w.u16(id);
  if (withSequenceId) w.i32(record->SeqID);
  fields(*record, w);
  return w.take();
}

constexpr bool kToGameServer = true;
constexpr bool kToListServer = false;

// --- Responses ---

void readHeader(WireBuffer& in, const Message& m) {
  in.reset();
  in.readUnsignedShort(m);
  in.readUnsignedShort(m);
}

// A stretch of the message that the record does not keep.
void skip(WireBuffer& in, const Message& m, int bytes) {
  in.readString(m, bytes);
}

template <class Record>
std::any whole(const WireBuffer& in, Record record) {
  if (in.isShort()) return {};
  return record;
}

std::any decodePlayerDataFlag(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_FLAG r;
  r.Flag = in.readUnsignedChar(m);
  return whole(in, r);
}

// The player data message, in the game server's layout; the record keeps the player and guild
// ids and the guild's name and icon, and is given only for a whole message.
std::any decodePlayerDataBase(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_BASE r;
  in.readInt64(m);  // server time
  r.UserID = in.readInt64(m);
  // Name, level, experience, builders, eight int32 (resources and credits), three login
  // counters, online reward count and end, probe time, chest and count, stone, medals, food
  // and its cap.
  skip(in, m, MAX_NAME + 1 + 4 + 1 + 8 * 4 + 3 * 4 + 1 + 8 + 4 + 2 + 1 + 4 + 4 + 4 + 4);
  // Decks (card kinds, card ids, hero, item), current deck, reserved.
  skip(in, m, MAX_FORMATION_NUM * (MAX_DUNGEON_CARD_NUM * (1 + 4) + 4 + 4) + 1 + 1);
  r.GuildID = in.readInt64(m);
  r.GuildName = in.readString(m, MAX_NAME);
  r.GuildIcon = in.readUnsignedInt(m);
  // Donations in all and this week; currencies; arena level; free and crown chest times;
  // crowns; task chest.
  skip(in, m, 4 + 2 + MAX_CURRENCY_TYPE_NUM * (1 + 4) + 1 + 8 + 8 + 1 + 1);
  // Chest slots, clouds; victories, full victories, medal maximum, guild post, tutorial mask and
  // sub-step, chat cooldown, registration.
  skip(in, m,
       MAX_ARENA_TREASURE_NUM * (4 + 2 + 1 + 8) + MAX_CLOUND_NUM * 2 + 4 + 4 + 4 + 1 + 4 + 4 + 8 +
           8);
  // Platform account, server, dust, daily-task reset, daily donations, month cards (forever,
  // type, end, claim), guild and private chat cooldowns, vitality mask, reserved, time online.
  skip(in, m, MAX_PLATFORM_DEVICE + 4 + 4 + 1 + 2 + 1 + 1 + 8 + 8 + 8 + 8 + 4 + 2 + 4);
  return whole(in, r);
}

// End, Len, then exactly Len servers.
std::any decodeServerInfoAll(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_LIST_SERVERINFO_ALL r;
  r.End = in.readUnsignedChar(m);
  r.Len = in.readUnsignedChar(m);
  for (int i = 0; i < r.Len && !in.isShort(); ++i) {
    MSG_RESP_LIST_SERVERINFO_ALL::Entry e;
    e.ID = in.readUnsignedShort(m);
    e.Name = in.readString(m, MAX_NAME);
    e.State = in.readUnsignedChar(m);
    r.BaseInfo.push_back(std::move(e));
  }
  return whole(in, std::move(r));
}

std::any decodeServerInfoDetail(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_LIST_SERVERINFO_DETAIL r;
  r.Url = in.readString(m, kUrlLength);
  return whole(in, std::move(r));
}

}  // namespace

std::optional<std::vector<uint8_t>> encodeHostRequest(const HostRequestRecord& request) {
  const std::any& r = request.record;
  if (auto bytes = encodeAs<MSG_REQUEST_ACTIVE>(r, _MSG_REQUEST_ACTIVE, kToGameServer,
                                                [](auto&, WireWriter&) {})) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_ONLINE_REWARD_INFO>(
          r, _MSG_REQUEST_ONLINE_REWARD_INFO, kToGameServer, [](auto&, WireWriter&) {})) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_SERVERINFO_HISTORY_UPDATE>(
          r, _MSG_REQUEST_SERVERINFO_HISTORY_UPDATE, kToListServer,
          [](const auto& x, WireWriter& w) {
            w.str(x.Device, MAX_DEVICE);
            w.u8(x.Len);
            w.u8(x.End);
            for (const auto& entry : x.HistoryInfo) w.u16(entry.ID);
          })) {
    return bytes;
  }
  // The layout of the all-servers codec: the record sets only the platform.
  if (auto bytes = encodeAs<MSG_REQUEST_LIST_SERVERINFO_ALL>(
          r, _MSG_REQUEST_LIST_SERVERINFO_ALL, kToListServer, [](const auto& x, WireWriter& w) {
            w.u8(x.Platform);
            w.str("", MAX_VERSION);
            w.str("", MAX_PLATFORM_USER);
          })) {
    return bytes;
  }
  return encodeAs<MSG_REQUEST_LIST_SERVERINFO_DETAIL>(
      r, _MSG_REQUEST_LIST_SERVERINFO_DETAIL, kToListServer,
      [](const auto& x, WireWriter& w) { w.u16(x.ID); });
}

const std::map<uint16_t, HeadlessNetWorker::Decoder>& hostRecordDecoders() {
  static const std::map<uint16_t, HeadlessNetWorker::Decoder> decoders = {
      {_MSG_RESP_PLAYER_DATA_FLAG, decodePlayerDataFlag},
      {_MSG_RESP_PLAYER_DATA_BASE, decodePlayerDataBase},
      {_MSG_RESP_LIST_SERVERINFO_ALL, decodeServerInfoAll},
      {_MSG_RESP_LIST_SERVERINFO_DETAIL, decodeServerInfoDetail},
  };
  return decoders;
}

void registerHostRecordDecoders(HeadlessNetWorker& net) {
  for (const auto& [id, decoder] : hostRecordDecoders()) net.setDecoder(id, decoder);
}
