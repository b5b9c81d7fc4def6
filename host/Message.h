#pragma once

#include <any>
#include <cstdint>
#include <vector>

// One message as the network worker hands it to a handler: the whole frame (uint16 frame
// length, uint16 message id, then the fields) and, for the ids the host decodes itself, the
// host's record of it.
struct Message {
  uint16_t id{};
  std::vector<uint8_t> bytes;
  std::any record;  // empty unless the host decodes this id

  template <class Record>
  const Record* as() const {
    return std::any_cast<Record>(&record);
  }
};
