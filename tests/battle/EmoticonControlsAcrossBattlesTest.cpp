// The emoticon controls of online battles live on the battle's map layer, which the host builds
// afresh for every battle: the settlement takes them back into the HUD, so that every online
// battle of a session offers them, not only the first.

#include <gtest/gtest.h>

#include <vector>

#include "apps/dev-server/Frames.h"
#include "battle/PlayableBattle.h"
#include "host/constants/Enums.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/SocialMessages.h"

TEST(EmoticonControlsAcrossBattles, EveryOnlineBattleOfTheSessionOffersThem) {
  struct Battle {
    const char* name;
    void (BattleEntry::*enter)(BattleSetupBuilder);
    std::vector<uint8_t> leaveAnswer;
  };
  const Battle arena{"arena", &BattleEntry::fromArenaSearch, replyFrame(Msg_Resp_OnlinePvpLeave{})};
  const Battle friendship{"friendship", &BattleEntry::fromFriendshipChallenge,
                          replyFrame(Msg_Resp_FriendShipDungeonLeave{})};
  PlayableBattle b;
  int fought = 0;
  for (const Battle& battle : {arena, friendship, arena}) {
    SCOPED_TRACE(std::string(battle.name) + " battle " + std::to_string(++fought));
    (b.*battle.enter)({});
    b.toHand();
    const auto map = b.h.host().battle().mapLayer();
    ASSERT_TRUE(map->hasChild("chatLayout"));
    EXPECT_TRUE(map->child("chatLayout")->child("chatButton")->isVisible());
    b.engine.endBattle(E_BattleResult_Victory);
    b.h.deliver(battle.leaveAnswer);
    for (int i = 0; i < 60 && !b.h.shown("SettlementPanel"); ++i) b.h.frame(0.05f);
    ASSERT_TRUE(b.h.shown("SettlementPanel"));
    EXPECT_TRUE(b.h.host().panels().find("BattlePanel")->exists("chatLayout")) << "back in the HUD";
    ASSERT_TRUE(b.h.tap("SettlementPanel", "panelSettlement.btnConfirm"));
    b.h.frame(0.05f);
  }
}
