// The HUD's chest row: the free chest, the daily-task chest and the arena chest slots, their
// countdowns against the server clock, their taps, the flight of a won arena chest into its slot
// and the mystery shop's due check.
#include <string>

#include "host/EffectsManager.h"
#include "host/Engine.h"
#include "host/NativePlayer.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Logic/TaskManager.h"
#include "src/ServerCalendar.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/Chest/OpenBoxSpeed.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/MainMenu.h"
#include "src/UI/TaskPanel.h"
#include "src/UI/TaskScreenTools.h"

namespace {

// Texts, not character pointers: the widgets take them without building a text each time.
const std::string kEmptyFrame = "res/ui/new_ui/frame/frame_box1.png";
const std::string kLockedFrame = "res/ui/new_ui/OpenBox/frame_Down1.png";
const std::string kUnlockingFrame = "res/ui/new_ui/OpenBox/frame_Down3.png";
const std::string kReadyFrame = "res/ui/new_ui/OpenBox/frame_Down2.png";
const std::string kPlainFrame = "res/ui/new_ui/frame/frame_BoxMain.png";
const std::string kDailyTaskIcon = "res/ui/new_ui/icon/icon_dailyTask2.png";
constexpr int kUnlockingLight = 127, kUnlockHint = 2230, kChestSparkle = 2127, kChestLanding = 2145;
constexpr int kDailyGlow = 145;
constexpr const char* kUnlockingLightName = "openEffect";
constexpr const char* kUnlockHintName = "UnlockEffect";
constexpr Color kGrey{128, 128, 128}, kWhite{255, 255, 255};
constexpr int kEmptySlotText = 55040, kFreeCoolingText = 55041, kDailyTakenText = 55042;
constexpr float kMysteryRetrySeconds = 5;
constexpr float kRowSlide = 150;
constexpr int kFlyingChestZ = 30000;
constexpr int64_t kDay = 86400;

int64_t serverNow() { return NativePlayer::instance().getServerTime(); }

std::string countdown(int64_t seconds) { return CommonUITool_getModule().getSubTimeShow(shownSeconds(seconds)); }

// Sets the label's countdown when the seconds it shows changed.
void showCountdown(const WidgetRef& label, std::optional<int64_t>& shown, int64_t seconds) {
  // The remembered value starts empty, so the first call always writes the label. After that,
  // calls within the same second build no text.
  if (shown == seconds) return;
  shown = seconds;
  label->setText(countdown(seconds));
}

// Seconds to the next server day (days turn at 00:00 of server time plus the day offset).
int64_t secondsToNextDay() {
  // Example: 3600 seconds into the server day leaves 86400 - 3600 = 82800 seconds, shown on the
  // daily chest once it is taken.
  return kDay - secondsIntoServerDay(serverNow());
}

Point positionOf(const WidgetRef& node) { return {node->getPositionX(), node->getPositionY()}; }

}  // namespace

// Looks up the row's widgets once and keeps them. The update and tap methods below use them
// without a null check, so this has to run before any of those.
void MainMenu::setUpChestRow() {
  freeBox_ = panel_->getQZChildByName("btnFreeBox");
  freeIcon1_ = freeBox_->getChildByName("iconBox_1");
  freeIcon2_ = freeBox_->getChildByName("iconBox_2");
  freeOver_ = freeBox_->getChildByName("panelOver");
  freeTime_ = freeOver_->getChildByName("labelTimeNum");
  freeCanGet_ = freeBox_->getChildByName("panelCanGet");
  const CommonUITool& tools = CommonUITool_getModule();
  tools.refreshTreasureIconByType(E_TreasureMark_Free, freeIcon1_, false);
  tools.refreshTreasureIconByType(E_TreasureMark_Free, freeIcon2_, false);
  // Rest places and scales are read while nothing moves yet. BoxAction works with absolute targets
  // built from them, so reading them during a bounce would shift the chest for good.
  freeRest1_ = positionOf(freeIcon1_), freeRest2_ = positionOf(freeIcon2_);
  freeScale1_ = freeIcon1_->getScaleX(), freeScale2_ = freeIcon2_->getScaleX();

  taskButton_ = panel_->getQZChildByName("taskButton");
  taskGlow_ = taskButton_->getChildByName("panelEffectLight");
  EffectsManager& effects = EffectsManager::instance();
  // The glow is decoration: when the effect cannot be created, the holder stays empty and showing
  // or hiding it still works.
  if (WidgetRef glow = effects.createEffect(kDailyGlow, "dailyGlow")) {
    glow->setScaleX(1.22f), glow->setScaleY(2.22f);
    taskGlow_->addChild(glow);
    effects.play(glow);
  }
  taskIcon_ = taskButton_->getChildByName("iconBox");
  taskIconRest_ = positionOf(taskIcon_);
  taskDoing_ = taskButton_->getChildByName("panelDoing");
  taskNum_ = taskDoing_->getChildByName("labelNum");
  taskOver_ = taskButton_->getChildByName("panelOver");
  taskTime_ = taskOver_->getChildByName("labelTimeNum");
  taskMarks_.clear();
  // Marks are numbered from 1 without gaps, and the first missing name ends the list. With
  // progress_1 to progress_3 in the layout, the fourth lookup finds nothing and three marks are
  // kept.
  while (WidgetRef mark = taskDoing_->findChild("progress_" + std::to_string(taskMarks_.size() + 1))) {
    taskMarks_.push_back(mark);
  }
  // Undrawn matches none of the looks the update methods compare with, so the next update draws
  // both chests in full. The remembered countdowns and counts are dropped as well, because they
  // describe what the labels showed before.
  freeLook_ = dailyLook_ = ChestLook::Undrawn;
  freeLeftShown_.reset(), dailyLeftShown_.reset(), taskCountShown_.reset();

  boxPage_ = panel_->getQZChildByName("panelBoxPage");
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // Widget names and ChestManager count slots from 1, while slots_ counts from 0, hence the + 1
    // here and in the loops below.
    slot.button = boxPage_->getChildByName("btnOpenBox_" + std::to_string(i + 1));
    slot.notBox = slot.button->getChildByName("labelNotBox");
    slot.icon = slot.button->getChildByName("iconBox");
    slot.time = slot.button->getChildByName("labelTime");
    slot.open = slot.button->getChildByName("labelOpen");
    slot.hintHolder = slot.button->getChildByName("effectNoOpen");
    slot.lightHolder = slot.button->getChildByName("panelEffectLight");
  }
}

// --- Arena slots ---

void MainMenu::refreshArenaBoxInfo() {
  // Redraws every slot from ChestManager's state and notes that state in drawnState, which
  // updateArenaSlots compares against to decide when this must run again.
  const ChestManager& chests = ChestManager_getModule();
  bool anyUnlocking = false;
  // This needs its own pass before the drawing loop: the hint on slot 1 depends on whether a later
  // slot is unlocking.
  for (int i = 1; i <= MAX_ARENA_TREASURE_NUM; ++i) anyUnlocking |= chests.getArenaTreasureState(i) == TreasureState::Doing;
  EffectsManager& effects = EffectsManager::instance();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    const int number = static_cast<int>(i) + 1;
    // The light is created on the first redraw and then kept. Later redraws only switch its
    // visibility.
    if (!slot.light) {
      slot.light = effects.createEffect(kUnlockingLight, kUnlockingLightName);
      slot.light->setPosition(27, 27);
      slot.light->setScaleX(0.3f), slot.light->setScaleY(0.22f);
      slot.lightHolder->addChild(slot.light);
      effects.play(slot.light);
    }
    // Without a chest record the icon keeps its former picture, which does not show because the
    // icon is hidden in state None below.
    if (const auto* chest = chests.getArenaTreasureDB(number); chest && chest->ID != 0) {
      CommonUITool_getModule().refreshTreasureIconByType(static_cast<int>(chest->BaseID), slot.icon, false);
    }
    const int state = chests.getArenaTreasureState(number);
    slot.drawnState = state;
    const bool locked = state == TreasureState::CD || state == TreasureState::NoDoing;
    // The hint invites the player to start an unlock, so it appears on locked chests only while no
    // slot is unlocking. Example: with slot 1 in Doing and slot 2 in NoDoing, slot 2 has no hint.
    // Once slot 1 turns Open, the next redraw adds it.
    const bool hinted = locked && !anyUnlocking;
    if (!hinted) {
      // The hint is found again by its name. The lookup in the next branch keeps repeated redraws
      // from stacking several hints on one holder.
      slot.hintHolder->removeChildByName(kUnlockHintName);
    } else if (!slot.hintHolder->findChild(kUnlockHintName)) {
      if (WidgetRef hint = effects.createEffect(kUnlockHint, kUnlockHintName)) {
        slot.hintHolder->addChild(hint);
        effects.play(hint);
      }
    }
    slot.notBox->setVisible(state == TreasureState::None);
    slot.icon->setVisible(state != TreasureState::None);
    slot.time->setVisible(state == TreasureState::Doing);
    slot.open->setVisible(state == TreasureState::Open);
    slot.light->setVisible(state == TreasureState::Doing);
    if (state == TreasureState::None) {
      slot.button->loadTextureNormal(kEmptyFrame);
    } else if (locked) {
      slot.button->loadTextureNormal(kLockedFrame);
    } else if (state == TreasureState::Doing) {
      slot.button->loadTextureNormal(kUnlockingFrame);
      // A slot in Doing must have a record, as its unlock time is read directly. The countdown is
      // written here too, so that the label is right as soon as it becomes visible.
      showCountdown(slot.time, slot.shownLeft, secondsUntil(chests.getArenaTreasureDB(number)->UnlockTime));
    } else {
      slot.button->loadTextureNormal(kReadyFrame);
    }
  }
}

void MainMenu::updateArenaSlots() {
  // The light pass between redraws: it updates running countdowns and leaves pictures, effects and
  // visibility to refreshArenaBoxInfo.
  const ChestManager& chests = ChestManager_getModule();
  bool changed = false;
  for (size_t i = 0; i < slots_.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const int state = chests.getArenaTreasureState(number);
    // drawnState is empty before the first redraw and an empty optional differs from every state,
    // so the first pass always leads to a full redraw.
    changed |= slots_[i].drawnState != state;
    if (state == TreasureState::Doing) {
      showCountdown(slots_[i].time, slots_[i].shownLeft, secondsUntil(chests.getArenaTreasureDB(number)->UnlockTime));
    }
  }
  // One redraw after the loop covers all slots that changed, and it has to cover the unchanged
  // ones too, since one slot's state decides the hints of the others.
  if (changed) refreshArenaBoxInfo();
}

// The slot number is 1-based. An empty slot gives a text and an open chest is requested from the
// server by its own ID. The remaining states, locked or unlocking, lead to the speed-up dialog.
void MainMenu::arenaBoxBtnEvent(int slot) {
  ChestManager& chests = ChestManager_getModule();
  const int state = chests.getArenaTreasureState(slot);
  if (state == TreasureState::None) {
    WindTextPanel::instance().pushString(kEmptySlotText);
  } else if (state == TreasureState::Open) {
    chests.requestDraw(E_TreasureMark_Arena, chests.getArenaTreasureDB(slot)->ID, 1);
  } else {
    OpenBoxSpeed& dialog = OpenBoxSpeed_getModule();
    // The dialog is told its slot before it is shown, so it does not come up for the slot selected
    // earlier.
    dialog.setCurSelBoxIdx(slot);
    dialog.show(true);
  }
}

void MainMenu::showArenaChest(bool visible) {
  // Asking for the state the row already has does nothing. Otherwise a repeated show would restart
  // the slide.
  if (visible == arenaRowShown_) return;
  arenaRowShown_ = visible;
  boxPage_->setVisible(visible);
  if (!visible) return;
  using namespace node_action;
  NodeActions& actions = NodeActions::instance();
  for (size_t i = 0; i < slots_.size(); ++i) {
    const WidgetRef& button = slots_[i].button;
    actions.stopAllActions(button);
    const Point at = positionOf(button);
    // Each button starts 150 units below its place and slides back, one after the other. The third
    // button (i = 2) waits 0.1 seconds and arrives at 0.25 seconds.
    button->setPosition(at.x, at.y - kRowSlide);
    actions.runAction(button, sequence({delay(0.05f * static_cast<float>(i)), moveTo(0.15f, at)}));
  }
}

// --- Free chest ---

void MainMenu::updateFreeChest() {
  // Looks and bounces change only on a transition, remembered in freeLook_ and freeCount_. The
  // countdown is the one part looked at on every call during the cooldown.
  const ChestManager& chests = ChestManager_getModule();
  if (chests.getFreeTreasureState() == TreasureState::CD) {
    // Zero makes the first ready count after the cooldown, 1 or 2, differ from the remembered one,
    // so the bounce starts again then.
    freeCount_ = 0;
    if (freeLook_ != ChestLook::Cooling) {
      freeLook_ = ChestLook::Cooling;
      freeBox_->loadTextureNormal(kPlainFrame);
      freeIcon1_->setColor(kGrey), freeIcon2_->setColor(kGrey);
      freeOver_->setVisible(true);
      freeCanGet_->setVisible(false);
      // With bounce off, BoxAction stops a running bounce and puts the icon back at rest. Without
      // this, a greyed chest would go on hopping.
      BoxAction(false, freeIcon1_, freeRest1_.x, freeRest1_.y, freeScale1_, freeScale1_, 0);
      BoxAction(false, freeIcon2_, freeRest2_.x, freeRest2_.y, freeScale2_, freeScale2_, 0);
    }
    showCountdown(freeTime_, freeLeftShown_, secondsUntil(chests.getFreeTreasureUnlockTime()));
    return;
  }
  if (freeLook_ != ChestLook::Ready) {
    freeLook_ = ChestLook::Ready;
    freeBox_->loadTextureNormal(kReadyFrame);
    freeOver_->setVisible(false);
    freeCanGet_->setVisible(true);
  }
  const int ready = chests.getFreeTreasureOpenNum();
  // An unchanged count leaves the running bounce alone. Starting it again on every call would hold
  // the icon at the beginning of its hop.
  if (ready == freeCount_) return;
  // With one chest ready, the second icon is the live one and the first stays grey and still.
  if (ready == 1) {
    freeIcon1_->setColor(kGrey);
    BoxAction(false, freeIcon1_, freeRest1_.x, freeRest1_.y, freeScale1_, freeScale1_, 0);
    freeIcon2_->setColor(kWhite);
    BoxAction(true, freeIcon2_, freeRest2_.x, freeRest2_.y, freeScale2_, freeScale2_, 1);
  } else if (ready == 2) {
    freeIcon1_->setColor(kWhite), freeIcon2_->setColor(kWhite);
    BoxAction(true, freeIcon2_, freeRest2_.x, freeRest2_.y, freeScale2_, freeScale2_, 2);
    NodeActions& actions = NodeActions::instance();
    // Clears an earlier bounce or a still pending delayed start. The new start comes 0.5 seconds
    // after the other icon's, whose hop takes 0.4 seconds, and both then pause for 2 seconds, so
    // the two chests hop in turn.
    actions.stopAllActions(freeIcon1_);
    actions.runAction(freeIcon1_, node_action::sequence({node_action::delay(0.5f), node_action::call([] {
                                                           MainMenu& hud = MainMenu_getModule();
                                                           hud.BoxAction(true, hud.freeIcon1_, hud.freeRest1_.x,
                                                                         hud.freeRest1_.y, hud.freeScale1_,
                                                                         hud.freeScale1_, 2);
                                                         })}));
  }
  // A count other than 1 or 2 changes no icon here but is still remembered.
  freeCount_ = ready;
}

void MainMenu::freeBoxEvent() {
  // The state is checked again at the tap, so a chest that is not open gives a text and sends no
  // request.
  if (ChestManager_getModule().getFreeTreasureState() != TreasureState::Open) {
    WindTextPanel::instance().pushString(kFreeCoolingText);
    return;
  }
  ChestManager_getModule().requestDraw(E_TreasureMark_Free, E_TreasureMark_Free);
  // The tutorial step counts as done once the request is sent; it does not wait for the server's
  // answer.
  GuideManager_getModule().noticeGuideFinish(E_Guide_Step_OpenFreeBox);
}

// --- Daily-task chest ---

// With no daily tasks known the chest stays in progress: nothing was earned yet.
void MainMenu::updateDailyChest() {
  // Chooses between three looks in a fixed order: unfinished tasks first, then a chest already
  // taken, else ready to open. Each look is built once on entry, so every entry must undo what the
  // other two may have left visible.
  const TaskManager& tasks = TaskManager_getModule();
  const int done = tasks.getDailyTaskFinishedNums();
  const int total = tasks.getDailyTaskNums();
  if (total == 0 || done < total) {
    if (dailyLook_ != ChestLook::InProgress) {
      dailyLook_ = ChestLook::InProgress;
      taskDoing_->setVisible(true);
      taskOver_->setVisible(false);
      taskGlow_->setVisible(true);
      taskButton_->loadTextureNormal(kPlainFrame);
      // All three looks share one icon widget. An overlay on it is a child of its own and would
      // stay on top of the newly loaded picture, so it is removed first.
      taskIcon_->removeChildByTag(CommonUITool::kOpenOverlayTag);
      taskIcon_->loadTexture(kDailyTaskIcon);
      // The task picture rests at scale 0.55 and the chest pictures of the other two looks at 0.3,
      // so each look sets its own scale along with the rest position.
      BoxAction(false, taskIcon_, taskIconRest_.x, taskIconRest_.y, 0.55f, 0.55f, 0);
      dailyBouncing_ = false;
      // Forgetting the shown counts makes the check below redraw the number on entry, even when
      // the counts are the same as before.
      taskCountShown_.reset();
    }
    // Done and total are compared as a pair, so a change in either redraws: going from 2/5 to 3/5
    // does, and so does going from 2/5 to 2/6.
    if (taskCountShown_ != std::pair{done, total}) MainMenu_refreshTaskNumberText();
    return;
  }
  const CommonUITool& tools = CommonUITool_getModule();
  if (ChestManager_getModule().isObtainTaskTreasure() == 1) {
    if (dailyLook_ != ChestLook::Taken) {
      dailyLook_ = ChestLook::Taken;
      taskDoing_->setVisible(false);
      taskGlow_->setVisible(false);
      taskButton_->loadTextureNormal(kPlainFrame);
      tools.refreshTreasureIconByType(E_TreasureMark_Task, taskIcon_, true);
      BoxAction(false, taskIcon_, taskIconRest_.x, taskIconRest_.y, 0.3f, 0.3f, 0);
      dailyBouncing_ = false;
      taskOver_->setVisible(true);
    }
    // This stays outside the entry block because the countdown to the next server day must go on
    // while the look stays the same.
    showCountdown(taskTime_, dailyLeftShown_, secondsToNextDay());
    return;
  }
  if (dailyLook_ != ChestLook::Ready) {
    dailyLook_ = ChestLook::Ready;
    taskDoing_->setVisible(false);
    taskGlow_->setVisible(false);
    tools.refreshTreasureIconByType(E_TreasureMark_Task, taskIcon_, false);
    taskButton_->loadTextureNormal(kReadyFrame);
    taskOver_->setVisible(false);
  }
  // BoxAction restarts the hop from its beginning, so the flag lets it start once per stay in this
  // look. The other two looks clear the flag when they stop the bounce.
  if (!dailyBouncing_) {
    BoxAction(true, taskIcon_, taskIconRest_.x, taskIconRest_.y, 0.3f, 0.3f, 0.6f);
    dailyBouncing_ = true;
  }
}

void MainMenu::MainMenu_refreshTaskNumberText() {
  ++taskBadgeRedraws;
  const TaskManager& tasks = TaskManager_getModule();
  const int done = tasks.getDailyTaskFinishedNums();
  const int total = tasks.getDailyTaskNums();
  // Stops at the smaller of the marks found and the total. With 5 marks and 3 of 5 tasks done,
  // marks 1 to 3 are shown and 4 and 5 hidden.
  for (size_t i = 1; i <= taskMarks_.size() && static_cast<int>(i) <= total; ++i) {
    taskMarks_[i - 1]->setVisible(static_cast<int>(i) <= done);
  }
  taskNum_->setText(std::to_string(done) + "/" + std::to_string(total));
  // Recording the drawn counts is what keeps updateDailyChest from calling this again until one of
  // them changes.
  taskCountShown_ = {done, total};
}

std::string MainMenu::taskNumberText() const { return taskNum_->getText(); }

// Uses the same tests in the same order as updateDailyChest, so that a tap does what the drawn
// look promises. A change to one has to be made in the other. With no tasks known, the tap opens
// the task list.
void MainMenu::taskButtonEvent() {
  const TaskManager& tasks = TaskManager_getModule();
  const int total = tasks.getDailyTaskNums();
  if (total == 0 || tasks.getDailyTaskFinishedNums() < total) {
    TaskPanel_getModule().showTask(E_TaskShowState_look);
  } else if (ChestManager_getModule().isObtainTaskTreasure() == 1) {
    WindTextPanel::instance().pushString(kDailyTakenText);
  } else {
    ChestManager_getModule().requestDraw(E_TreasureMark_Task, E_TreasureMark_Task);
  }
}

void MainMenu::BoxAction(bool bounce, const WidgetRef& node, float x, float y, float scaleX, float scaleY,
                         float pause) {
  NodeActions& actions = NodeActions::instance();
  // The bounce repeats forever and ends only by being stopped. A second one started on top would
  // pull the node in two directions.
  actions.stopAllActions(node);
  if (!bounce) {
    node->setScaleX(scaleX), node->setScaleY(scaleY);
    node->setPosition(x, y);
    return;
  }
  using namespace node_action;
  // One round dips 2 units, rises to 10 above rest while growing by 0.02, then settles back, 0.4
  // seconds in all before the pause. A pause of 0.6 thus gives one hop per second. The targets are
  // absolute, so rounds do not add up to a drift.
  actions.runAction(node, forever(sequence({
                              moveTo(0.05f, {x, y - 2}),
                              spawn({moveTo(0.15f, {x, y + 10}), scaleTo(0.15f, scaleX + 0.02f, scaleY + 0.02f)}),
                              spawn({moveTo(0.2f, {x, y}), scaleTo(0.2f, scaleX, scaleY)}),
                              delay(pause),
                          })));
}

// --- Mystery shop ---

// One ask at a time: a server that does not answer is asked again every few seconds, not on
// every frame.
void MainMenu::checkMysteryShop() {
  const DiamondsManager& shop = DiamondsManager_getModule();
  const auto refreshTime = shop.getMysteryShopRefreshTime();
  // No ask goes out while the refresh time is unknown or still ahead, or while an earlier ask
  // waits out its retry time.
  if (!refreshTime || *refreshTime > serverNow() || mysteryWait_) return;
  shop.requestMysteryShopInfo();
  // The timer ends itself the first time it fires and so serves as a single delay. Clearing
  // mysteryWait_ is what allows the next ask, if the refresh time is still in the past by then.
  mysteryWait_ = Scheduler::instance().schedule(
      [](float) {
        MainMenu& hud = MainMenu_getModule();
        // The id is needed to stop the timer, so unscheduling comes before the reset.
        if (hud.mysteryWait_) Scheduler::instance().unschedule(*hud.mysteryWait_);
        hud.mysteryWait_.reset();
      },
      kMysteryRetrySeconds);
}

// --- Arrival of a won arena chest ---

// A chest won with every slot full has no slot of its own: it is not flown anywhere.
void MainMenu::arenaTreasureAnimation() {
  ChestManager& chests = ChestManager_getModule();
  if (!chests.CurGetArenaTreasure) return;
  // The win is copied and cleared before anything else can return, so one win is flown at most
  // once. The copy is needed because BaseID is still read further down.
  const auto won = *chests.CurGetArenaTreasure;
  chests.CurGetArenaTreasure.reset();
  // flyingChest_ holds a single chest, so a flight still under way is ended before the next one
  // replaces it.
  removeFlyingChest();
  PanelsManager& panels = PanelsManager::instance();
  const WidgetRef scene = panels.getRunningScene();
  // CurIdx is a 1-based slot number. The win is already used up at this point: a return here shows
  // no flight and none is tried later.
  if (!scene || chests.CurIdx < 1 || chests.CurIdx > MAX_ARENA_TREASURE_NUM) return;
  const WidgetRef chest = CommonUITool_getModule().refreshTreasureIconByType(static_cast<int>(won.BaseID), {}, false);
  EffectsManager& effects = EffectsManager::instance();
  const Size visible = Director::instance().getVisibleSize();
  const Point start{visible.width / 2, visible.height / 2};
  if (WidgetRef sparkle = effects.createEffect(kChestSparkle, "chestSparkle")) {
    const Size size = chest->getContentSize();
    sparkle->setPosition(size.width / 2, size.height / 2);
    chest->addChild(sparkle);
    effects.play(sparkle);
  }
  chest->setPosition(start.x, start.y);
  chest->setLocalZOrder(kFlyingChestZ);
  chest->setScale(0.7f);
  scene->addChild(chest);
  flyingChest_ = chest;
  ++arenaChestFlights;
  const Point target = worldPositionOf(slots_[static_cast<size_t>(chests.CurIdx - 1)].icon);

  using namespace node_action;
  // The curve takes 0.8 seconds but the scale steps add up to 1.19, so the chest still wobbles in
  // its slot for about 0.4 seconds. The landing call runs when the longer part is over.
  NodeActions::instance().runAction(
      chest, sequence({
                 spawn({bezierTo(0.8f, {start.x, start.y + 50}, {target.x, target.y + 100}, target),
                        sequence({scaleTo(0.35f, 0.8f), scaleTo(0.6f, 0.4f), scaleTo(0.1f, 0.6f), scaleTo(0.08f, 0.45f),
                                  scaleTo(0.06f, 0.4f)})}),
                 call([] {
                   MainMenu& hud = MainMenu_getModule();
                   const WidgetRef& node = hud.flyingChest_;
                   node->removeChildByName("chestSparkle");
                   node->removeChildByTag(CommonUITool::kOpenOverlayTag);
                   EffectsManager& landing = EffectsManager::instance();
                   if (WidgetRef effect = landing.createEffect(kChestLanding, "chestLanding")) {
                     const Size size = node->getContentSize();
                     effect->setPosition(size.width / 2, size.height / 2);
                     node->addChild(effect);
                     landing.play(effect);
                   }
                   // The chest is hidden but not yet removed, because the landing effect is its
                   // child and would go with it. The delay that follows gives the effect a second
                   // to play.
                   node->setOpacity(0);
                 }),
                 delay(1),
                 call([] { MainMenu_getModule().removeFlyingChest(); }),
             }));
}

// Ends the flight at any stage and does nothing when there is none. It serves both as the last
// step of the animation and as the clean-up before a new flight.
void MainMenu::removeFlyingChest() {
  if (!flyingChest_) return;
  const WidgetRef chest = flyingChest_;
  // The member is cleared first and the local copy carries the chest through the rest, so
  // flyingChest_ no longer names a chest that is being taken down.
  flyingChest_ = {};
  NodeActions::instance().stopAllActions(chest);
  if (WidgetRef parent = chest->getParent()) parent->removeChildByName(chest->getName());
}
