#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The battle loading screen (panel "BattleLoadingPanel"). Showing it loads the battle of the
// host's set-up in fourteen weighted steps, one call a frame; then it synchronises the start
// with the server (online battles wait for the loading-over answer until the server time
// plus 30 s, after which the local AI plays the other side) and starts the battle: the world
// finished, the pre-placed units spawned, the intro named and shown. Every battle, live or
// replay, passes through here.
class BattleLoadingPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool flag);
  void close();
  // Any of the three loading-over answers ends the wait; their content is not read.
  void netCallback(int msgId, const Message& message);
  // Per frame while shown: the deadline of the wait.
  void update(float dt);

  bool isWaiting() const { return waitDestTime_.has_value(); }
  std::optional<int64_t> waitDestTime() const { return waitDestTime_; }

  static constexpr int kStartWaitSeconds = 30;

 private:
  void registerLoadSteps();
  void synchroniseStart();
  void startWaiting();
  void startBattle();

  PanelRef panel_;
  WidgetRef bar_, percentText_, effect_, tipText_, backdrop_;
  std::optional<int64_t> waitDestTime_;  // server time; none while no wait is pending
  size_t nextTestModule_ = 0;
};

BattleLoadingPanel& BattleLoadingPanel_getModule();
