#pragma once

#include <map>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The hero list: every hero of the catalogue with its state and the action that fits it —
// buying a hero not owned, reviving a dead one at once for gold, picking an owned, living,
// free hero as the current deck's hero. Opened from the deck editor (state Formation) a pick
// only tells the editor; opened from anywhere else (LookInfo) a pick sends the deck at once.
class ChooseHeroPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void setPanelState(int state) { panelState_ = state; }  // a HeroPanelState
  int panelState() const { return panelState_; }
  void show(bool visible);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }

  // Forgets the painted rows and paints the list anew.
  void refreshPanel();
  void refreshAllHeroInfo();
  // Paints row cellIndex + 1 of the hero list.
  void refreshCell(int cellIndex);
  // Countdowns of dead rows; repaints rows whose death or levelling has ended.
  void update();

  void reviveBtnEvent(int heroId);
  void buyHero(int heroId);
  void buyImmHero(int heroId);
  void requestHeroReviveImm(int heroId);

  void onTouch(const WidgetRef& widget, int eventType);
  void onMessage(int msgId, const Message& message);

  // The HeroState each painted row (from 1) was painted in.
  const std::map<int, int>& rowStates() const { return rowStates_; }

 private:
  void paintRevive(const WidgetRef& button, int heroId);
  void paintPrice(const WidgetRef& button, int heroId);
  void buy(int heroId);
  void pick(int heroId);
  void repaintRecordedRows();

  PanelRef panel_;
  WidgetRef list_;
  int panelState_ = 0;
  std::map<int, int> rowStates_;
  int deadLabelPhase_ = 0;  // 0, 1 or 2: the dead label cycles through three texts
};

ChooseHeroPanel& ChooseHeroPanel_getModule();
