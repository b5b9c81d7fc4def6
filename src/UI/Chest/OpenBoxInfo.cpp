/*
 * Plays a chest's rewards one at a time. refreshPanel starts at reward 1, and OpenBox fills the
 * widgets for one reward and launches the chest and card actions, whose call steps lead on to
 * MoveEnd, the running counter and a new card's swell. The flag busy_ joins these steps to the
 * taps: OpenBox sets it, and the last step that matters for the card clears it. A tap then stops
 * whatever still runs and opens the next reward, or hides the screen and runs the end callback.
 * The rewards must be set before refreshPanel runs in result mode, because an empty list hides the
 * screen.
 */
#include "src/UI/Chest/OpenBoxInfo.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/LayoutTimelines.h"
#include "host/NativeCardManager.h"
#include "host/NativePlayer.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/ShopGoods.h"

namespace {

// One name serves twice: initialise gives it to the root as its listener, and defineGlobals
// defines the function under it. The two must stay equal or the touches reach no handler.
constexpr const char* kTouchListener = "OpenBoxInfo_ScreenTouch";
constexpr int kTouchPriority = 1;  // above the widgets drawn at the bottom of every screen

constexpr const char* kPath = "src/UI/Chest/OpenBoxInfo";
constexpr int kHeroQualityText = 50433;
constexpr int kRewardQualityText = 55066;
// The card's quality is added to this base, so quality 3 plays sound 11203.
constexpr int kCardSoundBase = 11200;
// Divides the gain into steps rather than fixing the tick count, which can differ because of
// rounding; see cardNumAction.
constexpr int kCounterSteps = 15;
constexpr float kCounterInterval = 0.05f;
constexpr float kCounterDelay = 0.3f;  // after landing
constexpr float kNewCardDelay = 1.0f;  // from landing to the new card's swell
constexpr float kBarSeconds = 0.5f;

constexpr int kBackEffect = 84;
// Both effects of a pair are added together; the second pair replaces the first when quality_ is
// purple.
constexpr std::array<int, 2> kLandEffects{70, 71}, kPurpleLandEffects{2054, 2055};
constexpr std::array<int, 2> kChestEffects{120, 121}, kPurpleChestEffects{2052, 2062};
constexpr int kNewFrontEffect = 2139, kNewLaterEffect = 2140, kNewBackEffect = 2141;

constexpr float kCardScale = 1.2f;
constexpr float kGlowScale = 1.2f;  // the back's glow and the new card's back glow
constexpr Point kCardStartOffset{50, 220};  // from the chest
constexpr float kCardEndShift = 30;         // left of the card's laid-out place
constexpr float kChestBounce = 20;
constexpr float kChestEffectDrop = 10;
// The new card's shake: moves of 4 units, alternately down-right and back.
constexpr std::array<float, 10> kShakeSeconds{0.02f, 0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.12f, 0.14f, 0.16f, 0.18f};
constexpr float kShake = 4;
constexpr Color kWhite{255, 255, 255};

std::string text(int id) {
  return MapResumeManager::instance().getContent(id);
}

// The name text and the amount now held of a reward that is not a card.
struct Held {
  int nameText = 0;
  long long amount = 0;
};
// Types without a running total return amount 0, and unlisted types return text 0 as well. The
// amount is read after the reward was credited, so it serves as the counter's end value.
Held heldOf(const T_RewardInfo& reward) {
  NativePlayer& player = NativePlayer::instance();
  switch (reward.Type) {
    case ItemType::gold:
      return {16001, player.getGold()};
    case ItemType::wood:
      return {16002, player.getWood()};
    case ItemType::credit:
      return {16003, player.getCredit()};
    case ItemType::prop:
      return {55061, 0};
    case ItemType::fame:
      return {30048, player.getHonorPoints()};
    case ItemType::playerExp:
      return {55062, player.getPlayerExp()};
    case ItemType::stone:
      return {51110, player.getBlackWater()};
    case ItemType::iron:
      return {55081, player.geDust()};
    case ItemType::heroPowder:
      return {55063, 0};
    case ItemType::currency:
      // For a currency, BaseID is also the number the player's balance is looked up by.
      return {reward.BaseID == 1 ? 55076 : 55077,
              player.getCurrencyValue(static_cast<int>(reward.BaseID))};
    case ItemType::food:
      return {55065, player.getFood()};
    case ItemType::chest:
      return {50250, 0};
    default:
      return {};
  }
}

// Gives the bar's fill from 0 to 100: 30 of 40 gives 75, and 50 of 40 is held at 100. A need of
// zero or less counts as full, which also avoids the division by zero.
float percentOf(long long count, int need) {
  if (need <= 0) return 100;
  return std::clamp(static_cast<float>(count) * 100.0f / static_cast<float>(need), 0.0f, 100.0f);
}

}  // namespace

CLIENT_MODULE(OpenBoxInfo, kPath);

OpenBoxInfo& OpenBoxInfo_getModule() {
  return ModuleTable::instance().access<OpenBoxInfo>(kPath);
}

OpenBoxInfo::~OpenBoxInfo() {
  // stopCard calls NodeActions::instance(), so at teardown it runs only while that object is still
  // installed.
  if (NodeActions::isInstalled()) stopCard();
}

bool OpenBoxInfo::initialise() {
  panel_ = PanelsManager::instance().createPanel("OpenBoxInfo", false);
  // On failure panel_ stays null; stopCard and isShown test for that, so the destructor touches no
  // widget.
  if (!panel_) return false;
  root_ = panel_->getQZChildByName("panelOpenBox");
  NodeActions::instance().stopAllActions(root_);
  auto child = [this](const std::string& path) { return panel_->getQZChildByName("panelOpenBox." + path); };
  back_ = child("sptCardBack");
  card_ = child("cardButton");
  // Effects added beside the card at order 0 lie behind it; MoveEnd puts one landing effect in
  // front by using the card's order plus one.
  card_->setLocalZOrder(1);
  card_->setScale(kCardScale);
  info_ = child("panelCardInfo");
  progress_ = child("panelCardInfo.panelProgress");
  counter_ = progress_->getChildByName("labelNum");
  bar_ = progress_->getChildByName("progressLV");
  chest_ = child("iconBox");
  chestCounter_ = child("iconBox.iconCard.labelNum");
  child("iconBox.iconCard")->setLocalZOrder(2);
  // The fixed points of the card's way, taken from the layout.
  chestPlace_ = {chest_->getPositionX(), chest_->getPositionY()};
  // The chest has its own parent while the back and the card are placed in the root's space, so
  // the chest's place goes through screen coordinates. Without a parent its own position is taken
  // as the screen position.
  const WidgetRef chestParent = chest_->getParent();
  const Point chestOnScreen = chestParent ? chestParent->convertToWorldSpace(chestPlace_) : chestPlace_;
  backStart_ = root_->convertToNodeSpace(chestOnScreen);
  cardStart_ = root_->convertToNodeSpace({chestOnScreen.x + kCardStartOffset.x, chestOnScreen.y + kCardStartOffset.y});
  // Read here, before any action has moved the card. A card laid out at x 300 would land at x 270.
  cardEnd_ = {card_->getPositionX() - kCardEndShift, card_->getPositionY()};
  // The screen takes every touch while it shows, wherever it lands.
  root_->addTouchListener(kTouchListener, kTouchPriority, true);
  return true;
}

void OpenBoxInfo::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("OpenBoxInfo_RefreshPanel", [] { OpenBoxInfo_getModule().refreshPanel(); });
  g.define<void()>("OpenBoxInfo_RefreshByShowFalse", [] {});
  // Widget touches do nothing here, since taps come in through the screen-wide listener below.
  g.define<void(WidgetRef, int)>("OpenBoxInfo_TouchCallback", [](WidgetRef, int) {});
  g.define<bool(int, float, float)>(kTouchListener, [](int eventType, float, float) {
    OpenBoxInfo_getModule().onPanelTouch(eventType);
    // Reports the touch as taken even when onPanelTouch ignores it, for example while a card is
    // still moving.
    return true;
  });
}

// The count passed in lasts only until refreshPanel runs in result mode, which replaces it with
// the number of rewards. The chest icon is drawn closed here; changeBoxIcon draws it open.
void OpenBoxInfo::setTreasureInfo(int chestKind, std::vector<T_RewardInfo> rewards, int count) {
  chestKind_ = chestKind;
  rewards_ = std::move(rewards);
  count_ = count;
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, false);
}

void OpenBoxInfo::show(bool visible, bool resultMode) {
  // Stored before the panel is shown, so a refresh that follows from showing it already sees the
  // new mode.
  resultMode_ = resultMode;
  if (!visible) stopCard();
  panel_->show(visible);
}

// Does not run the end callback; in this class only the tap after the last reward does.
void OpenBoxInfo::close() {
  stopCard();
  panel_->close();
}

void OpenBoxInfo::refreshPanel() {
  stopCard();
  info_->setVisible(false);
  card_->setVisible(false);
  back_->setVisible(false);
  // stopCard may have cut off the action that would have cleared this flag, so it is cleared by
  // hand.
  busy_ = false;
  // Waiting mode ends here, with the card, its back and its texts hidden and no action running.
  if (!resultMode_) return;
  index_ = 1;
  count_ = static_cast<int>(rewards_.size());
  if (count_ == 0) {
    show(false);
    return;
  }
  // Shows how many rewards are still inside once the first has left: 4 for a chest of 5.
  chestCounter_->setText(std::to_string(count_ - 1));
  chestCounter_->getParent()->setVisible(true);
  OpenBox(1);
}

// Opens reward i, counted from 1 to count_. refreshCurRewardInfo must come before the two action
// calls, which read the quality_ and isNew_ it sets.
void OpenBoxInfo::OpenBox(int i) {
  index_ = i;
  busy_ = true;
  // Cleared before the texts are filled, because refreshCardNum shows the can-level-up tip only
  // for a landed card.
  landed_ = false;
  changeBoxIcon();
  refreshCurRewardInfo();
  actionBox(i);
  cardAction();
}

void OpenBoxInfo::changeBoxIcon() {
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, true);
}

void OpenBoxInfo::refreshCurRewardInfo() {
  info_->setVisible(false);
  card_->setVisible(false);
  back_->setVisible(false);
  NodeActions& actions = NodeActions::instance();
  // A tick left over from the previous reward would overwrite the number set below.
  actions.stopAllActions(counter_);
  actions.stopAllActions(bar_);
  const T_RewardInfo& reward = rewards_[static_cast<size_t>(index_ - 1)];
  const int id = static_cast<int>(reward.BaseID);
  const std::optional<int> kind = shop_goods::cardKindOf(reward.Type);
  const CardManager& cards = CardManager_getModule();
  const CommonUITool& tool = CommonUITool_getModule();
  isCard_ = kind.has_value();
  isHero_ = kind == E_CardType_Hero;
  // Two qualities are kept apart: this local one picks the back's picture and the text colour,
  // while quality_ picks the sound and the effects. A card with no known quality counts as 1.
  const int quality = kind ? cards.getCardQuality(*kind, id, true).value_or(1) : 0;
  quality_ = kind ? CardInfoRefresh_getModule().getCardQuality(*kind, id) : 1;
  // The picture name is built from the quality: quality 3 gives getCard_23 for a hero and
  // getCard_3 for another card. Rewards that are not cards share one back.
  if (isHero_) {
    back_->loadTexture("res/icon/cardquality/getCard_2" + std::to_string(quality) + ".png");
  } else if (isCard_) {
    back_->loadTexture("res/icon/cardquality/getCard_" + std::to_string(quality) + ".png");
  } else {
    back_->loadTexture("res/icon/cardquality/getCard_10.png");
  }
  CardInfoRefresh_getModule().refreshCardInfo(kind.value_or(0), id, card_, false, 1,
                                              static_cast<int>(reward.Num), 0, reward.Type);
  const WidgetRef name = info_->getChildByName("labelName");
  const WidgetRef type = info_->getChildByName("labelType");
  type->setVisible(true);
  need_ = 0;
  if (isCard_) {
    const StaticRecordPtr record = cards.getCardStaticDB(*kind, id);
    name->setText(record ? text(static_cast<int>(record->getInt("nameId"))) : "");
    if (isHero_) {
      type->setText(text(kHeroQualityText));
      progress_->setVisible(false);
    } else {
      type->setText(tool.getCardQualityResume(*kind, id, true));
      progress_->setVisible(true);
      const CardManager::LevelUpNeed need = cards.getCardLevelUpNeed(*kind, id);
      need_ = need.need;
      numEnd_ = need.have;
      // The held count already includes this reward, so the start is found by subtracting it: 25
      // held after a reward of 10 counts from 15 to 25.
      numStart_ = need.have - static_cast<long long>(reward.Num);
    }
    type->setColor(tool.getColorByQuality(quality));
    // Heroes are treated as new each time; for other cards the answer comes from the record that
    // onPanelTouch clears after the last reward.
    isNew_ = isHero_ || NativeCardManager::instance().isCardNew(*kind, id);
  } else {
    const Held held = heldOf(reward);
    name->setText(text(held.nameText));
    type->setText(text(kRewardQualityText));
    type->setVisible(reward.Type != ItemType::currency);
    type->setColor(kWhite);
    progress_->setVisible(true);
    numEnd_ = held.amount;
    // Held at zero for when the total is smaller than the reward, as with the types heldOf gives
    // no amount for.
    numStart_ = std::max(0LL, held.amount - static_cast<long long>(reward.Num));
    isNew_ = false;
  }
  if (WidgetRef mark = card_->findChild("labelNew")) mark->setVisible(isNew_);
  // The counter starts from the old amount, and the text is drawn at once so that it is right when
  // the info panel appears.
  shownNum_ = numStart_;
  refreshCardNum();
  // A card's bar starts at the old share, 75 for 15 of 20, and cardNumAction moves it on. Other
  // rewards show a full bar; a hero's progress panel is hidden, so its bar is left alone.
  if (isCard_ && !isHero_) {
    bar_->setPercent(percentOf(numStart_, need_));
  } else if (!isCard_) {
    bar_->setPercent(100);
  }
  chestCounter_->setText(std::to_string(count_ - index_));
  chestCounter_->getParent()->setVisible(resultMode_);
}

void OpenBoxInfo::actionBox(int i) {
  using namespace node_action;
  const bool purple = quality_ == E_CardQuality_Purple;
  const std::array<int, 2>& pair = purple ? kPurpleChestEffects : kChestEffects;
  const Point below{chestPlace_.x, chestPlace_.y - kChestEffectDrop};
  const WidgetRef chestParent = chest_->getParent();
  // The last card's first chest effect plays once: the chest is spent.
  addEffect(chestParent, pair[0], below, 1, 0, i == count_);
  addEffect(chestParent, pair[1], below);
  // Both moves below aim at absolute places, so the chest is first put back where it was laid out.
  // It rises by 20 and returns within 0.4 seconds.
  chest_->setPosition(chestPlace_.x, chestPlace_.y);
  NodeActions::instance().runAction(
      chest_, sequence({ease(NodeAction::Easing::BackInOut, moveTo(0.2f, {chestPlace_.x, chestPlace_.y + kChestBounce})),
                        ease(NodeAction::Easing::BackOut, moveTo(0.2f, chestPlace_))}));
}

// Runs two action chains side by side, one on the back and one on the card, that meet only through
// their timing. The back flies for 0.3 seconds, turns edge-on in 0.08 and hides; the card takes
// over at that moment.
void OpenBoxInfo::cardAction() {
  using namespace node_action;
  AudioEngine_getModule().playEffectById(kCardSoundBase + quality_);
  back_->setPosition(backStart_.x, backStart_.y);
  back_->setScale(0.3f);
  card_->setPosition(cardStart_.x, cardStart_.y);
  card_->setScale(kCardScale);
  back_->setVisible(true);
  const Size backSize = back_->getContentSize();
  addEffect(back_, kBackEffect, {backSize.width / 2, backSize.height / 2}, kGlowScale);
  NodeActions& actions = NodeActions::instance();
  actions.runAction(
      back_, sequence({ease(NodeAction::Easing::OutRate3,
                            spawn({moveTo(0.3f, cardStart_), scaleTo(0.3f, 0.9f),
                                   orbitCamera(0.3f, {.angleZ = -60, .deltaAngleZ = 60, .angleX = -90, .deltaAngleX = 45})})),
                       orbitCamera(0.08f, {.deltaAngleZ = -90}), node_action::hide()}));
  // The 0.38 delay equals the back's 0.3 flight plus its 0.08 turn, so changing either means
  // changing this too. The card then turns for 0.08 and slides for 0.15, landing 0.61 seconds
  // after the start.
  std::vector<NodeAction> steps{delay(0.38f), node_action::show(),
                                orbitCamera(0.08f, {.deltaRadius = 0.5f, .angleZ = 90, .deltaAngleZ = -90}),
                                ease(NodeAction::Easing::SineIn, moveTo(0.15f, cardEnd_)), call([this] { MoveEnd(); })};
  // The shake follows MoveEnd in the same sequence. Even steps move out and odd steps return, so
  // the ten moves end exactly on cardEnd_. They take 0.92 seconds, just less than the 1 second
  // MoveEnd waits before the swell.
  if (isNew_) {
    for (size_t k = 0; k < kShakeSeconds.size(); ++k) {
      const bool out = k % 2 == 0;
      steps.push_back(moveTo(kShakeSeconds[k], {cardEnd_.x + (out ? kShake : 0), cardEnd_.y - (out ? kShake : 0)}));
    }
  }
  actions.runAction(card_, sequence(std::move(steps)));
}

// Called from the card's own sequence on landing. It shows the texts and starts the delayed steps
// on other nodes, counter_ and info_, because card_ may still be shaking.
void OpenBoxInfo::MoveEnd() {
  using namespace node_action;
  landed_ = true;
  // Hidden for the landing; a counter tick shows it again once the need is reached.
  info_->getChildByName("labelCanUp")->setVisible(false);
  info_->setVisible(true);
  NodeActions& actions = NodeActions::instance();
  actions.runAction(counter_, sequence({delay(kCounterDelay), call([this] { cardNumAction(); })}));
  const std::array<int, 2>& pair = quality_ == E_CardQuality_Purple ? kPurpleLandEffects : kLandEffects;
  const WidgetRef place = card_->getParent();
  addEffect(place, pair[0], cardEnd_, 1.15f);
  addEffect(place, pair[1], cardEnd_, 1, card_->getLocalZOrder() + 1);
  // Without a new card, taps count from the landing on, even while the number still runs; a tap
  // then cuts the counter short. A new card keeps taps out until its swell is over.
  if (!isNew_) {
    busy_ = false;
    return;
  }
  addEffect(place, kNewBackEffect, cardEnd_, kGlowScale);
  const Size size = card_->getContentSize();
  // A child of the card, so it shakes and swells with it, unlike the effects placed beside the
  // card.
  addEffect(card_, kNewFrontEffect, {size.width / 2, size.height / 2 - 40}, 0.75f);
  actions.runAction(info_, sequence({delay(kNewCardDelay), call([this] { callNewCardEffect(); })}));
}

void OpenBoxInfo::callNewCardEffect() {
  using namespace node_action;
  addEffect(card_->getParent(), kNewLaterEffect, cardEnd_);
  // Grows the card from 1.2 to 1.7 and back in 0.14 seconds. The closing call is what lets taps
  // through again after a new card.
  NodeActions::instance().runAction(
      card_, sequence({scaleTo(0.07f, 1.7f), scaleTo(0.07f, kCardScale), call([this] { busy_ = false; })}));
}

void OpenBoxInfo::cardNumAction() {
  using namespace node_action;
  // A gain of 100 gives steps of 6 and, rounded up, 17 ticks, the last one cut from 102 to 100. A
  // gain of 7 divides to 0, so the step is raised to 1 and 7 ticks run.
  step_ = std::max(1LL, (numEnd_ - numStart_) / kCounterSteps);
  const long long ticks = shownNum_ < numEnd_ ? (numEnd_ - shownNum_ + step_ - 1) / step_ : 0;
  NodeActions& actions = NodeActions::instance();
  if (ticks > 0) {
    actions.runAction(counter_, repeat(sequence({delay(kCounterInterval), call([this] {
                                                   shownNum_ = std::min(numEnd_, shownNum_ + step_);
                                                   refreshCardNum();
                                                 })}),
                                       static_cast<int>(ticks)));
  }
  LayoutTimelines::instance().playTimeline(panel_, "", [](const std::string&) {});
  // The bar fills in its own 0.5 seconds, whatever the number of ticks.
  if (isCard_ && !isHero_) actions.runAction(bar_, loadingBarTo(kBarSeconds, percentOf(numEnd_, need_)));
}

// Draws shownNum_, for levelled cards as held/needed, such as 15/20. The full marks follow the
// number on show, so they can appear partway through the count.
void OpenBoxInfo::refreshCardNum() {
  const WidgetRef full = progress_->getChildByName("iconFull");
  const WidgetRef upFull = progress_->getChildByName("iconUpFull");
  const WidgetRef tip = info_->getChildByName("labelCanUp");
  const bool levelled = isCard_ && !isHero_;
  const bool reached = levelled && shownNum_ >= need_;
  counter_->setText(levelled ? std::to_string(shownNum_) + "/" + std::to_string(need_) : std::to_string(shownNum_));
  full->setVisible(reached);
  upFull->setVisible(reached);
  tip->setVisible(reached && landed_);
}

void OpenBoxInfo::onPanelTouch(int eventType) {
  // Only a finished touch in result mode, on a visible screen and with the card settled, moves the
  // reveal on.
  if (eventType != TouchEventType::ended || busy_ || !resultMode_ || !isShown()) return;
  stopCard();
  ++index_;
  if (index_ > count_) {
    show(false);
    // Done after the last reward, since refreshCurRewardInfo asks isCardNew for each card as it
    // comes up.
    NativeCardManager::instance().clearNewCardRecord();
    // The callback is taken out of the member before it runs, so it runs once, and a new one it
    // may set for a further reveal is kept.
    if (std::function<void()> callback = std::exchange(endCallbackFunc, nullptr)) callback();
    return;
  }
  OpenBox(index_);
}

// Cuts the running sequences, including their call steps, so none of them can reach the next
// reward. It leaves busy_ alone; OpenBox and refreshPanel set that themselves.
void OpenBoxInfo::stopCard() {
  if (!panel_) return;
  NodeActions& actions = NodeActions::instance();
  for (const WidgetRef& node : {card_, back_, info_, counter_, bar_, chest_}) actions.stopAllActions(node);
  for (const WidgetRef& effect : effects_) {
    WidgetRef parent = effect ? effect->getParent() : WidgetRef{};
    // Removal goes by name, and effects with the same id share a name, so the child found must be
    // this very effect before it is taken off.
    if (parent && parent->findChild(effect->getName()) == effect) parent->removeChildByName(effect->getName());
  }
  effects_.clear();
  // A bounce or swell stopped halfway would otherwise leave the chest raised or the card too
  // large.
  chest_->setPosition(chestPlace_.x, chestPlace_.y);
  card_->setScale(kCardScale);
}

// Adds an effect and remembers it in effects_, so that stopCard can take it off. If the effect or
// the parent is missing, nothing is added or remembered.
void OpenBoxInfo::addEffect(const WidgetRef& parent, int id, Point at, float scale, int z, bool once) {
  EffectsManager& effects = EffectsManager::instance();
  WidgetRef effect = effects.createEffect(id, "openBoxEffect_" + std::to_string(id));
  if (!effect || !parent) return;
  effect->setPosition(at.x, at.y);
  effect->setScale(scale);
  effect->setLocalZOrder(z);
  parent->addChild(effect);
  if (once) {
    effects.playOnce(effect);
  } else {
    effects.play(effect);
  }
  effects_.push_back(effect);
}
