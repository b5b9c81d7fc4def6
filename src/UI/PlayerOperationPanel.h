#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The small popup over a tapped player in a list: his profile and, when he belongs to a guild,
// his guild. An opener may replace either button's action once.
class PlayerOperationPanel final : public Module {
 public:
  using UserAction = std::function<void(int64_t userId)>;
  using GuildAction = std::function<void(int64_t guildId)>;

  bool initialise() override;
  void defineGlobals() override;

  // Opens the popup for the user at the centre of `widget`. Without `withGuild` no guild button
  // is offered. Clears the player button's action: set one after this call.
  void showUserId(const WidgetRef& widget, int64_t userId, bool withGuild = true);
  void setPlayerInfoFunc(UserAction action) { playerAction_ = std::move(action); }
  void setGuildInfoFunc(GuildAction action) { guildAction_ = std::move(action); }
  void requestPlayerFunc();
  void requestGuildFunc();
  // Lays the popup out: one row, or two when the user's guild is known.
  void refreshPanelFunc();
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShow() const { return panel_->isVisible(); }
  int64_t curUserId() const { return curUserId_; }

  void onTouch(const WidgetRef& widget, int eventType);

 private:
  void place(const WidgetRef& widget);
  void layOut(float height, bool withGuildRow);

  PanelRef panel_;
  WidgetRef content_, operation_, playerButton_, guildButton_;
  int64_t curUserId_ = 0;
  std::optional<int64_t> guildID_;
  bool withGuild_ = true;
  static constexpr int kMostRecordRequests = 2;  // for the user shown: the first and one more
  int recordRequests_ = 0;
  UserAction playerAction_;
  GuildAction guildAction_;
};

PlayerOperationPanel& PlayerOperationPanel_getModule();
