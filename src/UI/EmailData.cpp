/*
 * Keeps the mailbox in two stores: the list of mails in the server's order, and a map of full
 * mails by index, filled as they are opened. Requests go out as messages, and the answers come
 * back through netCallback, which updates the stores and then refreshes the mail panels. A full
 * mail is stored before the waiting callback runs, so the callback finds it in the cache. Taking
 * attachments removes the mail from both stores, and isReceiveAllEmail decides between a toast and
 * the reward popup.
 */
#include "src/UI/EmailData.h"

#include <algorithm>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/Msg/ReadAnswer.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/EmailInfoPanel.h"
#include "src/UI/EmailPanel.h"
#include "src/UI/RewardShowPanel.h"

namespace {

constexpr const char* kPath = "src/UI/EmailData";
CLIENT_MODULE(EmailData, kPath);

constexpr const char* kNetCallback = "EmailData_NetCallback_Raw";
constexpr int kTakeRefusedText = 50339;
constexpr int kNothingToTakeText = 50340;
constexpr int kTakenText = 50341;

std::vector<ResourceCost> attachments(const std::string& data) {
  // A mail without attachment data gives an empty list and skips the parser; receiveAllMail and
  // the info panel test for that emptiness.
  if (data.empty()) return {};
  return readResourceList(StaticDataManager::instance().formatToResourceCondition(data));
}

std::vector<RewardShowPanel::Record> rewardsOf(const std::vector<ResourceCost>& items) {
  return {items.begin(), items.end()};
}

}  // namespace

EmailData& EmailData_getModule() { return ModuleTable::instance().access<EmailData>(kPath); }

bool EmailData::initialise() {
  NetWorker& net = NetWorker::instance();
  // The raw handlers are bound by name, so kNetCallback must be the name that defineGlobals
  // defines.
  for (int id : {_MSG_RESP_MAIL_LIST, _MSG_RESP_MAIL_DB, _MSG_RESP_MAIL_RECEIVE}) {
    net.RegisterMsgRawHandler(id, kNetCallback);
  }
  return true;
}

void EmailData::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    EmailData_getModule().netCallback(msgId, message);
  });
}

const EmailData::MailListInfo* EmailData::getMailInfoForList(int position) const {
  // Position 1 is element 0, and an empty list refuses every position. The pointer leads into the
  // vector, so it must not be kept across a list answer, a deletion or a take.
  if (position < 1 || position > getMailNums()) return nullptr;
  return &mailsListInfo[static_cast<size_t>(position - 1)];
}

const EmailData::MailInfo* EmailData::getMailInfo(uint32_t index) const {
  auto found = mailsInfo.find(index);
  return found == mailsInfo.end() ? nullptr : &found->second;
}

int EmailData::getNewMailNum() const {
  return static_cast<int>(std::count_if(mailsListInfo.begin(), mailsListInfo.end(),
                                        [](const MailListInfo& mail) { return mail.Flag == EmailFlagType::New; }));
}

bool EmailData::isGetEmailInfo(uint32_t index, MailArrived callback) {
  // For a cached mail the callback is neither stored nor run: the caller goes on by itself when it
  // gets true. Otherwise each call sends a request, even if one for the same mail is already on
  // its way.
  if (mailsInfo.contains(index)) return true;
  maliInfoCallBackFunc = std::move(callback);
  requestMailsDB(index);
  return false;
}

void EmailData::requestMailsList() { msg::write_buffer(Msg_Request_Mail_List{}); }
void EmailData::requestMailsDB(uint32_t index) { msg::write_buffer(Msg_Request_Mail_DB{.MailIdx = index}); }
void EmailData::requestMailsDel(uint32_t index) { msg::write_buffer(Msg_Request_Mail_Del{.Index = index}); }

void EmailData::requestMailsReceive(uint32_t index) {
  // Only a cached full mail can be refused here; for a mail that was never opened the server's
  // answer decides.
  if (const MailInfo* mail = getMailInfo(index); mail && mail->Flag == EmailFlagType::Receive) {
    WindTextPanel::instance().pushString(kTakeRefusedText);
    return;
  }
  isReceiveAllEmail = false;
  msg::write_buffer(Msg_Request_Mail_Receive{.Index = index});
}

void EmailData::deleteMail(uint32_t index) {
  auto found = std::find_if(mailsListInfo.begin(), mailsListInfo.end(),
                            [index](const MailListInfo& mail) { return mail.Index == index; });
  if (found != mailsListInfo.end()) mailsListInfo.erase(found);
  // The request goes out even when the index was not in the list.
  requestMailsDel(index);
}

void EmailData::deleteAllMail() {
  // The requests are sent before the clear, since the indexes come from the list itself.
  for (const MailListInfo& mail : mailsListInfo) requestMailsDel(mail.Index);
  mailsListInfo.clear();
}

void EmailData::receiveAllMail() {
  std::vector<uint32_t> takes;
  for (const MailListInfo& mail : mailsListInfo) {
    // Skips mails already taken and mails that carry nothing. Of three mails, one taken, one empty
    // and one with attachments, a single request is sent.
    if (mail.Flag != EmailFlagType::Receive && !mail.Data.empty()) takes.push_back(mail.Index);
  }
  for (uint32_t index : takes) requestMailsReceive(index);
  if (takes.empty()) {
    WindTextPanel::instance().pushString(kNothingToTakeText);
    return;
  }
  // Set after the loop because each requestMailsReceive switches the mode off; set earlier, the
  // answers would each open the reward popup.
  isReceiveAllEmail = true;
}

// --- Answers ---

void EmailData::netCallback(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_MAIL_LIST: return onMailList(message);
    case _MSG_RESP_MAIL_DB: return onMailDB(message);
    case _MSG_RESP_MAIL_RECEIVE: return onMailReceive(message);
    default: return;
  }
}

void EmailData::onMailList(const Message& message) {
  const auto list = msg::read_answer<Msg_Resp_Mail_List>(message, kNetCallback);
  // An unreadable answer leaves the old list standing.
  if (!list) return;
  // The list is replaced as a whole, while the cached full mails stay.
  mailsListInfo.clear();
  for (const auto& entry : list->BaseDBs) {
    mailsListInfo.push_back({entry.Index, entry.Time, entry.SrcUserID, entry.SrcName, entry.Title, entry.Flag,
                             attachments(entry.Data)});
  }
  hasRequestMailsInfo = true;
  EmailPanel_getModule().refreshEmailList();
}

void EmailData::onMailDB(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_Mail_DB>(message, kNetCallback);
  if (!answer) return;
  const auto& mail = answer->MailDB;
  MailInfo full;
  // The assignment goes through the base type to fill the shared fields in one step; Content
  // belongs to MailInfo alone and follows separately.
  static_cast<MailListInfo&>(full) = {mail.Index,      mail.Time, mail.SrcUserID,         mail.SrcName,
                                      mail.Title,      mail.Flag, attachments(mail.Data)};
  full.Content = mail.Content;
  mailsInfo.insert_or_assign(mail.Index, std::move(full));
  for (size_t i = 0; i < mailsListInfo.size(); ++i) {
    if (mailsListInfo[i].Index != mail.Index) continue;
    // The listed copy is marked read here, so a mail that was new leaves getNewMailNum at once:
    // with 3 new mails the count falls to 2 without another list.
    mailsListInfo[i].Flag = EmailFlagType::Read;
    // The cell index counts from 0, unlike the positions of getMailInfoForList.
    EmailPanel_getModule().refreshEmailCell(static_cast<int>(i));
  }
  if (maliInfoCallBackFunc) {
    const MailArrived callback = maliInfoCallBackFunc;  // it may ask for another mail
    callback(true, mail.Index);
  }
}

void EmailData::onMailReceive(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_Mail_Receive>(message, kNetCallback);
  if (!answer) return;
  // A refused take keeps the mail in both stores, so it can be tried again.
  if (answer->Ret != 0) {
    WindTextPanel::instance().pushString(kTakeRefusedText);
    return;
  }
  const uint32_t index = answer->Index;
  auto listed = std::find_if(mailsListInfo.begin(), mailsListInfo.end(),
                             [index](const MailListInfo& mail) { return mail.Index == index; });
  const MailInfo* cached = getMailInfo(index);
  if (!cached && listed == mailsListInfo.end()) {
    // Already taken and gone: a repeated answer shows nothing a second time.
    GameHost::instance().cclog(std::string(kNetCallback) + ": take answer for mail " + std::to_string(index) +
                               ", which is no longer held");
    return;
  }
  if (isReceiveAllEmail) {
    WindTextPanel::instance().pushString(kTakenText);
  } else {
    RewardShowPanel& popup = RewardShowPanel_getModule();
    // The full mail is preferred and the list entry is the fallback; the check above ensures that
    // one of them exists. The rewards must be read before the erasures below, which invalidate
    // both.
    popup.setReward(rewardsOf(cached ? cached->Data : listed->Data));
    popup.show(true);
  }
  mailsInfo.erase(index);
  std::erase_if(mailsListInfo, [index](const MailListInfo& mail) { return mail.Index == index; });
  EmailInfoPanel_getModule().show(false);
  EmailPanel_getModule().refreshEmailList();
}
