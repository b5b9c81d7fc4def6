/*
 * Delivers server messages to the login data store and checks what it keeps, counts and hands on.
 * The fixture loads the store's module, binds its handlers by name and fixes the server time, so a
 * test sends a body through the harness and then reads the store, the activities screen or a
 * receiving manager. Activities and PvP dungeons arrive in several packets, and a flag on the last
 * one closes the list, so the order of deliveries matters. Later tests cover the reset, reloading
 * the module, records the host has already decoded, and messages that are cut short or carry a
 * foreign id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "StoreMessages.h"
#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "msg/HostRecordBodies.h"
#include "src/Enum.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/ActAllPanel.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/MainMenu.h"
#include "support/Harness.h"
#include "support/ServerSends.h"

using namespace store_messages;

namespace {

constexpr int64_t kNow = 1'700'000'000;
constexpr int64_t kDay = 86400;
// 30 days after kNow, an end time that no test passes, so an activity ending here stays in the
// list when it is read.
constexpr int64_t kLater = kNow + 30 * kDay;

constexpr const char* kPath = "src/NetManager/NetCallbackManager";

// The store as the login screen and the loading screen bind it, plus the handlers that nothing
// in the client binds, bound here the way a host dispatching them by name would reach them.
class NetCallbackManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The module has to be loaded before a message arrives, since the bindings below name its
    // functions without holding them.
    ModuleTable::instance().load(kPath);
    ModuleTable::instance().load("src/UI/ActAllPanel");
    h.host().player().serverTime = kNow;
    const std::vector<std::pair<int, const char*>> bindings = {
        {_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, "NetCallbackManager_respPVEDungeonInfo"},
        {_MSG_RESP_PLAYER_DATA_RES_DUNGEON, "NetCallbackManager_respResourceInfo"},
        {_MSG_RESP_ONLINE_REWARD_INFO, "NetCallbackManager_onlineInfo"},
        {_MSG_RESP_PLAYER_DATA_RELIC, "NetCallbackManager_respRelicInfo"},
        {_MSG_RESP_PLAYER_DATA_WEEKFREEHERO, "NetCallbackManager_respWeekFreeHero"},
        {msg::kActivitiesInfoReplyId, "NetCallbackManager_respActivityInfo"},
        {msg::kActivitiesUpdateId, "NetCallbackManager_updateActivityInfo"},
        {_MSG_RESP_OPEN_CHEST, "NetCallbackManager_openChest"},
        {_MSG_RESP_PLAYER_DATA_BASE, "NetCallbackManager_PlayerDataBase"},
        {_MSG_RESP_PLAYER_DATA_ITEM, "NetCallbackManager_ItemsInfo"},
        {_MSG_RESP_PLAYER_DATA_BUILD, "NetCallbackManager_BuildingsInfo"},
        {_MSG_RESP_PLAYER_DATA_SOLDIER, "NetCallbackManager_SoldiersInfo"},
        {_MSG_RESP_PLAYER_DATA_HERO, "NetCallbackManager_HerosInfo"},
        {_MSG_RESP_PLAYER_DATA_RANDOMDUNGEON, "NetCallbackManager_respDungeonInfo"},
        {_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, "NetCallbackManager_respPVPDungeonInfo"},
    };
    // Binding by name instead of by function is what lets the same bindings reach a new store
    // after the module is loaded again.
    for (const auto& [id, name] : bindings) h.net().RegisterMsgHandler(id, name);
  }

  // Reads the store as it is. NetCallbackManager_getActivityInfo, by contrast, drops ended
  // activities while reading, so checks of the stored list go through here.
  const LoginDataStore& stored() { return NetCallbackManager_loginDataStore(); }
  // How often the activities screen refreshed (each refresh moves the sign-in tutorial on), the
  // titles it shows, and how often it redrew the home screen's activity glow.
  size_t screenRefreshes() {
    // Counts over the whole test so far, so a test takes the number before a step and looks at the
    // difference.
    const auto& asked = Guide_getModule().asked;
    return static_cast<size_t>(std::count(asked.begin(), asked.end(),
                                          std::make_pair(E_Guide_Step_Sign, E_Guide_Sub_Step_Sign_ActBtn)));
  }
  int screenTitles() { return h.widget("ActAllPanel", "panelActive.listViewTitle")->getCellNums(); }
  int glowRedraws() { return MainMenu_getModule().activityPromptRedraws; }

  // The kinds of the activity list as stored, without dropping ended ones.
  std::vector<int> storedKinds() {
    std::vector<int> kinds;
    for (const auto& a : stored().activityDB) kinds.push_back(a.Type);
    return kinds;
  }
  // An end of 0 announces more pages; 1 closes the list, and only then are the sign-in and month
  // card entries added in front.
  void page(uint8_t end, std::vector<MSG_ACTIVITIES_DB> activities) {
    h.deliver(msg::kActivitiesInfoReplyId, activityPage(end, std::move(activities)));
  }
  // A whole burst of one page holding just this activity.
  void only(MSG_ACTIVITIES_DB a) { page(1, {std::move(a)}); }

  // The sign-in manager's answer: today signed, or never signed.
  void signedToday(bool taken) {
    // Fetched first so that the manager exists when its answer arrives.
    LastLoginRewardMng_getModule();
    // With the server time also at kNow, a signing time of kNow falls on today; 0 stands for never
    // signed.
    h.deliver(replyFrame(Msg_Resp_MonthSigningInfo{.SigningTime = taken ? kNow : 0}));
  }

  Harness h;
};

// Returns the body without its last byte. The body must not be empty: size() - 1 would wrap to a
// huge number and resize would throw.
std::vector<uint8_t> cut(std::vector<uint8_t> body) {
  body.resize(body.size() - 1);
  return body;
}

}  // namespace

// --- Activity list ---

TEST_F(NetCallbackManagerTest, PagesAppendInOrderAndTheLastPutsSignInAndMonthCardInFront) {
  page(0, {activity(3, kNow, kLater), activity(4, kNow, kLater)});
  EXPECT_EQ(storedKinds(), (std::vector<int>{3, 4}));
  page(1, {activity(5, kNow, kLater)});
  EXPECT_EQ(storedKinds(), (std::vector<int>{MonthSignType, MonthCardType, 3, 4, 5}));

  // The two entries in front are made by the client and carry fixed icons and titles, so the
  // server's activities start at index 2. Index 4 is kind 5, from the second page.
  const auto& list = stored().activityDB;
  EXPECT_EQ(list[0].Icon, "res/icon/at/aSign.png");
  EXPECT_EQ(list[0].TitleID, 55148);
  EXPECT_EQ(list[1].Icon, "res/icon/at/aMonth.png");
  EXPECT_EQ(list[1].TitleID, 55111);
  EXPECT_TRUE(list[1].ListDB.empty());
  EXPECT_EQ(list[4].TitleID, 60005);
}

TEST_F(NetCallbackManagerTest, SecondBurstInOneLoginStartsTheListAfresh) {
  page(1, {activity(3, kNow, kLater)});
  // The list was closed by the page before, so this page clears it and kind 3 is gone. The next
  // page then appends, because this one leaves the list open.
  page(0, {activity(4, kNow, kLater)});
  page(1, {activity(5, kNow, kLater)});
  EXPECT_EQ(storedKinds(), (std::vector<int>{MonthSignType, MonthCardType, 4, 5}));

  // A burst cut short by a lost connection: the new login's base data start the next list.
  page(0, {activity(6, kNow, kLater)});
  Msg_Resp_PlayerDataBase base;
  // The base data end the unfinished burst. Without this the last page would append to it and kind
  // 6 would be listed twice.
  NetCallbackManager_PlayerDataBaseRaw(&base);
  page(1, {activity(6, kNow, kLater)});
  EXPECT_EQ(storedKinds(), (std::vector<int>{MonthSignType, MonthCardType, 6}));
}

TEST_F(NetCallbackManagerTest, ServerIconIsTakenOnlyAsAPlainFileNameInTheIconFolder) {
  struct Case {
    std::string sent;
    std::string kept;
  };
  // A name with a slash or backslash, or one that is just two dots, could lead out of the icon
  // folder, so it is dropped whole and not trimmed: sub/aTask.png gives an empty icon, not
  // aTask.png. An accepted name gets the folder put in front.
  const std::vector<Case> cases = {
      {"aTask.png", "res/icon/at/aTask.png"},
      {"", ""},
      {"../../save.dat", ""},
      {"sub/aTask.png", ""},
      {"/etc/passwd", ""},
      {"sub\\aTask.png", ""},
      {"..", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    const size_t logLines = h.logLines().size();
    page(1, {activity(3, kNow, kLater, {}, c.sent)});
    ASSERT_EQ(stored().activityDB.size(), 3u);
    EXPECT_EQ(stored().activityDB[2].Icon, c.kept);
    // A dropped icon says so; the activity itself stays.
    const bool dropped = !c.sent.empty() && c.kept.empty();
    // Compares in both directions: a refused icon must write a line, while a good or an empty one
    // must write none.
    EXPECT_EQ(h.logLines().size() > logLines, dropped);
  }
}

// A server cannot forge a log line of its own through the text it sends.
TEST_F(NetCallbackManagerTest, ServerTextInALogLineCannotStartALineOfItsOwn) {
  // The slash makes the icon invalid, which is what gets the text into the log. The line break,
  // carriage return and byte 1 must then come out as visible escapes.
  page(1, {activity(3, kNow, kLater, {}, "a/b\nnet: forged\r\x01")});
  ASSERT_FALSE(h.logLines().empty());
  const std::string& line = h.logLines().back();
  EXPECT_NE(line.find("a/b\\nnet: forged\\r\\x01"), std::string::npos) << line;
  EXPECT_EQ(line.find_first_of("\n\r\x01"), std::string::npos) << line;
}

TEST_F(NetCallbackManagerTest, ReadingDropsEndedActivitiesAndRefreshesTheScreenOnlyThen) {
  struct Case {
    const char* name;
    uint8_t kind;
    int64_t end;
    bool kept;
  };
  // The end time itself still counts as running: an activity is dropped once its end is less than
  // the server time, so kNow - 1 goes and kNow stays. Kind 7 stays whatever its end says.
  const std::vector<Case> cases = {
      {"ended a second ago", 3, kNow - 1, false},
      {"ends this second", 3, kNow, true},
      {"running", 3, kNow + 1, true},
      {"kind 7 never ends", 7, kNow - 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    only(activity(c.kind, kNow - kDay, c.end));
    // Counted after the page has arrived, so that the difference below belongs to the reading
    // alone.
    const size_t refreshes = screenRefreshes();
    // This call does the dropping and, when something was dropped, refreshes the screen. An ended
    // activity stays in the store until then.
    const auto& list = NetCallbackManager_getActivityInfo();
    // The store's own entries carry no end time and always stay.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0].Type, MonthSignType);
    EXPECT_EQ(list[1].Type, MonthCardType);
    EXPECT_EQ(list.size() == 3, c.kept);
    EXPECT_EQ(screenRefreshes() - refreshes, c.kept ? 0u : 1u);
    if (!c.kept) {
      EXPECT_EQ(screenTitles(), 2);
    }
  }
}

TEST_F(NetCallbackManagerTest, DailyKindsClaimTheEntryOfTodayCappedAtTheLastDay) {
  struct Case {
    const char* name;
    uint8_t kind;
    int days;       // entries of the activity
    int64_t begin;  // relative to now
    int ready;      // the one entry reached and not taken, from 1
    int expected;
  };
  // 172810 seconds since the start. Divided by 86400 and rounded up this is day 3; exactly 86400
  // seconds gives day 1 and 86401 gives day 2. Zero or less counts as day 1, and a day past the
  // last entry uses the last, so an activity of two entries on day 3 uses entry 2.
  const int64_t twoDaysAnd10s = -2 * kDay - 10;
  const std::vector<Case> cases = {
      {"third day uses entry 3", 9, 3, twoDaysAnd10s, 3, 1},
      {"third day ignores entry 2", 9, 3, twoDaysAnd10s, 2, 0},
      {"past the last day uses the last", 9, 2, twoDaysAnd10s, 2, 1},
      {"first second uses entry 1", 9, 3, 0, 1, 1},
      {"first second ignores entry 2", 9, 3, 0, 2, 0},
      {"exactly one day in is still day 1", 9, 3, -kDay, 1, 1},
      {"one second more is day 2", 9, 3, -kDay - 1, 2, 1},
      {"not started yet is day 1", 9, 3, kDay, 1, 1},
      {"kind 14 follows the same days", 14, 3, twoDaysAnd10s, 3, 1},
      {"no entries, nothing to claim", 9, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MSG_ACTIVITIES_LIST_DB> rows;
    // A row takes the needed number first and the current one second. Only the ready entry has 10
    // of 10 while the others stop at 9, so a count of 1 shows that just this entry was looked up.
    for (int day = 1; day <= c.days; ++day) rows.push_back(row(10, day == c.ready ? 10 : 9));
    only(activity(c.kind, kNow + c.begin, kLater, rows));
    EXPECT_EQ(NetCallbackManager_getCanReceiveNums(c.kind), c.expected);
  }
}

TEST_F(NetCallbackManagerTest, ClaimableCountFollowsTheRuleOfEachKind) {
  // Kind 12 measures its rows against this trophy high, not against their own progress: 1500
  // reaches a row needing 1500, while one needing 1501 fails even with progress 9999.
  server_sends::sendTotals(h, {.honorMax = 1500});
  signedToday(true);  // the sign-in entry counts 0
  struct Case {
    const char* name;
    uint8_t kind;
    std::vector<MSG_ACTIVITIES_LIST_DB> rows;
    int expected;
  };
  // Kind 7 ignores progress and is claimable as long as none of its entries has been taken, even
  // with no entries at all. Kind 3 needs progress of at least the needed number on an entry not
  // yet taken; the optional third argument of row says how often it was taken.
  const std::vector<Case> cases = {
      {"kind 7, nothing taken", 7, {row(99, 0), row(99, 0)}, 1},
      {"kind 7, one taken", 7, {row(1, 1), row(1, 1, 1)}, 0},
      {"kind 7 without entries", 7, {}, 1},
      {"kind 12, trophy high reached", 12, {row(2000, 0), row(1500, 0)}, 1},
      {"kind 12, trophy high short", 12, {row(1501, 9999)}, 0},
      {"kind 12, reached but taken", 12, {row(1000, 0, 1)}, 0},
      {"other kind, reached", 3, {row(5, 4), row(5, 5)}, 1},
      {"other kind, more than needed", 3, {row(5, 6)}, 1},
      {"other kind, short", 3, {row(5, 4)}, 0},
      {"other kind, taken", 3, {row(5, 5, 1)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    only(activity(c.kind, kNow, kLater, c.rows));
    EXPECT_EQ(NetCallbackManager_getCanReceiveNums(c.kind), c.expected);
    // The total also covers the sign-in entry, which is why that was signed above; otherwise each
    // total would be one higher.
    EXPECT_EQ(NetCallbackManager_getAllCanReceiveNums(), c.expected);
  }
  // A kind that no activity has.
  EXPECT_EQ(NetCallbackManager_getCanReceiveNums(42), 0);
}

TEST_F(NetCallbackManagerTest, MonthCardCountsNothingAndSignInAsksTheSignInManager) {
  only(activity(3, kNow, kLater));
  EXPECT_EQ(NetCallbackManager_getCanReceiveNums(MonthCardType), 0);
  signedToday(false);
  EXPECT_EQ(NetCallbackManager_getCanReceiveNums(MonthSignType), 1);
  EXPECT_EQ(NetCallbackManager_getAllCanReceiveNums(), 1);
  signedToday(true);
  EXPECT_EQ(NetCallbackManager_getCanReceiveNums(MonthSignType), 0);
  EXPECT_EQ(NetCallbackManager_getAllCanReceiveNums(), 0);
}

TEST_F(NetCallbackManagerTest, LaterActivityOfTheSameKindStillCounts) {
  // The first activity is short (0 of 5) and the second is ready (5 of 5). A search that stopped
  // at the first match of the kind would count 0.
  page(1, {activity(3, kNow, kLater, {row(5, 0)}), activity(3, kNow, kLater, {row(5, 5)})});
  signedToday(true);
  EXPECT_EQ(NetCallbackManager_getCanReceiveNums(3), 1);
  EXPECT_EQ(NetCallbackManager_getAllCanReceiveNums(), 1);
}

TEST_F(NetCallbackManagerTest, CompletingAnEntryCountsOneTakeOnTheFirstActivityThatHasIt) {
  page(1, {activity(3, kNow, kLater, {row(1, 1)}),
           activity(3, kNow, kLater, {row(1, 1), row(1, 1), row(1, 1), row(1, 1)})});
  // Entries are numbered from 1, so 5 lies past the four entries of the larger activity and 0
  // before the first. These calls must change nothing.
  NetCallbackManager_setActivityComplete(3, 5);  // no activity of kind 3 has five entries
  NetCallbackManager_setActivityComplete(3, 0);
  NetCallbackManager_setActivityComplete(4, 1);  // no activity of kind 4
  for (const auto& a : stored().activityDB) {
    for (const auto& entry : a.ListDB) EXPECT_EQ(entry.ReceiveTimes, 0);
  }
  // The first kind 3 activity has one entry, so the search goes on to the second one, at index 3
  // behind the two fixed entries, and its entry 2 has index 1.
  NetCallbackManager_setActivityComplete(3, 2);
  EXPECT_EQ(stored().activityDB[3].ListDB[1].ReceiveTimes, 1);
  // Both activities have an entry 1. The first one takes it and the search ends there, so the
  // other stays at 0.
  NetCallbackManager_setActivityComplete(3, 1);
  EXPECT_EQ(stored().activityDB[2].ListDB[0].ReceiveTimes, 1);
  EXPECT_EQ(stored().activityDB[3].ListDB[0].ReceiveTimes, 0);
}

TEST_F(NetCallbackManagerTest, ProgressSetsEveryEntryOfItsMarkAndAlwaysRefreshesTheScreen) {
  // The fourth argument of row is the mark. Mark 21 appears in two activities and 22 in one, to
  // show that an update reaches every match and leaves the neighbour alone.
  page(1, {activity(3, kNow, kLater, {row(10, 1, 0, 21), row(10, 1, 0, 22)}),
           activity(4, kNow, kLater, {row(10, 1, 0, 21)})});
  h.deliver(msg::kActivitiesUpdateId, activityUpdate(21, 8));
  const auto& list = stored().activityDB;
  EXPECT_EQ(list[2].ListDB[0].CurrNum, 8u);
  EXPECT_EQ(list[2].ListDB[1].CurrNum, 1u);
  EXPECT_EQ(list[3].ListDB[0].CurrNum, 8u);
  EXPECT_EQ(glowRedraws(), 1);

  // No entry carries mark 99, so the progress stays, yet the glow is redrawn again: the refresh
  // does not depend on a match.
  h.deliver(msg::kActivitiesUpdateId, activityUpdate(99, 50));
  EXPECT_EQ(list[2].ListDB[0].CurrNum, 8u);
  EXPECT_EQ(list[2].ListDB[1].CurrNum, 1u);
  EXPECT_EQ(glowRedraws(), 2);
  EXPECT_EQ(screenTitles(), 4);
}

// --- Opened chests ---

TEST_F(NetCallbackManagerTest, OpenedChestsQueueUntilTheQueueIsEmptied) {
  h.deliver(_MSG_RESP_OPEN_CHEST, openedChest(4, {}));
  h.deliver(_MSG_RESP_OPEN_CHEST, openedChest(7, {{1, 0, 300, 0}, {4, 12, 2, 0}}));
  auto& queue = NetCallbackManager_getChestRewardDB();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].Type, 4);
  EXPECT_TRUE(queue[0].RewardInfos.empty());
  EXPECT_EQ(queue[1].Type, 7);
  ASSERT_EQ(queue[1].RewardInfos.size(), 2u);
  EXPECT_EQ(queue[1].RewardInfos[1].BaseID, 12);
  EXPECT_EQ(queue[1].RewardInfos[1].Num, 2u);
  // Reading the queue leaves it filled, so whoever shows the chests has to empty it through this
  // call.
  NetCallbackManager_resetChestRewardDB();
  EXPECT_TRUE(NetCallbackManager_getChestRewardDB().empty());
}

// --- Dungeons ---

TEST_F(NetCallbackManagerTest, PvpPacketsUpToTheLastFormOneListAndTheNextStartsAnother) {
  // The first argument marks the last packet: 0, 0 and 1 form one list of four worlds, appended in
  // the order of arrival.
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(0, {1, 2})));
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(0, {3})));
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(1, {4})));
  auto worlds = [this] {
    std::vector<int> ids;
    for (const auto& d : stored().PVPDungeonDBs) ids.push_back(d.WorldID);
    return ids;
  };
  EXPECT_EQ(worlds(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(stored().PVPDungeonDBs[2].DestName, "Rival3");
  EXPECT_EQ(stored().PVPDungeonDBs[2].DungeonID, 103);
  EXPECT_EQ(stored().PVPDungeonDBs[2].ResDB.Powder, 5);

  // The list was closed, so this packet clears it before adding world 5, although it is not a last
  // packet itself.
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(0, {5})));
  EXPECT_EQ(worlds(), (std::vector<int>{5}));
}

TEST_F(NetCallbackManagerTest, PvePacketReplacesTheIslandsAndAddsToTheScores) {
  h.deliver(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, pveDungeons({{301, 3}, {302, 1}}, 4));
  // Scores merge by dungeon id: 301 is kept, 302 goes from 1 to 2 and 303 is new. The islands do
  // not merge, so world 4 gives way to world 5.
  h.deliver(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, pveDungeons({{302, 2}, {303, 1}}, 5));
  const auto& scores = stored().dungeonScore;
  EXPECT_EQ(scores.at(301), 3);
  EXPECT_EQ(scores.at(302), 2);
  EXPECT_EQ(scores.at(303), 1);
  ASSERT_EQ(stored().PVEDungeonDBs.SmallPveDungeonDBs.size(), 1u);
  EXPECT_EQ(stored().PVEDungeonDBs.SmallPveDungeonDBs[0].WorldID, 5);
}

// --- Hand-overs ---

TEST_F(NetCallbackManagerTest, HandOversInTheirOrderGiveEachReceiverItsCollection) {
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(1, {6, 7})));
  h.deliver(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, pveDungeons({{301, 2}}, 4));
  h.deliver(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, resourceDungeons({8, 0, 9}, {12, 13}));
  Msg_Resp_PlayerDataBase base;
  base.FormationDBs.resize(MAX_FORMATION_NUM);
  for (auto& deck : base.FormationDBs) {
    deck.Type.assign(MAX_DUNGEON_CARD_NUM, 0);
    deck.ID.assign(MAX_DUNGEON_CARD_NUM, 0);
  }
  // Types and ids pair up by index, and a slot counts only if neither is zero. The card key is id
  // * 1000 + type: two slots of id 11 and type 1 give 11001 with count 2, and id 20 with type 2
  // gives 20002. The slot with id 30 has type 0 and the fifth slot has id 0, so both are left out.
  base.FormationDBs[0].Type = {1, 1, 2, 0, 1, 0, 0, 0};
  base.FormationDBs[0].ID = {11, 11, 20, 30, 0, 0, 0, 0};
  base.FormationDBs[0].HeroID = 501;
  base.FormationDBs[0].ItemID = 3;
  base.UnlockCloud = {2, 5};
  NetCallbackManager_PlayerDataBaseRaw(&base);

  NetCallbackManager_setPVPDungeonInfo();
  NetCallbackManager_setPVEDungeonInfo();
  NetCallbackManager_setResourceDungeonInfo();
  NetCallbackManager_setFormationInfo();
  NetCallbackManager_setDungeonScore();
  NetCallbackManager_setCloudInfo();
  // Whatever the store does next, the receivers keep what they were given.
  NetCallbackManager_resetData();
  // Fills the store once more after the reset; a receiver still tied to the store's list would now
  // show world 99.
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(1, {99})));

  const DungeonDataManager& dungeons = DungeonDataManager_getModule();
  ASSERT_EQ(dungeons.pvpDungeons().size(), 2u);
  EXPECT_EQ(dungeons.pvpDungeons()[1].WorldID, 7);
  ASSERT_EQ(dungeons.smallPveDungeons().size(), 1u);
  EXPECT_EQ(dungeons.smallPveDungeons()[0].WorldID, 4);
  ASSERT_EQ(dungeons.activityDungeons().size(), 1u);
  ASSERT_EQ(dungeons.resourceDungeons().size(), 2u);  // the empty island is not listed
  EXPECT_EQ(dungeons.resourceDungeons()[1].WorldID, 9);
  EXPECT_TRUE(dungeons.isDungeonDone(13));
  EXPECT_FALSE(dungeons.isDungeonDone(14));
  EXPECT_EQ(dungeons.getDungeonScore(301), 2);
  EXPECT_EQ(dungeons.getDungeonScore(302), 0);
  EXPECT_EQ(dungeons.unlockedClouds(), (std::vector<uint16_t>{2, 5}));

  // Decks are numbered from 1 here, so deck 1 is FormationDBs[0]. Deck 2 has only zero slots and
  // therefore no cards.
  const CardManager::BattledCards& attack = CardManager_getModule().battledCards(1);
  EXPECT_EQ(attack.cardKeys, (std::vector<int64_t>{11001, 20002}));
  EXPECT_EQ(attack.counts.at(11001), 2);
  EXPECT_EQ(attack.HeroID, 501u);
  EXPECT_EQ(attack.ItemID, 3u);
  EXPECT_TRUE(CardManager_getModule().battledCards(2).cardKeys.empty());
}

TEST_F(NetCallbackManagerTest, HandOverBeforeItsMessageGivesAnEmptyCollection) {
  NetCallbackManager_setPVPDungeonInfo();
  NetCallbackManager_setFormationInfo();
  NetCallbackManager_setCloudInfo();
  EXPECT_TRUE(DungeonDataManager_getModule().pvpDungeons().empty());
  EXPECT_TRUE(DungeonDataManager_getModule().unlockedClouds().empty());
  EXPECT_TRUE(CardManager_getModule().battledCards(1).cardKeys.empty());
}

// --- Lifecycle ---

TEST_F(NetCallbackManagerTest, ReturnToLoginEmptiesAllButTheResourceDungeonLists) {
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(0, {6})));
  h.deliver(_MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW, pveDungeons({{301, 2}}, 4));
  h.deliver(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, resourceDungeons({8}, {12}));
  h.deliver(_MSG_RESP_ONLINE_REWARD_INFO, bodies::of(bodies::onlineReward()));
  h.deliver(_MSG_RESP_PLAYER_DATA_RELIC, bodies::of(bodies::relics()));
  h.deliver(_MSG_RESP_PLAYER_DATA_WEEKFREEHERO, bodies::of(bodies::weekHeroes()));
  h.deliver(_MSG_RESP_PLAYER_DATA_ITEM, bodies::of(bodies::items()));
  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD, bodies::of(bodies::buildings()));
  h.deliver(_MSG_RESP_PLAYER_DATA_SOLDIER, bodies::of(bodies::soldiers()));
  h.deliver(_MSG_RESP_PLAYER_DATA_HERO, bodies::of(bodies::heroes()));
  h.deliver(_MSG_RESP_PLAYER_DATA_RANDOMDUNGEON, bodies::of(bodies::randomDungeons()));
  page(1, {activity(3, kNow, kLater)});
  h.deliver(_MSG_RESP_OPEN_CHEST, openedChest(4, {}));
  Msg_Resp_PlayerDataBase base;
  base.FormationDBs.resize(MAX_FORMATION_NUM);
  base.UnlockCloud = {2};
  NetCallbackManager_PlayerDataBaseRaw(&base);

  NetCallbackManager_resetData();

  const LoginDataStore& s = stored();
  EXPECT_TRUE(s.formationInfo.empty());
  EXPECT_EQ(s.cloudDBs.CloudLen, 0);
  EXPECT_TRUE(s.cloudDBs.UnlockCloud.empty());
  EXPECT_TRUE(s.PVEDungeonDBs.DungeonDBs.empty());
  EXPECT_TRUE(s.PVEDungeonDBs.SmallPveDungeonDBs.empty());
  EXPECT_TRUE(s.PVEDungeonDBs.ActiveDungeonDBs.empty());
  EXPECT_TRUE(s.dungeonScore.empty());
  EXPECT_TRUE(s.PVPDungeonDBs.empty());
  EXPECT_TRUE(s.activityDB.empty());
  EXPECT_TRUE(s.chestDB.empty());
  EXPECT_EQ(s.onlineInfo.Len, 0);
  EXPECT_TRUE(s.onlineInfo.Reward.empty());
  EXPECT_TRUE(s.RelicDBs.empty());
  EXPECT_TRUE(s.weekHero.empty());
  EXPECT_TRUE(s.ItemDBs.empty());
  EXPECT_TRUE(s.buildingsInfo.BuildDB.empty());
  EXPECT_TRUE(s.soldiersInfo.SoldierDB.empty());
  EXPECT_EQ(s.soldiersInfo.Soldier_Upgrade_BaseID, 0);
  EXPECT_TRUE(s.herosInfo.HeroDB.empty());
  EXPECT_TRUE(s.dungeonInfo.dungeonDB.empty());
  // The resource islands and the finished daily dungeons outlast the reset, so after a return to
  // login the old values are still there.
  ASSERT_EQ(s.resourceDungeonDBs.size(), 1u);
  EXPECT_EQ(s.resourceDungeonDBs[0].WorldID, 8);
  EXPECT_EQ(s.DoneDailyDungeonDBs.at(0), 12);
}

TEST_F(NetCallbackManagerTest, LoadingTheModuleAgainGivesAFreshStoreReachedByTheSameNames) {
  page(1, {activity(3, kNow, kLater)});
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(0, {6})));
  ModuleTable::instance().discard(kPath);
  ModuleTable::instance().load(kPath);
  // stored() asks for the store on each call, so it finds the new one; a reference kept from
  // before the discard must not be used.
  EXPECT_TRUE(stored().activityDB.empty());
  EXPECT_TRUE(stored().PVPDungeonDBs.empty());
  // The bindings made before reach the new store; its PvP list starts anew.
  h.deliver(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, bodies::of(bodies::pvpDungeons(1, {7})));
  ASSERT_EQ(stored().PVPDungeonDBs.size(), 1u);
  EXPECT_EQ(stored().PVPDungeonDBs[0].WorldID, 7);
}

// --- Collected records ---

TEST_F(NetCallbackManagerTest, BaseDataGiveTheFormationsAndTheUnlockedClouds) {
  // A null record is ignored: formations and clouds stay as they were, here empty.
  NetCallbackManager_PlayerDataBaseRaw(nullptr);
  EXPECT_TRUE(stored().formationInfo.empty());
  EXPECT_EQ(stored().cloudDBs.CloudLen, 0);

  Msg_Resp_PlayerDataBase base;
  base.FormationDBs.resize(MAX_FORMATION_NUM);
  base.FormationDBs[2].HeroID = 77;
  base.UnlockCloud = {3, 8};
  NetCallbackManager_PlayerDataBaseRaw(&base);
  ASSERT_EQ(stored().formationInfo.size(), size_t(MAX_FORMATION_NUM));
  EXPECT_EQ(stored().formationInfo[2].HeroID, 77u);
  // The length is the fixed number of cloud slots, not the number of unlocked clouds, so the
  // list's own size tells how many there are.
  EXPECT_EQ(stored().cloudDBs.CloudLen, MAX_CLOUND_NUM);
  EXPECT_EQ(stored().cloudDBs.UnlockCloud, (std::vector<uint16_t>{3, 8}));
}

TEST_F(NetCallbackManagerTest, HostsOwnBaseDataRecordGivesDecksWithTheirTowerAndCloudsAboveZero) {
  MSG_RESP_PLAYER_DATA_BASE record;
  record.FormationDBs[1].Type[0] = 2;
  record.FormationDBs[1].ID[0] = 40;
  record.FormationDBs[1].HeroID = 9;
  record.FormationDBs[1].DefenceTowerID = 6;
  record.FormationDBs[1].DefenceTowerType = 1;
  // Clouds sit in fixed slots here, and a slot of 0 means none. The store leaves the zeros out, so
  // slots 0 and 5 become the list 4, 7.
  record.UnlockCloud[0] = 4;
  record.UnlockCloud[5] = 7;
  // Calls the handler directly with a message that has no bytes, only the decoded record, which
  // the handler must accept in their place.
  NetCallbackManager_PlayerDataBase(_MSG_RESP_PLAYER_DATA_BASE,
                                    Message{_MSG_RESP_PLAYER_DATA_BASE, {}, record});
  const auto& decks = stored().formationInfo;
  ASSERT_EQ(decks.size(), size_t(MAX_FORMATION_NUM));
  ASSERT_EQ(decks[1].Type.size(), size_t(MAX_DUNGEON_CARD_NUM));
  EXPECT_EQ(decks[1].Type[0], 2);
  EXPECT_EQ(decks[1].ID[0], 40u);
  EXPECT_EQ(decks[1].HeroID, 9u);
  EXPECT_EQ(decks[1].DefenceTowerID, 6u);
  EXPECT_EQ(decks[1].DefenceTowerType, 1);
  EXPECT_EQ(stored().cloudDBs.UnlockCloud, (std::vector<uint16_t>{4, 7}));
}

TEST_F(NetCallbackManagerTest, HostDecodedRecordsAreKeptInTheStoresForm) {
  h.deliver(_MSG_RESP_ONLINE_REWARD_INFO, bodies::of(bodies::onlineReward()));
  h.deliver(_MSG_RESP_PLAYER_DATA_RELIC, bodies::of(bodies::relics()));
  h.deliver(_MSG_RESP_PLAYER_DATA_WEEKFREEHERO, bodies::of(bodies::weekHeroes()));
  h.deliver(_MSG_RESP_PLAYER_DATA_ITEM, bodies::of(bodies::items()));
  h.deliver(_MSG_RESP_PLAYER_DATA_BUILD, bodies::of(bodies::buildings()));
  h.deliver(_MSG_RESP_PLAYER_DATA_SOLDIER, bodies::of(bodies::soldiers()));
  h.deliver(_MSG_RESP_PLAYER_DATA_HERO, bodies::of(bodies::heroes()));
  h.deliver(_MSG_RESP_PLAYER_DATA_RANDOMDUNGEON, bodies::of(bodies::randomDungeons()));
  const LoginDataStore& s = stored();

  EXPECT_EQ(s.onlineInfo.NextNeedTime, 300u);
  ASSERT_EQ(s.onlineInfo.Reward.size(), 2u);
  EXPECT_EQ(s.onlineInfo.Reward[0].resourceType, 1);
  EXPECT_EQ(s.onlineInfo.Reward[0].nums, 500);
  EXPECT_EQ(s.onlineInfo.Reward[0].reserved, 7);
  EXPECT_EQ(s.onlineInfo.Reward[1].subType, 3);

  ASSERT_EQ(s.RelicDBs.size(), 2u);
  const auto& relic = s.RelicDBs[0];
  EXPECT_EQ(relic.ProbeEndTime, 1700003600);
  // The slots keep their positions: slot 2 is still read at index 2 although slot 1 before it is
  // empty. A slot has to be tested before its fields are read.
  ASSERT_TRUE(relic.Reward[0].has_value());
  EXPECT_EQ(relic.Reward[0]->Num, 900u);
  EXPECT_FALSE(relic.Reward[1].has_value());  // a slot of kind 0 stays empty
  ASSERT_TRUE(relic.Reward[2].has_value());
  EXPECT_EQ(relic.Reward[2]->Type, 9);
  EXPECT_FALSE(relic.Reward[3].has_value());
  EXPECT_EQ(relic.RadomReward.Num, 40u);

  ASSERT_EQ(s.weekHero.size(), 1u);
  EXPECT_EQ(s.weekHero[0].BaseID[1], 305);
  ASSERT_EQ(s.ItemDBs.size(), 2u);
  EXPECT_EQ(s.ItemDBs[1].Num, 40u);
  EXPECT_EQ(s.buildingsInfo.Len, 2);
  EXPECT_EQ(s.buildingsInfo.BuildDB[1].Value, 75u);
  EXPECT_EQ(s.soldiersInfo.Soldier_Upgrade_BaseID, 104);
  EXPECT_EQ(s.soldiersInfo.SoldierDB[0].Lvl, 4);
  EXPECT_EQ(s.herosInfo.HeroDB[0].Star, 3);
  ASSERT_EQ(s.dungeonInfo.dungeonDB.size(), 1u);
  EXPECT_EQ(s.dungeonInfo.dungeonDB[0].ResDB.Wood, 200);
}

TEST_F(NetCallbackManagerTest, RecordListsKeepOnlyTheirCountedEntries) {
  // A host whose records hold more entries than their count.
  MSG_RESP_PLAYER_DATA_RELIC relics = bodies::relics();
  // The record still holds two relics; the count alone says how many are valid, and the store must
  // follow it.
  relics.Len = 1;
  NetCallbackManager_respRelicInfo(_MSG_RESP_PLAYER_DATA_RELIC,
                                   Message{_MSG_RESP_PLAYER_DATA_RELIC, {}, relics});
  EXPECT_EQ(stored().RelicDBs.size(), 1u);
  MSG_RESP_PLAYER_DATA_PVP_DUNGEON pvp = bodies::pvpDungeons(1, {1, 2, 3});
  pvp.Len = 2;
  NetCallbackManager_respPVPDungeonInfo(_MSG_RESP_PLAYER_DATA_PVP_DUNGEON,
                                        Message{_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, {}, pvp});
  EXPECT_EQ(stored().PVPDungeonDBs.size(), 2u);
}

// --- Untrusted messages ---

TEST_F(NetCallbackManagerTest, ShortMessageIsLoggedAndChangesNothing) {
  struct Case {
    const char* handler;
    uint16_t id;
    std::vector<uint8_t> body;
    std::function<size_t()> probe;  // a summary of what the message fills
  };
  const std::vector<Case> cases = {
      {"NetCallbackManager_respActivityInfo", msg::kActivitiesInfoReplyId,
       activityPage(1, {activity(3, kNow, kLater)}), [this] { return stored().activityDB.size(); }},
      {"NetCallbackManager_updateActivityInfo", msg::kActivitiesUpdateId, activityUpdate(0, 5),
       [this] { return size_t(glowRedraws()); }},
      {"NetCallbackManager_openChest", _MSG_RESP_OPEN_CHEST, openedChest(4, {{1, 0, 5, 0}}),
       [this] { return stored().chestDB.size(); }},
      {"NetCallbackManager_respPVEDungeonInfo", _MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW,
       pveDungeons({{301, 1}}, 4),
       [this] {
         return stored().dungeonScore.size() + stored().PVEDungeonDBs.SmallPveDungeonDBs.size();
       }},
      {"NetCallbackManager_respResourceInfo", _MSG_RESP_PLAYER_DATA_RES_DUNGEON,
       resourceDungeons({8}, {12}), [this] { return stored().resourceDungeonDBs.size(); }},
      {"NetCallbackManager_onlineInfo", _MSG_RESP_ONLINE_REWARD_INFO,
       bodies::of(bodies::onlineReward()), [this] { return stored().onlineInfo.Reward.size(); }},
      {"NetCallbackManager_respRelicInfo", _MSG_RESP_PLAYER_DATA_RELIC,
       bodies::of(bodies::relics()), [this] { return stored().RelicDBs.size(); }},
      {"NetCallbackManager_respWeekFreeHero", _MSG_RESP_PLAYER_DATA_WEEKFREEHERO,
       bodies::of(bodies::weekHeroes()), [this] { return stored().weekHero.size(); }},
      {"NetCallbackManager_ItemsInfo", _MSG_RESP_PLAYER_DATA_ITEM, bodies::of(bodies::items()),
       [this] { return stored().ItemDBs.size(); }},
      {"NetCallbackManager_BuildingsInfo", _MSG_RESP_PLAYER_DATA_BUILD,
       bodies::of(bodies::buildings()), [this] { return stored().buildingsInfo.BuildDB.size(); }},
      {"NetCallbackManager_SoldiersInfo", _MSG_RESP_PLAYER_DATA_SOLDIER,
       bodies::of(bodies::soldiers()), [this] { return stored().soldiersInfo.SoldierDB.size(); }},
      {"NetCallbackManager_HerosInfo", _MSG_RESP_PLAYER_DATA_HERO, bodies::of(bodies::heroes()),
       [this] { return stored().herosInfo.HeroDB.size(); }},
      {"NetCallbackManager_respDungeonInfo", _MSG_RESP_PLAYER_DATA_RANDOMDUNGEON,
       bodies::of(bodies::randomDungeons()),
       [this] { return stored().dungeonInfo.dungeonDB.size(); }},
      {"NetCallbackManager_respPVPDungeonInfo", _MSG_RESP_PLAYER_DATA_PVP_DUNGEON,
       bodies::of(bodies::pvpDungeons(0, {5})), [this] { return stored().PVPDungeonDBs.size(); }},
      {"NetCallbackManager_PlayerDataBase",
       _MSG_RESP_PLAYER_DATA_BASE,
       {1, 2, 3},
       [this] { return stored().formationInfo.size(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    // A whole message first fills the store, so that a cut one that cleared it would be noticed as
    // well. The base data have only an unreadable body here, so for them this step is left out and
    // the store stays empty.
    if (c.id != _MSG_RESP_PLAYER_DATA_BASE) h.deliver(c.id, c.body);
    const size_t before = c.probe();
    const size_t logLines = h.logLines().size();
    // The cut body must be turned down as a whole: keeping the entries read before the missing
    // byte would already change the store.
    h.deliver(c.id, cut(c.body));
    EXPECT_EQ(c.probe(), before);
    ASSERT_GT(h.logLines().size(), logLines);
    EXPECT_NE(h.logLines().back().find(c.handler), std::string::npos) << h.logLines().back();
  }
}

TEST_F(NetCallbackManagerTest, CollectorIgnoresAnyIdButItsOwn) {
  const std::vector<uint8_t> chest = openedChest(4, {});
  // A chest body framed under another id. The handlers are called directly, since delivery by id
  // would not bring it to them.
  const Message foreign{
      _MSG_RESP_PLAYER_DATA_RES_DUNGEON, makeFrame(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, chest), {}};
  NetCallbackManager_openChest(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, foreign);
  NetCallbackManager_respActivityInfo(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, foreign);
  NetCallbackManager_respPVEDungeonInfo(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, foreign);
  EXPECT_TRUE(stored().chestDB.empty());
  EXPECT_TRUE(stored().activityDB.empty());
  EXPECT_TRUE(stored().dungeonScore.empty());
  // The progress handler refreshes the activities screen whatever it is handed.
  NetCallbackManager_updateActivityInfo(_MSG_RESP_PLAYER_DATA_RES_DUNGEON, foreign);
  // One redraw despite the foreign id. A cut progress message, by contrast, causes none, as the
  // test above shows.
  EXPECT_EQ(glowRedraws(), 1);
}
