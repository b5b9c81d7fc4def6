#pragma once

// Replies of the list server and the game server along the login road, each as the whole frame
// the network worker hands over (Harness::deliver(frame)). They are written by the client's own
// codecs and the host's record layouts, so they cannot drift from what the client reads; a test
// builds any other codec reply with replyFrame(message).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/WireBuffer.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PlayerDataMessages.h"

struct ServerRow {
  uint16_t id;
  std::string name;
  uint8_t state;
};

namespace login_replies {

// The list server's answer to the login: `ret` 0 succeeds.
inline std::vector<uint8_t> listLogin(uint8_t ret, const std::string& accountId,
                                      const std::string& session = "s") {
  return replyFrame(Msg_Resp_List_Login{.Ret = ret, .AccountID = accountId, .Session = session});
}

// One packet of the account's server history (server id and name); `end` 1 on the last.
inline std::vector<uint8_t> serverHistory(
    uint8_t end, const std::vector<std::pair<uint16_t, std::string>>& servers) {
  Msg_Resp_List_Serverinfo_Player reply;
  reply.End = end;
  reply.Len = static_cast<uint8_t>(servers.size());
  for (const auto& [id, name] : servers) {
    reply.HistoryInfo.push_back({.ID = id, .Name = "player"});
    reply.SrvName.push_back(name);
  }
  return replyFrame(std::move(reply));
}

// One packet of the list of all servers; `end` non-zero on the last.
inline std::vector<uint8_t> allServers(uint8_t end, const std::vector<ServerRow>& servers) {
  MSG_RESP_LIST_SERVERINFO_ALL reply;
  reply.End = end;
  reply.Len = static_cast<uint8_t>(servers.size());
  for (const ServerRow& server : servers)
    reply.BaseInfo.push_back({server.id, server.name, server.state});
  return makeFrame(_MSG_RESP_LIST_SERVERINFO_ALL, encodeHostResponse(reply));
}

// The address of a server's game-server file.
inline std::vector<uint8_t> serverDetail(const std::string& url) {
  return makeFrame(_MSG_RESP_LIST_SERVERINFO_DETAIL,
                   encodeHostResponse(MSG_RESP_LIST_SERVERINFO_DETAIL{url}));
}

// The game server's refusal of the enter-game request.
inline std::vector<uint8_t> enterGameError(uint8_t error) {
  return replyFrame(Msg_Resp_EnterGameError{.Error = error});
}

// Whether the player data follows (1) or the player has none yet.
inline std::vector<uint8_t> playerDataFlag(uint8_t flag) {
  return makeFrame(_MSG_RESP_PLAYER_DATA_FLAG, encodeHostResponse(MSG_RESP_PLAYER_DATA_FLAG{flag}));
}

// The game-centre binding: the game account bound to a platform account (empty when none), and
// the answer to a binding (`ret` 0 succeeds).
inline std::vector<uint8_t> bindCheck(const std::string& platformAccount,
                                      const std::string& device) {
  return replyFrame(
      Msg_Resp_Platform_Bind_Check{.PlatForm_Device = platformAccount, .Device = device});
}
inline std::vector<uint8_t> accountBind(uint8_t ret) {
  return replyFrame(Msg_Resp_Account_Bind{.Ret = ret});
}

inline std::vector<uint8_t> playerData(const Msg_Resp_PlayerDataBase& data) {
  return replyFrame(data);
}

// A card the player owns, as the game server reports it: kind, id, level and copies held.
inline std::vector<uint8_t> cardOwned(int kind, int id, int level, int copies) {
  return replyFrame(Msg_Resp_Update_Card_New{{.Type = static_cast<uint8_t>(kind), .Lvl = static_cast<uint8_t>(level),
                                              .ID = static_cast<uint16_t>(id), .Num = static_cast<uint32_t>(copies)}});
}

// The server's word on one hero: owned at its level and stars, or no longer owned.
inline std::vector<uint8_t> heroOwned(int id, int level, int stars = 0) {
  return makeFrame(_MSG_RESP_UPDATE_HERO,
                   encodeHostResponse(MSG_RESP_UPDATE_HERO{
                       .Type = 1,
                       .HeroDB = {.BaseID = static_cast<uint16_t>(id), .Lvl = static_cast<uint8_t>(level),
                                  .Star = static_cast<uint8_t>(stars)}}));
}
inline std::vector<uint8_t> heroLost(int id) {
  return makeFrame(_MSG_RESP_UPDATE_HERO,
                   encodeHostResponse(MSG_RESP_UPDATE_HERO{.Type = 0, .HeroDB = {.BaseID = static_cast<uint16_t>(id)}}));
}

// A hero with what only the hero answers carry (talent levels by slot, the time it lives again).
struct HeroState {
  int id = 0;
  int level = 1;
  std::vector<uint8_t> talents;
  int64_t reviveTime = 0;
};

// The level-up answer that reports `hero` and the timed upgrade running (hero 0: none).
inline std::vector<uint8_t> heroLevelledUp(const HeroState& hero, int upgradingId = 0, int64_t upgradeEnd = 0) {
  return replyFrame(Msg_Resp_HeroLvlUp{
      .Ret = 0,
      .HeroDB = {.BaseID = static_cast<uint16_t>(hero.id), .Lvl = static_cast<uint8_t>(hero.level),
                 .TalentLvl = hero.talents, .ReviveTime = hero.reviveTime},
      .UpgradeHeroID = static_cast<uint32_t>(upgradingId),
      .UpgradeEndTime = upgradeEnd});
}

}  // namespace login_replies
