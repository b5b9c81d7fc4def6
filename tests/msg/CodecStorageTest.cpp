#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Replies.h"
#include "src/Msg/AllMessages.h"
#include "support/AllocationCount.h"
#include "support/Harness.h"

namespace {

// A page of named entries, once with heap lists and texts, once with inline ones.
template <template <class> class List, class Text>
struct NamePage {
  static constexpr uint16_t kId = 0x0104;
  struct Entry {
    uint32_t ID{};
    Text Name;
    template <class V>
    void fields(V& v) {
      v(ID);
      v.str(Name, 24);
    }
  };
  uint8_t Len{};
  List<Entry> Entries;
  List<uint16_t> Ids;
  uint32_t Tail{};
  template <class V>
  void fields(V& v) {
    v(Len);
    v.array(Entries, 4, Len);
    v.all(Ids, 3);
    v(Tail);
  }
};

template <class T>
using Vector = std::vector<T>;
template <class T>
using Fixed4 = msg::FixedList<T, 4>;
template <class T>
using Fixed2 = msg::FixedList<T, 2>;  // smaller than the wire's lists

using VectorPage = NamePage<Vector, std::string>;
using FixedPage = NamePage<Fixed4, msg::FixedText<24>>;
using NarrowPage = NamePage<Fixed2, msg::FixedText<8>>;

Message frameOf(const VectorPage& page) {
  WireWriter w;
  msg::write_fields(page, w);
  return {VectorPage::kId, makeFrame(VectorPage::kId, w.bytes()), {}};
}

VectorPage pageOf(std::vector<std::string> names) {
  VectorPage page{.Len = static_cast<uint8_t>(names.size()), .Ids = {7, 8, 9}, .Tail = 0xC0FFEE};
  for (size_t i = 0; i < names.size(); ++i) page.Entries.push_back({static_cast<uint32_t>(i + 1), names[i]});
  return page;
}

template <class Page>
std::vector<std::string> namesOf(const Page& page) {
  std::vector<std::string> names;
  for (const auto& e : page.Entries) names.push_back(std::string(e.Name));
  return names;
}

const std::string kLong = "a name far past inline";  // 22 bytes: no small-string storage holds it

}  // namespace

// Reading into the same object again overwrites its entries: the texts keep the storage a longer
// page gave them, and each read shows exactly the page just read, however its size changed.
TEST(CodecStorage, ReusedObjectKeepsItsEntriesAndShowsTheLatestPage) {
  Harness h;
  const std::vector<std::vector<std::string>> pages = {
      {kLong, kLong, kLong}, {"Ana", "Kim", "Li"}, {"Zoë"}, {}, {kLong, "Ana", "Kim", "Li"}};
  VectorPage heap{};
  FixedPage inline_{};
  std::vector<std::string> previous;
  for (const auto& names : pages) {
    const Message frame = frameOf(pageOf(names));
    ASSERT_TRUE(msg::read_into(frame, heap));
    ASSERT_TRUE(msg::read_into(frame, inline_));
    EXPECT_EQ(namesOf(heap), names);
    EXPECT_EQ(namesOf(inline_), names);
    EXPECT_EQ(inline_.Ids, (Fixed4<uint16_t>{7, 8, 9}));
    EXPECT_EQ(inline_.Tail, 0xC0FFEEu);
    for (size_t i = 0; i < std::min(names.size(), previous.size()); ++i) {
      if (previous[i] == kLong) {
        EXPECT_GE(heap.Entries[i].Name.capacity(), kLong.size()) << i;
      }
    }
    previous = names;
  }
}

// A fixed list or text smaller than its field keeps what it holds and steps over the rest, so the
// fields after it still read right; what it keeps is cut at a character boundary.
TEST(CodecStorage, NarrowFixedStorageKeepsItsShareAndReadsOn) {
  Harness h;
  const Message frame = frameOf(pageOf({"Ana", "Łukasz", kLong}));
  auto narrow = msg::read_buffer<NarrowPage>(frame);
  EXPECT_TRUE(narrow.complete);
  EXPECT_EQ(narrow.value.Len, 3);
  ASSERT_EQ(narrow.value.Entries.size(), 2u);
  EXPECT_EQ(narrow.value.Entries[1].ID, 2u);
  EXPECT_EQ(narrow.value.Entries[1].Name, "Łukasz");
  EXPECT_EQ(narrow.value.Ids, (Fixed2<uint16_t>{7, 8}));
  EXPECT_EQ(narrow.value.Tail, 0xC0FFEEu);

  struct Case {
    std::string given;
    std::string kept;
  };
  for (const Case& c : {Case{"", ""}, Case{"12345678", "12345678"}, Case{"123456789", "12345678"},
                        Case{"1234567é", "1234567"}, Case{"ab€€", "ab€€"}, Case{"abc€€", "abc€"}}) {
    const msg::FixedText<8> text = c.given;
    EXPECT_EQ(text, c.kept) << c.given;
    EXPECT_EQ(std::string(text.c_str()), c.kept) << c.given;
  }
}

// Inline lists and texts go out on the wire byte for byte as vectors and strings of the same
// content, cut pages included.
TEST(CodecStorage, FixedStorageWritesAsHeapStorage) {
  Harness h;
  for (const auto& names : std::vector<std::vector<std::string>>{{}, {"Ana"}, {kLong, "Σωκράτης", "x", kLong}}) {
    const VectorPage heap = pageOf(names);
    const Message frame = frameOf(heap);
    const FixedPage fixed = msg::read_buffer<FixedPage>(frame).value;
    std::vector<uint8_t> fixedBytes, heapBytes;
    msg::encodeFrame(fixed, fixedBytes);
    msg::encodeFrame(heap, heapBytes);
    EXPECT_EQ(fixedBytes, heapBytes);
    for (size_t cut = 0; cut < frame.bytes.size(); ++cut) {
      Message shorter = frame;
      shorter.bytes.resize(cut);
      const auto a = msg::read_buffer<FixedPage>(shorter);
      const auto b = msg::read_buffer<VectorPage>(shorter);
      EXPECT_FALSE(a.complete);
      EXPECT_EQ(namesOf(a.value), namesOf(b.value)) << cut;
      EXPECT_EQ(a.value.Tail, b.value.Tail) << cut;
    }
  }
}

// Page answers and the player data hold their entries and names inline: reading one allocates
// nothing, into a new object or again into one that held a fuller, an emptier or a cut message.
TEST(CodecStorage, PageAnswersAreReadWithoutAllocating) {
  using Pages = msg::TypeList<Msg_Resp_PlayerDataBase, Msg_Resp_ArenaRank, Msg_Resp_ArenaRankWorld,
                              Msg_Resp_CombatRank, Msg_Resp_CombatRankWorld, Msg_Resp_PlayerBaseDB,
                              Msg_Resp_PlayerBaseInfoFuzzySearch, Msg_Resp_ReportList, Msg_Resp_GuildRank,
                              Msg_Resp_GuildRankWorld, Msg_Resp_Mail_List, Msg_Resp_Chat_Record,
                              Msg_Resp_Player_Data_Friend>;
  msg::forEach(Pages{}, []<class M>() {
    SCOPED_TRACE(std::string(M::kName));
    const Message empty = encodedReply(M{});
    // Every byte set: every count at or past its list's maximum, every text filling its field.
    const Message full = replyFrame(msg::messageId<M>(), std::vector<uint8_t>(empty.bytes.size() - 4, 'x'));
    Message cut = full;
    cut.bytes.resize(full.bytes.size() / 2);
    M value{};
    bool complete[4]{};
    const long before = allocationCount();
    complete[0] = msg::read_into(full, value);
    complete[1] = msg::read_into(empty, value);
    complete[2] = msg::read_into(cut, value);
    complete[3] = msg::read_into(full, value);
    const long made = allocationCount() - before;
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(complete[0] && complete[1] && !complete[2] && complete[3]);
  });
}
