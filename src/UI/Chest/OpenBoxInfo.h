#pragma once

#include <functional>
#include <utility>
#include <vector>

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
// the last one closes the screen and runs the caller's end callback once. Each card leaves the
// opening chest as its back, turns over and lands beside the chest; a new card then shakes,
// glows and swells. Taps are ignored until the card has settled.
class OpenBoxInfo final : public Module {
 public:
  ~OpenBoxInfo() override;  // the card's actions end with the screen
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
  void changeBoxIcon();
  void refreshCurRewardInfo();
  void actionBox(int i);
  void cardAction();
  // The card's steps, run by its actions.
  void MoveEnd();
  void callNewCardEffect();
  void cardNumAction();
  void refreshCardNum();
  // Stops the current card's actions, takes its effects off and puts the moved nodes back.
  void stopCard();
  void addEffect(const WidgetRef& parent, int id, Point at, float scale = 1, int z = 0, bool once = false);

  PanelRef panel_;
  WidgetRef root_, card_, back_, info_, progress_, counter_, bar_, chest_, chestCounter_;
  Point chestPlace_;  // the chest, in its parent's space
  Point backStart_;   // the chest's place in the back's parent's space
  Point cardStart_;   // above the chest, where the back turns into the card
  Point cardEnd_;     // where the card lands
  std::vector<WidgetRef> effects_;  // of the current card

  int chestKind_ = 0;
  std::vector<T_RewardInfo> rewards_;
  bool resultMode_ = true;
  int count_ = 0, index_ = 0;
  bool busy_ = false;
  bool isCard_ = false, isHero_ = false, isNew_ = false, landed_ = false;
  int quality_ = 1;  // the current card's quality for its sound and effects
  long long numStart_ = 0, numEnd_ = 0, shownNum_ = 0, step_ = 1;
  int need_ = 0;
};

OpenBoxInfo& OpenBoxInfo_getModule();
