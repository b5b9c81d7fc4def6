#pragma once

// Build configuration: server endpoints, analytics ids, the validate key and a few limits. Each
// can be set in the compiler flags (CXXFLAGS='-DCLIENT_WINDOWS_ENDPOINT="..."' and so on); the
// defaults below serve development.

// The Windows (development) build's local test server.
#ifndef CLIENT_WINDOWS_ENDPOINT
#define CLIENT_WINDOWS_ENDPOINT "http://127.0.0.1:8080/"
#endif
// The game's own web server (phone builds in traditional Chinese and the default languages).
#ifndef CLIENT_GAME_WEB_ENDPOINT
#define CLIENT_GAME_WEB_ENDPOINT "http://game-web.invalid/"
#endif
// The overseas server (Russian and English).
#ifndef CLIENT_OVERSEAS_ENDPOINT
#define CLIENT_OVERSEAS_ENDPOINT "http://overseas.invalid/"
#endif
// The second overseas server, on a port of its own (Persian).
#ifndef CLIENT_OVERSEAS_PER_ENDPOINT
#define CLIENT_OVERSEAS_PER_ENDPOINT "http://overseas-per.invalid:8081/"
#endif
// The "uc_platform" channel's web portal and forum pages.
#ifndef CLIENT_UC_WEBSITE_URL
#define CLIENT_UC_WEBSITE_URL "http://uc-portal.invalid/game"
#endif
#ifndef CLIENT_UC_BBS_URL
#define CLIENT_UC_BBS_URL "http://uc-forum.invalid/game"
#endif
// Analytics application ids: 32 upper-case hexadecimal digits.
#ifndef CLIENT_ANALYTICS_APP_ID
#define CLIENT_ANALYTICS_APP_ID "0123456789ABCDEF0123456789ABCDEF"
#endif
#ifndef CLIENT_ANALYTICS_APP_ID_TW
#define CLIENT_ANALYTICS_APP_ID_TW "FEDCBA9876543210FEDCBA9876543210"
#endif
// The Windows build's fixed test identities of the account binding: this device's account and
// the platform account that its game-centre login answers with.
#ifndef CLIENT_PC_TEST_DEVICE
#define CLIENT_PC_TEST_DEVICE "pc_device_test_01"
#endif
#ifndef CLIENT_PC_TEST_PLATFORM_DEVICE
#define CLIENT_PC_TEST_PLATFORM_DEVICE "pc_platformdeivce_01"
#endif
// The key that the enter-game request's validate code ends with: the game server computes the
// same digest, so both read this one setting. A development default; a release build defines
// its own (-DCLIENT_VALIDATE_KEY=... in the compiler flags).
#ifndef CLIENT_VALIDATE_KEY
#define CLIENT_VALIDATE_KEY "k3y"
#endif
// How often the loading screen reconnects and asks again when the game server sends no player
// data flag; the next time-out gives the connection-failed dialog.
#ifndef CLIENT_FLAG_TIMEOUT_RECONNECTS
#define CLIENT_FLAG_TIMEOUT_RECONNECTS 5
#endif
// Seconds the login screen waits for the list server's answer (platform login, server lists,
// server detail) before the connection-failed dialog.
#ifndef CLIENT_LIST_SERVER_TIMEOUT_SECONDS
#define CLIENT_LIST_SERVER_TIMEOUT_SECONDS 10
#endif
