/*
 * Keeps its own copy of the mails and routes each mailbox request to one method. Reading, taking
 * and deleting look a mail up by its index and change that copy, so later lists show the new state
 * while the canned data stays untouched. A mail's flag moves from New to Read, and to Receive once
 * its attachments are handed to the player. Taking reports the player's changed amounts in the
 * same replies.
 */
#include "apps/dev-server/MailReplies.h"

#include <algorithm>

#include "host/headless/HeadlessStaticData.h"

#include "src/Enum.h"

namespace {
constexpr uint8_t kTakeRefused = 1;
}  // namespace

MailReplies::MailReplies(const std::vector<CannedMail>& mails, PlayerState& player, DevLog log, DevClock clock)
    : mails_(mails), player_(player), log_(std::move(log)) {
  // A canned mail's Time is its age, turned here into a moment: with the clock at 10000, an age of
  // 3600 becomes 6400. One reading serves all mails, so their distances stay exact.
  const int64_t now = clock();
  for (CannedMail& mail : mails_) mail.listed.Time = now - mail.listed.Time;
}

std::optional<Replies> MailReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  // Built once and shared by all instances, which is why the object is passed with each call.
  static const RequestRoutes<MailReplies> routes = RequestRoutes<MailReplies>()
                                                       .on(&MailReplies::list)
                                                       .on(&MailReplies::read)
                                                       .on(&MailReplies::take)
                                                       .on(&MailReplies::remove);
  return routes.answer(*this, frame, name, log_);
}

// The pointer leads into mails_ and holds only until a mail is erased; null means no mail has this
// index.
CannedMail* MailReplies::mail(uint32_t index) {
  const auto found = std::find_if(mails_.begin(), mails_.end(),
                                  [index](const auto& m) { return m.listed.Index == index; });
  return found == mails_.end() ? nullptr : &*found;
}

Replies MailReplies::list(const Msg_Request_Mail_List&) {
  Msg_Resp_Mail_List reply;
  for (const CannedMail& mail : mails_) reply.BaseDBs.push_back(mail.listed);
  reply.Len = static_cast<uint8_t>(reply.BaseDBs.size());
  return {replyFrame(std::move(reply))};
}

// A new mail is read once its whole text is sent. A mail the box does not hold has no text.
Replies MailReplies::read(const Msg_Request_Mail_DB& request) {
  CannedMail* found = mail(request.MailIdx);
  if (found == nullptr) {
    log_("game: mail " + std::to_string(request.MailIdx) + " is not in the mailbox, not answered");
    return {};
  }
  Msg_Resp_Mail_List::BaseDB& listed = found->listed;
  // Only a new mail changes, so reading a taken one does not undo its Receive flag.
  if (listed.Flag == EmailFlagType::New) listed.Flag = EmailFlagType::Read;
  return {replyFrame(Msg_Resp_Mail_DB{.MailDB = {.Index = listed.Index,
                                                 .Time = listed.Time,
                                                 .SrcUserID = listed.SrcUserID,
                                                 .SrcName = listed.SrcName,
                                                 .Title = listed.Title,
                                                 .Content = found->content,
                                                 .Data = listed.Data,
                                                 .Flag = listed.Flag}})};
}

// A mail's attachments are taken once, all together.
Replies MailReplies::take(const Msg_Request_Mail_Receive& request) {
  CannedMail* found = mail(request.Index);
  // Refused for an unknown mail, one without attachments or one already taken. The answer still
  // names the index, and nothing changes.
  if (found == nullptr || std::string(found->listed.Data).empty() ||
      found->listed.Flag == EmailFlagType::Receive) {
    log_("game: taking the attachments of mail " + std::to_string(request.Index) + " refused");
    return {replyFrame(Msg_Resp_Mail_Receive{.Index = request.Index, .Ret = kTakeRefused})};
  }
  log_("game: the player takes \"" + std::string(found->listed.Data) + "\" from mail " +
       std::to_string(request.Index));
  const auto attachments = resourceConditionList(std::string(found->listed.Data), ",");
  for (int i = 0; i < attachments->getSize(); ++i) {
    // An entry that yields no reward is skipped, and the others are still given.
    if (const auto reward = rewardOf(attachments->at(i))) player_.give(*reward);
  }
  // Flag and text change together: the flag bars a second taking, and the emptied text makes later
  // lists show no attachments.
  found->listed.Flag = EmailFlagType::Receive;
  found->listed.Data = "";
  // The answer is put in the list before the player's changes are reported into it.
  Replies replies{replyFrame(Msg_Resp_Mail_Receive{.Index = request.Index, .Ret = 0})};
  player_.reportChanges(replies);
  return replies;
}

// Deleting has no answer: the mail is gone from later lists.
Replies MailReplies::remove(const Msg_Request_Mail_Del& request) {
  const auto before = mails_.size();
  // Removes every mail with this index; the size before tells whether there was one.
  std::erase_if(mails_,
                [&request](const CannedMail& m) { return m.listed.Index == request.Index; });
  log_(mails_.size() < before
           ? "game: mail " + std::to_string(request.Index) + " deleted"
           : "game: mail " + std::to_string(request.Index) + " is not in the mailbox");
  return {};
}
