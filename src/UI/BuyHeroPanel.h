#pragma once

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The hero purchase dialog of the hero shop: the hero's prices in diamonds and in hero powder,
// a check box for each way of paying, and the purchase request (diamonds only).
class BuyHeroPanel final : public Module {
 public:
  static constexpr int kWayNone = 0, kWayDiamonds = 1, kWayPowder = 2;

  bool initialise() override;
  void defineGlobals() override;

  void setHeroId(int id) { heroId = id; }
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShown() const { return panel_ && panel_->isVisible(); }
  // Selects the check box of the way and clears the other; none clears both.
  void setBuyWay(int way);
  void requestBuyHero();

  void refreshPanel();
  void onTouch(const WidgetRef& widget, int eventType);
  void onSelected(const WidgetRef& checkBox, int state);
  void onMessage(int msgId, const Message& message);

  int heroId = 0;
  int buyWay = kWayNone;

 private:
  PanelRef panel_;
  WidgetRef diamondBox_, powderBox_, diamondCost_, powderCost_, heroIcon_;
};

BuyHeroPanel& BuyHeroPanel_getModule();
