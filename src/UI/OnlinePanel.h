#pragma once

#include <string>
#include <vector>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/Runtime/ModuleTable.h"

// The online-time reward popup: the rewards of the next stage, a claim button once the time
// online is reached, else the time still needed. It has no panel of its own: it borrows the paid
// confirmation dialog's and takes that panel's callbacks while it shows. The server keeps the
// time; the popup asks for the state and claims. The state answer belongs to the login data
// store, which passes it on here.
class OnlinePanel final : public Module {
 public:
  static constexpr int onlineStateCanReceive = 1;
  static constexpr int onlineStateTimeNeed = 2;
  static constexpr int onlineStateReceivedAll = 3;
  static constexpr int onlineStateReceived = 4;

  // Takes the borrowed widgets, binds the claim answer and asks for the state answers.
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  void close();
  // One second of the countdown; at 0 the reward becomes claimable. The time left.
  long long reduceLeftTime();
  long long getOnlineRewardLeftTime() const { return onlineRewardLeftTime; }
  int getOnlineState() const { return currentOnlineState; }
  void requestOnlineRewardInfo() const;
  void requestReceiveOnlineReward() const;
  // Both redraws act only while the borrowed panel's callbacks are this popup's.
  void refreshInfo();
  void refreshButtonState();

  void refreshPanel();
  void touchCallback(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  std::string callbackPanelName = "OnlinePanel";
  std::vector<StaticReward> rewardsInfo;

 private:
  bool ownsPanel() const;
  void askForStateAnswers() const;

  PanelRef panel_;
  WidgetRef itemsLayout_, confirmText_;
  int currentOnlineState = 0;
  long long onlineRewardLeftTime = 0;
};

OnlinePanel& OnlinePanel_getModule();
