#pragma once

#include <cstdint>
#include <map>

#include "host/Message.h"
#include "src/Msg/GuildMessages.h"
#include "src/Runtime/ModuleTable.h"

// The whole records of the guilds the client has asked for, by guild id, and the loading of a
// guild: its record first, then its members' base records in batches; the guild main screen is
// told once all of them have arrived. Records are never trimmed.
class GuildDBs final : public Module {
 public:
  // Binds the guild record answer to GuildDBs_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  // Stores a record under its ID, replacing an earlier one; ID 0 (no such guild) is ignored.
  void saveGuildDB(const Msg_Guild_DB& record);
  void delGuildDB(int64_t guildId) { MsgGuildDBs.erase(guildId); }
  // The stored record, or nullptr when that guild was never received.
  const Msg_Guild_DB* getGuildDB(int64_t guildId) const;
  // Asks for a guild's record; ids of 0 or less send nothing.
  void requestGuildInfo(int64_t guildId);

  // GuildDBs_NetCallback: stores the guild and asks for its members' base records.
  void onGuildInfo(const Message& message);

  // Forgets every record (the return to login: another account may log in next).
  void resetData() { MsgGuildDBs.clear(); }

 private:
  std::map<int64_t, Msg_Guild_DB> MsgGuildDBs;
};

GuildDBs& GuildDBs_getModule();
