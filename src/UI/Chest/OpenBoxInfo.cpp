#include "src/UI/Chest/OpenBoxInfo.h"

#include <algorithm>
#include <string>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/AudioEngine.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/ShopGoods.h"

namespace {

constexpr const char* kPath = "src/UI/Chest/OpenBoxInfo";
constexpr int kHeroQualityText = 50433;
constexpr int kRewardQualityText = 55066;
constexpr int kCardSoundBase = 11200;
constexpr int kCounterSteps = 15;
constexpr Color kWhite{255, 255, 255};

std::string text(int id) {
  return MapResumeManager::instance().getContent(id);
}

// The name text and the amount now held of a reward that is not a card.
struct Held {
  int nameText = 0;
  long long amount = 0;
};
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

}  // namespace

CLIENT_MODULE(OpenBoxInfo, kPath);

OpenBoxInfo& OpenBoxInfo_getModule() {
  return ModuleTable::instance().access<OpenBoxInfo>(kPath);
}

OpenBoxInfo::~OpenBoxInfo() {
  stopTimer();
}

bool OpenBoxInfo::initialise() {
  panel_ = PanelsManager::instance().createPanel("OpenBoxInfo", false);
  auto child = [this](const std::string& path) { return panel_->getQZChildByName("panelOpenBox." + path); };
  back_ = child("sptCardBack");
  card_ = child("cardButton");
  card_->setLocalZOrder(1);
  card_->setScale(1.2f);
  info_ = child("panelCardInfo");
  progress_ = child("panelCardInfo.panelProgress");
  chest_ = child("iconBox");
  chestCounter_ = child("iconBox.iconCard.labelNum");
  child("iconBox.iconCard")->setLocalZOrder(2);
  panel_->getQZChildByName("panelOpenBox")->registerTouchCallback("OpenBoxInfo_PanelTouch");
  return true;
}

void OpenBoxInfo::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void()>("OpenBoxInfo_RefreshPanel", [] { OpenBoxInfo_getModule().refreshPanel(); });
  g.define<void()>("OpenBoxInfo_RefreshByShowFalse", [] {});
  g.define<void(WidgetRef, int)>("OpenBoxInfo_TouchCallback", [](WidgetRef, int) {});
  g.define<void(WidgetRef, int)>("OpenBoxInfo_PanelTouch", [](WidgetRef, int eventType) {
    OpenBoxInfo_getModule().onPanelTouch(eventType);
  });
}

void OpenBoxInfo::setTreasureInfo(int chestKind, std::vector<T_RewardInfo> rewards, int count) {
  chestKind_ = chestKind;
  rewards_ = std::move(rewards);
  count_ = count;
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, false);
}

void OpenBoxInfo::show(bool visible, bool resultMode) {
  resultMode_ = resultMode;
  if (!visible) stopTimer();
  panel_->show(visible);
}

void OpenBoxInfo::close() {
  stopTimer();
  panel_->close();
}

void OpenBoxInfo::refreshPanel() {
  stopTimer();
  info_->setVisible(false);
  card_->setVisible(false);
  back_->setVisible(false);
  busy_ = false;
  if (!resultMode_) return;
  index_ = 1;
  count_ = static_cast<int>(rewards_.size());
  if (count_ == 0) {
    show(false);
    return;
  }
  chestCounter_->setText(std::to_string(count_ - 1));
  chestCounter_->getParent()->setVisible(true);
  OpenBox(1);
}

void OpenBoxInfo::OpenBox(int i) {
  index_ = i;
  busy_ = true;
  CommonUITool_getModule().refreshTreasureIconByType(chestKind_, chest_, true);
  refreshCurRewardInfo();
  const T_RewardInfo& reward = rewards_[static_cast<size_t>(i - 1)];
  const std::optional<int> kind = shop_goods::cardKindOf(reward.Type);
  const int quality = kind ? CardInfoRefresh_getModule().getCardQuality(*kind, static_cast<int>(reward.BaseID)) : 1;
  AudioEngine_getModule().playEffectById(kCardSoundBase + quality);
  back_->setVisible(true);
  elapsed_ = 0;
  counterElapsed_ = 0;
  landed_ = false;
  counting_ = false;
  timer_ = Scheduler::instance().schedule([](float dt) { OpenBoxInfo_getModule().tick(dt); }, 0);
}

void OpenBoxInfo::refreshCurRewardInfo() {
  info_->setVisible(false);
  card_->setVisible(false);
  back_->setVisible(false);
  const T_RewardInfo& reward = rewards_[static_cast<size_t>(index_ - 1)];
  const int id = static_cast<int>(reward.BaseID);
  const std::optional<int> kind = shop_goods::cardKindOf(reward.Type);
  const CardManager& cards = CardManager_getModule();
  const CommonUITool& tool = CommonUITool_getModule();
  isCard_ = kind.has_value();
  isHero_ = kind == E_CardType_Hero;
  const int quality = kind ? cards.getCardQuality(*kind, id, true).value_or(1) : 0;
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
      numStart_ = need.have - static_cast<long long>(reward.Num);
    }
    type->setColor(tool.getColorByQuality(quality));
    isNew_ = isHero_ || NativeCardManager::instance().isCardNew(*kind, id);
  } else {
    const Held held = heldOf(reward);
    name->setText(text(held.nameText));
    type->setText(text(kRewardQualityText));
    type->setVisible(reward.Type != ItemType::currency);
    type->setColor(kWhite);
    progress_->setVisible(true);
    numEnd_ = held.amount;
    numStart_ = std::max(0LL, held.amount - static_cast<long long>(reward.Num));
    isNew_ = false;
  }
  if (WidgetRef mark = card_->findChild("labelNew")) mark->setVisible(isNew_);
  shownNum_ = numStart_;
  refreshCardNum();
  const WidgetRef bar = progress_->getChildByName("progressLV");
  if (isCard_ && !isHero_) {
    bar->setPercent(need_ > 0 ? static_cast<float>(numStart_) * 100.0f / static_cast<float>(need_) : 100.0f);
  } else if (!isCard_) {
    bar->setPercent(100);
  }
  chestCounter_->setText(std::to_string(count_ - index_));
  chestCounter_->getParent()->setVisible(resultMode_);
}

void OpenBoxInfo::tick(float dt) {
  elapsed_ += dt;
  if (!landed_) {
    if (elapsed_ >= kLandingDelay) MoveEnd();
    return;
  }
  if (busy_ && isNew_ && elapsed_ >= kLandingDelay + kNewCardDelay) {
    card_->setScale(1.2f);
    busy_ = false;
  }
  if (!counting_ && elapsed_ >= kLandingDelay + kCounterDelay && shownNum_ < numEnd_) {
    counting_ = true;
    step_ = std::max(1LL, (numEnd_ - numStart_) / kCounterSteps);
    if (isCard_ && !isHero_ && need_ > 0) {
      progress_->getChildByName("progressLV")
          ->setPercent(static_cast<float>(numEnd_) * 100.0f / static_cast<float>(need_));
    }
  }
  if (counting_) {
    counterElapsed_ += dt;
    while (counterElapsed_ >= kCounterInterval && shownNum_ < numEnd_) {
      counterElapsed_ -= kCounterInterval;
      shownNum_ = std::min(numEnd_, shownNum_ + step_);
      refreshCardNum();
    }
  }
  if (!busy_ && (shownNum_ >= numEnd_)) stopTimer();
}

void OpenBoxInfo::MoveEnd() {
  landed_ = true;
  back_->setVisible(false);
  card_->setVisible(true);
  info_->getChildByName("labelCanUp")->setVisible(false);
  info_->setVisible(true);
  if (!isNew_) busy_ = false;
}

void OpenBoxInfo::refreshCardNum() {
  const WidgetRef label = progress_->getChildByName("labelNum");
  const WidgetRef full = progress_->getChildByName("iconFull");
  const WidgetRef upFull = progress_->getChildByName("iconUpFull");
  const WidgetRef tip = info_->getChildByName("labelCanUp");
  const bool levelled = isCard_ && !isHero_;
  const bool reached = levelled && shownNum_ >= need_;
  label->setText(levelled ? std::to_string(shownNum_) + "/" + std::to_string(need_) : std::to_string(shownNum_));
  full->setVisible(reached);
  upFull->setVisible(reached);
  tip->setVisible(reached && landed_);
}

void OpenBoxInfo::onPanelTouch(int eventType) {
  if (eventType != TouchEventType::ended || busy_ || !resultMode_ || !isShown()) return;
  ++index_;
  if (index_ > count_) {
    stopTimer();
    show(false);
    NativeCardManager::instance().clearNewCardRecord();
    if (std::function<void()> callback = std::exchange(endCallbackFunc, nullptr)) callback();
    return;
  }
  stopTimer();
  OpenBox(index_);
}

void OpenBoxInfo::stopTimer() {
  if (!timer_) return;
  Scheduler::instance().unschedule(*timer_);
  timer_.reset();
}
