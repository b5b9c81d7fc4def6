// Recycling a placed statue from the city's menu, and the recycle answer, which this module owns
// whichever screen asked: the slot screen gets it passed on while its own recycle waits.
#include <string>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/NetManager/NetManager.h"
#include "src/TextFormat.h"
#include "src/UI/BuildingInfoPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/MainPanel.h"
#include "src/UI/StatueBuildPanel.h"

namespace {

constexpr int kRecycleQuestionText = 30194, kRecycleRefusedText = 30006;
constexpr int kStatueRemovedState = 3;

}  // namespace

void MainPanel::showStatueRecycle() {
  StaticRecordPtr level = StaticDataManager::instance().getBuildLvlInfo(currentBuildingId, 1);
  if (!level) return;
  auto rewards = level->getList("staRecoveWard");
  StaticRecordPtr reward = rewards && rewards->getSize() > 0 ? rewards->at(0) : nullptr;
  const long long count = reward ? reward->getInt("nums") : 0;
  const int kind = reward ? static_cast<int>(reward->getInt("subType")) : 0;
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                               [](const DialogParam&) { MainPanel_getModule().confirmRecycleStatue(); });
  dialog.showByContent(formatText(MapResumeManager::instance().getContent(kRecycleQuestionText), count,
                                  StatueBuildPanel::switchStatueRwardWord(kind), level->getInt("energy")));
}

void MainPanel::confirmRecycleStatue() {
  if (curStatuePos < 1 || curStatuePos > StatueBuildPanel::kSlots) return;
  recyclingPos_ = curStatuePos;
  NetManager_getModule().sendMsg(MSG_REQUEST_STATUE_PICKUP{.Pos = static_cast<uint8_t>(curStatuePos)});
  ConfirmPanel_getModule().show(false);
  curStatuePos = 0;
}

// Only the answer to the city's own recycle takes the statue off the city; every answer is
// passed on.
void MainPanel::onStatuePickup(const Message& message) {
  const auto* reply = message.as<MSG_RESP_STATUE_PICKUP>();
  if (!reply) {
    GameHost::instance().cclog("short statue recycle reply ignored");
    return;
  }
  // The slot screen recycles Pos 0, so an answer for another slot is not the city's.
  const bool own = recyclingPos_ != 0 && (reply->Pos == recyclingPos_ || reply->Pos == StatueBuildPanel::kRefused);
  if (own) {
    recyclingPos_ = 0;
    BuildManager& city = BuildManager::instance();
    if (reply->Pos == StatueBuildPanel::kRefused) {
      WindTextPanel::instance().pushString(kRecycleRefusedText);
    } else if (auto statue = city.getUseingStatueInfo(reply->Pos)) {
      BuildingArmatureManager& armatures = BuildingArmatureManager::instance();
      armatures.setState(statue->BaseID, kStatueRemovedState);
      city.removeStatueByPos(reply->Pos);
      if (WidgetRef node = armatures.getBuildingArmature(statue->BaseID)) {
        node->getParent()->removeChildByName(node->getName());
      }
      BuildingInfoPanel_getModule().show(false);
    }
  }
  statueReplies.pass(_MSG_RESP_STATUE_PICKUP, message);
}
