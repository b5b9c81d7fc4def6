/*
 * Shows the online-time reward inside a borrowed dialog and sends its claim. A state answer
 * reaches netCallback, which stores the state, the time left and the rewards, and refreshInfo
 * draws title, items and button from them. currentOnlineState decides both the button's text and
 * what a tap on it does. Between answers reduceLeftTime moves the countdown on, and each claim
 * answer leads to a new request for the state.
 */
#include "src/UI/OnlinePanel.h"

#include <algorithm>
#include <limits>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/UI/PopupWindowPanel.h"

namespace {

constexpr const char* kPath = "src/UI/OnlinePanel";
CLIENT_MODULE(OnlinePanel, kPath);

constexpr const char* kNetCallback = "OnlinePanel_NetCallback";
constexpr int kTitleText = 30053, kAllTakenTitleText = 30054;
constexpr int kClaimText = 30051, kTakenText = 30052;
constexpr int kTakenToast = 30100, kRefusedToast = 30099;
// Ret of the state answer and of the claim answer.
constexpr int kInfoClaimable = 1, kInfoAllTaken = 2;
constexpr int kClaimTaken = 1;
constexpr Color kGreen{0, 255, 0};
constexpr Color kWhite{255, 255, 255};

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

}  // namespace

OnlinePanel& OnlinePanel_getModule() { return ModuleTable::instance().access<OnlinePanel>(kPath); }

bool OnlinePanel::initialise() {
  PopupWindowPanel& dialog = PopupWindowPanel_getModule();
  // The widgets are the dialog's own, so its panel must exist before they are looked up; without
  // it the module fails to initialise.
  panel_ = dialog.getPanelObject();
  if (!panel_) return false;
  itemsLayout_ = panel_->getQZChildByName("itemLayout");
  confirmText_ = panel_->getQZChildByName("determineButton.btnTextBMFont");
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_OBTAIN_ONLINE_REWARD, kNetCallback);
  askForStateAnswers();
  return true;
}

void OnlinePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("OnlinePanel_RefreshPanel", [] { OnlinePanel_getModule().refreshPanel(); });
  g.define<void()>("OnlinePanel_RefreshByShowFalse", [] {});
  g.define<void(float)>("OnlinePanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("OnlinePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    OnlinePanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    OnlinePanel_getModule().netCallback(msgId, message);
  });
}

// The state answer stays with the login data store, which passes it on. The store is made afresh
// at every login, so the popup asks again whenever it shows or asks for the state.
void OnlinePanel::askForStateAnswers() const {
  NetCallbackManager_passOnAnswers(_MSG_RESP_ONLINE_REWARD_INFO, kNetCallback);
}

// The dialog's panel names one callback owner at a time; when another screen has put its name
// there, the redraws must leave the widgets alone.
bool OnlinePanel::ownsPanel() const { return panel_->getCallbackPanelName() == callbackPanelName; }

void OnlinePanel::show(bool visible) {
  PopupWindowPanel& dialog = PopupWindowPanel_getModule();
  if (!visible) {
    dialog.show(false);
    return;
  }
  askForStateAnswers();
  // Set before the dialog is shown, so that the panel's callbacks already lead to this popup when
  // it appears.
  panel_->setCallbackPanelName(callbackPanelName);
  dialog.showByState(PopupWindowPanel::stateIcon);
}

void OnlinePanel::close() { PopupWindowPanel_getModule().close(); }

long long OnlinePanel::reduceLeftTime() {
  // Decrements first: 2 becomes 1 and the state stays, 1 becomes 0 and the reward is claimable,
  // and 0 becomes -1 and is put back to 0. Reaching 0 sets the claimable state whatever the state
  // was, so count down only while time is needed.
  if (--onlineRewardLeftTime <= 0) {
    onlineRewardLeftTime = 0;
    currentOnlineState = onlineStateCanReceive;
  }
  return onlineRewardLeftTime;
}

void OnlinePanel::requestOnlineRewardInfo() const {
  // Comes before the send, so the passing on is arranged by the time the answer arrives.
  askForStateAnswers();
  NetManager_getModule().sendMsg(MSG_REQUEST_ONLINE_REWARD_INFO{});
}

void OnlinePanel::requestReceiveOnlineReward() const {
  NetManager_getModule().sendMsg(MSG_REQUEST_OBTAIN_ONLINE_REWARD{});
}

void OnlinePanel::refreshPanel() {
  // Takes the callbacks first, since refreshInfo draws nothing while they belong to another
  // screen.
  panel_->setCallbackPanelName(callbackPanelName);
  refreshInfo();
}

void OnlinePanel::refreshInfo() {
  if (!ownsPanel()) return;
  itemsLayout_->setVisible(true);
  const bool finished = currentOnlineState == onlineStateReceivedAll || currentOnlineState == onlineStateReceived;
  PopupWindowPanel& dialog = PopupWindowPanel_getModule();
  dialog.setTitle(text(finished ? kAllTakenTitleText : kTitleText));
  std::vector<ResourceCost> items;
  for (const StaticReward& reward : rewardsInfo) {
    // The dialog's items hold an int, so a larger amount is capped: 3,000,000,000 is shown as
    // 2,147,483,647.
    items.push_back({reward.resourceType, reward.subType,
                     static_cast<int>(std::min<long long>(reward.nums, std::numeric_limits<int>::max()))});
  }
  dialog.setItems(items);
  refreshButtonState();
}

void OnlinePanel::refreshButtonState() {
  if (!ownsPanel()) return;
  // The label is shared with the dialog's other uses, so its colour is set anew here.
  confirmText_->setColor(kWhite);
  PopupWindowPanel& dialog = PopupWindowPanel_getModule();
  switch (currentOnlineState) {
    case onlineStateCanReceive: dialog.setConfirmButtonText(text(kClaimText)); break;
    case onlineStateReceived:
    case onlineStateReceivedAll: dialog.setConfirmButtonText(text(kTakenText)); break;
    case onlineStateTimeNeed:
      // A time below 0 is shown as the claim text instead of a negative countdown; 0 still goes
      // through the time conversion.
      dialog.setConfirmButtonText(onlineRewardLeftTime < 0
                                      ? text(kClaimText)
                                      : NativeTools::instance().converTimeToString(onlineRewardLeftTime));
      break;
    default: break;  // no answer yet: neither claim nor countdown
  }
}

void OnlinePanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "determineButton") {
    // The same button claims in the claimable state and merely closes the popup in every other
    // one.
    if (currentOnlineState == onlineStateCanReceive) {
      requestReceiveOnlineReward();
    } else {
      show(false);
    }
  } else if (name == "closeButton") {
    show(false);
  }
}

void OnlinePanel::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_OBTAIN_ONLINE_REWARD) {
    const auto* answer = message.as<MSG_RESP_OBTAIN_ONLINE_REWARD>();
    if (answer == nullptr) {
      GameHost::instance().cclog("OnlinePanel_NetCallback: claim answer without its record, ignored");
      return;
    }
    if (answer->Ret == kClaimTaken) {
      // Marks the reward as taken at once, so the button no longer claims while the new state is
      // on its way.
      currentOnlineState = onlineStateReceived;
      WindTextPanel::instance().pushString(kTakenToast, kGreen);
      refreshInfo();
    } else {
      WindTextPanel::instance().pushString(kRefusedToast);
    }
    // Asked after a refusal too, since the local state may no longer match the server's.
    requestOnlineRewardInfo();
  } else if (msgId == _MSG_RESP_ONLINE_REWARD_INFO) {
    const auto* info = message.as<MSG_RESP_ONLINE_REWARD_INFO>();
    if (info == nullptr) return;  // the store logged it
    // Every Ret other than 1 and 2 counts as time still needed.
    currentOnlineState = info->Ret == kInfoAllTaken    ? onlineStateReceivedAll
                         : info->Ret == kInfoClaimable ? onlineStateCanReceive
                                                       : onlineStateTimeNeed;
    onlineRewardLeftTime = info->NextNeedTime;
    rewardsInfo.clear();
    // Reads no further than the record's own array: a Len of 12 with room for 5 rewards gives 5.
    const size_t count = std::min<size_t>(info->Len, info->Reward.size());
    for (size_t i = 0; i < count; ++i) {
      const HostRewardRecord& r = info->Reward[i];
      rewardsInfo.push_back({r.Type, r.BaseID, r.Num, r.Reserved});
    }
    // The values above are stored even when another screen holds the panel; only the drawing is
    // skipped then, and the next refreshPanel shows them.
    refreshInfo();
  }
}
