#pragma once

#include <array>
#include <optional>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// Display modes of the card detail.
inline constexpr int stateUpgrading = 1;  // the player's level, with the level-up part
inline constexpr int stateInfo = 2;       // likewise; the entry of every own card
inline constexpr int stateVideoInfo = 3;  // a fixed level, without the level-up part

// The card detail: title with level and name, picture, kind and quality, description and up to
// ten property rows, and for the player's own card the level-up part (gold cost, experience,
// button). It sends the card level-up, stores the answer's level in the host's card store and
// opens the level-up result. The answer is handled whether the panel is shown or not.
class SoldierInfoPanel final : public Module {
 public:
  static constexpr int kRows = 10;
  struct ShownCard {
    int cardType{};
    int cardId{};
  };

  bool initialise() override;
  void defineGlobals() override;

  void setCardTypeAndId(int cardType, int cardId) { shown_ = ShownCard{cardType, cardId}; }
  void showSoldierInfo();
  void showSoldierVideoInfo(int level);
  void showUpgradeInfo();
  // Showing also moves the card tutorial on.
  void show(bool visible);
  void showUpGrade(bool visible);
  void close();

  void refreshPanel();
  void onTouch(const WidgetRef& widget, int eventType);
  void onMessage(int msgId, const Message& message);

  // The level-up button: refuses without enough copies, asks the cost dialog without enough
  // gold, and otherwise sends the request.
  void upgradeSoldier();
  // Sends the level-up of the card shown (the cost dialog's confirm); nothing while none is.
  void requestUpgrade();
  // No instant card upgrade is offered: only a notice says so.
  void requestUpgradeIMM() const;

  const std::optional<ShownCard>& shownCard() const { return shown_; }
  int currentState() const { return currentState_; }
  int fixedLevel() const { return fixedLevel_; }
  // The experience fly-in of the level-up result starts here.
  WidgetRef expIcon() const { return expIcon_; }

 private:
  struct Row {
    WidgetRef layout, icon, name, value, added, effects;
  };
  int ownLevel() const;
  void paintRow(const Row& row, int n, int shownLevel, bool canLevelUp);
  void paintUpgradePart(int need, int have);

  PanelRef panel_;
  WidgetRef title_, card_, description_, typeBackground_, typeName_, qualityName_;
  std::array<Row, kRows> rows_{};
  WidgetRef upgradePanel_, lvUpButton_, costLabel_, expAmount_, expCaption_, expIcon_;
  std::optional<ShownCard> shown_;
  int currentState_ = stateInfo;
  int fixedLevel_ = 0;
  AnswerWait wait_;
};

SoldierInfoPanel& SoldierInfoPanel_getModule();
