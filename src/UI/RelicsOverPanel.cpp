/*
 * Keeps a copy of one relic site's record and draws the screen from it: an update recomputes the
 * time left, the price, the reward periods and the state, and a refresh adds the name and the
 * explorers. Button requests carry the site's world, and the record is left alone until a reply
 * accepts them. An accepted reply changes both the copy and the world map's relic store, which
 * must agree because setWorldId takes the copy from there. The site has to be set before the
 * screen is shown; without one a refresh does nothing.
 */
#include "src/UI/RelicsOverPanel.h"

#include <algorithm>
#include <limits>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/ServerCalendar.h"
#include "src/UI/BackpackManager/BackpackPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/PopupWindowPanel.h"

namespace {

constexpr const char* kPath = "src/UI/RelicsOverPanel";
constexpr const char* kNetCallback = "RelicsOverPanel_NetCallback";
CLIENT_MODULE(RelicsOverPanel, kPath);

constexpr int kDoingText = 30198, kDoingButtonText = 30200;
constexpr int kOverText = 30199, kOverButtonText = 30201;
constexpr int kSpeedUpTitle = 30196, kSpeedUpText = 30197;
constexpr int kCancelText = 30195;
constexpr int kCollectedText = 30202;
constexpr int kCollectRefusedText = 30170, kCancelRefusedText = 30168, kSpeedUpRefusedText = 30169;

std::string text(int id) { return MapResumeManager::instance().getContent(id); }
void log(const std::string& line) { GameHost::instance().cclog("RelicsOverPanel: " + line); }
void toast(int textId) { WindTextPanel::instance().pushString(text(textId)); }
MapRelicStore& store() { return MapPanel_relicStore(); }

// The reply record, or nothing with a log line for a message too short for it.
template <class Record>
const Record* replyOf(const Message& message, const char* what) {
  const auto* reply = message.as<Record>();
  if (!reply) log(std::string("short ") + what + " reply ignored");
  return reply;
}

}  // namespace

RelicsOverPanel& RelicsOverPanel_getModule() { return ModuleTable::instance().access<RelicsOverPanel>(kPath); }

bool RelicsOverPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("RelicsOverPanel", false);
  if (!panel_) return false;
  // Matches the initial value of currentState: switchState skips a state equal to the current one,
  // so this animation has to be playing already.
  panel_->playAnimation(relicsDoing);
  auto at = [this](const std::string& path) { return panel_->getQZChildByName(path); };
  name_ = at("buildNameTextBMFont");
  time_ = at("relicsGoingLayout.labelTime");
  people_ = at("relicsGoingLayout.labelPeopleNum");
  stateText_ = at("relicsGoingLayout.labelRelicsGoing");
  price_ = at("buttonLayout.speedButton.labelCostNum");
  rewardAlert_ = at("buttonLayout.boxButton.infoButton");
  buttonText_ = at("buttonLayout.unDoButton.labelInfo");
  NetWorker& net = NetWorker::instance();
  // The handlers are registered by name, and defineGlobals defines the global under the same
  // constant, so the two stay in step.
  net.RegisterMsgHandler(_MSG_RESP_RELIC_OBTAIN_REWARD, kNetCallback);
  net.RegisterMsgHandler(_MSG_RESP_RELIC_PROBE_CANCEL, kNetCallback);
  net.RegisterMsgHandler(_MSG_RESP_RELIC_PROBE_SPEEDUP, kNetCallback);
  return true;
}

void RelicsOverPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("RelicsOverPanel_RefreshPanel", [] { RelicsOverPanel_getModule().refreshPanel(); });
  g.define<void(float)>("RelicsOverPanel_Update", [](float) { RelicsOverPanel_getModule().update(); });
  g.define<void(WidgetRef, int)>("RelicsOverPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    RelicsOverPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    RelicsOverPanel_getModule().netCallback(msgId, message);
  });
}

void RelicsOverPanel::setWorldId(int worldId) {
  // The record is copied, so later changes in the store do not reach the screen by themselves, and
  // changes made to the copy reach the store only when they are written back.
  const RelicRecord* record = store().getRelicInfo(worldId);
  relicInfo = record ? std::optional<RelicRecord>(*record) : std::nullopt;
}

void RelicsOverPanel::show(bool on) {
  // An empty state equals neither relicsDoing nor relicsOver, so the next refresh gets past the
  // early return of switchState and sets animation and texts even when this site is in the same
  // state as the last one.
  currentState.clear();
  panel_->show(on);
}

void RelicsOverPanel::close() { panel_->close(); }

void RelicsOverPanel::switchState(const std::string& state) {
  // Each update ends in this call; without the return the animation would start over every time.
  if (state == currentState) return;
  currentState = state;
  panel_->playAnimation(state);
  const bool over = state == relicsOver;
  stateText_->setText(text(over ? kOverText : kDoingText));
  buttonText_->setText(text(over ? kOverButtonText : kDoingButtonText));
}

int64_t RelicsOverPanel::timeLeft() const { return relicInfo ? secondsUntil(relicInfo->ProbeEndTime) : 0; }

void RelicsOverPanel::refreshPanel() { refreshRecord(true); }

void RelicsOverPanel::update() { refreshRecord(false); }

// A time already passed shows as 0 and costs nothing.
void RelicsOverPanel::refreshRecord(bool withExplorers) {
  if (!relicInfo) return;
  const int64_t left = timeLeft();
  const int64_t shown = shownSeconds(left);
  price_->setText(std::to_string(TimePriceManager::instance().CalcTime_Credit(shown)));
  time_->setText(NativeTools::instance().converTimeToString(shown));
  StaticRecordPtr explorer = StaticDataManager::instance().getExplorerInfo(relicInfo->BaseID);
  // Name and explorers depend only on the relic kind, so an update skips them. The log lines are
  // limited to a refresh as well, or a missing record would be logged at every update.
  if (withExplorers) {
    if (!explorer) log("no explorer record " + std::to_string(relicInfo->BaseID));
    people_->setText(std::to_string(explorer ? explorer->getInt("costPeople") : 0));
    if (explorer) name_->setText(text(static_cast<int>(explorer->getInt("nameId"))));
  }
  if (explorer) {
    // A period of 0 seconds or less would divide by zero: no period ever passes.
    const long long frequency = explorer->getInt("frequency");
    if (frequency <= 0 && withExplorers) log("explorer record without a reward period");
    // Only whole periods count: with a frequency of 3600, 7300 seconds since OpeTime give 2
    // periods and 3599 seconds give 0.
    const long long periods = frequency > 0 ? secondsSince(relicInfo->OpeTime) / frequency : 0;
    // A negative count becomes 0, and one too large for int stops at its maximum instead of
    // changing value in the cast.
    multiple = static_cast<int>(std::clamp<long long>(periods, 0, std::numeric_limits<int>::max()));
    // No period is running but an end time is still stored, so the final reward is waiting.
    // OpeTime 0 with ProbeEndTime 5000 sets this; OpeTime 4000 with the same end does not.
    isExploreOver = relicInfo->OpeTime <= 0 && relicInfo->ProbeEndTime > 0;
    rewardAlert_->setVisible(rewardsDue());
  }
  // Kept outside the explorer check, so the state follows the time even when the relic kind has no
  // record.
  switchState(left <= 0 ? relicsOver : relicsDoing);
}

void RelicsOverPanel::keep() {
  if (relicInfo) store().changeRelicInfo(*relicInfo);
}

// Record appears in no parameter, so callers must name it explicitly. It needs a WorldID member,
// the one field filled here.
template <class Record>
void RelicsOverPanel::send() {
  if (!relicInfo) return log("no relic shown: nothing sent");
  NetManager_getModule().sendMsg(Record{.WorldID = relicInfo->WorldID});
}

void RelicsOverPanel::requestSpeedUp() { send<MSG_REQUEST_RELIC_PROBE_SPEEDUP>(); }
void RelicsOverPanel::requestCancel() { send<MSG_REQUEST_RELIC_PROBE_CANCEL>(); }
void RelicsOverPanel::requestReceive() { send<MSG_REQUEST_RELIC_OBTAIN_REWARD>(); }

void RelicsOverPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "speedButton") {
    // Priced anew from the time left at the tap. The request itself goes out only from the
    // dialog's callback.
    const int price = TimePriceManager::instance().CalcTime_Credit(std::max<int64_t>(0, timeLeft()));
    PopupWindowPanel_getModule().showCommon(kSpeedUpTitle, kSpeedUpText, price,
                                            [] { RelicsOverPanel_getModule().requestSpeedUp(); });
  } else if (name == "unDoButton") {
    // One button does two jobs, chosen by the state the last refresh set: collect at once when the
    // exploration is over, otherwise cancel after a confirmation.
    if (currentState == relicsOver) return requestReceive();
    ConfirmPanel& dialog = ConfirmPanel_getModule();
    // The dialog is a shared module, so its confirm callback is set before each showing here.
    dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                 [](const DialogParam&) { RelicsOverPanel_getModule().requestCancel(); });
    dialog.showByContentId(kCancelText);
  } else if (name == "boxButton") {
    if (rewardsDue()) BackpackPanel_getModule().show(true);
  } else if (name == "closeButton") {
    show(false);
  }
}

void RelicsOverPanel::netCallback(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_RELIC_OBTAIN_REWARD: return onCollected(message);
    case _MSG_RESP_RELIC_PROBE_CANCEL: return onCancelled(message);
    case _MSG_RESP_RELIC_PROBE_SPEEDUP: return onSpedUp(message);
    default: return;
  }
}

void RelicsOverPanel::onCollected(const Message& message) {
  const auto* reply = replyOf<MSG_RESP_RELIC_OBTAIN_REWARD>(message, "collect");
  if (!reply) return;
  if (reply->Ret != 0) return toast(kCollectRefusedText);
  // The reply names its own world, which need not be the one on screen. The change therefore
  // starts from the stored record, and the shown copy follows only when the worlds match.
  const RelicRecord* stored = store().getRelicInfo(reply->WorldID);
  if (!stored) return log("collect reply for world " + std::to_string(reply->WorldID) + " without a relic");
  RelicRecord relic = *stored;
  relic.OpeTime = reply->OpeTime;
  store().changeRelicInfo(relic);
  if (relicInfo && relicInfo->WorldID == relic.WorldID) relicInfo = relic;
  // Without a running period or an end time the site is done and leaves the map. With OpeTime 9000
  // in the reply and a stored ProbeEndTime of 12000 it is not finished: the screen is drawn again
  // and periods count from 9000.
  const bool finished = relic.OpeTime <= 0 || relic.ProbeEndTime <= 0;
  BackpackPanel_getModule().show(false);
  if (finished) {
    MapPanel_getModule().removeCastle(relic.WorldID);
    show(false);
  } else {
    refreshPanel();
  }
  toast(kCollectedText);
}

void RelicsOverPanel::onCancelled(const Message& message) {
  const auto* reply = replyOf<MSG_RESP_RELIC_PROBE_CANCEL>(message, "cancel");
  if (!reply) return;
  if (reply->Ret != 0) return toast(kCancelRefusedText);
  if (!relicInfo) return log("cancel reply without a relic shown");
  // Only the end time changes; OpeTime stays, so periods already passed remain due. An end time
  // that has passed makes the refresh below switch to relicsOver, where the same button collects.
  relicInfo->ProbeEndTime = reply->ProbeEndTime;
  keep();
  ConfirmPanel_getModule().show(false);
  refreshPanel();
}

void RelicsOverPanel::onSpedUp(const Message& message) {
  const auto* reply = replyOf<MSG_RESP_RELIC_PROBE_SPEEDUP>(message, "speed-up");
  if (!reply) return;
  if (reply->Ret != 0) return toast(kSpeedUpRefusedText);
  if (!relicInfo) return log("speed-up reply without a relic shown");
  // Both times must be set before the refresh, which derives the reward periods from the first and
  // the state from the second.
  relicInfo->OpeTime = reply->OpeTime;
  relicInfo->ProbeEndTime = reply->ProbeEndTime;
  keep();
  refreshPanel();
}
