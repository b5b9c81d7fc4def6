#pragma once

#include <string>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The guild creation popup of the earlier guild screens: a name and a button. It sends the
// name as it stands; the create answer comes from the guild model while the popup is open or
// its own request waits for an answer, so closing the popup early still shows the outcome.
class CreateGuildPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  void requestCreateGuild(const std::string& name) const;

  // Host callbacks.
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

 private:
  void refreshReceiving() const;

  PanelRef panel_;
  bool visible_ = false;
  AnswerWait createWait_;
};

CreateGuildPanel& CreateGuildPanel_getModule();
