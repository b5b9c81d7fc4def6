#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/StaticDataManager.h"

// The player's statues on the game server for the run: one statue at a time is created (a
// statue with a level-1 record, built for that record's time) and, until it is placed in one
// of three slots, is the unplaced one; its build may be cancelled or finished at once (the
// instant upgrade of its id), and a statue is recycled from its slot or unplaced. Crystals are
// neither taken nor given.
class StatueReplies {
 public:
  StatueReplies(StaticDataManager& statics, DevClock clock, DevLog log);

  // The replies to a statue request, or to the instant upgrade of the statue being built;
  // nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  using Replies = std::vector<std::vector<uint8_t>>;
  Replies create(uint16_t statue);
  Replies cancel();
  Replies finish();
  Replies place(uint8_t slot);
  Replies recycle(uint8_t slot);

  StaticDataManager& statics_;
  DevClock clock_;
  DevLog log_;
  uint16_t unplaced_ = 0;  // 0: none
  int64_t builtAt_ = 0;    // server time the unplaced statue's build ends
  std::array<uint16_t, 3> slots_{};
};
