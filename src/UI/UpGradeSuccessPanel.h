#pragma once

#include <array>
#include <optional>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The animated result of a card level-up: the card at its old level with a full count bar
// slides in, the count drains, the level turns to the new one, then up to three raised
// properties count up from the old value to the new. A tap while it runs speeds the whole
// game clock up three times (through the time-scale owner, given back at the end or on
// hiding); a tap after the end closes it, and closing flies the experience to the top bar.
class UpGradeSuccessPanel final : public Module {
 public:
  static constexpr int kRows = 3;
  static constexpr const char* kTimeScaleWriter = "UpGradeSuccessPanel";

  bool initialise() override;
  void defineGlobals() override;

  void setSelCardInfo(int kind, int id) { card_ = Card{kind, id}; }
  // Nothing when the panel already is as asked.
  void show(bool visible);
  void close();

  void refreshPanel();
  void refreshByShowFalse();
  void onPanelTouch(int eventType);

  bool done() const { return done_; }
  int raisedRows() const { return raisedRows_; }

 private:
  struct Card {
    int kind{}, id{};
  };
  struct Row {
    WidgetRef layout, icon, name, numbers, value, rise;
  };
  void reset();
  void paintAndStart();
  void placeEffects();
  void startDrain();
  void drainStep();
  void cardEffect();
  void showLvUpInfo();
  void lvUpValueJump();
  void flyExperience();
  int oldLevel() const;

  PanelRef panel_;
  WidgetRef root_, cardButton_, levelLabel_, info_, nameLabel_, typeLabel_, bar_, countLabel_;
  std::array<Row, kRows> rows_{};
  Point cardFinal_, cardStart_, infoFinal_, infoStart_;
  float nameScale_ = 1, iconScale_ = 1;

  std::optional<Card> card_;
  int raisedRows_ = 0;
  int revealedRow_ = 0;
  bool done_ = false;
  // Per raised row: the value shown while it counts up, the rise and the new value.
  std::array<double, kRows> propertyValueTable{}, propertyAddedTable{}, propertytotlaTable{};
  int drainShown_ = 0, drained_ = 0, drainStep_ = 1, drainNeed_ = 0;
  double valueStep_ = 1;
};

UpGradeSuccessPanel& UpGradeSuccessPanel_getModule();
