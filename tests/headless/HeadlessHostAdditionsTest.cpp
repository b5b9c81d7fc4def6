/*
 * Drives the headless host through the client's manager singletons and checks the outcome on the
 * host's side, for widgets made in code, formulas, static tables, push notifications and the
 * record of platform calls. Each test builds its own Harness first and reaches the host's parts
 * through h.host(), so what it sets up there is what the singletons then answer from. The widget
 * test also depends on h.frame(), because unplaced widgets are dropped only when a frame ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/AllocationCount.h"
#include "support/Harness.h"

TEST(HeadlessPanels, WidgetsMadeInCodeLiveOnceAddedAndMoveBetweenParents) {
  Harness h;
  h.defineLayout("Code", {{"first", WidgetKind::Node}, {"second", WidgetKind::Node}});
  PanelRef panel = PanelsManager::instance().createPanel("Code", false);
  WidgetRef first = panel->getQZChildByName("first");
  WidgetRef second = panel->getQZChildByName("second");
  WidgetRef placed = PanelsManager::instance().createWidget(WidgetKind::Sprite, "badge");
  WidgetRef loose = PanelsManager::instance().createWidget(WidgetKind::Text, "count");
  placed->setTag(233);
  first->addChild(placed);
  EXPECT_EQ(first->getChildByTag(233), placed);
  EXPECT_EQ(placed->getParent(), first);

  second->addChild(placed);  // moves: one parent at a time
  EXPECT_FALSE(first->getChildByTag(233));
  EXPECT_EQ(second->getChildByTag(233), placed);

  // By now placed hangs under second while loose has no parent, so this one frame tells the two
  // apart.
  h.frame();
  EXPECT_TRUE(placed);
  EXPECT_FALSE(loose);      // never placed: dropped at the end of the frame
  second->addChild(loose);  // a dead handle adds nothing
  second->removeChildByTag(233);
  EXPECT_FALSE(placed);
  second->removeChildByTag(233);  // nothing left of that tag: nothing happens
}

TEST(HeadlessExpressions, FormulasByFunctionOrTableAndZeroOtherwise) {
  Harness h;
  HeadlessExpressions& formulas = h.host().expressions();
  formulas.formulas[1] = [](const std::vector<double>& a) { return a.at(0) * 2; };
  // Formula 9 has no function, only a table keyed by the whole argument list: (100, 3) gives 42,
  // while (100, 4) matches no row and gives 0.
  formulas.tables[9][{100, 3}] = 42;
  ExpressionManager& host = ExpressionManager::instance();
  EXPECT_EQ(host.GetExpressionResult(1, 21), 42);
  EXPECT_EQ(host.GetExpressionResult(9, 100, 3), 42);
  EXPECT_EQ(host.GetExpressionResult(9, 100, 4), 0);
  EXPECT_EQ(host.GetExpressionResult(17, 5), 0);
  // Calls that found neither a function nor a row are recorded too; index 1 is the second call,
  // formula 9 with 100 and 3.
  EXPECT_EQ(formulas.calls.size(), 4u);
  EXPECT_EQ(formulas.calls[1], (HeadlessExpressions::Call{9, {100, 3}}));
}

TEST(StaticDataManager, NamedGettersReadTheirOwnTables) {
  Harness h;
  struct Case {
    const char* table;
    std::function<StaticRecordPtr(StaticDataManager&, int)> get;
  };
  for (const Case& c : {Case{"item", &StaticDataManager::getItemInfo},
                        Case{"hero", &StaticDataManager::getHeroInfo},
                        Case{"soldier", &StaticDataManager::getSoldierInfo},
                        Case{"skill", &StaticDataManager::getSkillInfo},
                        Case{"sceneBuild", &StaticDataManager::getSceneBuildInfo},
                        Case{"arena", &StaticDataManager::getArenaInfo},
                        Case{"dungeon", &StaticDataManager::getDungeonInfo}}) {
    // With the other tables gone, a getter that read the wrong one would find no record for id 3
    // and stop at the ASSERT below.
    h.host().staticData().tables.clear();
    h.host().staticData().tables[c.table].push_back(
        std::make_shared<FieldRecord>(FieldRecord{{"id", "3"}, {"name", c.table}}));
    StaticRecordPtr record = c.get(StaticDataManager::instance(), 3);
    ASSERT_TRUE(record) << c.table;
    EXPECT_EQ(record->getString("name"), c.table);
    EXPECT_FALSE(c.get(StaticDataManager::instance(), 4)) << c.table;
  }
}

TEST(HeadlessPlatform, NotificationsAreRecordedAndWithdrawnOneByOne) {
  Harness h;
  PlatformImpl& platform = PlatformImpl::instance();
  platform.registerPushNotification("T", "past", 3, "", 90, false);
  platform.registerPushNotification("T", "first", 3, "", 150, false);
  platform.registerPushNotification("T", "second", 3, "", 200, false);
  HeadlessPlatform& headless = h.host().platform();
  // The argument counts from zero in order of registration, so 1 withdraws "first". At time 100
  // "past", set for 90, is over as well, which leaves only "second" at 200.
  headless.cancelPushNotification(1);
  using N = HeadlessPlatform::Notification;
  EXPECT_EQ(headless.pendingNotifications(100), (std::vector<N>{{"T", "second", 3, "", 200, false}}));
  EXPECT_EQ(headless.notifications.size(), 3u);  // the record keeps every call
}

// The client checks its pay orders all session long: the record keeps the latest calls, in order,
// and once its room is full a call of a short name without arguments allocates nothing.
TEST(HeadlessPlatform, TheCallRecordKeepsTheLatestCallsInTheRoomItHas) {
  Harness h;
  PlatformImpl& platform = PlatformImpl::instance();
  HeadlessPlatform& headless = h.host().platform();
  platform.registerProductFromApp("first");
  // Starts at 1 because the registration above already takes one place; the record ends exactly
  // full with that registration still at its front.
  for (size_t i = 1; i < HeadlessPlatform::kKeptCalls; ++i) platform.CheckPayOrders();
  ASSERT_EQ(headless.calls.size(), HeadlessPlatform::kKeptCalls);
  EXPECT_EQ(headless.storeCalls.front(), (HeadlessPlatform::StoreCall{"registerProductFromApp", {"first"}}));

  const long before = allocationCount();
  platform.CheckPayOrders();
  EXPECT_EQ(allocationCount() - before, 0);
  // This is the second call beyond the room, so calls has dropped the registration and one
  // CheckPayOrders. storeCalls does not take this call: it went over by one only and still ends in
  // CheckPayOrders.
  platform.initLocalNotifications();
  ASSERT_EQ(headless.calls.size(), HeadlessPlatform::kKeptCalls);
  ASSERT_EQ(headless.storeCalls.size(), HeadlessPlatform::kKeptCalls);
  EXPECT_EQ(headless.calls.front(), "CheckPayOrders");  // the product's registration gave way
  EXPECT_EQ(headless.calls.back(), "initLocalNotifications");
  EXPECT_EQ(headless.storeCalls.front(), (HeadlessPlatform::StoreCall{"CheckPayOrders", {}}));
  EXPECT_EQ(headless.storeCalls.back(), (HeadlessPlatform::StoreCall{"CheckPayOrders", {}}));
}
