#pragma once

#include <string>

#include "host/Panels.h"
#include "src/Enum.h"
#include "src/Runtime/ModuleTable.h"

// The rank screen: one page at a time of a rank list of the rank model. Tabs choose the list
// (players by trophies, guilds, players by combat power; the combat tab is offered hidden) and
// two buttons the range (own server, all servers). The tab, the range and the page of each list
// are kept between openings; the model's pages are dropped at each opening and fetched again.
// A row of the local player list opens the player popup, one of the local guild list that
// guild's information over the lists.
class RankPanel final : public Module {
 public:
  static constexpr const char* kPath = "src/UI/Rank/RankPanel";

  // Builds the screen: cell callbacks, tab and range tags, the combat tab hidden.
  bool initialise() override;
  void defineGlobals() override;

  // Showing drops the rank model's stored pages first.
  void show(bool visible);
  void close() { panel_->close(); }
  bool isShow() const { return panel_->isVisible(); }

  // The rank model stored a page: drawn when it is the page shown, and taken as the page shown
  // when the shown list waits for the player's own page.
  void callRefresh(int objectType, int rangeType, int page);
  // Shows (or hides) the lists and the paging; showing them hides the guild screens that were
  // opened over them.
  void setRandInfoShow(bool visible);
  bool isRandInfoShow() const { return info_->isVisible(); }

  // The page of the current list; -1 while its own page is asked for.
  int getCurPage() const;
  void setCurPage(int page, bool redraw = true);
  int getCurObjectType() const { return objectType_; }
  int getCurRangeType() const { return rangeType_; }
  void setCurObjectType(int objectType);
  void setCurRangeType(int rangeType);
  void refreshObjectTypeBtn();
  void refreshRangeTypeBtn();
  void refreshCurShowView();
  void refreshPageShow();
  void refreshRankSelf();

  // RankPanel_RefreshPanel: the current page, or a request for it.
  void onRefresh();
  void refreshGuildCell(int cellIndex);
  void refreshPlayerCell(int cellIndex, bool combat);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  // The current pages of the six lists.
  struct Pages {
    int playerLocal = 0, playerWorld = 0, GuildLocal = 0, GuildWorld = 0, combatLocal = 0, combatWorld = 0;
  };
  const int* pageOf(int objectType, int rangeType) const;
  int* pageOf(int objectType, int rangeType);
  WidgetRef listOf(int objectType) const;
  void page(const std::string& button);
  void openRow(const WidgetRef& row);

  PanelRef panel_;
  WidgetRef ourRank_, goOur_, info_, pageBar_, pageLabel_, guildList_, playerList_, combatList_;
  WidgetRef tabs_[3], ranges_[2];
  int objectType_ = RankObjectType::Player, rangeType_ = RankRangeType::Local;
  Pages pages_;
};

RankPanel& RankPanel_getModule();
