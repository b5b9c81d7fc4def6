#pragma once

#include <cstdint>

// Chest, shop, payment, gift-code, month-card and sign-in message ids (3000-3499). The two
// continuous-login replies have no id: nothing binds them.

// Chests.
inline constexpr uint16_t _MSG_REQUEST_DRAW = 3001;
inline constexpr uint16_t _MSG_RESP_DRAW = 3002;
inline constexpr uint16_t _MSG_REQUEST_UNLOCK_ARENA_TREASURE = 3003;
inline constexpr uint16_t _MSG_RESP_UNLOCK_ARENA_TREASURE = 3004;
inline constexpr uint16_t _MSG_RESP_FREETREASURE_UPDATE = 3010;
inline constexpr uint16_t _MSG_RESP_CROWNTREASURE_UPDATE = 3011;
inline constexpr uint16_t _MSG_RESP_TASKTREASURE_UPDATE = 3012;
inline constexpr uint16_t _MSG_RESP_OPEN_CHEST = 3013;

// Shop and mystery shop.
inline constexpr uint16_t _MSG_REQUEST_SHOP_BUY = 3101;
inline constexpr uint16_t _MSG_RESP_SHOP_BUY = 3102;
inline constexpr uint16_t _MSG_REQUEST_MYSTERYSHOP_INFO = 3103;
inline constexpr uint16_t _MSG_RESP_MYSTERYSHOP_INFO = 3104;
inline constexpr uint16_t _MSG_REQUEST_MYSTERYSHOP_REFRESH = 3105;
inline constexpr uint16_t _MSG_REQUEST_MYSTERYSHOP_BUY = 3107;
inline constexpr uint16_t _MSG_RESP_MYSTERYSHOP_BUY = 3108;

// Payment and gift codes.
inline constexpr uint16_t _MSG_RESP_PAY = 3201;
inline constexpr uint16_t _MSG_REQUEST_GIFT_RECEIVE = 3203;
inline constexpr uint16_t _MSG_RESP_GIFT_RECEIVE = 3204;

// Month cards.
inline constexpr uint16_t _MSG_REQUEST_MONTHCARD_INFO = 3301;
inline constexpr uint16_t _MSG_RESP_MONTHCARD_INFO = 3302;
inline constexpr uint16_t _MSG_REQUEST_MONTHCARD_RECV = 3303;
inline constexpr uint16_t _MSG_RESP_MONTHCARD_RECV = 3304;

// Monthly sign-in and continuous-login rewards.
inline constexpr uint16_t _MSG_REQUEST_MONTHSIGNING_INFO = 3401;
inline constexpr uint16_t _MSG_RESP_MONTHSIGNING_INFO = 3402;
inline constexpr uint16_t _MSG_REQUEST_MONTHSIGNING = 3403;
inline constexpr uint16_t _MSG_RESP_MONTHSIGNING = 3404;
inline constexpr uint16_t _MSG_REQUEST_MONTHSIGNING_FILL = 3405;
inline constexpr uint16_t _MSG_RESP_MONTHSIGNING_FILL = 3406;
inline constexpr uint16_t _MSG_REQUEST_LASTSLOGIN_REWARD_INFO = 3451;
// The two continuous-login replies have no id named by the client; ours follow their requests.
inline constexpr uint16_t _MSG_RESP_LASTSLOGIN_REWARD_INFO = 3452;
inline constexpr uint16_t _MSG_REQUEST_LASTSLOGIN_REWARD_RECEIVE = 3453;
inline constexpr uint16_t _MSG_RESP_LASTSLOGIN_REWARD_RECEIVE = 3454;
