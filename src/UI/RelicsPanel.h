#pragma once

#include <array>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The start screen of a relic exploration (panel "RelicsPanel"): the site's rewards, the
// explorers and gold it takes, how long it lasts, and the explore button. The caller names the
// relic kind and the site's world, then shows it; a started exploration moves on to the
// exploration screen.
class RelicsPanel final : public Module {
 public:
  static constexpr int kRewardPictures = 4;

  bool initialise() override;
  void defineGlobals() override;

  void setRelicId(int kind) { relicId = kind; }
  void setWorldId(int world) { worldId = world; }
  void show(bool on);
  void close();
  // Refused with a toast while explorers (checked first) or gold are short.
  void requestExplore();

  void refreshPanel();
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  int relicId = 0;
  int worldId = 0;
  bool isPeopleEnough = true;
  bool isResourceEnough = true;

 private:
  PanelRef panel_;
  WidgetRef name_, people_, gold_, duration_;
  std::array<WidgetRef, kRewardPictures> rewardSprite_;
};

RelicsPanel& RelicsPanel_getModule();
