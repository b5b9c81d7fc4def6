/*
 * Paints the detail view of one selected hero and carries its level-up and purchase answers back
 * to the screen. A caller first selects a hero, then shows the panel and asks for a repaint;
 * selecting alone changes nothing visible. Painting reads the static record for texts and, in the
 * own view, the host's hero store for the level, so a repaint after an answer picks up the host's
 * current state. Touches and network messages arrive through functions registered by name in the
 * global table. A level-up runs from the check through the cost dialog to the request, and the
 * answer repaints if that hero is still on screen.
 */
#include "src/UI/Hero/HeroInfoPanel.h"

#include <cstdint>
#include <vector>

#include "host/BuildManager.h"
#include "host/ExpressionManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeHeroManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ReadAnswer.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/CardManager/PropertyValueText.h"
#include "src/UI/Hero/HeroTalentPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/PopupWindowPanel.h"

CLIENT_MODULE(HeroInfoPanel, "src/UI/Hero/HeroInfoPanel");

namespace {

// Serves both as the name of the global callback and as the owner under which the message handlers
// are registered, so the two must stay the same string.
constexpr const char* kOwner = "HeroInfoPanel_NetCallback";
constexpr int kHero = E_CardType_Hero;
constexpr int kTitleText = 30227, kHeroKindText = 50433, kExpText = 55047;
constexpr int kBoughtText = 30133, kBuyRefusedText = 30134;
constexpr int kLevellingText = 55050, kOtherLevellingText = 55051;
constexpr int kAltarMaxText = 55072, kAltarFirstText = 55071;
constexpr const char* kButtonHeld = "ui/new_ui/button/btn_3.png";
constexpr const char* kButtonNotHeld = "ui/new_ui/button/btn_4.png";
constexpr Color kGreen{0, 255, 0}, kRed{255, 0, 0};
// Altar levels looked at above the current one; the table ends long before.
constexpr int kAltarLevelsLookedAt = 1000;

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

void log(const std::string& line) { GameHost::instance().cclog("HeroInfoPanel: " + line); }

// The hero level cap of an altar level: the first `vecValue1` entry's `nums`; none without a
// record.
std::optional<int> altarCap(int altarLevel) {
  // Two kinds of nothing are kept apart: no record gives an empty result, while a record with an
  // empty or absent list gives a cap of 0. The search in isArrowLvUp stops at the first but steps
  // over the second.
  StaticRecordPtr record = StaticDataManager::instance().getBuildLvlInfo(BuildingType::heroAltar, altarLevel);
  if (!record) return std::nullopt;
  auto values = record->getList("vecValue1");
  auto first = values && values->getSize() > 0 ? values->at(0) : nullptr;
  return first ? static_cast<int>(first->getInt("nums")) : 0;
}

}  // namespace

HeroInfoPanel& HeroInfoPanel_getModule() {
  return ModuleTable::instance().access<HeroInfoPanel>("src/UI/Hero/HeroInfoPanel");
}

// Looks up each widget once and keeps the references for later painting. When the panel cannot be
// created it returns before any lookup or handler registration.
bool HeroInfoPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("HeroInfoPanel", false);
  if (!panel_) return false;
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("panelHeroInfo." + path); };
  portrait_ = at("panelSoldierIcon.imageViewHero");
  qualityName_ = at("panelSoldierIcon.panelType.labelColorName");
  at("panelSoldierIcon.panelType.labelTypeName")->setText(text(kHeroKindText));
  progress_ = at("panelSoldierIcon.panelProgress");
  progressNeed_ = at("panelSoldierIcon.panelProgress.labelNum");
  progressBar_ = at("panelSoldierIcon.panelProgress.progressLV");
  progressArrow_ = at("panelSoldierIcon.panelProgress.iconUP");
  // These skill widgets are not used for a hero; their neighbour labelDec in the same panel
  // carries the hero's description instead.
  for (const char* hidden : {"iconSkill", "labelSkillName", "labelLV", "labelLvName"}) {
    at(std::string("panelSoldierIcon.panelSkill.") + hidden)->setVisible(false);
  }
  description_ = at("panelSoldierIcon.panelSkill.labelDec");
  title_ = at("labelHeroName");
  lvNoMax_ = at("panelLvNoMax");
  lvUpButton_ = at("panelLvNoMax.lvUpButton");
  lvUpCaption_ = at("panelLvNoMax.lvUpButton.labelInfo");
  goldIcon_ = at("panelLvNoMax.lvUpButton.iconSprite");
  goldAmount_ = at("panelLvNoMax.lvUpButton.labelNum");
  expCaption_ = at("panelLvNoMax.labelLvUpExp");
  expIcon_ = at("panelLvNoMax.iconEXP");
  GetExpNumCtrl = at("panelLvNoMax.labelLvUpExpNum");
  levelMax_ = at("labelLVMax");
  talentButton_ = at("btnTalent");
  // Widget names count from 1 and the array from 0: infoLayout_1 lands in rows_[0], infoLayout_10
  // in rows_[9].
  for (int n = 1; n <= kRows; ++n) {
    const std::string base = "panelSoldierInfo.infoLayout_" + std::to_string(n);
    rows_[static_cast<size_t>(n - 1)] = Row{at(base), at(base + ".iconSprite"), at(base + ".labelName"),
                                            at(base + ".numLayout.labelNumber"),
                                            at(base + ".numLayout.labelNumberAdd")};
  }
  // Taken before any painting, because paintOwnButtons moves the caption and needs the original
  // place to count from.
  captionPosition_ = {lvUpCaption_->getPositionX(), lvUpCaption_->getPositionY()};
  NetWorker& net = NetWorker::instance();
  for (int id : {_MSG_RESP_HERO_LVLUP, _MSG_RESP_HERO_UNLOCK_IMM, _MSG_RESP_HERO_UNLOCK}) {
    net.RegisterMsgHandler(id, kOwner);
  }
  return true;
}

// The entries fetch the module anew on each call instead of capturing this object.
void HeroInfoPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("HeroInfoPanel_RefreshPanel", [] { HeroInfoPanel_getModule().refreshHeroInfo(); });
  g.define<void(float)>("HeroInfoPanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("HeroInfoPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    HeroInfoPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(int, const Message&)>(kOwner, [](int msgId, const Message& message) {
    HeroInfoPanel_getModule().onMessage(msgId, message);
  });
  g.define<void(int)>("HeroInfoPanel_RefreshBaseID", [](int heroId) { HeroInfoPanel_getModule().refreshBaseID(heroId); });
}

// For the own view the passed level is dropped and 1 stored, since refreshHeroInfo reads the real
// level from the host. Nothing is repainted here.
void HeroInfoPanel::setSelHeroId(int heroId, int level, bool isSelf) {
  selectedHero_ = heroId;
  ownView_ = isSelf;
  selectedLevel_ = isSelf ? 1 : level;
}

void HeroInfoPanel::show(bool visible) { panel_->show(visible); }

void HeroInfoPanel::close() { panel_->close(); }

// Guards repaints caused by answers: another player's view of the same hero id, a different
// selection or a hidden panel must not react.
bool HeroInfoPanel::showsOwn(int heroId) const { return ownView_ && heroId == selectedHero_ && isShown(); }

// --- Painting ---

void HeroInfoPanel::refreshHeroInfo() {
  const int heroId = selectedHero_;
  StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(heroId);
  // Both lookups that can fail come before the first widget is touched, so a failed refresh leaves
  // the earlier painting whole rather than half replaced.
  if (!record) {
    log("no static record of hero " + std::to_string(heroId));
    return;
  }
  int level = selectedLevel_;
  if (ownView_) {
    auto hero = NativeHeroManager::instance().getHero(heroId);
    if (!hero) {
      log("the host has no hero " + std::to_string(heroId));
      return;
    }
    level = hero->getLevel();
  }
  CardInfoRefresh_getModule().refreshCardInfo(kHero, heroId, portrait_, false, level);
  // Stays false in the other view even if the player owns the same hero, because ownership there
  // says nothing about the hero shown.
  const bool held = ownView_ && NativeHeroManager::instance().isHeroOwned(heroId);
  const std::string name = text(static_cast<int>(record->getInt("nameId")));
  // The two arguments swap places for this one language: name before level there, level before
  // name in the others.
  title_->setText(GameHost::instance().getLanguage() == E_Language_Per ? formatText(text(kTitleText), name, level)
                                                                         : formatText(text(kTitleText), level, name));
  qualityName_->setText(CommonUITool_getModule().getCardQualityResume(kHero, heroId));

  CardManager& cards = CardManager_getModule();
  const bool progressShown = levelUpBlock && ownView_;
  progress_->setVisible(progressShown);
  // The percentage is worked out in floating point, so fractions survive: 50 blackwater of 200
  // needed gives 25, and 1 of 200 gives 0.5. A need of 0 takes the separate branch, which also
  // avoids dividing by zero.
  if (progressShown) {
    const int need = cards.getCardLevelUpNeed(kHero, heroId, level).need;
    const int blackWater = NativePlayer::instance().getBlackWater();
    progressNeed_->setText(std::to_string(need));
    // At the maximum level nothing is needed: the bar shows full.
    progressBar_->setPercent(need > 0 ? static_cast<float>(blackWater) * 100 / static_cast<float>(need) : 100);
    progressArrow_->setVisible(need <= blackWater);
  }
  description_->setText(text(static_cast<int>(record->getInt("introduce"))));
  paintRows(heroId, level);
  if (ownView_) {
    paintOwnButtons(heroId, level, held);
  } else {
    // Hidden explicitly because the same widgets are reused, and an earlier own view may have left
    // them visible.
    for (const WidgetRef& w : {lvNoMax_, levelMax_, talentButton_}) w->setVisible(false);
  }
}

void HeroInfoPanel::paintRows(int heroId, int level) {
  const CardManager& cards = CardManager_getModule();
  for (int n = 1; n <= kRows; ++n) {
    const Row& row = rows_[static_cast<size_t>(n - 1)];
    // Properties are asked for by row number from 1. A level of 0 or below is read as level 1, so
    // a hero without a level yet still shows starting values.
    const CardManager::CardProperty property = cards.getCardProperty(kHero, heroId, n, level <= 0 ? 1 : level);
    row.layout->setVisible(property.shown);
    // A hidden row keeps its old icon and texts; they are all set again before the row is next
    // seen with a property.
    if (!property.shown) continue;
    IconManager_getModule().createIconByName(property.icon, 0, row.icon, false);
    row.name->setText(property.name);
    // The font depends on whether the value is held as text or as a number, so it is chosen for
    // each row on every paint, as a reused row may change kind.
    setPropertyValueFont(row.value, std::holds_alternative<std::string>(property.value));
    row.value->setText(propertyValueText(property.value));
    row.bonus->setText(property.bonus);
    row.bonus->setVisible(!property.bonus.empty());
  }
}

// A hero that is not held keeps its buttons in view but disabled and dimmed.
void HeroInfoPanel::paintOwnButtons(int heroId, int level, bool held) {
  lvUpButton_->loadTextureNormal(held ? kButtonHeld : kButtonNotHeld);
  lvUpButton_->setEnabled(held);
  lvUpButton_->setBright(held);
  if (held) talentButton_->setTag(heroId);
  talentButton_->setVisible(true);
  talentButton_->setEnabled(held);
  talentButton_->setBright(held);
  levelMax_->setVisible(false);
  lvNoMax_->setVisible(levelUpBlock);
  // With the block hidden its contents need no painting, so the cost and experience lookups below
  // are skipped.
  if (!levelUpBlock) return;
  CardManager& cards = CardManager_getModule();
  const int gold = cards.getHeroLevelUpNeedGold(heroId, level);
  goldIcon_->setVisible(gold > 0);
  goldAmount_->setVisible(gold > 0);
  goldAmount_->setText(std::to_string(gold));
  // Without a gold cost the caption moves by 10 to fill the gap. The offset is taken from the
  // recorded position, not the current one, so repeated paints do not drift: a recorded y of 40
  // gives 30 every time.
  lvUpCaption_->setPosition(captionPosition_.x, gold > 0 ? captionPosition_.y : captionPosition_.y - 10);
  const int exp = cards.getCardLevelUpExp(kHero, heroId);
  for (const WidgetRef& w : {expCaption_, expIcon_, GetExpNumCtrl}) w->setVisible(exp > 0);
  if (exp > 0) GetExpNumCtrl->setText(formatText(text(kExpText), exp));
}

// --- Level-up ---

HeroInfoPanel::LevelUpCheck HeroInfoPanel::isArrowLvUp() const {
  // The call yields the id of the hero now levelling, or 0 for none. A running level-up is
  // reported before any cap or cost is looked at.
  const int running = CardManager_getModule().isHeroLvlUp();
  if (running != 0) return {running == selectedHero_ ? 1 : 2, {}, 0};
  BuildManager& city = BuildManager::instance();
  const int altarLevel = city.getBuildingLevel(BuildingType::heroAltar);
  auto hero = NativeHeroManager::instance().getHero(selectedHero_);
  // A hero the host does not know counts as level 0, and a cap of 0 still blocks it, as the
  // comparison below includes equality.
  const int heroLevel = hero ? hero->getLevel() : 0;
  // An altar level without a record (not built yet) lifts no cap.
  if (altarCap(altarLevel).value_or(0) <= heroLevel) {
    const std::string altarName = city.getBuildingName(BuildingType::heroAltar);
    // Finds the nearest altar level that helps. Say the hero is level 10 and altar 3 caps at 10:
    // if altar 4 also caps at 10 and altar 5 at 12, the result is code 4 with level 5. If altar 4
    // has no record, the table has ended and the result is code 3.
    for (int level = altarLevel + 1; level <= altarLevel + kAltarLevelsLookedAt; ++level) {
      const std::optional<int> cap = altarCap(level);
      if (!cap) return {3, altarName, 0};
      if (*cap > heroLevel) return {4, altarName, level};
    }
    return {3, altarName, 0};
  }
  CardManager& cards = CardManager_getModule();
  NativePlayer& player = NativePlayer::instance();
  // Costs are compared last, blackwater before gold, so a player short of both gets code 5. Having
  // exactly the needed amount passes both tests.
  if (player.getBlackWater() < cards.getCardLevelUpNeed(kHero, selectedHero_, heroLevel).need) return {5, {}, 0};
  if (cards.getHeroLevelUpNeedGold(selectedHero_, heroLevel) > player.getGold()) return {6, {}, 0};
  return {};
}

void HeroInfoPanel::upgradeHero() {
  const LevelUpCheck check = isArrowLvUp();
  WindTextPanel& toasts = WindTextPanel::instance();
  switch (check.code) {
    case 1: toasts.pushString(kLevellingText); break;
    case 2: toasts.pushString(kOtherLevellingText); break;
    case 3: toasts.pushString(formatText(text(kAltarMaxText), check.altarName), kRed); break;
    case 4: toasts.pushString(formatText(text(kAltarFirstText), check.altarName, check.altarLevel), kRed); break;
    // Codes 5 and 6 come here together with 0: a shortage does not stop the cost dialog from
    // opening.
    default:
      PopupWindowPanel_getModule().showByUpgradeType(UpgradeType::cardLvlUp, selectedHero_, false, kHero);
  }
}

// Does not repeat the checks of isArrowLvUp; it relies on the dialog having been reached through
// upgradeHero.
void HeroInfoPanel::requestHeroLvlUp() {
  if (selectedHero_ == 0) {
    log("no hero shown to level up");
    return;
  }
  // Experience refreshing is switched off before the request leaves, so the main panel does not
  // move on early. Whoever changes this must keep a matching switch-on: the callback given to the
  // wait and the refusal branch in onMessage both do it.
  MainHomePanel_getModule().isRefreshExp(false);
  // The id travels as 16 bits, so hero ids must stay within 65535.
  msg::write_buffer(Msg_Request_HeroLvlUp{.BaseID = static_cast<uint16_t>(selectedHero_)});
  wait_.start([] { MainHomePanel_getModule().isRefreshExp(true); });
}

// --- Touches and answers ---

void HeroInfoPanel::onTouch(const WidgetRef& widget, int eventType) {
  // Acts on the release of a touch; the earlier phases of the same touch are ignored.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "lvUpButton") {
    upgradeHero();
  } else if (name == "btnTalent") {
    HeroTalentPanel& talents = HeroTalentPanel_getModule();
    // The talent list handed over is all zeros, one entry per talent slot. In the own view the
    // level passed along is the stored 1, not the hero's real level.
    talents.setSelHeroInfo(ownView_, selectedHero_, selectedLevel_, std::vector<int>(MAX_HERO_TALENT_NUM, 0));
    talents.show(true);
  }
}

void HeroInfoPanel::onMessage(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_HERO_LVLUP) {
    // The level-up answer goes through the wait started by requestHeroLvlUp, while the purchase
    // answers below are read directly, as this module starts no wait for them.
    const auto answer = wait_.take<Msg_Resp_HeroLvlUp>(message, kOwner);
    if (!answer) return;
    if (answer->reply.Ret != 0) {
      MainHomePanel_getModule().isRefreshExp(true);
      return;
    }
    if (showsOwn(static_cast<int>(answer->reply.HeroDB.BaseID))) refreshHeroInfo();
  } else if (msgId == _MSG_RESP_HERO_UNLOCK_IMM) {
    if (auto answer = msg::read_answer<Msg_Resp_HeroUnlockImm>(message, kOwner)) onPurchase(answer->BaseID);
  } else if (msgId == _MSG_RESP_HERO_UNLOCK) {
    if (auto answer = msg::read_answer<Msg_Resp_HeroUnlock>(message, kOwner)) onPurchase(answer->BaseID);
  }
}

void HeroInfoPanel::onPurchase(int heroId) {
  // A hero id of 0 in the answer means the purchase was refused.
  if (heroId == 0) {
    MainHomePanel_getModule().isRefreshExp(true);
    WindTextPanel::instance().pushString(kBuyRefusedText);
    return;
  }
  // The toast appears whether or not the panel is open; the repaint, which enables the buttons of
  // a newly held hero, needs the own view of that hero.
  WindTextPanel::instance().pushString(kBoughtText, kGreen);
  if (showsOwn(heroId)) refreshHeroInfo();
}

void HeroInfoPanel::refreshBaseID(int heroId) {
  if (showsOwn(heroId)) refreshHeroInfo();
}

// Works from the given id and the host's level, independent of the selection, so it can be asked
// while the panel shows another hero or none.
double HeroInfoPanel::GetHeroCombat(int heroId) const {
  auto hero = NativeHeroManager::instance().getHero(heroId);
  if (!hero || hero->getLevel() == 0) return 0;
  StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(heroId);
  if (!record) return 0;
  switch (record->getInt("Quality")) {
    case E_CardQuality_Purple:
      return ExpressionManager::instance().GetExpressionResult(5, hero->getLevel());
    case E_CardQuality_Orange:
      return ExpressionManager::instance().GetExpressionResult(6, hero->getLevel());
    default:
      return 0;
  }
}
