#include <gtest/gtest.h>

#include "host/headless/HeadlessPlayerData.h"
#include "msg/Replies.h"
#include "src/Msg/PlayerDataMessages.h"

TEST(HeadlessPlayerData, ThePlayerStoreFollowsThePlayerDataAndAShortMessageChangesNothing) {
  const Message data = encodedReply(Msg_Resp_PlayerDataBase{
      .ServerTime = 1'700'000'000, .UserID = 42, .Name = "Ann", .Lvl = 12, .Exp = 3400, .Gold = 52000,
      .Wood = 31000, .Credit = 880, .Stone = 120, .Medal = 1350, .Forage = 4000, .ArenaLvl = 4,
      .VictoryTimes = 57, .MedalMax = 1500, .GuildPost = 2, .Guide = 1048575, .Dust = 300});
  HeadlessPlayer player;
  fillPlayerFromBaseData(player, data);
  EXPECT_EQ(player.getServerTime(), 1'700'000'000);
  EXPECT_EQ(player.userId, 42);
  EXPECT_EQ(player.userName, "Ann");
  EXPECT_EQ(player.level, 12);
  EXPECT_EQ(player.exp, 3400);
  EXPECT_EQ(player.gold, 52000);
  EXPECT_EQ(player.wood, 31000);
  EXPECT_EQ(player.credit, 880);
  EXPECT_EQ(player.blackWater, 120);
  EXPECT_EQ(player.honorPoints, 1350);
  EXPECT_EQ(player.food, 4000);
  EXPECT_EQ(player.arenaLevel, 4);
  EXPECT_EQ(player.victoryTimes, 57);
  EXPECT_EQ(player.honorPointsMax, 1500);
  EXPECT_EQ(player.guildPost, 2);
  EXPECT_EQ(player.guide, 1048575u);
  EXPECT_EQ(player.dust, 300);

  Message cut = data;
  cut.bytes.resize(cut.bytes.size() - 1);
  HeadlessPlayer untouched;
  untouched.level = 3;
  fillPlayerFromBaseData(untouched, cut);
  EXPECT_EQ(untouched.level, 3);
  EXPECT_TRUE(untouched.userName.empty());
}
