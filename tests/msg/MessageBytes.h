#pragma once

// Helpers for the message family tests: replies built byte by byte, independently of the
// tables' field lists, and the bytes a sent request carries.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/Message.h"
#include "host/headless/WireBuffer.h"
#include "support/Harness.h"

// A reply as the network worker hands it over: frame length, id, then `fields`.
inline Message replyMessage(uint16_t id, const WireWriter& fields) {
  return {id, makeFrame(id, fields.bytes()), {}};
}

// `count` zero bytes: unused array slots and zero fields.
inline void zeros(WireWriter& w, int count) {
  for (int i = 0; i < count; ++i) w.u8(0);
}

// Checks the one request sent since the last clearSent(): its id, the sequence id 1 (after
// resetSeqID), the fields and the send flag.
inline void expectOneRequest(Harness& h, uint16_t id, const std::vector<uint8_t>& fields, bool flag) {
  ASSERT_EQ(h.net().sent().size(), 1u);
  const auto& sent = h.net().sent()[0];
  WireWriter expected;
  expected.u16(id);
  expected.i32(1);
  std::vector<uint8_t> bytes = expected.take();
  bytes.insert(bytes.end(), fields.begin(), fields.end());
  EXPECT_EQ(sent.payload, bytes);
  EXPECT_EQ(sent.flag, flag);
}

// Bytes written by `write`: the expected fields of a longer request.
inline std::vector<uint8_t> bytesOf(const std::function<void(WireWriter&)>& write) {
  WireWriter w;
  write(w);
  return w.take();
}

// One request of a family table test: how it is sent and what must go out.
struct RequestCase {
  std::string name;
  std::function<void()> send;
  uint16_t id;
  std::vector<uint8_t> fields;
  bool flag;
};

inline void expectRequests(Harness& h, const std::vector<RequestCase>& cases) {
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.name);
    h.net().clearSent();
    h.net().resetSeqID();
    c.send();
    expectOneRequest(h, c.id, c.fields, c.flag);
  }
}
