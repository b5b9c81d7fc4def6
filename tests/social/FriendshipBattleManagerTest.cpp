/*
 * Tests friendship battles from invitation to battle start, by sending requests through the battle
 * manager, delivering the server's messages and checking records, toasts, chat, panels and log.
 * Invitations from others are kept under their battle id, while the own challenge is kept under
 * the player's own user id. Having a record is not the same as having an open challenge: only the
 * latter lets the server's start message enter a battle. Records end with an update of state 0 or
 * 1, while state 2 is an acceptance and keeps them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/FriendBattleWaitPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "social/ChatFixture.h"
#include "support/Requests.h"

namespace {

class FriendshipBattleManagerTest : public ChatFixture {
 protected:
  FriendshipBattleManagerTest() {
    for (int id : {55113, 55114, 55115, 55116, 55117, 55118, 55119, 50658, 50660, 50661, 50662}) {
      h.host().texts().texts[id] = "#" + std::to_string(id);  // names the text shown
    }
    // Both results are dropped on purpose: the calls make sure that the chat and the battle
    // manager exist before the first message is delivered.
    chat();
    FriendshipBattleManager_getModule();
  }
  FriendshipBattleManager& battles() { return FriendshipBattleManager_getModule(); }
  // The inviter is the same in all tests, user 7 named Ann; only battle id and kind vary.
  // Delivering it twice with one id would not make two separate invitations to look up.
  void invite(int64_t id, int type = E_FriendshipBattleType_Private) {
    deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = id, .Type = static_cast<uint8_t>(type),
                                         .SrcUserID = 7, .SrcName = "Ann"});
  }
};

TEST_F(FriendshipBattleManagerTest, TakingUpAnInvitationKeepsItWhateverTheAnswer) {
  struct Case {
    uint8_t ret;
    std::vector<std::string> toasts;
  };
  // Code 0 shows no toast, codes 3 and 4 share one text, and the unknown code 9 shows nothing to
  // the player but leaves a log line.
  const Case cases[] = {{0, {}}, {1, {"#55118"}}, {2, {"#55115"}}, {3, {"#55119"}}, {4, {"#55119"}}, {9, {}}};
  int64_t id = 10;
  for (const Case& c : cases) {
    h.host().toasts().toasts.clear();
    // The id is raised before use, so the first invitation is 11, the number expected in the first
    // request below. A fresh id for each case keeps an earlier record from hiding a loss.
    invite(++id);
    battles().requestFriendshipBattle(7, id);
    deliver(Msg_Resp_FriendshipBattle{.Ret = c.ret});
    EXPECT_EQ(toasts(), c.toasts) << int(c.ret);
    EXPECT_TRUE(battles().getFriendshipBattleData(id)) << int(c.ret);
  }
  EXPECT_TRUE(h.logged("take-up answered with unknown code 9"));
  const auto requests = sent<Msg_Request_FriendshipBattle>();
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(requests[0].UserID, 7);
  EXPECT_EQ(requests[0].FriendShipBattleID, 11);
}

TEST_F(FriendshipBattleManagerTest, APostedChallengeIsTheOwnRecordAndOpensTheWait) {
  struct Case {
    uint8_t ret;
    std::string toast;
    bool posted;
  };
  // Success comes last because its record and wait panel stay: run earlier, it would make the
  // later refusals find both and fail.
  const Case cases[] = {{1, "#55114", false}, {2, "#55115", false}, {3, "#55116", false},
                        {4, "#55117", false}, {0, "#55113", true}};
  for (const Case& c : cases) {
    h.host().toasts().toasts.clear();
    battles().requestFriendshipBattleApply(E_FriendshipBattleType_Private, "", 42);
    deliver(Msg_Resp_FriendshipBattleApply{.Ret = c.ret});
    ASSERT_EQ(toasts(), std::vector<std::string>{c.toast}) << int(c.ret);
    EXPECT_EQ(h.shown("FriendBattleWaitPanel"), c.posted) << int(c.ret);
    EXPECT_EQ(battles().getFriendshipBattleData(kMe).has_value(), c.posted) << int(c.ret);
  }
  EXPECT_EQ(h.host().toasts().toasts.back().colour, (Color{0, 255, 0}));
  const auto applied = sent<Msg_Request_FriendshipBattleApply>();
  EXPECT_EQ(applied.back().Talk, "#50658");  // the standard invitation text
  EXPECT_EQ(applied.back().UserID, 42);

  // A second challenge replaces the own record, with its own kind.
  battles().requestFriendshipBattleApply(E_FriendshipBattleType_Guild, "come on", 0);
  deliver(Msg_Resp_FriendshipBattleApply{.Ret = 0});
  // The own record is looked up by the player's user id, so there is just one and the new
  // challenge takes the place of the private one.
  const auto own = battles().getFriendshipBattleData(kMe);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Type, E_FriendshipBattleType_Guild);
  EXPECT_EQ(own->SrcUserID, kMe);
  EXPECT_EQ(own->SrcName, "Me");
  // The text typed goes out with the request but is not kept in the own record.
  EXPECT_EQ(own->Talk, "");
  EXPECT_EQ(sent<Msg_Request_FriendshipBattleApply>().back().Talk, "come on");
}

TEST_F(FriendshipBattleManagerTest, TheWaitCyclesItsTextAndCancelWithdrawsTheChallenge) {
  battles().requestFriendshipBattleApply(E_FriendshipBattleType_Guild, "", 0);
  deliver(Msg_Resp_FriendshipBattleApply{.Ret = 0});
  std::vector<std::string> shown;
  // Three texts take turns, one per 0.1 second frame, so the fourth frame shows the first one
  // again.
  for (int i = 0; i < 4; ++i) {
    h.frame(0.1f);
    shown.push_back(h.widget("FriendBattleWaitPanel", "panelWait.labelName")->getText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"#50660", "#50661", "#50662", "#50660"}));
  ASSERT_TRUE(h.tap("FriendBattleWaitPanel", "btnCancel"));
  EXPECT_FALSE(h.shown("FriendBattleWaitPanel"));
  ASSERT_EQ(sentRequests<Msg_Request_FriendshipBattleCancel>(h.net()).size(), 1u);
  EXPECT_TRUE(sentRequests<Msg_Request_FriendshipBattleCancel>(h.net())[0].flag);
  h.frame(0.1f);  // hidden: the text stays
  EXPECT_EQ(h.widget("FriendBattleWaitPanel", "panelWait.labelName")->getText(), "#50660");
  // Cancelling sends the withdrawal but leaves the own record. It must not be read as an open
  // challenge: in the start test below, a start after the same cancel is ignored.
  EXPECT_TRUE(battles().getFriendshipBattleData(kMe));
}

TEST_F(FriendshipBattleManagerTest, TheAcceptanceNamesTheOpponentOfTheLaterResult) {
  joinGuild();
  invite(900, E_FriendshipBattleType_Guild);
  invite(901, E_FriendshipBattleType_Private);
  // State 2 stores the opponent's name in the kept record, for guild and private invitations
  // alike.
  for (int64_t id : {900, 901}) {
    deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = id, .DestName = "Bob", .State = 2});
    const auto kept = battles().getFriendshipBattleData(id);
    ASSERT_TRUE(kept) << id;
    EXPECT_EQ(kept->DestName, "Bob") << id;
  }
  // The result comes from the inviter's side, under the inviter's own name.
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 900, .DestName = "Ann", .State = 1, .SmallScore = 0});
  // The result message carries "Ann", the inviter, yet the line says "Bob beat Ann". Bob can only
  // come from the record stored at the acceptance, which is why it must last until the result.
  EXPECT_EQ(chat().guildChatInfos.front().Chat, "Bob beat Ann");
  EXPECT_FALSE(battles().getFriendshipBattleData(900));
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 901, .State = 0});
  EXPECT_FALSE(battles().getFriendshipBattleData(901));
}

TEST_F(FriendshipBattleManagerTest, APrivateInvitationIsKeptUntilItEnds) {
  // Makes Ann, user 7, the current private partner, so that the invitation cell is drawn in the
  // private chat now shown.
  chat().setCurPrivacyPlayerUserId(7);
  invite(5);
  ASSERT_EQ(screen().cells(E_ChatType_Private).size(), 1u);
  EXPECT_EQ(screen().cells(E_ChatType_Private)[0].kind, ChatPanel::CellKind::PrivacyBattle);
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 5, .DestName = "Me", .State = 2});
  // The cell and the record part ways here: the invitation can no longer be taken up, but the
  // record is needed until the result arrives.
  EXPECT_TRUE(battles().getFriendshipBattleData(5));
  EXPECT_TRUE(screen().cells(E_ChatType_Private).empty());  // the invitation cell goes, no line is posted
  EXPECT_TRUE(chat().getPrivacyChatInfos(7)->empty());
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 5, .State = 1});
  EXPECT_FALSE(battles().getFriendshipBattleData(5));
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 5, .State = 1});  // unknown now: nothing
  deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 6, .Type = 9, .SrcUserID = 7});
  EXPECT_FALSE(battles().getFriendshipBattleData(6));
  EXPECT_TRUE(h.logged("invitation of unknown kind 9"));
}

TEST_F(FriendshipBattleManagerTest, TheServerStartsTheBattleInTheFriendshipDungeon) {
  MainMenu_getModule().show(true);
  MainPanel_getModule().show(true);
  // A challenge must be posted and agreed first, since a start message without an open challenge
  // is ignored.
  battles().requestFriendshipBattleApply(E_FriendshipBattleType_Guild, "", 0);
  deliver(Msg_Resp_FriendshipBattleApply{.Ret = 0});
  ASSERT_TRUE(h.shown("FriendBattleWaitPanel"));
  // Set beforehand so that the check at the end shows the battle start clearing the replay flag,
  // and not a flag that was never set.
  BattleDataTest_setIsReplay(true);
  h.deliver(_MSG_RESP_FRIENDSHIP_DUNGEON_ENTER, {});
  EXPECT_FALSE(h.shown("FriendBattleWaitPanel"));
  EXPECT_FALSE(MainMenu_getModule().isShown());
  EXPECT_FALSE(MainPanel_getModule().isVisible());
  EXPECT_TRUE(h.shown("BattleLoadingPanel"));
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), 0);
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), FRIENDSHIP_DUNGEON_BASEID);
  EXPECT_FALSE(BattleDataTest_IsReplay());
}

// The server's battle start enters a battle only while the own challenge or one taken up is
// open; the cases run one after another on one client, as a player would meet them.
TEST_F(FriendshipBattleManagerTest, TheBattleStartsOnlyForAnOpenChallenge) {
  // Counts over the whole log, which is not emptied between cases, so the loop compares the count
  // before and after each start message.
  auto ignored = [this] {
    const auto& lines = h.logLines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& line) { return line.find("battle start ignored") != std::string::npos; });
  };
  auto post = [this](uint8_t ret) {
    battles().requestFriendshipBattleApply(E_FriendshipBattleType_Guild, "", 0);
    deliver(Msg_Resp_FriendshipBattleApply{.Ret = ret});
  };
  // Without a code the take-up stays unanswered, which lets a case deliver the start message, or
  // the end of the invitation, before the server has agreed.
  auto takeUp = [this](int64_t id, std::optional<uint8_t> ret) {
    invite(id, E_FriendshipBattleType_Guild);
    battles().requestFriendshipBattle(7, id);
    if (ret) deliver(Msg_Resp_FriendshipBattle{.Ret = *ret});
  };
  struct Case {
    const char* name;
    std::function<void()> before;
    bool enters;
  };
  // The order counts: "again, in the battle it started" relies on the case before it, and shows
  // that entering uses up the open challenge. A take-up counts as open from the request on, until
  // it is refused or its invitation ends.
  const std::vector<Case> cases = {
      {"nothing asked", [] {}, false},
      {"the own challenge refused", [&] { post(1); }, false},
      {"the own challenge withdrawn",
       [&] {
         post(0);
         ASSERT_TRUE(h.tap("FriendBattleWaitPanel", "btnCancel"));
       },
       false},
      {"the own challenge posted", [&] { post(0); }, true},
      {"again, in the battle it started", [] {}, false},
      {"a take-up refused", [&] { takeUp(31, 1); }, false},
      {"a taken-up invitation gone meanwhile",
       [&] {
         takeUp(32, std::nullopt);
         deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 32, .State = 0});
       },
       false},
      {"a take-up not yet answered", [&] { takeUp(33, std::nullopt); }, true},
      {"a take-up agreed", [&] { takeUp(34, 0); }, true},
  };
  // The loading panel stays shown after the first entry. The fifth case is ignored, yet the panel
  // is still expected, because the fourth case opened it; from then on only the log tells the
  // cases apart.
  bool loadedBefore = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    const auto ignoredBefore = ignored();
    h.deliver(_MSG_RESP_FRIENDSHIP_DUNGEON_ENTER, {});
    EXPECT_EQ(ignored(), ignoredBefore + (c.enters ? 0 : 1));
    EXPECT_EQ(h.shown("BattleLoadingPanel"), c.enters || loadedBefore);
    loadedBefore = h.shown("BattleLoadingPanel");
  }
}

TEST_F(FriendshipBattleManagerTest, ShortAnswersChangeNothing) {
  invite(5);
  h.deliver(_MSG_RESP_FRIENDSHIP_BATTLE_APPLY, {});
  // Three bytes cannot hold the 64-bit battle id. The first byte matches invitation 5, so a
  // handler that read on regardless could touch that record, which must still be there.
  h.deliver(_MSG_RESP_FRIENDSHIP_BATTLE_UPDATE, {5, 0, 0});
  EXPECT_TRUE(toasts().empty());
  EXPECT_FALSE(h.shown("FriendBattleWaitPanel"));
  EXPECT_TRUE(battles().getFriendshipBattleData(5));
  EXPECT_TRUE(h.logged("short challenge answer message"));
  EXPECT_TRUE(h.logged("short invitation update message"));
}

}  // namespace
