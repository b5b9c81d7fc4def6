#pragma once

#include <cstdint>
#include <map>

#include "src/Msg/GuildMessages.h"
#include "src/Runtime/ModuleTable.h"

// The records of the guilds the server has sent, by guild id. Until it is built this is a seam
// that keeps the records it is given.
class GuildDBs final : public Module {
 public:
  // Stores a record under its ID, replacing an earlier one; ID 0 (no such guild) is ignored.
  void saveGuildDB(const Msg_Guild_DB& record);
  // The stored record, or nullptr when that guild was never received.
  const Msg_Guild_DB* getGuildDB(int64_t guildId) const;

 private:
  std::map<int64_t, Msg_Guild_DB> guilds_;
};

GuildDBs& GuildDBs_getModule();
