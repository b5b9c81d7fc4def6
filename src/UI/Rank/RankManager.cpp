/*
 * Sends the requests for ranking pages, checks the answers and keeps each accepted page in the
 * list it belongs to. An answer goes from the global callback to onMessage, which decodes it and
 * tests its page numbers, then to a saveData overload that shapes the rows, and last to store, the
 * step those overloads share. store either runs the waiting continuation or has RankPanel redraw,
 * so whatever a redraw reads must be in place before it is called. Only the local guild list
 * counts its outstanding requests, because other screens may send the same one.
 */
#include "src/Msg/ReadAnswer.h"
#include "src/UI/Rank/RankManager.h"

#include <limits>
#include <utility>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/NetWorker.h"
#include "src/Logic/PlayerBaseDBs.h"
#include "src/Msg/Codec.h"
#include "src/UI/Rank/RankPanel.h"

CLIENT_MODULE(RankManager, "src/UI/Rank/RankManager");

RankManager& RankManager_getModule() {
  return ModuleTable::instance().access<RankManager>("src/UI/Rank/RankManager");
}

namespace {

constexpr int kRankAnswers[] = {_MSG_RESP_ARENA_RANK,  _MSG_RESP_ARENA_RANK_WORLD,
                                _MSG_RESP_GUILD_RANK,  _MSG_RESP_GUILD_RANK_WORLD,
                                _MSG_RESP_COMBAT_RANK, _MSG_RESP_COMBAT_RANK_WORLD};

void log(const std::string& line) { GameHost::instance().cclog("RankManager_NetCallback: " + line); }

// A page the answer's own page count says the list does not have (an empty list has its page
// 0), or numbers past what a request's page field can carry, come from a faulty server.
bool pageFits(std::string_view answer, uint64_t page, uint64_t pageCount) {
  // The upper bound keeps the later conversions of page and count to int in range. With a count of
  // 3, pages 0 to 2 pass and 3 is refused; with a count of 0, the maximum with 1 still lets page 0
  // through.
  if (pageCount <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) &&
      page < std::max<uint64_t>(pageCount, 1)) {
    return true;
  }
  log(std::string(answer) + " page " + std::to_string(page) + " of " + std::to_string(pageCount) +
      " ignored");
  return false;
}

// A count above what the answer could list is logged; the lists hold what it does list.
void checkCount(std::string_view answer, int count, size_t listed) {
  if (static_cast<size_t>(count) != listed) {
    log(std::string(answer) + " counts " + std::to_string(count) + " entries but lists " +
        std::to_string(listed));
  }
}

// The entries of an answer's list, as the page keeps them.
template <class T, class List>
std::vector<T> copied(const List& values) {
  return std::vector<T>(values.begin(), values.end());
}

}  // namespace

bool RankManager::initialise() {
  // Answers are bound by the global's name, so this string must stay equal to the one in
  // defineGlobals.
  for (int id : kRankAnswers) NetWorker::instance().RegisterMsgHandler(id, "RankManager_NetCallback");
  return true;
}

void RankManager::defineGlobals() {
  globals().define<void(int, const Message&)>(
      "RankManager_NetCallback",
      [](int msgId, const Message& message) { RankManager_getModule().onMessage(msgId, message); });
}

// Requests.

void RankManager::requestArenaPlayerRank(int page) {
  msg::write_buffer(Msg_Request_ArenaRank{.Page = page});
}

void RankManager::requestArenaWorldPlayerRank(int page) {
  msg::write_buffer(Msg_Request_ArenaRankWorld{.Page = page});
}

void RankManager::requestCombatPlayerRank(int page) {
  msg::write_buffer(Msg_Request_CombatRank{.Page = page});
}

void RankManager::requestCombatWorldPlayerRank(int page) {
  msg::write_buffer(Msg_Request_CombatRankWorld{.Page = page});
}

void RankManager::requestGuildRank(int page, PageContinuation continuation) {
  // A refused page leaves the pending continuation and the waiting count as they were; the
  // continuation passed in with it is dropped and does not run.
  if (page != kPageOfOwnEntry && (page < 0 || page >= kGuildRankPageOfOwnGuild)) {
    GameHost::instance().cclog("RankManager: guild rank page " + std::to_string(page) + " not sent");
    return;
  }
  continuation_ = std::move(continuation);
  // The own-entry page -1 becomes 255 in the one-byte field. Ordinary pages therefore have to stop
  // below that value, or a plain page number would be read as a request for the own guild.
  msg::write_buffer(Msg_Request_GuildRank{.Page = static_cast<uint8_t>(page)});
  ++waitingGuildPages_;
}

void RankManager::requestGuildRankWorld(int page) {
  if (page != kPageOfOwnEntry && (page < 0 || page >= kGuildRankPageOfOwnGuild)) {
    GameHost::instance().cclog("RankManager: world guild rank page " + std::to_string(page) +
                               " not sent");
    return;
  }
  msg::write_buffer(Msg_Request_GuildRankWorld{.Page = static_cast<uint8_t>(page)});
}

void RankManager::requestRankData(int objectType, int rangeType, int page) {
  const bool local = rangeType == RankRangeType::Local;
  // Checking the pair first also settles the switch below: past this point the range is Local or
  // World, and the default case can only mean Combat.
  if (!list(objectType, rangeType)) {
    GameHost::instance().cclog("RankManager: no rank list " + std::to_string(objectType) + "/" +
                               std::to_string(rangeType));
    return;
  }
  switch (objectType) {
    case RankObjectType::Player:
      local ? requestArenaPlayerRank(page) : requestArenaWorldPlayerRank(page);
      break;
    case RankObjectType::Guild:
      local ? requestGuildRank(page) : requestGuildRankWorld(page);
      break;
    default:
      local ? requestCombatPlayerRank(page) : requestCombatWorldPlayerRank(page);
  }
}

// Storing.

void RankManager::store(RankList& list, int objectType, int rangeType, int64_t rank, int page,
                        int pageCount, RankPageData data) {
  // Own rank and page count follow whichever page came last, and a page already held is replaced,
  // so a repeated answer refreshes the list instead of adding to it.
  list.RankSelf = rank;
  list.RankSumPage = pageCount;
  list.Data.insert_or_assign(page, std::move(data));
  if (continuation_) {
    // The member is emptied before the call because the continuation may set a new one; clearing
    // it afterwards would erase that.
    PageContinuation next = std::exchange(continuation_, nullptr);
    next(page);  // may ask for the next page with a new continuation
  } else {
    RankPanel_getModule().callRefresh(objectType, rangeType, page);
  }
}

void RankManager::saveData(const RankPage& answer, int objectType, int rangeType) {
  RankList* target = list(objectType, rangeType);
  if (!target || objectType == RankObjectType::Guild) return;
  checkCount("rank page", answer.Len, answer.PlayerDBs.size());
  // These casts rely on pageFits having bounded both numbers, so a caller other than onMessage has
  // to make the same check first.
  const int page = static_cast<int>(answer.CurPage);
  const int pageCount = static_cast<int>(answer.SumPage);
  if (rangeType == RankRangeType::World) {
    store(*target, objectType, rangeType, answer.Rank, page, pageCount, answer.PlayerDBs);
    return;
  }
  std::vector<int64_t> userIds;
  // The local list keeps ids alone, and the records go to the shared cache. They must be saved
  // there before store runs, since store can redraw at once and the rows then look each id up in
  // that cache.
  PlayerBaseDBs& summaries = PlayerBaseDBs_getModule();
  for (const auto& record : answer.PlayerDBs) {
    userIds.push_back(record.UserID);
    summaries.savePlayerBaseDB(record);
  }
  store(*target, objectType, rangeType, answer.Rank, page, pageCount, std::move(userIds));
}

void RankManager::saveData(const Msg_Resp_GuildRank& answer) {
  checkCount(Msg_Resp_GuildRank::kName, answer.Len, answer.GuildID.size());
  // The id column sets the row count. The other columns are copied at whatever length they came,
  // so readers must check a column's size before indexing it, as entry in RankPanel does.
  GuildRankPage page{.Rank = answer.Rank,
                     .Page = answer.Page,
                     .MaxPage = answer.MaxPage,
                     .Len = static_cast<int>(answer.GuildID.size()),
                     .GuildID = answer.GuildID,
                     .GuildName = copied<std::string>(answer.GuildName),
                     .GuildMemberNum = copied<int>(answer.GuildMemberNum),
                     .GuildIcon = answer.GuildIcon,
                     .GuildMedalCount = answer.GuildMedalCount,
                     .GuildWeekGivingCount = answer.GuildWeekGivingCount,
                     .JoinType = copied<int>(answer.JoinType)};
  store(GuildLocal, RankObjectType::Guild, RankRangeType::Local, answer.Rank, answer.Page,
        answer.MaxPage, std::move(page));
}

void RankManager::saveData(const Msg_Resp_GuildRankWorld& answer) {
  checkCount(Msg_Resp_GuildRankWorld::kName, answer.Len, answer.Guild_ID.size());
  GuildRankPage page{.Rank = answer.Rank,
                     .Page = answer.CurPage,
                     .MaxPage = answer.SumPage,
                     .Len = static_cast<int>(answer.Guild_ID.size()),
                     .GuildID = answer.Guild_ID,
                     .GuildName = copied<std::string>(answer.Guild_Name),
                     .GuildMemberNum = copied<int>(answer.Guild_MemberCount),
                     .GuildIcon = answer.Guild_Icon,
                     .GuildMedalCount = answer.Guild_MedalCount,
                     .GuildWeekGivingCount = answer.Guild_WeekGivingCount,
                     .Guild_ServerID = answer.Guild_ServerID};
  store(GuildWorld, RankObjectType::Guild, RankRangeType::World, answer.Rank, answer.CurPage,
        answer.SumPage, std::move(page));
}

// Answers.

void RankManager::onMessage(int msgId, const Message& message) {
  // The tag is passed only so that M can be deduced; its contents are not read. An answer that
  // fails decoding or the page check stores nothing, yet still reaches the forwarding at the end.
  auto playerPage = [&](auto tag, int objectType, int rangeType) {
    using M = decltype(tag);
    if (const auto answer = msg::read_answer<M>(message, "RankManager_NetCallback");
        answer && pageFits(M::kName, answer->CurPage, answer->SumPage)) {
      saveData(*answer, objectType, rangeType);
    }
  };
  switch (msgId) {
    case _MSG_RESP_ARENA_RANK:
      playerPage(Msg_Resp_ArenaRank{}, RankObjectType::Player, RankRangeType::Local);
      break;
    case _MSG_RESP_ARENA_RANK_WORLD:
      playerPage(Msg_Resp_ArenaRankWorld{}, RankObjectType::Player, RankRangeType::World);
      break;
    case _MSG_RESP_COMBAT_RANK:
      playerPage(Msg_Resp_CombatRank{}, RankObjectType::Combat, RankRangeType::Local);
      break;
    case _MSG_RESP_COMBAT_RANK_WORLD:
      playerPage(Msg_Resp_CombatRankWorld{}, RankObjectType::Combat, RankRangeType::World);
      break;
    case _MSG_RESP_GUILD_RANK: {
      // Another screen's request is only passed on.
      if (waitingGuildPages_ == 0) break;
      // The count drops before the answer is decoded, so an unreadable or refused one still
      // settles its request. Otherwise a later answer meant for another screen would be stored as
      // the model's own.
      --waitingGuildPages_;
      if (const auto answer = msg::read_answer<Msg_Resp_GuildRank>(message, "RankManager_NetCallback");
          answer && pageFits(Msg_Resp_GuildRank::kName, answer->Page, answer->MaxPage)) {
        saveData(*answer);
      }
      break;
    }
    case _MSG_RESP_GUILD_RANK_WORLD:
      if (const auto answer = msg::read_answer<Msg_Resp_GuildRankWorld>(message, "RankManager_NetCallback");
          answer && pageFits(Msg_Resp_GuildRankWorld::kName, answer->CurPage, answer->SumPage)) {
        saveData(*answer);
      }
      break;
    default:
      return;
  }
  forwards_.pass(msgId, message);
}

// Reading.

RankManager::RankList* RankManager::list(int objectType, int rangeType) {
  return const_cast<RankList*>(std::as_const(*this).list(objectType, rangeType));
}

const RankManager::RankList* RankManager::list(int objectType, int rangeType) const {
  const bool local = rangeType == RankRangeType::Local;
  if (!local && rangeType != RankRangeType::World) return nullptr;
  switch (objectType) {
    case RankObjectType::Player: return local ? &PlayerLocal : &PlayerWorld;
    case RankObjectType::Guild: return local ? &GuildLocal : &GuildWorld;
    case RankObjectType::Combat: return local ? &CombatLocal : &CombatWorld;
    default: return nullptr;
  }
}

const RankPageData* RankManager::getRankData(int objectType, int rangeType, int page) const {
  const RankList* found = list(objectType, rangeType);
  if (!found) return nullptr;
  auto stored = found->Data.find(page);
  // The pointer leads into the map. Storing other pages leaves it valid, but clearing the list
  // ends it, and a new answer for the same page changes what it points at.
  return stored == found->Data.end() ? nullptr : &stored->second;
}

int64_t RankManager::getRankSelf(int objectType, int rangeType) const {
  const RankList* found = list(objectType, rangeType);
  return found ? found->RankSelf : kRankUnknown;
}

int RankManager::getSumPage(int objectType, int rangeType) const {
  const RankList* found = list(objectType, rangeType);
  if (!found) return kPageCountUnknown;
  // An empty list may report 0 pages; counting it as 1 makes the panel's label read 1/1 and its
  // last page index 0.
  return found->RankSumPage == 0 ? 1 : found->RankSumPage;
}

void RankManager::clearRankInfos() {
  // The continuation and the waiting count are left alone, so answers still on their way are
  // matched and stored as usual after the clear.
  for (RankList* each : {&PlayerLocal, &PlayerWorld, &GuildLocal, &GuildWorld, &CombatLocal, &CombatWorld}) {
    *each = RankList{};
  }
}

const GuildRankPage* RankManager::getLocalGuildRank(int page) const {
  const RankPageData* data = getRankData(RankObjectType::Guild, RankRangeType::Local, page);
  return data ? std::get_if<GuildRankPage>(data) : nullptr;
}
