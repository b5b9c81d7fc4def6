/*
 * Writes values into a WireBuffer and reads them back through a Message, checking byte order,
 * widths, strings and messages that end too early. Reading goes on from where the last read
 * stopped, and reset() returns to the start and clears the short flag.
 */
#include <gtest/gtest.h>

#include <limits>

#include "host/headless/WireBuffer.h"

namespace {

Message asMessage(std::vector<uint8_t> bytes) { return {0, std::move(bytes), {}}; }

}  // namespace

TEST(BufferHandle, EveryWidthIsWrittenLittleEndianAndReadBack) {
  WireBuffer buffer;
  buffer.beginWrite();
  buffer.writeUnsignedChar(0xFE);
  buffer.writeUnsignedShort(0xBEEF);
  buffer.writeInt(-2);
  buffer.writeUnsignedInt(0xDEADBEEF);
  buffer.writeInt64(std::numeric_limits<int64_t>::min());
  const auto bytes = buffer.endWrite();
  // The fields follow each other without padding: 1 + 2 + 4 + 4 + 8 = 19 bytes.
  ASSERT_EQ(bytes.size(), 1u + 2 + 4 + 4 + 8);
  EXPECT_EQ(bytes[1], 0xEF);
  EXPECT_EQ(bytes[2], 0xBE);

  const Message m = asMessage(bytes);
  buffer.reset();
  EXPECT_EQ(buffer.readUnsignedChar(m), 0xFE);
  EXPECT_EQ(buffer.readUnsignedShort(m), 0xBEEF);
  EXPECT_EQ(buffer.readInt(m), -2);
  EXPECT_EQ(buffer.readUnsignedInt(m), 0xDEADBEEFu);
  EXPECT_EQ(buffer.readInt64(m), std::numeric_limits<int64_t>::min());
  EXPECT_FALSE(buffer.isShort());
  buffer.reset();
  EXPECT_EQ(buffer.readChar(m), -2);  // 0xFE as int8
  buffer.reset();
  buffer.readUnsignedChar(m);
  buffer.readUnsignedShort(m);
  buffer.readUnsignedInt(m);
  buffer.readUnsignedInt(m);
  // The four reads before skip the 11 bytes in front. The lowest int64 has just its top bit set,
  // which is 2^63 when read unsigned.
  EXPECT_EQ(buffer.readUnsignedInt64(m), uint64_t{1} << 63);
}

TEST(BufferHandle, ShortMessageIsFlaggedAndGivesZerosUntilReset) {
  WireBuffer buffer;
  const Message m = asMessage({0x01, 0x02, 0x03});
  buffer.reset();
  EXPECT_EQ(buffer.readUnsignedShort(m), 0x0201);
  // One byte is left where an int needs four, so the read gives 0 and sets the flag.
  EXPECT_EQ(buffer.readInt(m), 0);
  EXPECT_TRUE(buffer.isShort());
  // Once short, nothing more is read, not even what would still fit.
  EXPECT_EQ(buffer.readUnsignedChar(m), 0);
  EXPECT_EQ(buffer.readString(m, 1), "");
  buffer.reset();
  EXPECT_FALSE(buffer.isShort());
  EXPECT_EQ(buffer.readUnsignedChar(m), 0x01);
}

TEST(BufferHandle, StringsArePaddedAndCutAtACharacterBoundary) {
  struct Case {
    std::string text;
    int length;
    std::string stored;
  };
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  // The length includes a closing zero byte, so 4 leaves room for "abc". A euro sign that does not
  // fit whole is left out: "a" and the sign take 4 bytes, which fit in 5, but in 4 only the "a"
  // stays.
  for (const Case& c : {Case{"abc", 6, "abc"}, Case{"abcdef", 4, "abc"},
                        Case{"a" + euro, 5, "a" + euro}, Case{"a" + euro, 4, "a"},
                        Case{euro + euro, 6, euro}, Case{"", 3, ""}, Case{"x", 1, ""}}) {
    WireBuffer buffer;
    buffer.beginWrite();
    buffer.writeString(c.text, c.length);
    // A marker behind the string: it comes back intact only if writing and reading both took
    // exactly the given length.
    buffer.writeUnsignedChar(0x7F);
    const auto bytes = buffer.endWrite();
    ASSERT_EQ(bytes.size(), static_cast<size_t>(c.length) + 1) << c.text;
    const Message m = asMessage(bytes);
    buffer.reset();
    EXPECT_EQ(buffer.readString(m, c.length), c.stored) << c.text;
    EXPECT_EQ(buffer.readUnsignedChar(m), 0x7F) << c.text;
  }
}
