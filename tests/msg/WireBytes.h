#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Message.h"
#include "host/headless/WireBuffer.h"

// Wire bytes written by hand, field by field, so that golden tests do not lean on the tables
// they check.
class WireBytes {
 public:
  WireBytes& u8(uint8_t v) {
    w_.u8(v);
    return *this;
  }
  WireBytes& u16(uint16_t v) {
    w_.u16(v);
    return *this;
  }
  WireBytes& i32(int32_t v) {
    w_.i32(v);
    return *this;
  }
  WireBytes& u32(uint32_t v) {
    w_.u32(v);
    return *this;
  }
  WireBytes& i64(int64_t v) {
    w_.i64(v);
    return *this;
  }
  WireBytes& str(const std::string& text, int length) {
    w_.str(text, length);
    return *this;
  }
  WireBytes& zeros(size_t count) {
    for (size_t i = 0; i < count; ++i) w_.u8(0);
    return *this;
  }
  // One reward or cost record: Type, BaseID, Num, Reserved.
  WireBytes& reward(uint8_t type, uint16_t baseId, uint32_t num, uint32_t reserved = 0) {
    return u8(type).u16(baseId).u32(num).u32(reserved);
  }

  const std::vector<uint8_t>& bytes() const { return w_.bytes(); }
  size_t size() const { return w_.bytes().size(); }

  // The bytes as a reply of `id`: frame length, id, then the fields.
  Message reply(uint16_t id) const { return {id, makeFrame(id, w_.bytes()), {}}; }
  // The bytes as a request payload: message id, sequence id, then the fields.
  std::vector<uint8_t> request(uint16_t id, int32_t seqId) const {
    WireWriter head;
    head.u16(id);
    head.i32(seqId);
    std::vector<uint8_t> payload = head.take();
    payload.insert(payload.end(), w_.bytes().begin(), w_.bytes().end());
    return payload;
  }

 private:
  WireWriter w_;
};

inline constexpr size_t kRewardBytes = 11;  // uint8 + uint16 + uint32 + uint32
