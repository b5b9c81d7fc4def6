/*
 * Gives the messages about cards, heroes, line-ups and the city their 16-bit numbers, so that
 * senders and handlers can refer to them by name. Requests are odd and responses even throughout,
 * so the number shows the direction: 4011 asks for a building upgrade and 4012 answers it. Each
 * topic starts a new hundred and can grow without renumbering its neighbours. The item block at
 * 4702 stands before the formations at 4601, so the last constant is not the highest. The compiler
 * accepts two constants of equal value, so a new id must be compared with the others by hand.
 */
#pragma once

// Message ids of cards, heroes, formations and the city's buildings (4000-4999). A request's
// answer takes the next number; ids the client only receives or only sends leave a gap.

#include <cstdint>

// Resource pickup and building upgrades.
inline constexpr uint16_t _MSG_REQUEST_BUILD_GOLD_PICKUP = 4001;
// Gold, wood, blackwater and forage each have their own pair, so the id itself tells which
// resource an answer belongs to.
inline constexpr uint16_t _MSG_RESP_BUILD_GOLD_PICKUP = 4002;
inline constexpr uint16_t _MSG_REQUEST_BUILD_WOOD_PICKUP = 4003;
inline constexpr uint16_t _MSG_RESP_BUILD_WOOD_PICKUP = 4004;
inline constexpr uint16_t _MSG_REQUEST_BUILD_BLACKWATER_PICKUP = 4005;
inline constexpr uint16_t _MSG_RESP_BUILD_BLACKWATER_PICKUP = 4006;
inline constexpr uint16_t _MSG_REQUEST_BUILD_RES_PICKUP = 4007;
inline constexpr uint16_t _MSG_RESP_BUILD_RES_PICKUP = 4008;
inline constexpr uint16_t _MSG_REQUEST_BUILD_FORAGE_PICKUP = 4009;
inline constexpr uint16_t _MSG_RESP_BUILD_FORAGE_PICKUP = 4010;
inline constexpr uint16_t _MSG_REQUEST_BUILD_UPGRADE = 4011;
inline constexpr uint16_t _MSG_RESP_BUILD_UPGRADE = 4012;
inline constexpr uint16_t _MSG_REQUEST_BUILD_UPGRADE_SPEEDUP = 4013;
inline constexpr uint16_t _MSG_RESP_BUILD_UPGRADE_SPEEDUP = 4014;
inline constexpr uint16_t _MSG_REQUEST_BUILD_UPGRADE_IMM = 4015;
inline constexpr uint16_t _MSG_RESP_BUILD_UPGRADE_IMM = 4016;
inline constexpr uint16_t _MSG_REQUEST_BUILD_UPGRADE_CANCEL = 4017;
inline constexpr uint16_t _MSG_RESP_BUILD_UPGRADE_CANCEL = 4018;
// No request pairs with this id: 4019 stays unassigned. The answer to the upgrade request 4011 is
// 4012, so code waiting for that answer must not wait for this one.
inline constexpr uint16_t _MSG_RESP_BUILD_UPGRADE_COMPLETE = 4020;
inline constexpr uint16_t _MSG_REQUEST_BUILD_ACTIVE = 4021;
inline constexpr uint16_t _MSG_RESP_BUILD_ACTIVE = 4022;
// Activation has the same shape as the upgrade: 4021 is answered by 4022, while completion has its
// own id and 4023 stays unassigned.
inline constexpr uint16_t _MSG_RESP_BUILD_ACTIVE_COMPLETE = 4024;
inline constexpr uint16_t _MSG_REQUEST_FARMER_ADD = 4025;
inline constexpr uint16_t _MSG_RESP_FARMER_ADD = 4026;

// Statues.
inline constexpr uint16_t _MSG_REQUEST_STATUE_CREATE = 4101;
inline constexpr uint16_t _MSG_RESP_STATUE_CREATE = 4102;
inline constexpr uint16_t _MSG_REQUEST_STATUE_CREATE_CANCEL = 4103;
inline constexpr uint16_t _MSG_RESP_STATUE_CREATE_CANCEL = 4104;
// 4105 has no name here, so taking one from a response id does not always lead to a request.
inline constexpr uint16_t _MSG_RESP_STATUE_CREATE_SPEEDUP = 4106;
inline constexpr uint16_t _MSG_REQUEST_STATUE_PLACE = 4107;
inline constexpr uint16_t _MSG_RESP_STATUE_PLACE = 4108;
inline constexpr uint16_t _MSG_REQUEST_STATUE_PICKUP = 4109;
inline constexpr uint16_t _MSG_RESP_STATUE_PICKUP = 4110;

// Relics.
inline constexpr uint16_t _MSG_REQUEST_RELIC_PROBE = 4201;
inline constexpr uint16_t _MSG_RESP_RELIC_PROBE = 4202;
inline constexpr uint16_t _MSG_REQUEST_RELIC_PROBE_CANCEL = 4203;
inline constexpr uint16_t _MSG_RESP_RELIC_PROBE_CANCEL = 4204;
inline constexpr uint16_t _MSG_REQUEST_RELIC_PROBE_SPEEDUP = 4205;
inline constexpr uint16_t _MSG_RESP_RELIC_PROBE_SPEEDUP = 4206;
inline constexpr uint16_t _MSG_REQUEST_RELIC_OBTAIN_REWARD = 4207;
inline constexpr uint16_t _MSG_RESP_RELIC_OBTAIN_REWARD = 4208;

// Guild help with building upgrades.
inline constexpr uint16_t _MSG_REQUEST_GUILD_BUILD_SPEEDUP_APPLY = 4301;
inline constexpr uint16_t _MSG_RESP_GUILD_BUILD_SPEEDUP_APPLY = 4302;
inline constexpr uint16_t _MSG_REQUEST_GUILD_BUILD_SPEEDUP_ASSIST = 4303;
inline constexpr uint16_t _MSG_RESP_GUILD_BUILD_SPEEDUP_ASSIST = 4304;
// 4305 is unassigned. Help with buildings stays in this block, apart from the guild's card aid at
// 5101 and up, so the two kinds of aid update have different ids.
inline constexpr uint16_t _MSG_RESP_GUILD_BUILD_AID_UPDATE = 4306;

// Cards.
inline constexpr uint16_t _MSG_REQUEST_CARD_LVLUP = 4401;
inline constexpr uint16_t _MSG_RESP_CARD_LVLUP = 4402;
// 4403 is left out, which keeps this response on an even number.
inline constexpr uint16_t _MSG_RESP_UPDATE_CARD_NEW = 4404;

// Heroes and the hero shop.
inline constexpr uint16_t _MSG_REQUEST_HERO_UNLOCK = 4501;
inline constexpr uint16_t _MSG_RESP_HERO_UNLOCK = 4502;
inline constexpr uint16_t _MSG_REQUEST_HERO_UNLOCK_IMM = 4503;
inline constexpr uint16_t _MSG_RESP_HERO_UNLOCK_IMM = 4504;
inline constexpr uint16_t _MSG_REQUEST_HERO_LVLUP = 4505;
inline constexpr uint16_t _MSG_RESP_HERO_LVLUP = 4506;
inline constexpr uint16_t _MSG_REQUEST_HERO_REVIVETIME_IMM = 4507;
inline constexpr uint16_t _MSG_RESP_HERO_REVIVETIME_IMM = 4508;
inline constexpr uint16_t _MSG_REQUEST_HERO_TALENT_UNLOCK = 4509;
inline constexpr uint16_t _MSG_RESP_HERO_TALENT_UNLOCK = 4510;
inline constexpr uint16_t _MSG_REQUEST_HERO_TALENT_UPGRADE = 4511;
inline constexpr uint16_t _MSG_RESP_HERO_TALENT_UPGRADE = 4512;
inline constexpr uint16_t _MSG_REQUEST_HEROSHOP_BUY = 4513;
inline constexpr uint16_t _MSG_RESP_HEROSHOP_BUY = 4514;
inline constexpr uint16_t _MSG_REQUEST_HERO_SKILLUP = 4515;
inline constexpr uint16_t _MSG_RESP_HERO_SKILLUP = 4516;
inline constexpr uint16_t _MSG_REQUEST_HERO_STARUP = 4517;
inline constexpr uint16_t _MSG_RESP_HERO_STARUP = 4518;
// This response has no request, since 4519 is unassigned. It is not the answer to the soldier
// request that follows; 4521 is answered by 4522.
inline constexpr uint16_t _MSG_RESP_HERO_BATTLE = 4520;
inline constexpr uint16_t _MSG_REQUEST_SOLDIER_BATTLE = 4521;
inline constexpr uint16_t _MSG_RESP_SOLDIER_BATTLE = 4522;
// The server changes, adds or removes one hero of the older hero model.
inline constexpr uint16_t _MSG_RESP_UPDATE_HERO = 4524;

// Items: the server sets the count of one item.
inline constexpr uint16_t _MSG_RESP_UPDATE_ITEM = 4702;

// Formations (no answer is read).
inline constexpr uint16_t _MSG_REQUEST_SET_CUR_FORMATION = 4601;
// Requests without an answer still advance by two. The skipped 4602 is where an answer to 4601
// would go, so giving it to a request would break the odd and even rule.
inline constexpr uint16_t _MSG_REQUEST_SET_FORMATION = 4603;
// The older per-type line-ups: ids of their own, so that they never write over a live deck.
inline constexpr uint16_t _MSG_REQUEST_SET_LINEUP = 4605;
// Following the same step, the next request of this block would take 4609.
inline constexpr uint16_t _MSG_REQUEST_SET_LINEUP_SLOT = 4607;
