#pragma once

#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The naming screen: a new player's first name (which cannot be dismissed), or a renaming for
// the price in diamonds the host's game settings give. The server charges the price; the
// client only refuses when the player plainly cannot pay it.
class SetNamePanel final : public Module {
 public:
  static constexpr int kFirstNaming = 1;
  static constexpr int kRenaming = 2;

  bool initialise() override;  // binds the set-name reply
  void defineGlobals() override;
  void show(bool visible);
  void close();

  std::string randomName() const;
  // Sends the set-name request when the name passes isRightName.
  void requestSetName(const std::string& name);
  // Refuses, with a toast, an empty name and one of MAX_NAME bytes or more (bytes, not
  // characters: the wire field holds MAX_NAME - 1 bytes).
  bool isRightName(const std::string& name) const;

  // What the host calls by name (SetNamePanel_RefreshPanel, SetNamePanel_TouchCallback,
  // SetNamePanel_NetCallback_Raw).
  void refreshPanel();
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  int Type = kFirstNaming;  // the kind of the naming now shown

 private:
  void onSetName(const Message& message);

  PanelRef panel_;
  WidgetRef closeButton_, setNameButton_, nameField_, randomBox_, renameButton_, title_;
};

SetNamePanel& SetNamePanel_getModule();
