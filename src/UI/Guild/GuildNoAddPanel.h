#pragma once

#include "src/UI/Guild/GuildChildPanel.h"

// The guild frame's child for a player in no guild: found a guild or look for one.
class GuildNotAddPanel final : public GuildChildPanel {
 public:
  static constexpr const char* kPath = "src/UI/Guild/GuildNoAddPanel";

  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) override { panel_->show(visible); }
  void close() override { panel_->close(); }

  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
};

GuildNotAddPanel& GuildNotAddPanel_getModule();
