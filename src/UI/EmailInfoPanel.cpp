/*
 * Shows one mail in full, with its sender, title, text and attachments. showEmailDetail asks
 * EmailData for the mail and, if it is not cached yet, returns and is called again by the callback
 * once it has arrived. The remaining steps look the mail up again by currentMailIndex instead of
 * holding a pointer, because a successful take removes it from the cache. Buttons carry what they
 * need in their tags: the mail index on the take button, the reward's type and id on a card.
 */
#include "src/UI/EmailInfoPanel.h"

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Message.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardKeys.h"
#include "src/UI/EmailData.h"
#include "src/UI/MainMenu.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kPath = "src/UI/EmailInfoPanel";
CLIENT_MODULE(EmailInfoPanel, kPath);

constexpr const char* kCellCallback = "EmailInfoPanel_RefreshRewardCell";
constexpr int kSystemSenderText = 50337;
// A card attached to a mail is shown at level 1, in its cell and in its detail.
constexpr int kCardLevel = 1;

EmailInfoPanel& self() { return ModuleTable::instance().record<EmailInfoPanel>(kPath); }

}  // namespace

EmailInfoPanel& EmailInfoPanel_getModule() { return ModuleTable::instance().access<EmailInfoPanel>(kPath); }

bool EmailInfoPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("EmailInfoPanel", false);
  sender_ = panel_->getQZChildByName("panelInfo.labelTitle");
  title_ = panel_->getQZChildByName("panelInfo.panelEmailInfo.labelEmailTitle");
  content_ = panel_->getQZChildByName("panelInfo.panelEmailInfo.labelEmailInfo");
  title_->disableOutline();
  content_->disableOutline();
  takeButton_ = panel_->getQZChildByName("panelInfo.panelEmailInfo.btnGet");
  rewards_ = panel_->getQZChildByName("panelInfo.panelEmailInfo.rewardListView");
  // The list view finds the cell function by this name, which defineGlobals must define;
  // refreshRewardCell then fills one cell at a time.
  rewards_->registerRefreshCellCallback(kCellCallback);
  return true;
}

void EmailInfoPanel::defineGlobals() {
  auto& g = globals();
  g.define<void(WidgetRef, int)>("EmailInfoPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    EmailInfoPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int)>(kCellCallback, [](int index) { self().refreshRewardCell(index); });
  g.define<void()>("EmailInfoPanel_RefreshPanel", [] {});
  g.define<void(int, const Message&)>("EmailInfoPanel_NetCallback", [](int, const Message&) {});
  g.define<void(float)>("EmailInfoPanel_Update", [](float) {});
}

void EmailInfoPanel::show(bool visible) { panel_->show(visible); }
void EmailInfoPanel::close() { panel_->close(); }

void EmailInfoPanel::showEmailDetail(bool visible, uint32_t index) {
  // Stored first, since refreshEmailIfo and refreshRewardCell both read it to find the mail.
  currentMailIndex = index;
  const bool cached = EmailData_getModule().isGetEmailInfo(
      index, [](bool shown, uint32_t arrived) { EmailInfoPanel_getModule().showEmailDetail(shown, arrived); });
  if (!cached) return;  // it opens when the full mail arrives
  show(visible);
  if (visible) refreshEmailIfo();
}

void EmailInfoPanel::refreshEmailIfo() {
  // If the mail is no longer cached, the labels keep their text, but the main menu's mail text is
  // still refreshed.
  if (const EmailData::MailInfo* mail = EmailData_getModule().getMailInfo(currentMailIndex)) {
    // Mail text is shown as it stands, never as a format or markup.
    sender_->setText(mail->SrcUserID == 0 ? MapResumeManager::instance().getContent(kSystemSenderText)
                                          : mail->SrcName);
    title_->setText(mail->Title);
    content_->setText(mail->Content);
    // The index passes through a signed tag and is cast back in touchCallback. The round trip
    // keeps every value: 4294967295 becomes -1 and then 4294967295 again.
    takeButton_->setTag(static_cast<int>(mail->Index));
    // One cell for each attachment; with none, the list is empty and the take button is hidden.
    rewards_->setCellNums(static_cast<int>(mail->Data.size()));
    takeButton_->setVisible(!mail->Data.empty());
  }
  MainMenu_getModule().refreshEmailText();
}

void EmailInfoPanel::refreshRewardCell(int index) {
  const EmailData::MailInfo* mail = EmailData_getModule().getMailInfo(currentMailIndex);
  const WidgetRef cell = rewards_->getCell(index);
  // The mail may have been taken, or a cell may be asked for beyond the current attachments; both
  // leave the cell untouched.
  if (!mail || !cell || index < 0 || index >= static_cast<int>(mail->Data.size())) return;
  const ResourceCost& item = mail->Data[static_cast<size_t>(index)];
  const WidgetRef card = cell->getChildByName("cardButton");
  // Packs type and id into one number: type 3 with id 7 gives 3 * kRewardTagBase + 7.
  // touchCallback gets 3 back by division and 7 as the remainder, which holds while the id is not
  // negative and stays below kRewardTagBase.
  card->setTag(item.resourceType * kRewardTagBase + item.subType);
  const int cardKind = cardKindOfReward(item.resourceType);
  CardInfoRefresh_getModule().refreshCardInfo(cardKind, item.subType, card, false, kCardLevel, item.nums, 0,
                                              item.resourceType);
  // A card's picture lies under its frame; any other reward's frame lies under its icon.
  const bool isCard = cardKind != E_CardType_None;
  card->getChildByName("iconCard")->setLocalZOrder(isCard ? -2 : -1);
  card->getChildByName("frameBtnBG")->setLocalZOrder(isCard ? -1 : -2);
}

void EmailInfoPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  if (name == "cardButton") {
    const int rewardType = widget->getTag() / kRewardTagBase, id = widget->getTag() % kRewardTagBase;
    const int cardKind = cardKindOfReward(rewardType);
    // Only cards have a detail view, so a touch on any other reward does nothing.
    if (cardKind == E_CardType_None) return;
    SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
    detail.setCardTypeAndId(cardKind, id);
    detail.showSoldierVideoInfo(kCardLevel);
  } else if (name == "btnGet") {
    // The panel stays open after the request; EmailData hides it when the take succeeds, so a
    // refusal leaves the mail in view.
    EmailData_getModule().requestMailsReceive(static_cast<uint32_t>(widget->getTag()));
  } else if (name == "closeButton") {
    show(false);
  }
}
