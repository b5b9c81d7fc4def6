#pragma once

#include <cstdint>

// Message ids of the login road and the player data: list server 1000-1099, enter game and the
// player-data burst 1100-1199, account binding 1200-1299, name, portrait and anti-addiction
// 1300-1399, tutorial 1400-1499.

// List server.
inline constexpr uint16_t _MSG_REQUEST_LIST_LOGIN = 1001;
inline constexpr uint16_t _MSG_RESP_LIST_LOGIN = 1002;
inline constexpr uint16_t _MSG_REQUEST_LIST_SERVERINFO_ALL = 1003;
inline constexpr uint16_t _MSG_RESP_LIST_SERVERINFO_ALL = 1004;
inline constexpr uint16_t _MSG_REQUEST_LIST_SERVERINFO_PLAYER = 1005;
inline constexpr uint16_t _MSG_RESP_LIST_SERVERINFO_PLAYER = 1006;
inline constexpr uint16_t _MSG_REQUEST_LIST_SERVERINFO_DETAIL = 1007;
inline constexpr uint16_t _MSG_RESP_LIST_SERVERINFO_DETAIL = 1008;
inline constexpr uint16_t _MSG_REQUEST_SERVERINFO_HISTORY_UPDATE = 1009;

// Enter game, keep-alive and the player data sent while the client loads.
inline constexpr uint16_t _MSG_REQUEST_ENTER_GAME = 1101;
inline constexpr uint16_t _MSG_RESP_ENTER_GAME_ERROR = 1102;
inline constexpr uint16_t _MSG_REQUEST_ACTIVE = 1103;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_FLAG = 1110;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_BASE = 1111;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_ITEM = 1112;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_BUILD = 1113;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_SOLDIER = 1114;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_HERO = 1115;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_RANDOMDUNGEON = 1116;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_PVP_DUNGEON = 1117;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_WEEKFREEHERO = 1118;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_RELIC = 1119;
inline constexpr uint16_t _MSG_REQUEST_ONLINE_REWARD_INFO = 1120;
inline constexpr uint16_t _MSG_RESP_ONLINE_REWARD_INFO = 1121;
// What the game server reports of the player after a change: the currency table, and the host's
// own message of the player's amounts, which no client module binds.
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_CURRENCY = 1122;
inline constexpr uint16_t _MSG_RESP_UPDATE_PLAYER = 1123;

// Account binding.
inline constexpr uint16_t _MSG_REQUEST_PLATFORM_BIND_CHECK = 1201;
inline constexpr uint16_t _MSG_RESP_PLATFORM_BIND_CHECK = 1202;
inline constexpr uint16_t _MSG_REQUEST_ACCOUNT_BIND = 1203;
inline constexpr uint16_t _MSG_RESP_ACCOUNT_BIND = 1204;

// Name, portrait and anti-addiction. The anti-addiction pair has ids of its own so that the
// server never takes it for a name change.
inline constexpr uint16_t _MSG_REQUEST_SET_NAME = 1301;
inline constexpr uint16_t _MSG_RESP_SET_NAME = 1302;
inline constexpr uint16_t _MSG_REQUEST_SET_PALYER_PICTURE = 1303;
inline constexpr uint16_t _MSG_REQUEST_SET_ANTI_ADDICTION = 1305;
inline constexpr uint16_t _MSG_RESP_SET_ANTI_ADDICTION = 1306;

// Tutorial. The skip request and reply are the client's own ids (named values set by the module
// index where the host leaves them unset), not constants here.
inline constexpr uint16_t _MSG_REQUEST_PLAYER_GUIDE = 1401;
