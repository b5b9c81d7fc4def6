/*
 * Checks how the chat manager stores what arrives: its lists for world, guild, private partners
 * and notices, their limits, the unread counts and the battle lines. The tests feed server
 * messages or call the manager directly, then read the model lists and, through the panel, the
 * cells drawn from them. Lists hold the newest entry at the front, and the cells follow the same
 * order. Guild tests call joinGuild() before their first guild line, and battle tests fetch the
 * battle manager before the first battle message. The last test checks that a return to login
 * empties this state.
 */
#include <gtest/gtest.h>

#include "src/Logic/FriendshipBattleManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/MainMenu.h"
#include "social/ChatFixture.h"
#include "src/Config.h"

namespace {

class ChatManagerTest : public ChatFixture {
 protected:
  // Fetches the manager before the test body runs, so a test may deliver messages first and look
  // at the manager afterwards.
  ChatManagerTest() { chat(); }

  // Every view holds one cell per model entry, in the model's order.
  void expectCellsMatch(int tab, const ChatManager::ChatList& entries) {
    const auto& cells = screen().cells(tab);
    // The size check guards the indexing below. A fatal failure here leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ(cells.size(), entries.size());
    const auto lines = shownLines(tab);
    for (size_t i = 0; i < entries.size(); ++i) {
      // Text is compared only for plain lines drawn as chat cells. Card requests and battle
      // entries count towards the size but their wording is not checked here.
      if (entries[i].SubType == 0 && cells[i].kind == ChatPanel::CellKind::Chat) {
        EXPECT_EQ(lines[i], entries[i].Chat);
      }
    }
  }
  // Puts the request's record into the aid manager first and then has the chat manager post its
  // line under the same id and name. No message is delivered for it.
  void aidRequest(int64_t userId) {
    GuildAidManager_getModule().aidInfos[userId] =
        Msg_Guild_Req_aid{.ReqUserID = userId, .ReqTime = kStart, .CardBaseID = 5, .CardType = 1, .CardNum = 4,
                          .ReqName = "asker" + std::to_string(userId)};
    chat().updateGuildSendCardInfo(userId, "asker" + std::to_string(userId));
  }
};

TEST_F(ChatManagerTest, TheFiftyFirstWorldLineDropsTheOldestAndItsCell) {
  // Taken before the lines arrive, so the check at the end sees only refreshes they caused. World
  // lines must cause none, as they are never counted as unread.
  const int badgeRefreshes = MainMenu_getModule().chatBadgeRefreshes;
  for (int i = 1; i <= 51; ++i) lineFrom(E_ChatType_World, 7, "Ann", "line " + std::to_string(i));
  EXPECT_EQ(chat().getWorldChatNum(), 50);
  EXPECT_EQ(chat().worldChatInfos.front().Chat, "line 51");
  EXPECT_EQ(chat().worldChatInfos.back().Chat, "line 2");
  expectCellsMatch(E_ChatType_World, chat().worldChatInfos);
  EXPECT_EQ(chat().getWorldChatTipNum(), 0);
  EXPECT_EQ(MainMenu_getModule().chatBadgeRefreshes, badgeRefreshes);
}

TEST_F(ChatManagerTest, GuildLimitCountsPlainLinesOnlyAndKeepsCardRequests) {
  joinGuild();
  aidRequest(11);
  for (int i = 1; i <= 25; ++i) lineFrom(E_ChatType_Gulid, 7, "Ann", "line " + std::to_string(i));
  aidRequest(12);
  for (int i = 26; i <= 50; ++i) lineFrom(E_ChatType_Gulid, 7, "Ann", "line " + std::to_string(i));
  aidRequest(13);
  lineFrom(E_ChatType_World, 7, "Ann", "world");
  // The first number counts plain lines, the second how many entries reach from the newest down to
  // the oldest plain line: request 13, 25 lines, request 12 and 25 lines make 52.
  ASSERT_EQ(chat().getGuildChatNum(), (std::pair<int, int>{50, 52}));  // the first request lies below

  lineFrom(E_ChatType_Gulid, 7, "Ann", "line 51");
  EXPECT_EQ(chat().getGuildChatNum().first, 50);
  EXPECT_EQ(chat().guildChatInfos.size(), 53u);
  EXPECT_EQ(chat().guildChatInfos.back().SubType, E_GuildChatType_SendCard);  // the first request stays oldest
  EXPECT_EQ(chat().guildChatInfos[51].Chat, "line 2");
  for (int64_t asker : {11, 12, 13}) EXPECT_TRUE(chat().isHaveSendCardInfo(asker));
  EXPECT_EQ(chat().getWorldChatNum(), 1);
  expectCellsMatch(E_ChatType_Gulid, chat().guildChatInfos);
}

TEST_F(ChatManagerTest, AConversationKeepsFiftyLinesAndItsBattleInvitations) {
  FriendshipBattleManager_getModule();
  for (int i = 1; i <= 50; ++i) {
    lineFrom(E_ChatType_Private, 7, "Ann", "line " + std::to_string(i));
    if (i == 10) {
      deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 500, .Type = E_FriendshipBattleType_Private,
                                           .SrcUserID = 7, .SrcName = "Ann", .Talk = "fight"});
    }
  }
  lineFrom(E_ChatType_Private, 7, "Ann", "line 51");
  const auto* conversation = chat().getPrivacyChatInfos(7);
  ASSERT_NE(conversation, nullptr);
  EXPECT_EQ(chat().getPrivacyChatNum(7).first, 50);
  EXPECT_EQ(conversation->size(), 51u);
  EXPECT_EQ(conversation->back().Chat, "line 2");
  EXPECT_EQ(std::count_if(conversation->begin(), conversation->end(),
                          [](const ChatInfo& e) { return e.SubType == E_PrivacyChatType_Battle; }),
            1);
  expectCellsMatch(E_ChatType_Private, *conversation);  // Ann became the current partner
}

TEST_F(ChatManagerTest, UnreadCountsStopAtFiftyAndSkipTheChannelOnScreen) {
  joinGuild();
  // Five lines more than the count can show: the number and its badge both stop at 50.
  for (int i = 0; i < 55; ++i) lineFrom(E_ChatType_Gulid, 7, "Ann", "x");
  EXPECT_EQ(chat().getGuildChatTipNum(), 50);
  EXPECT_EQ(widget("panelTab.btnTabGuild.promptsprite.textBMFont")->getText(), "50");

  // The tab is chosen before the panel is shown, so showing it marks the guild channel as read and
  // the count falls from 50 to 0.
  screen().setCurChatType(E_ChatType_Gulid);
  screen().show(true);
  EXPECT_EQ(chat().getGuildChatTipNum(), 0);
  lineFrom(E_ChatType_Gulid, 7, "Ann", "seen");
  EXPECT_EQ(chat().getGuildChatTipNum(), 0);
  EXPECT_FALSE(widget("panelTab.btnTabGuild.promptsprite")->isVisible());
  EXPECT_EQ(chat().getAllTipNum(), 0);
}

TEST_F(ChatManagerTest, AStrangersLineMakesHimTheCurrentPartnerAndCountsUnlessShown) {
  lineFrom(E_ChatType_Private, 7, "Ann", "hello");
  EXPECT_EQ(chat().getCurPrivacyPlayerUserId(), 7);
  EXPECT_EQ(chat().getPrivacyChatTipNumByUserId(7), 1);
  EXPECT_EQ(shownLines(E_ChatType_Private), std::vector<std::string>{"hello"});

  // A listed partner who is not current: his count and badge rise, no cell is drawn.
  lineFrom(E_ChatType_Private, 8, "Ben", "psst");
  lineFrom(E_ChatType_Private, 8, "Ben", "psst again");
  EXPECT_EQ(chat().getCurPrivacyPlayerUserId(), 7);
  EXPECT_EQ(chat().getPrivacyChatTipNumByUserId(8), 2);
  // The total is the sum over partners: one line from Ann and two from Ben.
  EXPECT_EQ(chat().getPrivacyAllTipNum(), 3);
  EXPECT_EQ(shownLines(E_ChatType_Private), std::vector<std::string>{"hello"});
  EXPECT_EQ(widget("panelPrivacy.nameListView")->getCell(1)->getChildByName("btnName")->getChildByName("promptsprite")->getChildByName("textBMFont")->getText(),
            "2");

  // With the private tab open and Ann current, her new line is not counted, and the one unread
  // line from before is cleared as well.
  screen().setCurChatType(E_ChatType_Private);
  screen().show(true);
  lineFrom(E_ChatType_Private, 7, "Ann", "again");
  EXPECT_EQ(chat().getPrivacyChatTipNumByUserId(7), 0);
}

TEST_F(ChatManagerTest, RemovingAPartnerMakesTheOneAboveCurrent) {
  for (int64_t id : {7, 8, 9}) chat().addPrivacyPlayerInfo(id, "p" + std::to_string(id), false);
  chat().setCurPrivacyPlayerUserId(9);
  // Partner 9 is still listed after this, yet 8, now at the top of the list, becomes current.
  // Removing 9 then leaves 8 current, and removing 8 leaves nobody, which reads as id 0.
  chat().removePrivacyPlayerInfo(7);
  EXPECT_EQ(chat().getCurPrivacyPlayerUserId(), 8);
  chat().removePrivacyPlayerInfo(9);
  EXPECT_EQ(chat().getCurPrivacyPlayerUserId(), 8);
  chat().removePrivacyPlayerInfo(8);
  EXPECT_EQ(chat().getCurPrivacyPlayerUserId(), 0);
  EXPECT_EQ(chat().getPrivacyPlayerNum(), 0);
  EXPECT_TRUE(screen().cells(E_ChatType_Private).empty());
  chat().removePrivacyPlayerInfo(8);  // no longer listed: nothing
}

TEST_F(ChatManagerTest, AGuildInvitationAcceptedThenFinishedPostsWithTheRememberedOpponent) {
  joinGuild();
  FriendshipBattleManager_getModule();
  deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 900, .Type = E_FriendshipBattleType_Guild,
                                       .SrcUserID = 7, .SrcName = "Ann", .Talk = "who dares"});
  ASSERT_EQ(chat().guildChatInfos.size(), 1u);
  EXPECT_EQ(screen().cells(E_ChatType_Gulid).front().kind, ChatPanel::CellKind::GuildBattle);

  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 900, .DestName = "Bob", .State = 2});
  // The acceptance takes the place of the invitation instead of adding an entry, and the two
  // together count as one unread line.
  ASSERT_EQ(chat().guildChatInfos.size(), 1u);
  EXPECT_EQ(chat().guildChatInfos.front().Chat, "Bob took up Ann's challenge");
  EXPECT_EQ(chat().guildChatInfos.front().SrcName, "t55123");
  EXPECT_EQ(chat().getGuildChatTipNum(), 1);
  // The record must outlive the acceptance, because the result is matched to it by battle id. It
  // goes once the result with State 1 has been handled.
  const auto kept = FriendshipBattleManager_getModule().getFriendshipBattleData(900);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->DestName, "Bob");

  // The result reports the inviter's side by its own name: BigScore 1 is the opponent's win.
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 900, .DestName = "Bob", .State = 1, .BigScore = 1});
  EXPECT_EQ(chat().guildChatInfos.front().Chat, "Bob beat Ann");
  EXPECT_FALSE(FriendshipBattleManager_getModule().getFriendshipBattleData(900));
  expectCellsMatch(E_ChatType_Gulid, chat().guildChatInfos);
}

TEST_F(ChatManagerTest, FinishedBattleLinesByScore) {
  struct Case {
    uint8_t small, big;
    bool inviterReports;
    std::string line;
  };
  // When the result carries the inviter's name, SmallScore decides: 0 is his loss, 1 his win, 2 a
  // draw. Otherwise BigScore decides: 0 is the inviter's win, 2 a draw, and 3 gives an empty line.
  // The 9 fills the score that must not be read.
  const Case cases[] = {
      {0, 9, true, "Bob beat Ann"}, {1, 9, true, "Ann beat Bob"}, {2, 9, true, "Ann and Bob drew"},
      {9, 0, false, "Ann beat Bob"}, {9, 2, false, "Ann and Bob drew"}, {9, 3, false, ""},
  };
  joinGuild();
  FriendshipBattleManager_getModule();
  int64_t id = 1;
  // Each case uses a new battle id, so its messages cannot touch an earlier battle. The list grows
  // by one entry per case, and the front one belongs to the current case.
  for (const Case& c : cases) {
    ++id;
    deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = id, .Type = E_FriendshipBattleType_Guild,
                                         .SrcUserID = 7, .SrcName = "Ann"});
    deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = id, .DestName = "Bob", .State = 2});
    deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = id, .DestName = c.inviterReports ? "Ann" : "Bob",
                                            .State = 1, .SmallScore = c.small, .BigScore = c.big});
    // The scores are cast to int because a uint8_t would be printed as a character.
    EXPECT_EQ(chat().guildChatInfos.front().Chat, c.line) << int(c.small) << " " << int(c.big);
  }
}

TEST_F(ChatManagerTest, AnInvitationThatIsGonePostsNothing) {
  joinGuild();
  FriendshipBattleManager_getModule();
  deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 900, .Type = E_FriendshipBattleType_Guild,
                                       .SrcUserID = 7, .SrcName = "Ann"});
  // State 0 withdraws the invitation: its entry, its cell and the battle record must all go.
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 900, .State = 0});
  EXPECT_TRUE(chat().guildChatInfos.empty());
  EXPECT_TRUE(screen().cells(E_ChatType_Gulid).empty());
  EXPECT_FALSE(FriendshipBattleManager_getModule().getFriendshipBattleData(900));
}

TEST_F(ChatManagerTest, NoticesByContentTemplateAndLanguage) {
  h.host().texts().texts[4100] = "%s reached arena %d";
  h.host().game().gameStates.push_back(GameStateType::MainDisplay);
  struct Case {
    std::string content;
    uint16_t messageId;
    uint8_t type;
    int language;
    std::string shown;  // "" when dropped
  };
  // Content that is not empty is shown as it is. Without content, the text for MessageID is filled
  // with Name and MessageNum, so "%s reached arena %d" becomes "Ann reached arena 6". Each dropped
  // row changes one thing in the second row: the language, the type, a zero id or an id without a
  // text.
  const Case cases[] = {
      {"Server restarts at noon", 0, 0, E_Language_EN, "Server restarts at noon"},
      {"", 4100, 10, E_Language_CN, "Ann reached arena 6"},
      {"", 4100, 10, E_Language_EN, ""},
      {"", 4100, 3, E_Language_CN, ""},
      {"", 0, 10, E_Language_CN, ""},
      {"", 4101, 10, E_Language_CN, ""},  // no text for the id
  };
  for (const Case& c : cases) {
    // Removes the notice of the case before, which would otherwise be counted in this one.
    chat().NoticeChatInfos.clear();
    config().tagetLanguage = c.language;
    deliver(Msg_Resp_SendNotice{.Content = c.content, .MessageID = c.messageId, .MessageType = c.type,
                                .MessageNum = 6, .Name = "Ann"});
    if (c.shown.empty()) {
      EXPECT_TRUE(chat().NoticeChatInfos.empty()) << c.messageId;
      continue;
    }
    ASSERT_EQ(chat().NoticeChatInfos.size(), 1u);
    EXPECT_EQ(chat().NoticeChatInfos.front().Chat, c.shown);
    EXPECT_EQ(chat().NoticeChatInfos.front().SrcName, "t50737");
  }
  EXPECT_EQ(chat().getAllTipNum(), 0);
  // The language lives outside the fixture, so it is set explicitly at the end. Otherwise a row
  // with another language placed last would carry over into later tests.
  config().tagetLanguage = E_Language_CN;
}

TEST_F(ChatManagerTest, ShortAnswersChangeNothing) {
  // Raw bytes are used because the fixture's deliver() writes whole messages. The log lines show
  // that the messages reached their handlers and were turned down there.
  h.deliver(_MSG_RESP_CHAT, {0, 1, 2});
  h.deliver(_MSG_RESP_SEND_NOTICE, {1});
  EXPECT_EQ(chat().getWorldChatNum(), 0);
  EXPECT_TRUE(chat().NoticeChatInfos.empty());
  EXPECT_TRUE(h.logged("ChatManager: short chat line"));
  EXPECT_TRUE(h.logged("ChatManager: short notice"));
}

}  // namespace

namespace {

// Both managers are given something to forget before the login screen reopens: a conversation in
// one and a battle record in the other.
TEST_F(ChatManagerTest, TheReturnToLoginForgetsTheLastAccountsChat) {
  lineFrom(E_ChatType_Private, 7, "Ann", "secret");
  FriendshipBattleManager_getModule();
  deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 3, .Type = E_FriendshipBattleType_Private,
                                       .SrcUserID = 7, .SrcName = "Ann"});
  LoginPanel_getModule().reopen();
  EXPECT_EQ(chat().getPrivacyPlayerNum(), 0);
  EXPECT_EQ(chat().getPrivacyChatInfos(7), nullptr);
  EXPECT_FALSE(FriendshipBattleManager_getModule().getFriendshipBattleData(3));
  lineFrom(E_ChatType_World, 8, "Ben", "next account");  // the answers are bound again
  EXPECT_EQ(chat().getWorldChatNum(), 1);
}

}  // namespace
