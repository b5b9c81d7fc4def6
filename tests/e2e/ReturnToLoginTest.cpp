// The return to login from a client logged in against the development server over real
// sockets on 127.0.0.1, and the second login after it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClientRoad.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessScheduler.h"
#include "src/Global.h"
#include "src/Msg/ActivityMessages.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/TimeScale.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/DungeonDataManager.h"

using namespace e2e;

namespace {

// Replies whose handlers each login binds: the list server's, the loading screen's and the
// collectors of the login-time data.
constexpr int kBoundReplies[] = {
    _MSG_RESP_LIST_SERVERINFO_PLAYER, _MSG_RESP_LIST_LOGIN,  _MSG_RESP_LIST_SERVERINFO_DETAIL,
    _MSG_RESP_PLAYER_DATA_FLAG,       _MSG_RESP_ENTER_GAME_ERROR, _MSG_RESP_PLAYER_DATA_BASE,
    msg::kActivitiesInfoReplyId,      _MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, _MSG_RESP_ONLINE_REWARD_INFO,
};

constexpr int kMinuteOfFrames = 60 * 60;

using Bindings = std::vector<std::optional<std::pair<std::string, bool>>>;

// A client at the first screen of its first login, with what it held then.
class ReturnToLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(road.server, nullptr);
    road.start("dev");
    ASSERT_TRUE(road.runUntil([&] { return road.serverOffered(); }));
    road.h.tap("LoginPanel", "startButton");
    ASSERT_TRUE(road.runUntil([&] { return road.firstScreenChosen(); }));
    ASSERT_TRUE(road.h.net().connected());
    timersAtFirstScreen = scheduler().activeCount();
    bindingsAtFirstScreen = bindings();
    for (const auto& panel : road.h.host().panels().all()) lastLoginPanels.push_back(panel);
    ASSERT_NE(road.h.panel("LoadingPanel"), nullptr);
    loadingBar = road.h.panel("LoadingPanel")->getQZChildByName("loadingLoadingBar");
  }

  HeadlessScheduler& scheduler() { return road.h.host().scheduler(); }

  Bindings bindings() {
    Bindings bound;
    for (int id : kBoundReplies) {
      const auto* binding = road.h.net().binding(id);
      bound.push_back(binding ? std::optional(std::pair(binding->name, binding->raw)) : std::nullopt);
    }
    return bound;
  }

  // Frames on the virtual clock with the server answering, without waiting for anything.
  void advance(int frames) {
    for (int i = 0; i < frames; ++i) {
      road.h.frame();
      road.server->poll(std::chrono::milliseconds(0));
    }
  }

  Road road;
  int timersAtFirstScreen = 0;
  Bindings bindingsAtFirstScreen;
  std::vector<std::weak_ptr<HeadlessPanel>> lastLoginPanels;
  WidgetRef loadingBar;
};

TEST_F(ReturnToLogin, LeavesAFreshLoginScreenAndNothingOfTheLastLoginRunning) {
  // Timers of the screens that keep theirs in the shared slots; none may fire after the return.
  int slotTimerRuns = 0;
  TimerSlots& slots = timerSlots();
  std::vector<TimerSlot*> all = {&slots.Chat_ScheduleId,          &slots.Chat_ScheduleDelId,
                                 &slots.Friend_RefreshScheduleId, &slots.MainMenu_RequestEmailSchedulerId,
                                 &slots.SoldierPanel_SchedulerId, &slots.BattleBegin_ScheduleId};
  for (TimerSlot* slot : all) *slot = scheduler().schedule([&](float) { ++slotTimerRuns; }, 1, false);
  ASSERT_FALSE(DungeonDataManager_getModule().dungeonScores().empty());
  const size_t linesBefore = road.h.logLines().size();
  TimeScale_getModule().set("intro", 3);
  TimeScale_getModule().set("replay", 2);

  LoginPanel_getModule().reopen();

  EXPECT_FALSE(road.h.net().connected());
  for (const auto& panel : lastLoginPanels) EXPECT_TRUE(panel.expired());
  EXPECT_FALSE(loadingBar.alive());
  const auto login = road.login();
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->isVisible());
  EXPECT_EQ(road.h.host().panels().all().size(), 1u) << "only the login screen is built afresh";
  EXPECT_EQ(road.h.host().panels().createdCount("LoginPanel"), 2);
  EXPECT_EQ(login->widget("setAccountPanel.setAccountTextField")->getText(), "dev");
  EXPECT_TRUE(login->widget("setAccountPanel")->isVisible());
  for (TimerSlot* slot : all) EXPECT_FALSE(slot->has_value());
  // Every writer of the time scale gave it back.
  EXPECT_FLOAT_EQ(scheduler().getTimeScale(), 1);
  TimeScale_getModule().release("replay");
  EXPECT_FLOAT_EQ(scheduler().getTimeScale(), 1);
  // A module of the loading screen's list starts afresh; the formations outside it stay.
  EXPECT_TRUE(DungeonDataManager_getModule().dungeonScores().empty());
  EXPECT_EQ(CardDataMng_getModule().getCurFormationIdx(), 1);
  EXPECT_EQ(CardDataMng_getModule().getCurFormationCardInfo(1), (CardDataMng::FormationCard{1, 1001, 1}));
  EXPECT_TRUE(chosenFirstScreen().empty());
  const int timersAfterReturn = scheduler().activeCount();
  EXPECT_LT(timersAfterReturn, timersAtFirstScreen);

  // A minute on: no timer of the last login ran, so nothing wrote to the log either.
  const size_t linesAfterReturn = road.h.logLines().size();
  advance(kMinuteOfFrames);
  EXPECT_EQ(slotTimerRuns, 0);
  EXPECT_EQ(scheduler().activeCount(), timersAfterReturn);
  EXPECT_EQ(std::vector<std::string>(road.h.logLines().begin() + static_cast<std::ptrdiff_t>(linesAfterReturn),
                                     road.h.logLines().end()),
            std::vector<std::string>{});
  EXPECT_EQ(std::vector<std::string>(road.h.logLines().begin() + static_cast<std::ptrdiff_t>(linesBefore),
                                     road.h.logLines().begin() + static_cast<std::ptrdiff_t>(linesAfterReturn)),
            std::vector<std::string>{"return to login"});
  EXPECT_TRUE(road.login()->isVisible());
}

TEST_F(ReturnToLogin, SecondLoginReachesTheFirstScreenAgainWithOneOfEachHandlerAndTimer) {
  LoginPanel_getModule().reopen();
  advance(kMinuteOfFrames);
  const size_t requestsBefore = road.server->received().size();

  road.h.tap("LoginPanel", "loginButton");
  ASSERT_TRUE(road.runUntil([&] { return road.serverOffered(); }));
  road.h.tap("LoginPanel", "startButton");
  ASSERT_TRUE(road.runUntil([&] { return road.firstScreenChosen(); }));

  const auto& received = road.server->received();
  EXPECT_EQ(std::vector<std::string>(received.begin() + static_cast<std::ptrdiff_t>(requestsBefore), received.end()),
            (std::vector<std::string>{"list: Msg_Request_List_ServerInfo_all", "list: MSG_REQUEST_LIST_SERVERINFO_DETAIL",
                                      "list: MSG_REQUEST_SERVERINFO_HISTORY_UPDATE", "http: GET /game_server.xml",
                                      "game: MSG_Request_EnterGame", "game: Msg_Request_MonthSigningInfo",
                                      "game: Msg_Request_GuildAidInfo", "game: Msg_Request_MysteryShop_Info",
                                      "game: MSG_REQUEST_ACTIVITIES_INFO", "game: Msg_Request_MonthCardInfo",
                                      "game: MSG_REQUEST_ONLINE_REWARD_INFO", "http: GET /qx_server/shop.xml"}));
  EXPECT_EQ(road.serverLogged("enters the game").size(), 2u);
  EXPECT_TRUE(road.serverLogged("is not the expected one").empty());
  EXPECT_TRUE(road.h.net().connected());
  EXPECT_EQ(bindings(), bindingsAtFirstScreen);
  EXPECT_EQ(scheduler().activeCount(), timersAtFirstScreen);
  // The second login's data, not the first's, and only once.
  EXPECT_EQ(NetCallbackManager_loginDataStore().activityDB.size(), 3u);
  EXPECT_EQ(DungeonDataManager_getModule().getDungeonScore(303), 2);
  EXPECT_EQ(road.h.host().panels().createdCount("LoginPanel"), 2);
}

}  // namespace
