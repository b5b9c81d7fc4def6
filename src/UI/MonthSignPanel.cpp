/*
 * Draws the sign-in calendar of the month and turns taps on its days into sign or fill-in
 * requests. refreshPanel takes the month into month_, and cells, taps and popups work from that
 * copy until the next refresh. A tap runs through touchCallback to tapDay, which sends a request
 * or fills a popup; the answer comes back through netCallback, which redraws the calendar and
 * fills the success popup. Days count from 1 on screen and from 0 in tags, player queries and
 * selectedIndex_.
 */
#include "src/UI/MonthSignPanel.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"

namespace {

constexpr const char* kPath = "src/UI/MonthSignPanel";
CLIENT_MODULE(MonthSignPanel, kPath);

constexpr const char* kCellCallback = "MonthSignPanel_RefreshCell";
constexpr const char* kNetCallback = "MonthSignPanel_NetCallback";
constexpr const char* kDayPrefix = "rewardButton_";
constexpr int kDaysPerRow = 5;
constexpr int kFillInMarkText = 30019, kTodayMarkText = 30020, kDayDateText = 30018;
constexpr int kInfoTitleText = 30044, kFillInTitleText = 30040, kSuccessTitleText = 30041;
constexpr int kPastDayText = 30043, kFutureDayText = 30042;
constexpr const char* kFillInMark = "ui/monthSign/buqianguang.png";
constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};

MonthSignPanel& self() { return ModuleTable::instance().record<MonthSignPanel>(kPath); }

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

}  // namespace

MonthSignPanel& MonthSignPanel_getModule() { return ModuleTable::instance().access<MonthSignPanel>(kPath); }

bool MonthSignPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("MonthSignPanel", true);
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("ItemLayout.itemListView");
  popup_ = panel_->getQZChildByName("otherLayout");
  monthLabel_ = panel_->getQZChildByName("topLayout.signMonthNumTextBMFont");
  unsignedLabel_ = panel_->getQZChildByName("topLayout.retroActiveNumTextBMFont_0");
  // The list knows its cell handler only by name, so this must be the name defineGlobals
  // registers; both use the same constant.
  list_->registerRefreshCellCallback(kCellCallback);
  return true;
}

void MonthSignPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("MonthSignPanel_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(int)>(kCellCallback, [](int row) { self().refreshCell(row); });
  g.define<void(float)>("MonthSignPanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("MonthSignPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    MonthSignPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    MonthSignPanel_getModule().netCallback(msgId, message);
  });
}

// Listening for answers follows the panel's visibility: it starts before the panel comes up and
// ends on show(false) as on close().
void MonthSignPanel::show(bool visible) {
  requests_.listen(visible);
  panel_->show(visible);
}

void MonthSignPanel::close() {
  requests_.listen(false);
  panel_->close();
}

void MonthSignPanel::refreshPanel() {
  month_ = signInMonthNow();
  popup_->setVisible(false);
  monthLabel_->setText(twoDigitMonth(month_.month));
  // Counts the whole month, days still to come included: 30 days with 12 signed show 18.
  unsignedLabel_->setText(std::to_string(month_.days - NativePlayer::instance().getMonthSiginNums()));
  // Rounds up so that a part-filled last row gets a cell: 31 days give 35 / 5 = 7 rows, 30 days
  // give 34 / 5 = 6.
  list_->setCellNums((month_.days + kDaysPerRow - 1) / kDaysPerRow);
}

void MonthSignPanel::refreshCell(int row) {
  const WidgetRef cell = list_->getCell(row);
  if (!cell) return;
  NativePlayer& player = NativePlayer::instance();
  for (int b = 1; b <= kDaysPerRow; ++b) {
    // Rows count from 0 and buttons from 1: row 2, button 3 is day 13, whose tag is 12.
    const int day = row * kDaysPerRow + b;
    const WidgetRef button = cell->getChildByName(kDayPrefix + std::to_string(b));
    button->setVisible(day <= month_.days);
    // Every shown day carries its own index, so a re-used cell never taps an earlier day.
    button->setTag(day - 1);
    if (day > month_.days || !drawSignInDayReward(button, day - 1)) continue;
    const WidgetRef mark = button->getChildByName("rightImageView");
    const WidgetRef markText = button->getChildByName("rightTextBMFont");
    // A re-used cell may still show the marks of its former day, so both are hidden before the new
    // day decides.
    mark->setVisible(false);
    markText->setVisible(false);
    const bool signedIn = player.isSignined(day - 1);
    button->getChildByName("alreadyImageView")->setVisible(signedIn);
    // Only unsigned days up to today are marked. With today 10, day 9 gets the fill-in text, day
    // 10 the text for today, and day 11 no mark.
    if (!signedIn && day <= month_.today) {
      mark->loadTexture(kFillInMark);
      mark->setVisible(true);
      markText->setText(text(day < month_.today ? kFillInMarkText : kTodayMarkText));
      markText->setVisible(true);
    }
    button->getChildByName("timeTextBMFont")->setText(formatText(text(kDayDateText), twoDigitMonth(month_.month), day));
  }
}

void MonthSignPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name.find(kDayPrefix) != std::string::npos) {
    // The button names repeat in each row, so the name only tells that a day was tapped; the tag
    // tells which one.
    tapDay(widget->getTag());
  } else if (name == "retroActiveButton") {
    // The request takes the day number, not the index: after a tap on index 11 it asks for day 12.
    requests_.fill(selectedIndex_ + 1);
    NativePlayer::instance().getMonthSiginInfo();
  } else if (name == "determineButton") {
    popup_->setVisible(false);
  } else if (name == "closeButton") {
    show(false);
  }
}

void MonthSignPanel::tapDay(int dayIndex) {
  if (dayIndex < 0 || dayIndex >= month_.days) return;
  // Kept for every valid tap, since the fill-in button pressed later in the popup has no day of
  // its own and reads this one.
  selectedIndex_ = dayIndex;
  const int todayIndex = month_.today - 1;
  // With today 10, todayIndex is 9: index 12 or any signed day shows its information, an unsigned
  // index 4 offers the fill-in, and an unsigned index 9 is signed at once.
  if (NativePlayer::instance().isSignined(dayIndex) || dayIndex > todayIndex) {
    showInfoPopup(dayIndex);
  } else if (dayIndex < todayIndex) {
    showFillInPopup(dayIndex);
  } else {
    requests_.sign();
  }
}

// Shared by the three popups. Both labels are set visible or hidden at each call, so a day without
// a VIP level doesn't keep the line of the day before it.
void MonthSignPanel::drawVipLine(int dayIndex) {
  const int vip = NativePlayer::instance().getVipDoubleLevel(dayIndex);
  const WidgetRef vipNumber = popup_->getChildByName("vipNumTextBMFont");
  vipNumber->setVisible(vip > 0);
  popup_->getChildByName("vipTextBMFont")->setVisible(vip > 0);
  if (vip > 0) vipNumber->setText("VIP" + std::to_string(vip));
}

void MonthSignPanel::showInfoPopup(int dayIndex) {
  popup_->getChildByName("topTipTextBMFont")->setText(formatText(text(kInfoTitleText), month_.month, dayIndex + 1));
  drawSignInPopupReward(popup_, dayIndex);
  drawVipLine(dayIndex);
  const WidgetRef already = popup_->getChildByName("alreadySprite");
  already->setVisible(true);
  // This popup opens for signed days and for days after today, so the comparison with today is
  // enough to pick the text.
  already->getChildByName("alreadyTextBMFont")->setText(text(dayIndex + 1 <= month_.today ? kPastDayText : kFutureDayText));
  popup_->getChildByName("retroActiveButton")->setVisible(false);
  popup_->getChildByName("determineButton")->setVisible(false);
}

// Each popup reuses the same widgets, so each sets all three of alreadySprite, retroActiveButton
// and determineButton; one left out would keep the state of the popup before.
void MonthSignPanel::showFillInPopup(int dayIndex) {
  popup_->getChildByName("topTipTextBMFont")->setText(formatText(text(kFillInTitleText), month_.month, dayIndex + 1));
  drawSignInPopupReward(popup_, dayIndex);
  drawVipLine(dayIndex);
  popup_->getChildByName("alreadySprite")->setVisible(false);
  popup_->getChildByName("determineButton")->setVisible(false);
  const WidgetRef fillIn = popup_->getChildByName("retroActiveButton");
  fillIn->setVisible(true);
  NativePlayer& player = NativePlayer::instance();
  const int price = player.getFillSiginCost(dayIndex).value_or(HostSignInItem{}).Num;
  const WidgetRef priceLabel = fillIn->getChildByName("diamondNumTextBMFont");
  priceLabel->setText(std::to_string(price));
  // A credit equal to the price is enough and stays white.
  priceLabel->setColor(player.getCredit() >= price ? kWhite : kRed);
}

void MonthSignPanel::showSuccessPopup(int dayIndex) {
  popup_->getChildByName("topTipTextBMFont")->setText(text(kSuccessTitleText));
  drawSignInPopupReward(popup_, dayIndex);
  drawVipLine(dayIndex);
  popup_->getChildByName("alreadySprite")->setVisible(false);
  popup_->getChildByName("retroActiveButton")->setVisible(false);
  popup_->getChildByName("determineButton")->setVisible(true);
}

void MonthSignPanel::netCallback(int msgId, const Message& message) {
  const auto answer = requests_.take(msgId, message);
  if (!answer) return;
  if (answer->ret == 0) {
    // Must come before the success popup, because refreshPanel hides the popup; it also renews
    // month_, which the title and the day check use.
    refreshPanel();
    // The day comes from the answer's signing time, not from selectedIndex_, so another day tapped
    // while the answer was on its way doesn't change the popup.
    if (const std::optional<int> dayIndex = dayIndexThisMonth(answer->signingTime)) {
      showSuccessPopup(*dayIndex);
    } else {
      GameHost::instance().cclog(std::string(kNetCallback) + ": signing time outside the month, no popup");
    }
  }
  // Reached for refusals as well as successes.
  SignInRequests::toast(*answer);
}
