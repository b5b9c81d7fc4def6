#pragma once

#include <cstdint>

#include "src/Enum.h"
#include "src/UI/Guild/GuildChildPanel.h"

// The guild frame's settings child: the own guild's announcement, join rule (open or closed)
// and medal limit, saved through the guild model. Each showing reads the cached record again.
class GuildSetting final : public GuildChildPanel {
 public:
  static constexpr const char* kPath = "src/UI/Guild/GuildSetting";

  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) override { panel_->show(visible); }
  void close() override { panel_->close(); }

  // Draws an emblem; no request changes a guild's emblem.
  void refreshGuildIcon(uint32_t iconId);
  void refreshJoinTypeShow();
  void refreshNeedMedalNumShow();

  void onRefresh();
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  void save();

  PanelRef panel_;
  WidgetRef name_, announcement_, rule_, medalLimitLabel_, icon_;
  int joinType_ = GuildJoinType::AllowAnyPerson;
  int medalLimit_ = 0;
  uint32_t iconId_ = 0;
};

GuildSetting& GuildSetting_getModule();
