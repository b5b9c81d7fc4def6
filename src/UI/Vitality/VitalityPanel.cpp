/*
 * Draws the vitality screen from VitalityManager's state and passes taps back to it. initialise
 * finds the widgets, registers the cell callbacks and draws the tiers and points; later the
 * manager calls the refresh methods once its own data has changed. The panel keeps no copy of
 * points or claims, so a refresh is correct only after the manager is updated. List cells count
 * from 0 and the manager's positions from 1, so each crossing shifts by one.
 */
#include "src/UI/Vitality/VitalityPanel.h"

#include <algorithm>
#include <string>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Logic/TaskManager.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/HelpPanel.h"
#include "src/UI/Vitality/VitalityManager.h"

namespace {

constexpr const char* kPath = "src/UI/Vitality/VitalityPanel";
CLIENT_MODULE(VitalityPanel, kPath);

constexpr const char* kTaskCell = "VitalityPanel_TaskListView_RefreshCell";
constexpr const char* kTitleCell = "VitalityPanel_TitleListView_RefreshCell";
// Drawing, refreshing and tap handling all build on this prefix, so it has to match the button
// names in the layout.
constexpr const char* kTierPrefix = "btnReward_";
constexpr int kTitleText = 55152, kTaskNameText = 50726, kTierText = 50690;
constexpr int kFullBar = 100;

VitalityPanel& self() { return ModuleTable::instance().record<VitalityPanel>(kPath); }

std::string text(long long id) { return MapResumeManager::instance().getContent(static_cast<int>(id)); }

// Takes a 1-based position; null means that the position is out of range or the task has no static
// record.
StaticRecordPtr taskRecordAt(int position) {
  const TaskProgress* task = VitalityManager_getModule().getVitalityData(position);
  return task ? StaticDataManager::instance().getTaskInfo(task->BaseID) : nullptr;
}

}  // namespace

VitalityPanel& VitalityPanel_getModule() { return ModuleTable::instance().access<VitalityPanel>(kPath); }

bool VitalityPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("VitalityPanel", false);
  // Failing here keeps the widget lookups below from running on a missing panel.
  if (!panel_) return false;
  taskList_ = panel_->getQZChildByName("taskListView");
  titleList_ = panel_->getQZChildByName("titleListView");
  bar_ = panel_->getQZChildByName("barBG.loadingBar");
  barBackground_ = panel_->getQZChildByName("barBG");
  marker_ = panel_->getQZChildByName("barBG.marker");
  // The callbacks are registered before the cell counts are set, so cells drawn from then on have
  // a function to fill them.
  taskList_->registerRefreshCellCallback(kTaskCell);
  titleList_->registerRefreshCellCallback(kTitleCell);
  titleList_->setCellNums(1);
  taskList_->setCellNums(VitalityManager_getModule().getVitalityDataNum());
  drawTierRewards();
  // Also sets the tier buttons, through refreshRewardRecvInfos.
  refreshActiveValue();
  return true;
}

void VitalityPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("VitalityPanel_RefreshPanel", [] {});
  g.define<void(int)>(kTaskCell, [](int index) { self().TaskListView_RefreshCell(index); });
  g.define<void(int)>(kTitleCell, [](int index) { self().TitleListView_RefreshCell(index); });
  g.define<void(WidgetRef, int)>("VitalityPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    VitalityPanel_getModule().touchCallback(widget, eventType);
  });
}

void VitalityPanel::show(bool visible) { panel_->show(visible); }

void VitalityPanel::drawTierRewards() {
  for (int tier = 1; tier <= VitalityManager::kTiers; ++tier) {
    const StaticRecordPtr reward = VitalityManager::getTierReward(tier);
    // A tier without a reward record at this level keeps its icon and labels as laid out.
    if (!reward) continue;
    const WidgetRef button = panel_->getQZChildByName(kTierPrefix + std::to_string(tier));
    const int count = static_cast<int>(reward->getInt("rewardNum"));
    CardInfoRefresh_getModule().refreshCardInfo(0, static_cast<int>(reward->getInt("rewardId")), button, false, 0,
                                                count, 0, static_cast<int>(reward->getInt("rewardType")));
    // The label shows the points the tier needs, for example 60 for tier 3.
    button->getChildByName("labelName")->setText(formatText(text(kTierText), VitalityManager::kPointsPerTier * tier));
    button->getChildByName("labelNum")->setText(std::to_string(count));
  }
}

void VitalityPanel::refreshActiveValue() {
  const int points = VitalityManager_getModule().getVitalityValve();
  marker_->getChildByName("labelValue")->setText(std::to_string(points));
  // The bar takes a percentage, so the points are held within 0 to 100.
  bar_->setPercent(static_cast<float>(std::clamp(points, 0, kFullBar)));
  // The marker stands at the same share of the background's width: 60 points on a width of 500
  // give x = 300. Its height is kept.
  marker_->setPosition(barBackground_->getContentSize().width * static_cast<float>(points) / kFullBar,
                      marker_->getPositionY());
  // A change of points can open tiers, so the buttons are brought up to date with the bar.
  refreshRewardRecvInfos();
}

void VitalityPanel::refreshRewardRecvInfos() {
  const VitalityManager& model = VitalityManager_getModule();
  const int points = model.getVitalityValve();
  for (int tier = 1; tier <= VitalityManager::kTiers; ++tier) {
    const WidgetRef button = panel_->getQZChildByName(kTierPrefix + std::to_string(tier));
    const bool taken = model.isRewardRecv(tier);
    // With 40 points and tier 1 taken, tier 1 shows its taken icon, tier 2 is open, and tiers 3 to
    // 5 show neither mark.
    const bool open = !taken && VitalityManager::kPointsPerTier * tier <= points;
    // touchCallback does not look at points or claims, so this switch is what keeps closed and
    // taken tiers from answering a tap.
    button->setTouchEnabled(open);
    button->getChildByName("promptsprite")->setVisible(open);
    button->getChildByName("iconGet")->setVisible(taken);
  }
}

int VitalityPanel::getAllCanReceiveNums() const {
  const VitalityManager& model = VitalityManager_getModule();
  int count = 0;
  for (int tier = 1; tier <= VitalityManager::kTiers; ++tier) {
    // The same condition as `open` in refreshRewardRecvInfos; the two must change together, or the
    // count and the lit buttons disagree. With 60 points and tier 1 taken the count is 2.
    if (!model.isRewardRecv(tier) && VitalityManager::kPointsPerTier * tier <= model.getVitalityValve()) ++count;
  }
  return count;
}

void VitalityPanel::TitleListView_RefreshCell(int index) {
  const WidgetRef cell = titleList_->getCell(index);
  if (cell) cell->getChildByName("btnAct")->getChildByName("labelName")->setText(text(kTitleText));
}

void VitalityPanel::TaskListView_RefreshData(int taskId) {
  const VitalityManager& model = VitalityManager_getModule();
  for (int position = 1; position <= model.getVitalityDataNum(); ++position) {
    // The loop stays within 1 to the task count, so getVitalityData cannot return null here.
    if (model.getVitalityData(position)->BaseID != taskId) continue;
    TaskListView_RefreshCell(position - 1);
    return;
  }
}

void VitalityPanel::TaskListView_RefreshCell(int index) {
  const WidgetRef cell = taskList_->getCell(index);
  const TaskProgress* task = VitalityManager_getModule().getVitalityData(index + 1);
  const StaticRecordPtr record = taskRecordAt(index + 1);
  // The row is left untouched if its cell, task or static record is missing.
  if (!cell || !task || !record) return;
  cell->getChildByName("imageViewIcon")->getChildByName("iconTitle")->loadTexture(record->getString("taskIcon"));
  const long long need = TaskManager::getTaskNeed(record);
  cell->getChildByName("labelActName")->setText(formatText(text(kTaskNameText), text(record->getInt("nameId")), need));
  // Progress is capped at the need, so a value of 7 for a need of 5 reads 5/5, and reaching the
  // need is what makes the row done.
  const long long shown = std::min<long long>(task->Value, need);
  const bool done = shown >= need;
  cell->getChildByName("panelInfo_1")->getChildByName("labelNum")->setText(std::to_string(shown) + "/" +
                                                                            std::to_string(need));
  cell->getChildByName("panelInfo_2")->getChildByName("labelNum")->setText("+" +
                                                                            std::to_string(record->getInt("activeValue")));
  const WidgetRef go = cell->getChildByName("btnGo");
  // The go button shows only for an unfinished task that has somewhere to go.
  go->setVisible(record->getInt("gotoType") != 0 && !done);
  // The tag carries the 0-based row to touchCallback, which adds 1 to find the task again.
  go->setTag(index);
  cell->getChildByName("labelOver")->setVisible(done);
}

void VitalityPanel::touchCallback(const WidgetRef& widget, int eventType) {
  // Only the end of a touch acts, so one tap cannot fire twice through its earlier events.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnGo") {
    const StaticRecordPtr task = taskRecordAt(widget->getTag() + 1);
    if (!task) return;
    // The screen stays open when wantToGoTask answers false.
    if (HelpPanel_getModule().wantToGoTask(*task, 0)) show(false);
  } else if (name.starts_with(kTierPrefix)) {
    const std::string number = name.substr(std::string_view(kTierPrefix).size());
    // Exactly one digit from 1 to 5 is accepted: "btnReward_3" claims tier 3, while "btnReward_10"
    // does nothing. The range has to follow kTiers.
    if (number.size() == 1 && number[0] >= '1' && number[0] <= '5')
      VitalityManager_getModule().requestActivityRewardReceive(number[0] - '0');
  }
}
