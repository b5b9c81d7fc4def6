#pragma once

// A text of at most N bytes held inline with its length, for the names of message tables: it
// reads and compares like a string, and reading a message into it never allocates.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace msg {

// The bytes of `text` that fit in `max`, cut back to a character boundary so that no UTF-8
// character is split.
inline size_t utf8Prefix(std::string_view text, size_t max) {
  if (text.size() <= max) return text.size();
  size_t cut = max;
  while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

template <size_t N>
class FixedText {
  static_assert(N > 0 && N <= 0xFFFF);

 public:
  static constexpr size_t kCapacity = N;

  FixedText() = default;
  FixedText(std::string_view text) { assign(text); }
  FixedText(const std::string& text) { assign(text); }
  FixedText(const char* text) { assign(std::string_view(text)); }

  FixedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  FixedText& operator=(const std::string& text) { return *this = std::string_view(text); }
  FixedText& operator=(const char* text) { return *this = std::string_view(text); }

  // A longer text keeps its first N bytes, whole characters only.
  void assign(std::string_view text) { assignBytes(text.data(), utf8Prefix(text, N)); }
  // Exactly `size` (at most N) bytes, as they stand.
  void assignBytes(const char* data, size_t size) {
    length_ = static_cast<uint16_t>(size < N ? size : N);
    if (length_ > 0) std::memmove(bytes_, data, length_);
    bytes_[length_] = '\0';
  }
  void clear() { assignBytes(nullptr, 0); }

  size_t size() const { return length_; }
  size_t length() const { return length_; }
  bool empty() const { return length_ == 0; }
  const char* data() const { return bytes_; }
  const char* c_str() const { return bytes_; }
  const char* begin() const { return bytes_; }
  const char* end() const { return bytes_ + length_; }
  char operator[](size_t i) const { return bytes_[i]; }

  std::string_view view() const { return {bytes_, length_}; }
  std::string str() const { return std::string(bytes_, length_); }
  operator std::string_view() const { return view(); }
  operator std::string() const { return str(); }

  friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FixedText& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const FixedText& a, const char* b) { return a.view() == b; }
  friend auto operator<=>(const FixedText& a, const FixedText& b) { return a.view() <=> b.view(); }
  friend std::string operator+(const FixedText& a, std::string_view b) { return a.str().append(b); }
  friend std::string operator+(std::string_view a, const FixedText& b) { return std::string(a).append(b.view()); }
  friend std::ostream& operator<<(std::ostream& out, const FixedText& text) { return out << text.view(); }

 private:
  uint16_t length_ = 0;
  char bytes_[N + 1] = {};
};

}  // namespace msg
