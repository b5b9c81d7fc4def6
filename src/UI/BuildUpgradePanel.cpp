/*
 * Runs the building upgrade dialog: it shows what the next level of the selected building brings
 * and costs, starts or speeds up the upgrade, and handles the server's answers. A full refresh
 * writes the current level's values first and then lays requirements, unlocks, differences, price
 * and costs over them, so later steps deliberately replace titles, rows and textures set by
 * earlier ones. Between refreshes a timer keeps the remaining time and the diamond price current.
 * Touches lead to a confirmation pop-up, while the request methods send the actual messages and
 * hold back the home panel's experience refresh until an answer settles it. Nearly everything
 * depends on the selected building id, which may be unset.
 */
#include "src/UI/BuildUpgradePanel.h"

#include <algorithm>
#include <string>

#include "host/BuildManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "host/TimePriceManager.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/Logic/BuildingManager.h"
#include "src/Msg/AllMessages.h"
#include "src/Msg/ReadAnswer.h"
#include "src/TextFormat.h"
#include "src/Tools.h"
#include "src/UI/BuildingInfoPanel.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/IconManager.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainPanel.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kPath = "src/UI/BuildUpgradePanel";
CLIENT_MODULE(BuildUpgradePanel, kPath);

namespace ba = building_attributes;

// Both names are used twice, once to register the callback and once to define the global function
// behind it. The constants keep the two sides the same, as a differing name would leave the
// callback without a function.
constexpr const char* kNetCallback = "BuildUpgradePanel_NetCallback";
constexpr const char* kCellCallback = "BuildUpgradePanel_RefreshCell";

constexpr int kTitleText = 50317, kTitleLevelText = 50318, kTitleEndText = 50319;
constexpr int kMaxLevelText = 30088;
constexpr int kPlayerLevelText = 51109, kBuildingLevelText = 30071;
constexpr int kUnlockTitleText = 50062;
constexpr int kUpgradeCaption = 50071, kSpeedUpCaption = 50354;
// The first two textures tell idle from upgrading and are loaded by refreshUpgradeButtonState. The
// other two tell whether the costs can be paid and are loaded by showCosts, which comes later in a
// full refresh and so decides the look whenever a cost is shown.
constexpr const char* kIdleTexture = "new_ui/button/btn_2.png";
constexpr const char* kUpgradingTexture = "new_ui/button/btn_3.png";
constexpr const char* kAffordableTexture = "res/ui/new_ui/button/btn_4.png";
constexpr const char* kShortTexture = "res/ui/new_ui/button/btn_2.png";
constexpr Color kRed{255, 0, 0};
constexpr Color kWhite{255, 255, 255};

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

BuildManager& city() { return BuildManager::instance(); }

// An attribute the record doesn't have counts as 0, so a value that exists at only one of two
// levels still gives a usable difference.
long long firstOf(const StaticRecordPtr& record, int kind) { return ba::attributeOf(record, kind).value_or(0); }

int cardKindOf(int infoType) {
  switch (infoType) {
    case eUnlockInfoType_Soldier: return E_CardType_Soldier;
    case eUnlockInfoType_Skill: return E_CardType_Skill;
    case eUnlockInfoType_Building: return E_CardType_Build;
    default: return E_CardType_None;
  }
}

}  // namespace

BuildUpgradePanel& BuildUpgradePanel_getModule() {
  return ModuleTable::instance().access<BuildUpgradePanel>(kPath);
}

bool BuildUpgradePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BuildUpgradePanel", false);
  // Without the panel no widget is bound and no message handler is registered, so no answer can
  // arrive for a dialog that doesn't exist.
  if (!panel_) return false;
  WidgetRef root = panel_->getQZChildByName("panelBuildUp");
  title_ = root->getChildByName("labelTitle");
  icon_ = root->getChildByName("iconBuild");
  actionArea_ = root->getChildByName("panelDown");
  expLabel_ = actionArea_->getChildByName("labelLvUpExpNum");
  priceLabel_ = actionArea_->getChildByName("panelDiamond")->getChildByName("labelNum");
  upButton_ = actionArea_->getChildByName("btnUp");
  upCaption_ = upButton_->getChildByName("labelTabName");
  timeLabel_ = upButton_->getChildByName("labelTime");
  // The number of cost rows is taken from the layout: the search ends at the first missing number.
  // The rows must therefore be numbered without a gap, since with panelCost_1, 2 and 4 only the
  // first two would be found.
  for (int n = 1;; ++n) {
    WidgetRef row = actionArea_->findChild("panelCost_" + std::to_string(n));
    if (!row) break;
    costRows_.push_back({row, row->getChildByName("iconCost"), row->getChildByName("labelNum")});
  }
  rows_ = ba::collectRows(root->getChildByName("panelNotCardBuild"), true);
  haveCardPanel_ = root->getChildByName("panelHaveCardBuild");
  haveCardPanel_->setVisible(false);
  unlockPanel_ = root->getChildByName("panelUnlock");
  unlockPanel_->setVisible(false);
  unlockTitle_ = unlockPanel_->getChildByName("labelTitle");
  unlockList_ = unlockPanel_->getChildByName("listViewUnLock");
  unlockList_->registerRefreshCellCallback(kCellCallback);
  descriptionPanel_ = root->getChildByName("panelDec");
  descriptionPanel_->setVisible(false);
  description_ = descriptionPanel_->getChildByName("labelDec");
  NetWorker& net = NetWorker::instance();
  // All four answers go to one global function, and onReply tells them apart by message id.
  for (int id : {_MSG_RESP_BUILD_UPGRADE, _MSG_RESP_BUILD_UPGRADE_SPEEDUP, _MSG_RESP_BUILD_UPGRADE_IMM,
                 _MSG_RESP_BUILD_UPGRADE_COMPLETE}) {
    net.RegisterMsgHandler(id, kNetCallback);
  }
  return true;
}

void BuildUpgradePanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("BuildUpgradePanel_RefreshPanel", [] { BuildUpgradePanel_getModule().refreshPanel(); });
  g.define<void()>("BuildUpgradePanel_RefreshByShowFalse", [] {});
  g.define<void(float)>("BuildUpgradePanel_Update", [](float) { BuildUpgradePanel_getModule().refreshLeftTime(); });
  g.define<void(int)>(kCellCallback, [](int index) { BuildUpgradePanel_getModule().refreshCell(index); });
  g.define<void(WidgetRef, int)>("BuildUpgradePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BuildUpgradePanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    BuildUpgradePanel_getModule().netCallback(msgId, message);
  });
}

void BuildUpgradePanel::show(bool on) {
  // The row count is set back to the default of the building's kind before the panel appears,
  // because the dialog is reused and the previous building may have left a different number of
  // rows visible.
  if (on && buildingId) setAttributeLayoutVisible(ba::defaultRowCount(ba::kindOf(*buildingId)));
  panel_->show(on);
}

bool BuildUpgradePanel::isVisible() const { return panel_->isVisible(); }

void BuildUpgradePanel::close() { panel_->close(); }

// Kinds with one row per attribute call this again with their own count while they are being
// filled. It makes rows visible again, so a row that must stay hidden has to be hidden after this
// call.
void BuildUpgradePanel::setAttributeLayoutVisible(int n) {
  haveCardPanel_->setVisible(false);
  ba::setVisibleRows(rows_, n);
}

// The guide moves on only after the content has been filled in.
void BuildUpgradePanel::refreshPanel() {
  showUpgradeInfo();
  Guide_getModule().nextGuide(E_Guide_Step_MainUp, E_Guide_Sub_Step_MainUp_LvUpBtn);
}

int64_t BuildUpgradePanel::upgradeLeftTime() const {
  // With no building selected the result is 0, which the callers read as not upgrading.
  return buildingId ? city().getBuildingUpgradeLeftTime(*buildingId) : 0;
}

// --- The property view ---------------------------------------------------------------------

void BuildUpgradePanel::refreshBuildingProperty() {
  if (!buildingId) return;
  auto building = city().getBuilding(*buildingId);
  if (!building) return;
  // The old differences are cleared before the level record is checked, so they vanish even when
  // there is no record to show. showDifferences turns on the ones that apply.
  for (const ba::Row& row : rows_) row.difference->setVisible(false);
  StaticRecordPtr current = building->getBuildingLvlRecord();
  if (!current) return;
  const int id = *buildingId;
  const int kind = city().getBuildingType(id);
  const int level = city().getBuildingLevel(id);
  const std::string name = city().getBuildingName(id);
  ba::placePicture(icon_, id, kind, level);
  // The title names the level being upgraded to: a building at level 4 shows 5. For this one
  // language the number is formatted into a single text and the building's name is left out; the
  // others join the pieces around the name. showUpgradeInfo and showRequirements may replace this
  // title afterwards.
  if (GameHost::instance().getLanguage() == E_Language_Per) {
    title_->setText(formatText(text(kTitleText), level + 1));
  } else {
    title_->setText(text(kTitleText) + name + text(kTitleLevelText) + std::to_string(level + 1) +
                    text(kTitleEndText));
  }
  expLabel_->setText(std::to_string(current->getInt("playerExp")));
  fillCurrentRows(kind, current);
}

void BuildUpgradePanel::fillCurrentRows(int kind, const StaticRecordPtr& current) {
  // Rows are counted from 1 here, so row 1 is rows_[0]. A layout with fewer rows drops the surplus
  // values instead of writing past the end. Visibility isn't touched, which is how a value can be
  // written into a hidden row.
  auto fill = [&](int n, const std::string& name, long long value) {
    if (n > static_cast<int>(rows_.size())) return;
    rows_[static_cast<size_t>(n - 1)].name->setText(name);
    rows_[static_cast<size_t>(n - 1)].value->setText(std::to_string(value));
  };
  // Production is stored per minute and shown per hour, so a stored 5 reads 300. Capacities and
  // distances are shown as stored.
  const long long perHour = ba::kMinutesPerHour;
  switch (kind) {
    case BuildingType::goldMine:
      fill(1, text(30078), firstOf(current, E_Build_AtrType_ProduceGold_Max));
      fill(2, ba::perHourName(30079), firstOf(current, E_Build_AtrType_ProduceGold) * perHour);
      return;
    case BuildingType::stoneMine:
      fill(1, text(55057), firstOf(current, E_Build_AtrType_ProduceBlackWater_Max));
      fill(2, ba::perHourName(55058), firstOf(current, E_Build_AtrType_ProduceBlackWater) * perHour);
      return;
    case BuildingType::sawmill:
      fill(1, text(30080), firstOf(current, E_Build_AtrType_ProduceWood_Max));
      fill(2, ba::perHourName(30081), firstOf(current, E_Build_AtrType_ProduceWood) * perHour);
      return;
    case BuildingType::hippoEyes:
      fill(1, text(30101), firstOf(current, E_Build_AtrType_DetectDistance));
      fill(2, text(30102), firstOf(current, E_Build_AtrType_MaxProbeTimes));
      return;
    case BuildingType::goldWareHouse:
      fill(1, text(30082), firstOf(current, E_Build_AtrType_MaxGold));
      return;
    case BuildingType::woodWareHouse:
      fill(1, text(30083), firstOf(current, E_Build_AtrType_MaxWood));
      return;
    case BuildingType::church:
      fill(1, text(50020), firstOf(current, E_Build_AtrType_StatueEnergy_Max));
      return;
    case BuildingType::granary:
      fill(1, ba::perHourName(30148), firstOf(current, E_Build_AtrType_ProduceForage) * perHour);
      fill(2, "", firstOf(current, E_Build_AtrType_Forage_Max));  // kept hidden: one row shows
      return;
    default:
      break;
  }
  const bool perAttribute = ba::hasRowPerAttribute(kind);
  // Kinds that have neither fixed rows above nor a row per attribute leave here with their rows
  // untouched.
  if (!perAttribute && kind != BuildingType::explorerCamp) return;
  const auto attributes = ba::attributesOf(current);
  // The row count follows the record's attributes and is set before the loop, because the loop
  // hides single rows again.
  setAttributeLayoutVisible(static_cast<int>(attributes.size()));
  for (size_t i = 0; i < attributes.size() && i < rows_.size(); ++i) {
    const ba::Attribute& attribute = attributes[i];
    const ba::Row& row = rows_[i];
    if (!perAttribute) {  // the explorer camp names only its capacity
      if (attribute.resourceType == E_Build_AtrType_Pioneer_Max) {
        row.name->setText(text(30146));
        row.value->setText(std::to_string(attribute.nums));
      }
      continue;
    }
    const auto named = ba::namedAttribute(kind, attribute.resourceType);
    if (named) row.name->setText(text(named->nameText));
    row.value->setText(std::to_string(attribute.nums));
    // Hiding only the row keeps the positions aligned: attribute i always belongs to row i,
    // whether the row is seen or not.
    if (named && named->hidden) row.row->setVisible(false);
  }
}

// --- The whole refresh ---------------------------------------------------------------------

void BuildUpgradePanel::showUpgradeInfo() {
  if (!buildingId) return;
  if (!ba::isBuilt(*buildingId)) {
    showNotBuilt();
    return;
  }
  // This must come first: it writes the normal title and the current values that the following
  // steps overwrite where the maximum level, a missing requirement or a next level calls for it.
  refreshBuildingProperty();
  const int id = *buildingId;
  const int kind = city().getBuildingType(id);
  const int level = city().getBuildingLevel(id);
  StaticDataManager& statics = StaticDataManager::instance();
  // The record of the current level holds what leaving that level takes: at level 3 it gives the
  // time, costs and limits for reaching level 4. The next level's record is needed only for the
  // differences and to learn whether there is a next level at all.
  StaticRecordPtr current = statics.getBuildLvlInfo(kind, level);
  if (!current) return;
  StaticRecordPtr next = statics.getBuildLvlInfo(kind, level + 1);
  if (!next) title_->setText(text(kMaxLevelText));
  showRequirements(current, next == nullptr, city().getBuildingName(id));
  showUnlocks(kind);
  if (next) showDifferences(kind, current, next);
  // This has to stay before showCosts. The other way round, the idle or upgrading texture would
  // cover the one that tells whether the costs can be paid.
  refreshUpgradeButtonState();
  showInstantPrice();
  // This is the full duration. While an upgrade runs, the next refreshLeftTime replaces it with
  // the time left.
  timeLabel_->setText(NativeTools::instance().converTimeToString(current->getInt("time")));
  showCosts(current);
}

// A building not built yet is built by its activation, not upgraded: it shows its kind's first
// level, as the information dialog does, under its plain name and without the upgrade action.
void BuildUpgradePanel::showNotBuilt() {
  const int id = *buildingId;
  const int kind = ba::kindOf(id);
  for (const ba::Row& row : rows_) row.difference->setVisible(false);
  ba::placePicture(icon_, id, kind, 1);
  title_->setText(ba::nameOf(id));
  // showRequirements makes this area visible again once a built building that meets its
  // requirements is shown.
  actionArea_->setVisible(false);
  descriptionPanel_->setVisible(false);
  unlockPanel_->setVisible(false);
  unlockTitle_->setVisible(false);
  if (StaticRecordPtr first = StaticDataManager::instance().getBuildLvlInfo(kind, 1)) {
    // Only the current values are filled in. The differences stay hidden, since there is no level
    // to compare with yet.
    fillCurrentRows(kind, first);
  } else {
    setAttributeLayoutVisible(0);
  }
}

// Decides between the action area and a description of what is missing. The action area shows only
// when there is a next level, the player's level is high enough and no other building is lacking.
// At the maximum level both stay hidden, and the title set by showUpgradeInfo carries the message.
void BuildUpgradePanel::showRequirements(const StaticRecordPtr& current, bool maxLevel, const std::string& name) {
  descriptionPanel_->setVisible(false);
  const Limit limit = isOtherBuildingLimited(*current);
  const long long playerLevel = current->getInt("playerLvl");
  const bool levelMet = playerLevel <= NativePlayer::instance().getPlayerLevel();
  if (limit.met && !maxLevel && levelMet) {
    actionArea_->setVisible(true);
    return;
  }
  std::string description;
  // The line break leaves room for the building requirement, so both reasons can stand in one
  // label when both apply.
  if (!levelMet) description = formatText(text(kPlayerLevelText), playerLevel) + "\n";
  if (!maxLevel) {
    descriptionPanel_->setVisible(true);
    if (!limit.met) {
      // The upgrade title promises the next level, so it gives way to the plain name while another
      // building blocks the upgrade.
      title_->setText(name);
      description += formatText(text(kBuildingLevelText), city().getBuildingNameByType(limit.type), limit.level);
    }
  }
  description_->setText(description);
  actionArea_->setVisible(false);
}

void BuildUpgradePanel::showUnlocks(int kind) {
  unlockTitle_->setText(text(kUnlockTitleText));
  auto building = city().getBuilding(*buildingId);
  // Only the camp is asked for its unlocks. Every other kind gets an empty list, which hides the
  // unlock panel that a camp shown earlier may have left open.
  const auto unlocks = kind == BuildingType::camp && building ? building->getUnlockInfo()
                                                              : std::vector<BuildingUnlockInfo>{};
  const bool any = !unlocks.empty();
  unlockPanel_->setVisible(any);
  unlockTitle_->setVisible(any);
  // Only the count is given to the list. refreshCell reads the unlocks again from the building, so
  // both must use the same source in the same order.
  if (any) unlockList_->setCellNums(static_cast<int>(unlocks.size()));
}

void BuildUpgradePanel::showDifference(int n, long long difference) {
  if (n > static_cast<int>(rows_.size())) return;
  const WidgetRef& label = rows_[static_cast<size_t>(n - 1)].difference;
  label->setVisible(true);
  // An unchanged value shows an empty label rather than a zero. The text is still written, because
  // the label may hold the number of another building.
  if (difference == 0) {
    label->setText("");
  } else {
    Tools_getModule().setTextNum(label, difference);
  }
}

void BuildUpgradePanel::showDifferences(int kind, const StaticRecordPtr& current, const StaticRecordPtr& next) {
  // Next minus current, with the factor applied to the difference: gold per minute rising from 5
  // to 7 shows 120 per hour. The factor must match the one in fillCurrentRows, or the value and
  // its difference would be in different units.
  auto change = [&](int attributeKind, long long factor = 1) {
    return (firstOf(next, attributeKind) - firstOf(current, attributeKind)) * factor;
  };
  const long long perHour = ba::kMinutesPerHour;
  switch (kind) {
    case BuildingType::goldMine:
      showDifference(1, change(E_Build_AtrType_ProduceGold_Max));
      showDifference(2, change(E_Build_AtrType_ProduceGold, perHour));
      return;
    case BuildingType::stoneMine:
      showDifference(1, change(E_Build_AtrType_ProduceBlackWater_Max));
      showDifference(2, change(E_Build_AtrType_ProduceBlackWater, perHour));
      return;
    case BuildingType::sawmill:
      showDifference(1, change(E_Build_AtrType_ProduceWood_Max));
      showDifference(2, change(E_Build_AtrType_ProduceWood, perHour));
      return;
    case BuildingType::hippoEyes:
      showDifference(1, change(E_Build_AtrType_DetectDistance));
      showDifference(2, change(E_Build_AtrType_MaxProbeTimes));
      return;
    case BuildingType::goldWareHouse:
      showDifference(1, change(E_Build_AtrType_MaxGold));
      return;
    case BuildingType::woodWareHouse:
      showDifference(1, change(E_Build_AtrType_MaxWood));
      return;
    case BuildingType::church:
      showDifference(1, change(E_Build_AtrType_StatueEnergy_Max));
      return;
    case BuildingType::granary:
      showDifference(1, change(E_Build_AtrType_ProduceForage, perHour));
      showDifference(2, change(E_Build_AtrType_Forage_Max));
      return;
    case BuildingType::explorerCamp:
      showDifference(1, change(E_Build_AtrType_Pioneer_Max));
      return;
    default:
      break;
  }
  if (ba::hasRowPerAttribute(kind)) fillNextLevelRows(kind, current, next);
}

// Goes through the next level's attributes instead of the current ones, so an attribute that first
// appears at the next level gets a row as well: its value reads 0 and its difference is the whole
// new amount. This replaces what fillCurrentRows wrote for these kinds.
void BuildUpgradePanel::fillNextLevelRows(int kind, const StaticRecordPtr& current, const StaticRecordPtr& next) {
  const auto attributes = ba::attributesOf(next);
  setAttributeLayoutVisible(static_cast<int>(attributes.size()));
  for (size_t i = 0; i < attributes.size() && i < rows_.size(); ++i) {
    const ba::Attribute& attribute = attributes[i];
    const ba::Row& row = rows_[i];
    const auto named = ba::namedAttribute(kind, attribute.resourceType);
    const long long now = firstOf(current, attribute.resourceType);
    if (named) row.name->setText(text(named->nameText));
    // Some attributes are capacities that also show how much is in stock. With 40 in stock, 100
    // now and 150 at the next level, the row reads 40/100 with a difference of 50; without a stock
    // it reads 100.
    const bool withStock = named && named->upgradeStock != ba::Stock::none;
    row.value->setText(withStock ? std::to_string(ba::stockOf(named->upgradeStock)) + "/" + std::to_string(now)
                                 : std::to_string(now));
    showDifference(static_cast<int>(i) + 1, attribute.nums - now);
    if (named && named->hidden) row.row->setVisible(false);
  }
}

// --- Price, time and costs -----------------------------------------------------------------

int BuildUpgradePanel::getInstantFinishPrice(int buildingId) {
  // Gives the diamond price of finishing at once, or 0 when the building or its level record is
  // missing. The label, the check before paying and the timer all use this one calculation, so the
  // price shown is the price checked.
  auto building = city().getBuilding(buildingId);
  StaticRecordPtr record = building ? building->getBuildingLvlRecord() : nullptr;
  if (!record) return 0;
  TimePriceManager& prices = TimePriceManager::instance();
  const int64_t fullTime = record->getInt("time");
  const int64_t left = city().getBuildingUpgradeLeftTime(buildingId);
  // While an upgrade runs only the remaining time is priced, as the resources were asked for at
  // its start. The time left is capped by the full duration: 700 seconds left of a 600-second
  // upgrade are priced as 600.
  if (left > 0) return prices.CalcTime_Credit(std::min(left, fullTime));
  // When nothing is running, the price covers the full time plus the gold and wood the upgrade
  // would have cost, each converted to diamonds. Other kinds of cost add nothing to it.
  int price = prices.CalcTime_Credit(fullTime);
  auto costs = record->getList("vecConsume");
  for (int i = 0; costs && i < costs->getSize(); ++i) {
    StaticRecordPtr cost = costs->at(i);
    if (!cost) continue;
    const int amount = static_cast<int>(cost->getInt("nums"));
    switch (cost->getInt("resourceType")) {
      case E_CostType_Gold: price += prices.CalcTime_CreditByGold(amount); break;
      case E_CostType_Wood: price += prices.CalcTime_CreditByWood(amount); break;
      default: break;
    }
  }
  return price;
}

void BuildUpgradePanel::showInstantPrice() {
  const int price = getInstantFinishPrice(*buildingId);
  priceLabel_->setText(std::to_string(price));
  // The price turns red only when the player has fewer diamonds than needed; an exact match stays
  // white, in line with canPayInstantFinish.
  priceLabel_->setColor(NativePlayer::instance().getCredit() < price ? kRed : kWhite);
}

void BuildUpgradePanel::showCosts(const StaticRecordPtr& current) {
  // The rows are reset first because they are shared by all buildings, and the next one may need
  // fewer of them.
  for (const CostRow& row : costRows_) {
    row.label->setText("0");
    row.label->setColor(kWhite);
    row.row->setVisible(false);
  }
  auto costs = current->getList("vecConsume");
  // Costs beyond the rows of the layout are not shown and don't count towards the button's
  // texture.
  const int count = costs ? std::min(costs->getSize(), static_cast<int>(costRows_.size())) : 0;
  bool anyShown = false, allAffordable = true;
  NativePlayer& player = NativePlayer::instance();
  for (int i = 0; i < count; ++i) {
    StaticRecordPtr cost = costs->at(i);
    if (!cost) continue;
    const CostRow& row = costRows_[static_cast<size_t>(i)];
    const int type = static_cast<int>(cost->getInt("resourceType"));
    const int subType = static_cast<int>(cost->getInt("subType"));
    const int amount = static_cast<int>(cost->getInt("nums"));
    row.row->setVisible(true);
    IconManager_getModule().createIcon(type, subType, 0, row.icon, iconSizeType::small);
    row.label->setText(std::to_string(amount));
    // Zero or more from the player's check means the cost can be paid. A single cost that falls
    // short colours its own label red and switches the button to the other texture.
    const bool affordable = player.isCostInfoEnough(type, subType, amount) >= 0;
    row.label->setColor(affordable ? kWhite : kRed);
    anyShown = true;
    allAffordable = allAffordable && affordable;
  }
  // Without a visible cost the texture chosen by refreshUpgradeButtonState stays.
  if (anyShown) upButton_->loadTextureNormal(allAffordable ? kAffordableTexture : kShortTexture);
}

void BuildUpgradePanel::refreshUpgradeButtonState() {
  if (!buildingId) return;
  // The same button starts an upgrade or speeds up a running one; upgradeBuilding makes the same
  // distinction when it is pressed.
  const bool idle = upgradeLeftTime() <= 0;
  upButton_->loadTextureNormal(idle ? kIdleTexture : kUpgradingTexture);
  upCaption_->setText(text(idle ? kUpgradeCaption : kSpeedUpCaption));
}

void BuildUpgradePanel::refreshLeftTime() {
  if (!buildingId) return;
  const int64_t left = upgradeLeftTime();
  // With nothing running, the full duration written by showUpgradeInfo has to remain in the label.
  if (left <= 0) return;
  // The flag keeps the caption and texture from being loaded on every tick. The price and the time
  // are renewed each time, since both depend on the time left.
  if (!buttonStateSet_) refreshUpgradeButtonState();
  showInstantPrice();
  timeLabel_->setText(NativeTools::instance().converTimeToString(left));
  buttonStateSet_ = true;
}

// --- Unlock cells and touches --------------------------------------------------------------

void BuildUpgradePanel::refreshCell(int index) {
  if (!buildingId) return;
  WidgetRef cell = unlockList_->getCell(index);
  auto building = city().getBuilding(*buildingId);
  if (!cell || !building) return;
  WidgetRef button = cell->getChildByName("unLockButton");
  button->setBtnBounced(false);
  if (city().getBuildingType(*buildingId) != BuildingType::camp) return;
  const auto unlocks = building->getUnlockInfo();
  // The unlocks are read afresh for each cell, so the index is checked against the present list
  // and not against the count given to the list earlier.
  if (index < 0 || index >= static_cast<int>(unlocks.size())) return;
  const BuildingUnlockInfo& unlock = unlocks[static_cast<size_t>(index)];
  const int kind = cardKindOf(unlock.infoType);
  CardInfoRefresh_getModule().refreshCardInfo(kind, unlock.id, button, false, 1, 0, 0);
  button->getChildByName("frameBtnBG")->setVisible(true);
  // The tag packs the card into one number that touchCallback takes apart again: id 12 with kind 2
  // becomes 12002. The kind has to stay below 1000 for this to work.
  button->setTag(unlock.id * 1000 + kind);
}

void BuildUpgradePanel::touchCallback(const WidgetRef& widget, int eventType) {
  // Only the end of a touch counts, so one press acts once.
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "btnUp") {
    if (!buildingId || !ba::isBuilt(*buildingId)) return;
    upgradeBuilding();
    GuideManager_getModule().noticeGuideFinish(E_Guide_Step_MainUp);
  } else if (name == "btnUpDiamond") {
    upgradeBuildingIMM();
  } else if (name == "closeButton") {
    show(false);
  } else if (name == "unLockButton") {
    // A tag of 0 means the button carries no card, so there is nothing to open.
    if (widget->getTag() == 0) return;
    const auto card = CardManager::getCardTypeAndId(widget->getTag());
    SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
    detail.setCardTypeAndId(card.kind, card.id);
    detail.showSoldierVideoInfo(1);
  } else if (name == "equipButton_1") {
    // Only the main city's card container offers this; the dialog keeps that container hidden.
    if (!buildingId || city().getBuildingType(*buildingId) != BuildingType::mainCity) return;
    BuildingInfoPanel& info = BuildingInfoPanel_getModule();
    info.setBuildingId(widget->getTag());
    info.show(true);
  }
}

// --- Requests ------------------------------------------------------------------------------

void BuildUpgradePanel::upgradeBuilding() {
  if (!buildingId || !ba::isBuilt(*buildingId)) return;
  // Nothing is sent from here, only the pop-up is opened. For a running upgrade it offers the
  // instant finish, so the diamonds are checked first; for an idle building no diamonds are needed
  // and the check is skipped.
  const bool upgrading = upgradeLeftTime() > 0;
  if (upgrading && !canPayInstantFinish()) return;
  PopupWindowPanel_getModule().showByUpgradeType(UpgradeType::buildingLvlUp, *buildingId, upgrading);
}

void BuildUpgradePanel::upgradeBuildingIMM() {
  if (!buildingId || !ba::isBuilt(*buildingId) || !canPayInstantFinish()) return;
  PopupWindowPanel_getModule().showByUpgradeType(UpgradeType::buildingLvlUp, *buildingId, true);
}

bool BuildUpgradePanel::canPayInstantFinish() const {
  // An instant finish costs diamonds only, so a price above the player's diamonds is refused
  // here, as a diamond cost is, instead of sending a request the server must refuse.
  if (NativePlayer::instance().getCredit() >= getInstantFinishPrice(*buildingId)) return true;
  PopupWindowPanel_getModule().diamondIsNotEnough();
  return false;
}

// Works out which costs of the next upgrade the player lacks and also keeps the result in the
// module. An empty optional means that nothing could be worked out, for want of a building or a
// level record, which differs from a table saying that nothing is lacking.
std::optional<LackTable> BuildUpgradePanel::getUpgradeLackResource() {
  if (!buildingId || !city().getBuilding(*buildingId)) return std::nullopt;
  const int id = *buildingId;
  StaticRecordPtr current = StaticDataManager::instance().getBuildLvlInfo(city().getBuildingType(id),
                                                                          city().getBuildingLevel(id));
  if (!current) return std::nullopt;
  lackUpgradeResourcesTable = lackOf(readCostList(current, "vecConsume"));
  return lackUpgradeResourcesTable;
}

void BuildUpgradePanel::requestUpgrade(int id) {
  BuildManager& buildings = city();
  const int first = buildings.getMinLeftTimeBuildingId();
  // When every farmer is busy, the upgrade with the least time left is sped up before the new one
  // is requested. With two farmers and two upgrades running this happens; with one running it
  // doesn't. An id of 0 means there is no upgrade to speed up. The order matters, as the new
  // upgrade needs the farmer this frees.
  if (buildings.getUpgradingNums() >= buildings.getFarmers() && first != 0) requestUpgradeSpeedUp(first);
  // The experience refresh is held before the request goes out, so that a refusal, which lets it
  // go again, can't come first.
  MainHomePanel_getModule().isRefreshExp(false);
  buildings.requestUpgrade(id);
  show(false);
}

void BuildUpgradePanel::requestUpgradeSpeedUp(int id) {
  MainHomePanel_getModule().isRefreshExp(false);
  city().requestUpgradeSpeedUp(id);
}

void BuildUpgradePanel::requestUpgradeIMM(int id) {
  MainHomePanel_getModule().isRefreshExp(false);
  city().requestUpgradeBuildingImm(id);
}

BuildUpgradePanel::Limit BuildUpgradePanel::isOtherBuildingLimited(const StaticRecord& levelRecord) {
  auto limits = levelRecord.getList("vecLimit");
  if (!limits) return {};
  for (int i = 0; i < limits->getSize(); ++i) {
    StaticRecordPtr limit = limits->at(i);
    if (!limit) continue;
    const int type = static_cast<int>(limit->getInt("id"));
    const int level = static_cast<int>(limit->getInt("buildingLevel"));
    // Compares with the highest level among the buildings of that type, so one good building is
    // enough: a limit of 5 is met by a level 5 and missed by a level 4. The first limit missed is
    // returned, so the player sees one at a time.
    if (level > city().getMaxBuildingLevelByType(type)) return {false, type, level};
  }
  return {};
}

// --- Answers -------------------------------------------------------------------------------

void BuildUpgradePanel::completed(int id, bool showMenu) {
  buttonStateSet_ = true;
  completeBuildId_ = id;
  // The instant finish passes false here and leaves the building's buttons as they are.
  if (showMenu) MainPanel_getModule().showButtons(id);
}

void BuildUpgradePanel::onUpgradeReply(const Message& message) {
  auto reply = msg::read_answer<Msg_Resp_BuildUpgrade>(message, kNetCallback);
  if (!reply) return;
  // Success only means that the upgrade has started. Nothing is completed yet, so the experience
  // refresh stays held and the buttons are shown for the building's new state.
  if (reply->Ret == 0) {
    MainPanel_getModule().showButtons(static_cast<int>(reply->ID));
  } else {
    // A refused upgrade raises no experience: the held refresh is let go.
    MainHomePanel_getModule().isRefreshExp(true);
  }
}

void BuildUpgradePanel::netCallback(int msgId, const Message& message) {
  // onReply returns early in several cases. Keeping it separate makes sure that the call below
  // still runs for each of these answers.
  onReply(msgId, message);
  // The building record mirror follows these answers while it is loaded; it binds none of them.
  BuildingManager_receiveUpgradeReply(msgId, message);
}

void BuildUpgradePanel::onReply(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_BUILD_UPGRADE) {
    onUpgradeReply(message);
    return;
  }
  // The other answers finish an upgrade: on success the next city tick celebrates it, on a
  // failure the held experience refresh is let go; the tick runs at once either way.
  bool done = false;
  if (msgId == _MSG_RESP_BUILD_UPGRADE_SPEEDUP) {
    const auto* reply = message.as<MSG_RESP_BUILD_UPGRADE_SPEEDUP>();
    if (!reply) {
      GameHost::instance().cclog("BuildUpgradePanel: short speed-up answer ignored");
      return;
    }
    // The answers report success in different ways: the speed-up by a Ret of 0, the two others by
    // an ID that isn't 0.
    done = reply->Ret == 0;
    if (done) completed(static_cast<int>(reply->ID), true);
  } else if (msgId == _MSG_RESP_BUILD_UPGRADE_IMM) {
    const auto* reply = message.as<MSG_RESP_BUILD_UPGRADE_IMM>();
    if (!reply) {
      GameHost::instance().cclog("BuildUpgradePanel: short instant upgrade answer ignored");
      return;
    }
    done = reply->ID != 0;
    if (done) completed(static_cast<int>(reply->ID), false);
  } else if (msgId == _MSG_RESP_BUILD_UPGRADE_COMPLETE) {
    const auto* reply = message.as<MSG_RESP_BUILD_UPGRADE_COMPLETE>();
    if (!reply) {
      GameHost::instance().cclog("BuildUpgradePanel: short upgrade complete answer ignored");
      return;
    }
    done = reply->ID != 0;
    if (done) completed(static_cast<int>(reply->ID), true);
  } else {
    // Any other message leaves without touching the experience refresh or running the tick.
    return;
  }
  if (!done) MainHomePanel_getModule().isRefreshExp(true);
  MainPanel_getModule().update(1);
}
