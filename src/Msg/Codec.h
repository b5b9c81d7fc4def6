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
// A table with a side effect of its own declares `void afterSend() const` (run by write_buffer
// once the request is sent) or `void afterRead() const` (run by read_buffer on a complete
// message).

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/BufferHandle.h"
#include "host/Message.h"
#include "host/NetWorker.h"
#include "src/Msg/FrameRules.h"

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

// Writes a message's fields to a sink that offers u8, i8, u16, i32, u32, i64, u64 and str.
template <class Sink>
class Writer {
 public:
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
  template <Number T>
  void skip() {
    (*this)(T{});
  }
  template <class R>
  void record(R& r) {
    r.fields(*this);
  }

  // Slots past the count go out as zeros, as a reader takes only the first `count`.
  template <class E, class C, class F = std::nullptr_t>
  void array(std::vector<E>& list, int n, const C& count, F entry = nullptr) {
    writeN(list, n, entry, static_cast<size_t>(std::max<long long>(0, static_cast<long long>(count))));
  }
  template <class E, class Keep, class F = std::nullptr_t>
  void filtered(std::vector<E>& list, int n, Keep&&, F entry = nullptr) {
    writeN(list, n, entry);
  }
  template <class E, class F = std::nullptr_t>
  void all(std::vector<E>& list, int n, F entry = nullptr) {
    writeN(list, n, entry);
  }
  template <class E, class C, class F = std::nullptr_t>
  void exactly(std::vector<E>& list, const C& count, F entry = nullptr) {
    writeN(list, static_cast<int>(count), entry);
  }
  template <class K, class E, class C, class Key, class F = std::nullptr_t>
  void keyed(std::map<K, E>& map, int n, const C& /*count*/, Key&&, F entry = nullptr) {
    std::vector<E> list;
    for (const auto& kv : map) list.push_back(kv.second);
    writeN(list, n, entry);
  }

 private:
  template <class E, class F>
  void one(E& e, F& entry) {
    visitEntry(*this, e, entry);
  }
  template <class E, class F>
  void writeN(std::vector<E>& list, int n, F& entry, size_t given = SIZE_MAX) {
    const size_t written = std::min(given, list.size());
    for (int i = 0; i < n; ++i) {
      if (static_cast<size_t>(i) < written) {
        one(list[static_cast<size_t>(i)], entry);
      } else {
        E zero{};
        one(zero, entry);
      }
    }
  }

  Sink& sink_;
};

// Reads a message's fields at the shared buffer's read position.
class Reader {
 public:
  Reader(BufferHandle& buffer, const Message& message) : buffer_(buffer), message_(message) {}

  template <Number T>
  void operator()(T& value) {
    if constexpr (std::is_same_v<T, uint8_t>) value = buffer_.readUnsignedChar(message_);
    else if constexpr (std::is_same_v<T, int8_t>) value = buffer_.readChar(message_);
    else if constexpr (std::is_same_v<T, uint16_t>) value = buffer_.readUnsignedShort(message_);
    else if constexpr (std::is_same_v<T, int32_t>) value = buffer_.readInt(message_);
    else if constexpr (std::is_same_v<T, uint32_t>) value = buffer_.readUnsignedInt(message_);
    else if constexpr (std::is_same_v<T, int64_t>) value = buffer_.readInt64(message_);
    else if constexpr (std::is_same_v<T, uint64_t>) value = buffer_.readUnsignedInt64(message_);
    else static_assert(sizeof(T) == 0, "not a wire width");
  }
  void str(std::string& text, int length) { text = buffer_.readString(message_, length); }
  template <Number T>
  void skip() {
    T dropped{};
    (*this)(dropped);
  }
  template <class R>
  void record(R& r) {
    r.fields(*this);
  }

  template <class E, class C, class F = std::nullptr_t>
  void array(std::vector<E>& list, int n, const C& count, F entry = nullptr) {
    const int kept = std::clamp(static_cast<int>(count), 0, n);
    readN(list, n, [kept](int i, const E&) { return i < kept; }, entry);
  }
  template <class E, class Keep, class F = std::nullptr_t>
  void filtered(std::vector<E>& list, int n, Keep&& keep, F entry = nullptr) {
    readN(list, n, [&keep](int, const E& e) { return keep(e); }, entry);
  }
  template <class E, class F = std::nullptr_t>
  void all(std::vector<E>& list, int n, F entry = nullptr) {
    readN(list, n, [](int, const E&) { return true; }, entry);
  }
  // A list sized by its count alone: the count is checked against what the message still holds,
  // so a bad count cannot make the reader allocate or loop past the message.
  template <class E, class C, class F = std::nullptr_t>
  void exactly(std::vector<E>& list, const C& count, F entry = nullptr) {
    list.clear();
    for (int i = 0; i < static_cast<int>(count) && !buffer_.isShort(); ++i) {
      E e{};
      one(e, entry);
      if (!buffer_.isShort()) list.push_back(std::move(e));
    }
  }
  template <class K, class E, class C, class Key, class F = std::nullptr_t>
  void keyed(std::map<K, E>& map, int n, const C& count, Key&& key, F entry = nullptr) {
    const int kept = std::clamp(static_cast<int>(count), 0, n);
    map.clear();
    for (int i = 0; i < n; ++i) {
      E e{};
      one(e, entry);
      if (i >= kept) continue;
      const K k = key(e);
      map.insert_or_assign(k, std::move(e));
    }
  }

 private:
  template <class E, class F>
  void one(E& e, F& entry) {
    visitEntry(*this, e, entry);
  }
  template <class E, class Keep, class F>
  void readN(std::vector<E>& list, int n, Keep keep, F& entry) {
    list.clear();
    for (int i = 0; i < n; ++i) {
      E e{};
      one(e, entry);
      if (keep(i, e)) list.push_back(std::move(e));
    }
  }

  BufferHandle& buffer_;
  const Message& message_;
};

// Adapts the host's buffer to the writer. Requests carry neither int8 nor uint64 fields; were
// one added, its bits would go out through the same-width writer.
class BufferHandleSink {
 public:
  explicit BufferHandleSink(BufferHandle& buffer) : buffer_(buffer) {}
  void u8(uint8_t v) { buffer_.writeUnsignedChar(v); }
  void i8(int8_t v) { buffer_.writeUnsignedChar(static_cast<uint8_t>(v)); }
  void u16(uint16_t v) { buffer_.writeUnsignedShort(v); }
  void i32(int32_t v) { buffer_.writeInt(v); }
  void u32(uint32_t v) { buffer_.writeUnsignedInt(v); }
  void i64(int64_t v) { buffer_.writeInt64(v); }
  void u64(uint64_t v) { buffer_.writeInt64(static_cast<int64_t>(v)); }
  void str(const std::string& text, int length) { buffer_.writeString(text, length); }

 private:
  BufferHandle& buffer_;
};

template <class M>
uint16_t messageId() {
  if constexpr (requires { M::id(); }) return M::id();
  else return M::kId;
}

// Writes and sends a request: message id, the sequence id unless the table goes without,
// the fields; then SendMsg, with the flag for the tables sent with it.
template <class M>
void write_buffer(M request) {
  BufferHandle& buffer = BufferHandle::instance();
  buffer.beginWrite();
  buffer.writeUnsignedShort(messageId<M>());
  if constexpr (hasSequenceId(M::kName)) buffer.writeInt(NetWorker::instance().getSeqID());
  BufferHandleSink sink(buffer);
  Writer<BufferHandleSink> writer(sink);
  request.fields(writer);
  NetWorker::instance().SendMsg(buffer.endWrite(), sentWithFlag(M::kName));
  if constexpr (requires { request.afterSend(); }) request.afterSend();
}

template <class M>
struct Decoded {
  M value;
  bool complete{};
};

// Reads a response: back to the start, the two uint16 header values dropped, then the fields.
// `complete` is false when the message ended before the last field.
template <class M>
Decoded<M> read_buffer(const Message& message) {
  BufferHandle& buffer = BufferHandle::instance();
  buffer.reset();
  buffer.readUnsignedShort(message);
  buffer.readUnsignedShort(message);
  Decoded<M> decoded{};
  Reader reader(buffer, message);
  decoded.value.fields(reader);
  decoded.complete = !buffer.isShort();
  if constexpr (requires { decoded.value.afterRead(); }) {
    if (decoded.complete) decoded.value.afterRead();
  }
  return decoded;
}

// Reads one record at the current read position (records sit inside responses, no header).
template <class R>
R read_record(const Message& message) {
  R r{};
  Reader reader(BufferHandle::instance(), message);
  r.fields(reader);
  return r;
}

// Writes a message's fields, without a header, to any sink (tests and tools build replies so).
template <class M, class Sink>
void write_fields(M message, Sink& sink) {
  Writer<Sink> writer(sink);
  message.fields(writer);
}

template <class... T>
struct TypeList {};

}  // namespace msg
