#pragma once

// The host's own message records. Request records are filled by their sender and sent as
// `NetWorker::SendMsg(HostRequestRecord{record}, flag)`; the sender's routing sets `SeqID`.
// Response records are what the host offers, in `Message::record`, to a handler bound with
// RegisterMsgHandler for an id that the host decodes; a message that cannot be taken as its
// record comes with no record.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostConstants.h"

// --- Requests ---

// Keep-alive while in the game.
struct MSG_REQUEST_ACTIVE {
  int32_t SeqID{};
};

struct MSG_REQUEST_ONLINE_REWARD_INFO {
  int32_t SeqID{};
};

// One chunk of the account's server history, most recent first.
struct MSG_REQUEST_SERVERINFO_HISTORY_UPDATE {
  struct Entry {
    uint16_t ID{};
  };
  int32_t SeqID{};
  std::string Device;  // the account
  uint8_t Len{};       // entries used, from 0
  uint8_t End{};       // 1 on the last chunk
  std::array<Entry, MAX_MSG_SERVER_HISTORYINFO_NUM> HistoryInfo{};
};

struct MSG_REQUEST_LIST_SERVERINFO_ALL {
  int32_t SeqID{};
  uint8_t Platform{};  // 1 Android and others, 2 iPhone, iPad and Mac
};

// The address of one server's game-server file.
struct MSG_REQUEST_LIST_SERVERINFO_DETAIL {
  int32_t SeqID{};
  uint16_t ID{};
};

// --- Responses ---

struct MSG_RESP_PLAYER_DATA_FLAG {
  uint8_t Flag{};  // 1: the player data follows
};

// The host's record of the player data message: the fields the client takes from it.
struct MSG_RESP_PLAYER_DATA_BASE {
  int64_t UserID{};
  int64_t GuildID{};
  std::string GuildName;
  uint32_t GuildIcon{};
};

// One packet of the list of all servers.
struct MSG_RESP_LIST_SERVERINFO_ALL {
  struct Entry {
    uint16_t ID{};
    std::string Name;
    uint8_t State{};
  };
  uint8_t End{};  // non-zero on the last packet
  uint8_t Len{};
  std::vector<Entry> BaseInfo;  // Len entries
};

struct MSG_RESP_LIST_SERVERINFO_DETAIL {
  std::string Url;  // the server's game-server file
};

// --- Records inside other host records ---

// One hero of the host's older hero record.
struct MSG_HERO_DB {
  uint16_t BaseID{};
  uint8_t Lvl{};
  uint8_t Advance{};
  uint8_t Star{};
};

// A server notice as the host decodes it for the older screens.
struct MSG_RESP_SEND_NOTICE {
  std::string Content;
};
