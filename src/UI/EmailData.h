#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Message.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/ResourceCost.h"

// The mailbox: the mails the server lists, the full text of each mail opened, taking a mail's
// attachments (one mail, or all at once), deleting, and the count of new mails for the badges.
// A list answer brings every mail's state again, so a state set here (read on opening) holds
// until the next list says otherwise.
class EmailData final : public Module {
 public:
  // One listed mail. Flag is an EmailFlagType; SrcUserID 0 is a system mail.
  struct MailListInfo {
    uint32_t Index{};
    int64_t Time{};
    int64_t SrcUserID{};
    std::string SrcName;
    std::string Title;
    int Flag{};
    std::vector<ResourceCost> Data;  // the attachments
  };
  struct MailInfo : MailListInfo {
    std::string Content;
  };
  // Called with (true, Index) when a full mail asked for arrives.
  using MailArrived = std::function<void(bool, uint32_t)>;

  // Binds the mail answers to EmailData_NetCallback_Raw.
  bool initialise() override;
  void defineGlobals() override;

  int getMailNums() const { return static_cast<int>(mailsListInfo.size()); }
  // Positions from 1; none past the list.
  const MailListInfo* getMailInfoForList(int position) const;
  // The cached full mail, or none.
  const MailInfo* getMailInfo(uint32_t index) const;
  int getNewMailNum() const;
  int newEmailNums() const { return getNewMailNum(); }
  bool getHasRequestMailsInfo() const { return hasRequestMailsInfo; }
  // True when the full mail is cached; otherwise asks for it, and `callback` (replacing an
  // earlier one) runs when it arrives.
  bool isGetEmailInfo(uint32_t index, MailArrived callback);

  // The home screen's poll and the mail buttons ask for the list through this.
  void requestMailsList();
  void requestMailsDB(uint32_t index);
  // Takes one mail's attachments and ends take-all mode; refused with a toast for a mail whose
  // cached text says they were taken.
  void requestMailsReceive(uint32_t index);
  void requestMailsDel(uint32_t index);
  // Deleting is not answered: the mail leaves the list at once.
  void deleteMail(uint32_t index);
  void deleteAllMail();
  // Takes every listed mail with untaken attachments; each success then shows a toast
  // instead of the reward popup.
  void receiveAllMail();

  // EmailData_NetCallback_Raw.
  void netCallback(int msgId, const Message& message);

 private:
  void onMailList(const Message& message);
  void onMailDB(const Message& message);
  void onMailReceive(const Message& message);

  std::vector<MailListInfo> mailsListInfo;
  std::map<uint32_t, MailInfo> mailsInfo;
  bool hasRequestMailsInfo = false;
  bool isReceiveAllEmail = false;
  MailArrived maliInfoCallBackFunc;
};

EmailData& EmailData_getModule();
