#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Replies.h"
#include "src/Msg/AllMessages.h"
#include "support/Harness.h"
#include "ProjectFolders.h"

namespace {

template <class R>
std::vector<uint8_t> zeroRecordBody() {
  WireWriter w;
  msg::write_fields(R{}, w);
  return w.take();
}

// Reads one record inside a frame, as a response reader would; true when it ran short.
template <class R>
bool recordRunsShort(const Message& message) {
  return !msg::read_record<R>(message).complete;
}

Message cutTo(const Message& whole, size_t length) {
  Message cut = whole;
  cut.bytes.resize(length);
  return cut;
}

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AllReaders, ResponseCutAtEveryLengthIsIncomplete) {
  Harness h;
  msg::forEach(msg::AllResponses{}, [&]<class M>() {
    SCOPED_TRACE(std::string(M::kName));
    const Message whole = encodedReply(M{});
    EXPECT_TRUE(msg::read_buffer<M>(whole).complete);
    for (size_t length = 0; length < whole.bytes.size(); ++length) {
      ASSERT_FALSE(msg::read_buffer<M>(cutTo(whole, length)).complete) << "cut to " << length;
    }
  });
}

TEST(AllReaders, RecordCutAtEveryLengthRunsShort) {
  Harness h;
  msg::forEach(msg::AllRecords{}, [&]<class R>() {
    SCOPED_TRACE(std::string(R::kName));
    const Message whole = replyFrame(0, zeroRecordBody<R>());
    EXPECT_FALSE(recordRunsShort<R>(whole));
    for (size_t length = 0; length < whole.bytes.size(); ++length) {
      ASSERT_TRUE(recordRunsShort<R>(cutTo(whole, length))) << "cut to " << length;
    }
  });
}

// Every corpus file goes through every reader. A file named after a table (its kName) is a
// whole reply of that table; one named "<kName>.cut-<n>" is one cut short. Other files (new
// inputs the fuzzer found) are only read.
TEST(AllReaders, CorpusReplaysThroughEveryReader) {
  Harness h;
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(TEST_CORPUS_DIR)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const std::vector<uint8_t> body = readFile(entry.path());
    msg::forEach(msg::AllResponses{}, [&]<class M>() {
      const bool complete = msg::read_buffer<M>(replyFrame(msg::messageId<M>(), body)).complete;
      if (name == M::kName) {
        EXPECT_TRUE(complete);
      }
      if (name.starts_with(std::string(M::kName) + ".cut-")) {
        EXPECT_FALSE(complete);
      }
    });
    msg::forEach(msg::AllRecords{}, [&]<class R>() {
      const bool runsShort = recordRunsShort<R>(replyFrame(0, body));
      if (name == R::kName) {
        EXPECT_FALSE(runsShort);
      }
      if (name.starts_with(std::string(R::kName) + ".cut-")) {
        EXPECT_TRUE(runsShort);
      }
    });
  }
  EXPECT_GT(files, 0u);
}

// A value read into again keeps nothing of the message read before: its lists, maps and texts
// are those of the new message alone. Checked by writing both reads back out.
TEST(AllReaders, ReadingIntoAReusedValueLeavesNothingOfTheEarlierMessage) {
  Harness h;
  std::vector<uint8_t> busy(8192);
  for (size_t i = 0; i < busy.size(); ++i) busy[i] = static_cast<uint8_t>(i * 37 + 11);
  msg::forEach(msg::AllResponses{}, [&]<class M>() {
    SCOPED_TRACE(std::string(M::kName));
    const Message zero = encodedReply(M{});
    M reused{};
    msg::read_into(replyFrame(msg::messageId<M>(), busy), reused);
    ASSERT_TRUE(msg::read_into(zero, reused));
    EXPECT_EQ(encodedReply(reused).bytes, encodedReply(msg::read_buffer<M>(zero).value).bytes);
  });
}

// The one-buffer frame writer lays out every table as the field writer does, behind the frame
// header, and the frame reads back complete: checked on zero tables and on tables read from busy
// bytes, so that filled lists and texts are covered.
TEST(AllReaders, FrameWriterLaysOutEveryTableAsTheFieldWriter) {
  Harness h;
  std::vector<uint8_t> busy(8192);
  for (size_t i = 0; i < busy.size(); ++i) busy[i] = static_cast<uint8_t>(i * 37 + 11);
  msg::forEach(msg::AllResponses{}, [&]<class M>() {
    SCOPED_TRACE(std::string(M::kName));
    for (const M& table : {M{}, msg::read_buffer<M>(replyFrame(msg::messageId<M>(), busy)).value}) {
      std::vector<uint8_t> frame;
      msg::encodeFrame(table, frame);
      const Message expected = encodedReply(table);
      EXPECT_EQ(frame, expected.bytes);
      EXPECT_TRUE(msg::read_buffer<M>(Message{msg::messageId<M>(), frame, {}}).complete);
    }
  });
}
