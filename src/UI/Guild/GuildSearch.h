#pragma once

#include <optional>
#include <string>

#include "src/Msg/GuildMessages.h"
#include "src/UI/Guild/GuildChildPanel.h"

// The guild frame's search tab: the guilds of the player's server in ranking order, page by
// page from the rank model, or the one guild a search by name found (one row). Each showing
// fetches the ranking again from the page last shown and ends the found-guild mode.
class GuildSearch final : public GuildChildPanel {
 public:
  static constexpr const char* kPath = "src/UI/Guild/GuildSearch";
  static constexpr int kNameMaxChars = 26;

  // Creates the panel and the name input.
  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) override;
  void close() override { panel_->close(); }
  bool isShow() const { return panel_->isVisible(); }

  void setCurPage(int page);
  int curPage() const { return curPage_; }
  void refreshPageShow();
  // The rank model stored a page.
  void respCallFunc(int page);
  // The guild model found a guild by its name.
  void respSearchGuildInfo(const Msg_Guild_DB& record);
  // All base records of the found guild's members are in.
  void refreshSearchGuildInfo();
  const std::optional<Msg_Guild_DB>& foundGuild() const { return foundGuild_; }

  void onRefresh();
  // A local guild ranking answer, passed on by the rank model once it stored the page.
  void onRankAnswer();
  void refreshCell(int cellIndex);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  void refreshRankGuildCell(const WidgetRef& row, int cellIndex);
  void refreshSearchGuildCell(const WidgetRef& row);
  void drawRow(const WidgetRef& row, uint32_t icon, const std::string& name, int joinType, long long members,
               long long medals);
  void search();
  void page(const std::string& button);

  PanelRef panel_;
  WidgetRef list_, pageBar_, pageLabel_, nameInput_;
  int curPage_ = 0;
  std::string lastSearchedName_;
  std::optional<Msg_Guild_DB> foundGuild_;
};

GuildSearch& GuildSearch_getModule();
