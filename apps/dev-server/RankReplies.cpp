/*
 * Answers requests for player and guild rankings, one page at a time. A request builds its ranking
 * anew from the social world, sorts it best first, finds the player's or his guild's place and
 * copies out the page asked for, so no ranking is kept that could go stale. The four player
 * rankings share one template that differs by message types and sorting field; the two guild
 * rankings share the sorted list but have their own page sizes and replies. Places count from 1 in
 * the replies, while pages count from 0.
 */
#include "apps/dev-server/RankReplies.h"

#include <algorithm>

namespace {

// The page a request asks for: its number, or `ownPage` (the page that holds the player or his
// guild) for the number that asks for that; and the page count of `entries`, 1 at least.
template <class Page>
Page pageOf(Page asked, Page askingForOwn, int64_t ownPage) {
  // A page number other than the special one is passed on as asked, even past the last page, so
  // the loops that copy entries have to check the bounds themselves.
  return asked == askingForOwn ? static_cast<Page>(ownPage) : asked;
}

size_t pageCount(size_t entries, size_t perPage) {
  // Rounds up: with 10 to a page, 20 entries make 2 pages and 21 make 3. No entries would make 0,
  // which the lower limit turns into one empty page.
  return std::max<size_t>(1, (entries + perPage - 1) / perPage);
}

// The own guild's place, from 1; 0 when the player is in no guild.
int64_t placeOf(const std::vector<Msg_Guild_DB>& ranked, int64_t guildId) {
  const auto own = std::find_if(ranked.begin(), ranked.end(),
                                [guildId](const auto& g) { return g.ID == guildId; });
  return own == ranked.end() ? 0 : own - ranked.begin() + 1;
}

}  // namespace

RankReplies::RankReplies(const SocialWorld& world, DevLog log)
    : world_(world), log_(std::move(log)) {}

std::optional<Replies> RankReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  using Self = RankReplies;
  // Built on the first call and shared by every instance afterwards, which is why the object is
  // handed over with each request instead of being stored in the routes.
  static const RequestRoutes<Self> routes =
      RequestRoutes<Self>()
          .on(&Self::players<Msg_Request_ArenaRank, Msg_Resp_ArenaRank, &Msg_Player_Base_DB::Medal>)
          .on(&Self::players<Msg_Request_ArenaRankWorld, Msg_Resp_ArenaRankWorld,
                             &Msg_Player_Base_DB::Medal>)
          .on(&Self::players<Msg_Request_CombatRank, Msg_Resp_CombatRank,
                             &Msg_Player_Base_DB::Combat>)
          .on(&Self::players<Msg_Request_CombatRankWorld, Msg_Resp_CombatRankWorld,
                             &Msg_Player_Base_DB::Combat>)
          .on(&Self::guilds)
          .on(&Self::worldGuilds);
  return routes.answer(*this, frame, name, log_);
}

// The people and the player by the ranking's value, the best first.
template <class Request, class Reply, auto kKey>
Replies RankReplies::players(const Request& request) {
  std::vector<Msg_Player_Base_DB> ranked = world_.people();
  // The player is added last and the sort is stable, so he comes after the people who have the
  // same value.
  ranked.push_back(world_.ownBaseRecord());
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.*kKey > b.*kKey; });
  // The search relies on the player's own record carrying the id that `playerId` returns; the
  // record added above is then always found, and the place needs no check for a missing player.
  const auto own = std::find_if(ranked.begin(), ranked.end(),
                                [this](const auto& p) { return p.UserID == world_.playerId(); });
  const int64_t place = own - ranked.begin();
  // `place` counts from 0 here, so a plain division gives the page: with 10 to a page, place 23 is
  // on page 2. A request for -1 asks for that page.
  const int32_t page = pageOf<int32_t>(request.Page, -1, place / MAX_RANK_PAGE_NUM);
  Reply reply;
  reply.Rank = static_cast<uint32_t>(place + 1);
  reply.CurPage = static_cast<uint32_t>(std::max(page, 0));
  reply.SumPage = static_cast<uint32_t>(pageCount(ranked.size(), MAX_RANK_PAGE_NUM));
  // The start is limited to 0 because a negative page turned into `size_t` would become a huge
  // number. A negative page other than -1 still gets no entries, through the condition on `page`;
  // a page past the end gets none either, but the reply keeps the rank and the page count.
  for (size_t i = static_cast<size_t>(std::max(page, 0)) * MAX_RANK_PAGE_NUM;
       page >= 0 && i < ranked.size() && reply.PlayerDBs.size() < MAX_RANK_PAGE_NUM; ++i) {
    reply.PlayerDBs.push_back(ranked[i]);
  }
  reply.Len = static_cast<uint8_t>(reply.PlayerDBs.size());
  return {replyFrame(std::move(reply))};
}

std::vector<Msg_Guild_DB> RankReplies::rankedGuilds() const {
  std::vector<Msg_Guild_DB> ranked;
  // Dereferenced without a check, so an id listed by `guildIds` must have a record. Guilds with
  // equal medals stay in the order of those ids.
  for (int64_t id : world_.guildIds()) ranked.push_back(*world_.guildRecord(id));
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.MedalCount > b.MedalCount; });
  return ranked;
}

Replies RankReplies::guilds(const Msg_Request_GuildRank& request) {
  const std::vector<Msg_Guild_DB> ranked = rankedGuilds();
  const int64_t place = placeOf(ranked, world_.ownGuild());
  Msg_Resp_GuildRank reply;
  reply.Rank = static_cast<int32_t>(place);
  // The place counts from 1, so one is taken off before dividing: with 10 to a page, place 20 lies
  // on page 1 and place 21 on page 2. A player without a guild has place 0, and the limit sends
  // him to the first page.
  reply.Page = pageOf<uint8_t>(request.Page, kGuildRankPageOfOwnGuild,
                               std::max<int64_t>(place - 1, 0) / MAX_GUILD_RANK_PAGE_NUM);
  reply.MaxPage = static_cast<uint8_t>(pageCount(ranked.size(), MAX_GUILD_RANK_PAGE_NUM));
  for (size_t i = size_t{reply.Page} * MAX_GUILD_RANK_PAGE_NUM;
       i < ranked.size() && reply.GuildID.size() < MAX_GUILD_RANK_PAGE_NUM; ++i) {
    // The reply holds one list per field instead of one record per guild. The lists must grow
    // together, since a guild is known only by having the same position in each.
    const Msg_Guild_DB& guild = ranked[i];
    reply.GuildID.push_back(guild.ID);
    reply.GuildName.push_back(guild.Name);
    reply.GuildMemberNum.push_back(guild.Member_Len);
    reply.GuildIcon.push_back(guild.GuildIcon);
    reply.GuildMedalCount.push_back(guild.MedalCount);
    reply.GuildWeekGivingCount.push_back(guild.GuildWeekGivingCount);
    reply.JoinType.push_back(guild.JoinType);
  }
  reply.Len = static_cast<uint8_t>(reply.GuildID.size());
  return {replyFrame(std::move(reply))};
}

Replies RankReplies::worldGuilds(const WorldGuildRankRequest& request) {
  const std::vector<Msg_Guild_DB> ranked = rankedGuilds();
  const int64_t place = placeOf(ranked, world_.ownGuild());
  Msg_Resp_GuildRankWorld reply;
  reply.Rank = static_cast<int32_t>(place);
  // The same rule as in `guilds`, but with the page size of the player rankings, so a guild's page
  // can differ between the two replies.
  reply.CurPage = pageOf<uint8_t>(request.Page, kGuildRankPageOfOwnGuild,
                                  std::max<int64_t>(place - 1, 0) / MAX_RANK_PAGE_NUM);
  reply.SumPage = static_cast<uint8_t>(pageCount(ranked.size(), MAX_RANK_PAGE_NUM));
  // The ranking holds only guilds known to this world, and each row gets the server id of the
  // player's own record.
  const auto server = static_cast<int32_t>(world_.ownBaseRecord().ServerID);
  for (size_t i = size_t{reply.CurPage} * MAX_RANK_PAGE_NUM;
       i < ranked.size() && reply.Guild_ID.size() < MAX_RANK_PAGE_NUM; ++i) {
    const Msg_Guild_DB& guild = ranked[i];
    reply.Guild_ServerID.push_back(server);
    reply.Guild_ID.push_back(guild.ID);
    reply.Guild_Name.push_back(guild.Name);
    reply.Guild_Icon.push_back(guild.GuildIcon);
    reply.Guild_MedalCount.push_back(guild.MedalCount);
    reply.Guild_WeekGivingCount.push_back(guild.GuildWeekGivingCount);
    reply.Guild_MemberCount.push_back(guild.Member_Len);
  }
  // Counted from the lists after the loop, so a short last page or an empty one reports its real
  // length.
  reply.Len = static_cast<uint8_t>(reply.Guild_ID.size());
  return {replyFrame(std::move(reply))};
}
