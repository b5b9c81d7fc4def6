/*
 * Plays the reveal of a chest's rewards: cards leave the chest one by one, turn over in flight and
 * settle in one or two rows, after which a touch closes the screen. setTreasureInfo stores the
 * rewards and show sets the mode; refreshPanel then resets everything and starts two independent
 * animations, a flight on each card slot and a bounce cycle on the chest. Nothing synchronises the
 * two but their shared timings, all scaled by the same factor for the number of cards. The landing
 * of the last card unlocks closing and tapping on cards. Callbacks fetch the module anew and carry
 * a card index from 1, while the arrays count from 0.
 */
#include "src/UI/Chest/GetRewardPanel.h"

#include <iterator>
#include <string>
#include <vector>

#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NodeActions.h"
#include "src/AudioEngine.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/SoldierInfoPanel.h"

CLIENT_MODULE(GetRewardPanel, "src/UI/Chest/GetRewardPanel");

GetRewardPanel& GetRewardPanel_getModule() {
  return ModuleTable::instance().access<GetRewardPanel>("src/UI/Chest/GetRewardPanel");
}

namespace {

constexpr float kNextWaitTime = 0.3f;  // between two cards leaving the chest
constexpr float kObcTimeFir = 0.3f;    // the first leg of a card's flight, with its turn
constexpr float kObcTimeSec = 0.08f;   // the second turn
constexpr float kLastLegTime = 0.15f;  // down onto the card's place
constexpr float kInitBackScale = 0.3f, kMidBackScale = 0.7f;
constexpr float kMiddleParam = 0.4f;
constexpr float kPosMiddleOffsetX = 50;
// One bounce cycle is two pauses and two moves, 2 * 0.05 + 2 * 0.1 = 0.3, which has to equal
// kNextWaitTime; otherwise the chest drifts out of step with the cards leaving it.
constexpr float kChestBounce = 20, kChestPause = 0.05f, kChestMove = 0.1f;
constexpr float kNewSwellScale = 1.4f, kNewSwellTime = 0.07f, kNewSwellDelay = 1;
constexpr float kShakeStep = 4;
// The sum is 0.92 seconds, not scaled by the time factor. It stays below kNewSwellDelay, so a new
// card has finished shaking before it swells.
constexpr float kShakeTimes[] = {0.02f, 0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.12f, 0.14f, 0.16f, 0.18f};
// A card's face parts sit under or over its frame: a card's picture under, a reward's over.
constexpr int kUnderZOrder = -2, kOverZOrder = -1;
constexpr int kNewEffectZOrder = 2;
constexpr int kOpenSoundBase = 11200;  // + the quality of the card the chest opens for
constexpr const char* kTouchListener = "GetRewardPanel_ScreenTouch";
// The touch area's listener swallows every touch drawn below it; the card slots lie above it,
// so a card takes its own tap.
constexpr int kTouchPriority = 1;
// Time factor and card scale by the number of cards (index 1 to 10).
constexpr float kTimeParam[] = {1, 1, 1, 1, 1, 1, 0.98f, 0.95f, 0.9f, 0.85f, 0.8f};
// Both tables are indexed directly by cardCount_, with entry 0 as filler, so a higher card limit
// needs more entries here. Ten cards, for example, leave 0.3 * 0.8 = 0.24 seconds apart at scale
// 1, while four leave 0.3 seconds apart at scale 1.2.
constexpr float kBodyTmpScale[] = {1, 1.2f, 1.2f, 1.2f, 1.2f, 1, 1, 1, 1, 1, 1};

// These numbers serve both as effect IDs and as the tags under which the effects are found and
// removed again.
constexpr int kCardMoveEffect = 2214;
constexpr int kCardMoveEndEffect = 2215;
constexpr int kHorizontalEffect = 2216;
// The two rows play the same effect, so their lights need tags of their own, apart from the
// effect's ID.
constexpr int kFirstRowLightTag = 12216, kSecondRowLightTag = 12217;
constexpr int kNewEffectBack = 2141, kNewEffectFront1 = 2139, kNewEffectFront2 = 2140;
// The chest's opening pair, tagged with the first entries: ordinary cards, purple cards.
constexpr int kOpenBoxTags[] = {120, 121};
constexpr int kOpenBoxEffects[] = {120, 121};
constexpr int kOpenBoxPurpleEffects[] = {2052, 2062};
constexpr float kOpenBoxDrop = 10;  // the pair sits this much below the chest

const char* const kFaceParts[] = {"iconCard", "frameBtnBG", "frameNamebg", "labelCardName", "cardNum"};

// Where card i (from 1) of n settles.
Point cardPlace(int n, int i) {
  // Rows of up to five are centred on x = 482: two cards stand at 403 and 561, four at 245, 403,
  // 561 and 719. From six cards on, the first five fill the upper row and the rest start again
  // from the left, so card 6 stands at (166, 297).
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
void addEffect(const WidgetRef& parent, int id, const std::string& name, float x, float y, int tag, float scale = 1,
               int zOrder = 0) {
  EffectsManager& effects = EffectsManager::instance();
  WidgetRef effect = effects.createEffect(id, name);
  if (!effect) return;
  // The tag is how the clean-up finds the effect later; an effect added under a tag that
  // clearEffects doesn't list would stay on the screen into the next reveal.
  effect->setTag(tag);
  effect->setPosition(x, y);
  effect->setScale(scale);
  effect->setLocalZOrder(zOrder);
  parent->addChild(effect);
  effects.play(effect);
}

NodeAction moveScaleTurn(float seconds, Point to, float scale, NodeAction::Orbit orbit) {
  using namespace node_action;
  // The three actions run at the same time, so the whole step lasts `seconds`, not three times as
  // long.
  return spawn({moveTo(seconds, to), scaleTo(seconds, scale), orbitCamera(seconds, orbit)});
}

// Ten moves by 4 units, alternately down-right and back, each longer than the one before.
NodeAction shake(Point place) {
  std::vector<NodeAction> moves;
  // Even steps go out and odd ones return, so the number of times must stay even for the card to
  // end exactly on its place.
  for (size_t k = 0; k < std::size(kShakeTimes); ++k) {
    const Point to = k % 2 == 0 ? Point{place.x + kShakeStep, place.y - kShakeStep} : place;
    moves.push_back(node_action::moveTo(kShakeTimes[k], to));
  }
  return node_action::sequence(std::move(moves));
}

// Several effects can share one tag, as the two lights of the first row do, so a single removal
// would leave some behind.
void removeAllTagged(const WidgetRef& parent, int tag) {
  while (parent->getChildByTag(tag)) parent->removeChildByTag(tag);
}

void showFace(const WidgetRef& slot, bool faceUp) {
  for (const char* part : kFaceParts) slot->getChildByName(part)->setVisible(faceUp);
  slot->getChildByName("sptCardBack")->setVisible(!faceUp);
}

}  // namespace

GetRewardPanel::~GetRewardPanel() {
  // The timer's callback looks the screen up through the module table, so it must not outlive the
  // screen. At shutdown the scheduler may already be gone, hence the check.
  if (Scheduler::isInstalled()) stopReveal();
}

bool GetRewardPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("GetRewardPanel", false);
  if (!panel_) return false;
  chest_ = panel_->getQZChildByName("iconBox");
  for (int i = 0; i < kSlotCount; ++i) {
    slots_[size_t(i)] = panel_->getQZChildByName("panelReward.btnReward_" + std::to_string(i + 1));
  }
  // The layout's own scale and chest position are read once, before any animation changes them;
  // every later reveal starts from these values.
  bodyScale_ = slots_[0]->getScaleX();
  boxPos_ = {chest_->getPositionX(), chest_->getPositionY()};
  effectNode_ = PanelsManager::instance().createWidget(WidgetKind::Node, "EffectNode");
  const WidgetRef cards = panel_->getQZChildByName("panelReward");
  // The node shares its parent with the card slots, so effects placed on it can use the
  // coordinates of cardPlace directly.
  cards->addChild(effectNode_);
  cards->setLocalZOrder(kTouchPriority);
  panel_->getQZChildByName("touchPanel")->addTouchListener(kTouchListener, kTouchPriority, true);
  return true;
}

void GetRewardPanel::defineGlobals() {
  globals().define<void()>("GetRewardPanel_RefreshPanel", [] { GetRewardPanel_getModule().refreshPanel(); });
  globals().define<void()>("GetRewardPanel_RefreshByShowFalse",
                           [] { GetRewardPanel_getModule().refreshByShowFalse(); });
  globals().define<void(WidgetRef, int)>("GetRewardPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    GetRewardPanel_getModule().onTouch(widget, eventType);
  });
  globals().define<bool(int, float, float)>(kTouchListener, [](int eventType, float, float) {
    return GetRewardPanel_getModule().onScreenTouch(eventType);
  });
}

void GetRewardPanel::setTreasureInfo(int chestKind, std::vector<T_RewardInfo> rewards) {
  chestKind_ = chestKind;
  // Rewards beyond the number of card slots are dropped, which keeps every later index into slots_
  // within range.
  if (rewards.size() > size_t(kSlotCount)) rewards.resize(size_t(kSlotCount));
  rewards_ = std::move(rewards);
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, false);
}

// Converts a static reward list to the wire form and hands it to the other overload. A missing
// entry is skipped but still uses up one of the kSlotCount positions read, so no later entry takes
// its place.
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
  // Hiding through show also moves the guide on from its free-chest step; close() goes straight to
  // the panel and doesn't.
  if (!visible) Guide_getModule().nextGuide(E_Guide_Step_OpenFreeBox, E_Guide_Sub_Step_OpenFreeBox_FreeBtn);
  panel_->show(visible);
}

void GetRewardPanel::close() { panel_->close(); }

bool GetRewardPanel::isShown() const { return panel_ && panel_->isVisible(); }

// Can be called in the middle of a reveal: the old timer, actions and effects go first, so nothing
// from the earlier run acts on the new cards. Outside result mode it stops there, with every slot
// hidden; with no rewards it hides the screen.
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
  // The chest opens for the rewards in the order the cards fly, so this counter has to be back at
  // 1 before the first bounce.
  nextOpening_ = 1;
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, false);
  // Flights and chest timer are started in the same call because both measure their delays from
  // here.
  for (int i = 1; i <= cardCount_; ++i) layOutCard(i);
  startChest();
}

void GetRewardPanel::refreshByShowFalse() {
  stopReveal();
  clearEffects();
}

// Actions are stopped before effects are removed, since a pending landing or swell would add new
// ones. The slot and its effect holder are stopped separately: the flight runs on the slot, the
// wait for the swell on the holder.
void GetRewardPanel::clearEffects() {
  NodeActions& actions = NodeActions::instance();
  actions.stopAllActions(chest_);
  for (int tag : kOpenBoxTags) removeAllTagged(chest_, tag);
  for (const WidgetRef& slot : slots_) {
    WidgetRef holder = slot->getChildByName("effect");
    actions.stopAllActions(slot);
    actions.stopAllActions(holder);
    for (int tag : {kCardMoveEffect, kCardMoveEndEffect, kNewEffectFront1}) removeAllTagged(holder, tag);
  }
  for (int tag : {kFirstRowLightTag, kSecondRowLightTag, kNewEffectBack, kNewEffectFront2}) {
    removeAllTagged(effectNode_, tag);
  }
}

void GetRewardPanel::openChest() {
  // Runs once per bounce and takes the next reward each time; a call beyond the last card does
  // nothing.
  if (nextOpening_ < 1 || nextOpening_ > cardCount_) return;
  const T_RewardInfo& reward = rewards_[size_t(nextOpening_ - 1)];
  ++nextOpening_;
  const int kind = cardKindOfReward(reward.Type);
  // A reward that is no card counts as quality 1, so it opens with the ordinary effects and sound
  // 11200 + 1 = 11201.
  const int quality = kind == E_CardType_None ? 1 : CardInfoRefresh_getModule().getCardQuality(kind, reward.BaseID);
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
  // The back's picture depends on kind and quality: a hero of quality 3 gets getCard_23, another
  // card of quality 3 getCard_3, and a reward that is no card getCard_10.
  const std::string back = kind == E_CardType_None ? "10"
                           : kind == E_CardType_Hero ? "2" + std::to_string(quality)
                                                      : std::to_string(quality);
  showFace(slot, false);
  slot->getChildByName("sptCardBack")->loadTexture("res/icon/cardquality/getCard_" + back + ".png");
  CardInfoRefresh_getModule().refreshCardInfo(kind, reward.BaseID, slot, false, 1, reward.Num, 0, reward.Type);
  // A hero is shown as new whatever the record of new cards says. The result is kept in the
  // visibility of imageNew, which land reads back.
  const bool isNew = kind == E_CardType_Hero ||
                     (kind != E_CardType_None && NativeCardManager::instance().isCardNew(kind, reward.BaseID));
  // The card key, split again by CardManager::getCardTypeAndId; 0 for a reward that is no card.
  slot->setTag(kind == E_CardType_None ? 0 : int(cardKey(kind, reward.BaseID)));
  slot->getChildByName("frameBtnBG")->getChildByName("imageNew")->setVisible(isNew);
  const bool isCard = kind != E_CardType_None;
  slot->getChildByName("iconCard")->setLocalZOrder(isCard ? kUnderZOrder : kOverZOrder);
  slot->getChildByName("frameBtnBG")->setLocalZOrder(isCard ? kOverZOrder : kUnderZOrder);
  fly(index, isNew);
}

// From the chest, face down, half-way back toward it while turning over, then face up onto its
// place; a new card shakes once it has landed.
void GetRewardPanel::fly(int index, bool isNew) {
  using namespace node_action;
  const WidgetRef& slot = slots_[size_t(index - 1)];
  const float f = kTimeParam[cardCount_];
  const float scale = bodyScale_ * kBodyTmpScale[cardCount_];
  const Point place = cardPlace(cardCount_, index);
  // The turning point lies 40 % of the way back from the card's place to the chest, then 50 to the
  // right. With a place at y = 403 and a chest at y = 203 it is 403 - 200 * 0.4 = 323.
  const Point middle{place.x - (place.x - boxPos_.x) * kMiddleParam + kPosMiddleOffsetX,
                     place.y - (place.y - boxPos_.y) * kMiddleParam};
  NodeActions& actions = NodeActions::instance();
  actions.stopAllActions(slot);
  slot->setPosition(boxPos_.x, boxPos_.y);
  slot->setScale(scale * kInitBackScale);
  // After its delay a card flies for (0.3 + 0.08 + 0.15) * f seconds. The face is swapped between
  // the turn that ends at -90 and the one that starts at 90, where the card is seen edge-on and
  // the change doesn't show. With ten cards (f = 0.8) the last leaves at 2.4 seconds and lands at
  // about 2.82.
  std::vector<NodeAction> steps{
      delay(kNextWaitTime * float(index) * f),
      call([index] { GetRewardPanel_getModule().leaveChest(index); }),
      ease(NodeAction::Easing::OutRate3,
           moveScaleTurn(kObcTimeFir * f, middle, scale * kMidBackScale, {1, 0, -60, 60, -90, 45})),
      orbitCamera(kObcTimeSec * f, {1, 0, 0, -90, 0, 0}),
      call([index] { showFace(GetRewardPanel_getModule().slots_[size_t(index - 1)], true); }),
      ease(NodeAction::Easing::SineIn, moveScaleTurn(kLastLegTime * f, place, scale, {1, 0.5f, 90, -90, 0, 0})),
      call([index] { GetRewardPanel_getModule().land(index); }),
  };
  if (isNew) steps.push_back(shake(place));
  actions.runAction(slot, sequence(std::move(steps)));
}

// Once per card, 0.3 f apart from 0.3 f on: the chest opens for the card leaving it and bounces.
void GetRewardPanel::startChest() {
  NodeActions::instance().stopAllActions(chest_);
  chest_->setPosition(boxPos_.x, boxPos_.y);
  const float f = kTimeParam[cardCount_];
  // The timer fires at 0.25 f and the bounce cycle pauses another 0.05 f before opening the chest,
  // so the first opening falls at 0.3 f, just as card 1 leaves.
  revealTimer_ = Scheduler::instance().schedule(
      [](float) {
        GetRewardPanel& screen = GetRewardPanel_getModule();
        // Removing the timer first makes this a single shot; from here on the repeated action
        // keeps the time.
        screen.stopReveal();
        screen.bounceChest();
      },
      (kNextWaitTime - kChestPause) * f);
}

void GetRewardPanel::bounceChest() {
  using namespace node_action;
  const float f = kTimeParam[cardCount_];
  const int kind = chestKind_;
  // One cycle shows the chest closed, opens it for the next card, and moves it up and back down.
  // It ends at boxPos_, so repeating it doesn't shift the chest.
  NodeAction cycle = sequence({
      call([kind] {
        GetRewardPanel& screen = GetRewardPanel_getModule();
        CommonUITool_getModule().refreshTreasureIconByType(kind, screen.chest_, false);
      }),
      delay(kChestPause * f),
      call([] { GetRewardPanel_getModule().openChest(); }),
      ease(NodeAction::Easing::BackInOut, moveTo(kChestMove * f, {boxPos_.x, boxPos_.y + kChestBounce})),
      ease(NodeAction::Easing::BackOut, moveTo(kChestMove * f, boxPos_)),
      delay(kChestPause * f),
  });
  NodeActions::instance().runAction(chest_, repeat(std::move(cycle), cardCount_));
}

void GetRewardPanel::leaveChest(int index) {
  const WidgetRef& slot = slots_[size_t(index - 1)];
  // Until this moment the card has been waiting at the chest's position, hidden since
  // refreshPanel.
  slot->setVisible(true);
  showFace(slot, false);
  addEffect(slot->getChildByName("effect"), kCardMoveEffect, "moveEffect", 0, 0, kCardMoveEffect);
}

void GetRewardPanel::land(int index) {
  const WidgetRef& slot = slots_[size_t(index - 1)];
  const Point place = cardPlace(cardCount_, index);
  WidgetRef holder = slot->getChildByName("effect");
  holder->removeChildByTag(kCardMoveEffect);
  addEffect(holder, kCardMoveEndEffect, "landEffect", 0, 0, kCardMoveEndEffect);
  // A light along each finished row.
  if (cardCount_ <= 5 && index == cardCount_) {
    // Up to five cards form a single row, lit when the last one lands. With more, the upper row is
    // lit at card 5 and the lower one at the last card.
    const float y = cardCount_ < 5 ? 262 : 282;
    for (const char* name : {"rowLight_1", "rowLight_2"}) addEffect(effectNode_, kHorizontalEffect, name, 482, y, kFirstRowLightTag);
  } else if (cardCount_ > 5 && index == 5) {
    for (const char* name : {"rowLight_1", "rowLight_2"}) addEffect(effectNode_, kHorizontalEffect, name, 482, 388, kFirstRowLightTag);
  } else if (cardCount_ > 5 && index == cardCount_) {
    addEffect(effectNode_, kHorizontalEffect, "rowLight_3", 482, 176, kSecondRowLightTag);
  }
  if (slot->getChildByName("frameBtnBG")->getChildByName("imageNew")->isVisible()) {
    addEffect(effectNode_, kNewEffectBack, "newBack_" + std::to_string(index), place.x, place.y, kNewEffectBack,
              kBodyTmpScale[cardCount_], kNewEffectZOrder);
    addEffect(holder, kNewEffectFront1, "newFront", 0, 0, kNewEffectFront1, 0.75f, kNewEffectZOrder);
    // The wait runs on the holder rather than the slot, whose own sequence is still to play the
    // shake. One second outlasts the shake's 0.92, so the two don't move the card together.
    NodeActions::instance().runAction(holder, node_action::sequence({node_action::delay(kNewSwellDelay),
                                                                     node_action::call([index] {
                                                                       GetRewardPanel_getModule().swellNewCard(index);
                                                                     })}));
  }
  // Each flight takes equally long and each start is later than the one before, so cards land in
  // index order and the last landing means that all are down.
  if (index < cardCount_) return;
  closable_ = true;
  for (const WidgetRef& each : slots_) each->setTouchEnabled(true);
}

void GetRewardPanel::swellNewCard(int index) {
  const WidgetRef& slot = slots_[size_t(index - 1)];
  const Point place = cardPlace(cardCount_, index);
  // Must match the scale that fly settles on, because the swell ends by setting it again.
  const float scale = bodyScale_ * kBodyTmpScale[cardCount_];
  addEffect(effectNode_, kNewEffectFront2, "newFront2_" + std::to_string(index), place.x, place.y, kNewEffectFront2,
            kBodyTmpScale[cardCount_]);
  NodeActions::instance().runAction(slot, node_action::sequence({node_action::scaleTo(kNewSwellTime, scale * kNewSwellScale),
                                                                 node_action::scaleTo(kNewSwellTime, scale)}));
}

void GetRewardPanel::stopReveal() {
  // Without a timer there is nothing to do, so it may be called at any time. It ends only the
  // chest's waiting timer; running actions are left to clearEffects.
  if (!revealTimer_) return;
  Scheduler::instance().unschedule(*revealTimer_);
  revealTimer_.reset();
}

// The touch area's listener, heard only while the screen shows: it claims every touch, so
// nothing below the reveal takes one, and a touch's end closes a reveal all shown.
bool GetRewardPanel::onScreenTouch(int eventType) {
  if (eventType != TouchEventType::ended || !resultMode_ || !closable_) return true;
  show(false);
  NativeCardManager::instance().clearNewCardRecord();
  // The callback is taken out before it is called, so it runs once per reveal and can itself set a
  // new one without losing it.
  auto callback = std::exchange(endCallback_, nullptr);
  if (callback) callback();
  return true;
}

void GetRewardPanel::onTouch(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  // Only card slots pass, and of those only the ones with a positive tag: layOutCard gives 0 to
  // rewards that are no cards, which have no details to show.
  if (name.rfind("btnReward_", 0) != 0 || widget->getTag() <= 0) return;
  const auto [kind, id] = CardManager::getCardTypeAndId(widget->getTag());
  // Heroes have a details screen of their own; every other kind of card goes to the soldier panel.
  // In both cases the card is chosen before the panel is shown.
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
