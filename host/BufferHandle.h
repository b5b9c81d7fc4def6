#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostSingleton.h"
#include "host/Message.h"

// The one message buffer shared by all codecs: a writer for requests and one read position.
// Reads are bounds-checked: reading past the end gives 0 or "" and marks the read as short
// until the next reset().
class BufferHandle : public HostSingleton<BufferHandle> {
 public:
  virtual ~BufferHandle() = default;

  virtual void beginWrite() = 0;
  virtual void writeUnsignedChar(uint8_t value) = 0;
  virtual void writeUnsignedShort(uint16_t value) = 0;
  virtual void writeInt(int32_t value) = 0;
  virtual void writeUnsignedInt(uint32_t value) = 0;
  virtual void writeInt64(int64_t value) = 0;
  // A string field of exactly `length` bytes.
  virtual void writeString(const std::string& text, int length) = 0;
  virtual std::vector<uint8_t> endWrite() = 0;

  virtual void reset() = 0;
  virtual uint8_t readUnsignedChar(const Message& message) = 0;
  virtual int8_t readChar(const Message& message) = 0;
  virtual uint16_t readUnsignedShort(const Message& message) = 0;
  virtual int32_t readInt(const Message& message) = 0;
  virtual uint32_t readUnsignedInt(const Message& message) = 0;
  virtual int64_t readInt64(const Message& message) = 0;
  virtual uint64_t readUnsignedInt64(const Message& message) = 0;
  virtual std::string readString(const Message& message, int length) = 0;
  // True when a read since the last reset() ran past the end of the message.
  virtual bool isShort() const = 0;
};
