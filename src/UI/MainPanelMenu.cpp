// The action menu of a tapped city building: its buttons by kind and state, their slide-in, the
// selection mark and what each button does.
#include <optional>
#include <string>
#include <vector>

#include "host/BuildManager.h"
#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/HostServices.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativeCardManager.h"
#include "host/NativePlayer.h"
#include "host/NodeActions.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "src/Enum.h"
#include "src/Logic/BuildSpeedUpHelpManager.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/TextFormat.h"
#include "src/UI/ArenaInfoPanel.h"
#include "src/UI/BattleChosePanel.h"
#include "src/UI/BuildingAttributes.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/BuildingInfoPanel.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/CardRoomPanel.h"
#include "src/UI/Chest/ChestManager.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/EmailData.h"
#include "src/UI/EmailPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Guild/GuildSendCard.h"
#include "src/UI/Hero/ChooseHeroPanel.h"
#include "src/UI/HeroPanel.h"
#include "src/UI/LorderPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/SearchPanel.h"
#include "src/UI/StatueBuildPanel.h"
#include "src/UI/StatuePanel.h"
#include "src/UI/StoreMainPanel.h"

namespace {

// These are text ids, not strings: text() resolves some of them here, while the others are passed
// on as numbers to ConfirmPanel or WindTextPanel.
constexpr int kLockedFallbackText = 30123, kLevelNameText = 30087, kFreeSpeedUpText = 55080;
constexpr int kCancelQuestionText = 51135, kCancelRefusedText = 30096, kHelpListedText = 55138;
constexpr int kAskCooldownText = 51205, kChestsFullText = 51117;
constexpr const char* kCancelUpgradeDialog = "BuildingCancelUpgrade";

// Child names under infoMenuLayout that showButtons hides before drawing a menu. A button named in
// stateButtonTable has to be listed here too, or it would stay on screen when the next building's
// menu opens. The locked text is among them although it is a label; the name layout is not, and is
// hidden separately.
constexpr const char* kMenuWidgets[] = {
    "speedButton",  "infoButton",      "upGradeButton", "unDoButton",     "goldGatherButton",
    "woodGatherButton", "buildingNoOpenTextBMFont", "getHayButton", "formationButton", "guildButton",
    "heroButton",   "helpButton",      "cardButton",    "reinforceButton", "friendWarButton",
    "searchButton", "statueUndoButton", "activateButton", "pubButton", "statueButton", "altarButton"};

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

BuildManager& city() { return BuildManager::instance(); }
BuildingArmatureManager& armatures() { return BuildingArmatureManager::instance(); }
StaticDataManager& statics() { return StaticDataManager::instance(); }

// A guild id of 0 stands for no guild.
bool hasGuild() { return GuildManager_getModule().getGuideSelfID() != 0; }

// The price follows the upgrade time still left, so it has to be asked for again while a menu
// stays open. Callers treat 0 as a free speed-up.
int speedUpPrice(int buildingId) {
  return TimePriceManager::instance().CalcTime_Credit(city().getBuildingUpgradeLeftTime(buildingId));
}

// Maps a building's type to the row of stateButtonTable it uses. A type without a case of its own
// falls back to the common menu.
int menuKind(int buildingId) {
  const int type = city().getBuildingType(buildingId);
  // Statues occupy the type range above 1000, so the range test comes first: type 1001 gives the
  // statue menu, while 1000 goes on to the comparisons below.
  if (type > 1000) return BuildingMenuKind::statue;
  if (type == E_BuildType_Arena) return BuildingMenuKind::arena;
  switch (type) {
    case BuildingType::goldMine: return BuildingMenuKind::goldMine;
    case BuildingType::sawmill: return BuildingMenuKind::sawmill;
    case BuildingType::camp: return BuildingMenuKind::camp;
    case BuildingType::wineShop: return BuildingMenuKind::wineShop;
    case BuildingType::church: return BuildingMenuKind::church;
    case BuildingType::granary: return BuildingMenuKind::granary;
    case BuildingType::heroAltar: return BuildingMenuKind::heroAltar;
    case BuildingType::guild: return BuildingMenuKind::guild;
    case BuildingType::stoneMine: return BuildingMenuKind::BlackWater;
    default: return BuildingMenuKind::common;
  }
}

// The arena is titled after the player's current arena level rather than the building, and its
// title is empty when that level has no record. Other buildings use their own name, with the level
// formatted in where one applies.
std::string menuName(int buildingId, int kind) {
  if (kind == BuildingMenuKind::arena) {
    StaticRecordPtr arena = StaticDataManager::instance().getArenaInfo(NativePlayer::instance().getArenaLvl());
    return arena ? text(static_cast<int>(arena->getInt("nameId"))) : std::string{};
  }
  const std::string name = building_attributes::nameOf(buildingId);
  const int level = city().getBuildingLevel(buildingId);
  // A level of 0 leaves the bare name. Statues and the guild never show a level, whatever
  // getBuildingLevel returns.
  if (level > 0 && kind != BuildingMenuKind::statue && kind != BuildingMenuKind::guild) {
    return formatText(text(kLevelNameText), name, level);
  }
  return name;
}

}  // namespace

// Fills the button table and caches the menu's widgets. The other menu methods use these widgets
// without null checks, so this has to run before any of them. The widget list is appended to, not
// replaced, so a second run would list each widget twice.
void MainPanel::buildMenu() {
  using namespace BuildingMenuKind;
  using S = std::vector<std::string>;
  const S commonNormal{"infoButton", "upGradeButton"};
  const S commonUpgrading{"infoButton", "unDoButton", "speedButton", "helpButton"};
  // Each kind gets a row for normal and one for upgrading; an empty row means the name is drawn
  // without buttons from the table. No row exists for unActived, which showButtons handles before
  // its lookup, nor for canBeActived, whose lookup would simply find nothing.
  auto add = [this](int kind, S normal, S upgrading) {
    stateButtonTable[{kind, BuildingState::normal}] = std::move(normal);
    stateButtonTable[{kind, BuildingState::upgrading}] = std::move(upgrading);
  };
  add(common, commonNormal, commonUpgrading);
  add(goldMine, {"infoButton", "upGradeButton", "goldGatherButton"}, commonUpgrading);
  add(sawmill, {"infoButton", "upGradeButton", "woodGatherButton"}, commonUpgrading);
  add(camp, {"infoButton", "upGradeButton", "formationButton", "cardButton"},
      {"infoButton", "unDoButton", "speedButton", "helpButton", "formationButton", "cardButton"});
  add(wineShop, commonNormal, commonUpgrading);
  add(church, commonNormal, commonUpgrading);
  add(granary, {"infoButton", "upGradeButton", "getHayButton"}, commonUpgrading);
  // The hero altar also leads to the hero skill screen and the hero shop.
  add(heroAltar, {"infoButton", "upGradeButton", "heroButton", "altarButton", "pubButton"},
      {"infoButton", "unDoButton", "speedButton", "helpButton", "heroButton", "altarButton", "pubButton"});
  // This kind shares getHayButton with the granary; touchMenuButton looks at the building's type
  // to decide which pickup to request.
  add(BlackWater, {"infoButton", "upGradeButton", "getHayButton"}, commonUpgrading);
  // A placed statue is recycled through the menu's own recycle button.
  add(statue, {"infoButton", "statueUndoButton"}, {});
  add(guild, {"reinforceButton", "guildButton", "friendWarButton"}, {});
  add(arena, {"infoButton", "searchButton"}, {});

  menu_ = panel_->getQZChildByName("infoMenuLayout");
  menu_->setLocalZOrder(100);
  for (const char* name : kMenuWidgets) allMenuButtonTable.push_back(menu_->getChildByName(name));
  speedButton_ = menu_->getChildByName("speedButton");
  helpButton_ = menu_->getChildByName("helpButton");
  lockedText_ = menu_->getChildByName("buildingNoOpenTextBMFont");
  nameLayout_ = menu_->getChildByName("buildNameLayout");
  // Width and height position are read while the button still sits where the layout put it.
  // slideIn moves the buttons afterwards, so a later reading could catch one partway through its
  // rise and shift the whole row.
  buttonWidth_ = speedButton_->getContentSize().width;
  restingY_ = speedButton_->getPositionY();
  // As a child of the speed button the effect is hidden, shown and moved together with it. If it
  // cannot be created, the button works without it.
  if (WidgetRef effect = EffectsManager::instance().createEffect(kSpeedEffect, "speedEffect")) {
    effect->setPosition(40, 40);
    effect->setScale(0.45f);
    speedButton_->addChild(effect);
    EffectsManager::instance().play(effect);
  }
  for (const WidgetRef& widget : allMenuButtonTable) widget->setVisible(false);
  nameLayout_->setVisible(false);
}

// The pickup is tried before the menu is drawn, and each tap overwrites the statue slot, so
// tapping a building that is not a statue resets it to 0 through the default argument.
void MainPanel::showMenuButton(int buildingId, int statuePos) {
  if (buildingId == BuildingType::tower) {
    Guide_getModule().nextGuide(E_Guide_Step_UnlockDefenseTower, E_Guide_Sub_Step_UnlockDefenseTower_Unlock);
  }
  selectedBuildEffect(buildingId);
  pickupWhenDue(buildingId);
  showButtons(buildingId);
  curStatuePos = statuePos;
}

// The wine shop, mail box and airship act at once, so the mark stays where it was.
void MainPanel::selectedBuildEffect(int buildingId) {
  using namespace BuildingType;
  if (buildingId == wineShop || buildingId == mailBox || buildingId == airship) return;
  // Tapping the marked building again leaves its effect running instead of restarting it.
  if (buildingId == markedBuilding_) return;
  if (WidgetRef old = armatures().getBuildingArmature(markedBuilding_)) old->removeChildByTag(kSelectedEffect);
  // Cleared before the early returns below, so that when the node or the effect is unavailable no
  // building counts as marked, and the next tap on this one tries again.
  markedBuilding_ = 0;
  WidgetRef node = armatures().getBuildingArmature(buildingId);
  if (buildingId == 0 || !node) return;
  WidgetRef effect = EffectsManager::instance().createEffect(kSelectedEffect, "selectedBuildEffect");
  if (!effect) return;
  StaticRecordPtr record = statics().getBuildInfo(buildingId);
  // Without a record the effect keeps its own place and size: offsets of 0 and a factor of 1. With
  // one, the values adjust what the effect already has; an effect scale of 0.8 and a record scale
  // of 1.5 give 1.2.
  const float dx = record ? static_cast<float>(record->getNumber("EffectOffsetX")) : 0;
  const float dy = record ? static_cast<float>(record->getNumber("EffectOffsetY")) : 0;
  const float scale = record ? static_cast<float>(record->getNumber("SelectedEffectScale")) : 1;
  effect->setPosition(effect->getPositionX() + dx, effect->getPositionY() + dy);
  effect->setScale(effect->getScaleX() * scale);
  effect->setLocalZOrder(0);
  // The tag is how the mark is found and removed when another building is selected.
  effect->setTag(kSelectedEffect);
  node->addChild(effect);
  EffectsManager::instance().play(effect);
  markedBuilding_ = buildingId;
}

// Redraws the menu from nothing: everything is hidden first, then the building's state, whether it
// is built and its type decide what appears. Several cases return early, leaving the menu hidden
// because the tap opens another screen or sends a request instead.
void MainPanel::showButtons(int buildingId) {
  for (const WidgetRef& widget : allMenuButtonTable) widget->setVisible(false);
  nameLayout_->setVisible(false);
  addBuildingId(buildingId);
  if (buildingId == 0) return;
  currentBuildingId = buildingId;
  // getState answers for currentBuildingId, so the id has to be set on the line before.
  currentBuildingState = getState();
  // A locked building shows just the text of its unlock conditions, without name or buttons. When
  // its record is missing, nothing is shown at all.
  if (currentBuildingState == BuildingState::unActived) {
    StaticRecordPtr record = statics().getBuildInfo(buildingId);
    if (!record) return;
    std::string resume = CardInfoRefresh_getModule().getUnlockResume(record->getList("vecConditions")).text;
    // Conditions that yield no text fall back to a general locked message, so the label is never
    // set to an empty condition text.
    lockedText_->setText(resume.empty() ? text(kLockedFallbackText) : resume);
    lockedText_->setVisible(true);
    return;
  }
  // The first tap on an unlockable building acknowledges it: the standing effect is exchanged for
  // the just-unlocked one. The stored state becomes normal, so further taps skip this branch while
  // it stays that way.
  if (auto lock = lockStates_.find(buildingId); lock != lockStates_.end() && lock->second == BuildingState::canBeActived) {
    lock->second = BuildingState::normal;
    if (WidgetRef node = armatures().getBuildingArmature(buildingId)) {
      node->removeChildByTag(kUnlockableEffect);
      addLockEffect(node, buildingId, kJustUnlockedEffect);
    }
  }
  // Activation is what puts a building into the city: one not built yet offers it on every tap,
  // beside the common buttons, and none of its kind's own actions.
  const bool built = building_attributes::isBuilt(buildingId);
  const int type = city().getBuildingType(buildingId);
  // Once built, the wine shop, airship and mail box have no action menu: the tap itself opens the
  // shop, asks for the islands' pickup or opens the mail. Before that they fall through to the
  // common menu with its activate button.
  if (built && type == BuildingType::wineShop) {
    StoreMainPanel_getModule().show(true);
    return;
  }
  if (built && type == BuildingType::airship) {
    requestGatherResIsland();
    return;
  }
  if (built && type == BuildingType::mailBox) {
    currentBuildingId = 0;
    EmailData& mails = EmailData_getModule();
    // The mail list is requested only if that has not been done yet; the panel opens at once
    // either way, without waiting for the answer.
    if (!mails.getHasRequestMailsInfo()) mails.requestMailsList();
    EmailPanel_getModule().show(true);
    return;
  }
  // The real kind counts only for a built building. An unbuilt gold mine in the normal state
  // therefore gets infoButton, upGradeButton and activateButton, but no goldGatherButton.
  const int kind = built ? menuKind(buildingId) : BuildingMenuKind::common;
  nameLayout_->setVisible(true);
  nameLayout_->getChildByName("buildingNameTextBMFont")->setText(menuName(buildingId, kind));

  std::vector<std::string> names;
  // A missing row is not an error: the list stays empty and the name is still shown.
  if (auto listed = stateButtonTable.find({kind, currentBuildingState}); listed != stateButtonTable.end()) {
    names = listed->second;
  }
  // Replaces the whole list, so a player without a guild sees one button, the one leading to the
  // guild screen.
  if (kind == BuildingMenuKind::guild && !hasGuild()) names = {"guildButton"};
  // The god statue is where the player chooses and places statues.
  if (built && type == BuildingType::godStatue) names.push_back("statueButton");
  if (!built) names.push_back("activateButton");
  std::vector<WidgetRef> shown;
  for (const std::string& name : names) {
    WidgetRef button = menu_->getChildByName(name);
    button->setVisible(true);
    shown.push_back(button);
  }
  // The table lists helpButton only together with speedButton, so checking the speed button covers
  // both. Help is dropped when there is no guild to ask or when the speed-up is already free.
  if (speedButton_->isVisible()) {
    const int price = speedUpPrice(buildingId);
    speedButton_->getChildByName("labelNum")->setText(price > 0 ? std::to_string(price) : text(kFreeSpeedUpText));
    if (!hasGuild() || price == 0) helpButton_->setVisible(false);
  }
  // A help button hidden just above is still in the list. It has to go before the layout is
  // computed, or the row would keep a gap for it and sit off centre.
  std::erase_if(shown, [](const WidgetRef& button) { return !button->isVisible(); });
  slideIn(shown);
}

// The k-th of n buttons rests at x = (W + 10)(k - 0.5) + L/2 - (W + 10)n/2; each rises from 150
// below, 0.05 s after the one before it, and the last one's arrival runs the tutorial hook.
void MainPanel::slideIn(const std::vector<WidgetRef>& buttons) {
  NodeActions& actions = NodeActions::instance();
  // Each button takes its own width plus a gap of 10. The width comes from the speed button and is
  // applied to all of them, whatever their own size.
  const float step = buttonWidth_ + 10;
  const float n = static_cast<float>(buttons.size());
  const float centre = menu_->getContentSize().width / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const WidgetRef& button = buttons[i];
    const float k = static_cast<float>(i + 1);
    // For example, with a button width of 90 and a menu width of 600, three buttons have a step of
    // 100 and a centre of 300, giving x = 200, 300 and 400. They start after 0, 0.05 and 0.1 s, so
    // the last one arrives at 0.25 s.
    const float x = step * (k - 0.5f) + centre - step * n / 2;
    // A button may still be rising from an earlier draw. Without the stop, the old movement would
    // compete with the new one, and an old tutorial callback on it could still run.
    actions.stopAllActions(button);
    button->setPosition(x, restingY_ - kMenuRise);
    std::vector<NodeAction> steps{node_action::delay(kMenuStagger * (k - 1)),
                                  node_action::moveTo(kMenuRiseSeconds, {x, restingY_})};
    // Attached to the last button alone, so the hook runs once per completed slide, when the row
    // is in place. An empty row never runs it.
    if (i + 1 == buttons.size()) steps.push_back(node_action::call([] { MainPanel_getModule().runMenuGuideHook(); }));
    actions.runAction(button, node_action::sequence(std::move(steps)));
  }
}

// Reads currentBuildingId when the slide ends, not when it began, so it follows the building
// selected by then. For the camp and the main city two tutorial steps are possible; the second is
// tried only when nextGuide returns false for the first.
void MainPanel::runMenuGuideHook() const {
  Guide& guide = Guide_getModule();
  switch (currentBuildingId) {
    case BuildingType::camp:
      if (!guide.nextGuide(E_Guide_Step_CardUp, E_Guide_Sub_Step_CardUp_Sel)) {
        guide.nextGuide(E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_CardRoom);
      }
      break;
    case BuildingType::guild:
      guide.nextGuide(E_Guide_Step_Guild, E_Guide_Sub_Step_Guild_GuildBuilding);
      break;
    case BuildingType::mainCity:
      if (!guide.nextGuide(E_Guide_Step_MainUp, E_Guide_Sub_Step_MainUp_Start)) {
        guide.nextGuide(E_Guide_Step_MainUp, E_Guide_Sub_Step_MainUp_LvUp);
      }
      break;
    case E_BuildType_Arena:
      guide.nextGuide(E_Guide_Step_PVP, E_Guide_Sub_Step_PVP_Start);
      break;
    default:
      break;
  }
}

// The help button is wanted while the upgrade has a price and the player has a guild; when that
// differs from what is shown, the whole menu is drawn again.
void MainPanel::refreshMenuSpeedUp(int buildingId, int64_t left) {
  if (buildingId != currentBuildingId || buildingId == 0) return;
  bool wantHelp = false;
  // With no time left, or with the speed button hidden, wantHelp stays false. A help button still
  // on screen then triggers a redraw, which reads the building's state afresh.
  if (left > 0 && speedButton_->isVisible()) {
    const int price = speedUpPrice(buildingId);
    speedButton_->getChildByName("labelNum")->setText(price > 0 ? std::to_string(price) : text(kFreeSpeedUpText));
    wantHelp = price > 0 && hasGuild();
  }
  // The full redraw restarts the slide-in, so it is limited to an actual change; the price label
  // above is updated without one. When the price falls from 1 to 0, for instance, help is no
  // longer wanted and the row is redrawn once with the remaining buttons centred.
  if (wantHelp == helpButton_->isVisible()) return;
  helpButton_->setVisible(wantHelp);
  showButtons(currentBuildingId);
}

void MainPanel::showBuildingInfo() {
  BuildingInfoPanel& dialog = BuildingInfoPanel_getModule();
  dialog.setBuildingId(currentBuildingId);
  dialog.show(true);
}

// An id passed in goes to the dialog alone; currentBuildingId and the open menu are left as they
// are.
void MainPanel::showBuildingUpgradeInfo(std::optional<int> buildingId) {
  BuildUpgradePanel& dialog = BuildUpgradePanel_getModule();
  dialog.setBuildingId(buildingId.value_or(currentBuildingId));
  dialog.show(true);
}

void MainPanel::searchArena() {
  SearchPanel_getModule().show(true);
  MainMenu_getModule().show(false);
  show(false);
}

// Acts when the touch ends and ignores the other touch events. The widget's name is the command,
// so names in the layout have to match the strings compared in touchMenuButton.
void MainPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  touchMenuButton(widget->getName());
}

// The actions work on currentBuildingId, which showButtons set when it drew the menu. A name that
// matches no branch is ignored.
void MainPanel::touchMenuButton(const std::string& name) {
  Guide& guide = Guide_getModule();
  if (name == "infoButton") {
    if (menuKind(currentBuildingId) == BuildingMenuKind::arena) {
      ArenaInfoPanel_getModule().showArenaLv(true, NativePlayer::instance().getArenaLvl());
    } else {
      showBuildingInfo();
    }
  } else if (name == "upGradeButton") {
    showBuildingUpgradeInfo();
  } else if (name == "unDoButton") {
    ConfirmPanel& dialog = ConfirmPanel_getModule();
    // The id is copied into the callback because currentBuildingId may have changed by the time
    // the player confirms; the cancel must reach the building the question was asked about.
    dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, [building = currentBuildingId](const DialogParam&) {
      BuildManager::instance().requestCancelUpgrade(building);
    });
    dialog.showByContentId(kCancelQuestionText);
    dialog.setMaskEnable(false);
    dialog.setPanelType(kCancelUpgradeDialog);
  } else if (name == "speedButton") {
    guide.nextGuide(E_Guide_Step_MainUp, E_Guide_Sub_Step_MainUp_Speed);
    // The last argument is false when the speed-up costs nothing at the moment of the tap.
    PopupWindowPanel_getModule().showByUpgradeType(UpgradeType::buildingLvlUp, currentBuildingId, true, 0,
                                                   speedUpPrice(currentBuildingId) != 0);
  } else if (name == "helpButton") {
    BuildSpeedUpHelpManager& help = BuildSpeedUpHelpManager_getModule();
    // While the player's own help request is listed, the tap brings up a notice and sends no
    // second request.
    if (help.isHelpApplySelf()) {
      WindTextPanel::instance().pushString(kHelpListedText);
    } else {
      help.requestBuildSpeedUpApply(currentBuildingId);
    }
  } else if (name == "goldGatherButton") {
    requestGatherGold();
  } else if (name == "woodGatherButton") {
    requestGatherWood();
  } else if (name == "getHayButton") {
    // The granary's food comes with its own pickup, not the stone mine's.
    if (city().getBuildingType(currentBuildingId) == BuildingType::granary) {
      requestGatherFood();
    } else {
      requestBlackWater();
    }
  } else if (name == "activateButton") {
    city().requestActive(currentBuildingId);
  } else if (name == "pubButton") {
    HeroPanel_getModule().show(true);
  } else if (name == "statueButton") {
    const std::optional<StatueInfo> unplaced = city().getNoUseStatueInfo();
    // The build panel opens for a statue that exists, with a BaseID other than 0, and has no slot
    // yet, with Pos 0. In every other case, including no result at all, the general statue panel
    // opens.
    if (unplaced && unplaced->Pos == 0 && unplaced->BaseID != 0) {
      StatueBuildPanel_getModule().show(true);
    } else {
      StatuePanel_getModule().show(true);
    }
  } else if (name == "altarButton") {
    LorderPanel_getModule().show(true);
  } else if (name == "statueUndoButton") {
    showStatueRecycle();
  } else if (name == "cardButton") {
    // Cards not looked at yet cause a sort before the room opens; without any, the sort is
    // skipped.
    if (NativeCardManager::instance().getNoLookNums() > 0) CardManager_getModule().sortAllCards();
    CardRoomPanel_getModule().show(true);
  } else if (name == "formationButton") {
    BattleChosePanel& editor = BattleChosePanel_getModule();
    editor.setFormationType(FormationType::Attack);
    editor.show(true);
  } else if (name == "guildButton") {
    GuildBGPanel_getModule().show(true);
    GuideManager_getModule().noticeGuideFinish(E_Guide_Step_Guild);
  } else if (name == "heroButton") {
    ChooseHeroPanel& heroes = ChooseHeroPanel_getModule();
    heroes.setPanelState(HeroPanelState::LookInfo);
    heroes.show(true);
  } else if (name == "reinforceButton") {
    // The cooldown is checked first, so its notice takes precedence over the guild check.
    // showButtons leaves this button out for players without a guild, so the second branch covers
    // a guild lost while the menu was open.
    if (GuildAidManager_getModule().surplusGivingResetTime() > 0) {
      WindTextPanel::instance().pushString(kAskCooldownText);
    } else if (!hasGuild()) {
      GuildBGPanel_getModule().show(true);
    } else {
      GuildSendCard_getModule().show(true);
    }
  } else if (name == "friendWarButton") {
    FriendshipBattleManager_getModule().requestFriendshipBattleApply(E_FriendshipBattleType_Guild, "", 0);
  } else if (name == "searchButton") {
    // With no room for another arena chest the player is asked first, and the search starts only
    // from the confirm callback. The tutorial calls belong to the direct path, after the search
    // has opened.
    if (ChestManager_getModule().isArenaTreasureNumFull()) {
      ConfirmPanel& dialog = ConfirmPanel_getModule();
      dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                   [](const DialogParam&) { MainPanel_getModule().searchArena(); });
      dialog.showByContentId(kChestsFullText);
    } else {
      searchArena();
      guide.nextGuide(E_Guide_Step_PVP, E_Guide_Sub_Step_PVP_Serch);
      GuideManager_getModule().noticeGuideFinish(E_Guide_Step_PVP);
    }
  }
}

// A tap on a notice button opens the matching screen and then also selects the building, through
// the same route as a tap on the building itself. The tag identifies the building; any tag other
// than the camp's or the hero altar's is ignored altogether.
void MainPanel::upgradeTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const int buildingId = widget->getTag();
  if (buildingId == BuildingType::camp) {
    const GuideManager& tutorial = GuideManager_getModule();
    const auto step = tutorial.getGuideStep();
    // During these tutorial steps the card room is not opened directly. The tap only brings up the
    // camp's menu, whose slide-in ends in runMenuGuideHook, where the same two steps are advanced.
    const bool cardTutorial = step == E_Guide_Step_CardUp || step == E_Guide_Step_OpenFreeBox ||
                              tutorial.getGuideSubStep() == E_Guide_Sub_Step_CardUp_Sel;
    if (!cardTutorial) {
      if (NativeCardManager::instance().getNoLookNums() > 0) CardManager_getModule().sortAllCards();
      CardRoomPanel_getModule().show(true);
    }
  } else if (buildingId == BuildingType::heroAltar) {
    ChooseHeroPanel& heroes = ChooseHeroPanel_getModule();
    heroes.setPanelState(HeroPanelState::LookInfo);
    heroes.show(true);
  } else {
    return;
  }
  showMenuButton(buildingId, 0);
}

// Handles the answer to requestCancelUpgrade. A reply too short to read is logged and dropped
// without touching the menu.
void MainPanel::onUpgradeCancel(const Message& message) {
  const auto* reply = message.as<MSG_RESP_BUILD_UPGRADE_CANCEL>();
  if (!reply) {
    GameHost::instance().cclog("short upgrade cancel reply ignored");
    return;
  }
  // An ID of 0 means the cancel was refused. Any other value is the building concerned, whose menu
  // is drawn again so that its buttons match the state it has now.
  if (reply->ID == 0) {
    WindTextPanel::instance().pushString(kCancelRefusedText);
  } else {
    showButtons(static_cast<int>(reply->ID));
  }
  // Runs a tick at once for both outcomes, so the city's decorations do not wait for the next
  // frame.
  update();
}
