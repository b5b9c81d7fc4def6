#pragma once

#include <array>
#include <optional>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The home screen's top bar, over the city and the world map: name, level, experience with its
// bar, honour, combat power, the five resource counters and the main-task button. Counters roll
// to a new value instead of jumping, and each can be held at its old value while reward coins
// fly to it; the coin that lands first releases and rolls it.
class MainHomePanel final : public Module {
 public:
  // The main-task button's look.
  static constexpr int kTaskFinished = 1, kTaskDoing = 2;
  enum Counter { Dust, Gold, Wood, BlackWater, Credit, kCounterCount };

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  bool isShown() const;

  // Holds: while a counter's flag is false its refreshes are ignored; allowing it again does
  // not refresh by itself.
  void isRefreshDust(bool allowed) { counters_[Dust].allowed = allowed; }
  void isRefreshGold(bool allowed) { counters_[Gold].allowed = allowed; }
  void isRefreshWood(bool allowed) { counters_[Wood].allowed = allowed; }
  void isRefreshBlackWater(bool allowed) { counters_[BlackWater].allowed = allowed; }
  void isRefreshCredit(bool allowed) { counters_[Credit].allowed = allowed; }
  // All five resource flags (not the experience one).
  void setRefreshResInfo(bool allowed);
  // false skips exactly the next experience refresh: every refresh sets it back to true.
  void isRefreshExp(bool allowed) { expAllowed_ = allowed; }
  bool expRefreshAllowed() const { return expAllowed_; }
  bool counterAllowed(Counter counter) const { return counters_[counter].allowed; }
  // True while none of the five counters is held.
  bool countersAllowed() const;

  // Fly targets of the reward coins.
  WidgetRef getLvButtonCtrl() const { return lvButton_; }
  WidgetRef getDustButtonCtrl() const { return icons_[Dust]; }
  WidgetRef getGoldButtonCtrl() const { return icons_[Gold]; }
  WidgetRef getWoodButtonCtrl() const { return icons_[Wood]; }
  WidgetRef getBalckWaterButtonCtrl() const { return icons_[BlackWater]; }
  WidgetRef getDiamondIconCtrl() const { return icons_[Credit]; }

  void playPlayerExpUpEffect();
  // The main-task button shows from the MainTask unlock level on.
  void isMainTaskOpen(int level);

  // Host callbacks.
  void refreshPanel();
  void update();
  void touchCallback(const WidgetRef& widget, int eventType);

  void refreshUserNameText();
  void refreshLevelText();
  void refreshHonorText();
  void refreshExpText();
  void refreshCombatText();
  void refreshCounter(Counter counter);

  int mainTaskState() const { return mainTaskState_; }

 private:
  struct RollingLabel {
    WidgetRef label;
    Point rest;
    bool allowed = true;
  };

  void bob(const WidgetRef& node, Point rest);
  void settle(const WidgetRef& node, Point rest);
  void drawExp(int need);
  void rollExpTick();
  int expNeed() const;
  void removeMainTaskEffects();

  PanelRef panel_;
  WidgetRef honorText_, combatText_, imageExp_, expBar_, lvButton_, levelText_, expText_, userName_;
  WidgetRef panelBright_, taskGo_, nodeBright_, taskName_, taskIcon_, taskEffect_;
  std::array<RollingLabel, kCounterCount> counters_{};
  std::array<WidgetRef, kCounterCount> icons_{};
  Point expRest_{};
  int shownExp_ = -1;
  int expTarget_ = 0;
  int expStep_ = 0;
  bool expAllowed_ = true;
  long long lastCombat_ = 0;
  int mainTaskState_ = kTaskDoing;
  // The main task the row was last drawn for, in which language, and whether it was finished.
  struct DrawnTask {
    int taskId{};
    int language{};
    bool finished{};
    friend bool operator==(const DrawnTask&, const DrawnTask&) = default;
  };
  std::optional<DrawnTask> drawnTask_;
  bool brightMade_ = false;
  WidgetRef doingEffect_;
};

MainHomePanel& MainHomePanel_getModule();
