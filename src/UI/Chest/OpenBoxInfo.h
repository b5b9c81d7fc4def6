#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/Engine.h"
#include "host/Panels.h"
#include "src/Msg/SharedRecords.h"
#include "src/Runtime/ModuleTable.h"

// A callable without arguments that calls fn(arg): binds an argument to a callback that the
// engine or a screen calls later.
template <class Fn, class Arg>
std::function<void()> callbackWithArgs(Fn fn, Arg arg) {
  return [fn = std::move(fn), arg = std::move(arg)] { fn(arg); };
}

// The one-by-one reveal: a chest's rewards one card at a time, each with its name, its quality
// and a counter running up to what the player now holds; a tap shows the next card, and after
// the last one closes the screen and runs the caller's end callback once.
class OpenBoxInfo final : public Module {
 public:
  static constexpr float kLandingDelay = 0.61f;   // the card's wait, turn and move
  static constexpr float kCounterDelay = 0.3f;    // after landing
  static constexpr float kCounterInterval = 0.05f;
  static constexpr float kNewCardDelay = 1.0f;    // the new-card swell after landing

  ~OpenBoxInfo() override;  // the timer ends with the screen
  bool initialise() override;
  void defineGlobals() override;

  void setTreasureInfo(int chestKind, std::vector<T_RewardInfo> rewards, int count = 0);
  void show(bool visible, bool resultMode = true);
  template <class Fn, class Arg>
  void setEndCallback(Fn fn, Arg arg) {
    endCallbackFunc = callbackWithArgs(std::move(fn), std::move(arg));
  }
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }
  bool isBusy() const { return busy_; }
  int currentIndex() const { return index_; }

  // Host hooks.
  void refreshPanel();
  void onPanelTouch(int eventType);

  std::function<void()> endCallbackFunc;

 private:
  void OpenBox(int i);
  void refreshCurRewardInfo();
  void tick(float dt);
  void MoveEnd();
  void refreshCardNum();
  void stopTimer();

  PanelRef panel_;
  WidgetRef card_, back_, info_, progress_, chest_, chestCounter_;

  int chestKind_ = 0;
  std::vector<T_RewardInfo> rewards_;
  bool resultMode_ = true;
  int count_ = 0, index_ = 0;
  bool busy_ = false;
  bool isCard_ = false, isHero_ = false, isNew_ = false;
  long long numStart_ = 0, numEnd_ = 0, shownNum_ = 0, step_ = 1;
  int need_ = 0;
  float elapsed_ = 0, counterElapsed_ = 0;
  bool landed_ = false, counting_ = false;
  std::optional<Scheduler::TimerId> timer_;
};

OpenBoxInfo& OpenBoxInfo_getModule();
