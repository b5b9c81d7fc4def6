/*
 * Shows the daily tasks as cards and runs the claim sequence of Get mode. showTask picks the mode
 * and sizes the list, the list calls TaskPanel_TaskRefreshCell by its registered name for each
 * cell, and the tags set there tell touchCallback which task a tap means. Claims leave through
 * claimTaskByKind; drawTaskEffect later stamps the card and, in Get mode, times the next card or
 * the closing. curShowState decides how a cell index maps to a task, so it has to be set before
 * the list is filled.
 */
#include "src/UI/TaskPanel.h"

#include <algorithm>
#include <any>
#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/Tools.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/TaskScreenTools.h"

namespace {

constexpr const char* kPath = "src/UI/TaskPanel";
CLIENT_MODULE(TaskPanel, kPath);

constexpr const char* kCellCallback = "TaskPanel_TaskRefreshCell";
constexpr int kLookTips = 50495, kGetTips = 51171;
constexpr int kDailyTitle = 51130;
constexpr int kReplaceText = 55150;
constexpr const char* kUnnamedTask = "Task";
constexpr int kRaisedZ = 10;
// A card takes 0.2 s to drop in from 100 above its place, and each next one starts 0.06 s later.
constexpr float kAppearRise = 100, kAppearSeconds = 0.2f, kAppearStep = 0.06f;
constexpr float kBounceSeconds = 0.1f, kStampSeconds = 0.2f, kStampStartScale = 3;
// The stamp: down to size, then the bounce the card makes too.
constexpr float kStampTotalSeconds = kStampSeconds + 3 * kBounceSeconds;

TaskPanel& self() {
  return ModuleTable::instance().record<TaskPanel>(kPath);
}

std::string text(long long id) {
  return MapResumeManager::instance().getContent(static_cast<int>(id));
}

NodeAction bounce() {
  using namespace node_action;
  // Grows to 1.1, shrinks to 0.9 and ends at exactly 1, in 0.3 s altogether, so repeated bounces
  // leave no change of size.
  return sequence(
      {scaleTo(kBounceSeconds, 1.1f), scaleTo(kBounceSeconds, 0.9f), scaleTo(kBounceSeconds, 1)});
}

}  // namespace

TaskPanel& TaskPanel_getModule() {
  return ModuleTable::instance().access<TaskPanel>(kPath);
}

bool TaskPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("TaskPanel", false);
  if (!panel_) return false;
  background_ = panel_->getQZChildByName("panelTask");
  tips_ = background_->getChildByName("labelTips");
  info_ = background_->getChildByName("panelInfo");
  list_ = info_->getChildByName("taskListView");
  list_->registerRefreshCellCallback(kCellCallback);
  const WidgetRef sample = list_->getChildByName("panel");
  cardWidth_ = sample->getContentSize().width;
  const WidgetRef card = sample->getChildByName("btnTask");
  // The card's resting place is taken from the sample cell before any animation moves a card;
  // every later reset and slide-in returns to it.
  taskBtnBeginPos_ = {card->getPositionX(), card->getPositionY()};
  return true;
}

void TaskPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("TaskPanel_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(int)>(kCellCallback, [](int index) { self().TaskPanel_TaskRefreshCell(index); });
  g.define<void(WidgetRef, int)>("TaskPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    TaskPanel_getModule().touchCallback(widget, eventType);
  });
}

void TaskPanel::show(bool visible) {
  panel_->show(visible);
}

void TaskPanel::refreshPanel() {
  // Background taps work again even if an earlier stamp was cut off before its sequence could
  // restore them.
  isCanGet = true;
  Guide_getModule().nextGuide(E_Guide_Step_DailyTask, E_Guide_Sub_Step_DailyTask_TaskBtn);
}

void TaskPanel::fillList(int count) {
  appearDelay_ = 0;
  // The flag holds only while setCellNums runs, so cells drawn in that call slide in and cells
  // redrawn later appear in place.
  appearing_ = true;
  // The list is as wide as its cards but no wider than the info panel: with cards of 200 and room
  // for 900, three cards give 600 and five are held at 900.
  const float width =
      std::min(cardWidth_ * static_cast<float>(count), info_->getContentSize().width);
  list_->setContentSize({width, list_->getContentSize().height});
  list_->setCellNums(count);
  appearDelay_ = 0;
  appearing_ = false;
}

void TaskPanel::showTask(int mode) {
  curShowState = mode;
  TaskManager& tasks = TaskManager_getModule();
  if (mode == E_TaskShowState_look) {
    // Sorting comes before filling, because the cells pick their tasks by position.
    tasks.sortDailyTaskDB();
    fillList(tasks.getDailyTaskNums());
    tips_->setText(text(kLookTips));
  } else {
    tips_->setText(text(kGetTips));
    // Leaves before the final show, so an empty claim list does not open the screen.
    if (tasks.initCanGetTaskNums() == 0) return;
    fillList(1);
  }
  show(true);
}

void TaskPanel::refreshTaskList() {
  // Runs outside fillList, so appearing_ is false and the cards are redrawn without the slide-in.
  list_->refreshListView();
  list_->reloadListView();
}

void TaskPanel::TaskPanel_TaskRefreshCell(int index) {
  const WidgetRef cell = list_->getCell(index);
  if (!cell) return;
  const WidgetRef card = cell->getChildByName("btnTask");
  NodeActions& actions = NodeActions::instance();
  // A cell may be redrawn in the middle of its slide-in. Its actions are stopped and its scale and
  // place restored first, or the card would keep a half-finished pose.
  actions.stopAllActions(card);
  card->setScale(1);
  card->setPosition(taskBtnBeginPos_.x, taskBtnBeginPos_.y);
  if (appearing_) {
    using namespace node_action;
    card->setScale(0);
    card->setPosition(taskBtnBeginPos_.x, taskBtnBeginPos_.y + kAppearRise);
    actions.runAction(
        card, sequence({delay(appearDelay_), spawn({moveTo(kAppearSeconds, taskBtnBeginPos_),
                                                    scaleTo(kAppearSeconds, 1)})}));
    // The delays add up over one filling: 0 for the first card, 0.06 s for the second, 0.12 s for
    // the third.
    appearDelay_ += kAppearStep;
  }

  TaskManager& tasks = TaskManager_getModule();
  const bool getMode = curShowState == E_TaskShowState_Get;
  const TaskProgress* task = nullptr;
  if (getMode) {
    // The index plays no part in Get mode, where the single card always stands for the first
    // claimable task. When none is left the screen closes instead of drawing an empty card.
    const auto first = tasks.getfirstCanGetTask();
    task = first ? tasks.getDailyTaskDataByTaskId(first->taskId) : nullptr;
    if (!task) {
      show(false);
      return;
    }
  } else {
    // Cells count from 0 and the task manager's positions from 1.
    task = tasks.getDailyTaskData(index + 1);
  }
  const StaticRecordPtr record = task ? tasks.getTaskStaticDB(task->BaseID) : nullptr;
  card->setVisible(record != nullptr);  // a task without its description is left out
  if (!record) return;

  const WidgetRef nameFrame = card->getChildByName("frameNameBG");
  const WidgetRef stamp = card->getChildByName("overPanel");
  nameFrame->setLocalZOrder(kRaisedZ);
  stamp->setLocalZOrder(kRaisedZ);
  nameFrame->loadTexture("new_ui/frame/frame_prompt7.png");
  nameFrame->getChildByName("labelTitle")->setText(text(kDailyTitle));
  // Card and claim button both carry the task's id: a tap on either reads its own tag, and
  // btnClose reads the tag of the card as its parent.
  card->setTag(task->BaseID);
  const WidgetRef claim = card->getChildByName("btnGet");
  claim->setTag(task->BaseID);
  card->getChildByName("labelTaskName")->setText(text(record->getInt("nameId")));
  const WidgetRef description = card->getChildByName("labelDec");
  const std::string describe = text(record->getInt("describleId"));
  if (GameHost::instance().getLanguage() == E_Language_Per) {
    description->setText(describe);
    description->setVisible(true);
  } else {
    description->setVisible(false);
    Tools_getModule().createBMFString(describe, description);
  }

  const long long value = task->Value;
  const long long need = TaskManager::getTaskNeed(record);
  const bool taken = task->Flag == 1;
  // A card is in one of three states. With a need of 10, a value of 3 shows the progress, a value
  // of 12 can be claimed, and Flag 1 shows the stamp whatever the value is.
  const bool claimable = !taken && value >= need;
  const WidgetRef progress = card->getChildByName("frameProgress");
  progress->setVisible(!taken && !claimable);
  // In Get mode the button is left out, since a tap on the card or the background claims the task.
  claim->setVisible(claimable && !getMode);
  stamp->setVisible(taken);
  card->setTouchEnabled(claimable);
  if (!taken && !claimable) {
    progress->getChildByName("labelProgress")
        ->setText(std::to_string(value) + "/" + std::to_string(need));
    // A need of 0 or less counts as full, which avoids a division by zero. For 3 of 10 the share
    // is 0.3 and the bar stands at 30 percent.
    const double share = need > 0 ? static_cast<double>(value) / static_cast<double>(need) : 1.0;
    progress->getChildByName("progressTask")
        ->setPercent(static_cast<float>(std::clamp(share, 0.0, 1.0) * 100));
  }
  // btnClose on a card asks to replace the task. It shows only while the day's replacement is
  // unused and the task is neither taken nor claimable.
  card->getChildByName("btnClose")
      ->setVisible(!CP_Or(tasks.isRefreshedDailyTask(), taken, claimable));
  paintFirstTaskReward(card->getChildByName("frameReward"), record);
}

void TaskPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  Guide_getModule().nextGuide(E_Guide_Step_DailyTask, E_Guide_Sub_Step_DailyTask_Reward);
  const std::string name = widget->getName();
  if (name == "btnTask" || name == "btnGet") {
    claimTaskByKind(widget->getTag());
  } else if (name == "panelTask") {
    // In look mode a tap on the background just closes the screen; in Get mode the same tap
    // claims.
    if (curShowState != E_TaskShowState_Get) {
      show(false);
      return;
    }
    // Taps during a stamp are dropped, so the background cannot claim the next task before its
    // card has arrived.
    if (!isCanGet) return;
    if (const auto first = TaskManager_getModule().getfirstCanGetTask()) {
      claimTaskByKind(first->taskId);
    } else {
      show(false);
    }
  } else if (name == "btnClose") {
    askToReplace(widget->getParent()->getTag());
  }
}

void TaskPanel::askToReplace(int taskId) {
  const StaticRecordPtr record = TaskManager_getModule().getTaskStaticDB(taskId);
  const std::string name = record ? text(record->getInt("nameId")) : std::string(kUnnamedTask);
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  // The id travels as the dialog's parameter and is stored as an int; the any_cast must name that
  // same type or it throws.
  dialog.setButtonCallbackFunc(
      ConfirmPanel::callbackTypeConfirm,
      [](const DialogParam& id) { TaskPanel_getModule().refreshDailyTask(std::any_cast<int>(id)); },
      taskId);
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, [](const DialogParam&) {});
  dialog.showByContent(formatText(text(kReplaceText), name));
  dialog.setMaskEnable(false);
}

void TaskPanel::refreshDailyTask(int taskId) {
  TaskManager_getModule().requestResetDailyTask(taskId, 0);
}

std::optional<int> TaskPanel::cardOfTask(int taskId) const {
  const std::vector<TaskProgress>& daily = TaskManager_getModule().DailyTaskDB;
  auto found = std::find_if(daily.begin(), daily.end(),
                            [taskId](const TaskProgress& t) { return t.BaseID == taskId; });
  // A task missing from the daily list has no card in either mode, so this test comes before the
  // Get-mode answer.
  if (found == daily.end()) return std::nullopt;
  if (curShowState == E_TaskShowState_Get) return 0;
  // The cells follow the order of DailyTaskDB, so the offset is the cell index: the third entry
  // gives 2.
  return static_cast<int>(found - daily.begin());
}

void TaskPanel::drawTaskEffect(int taskId) {
  show(true);
  using namespace node_action;
  NodeActions& actions = NodeActions::instance();
  const bool getMode = curShowState == E_TaskShowState_Get;
  // Get mode takes its only cell without searching for the task.
  const std::optional<int> index = getMode ? std::optional<int>(0) : cardOfTask(taskId);
  const WidgetRef cell = index ? list_->getCell(*index) : WidgetRef{};
  const WidgetRef card = cell ? cell->findChild("btnTask") : WidgetRef{};
  const WidgetRef stamp = card ? card->getChildByName("overPanel") : WidgetRef{};
  if (card) {
    // The stamp may arrive while the card is still sliding in, so the card is put to rest first.
    actions.stopAllActions(card);
    card->setScale(1);
    card->setPosition(taskBtnBeginPos_.x, taskBtnBeginPos_.y);
    const WidgetRef icon = stamp->getChildByName("iconOver");
    actions.stopAllActions(icon);
    icon->setScale(kStampStartScale);
    // The bounce runs on the cell and not on the card, whose actions are stopped at each redraw.
    actions.runAction(cell, bounce());
    actions.runAction(icon, sequence({scaleTo(kStampSeconds, 1), bounce()}));
  }
  if (!getMode) return;
  stamp->setVisible(true);
  isCanGet = false;
  // Timed on the screen's background, which lives as long as the screen: redrawn cards would
  // take their actions with them.
  actions.stopAllActions(background_);
  // Measured from the start of the stamp, the remaining claims are counted at 0.5 s, the next card
  // comes at 0.8 s, or the screen closes at 1.3 s. The count is kept in moreToClaim_ so that both
  // later steps follow the same answer and only one of them acts.
  actions.runAction(
      background_,
      sequence({
          delay(kStampTotalSeconds),
          call([] { self().moreToClaim_ = TaskManager_getModule().initCanGetTaskNums() > 0; }),
          delay(kNextCardDelay),
          call([] {
            TaskPanel& screen = self();
            if (!screen.moreToClaim_) return;
            screen.isCanGet = true;
            screen.fillList(1);
          }),
          delay(kCloseDelay - kNextCardDelay),
          call([] {
            TaskPanel& screen = self();
            if (screen.moreToClaim_) return;
            screen.isCanGet = true;
            // Back to look mode, so that a background tap no longer means a claim.
            screen.curShowState = E_TaskShowState_look;
            screen.show(false);
          }),
      }));
}

void TaskPanel::playRecvEffect(int taskId) {
  const std::optional<int> index = cardOfTask(taskId);
  const WidgetRef cell = index ? list_->getCell(*index) : WidgetRef{};
  const StaticRecordPtr record = TaskManager_getModule().getTaskStaticDB(taskId);
  const int type = firstTaskRewardType(record);
  // The flight needs a card to start from and a reward to carry; without either nothing is played.
  if (!cell || type == 0) return;
  const Point from = worldPositionOf(
      cell->getChildByName("btnTask")->getChildByName("frameReward")->getChildByName("iconCard"));
  MainMenu_getModule().playCollectionActionByRewardType(from.x, from.y, type);
}
