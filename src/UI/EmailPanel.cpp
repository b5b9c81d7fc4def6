/*
 * Draws the mail list and turns taps on it into mailbox actions. The rows keep no data of their
 * own: refreshEmailList gives the list view its row count, the list view calls back by global
 * name, and refreshEmailCell copies one entry of EmailData into the widgets. The buttons of a row
 * carry the mail's Index in their tag, from which touchCallback finds the mail again. Deletions
 * pass through confirmDelete, which may run them later. The home screen's badges are redrawn
 * together with the list, so both show the same mailbox state.
 */
#include "src/UI/EmailPanel.h"

#include <cstdint>
#include <functional>

#include "host/Globals.h"
#include "host/Message.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/ServerCalendar.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/EmailData.h"
#include "src/UI/EmailInfoPanel.h"
#include "src/UI/MainMenu.h"

namespace {

constexpr const char* kPath = "src/UI/EmailPanel";
CLIENT_MODULE(EmailPanel, kPath);

constexpr const char* kCellCallback = "EmailPanel_RefreshEmailCell";
constexpr int kAgoText = 50302;
constexpr int kNewMarkText = 50336;
constexpr int kSystemSenderText = 50337;
constexpr int kDeleteUntakenText = 51107;

// Cell callbacks may run while the list is first drawn: they reach the record without
// initialising it again.
EmailPanel& self() { return ModuleTable::instance().record<EmailPanel>(kPath); }

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

// A mail with empty Data has nothing to take, whatever its Flag. One with attachments counts until
// its Flag is Receive, so a mail that was read but not emptied still leads to the question before
// a delete.
bool untaken(const EmailData::MailListInfo& mail) {
  return !mail.Data.empty() && mail.Flag != EmailFlagType::Receive;
}

// Searches by Index, the number the tags carry, while walking the list positions, which start at
// 1. Returns null when the mail has left the list since its row was drawn.
const EmailData::MailListInfo* listedMail(uint32_t index) {
  const EmailData& mailbox = EmailData_getModule();
  for (int position = 1; position <= mailbox.getMailNums(); ++position) {
    if (mailbox.getMailInfoForList(position)->Index == index) return mailbox.getMailInfoForList(position);
  }
  return nullptr;
}

// How long ago: seconds under a minute, else whole minutes.
std::string ageText(int64_t sent) {
  const int64_t age = shownSeconds(secondsSince(sent));
  NativeTools& tools = NativeTools::instance();
  // The integer division drops the odd seconds: an age of 185 becomes 185 / 60 * 60 = 180, while
  // 59 stays under the limit and keeps its seconds.
  const std::string elapsed = age < 60 ? tools.converTimeToString2(age) : tools.converTimeToString2(age / 60 * 60, false);
  return elapsed + text(kAgoText);
}

// Widget tags are 32-bit: a mail index is carried bit for bit.
int tagOf(uint32_t index) { return static_cast<int>(index); }
// Undoes tagOf: index 4294967295 travels as tag -1 and comes back as 4294967295. Compare indexes
// only after this cast, not the raw tags.
uint32_t indexOf(const WidgetRef& widget) { return static_cast<uint32_t>(widget->getTag()); }

}  // namespace

EmailPanel& EmailPanel_getModule() { return ModuleTable::instance().access<EmailPanel>(kPath); }

bool EmailPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("EmailPanel", false);
  tabButton_ = panel_->getQZChildByName("panelEmail.panelTab.btnTabEmail");
  list_ = panel_->getQZChildByName("panelEmail.emailListView");
  // The list asks for its rows through this name, so it must be the one defined in defineGlobals
  // and be registered before the first setCellNums.
  list_->registerRefreshCellCallback(kCellCallback);
  return true;
}

void EmailPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("EmailPanel_RefreshPanel", [] { EmailPanel_getModule().refreshPanel(); });
  g.define<void(WidgetRef, int)>("EmailPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    EmailPanel_getModule().touchCallback(widget, eventType);
  });
  g.define<void(int)>(kCellCallback, [](int index) { self().refreshEmailCell(index); });
  g.define<void(int, const Message&)>("EmailPanel_NetCallback", [](int, const Message&) {});
  g.define<void(float)>("EmailPanel_Update", [](float) {});
}

void EmailPanel::show(bool visible) { panel_->show(visible); }
void EmailPanel::close() { panel_->close(); }

void EmailPanel::refreshPanel() { selectMailTab(); }

// The one tab: drawn when first selected; later showings keep what the mailbox's changes drew.
void EmailPanel::selectMailTab() {
  // Selecting the tab that is already shown does not redraw the list. The alive() test covers a
  // stored reference whose widget is gone: the tab is then selected afresh.
  if (curBtnTab == tabButton_ && curBtnTab.alive()) return;
  if (curBtnTab) {
    curBtnTab->getChildByName("iconChoose")->setVisible(false);
    curPanel->setVisible(false);
  }
  curBtnTab = tabButton_;
  curBtnTab->getChildByName("iconChoose")->setVisible(true);
  curPanel = list_;
  curPanel->setVisible(true);
  refreshEmailList();
}

void EmailPanel::refreshEmailList() {
  const EmailData& mailbox = EmailData_getModule();
  const int mails = mailbox.getMailNums();
  list_->setVisible(mails > 0);
  // The count is set even when it is 0 and the list is hidden, so that the list does not keep the
  // length of an earlier, fuller mailbox.
  list_->setCellNums(mails);
  MainMenu& hud = MainMenu_getModule();
  hud.refreshEmailText();
  hud.RefreshMailRedPointTip(mailbox.getNewMailNum());
}

void EmailPanel::refreshEmailCell(int index) {
  // Cells count from 0 and mailbox positions from 1: cell 0 shows position 1.
  const EmailData::MailListInfo* mail = EmailData_getModule().getMailInfoForList(index + 1);
  const WidgetRef cell = list_->getCell(index);
  if (!mail || !cell) return;
  const WidgetRef open = cell->getChildByName("emailInfoBtn");
  open->setBtnBounced(false);
  for (const WidgetRef& button : {open, open->getChildByName("btnDelete"), open->getChildByName("btnRecive"),
                                  open->getChildByName("btnItem")}) {
    // A touch reports just the widget that was hit, so the row's button and the three inside it
    // each need the index.
    button->setTag(tagOf(mail->Index));
  }
  const WidgetRef name = open->getChildByName("nameLabel"), systemName = open->getChildByName("nameBMFont");
  // A sender id of 0 marks a system mail. Both visibilities are set on each drawing, because the
  // cell may have shown the other kind of sender before.
  const bool fromSystem = mail->SrcUserID == 0;
  name->setVisible(!fromSystem);
  systemName->setVisible(fromSystem);
  if (fromSystem) {
    systemName->setText(text(kSystemSenderText));
  } else {
    name->setText(mail->SrcName);
    name->disableOutline();
  }
  const WidgetRef title = open->getChildByName("labelTitle");
  title->setText(mail->Title);
  title->disableOutline();
  // Data alone chooses the buttons, not Flag: with attachments the row offers item and receive,
  // without them delete.
  const bool withItems = !mail->Data.empty();
  open->getChildByName("btnItem")->setVisible(withItems);
  open->getChildByName("btnRecive")->setVisible(withItems);
  open->getChildByName("btnDelete")->setVisible(!withItems);
  open->getChildByName("labelTime")->setText(ageText(mail->Time));
  const WidgetRef state = open->getChildByName("stateBG");
  state->setVisible(mail->Flag == EmailFlagType::New);
  if (mail->Flag == EmailFlagType::New) state->getChildByName("stateBMFont")->setText(text(kNewMarkText));
}

// The removal runs either at once or when the dialog is confirmed, after the caller has returned.
// It must therefore own what it needs and capture no local by reference. Only the confirm button
// gets a callback, so nothing is removed until that button is pressed.
void EmailPanel::confirmDelete(bool anyUntaken, std::function<void()> remove) {
  if (!anyUntaken) {
    remove();
    return;
  }
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                               [remove = std::move(remove)](const DialogParam&) { remove(); });
  dialog.setContentById(kDeleteUntakenText);
  dialog.show(true);
}

void EmailPanel::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  EmailData& mailbox = EmailData_getModule();
  if (name == "closeButton") {
    show(false);
  } else if (name == "btnTabEmail") {
    selectMailTab();
  } else if (name == "emailInfoBtn" || name == "btnItem" || name == "btnRecive") {
    // The receive button takes nothing by itself here; like the other two it opens the mail's
    // detail screen.
    EmailInfoPanel_getModule().showEmailDetail(true, indexOf(widget));
  } else if (name == "btnDelete") {
    const uint32_t index = indexOf(widget);
    const EmailData::MailListInfo* mail = listedMail(index);
    // Only the index is captured, since the list may change while the dialog is open and the
    // pointer could then be stale. A mail that is no longer listed raises no question.
    confirmDelete(mail && untaken(*mail), [index] {
      EmailData_getModule().deleteMail(index);
      EmailPanel_getModule().refreshEmailList();
    });
  } else if (name == "allDeleteBtn") {
    bool anyUntaken = false;
    for (int position = 1; position <= mailbox.getMailNums(); ++position) {
      // One untaken mail is enough: once true, the flag stays true for the rest of the loop, and a
      // single question covers the whole mailbox.
      anyUntaken = anyUntaken || untaken(*mailbox.getMailInfoForList(position));
    }
    confirmDelete(anyUntaken, [] {
      EmailData_getModule().deleteAllMail();
      EmailPanel_getModule().refreshEmailList();
    });
  } else if (name == "allReceiveBtn") {
    mailbox.receiveAllMail();
    refreshEmailList();
  }
}
