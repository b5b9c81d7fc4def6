#pragma once

// Array sizes and fixed string lengths of the game protocol.

// Fixed string lengths (bytes on the wire).
inline constexpr int MAX_NAME = 32;
inline constexpr int MAX_DEVICE = 64;
inline constexpr int MAX_PLATFORM_DEVICE = 64;
inline constexpr int MAX_PLATFORM_USER = 64;
inline constexpr int MAX_PLATFORM_TOKEN = 256;
inline constexpr int MAX_CHANNEL = 32;
inline constexpr int MAX_CANNEL_LEN = 32;
inline constexpr int MAX_VERSION = 16;
inline constexpr int MAX_UDID = 64;
inline constexpr int VALIDATECODE_LENTH = 33;
inline constexpr int SESSIONKEY_LENGTH = 33;
inline constexpr int PAY_ORDER_LEN = 64;
inline constexpr int MAX_CHAT_MESSAGE = 128;
inline constexpr int MAX_FRIENDSHIP_BATTLE_MESSAGE = 64;
inline constexpr int MAX_NOTICE_LEN = 256;
inline constexpr int MAX_MAIL_TITLE = 64;
inline constexpr int MAX_MAIL_CONTENT = 512;
inline constexpr int MAX_MAIL_DATA = 64;
inline constexpr int MAX_GUILD_ANNOUNCE_NUM = 128;
inline constexpr int MAX_GIFT_CODE_LEN = 32;
inline constexpr int MAX_GIFT_LEN = 128;
inline constexpr int MAX_ACTIVITIES_ICON_LEN = 32;

// Deck and battle arrays.
inline constexpr int MAX_FORMATION_NUM = 3;
inline constexpr int MAX_DUNGEON_CARD_NUM = 8;
inline constexpr int MAX_DEFAULT_SEND_CARDNUM = 4;
inline constexpr int MAX_DUNGEON_AISCRIPT_NUM = 3;
inline constexpr int MAX_SENDTROOPS_TIME_NUM = 10;
inline constexpr int MAX_DUNGEON_SPECAILTIME_CARDNUM = 8;
inline constexpr int MAX_HERO_TALENT_NUM = 8;

// Player data arrays.
inline constexpr int MAX_ARENA_TREASURE_NUM = 4;
inline constexpr int MAX_CLOUND_NUM = 32;
inline constexpr int MAX_CURRENCY_TYPE_NUM = 16;
inline constexpr int MAX_ACTIVE_SUB_DUNGEON_NUM = 8;
inline constexpr int MAX_DRAW_NUM = 10;
inline constexpr int MAX_CROWN_TREASURE_SCORE = 10;  // crowns that fill the crown chest
inline constexpr int MAX_RELIC_FIXED_REWARD_NUM = 4;
inline constexpr int MAX_RELIC_NUM = 10;
inline constexpr int MAX_WEEK_FREE_HERO = 6;         // hero ids of one free-hero week
inline constexpr int MAX_WEEK_FREE_HERO_DB_NUM = 4;  // free-hero weeks
inline constexpr int MAX_ONLINE_REWARD_NUM = 4;
inline constexpr int MAX_DUNGEON_REWARD_NUM = 10;  // rewards of one PvE leave answer
inline constexpr int MAX_ITEM_NUM = 100;
inline constexpr int MAX_BUILD_NUM = 64;
inline constexpr int MAX_SOLDIER_NUM = 64;
inline constexpr int MAX_HERO_NUM = 32;

// Dungeon scores and islands.
inline constexpr int MAX_DUNGEON_NUM = 200;
inline constexpr int MAX_SMALL_PVE_DUNGEON_NUM = 20;
inline constexpr int MAX_ACTIVE_DUNGEON_NUM = 10;
inline constexpr int MAX_RES_DUNGEON_NUM = 20;
inline constexpr int MAX_DAILY_DUNGEON_NUM = 10;
inline constexpr int MAX_RANDOM_DUNGEON_NUM = 20;
inline constexpr int MAX_PVP_DUNGEON_NUM = 20;

// Shop, sign-in and continuous-login rewards.
inline constexpr int MAX_MYSTERYSHOP_NUM = 8;
inline constexpr int MAX_MSG_MONTHSIGNING_NUM = 31;
inline constexpr int MAX_MSG_LASTS_LOGIN_REWARD_NUM = 7;
inline constexpr int MAX_LASTS_LOGIN_REWARD_NUM = 4;

// Tasks and achievements.
inline constexpr int MAX_ACHIEVEMENT_MARK_NUM = 64;
inline constexpr int MAX_DAILY_TASK_NUM = 4;
inline constexpr int MAX_ACTIVITY_TASK_NUM = 10;

// Pages and look-ups.
inline constexpr int MAX_MSG_PLAYER_BASE_INFO = 20;
inline constexpr int MAX_MSG_PLAYER_BASE_FUZZY_NUM = 20;
inline constexpr int MAX_MSG_SERVER_HISTORYINFO_NUM = 10;
inline constexpr int MAX_RANK_PAGE_NUM = 50;
inline constexpr int MAX_GUILD_RANK_PAGE_NUM = 50;
inline constexpr int MAX_REPORT_PAGE_NUM = 20;
inline constexpr int MAX_MAIL_NUM = 50;

// Social.
inline constexpr int MAX_GUILD_MEMBER_NUM = 50;
inline constexpr int MAX_MSG_GUILD_AID_NUM = 50;
inline constexpr int MAX_FRIEND_NUM = 50;
inline constexpr int MAX_FRIEND_GIVING_NUM = 50;
inline constexpr int MAX_FRIEND_WAIT_NUM = 20;

// Battle scalars. The hero's slot number lies above every hand slot (1 to 5) and every deck
// position (1 to MAX_DUNGEON_CARD_NUM), so no look-up can mistake the hero for a card.
inline constexpr int BATTLE_HERO_INDEX = 100;
// The dungeon ids of an online arena battle and of a friendship battle (world 0).
inline constexpr int PVP_DUNGEON_BASEID = 9001;
inline constexpr int FRIENDSHIP_DUNGEON_BASEID = 9002;
// Spawns by id that come from no hand: units placed when loading ends, the model viewer's.
inline constexpr int BATTLE_PREPLACED_INDEX = 255;
inline constexpr int BATTLE_VIEWER_INDEX = 254;
