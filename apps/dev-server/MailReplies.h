#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/PlayerState.h"
#include "apps/dev-server/RequestRoutes.h"
#include "src/Msg/SocialMessages.h"

// The player's mailbox for the run: the list of his mails, a mail's whole text (which reads it),
// the taking of a mail's attachments (once; the mail stays listed as taken, without them) and
// the deleting of a mail, which has no answer. Taken attachments are the player's.
class MailReplies {
 public:
  MailReplies(const std::vector<CannedMail>& mails, PlayerState& player, DevLog log, DevClock clock);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<Replies> answer(const std::vector<uint8_t>& frame, std::string& name);

 private:
  Replies list(const Msg_Request_Mail_List& request);
  Replies read(const Msg_Request_Mail_DB& request);
  Replies take(const Msg_Request_Mail_Receive& request);
  Replies remove(const Msg_Request_Mail_Del& request);
  CannedMail* mail(uint32_t index);

  std::vector<CannedMail> mails_;  // Time: when each was sent, on the server's clock
  PlayerState& player_;
  DevLog log_;
};
