#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "host/HostConstants.h"
#include "host/Message.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/RankMessages.h"
#include "src/NetManager/ReplyForwards.h"
#include "src/Enum.h"
#include "src/Runtime/ModuleTable.h"

// One page of a guild ranking; entry i of each list is the guild at place i of the page.
struct GuildRankPage {
  int64_t Rank{};  // the own guild's place from the same answer, 0 = not ranked
  int Page{};
  int MaxPage{};
  int Len{};  // the guilds on this page
  std::vector<int64_t> GuildID;
  std::vector<std::string> GuildName;
  std::vector<int> GuildMemberNum;
  std::vector<uint32_t> GuildIcon;  // top * 10000 + centre * 100 + bottom
  std::vector<uint32_t> GuildMedalCount;
  std::vector<uint32_t> GuildWeekGivingCount;
  std::vector<int> JoinType;            // GuildJoinType; the local list only
  std::vector<int32_t> Guild_ServerID;  // the world list only
};

// A stored page: the user ids of a local player list (their records are in the player base
// cache), the records of a world player list, or a guild page.
using RankPageData = std::variant<std::vector<int64_t>, std::vector<Msg_Player_Base_DB>, GuildRankPage>;

// The rank lists, fetched page by page and kept: players by trophies (RankObjectType::Player),
// guilds (Guild) and players by combat power (Combat), each on the own server
// (RankRangeType::Local) and on all servers (World). Pages are numbered from 0; page -1 asks for
// the page holding the player's own entry (his guild's, for the guild lists), and the answer is
// stored under the page it names. After storing a page the model runs the one-shot continuation
// that the guild search gave it, or else tells the rank screen.
//
// The model owns the local guild ranking answer. A screen that needs it too asks with
// passOnAnswers and receives each one, whole, after the model's own handling; an answer to a
// request the model did not send is only passed on.
class RankManager final : public Module {
 public:
  using PageContinuation = std::function<void(int page)>;

  // Own rank before an answer; page count before an answer.
  static constexpr int64_t kRankUnknown = -2;
  static constexpr int kPageCountUnknown = -1;
  static constexpr int kPageOfOwnEntry = -1;

  // Binds the six rank answers to RankManager_NetCallback.
  bool initialise() override;
  void defineGlobals() override;

  // Requests of one page each. The guild pages go out in one byte: pages above 254 are refused
  // with a log line and nothing is sent.
  void requestArenaPlayerRank(int page);
  void requestArenaWorldPlayerRank(int page);
  // The continuation replaces a pending one (also when none is given) and runs for the next
  // page stored, of whichever list.
  void requestGuildRank(int page, PageContinuation continuation = nullptr);
  void requestGuildRankWorld(int page);
  void requestCombatPlayerRank(int page);
  void requestCombatWorldPlayerRank(int page);
  // The request of that list; the local guild list's clears a pending continuation.
  void requestRankData(int objectType, int rangeType, int page);

  // Store an answer's page, own rank and page count, then notify.
  void saveData(const RankPage& answer, int objectType, int rangeType);
  void saveData(const Msg_Resp_GuildRank& answer);
  void saveData(const Msg_Resp_GuildRankWorld& answer);

  // The stored page, or nullptr.
  const RankPageData* getRankData(int objectType, int rangeType, int page) const;
  // The own rank: kRankUnknown before an answer, 0 when not ranked, else the place from 1.
  int64_t getRankSelf(int objectType, int rangeType) const;
  // The page count: kPageCountUnknown before an answer, at least 1 after one.
  int getSumPage(int objectType, int rangeType) const;
  // Every page dropped; every own rank and page count unknown again.
  void clearRankInfos();

  // For the guild search, which lists the local guild ranking.
  const GuildRankPage* getLocalGuildRank(int page) const;
  // Drops the local guild pages, keeping the own rank and page count.
  void delLocalGuildRank() { GuildLocal.Data.clear(); }
  int getLocalGuildRankPageSum() const { return getSumPage(RankObjectType::Guild, RankRangeType::Local); }

  // RankManager_NetCallback.
  void onMessage(int msgId, const Message& message);

  // A screen's handler `handler` (void(int, const Message&)) receives the local guild ranking
  // answers after the model has handled them, until it stops.
  void passOnAnswers(const std::string& handler) { forwards_.add(_MSG_RESP_GUILD_RANK, handler); }
  void stopPassingOnAnswers(const std::string& handler) { forwards_.remove(_MSG_RESP_GUILD_RANK, handler); }

 private:
  struct RankList {
    std::map<int, RankPageData> Data;
    int64_t RankSelf = kRankUnknown;
    int RankSumPage = kPageCountUnknown;
  };
  RankList* list(int objectType, int rangeType);
  const RankList* list(int objectType, int rangeType) const;
  void store(RankList& list, int objectType, int rangeType, int64_t rank, int page, int pageCount,
             RankPageData data);
  bool sendGuildPage(int page, bool world);

  RankList PlayerLocal, PlayerWorld, GuildLocal, GuildWorld, CombatLocal, CombatWorld;
  PageContinuation continuation_;
  int waitingGuildPages_ = 0;  // local guild pages this model asked for and still waits for
  ReplyForwards forwards_;
};

RankManager& RankManager_getModule();
