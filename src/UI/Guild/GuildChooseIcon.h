#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The emblem picker: every emblem, eight to a list row; the one tapped goes to the create
// screen (a player in no guild) or to the settings.
class GuildChooseIcon final : public Module {
 public:
  static constexpr const char* kPath = "src/UI/Guild/GuildChooseIcon";
  static constexpr int kIconsPerCell = 8;

  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  // Sets the list's rows from the number of emblems.
  void refreshGuildIconNum();

  void refreshCell(int cellIndex);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
  WidgetRef list_;
};

GuildChooseIcon& GuildChooseIcon_getModule();
