/*
 * Runs the arena search as a small state machine over two flags, driven by the server's reply and
 * by timeline frame events. Showing sets searching_ and sends the request; a match swaps it for
 * matched_ and plays "out", whose event enters the dungeon. Late replies and events are told apart
 * by these flags, so each flag has to change before the step that may trigger the next event.
 */
#include "src/UI/SearchPanel.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/LayoutTimelines.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"

namespace {

constexpr const char* kPath = "src/UI/SearchPanel";
constexpr const char* kNetCallback = "SearchPanel_NetCallback";
constexpr const char* kFrameEvent = "SearchPanel_FrameEvent";
CLIENT_MODULE(SearchPanel, kPath);

constexpr int kSearchRefusedText = 30144;

void log(const std::string& line) { GameHost::instance().cclog(line); }

// Frame events reach the module by name, as the host's timeline calls them.
void toFrameEventHandler(const std::string& event) {
  globals().call<void(std::string)>(kFrameEvent, event);
}

void sendStop() { NetManager_getModule().sendMsg(MSG_REQUEST_ONLINE_MATCH_PVP{.Ope = 0}, true); }

}  // namespace

SearchPanel& SearchPanel_getModule() { return ModuleTable::instance().access<SearchPanel>(kPath); }

bool SearchPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("SearchPanel", false);
  if (!panel_) return false;
  panel_->setMaskEnable(false);
  closeButton_ = panel_->getQZChildByName("closeButton");
  nodeSearch_ = panel_->getQZChildByName("nodeSearch");
  cloud_ = panel_->getQZChildByName("panelCloud");
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_ONLINE_MATCH_PVP, kNetCallback);
  return true;
}

void SearchPanel::defineGlobals() {
  auto& g = globals();
  g.define<void(WidgetRef, int)>("SearchPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    SearchPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    SearchPanel_getModule().netCallback(msgId, message);
  });
  g.define<void(std::string)>(kFrameEvent, [](std::string event) {
    // A timeline may report after the module is gone; the check keeps such an event from accessing
    // it.
    if (ModuleTable::instance().isLoaded(kPath)) SearchPanel_getModule().frameEvent(event);
  });
}

void SearchPanel::playTimeline(const std::string& animation, bool loop) {
  LayoutTimelines& timelines = LayoutTimelines::instance();
  if (loop) {
    timelines.loopTimeline(panel_, animation, toFrameEventHandler);
  } else {
    timelines.playTimeline(panel_, animation, toFrameEventHandler);
  }
}

void SearchPanel::show(bool on) {
  panel_->show(on);
  // Both stay hidden through the intro; the "in" event reveals them once the search loop starts.
  closeButton_->setVisible(false);
  nodeSearch_->setVisible(false);
  LayoutTimelines& timelines = LayoutTimelines::instance();
  // The intro plays only for a shown search; a hidden one ends its loops.
  if (!on) {
    // Hiding leaves searching_ as it is, so the paths that end a search clear it themselves.
    timelines.stopLoop(panel_);
    timelines.stopNodeLoop(nodeSearch_);
    return;
  }
  matched_ = false;
  playTimeline("in", false);
  timelines.playNodeTimeline(cloud_, "cloudAnimation", [](const std::string&) {});
  timelines.loopNodeTimeline(nodeSearch_, "nodeAnimation");
  // Raised before the request goes out, since netCallback treats a reply without it as one to a
  // search already left.
  searching_ = true;
  DungeonOperationPanel_getModule().requestEnterBattle(0, PVP_DUNGEON_BASEID);
}

void SearchPanel::close() {
  searching_ = false;
  panel_->close();
}

void SearchPanel::endForBattle() {
  // Cleared before hiding, so a late "in" or "out" event neither restarts the loop nor enters a
  // second battle.
  searching_ = matched_ = false;
  show(false);
}

void SearchPanel::frameEvent(const std::string& name) {
  if (name == "in") {
    // The reply can arrive during the intro; then the search loop and the close button must not
    // appear any more.
    if (!searching_) return;
    playTimeline("search", true);
    closeButton_->setVisible(true);
    nodeSearch_->setVisible(true);
  } else if (name == "out") {
    if (!matched_) return;
    // Dropped before entering, so a repeated "out" event does not enter the dungeon twice.
    matched_ = false;
    DungenPvePanel_getModule().enterDungeon(0, curBaseID);
    show(false);
  }
}

void SearchPanel::backHome() {
  show(false);
  MainMenu_getModule().show(true);
  MainPanel_getModule().show(true);
}

void SearchPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended || widget->getName() != "closeButton") return;
  // Cleared first, so a match already on its way is handled by netCallback as a late one and
  // cancelled.
  searching_ = false;
  backHome();
  sendStop();
}

void SearchPanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_ONLINE_MATCH_PVP) return;
  const auto* reply = message.as<MSG_RESP_ONLINE_MATCH_PVP>();
  if (!reply) return log("short arena search reply ignored");
  if (!searching_) {
    // The player has left the search: a match found now is let go again.
    if (reply->Ret == 0) sendStop();
    return log("arena search reply after the search ended: no battle");
  }
  // From here the search no longer waits: a second reply is treated as late.
  searching_ = false;
  if (reply->Ret != 0) {
    backHome();
    WindTextPanel::instance().pushString(kSearchRefusedText);
    return;
  }
  // The dungeon id and matched_ must be in place before "out" plays, because its frame event reads
  // both to enter the battle.
  curBaseID = reply->DungeonData.DungeonID;
  matched_ = true;
  playTimeline("out", false);
  closeButton_->setVisible(false);
  nodeSearch_->setVisible(false);
  MainMenu_getModule().show(false);
  MainPanel_getModule().show(false);
}
