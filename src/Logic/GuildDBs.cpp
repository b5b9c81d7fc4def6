/*
 * Keeps guild records by id and loads a guild in two stages. requestGuildInfo sends the request,
 * and the answer comes back through the registered global to onGuildInfo, which stores the record
 * and then asks the player summary module for the members in chunks. That module counts the
 * replies and runs the action given to it, which hands the guild id to the main panel. The batch
 * has to be opened before its requests go out, because a request joins the batch opened last.
 */
#include "src/Logic/GuildDBs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Msg/Codec.h"
#include "src/UI/Guild/GuildMainPanel.h"

CLIENT_MODULE(GuildDBs, "src/Logic/GuildDBs");

GuildDBs& GuildDBs_getModule() {
  return ModuleTable::instance().access<GuildDBs>("src/Logic/GuildDBs");
}

bool GuildDBs::initialise() {
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_GUILD_INFO, "GuildDBs_NetCallback");
  return true;
}

void GuildDBs::defineGlobals() {
  globals().define<void(int, const Message&)>(
      "GuildDBs_NetCallback", [](int msgId, const Message& message) {
        if (msgId == _MSG_RESP_GUILD_INFO) GuildDBs_getModule().onGuildInfo(message);
      });
}

void GuildDBs::saveGuildDB(const Msg_Guild_DB& record) {
  if (record.ID == 0) return;
  MsgGuildDBs.insert_or_assign(record.ID, record);
}

const Msg_Guild_DB* GuildDBs::getGuildDB(int64_t guildId) const {
  auto found = MsgGuildDBs.find(guildId);
  // The pointer leads into the map: it stays valid while other guilds are added, and ends when
  // this guild is deleted or the records are reset.
  return found == MsgGuildDBs.end() ? nullptr : &found->second;
}

void GuildDBs::requestGuildInfo(int64_t guildId) {
  if (guildId <= 0) return;
  msg::write_buffer(Msg_Request_GuildInfo{.GuildID = guildId});
}

void GuildDBs::onGuildInfo(const Message& message) {
  auto answer = msg::read_buffer<Msg_Resp_GuildInfo>(message);
  if (!answer.complete) {
    GameHost::instance().cclog("GuildDBs_NetCallback: short guild record (" +
                               std::to_string(message.bytes.size()) + " bytes) ignored");
    return;
  }
  Msg_Guild_DB& record = answer.value.MsgGuildDB;
  if (record.ID == 0) return;  // no such guild
  // The wire holds at most MAX_GUILD_MEMBER_NUM ids: a larger count is the server's fault, and
  // the count kept is what the record really lists.
  if (record.Member_Len != record.Member_UserID.size()) {
    GameHost::instance().cclog("GuildDBs_NetCallback: guild " + std::to_string(record.ID) +
                               " counts " + std::to_string(record.Member_Len) +
                               " members but lists " +
                               std::to_string(record.Member_UserID.size()));
    record.Member_Len = static_cast<uint8_t>(record.Member_UserID.size());
  }
  saveGuildDB(record);

  // saveGuildDB stored a copy, so this local record is still whole and its list can be read here.
  const std::vector<int64_t>& members = record.Member_UserID;
  const size_t chunk = MAX_MSG_PLAYER_BASE_INFO;
  // Division rounded up: if the chunk were 20, 45 members would give (45 + 19) / 20 = 3 batches
  // and 40 would give 2.
  const int batches = static_cast<int>((members.size() + chunk - 1) / chunk);
  PlayerBaseDBs& summaries = PlayerBaseDBs_getModule();
  // The id is captured by value because the record is gone by the time the replies arrive.
  summaries.setSendLenSum(batches, [guildId = record.ID] {
    GuildMainPanel_getModule().respCallFunc(guildId);
  });
  for (size_t first = 0; first < members.size(); first += chunk) {
    const size_t last = std::min(first + chunk, members.size());
    // No slice is longer than the chunk, since requestPlayerDBs drops ids beyond that limit. With
    // a chunk of 20, 45 members go out as 0 to 19, 20 to 39 and 40 to 44.
    summaries.requestPlayerDBs(std::vector<int64_t>(members.begin() + static_cast<std::ptrdiff_t>(first),
                                                    members.begin() + static_cast<std::ptrdiff_t>(last)));
  }
}
