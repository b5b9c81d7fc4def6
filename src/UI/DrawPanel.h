#pragma once

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Runtime/ModuleTable.h"

// The draw screen: one or ten draws paid with items or with diamonds, and their result as one
// or ten reward icons, with buttons to confirm or to draw the same kind again.
//
// The chest model owns the draw answer: while the screen is shown it asks the model for the
// answers, and its requests tell the model that the draw on its way is not the model's, so the
// answers free no chest slot and open no chest reveal.
class DrawPanel final : public Module {
 public:
  static constexpr int drawTypePropsOne = 1;
  static constexpr int drawTypePropsTen = 2;
  static constexpr int drawTypeDiamondOne = 3;
  static constexpr int drawTypeDiamondTen = 4;
  static constexpr int kIconCount = 10;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }
  void requestDraw(int kind);
  void showDrowResult(const Msg_Resp_Draw& reply);

  // Host hooks.
  void refreshPanel();
  void onTouch(const WidgetRef& widget, int eventType);
  void onMessage(int msgId, const Message& message);

  int lastDrawType = 0;

 private:
  PanelRef panel_;
  WidgetRef overLayout_, oneOverLayout_, tenOverLayout_;
};

DrawPanel& DrawPanel_getModule();
