// The activities screen's two tabs of the client's own records: the month cards, drawn from the
// month-card model with the prices of their recharge products, and the monthly sign-in, a grid
// of reward days four to a row.
#include <string>

#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Logic/DiamondsManager.h"
#include "src/Logic/MonthCardMng.h"
#include "src/ServerCalendar.h"
#include "src/TextFormat.h"
#include "src/UI/ActAllPanel.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/LastLoginReward/LastLoginRewardMng.h"
#include "src/UI/MainMenu.h"
#include "src/UI/PopupWindowPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "src/UI/StoreMainPanel.h"

namespace {

// Must match the day buttons of a grid cell, btnDay_1 to btnDay_4: the row count, the day numbers
// and the start of the reward's flight are worked out from it.
constexpr int kDaysPerRow = 4;
constexpr int kNotOwnedText = 50646, kDaysLeftText = 50655;
constexpr int kPersianCostNameApple = 55213, kPersianCostName = 50343;
constexpr int kDayTitleText = 50445;
constexpr int kSignFirstText = 55155;
constexpr Color kRed{255, 0, 0};
constexpr const char* kSignableFrame = "res/ui/new_ui/frame/9_common_frame12.png";
constexpr const char* kPlainFrame = "res/ui/new_ui/frame/9_frame_plate.png";
// The recharge products that sell the general and the forever card.
constexpr const char* kGeneralCardProduct = "7";
constexpr const char* kForeverCardProduct = "8";

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

// Decides the layering in a grid cell: for these types the frame is drawn over the icon, for the
// rest the icon over the frame.
bool isCardReward(int type) {
  return type == E_RewardType_Soldier || type == E_RewardType_Hero || type == E_RewardType_Skill ||
         type == E_RewardType_SceneBuild;
}

// The sign-table entry of reward day `day` (from 1); none beyond the table.
const MSG_MONTHSIGNING_DB* signDay(int day) {
  const auto& table = LastLoginRewardMng_getModule().getMonthSigningDBs();
  // Zero and negative days are refused before the cast to size_t, where day - 1 would otherwise
  // wrap to a huge index. Callers treat nullptr as an empty place.
  if (day < 1 || static_cast<size_t>(day) > table.size()) return nullptr;
  return &table[static_cast<size_t>(day - 1)];
}

// Rounds up so that a partly filled last row still gets a cell: 30 entries give 33 / 4 = 8 rows,
// 28 give 7, and an empty table gives none.
int signRows() { return (LastLoginRewardMng_getModule().getMonthSigningDBNum() + kDaysPerRow - 1) / kDaysPerRow; }

}  // namespace

// --- Month cards ---------------------------------------------------------------------------

void ActAllPanel::refreshCardInfo() {
  refreshMonthCard(MonthCardMng::kGeneralCard);
  refreshMonthCard(MonthCardMng::kForeverCard);
}

void ActAllPanel::refreshMonthCard(int card) {
  const bool general = card == MonthCardMng::kGeneralCard;
  // The card number is also the suffix of the widget names, so the layout's panelCard_, btnBuy_
  // and btnGet_ must be numbered as the model's card constants are.
  const std::string n = std::to_string(card);
  const WidgetRef cardPanel = monthCardPanel_->getChildByName("panelCard_" + n);
  // A card whose product the catalogue lacks cannot be priced or bought: it is not shown.
  const RechargeProduct* product =
      DiamondsManager_getModule().productWithId(general ? kGeneralCardProduct : kForeverCardProduct);
  // Set both ways, so a card hidden by an earlier draw comes back once its product is in the
  // catalogue.
  cardPanel->setVisible(product != nullptr);
  if (!product) return;

  const WidgetRef buy = cardPanel->getChildByName("btnBuy_" + n);
  const WidgetRef get = cardPanel->getChildByName("btnGet_" + n);
  if (config().tagetLanguage == E_Language_Per)
    buy->getChildByName("labelCostName")->setText(text(isApplePlatform() ? kPersianCostNameApple : kPersianCostName));
  buy->getChildByName("labelCost")->setText(product->CurPrice);
  cardPanel->getChildByName("frameCanGet")->getChildByName("labelNum")->setText(product->Point);

  const MonthCardMng& cards = MonthCardMng_getModule();
  const MSG_MONTHCARD_DB& record = general ? cards.getGeneralMonthCardInfo() : cards.getForeverMonthCardInfo();
  cardPanel->getChildByName("frameRewardBG")->getChildByName("labelReward")->setText("x" + std::to_string(record.Credit));
  // Only the general card counts days; the forever card is owned or not, so its 0 here never
  // reaches a label.
  const int daysLeft = general ? cards.isHaveGeneraMonthCard() : 0;
  const bool owned = general ? daysLeft > 0 : cards.isHaveForvevrMonthCard();
  const bool claimed = general ? cards.isRecvGeneraMonthCard() : cards.isRecvForeverMonthCard();
  buy->setVisible(!owned);
  get->setVisible(owned);
  if (owned) {
    // A claimed card keeps its button, but dimmed and deaf to taps. Skipped when the card is not
    // owned, since the button is hidden then.
    get->setBright(!claimed);
    get->setTouchEnabled(!claimed);
  }
  if (general) {
    const WidgetRef time = cardPanel->getChildByName("panelTime");
    time->getChildByName("labelTips_2")->setText(text(owned ? kDaysLeftText : kNotOwnedText));
    time->getChildByName("labelDayTimes")->setText(std::to_string(owned ? daysLeft : record.Days));
  }
}

// --- Sign-in -------------------------------------------------------------------------------

void ActAllPanel::initRewardInfos() { signList_->setCellNums(signRows()); }

void ActAllPanel::refreshLoginDays() {
  monthSignPanel_->getChildByName("labelOverDay")->setText(std::to_string(LastLoginRewardMng_getModule().getSigningDays()));
}

void ActAllPanel::refreshSigningFillDays() {
  const int fillable = LastLoginRewardMng_getModule().getSigningFillDays();
  monthSignPanel_->getChildByName("labelCanDay")->setText(std::to_string(fillable));
  monthSignPanel_->getChildByName("btnSign")->setVisible(fillable != 0);
}

void ActAllPanel::monthSignViewRefreshCell(int row) {
  const WidgetRef cell = signList_->getCell(row);
  if (!cell) return;
  for (int button = 1; button <= kDaysPerRow; ++button) RefreshMonthSignOneCell(button, row, cell);
}

void ActAllPanel::RefreshMonthSignOneCell(int button, int row, const WidgetRef& cell) {
  LastLoginRewardMng& model = LastLoginRewardMng_getModule();
  // Rows count from 0 and buttons from 1, so days count from 1: row 2, button 3 is 2 * 4 + 3 = day
  // 11.
  const int day = row * kDaysPerRow + button;
  const WidgetRef dayButton = cell->getChildByName("btnDay_" + std::to_string(button));
  // The tag carries the day to tabTouch; the reward button below gets the same one, as each can be
  // tapped on its own.
  dayButton->setTag(day);
  dayButton->setVisible(true);
  const MSG_MONTHSIGNING_DB* entry = signDay(day);
  // Places past the table's end in the last row, and entries without a type or count, show no
  // button. With 30 entries, row 7 hides its buttons 3 and 4.
  if (!entry || entry->RewardInfo.Type == 0 || entry->RewardInfo.Num == 0) {
    dayButton->setVisible(false);
    return;
  }
  const T_RewardInfo& reward = entry->RewardInfo;
  const WidgetRef rewardButton = dayButton->getChildByName("btnCardSign");
  rewardButton->setTag(day);
  CardInfoRefresh_getModule().refreshCardInfo(0, reward.BaseID, rewardButton, true, 0, reward.Num, 0, reward.Type);
  const bool card = isCardReward(reward.Type);
  rewardButton->getChildByName("frameBtnBG")->setLocalZOrder(card ? 2 : 1);
  rewardButton->getChildByName("iconCard")->setLocalZOrder(card ? 1 : 2);
  dayButton->getChildByName("labelTitle")->setText(formatText(text(kDayTitleText), day));

  // Today first: at a month change it clears the signed days the others read.
  const bool todaySigned = model.isReceiveTodayReward();
  const int signedDays = model.getSigningDays();
  const bool daySigned = model.isReceiveSigningReward(day);
  dayButton->getChildByName("labelHaveGet")->setVisible(daySigned);
  dayButton->getChildByName("panelBlack")->setVisible(daySigned);
  // Days are signed in order, one a day: with 5 signed and today still open, day 6 alone is framed
  // and tappable; once it is signed, day 7 has to wait because today is taken.
  const bool signable = !daySigned && day == signedDays + 1 && !todaySigned;
  dayButton->loadTexture(signable ? kSignableFrame : kPlainFrame);
  dayButton->setTouchEnabled(signable);
  const int today = serverDateOf(NativePlayer::instance().getServerTime()).day;
  // Marks the days up to today's date that are neither signed nor signable now: on the 10th, with
  // days 1 to 5 signed and today open, these are days 7 to 10.
  dayButton->getChildByName("iconCanSign")->setVisible(!daySigned && !signable && day <= today);
  // A tap on the reward button opens the card detail, so it stays off on signed days and on the
  // next one in line: with 5 signed it works from day 7 on.
  rewardButton->setTouchEnabled(!daySigned && day != signedDays + 1);
}

void ActAllPanel::flyFromSignDay(int dayIndex, int rewardType) {
  if (dayIndex < 0) return;
  // The reverse of the cell numbering: index 10 is row 2, and 10 - 8 + 1 gives btnDay_3, the
  // button of day 11.
  const int row = dayIndex / kDaysPerRow;
  const WidgetRef cell = signList_->getCell(row);
  if (!cell) return;
  const WidgetRef icon = cell->getChildByName("btnDay_" + std::to_string(dayIndex - row * kDaysPerRow + 1))
                             ->getChildByName("btnCardSign")
                             ->getChildByName("iconCard");
  // The icon's position is relative to its parent, so the parent must do the conversion; the
  // flight starts from world coordinates.
  const Point from = icon->getParent()->convertToWorldSpace({icon->getPositionX(), icon->getPositionY()});
  MainMenu_getModule().playCollectionActionByRewardType(from.x, from.y, rewardType);
}

// --- Selection and taps --------------------------------------------------------------------

void ActAllPanel::selectTab(int type) {
  // Both tabs are drawn again when chosen: the month cards and the sign table may have arrived
  // after the screen was built, and a card may have run out or a new day begun meanwhile.
  if (type == MonthCardType) {
    refreshCardInfo();
    return;
  }
  initRewardInfos();
  refreshLoginDays();
  refreshSigningFillDays();
}

void ActAllPanel::tabTouch(const std::string& name, const WidgetRef& widget) {
  const int tag = widget->getTag();
  if (name == "btnBuy_1" || name == "btnBuy_2") {
    StoreMainPanel_getModule().openShop(ShopType::Credit);
  } else if (name == "btnGet_1") {
    MonthCardMng_getModule().requestMonthCardRecv(MonthCardMng::kGeneralCard);
  } else if (name == "btnGet_2") {
    MonthCardMng_getModule().requestMonthCardRecv(MonthCardMng::kForeverCard);
  } else if (name == "btnCardSign") {
    const MSG_MONTHSIGNING_DB* entry = signDay(tag);
    if (!entry || entry->RewardInfo.Type == 0 || entry->RewardInfo.BaseID == 0) return;
    const int type = entry->RewardInfo.Type;
    // Translates the reward type to the card type that the detail panel is given. A type without a
    // counterpart here becomes E_CardType_None, and the tap then does nothing.
    const int kind = type == E_RewardType_Soldier  ? E_CardType_Soldier
                     : type == E_RewardType_Skill  ? E_CardType_Skill
                     : type == E_RewardType_SceneBuild ? E_CardType_Build
                                                       : E_CardType_None;
    if (kind == E_CardType_None) return;
    SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
    detail.setCardTypeAndId(kind, entry->RewardInfo.BaseID);
    detail.showSoldierVideoInfo(1);
  } else if (name.starts_with("btnDay_")) {
    // The request counts days from 0, the tag from 1: the button of day 11 sends 10.
    LastLoginRewardMng_getModule().requestMonthSigning(tag - 1);
    Guide_getModule().nextGuide(E_Guide_Step_Sign, E_Guide_Sub_Step_Sign_Sign);
  } else if (name == "btnSign") {
    LastLoginRewardMng& model = LastLoginRewardMng_getModule();
    // Filling in a missed day is refused until today's own reward is taken; the tap then ends with
    // a red toast.
    if (!model.isReceiveTodayReward()) {
      WindTextPanel::instance().pushString(kSignFirstText, kRed);
      return;
    }
    const int day = model.getSignFillDay();
    const MSG_MONTHSIGNING_DB* entry = signDay(day);
    if (!entry) {
      GameHost::instance().cclog("ActAllPanel: no sign-in day " + std::to_string(day) + " to fill in");
      return;
    }
    // The request is handed over as a callback, so this tap by itself sends nothing to fill in the
    // day.
    PopupWindowPanel_getModule().showBySignFillType(entry->FillInfo, day,
                                                    [] { LastLoginRewardMng_getModule().requestMonthSigningFill(); });
  }
}
