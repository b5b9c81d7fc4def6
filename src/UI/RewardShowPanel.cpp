/*
 * Shows a list of rewards as a row of cards in a popup. setReward turns both record shapes into
 * one table and sizes the list, whose cells are then painted by index through a callback
 * registered by name. Each painted button carries its reward's type and id in its tag, and
 * touchCallback reads the reward back from there, not from the table.
 */
#include "src/UI/RewardShowPanel.h"

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kPath = "src/UI/RewardShowPanel";
CLIENT_MODULE(RewardShowPanel, kPath);

constexpr const char* kCellCallback = "RewardShowPanel_RefreshRewardCell";
constexpr int kDefaultTitleText = 50341;
constexpr int kCardDetailLevel = 1;
constexpr float kScrollingWidthTrim = 20;
// The card reward's picture lies behind its frame; any other reward's frame behind its icon.
constexpr int kBehind = 0, kInFront = 1;

RewardShowPanel& self() { return ModuleTable::instance().record<RewardShowPanel>(kPath); }

RewardShowPanel::Reward rewardOf(const RewardShowPanel::Record& record) {
  // A record that is not the wire shape must be a ResourceCost, the variant's only other
  // alternative, so the std::get below cannot throw for a record holding a value.
  if (const auto* wire = std::get_if<T_RewardInfo>(&record)) return {wire->Type, wire->BaseID, wire->Num};
  const auto& entry = std::get<ResourceCost>(record);
  return {entry.resourceType, entry.subType, entry.nums};
}

}  // namespace

RewardShowPanel& RewardShowPanel_getModule() { return ModuleTable::instance().access<RewardShowPanel>(kPath); }

bool RewardShowPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("RewardShowPanel", false);
  const WidgetRef background = panel_->getQZChildByName("BGPanel");
  title_ = background->getChildByName("titleText");
  list_ = background->getChildByName("rewardListView");
  list_->registerRefreshCellCallback(kCellCallback);
  // The size of the list's template item is the unit for the width worked out in setReward.
  itemSize_ = list_->getChildByName("Panel_1")->getContentSize();
  return true;
}

void RewardShowPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("RewardShowPanel_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(int)>(kCellCallback, [](int index) { self().refreshRewardCell(index); });
  g.define<void(WidgetRef, int)>("RewardShowPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    RewardShowPanel_getModule().touchCallback(widget, eventType);
  });
}

void RewardShowPanel::setReward(const std::vector<Record>& records) {
  // The table is refilled before setCellNums, because refreshRewardCell reads it by index.
  rewardDataTable.clear();
  for (const Record& record : records) rewardDataTable.push_back(rewardOf(record));
  const int count = static_cast<int>(rewardDataTable.size());
  if (count == 0) {
    list_->setVisible(false);
    return;
  }
  // Up to five rewards the list is exactly as wide as its items; beyond that it stays at five
  // items less the trim and scrolls. With items 100 wide, 3 rewards give 300, 5 give 500 and 8
  // give 480.
  const float width = count <= kRowItems ? itemSize_.width * static_cast<float>(count)
                                         : itemSize_.width * kRowItems - kScrollingWidthTrim;
  list_->setContentSize({width, list_->getContentSize().height});
  list_->setCellNums(count);
  list_->setVisible(true);
}

void RewardShowPanel::show(bool visible) { panel_->show(visible); }
void RewardShowPanel::close() { panel_->close(); }

void RewardShowPanel::refreshPanel() {
  title_->setText(customTitle_ ? *customTitle_ : MapResumeManager::instance().getContent(kDefaultTitleText));
  // A custom title serves one refresh; the next one falls back to the default text unless
  // setTitleText is called again.
  customTitle_.reset();
}

void RewardShowPanel::refreshRewardCell(int index) {
  const WidgetRef cell = list_->getCell(index);
  // A cell index may lie outside the present table, so it is checked before the lookup.
  if (!cell || index < 0 || index >= static_cast<int>(rewardDataTable.size())) return;
  const Reward& reward = rewardDataTable[static_cast<size_t>(index)];
  const WidgetRef button = cell->getChildByName("cardButton");
  const int cardKind = cardKindOfReward(reward.type);
  const bool isCard = cardKind != E_CardType_None;
  // Both orders are set on every refresh, so a reused cell cannot keep the layering of another
  // reward.
  button->getChildByName("iconCard")->setLocalZOrder(isCard ? kBehind : kInFront);
  button->getChildByName("frameBtnBG")->setLocalZOrder(isCard ? kInFront : kBehind);
  button->setTag(static_cast<int>(rewardTag(reward.type, reward.id)));
  CardInfoRefresh_getModule().refreshCardInfo(cardKind, reward.id, button, false, kCardDetailLevel, reward.count, 0,
                                              reward.type);
}

void RewardShowPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "confimButton") {
    show(false);
  } else if (name == "cardButton") {
    const RewardTag tag = splitRewardTag(widget->getTag());
    const int cardKind = cardKindOfReward(tag.type);
    // Rewards that are no cards have no detail view, so a tap on them does nothing.
    if (cardKind == E_CardType_None) return;
    const CardId card = CardManager::getCardTypeAndId(cardKey(cardKind, tag.id));
    SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
    detail.setCardTypeAndId(card.kind, card.id);
    detail.showSoldierVideoInfo(kCardDetailLevel);
  }
}
