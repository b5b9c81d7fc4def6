#include "apps/dev-server/PeopleReplies.h"

#include "src/Enum.h"

namespace {
constexpr uint8_t kNoSuchPlayer = 1;
}  // namespace

PeopleReplies::PeopleReplies(const SocialWorld& world, DevLog log)
    : world_(world), log_(std::move(log)) {}

std::optional<Replies> PeopleReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  static const RequestRoutes<PeopleReplies> routes = RequestRoutes<PeopleReplies>()
                                                         .on(&PeopleReplies::profile)
                                                         .on(&PeopleReplies::baseRecords)
                                                         .on(&PeopleReplies::search);
  return routes.answer(*this, frame, name, log_);
}

// Someone the server does not know gets an empty record: no such player.
Replies PeopleReplies::profile(const Msg_Request_PlayerDB& request) {
  auto record = world_.fullRecord(request.UserID);
  if (!record)
    log_("game: the profile of player " + std::to_string(request.UserID) + " is not known");
  return {replyFrame(Msg_Resp_PlayerInfo{.PlayerDB = record.value_or(Msg_Player_DB{})})};
}

// The records of the asked ids that the server knows; the others are left out.
Replies PeopleReplies::baseRecords(const Msg_Request_PlayerBaseDB& request) {
  Msg_Resp_PlayerBaseDB reply;
  for (int64_t id : request.UserIDs) {
    if (auto record = world_.baseRecord(id)) reply.MsgPlayerBaseDB.push_back(std::move(*record));
  }
  reply.Len = static_cast<uint8_t>(reply.MsgPlayerBaseDB.size());
  return {replyFrame(std::move(reply))};
}

// An exact search names the player by id, or when the id is 0 by his whole name; a vague one
// finds everyone whose name holds the text.
Replies PeopleReplies::search(const Msg_Request_PlayerBaseInfoSearch& request) {
  std::vector<Msg_Player_Base_DB> everyone = world_.people();
  everyone.push_back(world_.ownBaseRecord());
  if (request.IsFuzzy == E_PlayerSearchType_vague) {
    Msg_Resp_PlayerBaseInfoFuzzySearch reply;
    for (const Msg_Player_Base_DB& person : everyone) {
      if (request.Name.empty() || std::string(person.Name).find(request.Name) == std::string::npos)
        continue;
      if (reply.PlayerBaseDBs.size() < MAX_MSG_PLAYER_BASE_FUZZY_NUM)
        reply.PlayerBaseDBs.push_back(person);
    }
    reply.Len = static_cast<uint8_t>(reply.PlayerBaseDBs.size());
    return {replyFrame(std::move(reply))};
  }
  for (const Msg_Player_Base_DB& person : everyone) {
    const bool named = request.UserID != 0 ? person.UserID == request.UserID
                                           : std::string(person.Name) == request.Name;
    if (named) return {replyFrame(Msg_Resp_PlayerBaseInfoSearch{.Ret = 0, .PlayerDB = person})};
  }
  log_("game: no player \"" + request.Name + "\" (" + std::to_string(request.UserID) + ") to find");
  return {replyFrame(Msg_Resp_PlayerBaseInfoSearch{.Ret = kNoSuchPlayer})};
}
