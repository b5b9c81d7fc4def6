#pragma once

#include <optional>

#include "src/Msg/GuildMessages.h"
#include "src/Runtime/ModuleTable.h"

// The guild search and local ranking list. Until it is built this is a seam that keeps the
// guild a search found.
class GuildSearch final : public Module {
 public:
  void respSearchGuildInfo(const Msg_Guild_DB& record) { foundGuild_ = record; }
  const std::optional<Msg_Guild_DB>& foundGuild() const { return foundGuild_; }

 private:
  std::optional<Msg_Guild_DB> foundGuild_;
};

GuildSearch& GuildSearch_getModule();
