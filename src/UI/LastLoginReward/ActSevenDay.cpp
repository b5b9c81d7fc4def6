/*
 * Draws the reward list that the sign-in model holds and sends the player's claims back to it.
 * Opening subscribes to the model's two answers and requests the list; an answer resizes or
 * redraws the list view, whose cell callback then fills four day buttons per row. Each button
 * carries its day number as its tag, and a touch reads it back from there. Days count from 1 on
 * the screen but from 0 in the model and the player data, so both calls that cross over subtract
 * 1.
 */
#include "src/UI/LastLoginReward/ActSevenDay.h"

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kPath = "src/UI/LastLoginReward/ActSevenDay";
CLIENT_MODULE(ActSevenDay, kPath);

constexpr const char* kCellCallback = "ActSevenDay_RefreshCell";
constexpr const char* kNetCallback = "ActSevenDay_NetCallback";
constexpr const char* kDayPrefix = "btnDay_";
constexpr int kDaysPerRow = ActSevenDay::kDaysPerRow;
constexpr int kRunText = 50442, kDayTitleText = 50445;
constexpr const char* kClaimableFrame = "res/ui/new_ui/frame/9_common_frame12.png";
constexpr const char* kPlainFrame = "res/ui/new_ui/frame/9_frame_plate.png";

ActSevenDay& self() { return ModuleTable::instance().record<ActSevenDay>(kPath); }

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

// The first reward of login day `day` (from 1); none beyond the list or for an empty day group.
const T_RewardInfo* dayReward(int day) {
  const auto& days = LastLoginRewardMng_getModule().getLastsLoginRewardInfos();
  if (day < 1 || static_cast<size_t>(day) > days.size()) return nullptr;
  const auto& rewards = days[static_cast<size_t>(day - 1)];
  return rewards.empty() ? nullptr : &rewards.front();
}

// Rounds up, so a partly filled last row still counts: 7 days give (7 + 3) / 4 = 2 rows, 8 days
// also 2, and an empty list 0.
int rows() { return (LastLoginRewardMng_getModule().getLastsLoginRewardInfosNum() + kDaysPerRow - 1) / kDaysPerRow; }

}  // namespace

ActSevenDay& ActSevenDay_getModule() { return ModuleTable::instance().access<ActSevenDay>(kPath); }

bool ActSevenDay::initialise() {
  panel_ = PanelsManager::instance().createPanel("ActSevenDay", false);
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("panelSevenDay.listViewItem");
  timesLabel_ = panel_->getQZChildByName("panelSevenDay.labelTimes");
  list_->registerRefreshCellCallback(kCellCallback);
  list_->setCellNums(rows());
  return true;
}

void ActSevenDay::defineGlobals() {
  auto& g = globals();
  g.define<void()>("ActSevenDay_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(int)>(kCellCallback, [](int row) { self().refreshCell(row); });
  g.define<void(WidgetRef, int)>("ActSevenDay_TouchCallback", [](WidgetRef widget, int eventType) {
    ActSevenDay_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    ActSevenDay_getModule().netCallback(msgId, message);
  });
}

// Switches both answers together, so show and close cannot leave one of them registered.
void ActSevenDay::receiveAnswers(bool receive) const {
  LastLoginRewardMng& model = LastLoginRewardMng_getModule();
  for (int id : {_MSG_RESP_LASTSLOGIN_REWARD_INFO, _MSG_RESP_LASTSLOGIN_REWARD_RECEIVE}) {
    if (receive) {
      model.passOnAnswers(id, kNetCallback);
    } else {
      model.stopPassingOnAnswers(id, kNetCallback);
    }
  }
}

// Opening shows the list last received at once and asks for it anew.
void ActSevenDay::show(bool visible) {
  // Comes before the request below, so the callback is already registered when the answer arrives.
  receiveAnswers(visible);
  if (visible) {
    list_->setCellNums(rows());
    LastLoginRewardMng_getModule().requestLastsLoginRewardInfo();
  }
  panel_->show(visible);
}

void ActSevenDay::close() {
  receiveAnswers(false);
  panel_->close();
}

void ActSevenDay::refreshPanel() {
  timesLabel_->setText(formatText(text(kRunText), NativePlayer::instance().getContinuousLoginDays()));
}

void ActSevenDay::refreshCell(int row) {
  const WidgetRef cell = list_->getCell(row);
  // The list may have no cell for this row, in which case there is nothing to fill.
  if (!cell) return;
  for (int button = 1; button <= kDaysPerRow; ++button) refreshDay(cell, button, row);
}

void ActSevenDay::refreshDay(const WidgetRef& cell, int button, int row) {
  // Rows count from 0 and buttons from 1, so button 3 of row 1 is day 1 * 4 + 3 = 7.
  const int day = row * kDaysPerRow + button;
  const WidgetRef dayButton = cell->getChildByName(kDayPrefix + std::to_string(button));
  dayButton->setTag(day);
  const T_RewardInfo* reward = dayReward(day);
  // Also hides the spare buttons of the last row: with 7 days, button 4 of row 1 would be day 8,
  // which has no reward.
  if (!reward || reward->Type == 0 || reward->Num == 0) {
    dayButton->setVisible(false);
    return;
  }
  // Needed because the same button may have been hidden by an earlier refresh.
  dayButton->setVisible(true);
  const WidgetRef rewardButton = dayButton->getChildByName("btnCard");
  rewardButton->setTag(day);
  CardInfoRefresh_getModule().refreshCardInfo(0, reward->BaseID, rewardButton, true, 0, reward->Num, 0, reward->Type);
  const bool card = cardKindOfReward(reward->Type) != E_CardType_None;
  // The higher order is drawn on top: a card lies under its frame, while any other reward's icon
  // lies over it.
  rewardButton->getChildByName("frameBtnBG")->setLocalZOrder(card ? 2 : 1);
  rewardButton->getChildByName("iconCard")->setLocalZOrder(card ? 1 : 2);
  dayButton->getChildByName("labelTitle")->setText(formatText(text(kDayTitleText), day));

  NativePlayer& player = NativePlayer::instance();
  const bool taken = player.isContinuousLoginRewardReceive(day - 1);
  const bool reached = day <= player.getContinuousLoginDays();
  dayButton->getChildByName("labelHaveGet")->setVisible(taken);
  dayButton->getChildByName("panelBlack")->setVisible(taken);
  // With a run of 3 days and day 1 taken, days 2 and 3 are claimable and day 4 onwards is not yet
  // reached.
  const bool claimable = !taken && reached;
  dayButton->loadTexture(claimable ? kClaimableFrame : kPlainFrame);
  dayButton->setTouchEnabled(claimable);
  // At most one of the two buttons takes touches: the day button claims, the card button inspects
  // a day still to come, and a taken day reacts to neither.
  rewardButton->setTouchEnabled(!taken && !reached);
}

void ActSevenDay::showRewardDetail(int day) const {
  const T_RewardInfo* reward = dayReward(day);
  if (!reward || reward->Type == 0 || reward->BaseID == 0) return;
  const int kind = cardKindOfReward(reward->Type);
  // Heroes and rewards that are not cards have no detail view here, so touching them does nothing.
  if (kind == E_CardType_None || kind == E_CardType_Hero) return;
  SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
  detail.setCardTypeAndId(kind, reward->BaseID);
  detail.showSoldierVideoInfo(1);
}

void ActSevenDay::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnCard") {
    showRewardDetail(widget->getTag());
  } else if (name.starts_with(kDayPrefix)) {
    // The tag holds the day from 1, the model's request takes an index from 0: day 5 is sent as 4.
    LastLoginRewardMng_getModule().requestLastsLoginRewardReceive(widget->getTag() - 1);
  }
}

// The message itself is not read. Both branches rely on the model having stored the answer before
// passing it on.
void ActSevenDay::netCallback(int msgId, const Message&) {
  if (msgId == _MSG_RESP_LASTSLOGIN_REWARD_INFO) {
    // A new list can have another length, so the row count is set again; a claim leaves the length
    // alone and needs only a redraw.
    list_->setCellNums(rows());
  } else if (msgId == _MSG_RESP_LASTSLOGIN_REWARD_RECEIVE) {
    list_->refreshListView();
  }
}
