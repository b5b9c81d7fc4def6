/*
 * Offers the choice between playing the tutorial and skipping part or all of it. The play button
 * closes the panel and goes straight to GuideManager, while a skip button sends a request and
 * starts skipWait_. The reply then arrives in netCallback, which stores the new progress and
 * continues along the same dealBeforeMenu path.
 */
#include "src/UI/Guide/GuideSkipPanel.h"

#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/Codec.h"
#include "src/Msg/LoginMessages.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/GuideManager.h"

CLIENT_MODULE(GuideSkip, "src/UI/Guide/GuideSkipPanel");

namespace {
// Used for registering the handler, defining the global and taking the answer, so all three stay
// in step.
constexpr const char* kNetCallback = "GuideTipsPanel_NetCallback";
constexpr int kSkipRefusedText = 55211;
// The tutorial dungeons and the first story dungeon count as played after a skip.
constexpr int kSkippedDungeons[] = {301, 302, 303, 1};
}  // namespace

GuideSkip& GuideSkip_getModule() {
  return ModuleTable::instance().access<GuideSkip>("src/UI/Guide/GuideSkipPanel");
}

bool GuideSkip::initialise() {
  panel_ = PanelsManager::instance().createPanel("GuideTipsPanel", false);
  if (!panel_) return false;
  panel_->showMask(false);
  NetWorker::instance().RegisterMsgRawHandler(Msg_Resp_PlayerSkipGuide::id(), kNetCallback);
  return true;
}

void GuideSkip::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void(WidgetRef, int)>("GuideTipsPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    GuideSkip_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    GuideSkip_getModule().netCallback(msgId, message);
  });
  g.define<void()>("GuideTipsPanel_RefreshPanel", [] {});
  g.define<void(float)>("GuideTipsPanel_Update", [](float) {});
}

void GuideSkip::show(bool visible) {
  panel_->show(visible);
  panel_->setLocalZOrder(kZOrder);
}

void GuideSkip::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  // Other widgets of the panel report here too; filtering them first lets the final else treat
  // whatever remains as a skip button.
  if (name != "btnGuide" && name != "btnNoBattle" && name != "btnNoGuide") return;
  // The skip's answer decides: playing now would be run over by it.
  if (skipWait_.waiting()) {
    GameHost::instance().cclog("tutorial: choice " + name + " ignored while the skip waits for its answer");
    return;
  }
  if (name == "btnGuide") {
    show(false);
    GuideManager_getModule().dealBeforeMenu();
  } else {
    requestSkip(name == "btnNoBattle" ? E_Guide_Skip_Type_Tutorial : E_Guide_Skip_Type_All);
  }
}

void GuideSkip::requestSkip(int kind) {
  // The wait starts only when the manager reports success; otherwise the buttons would be blocked
  // for a request with no answer to come.
  if (GuideManager_getModule().noticeSkipGuideFinish(kind)) skipWait_.start();
}

void GuideSkip::netCallback(int msgId, const Message& message) {
  if (msgId != Msg_Resp_PlayerSkipGuide::id()) return;
  const auto answer = skipWait_.take<Msg_Resp_PlayerSkipGuide>(message, kNetCallback);
  if (!answer) return;
  // A reply that no request waits for must not overwrite the player's progress.
  if (!answer->awaited) {
    GameHost::instance().cclog("tutorial: skip reply ignored: no skip request waits for it");
    return;
  }
  const Msg_Resp_PlayerSkipGuide& reply = answer->reply;
  // On a refusal the panel stays open and no progress changes.
  if (reply.Ret != 0) {
    WindTextPanel::instance().pushString(kSkipRefusedText);
    return;
  }
  show(false);
  DungeonDataManager& dungeons = DungeonDataManager_getModule();
  // The same four dungeons are marked for either kind of skip.
  for (int dungeon : kSkippedDungeons) dungeons.modifyDungeonScore(dungeon, 1);
  NativePlayer& player = NativePlayer::instance();
  // The player takes the reply's progress before initGuideComplete and dealBeforeMenu run; in the
  // other order, anything they read from the player would still be the old state.
  player.setGuide(reply.Guide);
  player.setGuideSub(reply.GuideSub);
  GuideManager& guide = GuideManager_getModule();
  guide.initGuideComplete();
  guide.dealBeforeMenu();
}
