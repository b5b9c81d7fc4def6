/*
 * Serves relic requests from an in-memory list of sites: `answer` matches the frame's id, reads
 * the world id and hands it to one handler, which finds the site, checks it, changes it and frames
 * one response. A site's state lies in two times of its record: `ProbeEndTime` is 0 or less until
 * a probe starts, and `OpeTime` marks where the unpaid reward periods begin. Probing, speeding up,
 * cancelling and collecting move these times, and the last collection removes the site. Costs and
 * rewards pass through the shared `PlayerState`, whose changes are reported after the response
 * frame is queued.
 */
#include "apps/dev-server/RelicReplies.h"

#include <algorithm>

#include "host/HostConstants.h"
#include "host/constants/BuildingEnums.h"
#include "host/constants/ShopEnums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Enum.h"

namespace {

std::string named(uint16_t worldId) { return "the relic of world " + std::to_string(worldId); }

}  // namespace

// The sites are owned from here on, while `city`, `statics` and `player` are kept by reference and
// have to outlive this object. The sites' times are taken over unshifted, so they must already be
// on the scale of `clock`.
RelicReplies::RelicReplies(std::vector<Relic> relics, const CityReplies& city, StaticDataManager& statics,
                           PlayerState& player, DevLog log, DevClock clock)
    : relics_(std::move(relics)), city_(city), statics_(statics), player_(player), log_(std::move(log)),
      clock_(std::move(clock)) {}

MSG_RESP_PLAYER_DATA_RELIC RelicReplies::relics() const {
  // The count travels in one byte, so the list has to stay within 255 sites to agree with `Len`.
  return {.Len = static_cast<uint8_t>(relics_.size()), .RelicDB = relics_};
}

std::optional<Replies> RelicReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  struct Request {
    uint16_t id;
    const char* name;
    Replies (RelicReplies::*reply)(uint16_t);
  };
  // A new relic request needs just a row here, provided its frame carries the world id where
  // `decodeRelicRequest` reads it.
  static constexpr Request kRequests[] = {
      {_MSG_REQUEST_RELIC_PROBE, "MSG_REQUEST_RELIC_PROBE", &RelicReplies::probe},
      {_MSG_REQUEST_RELIC_PROBE_SPEEDUP, "MSG_REQUEST_RELIC_PROBE_SPEEDUP", &RelicReplies::speedUp},
      {_MSG_REQUEST_RELIC_PROBE_CANCEL, "MSG_REQUEST_RELIC_PROBE_CANCEL", &RelicReplies::cancel},
      {_MSG_REQUEST_RELIC_OBTAIN_REWARD, "MSG_REQUEST_RELIC_OBTAIN_REWARD", &RelicReplies::collect},
  };
  const uint16_t id = frameId(frame);
  for (const Request& r : kRequests) {
    if (r.id != id) continue;
    name = r.name;
    const auto world = decodeRelicRequest(frame);
    if (!world) {
      log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
      // An empty list means the request is one of these but gets no answer; `nullopt` below means
      // that it belongs to someone else.
      return Replies{};
    }
    return (this->*r.reply)(*world);
  }
  return std::nullopt;
}

// The pointer aims into `relics_`, so it is good only until the vector changes; `collect` erases
// from it and must not use the pointer afterwards.
RelicReplies::Relic* RelicReplies::find(uint16_t worldId) {
  auto found = std::find_if(relics_.begin(), relics_.end(), [&](const Relic& r) { return r.WorldID == worldId; });
  return found == relics_.end() ? nullptr : &*found;
}

// A static record that is missing or negative counts no explorers.
int64_t RelicReplies::explorersOf(const Relic& relic) const {
  const StaticRecordPtr explorer = statics_.getExplorerInfo(relic.BaseID);
  return explorer ? std::max<long long>(0, explorer->getInt("costPeople")) : 0;
}

// Takes the explorers of the sites under way from the camp's capacity. The result may fall below
// zero, which `probe` treats as too few.
int64_t RelicReplies::explorersFree() const {
  const auto& buildings = city_.city().BuildDB;
  const auto camp = std::find_if(buildings.begin(), buildings.end(),
                                 [](const auto& b) { return b.BaseID == BuildingType::explorerCamp; });
  const int level = camp == buildings.end() ? 1 : std::max<int>(1, camp->Lvl);
  int64_t capacity = 0;
  if (const StaticRecordPtr record = statics_.getBuildLvlInfo(BuildingType::explorerCamp, level)) {
    const auto values = record->getList("vecValue1");
    for (int i = 0, n = values ? values->getSize() : 0; i < n; ++i) {
      const StaticRecordPtr value = values->at(i);
      // Resource types other than the explorer count are passed over; should several entries
      // match, the last one counts.
      if (value && value->getInt("resourceType") == EBuildingResourceType_ExplorerNums) capacity = value->getInt("nums");
    }
  }
  for (const Relic& relic : relics_) {
    // An ended probe still has its end time set, so its explorers stay bound until the site is
    // collected and erased. With a capacity of 10 and two such sites of 3 explorers, 4 are free.
    if (relic.ProbeEndTime > 0) capacity -= explorersOf(relic);
  }
  return capacity;
}

Replies RelicReplies::probe(uint16_t worldId) {
  MSG_RESP_RELIC_PROBE reply{.Ret = kRefused};
  Relic* relic = find(worldId);
  const StaticRecordPtr explorer = relic ? statics_.getExplorerInfo(relic->BaseID) : nullptr;
  const auto costs = explorer ? explorer->getList("costResource") : nullptr;
  // Just the first cost entry is charged; a site without one is explored for free.
  const StaticRecordPtr cost = costs && costs->getSize() > 0 ? costs->at(0) : nullptr;
  const long long duration = explorer ? explorer->getInt("limitedTime") : 0;
  Replies replies;
  // The order of these branches matters: the later ones dereference `relic`, and `spend` comes
  // last because it takes the amount, so no other check may refuse after it.
  if (!relic || !explorer || duration <= 0) {
    log_("game: no relic of a known kind on world " + std::to_string(worldId) + " to explore, refused");
  } else if (relic->ProbeEndTime > 0) {
    log_("game: " + named(worldId) + " is explored already, refused");
  } else if (explorersFree() < explorersOf(*relic)) {
    log_("game: " + named(worldId) + " needs " + std::to_string(explorersOf(*relic)) + " explorers, " +
         std::to_string(explorersFree()) + " are free, refused");
    reply.Ret = kShort;
  } else if (cost && !player_.spend(static_cast<int>(cost->getInt("resourceType")),
                                    static_cast<int>(cost->getInt("subType")), cost->getInt("nums"))) {
    log_("game: " + named(worldId) + " costs " + std::to_string(cost->getInt("nums")) +
         " more than the player holds, refused");
    reply.Ret = kShort;
  } else {
    const int64_t now = clock_();
    relic->OpeTime = now;
    // Both times come from one clock reading: started at 1000 with a duration of 600, the probe
    // ends at 1600 and its first reward period counts from 1000.
    relic->ProbeEndTime = now + duration;
    reply = {.Ret = 0, .RelicDB = *relic};
    log_("game: " + named(worldId) + " explored for " + std::to_string(duration) + " s");
  }
  replies.push_back(makeFrame(_MSG_RESP_RELIC_PROBE, encodeHostResponse(reply)));
  player_.reportChanges(replies);
  return replies;
}

Replies RelicReplies::speedUp(uint16_t worldId) {
  MSG_RESP_RELIC_PROBE_SPEEDUP reply{.Ret = kRefused};
  Relic* relic = find(worldId);
  const int64_t now = clock_();
  Replies replies;
  // This one test covers a site not yet explored, whose end time is 0, as well as a probe that has
  // run out, so the time left that is priced below is above zero.
  if (!relic || relic->ProbeEndTime <= now) {
    log_("game: no probe of " + named(worldId) + " runs, speed-up refused");
  } else if (const int price = prices_.CalcTime_Credit(relic->ProbeEndTime - now);
             !player_.spend(E_RewardType_Credit, 0, price)) {
    log_("game: the speed-up of " + named(worldId) + " costs " + std::to_string(price) +
         " diamonds, more than the player holds, refused");
    reply.Ret = kShort;
  } else {
    // Ending the probe now makes the very next `collect` see it as over. `OpeTime` stays, so the
    // periods passed so far remain due.
    relic->ProbeEndTime = now;
    reply = {.Ret = 0, .OpeTime = relic->OpeTime, .ProbeEndTime = relic->ProbeEndTime};
    log_("game: the probe of " + named(worldId) + " finished at once for " + std::to_string(price) + " diamonds");
  }
  replies.push_back(makeFrame(_MSG_RESP_RELIC_PROBE_SPEEDUP, encodeHostResponse(reply)));
  player_.reportChanges(replies);
  return replies;
}

Replies RelicReplies::cancel(uint16_t worldId) {
  MSG_RESP_RELIC_PROBE_CANCEL reply{.Ret = kRefused};
  Relic* relic = find(worldId);
  const int64_t now = clock_();
  if (!relic || relic->ProbeEndTime <= now) {
    log_("game: no probe of " + named(worldId) + " runs, cancel refused");
  } else {
    relic->ProbeEndTime = now;
    reply = {.Ret = 0, .ProbeEndTime = now};
    log_("game: the probe of " + named(worldId) + " cancelled");
  }
  // Nothing is spent or refunded here, so there are no player changes to report.
  return {makeFrame(_MSG_RESP_RELIC_PROBE_CANCEL, encodeHostResponse(reply))};
}

Replies RelicReplies::collect(uint16_t worldId) {
  MSG_RESP_RELIC_OBTAIN_REWARD reply{.Ret = kRefused, .WorldID = worldId};
  Relic* relic = find(worldId);
  const StaticRecordPtr explorer = relic ? statics_.getExplorerInfo(relic->BaseID) : nullptr;
  const int64_t now = clock_();
  // A period of no length never passes.
  const long long frequency = explorer ? explorer->getInt("frequency") : 0;
  // Whole periods count, and no more than there are reward slots. With a frequency of 600 and 1500
  // seconds since `OpeTime`, 2 periods are due; the division is reached only with a frequency
  // above zero.
  const int64_t periods =
      relic && frequency > 0 ? std::clamp<int64_t>((now - relic->OpeTime) / frequency, 0, MAX_RELIC_FIXED_REWARD_NUM) : 0;
  const bool over = relic && relic->ProbeEndTime > 0 && now >= relic->ProbeEndTime;
  Replies replies;
  // A running probe may be collected early once a full period has passed; a finished one may be
  // collected even with no period due, for its random reward.
  if (!relic || relic->ProbeEndTime <= 0 || (periods == 0 && !over)) {
    log_("game: nothing of " + named(worldId) + " is due, collection refused");
    return {makeFrame(_MSG_RESP_RELIC_OBTAIN_REWARD, encodeHostResponse(reply))};
  }
  // The rewards are copied out before the site can be erased below.
  std::vector<HostRewardRecord> due(relic->Reward.begin(), relic->Reward.begin() + periods);
  if (over) due.push_back(relic->RadomReward);
  player_.giveAll(due);
  reply.Ret = 0;
  if (over) {
    log_("game: " + named(worldId) + " collected for good");
    std::erase_if(relics_, [&](const Relic& r) { return r.WorldID == worldId; });
  } else {
    // Moves on by the paid periods instead of to `now`, so a started period is not lost: of 1500
    // seconds at a frequency of 600, 1200 are paid and 300 count towards the next one.
    relic->OpeTime += periods * frequency;
    reply.OpeTime = relic->OpeTime;
    log_("game: " + std::to_string(periods) + " reward periods of " + named(worldId) + " collected");
  }
  replies.push_back(makeFrame(_MSG_RESP_RELIC_OBTAIN_REWARD, encodeHostResponse(reply)));
  player_.reportChanges(replies);
  return replies;
}
