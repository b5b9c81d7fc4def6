#pragma once

#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The ask-for-cards popup: the player's Common and Rare cards, eight to a page, each with its
// level and the copies held against those its next level needs, and how many copies of each
// quality he may ask for. Tapping a card asks for confirmation, then asks the guild through the
// card aid model.
class GuildSendCard final : public Module {
 public:
  static constexpr int kCardsPerPage = 8;

  struct Entry {
    int cardId{};
    int cardType{};
  };

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  // Asks the guild for the card at `index` (from 1) of cardData.
  void requestGuildGivingAid(int index) const;

  // Host callbacks.
  void refreshPanel();
  void refreshCardCell(int page);                   // from 0
  void pageViewNumChange(int page, int pageCount);  // page from 1
  void touchCallback(const WidgetRef& widget, int eventType);

  // The cards that can be asked for, in catalogue order; rebuilt at every show.
  void refreshCardOwned();
  std::vector<Entry> cardData;

 private:
  void paintCard(const WidgetRef& button, const Entry& card) const;
  void askFor(int index) const;

  PanelRef panel_;
  WidgetRef nextButton_, returnButton_, pageView_, tips_;
};

GuildSendCard& GuildSendCard_getModule();
