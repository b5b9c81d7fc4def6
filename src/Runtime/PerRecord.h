#pragma once

#include <unordered_map>
#include <utility>

#include "host/StaticDataManager.h"

// What is read out of a static record, read once per record. Kept by the record's address, with
// the record held, so that its address is not reused by another record while the value is kept.
template <class Value>
class PerRecord {
 public:
  // The value of `record`, read by `read(const StaticRecord&)` the first time it is asked for.
  template <class Read>
  const Value& of(const StaticRecordPtr& record, Read&& read) {
    auto found = byRecord_.find(record.get());
    if (found == byRecord_.end()) found = byRecord_.try_emplace(record.get(), record, read(*record)).first;
    return found->second.second;
  }

 private:
  std::unordered_map<const StaticRecord*, std::pair<StaticRecordPtr, Value>> byRecord_;
};
