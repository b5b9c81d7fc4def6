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
// the guild ranking and each guild's record, joining, quitting, founding and dissolving a guild
// and the founded guild's announcement and join rules (each kept for the run), and the battle
// reports (one page). A profile of anyone else is not known here.
class SocialReplies {
 public:
  SocialReplies(const CannedData& data, DevLog log, DevClock clock = wallClockSeconds);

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
  Replies quit(const std::vector<uint8_t>& frame);
  Replies create(const std::vector<uint8_t>& frame);
  Replies dissolve(const std::vector<uint8_t>& frame);
  Replies announce(const std::vector<uint8_t>& frame);
  Replies joinLimit(const std::vector<uint8_t>& frame);
  // The guild the player founded in this run while he leads it, else none.
  Msg_Guild_DB* ledGuild();
  // The same for a change `what` asks of it; none is logged as not answered.
  Msg_Guild_DB* ledGuildFor(const std::string& what);
  std::optional<Msg_Guild_DB> guildRecord(int64_t id) const;
  Msg_Player_Base_DB ownBaseRecord() const;
  Replies reports(const std::vector<uint8_t>& frame);

  const CannedData& data_;
  int64_t ownGuild_ = 0;  // the guild the player joined or founded in this run, 0: none
  std::optional<Msg_Guild_DB> founded_;  // the guild founded in this run, without its members
  DevLog log_;
  DevClock clock_;
};
