/*
 * Drives the analytics manager through a headless client and checks which game events it reports
 * and in what text form. LoggedIn brings the client to the state just after a login; a test then
 * feeds it server replies, broadcasts or a global call and reads the result back. With the phone
 * flag off, events end up as "name,key,value" lines in the host's "Analytics" file; with it on,
 * they go to the host's analytics service. Totals sent before the login set the level of trophies
 * from which later rises are measured, so the order of data and login matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "msg/Replies.h"
#include "src/Config.h"
#include "src/Logic/AnalyticsManager.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "support/Harness.h"
#include "support/ServerSends.h"

namespace {

// A development build (events go to the host file) whose login has just ended: the accessor
// and initData have run, as the end of loading runs them. The login brought the trophy high
// and what `loginData` sends.
struct LoggedIn {
  // The totals and loginData go out before login(), so initData meets them as existing state and
  // reports none of it. A card or table row that a case needs at login has to be supplied through
  // loginData.
  explicit LoggedIn(int honourHigh = 0, const std::function<void(Harness&)>& loginData = nullptr)
      : savedPhone(config().isPhonePlatform), savedOn(config().isNeedAnalytics) {
    config().isPhonePlatform = false;
    config().isNeedAnalytics = false;
    server_sends::sendTotals(h, {.honorMax = honourHigh});
    if (loginData) loginData(h);
    login();
  }
  // This body runs before h is destroyed, so the flags are put back while the harness still
  // exists.
  ~LoggedIn() {
    config().isPhonePlatform = savedPhone;
    config().isNeedAnalytics = savedOn;
  }
  // Can be called again to play a second login on the same client: the accessor then finds the
  // manager in place, and initData takes up the current data anew.
  void login() {
    AnalyticsManager_getModule();
    AnalyticsManager_getModule().initData();
  }
  // Indexing creates the "Analytics" entry when it is absent. A test that checks that no file was
  // written must look at files itself before calling this.
  std::vector<std::string>& lines() { return h.host().game().files["Analytics"]; }
  void fire(int kind) { h.host().broadcasts().fire(kind); }
  void deliver(const Message& reply) { h.net().deliver(reply.bytes); }
  void cardUpdate(int kind, int id, int level) {
    deliver(encodedReply(Msg_Resp_Update_Card_New{
        .Msg_Card_DB = {
            .Type = uint8_t(kind), .Lvl = uint8_t(level), .ID = uint16_t(id), .Num = 1}}));
  }

  Harness h{server_sends::playerFromServer()};
  // Declared after h, and so initialised after it: config() is first read once the harness is up.
  bool savedPhone, savedOn;
};

// A card update carries no quality, so the manager can judge a level only with the help of this
// table row, found by card id.
void addCard(Harness& h, int id, int quality) {
  h.host().staticData().tables["soldier"].push_back(std::make_shared<FieldRecord>(
      FieldRecord{{"id", std::to_string(id)}, {"Quality", std::to_string(quality)}}));
}

}  // namespace

// Both replies share one callback name; the raw flag is what differs between the two bindings.
TEST(AnalyticsManager, FirstUseBindsTheCardUpdateRawAndThePurchaseAsRecord) {
  LoggedIn t;
  const auto* card = t.h.net().binding(_MSG_RESP_UPDATE_CARD_NEW);
  const auto* shop = t.h.net().binding(_MSG_RESP_SHOP_BUY);
  ASSERT_TRUE(card && shop);
  EXPECT_EQ(card->name, "AnalyticsManager_NetCallback");
  EXPECT_TRUE(card->raw);
  EXPECT_EQ(shop->name, "AnalyticsManager_NetCallback");
  EXPECT_FALSE(shop->raw);
}

// One jump can pass several thresholds: 150 to 650 passes 201, 401 and 601, each with its own
// line, while 101 already lay below the starting high.
TEST(AnalyticsManager, TrophyHighFrom150To650ReportsEachThresholdInOrder) {
  LoggedIn t(150);
  EXPECT_EQ(t.h.host().game().files.count("Analytics"), 0u);
  server_sends::sendTotals(t.h, {.honorMax = 650});
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"Player,MedalMax,201-", "Player,MedalMax,401-",
                                                 "Player,MedalMax,601-"}));
  EXPECT_EQ(AnalyticsManager_getModule().medalMax(), 650);
  // The same high again reports nothing.
  server_sends::sendTotals(t.h, {.honor = 10});
  EXPECT_EQ(t.lines().size(), 3u);
}

TEST(AnalyticsManager, TrophyBroadcastWithoutANewHighReportsNothing) {
  struct Case {
    int start, high;
  };
  // In turn: no rise, a rise that stops one short of 101, a rise from exactly 3001 with no further
  // threshold up to 5000, and a high that drops.
  for (Case c : {Case{500, 500}, Case{0, 100}, Case{3001, 5000}, Case{650, 600}}) {
    LoggedIn t(c.start);
    server_sends::sendTotals(
        t.h, {.honor = 1, .honorMax = c.high});  // the points change: always announced
    EXPECT_TRUE(t.lines().empty()) << c.start << " to " << c.high;
    // The stored high follows the server even downwards, from 650 to 600.
    EXPECT_EQ(AnalyticsManager_getModule().medalMax(), c.high);
  }
}

TEST(AnalyticsManager, ThresholdsPassedBeforeTheLoginAreNotReported) {
  LoggedIn t(100);
  // Reached while logged out: the next login's data bring it.
  server_sends::sendBaseData(t.h, [](Msg_Resp_PlayerDataBase& data) { data.MedalMax = 450; });
  // This login makes 450 the new starting high, so 101, 201 and 401 stay silent and the later 610
  // passes just 601.
  t.login();
  server_sends::sendTotals(t.h, {.honorMax = 610});
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"Player,MedalMax,601-"}));
}

TEST(AnalyticsManager, PlayerLevelsReportedAreTheMilestonesOnly) {
  LoggedIn t;
  std::vector<std::string> expected;
  // One client climbs through the levels one at a time, so a line for a level between milestones
  // would show up as an extra entry.
  for (int level = 1; level <= 40; ++level) {
    server_sends::sendTotals(t.h, {.level = level});
    for (int milestone : {5, 9, 12, 15, 21, 27, 33}) {
      if (level == milestone) expected.push_back("Player,Lvl," + std::to_string(level) + "-");
    }
  }
  EXPECT_EQ(t.lines(), expected);
}

TEST(AnalyticsManager, CardLevelsReportedByQuality) {
  struct Case {
    const char* name;
    int quality;
    int before;  // < 0: not in the host card store yet
    int after;
    const char* value;  // nullptr: nothing reported
  };
  // The cases sit on the edges of each quality's range. White reports 1 and then 5 to 20, with 2
  // and 4 silent; blue ends at 18, purple at 15 and orange at 12. A card not held before is
  // reported as "1-" even when it arrives at level 7, but not when it arrives at level 0.
  for (const Case& c : {
           Case{"white 3 to 4", E_CardQuality_White, 3, 4, nullptr},
           Case{"white 4 to 5", E_CardQuality_White, 4, 5, "5-"},
           Case{"white 19 to 20", E_CardQuality_White, 19, 20, "20-"},
           Case{"white to 21", E_CardQuality_White, 20, 21, nullptr},
           Case{"white back to 1", E_CardQuality_White, 2, 1, "1-"},
           Case{"white 1 to 2", E_CardQuality_White, 1, 2, nullptr},
           Case{"blue to 18", E_CardQuality_Blue, 17, 18, "18-"},
           Case{"blue to 19", E_CardQuality_Blue, 18, 19, nullptr},
           Case{"blue to 2", E_CardQuality_Blue, 1, 2, "2-"},
           Case{"purple to 15", E_CardQuality_Purple, 14, 15, "15-"},
           Case{"purple to 16", E_CardQuality_Purple, 15, 16, nullptr},
           Case{"orange to 12", E_CardQuality_Orange, 11, 12, "12-"},
           Case{"orange to 13", E_CardQuality_Orange, 12, 13, nullptr},
           Case{"another quality", 5, 1, 2, nullptr},
           Case{"same level", E_CardQuality_Blue, 6, 6, nullptr},
           Case{"new card", E_CardQuality_White, -1, 7, "1-"},
           Case{"new card at level 0", E_CardQuality_White, -1, 0, nullptr},
       }) {
    LoggedIn t(0, [&](Harness& h) {
      addCard(h, 12, c.quality);
      // A negative level leaves the card out of the store, so the update that follows counts as a
      // new card.
      if (c.before >= 0) h.deliver(login_replies::cardOwned(E_CardType_Soldier, 12, c.before, 1));
    });
    t.cardUpdate(E_CardType_Soldier, 12, c.after);
    if (c.value) {
      EXPECT_EQ(t.lines(), (std::vector<std::string>{"Card_1_12,Lvl," + std::string(c.value)}))
          << c.name;
    } else {
      EXPECT_TRUE(t.lines().empty()) << c.name;
    }
  }
}

TEST(AnalyticsManager, ShopPurchasesOfResourcesAndChests) {
  struct Case {
    int ret, id;
    const char* line;  // nullptr: nothing reported
  };
  // Resource ids give the last digit as the amount step, so 103 becomes "Gold,3". Chest ids go in
  // tens: 1 to 10, 11 to 20 and 21 to 30. Ids 0, 31, 104 and 304 fall just outside, and a Ret
  // other than 0 silences even the valid id 101.
  for (const Case& c :
       {Case{0, 101, "ShopRes,Gold,1"}, Case{0, 103, "ShopRes,Gold,3"},
        Case{0, 202, "ShopRes,Wood,2"}, Case{0, 301, "ShopRes,Stone,1"},
        Case{0, 303, "ShopRes,Stone,3"}, Case{0, 1, "ShopRes,Chest,DarkNightChest"},
        Case{0, 10, "ShopRes,Chest,DarkNightChest"}, Case{0, 11, "ShopRes,Chest,MagicChest"},
        Case{0, 20, "ShopRes,Chest,MagicChest"}, Case{0, 21, "ShopRes,Chest,StarsChest"},
        Case{0, 30, "ShopRes,Chest,StarsChest"}, Case{0, 31, nullptr}, Case{0, 104, nullptr},
        Case{0, 0, nullptr}, Case{0, 304, nullptr}, Case{1, 101, nullptr}}) {
    LoggedIn t;
    t.deliver(encodedReply(Msg_Resp_Shop_Buy{.Ret = uint8_t(c.ret), .ID = uint16_t(c.id)}));
    if (c.line) {
      EXPECT_EQ(t.lines(), (std::vector<std::string>{c.line})) << c.id;
    } else {
      EXPECT_TRUE(t.lines().empty()) << c.ret << "/" << c.id;
    }
  }
}

TEST(AnalyticsManager, HeroLevelsOneToTwelveOfHeroesWithARecord) {
  LoggedIn t;
  t.h.host().staticData().tables["hero"].push_back(
      std::make_shared<FieldRecord>(FieldRecord{{"id", "3"}}));
  // Hero 3 has a table row, so levels 1 and 12 are reported while 0 and 13 are out of range; hero
  // 4 has no row, so its level 5 is dropped.
  for (auto [hero, level] : {std::pair{3, 1}, {3, 12}, {3, 13}, {3, 0}, {4, 5}}) {
    globals().call<void(int, int)>("AnalyticsManager_HeroLvlChange", hero, level);
  }
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"Hero_3,Lvl,1-", "Hero_3,Lvl,12-"}));
}

TEST(AnalyticsManager, PhoneBuildsSendEventsOnlyWhileAnalyticsIsOn) {
  for (bool on : {true, false}) {
    LoggedIn t;
    // Set after the login, which shows that the flags are read when an event is sent and not when
    // the manager starts.
    config().isPhonePlatform = true;
    config().isNeedAnalytics = on;
    server_sends::sendTotals(t.h, {.level = 9});
    t.deliver(encodedReply(Msg_Resp_Shop_Buy{.Ret = 0, .ID = 201}));
    // Switching analytics off on a phone does not fall back to the file.
    EXPECT_TRUE(t.h.host().game().files.empty()) << on;
    if (on) {
      using Event = HeadlessAnalytics::Event;
      EXPECT_EQ(t.h.host().analytics().events,
                (std::vector<Event>{{"Player", {{"Lvl", "9-"}}}, {"ShopRes", {{"Wood", "1"}}}}));
    } else {
      EXPECT_TRUE(t.h.host().analytics().events.empty());
    }
  }
}

TEST(AnalyticsManager, EventsStillArriveAfterAReturnToLogin) {
  LoggedIn t;
  server_sends::sendTotals(t.h, {.level = 5});
  ASSERT_EQ(t.lines().size(), 1u);

  t.h.host().broadcasts().removeAllBroadEvent();  // what the return to login does
  // With the listeners gone this reaches nobody, so the count stays at 1.
  t.fire(EBroadCastType_PlayerLvl);
  EXPECT_EQ(t.lines().size(), 1u);

  server_sends::sendBaseData(t.h, [](Msg_Resp_PlayerDataBase& data) { data.MedalMax = 90; });
  t.login();
  // The level is still 5, yet the line is written again: the broadcast reports the current level
  // without comparing it to the last one.
  t.fire(EBroadCastType_PlayerLvl);
  server_sends::sendTotals(t.h, {.honorMax = 250});
  // Once each: the second login bound them once.
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"Player,Lvl,5-", "Player,Lvl,5-",
                                                 "Player,MedalMax,101-", "Player,MedalMax,201-"}));
}

TEST(AnalyticsManager, ShortRepliesAreLoggedAndReportNothing) {
  LoggedIn t;
  for (const Message& whole :
       {encodedReply(Msg_Resp_Shop_Buy{.Ret = 0, .ID = 101}),
        encodedReply(Msg_Resp_Update_Card_New{.Msg_Card_DB = {.Type = 1, .Lvl = 1, .ID = 12}})}) {
    // Leaves out the first four bytes, which replyFrame supplies again, and the last byte, so the
    // frame is well formed but its body is one byte short.
    t.deliver(replyFrame(whole.id, {whole.bytes.begin() + 4, whole.bytes.end() - 1}));
  }
  EXPECT_TRUE(t.h.logged("short shop purchase reply"));
  EXPECT_TRUE(t.h.logged("short card update"));
  EXPECT_TRUE(t.lines().empty());
}
