/*
 * Keeps the player's battle reports in one table and draws the screen's list from it. refreshPanel
 * starts the download, then requestPage and onReportList hand over to each other page by page
 * until finishDownload shows the list or endWait drops the attempt. A battle just fought arrives
 * in two steps: onlinePvpLeave builds its report and onStoredReport gives it the id and puts it on
 * top. Both ways go through add, which refuses ids already listed and folds the decks. Tags on the
 * cells tell the press handlers which report or card is meant.
 */
#include "src/UI/BattleReportPanel.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostRecords.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/UI/BattleReport.h"
#include "src/UI/BattleReplayEntry.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/SoldierInfoPanel.h"

namespace {

constexpr const char* kPath = "src/UI/BattleReportPanel";
CLIENT_MODULE(BattleReportPanel, kPath);

constexpr const char* kCellCallback = "BattleReportPanel_RefreshCell";
constexpr int kWatchReplayText = 55112;
constexpr int kReplayRefusedText = 55109;
constexpr int kReplayUnreadableText = 55110;

// Cell callbacks may run while the list is first drawn: they reach the record without
// initialising it again.
BattleReportPanel& self() { return ModuleTable::instance().record<BattleReportPanel>(kPath); }

constexpr const char* kNetCallback = "BattleReportPanel_NetCallback";

void log(const std::string& line) { GameHost::instance().cclog("BattleReportPanel: " + line); }

// Tells whether a value survives the cast to T unchanged: for uint8_t, 255 passes while 256 and -1
// do not.
template <class T>
bool fits(int value) {
  return value >= 0 && value <= std::numeric_limits<T>::max();
}

// The report keeps a number where the app has a version text: its leading number.
uint16_t versionNumber(const std::string& version) {
  unsigned value = 0;
  // Parsing stops at the first character that is not a digit, so "2.14" gives 2. A text that does
  // not start with a digit leaves the 0, and 70000 is capped to 65535 below.
  std::from_chars(version.data(), version.data() + version.size(), value);
  return static_cast<uint16_t>(std::min<unsigned>(value, std::numeric_limits<uint16_t>::max()));
}

// The own side of a report of the battle just fought: the player now and the battle's set-up.
void fillOwnSide(BattleReportPanel::Report& report) {
  NativePlayer& player = NativePlayer::instance();
  report.SrcUserID = player.getUserId();
  report.SrcServerID = static_cast<uint16_t>(player.getDBServerID());
  report.SrcName = player.getUserName();
  report.SrcLvl = static_cast<uint8_t>(player.getPlayerLevel());
  report.SrcMedal = player.getHonorPoints();
  const GuildManager& guild = GuildManager_getModule();
  report.SrcGuild_ID = guild.getGuideSelfID();
  report.SrcGuild_Icon = guild.getGuildSelfIcon().value_or(0);
  report.SrcGuild_Name = guild.getGuildSelfName();
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  // Without a battle set-up the report still has the player and guild, but no deck, hero or
  // talents.
  if (setup == nullptr) return;
  const auto& deck = setup->CardInfos[0];
  for (size_t slot = 0; slot < deck.size() && slot < static_cast<size_t>(MAX_DUNGEON_CARD_NUM); ++slot) {
    const BattleSetup::Card& card = deck[slot];
    if (card.CardType == 0 || card.BaseID == 0 || card.Lvl == 0) continue;
    // A card with a value too large for its field is left out whole. A bare cast would turn level
    // 300 into 44 and show a wrong card.
    if (!fits<uint8_t>(card.CardType) || !fits<uint16_t>(card.BaseID) || !fits<uint8_t>(card.Lvl)) continue;
    // The three vectors are parallel: one position describes one card in all of them, so a card is
    // added to all three or to none.
    report.Src_Card_ID.push_back(static_cast<uint16_t>(card.BaseID));
    report.Src_Card_Type.push_back(static_cast<uint8_t>(card.CardType));
    report.Src_Card_Lvl.push_back(static_cast<uint8_t>(card.Lvl));
  }
  // Hero id and level are set together or not at all, so the report never pairs a new id with a
  // level that did not fit.
  if (fits<uint16_t>(setup->HeroID[0]) && fits<uint8_t>(setup->HeroLvl[0])) {
    report.SrcHeroID = static_cast<uint16_t>(setup->HeroID[0]);
    report.SrcHeroLvl = static_cast<uint8_t>(setup->HeroLvl[0]);
  }
  for (int talent : setup->HeroTalentLvl_0) report.SrcHeroTalentLvl.push_back(static_cast<uint8_t>(talent));
}

void fillOpponentSide(BattleReportPanel::Report& report, const MSG_REQUEST_REPORT_RECORD_BASE& upload) {
  report.DestUserID = upload.DestUserID;
  report.DestServerID = upload.DestServerID;
  report.DestName = upload.DestName;
  report.DestLvl = upload.DestLvl;
  report.DestObtainMedal = upload.DestObtainMedal;
  report.DestMedal = upload.DestMedal;
  report.DestGuild_ID = upload.DestGuild_ID;
  report.DestGuild_Icon = upload.DestGuild_Icon;
  report.DestGuild_Name = upload.DestGuild_Name;
  // A slot with id 0 is empty and skipped in all three lists, which keeps them parallel. The id
  // list sets the length, so the type and level lists must be at least as long.
  for (size_t slot = 0; slot < upload.Dest_Card_ID.size(); ++slot) {
    if (upload.Dest_Card_ID[slot] == 0) continue;
    report.Dest_Card_ID.push_back(upload.Dest_Card_ID[slot]);
    report.Dest_Card_Type.push_back(upload.Dest_Card_Type[slot]);
    report.Dest_Card_Lvl.push_back(upload.Dest_Card_Lvl[slot]);
  }
  report.DestHeroID = upload.DestHeroID;
  report.DestHeroLvl = upload.DestHeroLvl;
  report.DestHeroTalentLvl.assign(upload.DestHeroTalentLvl.begin(), upload.DestHeroTalentLvl.end());
  report.SrcTowerType = upload.SrcTowerType;
  report.SrcTowerID = upload.SrcTowerID;
  report.SrcTowerLvl = upload.SrcTowerLvl;
  report.DestTowerType = upload.DestTowerType;
  report.DestTowerID = upload.DestTowerID;
  report.DestTowerLvl = upload.DestTowerLvl;
}

}  // namespace

BattleReportPanel& BattleReportPanel_getModule() { return ModuleTable::instance().access<BattleReportPanel>(kPath); }

// Constructor and destructor are defined here because the header only forward-declares
// BattleReport. The vector and the unique_ptr need the complete type to destroy their reports.
BattleReportPanel::BattleReportPanel() = default;
BattleReportPanel::~BattleReportPanel() = default;

// Each report cell's own card list comes from the cell's template, so no list is shared
// between cells.
bool BattleReportPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattleReportPanel", false);
  list_ = panel_->getQZChildByName("BattleReportBG.BattleReportListView");
  download_ = panel_->getQZChildByName("BattleReportBG.downloadBG");
  noReport_ = panel_->getQZChildByName("BattleReportBG.noReportBMFont");
  // All three start hidden. refreshPanel, requestPage and showList decide later which of them
  // appears.
  for (const WidgetRef& widget : {list_, download_, noReport_}) widget->setVisible(false);
  list_->registerRefreshCellCallback(kCellCallback);
  NetWorker& net = NetWorker::instance();
  // Both answers go to the same callback, and netCallback tells them apart by message id.
  net.RegisterMsgRawHandler(_MSG_RESP_REPORT_LIST, kNetCallback);
  net.RegisterMsgRawHandler(_MSG_RESP_REPORT_RECORD_BASE, kNetCallback);
  return true;
}

void BattleReportPanel::defineGlobals() {
  auto& g = globals();
  g.define<void()>("BattleReportPanel_RefreshPanel", [] { BattleReportPanel_getModule().refreshPanel(); });
  g.define<void(int)>(kCellCallback, [](int index) { self().refreshCell(index); });
  g.define<void(int)>("BattleReportPanel_RefreshCardCell", [](int index) { self().refreshCardCell(index); });
  g.define<void(WidgetRef, int)>("BattleReportPanel_ButtonCallback", [](WidgetRef widget, int eventType) {
    BattleReportPanel_getModule().onButton(widget, eventType);
  });
  g.define<void(WidgetRef, int)>("BattleReportPanel_TouchCallback", [](WidgetRef widget, int eventType) {
    BattleReportPanel_getModule().onPanelTouch(widget, eventType);
  });
  g.define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    BattleReportPanel_getModule().netCallback(msgId, message);
  });
  g.define<void(int, const Message&)>("BattleReportPanel_OnlinePvpLeave", [](int msgId, const Message& message) {
    BattleReportPanel_getModule().onlinePvpLeave(msgId, message);
  });
}

void BattleReportPanel::show(bool on) { panel_->show(on); }
void BattleReportPanel::close() { panel_->close(); }

// --- The download ---------------------------------------------------------------------------

void BattleReportPanel::refreshPanel() {
  // With an empty table the "no report" text appears only once the download has finished. Before
  // that an empty table just means that nothing has arrived yet.
  if (battleReportTable_.empty()) {
    if (isLastReport_) noReport_->setVisible(true);
    else list_->setVisible(false);
  }
  // Set at the first showing so that later ones do not start a second download. endWait clears it
  // after a failed attempt, which lets the next showing try again from page 0.
  if (!openDownload_) {
    openDownload_ = true;
    requestPage(0);
  }
}

void BattleReportPanel::requestPage(int page) {
  // Once the last page is in, nothing more is fetched. Later battles reach the table through
  // onStoredReport.
  if (isLastReport_) return;
  download_->setVisible(true);
  // The page number and the wait are in place before the request goes out, since onReportList
  // needs both to accept the answer.
  askedPage_ = page;
  // Without an answer the download starts again at the next showing.
  pageWait_.start([] { self().endWait(); });
  msg::write_buffer(Msg_Request_ReportList{.Page = static_cast<uint8_t>(page)});
}

// Reports from pages that did arrive stay in the table. When the download restarts at page 0 they
// come again, and add refuses them by id.
void BattleReportPanel::endWait() {
  pageWait_.stop();
  askedPage_.reset();
  download_->setVisible(false);
  openDownload_ = false;
}

void BattleReportPanel::netCallback(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_REPORT_LIST) onReportList(message);
  else if (msgId == _MSG_RESP_REPORT_RECORD_BASE) onStoredReport(message);
}

// A page number is one byte: the page after 255 does not exist, and CurPage >= SumPage holds
// for page 255 whatever SumPage says, so the chain always ends.
void BattleReportPanel::onReportList(const Message& message) {
  if (!askedPage_) return log("a report page that was not asked for is ignored");
  const auto answer = pageWait_.take<Msg_Resp_ReportList>(message, kNetCallback);
  if (!answer) return;  // the whole page may still come
  const Msg_Resp_ReportList& page = answer->reply;
  // A page that claims more reports than allowed is dropped before any record is read, and the
  // attempt ends so that it can be repeated.
  if (page.Len > MAX_REPORT_PAGE_NUM) {
    log("report page of " + std::to_string(page.Len) + " reports ignored (at most " +
        std::to_string(MAX_REPORT_PAGE_NUM) + ")");
    return endWait();
  }
  // Unlike an oversized page, a wrong page number closes the download for good: the reports
  // received so far are shown as the complete list.
  if (page.CurPage != *askedPage_) {
    log("report page " + std::to_string(page.CurPage) + " came for page " + std::to_string(*askedPage_) +
        ": the download ends");
    return finishDownload();
  }
  for (const BattleReportRecord& record : page.Reports) {
    Report report;
    // Copies just the server's part of the report. The side shown and the folded decks are filled
    // in by add.
    static_cast<BattleReportRecord&>(report) = record;
    add(std::move(report), false);
  }
  // With SumPage 2, pages 0 and 1 each lead to another request and page 2 ends the download.
  if (page.CurPage >= page.SumPage) finishDownload();
  else requestPage(page.CurPage + 1);
}

// Sets isLastReport_, which nothing here clears again, so requestPage refuses from now on.
// openDownload_ stays set as well.
void BattleReportPanel::finishDownload() {
  isLastReport_ = true;
  pageWait_.stop();
  askedPage_.reset();
  download_->setVisible(false);
  showList();
}

void BattleReportPanel::showList() {
  const bool empty = battleReportTable_.empty();
  noReport_->setVisible(empty);
  list_->setVisible(!empty);
  // Setting the count makes the list draw from the table, so this must follow any change to it.
  list_->setCellNums(static_cast<int>(battleReportTable_.size()));
}

// Takes the report by value so that callers can move it in. Returns false and leaves the table
// alone when the id is already listed.
bool BattleReportPanel::add(Report report, bool atTop) {
  if (!listedIds_.insert(report.ID).second) return false;
  report.DataType = E_DestData;
  report.Src_Card_Infos = foldDeck(report.Src_Card_Type, report.Src_Card_Lvl, report.Src_Card_ID);
  report.Dest_Card_Infos = foldDeck(report.Dest_Card_Type, report.Dest_Card_Lvl, report.Dest_Card_ID);
  // Inserting at the top moves the other reports down by one, so the indexes in the cells' tags
  // are stale until the caller sets the cell count again.
  if (atTop) battleReportTable_.insert(battleReportTable_.begin(), std::move(report));
  else battleReportTable_.push_back(std::move(report));
  return true;
}

// --- The battle just fought -----------------------------------------------------------------

void BattleReportPanel::onlinePvpLeave(int msgId, const Message& message) {
  // First half of adding a new battle. The report has no id yet, so it waits in curReportData_ and
  // is not listed. Another upload before the server's answer replaces it.
  if (msgId != _MSG_REQUEST_REPORT_RECORD_BASE) return;
  const auto* upload = message.as<MSG_REQUEST_REPORT_RECORD_BASE>();
  if (upload == nullptr) return log("battle upload without its report record ignored");
  Report report;
  report.Version = versionNumber(GameHost::instance().getVersion());
  report.Time = NativePlayer::instance().getServerTime();
  report.WinFlag = upload->WinFlag;
  report.SrcObtainMedal = upload->SrcObtainMedal;
  fillOwnSide(report);
  fillOpponentSide(report, *upload);
  curReportData_ = std::make_unique<Report>(std::move(report));
}

void BattleReportPanel::onStoredReport(const Message& message) {
  auto read = msg::read_buffer<Msg_Resp_Report_Record_Base>(message);
  if (!read.complete) return log("short stored-report answer ignored");
  if (!curReportData_) return log("stored-report answer without a battle waiting for it ignored");
  // The waiting report is taken out before it is added, so a second answer finds nothing waiting
  // and cannot list the battle twice.
  Report report = std::move(*curReportData_);
  curReportData_.reset();
  report.ID = read.value.ReportID;
  if (!add(std::move(report), true)) return;
  // After the download, showList also swaps the "no report" text for the list if this is the first
  // report. While pages are still coming, only the count changes and visibility is left to
  // finishDownload.
  if (isLastReport_) showList();
  else list_->setCellNums(static_cast<int>(battleReportTable_.size()));
}

// --- Replays --------------------------------------------------------------------------------

void BattleReportPanel::watchBattleReplay() {
  // Relies on chosenReplayId_, which onButton sets before it opens the dialog that leads here.
  enterBattleReplay(chosenReplayId_);
  ConfirmPanel_getModule().show(false);
  show(false);
}

// The chosen id outlives the closed screen, so the same replay can be started again without a new
// choice.
void BattleReportPanel::resetPlayReplay() { enterBattleReplay(chosenReplayId_); }

// --- Presses --------------------------------------------------------------------------------

const BattleReportPanel::Report* BattleReportPanel::reportAt(int index) const {
  // The pointer goes into the table's own storage and becomes invalid as soon as a report is
  // added, so use it at once and don't keep it.
  if (index < 0 || static_cast<size_t>(index) >= battleReportTable_.size()) return nullptr;
  return &battleReportTable_[static_cast<size_t>(index)];
}

namespace {

// The report a card button belongs to: its card list carries the report's index + 1.
std::optional<int> cardListReport(WidgetRef widget) {
  // Climbs from the pressed card to the list around it. Tag 1 there means report 0. Without such a
  // parent the result is empty and onButton falls back to curDataIndex_.
  for (; widget; widget = widget->getParent()) {
    if (widget->getName() == "listViewCard") return widget->getTag() - 1;
  }
  return std::nullopt;
}

}  // namespace

void BattleReportPanel::onButton(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended) return;
  const std::string name = widget->getName();
  const int tag = widget->getTag();
  if (name == "btnCard") {
    // The parent list is asked first because curDataIndex_ names the report last drawn or touched,
    // which need not be the one whose card was pressed.
    const Report* report = reportAt(cardListReport(widget).value_or(curDataIndex_));
    if (report == nullptr) return;
    const auto& deck = report->shownDeck();
    if (tag < 1 || static_cast<size_t>(tag) > deck.size()) return;
    const FoldedDeckCard& card = deck[static_cast<size_t>(tag - 1)];
    SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
    detail.setCardTypeAndId(card.CardType, card.CardId);
    detail.showSoldierVideoInfo(card.CardLvl);
  } else if (name == "btnMy" || name == "btnOther") {
    if (reportAt(tag) == nullptr) return;
    // The side is stored in the report itself, so it lasts when the cell is redrawn. refreshCell
    // then repaints this one cell and its cards.
    battleReportTable_[static_cast<size_t>(tag)].DataType = name == "btnMy" ? E_SrcData : E_DestData;
    refreshCell(tag);
  } else if (name == "btnHero") {
    HeroInfoPanel& hero = HeroInfoPanel_getModule();
    // Undoes the packing done in refreshCell: 12035 becomes hero 12 at level 35.
    hero.setSelHeroId(tag / 1000, tag % 1000, false);
    hero.show(true);
  } else if (name == "btnResult") {
    const Report* report = reportAt(tag);
    if (report == nullptr) return;
    // Asked again at the press, because the answer used for the age text is not kept.
    const int readable = BattleEngine::instance().getCanReadReplayResult(report->ID);
    if (readable == kReplayReadable) {
      // Keeps the id and not the index: a new report put on top while the dialog is open would
      // shift the index to another battle.
      chosenReplayId_ = report->ID;
      ConfirmPanel& dialog = ConfirmPanel_getModule();
      dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                                   [](const DialogParam&) { BattleReportPanel_getModule().watchBattleReplay(); });
      dialog.showByContentId(kWatchReplayText);
    } else {
      // Refusal has its own text, and any other code that is not readable counts as unreadable.
      WindTextPanel::instance().pushString(readable == kReplayRefused ? kReplayRefusedText : kReplayUnreadableText);
    }
  }
}

void BattleReportPanel::onPanelTouch(const WidgetRef& widget, int eventType) {
  const std::string name = widget->getName();
  if (name == "touchLayout") {
    // The start of a touch counts too, so the touched report is already current while the finger
    // is down. An index outside the table leaves the current one as it was.
    if ((eventType == TouchEventType::began || eventType == TouchEventType::ended) && reportAt(widget->getTag())) {
      curDataIndex_ = widget->getTag();
    }
  } else if (name == "closeButton") {
    if (eventType == TouchEventType::ended) show(false);
  } else {
    onButton(widget, eventType);
  }
}
