#pragma once

#include "src/Runtime/ModuleTable.h"

// The guild member screen. Until it is built this is a seam that counts its redraws.
class GuildMenbersInfo final : public Module {
 public:
  // Redraws the shown member from the cached full record.
  void refreshPlayerInfo() { ++redraws_; }
  int redraws() const { return redraws_; }

 private:
  int redraws_ = 0;
};

GuildMenbersInfo& GuildMenbersInfo_getModule();
