/*
 * Checks that the headless host turns reply bodies into typed records and request records into
 * bytes. Reply tests bind a RecordCatcher to a message id, deliver a body through the Harness and
 * look at the record the handler was offered. Layout cases go full circle: a sample is written as
 * a body, decoded by the host and written again, and both byte strings have to match. Bodies that
 * are cut short or claim too many entries must still reach the handler, but without a record.
 * Requests are compared with bytes written by hand, and the last test reads real frames from a
 * loopback socket.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <any>
#include <functional>
#include <optional>

#include "HostRecordBodies.h"
#include "Replies.h"
#include "host/Globals.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/PlayerDataMessages.h"
#include "support/Harness.h"

namespace {

// Binds `id` to a handler that keeps the record it is offered.
struct RecordCatcher {
  // The callback captures this, so a catcher has to stay in place and outlive the deliveries to
  // its id. Each catcher defines the same global name, which is why the tests use them one after
  // another and not side by side.
  explicit RecordCatcher(Harness& h, uint16_t id, bool raw = false) {
    // Every call replaces the stored record, so it always reflects the latest delivery and becomes
    // empty again when a message comes without one.
    globals().define<void(int, const Message&)>("Catch_NetCallback", [this](int, const Message& m) {
      ++calls;
      record = m.record;
    });
    // Both registrations name the same callback; only the way the id is bound differs.
    if (raw)
      h.net().RegisterMsgRawHandler(id, "Catch_NetCallback");
    else
      h.net().RegisterMsgHandler(id, "Catch_NetCallback");
  }
  // Tells a handler that ran without getting a record from one that never ran; the record alone is
  // empty in both cases.
  int calls = 0;
  std::any record;
};

// Two entries of id, name and state behind the End flag and the count. The count has to match the
// entries written below it.
std::vector<uint8_t> serverListBody() {
  WireWriter w;
  w.u8(1);  // End
  w.u8(2);  // Len
  w.u16(11);
  w.str("North", MAX_NAME);
  w.u8(0);
  w.u16(12);
  w.str("South", MAX_NAME);
  w.u8(2);
  return w.take();
}

// The body is one single text, so every shortened copy of it ends inside that field.
std::vector<uint8_t> detailBody() {
  WireWriter w;
  w.str("http://203.0.113.5/game.xml", 256);
  return w.take();
}

// A function that returns a value cannot use the ASSERT macros, so a failed encoding is reported
// with EXPECT and replaced by an empty payload instead of reading an empty optional.
std::vector<uint8_t> payloadOf(const HostRequestRecord& request) {
  auto payload = encodeHostRequest(request);
  EXPECT_TRUE(payload.has_value());
  return payload.value_or(std::vector<uint8_t>{});
}

}  // namespace

// Covers one record of a single byte, one with a list and one with a text, then the raw
// registration. Each block has its own catcher, so no record carries over from the block before.
TEST(HostRecordCodec, HandlersBoundForTheRecordGetTheHostsDecoding) {
  Harness h;
  {
    RecordCatcher c(h, _MSG_RESP_PLAYER_DATA_FLAG);
    h.deliver(_MSG_RESP_PLAYER_DATA_FLAG, {1});
    // The pointer form of any_cast gives null for an empty or differently typed record. Asserting
    // on it first keeps the value form on the next line from throwing.
    ASSERT_NE(std::any_cast<MSG_RESP_PLAYER_DATA_FLAG>(&c.record), nullptr);
    EXPECT_EQ(std::any_cast<MSG_RESP_PLAYER_DATA_FLAG>(c.record).Flag, 1);
  }
  {
    RecordCatcher c(h, _MSG_RESP_LIST_SERVERINFO_ALL);
    h.deliver(_MSG_RESP_LIST_SERVERINFO_ALL, serverListBody());
    const auto* servers = std::any_cast<MSG_RESP_LIST_SERVERINFO_ALL>(&c.record);
    ASSERT_NE(servers, nullptr);
    EXPECT_EQ(servers->End, 1);
    // Has to be an ASSERT, because the checks below index the second entry.
    ASSERT_EQ(servers->BaseInfo.size(), 2u);
    // Looks at the second server because its fields are right only if the first entry was consumed
    // at its exact length.
    EXPECT_EQ(servers->BaseInfo[1].ID, 12);
    EXPECT_EQ(servers->BaseInfo[1].Name, "South");
    EXPECT_EQ(servers->BaseInfo[1].State, 2);
  }
  {
    RecordCatcher c(h, _MSG_RESP_LIST_SERVERINFO_DETAIL);
    h.deliver(_MSG_RESP_LIST_SERVERINFO_DETAIL, detailBody());
    const auto* detail = std::any_cast<MSG_RESP_LIST_SERVERINFO_DETAIL>(&c.record);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->Url, "http://203.0.113.5/game.xml");
  }
  {
    // Raw handlers are offered no record.
    RecordCatcher c(h, _MSG_RESP_PLAYER_DATA_FLAG, /*raw=*/true);
    h.deliver(_MSG_RESP_PLAYER_DATA_FLAG, {1});
    // The count proves that the message arrived, so the missing record is not just a missing call.
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.record.has_value());
  }
}

// Decodes the same body in two ways, through the host's record and through msg::read_buffer, and
// compares the results, so the expected values need not be repeated here.
TEST(HostRecordCodec, PlayerDataRecordAgreesWithTheCodecOnTheSameMessage) {
  Harness h;
  RecordCatcher c(h, _MSG_RESP_PLAYER_DATA_BASE);
  const std::vector<uint8_t> body = playerDataBody(0x5A, {1});
  h.deliver(_MSG_RESP_PLAYER_DATA_BASE, body);
  const auto* record = std::any_cast<MSG_RESP_PLAYER_DATA_BASE>(&c.record);
  ASSERT_NE(record, nullptr);
  // read_buffer gets a whole reply frame, so the bare body is wrapped together with its message id
  // first.
  const auto decoded =
      msg::read_buffer<Msg_Resp_PlayerDataBase>(replyFrame(_MSG_RESP_PLAYER_DATA_BASE, body));
  // A decode that stopped early would leave fields unread, and comparing those would say nothing
  // about the host.
  ASSERT_TRUE(decoded.complete);
  EXPECT_EQ(record->UserID, decoded.value.UserID);
  EXPECT_EQ(record->GuildID, decoded.value.GuildID);
  EXPECT_EQ(record->GuildName, decoded.value.GuildName);
  EXPECT_EQ(record->GuildIcon, decoded.value.GuildIcon);
}

TEST(HostRecordCodec, PlayerDataRecordKeepsTheDecksAndCloudsTheCodecReads) {
  Harness h;
  RecordCatcher c(h, _MSG_RESP_PLAYER_DATA_BASE);
  // The three numbers come back as the first UnlockCloud values. The zero in the middle shows that
  // an empty value does not end the list.
  const std::vector<uint8_t> body = playerDataBody(0x5A, {4, 0, 9});
  h.deliver(_MSG_RESP_PLAYER_DATA_BASE, body);
  const auto* record = std::any_cast<MSG_RESP_PLAYER_DATA_BASE>(&c.record);
  ASSERT_NE(record, nullptr);
  const auto decoded =
      msg::read_buffer<Msg_Resp_PlayerDataBase>(replyFrame(_MSG_RESP_PLAYER_DATA_BASE, body));
  // Both deck lists are indexed with the same number below, so their sizes have to agree first.
  ASSERT_EQ(decoded.value.FormationDBs.size(), record->FormationDBs.size());
  for (size_t deck = 0; deck < record->FormationDBs.size(); ++deck) {
    const auto& ours = record->FormationDBs[deck];
    const auto& codec = decoded.value.FormationDBs[deck];
    // The host's slots are copied into vectors so that they can be compared with the codec's
    // vectors; the deck number is printed on a mismatch.
    EXPECT_EQ(std::vector<uint8_t>(ours.Type.begin(), ours.Type.end()), codec.Type) << deck;
    EXPECT_EQ(std::vector<uint32_t>(ours.ID.begin(), ours.ID.end()), codec.ID) << deck;
    EXPECT_EQ(ours.HeroID, codec.HeroID) << deck;
    // Only the host's side is checked here: DefenceTowerID is expected to stay zero in every deck.
    EXPECT_EQ(ours.DefenceTowerID, 0u);
  }
  EXPECT_EQ(record->UnlockCloud[0], 4);
  EXPECT_EQ(record->UnlockCloud[1], 0);
  EXPECT_EQ(record->UnlockCloud[2], 9);
  // What follows the clouds is still read at its place: the record is whole.
  EXPECT_EQ(record->GuildName, "Guild");
}

namespace {

// One player data record of the host's own layout: its id, its body, and the body written again
// from whatever record the host decoded (empty without one).
struct LayoutCase {
  uint16_t id;
  std::vector<uint8_t> body;
  // Hides the record type, so cases for different records fit in one vector.
  std::function<std::vector<uint8_t>(const std::any&)> again;
};

// Writes the body at once, so the record passed in may be a temporary. The lambda captures nothing
// and knows its type only through Record.
template <class Record>
LayoutCase layoutCase(uint16_t id, const Record& record) {
  return {id, bodies::of(record), [](const std::any& decoded) {
            // Null when the host gave no record or one of another type; the result is then empty
            // and differs from any body that has bytes.
            const Record* r = std::any_cast<Record>(&decoded);
            return r == nullptr ? std::vector<uint8_t>{} : bodies::of(*r);
          }};
}

// Holds one case per message id, even where several ids share a reply type such as
// BuildPickupReply or StatueRetReply. The truncation test adds these cases to its own and compares
// the total with the number of decoders, so a new decoder needs a case in one of the two lists.
// Values such as 0x01020304 have a different number in each byte, which makes a wrong byte order
// or width visible.
std::vector<LayoutCase> layoutCases() {
  return {
      layoutCase(_MSG_RESP_ONLINE_REWARD_INFO, bodies::onlineReward()),
      layoutCase(_MSG_RESP_PLAYER_DATA_RELIC, bodies::relics()),
      layoutCase(_MSG_RESP_PLAYER_DATA_WEEKFREEHERO, bodies::weekHeroes()),
      layoutCase(_MSG_RESP_PLAYER_DATA_ITEM, bodies::items()),
      layoutCase(_MSG_RESP_PLAYER_DATA_BUILD, bodies::buildings()),
      layoutCase(_MSG_RESP_PLAYER_DATA_SOLDIER, bodies::soldiers()),
      layoutCase(_MSG_RESP_PLAYER_DATA_HERO, bodies::heroes()),
      layoutCase(_MSG_RESP_PLAYER_DATA_RANDOMDUNGEON, bodies::randomDungeons()),
      layoutCase(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::pvpDungeons(1, {3, 4})),
      layoutCase(_MSG_RESP_PVE_DUNGEON_LEAVE, bodies::pveDungeonLeave()),
      layoutCase(_MSG_RESP_DETECTION_BATTLE_START, bodies::detectionStart()),
      layoutCase(_MSG_RESP_PVE_DUNGEON_ENTER, MSG_RESP_PVE_DUNGEON_ENTER{0x1234, 0x0506}),
      layoutCase(_MSG_RESP_PVP_DUNGEON_ENTER, MSG_RESP_PVP_DUNGEON_ENTER{7, 0x0809}),
      layoutCase(_MSG_RESP_DUNGEON_INFO, MSG_RESP_DUNGEON_INFO{3, 0x0A0B}),
      layoutCase(_MSG_RESP_UNLOCL_CLOUD, MSG_RESP_UNLOCL_CLOUD{1, 0x0C0D}),
      layoutCase(_MSG_RESP_DOUBLE_MATCH_PVP, MSG_RESP_DOUBLE_MATCH_PVP{4, bodies::rival()}),
      layoutCase(_MSG_RESP_ONLINE_MATCH_PVP, MSG_RESP_ONLINE_MATCH_PVP{2, {0x0E0F}, bodies::rival()}),
      layoutCase(_MSG_RESP_FRIENDSHIP_DUNGEON_ENTER, MSG_RESP_FRIENDSHIP_DUNGEON_ENTER{bodies::rival()}),
      layoutCase(_MSG_RESP_BUILD_UPGRADE_CANCEL, MSG_RESP_BUILD_UPGRADE_CANCEL{0x01020304}),
      layoutCase(_MSG_RESP_BUILD_ACTIVE,
                 MSG_RESP_BUILD_ACTIVE{3, {0x01020304, 0x0506, 7, 0x08090A0B0C, 0x0D0E0F1011, 0x12131415}}),
      layoutCase(_MSG_RESP_BUILD_ACTIVE_COMPLETE, MSG_RESP_BUILD_ACTIVE_COMPLETE{0x01020304}),
      layoutCase(_MSG_RESP_FARMER_ADD, MSG_RESP_FARMER_ADD{1, 4}),
      layoutCase(_MSG_RESP_BUILD_GOLD_PICKUP, BuildPickupReply{0, 0x01020304, 12, 0x05060708}),
      layoutCase(_MSG_RESP_BUILD_WOOD_PICKUP, BuildPickupReply{1, 9, 13, 0}),
      layoutCase(_MSG_RESP_BUILD_FORAGE_PICKUP, BuildPickupReply{0, 70, 23, 2}),
      layoutCase(_MSG_RESP_STATUE_CREATE, StatueRetReply{6}),
      layoutCase(_MSG_RESP_STATUE_CREATE_CANCEL, StatueRetReply{0}),
      layoutCase(_MSG_RESP_STATUE_CREATE_SPEEDUP, StatueRetReply{1}),
      layoutCase(_MSG_RESP_STATUE_PLACE, StatuePosReply{2}),
      layoutCase(_MSG_RESP_STATUE_PICKUP, StatuePosReply{255}),
      layoutCase(_MSG_RESP_BUILD_UPGRADE, MSG_RESP_BUILD_UPGRADE{1, 0x01020304, 0x0506070809}),
      layoutCase(_MSG_RESP_BUILD_UPGRADE_SPEEDUP, MSG_RESP_BUILD_UPGRADE_SPEEDUP{7, 0x01020304}),
      layoutCase(_MSG_RESP_BUILD_UPGRADE_IMM, MSG_RESP_BUILD_UPGRADE_IMM{0x05060708}),
      layoutCase(_MSG_RESP_BUILD_UPGRADE_COMPLETE, MSG_RESP_BUILD_UPGRADE_COMPLETE{0x090A0B0C, 9}),
      layoutCase(_MSG_RESP_CREATE_PVP_DUNGEON, bodies::createdPvpDungeons()),
      layoutCase(_MSG_RESP_CREATE_PVE_DUNGEON, MSG_RESP_CREATE_PVE_DUNGEON{}),
      layoutCase(_MSG_RESP_RELIC_PROBE, MSG_RESP_RELIC_PROBE{2, bodies::relics().RelicDB[0]}),
      layoutCase(_MSG_RESP_RELIC_PROBE_SPEEDUP, MSG_RESP_RELIC_PROBE_SPEEDUP{3, 0x0102030405, 0x0A0B0C0D0E}),
      layoutCase(_MSG_RESP_RELIC_PROBE_CANCEL, MSG_RESP_RELIC_PROBE_CANCEL{4, 0x0607080910}),
      layoutCase(_MSG_RESP_RELIC_OBTAIN_REWARD, MSG_RESP_RELIC_OBTAIN_REWARD{5, 0x1112, 0x1314151617}),
      layoutCase(_MSG_RESP_PLAYER_DATA_CURRENCY, bodies::currencies()),
      layoutCase(_MSG_RESP_UPDATE_PLAYER, MSG_RESP_UPDATE_PLAYER{13, 0x01020304, 0x05060708, 0x090A0B0C, -5, 0x0D0E0F10,
                                                                 0x11121314, 0x15161718, 0x191A1B1C, 0x1D1E1F20, 21,
                                                                 0x22232425}),
  };
}

}  // namespace

// Compares bytes instead of records, so the record types need no equality operator. A field taken
// from the wrong place or with the wrong width is written back as different bytes.
TEST(HostRecordCodec, PlayerDataRecordsOfTheHostsLayoutComeBackFieldByField) {
  Harness h;
  for (const LayoutCase& test : layoutCases()) {
    SCOPED_TRACE(test.id);
    // A new catcher for each case makes sure that a record from the previous id cannot pass for
    // this one.
    RecordCatcher c(h, test.id);
    h.deliver(test.id, test.body);
    EXPECT_EQ(test.again(c.record), test.body);
  }
}

// The three messages used here begin with their count, which is why overwriting the first byte is
// enough. A record with fields before its count, such as the soldiers, would need another offset.
TEST(HostRecordCodec, CountBeyondTheRecordsCapacityGivesNoRecord) {
  Harness h;
  const std::vector<std::pair<uint16_t, int>> capacities = {
      {_MSG_RESP_PLAYER_DATA_ITEM, MAX_ITEM_NUM},
      {_MSG_RESP_PLAYER_DATA_HERO, MAX_HERO_NUM},
      {_MSG_RESP_PLAYER_DATA_RELIC, MAX_RELIC_NUM},
  };
  for (const auto& [id, capacity] : capacities) {
    SCOPED_TRACE(id);
    RecordCatcher c(h, id);
    // A count one past the capacity, followed by enough bytes for every entry it claims.
    std::vector<uint8_t> body(4096, 0);
    // The count is a single byte, so this works for capacities below 255; 255 + 1 would wrap
    // around to 0 and claim an empty list.
    body[0] = static_cast<uint8_t>(capacity + 1);
    h.deliver(id, body);
    // The message itself still reaches the handler once; only the record is left out.
    EXPECT_EQ(c.calls, 1);
    EXPECT_FALSE(c.record.has_value());
  }
}

// Cuts each valid body at every length from zero up to one byte less than the whole, so the end
// falls inside and between all its fields.
TEST(HostRecordCodec, MessageTooShortForItsRecordComesWithoutOne) {
  Harness h;
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> cases = {
      {_MSG_RESP_PLAYER_DATA_FLAG, {1}},
      {_MSG_RESP_HERO_SKILLUP, {0}},
      {_MSG_RESP_HEROSHOP_BUY, {0}},
      {_MSG_RESP_HERO_STARUP, encodeHostResponse(MSG_RESP_HERO_STARUP{.Ret = 0, .HeroDB = {.BaseID = 5, .Star = 2}})},
      {_MSG_RESP_UPDATE_HERO, encodeHostResponse(MSG_RESP_UPDATE_HERO{.Type = 1, .HeroDB = {.BaseID = 5, .Lvl = 3}})},
      {_MSG_RESP_UPDATE_ITEM, encodeHostResponse(MSG_RESP_UPDATE_ITEM{.BaseID = 11, .Num = 9})},
      {_MSG_RESP_OBTAIN_ONLINE_REWARD, {1}},
      {_MSG_RESP_PLAYER_DATA_BASE, playerDataBody(0, {})},
      {_MSG_RESP_LIST_SERVERINFO_ALL, serverListBody()},
      {_MSG_RESP_LIST_SERVERINFO_DETAIL, detailBody()},
  };
  for (const LayoutCase& test : layoutCases()) cases.emplace_back(test.id, test.body);
  // Fails when a decoder is added without a case, or a case without a decoder, so no record type
  // escapes the cuts.
  ASSERT_EQ(cases.size(), hostRecordDecoders().size());
  for (const auto& [id, body] : cases) {
    SCOPED_TRACE(id);
    RecordCatcher c(h, id);
    // The full length is left out on purpose, since the complete body would decode. An empty body,
    // as for MSG_RESP_CREATE_PVE_DUNGEON, gives no rounds at all.
    for (size_t length = 0; length < body.size(); ++length) {
      h.deliver(id, std::vector<uint8_t>(body.begin(), body.begin() + std::ptrdiff_t(length)));
      // Stops at the first cut that yields a record and prints its length, instead of repeating
      // the failure for the longer ones.
      ASSERT_FALSE(c.record.has_value()) << "cut to " << length;
    }
    // One delivery per cut length makes as many calls as the body has bytes, so a short message is
    // passed on and not swallowed.
    EXPECT_EQ(c.calls, int(body.size()));
  }
  // A server count beyond what the packet holds is short too.
  RecordCatcher c(h, _MSG_RESP_LIST_SERVERINFO_ALL);
  // End is 1 and the count claims 200 servers, but no byte follows.
  h.deliver(_MSG_RESP_LIST_SERVERINFO_ALL, {1, 200});
  EXPECT_FALSE(c.record.has_value());
}

// Each case pairs a request with the same message written by hand. The payload starts with the
// 16-bit message id, and the requests that carry SeqID put it next as a signed 32-bit value.
TEST(HostRecordCodec, RequestRecordsEncodeInTheHostsLayout) {
  // Sets only two of the history slots; the others keep their default and still appear in the
  // message.
  MSG_REQUEST_SERVERINFO_HISTORY_UPDATE history{.SeqID = 9, .Device = "dev-1", .Len = 2, .End = 1};
  history.HistoryInfo[0].ID = 31;
  history.HistoryInfo[1].ID = 7;
  struct Case {
    const char* name;
    HostRequestRecord request;
    // Produces the writer with the expected message; the loop at the end compares its bytes() with
    // the encoded payload.
    std::function<WireWriter()> expected;
  };
  const std::vector<Case> cases = {
      {"Active",
       {MSG_REQUEST_ACTIVE{.SeqID = 5}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_ACTIVE);
         w.i32(5);
         return w;
       }},
      {"OnlineRewardInfo",
       {MSG_REQUEST_ONLINE_REWARD_INFO{.SeqID = 6}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_ONLINE_REWARD_INFO);
         w.i32(6);
         return w;
       }},
      {"ObtainOnlineReward",
       {MSG_REQUEST_OBTAIN_ONLINE_REWARD{.SeqID = 8}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_OBTAIN_ONLINE_REWARD);
         w.i32(8);
         return w;
       }},
      {"HeroSkillUp",
       {MSG_REQUEST_HERO_SKILLUP{.SeqID = 7, .HeroID = 0x0102, .SkillID = 0x0304}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_HERO_SKILLUP);
         w.i32(7);
         w.u16(0x0102);
         w.u16(0x0304);
          return w;
        }},
      {"RelicProbe",
       {MSG_REQUEST_RELIC_PROBE{.SeqID = 10, .WorldID = 0x0304}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_RELIC_PROBE);
         w.i32(10);
         w.u16(0x0304);
         return w;
       }},
      {"RelicObtainReward",
       {MSG_REQUEST_RELIC_OBTAIN_REWARD{.SeqID = 11, .WorldID = 0x0506}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_RELIC_OBTAIN_REWARD);
         w.i32(11);
         w.u16(0x0506);
         return w;
       }},
      {"DetectionBattleStart",
       {MSG_REQUEST_DETECTION_BATTLE_START{.SeqID = 12, .WorldID = 0x01020304}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_DETECTION_BATTLE_START);
         w.i32(12);
         // WorldID takes 32 bits in this request, but 16 in the two relic requests above.
         w.i32(0x01020304);
         return w;
       }},
      {"DungeonLeaveDetection",
       {MSG_REQUEST_DUNGEON_LEAVE_DETECTION{.SeqID = 13}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_DUNGEON_LEAVE_DETECTION);
         w.i32(13);
         return w;
       }},
      {"UnlockCloud",
       {MSG_REQUEST_UNLOCL_CLOUD{.SeqID = 8, .ID = 0x0102}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_UNLOCL_CLOUD);
         w.i32(8);
         w.u16(0x0102);
         return w;
       }},
      {"BuildActive",
       {MSG_REQUEST_BUILD_ACTIVE{.SeqID = 5, .ID = 0x01020304}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_BUILD_ACTIVE);
         w.i32(5);
         // Building ids are 32 bits wide here and in the speed-up request, while the forage pickup
         // sends its BuildID in 16.
         w.u32(0x01020304);
         return w;
       }},
      {"BuildUpgradeSpeedUp",
       {MSG_REQUEST_BUILD_UPGRADE_SPEEDUP{.SeqID = 6, .ID = 0x05060708}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_BUILD_UPGRADE_SPEEDUP);
         w.i32(6);
         w.u32(0x05060708);
         return w;
       }},
      {"FarmerAdd",
       {MSG_REQUEST_FARMER_ADD{.SeqID = 7}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_FARMER_ADD);
         w.i32(7);
         return w;
       }},
      {"HeroShopBuy",
       {MSG_REQUEST_HEROSHOP_BUY{.SeqID = 8, .ID = 0x0506, .Type = 1}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_HEROSHOP_BUY);
         w.i32(8);
         w.u16(0x0506);
         w.u8(1);
         return w;
       }},
      {"HeroStarUp",
       {MSG_REQUEST_HERO_STARUP{.SeqID = 9, .HeroID = 0x0708}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_HERO_STARUP);
         w.i32(9);
         w.u16(0x0708);
         return w;
       }},
      // To the list server: no sequence id.
      {"HistoryUpdate",
       {history},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_SERVERINFO_HISTORY_UPDATE);
         w.str("dev-1", MAX_DEVICE);
         w.u8(2);
         w.u8(1);
         w.u16(31);
         w.u16(7);
         // Starts at 2 because two ids are already written. The message always holds all
         // MAX_MSG_SERVER_HISTORYINFO_NUM slots, so Len says how many count but does not shorten
         // it.
         for (int i = 2; i < MAX_MSG_SERVER_HISTORYINFO_NUM; ++i) w.u16(0);
         return w;
       }},
      {"ServerInfoAll",
       {MSG_REQUEST_LIST_SERVERINFO_ALL{.SeqID = 3, .Platform = 2}},
       [] {
         // The all-servers codec's layout, its texts empty.
         WireWriter w;
         w.u16(_MSG_REQUEST_LIST_SERVERINFO_ALL);
         // Platform follows the message id directly; the SeqID of 3 set above does not appear in
         // the bytes.
         w.u8(2);
         w.str("", MAX_VERSION);
         w.str("", MAX_PLATFORM_USER);
         return w;
       }},
      {"ForagePickup",
       {MSG_REQUEST_BUILD_FORAGE_PICKUP{.SeqID = 5, .BuildID = 23}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_BUILD_FORAGE_PICKUP);
         w.i32(5);
         w.u16(23);
         return w;
       }},
      {"StatueCreate",
       {MSG_REQUEST_STATUE_CREATE{.SeqID = 6, .BaseID = 1001, .Pos = 0}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_STATUE_CREATE);
         w.i32(6);
         w.u16(1001);
         w.u8(0);
         return w;
       }},
      {"StatueCancel",
       {MSG_REQUEST_STATUE_CREATE_CANCEL{.SeqID = 7, .Pos = 0}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_STATUE_CREATE_CANCEL);
         w.i32(7);
         w.u8(0);
         return w;
       }},
      {"StatuePlace",
       {MSG_REQUEST_STATUE_PLACE{.SeqID = 8, .Pos = 2}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_STATUE_PLACE);
         w.i32(8);
         w.u8(2);
         return w;
       }},
      {"StatuePickup",
       {MSG_REQUEST_STATUE_PICKUP{.SeqID = 9, .Pos = 3}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_STATUE_PICKUP);
         w.i32(9);
         w.u8(3);
         return w;
       }},
      {"ServerInfoDetail",
       {MSG_REQUEST_LIST_SERVERINFO_DETAIL{.SeqID = 4, .ID = 0x1234}},
       [] {
         WireWriter w;
         w.u16(_MSG_REQUEST_LIST_SERVERINFO_DETAIL);
         // The SeqID of 4 is left out here as well, which makes the payload just four bytes: two
         // for the message id and two for the server id.
         w.u16(0x1234);
         return w;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(payloadOf(c.request), c.expected().bytes());
  }
  // The request wrapper accepts a value of any type, so an unknown one is noticed only when
  // encoding, which then returns no payload.
  EXPECT_FALSE(encodeHostRequest({std::string("not a record")}).has_value());
}

// A listening socket on the loopback interface, for the TCP transport.
class LocalServer {
 public:
  // Binds with port 0, so the system picks a free port and parallel runs do not collide;
  // getsockname then writes the chosen port back into address. Once listen has succeeded, the
  // kernel can complete a connection before accept is called, which lets the client connect and
  // send from the same thread.
  LocalServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      // A constructor cannot use the fatal ASSERT macros, since they return from the function, so
      // the failure is only recorded.
      ADD_FAILURE() << "no local socket";
    }
    port_ = ntohs(address.sin_port);
  }
  // The peer exists only if receive() accepted a client, hence the check before closing it.
  ~LocalServer() {
    if (peer_ >= 0) close(peer_);
    close(listener_);
  }
  int port() const { return port_; }
  // Accepts the client and reads exactly `count` bytes.
  std::vector<uint8_t> receive(size_t count) {
    // The first call accepts the client and later ones go on reading from the same connection.
    if (peer_ < 0) peer_ = accept(listener_, nullptr, nullptr);
    // Limits each recv to two seconds, so a frame that never arrives fails the test instead of
    // blocking it.
    timeval timeout{2, 0};
    setsockopt(peer_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::vector<uint8_t> bytes(count);
    size_t got = 0;
    // TCP keeps no message borders, so the bytes may come in several pieces and are collected
    // until the count is reached.
    while (got < count) {
      const ssize_t n = recv(peer_, bytes.data() + got, count - got, 0);
      // Zero means that the client closed the connection, a negative value an error or the
      // timeout.
      if (n <= 0) break;
      got += size_t(n);
    }
    // Trims the result to what really came, so a comparison shows the missing bytes instead of
    // padding zeros.
    bytes.resize(got);
    return bytes;
  }

 private:
  int listener_ = -1, peer_ = -1, port_ = 0;
};

// Sends a known, an unknown and again a known record over one connection. The second valid frame
// has to follow the first directly, which proves that the unknown one left no bytes in the stream.
TEST(HostRecordCodec, RequestRecordsGoOutOverTcpAsFrames) {
  // Removes names that other tests defined, such as the catchers' callback, before this host
  // starts.
  globals().clear();
  LocalServer server;
  HeadlessHost host(HeadlessHost::Options{.transport = HeadlessNetWorker::Transport::Tcp});
  ASSERT_TRUE(host.net().Connect("127.0.0.1", server.port()));
  host.net().SendMsg(HostRequestRecord{MSG_REQUEST_LIST_SERVERINFO_DETAIL{.SeqID = 1, .ID = 42}},
                     true);
  host.net().SendMsg(HostRequestRecord{std::string("not a record")}, false);
  host.net().SendMsg(HostRequestRecord{MSG_REQUEST_ACTIVE{.SeqID = 8}}, false);
  // All three calls are kept in sentRecords, although only two of them become frames.
  EXPECT_EQ(host.net().sentRecords().size(), 3u);
  // A frame starts with its length, low byte first, and the length includes its own two bytes: 2 +
  // 2 + 2 = 6 for the server id request and 2 + 2 + 4 = 8 for the one with a sequence id.
  const std::vector<uint8_t> expected = {6, 0, uint8_t(_MSG_REQUEST_LIST_SERVERINFO_DETAIL),
                                         uint8_t(_MSG_REQUEST_LIST_SERVERINFO_DETAIL >> 8), 42, 0,
                                         // the unknown record is dropped
                                         8, 0, uint8_t(_MSG_REQUEST_ACTIVE),
                                         uint8_t(_MSG_REQUEST_ACTIVE >> 8), 8, 0, 0, 0};
  EXPECT_EQ(server.receive(expected.size()), expected);
  // Becomes true if any log line mentions the unknown type, wherever it stands among the others.
  bool logged = false;
  for (const auto& line : host.game().logLines)
    logged |= line.find("unknown type") != std::string::npos;
  EXPECT_TRUE(logged);
  // Dropping a record must not cost the connection.
  EXPECT_TRUE(host.net().connected());
}
