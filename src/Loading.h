#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/Engine.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The stepwise loader: spreads a long load over frames. Each frame it calls the current step
// once, counts the units the steps report against the registered total, and shows the percent on
// a bar, a label and a sprite that travels along the bar. One load runs at a time.

// What a step reports during one call: the units it finished (fractions allowed).
struct LoadCounter {
  double num = 0;
};

// One step of a load: called once per frame until it returns true.
struct LoadStep {
  std::function<bool(LoadCounter&)> func;
  int textId = 0;  // names the step; kept, not shown
};

// The units a step is registered with: none, a number, or text. Text counts only when it holds
// a number ("5", " 2.5 "); anything else is worth nothing.
class LoadUnits {
 public:
  LoadUnits() = default;
  LoadUnits(std::nullopt_t) {}
  template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>)
  LoadUnits(Number units) : value_(static_cast<double>(units)) {}
  LoadUnits(std::string_view text);
  LoadUnits(const std::string& text) : LoadUnits(std::string_view(text)) {}
  LoadUnits(const char* text) : LoadUnits(std::string_view(text)) {}

  std::optional<double> value() const { return value_; }

 private:
  std::optional<double> value_;
};

class Loading final : public Module {
 public:
  using BackgroundCheck = std::function<bool()>;
  using FrameCallback = std::function<void(int loadingIndex, float dt)>;
  using EndCallback = std::function<void()>;

  ~Loading() override;

  void registerLoadingFunc(std::function<bool(LoadCounter&)> step, LoadUnits units, int textId);
  // A background check returns true once its work is done; it is worth one unit.
  void registerAsynLoadingFunc(BackgroundCheck check);
  void registerLoadingCallbackFun(FrameCallback callback);
  // Must be set before the load starts.
  void registerEndCallbackFunc(EndCallback callback);
  void setProgressBar(WidgetRef bar);
  void setProgressText(WidgetRef text);
  void setProgressValue(WidgetRef label);
  void setAnimationSprite(WidgetRef sprite);

  // Shows 0 % and schedules the per-frame tick unless it is scheduled already.
  void startLoading();
  // Empties the record for the next load (the sprite is kept) and cancels a running tick.
  void reset();
  // One frame of the load; the scheduler runs it.
  void tick(float dt);

  std::vector<LoadStep> loadingFuncs;
  std::vector<BackgroundCheck> asynLoadingFuncs;
  double filesSum = 0;
  double loadedSum = 0;
  int loadingIndex = 1;  // 1-based
  FrameCallback loadingCallbackFun;
  EndCallback endCallbackFunc;
  std::optional<Scheduler::TimerId> schedulerId;
  WidgetRef progressBar, progressText, progressValue;
  WidgetRef animationSprite;

 private:
  void showPercent(double percent);
  void cancelTick();

  double elapsed_ = 0;  // seconds since the current load's first frame
};

// The loader's record, loaded if needed; the loader has no initialisation.
Loading& Loading_getModule();
