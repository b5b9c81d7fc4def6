#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

// One payload the client sent, with its flag.
struct SentPayload {
  std::vector<uint8_t> payload;  // message id first, as endWrite returned it
  bool flag{};
  uint16_t id() const { return payload.size() >= 2 ? uint16_t(payload[0] | payload[1] << 8) : 0; }
};

// The last `capacity` payloads sent, oldest first. Every entry's storage is made up front and
// kept, a full log's oldest entry taking the next payload, so keeping payloads of up to
// `payloadBytes` allocates nothing; a longer payload grows its entry once.
class SentPayloads {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SentPayload;
    using difference_type = std::ptrdiff_t;
    using pointer = const SentPayload*;
    using reference = const SentPayload&;
    const_iterator() = default;
    const_iterator(const SentPayloads* log, size_t index) : log_(log), index_(index) {}
    reference operator*() const { return (*log_)[index_]; }
    pointer operator->() const { return &(*log_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

   private:
    const SentPayloads* log_{};
    size_t index_{};
  };

  SentPayloads(size_t capacity, size_t payloadBytes) : entries_(capacity) {
    for (SentPayload& entry : entries_) entry.payload.reserve(payloadBytes);
  }

  void push(std::span<const uint8_t> payload, bool flag) {
    if (entries_.empty()) return;
    size_t slot = oldest_;
    if (size_ < entries_.size()) {
      slot = (oldest_ + size_) % entries_.size();
      ++size_;
    } else {
      oldest_ = (oldest_ + 1) % entries_.size();
    }
    entries_[slot].payload.assign(payload.begin(), payload.end());
    entries_[slot].flag = flag;
  }
  void clear() { oldest_ = size_ = 0; }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Entry 0 is the oldest kept.
  const SentPayload& operator[](size_t index) const { return entries_[(oldest_ + index) % entries_.size()]; }
  const SentPayload& front() const { return (*this)[0]; }
  const SentPayload& back() const { return (*this)[size_ - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

 private:
  std::vector<SentPayload> entries_;
  size_t oldest_ = 0, size_ = 0;
};
