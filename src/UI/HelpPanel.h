#pragma once

#include <vector>

#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// One way to grow stronger or to get a resource, as the help screen explains it.
struct HelpEntry {
  int Title{};    // text ids of the title and the description
  int Content{};
  const char* Icon = "";  // image name in icon/help/, without ".png"
  int ControlType{};      // 1: the go button waits for a player level
  int ControlLvl{};       // the level from which the go button is enabled
  int ControlResume{};    // text id of the condition note (formatted with ControlLvl); 0: none
  int WantToGo{};         // target kind (S_WantToGo); 0: no go button
  int WantToId{};
  int WantToSubId = -1;   // -1: none
};

// One topic of the help screen: its title's text id and its entries in order.
struct HelpTopic {
  int Key{};
  std::vector<HelpEntry> Info;
};

// The help screen's six topics, in the order shown.
const std::vector<HelpTopic>& helpKeyInfos();

// Navigation to a place of the game by target (kind of S_WantToGo, id, sub-id, level, reserve,
// from-home), used by the help screen, the main task and the vitality screen; and the help screen
// itself (panel "HelpPanel"): the topic list and the entries of the selected topic, each with its
// go button.
class HelpPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // Opens a target. False when refused with a red toast: a level above 1 and above the player's,
  // an upgrading building (CityUp), the arena still locked (PVP). A kind it does not know opens
  // nothing and answers true. A subId of -1 leaves the city view where it is; reserve is not read.
  bool wantToGoUI(int kind, int id, int subId, int level, int reserve, int fromHome);
  // The target of a static task record (`gotoType`, `gotoID`, `gotoPercent`, `playerLvl`,
  // `gotoReserve`); a missing `gotoPercent` scrolls nothing, a missing `gotoID` reads as 0.
  bool wantToGoTask(const StaticRecord& task, int fromHome);

  // The topic list's cells, once at the end of loading.
  void initHelpKeyInfos();
  void show(bool on);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }
  // The selected topic, from 0; -1 before the first selection.
  int selectedTopic() const { return selected_; }

  void refreshPanel();
  void touchCallback(const WidgetRef& widget, int eventType);
  void keyInfosRefreshCell(int index);
  void contentInfoRefreshCell(int index);

 private:
  void selectTopic(int topic);
  void goToWorldMap(int id);
  // Scrolls the city view to subId percent, unless subId is -1.
  static void scrollCity(int subId);

  PanelRef panel_;
  WidgetRef topicList_, entryList_;
  int selected_ = -1;
};

HelpPanel& HelpPanel_getModule();
