#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/PlayerState.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SharedRecords.h"

// The people the game server knows and the player among them, for one run: the people's records
// with the guilds they are in and their posts, the guilds listed and the one the player founds,
// and the player's own name (kept with his amounts), portrait and guild. The social replies read and change it; nothing
// of it lasts beyond the run.
class SocialWorld {
 public:
  SocialWorld(const CannedData& data, PlayerState& player);

  int64_t playerId() const { return player_.data().UserID; }
  std::string playerName() const { return player_.data().Name; }
  void rename(const std::string& name) { player_.rename(name); }
  // The player's amounts, which answers that give or take report.
  PlayerState& player() { return player_; }
  uint8_t portrait() const { return portrait_; }
  void setPortrait(uint8_t index) { portrait_ = index; }

  // Someone the server knows other than the player; nullptr when unknown.
  const Msg_Player_Base_DB* person(int64_t id) const;
  const Msg_Player_Base_DB* personNamed(const std::string& name) const;
  const std::vector<Msg_Player_Base_DB>& people() const { return people_; }
  // The base record of anyone known, the player included.
  std::optional<Msg_Player_Base_DB> baseRecord(int64_t id) const;
  Msg_Player_Base_DB ownBaseRecord() const;
  // The full record of anyone known: the player's with his current deck, another's with his base
  // record's values and no deck.
  std::optional<Msg_Player_DB> fullRecord(int64_t id) const;

  // Guilds: the listed ones and the one founded in the run, by id.
  std::vector<int64_t> guildIds() const;
  std::optional<Msg_Guild_DB> guildRecord(int64_t id) const;
  std::optional<Msg_Guild_DB> guildNamed(const std::string& name) const;
  int64_t ownGuild() const { return ownGuild_; }
  uint8_t ownPost() const { return ownPost_; }
  // The guild the player founded, while he is in it; else nullptr.
  Msg_Guild_DB* foundedGuild();

  // The player enters a listed guild as a plain member.
  void join(int64_t guildId);
  // The player leaves his guild; a founded one he leads is gone with its members' places.
  void leave();
  // The player founds a guild and leads it; its id follows the guilds' ids before it. The
  // recruits in no guild join it when it is open to anyone.
  int64_t found(Msg_Guild_DB guild, const std::vector<int64_t>& recruits);
  // A member of the player's guild gets a post, or (nullopt) leaves it.
  void setPost(int64_t userId, uint8_t post);
  void removeMember(int64_t userId);

 private:
  Msg_Player_Base_DB* mutablePerson(int64_t id);
  void placeIn(Msg_Player_Base_DB& person, int64_t guildId, uint8_t post) const;

  PlayerState& player_;
  std::vector<CannedGuild> guilds_;
  std::vector<Msg_Player_Base_DB> people_;
  uint8_t portrait_ = 0;
  int64_t ownGuild_ = 0;  // joined or founded in this run, 0: none
  uint8_t ownPost_ = 0;
  std::optional<Msg_Guild_DB> founded_;  // without its members
};
