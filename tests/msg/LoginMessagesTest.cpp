/*
 * Checks the login messages byte by byte, in both directions. Requests are sent with
 * msg::write_buffer and the payload recorded by the harness is compared with one put together by
 * hand in a WireWriter, so a wrong field order, width or padding shows as a difference. Replies
 * are put together the same way, framed with replyFrame and decoded with msg::read_buffer, which
 * gives the value and whether the message was complete. Every test creates its Harness before it
 * sends, reads or changes a global.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Replies.h"
#include "host/Globals.h"
#include "src/Msg/LoginMessages.h"
#include "support/Harness.h"

namespace {

// The head of a request as the server expects it: message id, then the sequence id unless the
// request goes without.
WireWriter head(uint16_t id, bool withSequenceId) {
  // The sequence id is fixed at 1, so the result matches only the first request after
  // resetSeqID(). With it the fields start at byte 6, without it at byte 2.
  WireWriter w;
  w.u16(id);
  if (withSequenceId) w.i32(1);
  return w;
}

// A row holds callables and not finished data, so the send happens inside the loop, after the
// counters are reset, and not while the table is being built. The flag is recorded beside the
// payload and is not part of its bytes.
struct RequestCase {
  const char* name;
  std::function<void()> send;
  std::function<WireWriter()> expected;
  bool flag;
};

}  // namespace

TEST(LoginMessages, EveryRequestGoesOutInItsFrame) {
  Harness h;
  const std::vector<RequestCase> cases = {
      // To the list server and the first message to the game server: the first field follows
      // the message id at once.
      {"EnterGame",
       [] {
         // All eight bytes of Time differ, so a swapped byte order or a cut to 32 bits cannot pass
         // unnoticed.
         msg::write_buffer(MSG_Request_EnterGame{.Device = "dev-1",
                                                 .Time = 0x0102030405060708,
                                                 .ValidateCode = "c0de",
                                                 .AppChannel = "store"});
       },
       [] {
         auto w = head(_MSG_REQUEST_ENTER_GAME, false);
         // Strings have a fixed width on the wire: the second argument is the field's length, and
         // "dev-1" still takes up MAX_DEVICE bytes.
         w.str("dev-1", MAX_DEVICE);
         w.i64(0x0102030405060708);
         w.str("c0de", VALIDATECODE_LENTH);
         w.str("store", MAX_CHANNEL);
         return w;
       },
       false},
      {"ListServerInfoAll",
       [] {
         msg::write_buffer(Msg_Request_List_ServerInfo_all{
             .Platform = 2, .Version = "1.4.0", .AccountID = "acc"});
       },
       [] {
         auto w = head(_MSG_REQUEST_LIST_SERVERINFO_ALL, false);
         w.u8(2);
         w.str("1.4.0", MAX_VERSION);
         w.str("acc", MAX_PLATFORM_USER);
         return w;
       },
       false},
      {"ListServerInfoPlayer",
       [] { msg::write_buffer(Msg_Request_List_Serverinfo_Player{.Device = "dev-1"}); },
       [] {
         auto w = head(_MSG_REQUEST_LIST_SERVERINFO_PLAYER, false);
         w.str("dev-1", MAX_DEVICE);
         return w;
       },
       true},
      {"PlatformBindCheck",
       [] { msg::write_buffer(Msg_Request_Platform_Bind_Check{.PlatForm_Device = "gc:1"}); },
       [] {
         auto w = head(_MSG_REQUEST_PLATFORM_BIND_CHECK, false);
         w.str("gc:1", MAX_PLATFORM_DEVICE);
         return w;
       },
       true},
      // In game, with the sequence id.
      {"AccountBind",
       [] { msg::write_buffer(Msg_Request_Account_Bind{.PlatForm_Device = "gc:1"}); },
       [] {
         auto w = head(_MSG_REQUEST_ACCOUNT_BIND, true);
         w.str("gc:1", MAX_PLATFORM_DEVICE);
         return w;
       },
       true},
      {"SetName", [] { msg::write_buffer(Msg_Request_SetName{.Name = "Arthur"}); },
       [] {
         auto w = head(_MSG_REQUEST_SET_NAME, true);
         w.str("Arthur", MAX_NAME);
         return w;
       },
       false},
      {"SetPlayerPicture", [] { msg::write_buffer(Msg_Request_SetPlayerPicTure{.idx = 33}); },
       [] {
         auto w = head(_MSG_REQUEST_SET_PALYER_PICTURE, true);
         w.u8(33);
         return w;
       },
       true},
      {"SetAntiAddiction",
       [] {
         msg::write_buffer(
             Msg_Request_SetAntiAddiction{.Name = "Li", .IdentityCard = "110105491231002"});
       },
       [] {
         auto w = head(_MSG_REQUEST_SET_ANTI_ADDICTION, true);
         w.str("Li", MAX_NAME);
         // The width is the literal 18 here, so the 15 characters of the sample leave three bytes
         // of padding.
         w.str("110105491231002", 18);
         return w;
       },
       false},
      {"PlayerGuide", [] { msg::write_buffer(Msg_Request_PlayerGuide{.Guide = 0b1011}); },
       [] {
         auto w = head(_MSG_REQUEST_PLAYER_GUIDE, true);
         w.u32(0b1011);
         // The request sets Guide alone, yet a second 32-bit field follows it and goes out as
         // zero.
         w.u32(0);
         return w;
       },
       true},
      {"PlayerSkipGuide",
       [] { msg::write_buffer(Msg_Request_PlayerSkipGuide{.SkipType = 2, .Guide = 0xFFFFF}); },
       [] {
         // This literal is the id in use as long as the globals define no
         // _MSG_REQUEST_PLAYER_SKIP_GUIDE.
         auto w = head(10151, true);
         w.u8(2);
         w.u32(0xFFFFF);
         w.u32(0);
         return w;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets are needed for each row. Without clearSent() the count below would include the
    // earlier rows, and without resetSeqID() a later in-game row would not carry the sequence id 1
    // that head() writes.
    h.net().clearSent();
    h.net().resetSeqID();
    c.send();
    // An ASSERT, because the next lines index the first entry; a row that sends nothing ends the
    // whole test.
    ASSERT_EQ(h.net().sent().size(), 1u);
    EXPECT_EQ(h.net().sent()[0].payload, c.expected().bytes());
    EXPECT_EQ(h.net().sent()[0].flag, c.flag);
  }
}

TEST(LoginMessages, ListLoginWithFourFieldsSetSendsTheOthersEmptyAtFullLength) {
  Harness h;
  msg::write_buffer(Msg_Request_List_Login{
      .PlatformType = 3, .AccountID = "p-42", .LoginChannel = "lc", .AppChannel = "ac"});
  ASSERT_EQ(h.net().sent().size(), 1u);
  auto expected = head(_MSG_REQUEST_LIST_LOGIN, false);
  expected.u8(3);
  expected.str("p-42", MAX_PLATFORM_USER);
  expected.str("lc", MAX_CHANNEL);
  expected.str("ac", MAX_CHANNEL);
  // Two version fields, the UDID and the platform token were not set. As they are all zeros, the
  // comparison fixes their total length but not their order.
  const size_t emptyTail = 2 * MAX_VERSION + MAX_UDID + MAX_PLATFORM_TOKEN;
  std::vector<uint8_t> bytes = expected.take();
  bytes.insert(bytes.end(), emptyTail, 0);
  EXPECT_EQ(h.net().sent()[0].payload, bytes);
  EXPECT_FALSE(h.net().sent()[0].flag);
}

// The ids are looked up at the time of use, so the same call gives 10152 before the global is set
// and 4712 after it. The defaults therefore have to be checked first.
TEST(LoginMessages, SkipGuideIdsAreTheHostsWhenItDefinesThem) {
  Harness h;
  EXPECT_EQ(msg::messageId<Msg_Request_PlayerSkipGuide>(), 10151);
  EXPECT_EQ(msg::messageId<Msg_Resp_PlayerSkipGuide>(), 10152);
  globals().setValue("_MSG_REQUEST_PLAYER_SKIP_GUIDE", 4711);
  globals().setValue("_MSG_RESP_PLAYER_SKIP_GUIDE", 4712);
  EXPECT_EQ(msg::messageId<Msg_Resp_PlayerSkipGuide>(), 4712);
  // Sending has to go through the same lookup: the frame carries 4711 and not 10151.
  msg::write_buffer(Msg_Request_PlayerSkipGuide{.SkipType = 1});
  ASSERT_EQ(h.net().sent().size(), 1u);
  EXPECT_EQ(h.net().sent()[0].id(), 4711);
}

TEST(LoginMessages, ListServerRepliesDecode) {
  Harness h;
  WireWriter login;
  login.u8(0);
  login.str("acc-9", MAX_PLATFORM_USER);
  // Session is found only if AccountID was read at its full width, although "acc-9" fills just
  // five characters of it.
  login.str("session", SESSIONKEY_LENGTH);
  auto reply =
      msg::read_buffer<Msg_Resp_List_Login>(replyFrame(_MSG_RESP_LIST_LOGIN, login.bytes()));
  EXPECT_TRUE(reply.complete);
  EXPECT_EQ(reply.value.Ret, 0);
  EXPECT_EQ(reply.value.AccountID, "acc-9");
  EXPECT_EQ(reply.value.Session, "session");

  // History: two valid entries of the fixed ten; the names follow all ten entries.
  WireWriter history;
  // End comes first and is 1, then Len, the number of valid entries, which is 2.
  history.u8(1);
  history.u8(2);
  // All entries get distinct values, also those past Len, so reading the wrong one is noticed:
  // entry 1 has ID 31 and VIP level 11.
  for (int i = 0; i < MAX_MSG_SERVER_HISTORYINFO_NUM; ++i) {
    history.u16(uint16_t(30 + i));
    history.str("entry" + std::to_string(i), MAX_NAME);
    history.u8(uint8_t(i));
    history.u8(uint8_t(10 + i));
  }
  // The decoder reaches "Server 0" only if it steps over the entries 2 to 9 that it does not
  // store.
  for (int i = 0; i < MAX_MSG_SERVER_HISTORYINFO_NUM; ++i)
    history.str("Server " + std::to_string(i), MAX_NAME);
  auto servers = msg::read_buffer<Msg_Resp_List_Serverinfo_Player>(
      replyFrame(_MSG_RESP_LIST_SERVERINFO_PLAYER, history.bytes()));
  EXPECT_TRUE(servers.complete);
  EXPECT_EQ(servers.value.End, 1);
  ASSERT_EQ(servers.value.HistoryInfo.size(), 2u);
  EXPECT_EQ(servers.value.HistoryInfo[1].ID, 31);
  EXPECT_EQ(servers.value.HistoryInfo[1].Name, "entry1");
  EXPECT_EQ(servers.value.HistoryInfo[1].VipLvl, 11);
  // Len limits the names as well as the entries, so two of the ten remain.
  EXPECT_EQ(servers.value.SrvName, (std::vector<std::string>{"Server 0", "Server 1"}));
}

// Len shortens what is stored, never what is on the wire. The reply is encoded from an empty
// object here, so the writer has to fill up the unused entries and names itself.
TEST(LoginMessages, EmptyHistoryStillReadsEveryEntryAndName) {
  Harness h;
  Msg_Resp_List_Serverinfo_Player sent{.End = 1, .Len = 0};
  Message whole = encodedReply(sent);
  // End, Len, ten entries of ID, name, level and VIP level, ten names.
  const size_t body = 2 + MAX_MSG_SERVER_HISTORYINFO_NUM * (2 + MAX_NAME + 1 + 1) +
                      MAX_MSG_SERVER_HISTORYINFO_NUM * MAX_NAME;
  // The 4 bytes in front are the frame length and the message id. With ten entries the body is 2 +
  // 10 * (4 + MAX_NAME) + 10 * MAX_NAME bytes.
  ASSERT_EQ(whole.bytes.size(), 4 + body);
  auto decoded = msg::read_buffer<Msg_Resp_List_Serverinfo_Player>(whole);
  EXPECT_TRUE(decoded.complete);
  EXPECT_TRUE(decoded.value.HistoryInfo.empty());
  EXPECT_TRUE(decoded.value.SrvName.empty());
  // The last name is still read: without its last byte the message is short.
  Message cut = whole;
  cut.bytes.pop_back();
  EXPECT_FALSE(msg::read_buffer<Msg_Resp_List_Serverinfo_Player>(cut).complete);
}

TEST(LoginMessages, AccountRepliesDecode) {
  Harness h;
  WireWriter check;
  check.str("gc:77", MAX_PLATFORM_DEVICE);
  check.str("7-player", MAX_DEVICE);
  auto bound = msg::read_buffer<Msg_Resp_Platform_Bind_Check>(
      replyFrame(_MSG_RESP_PLATFORM_BIND_CHECK, check.bytes()));
  EXPECT_TRUE(bound.complete);
  EXPECT_EQ(bound.value.PlatForm_Device, "gc:77");
  EXPECT_EQ(bound.value.Device, "7-player");

  // The body is a single byte. The value 255 shows that Ret is read unsigned; a signed byte would
  // give -1.
  auto bind = msg::read_buffer<Msg_Resp_Account_Bind>(replyFrame(_MSG_RESP_ACCOUNT_BIND, {255}));
  EXPECT_TRUE(bind.complete);
  EXPECT_EQ(bind.value.Ret, 255);

  WireWriter name;
  name.u8(2);
  name.str("Merlin", MAX_NAME);
  auto named = msg::read_buffer<Msg_Resp_SetName>(replyFrame(_MSG_RESP_SET_NAME, name.bytes()));
  EXPECT_TRUE(named.complete);
  EXPECT_EQ(named.value.Ret, 2);
  EXPECT_EQ(named.value.Name, "Merlin");

  // Two one-byte fields, of which State is the second: it must come out as 3 and not as the 0 in
  // front of it.
  auto anti =
      msg::read_buffer<Msg_Resp_SetAntiAddiction>(replyFrame(_MSG_RESP_SET_ANTI_ADDICTION, {0, 3}));
  EXPECT_TRUE(anti.complete);
  EXPECT_EQ(anti.value.State, 3);
}

TEST(LoginMessages, GameRepliesDecode) {
  Harness h;
  auto error =
      msg::read_buffer<Msg_Resp_EnterGameError>(replyFrame(_MSG_RESP_ENTER_GAME_ERROR, {5}));
  EXPECT_TRUE(error.complete);
  EXPECT_EQ(error.value.Error, 5);

  // A result byte stands in front of SkipType. The values 0, 2, 0xFFFFF and 7 all differ, so a
  // field read from its neighbour's place is caught.
  WireWriter skip;
  skip.u8(0);
  skip.u8(2);
  skip.u32(0xFFFFF);
  skip.u32(7);
  auto skipped = msg::read_buffer<Msg_Resp_PlayerSkipGuide>(replyFrame(10152, skip.bytes()));
  EXPECT_TRUE(skipped.complete);
  EXPECT_EQ(skipped.value.SkipType, 2);
  EXPECT_EQ(skipped.value.Guide, 0xFFFFFu);
  EXPECT_EQ(skipped.value.GuideSub, 7u);
}
