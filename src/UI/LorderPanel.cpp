#include "src/UI/LorderPanel.h"

#include <string>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/NodeActions.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/NetManager/NetManager.h"
#include "src/UI/IconManager.h"

CLIENT_MODULE(LorderPanel, "src/UI/LorderPanel");

namespace {

constexpr const char* kOwner = "LorderPanel_NetCallback";
constexpr int kNoHeroText = 30152, kGoldShortText = 30174, kRaisedText = 30173, kRefusedText = 30172;
constexpr float kIndicatorOffset = 25.5f, kDrawerPull = 145, kDrawerSeconds = 0.1f;
constexpr Color kWhite{255, 255, 255}, kRed{255, 0, 0};

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

void log(const std::string& line) { GameHost::instance().cclog("LorderPanel: " + line); }

std::string skillButton(int slot) { return "skillButton_" + std::to_string(slot); }

// The skill of a slot: the active skill, the passive one, none.
int skillOfSlot(const StaticRecord& hero, int slot) {
  switch (slot) {
    case 1: return static_cast<int>(hero.getInt("initiativeSklID"));
    case 2: return static_cast<int>(hero.getInt("passiveSklID"));
    default: return 0;
  }
}

}  // namespace

LorderPanel& LorderPanel_getModule() { return ModuleTable::instance().access<LorderPanel>("src/UI/LorderPanel"); }

bool LorderPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("LorderPanel", false);
  if (!panel_) return false;
  auto at = [this](const std::string& path) { return panel_->getQZChildByName(path); };
  listSprite_ = at("heroListSprite");
  list_ = at("heroListSprite.heroListView");
  indicator_ = at("heroListSprite.heroBGSprite");
  heroBlock_ = at("lorderLayout.heroLayout");
  heroName_ = at("lorderLayout.heroLayout.heroNameBGSprite.heroNameTextBMFont");
  heroIcon_ = at("lorderLayout.heroLayout.heroSprite");
  skillBlock_ = at("lorderLayout.skillBGSprite");
  skillName_ = at("lorderLayout.skillBGSprite.skillaNameTextBMFont");
  skillText_ = at("lorderLayout.skillBGSprite.skillDecText");
  cost_ = at("lorderLayout.skillBGSprite.consumBGSprite.consumNumTextBMFont");
  drawer_ = at("heroDecLayout");
  description_ = at("heroDecLayout.heroDecSprite.heroDecText");
  descLayoutPosX = drawer_->getPositionX();
  descLayoutPosY = drawer_->getPositionY();
  list_->registerRefreshCellCallback("LorderPanel_RefreshCell");
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_HERO_SKILLUP, kOwner);
  return true;
}

void LorderPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("LorderPanel_RefreshPanel", [] { LorderPanel_getModule().refreshPanel(); });
  g.define<void(int)>("LorderPanel_RefreshCell", [](int cell) { LorderPanel_getModule().refreshCell(cell); });
  g.define<void(float)>("LorderPanel_Update", [](float) {
    if (ModuleTable::instance().isLoaded("src/UI/LorderPanel")) LorderPanel_getModule().update();
  });
  g.define<void(WidgetRef, int)>("LorderPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    LorderPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(int, const Message&)>(kOwner, [](int msgId, const Message& message) {
    LorderPanel_getModule().onMessage(msgId, message);
  });
}

void LorderPanel::show(bool visible) {
  if (visible && NativeHeroManager::instance().getOwnedHeroNums() <= 0) {
    WindTextPanel::instance().pushString(kNoHeroText);
    return;
  }
  panel_->show(visible);
}

void LorderPanel::close() { panel_->close(); }

// --- The hero list ---

void LorderPanel::refreshPanel() {
  NativeHeroManager& heroes = NativeHeroManager::instance();
  list_->setCellNums(heroes.getOwnedHeroNums());
  auto first = heroes.getHeroInfoByIndex(0);
  setSelectedHeroId(first ? first->getHeroId() : currentSelectedHeroId);
  moveDescText();
}

void LorderPanel::refreshCell(int cellIndex) {
  WidgetRef cell = list_->getCell(cellIndex);
  auto hero = NativeHeroManager::instance().getHeroInfoByIndex(cellIndex);
  if (!cell || !hero) return;
  WidgetRef button = cell->getChildByName("heroButton");
  button->setTag(hero->getHeroId());
  if (WidgetRef image = button->findChild("heroImageView")) {
    IconManager_getModule().createIconByHeroId(hero->getHeroId(), 0, image);
  }
  refreshSelectedIndicatorPos(button);
}

bool LorderPanel::refreshSelectedIndicatorPos(const WidgetRef& button) {
  if (!button || button->getTag() != currentSelectedHeroId) return false;
  WidgetRef parent = button->getParent();
  Point at{button->getPositionX(), button->getPositionY()};
  if (parent) at = listSprite_->convertToNodeSpace(parent->convertToWorldSpace(at));
  indicator_->setPosition(at.x - kIndicatorOffset, at.y);
  return true;
}

void LorderPanel::update() {
  if (!isShown()) return;
  for (int index = 0;; ++index) {
    WidgetRef cell = list_->getCell(index);
    if (!cell) return;
    if (refreshSelectedIndicatorPos(cell->getChildByName("heroButton"))) return;
  }
}

// --- The selected hero and skill ---

void LorderPanel::setSelectedHeroId(int heroId) {
  if (heroId == 0) refreshHeroInfo();
  if (heroId == currentSelectedHeroId) return;
  currentSelectedHeroId = heroId;
  currentSelectedSkillIndex = 0;
  refreshHeroInfo();
}

void LorderPanel::refreshHeroInfo() {
  StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(currentSelectedHeroId);
  if (!record) return;
  auto hero = NativeHeroManager::instance().getHero(currentSelectedHeroId);
  for (const WidgetRef& block : {heroBlock_, skillBlock_, drawer_}) block->setVisible(hero != nullptr);
  if (!hero) return;
  heroName_->setText(hero->getHeroName());
  IconManager_getModule().createIconByHeroId(currentSelectedHeroId, 0, heroIcon_, iconSizeType::big);
  description_->setText(hero->getHeroDesc());
  for (int slot = 1; slot <= kSkillSlots; ++slot) {
    WidgetRef button = skillBlock_->getChildByName(skillButton(slot));
    const int skillId = skillOfSlot(*record, slot);
    button->setVisible(skillId > 0);
    if (skillId <= 0) continue;
    button->setTag(skillId);
    IconManager_getModule().createIconBySkillId(skillId, 0, button->getChildByName("skillSprite"));
    button->getChildByName("skillBGSprite_2")->setVisible(false);
  }
  setSelectedSkillIndex(1);
}

void LorderPanel::setSelectedSkillIndex(int slot) {
  if (slot == currentSelectedSkillIndex) return;
  if (slot < 1 || slot > kSkillSlots) return;
  currentSelectedSkillIndex = slot;
  const int skillId = skillBlock_->getChildByName(skillButton(slot))->getTag();
  currentSelectedSkillId = skillId;
  StaticDataManager& data = StaticDataManager::instance();
  StaticRecordPtr skill = data.getSkillInfo(skillId);
  if (!skill) return;
  for (int other = 1; other <= kSkillSlots; ++other) {
    skillBlock_->getChildByName(skillButton(other))->getChildByName("skillBGSprite_2")->setVisible(other == slot);
  }
  skillName_->setText(text(static_cast<int>(skill->getInt("NameID"))));
  skillText_->setText(text(static_cast<int>(skill->getInt("ResumeID"))));
  auto hero = NativeHeroManager::instance().getHero(currentSelectedHeroId);
  if (!hero) return;
  cost_->setColor(kWhite);
  isResourceEnough = true;
  StaticRecordPtr level = data.getSkillLvlInfo(skillId, hero->getSkillLevel(skillId));
  if (!level) {
    // Past the last level there is no price to show; the server decides on the request.
    cost_->setText("0");
    return;
  }
  const long long gold = level->getInt("costRecource.nums");
  cost_->setText(std::to_string(gold));
  if (gold > NativePlayer::instance().getGold()) {
    cost_->setColor(kRed);
    isResourceEnough = false;
  }
}

void LorderPanel::moveDescText() {
  isDescTextShown = !isDescTextShown;
  const float x = isDescTextShown ? descLayoutPosX : descLayoutPosX - kDrawerPull;
  NodeActions::instance().runAction(drawer_, node_action::moveTo(kDrawerSeconds, {x, descLayoutPosY}));
}

// --- Level-up ---

void LorderPanel::requestSkillLevelUp() {
  if (!isResourceEnough) {
    WindTextPanel::instance().pushString(kGoldShortText);
    return;
  }
  const int skillId = currentSelectedSkillId.value_or(0);
  if (currentSelectedHeroId <= 0 || currentSelectedHeroId > 0xFFFF || skillId <= 0 || skillId > 0xFFFF) {
    log("no hero and skill that the request can carry");
    return;
  }
  NetManager_getModule().sendMsg(MSG_REQUEST_HERO_SKILLUP{.HeroID = static_cast<uint16_t>(currentSelectedHeroId),
                                                          .SkillID = static_cast<uint16_t>(skillId)});
}

// --- Touches and answers ---

void LorderPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  const std::string skillPrefix = "skillButton";
  if (name == "closeButton") {
    show(false);
  } else if (name == "heroButton") {
    setSelectedHeroId(widget->getTag());
    refreshSelectedIndicatorPos(widget);
  } else if (name.size() == skillPrefix.size() + 2 && name.starts_with(skillPrefix)) {
    const char last = name.back();
    if (last >= '1' && last <= '0' + kSkillSlots) setSelectedSkillIndex(last - '0');
  } else if (name == "heroDecButton") {
    moveDescText();
  } else if (name == "lorderButton") {
    requestSkillLevelUp();
  }
}

void LorderPanel::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_HERO_SKILLUP) return;
  const auto* answer = message.as<MSG_RESP_HERO_SKILLUP>();
  if (!answer) {
    log("a skill level-up answer that cannot be read");
    return;
  }
  if (answer->Ret != 0) {
    WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  WindTextPanel::instance().pushString(kRaisedText);
  const std::optional<int> slot = currentSelectedSkillIndex;
  currentSelectedSkillIndex = 0;
  if (slot) setSelectedSkillIndex(*slot);
}
