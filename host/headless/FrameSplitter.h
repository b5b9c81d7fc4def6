#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Cuts whole frames (uint16 length of the whole frame, then the rest) off the front of a byte
// stream, in place: each frame is handed on as a view of the bytes it came in.
struct FrameCut {
  size_t used = 0;      // bytes of the whole frames handed on; the rest waits for more
  bool broken = false;  // a length shorter than the frame header: the stream cannot go on
};

inline constexpr size_t kFrameHeaderBytes = 4;  // length and message id
inline constexpr size_t kLargestFrame = 0xFFFF;  // what its length can say

// `take` gets each whole frame in order and returns false to stop the cut there.
template <class Take>
FrameCut cutFrames(std::span<const uint8_t> bytes, Take&& take) {
  FrameCut cut;
  while (bytes.size() - cut.used >= kFrameHeaderBytes) {
    const size_t length = bytes[cut.used] | (size_t{bytes[cut.used + 1]} << 8);
    if (length < kFrameHeaderBytes) {
      cut.broken = true;
      break;
    }
    if (bytes.size() - cut.used < length) break;
    const auto frame = bytes.subspan(cut.used, length);
    cut.used += length;
    if (!take(frame)) break;
  }
  return cut;
}
