/*
 * Plays the whole way from a chosen game server to the first game screen and checks it frame by
 * frame. The client connects, sends its enter-game request, waits for a data flag that starts the
 * load, spreads the player's base data over the managers and, once loader and data are complete,
 * hands over what is left and opens a screen. The tests act as server by delivering encoded
 * replies and as clock by running frames of fixed length, so time-outs and load steps fall on
 * exact frames. Several managers take their data in a set order, and the tests pin that order
 * down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "src/BuildSettings.h"
#include "src/Loading.h"
#include "src/Logic/AntiAddictionManager.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/GCPlatformLogic.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuideSkipPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/LoadingPanel.h"
#include "src/UI/Vitality/VitalityManager.h"
#include "store/StoreMessages.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kGameServerIp = "192.0.2.7";
constexpr int kGameServerPort = 9001;
constexpr const char* kAccount = "alice";
constexpr float kFrame = 0.25f;  // a frame length that adds up exactly

// A login that has chosen its game server, with the loading screen's texts.
class EnterGame : public LoginRoad {
 public:
  // The texts have to be in place before a panel reads them. A server is chosen here too, so a
  // test can call enter() straight away.
  EnterGame() {
    auto& texts = h.host().texts().texts;
    texts[20] = "Chests";
    texts[22] = "Crown chest ready";
    texts[23] = "Free chest ready";
    texts[30011] = "Connection lost";
    texts[30064] = "Connecting";
    texts[30077] = "Entering";
    // The retry line is put together from 50297, an opening bracket, 50294, the number of the try,
    // 50295 and a closing bracket: "Reconnecting(try 1 of 3)".
    texts[50294] = "try ";
    texts[50295] = " of 3";
    texts[50297] = "Reconnecting";
    // Each refusal text contains its own id, so a dialog with the wrong text can't pass for the
    // right one.
    for (int id : {51111, 51112, 51147, 50605, 51174, 51127}) texts[id] = "refused " + std::to_string(id);
    chooseGameServer();
  }

  // Kept apart from the constructor because a test that goes back to the login screen has to
  // choose a server again before it loads once more.
  void chooseGameServer() {
    LoginPanel& login = LoginPanel_getModule();
    login.account = kAccount;
    login.isGetGameServerSuccess = true;
    login.GameServerIP = kGameServerIp;
    login.GameServerPort = kGameServerPort;
  }

  // The login screen's hand-over.
  void enter() {
    LoadingPanel& loading = LoadingPanel_getModule();
    loading.show(true);
    loading.connectServer();
  }

  void run(float seconds) {
    // Stopping half a frame early keeps a tiny rounding error from adding a frame. From 0,
    // run(1.5) aims at 1.375: after five frames the clock reads 1.25, so a sixth runs and it ends
    // at 1.5. Pass multiples of kFrame.
    const double until = h.host().now() + seconds - kFrame / 2;
    while (h.host().now() < until) h.frame(kFrame);
  }
  // Frames until `done`, at most `limit` of them; false when it never came.
  template <class Done>
  bool runUntil(Done done, int limit = 2000) {
    // 2000 frames are 500 seconds of game time. `done` is asked before each frame and once more
    // after the loop, so a predicate that counts or collects must bear being called again after it
    // has returned true.
    for (int i = 0; i < limit && !done(); ++i) h.frame(kFrame);
    return done();
  }

  void deliverFlag(uint8_t flag) { h.deliver(login_replies::playerDataFlag(flag)); }
  void deliverError(uint8_t error) { h.deliver(login_replies::enterGameError(error)); }
  void deliverPlayerData(const Msg_Resp_PlayerDataBase& data) {
    h.deliver(login_replies::playerData(data));
  }

  bool loading() { return Loading_getModule().schedulerId.has_value(); }
  // The flag (and base data when none came), then frames until the loader has ended.
  void loadToTheEnd() {
    // Empty base data are enough to let the load finish. They are sent just when none were
    // handled, because a second set would be ignored and logged.
    if (!LoadingPanel_getModule().playerDataHandled) deliverPlayerData({});
    deliverFlag(1);
    // A failed ASSERT leaves this helper and not the test that called it, so the checks after the
    // call still run.
    ASSERT_TRUE(runUntil([&] { return !loading(); }));
  }

  std::string state() { return h.panel("LoadingPanel")->widget("tipTextBMFont")->getText(); }
  std::string percent() { return h.panel("LoadingPanel")->widget("numTextBMFont")->getText(); }
  std::shared_ptr<HeadlessPanel> dialog() { return h.panel("ConfirmPanel"); }
  bool dialogShows(int textId) {
    // The panel exists only after its first use. Comparing the text as well tells this dialog from
    // an earlier one shown in the same panel.
    auto d = dialog();
    return d && d->isVisible() && d->widget("buildingText")->getText() == h.host().texts().getContent(textId);
  }
  size_t enterGameRequests() { return sent<MSG_Request_EnterGame>().size(); }
  // Ids of the codec requests sent after the enter-game requests.
  std::vector<uint16_t> requestIds() {
    std::vector<uint16_t> ids;
    for (const auto& s : h.net().sent()) {
      // Enter-game requests are left out because reconnects repeat them, which would blur the
      // order of the requests that follow the base data.
      if (s.id() != _MSG_REQUEST_ENTER_GAME) ids.push_back(s.id());
    }
    return ids;
  }
};

// Player data with something in every field the login hands on.
Msg_Resp_PlayerDataBase playerData() {
  Msg_Resp_PlayerDataBase d;
  d.UserID = 4242;
  d.Name = "Alice";
  for (int f = 0; f < MAX_FORMATION_NUM; ++f) {
    Msg_Resp_PlayerDataBase::Formation deck;
    deck.Type.assign(MAX_DUNGEON_CARD_NUM, 0);
    deck.ID.assign(MAX_DUNGEON_CARD_NUM, 0);
    // A hero id of its own per deck, 900 for the first and 901 for the second, keeps decks from
    // being mistaken for one another.
    deck.HeroID = static_cast<uint32_t>(900 + f);
    d.FormationDBs.push_back(deck);
  }
  // The current deck (FormationIdx 1: the second) holds soldier 11 twice and spell 21.
  auto& current = d.FormationDBs[1];
  current.Type = {E_CardType_Soldier, E_CardType_Soldier, E_CardType_Skill, 0, 0, 0, 0, 0};
  current.ID = {11, 11, 21, 0, 0, 0, 0, 0};
  d.FormationDBs[0].Type[0] = E_CardType_Soldier;
  d.FormationDBs[0].ID[0] = 12;
  // The message counts decks from 0 while the client counts from 1, so this is the deck that
  // CardDataMng later calls number 2.
  d.FormationIdx = 1;
  d.GuildID = 77;
  d.GuildName = "Lions";
  d.GuildIcon = 5;
  // These two times come back unchanged as the times of the chest notifications, which is how a
  // test tells the free chest from the crown chest.
  d.FreeTreasureUnlockTime = 1000;
  d.CrownTreasureCoolingTime = 2000;
  d.CrownTreasureScore = 3;
  d.ObtainTaskTreasure = 1;
  d.ArenaTreasureDB.assign(MAX_ARENA_TREASURE_NUM, {});
  d.ArenaTreasureDB[0] = {.ID = 7, .BaseID = 2, .ArenaLvl = 1, .UnlockTime = 0};
  d.UnlockCloud = {3, 5};
  d.PlatForm_Device = "gc-42";
  d.IsResetDailyTask = 1;
  d.GuildDayGivingNum = 4;
  // A bit mask with reward n in bit n - 1: 0b101 means that rewards 1 and 3 have been received and
  // reward 2 hasn't.
  d.ActivityTaskRewardNum = 0b101;
  d.DailyOnlineTime = 1234;
  return d;
}

}  // namespace

// --- Connection ---

TEST(LoadingPanel, RefusedConnectionsGiveTheDialogAboutSixSecondsAfterTheFirstTry) {
  EnterGame r;
  r.h.net().setAcceptConnections(false);
  r.enter();
  EXPECT_EQ(r.state(), "Connecting");
  std::vector<std::string> states{r.state()};
  ASSERT_TRUE(r.runUntil([&] {
    // Notes a text only when it changes, so the list holds the sequence of messages and not one
    // entry per frame.
    if (states.back() != r.state()) states.push_back(r.state());
    return r.dialogShows(50296);
  }));
  EXPECT_NEAR(r.h.host().now(), 6.0, kFrame);
  EXPECT_EQ(states, (std::vector<std::string>{"Connecting", "Reconnecting(try 1 of 3)", "Reconnecting(try 2 of 3)",
                                              "Reconnecting(try 3 of 3)"}));
  // The first try plus three retries. The dialog comes after the last of them has failed, with no
  // fifth connection.
  EXPECT_EQ(r.h.net().connectCount(), 4);
  // This value marks that the dialog has been given. The ten seconds below show that nothing
  // starts another try from here.
  EXPECT_EQ(LoadingPanel_getModule().connectionRetries, LoadingPanel::kRetriesAfterDialog);
  EXPECT_FALSE(r.dialog()->maskEnabled());
  EXPECT_EQ(r.enterGameRequests(), 0u);

  r.run(10);  // no more tries
  EXPECT_EQ(r.h.net().connectCount(), 4);
  // Failing to connect sends the player back to the login screen, whereas a refusal by the server
  // ends the application.
  r.h.tap("ConfirmPanel", "confirmButton");
  EXPECT_TRUE(r.h.panel("LoginPanel")->isVisible());
}

TEST(LoadingPanel, ConnectionOnALaterTryEntersAndCountsFromZeroAgain) {
  EnterGame r;
  r.h.net().setAcceptConnections(false);
  r.enter();
  r.run(1.5);  // the first retry fails too
  r.h.net().setAcceptConnections(true);
  r.run(1.5);
  // The try at the start, one failed retry and the one that got through. The count of retries goes
  // back to 0 afterwards, so a later loss starts a new series.
  EXPECT_EQ(r.h.net().connectCount(), 3);
  EXPECT_EQ(r.h.net().connectedIp(), kGameServerIp);
  EXPECT_EQ(r.h.net().connectedPort(), kGameServerPort);
  EXPECT_EQ(r.enterGameRequests(), 1u);
  EXPECT_EQ(LoadingPanel_getModule().connectionRetries, 0);
  EXPECT_EQ(r.state(), "Entering");
  // At most 1.5 + 3 = 4.5 seconds have passed since the connection, which is less than the wait
  // for the flag. A further connect here could only come from a retry timer left running.
  r.run(3);
  EXPECT_EQ(r.h.net().connectCount(), 3);
}

TEST(LoadingPanel, EnterGameRequestCarriesTheAccountTimeAndValidateDigest) {
  EnterGame r;
  r.h.host().platform().appChannel = "store-7";
  // The request takes its time from the system clock, so the test brackets it. Both ends are cut
  // to whole seconds, the unit of the request, and may be equal to it.
  const auto before = std::chrono::system_clock::now();
  r.enter();
  const auto after = std::chrono::system_clock::now();
  const auto requests = r.sent<MSG_Request_EnterGame>();
  ASSERT_EQ(requests.size(), 1u);
  const MSG_Request_EnterGame& request = requests[0];
  EXPECT_EQ(request.Device, kAccount);
  const auto seconds = [](auto t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
  };
  EXPECT_GE(request.Time, seconds(before));
  EXPECT_LE(request.Time, seconds(after));
  // Account, time in decimal and the shared key, with nothing between them.
  EXPECT_EQ(request.ValidateCode,
            r.h.host().game().MDString(kAccount + std::to_string(request.Time) + CLIENT_VALIDATE_KEY));
  // 32 characters is the length of an MD5 digest written in hexadecimal.
  EXPECT_EQ(request.ValidateCode.size(), 32u);
  EXPECT_EQ(request.AppChannel, "store-7");
}

// --- Enter-game errors ---

TEST(LoadingPanel, EachEnterGameErrorShowsItsTextAndEveryButtonEndsTheApp) {
  struct Case {
    uint8_t error;
    int textId;
    const char* button;
  };
  // 0, 4 and 200 have no text of their own and fall back to 51127. Error 1 is missing because it
  // leads to another request and not to a dialog. The buttons vary so that confirm, cancel and
  // exit are each tapped at least once.
  const std::vector<Case> cases = {
      {2, 51111, "confirmButton"}, {3, 51112, "cancelButton"}, {5, 51147, "exitButton"},
      {6, 50605, "confirmButton"}, {7, 51174, "confirmButton"}, {0, 51127, "confirmButton"},
      {4, 51127, "confirmButton"}, {200, 51127, "confirmButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.error});
    EnterGame r;
    r.enter();
    r.deliverError(c.error);
    ASSERT_TRUE(r.dialogShows(c.textId));
    EXPECT_FALSE(r.dialog()->maskEnabled());
    // The connection counts as lost: no time-out, no request again.
    r.run(12);
    // Twelve seconds are more than two waits for the flag, so a time-out still running would have
    // raised this count.
    EXPECT_EQ(r.h.net().connectCount(), 1);
    EXPECT_EQ(r.enterGameRequests(), 1u);
    EXPECT_FALSE(r.h.host().application().ended);
    r.h.tap("ConfirmPanel", c.button);
    EXPECT_TRUE(r.h.host().application().ended);
  }
}

TEST(LoadingPanel, ErrorOneSendsTheRequestAgainWithoutRestartingTheFlagTimeout) {
  EnterGame r;
  r.enter();
  r.run(3);
  r.deliverError(1);
  EXPECT_EQ(r.enterGameRequests(), 2u);
  EXPECT_EQ(r.h.net().connectCount(), 1);
  EXPECT_FALSE(r.dialog() && r.dialog()->isVisible());
  // 3 + 2.25 = 5.25, the first frame past five seconds. Had the repeated request restarted the
  // wait, just 2.25 seconds of it would be over and no reconnect would come yet.
  r.run(2.25);  // 5.25 s since the connection
  EXPECT_EQ(r.h.net().connectCount(), 2);
  // One request from the first connection, one after error 1 and one from the reconnect.
  EXPECT_EQ(r.enterGameRequests(), 3u);
}

// --- Data flag ---

TEST(LoadingPanel, FlagOtherThanOneIsIgnoredAndTheClientReconnectsAfterFiveSeconds) {
  EnterGame r;
  r.enter();
  r.run(1);
  r.deliverFlag(0);
  EXPECT_FALSE(r.loading());
  // The limit has to be exceeded, not just reached: at 5.0 seconds nothing happens, and the frame
  // that brings the clock to 5.25 reconnects. The flag of value 0 at second 1 neither ended the
  // wait nor began it anew.
  r.run(4);  // 5 s without the flag: not more than 5 yet
  EXPECT_EQ(r.h.net().connectCount(), 1);
  r.h.frame(kFrame);
  EXPECT_EQ(r.h.net().connectCount(), 2);
  EXPECT_EQ(r.enterGameRequests(), 2u);
  EXPECT_FALSE(r.loading());
}

TEST(LoadingPanel, FlagOneStartsTheLoadAndStopsTheTimeout) {
  EnterGame r;
  r.enter();
  r.deliverFlag(1);
  EXPECT_TRUE(r.loading());
  EXPECT_TRUE(LoadingPanel_getModule().dataFlagReceived);
  // Eight seconds are well past the limit, so a wait that went on during the load would show as a
  // second connection.
  r.run(8);
  EXPECT_EQ(r.h.net().connectCount(), 1);
}

TEST(LoadingPanel, FlagTimeoutReconnectsAreBoundedThenTheConnectionFailedDialog) {
  EnterGame r;
  r.enter();
  ASSERT_TRUE(r.runUntil([&] { return r.dialogShows(50296); }));
  EXPECT_EQ(r.h.net().connectCount(), 1 + CLIENT_FLAG_TIMEOUT_RECONNECTS);
  EXPECT_EQ(r.enterGameRequests(), size_t{1 + CLIENT_FLAG_TIMEOUT_RECONNECTS});
  // A connection waits 5.25 seconds for its flag, the first frame beyond five. The dialog follows
  // the wait of the last permitted reconnect, hence one more than the number of reconnects.
  EXPECT_NEAR(r.h.host().now(), (1 + CLIENT_FLAG_TIMEOUT_RECONNECTS) * 5.25, kFrame / 2);
  r.run(20);
  EXPECT_EQ(r.h.net().connectCount(), 1 + CLIENT_FLAG_TIMEOUT_RECONNECTS);
  // Here cancel goes back to the login screen as well. The application keeps running, unlike after
  // an enter-game error.
  r.h.tap("ConfirmPanel", "cancelButton");
  EXPECT_TRUE(r.h.panel("LoginPanel")->isVisible());
  EXPECT_FALSE(r.h.host().application().ended);
}

// --- Player base data ---

TEST(LoadingPanel, PlayerDataGoToTheManagersInTheirOrder) {
  EnterGame r;
  r.enter();
  // Drops the enter-game request, so that what is recorded from here on was caused by the base
  // data.
  r.h.net().clearSent();
  Msg_Resp_PlayerDataBase data = playerData();
  data.GuildPost = 2;
  r.deliverPlayerData(data);

  // The requests of the fan-out, in its order.
  EXPECT_EQ(r.requestIds(),
            (std::vector<uint16_t>{Msg_Request_MonthSigningInfo::kId, Msg_Request_GuildAidInfo::kId,
                                   Msg_Request_MysteryShop_Info::kId, MSG_REQUEST_ACTIVITIES_INFO::kId,
                                   Msg_Request_MonthCardInfo::kId}));
  // This request is sent as a plain record and not through the codec, so it isn't among the ids
  // above and has to be looked up separately.
  EXPECT_EQ(r.sentRecords<MSG_REQUEST_ONLINE_REWARD_INFO>().size(), 1u);
  // Notifications prepared first, the chests' two scheduled, the role reported last.
  const auto& platform = r.h.host().platform();
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"initLocalNotifications", "registerPushNotification",
                                                      "registerPushNotification", "CallPlatSubmitExtendData"}));
  using N = HeadlessPlatform::Notification;
  // The times 1000 and 2000 are those from the player data, and the free chest is scheduled ahead
  // of the crown chest.
  EXPECT_EQ(platform.notifications, (std::vector<N>{{"Chests", "Free chest ready", 3, "", 1000, false},
                                                    {"Chests", "Crown chest ready", 3, "", 2000, false}}));

  EXPECT_EQ(AntiAddictionManager_getModule().initOnlineTime, 1234);
  EXPECT_TRUE(TaskManager_getModule().isRefreshedDailyTask());
  const ChestManager& chests = ChestManager_getModule();
  EXPECT_EQ(chests.CrownTreasureScore, 3);
  EXPECT_EQ(chests.ObtainTaskTreasure, 1);
  // Treasure slots count from 1 in the manager, so slot 1 is entry 0 of the message.
  ASSERT_NE(chests.getArenaTreasureDB(1), nullptr);
  EXPECT_EQ(chests.getArenaTreasureDB(1)->ID, 7u);
  EXPECT_EQ(GuildAidManager_getModule().guildGivingAllNum, 4);
  const auto* achievements = r.h.net().binding(_MSG_RESP_PLAYER_DATA_ACHIEVEMENT);
  ASSERT_NE(achievements, nullptr);
  EXPECT_EQ(achievements->name, "AchievementManager_NetCallback");
  // The friends model came into being with its friend data emptied and its answers bound.
  ASSERT_NE(r.h.net().binding(_MSG_RESP_PLAYER_DATA_FRIEND), nullptr);
  EXPECT_EQ(r.h.net().binding(_MSG_RESP_PLAYER_DATA_FRIEND)->name, "FriendManager_NetCallback");
  EXPECT_EQ(GCPlatformLogic_getModule().getPlatformDevice(), "gc-42");
  for (int id : {_MSG_RESP_FRIENDSHIP_BATTLE_APPLY, _MSG_RESP_GUILD_BUILD_AID_UPDATE}) {
    ASSERT_NE(r.h.net().binding(id), nullptr) << id;
  }
  EXPECT_EQ(r.h.net().binding(_MSG_RESP_GUILD_BUILD_SPEEDUP_ASSIST)->name, "BuildSpeedUpHelpManager_NetCallback");
  const VitalityManager& vitality = VitalityManager_getModule();
  // The mask 0b101 read bit by bit: set, clear, set.
  EXPECT_TRUE(vitality.isRewardRecv(1));
  EXPECT_FALSE(vitality.isRewardRecv(2));
  EXPECT_TRUE(vitality.isRewardRecv(3));
  const GuildManager& guild = GuildManager_getModule();
  EXPECT_EQ(guild.getGuideSelfID(), 77);
  EXPECT_EQ(guild.getGuildSelfName(), "Lions");
  EXPECT_EQ(guild.getGuildSelfIcon(), 5u);
  EXPECT_EQ(guild.getGuildSelfPost(), 2);
  const LoginDataStore& store = NetCallbackManager_loginDataStore();
  // Decks and clouds are also kept in this store, because the card and dungeon managers take them
  // over at the end of the load and not now.
  ASSERT_EQ(store.formationInfo.size(), size_t{MAX_FORMATION_NUM});
  EXPECT_EQ(store.formationInfo[0].ID[0], 12u);
  EXPECT_EQ(store.cloudDBs.UnlockCloud, (std::vector<uint16_t>{3, 5}));
  const CardDataMng& formations = CardDataMng_getModule();
  EXPECT_EQ(formations.getCurFormationIdx(), 2);
  // The two slots with soldier 11 are folded into one entry with a count of 2.
  EXPECT_EQ(formations.getCurFormationCardInfo(1), (CardDataMng::FormationCard{E_CardType_Soldier, 11, 2}));
  EXPECT_EQ(formations.getBakFormationInfo().size(), size_t{MAX_FORMATION_NUM});
}

TEST(LoadingPanel, PlayerDataBeforeTheFlagAreHandledAsDuringTheLoad) {
  for (bool beforeFlag : {true, false}) {
    SCOPED_TRACE(beforeFlag ? "before the flag" : "during the load");
    EnterGame r;
    r.enter();
    if (beforeFlag) {
      r.deliverPlayerData(playerData());
      r.loadToTheEnd();
    } else {
      r.deliverFlag(1);
      // Four frames don't finish the load, and without the base data it couldn't end anyway, so
      // the data surely arrive while the loader is running.
      r.run(1);
      ASSERT_TRUE(r.loading());
      r.deliverPlayerData(playerData());
      ASSERT_TRUE(r.runUntil([&] { return !r.loading(); }));
    }
    // One request means that the fan-out ran once, whichever side of the flag the data came on.
    EXPECT_EQ(r.sent<Msg_Request_MonthCardInfo>().size(), 1u);
    // Handed over at the end of the load: the decks and the clouds.
    EXPECT_EQ(CardManager_getModule().battledCards(2).cardKeys, (std::vector<int64_t>{11 * 1000 + 1, 21 * 1000 + 2}));
    EXPECT_EQ(DungeonDataManager_getModule().unlockedClouds(), (std::vector<uint16_t>{3, 5}));
  }
}

TEST(LoadingPanel, PlayerDataSentAgainRunNoFanOutAgain) {
  EnterGame r;
  r.enter();
  r.deliverPlayerData(playerData());
  r.deliverFlag(1);
  r.run(1);
  Msg_Resp_PlayerDataBase again = playerData();
  // A value different from the first message's 4. Reading 4 at the end proves that the second
  // message was dropped and not merely applied without requests.
  again.GuildDayGivingNum = 9;
  r.deliverPlayerData(again);
  EXPECT_EQ(r.sent<Msg_Request_MonthSigningInfo>().size(), 1u);
  EXPECT_EQ(r.sent<MSG_REQUEST_ACTIVITIES_INFO>().size(), 1u);
  EXPECT_EQ(r.sentRecords<MSG_REQUEST_ONLINE_REWARD_INFO>().size(), 1u);
  EXPECT_EQ(r.h.host().platform().notifications.size(), 2u);
  EXPECT_EQ(GuildAidManager_getModule().guildGivingAllNum, 4);
  EXPECT_TRUE(r.h.logged("player base data came again"));
}

TEST(LoadingPanel, ShortMessagesAreLoggedAndChangeNothing) {
  EnterGame r;
  r.enter();
  r.h.net().clearSent();
  // An empty body must not be read as a flag of 1, which would start the load.
  r.h.deliver(_MSG_RESP_PLAYER_DATA_FLAG, {});
  EXPECT_FALSE(r.loading());
  EXPECT_TRUE(r.h.logged("short player data flag"));

  r.h.deliver(_MSG_RESP_ENTER_GAME_ERROR, {});
  EXPECT_FALSE(r.dialog() && r.dialog()->isVisible());
  EXPECT_TRUE(r.h.net().sent().empty());
  EXPECT_TRUE(r.h.logged("short enter-game answer"));

  auto cut = store_messages::body(playerData());
  // Half of the message still holds readable fields at its front. The checks below demand that
  // none of them take effect: no request, no platform call and no stored deck.
  cut.resize(cut.size() / 2);
  r.h.deliver(_MSG_RESP_PLAYER_DATA_BASE, cut);
  EXPECT_TRUE(r.h.net().sent().empty());
  EXPECT_TRUE(r.h.net().sentRecords().empty());
  EXPECT_TRUE(r.h.host().platform().calls.empty());
  EXPECT_TRUE(NetCallbackManager_loginDataStore().formationInfo.empty());
  EXPECT_TRUE(r.h.logged("short player base data"));

  // The whole message still runs the fan-out.
  r.deliverPlayerData(playerData());
  // The short message must not count as the base data having arrived, or this complete one would
  // be turned away as a repeat.
  EXPECT_EQ(r.sent<MSG_REQUEST_ACTIVITIES_INFO>().size(), 1u);
  // Nor did the short ones stop the connection's time-out.
  r.run(5.25);
  EXPECT_EQ(r.h.net().connectCount(), 2);
}

// --- The login load ---

TEST(LoadingPanel, LoginLoadIsWeightedAsItsStepsReport) {
  EnterGame r;
  r.h.host().plist().sheets = 3;  // counted when the module loads
  r.h.host().game().battleStaticSteps = 2;
  r.h.host().staticData().audioLoadSteps = 2;
  r.h.host().staticData().modelInfoSize = 4;
  r.enter();
  // The cards are reported before the decks, so their levels 6 and 3 are known when the load
  // builds the card caches.
  r.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 11, 6, 1));
  r.h.deliver(login_replies::cardOwned(E_CardType_Skill, 21, 3, 1));
  // Static data 10, one table file, battle data 5, three sheets, audio 15, building
  // animations 10, seven panels, four model records, the module list and 24 card slots.
  const double units = 10 + 1 + 5 + 3 + 15 + 10 + 7 + 4 + 98 + 24;
  EXPECT_EQ(Loading_getModule().filesSum, units);
  EXPECT_EQ(r.h.host().plist().initCount, 1);
  r.deliverPlayerData(playerData());

  // Shows that the load itself brings the module in, since the same check succeeds at the end.
  EXPECT_FALSE(ModuleTable::instance().isLoaded("src/UI/WarningPanel"));
  double counted = 0;
  // Keeps the loader's sum as of the last progress report, so it can still be compared after the
  // load has ended.
  Loading_getModule().registerLoadingCallbackFun([&](int, float) { counted = Loading_getModule().loadedSum; });
  r.deliverFlag(1);
  std::vector<std::string> shown;
  int frames = 0;
  ASSERT_TRUE(r.runUntil([&] {
    if (shown.empty() || shown.back() != r.percent()) shown.push_back(r.percent());
    // A frame is counted just before it runs and while the loader is still active, so `frames`
    // ends as the number of frames the load took.
    return !r.loading() || (++frames, false);
  }));
  // The model records are never counted: 100 only at the end.
  EXPECT_EQ(counted, units - 4);
  // The last entry is "100%", so the one before it is the highest share reached by counting: 173 *
  // 100 / 177 = 97.7, cut to "97%".
  EXPECT_EQ(shown[shown.size() - 2], std::to_string(static_cast<int>((units - 4) * 100 / units)) + "%");
  // One piece per frame: a frame for each step done at once, the battle data, sheets and audio
  // in 2, 3 and 2 frames, one per panel, per module and per card slot, each of the module and
  // card steps one frame more to report done, the base data already there, and the frame that
  // ends the load.
  EXPECT_EQ(frames, 7 + 2 + 3 + 2 + 7 + 99 + 25 + 1 + 1);
  EXPECT_EQ(r.percent(), "100%");
  // stoi stops at the percent sign, so the texts compare as numbers. As plain text "10%" would
  // sort before "9%".
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end() - 1, [](const std::string& a, const std::string& b) {
    return std::stoi(a) < std::stoi(b);
  }));

  EXPECT_EQ(r.h.host().logic().initCount, 1);
  EXPECT_EQ(std::count(r.h.host().platform().calls.begin(), r.h.host().platform().calls.end(),
                       "initProductOrderInfosFromApp"),
            1);
  const auto& urls = r.h.host().http().requestedUrls();
  EXPECT_EQ(std::count(urls.begin(), urls.end(), config().Shop_XML_URL), 1);
  // One call per reported step. A step that went on after reporting done, or was cut short, would
  // change this count and the two for sheets and audio below.
  EXPECT_EQ(r.h.host().game().battleStaticCalls, 2);
  EXPECT_EQ(r.h.host().plist().loadCalls, 3);
  EXPECT_EQ(r.h.host().staticData().audioLoadCalls, 2);
  EXPECT_EQ(r.h.host().buildingArmatures().preloadCount, 1);
  for (const char* layout : {"MainMenu", "MainPanel", "MapPanel", "SearchPanel", "BattleLoadingPanel", "BattlePanel",
                             "SettlementPanel"}) {
    EXPECT_EQ(r.h.host().panels().createdCount(layout), 1) << layout;
  }
  EXPECT_TRUE(ModuleTable::instance().isLoaded("src/UI/WarningPanel"));
  // One cache per card of the current deck's folded list, at the player's level.
  using C = HeadlessGameHost::CardCache;
  // Two caches for three filled slots, because the doubled soldier is folded. The levels are those
  // the server reported above.
  EXPECT_EQ(r.h.host().game().cardCaches,
            (std::vector<C>{{E_CardType_Soldier, 11, 6, 2}, {E_CardType_Skill, 21, 3, 2}}));
}

TEST(LoadingPanel, PanelThatCannotBeBuiltDoesNotHoldTheLoad) {
  EnterGame r;
  // A failure in the middle and one at the very end: the load must go on past the first and still
  // finish after the second.
  r.h.host().panels().failLayout("SearchPanel");
  r.h.host().panels().failLayout("SettlementPanel");  // the last one as well
  r.enter();
  r.loadToTheEnd();
  EXPECT_EQ(r.h.host().panels().createdCount("SearchPanel"), 0);
  EXPECT_EQ(r.h.host().panels().createdCount("BattlePanel"), 1);
  EXPECT_TRUE(r.h.logged("SearchPanel could not be built"));
  EXPECT_TRUE(r.h.logged("first screen"));

  // The two stay listed for the next load.
  LoginPanel_getModule().reopen();
  r.chooseGameServer();
  // Comes to 163. Sheets and model records aren't set up in this test and add nothing, and the
  // five panels already built aren't registered again. The two that failed bring the total to 165.
  const double withoutPanels = 10 + 1 + 5 + 15 + 10 + 98 + 24;
  // Called for its effect: going back to login makes the module load afresh, and it registers its
  // load units while it loads.
  LoadingPanel_getModule();
  EXPECT_EQ(Loading_getModule().filesSum, withoutPanels + 2);
}

TEST(LoadingPanel, SecondLoadInTheRunRegistersNoPanelUnitsAgain) {
  EnterGame r;
  r.enter();
  const double firstTotal = Loading_getModule().filesSum;
  r.loadToTheEnd();

  LoginPanel_getModule().reopen();
  r.chooseGameServer();
  r.enter();
  // The seven panels exist from the first load, so their units drop out of the second total.
  // Counting them again would keep the percentage from fitting the work left.
  EXPECT_EQ(Loading_getModule().filesSum, firstTotal - 7);
  r.loadToTheEnd();
  EXPECT_EQ(r.h.host().panels().createdCount("MainMenu"), 1);
  EXPECT_EQ(r.percent(), "100%");
}

// --- End of loading ---

TEST(LoadingPanel, EndOfLoadingHandsOverBeforeTheBroadcastsAndTheRestAfter) {
  EnterGame r;
  r.enter();
  r.deliverPlayerData(playerData());
  r.h.deliver(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, store_messages::pveDungeons({{301, 2}}, 1));
  // Puts a dialog on the screen on purpose, so that the probe can see that the end of loading has
  // hidden it before the first broadcast.
  ConfirmPanel_getModule().showByContentId(30011);

  // A snapshot of the client at the moment of the first broadcast. The order of the steps can't be
  // told from the final state, since everything is done by then.
  struct AtBroadcast {
    bool seen = false, handedOver = false, dialogHidden = false, helpSetUp = false, checkingOrders = false;
  } at;
  // Broadcast handlers are found by name, so the probe is entered among the globals. It ignores
  // later calls, because the steps after the first broadcast would overwrite the picture.
  globals().define<void(int)>("Probe_Broadcast", [&](int) {
    if (at.seen) return;
    at.seen = true;
    // The score 2 for dungeon 301 comes from the message above, and the card keys come from the
    // stored decks. Both must be in place before listeners are told to read them.
    at.handedOver = DungeonDataManager_getModule().getDungeonScore(301) == 2 &&
                    !CardManager_getModule().battledCards(2).cardKeys.empty();
    at.dialogHidden = !r.dialog()->isVisible();
    const auto help = r.h.panel("HelpPanel");
    at.helpSetUp = help && help->widget("panelHelp.listViewTitle")->getCellNums() > 0;
    at.checkingOrders = DiamondsManager_getModule().isCheckingPayOrders();
  });
  r.h.host().broadcasts().registerBroadCastEvent(EBroadCastType_Gold, "Probe_Broadcast");
  r.loadToTheEnd();

  // Without this check the two EXPECT_FALSE lines below would also pass if the probe had not run
  // at all.
  EXPECT_TRUE(at.seen);
  EXPECT_TRUE(at.handedOver);
  EXPECT_TRUE(at.dialogHidden);
  EXPECT_FALSE(at.helpSetUp);
  EXPECT_FALSE(at.checkingOrders);
  // Help and the check of open pay orders come after the broadcasts, so the values that were false
  // in the snapshot are true now.
  EXPECT_EQ(r.h.widget("HelpPanel", "panelHelp.listViewTitle")->getCellNums(), 6);
  EXPECT_TRUE(DiamondsManager_getModule().isCheckingPayOrders());
  // Analytics binds its broadcasts after they fired.
  const auto& levelHandlers = r.h.host().broadcasts().bindings[EBroadCastType_PlayerLvl];
  EXPECT_EQ(std::count(levelHandlers.begin(), levelHandlers.end(), "AnalyticsManager_PlayerLvlChange"), 1);
}

TEST(LoadingPanel, EndOfLoadingUnlocksTheCardsWhoseConditionsHold) {
  EnterGame r;
  // Soldier 12 unlocks with dungeon 301 cleared, 13 with a barracks the player lacks.
  setTable(r.h, "soldier",
           "id\tisCard\tsortID\tvecUnlockConditions{unlockType,id,buildingLevel}\n"
           "12\t1\t2\t" + std::to_string(e_UnlockConditionType_DungeonId) + ",301,0\n"
           "13\t1\t1\t" + std::to_string(e_UnlockConditionType_Building) + ",2,1\n");
  r.enter();
  r.deliverPlayerData(playerData());
  r.h.deliver(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, store_messages::pveDungeons({{301, 2}}, 1));
  r.loadToTheEnd();
  EXPECT_EQ(r.h.host().cards().unlocks, (std::vector<std::pair<int, int>>{{E_CardType_Soldier, 12}}));
  // The unlocked card now comes before the locked one.
  EXPECT_EQ(CardManager_getModule().getCardIdByIndex(1), (CardId{E_CardType_Soldier, 12}));
}

// The new-card pass the end of loading runs puts owned cards behind a deck's filled slots; the
// current deck holds soldier 11 twice.
TEST(LoadingPanel, EndOfLoadingFillsTheFreeSlotsBehindADeckHoldingACardTwice) {
  EnterGame r;
  // The barracks row carries the value 4, and the deck expected at the end has four filled slots.
  setTable(r.h, "buildLvl",
           "id\tlevel\tvecValue1{resourceType,nums}\n" + std::to_string(E_BuildType_Barracks) + "\t1\t" +
               std::to_string(E_Build_AtrType_BattleNum) + ",4\n");
  // Soldier 12 is in the table but isn't reported as owned, so it must not be put into the deck.
  setTable(r.h, "soldier",
           "id\tisCard\tsortID\tmaxBattledTimes\n11\t1\t1\t2\n12\t1\t2\t2\n13\t1\t3\t2\n");
  setTable(r.h, "skill", "id\tisCard\tsortID\tmaxBattledTimes\n21\t1\t4\t2\n");
  r.enter();
  // The server reports the cards owned ahead of the decks.
  for (auto [kind, id] : {std::pair{E_CardType_Soldier, 11}, {E_CardType_Soldier, 13}, {E_CardType_Skill, 21}}) {
    r.h.deliver(login_replies::cardOwned(kind, id, 1, 1));
  }
  r.deliverPlayerData(playerData());
  r.loadToTheEnd();
  std::vector<MSG_REQUEST_SET_FORMATION> current;
  for (const auto& request : r.sent<MSG_REQUEST_SET_FORMATION>()) {
    // The request counts decks from 0, so 1 is the second deck, the current one. Requests for
    // other decks are of no interest here.
    if (request.FormationIdx == 1) current.push_back(request);
  }
  // The pass must settle the deck in a single request and not send one per card added.
  ASSERT_EQ(current.size(), 1u);
  EXPECT_EQ(current[0].CardType, (std::vector<uint8_t>{E_CardType_Soldier, E_CardType_Soldier, E_CardType_Skill,
                                                       E_CardType_Soldier, 0, 0, 0, 0}));
  // Soldier 13 is the one owned card not yet in the deck, and it goes into the first free slot
  // behind the spell. The cards already there keep their places, the doubled soldier included.
  EXPECT_EQ(current[0].CardID, (std::vector<uint16_t>{11, 11, 21, 13, 0, 0, 0, 0}));
}

TEST(LoadingPanel, FirstScreenIsTheSkipChoiceOnlyOnChineseBuildsBeforeTheFirstBattle) {
  // The guide state is a bit mask in which step n sits in bit n - 1, hence the shift by one less
  // than the step number.
  constexpr uint32_t kFirstBattle = 1u << (E_Guide_Step_FirstBattle - 1);
  constexpr uint32_t kWayHome = 1u << (E_Guide_Step_BackMainMune - 1);
  using S = GuideManager::FirstScreen;
  struct Case {
    const char* name;
    int language;
    uint32_t guide;
    bool storyDone;
    bool skipChoice;
    S screen;
    bool loadingShown;
  };
  // The skip choice needs both a Chinese build and an unfought first battle, so the second and
  // third rows each change one of the two. With the story done the way-home bit decides between
  // map and city.
  const std::vector<Case> cases = {
      {"Chinese, first battle not fought", E_Language_CN, 0, false, true, S::None, true},
      {"Chinese, first battle fought", E_Language_CN, kFirstBattle, false, false, S::StoryDungeon, true},
      {"English, tutorial not started", E_Language_EN, 0, false, false, S::StoryDungeon, true},
      {"story done, way home not taught", E_Language_CN, kFirstBattle, true, false, S::WorldMap, true},
      {"story done, way home taught", E_Language_TW, kFirstBattle | kWayHome, true, false, S::Home, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterGame r;
    // Set before enter(), so that the whole login runs with the language of the case.
    config().tagetLanguage = c.language;
    r.enter();
    r.deliverPlayerData({.Guide = c.guide});
    if (c.storyDone) {
      // Results for dungeons 301 to 303 are what makes the story count as done in this test.
      r.h.deliver(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW,
                  store_messages::pveDungeons({{301, 3}, {302, 3}, {303, 1}}, 1));
    }
    r.loadToTheEnd();
    EXPECT_EQ(GuideSkip_getModule().isVisible(), c.skipChoice);
    EXPECT_EQ(GuideManager_getModule().firstScreen, c.screen);
    // The loading screen stays in view in all cases but the last, where the home screen takes its
    // place.
    EXPECT_EQ(r.h.panel("LoadingPanel")->isVisible(), c.loadingShown);
    // The home screen is the city with the HUD and the top bar; the map shows the top bar too.
    const bool home = c.screen == S::Home;
    EXPECT_EQ(r.h.shown("MainMenu"), home);
    EXPECT_EQ(r.h.shown("MainPanel"), home);
    EXPECT_EQ(r.h.shown("MainHomePanel"), home || c.screen == S::WorldMap);
    EXPECT_EQ(r.h.shown("MapPanel"), c.screen == S::WorldMap);
    EXPECT_TRUE(r.h.logged("first screen"));
  }
}

TEST(LoadingPanel, NoFirstScreenWithoutCompletePlayerData) {
  struct Case {
    const char* name;
    std::function<void(EnterGame&)> afterFlag;
  };
  // The first and the last case differ in what the client already has. Even with complete player
  // data, a connection lost during the load must end in the dialog and not in the game.
  const std::vector<Case> cases = {
      {"connection lost after the flag", [](EnterGame& r) { r.h.net().dropConnection(); }},
      {"player data only short",
       [](EnterGame& r) {
         auto cut = store_messages::body(playerData());
         // One byte less than the whole message is enough to make it count as not received.
         cut.resize(cut.size() - 1);
         r.h.deliver(_MSG_RESP_PLAYER_DATA_BASE, cut);
       }},
      {"no player data at all", [](EnterGame&) {}},
      {"connection lost after complete player data",
       [](EnterGame& r) {
         r.deliverPlayerData(playerData());
         r.h.net().dropConnection();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterGame r;
    r.enter();
    r.deliverFlag(1);
    r.h.frame(kFrame);
    c.afterFlag(r);
    // 400 frames are 100 seconds. The case without any data depends on this limit, as there the
    // dialog comes from waiting and not from an event.
    ASSERT_TRUE(r.runUntil([&] { return r.dialogShows(30011); }, 400));
    // Another 30 seconds give a load that was merely delayed the chance to end and show itself.
    r.run(30);
    // The dialog stays: the end of the load neither came nor hid it.
    EXPECT_TRUE(r.dialogShows(30011));
    EXPECT_FALSE(r.h.logged("first screen"));
    EXPECT_EQ(GuideManager_getModule().firstScreen, GuideManager::FirstScreen::None);
    r.h.tap("ConfirmPanel", "confirmButton");
    EXPECT_TRUE(r.h.panel("LoginPanel")->isVisible());
  }
}

TEST(LoadingPanel, LoginRepliesInTheGameAreIgnored) {
  EnterGame r;
  r.enter();
  r.loadToTheEnd();
  ASSERT_TRUE(r.h.logged("first screen"));
  r.h.net().clearSent();
  // The log already holds "first screen" from the proper load. Clearing it lets the last check
  // tell whether the late messages opened a screen a second time.
  r.h.host().game().logLines.clear();
  // Covers the code that would repeat the request, two that have a text and one unknown. In the
  // game none of them may show a dialog or send anything.
  for (uint8_t error : {1, 2, 5, 200}) r.deliverError(error);
  r.deliverFlag(1);
  r.deliverPlayerData(playerData());
  // Long enough for a wait for the flag or a reconnect to show, had one of the messages started
  // it.
  r.run(20);
  EXPECT_FALSE(r.dialog() && r.dialog()->isVisible());
  EXPECT_FALSE(r.h.host().application().ended);
  EXPECT_FALSE(r.loading());
  EXPECT_EQ(r.enterGameRequests(), 0u);
  EXPECT_EQ(r.h.net().connectCount(), 1);
  EXPECT_TRUE(r.h.logged("an enter-game answer for no login was ignored"));
  EXPECT_TRUE(r.h.logged("player data for no login were ignored"));
  EXPECT_FALSE(r.h.logged("first screen"));
}

// --- Return to login ---

TEST(LoadingPanel, ReturnToLoginLeavesNoStepAndNoTimerRunning) {
  struct Case {
    const char* name;
    bool refuse;
    bool flag;
  };
  // The three cases leave different things pending: a retry timer, the wait for the flag, and the
  // loader's own steps.
  for (const Case& c : {Case{"while connecting", true, false}, Case{"waiting for the flag", false, false},
                        Case{"during the load", false, true}}) {
    SCOPED_TRACE(c.name);
    EnterGame r;
    r.h.net().setAcceptConnections(!c.refuse);
    r.enter();
    if (c.flag) r.deliverFlag(1);
    r.run(2);
    // Taken before the return, because the refused case has already made several tries by then.
    const int connects = r.h.net().connectCount();
    LoginPanel_getModule().reopen();
    const Loading& loader = Loading_getModule();
    // The queue is emptied and the scheduler is stopped. With steps left in the queue, the next
    // login would run them along with its own.
    EXPECT_TRUE(loader.loadingFuncs.empty());
    EXPECT_FALSE(loader.schedulerId.has_value());
    EXPECT_FALSE(LoadingPanel_getModule().reconnectTimer.has_value());

    // Forty seconds outlast the series of retries and several waits for the flag, so a timer that
    // survived would have changed something by now.
    r.run(40);
    EXPECT_EQ(r.h.net().connectCount(), connects);
    EXPECT_FALSE(r.dialog() && r.dialog()->isVisible());
    EXPECT_TRUE(r.h.host().game().cardCaches.empty());
    EXPECT_FALSE(r.h.logged("first screen"));
    EXPECT_TRUE(r.h.panel("LoginPanel")->isVisible());
  }
}

TEST(LoadingPanel, LateMessagesAfterAReturnToLoginChangeNothing) {
  EnterGame r;
  r.enter();
  LoginPanel_getModule().reopen();
  r.h.net().clearSent();
  // The flag, an error with a dialog and full base data each had an effect during the login. After
  // the return they must start no load, show no dialog and send no request.
  r.deliverFlag(1);
  r.deliverError(2);
  r.deliverPlayerData(playerData());
  EXPECT_FALSE(r.loading());
  EXPECT_FALSE(r.dialog() && r.dialog()->isVisible());
  EXPECT_TRUE(r.h.net().sent().empty());
  // The fan-out of the base data begins with a platform call, so an empty list shows that it
  // wasn't entered.
  EXPECT_TRUE(r.h.host().platform().calls.empty());
}

TEST(LoadingPanel, ReloadScriptGivesTheModulesOfTheListFreshState) {
  EnterGame r;
  // No login is entered in this test, so the module is loaded by hand before the global function
  // is called.
  ModuleTable::instance().load("src/UI/LoadingPanel");
  HelpPanel_getModule().initHelpKeyInfos();
  HelpPanel_getModule().show(true);
  // Makes sure that the panel's state differs from a fresh one. Without it the -1 after the reload
  // would prove nothing.
  ASSERT_EQ(HelpPanel_getModule().selectedTopic(), 0);
  TaskManager_getModule().setRefreshedDailyTask(1);  // not in the list
  globals().call<void()>("reloadScript");
  EXPECT_EQ(HelpPanel_getModule().selectedTopic(), -1);
  // The task manager keeps its value, which shows that the reload stays within its list and
  // doesn't reset the whole client.
  EXPECT_TRUE(TaskManager_getModule().isRefreshedDailyTask());
}
