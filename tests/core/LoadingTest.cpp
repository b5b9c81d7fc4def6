#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/Loading.h"
#include "support/Harness.h"

namespace {

constexpr float kBarWidth = 400;
constexpr float kSpriteY = 12;

// A loading screen: a bar with a sprite on it, a tip text and a percent label, wired to the
// loader. Steps are recorded by the frame they ran in.
class LoadingScreen {
 public:
  LoadingScreen() {
    h.defineLayout("Loader", {{"bar", WidgetKind::LoadingBar},
                              {"bar.sprite", WidgetKind::Sprite},
                              {"tip", WidgetKind::TextBMFont},
                              {"percent", WidgetKind::TextBMFont}});
    PanelRef panel = PanelsManager::instance().createPanel("Loader", false);
    h.panel("Loader")->widget("bar")->setContentSize({kBarWidth, 20});
    sprite()->setPosition(0, kSpriteY);
    loader.setProgressBar(panel->getQZChildByName("bar"));
    loader.setAnimationSprite(panel->getQZChildByName("bar.sprite"));
    loader.setProgressText(panel->getQZChildByName("tip"));
    loader.setProgressValue(panel->getQZChildByName("percent"));
    loader.registerEndCallbackFunc([this] { ++ends; });
  }

  // A step that needs `calls` calls and reports `perCall` units in each.
  void addStep(int calls, double perCall, LoadUnits units) {
    const int id = static_cast<int>(stepCalls.size());
    stepCalls.emplace_back();
    loader.registerLoadingFunc(
        [this, id, calls, perCall](LoadCounter& counter) {
          stepCalls[id].push_back(frame);
          counter.num += perCall;
          return static_cast<int>(stepCalls[id].size()) >= calls;
        },
        units, 100 + id);
  }

  void runFrame() {
    ++frame;
    h.frame();
  }

  std::shared_ptr<HeadlessWidget> widget(const std::string& path) {
    return h.panel("Loader")->widget(path);
  }
  std::shared_ptr<HeadlessWidget> sprite() { return widget("bar.sprite"); }
  float bar() { return widget("bar")->getPercent(); }
  std::string label() { return widget("percent")->getText(); }

  Harness h;
  Loading& loader = Loading_getModule();
  std::vector<std::vector<int>> stepCalls;  // per step, the frames it was called in
  int frame = 0;
  int ends = 0;
};

}  // namespace

TEST(Loading, WeightedStepsDriveBarLabelAndSpriteFrameByFrame) {
  LoadingScreen s;
  s.addStep(1, 10, 10);
  s.addStep(1, 0, 0);
  s.addStep(2, 2.5, "5");
  s.loader.startLoading();
  EXPECT_EQ(s.bar(), 0);
  EXPECT_EQ(s.label(), "0%");

  struct Frame {
    float bar;
    int ends;
  };
  // The last step needs two calls; the frame after it returned true completes the load.
  const std::vector<Frame> frames = {{66, 0}, {66, 0}, {83, 0}, {100, 0}, {100, 1}, {100, 1}};
  for (size_t i = 0; i < frames.size(); ++i) {
    s.runFrame();
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(s.bar(), frames[i].bar);
    EXPECT_EQ(s.label(), std::to_string(static_cast<int>(frames[i].bar)) + "%");
    EXPECT_FLOAT_EQ(s.sprite()->x(), kBarWidth * frames[i].bar / 100);
    EXPECT_EQ(s.sprite()->y(), kSpriteY);
    EXPECT_EQ(s.ends, frames[i].ends);
  }
  EXPECT_EQ(s.stepCalls, (std::vector<std::vector<int>>{{1}, {2}, {3, 4}}));
}

TEST(Loading, UnitsCountWhenTheyAreNumbersOrNumericText) {
  struct Case {
    LoadUnits units;
    double total;
  };
  const std::vector<Case> cases = {
      {{}, 0},      {std::nullopt, 0}, {3, 3},      {0.5, 0.5}, {"5", 5},     {" 2.5 ", 2.5},
      {"-1", -1},   {"abc", 0},        {"5abc", 0}, {"", 0},    {"inf", 0},   {std::string("7"), 7},
  };
  for (const auto& c : cases) {
    Harness h;
    Loading& loader = Loading_getModule();
    loader.registerLoadingFunc([](LoadCounter&) { return true; }, c.units, 1);
    EXPECT_EQ(loader.filesSum, c.total) << "expected " << c.total;
    EXPECT_EQ(loader.loadingFuncs.size(), 1u);
  }
}

TEST(Loading, StepWithoutUnitsStillRunsAndAZeroTotalShowsZero) {
  LoadingScreen s;
  s.addStep(2, 1, std::nullopt);
  s.loader.startLoading();
  s.runFrame();
  EXPECT_EQ(s.bar(), 0);
  EXPECT_EQ(s.label(), "0%");
  s.runFrame();
  s.runFrame();
  EXPECT_EQ(s.stepCalls, (std::vector<std::vector<int>>{{1, 2}}));
  EXPECT_EQ(s.ends, 1);
}

TEST(Loading, MoreUnitsThanRegisteredPushTheBarPastFullButTheLabelStopsAt100) {
  LoadingScreen s;
  s.addStep(2, 1.5, 2);
  s.loader.startLoading();
  s.runFrame();
  EXPECT_EQ(s.bar(), 75);
  s.runFrame();
  EXPECT_EQ(s.bar(), 150);
  EXPECT_EQ(s.label(), "100%");
  EXPECT_FLOAT_EQ(s.sprite()->x(), kBarWidth * 1.5f);
}

TEST(Loading, TheTipIsShownOnTheFirstFrameOfEachLoadOnly) {
  LoadingScreen s;
  s.h.host().staticData().tips = {"Upgrade your towers"};
  s.addStep(3, 1, 3);
  s.widget("tip")->setText("before");
  s.loader.startLoading();
  EXPECT_EQ(s.widget("tip")->getText(), "before");
  s.runFrame();
  EXPECT_EQ(s.widget("tip")->getText(), "Upgrade your towers");
  s.widget("tip")->setText("changed");
  s.runFrame();
  s.runFrame();
  s.runFrame();
  EXPECT_EQ(s.ends, 1);
  EXPECT_EQ(s.widget("tip")->getText(), "changed");

  // The next load starts its clock afresh.
  s.h.defineLayout("Second", {{"tip", WidgetKind::TextBMFont}});
  PanelRef second = PanelsManager::instance().createPanel("Second", false);
  s.loader.setProgressText(second->getQZChildByName("tip"));
  s.loader.registerLoadingFunc([](LoadCounter&) { return true; }, 1, 1);
  s.loader.startLoading();
  s.runFrame();
  EXPECT_EQ(s.h.panel("Second")->widget("tip")->getText(), "Upgrade your towers");
}

TEST(Loading, TheEndRunsOnceThenTheRecordIsEmptyAndTheTickGone) {
  LoadingScreen s;
  WidgetRef sprite = s.loader.animationSprite;
  s.addStep(1, 1, 1);
  s.loader.startLoading();
  s.runFrame();
  EXPECT_EQ(s.ends, 0);
  s.runFrame();
  for (int i = 0; i < 3; ++i) s.runFrame();
  EXPECT_EQ(s.ends, 1);
  EXPECT_EQ(s.h.host().scheduler().activeCount(), 0);
  EXPECT_TRUE(s.h.logged("end"));

  Loading& loader = s.loader;
  EXPECT_TRUE(loader.loadingFuncs.empty());
  EXPECT_EQ(loader.filesSum, 0);
  EXPECT_EQ(loader.loadedSum, 0);
  EXPECT_EQ(loader.loadingIndex, 1);
  EXPECT_FALSE(loader.endCallbackFunc);
  EXPECT_FALSE(loader.schedulerId);
  EXPECT_FALSE(loader.progressBar.alive());
  EXPECT_FALSE(loader.progressValue.alive());
  EXPECT_TRUE(loader.animationSprite == sprite);
}

TEST(Loading, ALoadWithNothingRegisteredCompletesOnItsFirstFrame) {
  LoadingScreen s;
  s.loader.startLoading();
  s.runFrame();
  EXPECT_EQ(s.ends, 1);
  EXPECT_EQ(s.bar(), 100);
}

TEST(Loading, StartingTwiceSchedulesOneTick) {
  LoadingScreen s;
  s.addStep(3, 1, 3);
  s.loader.startLoading();
  s.runFrame();
  s.loader.startLoading();
  EXPECT_EQ(s.bar(), 0);  // only shows 0 % again
  EXPECT_EQ(s.h.host().scheduler().activeCount(), 1);
  s.runFrame();
  EXPECT_EQ(s.stepCalls, (std::vector<std::vector<int>>{{1, 2}}));
}

TEST(Loading, PerFrameCallbackGetsTheNewPositionAndTheFrameTime) {
  LoadingScreen s;
  std::vector<int> positions;
  s.loader.registerLoadingCallbackFun([&](int index, float dt) {
    positions.push_back(index);
    EXPECT_FLOAT_EQ(dt, 1.0f / 60);
  });
  s.addStep(2, 1, 2);
  s.addStep(1, 1, 1);
  s.loader.startLoading();
  for (int i = 0; i < 4; ++i) s.runFrame();
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));  // none on the completing frame
}

TEST(Loading, BackgroundChecksHoldTheEndAndCountInTheirTick) {
  LoadingScreen s;
  int firstCalls = 0, secondCalls = 0;
  s.loader.registerAsynLoadingFunc([&] { return ++firstCalls >= 2; });
  s.loader.registerAsynLoadingFunc([&] { return ++secondCalls >= 4; });
  s.addStep(1, 2, 2);
  EXPECT_EQ(s.loader.filesSum, 4);
  s.loader.startLoading();
  const std::vector<float> bars = {50, 75, 75, 100};
  for (size_t i = 0; i < bars.size(); ++i) {
    s.runFrame();
    EXPECT_EQ(s.bar(), bars[i]) << "frame " << i + 1;
  }
  EXPECT_EQ(s.ends, 1);
  EXPECT_EQ(firstCalls, 4);  // called every frame, also once done
}

TEST(Loading, ResetEmptiesTheRecordKeepsTheSpriteAndStopsARunningLoad) {
  LoadingScreen s;
  s.addStep(5, 1, 5);
  s.loader.registerAsynLoadingFunc([] { return false; });
  s.loader.registerLoadingCallbackFun([](int, float) {});
  s.loader.startLoading();
  s.runFrame();
  s.loader.reset();
  EXPECT_TRUE(s.loader.loadingFuncs.empty());
  EXPECT_TRUE(s.loader.asynLoadingFuncs.empty());
  EXPECT_EQ(s.loader.filesSum, 0);
  EXPECT_EQ(s.loader.loadedSum, 0);
  EXPECT_EQ(s.loader.loadingIndex, 1);
  EXPECT_FALSE(s.loader.loadingCallbackFun);
  EXPECT_FALSE(s.loader.endCallbackFunc);
  EXPECT_FALSE(s.loader.progressText.alive());
  EXPECT_TRUE(s.loader.animationSprite.alive());
  EXPECT_FALSE(s.loader.schedulerId);
  EXPECT_EQ(s.h.host().scheduler().activeCount(), 0);
  s.runFrame();
  EXPECT_EQ(s.stepCalls, (std::vector<std::vector<int>>{{1}}));
  EXPECT_EQ(s.ends, 0);
}

TEST(Loading, AFailingStepEndsItsTickAndRunsAgainNextFrame) {
  LoadingScreen s;
  int calls = 0;
  s.loader.registerLoadingFunc(
      [&](LoadCounter& counter) {
        if (++calls == 1) throw std::runtime_error("asset missing");
        counter.num = 1;
        return true;
      },
      1, 7);
  s.loader.startLoading();
  s.runFrame();
  EXPECT_TRUE(s.h.logged("asset missing"));
  EXPECT_EQ(s.bar(), 0);
  s.runFrame();
  s.runFrame();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(s.ends, 1);
}

TEST(Loading, ADeletedSpriteIsReportedAndHarmless) {
  LoadingScreen s;
  s.addStep(1, 1, 1);
  s.loader.startLoading();
  PanelsManager::instance().deleteAllPanels();
  s.runFrame();
  s.runFrame();
  EXPECT_TRUE(s.h.logged("loading sprite missing"));
  EXPECT_EQ(s.ends, 1);
}

TEST(Loading, ADiscardedLoaderNeverTicksAgain) {
  LoadingScreen s;
  s.addStep(10, 1, 10);
  s.loader.startLoading();
  s.runFrame();
  ModuleTable::instance().discard("src/Loading");
  s.runFrame();
  EXPECT_EQ(s.stepCalls, (std::vector<std::vector<int>>{{1}}));
  EXPECT_EQ(s.h.host().scheduler().activeCount(), 0);
  EXPECT_FALSE(ModuleTable::instance().isLoaded("src/Loading"));
}

TEST(Loading, ReloadingADiscardedLoaderCancelsItsTick) {
  LoadingScreen s;
  s.addStep(10, 1, 10);
  s.loader.startLoading();
  ModuleTable::instance().discard("src/Loading");
  Loading& fresh = Loading_getModule();  // drops the discarded record
  EXPECT_EQ(s.h.host().scheduler().activeCount(), 0);
  EXPECT_TRUE(fresh.loadingFuncs.empty());
  s.runFrame();
  EXPECT_TRUE(s.stepCalls[0].empty());
}
