/*
 * Shows the activity ladder of one world and lets its next uncleared stage be played.
 * openByWorldId picks a default stage and sets the number of list cells; refreshCell then replaces
 * the default when it draws the playable stage. update compares the server time with the
 * activity's start and end and switches the battle button, whose touch hands WorldId and DungeonId
 * to DungeonOperationPanel. openByWorldId, update and refreshCell each look the ladder record up
 * anew instead of keeping a pointer to it.
 */
#include "src/UI/DungenNestPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/ServerCalendar.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonOperationPanel.h"

namespace {

constexpr const char* kPath = "src/UI/DungenNestPanel";
constexpr const char* kCellCallback = "DungenNestPanel_RefreshCell";
CLIENT_MODULE(DungenNestPanel, kPath);

constexpr int kTitleText = 4104;
constexpr int kOpensInText = 50730;
constexpr int kEndsInText = 50735;
constexpr const char* kListIconFolder = "icon/castle/";

// The list may ask for cells while it is first drawn: they reach the record without
// initialising it again.
DungenNestPanel& self() { return ModuleTable::instance().record<DungenNestPanel>(kPath); }

std::string text(long long textId) {
  return MapResumeManager::instance().getContent(static_cast<int>(textId));
}

const ActiveDungeonDB* ladderOf(int worldId) {
  return DungeonDataManager_getModule().getActivityDungeonInfo(worldId);
}

// A stage without an entry in Score counts as 0, which means not cleared: with Score {3, 2}, index
// 1 gives 2 and index 2 gives 0. Only the upper bound is checked, so callers must pass an index of
// 0 or more.
int scoreOf(const ActiveDungeonDB& ladder, int index) {
  return index < static_cast<int>(ladder.Score.size()) ? ladder.Score[static_cast<size_t>(index)] : 0;
}

}  // namespace

DungenNestPanel& DungenNestPanel_getModule() {
  return ModuleTable::instance().access<DungenNestPanel>(kPath);
}

bool DungenNestPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("DungenNestPanel", false);
  if (!panel_) return false;
  const std::string choose = "panelDungeon.panelChoose.";
  panel_->getQZChildByName(choose + "labelTopName")->setText(text(kTitleText));
  list_ = panel_->getQZChildByName(choose + "panelLeft.listViewLeft");
  list_->registerRefreshCellCallback(kCellCallback);
  openTime_ = panel_->getQZChildByName(choose + "labelOpenTime");
  openTimeLeft_ = panel_->getQZChildByName(choose + "labelOpenTimeNum");
  const std::string right = choose + "panelRight.";
  battleButton_ = panel_->getQZChildByName(right + "btnBattle");
  dungeonCard_ = panel_->getQZChildByName(right + "panelDungeonInfo.cardButton_1");
  dungeonName_ = panel_->getQZChildByName(right + "panelDungeonInfo.imageViewBG.labelName");
  dungeonDec_ = panel_->getQZChildByName(right + "panelDungeonInfo.labelDec");
  rewardPanel_ = panel_->getQZChildByName("panelReward");
  rewardPanel_->setVisible(false);
  for (int i = 0; i < DungenPvePanel::kRewardButtons; ++i) {
    rewardButtons_[i] = panel_->getQZChildByName("panelReward.btnReward_" + std::to_string(i + 1));
  }
  // Kept before openRewardInfo rescales the buttons; read later, it would be an already changed
  // scale.
  rewardScale_ = rewardButtons_[0]->getScaleX();
  return true;
}

void DungenNestPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("DungenNestPanel_RefreshPanel", [] { DungenNestPanel_getModule().refreshPanel(); });
  g.define<void()>("DungenNestPanel_RefreshByShowFalse",
                   [] { DungenNestPanel_getModule().refreshByShowFalse(); });
  g.define<void(float)>("DungenNestPanel_Update", [](float) {
    // Only a module that exists is refreshed: the frame call never creates the panel.
    if (ModuleTable::instance().isLoaded(kPath)) self().update();
  });
  g.define<void(int)>(kCellCallback, [](int index) { self().refreshCell(index); });
  g.define<void(WidgetRef, int)>("DungenNestPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    DungenNestPanel_getModule().touchCallback(widget, eventType);
  });
}

void DungenNestPanel::show(bool on) { panel_->show(on); }
void DungenNestPanel::close() { panel_->close(); }

void DungenNestPanel::openByWorldId(int worldId) {
  // 0 stands for the world opened last: after openByWorldId(7), a plain openByWorldId() opens
  // world 7 again.
  if (worldId != 0) WorldId = worldId;
  const ActiveDungeonDB* ladder = ladderOf(WorldId);
  if (!ladder) return;
  const int stages = DungeonDataManager::activityStageCount(*ladder);
  // Stages are cleared in order, so a score on the last one means that the whole ladder is done.
  IsAllFinished = stages > 0 && scoreOf(*ladder, stages - 1) > 0;
  // The last stage is only the default. With three stages and the first cleared, DungeonId starts
  // as the third and becomes the second once that cell is drawn; with all cleared, no cell
  // replaces it.
  if (stages > 0) DungeonId = ladder->DungeonID[static_cast<size_t>(stages - 1)];
  refreshDungeonResume();
  // WorldId and the default stage must be set before this call, because the list may draw cells
  // during it. refreshCell reads WorldId and overwrites DungeonId, and a default set afterwards
  // would undo its choice.
  list_->setCellNums(stages);
  show(true);
}

void DungenNestPanel::refreshPanel() {
  update();
  rewardPanel_->setVisible(false);
}

void DungenNestPanel::refreshByShowFalse() { rewardPanel_->setVisible(false); }

// The window includes its start and excludes its end. With AtivateTime 100 and EndTime 200, time
// 99 counts down to the opening, 100 to 199 count down to the end, and from 200 on the countdown
// shows zero. Without a ladder record the texts and IsOpenNow keep their last values.
void DungenNestPanel::update() {
  if (!panel_->isVisible()) return;
  if (const ActiveDungeonDB* ladder = ladderOf(WorldId)) {
    const int64_t now = NativePlayer::instance().getServerTime();
    const CommonUITool& tool = CommonUITool_getModule();
    if (now < ladder->AtivateTime) {
      openTime_->setText(text(kOpensInText));
      openTimeLeft_->setText(tool.getSubTimeShow(shownSeconds(secondsBetween(now, ladder->AtivateTime))));
      IsOpenNow = false;
    } else if (now < ladder->EndTime) {
      openTime_->setText(text(kEndsInText));
      openTimeLeft_->setText(tool.getSubTimeShow(shownSeconds(secondsBetween(now, ladder->EndTime))));
      IsOpenNow = true;
    } else {
      openTime_->setText(text(kEndsInText));
      openTimeLeft_->setText(tool.getSubTimeShow(0));
      IsOpenNow = false;
    }
  }
  // Comes last because the button depends on the IsOpenNow worked out above.
  refreshFigthButton();
}

void DungenNestPanel::refreshFigthButton() {
  const bool playable = IsOpenNow && !IsAllFinished;
  battleButton_->setTouchEnabled(playable);
  battleButton_->setBright(playable);
}

void DungenNestPanel::refreshDungeonResume() {
  // An unknown DungeonId leaves the card and texts shown before.
  StaticRecordPtr dungeon = StaticDataManager::instance().getDungeonInfo(DungeonId);
  if (!dungeon) return;
  const int kind = cardKindOfReward(static_cast<int>(dungeon->getInt("dungeonCardType")));
  CardInfoRefresh_getModule().refreshCardInfo(kind, static_cast<int>(dungeon->getInt("dungeonCardId")),
                                              dungeonCard_, false, 1, 0, 0);
  dungeonName_->setText(text(dungeon->getInt("dungeonNameId")));
  dungeonDec_->setText(text(dungeon->getInt("dungeonIntroId")));
}

void DungenNestPanel::refreshCell(int index) {
  const ActiveDungeonDB* ladder = ladderOf(WorldId);
  if (!ladder || index < 0 || index >= DungeonDataManager::activityStageCount(*ladder)) return;
  const int dungeonId = ladder->DungeonID[static_cast<size_t>(index)];
  StaticRecordPtr dungeon = StaticDataManager::instance().getDungeonInfo(dungeonId);
  const WidgetRef cell = list_->getCell(index);
  if (!dungeon || !cell) return;
  const WidgetRef button = cell->getChildByName("btnDungeon");
  button->setBtnBounced(false);
  button->getChildByName("labelName")->setText(text(dungeon->getInt("nameId")));
  button->getChildByName("iconTips")->loadTexture(kListIconFolder + dungeon->getString("listIcon"));
  const WidgetRef rewardButton = cell->getChildByName("btnLookReward");
  // The tag carries the dungeon id to touchCallback, which passes it to openRewardInfo.
  rewardButton->setTag(dungeonId);
  const bool cleared = scoreOf(*ladder, index) > 0;
  rewardButton->setVisible(!cleared);
  button->getChildByName("imageViewPassBox")->setVisible(cleared);
  button->getChildByName("imageViewPass")->setVisible(cleared);

  const WidgetRef cover = cell->getChildByName("panelBlake");
  // A stage is playable when it is uncleared and its predecessor is cleared; the first needs no
  // predecessor. With scores {3, 0, 0}, index 0 is cleared, index 1 is playable, and index 2 stays
  // covered because index 1 has no score yet.
  const bool playable = !cleared && (index == 0 || scoreOf(*ladder, index - 1) > 0);
  cover->setVisible(!playable);
  button->setTouchEnabled(playable);
  if (playable) {
    // Drawing the playable cell also selects it. touchCallback has no branch for picking a stage,
    // so this is how the battle button learns which one to enter.
    DungeonId = dungeonId;
    refreshDungeonResume();
  }
}

void DungenNestPanel::openRewardInfo(int dungeonId) {
  const std::vector<DungenPvePanel::Reward> rewards = DungenPvePanel::dungeonRewards(dungeonId);
  // Rewards beyond the number of buttons are not shown, and with none at all the reward panel is
  // not opened.
  const int n = std::min(static_cast<int>(rewards.size()), DungenPvePanel::kRewardButtons);
  if (n == 0) return;
  const float scale = DungenPvePanel::rewardGridScale(n, rewardScale_);
  for (int i = 0; i < DungenPvePanel::kRewardButtons; ++i) {
    const WidgetRef& button = rewardButtons_[i];
    button->setVisible(i < n);
    // A button past the last reward is only hidden; its old picture and place are replaced before
    // it is shown again.
    if (i >= n) continue;
    const Point at = DungenPvePanel::rewardGridPosition(n, i);
    button->setPosition(at.x, at.y);
    button->setScale(scale);
    DungenPvePanel::paintRewardButton(rewards[static_cast<size_t>(i)], button);
  }
  rewardPanel_->setVisible(true);
}

void DungenNestPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnCloseAll") {
    show(false);
  } else if (name == "btnBattle") {
    DungeonOperationPanel_getModule().requestEnterBattle(WorldId, DungeonId);
    show(false);
  } else if (name == "btnLookReward") {
    openRewardInfo(widget->getTag());
  } else if (name == "rewardTouchPanel") {
    rewardPanel_->setVisible(false);
  }
}
