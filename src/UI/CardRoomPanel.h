#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "host/HostConstants.h"
#include "host/Panels.h"
#include "src/Enum.h"
#include "src/Runtime/ModuleTable.h"

// The card room, the deck editor: the catalogue's cards under a filter in rows of three, the
// current deck's slots with their average mana cost, the deck buttons and the deck's hero. Edits
// change the deck model at once; the server hears of them when the room is hidden: every deck
// changed while it was shown, then the current deck index if it changed.
class CardRoomPanel final : public Module {
 public:
  enum Filter { All = 1, Own = 2, NoOwn = 3 };
  static constexpr int kCardsPerRow = 3;

  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }

  // Shown by the host (inPlace false), or repainted in place after a card level-up.
  void refreshPanel(bool inPlace);
  void refreshByShowFalse();
  void touchCallback(const WidgetRef& widget, int eventType);
  void refreshCell(int row);
  // The deck area's touch observer: sees every touch while the room is shown.
  void observeTouch(int eventType, Point scene);
  // The hero list picked a hero for the current deck, or revived it.
  void refreshHeroInfo();
  void refreshHeroCard();

  void setCardShowType(Filter filter, bool forced, std::optional<bool> reset = {});
  void setCurFormationIdx(int index, bool forced = false);
  void refreshMenuBtnInfo();
  void refreshManaCost();
  void refreshFormationCard();
  void setFormationWaitPanelShow(bool on);

  Filter filter() const { return filter_; }
  const std::vector<int64_t>& cards() const { return list_; }
  bool isChanged(int deck) const { return changed_[static_cast<size_t>(deck - 1)]; }

 private:
  void lookUpWidgets();
  void fetchList();
  void paintRow(int row, bool inPlace);
  void refreshCurCell();
  void setCurCardIdx(const WidgetRef& button);
  void useSelectedCard();
  void replaceSlot(int slot);
  void delNewIconInfo(int64_t key);
  void showPopup(bool shown) { popup_->setVisible(shown); }
  bool replaceMode() const { return moveButton_->isVisible(); }
  void formationCardAction(bool on);
  void markChanged() { changed_[static_cast<size_t>(current() - 1)] = true; }
  int current() const;
  void openCardDetail(int kind, int id);
  void cardButtonEnded(const WidgetRef& button);

  PanelRef panel_;
  WidgetRef listView_, popup_, popupCard_, btnInfo_, btnInfoTitle_, deckArea_, manaCost_, moveButton_;
  std::array<WidgetRef, m_FormationCardNum> slotCards_{}, slotFrames_{};
  std::array<WidgetRef, MAX_FORMATION_NUM> deckButtons_{}, deckMarks_{};
  std::array<WidgetRef, 2> tabs_{};
  WidgetRef heroButton_;
  std::map<int64_t, WidgetRef> cardBtnTable_;  // card key to the list button showing it

  Filter filter_ = All;
  std::vector<int64_t> list_;
  std::array<bool, MAX_FORMATION_NUM> changed_{};
  int rememberedIdx_ = 1;
  int64_t selected_ = 0;
  bool replaceCancelled_ = false, popupButtonHeld_ = false, beganInPopup_ = false;
  bool swallowEnd_ = false, tutorialActed_ = false;
  bool inPlacePaint_ = false;  // rows painted now are repainted in place
  Point touchStart_{};
};

CardRoomPanel& CardRoomPanel_getModule();
// The card detail's repaint after a level-up; nothing before the room was built.
void CardRoomPanel_RefreshPanel(bool inPlace);
