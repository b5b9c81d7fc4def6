#pragma once

// What the game server sends that the headless host keeps in its own stores: the player's
// totals, the currency table, the city, the heroes, the statues and the player data message of
// the login. A test gives the state it needs through these, so the host fills its stores and
// fires its broadcasts as in the program, instead of writing the stores by hand.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"

namespace server_sends {

// A host that fills its player store from the player data message, as the program's host does:
// a test that sends the login data (sendBaseData) needs it.
inline HeadlessHost::Options playerFromServer() {
  HeadlessHost::Options options;
  options.playerFromServer = true;
  return options;
}

// The amounts a totals message changes; the others stay what the host holds. Designated in this
// order: {.level = 3, .gold = 100}.
struct Totals {
  std::optional<int> level, exp, gold, wood, credit, stone, dust, food, honor, honorMax, arenaLevel,
      victories;
};

// The player's totals after a change on the server: what the host holds, with `changed` put in.
inline MSG_RESP_UPDATE_PLAYER totals(const HeadlessPlayer& player, const Totals& changed) {
  return {.Lvl = static_cast<uint8_t>(changed.level.value_or(player.level)),
          .Exp = changed.exp.value_or(player.exp),
          .Gold = changed.gold.value_or(player.gold),
          .Wood = changed.wood.value_or(player.wood),
          .Credit = changed.credit.value_or(player.credit),
          .Stone = changed.stone.value_or(player.blackWater),
          .Dust = changed.dust.value_or(player.dust),
          .Forage = changed.food.value_or(player.food),
          .Medal = static_cast<uint32_t>(changed.honor.value_or(player.honorPoints)),
          .MedalMax = static_cast<uint32_t>(changed.honorMax.value_or(player.honorPointsMax)),
          .ArenaLvl = static_cast<uint8_t>(changed.arenaLevel.value_or(player.arenaLevel)),
          .VictoryTimes = static_cast<uint32_t>(changed.victories.value_or(player.victoryTimes))};
}
inline void sendTotals(Harness& h, const Totals& changed) {
  h.deliver(_MSG_RESP_UPDATE_PLAYER, encodeHostResponse(totals(h.host().player(), changed)));
}

// The whole currency table (chest keys, statue crystals) by kind.
inline void sendCurrencies(Harness& h, const std::map<int, int>& held) {
  MSG_RESP_PLAYER_DATA_CURRENCY table;
  size_t slot = 0;
  for (const auto& [kind, amount] : held) {
    if (slot == table.CurrencyDB.size()) break;
    table.CurrencyDB[slot++] = {.Type = static_cast<uint8_t>(kind), .Num = amount};
  }
  h.deliver(_MSG_RESP_PLAYER_DATA_CURRENCY, encodeHostResponse(table));
}

// A building of the city message, of the kind of its id, as the city's buildings are.
inline MSG_RESP_PLAYER_DATA_BUILD::Building building(int id, int level, int64_t upgradeEndTime = 0,
                                                     int64_t pickedUpAt = 0) {
  return {.ID = static_cast<uint32_t>(id),
          .BaseID = static_cast<uint16_t>(id),
          .Lvl = static_cast<uint8_t>(level),
          .UpgradeEndTime = upgradeEndTime,
          .OpTime = pickedUpAt};
}
// The city message: each building named stands at its level; the others stay as they are.
inline void sendCity(Harness& h,
                     const std::vector<MSG_RESP_PLAYER_DATA_BUILD::Building>& buildings) {
  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD,
            encodeHostResponse(MSG_RESP_PLAYER_DATA_BUILD{
                .Len = static_cast<uint8_t>(buildings.size()), .BuildDB = buildings}));
}

// The server's word that the building's upgrade is over: it stands at `level`.
inline void sendUpgradeCompleted(Harness& h, int buildingId, int level) {
  h.deliver(_MSG_RESP_BUILD_UPGRADE_COMPLETE,
            encodeHostResponse(MSG_RESP_BUILD_UPGRADE_COMPLETE{
                .ID = static_cast<uint32_t>(buildingId), .Lvl = static_cast<uint8_t>(level)}));
}

// The heroes of the login data, each owned at its level and stars.
inline void sendHeroes(Harness& h, const std::vector<MSG_RESP_PLAYER_DATA_HERO::Hero>& heroes) {
  h.deliver(_MSG_RESP_PLAYER_DATA_HERO,
            encodeHostResponse(MSG_RESP_PLAYER_DATA_HERO{.Len = static_cast<uint8_t>(heroes.size()),
                                                         .HeroDB = heroes}));
}
// An owned hero dead until `reviveTime`: the level-up answer is the message that carries a hero's
// revive time.
inline void sendRevivingHero(Harness& h, int heroId, int level, int64_t reviveTime) {
  h.deliver(login_replies::heroLevelledUp({.id = heroId, .level = level, .reviveTime = reviveTime}));
}

// A statue of the statue screens: the create request the client sends and the server's yes, then,
// for a slot 1..3, the place request and its answer. Its level-1 record must be in the tables.
inline void sendStatue(Harness& h, int statueId, int slot = 0) {
  NetWorker::instance().SendMsg(
      HostRequestRecord{MSG_REQUEST_STATUE_CREATE{.BaseID = static_cast<uint16_t>(statueId)}});
  h.deliver(_MSG_RESP_STATUE_CREATE, encodeHostResponse(StatueRetReply{0}));
  if (slot == 0) return;
  NetWorker::instance().SendMsg(
      HostRequestRecord{MSG_REQUEST_STATUE_PLACE{.Pos = static_cast<uint8_t>(slot)}});
  h.deliver(_MSG_RESP_STATUE_PLACE, encodeHostResponse(StatuePosReply{static_cast<uint8_t>(slot)}));
}

// The player data message of the login as the host holds the player now: a test changes what it
// needs (the tutorial mask, the name) and sends it with sendBaseData.
inline Msg_Resp_PlayerDataBase baseData(Harness& h) {
  HeadlessPlayer& player = h.host().player();
  Msg_Resp_PlayerDataBase data;
  data.ServerTime = player.getServerTime();
  data.UserID = player.userId;
  data.Name = player.userName;
  data.Lvl = static_cast<uint8_t>(player.level);
  data.Exp = player.exp;
  data.Farmer = static_cast<uint8_t>(h.host().buildings().farmers);
  data.Gold = player.gold;
  data.Wood = player.wood;
  data.Credit = player.credit;
  data.LastsLogin = static_cast<uint32_t>(player.continuousLoginDays);
  data.LastsLoginReward = player.continuousLoginRewardsTaken;
  data.Stone = player.blackWater;
  data.Medal = static_cast<uint32_t>(player.honorPoints);
  data.Forage = player.food;
  data.GuildGivingCount = static_cast<uint32_t>(player.guildGivingCount);
  for (const auto& [kind, amount] : player.currencies)
    data.CurrencyDB.push_back({.Type = static_cast<uint8_t>(kind), .Num = amount});
  data.ArenaLvl = static_cast<uint8_t>(player.arenaLevel);
  data.VictoryTimes = static_cast<uint32_t>(player.victoryTimes);
  data.MedalMax = static_cast<uint32_t>(player.honorPointsMax);
  data.GuildPost = static_cast<uint8_t>(player.guildPost);
  data.Guide = player.guide;
  data.GuideSub = player.guideSub;
  data.Dust = player.dust;
  return data;
}
// The host must fill its player from the message (playerFromServer()).
template <class Change>
void sendBaseData(Harness& h, Change change) {
  Msg_Resp_PlayerDataBase data = baseData(h);
  change(data);
  h.deliver(login_replies::playerData(data));
}

}  // namespace server_sends
