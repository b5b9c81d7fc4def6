#pragma once

// The protocol codec. Each message table is a struct that lists its fields once, in wire order,
// in `template <class V> void fields(V& v)`; the same list drives writing and reading:
//
//   v(x)                                   a number; its C++ type is its wire width
//   v.str(s, length)                       a fixed-length string field
//   v.skip<T>()                            a field read and dropped (written as 0)
//   v.record(r)                            a nested record, laid out by its own fields()
//   v.array(list, N, count[, entry])       N entries on the wire, the first `count` stored
//   v.filtered(list, N, keep[, entry])     N entries on the wire, those passing `keep` stored
//   v.all(list, N[, entry])                N entries on the wire, all stored
//   v.exactly(list, count[, entry])        exactly `count` entries on the wire
//   v.keyed(map, N, count, key[, entry])   N entries on the wire, the first `count` stored by
//                                          key(entry); a later entry replaces one of its key
//
// `entry` is `[](auto& v, Entry& e) { ... }`; without it an entry is a number or a record.
// Writers always write N entries: the given ones first, zero entries after.
//
// A value derived from read fields is set under `if constexpr (msg::isReader<V>)`: the writer
// writes from a const message and changes nothing.
//
// A table with a side effect of its own declares `void afterSend() const` (run by write_buffer
// once the request is sent) or `void afterRead() const` (run by read_buffer on a complete
// message).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/Message.h"
#include "host/NetWorker.h"
#include "src/Msg/FixedList.h"
#include "src/Msg/FixedText.h"
#include "src/Msg/FrameRules.h"

// A whole read or write of a message is compiled as one function, so that the position in the
// frame stays in a register instead of being stored back after every byte a field writes.
#if defined(__GNUC__)
#define MSG_WHOLE_PASS [[gnu::flatten]]
#else
#define MSG_WHOLE_PASS
#endif

namespace msg {

template <class T>
concept Number = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// One list entry: through its own layout when given, else as a number or a record.
template <class V, class E, class F>
void visitEntry(V& v, E& e, F& entry) {
  if constexpr (!std::is_same_v<F, std::nullptr_t>) entry(v, e);
  else if constexpr (Number<E>) v(e);
  else v.record(e);
}

// Little-endian loads and stores of one number.
template <class T>
T loadLE(const uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
  } else {
    std::make_unsigned_t<T> value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= std::make_unsigned_t<T>(p[i]) << (8 * i);
    return static_cast<T>(value);
  }
}

template <class T>
void storeLE(uint8_t* p, T value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &value, sizeof(T));
  } else {
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
  }
}

// The number of bytes a fixed-length string field keeps of `text`: at most length - 1, cut back
// to a character boundary so that no UTF-8 character is split.
inline size_t keptBytes(std::string_view text, int length) {
  return utf8Prefix(text, static_cast<size_t>(length - 1));
}

// A list a message table may hold: a vector, or a fixed list when the wire caps its length.
template <class L>
concept EntryList = requires(L& list) {
  typename L::value_type;
  list.data();
  list.resize(size_t{});
} && !std::is_same_v<L, std::string>;

// Writes a message's fields to a sink that offers u8, i8, u16, i32, u32, i64, u64 and str. The
// writer never changes a field, so a message is written from a const reference.
template <class Sink>
class Writer {
 public:
  static constexpr bool kReads = false;
  explicit Writer(Sink& sink) : sink_(sink) {}

  template <Number T>
  void operator()(const T& value) {
    if constexpr (std::is_same_v<T, uint8_t>) sink_.u8(value);
    else if constexpr (std::is_same_v<T, int8_t>) sink_.i8(value);
    else if constexpr (std::is_same_v<T, uint16_t>) sink_.u16(value);
    else if constexpr (std::is_same_v<T, int32_t>) sink_.i32(value);
    else if constexpr (std::is_same_v<T, uint32_t>) sink_.u32(value);
    else if constexpr (std::is_same_v<T, int64_t>) sink_.i64(value);
    else if constexpr (std::is_same_v<T, uint64_t>) sink_.u64(value);
    else static_assert(sizeof(T) == 0, "not a wire width");
  }
  void str(const std::string& text, int length) { sink_.str(text, length); }
  template <size_t N>
  void str(const FixedText<N>& text, int length) {
    if constexpr (requires { sink_.str(std::string_view{}, length); }) sink_.str(text.view(), length);
    else sink_.str(text.str(), length);
  }
  template <Number T>
  void skip() {
    (*this)(T{});
  }
  template <class R>
  void record(const R& r) {
    const_cast<R&>(r).fields(*this);
  }

  // Slots past the count go out as zeros, as a reader takes only the first `count`.
  template <EntryList L, class C, class F = std::nullptr_t>
  void array(const L& list, int n, const C& count, F entry = nullptr) {
    writeN(list, n, entry, static_cast<size_t>(std::max<long long>(0, static_cast<long long>(count))));
  }
  template <EntryList L, class Keep, class F = std::nullptr_t>
  void filtered(const L& list, int n, Keep&&, F entry = nullptr) {
    writeN(list, n, entry);
  }
  template <EntryList L, class F = std::nullptr_t>
  void all(const L& list, int n, F entry = nullptr) {
    writeN(list, n, entry);
  }
  template <class E, class C, class F = std::nullptr_t>
  void exactly(const std::vector<E>& list, const C& count, F entry = nullptr) {
    if constexpr (requires { sink_.countedList(); }) sink_.countedList();
    writeN(list, static_cast<int>(count), entry);
  }
  template <class K, class E, class C, class Key, class F = std::nullptr_t>
  void keyed(const std::map<K, E>& map, int n, const C& /*count*/, Key&&, F entry = nullptr) {
    int written = 0;
    for (auto it = map.begin(); it != map.end() && written < n; ++it, ++written) one(it->second, entry);
    writeZeros<E>(n - written, entry);
  }

 private:
  template <class E, class F>
  void one(const E& e, F& entry) {
    visitEntry(*this, const_cast<E&>(e), entry);
  }
  template <class E, class F>
  void writeZeros(int missing, F& entry) {
    if (missing <= 0) return;
    const E zero{};
    for (int i = 0; i < missing; ++i) one(zero, entry);
  }
  template <EntryList L, class F>
  void writeN(const L& list, int n, F& entry, size_t counted = SIZE_MAX) {
    using E = typename L::value_type;
    const int given = static_cast<int>(std::min({static_cast<size_t>(std::max(n, 0)), list.size(), counted}));
    if constexpr (Number<E> && std::is_same_v<F, std::nullptr_t> && std::endian::native == std::endian::little &&
                  requires { sink_.run(list.data(), size_t{}); }) {
      // A run of numbers goes out as one block, its missing tail as zeros.
      sink_.run(list.data(), static_cast<size_t>(std::max(given, 0)) * sizeof(E));
      sink_.run(nullptr, static_cast<size_t>(std::max(n - given, 0)) * sizeof(E));
    } else {
      for (int i = 0; i < given; ++i) one(list[static_cast<size_t>(i)], entry);
      writeZeros<E>(n - given, entry);
    }
  }

  Sink& sink_;
};

// Counts the bytes a message takes on the wire.
class SizeSink {
 public:
  void u8(uint8_t) { size += 1; }
  void i8(int8_t) { size += 1; }
  void u16(uint16_t) { size += 2; }
  void i32(int32_t) { size += 4; }
  void u32(uint32_t) { size += 4; }
  void i64(int64_t) { size += 8; }
  void u64(uint64_t) { size += 8; }
  void str(std::string_view, int length) { size += static_cast<size_t>(std::max(length, 0)); }
  void run(const void*, size_t bytes) { size += bytes; }
  // A list sized by a count of its own: an entry holding one has no fixed size.
  void countedList() { fixed = false; }

  size_t size = 0;
  bool fixed = true;
};

// Stores a message's fields at a position that the caller has sized with SizeSink.
class RawSink {
 public:
  explicit RawSink(uint8_t* at) : at_(at) {}
  void u8(uint8_t v) { *at_++ = v; }
  void i8(int8_t v) { *at_++ = static_cast<uint8_t>(v); }
  void u16(uint16_t v) { put(v); }
  void i32(int32_t v) { put(v); }
  void u32(uint32_t v) { put(v); }
  void i64(int64_t v) { put(v); }
  void u64(uint64_t v) { put(v); }
  void str(std::string_view text, int length) {
    if (length <= 0) return;
    const size_t kept = keptBytes(text, length);
    std::memcpy(at_, text.data(), kept);
    std::memset(at_ + kept, 0, static_cast<size_t>(length) - kept);
    at_ += length;
  }
  // `bytes` bytes as they stand in memory, or zeros when `data` is null.
  void run(const void* data, size_t bytes) {
    if (bytes == 0) return;
    if (data != nullptr) {
      std::memcpy(at_, data, bytes);
    } else {
      std::memset(at_, 0, bytes);
    }
    at_ += bytes;
  }

 private:
  template <class T>
  void put(T v) {
    storeLE(at_, v);
    at_ += sizeof(T);
  }
  uint8_t* at_;
};

// The wire size of one zero entry, and whether every entry has that size.
template <class E, class F>
SizeSink entryLayout(F& entry) {
  SizeSink sizes;
  Writer<SizeSink> writer(sizes);
  E zero{};
  visitEntry(writer, zero, entry);
  return sizes;
}

// Reads a message's fields straight from its bytes. Reads are bounds-checked: a read past the
// end gives 0 or "", marks the read as short and leaves the position at the end, so that every
// later read gives 0 or "" too.
class Reader {
 public:
  static constexpr bool kReads = true;
  Reader(const uint8_t* begin, const uint8_t* end) : at_(begin), end_(end) {}

  bool isShort() const { return short_; }

  template <Number T>
  void operator()(T& value) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "not a wire width");
    if (!fits(sizeof(T))) {
      value = 0;
      return;
    }
    value = loadLE<T>(at_);
    at_ += sizeof(T);
  }
  // The field's bytes up to its first NUL; a fixed text keeps as many as it holds.
  template <class Text>
  void str(Text& text, int length) {
    if (length <= 0 || !fits(static_cast<size_t>(length))) {
      text.clear();
      return;
    }
    const void* nul = std::memchr(at_, 0, static_cast<size_t>(length));
    const auto* stop = nul ? static_cast<const uint8_t*>(nul) : at_ + length;
    if constexpr (std::is_same_v<Text, std::string>) {
      text.assign(reinterpret_cast<const char*>(at_), static_cast<size_t>(stop - at_));
    } else {
      text.assignBytes(reinterpret_cast<const char*>(at_), static_cast<size_t>(stop - at_));
    }
    at_ += length;
  }
  template <Number T>
  void skip() {
    if (fits(sizeof(T))) at_ += sizeof(T);
  }
  template <class R>
  void record(R& r) {
    r.fields(*this);
  }

  template <EntryList L, class C, class F = std::nullptr_t>
  void array(L& list, int n, const C& count, F entry = nullptr) {
    const int kept = std::clamp(static_cast<int>(count), 0, n);
    readInPlace(list, kept, entry);
    skipEntries<typename L::value_type>(n - static_cast<int>(list.size()), entry);
  }
  template <EntryList L, class Keep, class F = std::nullptr_t>
  void filtered(L& list, int n, Keep&& keep, F entry = nullptr) {
    using E = typename L::value_type;
    list.clear();
    if constexpr (requires { list.reserve(size_t{}); }) list.reserve(static_cast<size_t>(std::max(n, 0)));
    if constexpr (Number<E> && std::is_same_v<F, std::nullptr_t>) {
      // A run of numbers that fits is checked once.
      if (n > 0 && remaining() >= static_cast<size_t>(n) * sizeof(E)) {
        for (int i = 0; i < n; ++i, at_ += sizeof(E)) {
          const E e = loadLE<E>(at_);
          if (keep(e)) list.push_back(e);
        }
        return;
      }
    }
    for (int i = 0; i < n; ++i) {
      E e{};
      one(e, entry);
      if (keep(std::as_const(e))) list.push_back(std::move(e));
    }
  }
  template <EntryList L, class F = std::nullptr_t>
  void all(L& list, int n, F entry = nullptr) {
    readInPlace(list, std::max(n, 0), entry);
    // A fixed list keeps what it holds; the rest is stepped over.
    skipEntries<typename L::value_type>(std::max(n, 0) - static_cast<int>(list.size()), entry);
  }
  // A list sized by its count alone: the count is checked against what the message still holds,
  // so a bad count cannot make the reader allocate or loop past the message.
  template <class E, class C, class F = std::nullptr_t>
  void exactly(std::vector<E>& list, const C& count, F entry = nullptr) {
    list.clear();
    static const SizeSink layout = entryLayout<E>(entry);
    if (count > 0 && layout.size > 0) {
      list.reserve(std::min(static_cast<size_t>(count), remaining() / layout.size));
    }
    for (int i = 0; i < static_cast<int>(count) && !short_; ++i) {
      E e{};
      one(e, entry);
      if (!short_) list.push_back(std::move(e));
    }
  }
  template <class K, class E, class C, class Key, class F = std::nullptr_t>
  void keyed(std::map<K, E>& map, int n, const C& count, Key&& key, F entry = nullptr) {
    const int kept = std::clamp(static_cast<int>(count), 0, n);
    map.clear();
    for (int i = 0; i < kept; ++i) {
      E e{};
      one(e, entry);
      const K k = key(std::as_const(e));
      map.insert_or_assign(k, std::move(e));
    }
    skipEntries<E>(n - kept, entry);
  }

 private:
  size_t remaining() const { return static_cast<size_t>(end_ - at_); }
  bool fits(size_t width) {
    if (remaining() >= width) return true;
    short_ = true;
    at_ = end_;
    return false;
  }
  template <class E, class F>
  void one(E& e, F& entry) {
    visitEntry(*this, e, entry);
  }
  // The first `kept` entries, read over the list's own entries, whose storage is kept.
  template <EntryList L, class F>
  void readInPlace(L& list, int kept, F& entry) {
    using E = typename L::value_type;
    if constexpr (requires { list.resize_for_overwrite(size_t{}); }) list.resize_for_overwrite(static_cast<size_t>(kept));
    else list.resize(static_cast<size_t>(kept));
    if constexpr (Number<E> && std::is_same_v<F, std::nullptr_t>) {
      // One bounds check for the whole run; a cut run is read number by number as far as it goes.
      const size_t bytes = list.size() * sizeof(E);
      if (std::endian::native == std::endian::little && remaining() >= bytes) {
        if (bytes > 0) std::memcpy(list.data(), at_, bytes);
        at_ += bytes;
      } else {
        for (E& e : list) (*this)(e);
      }
    } else {
      for (E& e : list) one(e, entry);
    }
  }
  // Entries on the wire that the list does not keep: stepped over without being built.
  template <class E, class F>
  void skipEntries(int count, F& entry) {
    if (count <= 0) return;
    static const SizeSink layout = entryLayout<E>(entry);
    if (layout.fixed) {
      if (fits(layout.size * static_cast<size_t>(count))) at_ += layout.size * static_cast<size_t>(count);
      return;
    }
    E dropped{};
    for (int i = 0; i < count; ++i) one(dropped, entry);
  }

  const uint8_t* at_;
  const uint8_t* end_;
  bool short_ = false;
};

// True for the reading visitor: a table's fields() may derive values once its fields are read.
template <class V>
inline constexpr bool isReader = V::kReads;

template <class M>
uint16_t messageId() {
  if constexpr (requires { M::id(); }) return M::id();
  else return M::kId;
}

// A whole frame in one pass into `frame` (whose storage is reused): frame length, message id,
// the sequence id when one is given (requests), then the fields.
template <class M>
MSG_WHOLE_PASS void encodeFrame(const M& message, std::vector<uint8_t>& frame, std::optional<int32_t> sequenceId = std::nullopt) {
  SizeSink sizes;
  Writer<SizeSink> sizer(sizes);
  const_cast<M&>(message).fields(sizer);
  const size_t header = sequenceId ? 8 : 4;
  const size_t total = header + sizes.size;
  frame.resize(total);
  uint8_t* at = frame.data();
  storeLE(at, static_cast<uint16_t>(std::min<size_t>(total, 0xFFFF)));
  storeLE(at + 2, messageId<M>());
  if (sequenceId) storeLE(at + 4, *sequenceId);
  RawSink sink(at + header);
  Writer<RawSink> writer(sink);
  const_cast<M&>(message).fields(writer);
}

// The buffer every request is written into; it keeps its storage from one request to the next.
inline std::vector<uint8_t>& requestFrame() {
  static std::vector<uint8_t> frame;
  return frame;
}

// Writes and sends a request, then runs its afterSend; the flag goes with the tables sent with it.
template <class M>
void write_buffer(const M& request) {
  std::optional<int32_t> sequenceId;
  if constexpr (hasSequenceId(M::kName)) sequenceId = NetWorker::instance().getSeqID();
  std::vector<uint8_t>& frame = requestFrame();
  encodeFrame(request, frame, sequenceId);
  NetWorker::instance().SendFrame(frame, sentWithFlag(M::kName));
  if constexpr (requires { request.afterSend(); }) request.afterSend();
}

template <class M>
struct Decoded {
  M value;
  bool complete{};
};

// The fields of a frame: the two uint16 header values dropped. A frame too short for them reads
// as empty and short.
inline Reader fieldsOf(const Message& message) {
  const uint8_t* begin = message.bytes.data();
  const size_t size = message.bytes.size();
  Reader reader(begin + std::min<size_t>(4, size), begin + size);
  if (size < 4) reader.skip<uint32_t>();
  return reader;
}

// The fields of a frame read into `value`, in one function (see MSG_WHOLE_PASS); false when
// the frame ended before the last field.
template <class M>
MSG_WHOLE_PASS bool readFields(const Message& message, M& value) {
  Reader reader = fieldsOf(message);
  value.fields(reader);
  return !reader.isShort();
}

// Reads a response into `value`, reusing its lists' and texts' storage; false when the message
// ended before the last field (the fields read so far are then in `value`, zeros after).
template <class M>
bool read_into(const Message& message, M& value) {
  const bool complete = readFields(message, value);
  if constexpr (requires { value.afterRead(); }) {
    if (complete) value.afterRead();
  }
  return complete;
}

// Reads a response: `complete` is false when the message ended before the last field.
template <class M>
Decoded<M> read_buffer(const Message& message) {
  Decoded<M> decoded{};
  decoded.complete = read_into(message, decoded.value);
  return decoded;
}

// Reads one record placed right after a frame's header (records sit inside responses).
template <class R>
Decoded<R> read_record(const Message& message) {
  Decoded<R> decoded{};
  decoded.complete = readFields(message, decoded.value);
  return decoded;
}

// Writes a message's fields, without a header, to any sink (tests and tools build replies so).
template <class M, class Sink>
void write_fields(const M& message, Sink& sink) {
  Writer<Sink> writer(sink);
  const_cast<M&>(message).fields(writer);
}

template <class... T>
struct TypeList {};

}  // namespace msg
