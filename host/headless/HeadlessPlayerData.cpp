#include "host/headless/HeadlessPlayerData.h"

#include <string>

#include "host/HostConstants.h"
#include "host/headless/WireBuffer.h"

void fillPlayerFromBaseData(HeadlessPlayer& player, const Message& message) {
  WireBuffer in;
  in.reset();
  in.readUnsignedShort(message);
  in.readUnsignedShort(message);
  auto skip = [&](int bytes) { in.readString(message, bytes); };
  struct Read {
    int64_t serverTime{}, userId{};
    std::string userName;
    int level{}, exp{}, gold{}, wood{}, credit{}, blackWater{}, honorPoints{}, food{}, arenaLevel{};
    int victoryTimes{}, honorPointsMax{}, guildPost{}, dust{};
    uint32_t guide{};
    int loginRun{};
    uint32_t loginRunRewards{};  // bit i: the reward of day index i taken
  } read;
  read.serverTime = in.readInt64(message);
  read.userId = in.readInt64(message);
  read.userName = in.readString(message, MAX_NAME);
  read.level = in.readUnsignedChar(message);
  read.exp = in.readInt(message);
  skip(1);  // builders
  read.gold = in.readInt(message);
  skip(4);  // gold cap
  read.wood = in.readInt(message);
  skip(4);  // wood cap
  read.credit = in.readInt(message);
  skip(4 + 4 + 4);  // bought and free credit, reserved
  read.loginRun = static_cast<int>(in.readUnsignedInt(message));
  read.loginRunRewards = in.readUnsignedInt(message);
  // Total logins, online reward count and end, probe time, chest and count.
  skip(4 + 1 + 8 + 4 + 2 + 1);
  read.blackWater = in.readInt(message);
  read.honorPoints = static_cast<int>(in.readUnsignedInt(message));
  read.food = in.readInt(message);
  skip(4);  // food cap
  // Decks, current deck and reserved, guild id, name and icon, donations, currencies.
  skip(MAX_FORMATION_NUM * (MAX_DUNGEON_CARD_NUM * (1 + 4) + 4 + 4) + 1 + 1 + 8 + MAX_NAME + 4 + 4 + 2 +
       MAX_CURRENCY_TYPE_NUM * (1 + 4));
  read.arenaLevel = in.readUnsignedChar(message);
  // Chest times, crowns, task chest, chest slots, clouds.
  skip(8 + 8 + 1 + 1 + MAX_ARENA_TREASURE_NUM * (4 + 2 + 1 + 8) + MAX_CLOUND_NUM * 2);
  read.victoryTimes = in.readInt(message);
  skip(4);  // full victories
  read.honorPointsMax = static_cast<int>(in.readUnsignedInt(message));
  read.guildPost = in.readUnsignedChar(message);
  read.guide = in.readUnsignedInt(message);
  skip(4 + 8 + 8 + MAX_PLATFORM_DEVICE + 4);  // sub-step, cooldown, registration, account, server
  read.dust = in.readInt(message);
  // Daily-task reset, daily donations, month cards, chat cooldowns, vitality, reserved, time
  // online: read only to know the message is whole.
  skip(1 + 2 + 1 + 1 + 8 + 8 + 8 + 8 + 4 + 2 + 4);
  if (in.isShort()) return;
  player.serverTime.set(read.serverTime);
  player.userId = read.userId;
  player.userName = read.userName;
  player.level = read.level;
  player.exp = read.exp;
  player.gold = read.gold;
  player.wood = read.wood;
  player.credit = read.credit;
  player.blackWater = read.blackWater;
  player.honorPoints = read.honorPoints;
  player.food = read.food;
  player.arenaLevel = read.arenaLevel;
  player.victoryTimes = read.victoryTimes;
  player.honorPointsMax = read.honorPointsMax;
  player.guildPost = read.guildPost;
  player.guide = read.guide;
  player.dust = read.dust;
  player.continuousLoginDays = read.loginRun;
  player.continuousLoginRewardsTaken = read.loginRunRewards;
}
