#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/PveMessages.h"

// What the development server answers with, read from data/dev-server: servers.json (the list
// server's servers and each account's history) and player.json (the player every account
// logs in as).

struct CannedServer {
  uint16_t ID{};
  std::string Name;
  uint8_t State{};
  std::string File;  // the game-server file, relative to the served folder
};

struct CannedData {
  std::vector<CannedServer> servers;  // in the order the list server sends them
  std::map<std::string, std::vector<uint16_t>> history;  // by account, the last server first
  Msg_Resp_PlayerDataBase player;  // ServerTime is the time of sending
  std::vector<MSG_DUNGEON_DB> dungeons;
  std::vector<MSG_ACTIVITIES_DB> activities;  // BeginTime and EndTime in seconds from the answer
  MSG_RESP_ONLINE_REWARD_INFO onlineReward;

  const CannedServer* server(uint16_t id) const;
};

// False with `error` naming the file and the field when a file is missing or malformed: unknown
// keys, numbers out of their field's range, texts longer than their field, lists longer than
// the message holds, histories naming unknown servers.
bool loadCannedData(const std::string& folder, CannedData& data, std::string& error);
