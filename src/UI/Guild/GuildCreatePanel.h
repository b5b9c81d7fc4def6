#pragma once

#include <cstdint>

#include "src/Enum.h"
#include "src/UI/Guild/GuildChildPanel.h"

// The guild frame's child that founds a guild: name, announcement, join rule, medal limit and
// emblem, at the founding price. The choices stay until the return to login.
class GuildCreatePanel final : public GuildChildPanel {
 public:
  static constexpr const char* kPath = "src/UI/Guild/GuildCreatePanel";

  // Creates the panel, follows the player's gold, draws the choices and the price.
  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) override { panel_->show(visible); }
  void close() override { panel_->close(); }

  // Draws the emblem chosen; the one already chosen does nothing.
  void refreshGuildIcon(uint32_t iconId);
  void refreshJoinTypeShow();
  void refreshNeedMedalNumShow();
  // The price, red while the player's gold is short of it.
  void refreshGold();

  void onTouch(const WidgetRef& widget, int eventType);

  int joinType() const { return joinType_; }
  int medalLimit() const { return medalLimit_; }
  uint32_t iconId() const { return iconId_; }

 private:
  PanelRef panel_;
  WidgetRef name_, announcement_, rule_, medalLimitLabel_, icon_, price_;
  int joinType_ = GuildJoinType::AllowAnyPerson;
  int medalLimit_ = 0;
  uint32_t iconId_ = 10101;
};

GuildCreatePanel& GuildCreatePanel_getModule();
