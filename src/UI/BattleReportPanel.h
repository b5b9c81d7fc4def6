#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "host/Message.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

struct BattleReport;  // src/UI/BattleReport.h

// The battle report screen (panel "BattleReportPanel"): the player's recent online battles,
// newest first, each showing one side (the opponent's by default) with its deck folded by card,
// the result and the battle's age, and a replay behind a confirm dialog.
//
// The list arrives in pages, fetched one after the other the first time the screen is shown;
// a battle fought later is added at the top from the host's own upload once the server answers
// with the stored report's id. Reports are kept once each, by id.
class BattleReportPanel final : public Module {
 public:
  using Report = BattleReport;

  // Replay answers of the host.
  static constexpr int kReplayReadable = 0;
  static constexpr int kReplayRefused = 1;

  BattleReportPanel();
  ~BattleReportPanel() override;
  bool initialise() override;
  void defineGlobals() override;

  void show(bool on);
  void close();
  bool isShown() const { return panel_->isVisible(); }

  // Loads the chosen report's replay; the report screen and the dialog go.
  void watchBattleReplay();
  // Loads the same replay again (the settlement screen's play-again).
  void resetPlayReplay();

  // The host's upload of the online battle just fought (_MSG_REQUEST_REPORT_RECORD_BASE).
  void onlinePvpLeave(int msgId, const Message& message);

  void refreshPanel();
  void refreshCell(int index);
  void refreshCardCell(int index);
  void onButton(const WidgetRef& widget, int eventType);
  void onPanelTouch(const WidgetRef& widget, int eventType);
  void netCallback(int msgId, const Message& message);

  const std::vector<Report>& reports() const { return battleReportTable_; }  // top first
  bool isLastReport() const { return isLastReport_; }
  int64_t chosenReplayId() const { return chosenReplayId_; }

 private:
  void requestPage(int page);
  void onReportList(const Message& message);
  void onStoredReport(const Message& message);
  // Ends a page wait that failed; the download starts again at the next showing.
  void endWait();
  void finishDownload();
  void showList();
  bool add(Report report, bool atTop);
  const Report* reportAt(int index) const;

  PanelRef panel_;
  WidgetRef list_, download_, noReport_;
  std::vector<Report> battleReportTable_;
  std::unordered_set<int64_t> listedIds_;
  std::optional<int> askedPage_;
  bool isLastReport_ = false;
  bool openDownload_ = false;
  int curDataIndex_ = 0;
  std::unique_ptr<Report> curReportData_;  // the local report waiting for its id
  int64_t chosenReplayId_ = 0;
  AnswerWait pageWait_;
};

BattleReportPanel& BattleReportPanel_getModule();
