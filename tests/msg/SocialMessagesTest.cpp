/*
 * Hand-written reply bodies go in and decoded values come out: a test fills a WireWriter in wire
 * order, wraps it with replyMessage, decodes it with msg::read_buffer and compares the value and
 * its `complete` flag. The three helpers write stretches that several replies share. Two kinds of
 * list are covered: fixed blocks, where all slots are on the wire and the count just trims the
 * result, and mail info, where the count sets how many entries follow. The last test runs the
 * other way and compares what requests write with expected bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "msg/MessageBytes.h"
#include "src/Msg/SocialMessages.h"

namespace {

// Takes 11 bytes: 1 + 2 + 4 + 4. The nonzero Reserved makes a reader that takes too few bytes
// visible, because its leftover bytes would land in the next field.
void rewardBytes(WireWriter& w, uint8_t type, uint16_t baseId, uint32_t num) {
  w.u8(type);
  w.u16(baseId);
  w.u32(num);
  w.u32(0xAABBCCDD);  // Reserved
}

// `slots` ids on the wire, 1 + first, 2 + first ...
void idBlock(WireWriter& w, int slots, int64_t first) {
  // The block starts at `first` itself: from 200 the ids run 200, 201 and on to 200 + slots - 1.
  // Callers pass the full capacity here, not the count they announce.
  for (int i = 0; i < slots; ++i) w.i64(first + i);
}

// A mail-info entry: body, no sender id.
void mailInfoBytes(WireWriter& w, uint32_t index) {
  // Index, time, title and body all derive from `index`, so an entry read at the wrong offset or
  // in the wrong order shows. Index 3 gives time 1600000003, "Title 3" and "Body 3".
  w.u32(index);
  w.i64(1600000000 + index);
  w.str("System", MAX_NAME);
  w.str("Title " + std::to_string(index), MAX_MAIL_TITLE);
  w.str("Body " + std::to_string(index), MAX_MAIL_CONTENT);
  w.str("1,2,3", MAX_MAIL_DATA);
  w.u8(2);
}

}  // namespace

// The three id blocks are written at full capacity in each case, so the body has the same length
// whatever the counts say. A count decides how many ids are kept, not how many are read.
TEST(SocialMessages, FriendStateReadsEveryArrayWholeAndKeepsItsCount) {
  Harness h;
  struct Case {
    uint8_t friendLen, giftLen, waitLen;
    size_t friends, gifts, waits;
  };
  // Three differing small counts show a mix-up between the lists. The 255 case expects each list
  // to stop at its capacity, not at the announced count.
  for (Case c : {Case{0, 0, 0, 0, 0, 0}, Case{2, 1, 3, 2, 1, 3},
                 Case{255, 255, 255, size_t(MAX_FRIEND_NUM), size_t(MAX_FRIEND_GIVING_NUM),
                      size_t(MAX_FRIEND_WAIT_NUM)}}) {
    // The cases share the same assertion lines, so the trace tells which one failed.
    SCOPED_TRACE(int(c.friendLen));
    WireWriter w;
    w.u32(120);  // Friend_Value
    // This byte is not compared by itself, but a reader that skipped it would read Gift_Max and
    // all that follows one byte off.
    w.u8(0);
    w.u32(500);  // Gift_Max
    // The two rewards differ in each field but Reserved, so swapping Gift_Reward and Gift fails
    // the checks on BaseID and Type.
    rewardBytes(w, 3, 0x0102, 50);
    rewardBytes(w, 1, 0x0304, 5);
    w.u8(c.friendLen);
    idBlock(w, MAX_FRIEND_NUM, 100);
    w.u8(c.giftLen);
    idBlock(w, MAX_FRIEND_GIVING_NUM, 200);
    w.u8(c.waitLen);
    idBlock(w, MAX_FRIEND_WAIT_NUM, 300);
    auto state =
        msg::read_buffer<Msg_Resp_Player_Data_Friend>(replyMessage(_MSG_RESP_PLAYER_DATA_FRIEND, w));
    ASSERT_TRUE(state.complete);
    EXPECT_EQ(state.value.Friend_Value, 120u);
    EXPECT_EQ(state.value.Gift_Max, 500u);
    EXPECT_EQ(state.value.Gift_Reward.BaseID, 0x0102);
    EXPECT_EQ(state.value.Gift_Reward.Num, 50u);
    EXPECT_EQ(state.value.Gift.Type, 1);
    EXPECT_EQ(state.value.Gift.Reserved, 0xAABBCCDDu);
    // The sizes are asserted, not just expected, because front() and back() below need the lists
    // to hold what the case promises.
    ASSERT_EQ(state.value.Friends.size(), c.friends);
    ASSERT_EQ(state.value.Friends_Gift.size(), c.gifts);
    ASSERT_EQ(state.value.FriendsWait.size(), c.waits);
    // Each list starts at its own block, whatever the counts before it.
    if (c.gifts > 0) {
      // With a friend count of 2 this is still 200 only if the reader passed over the unused
      // friend slots as well.
      EXPECT_EQ(state.value.Friends_Gift.front(), 200);
    }
    if (c.waits > 0) {
      // For three waiting ids the last is 300 + 3 - 1 = 302.
      EXPECT_EQ(state.value.FriendsWait.back(), 300 + int64_t(c.waits) - 1);
    }
  }
}

// Both replies hold a full 11-byte reward after their leading fields. A refusal, told by user id
// 0, does not shorten the message, so the reader must not stop at the zero.
TEST(SocialMessages, GiftRepliesCarryTheWholeRewardInPlace) {
  Harness h;
  WireWriter refused;
  refused.i64(0);  // the gift was refused
  rewardBytes(refused, 1, 0x0304, 5);
  auto gift = msg::read_buffer<Msg_Resp_Friend_Gift>(replyMessage(_MSG_RESP_FRIEND_GIFT, refused));
  EXPECT_TRUE(gift.complete);
  EXPECT_EQ(gift.value.UserID, 0);
  EXPECT_EQ(gift.value.Gift.Num, 5u);
  EXPECT_EQ(gift.value.Gift.Reserved, 0xAABBCCDDu);

  WireWriter claimed;
  // The leading byte has no check of its own; Value and the reward come out right only if it is
  // consumed.
  claimed.u8(0);
  claimed.u32(20);  // Value
  rewardBytes(claimed, 4, 0x0506, 2);
  auto reward =
      msg::read_buffer<Msg_Resp_Friend_Gift_Reward>(replyMessage(_MSG_RESP_FRIEND_GIFT_REWARD, claimed));
  EXPECT_TRUE(reward.complete);
  EXPECT_EQ(reward.value.Value, 20u);
  EXPECT_EQ(reward.value.Reward.Type, 4);
  EXPECT_EQ(reward.value.Reward.BaseID, 0x0506);
}

// The same kind of byte is signed in one message and unsigned in another. 0xFF has to become -1 as
// the channel of a chat line and 0xFE has to become -2 as a send result, while the record keeps
// 0xF0 as 240.
TEST(SocialMessages, ChatLineChannelAndSendResultAreSigned) {
  Harness h;
  WireWriter line;
  line.u8(0xFF);  // ChatType
  line.i64(31);
  line.str("Jana", MAX_NAME);
  line.str("hello", MAX_CHAT_MESSAGE);
  line.u8(6);
  auto chat = msg::read_buffer<Msg_Resp_Chat>(replyMessage(_MSG_RESP_CHAT, line));
  EXPECT_TRUE(chat.complete);
  EXPECT_EQ(chat.value.ChatType, -1);
  EXPECT_EQ(chat.value.SrcUserID, 31);
  EXPECT_EQ(chat.value.SrcName, "Jana");
  EXPECT_EQ(chat.value.Chat, "hello");
  EXPECT_EQ(chat.value.PictureIdx, 6);

  WireWriter result;
  result.u8(0xFE);
  auto sent = msg::read_buffer<Msg_Resp_ChatSendResult>(replyMessage(_MSG_RESP_CHAT_SEND_RESUTL, result));
  EXPECT_EQ(sent.value.Ret, -2);

  // The chat record's channel column is unsigned.
  WireWriter record;
  record.u8(2);  // Len
  // The record is laid out by column: all channels, then all sender ids, all names and all texts.
  // Writing it line by line would put the first sender id where the second channel belongs.
  for (int i = 0; i < Msg_Resp_Chat_Record::kLines; ++i) record.u8(uint8_t(0xF0 + i));
  for (int i = 0; i < Msg_Resp_Chat_Record::kLines; ++i) record.i64(40 + i);
  for (int i = 0; i < Msg_Resp_Chat_Record::kLines; ++i) record.str("N" + std::to_string(i), MAX_NAME);
  for (int i = 0; i < Msg_Resp_Chat_Record::kLines; ++i) record.str("L" + std::to_string(i), MAX_CHAT_MESSAGE);
  auto lines = msg::read_buffer<Msg_Resp_Chat_Record>(replyMessage(_MSG_RESP_CHAT_RECORD, record));
  ASSERT_TRUE(lines.complete);
  // Read as signed, 0xF0 would be -16 and this comparison would fail.
  EXPECT_EQ(lines.value.ChatType, (std::vector<uint8_t>{0xF0, 0xF1}));
  EXPECT_EQ(lines.value.SrcUserID, (std::vector<int64_t>{40, 41}));
  EXPECT_EQ(lines.value.SrcName, (std::vector<std::string>{"N0", "N1"}));
  EXPECT_EQ(lines.value.Chat, (std::vector<std::string>{"L0", "L1"}));
}

// Neighbouring fields mostly get different values, so two of the same width that trade places are
// noticed.
TEST(SocialMessages, FriendshipBattleAndNoticeMessagesReadInWireOrder) {
  Harness h;
  WireWriter add;
  // Eight different bytes reveal a wrong byte order or an id cut to 32 bits.
  add.i64(0x0102030405060708);
  add.u8(2);  // Type
  add.i64(55);
  add.str("Tomas", MAX_NAME);
  add.str("come on", MAX_FRIENDSHIP_BATTLE_MESSAGE);
  add.u32(3100);
  add.u8(3);
  auto open = msg::read_buffer<Msg_Resp_FriendshipBattleAdd>(replyMessage(_MSG_RESP_FRIENDSHIP_BATTLE_ADD, add));
  EXPECT_TRUE(open.complete);
  EXPECT_EQ(open.value.FriendShipBattleID, 0x0102030405060708);
  EXPECT_EQ(open.value.Type, 2);
  EXPECT_EQ(open.value.SrcName, "Tomas");
  EXPECT_EQ(open.value.Talk, "come on");
  EXPECT_EQ(open.value.SrcMedal, 3100u);
  EXPECT_EQ(open.value.SrcPost, 3);

  WireWriter update;
  update.i64(9);
  update.str("Greta", MAX_NAME);
  update.u8(1);  // State
  update.u8(2);  // SmallScore
  update.u8(0);  // BigScore
  auto changed = msg::read_buffer<Msg_Resp_FriendshipBattleUpdate>(
      replyMessage(_MSG_RESP_FRIENDSHIP_BATTLE_UPDATE, update));
  EXPECT_TRUE(changed.complete);
  EXPECT_EQ(changed.value.DestName, "Greta");
  EXPECT_EQ(changed.value.State, 1);
  EXPECT_EQ(changed.value.SmallScore, 2);

  WireWriter notice;
  notice.str("", MAX_NOTICE_LEN);
  notice.u8(1);       // Times
  // 50123 lies above 32767, so a signed 16-bit read would give -15413.
  notice.u16(50123);  // MessageID
  notice.u8(10);      // MessageType
  notice.u16(7);      // MessageBaseID
  notice.u32(4);      // MessageNum
  notice.str("Sina", MAX_NAME);
  auto told = msg::read_buffer<Msg_Resp_SendNotice>(replyMessage(_MSG_RESP_SEND_NOTICE, notice));
  EXPECT_TRUE(told.complete);
  EXPECT_EQ(told.value.Content, "");
  EXPECT_EQ(told.value.MessageID, 50123);
  EXPECT_EQ(told.value.MessageType, 10);
  EXPECT_EQ(told.value.MessageNum, 4u);
  // The name comes last, so it is right only if the empty text and the five numbers before it took
  // up their proper width.
  EXPECT_EQ(told.value.Name, "Sina");
}

// The two mail layouts differ by the text between title and data. A list entry read with the full
// layout would take its data for the text.
TEST(SocialMessages, MailListEntriesHaveNoBodyAndFullMailHasOne) {
  Harness h;
  WireWriter list;
  list.u8(1);
  // All MAX_MAIL_NUM entries are written although the count says 1; the reader has to consume the
  // rest and keep the first.
  for (int i = 0; i < MAX_MAIL_NUM; ++i) {
    list.u32(uint32_t(10 + i));
    list.i64(1600000000);
    // The other entries carry sender 77, so the check for 0 also shows that the kept entry is the
    // first one.
    list.i64(i == 0 ? 0 : 77);  // SrcUserID: 0 is a system mail
    list.str("System", MAX_NAME);
    list.str("Welcome", MAX_MAIL_TITLE);
    list.str("1,2,3", MAX_MAIL_DATA);
    list.u8(0);
  }
  auto mails = msg::read_buffer<Msg_Resp_Mail_List>(replyMessage(_MSG_RESP_MAIL_LIST, list));
  ASSERT_TRUE(mails.complete);
  ASSERT_EQ(mails.value.BaseDBs.size(), 1u);
  EXPECT_EQ(mails.value.BaseDBs[0].Index, 10u);
  EXPECT_EQ(mails.value.BaseDBs[0].SrcUserID, 0);
  EXPECT_EQ(mails.value.BaseDBs[0].Title, "Welcome");
  EXPECT_EQ(mails.value.BaseDBs[0].Data, "1,2,3");

  WireWriter full;
  full.u32(10);
  full.i64(1600000000);
  full.i64(77);
  full.str("Anton", MAX_NAME);
  full.str("Gift", MAX_MAIL_TITLE);
  full.str("For you", MAX_MAIL_CONTENT);
  full.str("4,5,6", MAX_MAIL_DATA);
  full.u8(1);
  auto mail = msg::read_buffer<Msg_Resp_Mail_DB>(replyMessage(_MSG_RESP_MAIL_DB, full));
  ASSERT_TRUE(mail.complete);
  EXPECT_EQ(mail.value.MailDB.SrcUserID, 77);
  EXPECT_EQ(mail.value.MailDB.Content, "For you");
  // Data and Flag come after the text and would be wrong if Content were left out.
  EXPECT_EQ(mail.value.MailDB.Data, "4,5,6");
  EXPECT_EQ(mail.value.MailDB.Flag, 1);
}

// Here the entries are not padded to a capacity. With a count of 0 the body is two bytes long and
// still complete, so a reader that expected a fixed block would wrongly report it as cut short.
TEST(SocialMessages, MailInfoReadsExactlyItsCountOfEntries) {
  Harness h;
  WireWriter none;
  none.u8(1);  // End
  none.u8(0);  // Len: the message ends here
  auto empty = msg::read_buffer<Msg_Resp_MailInfo>(replyMessage(_MSG_RESP_MAIL_INFO, none));
  EXPECT_TRUE(empty.complete);
  EXPECT_TRUE(empty.value.MailDBs.empty());

  WireWriter three;
  three.u8(0);
  three.u8(3);
  // Indexes start at 1, so the entry at position 2 is the one built from 3.
  for (uint32_t i = 1; i <= 3; ++i) mailInfoBytes(three, i);
  auto read = msg::read_buffer<Msg_Resp_MailInfo>(replyMessage(_MSG_RESP_MAIL_INFO, three));
  ASSERT_TRUE(read.complete);
  ASSERT_EQ(read.value.MailDBs.size(), 3u);
  EXPECT_EQ(read.value.MailDBs[2].Index, 3u);
  EXPECT_EQ(read.value.MailDBs[2].Time, 1600000003);
  EXPECT_EQ(read.value.MailDBs[2].SrcName, "System");
  EXPECT_EQ(read.value.MailDBs[2].Content, "Body 3");
  EXPECT_EQ(read.value.MailDBs[2].Flag, 2);
}

// A count is a claim the bytes may not back. The reader has to stop at the end of the message,
// report it as incomplete and still hand over the entries it read whole.
TEST(SocialMessages, MailInfoCountBeyondTheMessageIsIncompleteAndKeepsOnlyWholeEntries) {
  Harness h;
  WireWriter w;
  w.u8(0);
  w.u8(255);  // claims far more entries than the message holds
  mailInfoBytes(w, 1);
  mailInfoBytes(w, 2);
  // An entry opens with a four-byte index, so one byte is not enough even for its first field.
  w.u8(9);  // a stray byte: the third entry is cut short
  auto read = msg::read_buffer<Msg_Resp_MailInfo>(replyMessage(_MSG_RESP_MAIL_INFO, w));
  EXPECT_FALSE(read.complete);
  // Two entries, not three: the one that was cut short must not appear half filled.
  ASSERT_EQ(read.value.MailDBs.size(), 2u);
  EXPECT_EQ(read.value.MailDBs[1].Title, "Title 2");
}

// Each row gives a label, the call that sends, the expected message id, the expected field bytes
// and the expected flag. The flag differs between request types, so it is listed per row.
TEST(SocialMessages, RequestsWriteTheirFieldsAndFlags) {
  Harness h;
  expectRequests(h, {
      {"friend add", [] { msg::write_buffer(Msg_Request_Friend_Add{.UserID = 3, .Name = "Ulla"}); },
       _MSG_REQUEST_FRIEND_ADD,
       bytesOf([](WireWriter& w) {
         // These bytes are the fields alone; the message id has its own place in the row.
         w.i64(3);
         w.str("Ulla", MAX_NAME);
       }),
       true},
      {"friend gift reward", [] { msg::write_buffer(Msg_Request_Friend_Gift_Reward{}); },
       _MSG_REQUEST_FRIEND_GIFT_REWARD, {}, true},
      {"challenge",
       [] {
         msg::write_buffer(Msg_Request_FriendshipBattleApply{.Type = 1, .UserID = 0, .Talk = "duel?"});
       },
       _MSG_REQUEST_FRIENDSHIP_BATTLE_APPLY,
       bytesOf([](WireWriter& w) {
         w.u8(1);
         // A zero user id is still written at its full eight bytes, which keeps the text after it
         // in place.
         w.i64(0);
         w.str("duel?", MAX_FRIENDSHIP_BATTLE_MESSAGE);
       }),
       false},
      {"take a challenge up",
       [] { msg::write_buffer(Msg_Request_FriendshipBattle{.UserID = 4, .FriendShipBattleID = 8}); },
       _MSG_REQUEST_FRIENDSHIP_BATTLE,
       bytesOf([](WireWriter& w) {
         w.i64(4);
         w.i64(8);
       }),
       false},
      {"chat", [] { msg::write_buffer(Msg_Request_Chat{.Type = 2, .UserID = 12, .Chat = "hi"}); },
       _MSG_REQUEST_CHAT,
       bytesOf([](WireWriter& w) {
         w.u8(2);
         w.i64(12);
         w.str("hi", MAX_CHAT_MESSAGE);
       }),
       true},
      {"mail text", [] { msg::write_buffer(Msg_Request_Mail_DB{.MailIdx = 0x01020304}); },
       _MSG_REQUEST_MAIL_DB, bytesOf([](WireWriter& w) { w.u32(0x01020304); }), false},
      {"mail delete", [] { msg::write_buffer(Msg_Request_Mail_Del{.Index = 6}); }, _MSG_REQUEST_MAIL_DEL,
       bytesOf([](WireWriter& w) { w.u32(6); }), true},
  });
}
