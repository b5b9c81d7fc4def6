#pragma once

#include <optional>
#include <vector>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The arena list (panel "ArenaInfoPanel"): one page per arena level with its name, the trophies
// it needs, its frame and the cards it unlocks (locked ones marked), paging buttons, a page
// counter, and per page a help button that opens the level's rewards.
class ArenaInfoPanel final : public Module {
 public:
  // Row 1's resting height when the arena's cards all fit in it.
  static constexpr float kSingleRowY = 145;

  bool initialise() override;
  void defineGlobals() override;

  // Shows or hides the list, turning to the page of the arena level (from 1).
  void showArenaLv(bool on, int arenaLevel);
  void show(bool on);
  void close();

  void refreshArenaCell(int index);
  void pageViewNumChange(int current, int total);
  void touchCallback(const WidgetRef& widget, int eventType);

  int maxPage = 0;

 private:
  // Fills the buttons of a row with the cards from `first`; the number of buttons it has.
  int fillRow(const WidgetRef& row, const std::vector<struct CardId>& cards, int first);

  PanelRef panel_;
  WidgetRef pages_, pageNum_, lastButton_, nextButton_;
  std::vector<int> arenaLevels_;
  std::optional<float> firstRowY_;  // taken at the first page refreshed
};

ArenaInfoPanel& ArenaInfoPanel_getModule();
