#pragma once

#include <string>

#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/Enum.h"
#include "src/Runtime/ModuleTable.h"

// The arena chest screen: one arena slot's chest, its contents, and the one action its state
// allows: start unlocking (CD), open now for diamonds or keys (Doing, NoDoing), open for nothing
// (Open). Every change of the player's diamonds redraws it.
class OpenBoxSpeed final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // A chest's unlock time in hours as the chest screens show it, with its fraction when not
  // whole: 5400 s is "1.5".
  static std::string unlockHoursText(long long seconds);

  void setCurSelBoxIdx(int slot) { selectedSlot_ = slot; }
  void show(bool visible);
  void close();

  // Host hooks.
  void refreshPanel();
  void update(float dt);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  void refreshBoxInfo();
  // The open-now price and the keys of the section shown, coloured by what the player holds.
  void refreshPrice(const WidgetRef& section, bool full);
  void refreshKeyButton(const WidgetRef& section, const StaticRecord& record);
  void openNow(bool full);
  void openWithKeys();
  StaticRecordPtr selectedRecord() const;

  PanelRef panel_;
  WidgetRef info_;
  int selectedSlot_ = 0;
  int shownState_ = TreasureState::None;
};

OpenBoxSpeed& OpenBoxSpeed_getModule();
