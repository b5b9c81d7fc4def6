/*
 * Lets the player fill the battle slots with soldiers, each with a hero or without. onTouch passes
 * a soldier press to setSoldierShow, which draws the preview and builds the hero list, and a hero
 * press to setHeroShow; the determine button hands both choices to setSoldierBattle. Soldiers and
 * heroes in battle sit in two arrays that share one slot index, with 0 for empty. Placing or
 * removing a soldier changes both, sends the soldiers to the server and clears the selection. The
 * cell callbacks redraw from this state, and update plays the shown soldier's attack.
 */
#include "src/UI/BattleSelectionPanel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativeHeroManager.h"
#include "host/NativeSoldierManager.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/HeroPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/ItemInfoPanel.h"

CLIENT_MODULE(BattleSelectionPanel, "src/UI/BattleSelectionPanel");

namespace {

constexpr const char* kModule = "src/UI/BattleSelectionPanel";
// The attack state's entry of a model's `vecActions` (states count from 1, the attack is 2).
constexpr int kAttackActions = 1;
constexpr float kSkillIconScale = 0.3f;

// A name that is `prefix` followed by exactly one character.
bool oneAfter(const std::string& name, const std::string& prefix) {
  // For the prefix "iconButton", "iconButton3" passes while "iconButton" and "iconButton12" do
  // not. The match starts at the first character, so "iconButton3" is not taken for a "button"
  // slot either.
  return name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0;
}

void setDark(const WidgetRef& icon, bool dark) { icon->setBright(!dark); }

// Zero stands for no soldier, so such ids give null without asking the data store. Callers have to
// check for null.
StaticRecordPtr soldierRecord(int soldierId) {
  return soldierId > 0 ? StaticDataManager::instance().getSoldierInfo(soldierId) : nullptr;
}

// Goes from the soldier to its model through "modelId", and gives null if there is no soldier
// record.
StaticRecordPtr modelRecord(int soldierId) {
  StaticRecordPtr soldier = soldierRecord(soldierId);
  return soldier ? StaticDataManager::instance().getModelInfo(static_cast<int>(soldier->getInt("modelId"))) : nullptr;
}

}  // namespace

BattleSelectionPanel& BattleSelectionPanel_getModule() {
  return ModuleTable::instance().access<BattleSelectionPanel>(kModule);
}

bool BattleSelectionPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattleSelectionPanel", false);
  // Stops before any lookup, because at() goes through panel_.
  if (!panel_) return false;
  soldierList_ = at("soldierListView");
  heroList_ = at("heroListView");
  modelHolder_ = at("newNode");
  soldierList_->registerRefreshCellCallback("BattleSelectionPanel_SoldierRefreshCell");
  heroList_->registerRefreshCellCallback("BattleSelectionPanel_HeroRefreshCell");
  return true;
}

void BattleSelectionPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("BattleSelectionPanel_RefreshPanel", [] { BattleSelectionPanel_getModule().refreshPanel(); });
  g.define<void(int)>("BattleSelectionPanel_SoldierRefreshCell",
                      [](int row) { BattleSelectionPanel_getModule().refreshSoldierCell(row); });
  g.define<void(int)>("BattleSelectionPanel_HeroRefreshCell",
                      [](int row) { BattleSelectionPanel_getModule().refreshHeroCell(row); });
  g.define<void(WidgetRef, int)>("BattleSelectionPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BattleSelectionPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(float)>("BattleSelectionPanel_Update", [](float dt) {
    // The tick does nothing until the module is loaded, so a frame update is not what brings the
    // panel into being.
    if (ModuleTable::instance().isLoaded(kModule)) BattleSelectionPanel_getModule().update(dt);
  });
  g.define<void(int, const Message&)>("BattleSelectionPanel_NetCallback", [](int, const Message&) {});
}

WidgetRef BattleSelectionPanel::at(const std::string& path) const { return panel_->getQZChildByName("panelSprite." + path); }

void BattleSelectionPanel::refreshPanel() {
  // A negative count from the store is treated as no soldiers, which keeps the row count at zero
  // or above.
  const int soldiers = std::max(NativeSoldierManager::instance().getSoldierNumsByType(currentSelectedType), 0);
  // Rounds up so that a last, partly filled row still gets a cell: if a row held 4, 9 soldiers
  // would give (9 + 3) / 4 = 3 rows.
  soldierList_->setCellNums((soldiers + kSoldiersPerRow - 1) / kSoldiersPerRow);
  setSoldierShow(0);
  refreshSoldiersOnBattle();
}

// --- The soldier and hero on show -----------------------------------------------------------

void BattleSelectionPanel::setSoldierShow(int soldierId) {
  // Stored first because refreshHeroInfo and setSoldierAnimation below read the soldier from this
  // field and not from a parameter.
  currentSelectedSoldierId = soldierId;
  // A hero is chosen for one particular soldier, so a change of soldier drops the hero.
  setHeroShow(0);
  if (soldierId == 0) {
    setElementsVisible(false);
    // Redrawing the cells turns off the highlight of the soldier chosen before and updates which
    // icons are dark.
    soldierList_->refreshListView();
    heroIdTable.clear();
    heroList_->setCellNums(0);
    return;
  }
  if (isSoldierAlreadyOnBattle(soldierId)) return;
  setElementsVisible(true);
  IconManager_getModule().createIconBySoldierId(soldierId, 0, at("soldierShownButton.iconSprite"));
  StaticRecordPtr record = soldierRecord(soldierId);
  // A soldier without a static record gets an empty text, so the description of the one shown
  // before does not stay.
  at("newDecLayout.decTextBMFont")
      ->setText(record ? MapResumeManager::instance().getContent(static_cast<int>(record->getInt("introduce"))) : "");
  refreshHeroInfo();
  setSoldierAnimation();
}

void BattleSelectionPanel::setHeroShow(int heroId) {
  currentSelectedHeroId = heroId;
  WidgetRef icon = at("heroShownButton.iconSprite");
  if (heroId > 0) {
    IconManager_getModule().createIconByHeroId(heroId, 0, icon);
    icon->setVisible(true);
  } else {
    icon->setVisible(false);
    // Redrawing the hero cells turns off their highlight, as refreshHeroCell hides the light
    // image.
    heroList_->refreshListView();
  }
}

void BattleSelectionPanel::setElementsVisible(bool visible) {
  at("soldierShownButton.iconSprite")->setVisible(visible);
  at("contactIconSprite")->setVisible(visible);
  at("newDecLayout")->setVisible(visible);
  modelHolder_->setVisible(visible);
  // Hidden in both cases: a newly shown soldier has no hero yet, and setHeroShow makes the icon
  // visible once one is picked.
  at("heroShownButton.iconSprite")->setVisible(false);
  if (!visible) {
    // The buttons are forgotten with the selection. Cells are reused for other rows, so a kept
    // reference could later point at a different soldier or hero.
    currentSelectedSoldierButton = {};
    currentSelectedHeroButton = {};
    modelHolder_->removeChildByTag(kModelTag);
  }
}

void BattleSelectionPanel::setSoldierAnimation() {
  StaticRecordPtr soldier = soldierRecord(currentSelectedSoldierId);
  if (!soldier || !modelRecord(currentSelectedSoldierId)) return;
  // One sprite object is created on first use and then switched from model to model. If creation
  // fails, the next selection tries again.
  if (!spriteJointObject) {
    spriteJointObject = SpriteJoints::instance().create();
    if (!spriteJointObject) return;
    modelHolder_->addChild(spriteJointObject->node());
  }
  spriteJointObject->setProperty(static_cast<int>(soldier->getInt("modelId")), 3, 0, 0, 0);
  // Time and frame start over, so the new model does not continue at the old one's position.
  accumulateTime = 0;
  shownIndex = 0;
}

void BattleSelectionPanel::update(float dt) {
  if (!spriteJointObject || !panel_->isVisible()) return;
  StaticRecordPtr model = modelRecord(currentSelectedSoldierId);
  auto actions = model ? model->getList("vecActions") : nullptr;
  StaticRecordPtr attack = actions ? actions->at(kAttackActions) : nullptr;
  auto frames = attack ? attack->getList("frames") : nullptr;
  const int count = frames ? frames->getSize() : 0;
  // Any missing link, from the soldier to its model, the attack action or the frames, ends up as a
  // count of 0 and leaves the sprite alone.
  if (count == 0) return;
  accumulateTime += dt;
  if (shownIndex >= count) shownIndex = 0;
  long long frameMs = frames->numberAt(shownIndex);
  // A frame without a duration of its own borrows that of the first frame.
  if (frameMs <= 0) frameMs = frames->numberAt(0);
  // Durations are in milliseconds and dt in seconds. With a 100 ms frame and updates of 0.04 s,
  // the third update reaches 0.12 s and moves on. The extra 0.02 s is dropped, and at most one
  // frame is advanced per update.
  if (accumulateTime >= static_cast<float>(frameMs) / 1000.0f) {
    shownIndex = shownIndex + 1 >= count ? 0 : shownIndex + 1;
    accumulateTime = 0;
    spriteJointObject->setFrameIndex(shownIndex);
  }
}

// --- Lists ----------------------------------------------------------------------------------

void BattleSelectionPanel::refreshHeroInfo() {
  StaticRecordPtr soldier = soldierRecord(currentSelectedSoldierId);
  if (!soldier) return;
  std::vector<int> ids;
  NativeHeroManager& heroes = NativeHeroManager::instance();
  // The store's own count bounds the walk, whatever the index answers.
  for (int index = 0; index <= heroes.getOwnedHeroNums(); ++index) {
    auto hero = heroes.getHeroInfoByIndex(index);
    // The first index without a hero ends the walk, so the owned heroes must lie without gaps.
    if (!hero) break;
    ids.push_back(hero->getHeroId());
  }
  for (int i = 1; i <= kWeekFreeHeroes; ++i) {
    const std::optional<int> free = HeroPanel_getModule().getWeekHeroByIndex(i);
    // A free hero the player already owns is not listed a second time.
    if (free && *free > 0 && std::find(ids.begin(), ids.end(), *free) == ids.end()) ids.push_back(*free);
  }
  heroIdTable = std::move(ids);
  // Heroes that match the soldier come first, and within each group the lower id wins: for 7, 3
  // and 5 with only 5 matching, the order is 5, 3, 7.
  std::stable_sort(heroIdTable.begin(), heroIdTable.end(), [this](int a, int b) {
    const bool matchA = isHeroMatching(a), matchB = isHeroMatching(b);
    return matchA != matchB ? matchA : a < b;
  });
  // Set after sorting, because refreshHeroCell uses the row as an index into heroIdTable.
  heroList_->setCellNums(static_cast<int>(heroIdTable.size()));
}

// Looks in the list built for the soldier on show, so the week's free heroes count too, and with
// no soldier selected the list is empty and the answer is false.
bool BattleSelectionPanel::isHeroOwned(int heroId) const {
  return std::find(heroIdTable.begin(), heroIdTable.end(), heroId) != heroIdTable.end();
}

// Without a selected soldier or a matching list no hero matches.
bool BattleSelectionPanel::isHeroMatching(int heroId) const {
  StaticRecordPtr soldier = soldierRecord(currentSelectedSoldierId);
  auto matching = soldier ? soldier->getList("vecMatchingHero") : nullptr;
  for (int i = 0; matching && i < matching->getSize(); ++i) {
    if (matching->numberAt(i) == heroId) return true;
  }
  return false;
}

void BattleSelectionPanel::refreshSoldierCell(int row) {
  WidgetRef cell = soldierList_->getCell(row);
  if (!cell) return;
  NativeSoldierManager& soldiers = NativeSoldierManager::instance();
  for (int i = 1; i <= kSoldiersPerRow; ++i) {
    WidgetRef button = cell->getChildByName("iconButton" + std::to_string(i));
    // The store counts from zero while the buttons count from one, hence the - 1: the first button
    // of row 0 asks for index 0.
    auto soldier = soldiers.getSoldierByIndex(row * kSoldiersPerRow + i - 1, currentSelectedType);
    // Spare buttons in the last row are hidden and lose their tag, since a reused cell may still
    // carry a soldier from another row.
    if (!soldier) {
      button->setVisible(false);
      button->setTag(0);
      continue;
    }
    const int id = soldier->getSoldierId();
    button->setVisible(true);
    button->setTag(id);
    button->getChildByName("lightImageView")->setVisible(false);
    button->getChildByName("informationButton")->setTag(id);
    IconManager_getModule().createIconBySoldierId(id, 0, button->getChildByName("iconImageView"));
    checkSoldiersOnBattle(button, id);
  }
}

void BattleSelectionPanel::refreshHeroCell(int row) {
  WidgetRef cell = heroList_->getCell(row);
  if (!cell) return;
  WidgetRef button = cell->getChildByName("heroButton1");
  // A row outside the table gives id 0, which leaves the button with tag 0 and no hero.
  const int id = row >= 0 && row < static_cast<int>(heroIdTable.size()) ? heroIdTable[static_cast<size_t>(row)] : 0;
  if (id <= 0) {
    button->setTag(0);
    return;
  }
  // An open skill tip is closed, because the button it was placed above may now belong to another
  // hero.
  ItemInfoPanel_getModule().show(false);
  button->setTag(id);
  // A week-free hero the store does not know keeps only its tag.
  auto hero = NativeHeroManager::instance().getHero(id);
  if (!hero) return;
  button->getChildByName("nameTextBMFont")->setText(hero->getHeroName());
  WidgetRef icon = button->getChildByName("iconImageView");
  IconManager_getModule().createIconByHeroId(id, 0, icon);
  button->getChildByName("lightImageView")->setVisible(false);
  button->getChildByName("soldierImageView")->setVisible(isHeroMatching(id));
  StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(id);
  const int skills[] = {record ? static_cast<int>(record->getInt("initiativeSklID")) : 0,
                        record ? static_cast<int>(record->getInt("passiveSklID")) : 0};
  for (int k = 0; k < 2; ++k) {
    WidgetRef skill = button->getChildByName("skillButton" + std::to_string(k + 1));
    if (skills[k] <= 0) {
      skill->setVisible(false);
      skill->setTag(0);
      continue;
    }
    skill->setVisible(true);
    skill->setTag(skills[k]);
    // The icon left from an earlier drawing is removed by its tag, otherwise icons would pile up
    // in a reused cell.
    skill->removeChildByTag(kSkillIconTag);
    if (WidgetRef skillIcon = IconManager_getModule().createIconBySkillId(skills[k])) {
      skillIcon->setScale(kSkillIconScale);
      skillIcon->setTag(kSkillIconTag);
      const Size size = skill->getContentSize();
      skillIcon->setPosition(size.width / 2, size.height / 2);
      skill->addChild(skillIcon);
    }
  }
  checkHerosOnBattle(button, id);
}

void BattleSelectionPanel::checkSoldiersOnBattle(const WidgetRef& button, int soldierId) const {
  setDark(button->getChildByName("iconImageView"), isSoldierAlreadyOnBattle(soldierId));
}

void BattleSelectionPanel::checkHerosOnBattle(const WidgetRef& button, int heroId) const {
  setDark(button->getChildByName("iconImageView"), isHeroAlreadyOnBattle(heroId));
}

// --- Slots ----------------------------------------------------------------------------------

bool BattleSelectionPanel::isBattleFull() const {
  // A slot is free exactly when it holds 0, so the battle is full when no 0 is left.
  return std::none_of(soldiersOnBattle.begin(), soldiersOnBattle.end(), [](int id) { return id == 0; });
}

bool BattleSelectionPanel::isSoldierAlreadyOnBattle(int soldierId) const {
  // The check for a positive id matters: 0 marks an empty slot, so a search for 0 would report "no
  // soldier" as already in battle. The hero version below does the same.
  return soldierId > 0 && std::find(soldiersOnBattle.begin(), soldiersOnBattle.end(), soldierId) != soldiersOnBattle.end();
}

bool BattleSelectionPanel::isHeroAlreadyOnBattle(int heroId) const {
  return heroId > 0 && std::find(herosOnBattle.begin(), herosOnBattle.end(), heroId) != herosOnBattle.end();
}

void BattleSelectionPanel::setHeroBattle(int slot, int heroId) {
  // Slots are numbered from one as on the buttons, and the arrays from zero, so slot 1 is element
  // 0. Other numbers are ignored.
  if (slot < 1 || slot > kSlots) return;
  herosOnBattle[static_cast<size_t>(slot - 1)] = heroId;
  setHeroShow(0);
}

void BattleSelectionPanel::downHeroFromBattle(int slot) {
  if (slot >= 1 && slot <= kSlots) herosOnBattle[static_cast<size_t>(slot - 1)] = 0;
}

void BattleSelectionPanel::setSoldierBattle(const WidgetRef& button, int soldierId) {
  if (!button || soldierId == 0 || isSoldierAlreadyOnBattle(soldierId)) return;
  if (isBattleFull()) {
    WindTextPanel::instance().pushString(kFullText);
    return;
  }
  // The search always finds a slot here, because a full battle has returned above.
  const auto free = std::find(soldiersOnBattle.begin(), soldiersOnBattle.end(), 0);
  *free = soldierId;
  // The hero id is passed by value, so it is already in the slot when setHeroShow clears the
  // selection. With no hero chosen the slot gets 0.
  setHeroBattle(static_cast<int>(free - soldiersOnBattle.begin()) + 1, currentSelectedHeroId);
  // Has to come before the request: onTouch passes currentSelectedSoldierButton by reference, and
  // requestSoldierBattle clears that member through setSoldierShow, which would leave `button`
  // empty.
  setDark(button->getChildByName("iconImageView"), true);
  requestSoldierBattle();
  refreshSoldiersOnBattle();
  setSoldierShow(0);
}

void BattleSelectionPanel::downSoldierFromBattle(int slot) {
  if (slot < 1 || slot > kSlots || soldiersOnBattle[static_cast<size_t>(slot - 1)] == 0) return;
  // The hero leaves with its soldier, so an empty slot never keeps a hero.
  herosOnBattle[static_cast<size_t>(slot - 1)] = 0;
  soldiersOnBattle[static_cast<size_t>(slot - 1)] = 0;
  requestSoldierBattle();
  refreshSoldiersOnBattle();
  // Both lists are redrawn so that the icons of the freed soldier and hero become bright again.
  soldierList_->refreshListView();
  heroList_->refreshListView();
  setElementsVisible(false);
}

void BattleSelectionPanel::refreshSoldiersOnBattle() {
  for (int slot = 1; slot <= kSlots; ++slot) {
    WidgetRef icon = at("battlepanel.button" + std::to_string(slot) + ".iconSprite");
    const int id = soldiersOnBattle[static_cast<size_t>(slot - 1)];
    icon->setVisible(id > 0);
    if (id > 0) IconManager_getModule().createIconBySoldierId(id, 0, icon);
  }
}

void BattleSelectionPanel::requestSoldierBattle() {
  MSG_REQUEST_SOLDIER_BATTLE request;
  // Slots are sent in order, with 0 for an empty one, and each id is cut to 16 bits. The message
  // must not have more places than there are slots.
  for (size_t i = 0; i < request.SoldierBattleIDs.size(); ++i) {
    request.SoldierBattleIDs[i] = static_cast<uint16_t>(soldiersOnBattle[i]);
  }
  NetManager_getModule().sendMsg(request, true);
  // Sending also ends the selection, so callers must read whatever they need from it beforehand.
  setSoldierShow(0);
}

bool BattleSelectionPanel::canContinue() const {
  // True when a slot is still free and the player owns more soldiers than there are slots. onTouch
  // then asks before it goes on.
  return !isBattleFull() && NativeSoldierManager::instance().getSoldierNums() > kSlots;
}

void BattleSelectionPanel::switchToBattlePanel() {
  ConfirmPanel_getModule().show(false);
  DungeonOperationPanel_getModule().requestEnterBattle(std::nullopt, std::nullopt);
}

// --- Touches --------------------------------------------------------------------------------

void BattleSelectionPanel::showSkillTip(const WidgetRef& button) {
  // refreshHeroCell stores the skill id in the button's tag. An id without a record shows no tip.
  StaticRecordPtr skill = StaticDataManager::instance().getSkillInfo(button->getTag());
  if (!skill) return;
  MapResumeManager& texts = MapResumeManager::instance();
  ItemInfoPanel& tip = ItemInfoPanel_getModule();
  tip.showByString(texts.getContent(static_cast<int>(skill->getInt("NameID"))),
                   texts.getContent(static_cast<int>(skill->getInt("ResumeID"))));
  WidgetRef parent = heroList_->getParent();
  // The button's position is relative to its own cell, so it goes through world coordinates into
  // the space of the list's parent, where the tip is placed. That way the tip follows the button
  // even when the list is scrolled.
  const Point world = button->getParent()->convertToWorldSpace({button->getPositionX(), button->getPositionY()});
  const Point local = parent->convertToNodeSpace(world);
  tip.setPosition(local.x, local.y + button->getContentSize().height / 2, parent);
}

void BattleSelectionPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (oneAfter(name, "iconButton")) {
    const int id = widget->getTag();
    // A soldier already in a slot or already on show is ignored, so pressing it twice does not
    // reset the chosen hero or the animation.
    if (isSoldierAlreadyOnBattle(id) || id == currentSelectedSoldierId) return;
    if (currentSelectedSoldierButton) currentSelectedSoldierButton->getChildByName("lightImageView")->setVisible(false);
    widget->getChildByName("lightImageView")->setVisible(true);
    setSoldierShow(id);
    currentSelectedSoldierButton = widget;
  } else if (oneAfter(name, "button")) {
    // The last character is the slot number: "button3" gives 3. Anything outside the slots is
    // refused by downSoldierFromBattle.
    downSoldierFromBattle(name.back() - '0');
  } else if (name == "fightButton") {
    if (canContinue()) {
      // Shown first, the dialog lays out its lone confirm button, which then enters the battle.
      ConfirmPanel& dialog = ConfirmPanel_getModule();
      dialog.showByContentId(kGoOnText);
      dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                   [](const DialogParam&) { BattleSelectionPanel_getModule().switchToBattlePanel(); });
    } else {
      switchToBattlePanel();
    }
  } else if (name == "determineButton") {
    setSoldierBattle(currentSelectedSoldierButton, currentSelectedSoldierId);
  } else if (oneAfter(name, "heroButton")) {
    const int id = widget->getTag();
    // A hero can serve in one slot at a time, so one already in battle cannot be picked again.
    if (isHeroAlreadyOnBattle(id)) return;
    if (currentSelectedHeroButton) currentSelectedHeroButton->getChildByName("lightImageView")->setVisible(false);
    widget->getChildByName("lightImageView")->setVisible(true);
    currentSelectedHeroButton = widget;
    setHeroShow(id);
  } else if (name == "soldierShownButton") {
    setSoldierShow(0);
  } else if (name == "heroShownButton") {
    setHeroShow(0);
  } else if (oneAfter(name, "skillButton")) {
    showSkillTip(widget);
  }
}
