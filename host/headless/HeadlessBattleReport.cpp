/*
 * Turns a finished online arena battle into one report record, uploads it and gives the same
 * record to the client's report list. battleEnded decides whether the battle counts and takes the
 * set-up from the static data manager; reportOf builds the record from that set-up and the
 * engine's opponent fields. Both sources must still describe the battle just fought when
 * battleEnded runs.
 */
#include "host/headless/HeadlessBattleReport.h"

#include <algorithm>
#include <cstddef>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/Message.h"
#include "host/constants/Enums.h"

namespace {

constexpr const char* kReportListLeave = "BattleReportPanel_OnlinePvpLeave";
constexpr uint8_t kWon = 1, kLost = 0, kDrawn = 2;

}  // namespace

MSG_REQUEST_REPORT_RECORD_BASE HeadlessBattleReport::reportOf(const BattleSetup& setup,
                                                              const HeadlessBattleEngine& engine, int result) {
  MSG_REQUEST_REPORT_RECORD_BASE report;
  // A result that is neither victory nor failure is reported as drawn.
  report.WinFlag = result == E_BattleResult_Victory ? kWon : result == E_BattleResult_Failed ? kLost : kDrawn;
  report.DestUserID = engine.opponentUserId;
  report.DestName = engine.destName;
  // Clamping comes before the narrowing cast, which would otherwise wrap: level 300 becomes 255,
  // not 44.
  report.DestLvl = static_cast<uint8_t>(std::clamp(engine.opponentLevel, 0, 255));
  report.DestMedal = engine.opponentCup;
  const std::vector<BattleSetup::Card>& deck = setup.CardInfos[1];
  // Side 1 is the opponent. The loop stops at the shorter of the deck and the record's arrays, so
  // slots beyond a short deck keep the record's initial values.
  for (size_t slot = 0; slot < deck.size() && slot < MAX_DUNGEON_CARD_NUM; ++slot) {
    report.Dest_Card_ID[slot] = static_cast<uint16_t>(std::clamp(deck[slot].BaseID, 0, 0xFFFF));
    report.Dest_Card_Type[slot] = static_cast<uint8_t>(std::clamp(deck[slot].CardType, 0, 255));
    report.Dest_Card_Lvl[slot] = static_cast<uint8_t>(std::clamp(deck[slot].Lvl, 0, 255));
  }
  report.DestHeroID = static_cast<uint16_t>(std::clamp(setup.HeroID[1], 0, 0xFFFF));
  report.DestHeroLvl = static_cast<uint8_t>(std::clamp(setup.HeroLvl[1], 0, 255));
  return report;
}

void HeadlessBattleReport::battleEnded(int result) {
  const BattleSetup* setup = setups_.getPlayerTestData();
  if (setup == nullptr || setup->DungeonID != PVP_DUNGEON_BASEID || engine_.isReplay()) return;
  const MSG_REQUEST_REPORT_RECORD_BASE report = reportOf(*setup, engine_, result);
  net_.SendMsg(HostRequestRecord{report}, true);
  // The list is optional: without that global the report is still uploaded.
  if (globals().has(kReportListLeave)) {
    globals().call<void(int, const Message&)>(kReportListLeave, int{_MSG_REQUEST_REPORT_RECORD_BASE},
                                              Message{_MSG_REQUEST_REPORT_RECORD_BASE, {}, report});
  }
}
