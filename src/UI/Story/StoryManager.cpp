#include "src/UI/Story/StoryManager.h"

#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "src/Config.h"
#include "src/DeviceClass.h"
#include "src/UI/BattleBegin.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/SettlementPanel.h"
#include "src/UI/Story/StoryPanel.h"

CLIENT_MODULE(StoryManager, "src/UI/Story/StoryManager");

namespace {

constexpr const char* kPanelPath = "src/UI/Story/StoryPanel";

StaticRecordPtr stepRecord(const std::string& storyId, int step) {
  return StaticDataManager::instance().getStoryInfo(storyId + "_" + std::to_string(step));
}

// What the end type starts, as the caller that waits for it would have done.
void runContinuation(int endType) {
  if (endType == E_StoryEndType_BattleStart) {
    BattleBegin_getModule().battleAction();
  } else if (endType == E_StoryEndType_BattleWin || endType == E_StoryEndType_BattleFail) {
    SettlementPanel_getModule().show(true);
  }
}

// Both settlement kinds open the same screen.
bool sameContinuation(int a, int b) {
  auto settles = [](int t) { return t == E_StoryEndType_BattleWin || t == E_StoryEndType_BattleFail; };
  return a == b || (settles(a) && settles(b));
}

}  // namespace

StoryManager& StoryManager_getModule() {
  return ModuleTable::instance().access<StoryManager>("src/UI/Story/StoryManager");
}

bool StoryManager::startPlayStory(int trigger) {
  if (isLowEndDevice()) return false;
  waiting_ = E_StoryEndType_None;
  std::string storyId;
  if (config().isTest && config().isTestStoryId > 0) {
    storyId = std::to_string(config().isTestStoryId);
  } else {
    if (BattleTool_IsOnlinePVP() || BattleTool_IsOnlinePVE()) {
      hidePanel();
      return false;
    }
    const StaticRecordPtr dungeon = StaticDataManager::instance().getDungeonInfo(storyDungeonId);
    storyId = dungeon ? dungeon->getString("storyId") : std::string();
    if (storyId.empty() || storyId == "0") {
      hidePanel();
      return false;
    }
  }
  clearStory();
  const StaticRecordPtr first = stepRecord(storyId, 1);
  const int firstTrigger = first ? static_cast<int>(first->getInt("trigger")) : -1;
  if (!first || (firstTrigger != E_StoryTriggerType_None && firstTrigger != trigger)) {
    hidePanel();
    return false;
  }
  curStoryStep = storyId;
  curStoryStep_Sub = 1;
  if (!StoryPanel_getModule().setStoryDialog(storyId, 1)) {
    clearStory();
    return false;
  }
  waiting_ = E_StoryEndType_BattleStart;
  return true;
}

bool StoryManager::nextStory(int trigger) {
  if (isLowEndDevice()) return false;
  // The battle client asks after a battle and goes on by itself when no step shows.
  if (trigger != E_StoryTriggerType_None) waiting_ = E_StoryEndType_None;
  if (curStoryStep.empty()) {
    hidePanel();
    return false;
  }
  if (const StaticRecordPtr current = stepRecord(curStoryStep, curStoryStep_Sub);
      current && current->getInt("finished") == 1) {
    const int ran = runEndEvent(curStoryStep_Sub);
    clearStory();
    hidePanel();
    partEnded(ran);
    return false;
  }
  // Story steps are few; a bound keeps a malformed table from scanning without end.
  constexpr int kMaxSteps = 1000;
  for (int step = curStoryStep_Sub + 1; step <= curStoryStep_Sub + kMaxSteps; ++step) {
    const StaticRecordPtr record = stepRecord(curStoryStep, step);
    if (!record) break;
    const int stepTrigger = static_cast<int>(record->getInt("trigger"));
    if (trigger == E_StoryTriggerType_None && stepTrigger != E_StoryTriggerType_None) {
      // A pause: the story stays at its step for the battle's own ask to go on from there.
      const int ran = runEndEvent(step - 1);
      hidePanel();
      partEnded(ran);
      return false;
    }
    if (stepTrigger != trigger) continue;
    curStoryStep_Sub = step;
    if (StoryPanel_getModule().setStoryDialog(curStoryStep, step)) {
      if (trigger == E_StoryTriggerType_BattleWin) waiting_ = E_StoryEndType_BattleWin;
      if (trigger == E_StoryTriggerType_BattleFail) waiting_ = E_StoryEndType_BattleFail;
      return true;
    }
    break;  // a step that cannot be shown ends the story like a missing one
  }
  hidePanel();
  clearStory();
  partEnded(E_StoryEndType_None);
  return false;
}

int StoryManager::runEndEvent(int step) const {
  const StaticRecordPtr record = stepRecord(curStoryStep, step);
  if (!record) return E_StoryEndType_None;
  const int endType = static_cast<int>(record->getInt("eventId"));
  runContinuation(endType);
  return endType;
}

void StoryManager::partEnded(int ran) {
  const int waiting = waiting_;
  waiting_ = E_StoryEndType_None;
  if (waiting != E_StoryEndType_None && !sameContinuation(waiting, ran)) runContinuation(waiting);
}

void StoryManager::clearStory() {
  curStoryStep.clear();
  curStoryStep_Sub = 0;
}

void StoryManager::hidePanel() const {
  // A panel never built is not shown: no need to build it only to hide it.
  if (ModuleTable::instance().isLoaded(kPanelPath)) StoryPanel_getModule().show(false);
}
