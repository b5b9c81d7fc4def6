/*
 * Gives the guild's messages their 16-bit numbers in three blocks: 50xx for the guild and its
 * members, 51xx for card aid and 52xx for rankings. Requests are odd and responses even, so 5011
 * asks to join and 5012 answers. A new id must keep that parity and be unused.
 */
#pragma once

// Message ids of the guild (5000-5499). A request's answer takes the next number; messages the
// server sends unasked leave a gap.

#include <cstdint>

// The guild and its members.
inline constexpr uint16_t _MSG_REQUEST_GUILD_INFO = 5001;
inline constexpr uint16_t _MSG_RESP_GUILD_INFO = 5002;
inline constexpr uint16_t _MSG_REQUEST_GUILD_CREATE = 5003;
inline constexpr uint16_t _MSG_RESP_GUILD_CREATE = 5004;
inline constexpr uint16_t _MSG_REQUEST_GUILD_JOIN_LIMIT = 5005;
inline constexpr uint16_t _MSG_RESP_GUILD_JOIN_LIMIT = 5006;
inline constexpr uint16_t _MSG_REQUEST_GUILD_ANNOUNCE = 5007;
inline constexpr uint16_t _MSG_RESP_GUILD_ANNOUNCE = 5008;
inline constexpr uint16_t _MSG_REQUEST_GUILD_SEARCH = 5009;
inline constexpr uint16_t _MSG_RESP_GUILD_SEARCH = 5010;
inline constexpr uint16_t _MSG_REQUEST_GUILD_JOIN = 5011;
inline constexpr uint16_t _MSG_RESP_GUILD_JOIN = 5012;
inline constexpr uint16_t _MSG_REQUEST_GUILD_QUIT = 5013;
inline constexpr uint16_t _MSG_RESP_GUILD_QUIT = 5014;
inline constexpr uint16_t _MSG_REQUEST_GUILD_DISSOLVE = 5015;
inline constexpr uint16_t _MSG_RESP_GUILD_DISSOLVE = 5016;
inline constexpr uint16_t _MSG_REQUEST_GUILD_POST = 5017;
inline constexpr uint16_t _MSG_RESP_GUILD_POST = 5018;
inline constexpr uint16_t _MSG_REQUEST_GUILD_KICK = 5019;
inline constexpr uint16_t _MSG_RESP_GUILD_KICK = 5020;
// 5021 and 5023 are unassigned, so neither this update nor the notice after it answers a request.
inline constexpr uint16_t _MSG_RESP_GUILD_MEMBER_UPDATE = 5022;
inline constexpr uint16_t _MSG_RESP_GUILD_MEMBER_NOTICE = 5024;

// Card aid between guild mates.
inline constexpr uint16_t _MSG_REQUEST_GUILD_AID_INFO = 5101;
inline constexpr uint16_t _MSG_RESP_GUILD_AID_INFO = 5102;
// This update has no request at 5103; the answer to the information request 5101 is 5102.
inline constexpr uint16_t _MSG_RESP_GUILD_AID_UPDATE = 5104;
inline constexpr uint16_t _MSG_REQUEST_GUILD_GIVING_AID = 5105;
// The names of this pair and the next differ only in the ending: 5106 answers 5105, and 5108
// answers 5107.
inline constexpr uint16_t _MSG_RESP_GUILD_GIVING_AID = 5106;
inline constexpr uint16_t _MSG_REQUEST_GUILD_GIVING = 5107;
inline constexpr uint16_t _MSG_RESP_GUILD_GIVING = 5108;

// Guild rankings.
inline constexpr uint16_t _MSG_REQUEST_GUILD_RANK = 5201;
inline constexpr uint16_t _MSG_RESP_GUILD_RANK = 5202;
// The second ranking has its own pair, so its answer 5204 cannot be mistaken for 5202 when both
// were requested.
inline constexpr uint16_t _MSG_REQUEST_GUILD_RANK_WORLD = 5203;
inline constexpr uint16_t _MSG_RESP_GUILD_RANK_WORLD = 5204;
