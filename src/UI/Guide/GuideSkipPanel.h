#pragma once

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The choice offered at the end of loading to a player who has not fought the first tutorial
// battle: play the tutorial, skip its battles, or skip every step. A skip is a request; the
// server's answer sets the progress mask. While a skip waits for its answer the choices do
// nothing, and only the answer to that request acts (until the request time-out).
class GuideSkip final : public Module {
 public:
  static constexpr int kZOrder = 2998;

  bool initialise() override;  // builds the panel and binds the skip reply
  void defineGlobals() override;

  void show(bool visible);
  bool isVisible() const { return panel_ && panel_->isVisible(); }

  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

 private:
  void requestSkip(int kind);

  PanelRef panel_;
  AnswerWait skipWait_;
};

GuideSkip& GuideSkip_getModule();
