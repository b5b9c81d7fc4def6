#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/TextFormat.h"
#include "src/UI/DialogAction.h"
#include "src/UI/ResourceCost.h"

// The dialog that asks the player to pay before an action goes ahead: a title, a text with the
// price or what is missing, a confirm button carrying the price with its currency icon, and a
// close button. Each mode works out its price: missing resources and waiting time are turned
// into diamonds by the host's price table. The confirm button runs the action the mode stored,
// with the mode's parameter.
//
// A price the player's diamonds do not cover shows red. In the upgrade and fill-in modes that
// only warns (the server judges the request); a resource cost whose conversion the player
// cannot pay has its confirm button only say so.
class PopupWindowPanel final : public Module {
 public:
  // The layout states, played as the layout's named animations.
  static constexpr const char* stateNone = "text";
  static constexpr const char* stateResource = "haveIcon";
  static constexpr const char* stateIcon = "item";
  static constexpr int kItemSlots = 4;

  bool initialise() override;
  void defineGlobals() override;

  // Text only: the text of `textId` filled with `args`.
  template <class... Args>
  void showWithoutDiamond(int titleId, int textId, std::function<void()> action,
                          const Args&... args) {
    showWithoutDiamondArgs(titleId, textId, std::move(action), {toFormatArg(args)...});
  }
  void showWithoutDiamondArgs(int titleId, int textId, std::function<void()> action,
                              const std::vector<FormatArg>& args);
  // A diamond price: the text of `textId` filled with it.
  void showCommon(int titleId, int textId, int price, std::function<void()> action);
  // The paid fill-in of a missed sign-in day. `fillInfo` (a T_CostInfo) is the day's own
  // price; without one the price follows the fill-ins made this month.
  void showBySignFillType(const DialogParam& fillInfo, int day, std::function<void()> action);
  // A resource cost; what the player lacks of it is priced in diamonds. A diamond cost the
  // player cannot pay shows only a notice. `kind` is not read.
  void showByCostType(int kind, DialogParam parameter, ResourceCost cost, DialogAction action,
                      int titleId, int textId, int shortfallTextId);
  // The upgrade of a building (UpgradeType::buildingLvlUp, objectId the building id) or a card
  // (UpgradeType::cardLvlUp, objectId the card id of kind cardType), plain or instant. An
  // upgrade that needs no payment is asked for at once, without the dialog; with showDialog
  // false the stored action runs at once and the dialog stays hidden.
  void showByUpgradeType(int kind, int objectId, bool instant, int cardType = 0,
                         bool showDialog = true);

  // Hiding clears the stored action; the shortfall row is hidden either way.
  void show(bool visible);
  void showByState(const std::string& state);
  void setTitle(const std::string& text);
  void setContent(const std::string& text);
  void setConfirmButtonText(const std::string& text);
  void registerConfirmCallback(DialogAction action);
  void close();
  // The item row: up to four entries, centred on the row; none (absent) changes nothing.
  void setItems(const std::optional<std::vector<ResourceCost>>& items);
  PanelRef getPanelObject() const { return panel_; }

  const LackTable& getBuildingUpgradeLackResource(int buildingId);
  const LackTable& getSoldierUpgradeLackResource(int cardType, int cardId);

  void diamondIsNotEnough() const;
  void resIsNotEnough() const;

  void onTouch(const WidgetRef& widget, int eventType);

 private:
  struct UpgradeCase;
  UpgradeCase buildingCase(int buildingId, bool instant, bool isShort, int price) const;
  UpgradeCase cardCase(int cardType, int cardId, bool instant, bool isShort, int price) const;
  // Diamonds for everything in the shortfall table.
  int lackPrice() const;
  // The price on the confirm button; a diamond price the player cannot pay shows red.
  void setPrice(int price, const std::string& icon, bool inDiamonds);
  void fillResourceRow(const std::vector<std::pair<int, int>>& entries);
  void clearResourceRow();
  void storeConfirm(DialogAction action) { confirmAction_ = std::move(action); }

  PanelRef panel_;
  WidgetRef title_, info_, confirmButton_, priceLabel_, priceIcon_, resourceNode_, itemLayout_;
  float itemRowWidth_ = 0, slotWidth_ = 0;
  Point firstSlot_;
  DialogAction confirmAction_;
  DialogParam confirmParam_;
  LackTable lack_;
};

PopupWindowPanel& PopupWindowPanel_getModule();
