/*
 * Turns one request frame into a list of reply frames. A few login requests are handled here, and
 * the others are offered to the parts in turn until one claims the frame. Many of the parts are
 * built on the same player state, and some are handed other parts to work with, so the order of
 * construction matters. enterGame chooses which of two players that state plays and gathers the
 * parts' data into one ordered run of frames.
 */
#include "apps/dev-server/GameServer.h"

#include <algorithm>
#include <iterator>

#include "apps/dev-server/ValidateCode.h"
#include "host/HostConstants.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/LoginMessages.h"

// Members are built in the order the class declares them, so a part handed to another has to be
// declared before it: player_ before play_, play_ before arena_, city_ before social_. `log` and
// `clock` are copied into the parts and moved only into the last two members; moved any earlier,
// they would reach the later parts emptied.
GameServer::GameServer(const CannedData& data, std::vector<int> enterGameErrors, bool cutPlayReplies,
                       StaticDataManager& statics, DevLog log, DevClock clock)
    : data_(data),
      enterGameErrors_(enterGameErrors.begin(), enterGameErrors.end()),
      cutPlayReplies_(cutPlayReplies),
      player_(data.player, data.tables, data.cards),
      play_(data.play, data.tables, player_, log, clock),
      arena_(data, play_, log, clock),
      city_(data.city, data.play.city, player_, statics, clock, log),
      statues_(statics, clock, log),
      social_(data, player_, city_, log, clock),
      rewards_(data, player_, log, clock),
      shop_(data.play.mysteryShop, statics, player_, log, clock),
      heroes_(data.heroes, statics, player_, data.tables,
              {[this](int building) {
                 // Looks the level up when called rather than at construction, so it follows the
                 // upgrades of the city. A building the city does not have counts as level 0.
                 for (const auto& b : city_.city().BuildDB) {
                   if (b.ID == static_cast<uint32_t>(building)) return static_cast<int>(b.Lvl);
                 }
                 return 0;
               },
               [&data](int dungeon) {
                 // Goes by the canned dungeons, not by what is played during the run: a dungeon
                 // counts when its canned Score is above 0, and one missing from the list does
                 // not. The lambda refers to `data`, which has to outlive the server.
                 return std::any_of(data.dungeons.begin(), data.dungeons.end(),
                                    [dungeon](const auto& d) { return d.BaseID == dungeon && d.Score > 0; });
               }},
              log, clock),
      versus_(data, arena_, social_, play_, statics, log, clock),
      cards_(statics, player_, log),
      relics_(data.world.relics, city_, statics, player_, log, clock),
      resourceIslands_(data.world.resourceIslands, data.world.replaceOpponentPrice, data.play.people, player_, log,
                       clock),
      log_(std::move(log)),
      clock_(std::move(clock)) {}

std::vector<std::vector<uint8_t>> GameServer::answer(const std::vector<uint8_t>& frame, std::string& name) {
  const uint16_t id = frameId(frame);
  // Captures `name` by reference, so the log line shows the name the branch has set just before
  // calling it.
  auto tooShort = [&] {
    log_("game: " + name + " too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return std::vector<std::vector<uint8_t>>{};
  };
  if (id == MSG_Request_EnterGame::kId) {
    name = MSG_Request_EnterGame::kName;
    return enterGame(frame);
  }
  if (id == MSG_REQUEST_ACTIVITIES_INFO::kId) {
    name = MSG_REQUEST_ACTIVITIES_INFO::kName;
    if (!readRequest<MSG_REQUEST_ACTIVITIES_INFO>(frame)) return tooShort();
    return activities();
  }
  if (id == Msg_Request_LastsLoginRewardInfo::kId) {
    name = Msg_Request_LastsLoginRewardInfo::kName;
    if (!holdsSequenceId(frame)) return tooShort();
    Msg_Resp_LastsLoginRewardInfo reply;
    reply.Rewards = data_.play.loginDayRewards;
    reply.Len = static_cast<uint8_t>(reply.Rewards.size());
    return {replyFrame(std::move(reply))};
  }
  // The first part to return a value ends the search, even when its list of replies is empty.
  // Cutting applies to the replies of play_ alone. The whole reply is moved after its cut copies
  // are made, since cutCopies still reads it: a reply with two copies goes out as copy, copy,
  // whole.
  if (auto replies = play_.answer(frame, name)) {
    if (!cutPlayReplies_) return std::move(*replies);
    std::vector<std::vector<uint8_t>> sent;
    for (auto& reply : *replies) {
      for (auto& cut : cutCopies(reply)) sent.push_back(std::move(cut));
      sent.push_back(std::move(reply));
    }
    return sent;
  }
  if (auto replies = arena_.answer(frame, name)) return std::move(*replies);
  if (auto replies = versus_.answer(frame, name)) return std::move(*replies);
  if (auto replies = social_.answer(frame, name)) return std::move(*replies);
  if (auto replies = statues_.answer(frame, name)) return std::move(*replies);
  if (auto replies = city_.answer(frame, name)) return std::move(*replies);
  if (auto replies = rewards_.answer(frame, name)) return std::move(*replies);
  if (auto replies = shop_.answer(frame, name)) return std::move(*replies);
  if (auto replies = cards_.answer(frame, name)) return std::move(*replies);
  if (auto replies = heroes_.answer(frame, name)) return std::move(*replies);
  if (auto replies = relics_.answer(frame, name)) return std::move(*replies);
  if (auto replies = resourceIslands_.answer(frame, name)) return std::move(*replies);
  // No part claimed the frame, so the caller gets the bare number as a name, such as "request
  // 1234".
  name = "request " + std::to_string(id);
  log_("game: " + name + " (" + std::to_string(frame.size()) + " bytes) is not part of the road, not answered");
  return {};
}

std::vector<std::vector<uint8_t>> GameServer::enterGame(const std::vector<uint8_t>& frame) {
  const auto request = readRequest<MSG_Request_EnterGame>(frame);
  if (!request) {
    log_("game: MSG_Request_EnterGame too short (" + std::to_string(frame.size()) + " bytes), not answered");
    return {};
  }
  if (request->ValidateCode != expectedValidateCode(request->Device, request->Time)) {
    log_("game: the validate code of \"" + request->Device + "\" is not the expected one (\"" +
         request->ValidateCode + "\")");
  }
  // Each configured error is used up by one attempt: with errors 3 and 5, the first two attempts
  // are refused and the third enters. A frame too short to read returns earlier and uses up none,
  // and a refusal leaves the player's state untouched.
  if (!enterGameErrors_.empty()) {
    const int error = enterGameErrors_.front();
    enterGameErrors_.pop_front();
    log_("game: \"" + request->Device + "\" is refused with error " + std::to_string(error));
    return {replyFrame(Msg_Resp_EnterGameError{.Error = static_cast<uint8_t>(error)})};
  }
  // An account with a history is the development player; any other enters as a new player,
  // without the development player's chests. Entering as the other one starts that one afresh.
  const bool known = data_.history.contains(request->Device);
  log_("game: \"" + request->Device + "\" enters the game" + (known ? "" : " as a new player"));
  // Entering again as the same kind of player skips the restart and so keeps what he did during
  // the run. The flag starts as true because the constructor gives player_ the development
  // player's data.
  if (known != developmentPlayer_) {
    player_.restart(known ? data_.player : data_.newPlayer.base, known ? data_.cards : data_.newPlayer.cards);
    developmentPlayer_ = known;
  }
  social_.entered(request->Device);
  // A copy for this reply: the server's time and the fills below go into the copy and not into
  // player_.
  Msg_Resp_PlayerDataBase player = player_.data();
  player.ServerTime = clock_();
  if (known) {
    play_.fillPlayer(player);
    arena_.fillPlayer(player);
  }
  // Called after the time and the fills are in the record and before the record is moved into its
  // frame below.
  rewards_.enter(player);
  Msg_Resp_play_data_achievement tasks = play_.taskState();
  rewards_.fillAchievements(tasks);
  MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW dungeons;
  dungeons.DungeonDBs = known ? data_.dungeons : data_.newPlayer.dungeons;
  if (known) dungeons.ActiveDungeonDBs = versus_.activityIslands();
  // The list is built from left to right, and no record is read again after its move. A new player
  // gets empty resource islands and relics, and his canned city is set to the present time by
  // cityAsOf.
  std::vector<std::vector<uint8_t>> sent = {
      makeFrame(_MSG_RESP_PLAYER_DATA_FLAG, encodeHostResponse(MSG_RESP_PLAYER_DATA_FLAG{.Flag = 1})),
      replyFrame(std::move(player)),
      replyFrame(std::move(tasks)),
      replyFrame(std::move(dungeons)),
      replyFrame(known ? resourceIslands_.islands() : MSG_RESP_PLAYER_DATA_RES_DUNGEON{}),
      makeFrame(_MSG_RESP_PLAYER_DATA_BUILD,
                encodeHostResponse(known ? city_.city() : cityAsOf(data_.newPlayer.city, clock_()))),
      makeFrame(_MSG_RESP_PLAYER_DATA_HERO, encodeHostResponse(known ? heroes_.heroes() : data_.newPlayer.heroes)),
      social_.friendData(),
      makeFrame(_MSG_RESP_PLAYER_DATA_RELIC, encodeHostResponse(known ? relics_.relics() : MSG_RESP_PLAYER_DATA_RELIC{})),
  };
  // The cards the player owns, before the decks that hold them.
  std::vector<std::vector<uint8_t>> cards;
  for (const Msg_Card_DB& card : player_.cards()) cards.push_back(replyFrame(Msg_Resp_Update_Card_New{card}));
  // Inserted at index 1, straight after the flag: with two cards the order is flag, card, card,
  // base data, tasks, dungeons and so on. With no cards the list stays as it is.
  sent.insert(sent.begin() + 1, std::make_move_iterator(cards.begin()), std::make_move_iterator(cards.end()));
  return sent;
}

// Splits the canned activities into pages, with End set to 1 on the last. If a page held 10, then
// 23 activities would give pages with Len 10, 10 and 3, and 20 would give two full pages with no
// empty one after them.
std::vector<std::vector<uint8_t>> GameServer::activities() const {
  // Read once, so that all pages of one answer are shifted by the same time.
  const int64_t now = clock_();
  const auto& all = data_.activities;
  std::vector<std::vector<uint8_t>> pages;
  // The test for start == 0 lets an empty list through once: the client then gets one page with
  // Len 0 and End 1 instead of no answer.
  for (size_t start = 0; start == 0 || start < all.size(); start += msg::kActivitiesPerPage) {
    const size_t end = std::min(all.size(), start + msg::kActivitiesPerPage);
    MSG_RESP_ACTIVITIES_INFO page;
    page.Len = static_cast<uint8_t>(end - start);
    page.End = end == all.size() ? 1 : 0;
    for (size_t i = start; i < end; ++i) {
      // Canned times are relative to now, so a BeginTime of -100 at clock 5000 is sent as 4900.
      // The shift is made on a copy; done in place, it would add up with each request.
      MSG_ACTIVITIES_DB activity = all[i];
      activity.BeginTime += now;
      activity.EndTime += now;
      page.ActivitiesDB.push_back(std::move(activity));
    }
    pages.push_back(replyFrame(std::move(page)));
  }
  return pages;
}
