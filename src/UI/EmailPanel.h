#pragma once

#include <functional>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The mail list: one row per mail with its sender, title, age and new mark, buttons to open,
// take or delete it, and two for every mail (take all, delete all). It redraws whenever the
// mailbox changes, and with it the home screen's mail badges.
class EmailPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  bool isVisible() const { return panel_->isVisible(); }

  // Redraws the list and the home screen's mail badges.
  void refreshEmailList();
  // The row of the mail at position index + 1 (EmailPanel_RefreshEmailCell).
  void refreshEmailCell(int index);
  void refreshPanel();
  void touchCallback(const WidgetRef& widget, int eventType);

 private:
  void selectMailTab();
  // Deletes the mails, asking first while one of them has attachments not yet taken.
  void confirmDelete(bool anyUntaken, std::function<void()> remove);

  PanelRef panel_;
  WidgetRef tabButton_, list_;
  WidgetRef curBtnTab, curPanel;
};

EmailPanel& EmailPanel_getModule();
