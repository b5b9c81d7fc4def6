#include "src/UI/Chest/GetRewardPanel.h"

#include <string>

#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "src/AudioEngine.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/RewardCard.h"
#include "src/UI/SoldierInfoPanel.h"

CLIENT_MODULE(GetRewardPanel, "src/UI/Chest/GetRewardPanel");

GetRewardPanel& GetRewardPanel_getModule() {
  return ModuleTable::instance().access<GetRewardPanel>("src/UI/Chest/GetRewardPanel");
}

namespace {

constexpr float kNextWaitTime = 0.3f;  // between two cards leaving the chest
constexpr float kFlightTime = 0.3f + 0.08f + 0.15f;  // from the chest to the card's place
constexpr float kMiddleParam = 0.4f;
constexpr float kPosMiddleOffsetX = 50;
constexpr int kOpenSoundBase = 11200;  // + the quality of the card the chest opens for
// Time factor and card scale by the number of cards (index 1 to 10).
constexpr float kTimeParam[] = {1, 1, 1, 1, 1, 1, 0.98f, 0.95f, 0.9f, 0.85f, 0.8f};
constexpr float kBodyTmpScale[] = {1, 1.2f, 1.2f, 1.2f, 1.2f, 1, 1, 1, 1, 1, 1};

constexpr int kCardMoveEffect = 2214;
constexpr int kCardMoveEndEffect = 2215;
constexpr int kHorizontalEffect = 2216;
constexpr int kFirstRowLightTag = 12216, kSecondRowLightTag = 12217;
constexpr int kNewEffectBack = 2141, kNewEffectFront = 2139;
// The chest's opening pair, tagged with the first entries: ordinary cards, purple cards.
constexpr int kOpenBoxTags[] = {120, 121};
constexpr int kOpenBoxEffects[] = {120, 121};
constexpr int kOpenBoxPurpleEffects[] = {2052, 2062};
constexpr float kOpenBoxDrop = 10;  // the pair sits this much below the chest

const char* const kFaceParts[] = {"iconCard", "frameBtnBG", "frameNamebg", "labelCardName", "cardNum"};

// Where card i (from 1) of n settles.
Point cardPlace(int n, int i) {
  switch (n) {
    case 1:
      return {482, 403};
    case 2:
      return {245.0f + 158.0f * float(i), 403};
    case 3:
      return {166.0f + 158.0f * float(i), 403};
    case 4:
      return {245.0f + 158.0f * float(i - 1), 403};
    case 5:
      return {166.0f + 158.0f * float(i - 1), 403};
    default:
      return i <= 5 ? Point{166.0f + 158.0f * float(i - 1), 509} : Point{166.0f + 158.0f * float(i - 6), 297};
  }
}

// Plays effect `id` under `parent` at (x, y); nothing when the host has no such effect.
void addEffect(const WidgetRef& parent, int id, const std::string& name, float x, float y, int tag, float scale = 1) {
  EffectsManager& effects = EffectsManager::instance();
  WidgetRef effect = effects.createEffect(id, name);
  if (!effect) return;
  effect->setTag(tag);
  effect->setPosition(x, y);
  effect->setScale(scale);
  parent->addChild(effect);
  effects.play(effect);
}

void removeAllTagged(const WidgetRef& parent, int tag) {
  while (parent->getChildByTag(tag)) parent->removeChildByTag(tag);
}

void showFace(const WidgetRef& slot, bool faceUp) {
  for (const char* part : kFaceParts) slot->getChildByName(part)->setVisible(faceUp);
  slot->getChildByName("sptCardBack")->setVisible(!faceUp);
}

}  // namespace

GetRewardPanel::~GetRewardPanel() {
  if (Scheduler::isInstalled()) stopReveal();
}

bool GetRewardPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("GetRewardPanel", false);
  if (!panel_) return false;
  chest_ = panel_->getQZChildByName("iconBox");
  for (int i = 0; i < kSlotCount; ++i) {
    slots_[size_t(i)] = panel_->getQZChildByName("panelReward.btnReward_" + std::to_string(i + 1));
  }
  bodyScale_ = slots_[0]->getScaleX();
  effectNode_ = PanelsManager::instance().createWidget(WidgetKind::Node, "EffectNode");
  panel_->getQZChildByName("panelReward")->addChild(effectNode_);
  return true;
}

void GetRewardPanel::defineGlobals() {
  globals().define<void()>("GetRewardPanel_RefreshPanel", [] { GetRewardPanel_getModule().refreshPanel(); });
  globals().define<void()>("GetRewardPanel_RefreshByShowFalse",
                           [] { GetRewardPanel_getModule().refreshByShowFalse(); });
  globals().define<void(WidgetRef, int)>("GetRewardPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    GetRewardPanel_getModule().onTouch(widget, eventType);
  });
}

void GetRewardPanel::setTreasureInfo(int chestKind, std::vector<T_RewardInfo> rewards) {
  chestKind_ = chestKind;
  if (rewards.size() > size_t(kSlotCount)) rewards.resize(size_t(kSlotCount));
  rewards_ = std::move(rewards);
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, false);
}

void GetRewardPanel::setTreasureInfo(int chestKind, const StaticList& rewards) {
  std::vector<T_RewardInfo> wire;
  for (int i = 0; i < rewards.getSize() && i < kSlotCount; ++i) {
    StaticRecordPtr entry = rewards.at(i);
    if (!entry) continue;
    wire.push_back({.Type = uint8_t(entry->getInt("resourceType")),
                    .BaseID = uint16_t(entry->getInt("subType")),
                    .Num = uint32_t(entry->getInt("nums"))});
  }
  setTreasureInfo(chestKind, std::move(wire));
}

void GetRewardPanel::show(bool visible, bool resultMode) {
  resultMode_ = resultMode;
  if (!visible) Guide_getModule().nextGuide(E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_FreeBtn);
  panel_->show(visible);
}

void GetRewardPanel::close() { panel_->close(); }

bool GetRewardPanel::isShown() const { return panel_ && panel_->isVisible(); }

void GetRewardPanel::refreshPanel() {
  stopReveal();
  clearEffects();
  for (const WidgetRef& slot : slots_) {
    slot->setVisible(false);
    slot->setTouchEnabled(false);
  }
  closable_ = false;
  if (!resultMode_) return;
  cardCount_ = int(rewards_.size());
  if (cardCount_ == 0) {
    show(false);
    return;
  }
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, false);
  for (int i = 1; i <= cardCount_; ++i) layOutCard(i);
  left_ = landed_ = 0;
  elapsed_ = 0;
  revealTimer_ = Scheduler::instance().schedule([](float dt) { GetRewardPanel_getModule().tick(dt); }, 0);
}

void GetRewardPanel::refreshByShowFalse() {
  stopReveal();
  clearEffects();
}

void GetRewardPanel::clearEffects() {
  for (int tag : kOpenBoxTags) removeAllTagged(chest_, tag);
  for (const WidgetRef& slot : slots_) {
    WidgetRef holder = slot->getChildByName("effect");
    for (int tag : {kCardMoveEffect, kCardMoveEndEffect, kNewEffectFront}) removeAllTagged(holder, tag);
  }
  for (int tag : {kFirstRowLightTag, kSecondRowLightTag, kNewEffectBack}) removeAllTagged(effectNode_, tag);
}

void GetRewardPanel::openChest(int quality) {
  for (int tag : kOpenBoxTags) removeAllTagged(chest_, tag);
  const int* pair = quality == E_CardQuality_Purple ? kOpenBoxPurpleEffects : kOpenBoxEffects;
  const Size size = chest_->getContentSize();
  for (int k = 0; k < 2; ++k) {
    addEffect(chest_, pair[k], "openBox_" + std::to_string(k + 1), size.width / 2, size.height / 2 - kOpenBoxDrop,
              kOpenBoxTags[k]);
  }
  AudioEngine_getModule().playEffectById(kOpenSoundBase + quality);
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, true);
}

void GetRewardPanel::layOutCard(int index) {
  const T_RewardInfo& reward = rewards_[size_t(index - 1)];
  const WidgetRef& slot = slots_[size_t(index - 1)];
  const int kind = cardKindOfReward(reward.Type);
  const int quality =
      kind == E_CardType_None ? E_CardQuality_White
                              : CardManager_getModule().getCardQuality(kind, reward.BaseID, true).value_or(E_CardQuality_White);
  const std::string back = kind == E_CardType_None ? "10"
                           : kind == E_CardType_Hero ? "2" + std::to_string(quality)
                                                      : std::to_string(quality);
  showFace(slot, false);
  slot->getChildByName("sptCardBack")->loadTexture("res/icon/cardquality/getCard_" + back + ".png");
  CardInfoRefresh_getModule().refreshCardInfo(kind, reward.BaseID, slot, false, 1, reward.Num, 0, reward.Type);
  const bool isNew = kind == E_CardType_Hero ||
                     (kind != E_CardType_None && NativeCardManager::instance().isCardNew(kind, reward.BaseID));
  // The card key, split again by CardManager::getCardTypeAndId; 0 for a reward that is no card.
  slot->setTag(kind == E_CardType_None ? 0 : int(cardKey(kind, reward.BaseID)));
  slot->getChildByName("frameBtnBG")->getChildByName("imageNew")->setVisible(isNew);
  slot->setPosition(chest_->getPositionX(), chest_->getPositionY());
  slot->setScale(bodyScale_ * kBodyTmpScale[cardCount_] * 0.3f);
}

void GetRewardPanel::tick(float dt) {
  const float f = kTimeParam[cardCount_];
  elapsed_ += dt;
  // Card k leaves the chest at 0.3 k f and lands a flight later.
  while (left_ < cardCount_ && elapsed_ >= kNextWaitTime * float(left_ + 1) * f) leaveChest(++left_);
  while (landed_ < left_ && elapsed_ >= (kNextWaitTime * float(landed_ + 1) + kFlightTime) * f) land(++landed_);
}

void GetRewardPanel::leaveChest(int index) {
  const T_RewardInfo& reward = rewards_[size_t(index - 1)];
  const WidgetRef& slot = slots_[size_t(index - 1)];
  const int kind = cardKindOfReward(reward.Type);
  const int quality =
      kind == E_CardType_None ? 1 : CardInfoRefresh_getModule().getCardQuality(kind, reward.BaseID);
  openChest(quality);
  addEffect(slot->getChildByName("effect"), kCardMoveEffect, "moveEffect", 0, 0, kCardMoveEffect);
  const Point place = cardPlace(cardCount_, index);
  const float boxX = chest_->getPositionX(), boxY = chest_->getPositionY();
  slot->setPosition(place.x - (place.x - boxX) * kMiddleParam + kPosMiddleOffsetX,
                    place.y - (place.y - boxY) * kMiddleParam);
  slot->setScale(bodyScale_ * kBodyTmpScale[cardCount_] * 0.7f);
  showFace(slot, false);
  slot->setVisible(true);
}

void GetRewardPanel::land(int index) {
  const WidgetRef& slot = slots_[size_t(index - 1)];
  const Point place = cardPlace(cardCount_, index);
  slot->setPosition(place.x, place.y);
  slot->setScale(bodyScale_ * kBodyTmpScale[cardCount_]);
  showFace(slot, true);
  WidgetRef holder = slot->getChildByName("effect");
  holder->removeChildByTag(kCardMoveEffect);
  addEffect(holder, kCardMoveEndEffect, "landEffect", 0, 0, kCardMoveEndEffect);
  // A light along each finished row.
  if (cardCount_ <= 5 && index == cardCount_) {
    const float y = cardCount_ < 5 ? 262 : 282;
    for (const char* name : {"rowLight_1", "rowLight_2"}) addEffect(effectNode_, kHorizontalEffect, name, 482, y, kFirstRowLightTag);
  } else if (cardCount_ > 5 && index == 5) {
    for (const char* name : {"rowLight_1", "rowLight_2"}) addEffect(effectNode_, kHorizontalEffect, name, 482, 388, kFirstRowLightTag);
  } else if (cardCount_ > 5 && index == cardCount_) {
    addEffect(effectNode_, kHorizontalEffect, "rowLight_3", 482, 176, kSecondRowLightTag);
  }
  if (slot->getChildByName("frameBtnBG")->getChildByName("imageNew")->isVisible()) {
    addEffect(effectNode_, kNewEffectBack, "newBack_" + std::to_string(index), place.x, place.y, kNewEffectBack,
              kBodyTmpScale[cardCount_]);
    addEffect(holder, kNewEffectFront, "newFront", 0, 0, kNewEffectFront, 0.75f);
  }
  if (index < cardCount_) return;
  closable_ = true;
  for (const WidgetRef& each : slots_) each->setTouchEnabled(true);
  stopReveal();
}

void GetRewardPanel::stopReveal() {
  if (!revealTimer_) return;
  Scheduler::instance().unschedule(*revealTimer_);
  revealTimer_.reset();
}

void GetRewardPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "touchPanel") {
    if (!resultMode_ || !closable_) return;
    show(false);
    NativeCardManager::instance().clearNewCardRecord();
    auto callback = std::exchange(endCallback_, nullptr);
    if (callback) callback();
    return;
  }
  if (name.rfind("btnReward_", 0) != 0 || widget->getTag() <= 0) return;
  const auto [kind, id] = CardManager::getCardTypeAndId(widget->getTag());
  if (kind == E_CardType_Hero) {
    HeroInfoPanel& hero = HeroInfoPanel_getModule();
    hero.setSelHeroId(id, 1, false);
    hero.show(true);
    return;
  }
  SoldierInfoPanel& card = SoldierInfoPanel_getModule();
  card.setCardTypeAndId(kind, id);
  card.showSoldierVideoInfo(1);
}
