/*
 * Checks that the battle recorder adds up the frame times passed to updateTime and stamps each
 * saved play with the sum so far. Own sends, own plays and enemy plays go into three separate
 * lists, read back through getVideoData. The tests reach the recorder through recorder(), and
 * initInfos is the call that empties the lists and sets the clock back to zero. While isTest is
 * set in the configuration, neither the saves nor the clock have an effect.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "src/Config.h"
#include "src/UI/VideoTapeManager.h"
#include "support/Harness.h"

namespace {

VideoTapeManager& recorder() { return VideoTapeManager_getModule(); }

}  // namespace

TEST(VideoTapeManager, RecordsAShortBattleOnItsOwnClock) {
  Harness h;
  VideoTapeManager& tape = recorder();
  tape.initInfos();
  tape.saveOurSendCardInfo(std::string("sent 1001"));
  tape.updateTime(0.5);
  tape.saveOurReleaseCardInfo(1, 2, 100, 200, true, 800);
  tape.updateTime(0.25);
  // Two plays in one frame carry the same time; a play given no load time stores 0.
  tape.saveEnemyReleaseCardInfo(2, 1, 3, -50, 300);
  tape.saveOurReleaseCardInfo(1, 0, 10, 20, false);

  const VideoTapeManager::VideoData& data = tape.getVideoData();
  ASSERT_EQ(data.ourSendCardInfos.size(), 1u);
  // The cast must name the exact type held: an entry saved from a bare literal would not be a
  // std::string, and any_cast would throw.
  EXPECT_EQ(std::any_cast<std::string>(data.ourSendCardInfos[0]), "sent 1001");

  ASSERT_EQ(data.ourReleaseCardInfos.size(), 2u);
  const auto& first = data.ourReleaseCardInfos[0];
  EXPECT_DOUBLE_EQ(first.Time, 0.5);
  EXPECT_EQ(first.Camp, 1);
  EXPECT_EQ(first.Index, 2);
  EXPECT_FLOAT_EQ(first.PosX, 100);
  EXPECT_FLOAT_EQ(first.PosY, 200);
  EXPECT_TRUE(first.IsGridPos);
  EXPECT_DOUBLE_EQ(first.LoadTime, 800);
  const auto& second = data.ourReleaseCardInfos[1];
  // 0.5 + 0.25: the clock is a running sum of the steps, not the last step.
  EXPECT_DOUBLE_EQ(second.Time, 0.75);
  EXPECT_FALSE(second.IsGridPos);
  EXPECT_DOUBLE_EQ(second.LoadTime, 0);

  ASSERT_EQ(data.enemyReleaseCardInfos.size(), 1u);
  const auto& enemy = data.enemyReleaseCardInfos[0];
  EXPECT_DOUBLE_EQ(enemy.Time, second.Time);
  EXPECT_EQ(enemy.Camp, 2);
  EXPECT_EQ(enemy.FriendIdx, 1);
  EXPECT_EQ(enemy.Idx, 3);
  EXPECT_FLOAT_EQ(enemy.DownPosX, -50);
  EXPECT_FLOAT_EQ(enemy.DownPosY, 300);
  EXPECT_DOUBLE_EQ(enemy.LoadTime, 0);

  // The tape given out is the recorder's own: it shows what is saved later.
  tape.saveOurSendCardInfo(2);
  EXPECT_EQ(data.ourSendCardInfos.size(), 2u);
  EXPECT_EQ(&data, &tape.getVideoData());
}

TEST(VideoTapeManager, InitInfosStartsANewTapeAndClock) {
  Harness h;
  VideoTapeManager& tape = recorder();
  // Fill the clock and all three lists first, so that finding them empty after initInfos proves
  // something.
  tape.updateTime(3);
  tape.saveOurReleaseCardInfo(1, 1, 0, 0, false);
  tape.saveEnemyReleaseCardInfo(2, 0, 1, 0, 0);
  tape.saveOurSendCardInfo(1);
  tape.initInfos();
  EXPECT_TRUE(tape.getVideoData().ourSendCardInfos.empty());
  EXPECT_TRUE(tape.getVideoData().ourReleaseCardInfos.empty());
  EXPECT_TRUE(tape.getVideoData().enemyReleaseCardInfos.empty());
  tape.updateTime(0.125);
  tape.saveEnemyReleaseCardInfo(2, 0, 4, 1, 1);
  // A clock that kept its old value would give 3.125 here.
  EXPECT_DOUBLE_EQ(tape.getVideoData().enemyReleaseCardInfos.at(0).Time, 0.125);
}

TEST(VideoTapeManager, TestModeRecordsNothingAndStopsTheClock) {
  Harness h;
  VideoTapeManager& tape = recorder();
  tape.initInfos();
  config().isTest = true;
  tape.updateTime(2);
  tape.saveOurSendCardInfo(1);
  tape.saveOurReleaseCardInfo(1, 1, 0, 0, true, 5);
  tape.saveEnemyReleaseCardInfo(2, 0, 1, 0, 0, 5);
  EXPECT_TRUE(tape.getVideoData().ourSendCardInfos.empty());
  EXPECT_TRUE(tape.getVideoData().ourReleaseCardInfos.empty());
  EXPECT_TRUE(tape.getVideoData().enemyReleaseCardInfos.empty());

  config().isTest = false;
  tape.saveOurReleaseCardInfo(1, 1, 0, 0, true);
  // The two seconds passed in test mode are not made up afterwards, so the play is stamped 0.
  EXPECT_DOUBLE_EQ(tape.getVideoData().ourReleaseCardInfos.at(0).Time, 0);
}
