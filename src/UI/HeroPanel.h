#pragma once

#include <optional>
#include <vector>

#include "host/HostRecords.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The older hero shop: a shop tab of the heroes to buy and an owned tab of the held ones, each
// led by the heroes that are free this week, four to a row. It keeps the week-free records.
class HeroPanel final : public Module {
 public:
  static constexpr int kShopTab = 1, kOwnedTab = 2;
  static constexpr int kColumns = 4;
  static constexpr int kFeaturedFreeHeroes = 4;  // the free heroes a tab leads with
  static constexpr int kSkillButtons = 3;
  using WeekRecord = MSG_RESP_PLAYER_DATA_WEEKFREEHERO::Week;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShown() const { return panel_ && panel_->isVisible(); }
  void setWeekHeroInfo(std::vector<WeekRecord> records) { weekRecords_ = std::move(records); }
  // Whether an active record (its start to its end, server time) lists the hero.
  bool isFree(int heroId) const;
  // The i-th hero id (from 1) of the first active record; none without one or past its ids.
  std::optional<int> getWeekHeroByIndex(int index) const;
  int getWeekHeroNums() const;
  // Shows a tab; the tab already shown is rebuilt only when forced.
  void switchPanel(int tab, bool force = false);
  void forceRefreshPanel() { switchPanel(currentTab_, true); }
  int currentTab() const { return currentTab_; }
  const std::vector<int>& tabHeroes() const { return tabHeroes_; }

  void refreshPanel();
  void refreshCell(int row);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  const WeekRecord* firstActiveRecord() const;
  std::vector<int> weekFreeHeroes() const;
  void paintSlot(const WidgetRef& slot, int heroId);

  PanelRef panel_;
  WidgetRef list_, shopButton_, ownedButton_, highlight_, title_, powder_, diamonds_;
  std::vector<WeekRecord> weekRecords_;
  std::vector<int> tabHeroes_;
  int currentTab_ = 0;
};

HeroPanel& HeroPanel_getModule();
