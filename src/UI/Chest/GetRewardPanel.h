#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "host/Engine.h"
#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/Msg/SharedRecords.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/Chest/OpenBoxInfo.h"

// The chest reveal: a chest and what it yields. In waiting mode only the closed chest shows
// while a request is on its way; in result mode up to ten rewards leave the chest one after
// another and settle in one row (two rows from six on). After the last one has landed a tap
// closes the screen and runs the caller's end callback once.
class GetRewardPanel final : public Module {
 public:
  static constexpr int kSlotCount = 10;

  ~GetRewardPanel() override;  // the reveal's timer ends with the screen
  bool initialise() override;
  void defineGlobals() override;

  // The chest (a chest mark or an arena chest's BaseID) and its rewards, none while waiting;
  // the chest shows closed. Rewards past the ten slots are left out.
  void setTreasureInfo(int chestKind, std::vector<T_RewardInfo> rewards = {});
  // The same with rewards in the static form, entries of resourceType, subType and nums.
  void setTreasureInfo(int chestKind, const StaticList& rewards);
  // resultMode false: the waiting mode. Every show(true) starts the screen afresh.
  void show(bool visible, bool resultMode = true);
  // Runs fn(arg) once when the player closes the screen.
  template <class Fn, class Arg>
  void setEndCallback(Fn fn, Arg arg) {
    endCallback_ = callbackWithArgs(std::move(fn), std::move(arg));
  }
  void close();

  bool isShown() const;
  bool isWaiting() const { return isShown() && !resultMode_; }
  bool isClosable() const { return closable_; }
  int getChestKind() const { return chestKind_; }

  // Host hooks.
  void refreshPanel();
  void refreshByShowFalse();
  void onTouch(const WidgetRef& widget, int eventType);
  bool onScreenTouch(int eventType);

 private:
  void layOutCard(int index);
  void fly(int index, bool isNew);
  void leaveChest(int index);
  void land(int index);
  void swellNewCard(int index);
  void startChest();
  void bounceChest();
  void stopReveal();
  void openChest();
  void clearEffects();

  PanelRef panel_;
  WidgetRef chest_;
  WidgetRef effectNode_;  // the screen's own effects, over the cards
  std::array<WidgetRef, kSlotCount> slots_{};
  float bodyScale_ = 1;
  Point boxPos_{};  // the chest as laid out

  int chestKind_ = 0;
  std::vector<T_RewardInfo> rewards_;
  bool resultMode_ = true;
  int cardCount_ = 0;
  bool closable_ = false;
  int nextOpening_ = 1;  // the card the chest opens for next
  std::optional<Scheduler::TimerId> revealTimer_;  // starts the chest's bounces
  std::function<void()> endCallback_;
};

GetRewardPanel& GetRewardPanel_getModule();
