/*
 * Gives mail tests a client with a mailbox, short calls that play the server's answers, and
 * readers for what the mailbox holds and has requested. A test builds entries with mail(),
 * delivers them with list(), then follows up with full() or taken() for the same index, which ties
 * the messages together.
 */
#pragma once

#include <string>
#include <vector>

#include "SocialScreens.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/EmailData.h"

using ListedMail = Msg_Resp_Mail_List::BaseDB;

// A client whose mailbox exists (as the home screen's first list request makes it). Mails
// carry attachments as "type:subType:count" entries parted by ",".
struct MailClient : SocialClient {
  MailClient() {
    nameTexts({50339, 50340, 50341, 50336, 50337, 51107});
    h.host().texts().texts[50302] = " ago";
    EmailData_getModule();
  }
  EmailData& mailbox() { return EmailData_getModule(); }
  void list(const std::vector<ListedMail>& mails) {
    // Len is one byte, so keep a list to 255 mails; 256 would be announced as 0.
    answer(Msg_Resp_Mail_List{.Len = uint8_t(mails.size()), .BaseDBs = mails});
  }
  // The full mail behind a listed one, with its text.
  void full(const ListedMail& mail, const std::string& content) {
    answer(Msg_Resp_Mail_DB{.MailDB = {.Index = mail.Index, .Time = mail.Time, .SrcUserID = mail.SrcUserID,
                                       .SrcName = mail.SrcName, .Title = mail.Title, .Content = content,
                                       .Data = mail.Data, .Flag = mail.Flag}});
  }
  void taken(uint32_t index, uint8_t ret = 0) { answer(Msg_Resp_Mail_Receive{.Index = index, .Ret = ret}); }
  std::vector<uint32_t> listedIndices() {
    std::vector<uint32_t> indices;
    // List positions count from 1 up to and including the mail count, and the result follows the
    // mailbox's own order.
    for (int i = 1; i <= mailbox().getMailNums(); ++i) indices.push_back(mailbox().getMailInfoForList(i)->Index);
    return indices;
  }
  std::vector<uint32_t> takeRequests() {
    std::vector<uint32_t> indices;
    for (const auto& request : sent<Msg_Request_Mail_Receive>()) indices.push_back(request.Index);
    return indices;
  }
};

// Names follow from the index: mail(7, "") comes from "Sender7" and is titled "Title 7". All share
// the time 1000, so time alone does not order them.
inline ListedMail mail(uint32_t index, const std::string& data, uint8_t flag = 0, int64_t sender = 900) {
  return {.Index = index, .Time = 1000, .SrcUserID = sender, .SrcName = "Sender" + std::to_string(index),
          .Title = "Title " + std::to_string(index), .Data = data, .Flag = flag};
}
