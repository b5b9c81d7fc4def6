#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/BufferHandle.h"

// The wire format of this project: little-endian numbers; a string field of N bytes holds UTF-8
// text cut at a character boundary to at most N - 1 bytes and padded with NUL. A frame on the
// socket is uint16 frame length (the whole frame, these two bytes included), uint16 message id,
// then the fields; requests carry their sequence id behind the message id.
class WireWriter {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void i8(int8_t v) { u8(static_cast<uint8_t>(v)); }
  void u16(uint16_t v) { put(v, 2); }
  void i32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
  void u32(uint32_t v) { put(v, 4); }
  void i64(int64_t v) { put(static_cast<uint64_t>(v), 8); }
  void u64(uint64_t v) { put(v, 8); }
  void str(const std::string& text, int length);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  void put(uint64_t v, int width) {
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

// The longest prefix of `text` of at most `maxBytes` bytes that ends on a character boundary.
size_t utf8Cut(const std::string& text, size_t maxBytes);

// A whole frame: length, id, then `body`.
std::vector<uint8_t> makeFrame(uint16_t id, const std::vector<uint8_t>& body);

class WireBuffer final : public BufferHandle {
 public:
  void beginWrite() override { writer_ = WireWriter{}; }
  void writeUnsignedChar(uint8_t v) override { writer_.u8(v); }
  void writeUnsignedShort(uint16_t v) override { writer_.u16(v); }
  void writeInt(int32_t v) override { writer_.i32(v); }
  void writeUnsignedInt(uint32_t v) override { writer_.u32(v); }
  void writeInt64(int64_t v) override { writer_.i64(v); }
  void writeString(const std::string& text, int length) override { writer_.str(text, length); }
  std::vector<uint8_t> endWrite() override { return writer_.take(); }

  void reset() override {
    position_ = 0;
    short_ = false;
  }
  uint8_t readUnsignedChar(const Message& m) override { return static_cast<uint8_t>(get(m, 1)); }
  int8_t readChar(const Message& m) override { return static_cast<int8_t>(get(m, 1)); }
  uint16_t readUnsignedShort(const Message& m) override { return static_cast<uint16_t>(get(m, 2)); }
  int32_t readInt(const Message& m) override { return static_cast<int32_t>(get(m, 4)); }
  uint32_t readUnsignedInt(const Message& m) override { return static_cast<uint32_t>(get(m, 4)); }
  int64_t readInt64(const Message& m) override { return static_cast<int64_t>(get(m, 8)); }
  uint64_t readUnsignedInt64(const Message& m) override { return get(m, 8); }
  std::string readString(const Message& m, int length) override;
  bool isShort() const override { return short_; }

 private:
  bool fits(const Message& m, size_t width);
  uint64_t get(const Message& m, int width);

  WireWriter writer_;
  size_t position_ = 0;
  bool short_ = false;
};
