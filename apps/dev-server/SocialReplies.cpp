/*
 * Hands each social request to nine parts in a fixed order until one returns replies, the parts
 * sharing one world of people and guilds.
 */
#include "apps/dev-server/SocialReplies.h"

// The members are built in the order the header declares them: world_ comes first because the
// parts are given it, and aid_ comes before guilds_, which is given aid_.
SocialReplies::SocialReplies(const CannedData& data, PlayerState& player, const CityReplies& city,
                             DevLog log, DevClock clock)
    : world_(data, player),
      people_(world_, log),
      ranks_(world_, log),
      friends_(data, world_, log),
      mail_(data.play.mails, player, log, clock),
      chat_(data, world_, log, clock),
      aid_(data, world_, city, log, clock),
      guilds_(data, world_, aid_, log),
      account_(data, world_, log),
      reports_(data, log, clock) {}

std::optional<Replies> SocialReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  // An engaged but empty list of replies also ends the chain; only nullopt passes the request on.
  if (auto replies = people_.answer(frame, name)) return replies;
  if (auto replies = ranks_.answer(frame, name)) return replies;
  if (auto replies = friends_.answer(frame, name)) return replies;
  if (auto replies = mail_.answer(frame, name)) return replies;
  if (auto replies = chat_.answer(frame, name)) return replies;
  if (auto replies = aid_.answer(frame, name)) return replies;
  if (auto replies = guilds_.answer(frame, name)) return replies;
  if (auto replies = account_.answer(frame, name)) return replies;
  return reports_.answer(frame, name);
}
