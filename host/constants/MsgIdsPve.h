#pragma once

#include <cstdint>

// PvE and PvP message ids (2000-2999). A request and its reply sit side by side; the ids of the
// requests that the host builds itself are left to the host.

// PvE dungeons.
inline constexpr uint16_t _MSG_REQUEST_PVE_DUNGEON_ENTER = 2001;
inline constexpr uint16_t _MSG_RESP_PVE_DUNGEON_ENTER = 2002;  // host-decoded
inline constexpr uint16_t _MSG_REQUEST_PVE_DUNGEON_LEAVE = 2003;
inline constexpr uint16_t _MSG_RESP_PVE_DUNGEON_LEAVE = 2004;  // host-decoded
inline constexpr uint16_t _MSG_RESP_PVP_DUNGEON_LEAVE = 2005;
inline constexpr uint16_t _MSG_RESP_PVP_DUNGEON_ENTER = 2006;  // host-decoded
inline constexpr uint16_t _MSG_REQUEST_DUNGEON_INFO = 2007;    // a host record
inline constexpr uint16_t _MSG_RESP_DUNGEON_INFO = 2008;       // host-decoded
// Detection: the battle started from the look at an island, and the look left.
inline constexpr uint16_t _MSG_REQUEST_DETECTION_BATTLE_START = 2009;  // a host record
inline constexpr uint16_t _MSG_RESP_DETECTION_BATTLE_START = 2010;     // host-decoded
inline constexpr uint16_t _MSG_REQUEST_DUNGEON_LEAVE_DETECTION = 2011;  // a host record

// Islands created by the server, islands at login, map clouds.
inline constexpr uint16_t _MSG_RESP_CREATE_PVE_DUNGEON = 2020;  // host-decoded
inline constexpr uint16_t _MSG_RESP_CREATE_PVP_DUNGEON = 2021;  // host-decoded
inline constexpr uint16_t _MSG_RESP_CREATE_SMALL_PVE_DUNGEON = 2022;
inline constexpr uint16_t _MSG_RESP_CREATE_ACTIVE_DUNGEON = 2023;
inline constexpr uint16_t _MSG_RESP_CREATE_RES_DUNGEON = 2024;
inline constexpr uint16_t _MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON = 2025;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW = 2030;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_RES_DUNGEON = 2031;
inline constexpr uint16_t _MSG_REQUEST_UNLOCL_CLOUD = 2040;  // a host record
inline constexpr uint16_t _MSG_RESP_UNLOCL_CLOUD = 2041;  // host-decoded

// Two-player co-operative mode.
inline constexpr uint16_t _MSG_REQUEST_DOUBLE_MATCH_PVP = 2100;
inline constexpr uint16_t _MSG_RESP_DOUBLE_MATCH_PVP = 2101;  // host-decoded
inline constexpr uint16_t _MSG_REQUEST_CANCEL_DOUBLE_MATCH_PVP = 2102;
inline constexpr uint16_t _MSG_REQUEST_DOUBLE_PVP_LOADING_OVER = 2104;
inline constexpr uint16_t _MSG_RESP_DOUBLE_PVP_LOADING_OVER = 2105;
inline constexpr uint16_t _MSG_REQUEST_DOUBLE_PVP_SEND_EMOTICON = 2106;
inline constexpr uint16_t _MSG_RESP_DOUBLE_PVP_SEND_EMOTICON = 2107;

// Online arena battles. The emoticon reply's name has PVP twice, the request's once.
inline constexpr uint16_t _MSG_REQUEST_ONLINE_MATCH_PVP = 2200;      // a host record
inline constexpr uint16_t _MSG_RESP_ONLINE_MATCH_PVP = 2201;         // host-decoded
inline constexpr uint16_t _MSG_REQUEST_ONLINE_PVP_LOADING_OVER = 2202;  // a host record
inline constexpr uint16_t _MSG_RESP_ONLINE_PVP_LOADING_OVER = 2203;  // host-decoded, arrival alone
inline constexpr uint16_t _MSG_REQUEST_ONLINE_PVP_SEND_EMOTICON = 2204;
inline constexpr uint16_t _MSG_RESP_ONLINE_PVP_PVP_SEND_EMOTICON = 2205;
inline constexpr uint16_t _MSG_REQUEST_ONLINE_PVP_LEAVE = 2206;  // a host record
inline constexpr uint16_t _MSG_RESP_ONLINE_PVP_LEAVE = 2207;

// Relic exploration, all host-decoded.
