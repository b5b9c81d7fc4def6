#include <gtest/gtest.h>

#include "src/Logic/FriendshipBattleManager.h"
#include "social/ChatFixture.h"

namespace {

class FriendshipBattleManagerTest : public ChatFixture {
 protected:
  FriendshipBattleManagerTest() {
    chat();
    FriendshipBattleManager_getModule();
    h.host().texts().texts[55118] = "gone";
    h.host().texts().texts[55115] = "busy";
    h.host().texts().texts[55119] = "failed";
  }
  void invite(int64_t id) {
    deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = id, .Type = E_FriendshipBattleType_Private,
                                         .SrcUserID = 7, .SrcName = "Ann"});
  }
};

TEST_F(FriendshipBattleManagerTest, TakingUpAnInvitationDropsItWhateverTheAnswer) {
  struct Case {
    uint8_t ret;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {{0, {}}, {1, {"gone"}}, {2, {"busy"}}, {3, {"failed"}}, {4, {"failed"}}};
  int64_t id = 10;
  for (const Case& c : cases) {
    h.host().toasts().toasts.clear();
    invite(++id);
    invite(id + 100);
    FriendshipBattleManager_getModule().requestFriendshipBattle(7, id);
    deliver(Msg_Resp_FriendshipBattle{.Ret = c.ret});
    EXPECT_EQ(toasts(), c.toasts) << int(c.ret);
    EXPECT_FALSE(FriendshipBattleManager_getModule().getFriendshipBattleData(id));
    EXPECT_TRUE(FriendshipBattleManager_getModule().getFriendshipBattleData(id + 100));
  }
  const auto requests = sent<Msg_Request_FriendshipBattle>();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].UserID, 7);
  EXPECT_EQ(requests[0].FriendShipBattleID, 11);
}

TEST_F(FriendshipBattleManagerTest, APrivateInvitationIsKeptUntilItEnds) {
  chat().setCurPrivacyPlayerUserId(7);
  invite(5);
  ASSERT_EQ(screen().cells(E_ChatType_Private).size(), 1u);
  EXPECT_EQ(screen().cells(E_ChatType_Private)[0].kind, ChatPanel::CellKind::PrivacyBattle);
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 5, .DestName = "Me", .State = 2});
  EXPECT_TRUE(FriendshipBattleManager_getModule().getFriendshipBattleData(5));
  EXPECT_TRUE(screen().cells(E_ChatType_Private).empty());  // the invitation cell goes, no line is posted
  EXPECT_TRUE(chat().getPrivacyChatInfos(7)->empty());
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 5, .State = 1});
  EXPECT_FALSE(FriendshipBattleManager_getModule().getFriendshipBattleData(5));
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 5, .State = 1});  // unknown now: nothing
  deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 6, .Type = 9, .SrcUserID = 7});
  EXPECT_FALSE(FriendshipBattleManager_getModule().getFriendshipBattleData(6));
  EXPECT_TRUE(h.logged("invitation of unknown kind 9"));
}

}  // namespace
