/*
 * Plays the client against the headless panels and scheduler and checks which callbacks run, in
 * what order and how often. Callbacks are defined by name in globals(), and a panel or list finds
 * them by that name when it is shown, touched, updated or painted; most tests collect the calls in
 * a local vector and compare the whole sequence. Time moves only through h.frame(), which runs
 * panel updates and due timers. Layouts have to be defined before createPanel asks for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AllocationCount.h"
#include "support/Harness.h"

// The panel's callbacks are found by its name plus a suffix, as in Demo_Update. A tap arrives as
// phase 0 and then phase 2, and the widget reports the last part of its path, okButton. A widget
// with a callback of its own, like bottom.other, no longer reaches Demo_TouchCallback.
TEST(HeadlessPanels, ShowHideUpdateAndTouchReachThePanelsCallbacks) {
  Harness h;
  std::vector<std::string> calls;
  globals().define<void()>("Demo_RefreshPanel", [&] { calls.push_back("refresh"); });
  globals().define<void()>("Demo_RefreshByShowFalse", [&] { calls.push_back("hidden"); });
  globals().define<void(float)>("Demo_Update", [&](float) { calls.push_back("update"); });
  globals().define<void(WidgetRef, int)>("Demo_TouchCallback", [&](WidgetRef w, int phase) {
    calls.push_back(w->getName() + ":" + std::to_string(phase));
  });
  globals().define<void(WidgetRef, int)>("Own", [&](WidgetRef, int phase) {
    calls.push_back("own:" + std::to_string(phase));
  });
  h.host().panels().defineLayout("Demo", [](HeadlessPanel& p) {
    p.add("bottom.okButton", WidgetKind::Button);
    p.add("bottom.other", WidgetKind::Button);
  });
  PanelRef panel = PanelsManager::instance().createPanel("Demo", false);
  panel->getQZChildByName("bottom.okButton")->setText("OK");
  panel->getQZChildByName("bottom.other")->registerTouchCallback("Own");
  h.frame();  // hidden: no update
  panel->show(true);
  h.frame();
  h.tap("Demo", "bottom.okButton");
  h.tap("Demo", "bottom.other");
  panel->show(false);
  // Hidden again, so this frame adds no second "update" to the expected calls.
  h.frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"refresh", "update", "okButton:0", "okButton:2",
                                             "own:0", "own:2", "hidden"}));
  EXPECT_EQ(h.panel("Demo")->widget("bottom.okButton")->getText(), "OK");
}

TEST(HeadlessPanels, HandlesOfDeletedPanelsAreHarmless) {
  Harness h;
  h.host().panels().defineLayout("Gone", [](HeadlessPanel& p) { p.add("title", WidgetKind::Text); });
  PanelRef panel = PanelsManager::instance().createPanel("Gone", false);
  WidgetRef label = panel->getQZChildByName("title");
  label->setText("before");
  PanelsManager::instance().deleteAllPanels();
  EXPECT_FALSE(panel.alive());
  EXPECT_FALSE(label.alive());
  // Writing through a dead handle does nothing, and reading gives the empty value: "" for the
  // text, false for visibility.
  label->setText("after");
  panel->show(true);
  EXPECT_EQ(label->getText(), "");
  EXPECT_FALSE(panel->isVisible());
}

TEST(HeadlessPanels, ListViewPaintsEveryCellThroughItsCallback) {
  Harness h;
  std::vector<int> painted;
  globals().define<void(int)>("Cell", [&](int i) { painted.push_back(i); });
  h.host().panels().defineLayout("Lists", [](HeadlessPanel& p) { p.add("list", WidgetKind::ListView); });
  PanelRef panel = PanelsManager::instance().createPanel("Lists", false);
  WidgetRef list = panel->getQZChildByName("list");
  list->registerRefreshCellCallback("Cell");
  list->setCellNums(3);
  list->reloadListView();
  // Two full paints: setCellNums paints the cells at once and reloadListView paints them again.
  // This list has no sizes set, so all three count as in view.
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_TRUE(list->getCell(2).alive());
  EXPECT_FALSE(list->getCell(3).alive());
}

TEST(HeadlessPanels, ListViewPaintsCellsWhenTheyComeIntoViewAndRepaintsInPlace) {
  Harness h;
  std::vector<int> painted;
  globals().define<void(int)>("Cell", [&](int i) { painted.push_back(i); });
  // Three cells of 100 fit in the list's 300.
  h.host().panels().defineLayout("Lists", [](HeadlessPanel& p) {
    auto list = p.add("list", WidgetKind::ListView);
    list->setContentSize({100, 300});
    auto cell = std::make_shared<HeadlessWidget>("cell");
    cell->setContentSize({100, 100});
    list->setCellTemplate(cell);
  });
  PanelRef panel = PanelsManager::instance().createPanel("Lists", false);
  panel->show(true);
  WidgetRef list = panel->getQZChildByName("list");
  auto view = h.panel("Lists")->widget("list");
  list->registerRefreshCellCallback("Cell");
  list->setCellNums(10);
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(list->getCell(3).alive()) << "not in view yet";
  EXPECT_FALSE(h.exists("Lists", "list.cell[3]"));

  // Cell 5 becomes the first one shown, and with room for three cells only 5, 6 and 7 are painted;
  // the cells jumped over never are.
  ASSERT_TRUE(h.scroll("Lists", "list", 5));
  EXPECT_EQ(painted, (std::vector<int>{0, 1, 2, 5, 6, 7}));
  EXPECT_FALSE(list->getCell(0).alive()) << "out of view again";
  painted.clear();
  const WidgetRef cell = list->getCell(6);
  list->refreshListView();
  EXPECT_EQ(painted, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(view->firstShownCell(), 5) << "the scroll position stays";
  EXPECT_TRUE(cell == list->getCell(6)) << "the same cell, repainted";
  EXPECT_EQ(h.panel("Lists")->widget("list.cell[6]").get(), &*cell);

  // The position is clamped to 10 cells minus the 3 that fit, which is 7. Cutting the list to 2
  // cells below pulls it back to 0, since both fit.
  ASSERT_TRUE(h.scroll("Lists", "list", 99));
  EXPECT_EQ(view->firstShownCell(), 7) << "as far as the last cells";
  list->setCellNums(2);
  EXPECT_EQ(view->firstShownCell(), 0);
}

// A list refreshed each time an answer comes is repainted in the storage of the paint before;
// a callback that names another callback, or repaints the list itself, is still served in order.
TEST(HeadlessPanels, ListViewRepaintsWithoutAllocatingAndFollowsCallbacksThatChangeIt) {
  Harness h;
  std::vector<std::string> painted;
  // Room is taken up front so that push_back does not grow the vector inside the counted repaint
  // further down.
  painted.reserve(64);
  // Declared before the callbacks because Lists_SwitchingCell captures it by reference; it is
  // assigned once the panel exists.
  WidgetRef list;
  globals().define<void(int)>("Lists_RefreshMailCell", [&](int i) { painted.push_back("mail" + std::to_string(i)); });
  globals().define<void(int)>("Lists_RefreshOtherCell", [&](int i) { painted.push_back("other" + std::to_string(i)); });
  globals().define<void(int)>("Lists_SwitchingCell", [&](int i) {
    painted.push_back("switch" + std::to_string(i));
    // Only cell 0 switches and repaints, so cells 1 and 2 of the outer paint just record
    // themselves.
    if (i != 0) return;
    list->registerRefreshCellCallback("Lists_RefreshOtherCell");
    list->refreshListView();  // from inside the paint
  });
  h.host().panels().defineLayout("Lists", [](HeadlessPanel& p) { p.add("list", WidgetKind::ListView); });
  PanelRef panel = PanelsManager::instance().createPanel("Lists", false);
  list = panel->getQZChildByName("list");
  list->registerRefreshCellCallback("Lists_RefreshMailCell");
  list->setCellNums(3);
  painted.clear();
  // The paint done by setCellNums has already set up the cells and the callback, so the count
  // covers a pure repaint.
  const long before = allocationCount();
  list->refreshListView();
  EXPECT_EQ(allocationCount() - before, 0);
  EXPECT_EQ(painted, (std::vector<std::string>{"mail0", "mail1", "mail2"}));

  painted.clear();
  list->registerRefreshCellCallback("Lists_SwitchingCell");
  list->refreshListView();
  // The nested paint runs to its end inside cell 0 with the new callback, then the outer paint
  // goes on with the callback it started with. The new name holds from the next refresh on.
  EXPECT_EQ(painted, (std::vector<std::string>{"switch0", "other0", "other1", "other2", "switch1", "switch2"}));
  painted.clear();
  list->refreshListView();
  EXPECT_EQ(painted, (std::vector<std::string>{"other0", "other1", "other2"}));
}

TEST(HeadlessScheduler, IntervalsFollowTheScaledClockAndEntriesMayCancelThemselves) {
  Harness h;
  int everyFrame = 0, everySecond = 0;
  Scheduler& scheduler = Scheduler::instance();
  scheduler.schedule([&](float) { ++everyFrame; }, 0);
  Scheduler::TimerId second = scheduler.schedule([&](float) { ++everySecond; }, 1.0f);
  Scheduler::TimerId once = 0;
  // The callback needs its own id, which is known only after schedule returns, so it captures the
  // variable by reference and reads it when it runs.
  once = scheduler.schedule([&](float) { Scheduler::instance().unschedule(once); }, 0.5f);
  // Ten frames of 0.25 make 2.5 s: the one-second timer fires at 1 and 2 and keeps half a second
  // towards its next run.
  for (int i = 0; i < 10; ++i) h.frame(0.25f);
  EXPECT_EQ(everyFrame, 10);
  EXPECT_EQ(everySecond, 2);
  EXPECT_FALSE(h.host().scheduler().isScheduled(once));
  scheduler.setTimeScale(2);
  // At time scale 2 this frame counts as 1 s, taking the clock to 3.5 s, so the timer fires a
  // third time.
  h.frame(0.5f);
  EXPECT_EQ(everySecond, 3);
  scheduler.unschedule(second);
  h.frame(5);
  EXPECT_EQ(everySecond, 3);
}

// Timers due in one tick run in the order they were scheduled; one cancelled by an earlier one
// in that tick does not run, and one scheduled during the tick waits for the next.
TEST(HeadlessScheduler, TimersChangedByADueTimerAreTakenAsTheyStandNow) {
  Harness h;
  Scheduler& scheduler = Scheduler::instance();
  std::vector<std::string> ran;
  Scheduler::TimerId cancelled = 0;
  scheduler.schedule([&](float) { ran.push_back("first"); }, 0);
  scheduler.schedule([&](float) {
    ran.push_back("canceller");
    // Read when the timer runs, by which time the id assigned further down is in place. The
    // cancelled timer is due in this same tick but comes later in the order.
    Scheduler::instance().unschedule(cancelled);
    Scheduler::instance().schedule([&](float) { ran.push_back("late"); }, 0);
  }, 0.5f);
  cancelled = scheduler.schedule([&](float) { ran.push_back("cancelled"); }, 0.5f);
  scheduler.schedule([&](float) { ran.push_back("last"); }, 0.5f);
  h.frame(0.5f);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "canceller", "last"}));
  ran.clear();
  // A quarter second is too short for the 0.5 s timers, so only the every-frame ones run, among
  // them "late" from the tick before.
  h.frame(0.25f);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "late"}));
  EXPECT_FALSE(h.host().scheduler().isScheduled(cancelled));
}

TEST(HeadlessScheduler, AThrowingTimerIsTracedAndKeepsItsEntry) {
  Harness h;
  int runs = 0;
  // The exception must not leave h.frame(), and the second run shows that the entry was not
  // dropped for throwing.
  Scheduler::instance().schedule([&](float) {
    ++runs;
    throw std::runtime_error("timer failed");
  }, 0);
  h.frame();
  h.frame();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(h.logged("timer failed"));
}
