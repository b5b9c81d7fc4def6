#pragma once

#include <cstdint>

// Task, achievement, vitality and online-reward message ids (3500-3999). The activity messages
// have fixed ids of the client's own, kept with their codec.

// Main and daily tasks.
inline constexpr uint16_t _MSG_RESP_UPDATE_TASK = 3500;
inline constexpr uint16_t _MSG_REQUEST_TASK_COMPLETE = 3501;
inline constexpr uint16_t _MSG_RESP_TASK_COMPLETE = 3502;
inline constexpr uint16_t _MSG_REQUEST_DAILY_TASK_COMPLETE = 3503;
inline constexpr uint16_t _MSG_RESP_DAILY_TASK_COMPLETE = 3504;
inline constexpr uint16_t _MSG_REQUEST_UPDATE_DAILY_TASK = 3505;
inline constexpr uint16_t _MSG_RESP_UPDATE_DAILY_TASK = 3506;
inline constexpr uint16_t _MSG_REQUEST_RESET_DAILY_TASK = 3507;
inline constexpr uint16_t _MSG_RESP_RESET_DAILY_TASK = 3508;

// Achievements and the login task data.
inline constexpr uint16_t _MSG_REQUEST_ACHIEVEMENT_COMPLETE = 3601;
inline constexpr uint16_t _MSG_RESP_ACHIEVEMENT_COMPLETE = 3602;
inline constexpr uint16_t _MSG_RESP_ACHIEVEMENT_UPDATE = 3603;
inline constexpr uint16_t _MSG_RESP_PLAYER_DATA_ACHIEVEMENT = 3604;

// Vitality.
inline constexpr uint16_t _MSG_RESP_UPDATE_ACTIVITY_TASK = 3700;
inline constexpr uint16_t _MSG_REQUEST_ACTIVITY_REWARD_RECEIVE = 3701;
inline constexpr uint16_t _MSG_RESP_ACTIVITY_REWARD_RECEIVE = 3702;

// Online rewards.
inline constexpr uint16_t _MSG_REQUEST_OBTAIN_ONLINE_REWARD = 3801;  // host-encoded
inline constexpr uint16_t _MSG_RESP_OBTAIN_ONLINE_REWARD = 3802;  // host-decoded
