#pragma once

#include "src/Runtime/ModuleTable.h"

// The chat screen. Until it is built this is a seam that keeps whether its guild tab is offered,
// as the guild model tells it on entering and leaving a guild.
class ChatPanel final : public Module {
 public:
  void joinGuild() { guildTab_ = true; }
  void exitGuild() { guildTab_ = false; }
  bool hasGuildTab() const { return guildTab_; }

 private:
  bool guildTab_ = false;
};

ChatPanel& ChatPanel_getModule();
