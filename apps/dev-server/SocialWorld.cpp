/*
 * Keeps the people and guilds of one run and builds the records that the social replies send about
 * them. Membership is held in one place per person: GuildID in people_, and ownGuild_ with
 * ownPost_ for the player. Guild records therefore gather their members afresh at each call, and
 * joining, leaving or founding only changes those fields. The guild fields of a person's record
 * are filled by placeIn, which looks the guild up in founded_ and then in guilds_.
 */
#include "apps/dev-server/SocialWorld.h"

#include <algorithm>

#include "host/constants/Enums.h"
#include "src/Enum.h"

// Both lists are the object's own copies, so changes to posts and guilds never reach the canned
// data.
SocialWorld::SocialWorld(const CannedData& data, PlayerState& player)
    : player_(player), guilds_(data.play.guilds), people_(data.play.people) {}

// The pointer leads into people_. No method adds or removes entries after construction, so it
// stays valid as long as this object does.
const Msg_Player_Base_DB* SocialWorld::person(int64_t id) const {
  const auto found =
      std::find_if(people_.begin(), people_.end(), [id](const auto& p) { return p.UserID == id; });
  return found == people_.end() ? nullptr : &*found;
}

Msg_Player_Base_DB* SocialWorld::mutablePerson(int64_t id) {
  // Dropping const is allowed here because this method is not const and people_ itself is not a
  // const object.
  return const_cast<Msg_Player_Base_DB*>(person(id));
}

// The first match wins when two people share a name, and the player's own name is not looked at.
const Msg_Player_Base_DB* SocialWorld::personNamed(const std::string& name) const {
  const auto found = std::find_if(people_.begin(), people_.end(),
                                  [&name](const auto& p) { return std::string(p.Name) == name; });
  return found == people_.end() ? nullptr : &*found;
}

std::optional<Msg_Player_Base_DB> SocialWorld::baseRecord(int64_t id) const {
  // The player's id is tested first, so his live values win over an entry of people_ with the same
  // id.
  if (id == playerId()) return ownBaseRecord();
  if (const Msg_Player_Base_DB* known = person(id)) return *known;
  return std::nullopt;
}

Msg_Player_Base_DB SocialWorld::ownBaseRecord() const {
  Msg_Player_Base_DB own{.UserID = player_.data().UserID,
                         .ServerID = player_.data().ServerID,
                         .Name = player_.data().Name,
                         .Lvl = player_.data().Lvl,
                         .Medal = static_cast<int32_t>(player_.data().Medal),
                         .ArenaLvl = player_.data().ArenaLvl};
  if (ownGuild_ != 0) placeIn(own, ownGuild_, ownPost_);
  return own;
}

// The profile shows the level, the medals, the victories and the current deck.
std::optional<Msg_Player_DB> SocialWorld::fullRecord(int64_t id) const {
  const auto base = baseRecord(id);
  if (!base) return std::nullopt;
  Msg_Player_DB record{.UserID = base->UserID,
                       .ServerID = base->ServerID,
                       .Name = base->Name,
                       .Lvl = base->Lvl,
                       .Medal = base->Medal,
                       .GuildID = base->GuildID,
                       .GuildIcon = base->GuildIcon,
                       .GuildName = base->GuildName,
                       .GuildPost = base->GuildPost,
                       .ArenaLvl = base->ArenaLvl};
  // The statistics and the deck are known for the player alone; anyone else's record ends here
  // with those fields at their defaults.
  if (id != playerId()) return record;
  record.TopMedal = player_.data().MedalMax;
  record.VictoryTimes = player_.data().VictoryTimes;
  record.PerfectVictoryTimes = player_.data().FullVictoryTimes;
  // A formation index past the list leaves the deck empty instead of reading beyond the end.
  if (player_.data().FormationIdx < player_.data().FormationDBs.size()) {
    const auto& deck = player_.data().FormationDBs[player_.data().FormationIdx];
    // The loop runs over the length of ID, so Type must have at least as many entries.
    for (size_t slot = 0; slot < deck.ID.size(); ++slot) {
      record.BattleCard_Type.push_back(deck.Type[slot]);
      record.BattleCard_Lvl.push_back(1);
      record.BattleCard_ID.push_back(static_cast<uint16_t>(deck.ID[slot]));
    }
    record.Battle_HeroID = deck.HeroID;
    record.Battle_HeroLvl = 1;
  }
  return record;
}

// The founded guild comes last, so guildNamed finds a listed guild first when names are equal.
std::vector<int64_t> SocialWorld::guildIds() const {
  std::vector<int64_t> ids;
  for (const CannedGuild& guild : guilds_) ids.push_back(guild.ID);
  if (founded_) ids.push_back(founded_->ID);
  return ids;
}

// A guild's members are the people of its id, and the player in his own; a founded guild's medals
// are its members'.
std::optional<Msg_Guild_DB> SocialWorld::guildRecord(int64_t id) const {
  // 0 means no guild, both in ownGuild_ and in a person's GuildID, so it must not gather everyone
  // without a guild.
  if (id == 0) return std::nullopt;
  Msg_Guild_DB record;
  if (founded_ && founded_->ID == id) {
    record = *founded_;
  } else {
    const auto guild =
        std::find_if(guilds_.begin(), guilds_.end(), [id](const auto& g) { return g.ID == id; });
    if (guild == guilds_.end()) return std::nullopt;
    record = Msg_Guild_DB{.ID = guild->ID,
                          .Name = guild->Name,
                          .Announce = guild->Announce,
                          .JoinType = guild->JoinType,
                          .GuildIcon = guild->Icon,
                          .MedalCount = guild->Medal};
  }
  const bool founded = founded_ && founded_->ID == id;
  if (ownGuild_ == id) record.Member_UserID.push_back(player_.data().UserID);
  // This assignment starts the sum and must come before the loop adds to it. With 300 medals for
  // the player and members at 200 and -5, the founded guild shows 500. A listed guild keeps its
  // canned count.
  if (founded && ownGuild_ == id) record.MedalCount = static_cast<uint32_t>(player_.data().Medal);
  for (const Msg_Player_Base_DB& person : people_) {
    if (person.GuildID != id) continue;
    record.Member_UserID.push_back(person.UserID);
    // A negative count is raised to 0 first, since the cast to unsigned would turn it into a huge
    // number.
    if (founded) record.MedalCount += static_cast<uint32_t>(std::max(person.Medal, 0));
  }
  record.Member_Len = static_cast<uint8_t>(record.Member_UserID.size());
  return record;
}

std::optional<Msg_Guild_DB> SocialWorld::guildNamed(const std::string& name) const {
  for (int64_t id : guildIds()) {
    auto record = guildRecord(id);
    if (record && record->Name == name) return record;
  }
  return std::nullopt;
}

Msg_Guild_DB* SocialWorld::foundedGuild() {
  return founded_ && ownGuild_ == founded_->ID ? &*founded_ : nullptr;
}

void SocialWorld::join(int64_t guildId) {
  ownGuild_ = guildId;
  ownPost_ = E_GUILD_POST_NONE;
}

void SocialWorld::leave() {
  // The members are released before founded_ is reset, because the loop still reads its id.
  // Leaving a listed guild touches nobody but the player.
  if (founded_ && ownGuild_ == founded_->ID) {
    for (Msg_Player_Base_DB& person : people_) {
      if (person.GuildID == founded_->ID) placeIn(person, 0, E_GUILD_POST_NONE);
    }
    founded_.reset();
  }
  ownGuild_ = 0;
  ownPost_ = E_GUILD_POST_NONE;
}

int64_t SocialWorld::found(Msg_Guild_DB guild, const std::vector<int64_t>& recruits) {
  int64_t id = 0;
  // The new id is one above the highest in use: guilds 3 and 7 give 8, and no guilds at all give
  // 1.
  for (int64_t listed : guildIds()) id = std::max(id, listed);
  guild.ID = id + 1;
  // Members are not kept in founded_; guildRecord collects them from people_ and ownGuild_.
  guild.Member_UserID.clear();
  guild.Member_Len = 0;
  // founded_ has to be set before the recruits are placed, as placeIn takes the guild's name and
  // icon from it.
  founded_ = std::move(guild);
  ownGuild_ = founded_->ID;
  ownPost_ = E_GUILD_POST_CAPTAIN;
  if (founded_->JoinType != GuildJoinType::AllowAnyPerson) return ownGuild_;
  for (int64_t recruit : recruits) {
    Msg_Player_Base_DB* person = mutablePerson(recruit);
    // Unknown ids and people already in a guild are skipped without notice.
    if (person != nullptr && person->GuildID == 0) placeIn(*person, ownGuild_, E_GUILD_POST_NONE);
  }
  return ownGuild_;
}

// A captain who makes another member captain steps down to vice-chairman.
void SocialWorld::setPost(int64_t userId, uint8_t post) {
  if (userId == playerId()) {
    ownPost_ = post;
    return;
  }
  Msg_Player_Base_DB* member = mutablePerson(userId);
  if (member == nullptr) return;
  member->GuildPost = post;
  if (post == E_GUILD_POST_CAPTAIN && ownPost_ == E_GUILD_POST_CAPTAIN)
    ownPost_ = E_GUILD_POST_VICECHAIRMAN;
}

void SocialWorld::removeMember(int64_t userId) {
  if (Msg_Player_Base_DB* member = mutablePerson(userId)) placeIn(*member, 0, E_GUILD_POST_NONE);
}

// Name and icon are cleared first, so guild 0 or an id that is not found leaves both empty. The
// method is const because it writes only to the record passed in, which may be a fresh copy as in
// ownBaseRecord.
void SocialWorld::placeIn(Msg_Player_Base_DB& person, int64_t guildId, uint8_t post) const {
  person.GuildID = guildId;
  person.GuildPost = post;
  person.GuildName = "";
  person.GuildIcon = 0;
  if (guildId == 0) return;
  if (founded_ && founded_->ID == guildId) {
    person.GuildName = founded_->Name;
    person.GuildIcon = founded_->GuildIcon;
    return;
  }
  for (const CannedGuild& guild : guilds_) {
    if (guild.ID != guildId) continue;
    person.GuildName = guild.Name;
    person.GuildIcon = guild.Icon;
  }
}
