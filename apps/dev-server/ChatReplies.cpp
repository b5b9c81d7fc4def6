#include "apps/dev-server/ChatReplies.h"

#include <algorithm>

#include "src/UI/Chat/ChatInfo.h"

namespace {

// The seconds between two of the player's lines on a channel.
constexpr std::array<int64_t, 3> kCoolDown = {20, 3, 3};
// The refusals of a line: sent within its channel's cool-down, on the guild channel while in no
// guild, to nobody the server knows, and an empty line or an unknown channel.
constexpr int8_t kTooSoon = 1;
constexpr int8_t kInNoGuild = 2;
constexpr int8_t kNoReceiver = 3;
constexpr int8_t kNotALine = 4;
// The lines the history keeps, the oldest going first.
constexpr size_t kHistoryLines = 200;

std::vector<uint8_t> chatLine(const CannedChatLine& line) {
  return replyFrame(Msg_Resp_Chat{.ChatType = static_cast<int8_t>(line.Type),
                                  .SrcUserID = line.SrcUserID,
                                  .SrcName = line.SrcName,
                                  .Chat = line.Chat});
}

}  // namespace

ChatReplies::ChatReplies(const CannedData& data, const SocialWorld& world, DevLog log,
                         DevClock clock)
    : world_(world), log_(std::move(log)), clock_(std::move(clock)) {
  for (const CannedChatLine& line : data.play.chatLines) history_.push_back({line});
}

std::optional<Replies> ChatReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  static const RequestRoutes<ChatReplies> routes =
      RequestRoutes<ChatReplies>().on(&ChatReplies::record).on(&ChatReplies::send);
  return routes.answer(*this, frame, name, log_);
}

// The home screen asks for the world and guild records: a channel's last lines (the guild's of
// the player's guild). The client keeps a channel's lines from the lines sent to it, so the
// record's lines follow it as such lines. The private channel has no record: its canned lines,
// said to the player, follow the world channel's.
Replies ChatReplies::record(const Msg_Request_Chat_Record& request) {
  std::vector<const CannedChatLine*> lines;
  for (const Line& line : history_) {
    if (line.line.Type != request.Type) continue;
    if (request.Type == E_ChatType_Gulid &&
        (world_.ownGuild() == 0 || line.guild != world_.ownGuild()))
      continue;
    lines.push_back(&line.line);
  }
  const size_t first =
      lines.size() > Msg_Resp_Chat_Record::kLines ? lines.size() - Msg_Resp_Chat_Record::kLines : 0;
  Msg_Resp_Chat_Record reply;
  Replies replies(1);  // the record goes first
  for (size_t i = first; i < lines.size(); ++i) {
    reply.ChatType.push_back(lines[i]->Type);
    reply.SrcUserID.push_back(lines[i]->SrcUserID);
    reply.SrcName.push_back(lines[i]->SrcName);
    reply.Chat.push_back(lines[i]->Chat);
    replies.push_back(chatLine(*lines[i]));
  }
  reply.Len = static_cast<uint8_t>(reply.Chat.size());
  replies.front() = replyFrame(std::move(reply));
  if (request.Type != E_ChatType_World) return replies;
  for (const Line& line : history_) {
    if (line.line.Type == E_ChatType_Private && line.line.SrcUserID != world_.playerId()) {
      replies.push_back(chatLine(line.line));
    }
  }
  return replies;
}

int8_t ChatReplies::refusal(const Msg_Request_Chat& request, int64_t now) const {
  if (request.Type > E_ChatType_Private || request.Chat.empty()) return kNotALine;
  if (request.Type == E_ChatType_Gulid && world_.ownGuild() == 0) return kInNoGuild;
  if (request.Type == E_ChatType_Private && world_.person(request.UserID) == nullptr)
    return kNoReceiver;
  const int64_t last = lastSent_[request.Type];
  if (last != 0 && now < last + kCoolDown[request.Type]) return kTooSoon;
  return 0;
}

// The line goes to the channel's listeners; the sender is told only that it went, and the
// history keeps it. Nobody the server plays answers.
Replies ChatReplies::send(const Msg_Request_Chat& request) {
  const int64_t now = clock_();
  if (const int8_t refused = refusal(request, now)) {
    log_("game: a line on channel " + std::to_string(request.Type) + " refused (" +
         std::to_string(refused) + ")");
    return {replyFrame(Msg_Resp_ChatSendResult{.Ret = refused})};
  }
  lastSent_[request.Type] = now;
  if (history_.size() == kHistoryLines) history_.erase(history_.begin());
  history_.push_back({{.Type = request.Type,
                       .SrcUserID = world_.playerId(),
                       .SrcName = world_.playerName(),
                       .Chat = request.Chat},
                      request.Type == E_ChatType_Gulid ? world_.ownGuild() : 0});
  log_("game: the player says on channel " + std::to_string(request.Type) +
       (request.Type == E_ChatType_Private ? " to " + std::to_string(request.UserID)
                                           : std::string()));
  return {replyFrame(Msg_Resp_ChatSendResult{.Ret = 0})};
}
