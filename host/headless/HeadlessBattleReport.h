#pragma once

#include "host/BTStaticDataManager.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/headless/HeadlessBattleEngine.h"

// The host's report of an online arena battle just fought, as a native host makes it: at the
// battle's end it uploads the report to the game server and hands the same record to the
// client's report list (BattleReportPanel_OnlinePvpLeave), which puts the battle at the top once
// the server answers with the stored report's id. Replays and other battles are not reported.
class HeadlessBattleReport {
 public:
  HeadlessBattleReport(NetWorker& net, BTStaticDataManager& setups, const HeadlessBattleEngine& engine)
      : net_(net), setups_(setups), engine_(engine) {}

  // The battle ended with `result` (E_BattleResult_*).
  void battleEnded(int result);

  // The report of the arena battle `setup` played against the engine's opponent.
  static MSG_REQUEST_REPORT_RECORD_BASE reportOf(const BattleSetup& setup, const HeadlessBattleEngine& engine,
                                                 int result);

 private:
  NetWorker& net_;
  BTStaticDataManager& setups_;
  const HeadlessBattleEngine& engine_;
};
