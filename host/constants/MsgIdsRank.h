#pragma once

// Message ids of rank lists, player look-ups and battle reports (6000-6499). A request's answer
// takes the next number. The vague-search answer, which no handler binds, is named after its
// table.

#include <cstdint>

// Rank lists.
inline constexpr uint16_t _MSG_REQUEST_ARENA_RANK = 6001;
inline constexpr uint16_t _MSG_RESP_ARENA_RANK = 6002;
inline constexpr uint16_t _MSG_REQUEST_ARENA_RANK_WORLD = 6003;
inline constexpr uint16_t _MSG_RESP_ARENA_RANK_WORLD = 6004;
inline constexpr uint16_t _MSG_REQUEST_COMBAT_RANK = 6005;
inline constexpr uint16_t _MSG_RESP_COMBAT_RANK = 6006;
inline constexpr uint16_t _MSG_REQUEST_COMBAT_RANK_WORLD = 6007;
inline constexpr uint16_t _MSG_RESP_COMBAT_RANK_WORLD = 6008;

// Player look-ups.
inline constexpr uint16_t _MSG_REQUEST_PLAYER_BASEINFO = 6101;
inline constexpr uint16_t _MSG_RESP_PLAYER_BASEINFO = 6102;
inline constexpr uint16_t _MSG_REQUEST_PLAYER_INFO = 6103;
inline constexpr uint16_t _MSG_RESP_PLAYER_INFO = 6104;
inline constexpr uint16_t _MSG_REQUEST_PLAYER_BASEINFO_SEARCH = 6105;
inline constexpr uint16_t _MSG_RESP_PLAYER_BASEINFO_SEARCH = 6106;
inline constexpr uint16_t _MSG_RESP_PLAYER_BASEINFO_FUZZY_SEARCH = 6108;

// Battle reports. The report-record request is the host's own, sent after an online battle.
inline constexpr uint16_t _MSG_REQUEST_REPORT_LIST = 6201;
inline constexpr uint16_t _MSG_RESP_REPORT_LIST = 6202;
inline constexpr uint16_t _MSG_REQUEST_REPORT_RECORD_BASE = 6203;
inline constexpr uint16_t _MSG_RESP_REPORT_RECORD_BASE = 6204;
