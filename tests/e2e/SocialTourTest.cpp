// The tour's social actions, each taken by presses and answered by the development server: the
// guild's search, card aid asked and given, chat, building help, settings, posts, removal and
// dissolution, the friends' gifts, reward, search, requests, profile, private line and deletion,
// the mail read, taken and deleted, the world line with its cool-down, the portrait, the new name
// and the world's rankings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TourFixture.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/EmailData.h"
#include "src/UI/Friend/FriendManager.h"

using namespace e2e;

TEST_F(ScreenTourTest, SocialActionsAreTakenAndTheirChangesShow) {
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_FALSE(tour.failed()) << wholeTable();
  struct Case {
    const char* action;
    const char* holds;  // a part of its line, the columns' padding folded
  };
  const std::vector<Case> actions = {
      {"guild searched (building 25)",
       "| Msg_Resp_GuildSearch | the list shows the guild \"Night Watch\" alone | done"},
      {"chat: guild (member)",
       "| Msg_Resp_ChatSendResult | the guild channel shows the own line \"Hello, guild.\" | done"},
      // The first card of the ask-for-cards popup is asked for; Archer's canned request for
      // ten copies of a card the player holds had four.
      {"guild card aid (member)",
       "| Msg_Request_GuildGivingAid | Msg_Resp_GuildGivingAid | the guild channel shows the own request for "},
      {"guild card given", "| Msg_Resp_GuildGiving | the card request of Archer shows 5/10 copies | done"},
      // Veteran's canned request had two helps of five.
      {"guild building helped",
       "| Msg_Resp_GuildBuildSpeedUpAssist | the building request of Veteran shows 3/5 helps | "
       "done"},
      {"guild join rules", "| Msg_Resp_GuildJoinLimit | own guild asks for 200 medals | done"},
      // The recruit who joined the founded guild is raised, lowered and removed.
      {"guild member promoted", "| the member's page shows the post \"Elder\" | done"},
      {"guild member demoted", "| the member's page shows the post \"Member\" | done"},
      {"guild member removed", "| Msg_Resp_GuildKick | the own guild lists 1 member | done"},
      {"guild dissolved", "| Msg_Resp_GuildDissolve | in no guild | done"},
      // Two gifts of ten points reach the twenty the friendship reward needs.
      {"friend gift 1", "| friend 100002 was sent a gift, its button greyed | done"},
      {"friend gift 2", "| friend 100004 was sent a gift, its button greyed | done"},
      {"gift points", "| the gift points read 20/20 | done"},
      {"friendship reward", "| the reward shows, its button reads \"Reward taken\" | done"},
      {"player searched", "| the search lists Smith alone | done"},
      {"friend added",
       "| Msg_Request_Friend_Add | Msg_Resp_Friend_Update | Smith is a friend, 3 friends | done"},
      {"friend request agreed", "| a friend more, 1 waiting | done"},
      {"friend request rejected", "| rejected, 0 waiting | done"},
      {"friend's profile", "| Msg_Resp_PlayerInfo | the profile of Tester shows | done"},
      {"private line", "| the private view shows the own line to 100002 | done"},
      {"friend deleted", "| friend 100004 is gone, 3 friends | done"},
      {"mail read",
       "| the mail reads \"Welcome back, commander. Here is something for the road.\" with 2 "
       "attachments"},
      {"mail taken", "| its rewards show, 1 mail listed | done"},
      {"mail deleted", "| Msg_Request_Mail_Del | none (it has no answer) | 0 mails listed | done"},
      {"world line", "| the own line shows, the send button waits 20s | done"},
      {"portrait changed", "| none (it has no answer) | portrait "},
      {"renamed", "| Msg_Resp_SetName | the profile shows the name \"Tour Captain\" | done"},
      {"rank: players of the world", "| the world's players list 7 rows | done"},
      {"rank: own page of the world", "| page 1/1 with the own place: "},
      {"rank: guilds of the world", "| the world's guilds list 2 rows | done"},
  };
  for (const Case& c : actions) {
    SCOPED_TRACE(c.action);
    const std::string found = foldedActionLine(c.action);
    ASSERT_FALSE(found.empty()) << wholeTable();
    EXPECT_NE(found.find(c.holds), std::string::npos) << found;
  }
  // The server kept what the presses changed.
  for (const char* change : {"game: the player asks his guild for ", "game: the player gives card 1002 to 100005",
                             "game: the player helps 100004 with building 2",
                             "game: 100003 takes post 1", "game: 100003 is removed from guild 9003",
                             "game: 100006 accepts the player's friend request",
                             "game: the player takes \"1:0:500,3:0:20\" from mail 1", " deleted",
                             "game: the player takes portrait",
                             "game: the player is named \"Tour Captain\" for 100 diamonds",
                             "game: the player takes the friendship reward"}) {
    EXPECT_FALSE(road.serverLogged(change).empty()) << change;
  }
}

// A mail the server no longer holds when the player opens it (deleted from another device) is
// never answered: its action fails the tour, which takes the actions after it.
TEST_F(ScreenTourTest, AnActionWhoseAnswerNeverComesFailsTheTour) {
  bool deletedElsewhere = false;
  afterEachFrame = [this, &deletedElsewhere] {
    if (deletedElsewhere || tourLine != "tour: mail read" ||
        EmailData_getModule().getMailNums() == 0)
      return;
    msg::write_buffer(
        Msg_Request_Mail_Del{.Index = EmailData_getModule().getMailInfoForList(1)->Index});
    deletedElsewhere = true;
  };
  ASSERT_TRUE(takeTour()) << wholeTable();
  EXPECT_TRUE(tour.failed());
  EXPECT_NE(foldedActionLine("mail read")
                .find("| Msg_Request_Mail_DB | none | - | no answer: Msg_Resp_Mail_DB"),
            std::string::npos)
      << wholeTable();
  EXPECT_NE(foldedActionLine("world line").find("| done"), std::string::npos) << wholeTable();
}
