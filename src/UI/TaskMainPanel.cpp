/*
 * Draws the current main task and answers its one button. The widgets are looked up once in
 * initialise; refreshMainTaskInfo then fills them from the task's static record and its progress,
 * and leaves in mode_ what a press of the button means. touchCallback acts on that stored mode
 * without comparing the progress again, so a tap does what the last redraw showed. The host
 * reaches the module through the names registered in defineGlobals.
 */
#include "src/UI/TaskMainPanel.h"

#include <string>

#include "host/Armature.h"
#include "host/Globals.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Logic/TaskManager.h"
#include "src/TextFormat.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/TaskScreenTools.h"

namespace {

constexpr const char* kPath = "src/UI/TaskMainPanel";
CLIENT_MODULE(TaskMainPanel, kPath);

constexpr int kProgressText = 30017;
constexpr int kDoneText = 50612, kDoingText = 50611;
constexpr int kClaimText = 50422, kGoText = 51178;
constexpr Color kGreen{0, 255, 0}, kRed{255, 0, 0}, kShort{237, 110, 139};
constexpr const char* kClaimImage = "res/ui/new_ui/button/btn_1.png";
constexpr const char* kGoImage = "res/ui/new_ui/button/btn_2.png";

TaskMainPanel& self() {
  return ModuleTable::instance().record<TaskMainPanel>(kPath);
}

std::string text(long long id) {
  return MapResumeManager::instance().getContent(static_cast<int>(id));
}

}  // namespace

TaskMainPanel& TaskMainPanel_getModule() {
  return ModuleTable::instance().access<TaskMainPanel>(kPath);
}

bool TaskMainPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("TaskMainPanel", false);
  // Without a panel there is nothing to search for children, so initialisation stops before any
  // widget reference is set.
  if (!panel_) return false;
  const WidgetRef main = panel_->getQZChildByName("panelTaskMain");
  const WidgetRef dec = main->getChildByName("panelTaskDec");
  name_ = dec->getChildByName("labelTaskName");
  description_ = dec->getChildByName("labelTaskDec");
  picture_ = dec->getChildByName("nodeTask");
  tips_ = dec->getChildByName("labelTaskTips");
  doing_ = dec->getChildByName("labelDoing");
  // The progress line, the reward card and the button all sit inside this group, so hiding the
  // group hides the three together.
  rewardGroup_ = main->getChildByName("panelTaskReward");
  progress_ = rewardGroup_->getChildByName("labelPro");
  reward_ = rewardGroup_->getChildByName("frameReward");
  button_ = rewardGroup_->getChildByName("btnReard");
  buttonLabel_ = button_->getChildByName("labelTabName");
  panel_->show(false);
  return true;
}

void TaskMainPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("TaskMainPanel_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(WidgetRef, int)>("TaskMainPanel_TouchCallback",
                                 [](WidgetRef widget, int eventType) {
                                   TaskMainPanel_getModule().touchCallback(widget, eventType);
                                 });
}

void TaskMainPanel::show(bool visible) {
  panel_->show(visible);
}

void TaskMainPanel::refreshPanel() {
  refreshMainTaskInfo();
  TaskManager_getModule().setIsRequestMsg(false);
  Guide_getModule().nextGuide(E_Guide_Step_MainTask, E_Guide_Sub_Step_MainTask_Task);
}

void TaskMainPanel::refreshMainTaskInfo() {
  const TaskManager& tasks = TaskManager_getModule();
  const StaticRecordPtr task = tasks.getCurMainTaskStaticDB();
  const auto progress = tasks.getTaskValueAndNeed(tasks.MainTaskDB.BaseID);
  // Both are tested before any widget is touched, so a missing record or progress leaves the
  // previous drawing whole.
  if (!task || !progress) return;
  name_->setText(text(task->getInt("nameId")));
  description_->setText(text(task->getInt("describleId")));
  tips_->setText(text(task->getInt("tipId")));
  drawPicture(task);

  const bool reached = progress->need <= progress->value;
  const std::string format = text(kProgressText);
  // A surplus is not shown: a value of 7 against a need of 5 is written with 5 and 5, while 3
  // against 5 is written as it stands.
  progress_->setText(reached ? formatText(format, progress->need, progress->need)
                             : formatText(format, progress->value, progress->need));
  progress_->setColor(reached ? kGreen : kShort);

  if (!paintFirstTaskReward(reward_, task)) {
    rewardGroup_->setVisible(false);
    return;
  }
  // An earlier task without a reward may have left the group hidden.
  rewardGroup_->setVisible(true);
  // Claiming is the starting assumption; only the branch for a need not yet reached changes it to
  // kDoing.
  mode_ = kFinished;
  if (tasks.isAllMainTaskFinished()) {
    doing_->setText(text(kDoneText));
    doing_->setColor(kGreen);
    button_->setVisible(false);
    return;
  }
  // Undoes the hiding done above when the whole chain was finished at an earlier redraw.
  button_->setVisible(true);
  if (reached) {
    doing_->setText(text(kDoneText));
    doing_->setColor(kGreen);
    buttonLabel_->setText(text(kClaimText));
    button_->loadTextureNormal(kClaimImage);
  } else {
    mode_ = kDoing;
    doing_->setText(text(kDoingText));
    doing_->setColor(kRed);
    buttonLabel_->setText(text(kGoText));
    button_->loadTextureNormal(kGoImage);
  }
}

void TaskMainPanel::drawPicture(const StaticRecordPtr& task) {
  // The old picture goes first, found by its tag, so repeated redraws do not stack pictures and a
  // task without one leaves the holder empty.
  picture_->removeChildByTag(kPictureTag);
  const std::string armature = task->getString("taskArmatureIcon");
  const std::string icon = task->getString("taskIcon");
  if (armature.empty() && icon.empty()) return;
  PanelsManager& panels = PanelsManager::instance();
  // The armature wins when the record names both: it gets a plain node to play in, and the icon
  // texture is loaded only when there is no armature.
  const WidgetRef picture = armature.empty() ? panels.createWidget(WidgetKind::Sprite, "taskIcon")
                                             : panels.createWidget(WidgetKind::Node, armature);
  if (!picture) return;
  if (armature.empty()) picture->loadTexture(icon);
  picture->setScale(static_cast<float>(task->getNumber("ScaleIcon")));
  picture->setPosition(static_cast<float>(task->getNumber("OffsetX")),
                       static_cast<float>(task->getNumber("OffsetY")));
  // The tag is what lets the next redraw find and remove this picture.
  picture->setTag(kPictureTag);
  picture_->addChild(picture);
  // A city armature is preloaded by the host and known by its name alone.
  const std::string movement = task->getString("taskMovementPath");
  if (!armature.empty() && !movement.empty())
    Armatures::instance().play(picture, "", armature, movement);
}

void TaskMainPanel::playCompleteEffect() {
  // The task is read at the moment of the call, so the flight shows the right reward only while
  // the completed task is still the current one.
  const StaticRecordPtr task = TaskManager_getModule().getCurMainTaskStaticDB();
  const int type = firstTaskRewardType(task);
  // Type 0 means that there is no first reward, hence nothing to fly.
  if (type == 0) return;
  const Point from = worldPositionOf(reward_->getChildByName("iconCard"));
  MainMenu_getModule().playCollectionActionByRewardType(from.x, from.y, type);
}

void TaskMainPanel::touchCallback(const WidgetRef& widget, int eventType) {
  // Only the end of a touch counts, so one press acts once.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnClose") {
    show(false);
  } else if (name == "btnReard") {
    TaskManager& tasks = TaskManager_getModule();
    // A claim leaves the screen open; only the way to the task's own screen closes it.
    if (mode_ == kFinished) {
      tasks.requestFinishedMainTask();
      return;
    }
    show(false);
    const StaticRecordPtr task = tasks.getCurMainTaskStaticDB();
    if (!task) return;
    HelpPanel_getModule().wantToGoTask(*task, 1);
  }
}
