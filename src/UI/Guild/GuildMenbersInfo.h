#pragma once

#include <cstdint>
#include <string>

#include "src/UI/AnswerWait.h"
#include "src/UI/Guild/GuildChildPanel.h"

// The guild member screen: one player's profile (level, guild and post, medals and battle
// statistics, deck and hero, main city and tower), an add-friend button, and for a member of
// the player's own guild the promote and demote-or-kick buttons his post allows. Every showing
// fetches the player's full record again; while it loads the profile is hidden, until the
// record or the request time-out ends.
class GuildMenbersInfo final : public GuildChildPanel {
 public:
  static constexpr const char* kPath = "src/UI/Guild/GuildMenbersInfo";

  bool initialise() override;
  void defineGlobals() override;
  // Showing is refused while no player is set.
  void show(bool visible) override;
  void close() override { panel_->close(); }
  bool isShow() const { return panel_->isVisible(); }

  // The player to show and where "returnButton" leads (GuildInfoBackPost).
  void setPlayerUserId(int64_t userId, int backTarget);
  int64_t shownUserId() const { return userId_; }
  // The full record of that player has arrived.
  void respCallFunc(int64_t userId);
  // Redraws the shown player from the cached full record.
  void refreshPlayerInfo();
  bool loading() const { return loading_.waiting(); }

  void onRefresh();
  void onHidden() { loading_.stop(); }
  void refreshCardCell(int cellIndex);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  bool mayManage() const;
  void drawBuilding(const std::string& group, int buildType, int level, int titleText);
  void drawFriendButton();

  PanelRef panel_;
  WidgetRef info_, cards_, hero_, promote_, out_, friend_;
  int64_t userId_ = 0;
  int backTarget_ = 0;
  AnswerWait loading_;
};

GuildMenbersInfo& GuildMenbersInfo_getModule();
