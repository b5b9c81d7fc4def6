// Feeds arbitrary bytes to the frame splitter of the game socket and the development server:
// every frame handed on is whole and in order, nothing is skipped, and what is left is never a
// whole frame unless the stream is broken.

#include <cstddef>
#include <cstdint>
#include <span>

#include "host/headless/FrameSplitter.h"

namespace {

size_t lengthAt(std::span<const uint8_t> bytes, size_t at) { return bytes[at] | (size_t{bytes[at + 1]} << 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  // The first byte, when there is one, says after how many frames the taker stops.
  const size_t stopAfter = size > 0 ? data[0] % 8 : 0;
  size_t seen = 0, frames = 0;
  const FrameCut cut = cutFrames(bytes, [&](std::span<const uint8_t> frame) {
    if (frame.data() != data + seen || frame.size() < kFrameHeaderBytes || lengthAt(frame, 0) != frame.size()) {
      __builtin_trap();
    }
    seen += frame.size();
    return stopAfter == 0 || ++frames < stopAfter;
  });
  if (cut.used != seen || cut.used > size) __builtin_trap();
  const bool stoppedEarly = stopAfter != 0 && frames == stopAfter;
  const size_t rest = size - cut.used;
  if (!cut.broken && !stoppedEarly && rest >= kFrameHeaderBytes) {
    const size_t length = lengthAt(bytes, cut.used);
    if (length >= kFrameHeaderBytes && length <= rest) __builtin_trap();  // a whole frame left behind
  }
  if (cut.broken && (rest < kFrameHeaderBytes || lengthAt(bytes, cut.used) >= kFrameHeaderBytes)) __builtin_trap();
  return 0;
}
