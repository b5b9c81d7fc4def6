#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/SharedRecords.h"
#include "src/Msg/SocialMessages.h"
#include "src/Msg/TaskMessages.h"
#include "apps/dev-server/ServerTables.h"

// What the development server answers with, read from data/dev-server: servers.json (the list
// server's servers and each account's history), player.json (the player every account with a
// history logs in as), newPlayer.json (the player every other account logs in as) and play.json
// (what the game answers past the first screen: the arena chests in their slots, the rewards of a
// won dungeon, the tasks, the mailbox, the mystery shop, the people the player meets, their guilds
// and what they ask of their guild mates) and world.json (the development player's resource islands
// and relic sites).

struct CannedServer {
  uint16_t ID{};
  std::string Name;
  uint8_t State{};
  std::string File;  // the game-server file, relative to the served folder
};

// An arena chest in its slot, how long it takes to unlock and what opening it gives.
struct CannedChest {
  Msg_Resp_PlayerDataBase::ArenaTreasure slot;
  int64_t unlockSeconds{};
  std::vector<T_RewardInfo> rewards;
};

// A guild of the guild ranking; its members are the people of its id.
struct CannedGuild {
  int64_t ID{};
  std::string Name;
  std::string Announce;
  uint32_t Icon{};
  uint32_t Medal{};
  uint8_t JoinType{};
};

// A line of a chat channel's history.
struct CannedChatLine {
  uint8_t Type{};  // the channel
  int64_t SrcUserID{};
  std::string SrcName;
  std::string Chat;
};

// A battle report of the player against one of the people; Time in seconds before the answer.
struct CannedReport {
  int64_t ID{};
  int64_t AgeSeconds{};
  uint8_t WinFlag{};
  int8_t ObtainMedal{};
  int64_t Opponent{};
};

// A mail of the mailbox: its list entry, whose Time is its age in seconds when the server starts,
// and its body.
struct CannedMail {
  Msg_Resp_Mail_List::BaseDB listed;
  std::string content;
};

// The friends' daily gifts: what a gift sends (the gift points it earns the sender are its Num),
// and the points the day's friendship reward needs.
struct CannedFriendGifts {
  T_RewardInfo gift;
  uint32_t pointsNeeded{};
  T_RewardInfo reward;
};

// A guild mate's open request for copies of a card; AgeSeconds before the server started.
struct CannedAidRequest {
  int64_t UserID{};
  uint8_t CardType{};
  uint16_t CardBaseID{};
  uint8_t CardNum{};
  uint8_t ProNum{};
  int64_t AgeSeconds{};
};

// A guild mate's open request for help with the upgrade of a building.
struct CannedBuildHelp {
  int64_t UserID{};
  uint16_t BuildBaseID{};
  uint8_t MaxNum{};
  uint8_t ProNum{};
  int64_t AgeSeconds{};
};

// How card aid and building help run: the seconds before the player may ask for cards again, the
// seconds after leaving a guild before he may give cards, the helps a building request takes; and
// the people in no guild who join the first guild the player founds open to anyone.
struct CannedGuildAid {
  int64_t askResetSeconds{};
  int64_t givingCoolSeconds{};
  uint8_t helpsPerRequest{};
  std::vector<int64_t> recruits;
};

// The mystery shop's goods, and when they are next refreshed: RefreshSeconds after the answer.
struct CannedMysteryShop {
  int64_t refreshSeconds{};
  uint32_t nextRefreshPrice{};
  std::vector<Msg_MysteryShop_DB> goods;
};

// A gift code and its gift, a reward text ("type:subType:amount" entries separated by commas).
struct CannedGiftCode {
  std::string code;
  std::string gift;
  std::vector<T_RewardInfo> rewards;  // the gift's entries
};

// What the player may claim besides tasks: the achievements' values, those rewarded and those
// reached (each may be claimed once), the vitality tasks' points, the month cards, the days of
// the monthly sign-in with the first days of the month signed, and the gift codes.
struct CannedRewards {
  std::vector<Msg_Resp_play_data_achievement::AchievementValue> achievementValues;
  std::vector<uint16_t> achievementsRewarded;
  std::vector<uint16_t> achievementsReached;
  std::map<uint16_t, int32_t> vitalityPoints;  // by vitality task, counted once it is reached
  MSG_MONTHCARD_DB monthlyCard{.Type = 1};    // EndTime in seconds after the answer, 0: not owned
  MSG_MONTHCARD_DB permanentCard{.Type = 2};  // EndTime 1: owned
  std::vector<MSG_MONTHSIGNING_DB> signInDays;  // day 1 first
  int signedDays = 0;  // before today, at most the days of the month gone by
  int32_t signInFillTimes = 0;
  std::vector<CannedGiftCode> giftCodes;
};

// A cloud area of the world map the player may uncover: the castle's level it needs and its
// price in diamonds.
struct CannedCloudArea {
  uint16_t ID{};
  uint8_t CastleLevel{};
  uint32_t Price{};
};

// What the city sells beyond its buildings: each builder after the first, in turn, for its price
// in diamonds (none left: no more builders), and the cloud areas.
struct CannedCityTrade {
  std::vector<uint32_t> builderPrices;
  std::vector<CannedCloudArea> cloudAreas;
};

struct CannedPlay {
  std::vector<CannedChest> chests;  // in slot order
  uint32_t winExperience{};  // a won dungeon's experience and rewards
  std::vector<HostRewardRecord> winRewards;
  std::vector<TaskProgress> mainTasks;  // the main task chain, the current one first
  std::vector<TaskProgress> dailyTasks;
  std::vector<TaskProgress> activityTasks;  // the vitality tasks
  std::vector<uint16_t> dailyTaskPool;  // what a replaced daily task is replaced by, in turn
  CannedRewards rewards;
  std::vector<CannedMail> mails;  // the mailbox
  // The other players the server knows (ranks, friends, profiles' base records), the player's
  // friends and the friend requests waiting, by user id, and the guilds of the ranking.
  std::vector<Msg_Player_Base_DB> people;
  std::vector<int64_t> friends;
  std::vector<int64_t> friendRequests;
  CannedFriendGifts friendGifts;
  std::vector<CannedGuild> guilds;
  std::vector<CannedAidRequest> aidRequests;
  std::vector<CannedBuildHelp> buildHelps;
  CannedGuildAid guildAid;
  // The platform accounts bound to game accounts: the bound one as "<prefix>-<device account>".
  std::map<std::string, std::string> platformBindings;
  std::vector<std::vector<T_RewardInfo>> loginDayRewards;  // of the seven-day sign-in, by day
  std::vector<CannedChatLine> chatLines;
  std::vector<CannedReport> reports;
  CannedMysteryShop mysteryShop;
  CannedCityTrade city;
};

// The development player's world beyond its chapters (world.json): the resource islands and the
// price of a new opponent on one, and the relic sites, none of them explored yet.
struct CannedWorld {
  std::vector<MSG_RES_DUNGEON_DB> resourceIslands;  // StartTime in seconds from the answer
  T_RewardInfo replaceOpponentPrice;
  std::vector<MSG_RESP_PLAYER_DATA_RELIC::Relic> relics;
};

// A player as the game server enters them: the base data (ServerTime is the time of sending),
// the city's buildings (none upgrading; each OpTime the seconds since its last pickup when the
// server starts), the heroes owned and the dungeons scored.
struct CannedPlayer {
  Msg_Resp_PlayerDataBase base;
  MSG_RESP_PLAYER_DATA_BUILD city;
  MSG_RESP_PLAYER_DATA_HERO heroes;
  std::vector<MSG_DUNGEON_DB> dungeons;
  std::vector<Msg_Card_DB> cards;  // the cards the player owns, each sent as a card update
};

struct CannedData {
  std::vector<CannedServer> servers;  // in the order the list server sends them
  std::map<std::string, std::vector<uint16_t>> history;  // by account, the last server first
  Msg_Resp_PlayerDataBase player;  // ServerTime is the time of sending
  MSG_RESP_PLAYER_DATA_BUILD city;  // as CannedPlayer's
  MSG_RESP_PLAYER_DATA_HERO heroes;  // the heroes the player owns
  std::vector<Msg_Card_DB> cards;    // the cards the player owns, each sent as a card update
  std::vector<MSG_DUNGEON_DB> dungeons;
  // The player an account without a history enters as (newPlayer.json).
  CannedPlayer newPlayer;
  std::vector<MSG_ACTIVITIES_DB> activities;  // BeginTime and EndTime in seconds from the answer
  // The timed activity islands of the world map, AtivateTime and EndTime in seconds from the
  // answer; every stage not yet cleared.
  std::vector<MSG_ACTIVE_DUNGEON_DB> activityIslands;
  MSG_RESP_ONLINE_REWARD_INFO onlineReward;
  CannedPlay play;
  CannedWorld world;
  ServerTables tables;  // read by readServerTables, not loadCannedData

  const CannedServer* server(uint16_t id) const;
};

// False with `error` naming the file and the field when a file is missing or malformed: unknown
// keys, numbers out of their field's range, texts longer than their field, lists longer than
// the message holds, histories naming unknown servers.
bool loadCannedData(const std::string& folder, CannedData& data, std::string& error);
