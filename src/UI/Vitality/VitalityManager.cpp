/*
 * Holds the activity tasks, the points earned and the claimed tiers, and turns two server answers
 * into changes of that state and redraws of the screen. initVitalityValve sums the points from the
 * task list, so the list has to be set first; updateValue then adds to the same total as tasks
 * finish. A claim leaves through requestActivityRewardReceive, and its answer is matched with the
 * tier kept in claimedTier_.
 */
#include "src/UI/Vitality/VitalityManager.h"

#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/ReadAnswer.h"
#include "src/TextFormat.h"
#include "src/UI/MainMenu.h"
#include "src/UI/Vitality/VitalityPanel.h"

namespace {

constexpr const char* kPath = "src/UI/Vitality/VitalityManager";
CLIENT_MODULE(VitalityManager, kPath);

constexpr const char* kNetCallback = "VitalityManager_NetCallback";
constexpr int kRefusedText = 55074;
constexpr int kClaimedText = 55153;
constexpr Color kGreen{0, 255, 0};

StaticRecordPtr taskRecord(int id) { return StaticDataManager::instance().getTaskInfo(id); }

// The name of a tier reward's kind in the claim toast.
std::string rewardName(const StaticRecord& reward) {
  int textId = 0;
  switch (reward.getInt("rewardType")) {
    case ItemType::gold: textId = 16001; break;
    case ItemType::wood: textId = 16002; break;
    case ItemType::credit: textId = 16003; break;
    case ItemType::prop: textId = 55061; break;
    case ItemType::stone: textId = 51110; break;
    case ItemType::iron: textId = 55081; break;
    case ItemType::currency: textId = reward.getInt("rewardId") == 1 ? 55076 : 55077; break;
    // An unlisted kind gets an empty name; the toast still appears, with the count.
    default: return {};
  }
  return MapResumeManager::instance().getContent(textId);
}

}  // namespace

VitalityManager& VitalityManager_getModule() {
  return ModuleTable::instance().access<VitalityManager>(kPath);
}

bool VitalityManager::initialise() {
  NetWorker& net = NetWorker::instance();
  // Both messages share one handler name, which defineGlobals binds; netCallback tells them apart
  // by id.
  net.RegisterMsgRawHandler(_MSG_RESP_UPDATE_ACTIVITY_TASK, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_ACTIVITY_REWARD_RECEIVE, kNetCallback);
  return true;
}

void VitalityManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    VitalityManager_getModule().netCallback(msgId, message);
  });
}

void VitalityManager::initVitalityValve() {
  // Starting from 0 lets the sum be rebuilt at any time without counting a task twice.
  VitalityValve = 0;
  for (const TaskProgress& task : VitalityData) {
    if (task.Flag != 1) continue;
    const StaticRecordPtr record = taskRecord(task.BaseID);
    if (!record) {
      GameHost::instance().cclog("!!!!!!!!Warning:activity task no exist. id:" + std::to_string(task.BaseID));
      continue;
    }
    VitalityValve += static_cast<int>(record->getInt("activeValue"));
  }
}

bool VitalityManager::isRewardRecv(int tier) const {
  return tier >= 1 && tier <= static_cast<int>(VitalityRecvInfo.size()) &&
         VitalityRecvInfo[static_cast<size_t>(tier - 1)] == 1;
}

const TaskProgress* VitalityManager::getVitalityData(int pos) const {
  // A position outside 1 to the task count gives null. The pointer leads into VitalityData, so it
  // must not be kept across initVitalityData.
  if (pos < 1 || pos > getVitalityDataNum()) return nullptr;
  return &VitalityData[static_cast<size_t>(pos - 1)];
}

StaticRecordPtr VitalityManager::getTierReward(int tier) {
  // Level 12 and tier 3 give the key 12 * 1000 + 20 * 3 = 12060.
  const int key = NativePlayer::instance().getPlayerLevel() * 1000 + kPointsPerTier * tier;
  return StaticDataManager::instance().getActivityTaskRewardInfo(key);
}

void VitalityManager::updateValue(const Msg_Resp_UpdateActivityTask& record) {
  for (TaskProgress& task : VitalityData) {
    if (task.BaseID != record.BaseID) continue;
    task.Value = record.Value;
    const StaticRecordPtr info = taskRecord(task.BaseID);
    // The Flag test adds a task's points once: a later answer for a finished task changes only
    // Value. The total has to grow before the refresh, which reads it back.
    if (info && task.Value >= TaskManager::getTaskNeed(info) && task.Flag != 1) {
      task.Flag = 1;
      VitalityValve += static_cast<int>(info->getInt("activeValue"));
      VitalityPanel_getModule().refreshActiveValue();
    }
    return;
  }
}

void VitalityManager::requestActivityRewardReceive(int tier) {
  // onRewardReceive looks up the reward for its toast by this tier.
  claimedTier_ = tier;
  msg::write_buffer(Msg_Request_ActivityRewardReceive{.BaseID = tier});
}

void VitalityManager::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_UPDATE_ACTIVITY_TASK) {
    const auto answer = msg::read_answer<Msg_Resp_UpdateActivityTask>(message, kNetCallback);
    if (!answer) return;
    // The state is updated first because the menu prompt and the task row are redrawn from it.
    updateValue(*answer);
    MainMenu_getModule().RefreshVitalityPrompt();
    VitalityPanel_getModule().TaskListView_RefreshData(answer->BaseID);
  } else if (msgId == _MSG_RESP_ACTIVITY_REWARD_RECEIVE) {
    onRewardReceive(message);
  }
}

void VitalityManager::onRewardReceive(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_ActivityRewardReceive>(message, kNetCallback);
  if (!answer) return;
  // A refusal shows a text and leaves the claimed tiers as they were.
  if (answer->Ret != 0) {
    WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  // Without a reward record only the toast is dropped; the new mask below still applies.
  if (const StaticRecordPtr reward = getTierReward(claimedTier_)) {
    WindTextPanel::instance().pushString(
        formatText(MapResumeManager::instance().getContent(kClaimedText), rewardName(*reward), reward->getInt("rewardNum")),
        kGreen);
  }
  // Must come before the two refreshes, which depend on the claimed tiers. A mask of 5 marks tiers
  // 1 and 3.
  initRecvInfos(answer->ActivityTaskRewardNum);
  VitalityPanel_getModule().refreshRewardRecvInfos();
  MainMenu_getModule().RefreshVitalityPrompt();
}
