#pragma once

#include <optional>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

inline constexpr int tabStateCard = 1;
inline constexpr int tabStateTotem = 2;

// The older line-up editor: the eight slots of one of the catalogue's per-type line-ups on the
// left, the cards outside it in rows of four on the right. A list card is chosen, its use button
// pressed, and a slot tapped: the slot takes the card, the line-up model takes it, and the
// one-slot change goes to the server under the line-up's own id. The city opens it on the camp's
// formation button.
class BattleChosePanel final : public Module {
 public:
  static constexpr int kSlots = 8;
  static constexpr int kCardsPerRow = 4;
  static constexpr int kCardNumText = 30017;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close() { panel_->close(); }
  bool isShown() const { return panel_ && panel_->isVisible(); }
  // Deffence hides the fight button, Attack shows it, Reserve leaves it as it is.
  void setFormationType(int type);
  void setWorldId(int id) { worldId = id; }
  void setDungeonId(int id) { dungeonId = id; }
  // The fight button: hides the confirm dialog and asks the island pop-up for the battle set
  // here; with none set the pop-up sends nothing.
  void switchToBattlePanel();

  void setTabSelected(int tab, bool force = false);
  void selectRightCard(const WidgetRef& button);
  void unselectRightCard();
  void selectLeftCard(const WidgetRef& slot);
  void unselectLeftCard();
  void prepareUseCard(const WidgetRef& useButton);
  void useCard(const WidgetRef& slot, int slotNumber);
  void initialLeftCard(const WidgetRef& slot, int kind, int id);
  void restoreRightPanel();
  void showCardProperty(int kind, int id);
  void refreshProperty();
  // The line-up model takes the card first; only a card it took is painted and sent.
  bool requestCardBattle(int slotNumber, int kind, int id, int oldKind, int oldId);

  void refreshPanel();
  void refreshCell(int row);
  void onTouch(const WidgetRef& widget, int eventType);

  std::optional<int> formationType;
  std::optional<int> worldId;
  int dungeonId = 0;
  int currentTabState = tabStateCard;
  int prepareCardId = 0;  // list tag of the card being placed; 0 when none

 private:
  WidgetRef slot(int number) const;
  WidgetRef left(const char* path) const;
  WidgetRef right(const char* path) const;
  // Places the frame over `target` (a widget anywhere in the panel), one z-order below it.
  void placeFrame(const WidgetRef& frame, const WidgetRef& target);
  void paintCard(const WidgetRef& button, int kind, int id, int tag, bool bright, int level, int cost);

  PanelRef panel_;
  WidgetRef currentSelectedRightButton;
  WidgetRef prepareCardButton;
};

BattleChosePanel& BattleChosePanel_getModule();
