/*
 * Packs numbers and fixed-width strings into little-endian bytes and reads them back through a
 * cursor that moves along a message. Reads share one position and one short flag: the first read
 * that does not fit fails all later ones until reset, so a caller can read every field and check
 * isShort once at the end.
 */
#include "host/headless/WireBuffer.h"

#include <algorithm>

size_t utf8Cut(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // text[cut] is the first byte dropped. For "aé" (61 C3 A9) and 2 bytes, A9 is a continuation, so
  // cut goes to 1 and "a" is kept.
  size_t cut = maxBytes;
  // Step back over continuation bytes (10xxxxxx) so that no character is split.
  while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

void WireWriter::str(const std::string& text, int length) {
  if (length <= 0) return;
  // One byte is held back so the field ends in at least one NUL.
  const size_t kept = utf8Cut(text, static_cast<size_t>(length - 1));
  bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(kept));
  bytes_.insert(bytes_.end(), static_cast<size_t>(length) - kept, 0);
}

std::vector<uint8_t> makeFrame(uint16_t id, const std::vector<uint8_t>& body) {
  WireWriter w;
  w.u16(static_cast<uint16_t>(std::min<size_t>(body.size() + 4, 0xFFFF)));
  w.u16(id);
  std::vector<uint8_t> frame = w.take();
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

bool WireBuffer::fits(const Message& m, size_t width) {
  // The min keeps the unsigned subtraction from wrapping when the position lies beyond a smaller
  // message.
  if (short_ || m.bytes.size() - std::min(position_, m.bytes.size()) < width) {
    short_ = true;
    position_ = m.bytes.size();
    return false;
  }
  return true;
}

uint64_t WireBuffer::get(const Message& m, int width) {
  if (!fits(m, static_cast<size_t>(width))) return 0;
  uint64_t v = 0;
  // Lowest byte first: 34 12 reads as 0x1234.
  for (int i = 0; i < width; ++i) v |= uint64_t{m.bytes[position_ + static_cast<size_t>(i)]} << (8 * i);
  position_ += static_cast<size_t>(width);
  return v;
}

std::string WireBuffer::readString(const Message& m, int length) {
  if (length <= 0) return {};
  if (!fits(m, static_cast<size_t>(length))) return {};
  const auto* begin = m.bytes.data() + position_;
  const auto* end = std::find(begin, begin + length, uint8_t{0});
  // The whole field is consumed, wherever its NUL stands, so the next read starts at the next
  // field.
  position_ += static_cast<size_t>(length);
  return std::string(begin, end);
}
