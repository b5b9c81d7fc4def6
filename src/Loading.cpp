/*
 * Runs registered load steps one call per frame from a scheduler entry and turns the units they
 * report into a percentage on the widgets. Callers register steps, checks, callbacks and widgets,
 * then call startLoading; tick polls the checks and runs the current step until both are finished.
 * It then shows 100, calls the end callback and resets the record, so the next load has to
 * register its own work again.
 */
#include "src/Loading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/GameHost.h"
#include "host/StaticDataManager.h"

namespace {

constexpr const char* kPath = "src/Loading";

CLIENT_MODULE(Loading, kPath);

void print(const std::string& line) { GameHost::instance().cclog(line); }

std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

LoadUnits::LoadUnits(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  double units = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), units);
  // The whole trimmed text must be one finite number: "5x" and "inf" leave value_ empty, so the
  // step adds nothing to filesSum.
  if (error == std::errc{} && end == text.data() + text.size() && std::isfinite(units)) {
    value_ = units;
  }
}

Loading::~Loading() {
  // A discarded loader must never tick again.
  if (Scheduler::isInstalled()) cancelTick();
}

void Loading::registerLoadingFunc(std::function<bool(LoadCounter&)> step, LoadUnits units,
                                  int textId) {
  loadingFuncs.push_back({std::move(step), textId});
  if (auto value = units.value()) filesSum += *value;
  print("loading units " + numberText(filesSum));
}

void Loading::registerAsynLoadingFunc(BackgroundCheck check) {
  asynLoadingFuncs.push_back(std::move(check));
  filesSum += 1;
}

void Loading::registerLoadingCallbackFun(FrameCallback callback) {
  loadingCallbackFun = std::move(callback);
}

void Loading::registerEndCallbackFunc(EndCallback callback) {
  endCallbackFunc = std::move(callback);
}

void Loading::setProgressBar(WidgetRef bar) { progressBar = std::move(bar); }
void Loading::setProgressText(WidgetRef text) { progressText = std::move(text); }
void Loading::setProgressValue(WidgetRef label) { progressValue = std::move(label); }
void Loading::setAnimationSprite(WidgetRef sprite) { animationSprite = std::move(sprite); }

void Loading::startLoading() {
  showPercent(0);
  // A second start only shows 0 % again; it must not add another entry, or steps would run twice
  // per frame.
  if (schedulerId) return;
  // The entry never outlives this record: the destructor cancels it. A discarded record stays
  // alive until its path is loaded again, so its first frame after the discard ends the entry.
  schedulerId = Scheduler::instance().schedule(
      [this](float dt) {
        if (ModuleTable::instance().isLoaded(kPath)) {
          tick(dt);
        } else {
          cancelTick();
        }
      },
      0);
}

void Loading::reset() {
  // A load cut short by a reset stops here instead of ticking on an empty record.
  cancelTick();
  elapsed_ = 0;
  loadingFuncs.clear();
  asynLoadingFuncs.clear();
  filesSum = 0;
  loadedSum = 0;
  loadingIndex = 1;
  loadingCallbackFun = nullptr;
  endCallbackFunc = nullptr;
  progressBar = {};
  progressText = {};
  progressValue = {};
}

void Loading::tick(float dt) {
  int checksDone = 0;
  bool allChecksDone = true;
  // Each check is polled every frame, even after it has returned true, so checksDone is counted
  // afresh and never added to loadedSum.
  for (const auto& check : asynLoadingFuncs) {
    if (check()) {
      ++checksDone;
    } else {
      allChecksDone = false;
    }
  }

  if (elapsed_ <= 0 && progressText) {
    progressText->setText(StaticDataManager::instance().getRandomTip());
  }
  elapsed_ += dt;

  bool complete = allChecksDone;
  if (loadingIndex >= 1 && loadingIndex <= static_cast<int>(loadingFuncs.size())) {
    // A frame that runs a step never ends the load, not even with the last step: with two steps,
    // the end comes in a later frame, at index 3.
    complete = false;
    LoadCounter counter;
    // Copied: the step may register or reset while it runs.
    const auto step = loadingFuncs[static_cast<size_t>(loadingIndex - 1)].func;
    if (step(counter)) ++loadingIndex;
    loadedSum += counter.num;
    print("loaded units " + numberText(loadedSum));
    if (loadingCallbackFun) {
      const auto callback = loadingCallbackFun;
      callback(loadingIndex, dt);
    }
  }

  // With 8 units registered in all, 3 reported and 1 check done, floor(4 / 8 * 100) shows 50.
  if (!complete) {
    // No units registered: nothing to measure against, so nothing is shown as done.
    showPercent(filesSum == 0 ? 0 : std::floor((loadedSum + checksDone) / filesSum * 100));
    return;
  }

  showPercent(100);
  if (endCallbackFunc) {
    // Copied because the callback may call reset, which clears endCallbackFunc while it is still
    // running.
    const auto callback = endCallbackFunc;
    callback();
  }
  elapsed_ = 0;
  print("end");
  cancelTick();
  reset();
}

void Loading::showPercent(double percent) {
  if (progressBar) progressBar->setPercent(static_cast<float>(percent));
  if (animationSprite) {
    // Percent is mapped onto the parent's width: 50 in a parent 400 wide gives x 200.
    const float width = animationSprite->getParent()->getContentSize().width;
    animationSprite->setPosition(width * static_cast<float>(percent) / 100,
                                 animationSprite->getPositionY());
  } else {
    print("loading sprite missing");
  }
  if (progressValue) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f%%", std::min(percent, 100.0));
    progressValue->setText(text);
  }
}

void Loading::cancelTick() {
  // With no entry there is nothing to cancel, so the destructor, tick and reset can all call this
  // without checking.
  if (!schedulerId) return;
  Scheduler::instance().unschedule(*schedulerId);
  schedulerId.reset();
}

Loading& Loading_getModule() { return ModuleTable::instance().record<Loading>(kPath); }
