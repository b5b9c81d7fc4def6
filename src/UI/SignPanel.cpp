/*
 * Draws the month as rows of five day buttons and turns taps into sign or fill-in requests.
 * refreshPanel fixes the month and the number of rows, and refreshCell then fills one row from
 * that stored month. A tap reaches tapDay, which either signs today or prepares the popup; the
 * popup's fill-in button carries its day in its tag until it is pressed. Answers come back through
 * netCallback, where requests_ filters out those this screen did not ask for.
 */
#include "src/UI/SignPanel.h"

#include <string_view>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/UI/IconManager.h"

namespace {

constexpr const char* kPath = "src/UI/SignPanel";
CLIENT_MODULE(SignPanel, kPath);

// The list is given this name and defineGlobals registers the function under it, so both must use
// the same constant.
constexpr const char* kCellCallback = "SignPanel_RefreshCell";
constexpr const char* kDayPrefix = "rewardButton_";
// Each cell holds rewardButton_1 to rewardButton_5; touchCallback accepts just one digit after the
// prefix, so a row of ten or more would need a change there.
constexpr int kDaysPerRow = 5;
constexpr int kTodayMarkText = 30020, kOpenDayText = 50040, kDayDateText = 50041, kPopupTitleText = 50035;
constexpr Color kWhite{255, 255, 255};
constexpr Color kRed{255, 0, 0};

SignPanel& self() { return ModuleTable::instance().record<SignPanel>(kPath); }

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

}  // namespace

SignPanel& SignPanel_getModule() { return ModuleTable::instance().access<SignPanel>(kPath); }

bool SignPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("SignPanel", true);
  if (!panel_) return false;
  list_ = panel_->getQZChildByName("ItemLayout.itemListView");
  popup_ = panel_->getQZChildByName("otherLayout");
  list_->registerRefreshCellCallback(kCellCallback);
  return true;
}

void SignPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("SignPanel_RefreshPanel", [] { self().refreshPanel(); });
  g.define<void(int)>(kCellCallback, [](int row) { self().refreshCell(row); });
  g.define<void(float)>("SignPanel_Update", [](float) {});
  g.define<void(WidgetRef, int)>("SignPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    SignPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int, const Message&)>("SignPanel_NetCallback", [](int msgId, const Message& message) {
    SignPanel_getModule().netCallback(msgId, message);
  });
}

void SignPanel::show(bool visible) {
  // Listening starts before the panel opens, and hiding it also drops the requests still waiting
  // for an answer.
  requests_.listen(visible);
  panel_->show(visible);
}

void SignPanel::close() {
  requests_.listen(false);
  panel_->close();
}

void SignPanel::refreshPanel() {
  month_ = signInMonthNow();
  // Rounds up, so a last, partly filled row is counted: 31 days give 35 / 5 = 7 rows, 30 days give
  // 34 / 5 = 6.
  list_->setCellNums((month_.days + kDaysPerRow - 1) / kDaysPerRow);
  popup_->setVisible(false);
}

void SignPanel::refreshCell(int row) {
  const WidgetRef cell = list_->getCell(row);
  if (!cell) return;
  NativePlayer& player = NativePlayer::instance();
  for (int b = 1; b <= kDaysPerRow; ++b) {
    // Rows count from 0 and buttons from 1: row 6, button 1 is day 31, and button 2 would be day
    // 32 and is hidden.
    const int day = row * kDaysPerRow + b;
    const WidgetRef button = cell->getChildByName(kDayPrefix + std::to_string(b));
    button->setVisible(day <= month_.days);
    // Every shown day carries its own number, so a re-used cell never taps an earlier day.
    button->setTag(day);
    if (day > month_.days || !drawSignInDayReward(button, day - 1)) continue;
    const WidgetRef mark = button->getChildByName("rightImageView");
    const WidgetRef markText = button->getChildByName("rightTextBMFont");
    const bool signedIn = player.isSignined(day - 1);
    // The mark stands on unsigned days up to today: today gets its own text, earlier days the one
    // for days that can be filled in.
    const bool shown = !signedIn && day <= month_.today;
    button->getChildByName("alreadyImageView")->setVisible(signedIn);
    mark->setVisible(shown);
    markText->setVisible(shown);
    if (!signedIn) markText->setText(text(day == month_.today ? kTodayMarkText : kOpenDayText));
    button->getChildByName("timeTextBMFont")->setText(formatText(text(kDayDateText), month_.month, day));
  }
}

void SignPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  // The name gives only the place in the row; the day itself comes from the tag refreshCell set.
  if (name.size() == std::string_view(kDayPrefix).size() + 1 && name.starts_with(kDayPrefix)) {
    tapDay(widget->getTag());
  } else if (name == "retroActiveButton") {
    // The tag is the day tapDay stored when it offered the fill-in.
    requests_.fill(widget->getTag());
    NativePlayer::instance().getMonthSiginInfo();
  } else if (name == "determineButton" || name == "alreadyButton") {
    popup_->setVisible(false);
  } else if (name == "closeButton") {
    show(false);
  }
}

void SignPanel::tapDay(int day) {
  // Keeps out tags beyond the month's end, which refreshCell also gives to its hidden buttons.
  if (day < 1 || day > month_.days) return;
  const WidgetRef fillIn = popup_->getChildByName("retroActiveButton");
  const WidgetRef already = popup_->getChildByName("alreadyButton");
  const WidgetRef confirm = popup_->getChildByName("determineButton");
  // The popup is shared by all days, so the three buttons are hidden first and at most one is
  // shown again below.
  fillIn->setVisible(false);
  already->setVisible(false);
  confirm->setVisible(false);
  NativePlayer& player = NativePlayer::instance();
  if (player.isSignined(day - 1)) {
    already->setVisible(true);
  } else if (day == month_.today) {
    // Today needs no popup: the request goes out and the answer's toast reports the result.
    requests_.sign();
    return;
  } else if (day < month_.today) {
    fillIn->setVisible(true);
    fillIn->setTag(day);
    const WidgetRef price = fillIn->getChildByName("diamondNumTextBMFont");
    // Clears what an earlier day left behind. If the host names no cost, the button stays
    // pressable with an empty price.
    price->setText("");
    fillIn->setEnabled(true);
    fillIn->setBright(true);
    if (const std::optional<HostSignInItem> cost = player.getFillSiginCost(day - 1)) {
      IconManager_getModule().createIcon(cost->Type, cost->BaseID, 0, fillIn->getChildByName("diamondSprite"),
                                         iconSizeType::small);
      price->setText(std::to_string(cost->Num));
      // A result of 0 or more means the player can pay.
      const bool payable = player.isCostInfoEnough(cost->Type, cost->BaseID, cost->Num) >= 0;
      price->setColor(payable ? kWhite : kRed);
      // A price the player cannot pay leaves the fill-in dark and unpressable.
      fillIn->setEnabled(payable);
      fillIn->setBright(payable);
    }
  } else {
    confirm->setVisible(true);
  }
  popup_->getChildByName("topTipTextBMFont")->setText(formatText(text(kPopupTitleText), month_.month, day));
  drawSignInPopupReward(popup_, day - 1);
  popup_->getChildByName("vipNumTextBMFont")->setText("VIP" + std::to_string(player.getVipDoubleLevel(day - 1)));
}

void SignPanel::netCallback(int msgId, const Message& message) {
  const auto answer = requests_.take(msgId, message);
  if (!answer) return;
  // A success redraws the month and closes the popup; after a refusal the popup stays as it is,
  // and both end in a toast.
  if (answer->ret == 0) refreshPanel();
  SignInRequests::toast(*answer);
}
