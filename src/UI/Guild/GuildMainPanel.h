#pragma once

#include <cstdint>
#include <vector>

#include "src/UI/AnswerWait.h"
#include "src/UI/Guild/GuildChildPanel.h"

// The guild main screen: one guild's information block above its members, with the buttons
// that fit: settings and leave for the own guild, join for an open guild while the player is in
// none, back when it was opened from a list. Every showing loads the guild again; while it
// loads the information is hidden, until the load or the request time-out ends.
class GuildMainPanel final : public GuildChildPanel {
 public:
  static constexpr const char* kPath = "src/UI/Guild/GuildMainPanel";
  // The list rows before the members: two empty ones, then the information block.
  static constexpr int kRowsBeforeMembers = 3;

  bool initialise() override;
  void defineGlobals() override;
  // Showing is refused while no guild is set.
  void show(bool visible) override;
  void close() override { panel_->close(); }
  bool isShow() const { return panel_->isVisible(); }

  // The guild to show; a back target (GuildInfoBackPost) of 0 means none.
  void setCurGuildId(int64_t guildId, int backTarget = 0);
  int64_t getCurGuildId() const { return m_curGuildId; }
  int backTarget() const { return backTarget_; }
  // The guild record and all its members' base records have arrived.
  void respCallFunc(int64_t guildId);
  bool loading() const { return loading_.waiting(); }

  void onRefresh();
  void onHidden() { loading_.stop(); }
  void refreshCell(int cellIndex);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  void sortMembers();
  void drawInfo();
  void drawButtons();
  void placeInfo(const WidgetRef& cell);
  void leave();
  // The user id of a member row, or 0.
  int64_t memberOfRow(int row) const;

  PanelRef panel_;
  WidgetRef info_, list_, returnButton_, infoBlock_;
  int64_t m_curGuildId = 0;
  int backTarget_ = 0;
  std::vector<int64_t> sortedMembers_;
  AnswerWait loading_;
};

GuildMainPanel& GuildMainPanel_getModule();
