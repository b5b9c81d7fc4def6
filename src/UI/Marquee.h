#pragma once

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// A strip that shows the text of a server notice. Its panel is built as soon as the module is
// loaded; nothing binds its handler to the notice message.
class Marquee final : public Module {
 public:
  void defineGlobals() override;
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  void onNotice(int messageId, const Message& message);

 private:
  PanelRef panel_;
  WidgetRef label_;
};

Marquee& Marquee_getModule();
