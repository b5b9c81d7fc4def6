#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The pause dialog of a battle (panel "BattlePause"): while it is shown the whole engine is
// paused. It switches music and sound, continues the battle, or gives it up (a defeat the
// engine ends as any other); in a replay giving up leaves for the battle report list.
class BattlePause final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  void refreshPanel();  // the dialog came into view
  void onButton(const WidgetRef& button, int event);

 private:
  void showSwitch(const WidgetRef& button, const WidgetRef& label, bool on);

  PanelRef BattlePauseObject;
  WidgetRef btnMusic, musicLabel, btnSound, soundLabel;
};

BattlePause& BattlePause_getModule();
