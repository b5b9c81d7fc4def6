#pragma once

#include <cstdint>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The mail reading screen: sender, title, text, the attachments as reward cards, and a take
// button. A mail not yet fetched opens once its full text arrives.
class EmailInfoPanel final : public Module {
 public:
  // A reward card's tag: reward type × kRewardTagBase + id.
  static constexpr int kRewardTagBase = 100000;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  bool isVisible() const { return panel_->isVisible(); }

  // Opens (or hides) a mail; also what the mailbox calls when a full mail arrives.
  void showEmailDetail(bool visible, uint32_t index);
  // Fills the screen from the cached full mail shown.
  void refreshEmailIfo();
  void refreshRewardCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);
  uint32_t getCurrentMailIndex() const { return currentMailIndex; }

 private:
  PanelRef panel_;
  WidgetRef sender_, title_, content_, takeButton_, rewards_;
  uint32_t currentMailIndex = 0;
};

EmailInfoPanel& EmailInfoPanel_getModule();
