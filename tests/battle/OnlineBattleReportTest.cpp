#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "battle/PlayableBattle.h"
#include "host/HostRecords.h"
#include "src/Msg/RankMessages.h"
#include "src/UI/BattleReport.h"
#include "src/UI/BattleReportPanel.h"
#include "support/Requests.h"

namespace {

constexpr int32_t kStoredId = 500;

// An arena battle fought to its end on the headless host is uploaded as a report and handed to
// the report list, which shows it on top once the server names its id; a replay or a map battle
// is not reported.
TEST(OnlineBattleReport, AnArenaBattleFoughtAppearsOnTopOfTheReportList) {
  struct Case {
    const char* name;
    void (BattleEntry::*enter)(BattleSetupBuilder);
    int result;
    bool reported;
    uint8_t winFlag;
  };
  const std::vector<Case> cases = {
      {"an arena battle won", &BattleEntry::fromArenaSearch, E_BattleResult_Victory, true, 1},
      {"an arena battle lost", &BattleEntry::fromArenaSearch, E_BattleResult_Failed, true, 0},
      {"a replay", &BattleEntry::fromReportList, E_BattleResult_Victory, false, 0},
      {"a map battle", &BattleEntry::fromMap, E_BattleResult_Victory, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayableBattle b;
    // The player looked at the list once before: it holds one older battle.
    BattleReportPanel& list = BattleReportPanel_getModule();
    list.show(true);
    BattleReportRecord older;
    older.ID = BattleEntry::kReportId;
    older.SrcHeroTalentLvl.assign(MAX_HERO_TALENT_NUM, 0);
    older.DestHeroTalentLvl.assign(MAX_HERO_TALENT_NUM, 0);
    b.h.deliver(replyFrame(Msg_Resp_ReportList{.Len = 1, .CurPage = 0, .SumPage = 0, .Reports = {older}}));
    list.show(false);

    (b.*c.enter)(fullMana());
    b.toHand();
    b.engine.endBattle(c.result);
    const auto uploads = sentRecords<MSG_REQUEST_REPORT_RECORD_BASE>(b.h.net());
    ASSERT_EQ(uploads.size(), c.reported ? 1u : 0u);
    b.h.deliver(replyFrame(Msg_Resp_Report_Record_Base{.ReportID = kStoredId}));

    std::vector<int64_t> listed;
    for (const auto& report : list.reports()) listed.push_back(report.ID);
    if (!c.reported) {
      EXPECT_EQ(listed, std::vector<int64_t>{BattleEntry::kReportId});
      continue;
    }
    EXPECT_TRUE(uploads[0].second) << "sent with the flag";
    EXPECT_EQ(uploads[0].first.WinFlag, c.winFlag);
    EXPECT_EQ(listed, (std::vector<int64_t>{kStoredId, BattleEntry::kReportId}));
    const auto& fought = list.reports().front();
    EXPECT_EQ(fought.WinFlag, c.winFlag);
    EXPECT_EQ(fought.DestName, b.engine.getBattleDestName());
    EXPECT_FALSE(fought.Src_Card_Infos.empty()) << "the player's deck of the battle";
  }
}

}  // namespace
