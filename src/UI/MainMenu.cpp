/*
 * Runs the home HUD: the button column and row, their badges and glows, the chat strip, the
 * mailbox bubble and the timers that ask for mail and chat. initialise looks up the widgets and
 * keeps them, so it must succeed before the methods that draw or move them. defineGlobals
 * publishes the entry points by name, because touches, broadcasts and timers reach the module
 * through those strings and not through a pointer. From there refreshPanel redraws the badges,
 * update repeats the time-dependent part while the HUD is visible, and touchCallback sends a
 * released button to its screen. Badge numbers belong to the managers; this code draws what they
 * report.
 */
#include "src/UI/MainMenu.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/BroadCastManager.h"
#include "host/BuildManager.h"
#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostServices.h"
#include "host/NativePlayer.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Global.h"
#include "src/Logic/AchievementManager.h"
#include "src/Logic/TaskManager.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/AchievementPanel.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/ChangePlayerIcon/ChangeIconManager.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/ChatRunPanel.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/EmailData.h"
#include "src/UI/EmailPanel.h"
#include "src/UI/Friend/FriendManager.h"
#include "src/UI/Friend/FriendPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/HomeNeighbours.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/MainPanel.h"
#include "src/UI/MapPanel.h"
#include "src/UI/Rank/RankPanel.h"
#include "src/UI/SettingPanel.h"
#include "src/UI/TaskPanel.h"
#include "src/UI/Vitality/VitalityManager.h"

namespace {

// self() and MainMenu_getModule() both look the module up by this string, the same one handed to
// CLIENT_MODULE, so it has to stay one shared constant.
constexpr const char* kPath = "src/UI/MainMenu";
CLIENT_MODULE(MainMenu, kPath);

constexpr float kMailPollSeconds = 60;
constexpr float kChatRecordDelay = 1;
constexpr int kButtonGlow = 2225;
// The first visible button sits at y 300 and each further one 67 lower, so the third is at 300 - 2
// * 67 = 166.
constexpr float kLeftColumnTop = 300, kLeftColumnStep = 67;
// The same from left to right: x is 219, 288 and 357 when all three top buttons are visible.
constexpr float kTopRowLeft = 219, kTopRowStep = 69;
constexpr float kSwipeDistance = 10;
constexpr float kSwipeDelay = 0.01f;
constexpr int kCamp = 2;
constexpr int kArenaLockedText = 51115, kArenaFullText = 51117, kSevenDayWaitText = 55059;
constexpr Color kRed{255, 0, 0};
// Both the creation of the bubble and the later searches for it use this name; if they differed,
// refreshEmailText would add another bubble on every call.
constexpr const char* kMailBubble = "emailPromptButton";
constexpr float kMailBubbleRaise = 85;

MainMenu& self() { return ModuleTable::instance().record<MainMenu>(kPath); }

// A badge's number, 0 while the badge is hidden.
int badgeNumber(const WidgetRef& badge, const WidgetRef& number) {
  // Visibility has to be tested before the text, because showBadge leaves the old number in the
  // label when it hides a badge.
  if (!badge || !badge->isVisible()) return 0;
  try {
    // std::stoi throws when the text does not start with a number or does not fit an int; both
    // cases count as 0. Trailing characters are ignored, so "12+" reads as 12.
    return std::stoi(number->getText());
  } catch (const std::exception&) {
    return 0;
  }
}

// A count of zero or below hides the badge and leaves its text as it was.
void showBadge(const WidgetRef& badge, const WidgetRef& number, int count) {
  badge->setVisible(count > 0);
  if (count > 0) number->setText(std::to_string(count));
}

// Empties the caller's slot as well as stopping the timer, so a second cancel does nothing and a
// test of the slot tells whether a timer is still held.
void cancel(std::optional<Scheduler::TimerId>& timer) {
  if (timer) Scheduler::instance().unschedule(*timer);
  timer.reset();
}

// The list is requested here only if none has been requested or received according to EmailData;
// the panel is shown in either case, without waiting for an answer.
void openMailScreen() {
  EmailData& mail = EmailData_getModule();
  if (!mail.getHasRequestMailsInfo()) mail.requestMailsList();
  EmailPanel_getModule().show(true);
}

}  // namespace

MainMenu& MainMenu_getModule() { return ModuleTable::instance().access<MainMenu>(kPath); }

MainMenu::~MainMenu() {
  // The scheduler may be gone before this module at shutdown, and cancel would reach for its
  // instance.
  if (Scheduler::isInstalled()) cancelTimers();
}

// The mail poll is left out on purpose of its slot: it outlives one HUD, and initialise starts it
// only when that slot is empty.
void MainMenu::cancelTimers() {
  cancel(timerSlots().MainMenu_CharRecordSchedulerId);
  cancel(mysteryWait_);
}

bool MainMenu::initialise() {
  panel_ = PanelsManager::instance().createPanel("MainMenu", false);
  // Stops before any widget lookup, since everything below goes through the panel.
  if (!panel_) return false;
  panel_->setSwallowTouches(false);
  panel_->showMask(false);

  const WidgetRef left = panel_->getQZChildByName("leftLayout");
  // The order matters twice. It is the stacking order from top to bottom, and the code below picks
  // buttons by index: 0 friends, 1 achievements, 2 mail, 4 chat. isFreeBoxOpen also relies on
  // index 1.
  for (const char* name : {"friendButton", "achievementButton", "emailButton", "settingButton", "chatButton"}) {
    leftColumn_.push_back(left->getChildByName(name));
  }
  friendBadge_ = leftColumn_[0]->getChildByName("promptsprite");
  friendNumber_ = friendBadge_->getChildByName("numberText");
  achievementBadge_ = leftColumn_[1]->getChildByName("promptsprite");
  achievementNumber_ = achievementBadge_->getChildByName("numberText");
  mailBadge_ = leftColumn_[2]->getChildByName("promptsprite");
  mailNumber_ = mailBadge_->getChildByName("numberText");
  chatBadge_ = leftColumn_[4]->getChildByName("promptsprite");
  panel_->getQZChildByName("right_downLayout")->getChildByName("rankButton");
  fightButton_ = panel_->getQZChildByName("left_downLayout")->getChildByName("fightButton");
  fightBadge_ = fightButton_->getChildByName("promptsprite");

  // Order is again both layout, left to right, and index: 0 is the activity button and 2 the
  // vitality button, here and in isFreeBoxOpen.
  for (const char* name : {"btnActAll", "btnChangeStrong", "btnVitality"}) {
    topRow_.push_back(panel_->getQZChildByName(name));
  }
  activityBadge_ = topRow_[0]->getChildByName("promptsprite");
  const WidgetRef sevenDay = panel_->getQZChildByName("btnSevenDay");
  sevenDayBadge_ = sevenDay->getChildByName("promptsprite");
  sevenDayNumber_ = sevenDayBadge_->getChildByName("textBMFont");

  EffectsManager& effects = EffectsManager::instance();
  // Both glows are created and started once; the prompt refreshes later just switch their
  // visibility, so they need no restart.
  activityGlow_ = effects.createEffect(kButtonGlow, "activityGlow");
  topRow_[0]->getChildByName("nodeEffect")->addChild(activityGlow_);
  effects.play(activityGlow_);
  vitalityGlow_ = effects.createEffect(kButtonGlow, "vitalityGlow");
  topRow_[2]->getChildByName("nodeEffect")->addChild(vitalityGlow_);
  effects.play(vitalityGlow_);
  // Stays hidden until setFightTipShow(true).
  fightBadge_->setVisible(false);

  const WidgetRef chat = panel_->getQZChildByName("panelChat");
  btnChat_ = chat->getChildByName("btnChat");
  btnChat_->setBtnBounced(false);
  // The chat strip gets its own callback because recognising a swipe needs the touch position,
  // which MainMenu_TouchCallback does not receive.
  btnChat_->registerTouchCallback("MainMenu_ButtonCallback");
  for (size_t i = 0; i < chatRows_.size(); ++i) {
    // Widget names count from 1 while the array counts from 0, so index 0 is iconTab_1 with
    // labelChat_1.
    const std::string row = std::to_string(i + 1);
    chatRows_[i] = chat->getChildByName("iconTab_" + row);
    chatRows_[i]->getChildByName("labelName");
    chatRows_[i]->getChildByName("labelChat_" + row)->setVisible(false);
  }
  refreshChatInfo();

  setUpChestRow();
  refreshArenaBoxInfo();

  // Asks once right away instead of leaving the first request to the poll.
  updateRequestEmail();
  TimerSlot& poll = timerSlots().MainMenu_RequestEmailSchedulerId;
  // The slot lives outside this object, so a HUD made again finds it filled and does not start a
  // second poll. The callback captures nothing and goes through the global name, so it holds no
  // pointer to an old HUD.
  if (!poll) {
    poll = Scheduler::instance().schedule([](float) { globals().call<void(float)>("MainMenu_UpdateRequestEmail", 0.0f); },
                                          kMailPollSeconds);
  }
  // A HUD made again before the one-shot ran replaces it.
  TimerSlot& chatRecord = timerSlots().MainMenu_CharRecordSchedulerId;
  cancel(chatRecord);
  chatRecord = Scheduler::instance().schedule(
      [](float) { globals().call<void(float)>("MainMenu_RequestCharRecord", 0.0f); }, kChatRecordDelay);

  BroadCastManager& broadcasts = BroadCastManager::instance();
  // Broadcasts are bound by name, so these strings must match the ones in defineGlobals.
  broadcasts.registerBroadCastEvent(EBroadCastType_BuildingLevel, "MainMenu_BuildingLevelChange");
  broadcasts.registerBroadCastEvent(EBroadCastType_ChestNumber, "MainMenu_refreshChestNumberText");
  VitalityManager_getModule().initVitalityValve();
  panel_->show(false);
  return true;
}

// The strings here are the contract with initialise, refreshEmailText and the host: renaming one
// means renaming it wherever it is registered or called. Each signature must also match its call,
// as with call<void(float)> for the two timers.
void MainMenu::defineGlobals() {
  auto& g = globals();
  g.define<void()>("MainMenu_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(float)>("MainMenu_Update", [](float) { self().update(); });
  g.define<void()>("MainMenu_RefreshByShowFalse", [] { self().removeFlyingChest(); });
  g.define<void(WidgetRef, int)>("MainMenu_TouchCallback",
                                 [](WidgetRef widget, int eventType) { self().touchCallback(widget, eventType); });
  g.define<void(WidgetRef, int, float, float)>(
      "MainMenu_ButtonCallback",
      [](WidgetRef widget, int eventType, float x, float y) { self().buttonCallback(widget, eventType, x, y); });
  g.define<void(int)>("MainMenu_BuildingLevelChange",
                      [](int buildingId) { MainMenu_getModule().buildingLevelChange(buildingId); });
  // The chest count has no drawing of its own on this HUD.
  g.define<void()>("MainMenu_refreshChestNumberText", [] {});
  g.define<void(float)>("MainMenu_UpdateRequestEmail", [](float) { MainMenu_getModule().updateRequestEmail(); });
  g.define<void(float)>("MainMenu_RequestCharRecord", [](float) { MainMenu_getModule().requestChatRecord(); });
  g.define<void()>("MainMenu_refreshAchievementNumberText",
                   [] { MainMenu_getModule().MainMenu_refreshAchievementNumberText(); });
  g.define<void(int)>("MainMenu_RefreshMailRedPointTip",
                      [](int count) { MainMenu_getModule().RefreshMailRedPointTip(count); });
  g.define<void()>("MainMenu_refreshEmailText", [] { MainMenu_getModule().refreshEmailText(); });
  // The callback receives the other touch phases too; acting on the release alone opens the mail
  // once per press.
  g.define<void(WidgetRef, int)>("MainMenu_OpenEmail", [](WidgetRef, int eventType) {
    if (eventType == TouchEventType::ended) MainMenu_getModule().openEmail();
  });
  g.define<void()>("MainMenu_RefreshActivityPrompt", [] { MainMenu_getModule().RefreshActivityPrompt(); });
  g.define<void()>("MainMenu_RefreshVitalityPrompt", [] { MainMenu_getModule().RefreshVitalityPrompt(); });
  g.define<void()>("MainMenu_refreshTaskNumberText", [] { MainMenu_getModule().MainMenu_refreshTaskNumberText(); });
}

void MainMenu::show(bool visible) {
  if (visible) ChatPanel_getModule().setReady(true);
  // A mystery-shop ask still waiting ends with the HUD's showing; the next tick may ask again.
  if (!visible) cancel(mysteryWait_);
  panel_->show(visible);
  // Hiding leaves the game state alone, so whichever screen takes over has to set its own.
  if (visible) GameHost::instance().setGameState(GameStateType::MainDisplay);
}

void MainMenu::close() { panel_->close(); }

bool MainMenu::isShown() const { return panel_->isVisible(); }

// --- Buttons by level ---

void MainMenu::isFreeBoxOpen(int level) {
  // Despite the method's name, the level decides five buttons: free chest, tasks, achievements,
  // activities and vitality. Each appears from its unlock level on, that level included.
  freeBox_->setVisible(level >= E_Unlock_Lv[E_Guide_Step_OpenFreeBox]);
  taskButton_->setVisible(level >= E_Unlock_Lv[E_Guide_Step_DailyTask]);
  leftColumn_[1]->setVisible(level >= E_Unlock_Lv[E_Guide_Step_Achieve]);
  // restack reads visibility, so it has to follow the setVisible calls for its group. With
  // achievements locked, friends stay at 300 and mail moves up to 233, leaving no gap.
  restack(leftColumn_, true);
  topRow_[0]->setVisible(level >= E_Unlock_Lv[E_Guide_Step_Sign]);
  topRow_[2]->setVisible(level >= E_Unlock_Lv[E_Guide_Step_Vitality]);
  restack(topRow_, false);
}

// Moves buttons along one axis and keeps the other coordinate. k counts the visible buttons, not
// the list index: with the activity button hidden, the next one takes x 219.
void MainMenu::restack(const std::vector<WidgetRef>& buttons, bool vertical) {
  int k = 0;
  for (const WidgetRef& button : buttons) {
    // A hidden button keeps its old position and gets a new one at the next restack after it is
    // shown.
    if (!button->isVisible()) continue;
    if (vertical) {
      button->setPosition(button->getPositionX(), kLeftColumnTop - kLeftColumnStep * static_cast<float>(k));
    } else {
      button->setPosition(kTopRowLeft + kTopRowStep * static_cast<float>(k), button->getPositionY());
    }
    ++k;
  }
}

// --- Badges ---

void MainMenu::refreshFriendTipNum() {
  showBadge(friendBadge_, friendNumber_, FriendManager_getModule().getAllTipNum());
}

void MainMenu::refreshChatPropSpriteShow() {
  ++chatBadgeRefreshes;
  chatBadge_->setVisible(ChatManager_getModule().getAllTipNum() > 0);
}

void MainMenu::setFightTipShow(bool shown) {
  // A request to show the tip while the map is open is dropped, not remembered; a request to hide
  // it goes through at any time.
  if (shown && MapPanel_getModule().isShowNow()) return;
  fightBadge_->setVisible(shown);
}

void MainMenu::MainMenu_refreshAchievementNumberText() {
  AchievementManager& achievements = AchievementManager_getModule();
  // No value means not counted yet, which differs from a count of 0: the first starts a count, the
  // second hides the badge.
  const auto counted = achievements.getAchievementNum();
  if (!counted) {
    achievements.refreshRecvNum();  // counts, then redraws this badge
    return;
  }
  showBadge(achievementBadge_, achievementNumber_, *counted);
}

// The caller supplies this count, while the bubble over the mailbox asks EmailData itself, so the
// two are refreshed separately.
void MainMenu::RefreshMailRedPointTip(int count) { showBadge(mailBadge_, mailNumber_, count); }

// Draws the bubble over the mailbox building in the city. It is built on the first call that finds
// the building and looked up by name afterwards; without the building nothing happens.
void MainMenu::refreshEmailText() {
  const WidgetRef building = BuildingArmatureManager::instance().getBuildingArmature(BuildingType::mailBox);
  if (!building) return;
  const WidgetRef parent = building->getParent();
  WidgetRef bubble = parent->findChild(kMailBubble);
  if (!bubble) {
    PanelsManager& panels = PanelsManager::instance();
    bubble = panels.createWidget(WidgetKind::Button, kMailBubble);
    bubble->loadTextureNormal("icon/resource/baseBoard.png");
    bubble->loadTexturePressed("icon/resource/baseBoard_1.png");
    bubble->registerTouchCallback("MainMenu_OpenEmail");
    // The bubble becomes a sibling of the building, so the building's own coordinates apply. They
    // are read once, at creation; later calls do not move it.
    bubble->setPosition(building->getPositionX(), building->getPositionY() + kMailBubbleRaise);
    bubble->setScale(0.8f);
    bubble->setBtnBounced(false);
    parent->addChild(bubble);
    const WidgetRef icon = panels.createWidget(WidgetKind::ImageView, "mailIcon");
    icon->loadTexture("new_ui/mainPanelIcon/mainIcon_10.png");
    const Size size = bubble->getContentSize();
    icon->setPosition(size.width / 2, size.height / 2 + 5);
    icon->setScale(0.9f);
    bubble->addChild(icon);
  }
  // Without new mail the bubble is hidden, not removed, so the next call can reuse it.
  bubble->setVisible(EmailData_getModule().newEmailNums() > 0);
}

void MainMenu::openEmail() { openMailScreen(); }

void MainMenu::RefreshActivityPrompt() {
  ++activityPromptRedraws;
  activityGlow_->setVisible(NetCallbackManager_getAllCanReceiveNums() > 0);
  // The glow alone signals waiting rewards on this button; its badge is kept hidden whatever the
  // count.
  activityBadge_->setVisible(false);
}

void MainMenu::RefreshVitalityPrompt() {
  ++vitalityPromptRedraws;
  vitalityGlow_->setVisible(homeVitalityCanReceiveNums() > 0);
}

void MainMenu::updateSevenDayBadge() {
  showBadge(sevenDayBadge_, sevenDayNumber_, LastLoginRewardMng_getModule().getRewardDaysNum());
}

// These getters read back what is drawn, not what the managers count, so they can lag until the
// next refresh.
int MainMenu::friendBadge() const { return badgeNumber(friendBadge_, friendNumber_); }
int MainMenu::mailBadge() const { return badgeNumber(mailBadge_, mailNumber_); }
int MainMenu::achievementBadge() const { return badgeNumber(achievementBadge_, achievementNumber_); }
bool MainMenu::chatBadgeShown() const { return chatBadge_->isVisible(); }
bool MainMenu::isFightTipShown() const { return fightBadge_->isVisible(); }

// Repeats the lookup of refreshEmailText without creating anything: a missing building or bubble
// counts as not shown.
bool MainMenu::mailBubbleShown() const {
  const WidgetRef building = BuildingArmatureManager::instance().getBuildingArmature(BuildingType::mailBox);
  if (!building) return false;
  const WidgetRef bubble = building->getParent()->findChild(kMailBubble);
  return bubble && bubble->isVisible();
}

void MainMenu::buildingLevelChange(int buildingId) {
  // The broadcast carries just a building id, so other buildings are filtered out here and the
  // camp's level is read afresh. The fight button is bright from level 1 on.
  if (buildingId != kCamp) return;
  fightButton_->setBright(BuildManager::instance().getBuildingLevel(kCamp) >= 1);
}

// --- Chat strip ---

void MainMenu::addChatInfo(const ChatInfo& info) { ChatRunPanel_getModule().addChatInfo(info); }

// Nothing feeds the strip's entries yet, so its rows stay hidden.
void MainMenu::refreshChatInfo() {
  for (size_t i = 0; i < chatRows_.size(); ++i) chatRows_[i]->setVisible(i < chatEntries_.size());
}

// Opens the chat on a swipe to the right. A touch that begins at x 100 does nothing at 110 and
// opens the chat at 111, since the distance must exceed 10.
void MainMenu::buttonCallback(const WidgetRef& widget, int eventType, float x, float y) {
  if (widget->getName() != "btnChat") return;
  if (eventType == TouchEventType::began) {
    swipeStart_ = Point{x, y};
  } else if (eventType == TouchEventType::moved && swipeStart_ && x - swipeStart_->x > kSwipeDistance) {
    // Forgetting the start makes the swipe fire once: further moves of the same touch are ignored
    // until a new one begins.
    swipeStart_.reset();
    // The panel is opened by an action on the button a moment later, not from inside the touch
    // callback.
    NodeActions::instance().runAction(
        widget, node_action::sequence({node_action::delay(kSwipeDelay),
                                       node_action::call([] { ChatPanel_getModule().show(true); })}));
  }
}

// --- Timers ---

void MainMenu::updateRequestEmail() {
  // With no player name yet this round is skipped; the poll tries again a minute later.
  if (NativePlayer::instance().getUserName().empty()) return;
  EmailData_getModule().requestMailsList();
}

void MainMenu::requestChatRecord() {
  // The scheduler would keep repeating this call, so cancelling its own timer first is what makes
  // it a one-shot.
  cancel(timerSlots().MainMenu_CharRecordSchedulerId);
  const ChatManager& chat = ChatManager_getModule();
  chat.requestWorldChatRecord(E_ChatType_World);
  chat.requestWorldChatRecord(E_ChatType_Gulid);
}

// --- Home check and arena search ---

void MainMenu::isHaveGuide() {
  ++guideChecks;
  GuideManager& guide = GuideManager_getModule();
  // A pending guide step takes precedence: that branch returns, so the task panel at the end opens
  // only when no step is waiting.
  const int step = guide.chectPlayerGuide();
  if (step != GuideManager::kNoGuideStep) {
    // Guide steps play on the home screen, so if the HUD is hidden the map and dungeon panels are
    // closed and the home panels brought back before the step starts.
    if (!isShown()) {
      MapPanel_getModule().show(false);
      show(true);
      MainPanel_getModule().show(true, true);
      DungeonOperationPanel_getModule().show(false);
    }
    // These two steps start the guide directly; every other one goes through the building unlock.
    if (step == E_Guide_Step_SetName || step == E_Guide_Step_OpenArenaChest) {
      Guide_getModule().starGuide(step);
    } else {
      homeOpenBuildUnlock(step);
    }
    MainPanel_getModule().currentBuildingId = 0;
    return;
  }
  if (NativePlayer::instance().getPlayerLevel() >= E_Unlock_Lv[E_Guide_Step_DailyTask]) {
    TaskPanel_getModule().showTask(E_TaskShowState_Get);
  }
}

// Reached from the search button directly, or from the confirm dialog when the chest slots are
// full.
void MainMenu::searchArena() {
  homeShowArenaSearch();
  show(false);
}

// --- Panel hooks ---

void MainMenu::refreshPanel() {
  // update returns at once while the HUD is hidden, but the badge redraws below run regardless.
  update();
  ChangeIconManager_getModule().getIconIndex();
  MainMenu_refreshTaskNumberText();
  MainMenu_refreshAchievementNumberText();
  RefreshActivityPrompt();
  RefreshVitalityPrompt();
  refreshChatPropSpriteShow();
  // The badge was drawn above from the stored count; this counts again and redraws it.
  AchievementManager_getModule().refreshRecvNum();
  TaskManager_getModule().refreshTaskNum();
  refreshFriendTipNum();
}

void MainMenu::update() {
  // A hidden HUD does no periodic work, so its chests and badges may be out of date until it is
  // shown again.
  if (!isShown()) return;
  updateArenaSlots();
  updateFreeChest();
  updateSevenDayBadge();
  TaskManager_getModule().refreshTaskNum();
  updateDailyChest();
  checkMysteryShop();
}

void MainMenu::touchCallback(const WidgetRef& widget, int eventType) {
  // Buttons act on release. The widget's name selects the action, and an unknown name falls
  // through without effect.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  GuideManager& guide = GuideManager_getModule();
  if (name == "emailButton") {
    openMailScreen();
  } else if (name == "settingButton") {
    SettingPanel_getModule().show(true);
  } else if (name == "fightButton") {
    show(false);
    MainPanel_getModule().show(false);
    MapPanel_getModule().show(true);
  } else if (name == "chatButton") {
    ChatPanel_getModule().show(true);
  } else if (name == "taskButton") {
    taskButtonEvent();
    // The guide is told after the button's action has run; the achievement, chest and vitality
    // branches keep the same order.
    guide.noticeGuideFinish(E_Guide_Step_DailyTask);
  } else if (name == "achievementButton") {
    AchievementPanel_getModule().showAchievementPanel();
    guide.noticeGuideFinish(E_Guide_Step_Achieve);
  } else if (name == "rankButton") {
    RankPanel_getModule().show(true);
  } else if (name == "btnFreeBox") {
    freeBoxEvent();
  } else if (name == "reportButton") {
    BattleReportPanel_getModule().show(true);
  } else if (name == "friendButton") {
    FriendPanel_getModule().show(true);
  } else if (name == "btnSevenDay") {
    // Until the login reward data is there, the press shows a notice and requests the data. This
    // branch does not open the screen itself, so the player has to press again.
    if (homeLoginRewardInfosInit()) {
      homeShowSevenDay();
    } else {
      WindTextPanel::instance().pushString(kSevenDayWaitText);
      LastLoginRewardMng_getModule().requestMonthSigningInfo();
    }
  } else if (name == "btnActAll") {
    homeShowActivities();
  } else if (name == "honorImageView") {
    homeShowArenaLevels(NativePlayer::instance().getArenaLvl());
  } else if (name.starts_with("btnOpenBox_")) {
    // The slot is the number after the prefix: "btnOpenBox_3" gives 3. std::atoi returns 0 for
    // text that is not a number, which the range check below rejects, so neither the chest nor the
    // guide hears of it.
    const int slot = std::atoi(name.c_str() + std::string_view("btnOpenBox_").size());
    if (slot < 1 || slot > MAX_ARENA_TREASURE_NUM) return;
    arenaBoxBtnEvent(slot);
    guide.noticeGuideFinish(E_Guide_Step_OpenArenaChest);
  } else if (name == "btnChangeStrong") {
    homeShowHelp();
  } else if (name == "btnVitality") {
    homeShowVitality();
    Guide_getModule().nextGuide(E_Guide_Step_Vitality, E_Guide_Sub_Step_Vitality_Start);
    guide.noticeGuideFinish(E_Guide_Step_Vitality);
  } else if (name == "aerenaSearchButton") {
    // The arena must be active before the chest slots are looked at; otherwise a red notice ends
    // the press.
    if (!MainPanelModule_isBuildingActived(E_BuildType_Arena).first) {
      WindTextPanel::instance().pushString(kArenaLockedText, kRed);
      return;
    }
    // Full chest slots do not forbid the search, they only ask first: it goes on if the player
    // confirms.
    if (ChestManager_getModule().isArenaTreasureNumFull()) {
      ConfirmPanel& dialog = ConfirmPanel_getModule();
      // The callback is set before the dialog appears and finds the module when pressed, so it
      // keeps no pointer to this HUD while the dialog waits.
      dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                   [](const DialogParam&) { MainMenu_getModule().searchArena(); });
      dialog.showByContentId(kArenaFullText);
      return;
    }
    searchArena();
  }
}
