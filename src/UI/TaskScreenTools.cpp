/*
 * Holds the claim, reward drawing and position helpers that the main and daily task screens share.
 * Each looks its data up afresh and keeps no state of its own, except that claimTaskByKind
 * switches the top bar's refreshing off and on.
 */
#include "src/UI/TaskScreenTools.h"

#include "host/HostConstants.h"
#include "src/Logic/TaskManager.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/ResourceCost.h"

namespace {

constexpr int kBehind = -2, kInFront = -1;

std::vector<ResourceCost> rewardsOf(const StaticRecordPtr& task) {
  return readCostList(task, "m_vecReward");
}

}  // namespace

void claimTaskByKind(int taskId) {
  MainHomePanel& topBar = MainHomePanel_getModule();
  // The counters are held before the request goes out, so the reward cannot show in them ahead of
  // its flight.
  topBar.setRefreshResInfo(false);
  TaskManager& tasks = TaskManager_getModule();
  const StaticRecordPtr task = tasks.getTaskStaticDB(taskId);
  // A missing record gives kind 0, which is meant to match neither branch, so nothing is sent.
  const long long kind = task ? task->getInt("taskType") : 0;
  bool sent = false;
  if (kind == E_TaskType_Main) {
    sent = tasks.requestFinishedMainTask();
  } else if (kind == E_TaskType_Daily) {
    tasks.requestFinishedDailyTask(taskId);
    sent = true;
  }
  if (!sent) topBar.setRefreshResInfo(true);
}

bool paintFirstTaskReward(const WidgetRef& card, const StaticRecordPtr& task) {
  const std::vector<ResourceCost> rewards = rewardsOf(task);
  card->setVisible(!rewards.empty());
  if (rewards.empty()) return false;
  const ResourceCost& first = rewards.front();
  card->setTouchEnabled(false);
  CardInfoRefresh_getModule().refreshCardInfo(0, first.subType, card, false, 0, first.nums, 0,
                                              first.resourceType);
  const bool isCard = cardKindOfReward(first.resourceType) != E_CardType_None;
  // The two orders are swapped by kind: a card reward has its icon at -2 and the frame at -1, any
  // other reward the reverse.
  card->getChildByName("iconCard")->setLocalZOrder(isCard ? kBehind : kInFront);
  card->getChildByName("frameBtnBG")->setLocalZOrder(isCard ? kInFront : kBehind);
  return true;
}

int firstTaskRewardType(const StaticRecordPtr& task) {
  const std::vector<ResourceCost> rewards = rewardsOf(task);
  return rewards.empty() ? 0 : rewards.front().resourceType;
}

Point worldPositionOf(const WidgetRef& widget) {
  // A widget's position is relative to its parent, so the parent does the conversion; a widget
  // without one is already in scene coordinates.
  const WidgetRef parent = widget->getParent();
  const Point local{widget->getPositionX(), widget->getPositionY()};
  return parent ? parent->convertToWorldSpace(local) : local;
}
