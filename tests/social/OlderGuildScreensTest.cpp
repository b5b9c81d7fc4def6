/*
 * Covers the guild list, the popup that creates a guild and the placeholder for the own guild,
 * opened directly through their modules. Requests are read from the network's record, and answers
 * are delivered as encoded bytes to the manager bound to that message, which passes them on to the
 * screens that listen. Much of the checking is about when a screen listens: while shown, and for
 * the popup also while its own request is open. Toasts are identified by their text ids.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "msg/Replies.h"
#include "social/SentRequests.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Msg/GuildMessages.h"
#include "src/UI/AnswerWait.h"
#include "src/UI/Guild/CreateGuildPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Guild/GuildPanel.h"
#include "src/UI/Guild/MyGuildPanel.h"
#include "src/UI/Rank/RankManager.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"

namespace {

constexpr int64_t kMe = 1000;

// The guild list and the creation popup reached through their own operations (nothing in the
// game opens them); every toast text is its own id.
class OlderGuildScreensTest : public testing::Test {
 protected:
  OlderGuildScreensTest() {
    for (int id : {30223, 30222, 55008, 30084, 30006, 55006})
      h.host().texts().texts[id] = std::to_string(id);
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.UserID = kMe; });
    // Both managers are created up front because they receive the guild and ranking answers; the
    // tests check that the bindings carry their names.
    GuildManager_getModule();
    RankManager_getModule();
  }
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    for (const auto& toast : h.host().toasts().toasts) texts.push_back(toast.text);
    return texts;
  }
  Harness h{server_sends::playerFromServer()};
};

TEST_F(OlderGuildScreensTest, TheListAsksForItsFirstPageAndSizesItselfByTheRankingAnswer) {
  GuildPanel& list = GuildPanel_getModule();
  list.show(true);
  const auto asked = sentRequests<Msg_Request_GuildRank>(h.net());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].request.Page, 0);
  // The answer goes to the manager and reaches the list from there. If the list bound the message
  // itself, the manager would miss the ranking.
  EXPECT_EQ(h.net().binding(_MSG_RESP_GUILD_RANK)->name, "RankManager_NetCallback")
      << "the model keeps its answer";
  EXPECT_FALSE(h.widget("GuildPanel", "floorImageView.informationListView.layout.membersInfoLayout")
                   ->isVisible());

  struct Case {
    uint8_t page, maxPage;
    int cells;  // after the answer
  };
  const Case cases[] = {
      {1, 3, 3 * MAX_GUILD_RANK_PAGE_NUM},
      {0, 255, 255 * MAX_GUILD_RANK_PAGE_NUM},  // the largest count a page count can give
      {4, 3, 255 * MAX_GUILD_RANK_PAGE_NUM},    // a page past the count: ignored
      {0, 0, 0},                                // an empty ranking
  };
  // The cases run on one open list, so their order counts: the third must leave the 255 pages of
  // the second standing, and the fourth must bring the list down to zero.
  for (const Case& c : cases) {
    h.net().deliver(encodedReply(Msg_Resp_GuildRank{.Page = c.page, .MaxPage = c.maxPage}).bytes);
    EXPECT_EQ(h.widget("GuildPanel", "floorImageView.informationListView")->getCellNums(), c.cells)
        << int(c.page) << "/" << int(c.maxPage);
  }
  EXPECT_EQ(list.maxPage, 0);

  list.show(false);  // hidden: the answers are no longer passed on
  // Two pages would give 2 * MAX_GUILD_RANK_PAGE_NUM cells if the hidden list still listened; it
  // stays at the 0 of the last case.
  h.net().deliver(encodedReply(Msg_Resp_GuildRank{.Page = 0, .MaxPage = 2}).bytes);
  EXPECT_EQ(h.widget("GuildPanel", "floorImageView.informationListView")->getCellNums(), 0);
}

TEST_F(OlderGuildScreensTest, TheListsRequestsCarryTheirFields) {
  GuildPanel& list = GuildPanel_getModule();
  list.requestJoinGuild(77);
  list.requestDissolve();
  list.requestQuitGuild();
  list.requestSearchGuild("Lions");
  list.requestSetGuildAnnounce("Hello");
  // The call takes just the post; the player's own id is filled in from the base data, which is
  // why the fixture sends it.
  list.requestPostGuild(E_GUILD_POST_ELITE);
  list.requestLimitJoinGuild(5);
  // at(0) throws if nothing was sent, so a missing request fails the test instead of reading past
  // the end.
  EXPECT_EQ(sentRequests<Msg_Request_GuildJoin>(h.net()).at(0).request.GuildID, 77);
  EXPECT_EQ(sentRequests<Msg_Request_GuildDissolve>(h.net()).size(), 1u);
  EXPECT_EQ(sentRequests<Msg_Request_GuildQuit>(h.net()).size(), 1u);
  EXPECT_EQ(sentRequests<Msg_Request_GuildSearch>(h.net()).at(0).request.Name, "Lions");
  EXPECT_EQ(sentRequests<Msg_Request_GuildAnnounce>(h.net()).at(0).request.Announce, "Hello");
  const auto post = sentRequests<Msg_Request_GuildPost>(h.net()).at(0).request;
  EXPECT_EQ(post.DestUserID, kMe);
  EXPECT_EQ(post.Post, E_GUILD_POST_ELITE);
  EXPECT_EQ(sentRequests<Msg_Request_GuildJoinLimit>(h.net()).at(0).request.Limit_Lvl, 5);
}

// Each case on a fresh host: the popup opened from the list, a name typed and sent.
TEST(OlderGuildScreens, TheCreateAnswerDecidesToastAndScreens) {
  struct Case {
    uint8_t ret;
    std::vector<std::string> toasts;
    bool popupShown, listShown;
  };
  // On 0 the popup gives way to the list. 1 and 2 show a toast and leave the popup open, 3 and 255
  // show one and close it. 7 stands for a code without a case of its own: no toast, and the popup
  // stays.
  const Case cases[] = {
      {0, {"30223"}, false, true},  {1, {"30222"}, true, false},    {2, {"55008"}, true, false},
      {3, {"30084"}, false, false}, {255, {"30006"}, false, false}, {7, {}, true, false},
  };
  for (const Case& c : cases) {
    Harness h;
    for (int id : {30223, 30222, 55008, 30084, 30006})
      h.host().texts().texts[id] = std::to_string(id);
    GuildManager_getModule();
    GuildPanel_getModule().show(true);
    h.tap("GuildPanel", "establishButton");
    ASSERT_TRUE(h.shown("CreateGuildPanel"));
    // Hidden before the answer, so that a visible list afterwards can only come from the answer
    // itself.
    GuildPanel_getModule().show(false);
    ASSERT_TRUE(h.type("CreateGuildPanel", "plateImageView.inputboxImageView.InputTextField", "Lions"));
    h.tap("CreateGuildPanel", "establishButton");
    EXPECT_EQ(sentRequests<Msg_Request_GuildCreate>(h.net()).at(0).request.Name, "Lions");
    EXPECT_EQ(h.net().binding(_MSG_RESP_GUILD_CREATE)->name, "GuildManager_NetCallback");

    h.net().deliver(
        encodedReply(Msg_Resp_GuildCreate{.Ret = c.ret, .GuildID = 500, .Name = "Lions"}).bytes);
    std::vector<std::string> shown;
    for (const auto& toast : h.host().toasts().toasts) shown.push_back(toast.text);
    EXPECT_EQ(shown, c.toasts) << int(c.ret)
                               << ": the guild model's own toasts are for its own requests";
    EXPECT_EQ(h.shown("CreateGuildPanel"), c.popupShown) << int(c.ret);
    EXPECT_EQ(h.shown("GuildPanel"), c.listShown) << int(c.ret);
    if (c.ret == 0) {
      // The 500 comes from the answer's GuildID; the request carried a name.
      EXPECT_EQ(GuildManager_getModule().getGuideSelfID(), 500)
          << "the model keeps the own guild true";
    }
  }
}

TEST_F(OlderGuildScreensTest, ThePopupsCloseButtonHidesIt) {
  CreateGuildPanel_getModule().show(true);
  h.tap("CreateGuildPanel", "closeButton");
  EXPECT_FALSE(h.shown("CreateGuildPanel"));
  // Hidden, it no longer hears create answers.
  h.net().deliver(encodedReply(Msg_Resp_GuildCreate{.Ret = 1}).bytes);
  // Ret 1 gives toast 30222 when the popup is listening, as in the cases above. Here no request
  // was made before closing, so nothing keeps it listening.
  EXPECT_TRUE(toasts().empty());
}

// Closed before the answer, the popup still shows the outcome of its own request, once; a
// request that got no answer in time stops its hearing.
TEST_F(OlderGuildScreensTest, ThePopupClosedEarlyStillHearsItsOwnAnswerOnce) {
  h.host().texts().texts[AnswerWait::kNoAnswerTextId] = "no answer";
  const Msg_Resp_GuildCreate nameTaken{.Ret = 2};
  CreateGuildPanel_getModule().show(true);
  h.tap("CreateGuildPanel", "establishButton");
  h.tap("CreateGuildPanel", "closeButton");
  ASSERT_FALSE(h.shown("CreateGuildPanel"));
  h.net().deliver(encodedReply(nameTaken).bytes);
  // The same answer again: a second 55008 would mean that the popup went on listening after its
  // request was settled.
  h.net().deliver(encodedReply(nameTaken).bytes);
  EXPECT_EQ(toasts(), std::vector<std::string>{"55008"});

  CreateGuildPanel_getModule().show(true);
  h.tap("CreateGuildPanel", "establishButton");
  h.tap("CreateGuildPanel", "closeButton");
  // One second past the configured wait, so the request runs out and its "no answer" toast appears
  // before the late reply comes in.
  h.frame(config().requestTimeoutSeconds + 1);
  h.net().deliver(encodedReply(nameTaken).bytes);
  // The first 55008 is from the earlier request. The late reply adds no other one.
  EXPECT_EQ(toasts(), (std::vector<std::string>{"55008", "no answer"}));
}

TEST_F(OlderGuildScreensTest, TheOwnGuildPlaceholderHasNoPanelToShow) {
  MyGuildPanel& placeholder = MyGuildPanel_getModule();
  placeholder.show(true);
  placeholder.close();
  // Showing and closing the placeholder must not try to load a layout or reach a widget, which
  // would leave an error here.
  EXPECT_TRUE(h.takeLayoutErrors().empty());
}

}  // namespace
