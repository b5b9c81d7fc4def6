/*
 * Plays the level-up show for the card in card_, which has to be set before the panel is shown.
 * refreshPanel resets and paints the old level, then the steps start one another: the card slides
 * in, startDrain empties the progress, cardEffect turns the level over, and showLvUpInfo and
 * lvUpValueJump take turns until every raised row has counted up. Only then is done_ set and a tap
 * closes the panel; earlier taps speed the show up. Hiding stops the counts, releases the time
 * scale and sends the experience flying.
 */
#include "src/UI/UpGradeSuccessPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/CommonUITool.h"
#include "src/DeviceClass.h"
#include "src/Enum.h"
#include "src/Logic/AchievementManager.h"
#include "src/TextFormat.h"
#include "src/TimeScale.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/CardManager/PropertyValueText.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/SoldierInfoPanel.h"

CLIENT_MODULE(UpGradeSuccessPanel, "src/UI/UpGradeSuccessPanel");

namespace {

constexpr int kLevelText = 55060;
constexpr int kDrainSound = 11008;
constexpr int kBarEffect = 123, kCardEffect = 72, kHeroCardEffect = 149, kStaleEffect = 148;
// The effects are found again by these tags when they are placed and played.
constexpr int kBarEffectTag = 10000, kCardEffectTag = 10001;
constexpr float kSlide = 20, kTick = 0.05f;
constexpr Color kWhite{255, 255, 255}, kGreen{0, 255, 0};

// The widget and every node above it are visible.
bool onScreen(WidgetRef widget) {
  // An empty reference passes the loop at once and counts as visible, so callers test for a widget
  // first.
  for (; widget; widget = widget->getParent()) {
    if (!widget->isVisible()) return false;
  }
  return true;
}

// Steps of a tenth, at least one, so that every count ends within about ten ticks.
double tenth(double amount) {
  const double step = std::floor(amount / 10);
  return step >= 1 ? step : 1;
}

// Runs `tick` every 0.05 s on the scaled clock until it stops the node's actions; the bound
// only guards against a tick that never ends the count.
void everyTick(const WidgetRef& node, int ticks, std::function<void()> tick) {
  using namespace node_action;
  // The tick ends the count by stopping all actions of the node, so the node should carry no other
  // action that has to survive. Two spare rounds are added to the expected number.
  NodeActions::instance().runAction(node, repeat(sequence({delay(kTick), call(std::move(tick))}), std::max(ticks, 0) + 2));
}

}  // namespace

UpGradeSuccessPanel& UpGradeSuccessPanel_getModule() {
  return ModuleTable::instance().access<UpGradeSuccessPanel>("src/UI/UpGradeSuccessPanel");
}

bool UpGradeSuccessPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("UpGradeSuccessPanel", false);
  if (!panel_) return false;
  auto at = [this](const std::string& path) { return panel_->getQZChildByName("panelUpGrade" + path); };
  root_ = at("");
  cardButton_ = at(".cardButton");
  levelLabel_ = at(".cardButton.frameLVBG.labelLV");
  info_ = at(".panelCardInfo");
  nameLabel_ = at(".panelCardInfo.labelName");
  typeLabel_ = at(".panelCardInfo.labelType");
  bar_ = at(".panelCardInfo.panelProgress.progressLV");
  countLabel_ = at(".panelCardInfo.panelProgress.labelNum");
  for (int r = 1; r <= kRows; ++r) {
    const std::string base = ".panelUpInfo.infoLayout_" + std::to_string(r);
    // The layout numbers its rows from 1 and the array from 0.
    rows_[static_cast<size_t>(r - 1)] = Row{at(base), at(base + ".iconSprite"), at(base + ".labelName"),
                                            at(base + ".numLayout"), at(base + ".numLayout.labelNumber"),
                                            at(base + ".numLayout.labelNumberAdd")};
  }
  cardButton_->setLocalZOrder(1);
  cardFinal_ = {cardButton_->getPositionX(), cardButton_->getPositionY()};
  // The card starts 20 to the left of its place and the info panel 20 to the right, so the two
  // slide towards each other.
  cardStart_ = {cardFinal_.x - kSlide, cardFinal_.y};
  infoFinal_ = {info_->getPositionX(), info_->getPositionY()};
  infoStart_ = {infoFinal_.x + kSlide, infoFinal_.y};
  // The layout's scales are read here, before reset sets them to 0; the first row's serve for all
  // rows.
  nameScale_ = rows_[0].name->getScaleX();
  iconScale_ = rows_[0].icon->getScaleX();
  root_->registerTouchCallback("UpGradeSuccessPanel_PanelTouch");
  return true;
}

void UpGradeSuccessPanel::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("UpGradeSuccessPanel_RefreshPanel", [] { UpGradeSuccessPanel_getModule().refreshPanel(); });
  g.define<void()>("UpGradeSuccessPanel_RefreshByShowFalse",
                   [] { UpGradeSuccessPanel_getModule().refreshByShowFalse(); });
  g.define<void(WidgetRef, int)>("UpGradeSuccessPanel_TouchCallback", [](WidgetRef, int) {});
  g.define<void(WidgetRef, int)>("UpGradeSuccessPanel_PanelTouch", [](WidgetRef, int eventType) {
    UpGradeSuccessPanel_getModule().onPanelTouch(eventType);
  });
}

void UpGradeSuccessPanel::show(bool visible) {
  // Asking for the present state again does nothing, so a running show is not disturbed.
  if (panel_->isVisible() == visible) return;
  // The effects are placed before the panel appears, because the animation steps later look them
  // up by tag.
  if (visible && !isLowEndDevice()) placeEffects();
  panel_->show(visible);
}

void UpGradeSuccessPanel::close() { panel_->close(); }

void UpGradeSuccessPanel::onPanelTouch(int eventType) {
  if (eventType != TouchEventType::ended || !panel_->isVisible()) return;
  // Until the last row has counted up, a tap triples the speed instead of closing.
  if (done_) show(false);
  else TimeScale_getModule().set(kTimeScaleWriter, 3);
}

// --- Showing and hiding ---

void UpGradeSuccessPanel::refreshPanel() {
  done_ = false;
  reset();
  if (card_) paintAndStart();
  else GameHost::instance().cclog("UpGradeSuccessPanel: no card to show");
  AchievementManager_getModule().refreshRecvNum();
}

void UpGradeSuccessPanel::refreshByShowFalse() {
  // Stops the counts before anything else, as the panel may be hidden in the middle of them.
  reset();
  // The show may end before its last row, so the speed set by a tap is given back here too.
  TimeScale_getModule().release(kTimeScaleWriter);
  flyExperience();
}

void UpGradeSuccessPanel::reset() {
  EffectsManager::instance().removeEffectById(kStaleEffect);
  NodeActions& actions = NodeActions::instance();
  for (const Row& row : rows_) {
    for (const WidgetRef& w : {row.layout, row.icon, row.name, row.numbers}) w->setVisible(false);
    // Icons and names grow from nothing when their row is revealed.
    row.icon->setScale(0);
    row.name->setScale(0);
    actions.stopAllActions(row.value);
  }
  cardButton_->setPosition(cardStart_.x, cardStart_.y);
  // 1.2 is the card's resting scale here, and the pulse in cardEffect returns to it.
  cardButton_->setScale(1.2f);
  actions.stopAllActions(cardButton_);
  info_->setPosition(infoStart_.x, infoStart_.y);
  // A showing cut short leaves none of its counts or reveals running.
  for (const WidgetRef& w : {info_, countLabel_, bar_}) actions.stopAllActions(w);
  raisedRows_ = 0;
  revealedRow_ = 0;
}

int UpGradeSuccessPanel::oldLevel() const {
  // The card manager already holds the new level when the panel shows, so the old one is one less:
  // a card now at level 5 is painted as level 4.
  return CardManager_getModule().getCardLevel(card_->kind, card_->id) - 1;
}

void UpGradeSuccessPanel::paintAndStart() {
  const auto [kind, id] = *card_;
  CardManager& cards = CardManager_getModule();
  const CardInfoRefresh& painter = CardInfoRefresh_getModule();
  const int old = oldLevel();
  painter.refreshCardInfo(kind, id, cardButton_, false, old, 0, 0);
  levelLabel_->setText(formatText(MapResumeManager::instance().getContent(kLevelText), old));
  levelLabel_->setColor(kWhite);
  typeLabel_->setVisible(kind != E_CardType_Hero);
  if (kind != E_CardType_Hero) typeLabel_->setText(CommonUITool_getModule().getCardQualityResume(kind, id, true));
  nameLabel_->setText(painter.getCardName(kind, id));
  const int need = cards.getCardLevelUpNeed(kind, id, old).need;
  // The show opens with the old level's requirement just met, say 20/20 with a full bar.
  countLabel_->setText(std::to_string(need) + "/" + std::to_string(need));
  bar_->setPercent(100);

  for (int n = 1; n <= SoldierInfoPanel::kRows && raisedRows_ < kRows; ++n) {
    const CardManager::CardProperty property = cards.getCardProperty(kind, id, n, old);
    // The first property not shown ends the list, while one that does not rise is merely skipped.
    if (!property.shown) break;
    const double* value = std::get_if<double>(&property.value);
    const double* next = std::get_if<double>(&property.next);
    // Values from the static tables: a row that cannot count up is not a raised one.
    if (!value || !next || *next <= 0 || !std::isfinite(*next - *value) || *next - *value <= 0) continue;
    // Raised properties are packed without gaps: if only the first and the third rise, they take
    // rows 0 and 1.
    const size_t r = static_cast<size_t>(raisedRows_++);
    const Row& row = rows_[r];
    row.layout->setVisible(true);
    IconManager_getModule().createIconByName(property.icon, 0, row.icon, false);
    row.name->setText(property.name);
    setPropertyValueFont(row.value, false);
    row.value->setText(numberText(*value));
    row.rise->setText("+" + numberText(*next - *value));
    // For a rise from 100 to 112 the tables hold 100, 12 and 112: the running value, the amount to
    // add and the exact end.
    propertyValueTable[r] = *value;
    propertyAddedTable[r] = *next - *value;
    propertytotlaTable[r] = *next;
  }
  for (int r = raisedRows_; r < kRows; ++r) rows_[static_cast<size_t>(r)].layout->setVisible(false);

  using namespace node_action;
  NodeActions& actions = NodeActions::instance();
  // The drain starts only once the card has reached its place, after 0.2 s.
  actions.runAction(cardButton_, sequence({moveTo(0.2f, cardFinal_), call([this] { startDrain(); })}));
  actions.runAction(info_, moveTo(0.2f, infoFinal_));
}

void UpGradeSuccessPanel::placeEffects() {
  EffectsManager& effects = EffectsManager::instance();
  if (!root_->getChildByTag(kBarEffectTag)) {
    if (WidgetRef effect = effects.createEffect(kBarEffect, "barEffect")) {
      effect->setLocalZOrder(100);
      effect->setTag(kBarEffectTag);
      root_->addChild(effect);
    }
  }
  if (WidgetRef effect = root_->getChildByTag(kBarEffectTag)) {
    // The bar and the effect have different parents, so the bar's position goes through scene
    // coordinates into those of root_.
    const Point world = bar_->getParent()->convertToWorldSpace({bar_->getPositionX(), bar_->getPositionY()});
    const Point local = root_->convertToNodeSpace(world);
    effect->setPosition(local.x, local.y);
  }
  const bool hero = card_ && card_->kind == E_CardType_Hero;
  if (!cardButton_->getChildByTag(kCardEffectTag)) {
    if (WidgetRef effect = effects.createEffect(hero ? kHeroCardEffect : kCardEffect, "cardEffect")) {
      effect->setLocalZOrder(100);
      effect->setTag(kCardEffectTag);
      cardButton_->addChild(effect);
    }
  }
  if (WidgetRef effect = cardButton_->getChildByTag(kCardEffectTag)) {
    effect->setPosition(61.5f, 73);
    effect->setScale(hero ? 0.625f : 5.0f / 6.0f);
  }
}

// --- The animation ---

void UpGradeSuccessPanel::startDrain() {
  AudioEngine_getModule().playEffectById(kDrainSound, false);
  drainNeed_ = CardManager_getModule().getCardLevelUpNeed(card_->kind, card_->id, oldLevel()).need;
  drainShown_ = drainNeed_;
  drained_ = 0;
  // Whole steps of a tenth, at least 1. A need of 25 gives steps of 2, and the label runs 23, 21
  // and so on down to 1 before the thirteenth tick ends it; a need of 7 gives steps of 1.
  drainStep_ = drainNeed_ / 10 > 0 ? drainNeed_ / 10 : 1;
  everyTick(countLabel_, drainNeed_ / drainStep_ + 1, [this] { drainStep(); });
  using namespace node_action;
  NodeActions& actions = NodeActions::instance();
  actions.runAction(bar_, loadingBarTo(1, 0));
  actions.runAction(cardButton_, sequence({delay(1.2f), call([this] { cardEffect(); })}));
  if (!isLowEndDevice()) EffectsManager::instance().play(root_->getChildByTag(kBarEffectTag));
  // The reveal of the rows hangs on info_ and not on the card, because cardEffect stops all the
  // card's actions at 1.2 s and would cancel it.
  actions.runAction(info_, sequence({delay(1.5f), call([this] { showLvUpInfo(); })}));
}

void UpGradeSuccessPanel::drainStep() {
  drained_ += drainStep_;
  // Tested before the subtraction below, so the label never falls under zero when the last step
  // overshoots. It ends on 0 against the need of the new level.
  if (drained_ >= drainNeed_) {
    const int nextNeed =
        CardManager_getModule().getCardLevelUpNeed(card_->kind, card_->id, oldLevel() + 1).need;
    countLabel_->setText("0/" + std::to_string(nextNeed));
    NodeActions::instance().stopAllActions(countLabel_);
    return;
  }
  drainShown_ -= drainStep_;
  countLabel_->setText(std::to_string(drainShown_) + "/" + std::to_string(drainNeed_));
}

void UpGradeSuccessPanel::cardEffect() {
  levelLabel_->setText(formatText(MapResumeManager::instance().getContent(kLevelText), oldLevel() + 1));
  levelLabel_->setColor(kGreen);
  // Low-end devices get the new level in green but neither the effect nor the pulse.
  if (isLowEndDevice()) return;
  EffectsManager::instance().play(cardButton_->getChildByTag(kCardEffectTag));
  using namespace node_action;
  NodeActions& actions = NodeActions::instance();
  actions.stopAllActions(cardButton_);
  actions.runAction(cardButton_, sequence({delay(0.8f), scaleTo(0.1f, 1.35f), scaleTo(0.1f, 1.2f)}));
}

void UpGradeSuccessPanel::showLvUpInfo() {
  ++revealedRow_;
  // Rows are counted from 1 here. With two raised rows the third call ends the show; with none the
  // first call does.
  if (revealedRow_ > raisedRows_) {
    done_ = true;
    TimeScale_getModule().release(kTimeScaleWriter);
    return;
  }
  const Row& row = rows_[static_cast<size_t>(revealedRow_ - 1)];
  for (const WidgetRef& w : {row.layout, row.icon, row.name}) w->setVisible(true);
  using namespace node_action;
  NodeActions& actions = NodeActions::instance();
  actions.runAction(row.icon, scaleTo(0.2f, iconScale_));
  // The counting waits until the name has grown and stood for 0.2 s, so 0.4 s after the reveal.
  actions.runAction(row.name, sequence({scaleTo(0.2f, nameScale_), delay(0.2f), call([this] { lvUpValueJump(); })}));
}

void UpGradeSuccessPanel::lvUpValueJump() {
  const size_t r = static_cast<size_t>(revealedRow_ - 1);
  const Row& row = rows_[r];
  row.numbers->setVisible(true);
  valueStep_ = tenth(propertyAddedTable[r]);
  // An added 37 gives a step of 3 and 13 ticks; an added 0.5 gives a step of 1 and a single tick.
  const int ticks = static_cast<int>(std::ceil(propertyAddedTable[r] / valueStep_));
  // The row index is captured by value, since revealedRow_ moves on when the count ends.
  everyTick(row.value, ticks, [this, r] {
    const Row& counting = rows_[r];
    propertyValueTable[r] += valueStep_;
    if (propertyValueTable[r] < propertytotlaTable[r]) {
      counting.value->setText(numberText(propertyValueTable[r]));
      return;
    }
    // The last step may overshoot, so the exact end is written: from 100 to 137 in steps of 3 the
    // value reaches 136, and the next tick shows 137 and not 139.
    propertyValueTable[r] = propertytotlaTable[r];
    NodeActions::instance().stopAllActions(counting.value);
    counting.value->setText(numberText(propertytotlaTable[r]));
    // The end of one count reveals the next row, or finishes the show after the last.
    showLvUpInfo();
  });
}

void UpGradeSuccessPanel::flyExperience() {
  if (!card_) return;
  WidgetRef start;
  if (card_->kind == E_CardType_Hero) {
    HeroInfoPanel& hero = HeroInfoPanel_getModule();
    // The hero panel's counter serves as the starting point only while it can be seen; the
    // reference is tested before onScreen, which would accept an empty one.
    if (hero.isShown() && hero.GetExpNumCtrl && onScreen(hero.GetExpNumCtrl)) start = hero.GetExpNumCtrl;
  } else {
    start = SoldierInfoPanel_getModule().expIcon();
  }
  if (!start) {
    // Nothing flies, so nothing would let the top bar's held experience go.
    MainHomePanel_getModule().isRefreshExp(true);
    return;
  }
  // The flight takes scene coordinates, while the widget's position is relative to its parent.
  const Point world = start->getParent()->convertToWorldSpace({start->getPositionX(), start->getPositionY()});
  MainMenu_getModule().playCollectionActionByRewardType(world.x, world.y, E_RewardType_Exp);
}
