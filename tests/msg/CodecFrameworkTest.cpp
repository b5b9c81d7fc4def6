/*
 * Sends made-up messages through the message codec and checks the bytes and the decoded values.
 * One templated fields list per message drives both writing and reading, so its order is the wire
 * order. The request goes through write_buffer to the harness's net, while the reply is framed by
 * replyOf and decoded by read_buffer.
 */
#include <gtest/gtest.h>

#include "src/Msg/Codec.h"
#include "support/Harness.h"

namespace {

// A made-up request and reply that use every shape of the framework.
struct Msg_Request_Sample {
  static constexpr std::string_view kName = "Msg_Request_Sample";
  static constexpr uint16_t kId = 0x0102;
  uint8_t Kind{};
  std::string Name;
  uint8_t Len{};
  std::vector<uint16_t> Ids;
  template <class V>
  void fields(V& v) {
    v(Kind);
    v.str(Name, 6);
    v(Len);
    // Three slots go out whatever Len says: one id, 0x0A0B, becomes 0B 0A and four zero bytes.
    v.array(Ids, 3, Len);
  }
};

struct Msg_Resp_Sample {
  static constexpr uint16_t kId = 0x0103;
  struct Entry {
    uint32_t ID{};
    int64_t Time{};
  };
  uint8_t Len{};
  std::vector<Entry> Entries;
  std::vector<uint16_t> Nonzero;
  uint32_t Tail{};
  template <class V>
  void fields(V& v) {
    v(Len);
    // Entry has no fields list of its own, so the lambda gives its wire order.
    v.array(Entries, 3, Len, [](auto& v, Entry& e) {
      v(e.ID);
      v(e.Time);
    });
    // All four slots are consumed but only matching ones are kept, so {0, 5, 0, 6} reads back as
    // {5, 6}.
    v.filtered(Nonzero, 4, [](uint16_t id) { return id != 0; });
    // No member holds this value; reading and writing must agree on its width for Tail to land
    // right.
    v.template skip<int32_t>();
    v(Tail);
  }
};

Message replyOf(const Msg_Resp_Sample& reply) {
  WireWriter w;
  msg::write_fields(reply, w);
  return {Msg_Resp_Sample::kId, makeFrame(Msg_Resp_Sample::kId, w.bytes()), {}};
}

}  // namespace

TEST(CodecFramework, RequestWritesIdSequenceIdFieldsAndPadsTheArray) {
  Harness h;
  h.net().resetSeqID();
  msg::write_buffer(Msg_Request_Sample{.Kind = 7, .Name = "ab", .Len = 1, .Ids = {0x0A0B}});
  ASSERT_EQ(h.net().sent().size(), 1u);
  const std::vector<uint8_t> expected = {0x02, 0x01,             // message id
                                         1,    0,    0,    0,    // sequence id
                                         7,                      // Kind
                                         'a',  'b',  0,    0, 0, 0,  // Name, 6 bytes
                                         1,                      // Len
                                         0x0B, 0x0A, 0,    0, 0, 0};  // 3 ids, zeros after
  EXPECT_EQ(h.net().sent()[0].payload, expected);
  EXPECT_FALSE(h.net().sent()[0].flag);
}

TEST(CodecFramework, CountedArrayReadsAllEntriesAndKeepsTheFirstCount) {
  Harness h;
  struct Case {
    uint8_t len;
    size_t stored;
  };
  // Count 9 exceeds the three slots on the wire, so it is capped at 3 instead of reading into
  // Nonzero.
  for (Case c : {Case{0, 0}, Case{2, 2}, Case{9, 3}}) {
    Msg_Resp_Sample reply{.Len = c.len,
                          .Entries = {{1, 10}, {2, 20}, {3, 30}},
                          .Nonzero = {0, 5, 0, 6},
                          .Tail = 0xDEADBEEF};
    auto decoded = msg::read_buffer<Msg_Resp_Sample>(replyOf(reply));
    EXPECT_TRUE(decoded.complete);
    ASSERT_EQ(decoded.value.Entries.size(), c.stored) << int(c.len);
    if (c.stored > 1) {
      EXPECT_EQ(decoded.value.Entries[1].Time, 20);
    }
    // The fields behind the array land right whatever the count.
    EXPECT_EQ(decoded.value.Nonzero, (std::vector<uint16_t>{5, 6}));
    EXPECT_EQ(decoded.value.Tail, 0xDEADBEEFu);
  }
}

TEST(CodecFramework, ShortMessageIsIncompleteAndDecodedObjectsAreIndependent) {
  Harness h;
  Message whole = replyOf({.Len = 1, .Entries = {{4, 40}}, .Tail = 9});
  auto first = msg::read_buffer<Msg_Resp_Sample>(whole);
  Message cut = whole;
  // Tail loses its last byte. The low byte, 9, is still there, so a Tail of 0 shows that no
  // partial value is stored.
  cut.bytes.resize(cut.bytes.size() - 1);
  auto second = msg::read_buffer<Msg_Resp_Sample>(cut);
  EXPECT_TRUE(first.complete);
  EXPECT_FALSE(second.complete);
  EXPECT_EQ(second.value.Tail, 0u);
  second.value.Entries.clear();
  ASSERT_EQ(first.value.Entries.size(), 1u);
  EXPECT_EQ(first.value.Entries[0].ID, 4u);
}
