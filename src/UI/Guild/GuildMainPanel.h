#pragma once

#include <cstdint>

#include "src/Runtime/ModuleTable.h"

// The guild main screen: one guild's information, members and buttons. Until it is built this
// is a seam that keeps the guild it is set to, its back target and the last guild whose records
// have all arrived.
class GuildMainPanel final : public Module {
 public:
  static constexpr const char* kPath = "src/UI/Guild/GuildMainPanel";

  // The guild to show; a back target (GuildInfoBackPost) of 0 means none.
  void setCurGuildId(int64_t guildId, int backTarget = 0) {
    m_curGuildId = guildId;
    backTarget_ = backTarget;
  }
  int64_t getCurGuildId() const { return m_curGuildId; }
  int backTarget() const { return backTarget_; }
  // The guild record and all its members' base records have arrived.
  void respCallFunc(int64_t guildId) { loadedGuildId_ = guildId; }
  int64_t loadedGuildId() const { return loadedGuildId_; }

 private:
  int64_t m_curGuildId = 0;
  int backTarget_ = 0;
  int64_t loadedGuildId_ = 0;
};

GuildMainPanel& GuildMainPanel_getModule();
