/*
 * Answers the report list by building full battle reports from short canned entries, and the
 * upload of a report by handing out an id. `answer` picks out the upload by its frame id first and
 * leaves the rest to the route table. The list is rebuilt from the canned data on each request and
 * changes nothing, while the uploads share one counter that starts above the canned ids.
 */
#include "apps/dev-server/ReportReplies.h"

#include <algorithm>
#include <cstdint>

// `data` is kept by reference and has to outlive this object. The counter ends one past the
// highest canned id: ids 3, 7 and 5 give 8. An id of INT32_MAX or more is passed over, as its
// successor would not fit.
ReportReplies::ReportReplies(const CannedData& data, DevLog log, DevClock clock)
    : data_(data), log_(std::move(log)), clock_(std::move(clock)), nextStoredId_(1) {
  for (const CannedReport& canned : data_.play.reports) {
    if (canned.ID >= nextStoredId_ && canned.ID < INT32_MAX) nextStoredId_ = static_cast<int32_t>(canned.ID + 1);
  }
}

std::optional<Replies> ReportReplies::answer(const std::vector<uint8_t>& frame, std::string& name) {
  // The host's own record: its fields are not read, the upload is only given its id.
  if (frameId(frame) == _MSG_REQUEST_REPORT_RECORD_BASE) {
    name = "MSG_REQUEST_REPORT_RECORD_BASE";
    return stored();
  }
  // The table holds member pointers and no object, so one static copy serves every instance; the
  // object is passed in with each call.
  static const RequestRoutes<ReportReplies> routes =
      RequestRoutes<ReportReplies>().on(&ReportReplies::reports);
  return routes.answer(*this, frame, name, log_);
}

Replies ReportReplies::reports(const Msg_Request_ReportList& request) {
  Msg_Resp_ReportList reply;
  reply.CurPage = request.Page;
  reply.SumPage = 1;
  const Msg_Resp_PlayerDataBase& player = data_.player;
  const int64_t now = clock_();
  // There is a single page, numbered 0; any other number still gets a reply, with an empty list.
  for (const CannedReport& canned :
       request.Page == 0 ? data_.play.reports : std::vector<CannedReport>{}) {
    const auto& people = data_.play.people;
    const auto opponent = std::find_if(people.begin(), people.end(), [&canned](const auto& p) {
      return p.UserID == canned.Opponent;
    });
    // A report whose opponent is not among the known people is left out, which is why `Len` is
    // taken from the finished list.
    if (opponent == people.end()) continue;
    BattleReportRecord report;
    report.ID = canned.ID;
    // Canned reports store an age, so they look equally old on every request: an age of 300 at
    // time 1000 gives 700.
    report.Time = now - canned.AgeSeconds;
    report.WinFlag = canned.WinFlag;
    report.SrcUserID = player.UserID;
    report.SrcServerID = static_cast<uint16_t>(player.ServerID);
    report.SrcName = player.Name;
    report.SrcLvl = player.Lvl;
    report.SrcObtainMedal = canned.ObtainMedal;
    report.SrcMedal = static_cast<int32_t>(player.Medal);
    report.DestUserID = opponent->UserID;
    report.DestServerID = static_cast<uint16_t>(opponent->ServerID);
    report.DestName = opponent->Name;
    report.DestLvl = opponent->Lvl;
    // What one side wins the other loses: 30 medals for the player are -30 for the opponent.
    report.DestObtainMedal = static_cast<int8_t>(-canned.ObtainMedal);
    report.DestMedal = opponent->Medal;
    report.DestGuild_ID = opponent->GuildID;
    report.DestGuild_Icon = opponent->GuildIcon;
    report.DestGuild_Name = opponent->GuildName;
    // With an index past the stored formations the report goes out with empty decks and no heroes
    // set.
    if (player.FormationIdx < player.FormationDBs.size()) {
      const auto& deck = player.FormationDBs[player.FormationIdx];
      for (size_t slot = 0; slot < deck.ID.size(); ++slot) {
        // An empty slot is skipped in the id, type and level lists alike, so that equal positions
        // in them keep describing the same card.
        if (deck.ID[slot] == 0) continue;
        for (auto* side : {&report.Src_Card_ID, &report.Dest_Card_ID})
          side->push_back(static_cast<uint16_t>(deck.ID[slot]));
        for (auto* side : {&report.Src_Card_Type, &report.Dest_Card_Type})
          side->push_back(deck.Type[slot]);
        for (auto* side : {&report.Src_Card_Lvl, &report.Dest_Card_Lvl}) side->push_back(1);
      }
      report.SrcHeroID = report.DestHeroID = static_cast<uint16_t>(deck.HeroID);
      report.SrcHeroLvl = report.DestHeroLvl = 1;
    }
    reply.Reports.push_back(std::move(report));
  }
  reply.Len = static_cast<uint8_t>(reply.Reports.size());
  return {replyFrame(std::move(reply))};
}

Replies ReportReplies::stored() {
  Msg_Resp_Report_Record_Base reply;
  reply.ReportID = nextStoredId_;
  // At the top of the range the counter stops, and later uploads get the same id instead of an
  // overflowed one.
  if (nextStoredId_ < INT32_MAX) ++nextStoredId_;
  return {replyFrame(std::move(reply))};
}
