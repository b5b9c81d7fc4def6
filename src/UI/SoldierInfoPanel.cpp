/*
 * Shows one card with its level, quality and number rows, and runs its level-up. The entry methods
 * set currentState_ and then open the panel; refreshPanel reads that state and shown_, the card on
 * display, and paints the header, the rows and the upgrade part in turn. A press on the upgrade
 * button passes the checks in upgradeSoldier, is sent by requestUpgrade and comes back in
 * onMessage, which stores the new level and repaints. The card has to be set before the panel is
 * refreshed, since the painting helpers read shown_ without testing it.
 */
#include "src/UI/SoldierInfoPanel.h"

#include <cstdint>
#include <string>

#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/CardManager/PropertyValueText.h"
#include "src/UI/CardRoomPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/UpGradeSuccessPanel.h"

CLIENT_MODULE(SoldierInfoPanel, "src/UI/SoldierInfoPanel");

namespace {

// Used twice: as the handler name given to NetWorker and as the global that defineGlobals creates.
// The two must match for the answer to arrive.
constexpr const char* kOwner = "SoldierInfoPanel_NetCallback";
constexpr int kNoInstantUpgradeTextId = 30225;
constexpr int kTitleText = 30227, kNeedCardsText = 30229, kRefusedText = 30122;
constexpr int kTimeFractionText = 55200, kTimeWholeText = 30012;
constexpr int kRowEffect = 145;
constexpr const char* kRowEffectName = "lvUpAddEffect";
constexpr const char* kButtonShort = "ui/new_ui/button/btn_3.png";
constexpr const char* kButtonReady = "ui/new_ui/button/btn_4.png";
constexpr Color kRed{255, 0, 0};

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

bool persian() { return GameHost::instance().getLanguage() == E_Language_Per; }

void removeRowEffect(const WidgetRef& holder) {
  // Asks for the child first, because rows are cleared on each repaint whether or not they carry
  // an effect.
  if (holder->findChild(kRowEffectName)) holder->removeChildByName(kRowEffectName);
}

void addRowEffect(const WidgetRef& holder) {
  // A repaint leaves a running effect alone instead of stacking a second one on it.
  if (holder->findChild(kRowEffectName)) return;
  EffectsManager& effects = EffectsManager::instance();
  WidgetRef effect = effects.createEffect(kRowEffect, kRowEffectName);
  // The effect is decoration: if it cannot be created, the row simply goes without.
  if (!effect) return;
  const Size size = holder->getContentSize();
  // Centres the effect in its holder; the two scales stretch it to the wide shape of a row.
  effect->setPosition(size.width / 2, size.height / 2);
  effect->setScaleX(1.71f);
  effect->setScaleY(2.26f);
  holder->addChild(effect);
  effects.play(effect);
}

// The rise a number row shows, or the text of a text row; "" for none.
std::string addedText(const CardManager::CardProperty& row) {
  // A text value has no difference to work out, so the next level's text is shown as it is.
  if (const std::string* next = std::get_if<std::string>(&row.next)) return *next;
  const double next = std::get<double>(row.next);
  const double* value = std::get_if<double>(&row.value);
  // Only a real rise is shown: 100 going to 112 gives "+12", while an equal or lower next value,
  // or a next value of 0, gives nothing.
  if (!value || next <= 0 || next - *value <= 0) return {};
  return "+" + numberText(next - *value);
}

std::string valueText(const CardManager::CardProperty& row) {
  const double* number = std::get_if<double>(&row.value);
  if (!row.isTime || !number) return propertyValueText(row.value);
  // The round trip through a whole number finds out whether there is a fraction: 1.5 comes back as
  // 1 and takes the fraction text, 2.0 comes back equal and is written as a whole number.
  if (*number != static_cast<double>(static_cast<long long>(*number))) {
    return formatText(text(kTimeFractionText), *number);
  }
  return formatText(text(kTimeWholeText), static_cast<long long>(*number));
}

}  // namespace

SoldierInfoPanel& SoldierInfoPanel_getModule() {
  return ModuleTable::instance().access<SoldierInfoPanel>("src/UI/SoldierInfoPanel");
}

bool SoldierInfoPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("SoldierInfoPanel", false);
  // Stops before the lookups below, which need the panel, and before a message handler is
  // registered for a screen that does not exist.
  if (!panel_) return false;
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("panelHeroInfo." + path); };
  title_ = at("labelHeroName");
  card_ = at("panelSoldierIcon.cardButton_1");
  description_ = at("panelSoldierIcon.labelDec");
  typeBackground_ = at("panelSoldierIcon.panelType");
  typeName_ = at("panelSoldierIcon.panelType.labelTypeName");
  qualityName_ = at("panelSoldierIcon.panelType.labelColorName");
  for (int n = 1; n <= kRows; ++n) {
    const std::string base = "panelSoldierInfo.infoLayout_" + std::to_string(n);
    // Layout names count from 1 and the array from 0, so infoLayout_1 fills rows_[0].
    rows_[static_cast<size_t>(n - 1)] = Row{at(base), at(base + ".iconSprite"), at(base + ".labelName"),
                                            at(base + ".numLayout.labelNumber"),
                                            at(base + ".numLayout.labelNumberAdd"), at(base + ".panelEffects")};
  }
  upgradePanel_ = at("upgradePanel");
  lvUpButton_ = at("upgradePanel.lvUpButton");
  costLabel_ = at("upgradePanel.lvUpButton.labelNum");
  expAmount_ = at("upgradePanel.labelLvUpExpNum");
  expCaption_ = at("upgradePanel.labelLvUpExp");
  expIcon_ = at("upgradePanel.iconEXP");
  NetWorker::instance().RegisterMsgHandler(_MSG_RESP_CARD_LVLUP, kOwner);
  return true;
}

void SoldierInfoPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("SoldierInfoPanel_RefreshPanel", [] { SoldierInfoPanel_getModule().refreshPanel(); });
  g.define<void()>("SoldierInfoPanel_RefreshByShowFalse", [] {});
  g.define<void(float)>("SoldierInfoPanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("SoldierInfoPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    SoldierInfoPanel_getModule().onTouch(widget, eventType);
  });
  g.define<void(int, const Message&)>(kOwner, [](int msgId, const Message& message) {
    SoldierInfoPanel_getModule().onMessage(msgId, message);
  });
}

// --- Entries ---

void SoldierInfoPanel::showSoldierInfo() {
  // The state is set before the panel opens, so that the painting already sees it; the other two
  // entries keep the same order.
  currentState_ = stateInfo;
  show(true);
}

void SoldierInfoPanel::showSoldierVideoInfo(int level) {
  currentState_ = stateVideoInfo;
  // Read only in the video state, where this level replaces the player's own.
  fixedLevel_ = level;
  show(true);
}

void SoldierInfoPanel::showUpgradeInfo() {
  currentState_ = stateUpgrading;
  show(true);
}

void SoldierInfoPanel::show(bool visible) {
  // showUpGrade opens or hides the panel without touching the guide; this method also moves the
  // guide on when the panel opens.
  showUpGrade(visible);
  if (visible) Guide_getModule().nextGuide(E_Guide_Step_CardUp, E_Guide_Sub_Step_CardUp_Card);
}

void SoldierInfoPanel::showUpGrade(bool visible) { panel_->show(visible); }

void SoldierInfoPanel::close() { panel_->close(); }

// --- Painting ---

int SoldierInfoPanel::ownLevel() const {
  const int level = CardManager_getModule().getCardLevel(shown_->cardType, shown_->cardId);
  // A card the player has no level for is shown and priced as level 1. Callers make sure shown_ is
  // set before they come here.
  return level < 1 ? 1 : level;
}

void SoldierInfoPanel::refreshPanel() {
  if (!shown_) {
    GameHost::instance().cclog("SoldierInfoPanel: no card to show");
    return;
  }
  const auto [kind, id] = *shown_;
  CardManager& cards = CardManager_getModule();
  // The upgrade view needs an unlocked card with static data. Otherwise the panel keeps its
  // previous contents, as nothing has been painted yet at this point.
  if (currentState_ == stateUpgrading && (!cards.isCardUnlock(kind, id) || !cards.getCardStaticDB(kind, id))) {
    return;
  }
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();
  const int shownLevel = currentState_ == stateVideoInfo ? fixedLevel_ : ownLevel();
  const std::string name = painter.getCardName(kind, id);
  // The Persian text takes the name before the level, the other languages the level before the
  // name.
  title_->setText(persian() ? formatText(text(kTitleText), name, shownLevel)
                            : formatText(text(kTitleText), shownLevel, name));
  typeName_->setText(cards.getCardTypeDesc(kind, id));
  description_->setText(cards.getCardIntroduce(kind, id));
  painter.refreshCardInfo(kind, id, card_, false, shownLevel, 0, 0);

  struct QualityLook {
    int quality;
    const char* background;
    int textId;
  };
  static constexpr QualityLook kLooks[] = {{eCardQuality_Common, "common/lvBG1.png", 50202},
                                           {eCardQuality_Rare, "common/lvBG2.png", 50203},
                                           {eCardQuality_Epic, "common/lvBG3.png", 50204},
                                           {eCardQuality_Legend, "common/lvBG4.png", 30248}};
  const std::optional<int> quality = cards.getCardQuality(kind, id, true);
  for (const QualityLook& look : kLooks) {
    // A missing quality, or one outside the table, matches no entry and leaves the earlier
    // background and label standing.
    if (quality != look.quality) continue;
    typeBackground_->loadTexture(look.background);
    qualityName_->setText(text(look.textId));
  }

  // The need is taken from the player's own level, even when the rows show the fixed level of the
  // video state.
  const CardManager::LevelUpNeed need = cards.getCardLevelUpNeed(kind, id, ownLevel());
  // Done for all rows up front, because paintRow returns early for a property that is not shown
  // and does not touch this label.
  for (const Row& row : rows_) row.added->setVisible(false);
  // Only cards count here, not gold: a player short of gold still sees what the next level would
  // bring.
  const bool canLevelUp = need.need <= need.have;
  for (int n = 1; n <= kRows; ++n) paintRow(rows_[static_cast<size_t>(n - 1)], n, shownLevel, canLevelUp);
  paintUpgradePart(need.need, need.have);
}

void SoldierInfoPanel::paintRow(const Row& row, int n, int shownLevel, bool canLevelUp) {
  const CardManager::CardProperty property =
      CardManager_getModule().getCardProperty(shown_->cardType, shown_->cardId, n, shownLevel < 1 ? 1 : shownLevel);
  row.layout->setVisible(property.shown);
  if (!property.shown) {
    removeRowEffect(row.effects);
    return;
  }
  IconManager_getModule().createIconByName(property.icon, 0, row.icon, false);
  row.name->setText(property.name);
  // Times and texts share one font setting and plain numbers take the other, so the font is chosen
  // anew each time the row is used.
  setPropertyValueFont(row.value, property.isTime || std::holds_alternative<std::string>(property.value));
  row.value->setText(valueText(property));
  // The video view never promises a rise, and neither does a card that lacks copies. An effect
  // left from an earlier painting has to go as well.
  if (currentState_ == stateVideoInfo || !canLevelUp) {
    row.added->setVisible(false);
    removeRowEffect(row.effects);
    return;
  }
  const std::string added = addedText(property);
  row.added->setVisible(!added.empty());
  row.added->setText(added);
  // The effect follows the label: a row glows exactly when it has a rise to show.
  if (added.empty()) removeRowEffect(row.effects);
  else addRowEffect(row.effects);
}

void SoldierInfoPanel::paintUpgradePart(int need, int have) {
  CardManager& cards = CardManager_getModule();
  const int cost = cards.getCardLevelUpCost(shown_->cardType, shown_->cardId);
  costLabel_->setText(std::to_string(cost));
  expAmount_->setText(std::to_string(cards.getCardLevelUpExp(shown_->cardType, shown_->cardId)));
  // Having exactly enough is enough. With 20 of 20 cards and a cost of 400, 400 gold gives the
  // ready picture and 399 the short one. The button is not disabled, so a press can still explain
  // through upgradeSoldier what is lacking.
  const bool isShort = have < need || NativePlayer::instance().getGold() < cost;
  lvUpButton_->loadTextureNormal(isShort ? kButtonShort : kButtonReady);
  // A need of 0 means there is no further level to buy with cards, so the button and the
  // experience line disappear.
  for (const WidgetRef& w : {lvUpButton_, expIcon_, expAmount_, expCaption_}) w->setVisible(need > 0);
  upgradePanel_->setVisible(currentState_ != stateVideoInfo);
}

// --- Touches ---

void SoldierInfoPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton" || name == "backButton") {
    show(false);
  } else if (name == "lvUpButton") {
    upgradeSoldier();
    // The guide moves on after the press itself, whether or not a request was sent.
    Guide_getModule().nextGuide(E_Guide_Step_CardUp, E_Guide_Sub_Step_CardUp_LvUp);
  } else if (name == "diamondUpButton" || name == "immediatelyButton") {
    requestUpgradeIMM();
  }
}

void SoldierInfoPanel::upgradeSoldier() {
  if (!shown_) return;
  const auto [kind, id] = *shown_;
  CardManager& cards = CardManager_getModule();
  // The checks are made again at the press and do not rely on the picture painted earlier, as
  // cards and gold may have changed since.
  const CardManager::LevelUpNeed need = cards.getCardLevelUpNeed(kind, id, ownLevel());
  if (need.have < need.need) {
    // Cards are tested before gold, so a player short of both sees this toast. It names the whole
    // need: with 30 of 50 cards it says 50, not 20.
    WindTextPanel::instance().pushString(formatText(text(kNeedCardsText), need.need), kRed);
    return;
  }
  if (NativePlayer::instance().getGold() < cards.getCardLevelUpCost(kind, id)) {
    // Missing gold leads to a popup for this card instead of a toast, and no request is sent from
    // here.
    PopupWindowPanel_getModule().showByUpgradeType(UpgradeType::cardLvlUp, id, false, kind);
    return;
  }
  requestUpgrade();
}

void SoldierInfoPanel::requestUpgrade() {
  if (!shown_) {
    GameHost::instance().cclog("SoldierInfoPanel: no card shown to upgrade");
    return;
  }
  // Holds back the top bar's experience before the request leaves, so it does not move ahead of
  // the answer. A refusal in onMessage and an unanswered wait both release it.
  MainHomePanel_getModule().isRefreshExp(false);
  // The message has one byte for the type and two for the id, so they must stay within 255 and
  // 65535.
  msg::write_buffer(MSG_REQUEST_CARD_LVLUP{.Type = static_cast<uint8_t>(shown_->cardType),
                                           .BaseID = static_cast<uint16_t>(shown_->cardId)});
  // Without an answer the top bar's experience is let go again.
  wait_.start([] { MainHomePanel_getModule().isRefreshExp(true); });
}

void SoldierInfoPanel::requestUpgradeIMM() const {
  WindTextPanel::instance().pushString(kNoInstantUpgradeTextId);
}

// --- Answer ---

void SoldierInfoPanel::onMessage(int msgId, const Message& message) {
  if (msgId != _MSG_RESP_CARD_LVLUP) return;
  const auto taken = wait_.take<MSG_RESP_CARD_LVLUP>(message, kOwner);
  // Nothing is changed unless the wait hands over a reply.
  if (!taken) return;
  const MSG_RESP_CARD_LVLUP& answer = taken->reply;
  // A type of 0 marks a refusal. The level is left alone, and the experience held back by
  // requestUpgrade is released before the toast.
  if (answer.Type == 0) {
    MainHomePanel_getModule().isRefreshExp(true);
    WindTextPanel::instance().pushString(kRefusedText);
    return;
  }
  // The new level is stored and the change announced before any repaint, because refreshPanel asks
  // CardManager for the level, the need and the cost again.
  NativeCardManager::instance().setCardLvl(answer.Type, answer.ID, answer.Lvl);
  CardManager_getModule().noteCardsChanged();
  // The card on display may have been cleared since the request; storing the level and the success
  // screen do not depend on it.
  if (shown_) refreshPanel();
  UpGradeSuccessPanel& result = UpGradeSuccessPanel_getModule();
  // The success screen takes its card from the answer, not from shown_, and gets it before it
  // opens.
  result.setSelCardInfo(answer.Type, answer.ID);
  result.show(true);
  CardRoomPanel_getModule().refreshPanel(true);
}
