/*
 * Shows the achievement and task lists on two tabs, and sends achievement claims. Rows are painted
 * on demand: the list calls a global by name, the painter reads the managers afresh, and it leaves
 * the record id in the button's tag, which a later touch turns into a claim. An achievement claim
 * remembers the level tapped, holds back the main screen's resource refresh and waits for the
 * answer. The answer frees the refresh and, if granted, plays the rewards' flight, moves the
 * achievement on and pulses its stars. List order and progress belong to the managers, so rows are
 * looked up again whenever they are needed.
 */
#include "src/UI/AchievementPanel.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/Enum.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/TaskManager.h"
#include "src/Msg/TaskMessages.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/ResourceCost.h"
#include "src/UI/TaskScreenTools.h"

namespace {

constexpr const char* kPath = "src/UI/AchievementPanel";
CLIENT_MODULE(AchievementPanel, kPath);

// These three names are both published in defineGlobals and handed to the network layer or a list
// in initialise. Using one constant for both keeps them equal, as the callbacks are found by name.
constexpr const char* kNetCallback = "AchievementPanel_NetCallback";
constexpr const char* kAchievementCell = "AchievementPanel_RefreshCell";
constexpr const char* kTaskCell = "AchievementPanel_TaskRefreshCell";
constexpr int kAchievementTitle = 50305, kTaskTitle = 50306;
constexpr int kMainTitle = 51129, kDailyTitle = 51130;
constexpr int kMainTakenText = 51119, kDailyTakenText = 51128;
constexpr int kRefusedText = 30084;
constexpr int kClaimSound = 11004;
constexpr int kStars = 3;
// A pulse grows a star to 1.5 times its size in 0.1 s and shrinks it back in another 0.1 s, 0.2 s
// in all.
constexpr float kPulseScale = 1.5f, kPulseSeconds = 0.1f;
constexpr float kMainIconScale = 0.9f, kDailyIconScale = 0.8f;

// The row painters and refreshPanel reach the module through this, while touches, answers and
// other modules go through AchievementPanel_getModule. Rows can be painted while initialise is
// still running.
AchievementPanel& self() {
  return ModuleTable::instance().record<AchievementPanel>(kPath);
}

std::string text(long long id) {
  return MapResumeManager::instance().getContent(static_cast<int>(id));
}

// The picture of a reward kind in a row's reward slot; none keeps the slot's picture.
std::optional<std::string> rewardIcon(int type, bool withStone) {
  switch (type) {
    case ItemType::gold:
      return "ui/new_ui/interface/gold.png";
    case ItemType::wood:
      return "ui/new_ui/interface/wood.png";
    case ItemType::credit:
      return "ui/new_ui/interface/diamonds.png";
    case ItemType::stone:
      // Task rows pass true and get a stone picture; achievement rows pass false, so a stone
      // reward there keeps whatever picture the slot has.
      if (withStone) return "ui/new_ui/mainPanelIcon/mainIcon_2.png";
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Slot k shows reward k; the slots after the last reward are hidden, as far as the layout has
// them.
void paintRewardSlots(const WidgetRef& slots, const std::vector<ResourceCost>& rewards,
                      bool withStone) {
  // There is no fixed slot count: the loop ends at the first number for which the layout has
  // neither an icon nor a count, so slots must be numbered from 1 without gaps. With two rewards
  // and three slots, slot 3 is hidden; rewards beyond the last slot are not shown.
  for (int slot = 1;; ++slot) {
    const WidgetRef icon = slots->findChild("rewardIcon_" + std::to_string(slot));
    const WidgetRef count = slots->findChild("rewardBMFont_" + std::to_string(slot));
    if (!icon && !count) return;
    const bool used = slot <= static_cast<int>(rewards.size());
    icon->setVisible(used);
    count->setVisible(used);
    if (!used) continue;
    // Slots count from 1 and the vector from 0, so slot 1 reads element 0. The check on used above
    // keeps the index in range.
    const ResourceCost& reward = rewards[static_cast<size_t>(slot - 1)];
    count->setText(std::to_string(reward.nums));
    if (const auto picture = rewardIcon(reward.resourceType, withStone))
      icon->loadTexture(*picture);
  }
}

void paintProgress(const WidgetRef& row, long long value, long long need) {
  const WidgetRef progress = row->getChildByName("progressBG");
  progress->getChildByName("progressNum")
      ->setText(std::to_string(value) + "/" + std::to_string(need));
  // A need of 0 or less counts as complete, which also avoids dividing by zero. For 30 of 40 the
  // share is 0.75 and the bar stands at 75; for 50 of 40 the text reads "50/40" while the clamp
  // keeps the bar at 100.
  const double share = need > 0 ? static_cast<double>(value) / static_cast<double>(need) : 1.0;
  progress->getChildByName("loadingBar")
      ->setPercent(static_cast<float>(std::clamp(share, 0.0, 1.0) * 100));
}

// The first list position of the mark, or none.
std::optional<int> rowOfMark(int mark) {
  const std::vector<int>& marks = AchievementManager_getModule().achievementMarkData;
  auto found = std::find(marks.begin(), marks.end(), mark);
  if (found == marks.end()) return std::nullopt;
  // The distance from the start is the 0-based row that getCell takes. It is worked out on each
  // call, so no caller relies on a position from before the marks were reordered.
  return static_cast<int>(found - marks.begin());
}

}  // namespace

AchievementPanel& AchievementPanel_getModule() {
  return ModuleTable::instance().access<AchievementPanel>(kPath);
}

// Returns false before touching any widget if the panel can't be created. Otherwise the widgets
// are looked up and the cell callbacks registered before a cell count is set, because setting the
// count is what makes rows get painted.
bool AchievementPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("AchievementPanel", false);
  if (!panel_) return false;
  const WidgetRef root = panel_->getQZChildByName("PanelLayout");
  title_ = root->getChildByName("titleLabel");
  achievementTab_ = root->getChildByName("achievementButton");
  taskTab_ = root->getChildByName("taskButton");
  achievementList_ = root->getChildByName("achievementListView");
  taskList_ = root->getChildByName("taskListView");
  // Both tabs start unmarked and without a badge; selectTab and the two prompt methods turn these
  // on later.
  for (const WidgetRef& tab : {achievementTab_, taskTab_}) {
    tab->getChildByName("chooseIcon")->setVisible(false);
    tab->getChildByName("promptBG")->setVisible(false);
  }
  achievementList_->setVisible(false);
  taskList_->setVisible(false);
  achievementList_->registerRefreshCellCallback(kAchievementCell);
  taskList_->registerRefreshCellCallback(kTaskCell);
  NetWorker::instance().RegisterMsgRawHandler(_MSG_RESP_ACHIEVEMENT_COMPLETE, kNetCallback);

  // The models redraw rows of this screen while it is being built.
  initialised = true;
  AchievementManager& achievements = AchievementManager_getModule();
  achievements.initAchieveMentMark();
  achievements.initAchievementLevel();
  // The count is read after both calls above, so it matches the marks they leave behind. The task
  // list gets its count in refreshPanel instead.
  achievementList_->setCellNums(static_cast<int>(achievements.achievementMarkData.size()));
  TaskManager_getModule().sortDailyTaskDB();
  return true;
}

// Publishes the entry points that the host, the lists and the network layer call by name. The
// lambdas capture nothing and look the module up on each call, so they hold no pointer to it.
void AchievementPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("AchievementPanel_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(int)>(kAchievementCell, [](int row) { self().AchievementPanel_RefreshCell(row); });
  g.define<void(int)>(kTaskCell, [](int row) { self().AchievementPanel_TaskRefreshCell(row); });
  g.define<void(WidgetRef, int)>("AchievementPanel_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   AchievementPanel_getModule().touchCallback(widget, eventType);
                                 });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    AchievementPanel_getModule().netCallback(msgId, message);
  });
}

void AchievementPanel::showAchievementPanel() {
  show(true);
  // The tab is chosen after show, because refreshPanel, the host's callback on showing, selects
  // the task tab. In the other order that choice would replace this one.
  selectTab(achievementTab_, achievementList_);
}

void AchievementPanel::show(bool visible) {
  panel_->show(visible);
}

void AchievementPanel::refreshAchievementPrompt() {
  // When the manager has no number to give, it counts as 0 and the badge is hidden.
  const int count = AchievementManager_getModule().getAchievementNum().value_or(0);
  const WidgetRef badge = achievementTab_->getChildByName("promptBG");
  badge->setVisible(count > 0);
  if (count > 0) badge->getChildByName("numText")->setText(std::to_string(count));
}

void AchievementPanel::refreshTaskPrompt() {
  const TaskManager& tasks = TaskManager_getModule();
  // The badge adds up main and daily tasks. Its number is written only while the badge is visible,
  // so a hidden badge may hold an old one.
  const int count = tasks.mainTaskNum + tasks.dailyTaskNum;
  const WidgetRef badge = taskTab_->getChildByName("promptBG");
  badge->setVisible(count > 0);
  if (count > 0) badge->getChildByName("numText")->setText(std::to_string(count));
}

void AchievementPanel::refreshPanel() {
  AchievementManager& achievements = AchievementManager_getModule();
  achievements.initAchievementLevel();
  // The achievement rows are recounted although the task tab is the one shown, so that a later
  // switch of tab, which sets no count, finds the right number of rows.
  achievementList_->setCellNums(static_cast<int>(achievements.achievementMarkData.size()));
  selectTab(taskTab_, taskList_);
  const TaskManager& tasks = TaskManager_getModule();
  // One list holds both kinds, so the count is their sum. The row painter relies on the main task
  // coming first, in row 0.
  taskList_->setCellNums(tasks.getMainTaskNums() + tasks.getDailyTaskNums());
  Guide_getModule().nextGuide(E_Guide_Step_Achieve, E_Guide_Sub_Step_Achieve_Start);
}

// Makes one tab and its list the visible pair and remembers them, so that the next call knows what
// to hide.
void AchievementPanel::selectTab(const WidgetRef& button, const WidgetRef& list) {
  // The old pair is hidden before the new one is shown. When the tab already open is tapped again
  // both are the same widgets, and the reverse order would leave the list hidden.
  selectedTab_->getChildByName("chooseIcon")->setVisible(false);
  selectedList_->setVisible(false);
  selectedTab_ = button;
  selectedList_ = list;
  button->getChildByName("chooseIcon")->setVisible(true);
  list->setVisible(true);
  if (button == achievementTab_) {
    // The marks are put in order only when this tab is opened, so rows don't change places through
    // this method while the player is on the task tab.
    AchievementManager_getModule().sortAchieveMentMark();
    title_->setText(text(kAchievementTitle));
  } else {
    title_->setText(text(kTaskTitle));
  }
}

void AchievementPanel::refreshAchievementList() {
  achievementList_->refreshListView();
  achievementList_->reloadListView();
}

void AchievementPanel::refreshTaskList() {
  taskList_->refreshListView();
  taskList_->reloadListView();
}

// Paints one achievement row from the mark at that position. Rows are painted repeatedly, so each
// visibility is set one way or the other on every pass and nothing of an earlier state stays.
void AchievementPanel::AchievementPanel_RefreshCell(int row) {
  const WidgetRef cell = achievementList_->getCell(row);
  const AchievementManager& achievements = AchievementManager_getModule();
  const std::vector<int>& marks = achievements.achievementMarkData;
  // A cell that doesn't exist or a row outside the marks is ignored, which guards the index below
  // if the list and the marks differ in length for a moment.
  if (!cell || row < 0 || row >= static_cast<int>(marks.size())) return;
  const int mark = marks[static_cast<size_t>(row)];
  // This is the record of the mark's current level, not of the whole mark. When there is none,
  // name and intro become empty and the claim button's tag becomes 0.
  const StaticRecordPtr shown =
      StaticDataManager::instance().getAchievementInfo(achievements.getAchievementCurSubMark(mark));
  const WidgetRef bg = cell->getChildByName("BGImageView");
  bg->getChildByName("achievementNameText")
      ->setText(shown ? text(shown->getInt("nameID")) : std::string{});
  bg->getChildByName("achievementIntroText")
      ->setText(shown ? text(shown->getInt("intro")) : std::string{});
  const WidgetRef taken = bg->getChildByName("aleardyGetBMFont");
  taken->setVisible(false);
  const WidgetRef claim = bg->getChildByName("rewardButton");
  // The tag carries the record's id to touchCallback, which passes it to claimAchievement.
  claim->setTag(shown ? static_cast<int>(shown->getInt("id")) : 0);
  paintRewardSlots(bg->getChildByName("rewardLayout"), readCostList(shown, "vecReward"), false);

  const long long value = achievements.getAchievementValue(mark);
  const long long need = AchievementManager::getAchievementNeed(shown);
  paintProgress(bg, value, need);
  const WidgetRef progress = bg->getChildByName("progressBG");
  // Bar and button exclude each other: at 3 of 10 the bar shows, at 10 of 10 the button does.
  progress->setVisible(value < need);
  claim->setVisible(value >= need);
  // This check comes after the two lines above because it overrules them: a finished mark has its
  // value reached, and would otherwise still offer the button.
  if (achievements.isFinishedAllAchievement(mark)) {
    claim->setVisible(false);
    progress->setVisible(false);
    taken->setVisible(true);
  }
  const int stars = achievements.getAchievementStars(mark);
  // Stars up to the number earned are lit and the rest are dimmed. With two earned, star_1 and
  // star_2 are lit and star_3 is not.
  for (int j = 1; j <= kStars; ++j) {
    bg->getChildByName("star_" + std::to_string(j))
        ->loadTexture(j <= stars ? "ui/new_ui/icon/star.png" : "ui/new_ui/icon/star_2.png");
  }
}

// Paints one task row: row 0 from the main task, later rows from the daily tasks.
void AchievementPanel::AchievementPanel_TaskRefreshCell(int row) {
  const WidgetRef cell = taskList_->getCell(row);
  if (!cell || row < 0) return;
  const TaskManager& tasks = TaskManager_getModule();
  const bool isMain = row == 0;
  // The list row is passed on unchanged, so daily tasks are asked for from 1 upward, row 1 being
  // the first.
  const TaskProgress* task = isMain ? &tasks.MainTaskDB : tasks.getDailyTaskData(row);
  if (!task) return;
  const StaticRecordPtr record = tasks.getTaskStaticDB(task->BaseID);
  if (!record) return;  // a task without its description is left out
  long long value = task->Value;
  if (isMain) {
    const auto progress = tasks.getTaskValueAndNeed(task->BaseID);
    // The main task's stored value is replaced by the manager's own figure when it has one, and
    // stays as the fallback. Daily tasks use their stored value.
    if (progress) value = progress->value;
  }
  const long long need = TaskManager::getTaskNeed(record);

  const WidgetRef bg = cell->getChildByName("BGImageView");
  const WidgetRef icon = bg->getChildByName("iconTask");
  icon->loadTexture(isMain ? "new_ui/icon/icon_mainTask.png" : "new_ui/icon/icon_dailyTask.png");
  icon->setScale(isMain ? kMainIconScale : kDailyIconScale);
  const WidgetRef title = bg->getChildByName("titleTask");
  title->loadTexture(isMain ? "new_ui/frame/frame_prompt6.png" : "new_ui/frame/frame_prompt7.png");
  title->getChildByName("titleLabel")->setText(text(isMain ? kMainTitle : kDailyTitle));
  bg->getChildByName("achievementNameText")->setText(text(record->getInt("nameId")));
  bg->getChildByName("achievementIntroText")->setText(text(record->getInt("describleId")));
  const WidgetRef claim = bg->getChildByName("completeButton");
  claim->setTag(task->BaseID);

  const WidgetRef progress = bg->getChildByName("progressBG");
  const WidgetRef rewards = bg->getChildByName("rewardLayout");
  const WidgetRef taken = bg->getChildByName("aleardyGetBMFont");
  // A flag of 1 means the reward has been taken: only the notice and the completed icon remain,
  // and the method ends before the progress is looked at.
  if (task->Flag == 1) {
    progress->setVisible(false);
    claim->setVisible(false);
    rewards->setVisible(false);
    taken->setVisible(true);
    taken->setText(text(isMain ? kMainTakenText : kDailyTakenText));
    icon->loadTexture(isMain ? "new_ui/icon/icon_mainTask_complete.png"
                             : "new_ui/icon/icon_dailyTask_complete.png");
    return;
  }
  taken->setVisible(false);
  // The branch above hides the rewards, so a cell that showed a taken task earlier needs them
  // switched on again here.
  rewards->setVisible(true);
  paintRewardSlots(rewards, readCostList(record, "m_vecReward"), true);
  progress->setVisible(value < need);
  claim->setVisible(value >= need);
  // Text and bar are filled in only while they can be seen; once the need is met the claim button
  // stands in their place.
  if (value < need) paintProgress(bg, value, need);
}

// Acts only on the end of a touch, so one tap gives one action. The widget's name picks the action
// and its tag, set by the row painters, says which record is meant.
void AchievementPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "rewardButton") {
    claimAchievement(widget->getTag());
  } else if (name == "completeButton") {
    claimTaskByKind(widget->getTag());
  } else if (name == "achievementButton") {
    selectTab(achievementTab_, achievementList_);
  } else if (name == "taskButton") {
    selectTab(taskTab_, taskList_);
  }
}

void AchievementPanel::claimAchievement(int achievementId) {
  if (const StaticRecordPtr record =
          StaticDataManager::instance().getAchievementInfo(achievementId)) {
    // The level is stored under the record's type, the same number as the mark in the list.
    // pulseStars reads it once the answer has arrived; a later claim of the same mark overwrites
    // it.
    claimedLevel_[static_cast<int>(record->getInt("type"))] =
        static_cast<int>(record->getInt("level"));
  }
  msg::write_buffer(
      Msg_Request_achievement_complete{.BaseID = static_cast<uint16_t>(achievementId)});
  // The resource refresh is held back until the claim is settled. The function given to the wait
  // turns it on again, as releaseCounters does when an answer comes.
  MainHomePanel_getModule().setRefreshResInfo(false);
  claimWait_.start([] { MainHomePanel_getModule().setRefreshResInfo(true); });
  Guide_getModule().nextGuide(E_Guide_Step_Achieve, E_Guide_Sub_Step_Achieve_Reward);
}

void AchievementPanel::releaseCounters() {
  // The wait is stopped together with the release, so its function has no reason to run later for
  // a claim already answered.
  claimWait_.stop();
  MainHomePanel_getModule().setRefreshResInfo(true);
}

void AchievementPanel::netCallback(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_ACHIEVEMENT_COMPLETE) return;
  const auto taken = claimWait_.take<Msg_Resp_achievement_complete>(message, kNetCallback);
  // An answer the wait doesn't hand over changes nothing, and the counters stay as they are.
  if (!taken) return;
  // Comes before the result is checked, so that a refused claim also frees the counters.
  releaseCounters();
  const Msg_Resp_achievement_complete& answer = taken->reply;
  if (answer.Ret != 0) {
    WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  AudioEngine_getModule().playEffectById(kClaimSound, false);
  AchievementManager& achievements = AchievementManager_getModule();
  const StaticRecordPtr claimed = StaticDataManager::instance().getAchievementInfo(answer.BaseID);
  const int mark = claimed ? static_cast<int>(claimed->getInt("type")) : 0;
  // The flight starts from the row as it stands now, so it must run before
  // setAchievementCurSubMark moves the mark to another level. Without a record, row or cell the
  // flight is skipped, but the steps after it still run.
  if (const auto row = claimed ? rowOfMark(mark) : std::nullopt) {
    const WidgetRef cell = achievementList_->getCell(*row);
    if (const WidgetRef bg = cell ? cell->findChild("BGImageView") : WidgetRef{}) {
      const WidgetRef slots = bg->getChildByName("rewardLayout");
      const std::vector<ResourceCost> rewards = readCostList(claimed, "vecReward");
      for (size_t k = 0; k < rewards.size(); ++k) {
        // Slots are numbered from 1, so reward 0 flies from rewardIcon_1. A reward without a slot
        // has no starting point and is passed over.
        const WidgetRef icon = slots->findChild("rewardIcon_" + std::to_string(k + 1));
        if (!icon) continue;
        const Point from = worldPositionOf(icon);
        MainMenu_getModule().playCollectionActionByRewardType(from.x, from.y,
                                                              rewards[k].resourceType);
      }
    }
  }
  achievements.setAchievementCurSubMark(answer.BaseID);
  // The pulse follows the update above because pulseStars asks the manager for the star count,
  // which should already include this claim.
  if (claimed) pulseStars(mark);
  achievements.refreshRecvNum();
}

void AchievementPanel::pulseStars(int mark) {
  const auto from = claimedLevel_.find(mark);
  const auto row = rowOfMark(mark);
  // Nothing pulses for a mark that hasn't been claimed from this screen or is no longer in the
  // list.
  if (from == claimedLevel_.end() || !row) return;
  const WidgetRef cell = achievementList_->getCell(*row);
  if (!cell) return;
  const WidgetRef bg = cell->getChildByName("BGImageView");
  const int upTo = AchievementManager_getModule().getAchievementStars(mark);
  using namespace node_action;
  // Runs from the claimed level to the stars now earned, kept within the three widgets. Claimed
  // level 2 with 3 stars pulses stars 2 and 3; level 0 starts at star 1. If fewer stars are earned
  // than the claimed level, the loop doesn't run.
  for (int j = std::max(from->second, 1); j <= std::min(upTo, kStars); ++j) {
    NodeActions::instance().runAction(
        bg->getChildByName("star_" + std::to_string(j)),
        sequence({scaleTo(kPulseSeconds, kPulseScale), scaleTo(kPulseSeconds, 1)}));
  }
}
