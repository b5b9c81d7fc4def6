#pragma once

// A list of at most N entries held inline with a count, for the lists of message tables whose
// wire layout caps them: it iterates, indexes and compares like a vector, and keeps its entries'
// storage when it is read into again.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace msg {

template <class T, size_t N>
class FixedList {
 public:
  using value_type = T;
  using size_type = size_t;
  using iterator = T*;
  using const_iterator = const T*;
  static constexpr size_t kCapacity = N;

  FixedList() = default;
  FixedList(std::initializer_list<T> entries) {
    for (const T& e : entries) push_back(e);
  }

  template <std::input_iterator It>
  FixedList(It first, It last) {
    assign(first, last);
  }
  FixedList(const std::vector<T>& entries) : FixedList(entries.begin(), entries.end()) {}
  // A copy for code that keeps the entries beyond the message.
  operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  static constexpr size_t capacity() { return N; }
  bool full() const { return count_ == N; }

  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  iterator begin() { return items_.data(); }
  iterator end() { return items_.data() + count_; }
  const_iterator begin() const { return items_.data(); }
  const_iterator end() const { return items_.data() + count_; }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  T& front() { return items_[0]; }
  const T& front() const { return items_[0]; }
  T& back() { return items_[count_ - 1]; }
  const T& back() const { return items_[count_ - 1]; }

  // Past the capacity an entry is dropped, as the wire could not carry it.
  void push_back(const T& e) {
    if (count_ < N) items_[count_++] = e;
  }
  void pop_back() {
    if (count_ > 0) --count_;
  }
  // Entries that come into use are reset; entries left out keep their storage for a later use.
  void resize(size_t n, const T& value = T{}) {
    if (n > N) n = N;
    for (size_t i = count_; i < n; ++i) items_[i] = value;
    count_ = n;
  }
  // For a reader that writes every field of every entry in use: entries that come into use keep
  // what they held, so nothing is reset only to be overwritten.
  void resize_for_overwrite(size_t n) { count_ = n < N ? n : N; }
  void assign(size_t n, const T& value) {
    clear();
    resize(n, value);
  }
  template <std::input_iterator It>
  void assign(It first, It last) {
    clear();
    for (; first != last; ++first) push_back(static_cast<T>(*first));
  }
  void clear() { count_ = 0; }
  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* to = begin() + (first - begin());
    T* from = begin() + (last - begin());
    T* out = to;
    for (; from != end(); ++from, ++out) *out = *from;
    count_ -= static_cast<size_t>(last - first);
    return to;
  }

  friend bool operator==(const FixedList& a, const FixedList& b) { return sameEntries(a, b); }
  // Entries compared one by one, so that a list of texts compares with a vector of strings.
  template <class U>
  friend bool operator==(const FixedList& a, const std::vector<U>& b) {
    return sameEntries(a, b);
  }

 private:
  template <class Other>
  static bool sameEntries(const FixedList& a, const Other& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }

  std::array<T, N> items_{};
  size_t count_ = 0;
};

}  // namespace msg
