// With no other client to play an online battle's other side, the headless host hands that side
// to the local AI once the battle has run five seconds without a play from it: until then the
// player's emoticons go to the server, afterwards the local AI plays and they stay on the client.

#include <gtest/gtest.h>

#include "battle/PlayableBattle.h"
#include "host/HostConstants.h"

TEST(OnlineSideHandOff, TheSilentOtherSideGoesToTheLocalAIFiveSecondsIn) {
  PlayableBattle b;
  b.h.host().setLocalAIPlaysOnline(true);
  b.fromArenaSearch();
  b.toHand();
  HeadlessBattleEngine& engine = b.h.host().battle();
  // The battle's clock runs from the hand-over at the end of the towers' activation.
  const double handOff = HeadlessHost::kSilentOtherSideSeconds;
  ASSERT_LT(engine.battleTime(), handOff - 0.5);
  auto emoticonsSent = [&] { return b.h.net().sentCount(_MSG_REQUEST_ONLINE_PVP_SEND_EMOTICON); };
  auto showEmoticon = [&] {
    return b.h.tapOnMap("chatLayout.chatButton") && b.h.tapOnMap("chatLayout.panelChat.btnChat_1");
  };

  while (engine.battleTime() < handOff - 0.5) b.h.frame(0.05f);
  EXPECT_FALSE(engine.isAI());
  ASSERT_TRUE(showEmoticon());
  EXPECT_EQ(emoticonsSent(), 1u) << "the other side is still a player's";

  while (engine.battleTime() < handOff + 0.5) b.h.frame(0.05f);
  EXPECT_TRUE(engine.isAI());
  ASSERT_TRUE(showEmoticon());
  EXPECT_EQ(emoticonsSent(), 1u) << "the local AI plays the other side: nothing goes out";
}

TEST(OnlineSideHandOff, WithAnotherClientPlayingTheHostHandsNothingOver) {
  PlayableBattle b;
  b.fromArenaSearch();
  b.toHand();
  HeadlessBattleEngine& engine = b.h.host().battle();
  const double past = HeadlessHost::kSilentOtherSideSeconds + 1;
  while (engine.battleTime() < past) b.h.frame(0.05f);
  EXPECT_FALSE(engine.isAI());
}
