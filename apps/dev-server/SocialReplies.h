#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"
#include "src/Msg/GuildMessages.h"

// The game server's answers about people: the mailbox's list, the player's own profile record
// built from the login data, the friends (sent with the login data), the base records of the
// people it knows, the arena and combat rankings of those people and the player (one page) and
// the guild ranking and each guild's record, joining a guild (for the run: its record lists the
// player from then on), and the battle reports (one page). A profile of anyone else is not known here.
class SocialReplies {
 public:
  SocialReplies(const CannedData& data, DevLog log);

  // The replies to a request of these, with `name` its table; nothing for any other request.
  std::optional<std::vector<std::vector<uint8_t>>> answer(const std::vector<uint8_t>& frame, std::string& name);

  // The friend state of the login data.
  std::vector<uint8_t> friendData() const;

 private:
  using Replies = std::vector<std::vector<uint8_t>>;
  Replies mailList(const std::vector<uint8_t>& frame);
  Replies profile(const std::vector<uint8_t>& frame);
  Replies baseRecords(const std::vector<uint8_t>& frame);
  template <class Request, class Reply>
  Replies playerRank(const std::vector<uint8_t>& frame);
  Replies guildRank(const std::vector<uint8_t>& frame);
  Replies guildInfo(const std::vector<uint8_t>& frame);
  Replies join(const std::vector<uint8_t>& frame);
  std::optional<Msg_Guild_DB> guildRecord(int64_t id) const;
  Msg_Player_Base_DB ownBaseRecord() const;
  Replies reports(const std::vector<uint8_t>& frame);

  const CannedData& data_;
  int64_t joinedGuild_ = 0;  // the guild the player joined in this run, 0: none
  DevLog log_;
};
