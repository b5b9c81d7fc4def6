#pragma once

#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The settings screen: resource version and user id, the music, sound and building-name
// switches, help, gift codes, account binding, the web links, the server notice and logging out.
// Which buttons it offers and the logout label are decided when it is built; the switches are
// shown afresh on every showing.
class SettingPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible);
  void close();

  // What the host calls by name (SettingPanel_RefreshPanel, SettingPanel_TouchCallback,
  // SettingPanel_ButtonCallback, the logout button's own callback).
  void refreshPanel();
  void touchCallback(const WidgetRef& widget, int eventType);
  void buttonCallback(const WidgetRef& widget, int eventType);

  // On Android, the phone side's answer whether the channel has its own account manager ("1").
  std::string isOpenManager;

 private:
  static void showToggle(const WidgetRef& toggle, bool on);
  void logout();

  PanelRef panel_;
  WidgetRef musicButton_, soundButton_, buildNameButton_;
};

SettingPanel& SettingPanel_getModule();

