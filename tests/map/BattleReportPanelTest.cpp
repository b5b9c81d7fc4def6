/*
 * Drives the battle report screen without a display: server answers are delivered as wire frames,
 * taps reach widgets by their path, and the checks read the panel's list, its widgets, the log and
 * the requests sent. Every case starts from a fresh ReportScreen, which sets clock, texts and
 * player data before the panel is shown. Reports come in by two ways that meet in one list.
 * Showing the panel asks for page 0 and each answer may lead to the next page, while a battle just
 * fought arrives as an upload event followed by the server's id for it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HeadlessTimeText.h"
#include "src/Msg/RankMessages.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/BattleReport.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/WireTimes.h"

namespace {

const std::string kPanel = "BattleReportPanel";
// The prefix stops inside the bracket; callers add the index, "]." and the rest. Index 0 with
// kResults and "timeText" gives
// BattleReportBG.BattleReportListView.cell[0].BGImageView.ResultsDataLayout.timeText.
const std::string kCell = "BattleReportBG.BattleReportListView.cell[";

// Report times are set as kNow minus an age, so the age a cell should show is known exactly.
constexpr int64_t kNow = 100000;

// The report screen of the player 1000 "Me" with the server clock at kNow, before its first
// showing.
struct ReportScreen {
  // The argument becomes the host's answer on whether a replay can be read: with 0 a tap on the
  // result opens the confirmation, with 1 or 2 it ends in a notice.
  explicit ReportScreen(int replayAnswer = 0) {
    h.host().battle().canReadReplayResult = replayAnswer;
    for (int id : {50628, 50629, 50290, 55137, 55179, 55109, 55110, 55112}) {
      h.host().texts().texts[id] = "#" + std::to_string(id);  // names the text shown
    }
    h.host().player().serverTime = kNow;
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) {
      data.UserID = 1000;
      data.Name = "Me";
      data.Lvl = 9;
      data.Medal = 1500;
    });
    // The result is dropped; the call just reaches the module once, because one test raises the
    // upload event before it has touched panel() itself.
    BattleReportPanel_getModule();
  }

  BattleReportPanel& panel() { return BattleReportPanel_getModule(); }

  // A report of a battle against "Foe" fought `age` seconds ago.
  static BattleReportRecord report(int64_t id, int64_t age = 600) {
    BattleReportRecord r;
    r.ID = id;
    r.Time = kNow - age;
    r.WinFlag = 1;
    r.SrcUserID = 1000;
    r.SrcName = "Me";
    r.SrcLvl = 9;
    r.SrcObtainMedal = 30;
    r.SrcMedal = 1500;
    r.Src_Card_ID = {101};
    r.Src_Card_Type = {1};
    r.Src_Card_Lvl = {3};
    r.DestUserID = 2000;
    r.DestName = "Foe";
    r.DestLvl = 8;
    r.DestMedal = 1400;
    // The three Dest lists run in parallel, entry i of each describing one card. Card 201 stands
    // in two slots with different levels, so every default report also exercises the folding of
    // equal cards.
    r.Dest_Card_ID = {201, 202, 201};
    r.Dest_Card_Type = {1, 1, 1};
    r.Dest_Card_Lvl = {4, 5, 6};
    r.SrcHeroTalentLvl.assign(MAX_HERO_TALENT_NUM, 0);
    r.DestHeroTalentLvl.assign(MAX_HERO_TALENT_NUM, 0);
    return r;
  }
  // Pages count from 0 and SumPage names the last page, not how many there are: page(0, 0, ...) is
  // a complete history, and a sum of 1 means pages 0 and 1. Len follows the vector, so a test that
  // needs a wrong count must change it afterwards.
  static Msg_Resp_ReportList page(int cur, int sum, std::vector<BattleReportRecord> reports) {
    const auto len = static_cast<uint8_t>(reports.size());
    return {.Len = len, .CurPage = static_cast<uint8_t>(cur), .SumPage = static_cast<uint8_t>(sum),
            .Reports = std::move(reports)};
  }

  // Collects the requests of the screen's whole life, so a page asked for again after a failed
  // download appears twice, as in {0, 0}.
  std::vector<int> askedPages() {
    std::vector<int> pages;
    for (const auto& sent : sentRequests<Msg_Request_ReportList>(h.net())) pages.push_back(sent.request.Page);
    return pages;
  }
  // Answers every page the screen asks for with server(page), until it asks for no more.
  void serve(const std::function<Msg_Resp_ReportList(int)>& server) {
    // The asked pages are read anew in each round because delivering one answer can send the next
    // request. With two pages, answering 0 brings the request for 1, answering 1 brings none, and
    // the loop stops at answered = 2. The cap of 300 lies above the longest valid chain of 256, so
    // a chain that never ends fails its check instead of hanging the test.
    for (size_t answered = 0; answered < askedPages().size() && answered < 300; ++answered) {
      h.deliver(replyFrame(server(askedPages()[answered])));
    }
  }
  // The panel must be shown before the page is delivered, since a page nobody asked for is
  // dropped. As page 0 of 0 it also completes the download.
  void openWith(std::vector<BattleReportRecord> reports) {
    panel().show(true);
    h.deliver(replyFrame(page(0, 0, std::move(reports))));
  }
  // The upload of the battle just fought and the server's id for it.
  void fightOnline(int32_t storedId) {
    // The upload describes the result and the opponent, here a loss of 12 medals; the own side of
    // the stored report comes from the battle setup and the player data.
    MSG_REQUEST_REPORT_RECORD_BASE upload;
    upload.WinFlag = 0;
    upload.SrcObtainMedal = -12;
    upload.DestName = "Rival";
    upload.DestLvl = 7;
    upload.DestMedal = 1300;
    // The zero in the middle is an empty slot. It has to be skipped in all three lists together,
    // which leaves cards 301 and 302 with types 1 and 2.
    upload.Dest_Card_ID = {301, 0, 302};
    upload.Dest_Card_Type = {1, 0, 2};
    upload.Dest_Card_Lvl = {2, 0, 3};
    upload.DestHeroID = 12;
    upload.DestHeroLvl = 5;
    // The event is raised through the function's global name, with the message id passed both
    // alone and inside the message. It has to come before the answer below: an id that finds no
    // battle waiting is logged and ignored.
    globals().call<void(int, const Message&)>("BattleReportPanel_OnlinePvpLeave", int{_MSG_REQUEST_REPORT_RECORD_BASE},
                                              Message{_MSG_REQUEST_REPORT_RECORD_BASE, {}, upload});
    h.deliver(replyFrame(Msg_Resp_Report_Record_Base{.ReportID = storedId}));
  }
  std::vector<int64_t> listedIds() {
    std::vector<int64_t> ids;
    for (const auto& r : panel().reports()) ids.push_back(r.ID);
    return ids;
  }
  std::shared_ptr<HeadlessWidget> cell(int index, const std::string& path) {
    return h.widget(kPanel, kCell + std::to_string(index) + "]." + path);
  }
  std::string text(int index, const std::string& path) { return cell(index, path)->getText(); }
  bool tapCell(int index, const std::string& path) { return h.tap(kPanel, kCell + std::to_string(index) + "]." + path); }
  bool shown(const std::string& path) { return h.widget(kPanel, "BattleReportBG." + path)->isVisible(); }

  // Initialised before the constructor's body runs, which already sets the host and delivers the
  // player data through it.
  Harness h{server_sends::playerFromServer()};
};

constexpr const char* kPlay = "BGImageView.playDataLayout.";
constexpr const char* kResults = "BGImageView.ResultsDataLayout.";

// Each case is a server given as a function from the page asked for to its answer. The requests
// that follow show the rule of the chain: after page p the panel asks for p + 1 as long as p is
// below SumPage.
TEST(BattleReportPanel, TheListIsFetchedPageByPageAndTheChainAlwaysEnds) {
  struct Case {
    const char* name;
    std::function<Msg_Resp_ReportList(int)> server;
    std::vector<int> asked;
    size_t listed;
  };
  using S = ReportScreen;
  const auto pageOf = [](int sum) {
    // One report per page, with the page number plus one as its id, so the number of reports
    // listed equals the number of pages taken.
    return [sum](int asked) { return S::page(asked, sum, {S::report(asked + 1)}); };
  };
  // Page numbers travel as bytes, so 0 to 255 is the longest chain, 256 requests. One step past
  // 255 would wrap to 0 in a byte and start the chain over.
  std::vector<int> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = i;
  // In the CurPage case the server shrinks its total on the way: pages 0 to 2 claim a last page of
  // 5, page 3 claims 2. Since 3 is already past 2 the chain stops with four reports; a test for
  // equality with the last page would run on. In the final case the answer names page 2 while 0
  // was asked for, which ends the download with nothing listed.
  const Case cases[] = {
      {"no reports", [](int) { return S::page(0, 0, {}); }, {0}, 0},
      {"one page", [](int) { return S::page(0, 0, {S::report(1), S::report(2), S::report(3)}); }, {0}, 3},
      {"two pages", pageOf(1), {0, 1}, 2},
      {"the last page a byte can name", pageOf(255), all, 256},
      {"CurPage beyond SumPage",
       [](int asked) { return S::page(asked, asked < 3 ? 5 : 2, {S::report(asked + 1)}); }, {0, 1, 2, 3}, 4},
      {"a page that was not asked for", [](int) { return S::page(2, 5, {S::report(1)}); }, {0}, 0},
  };
  for (const Case& c : cases) {
    ReportScreen s;
    s.panel().show(true);
    EXPECT_TRUE(s.shown("downloadBG")) << c.name;
    s.serve(c.server);
    EXPECT_EQ(s.askedPages(), c.asked) << c.name;
    EXPECT_EQ(s.panel().reports().size(), c.listed) << c.name;
    EXPECT_TRUE(s.panel().isLastReport()) << c.name;
    EXPECT_FALSE(s.shown("downloadBG")) << c.name;
    EXPECT_EQ(s.shown("noReportBMFont"), c.listed == 0) << c.name;
    EXPECT_EQ(s.shown("BattleReportListView"), c.listed > 0) << c.name;
    EXPECT_EQ(s.h.widget(kPanel, "BattleReportBG.BattleReportListView")->getCellNums(), int(c.listed)) << c.name;
    // Later showings ask for nothing.
    s.panel().show(false);
    s.panel().show(true);
    EXPECT_EQ(s.askedPages(), c.asked) << c.name;
  }
}

// An overlong page ends the download (the next showing asks again); a cut one is no answer, and
// the whole page after it is listed.
TEST(BattleReportPanel, AnOverlongPageIsDroppedAndACutOneWaitsForTheWholePage) {
  ReportScreen s;
  s.panel().show(true);
  Msg_Resp_ReportList tooLong = s.page(0, 0, {s.report(1)});
  // Only the count is raised, one above the limit of 20, while the page still holds a single
  // report.
  tooLong.Len = MAX_REPORT_PAGE_NUM + 1;
  s.h.deliver(replyFrame(tooLong));
  EXPECT_TRUE(s.h.logged("report page of 21 reports ignored (at most 20)"));
  // The overlong page has closed the wait, so this two-byte answer is turned away as not asked
  // for, before its short length matters.
  s.h.deliver(_MSG_RESP_REPORT_LIST, {1, 0});
  EXPECT_TRUE(s.h.logged("a report page that was not asked for is ignored"));
  EXPECT_TRUE(s.panel().reports().empty());
  EXPECT_FALSE(s.panel().isLastReport());
  EXPECT_FALSE(s.shown("downloadBG"));

  s.panel().show(false);
  s.panel().show(true);
  const auto whole = replyFrame(s.page(0, 0, {s.report(1)}));
  // Each cut copy must leave the wait open, or the whole page delivered after the loop would
  // itself count as not asked for.
  for (const auto& cut : cutCopies(whole)) {
    s.h.deliver(cut);
    EXPECT_TRUE(s.h.logged("short Msg_Resp_ReportList"));
    EXPECT_TRUE(s.shown("downloadBG"));
  }
  EXPECT_TRUE(s.panel().reports().empty());
  s.h.deliver(whole);
  // One request per showing: the first was ended by the overlong page, the second stayed open
  // through all the cut copies without asking again.
  EXPECT_EQ(s.askedPages(), (std::vector<int>{0, 0}));
  EXPECT_EQ(s.listedIds(), std::vector<int64_t>{1});
  EXPECT_FALSE(s.shown("downloadBG"));
}

TEST(BattleReportPanel, AnUnansweredPageEndsTheWaitWithANotice) {
  ReportScreen s;
  s.panel().show(true);
  // 200 frames of 0.1 s make 20 seconds, enough for the wait to run out. The single toast below
  // shows that running out is reported once, not in every later frame.
  for (int i = 0; i < 200; ++i) s.h.frame(0.1f);
  EXPECT_FALSE(s.shown("downloadBG"));
  EXPECT_EQ(s.h.host().toasts().toasts.size(), 1u);
  s.panel().show(false);
  s.panel().show(true);
  EXPECT_EQ(s.askedPages(), (std::vector<int>{0, 0}));
}

TEST(BattleReportPanel, TheBattleJustFoughtGoesOnTopOnceEach) {
  ReportScreen s;
  // The own deck is read from this setup. Slot two is empty and 102 has level 0, so neither
  // counts; 101 fills two slots and becomes one entry with FormationNum 2, which leaves 101 and
  // 103.
  BattleSetupBuilder()
      .deck(0, {{101, 1, 3}, {0, 0, 0}, {101, 1, 3}, {102, 2, 0}, {103, 2, 4}})
      .hero(0, 7, 2)
      .install(s.h.host());
  // The stored report keeps just the leading number of this text, 3.
  s.h.host().game().version = "3.1.0";
  s.fightOnline(77);  // before the first showing: it waits at the top for the download
  // The server already lists it (same id, as int64), and one whose id differs only above 32 bits.
  const int64_t wide = (int64_t{1} << 32) + 77;
  // The server's copy of 77 is dropped in favour of the local one at the top. Ids must be compared
  // in all 64 bits: wide is 4294967296 + 77 = 4294967373, and a comparison cut to 32 bits would
  // take it for 77 and lose a report.
  s.openWith({s.report(77), s.report(wide), s.report(60)});
  EXPECT_EQ(s.listedIds(), (std::vector<int64_t>{77, wide, 60}));

  // The server's copy of 77 has WinFlag 1 and 30 medals, so the 0 and -12 below also prove which
  // of the two copies was kept.
  const BattleReport& local = s.panel().reports()[0];
  EXPECT_EQ(local.Version, 3);
  EXPECT_EQ(local.Time, kNow);
  EXPECT_EQ(local.WinFlag, 0);
  EXPECT_EQ(local.SrcObtainMedal, -12);
  EXPECT_EQ(local.SrcName, "Me");
  EXPECT_EQ(local.SrcLvl, 9);
  EXPECT_EQ(local.SrcMedal, 1500);
  EXPECT_EQ(local.SrcHeroID, 7);
  ASSERT_EQ(local.Src_Card_Infos.size(), 2u);  // the empty and levelless slots hold no card
  EXPECT_EQ(local.Src_Card_Infos[0].CardId, 101);
  EXPECT_EQ(local.Src_Card_Infos[0].FormationNum, 2);
  EXPECT_EQ(local.Src_Card_Infos[1].CardId, 103);
  ASSERT_EQ(local.Dest_Card_Infos.size(), 2u);
  EXPECT_EQ(local.Dest_Card_Infos[1].CardType, 2);
  EXPECT_EQ(local.DestName, "Rival");
  EXPECT_EQ(local.DestHeroID, 12);

  // After the download, a new battle goes on top at once; a repeated id adds nothing.
  s.fightOnline(78);
  s.fightOnline(60);
  EXPECT_EQ(s.listedIds(), (std::vector<int64_t>{78, 77, wide, 60}));
  EXPECT_EQ(s.h.widget(kPanel, "BattleReportBG.BattleReportListView")->getCellNums(), 4);
  EXPECT_EQ(s.text(0, std::string(kPlay) + "imagePlayInfo.myNameText"), "Rival");

  // Each upload so far has been paired with its id, and the pairing ends the wait even when the id
  // was a repeat, so 90 has no battle to belong to.
  s.h.deliver(replyFrame(Msg_Resp_Report_Record_Base{.ReportID = 90}));
  EXPECT_TRUE(s.h.logged("stored-report answer without a battle waiting for it ignored"));
  EXPECT_EQ(s.panel().reports().size(), 4u);
}

TEST(BattleReportPanel, AFirstBattleReplacesTheEmptyHistory) {
  ReportScreen s;
  // An empty page is still a full answer: the download is complete, and the next battle can go
  // straight into the list.
  s.openWith({});
  ASSERT_TRUE(s.shown("noReportBMFont"));
  s.fightOnline(5);
  // Notice and list change places while the panel stays open; no new showing is needed.
  EXPECT_FALSE(s.shown("noReportBMFont"));
  EXPECT_TRUE(s.shown("BattleReportListView"));
  EXPECT_EQ(s.text(0, std::string(kPlay) + "imagePlayInfo.myNameText"), "Rival");
}

TEST(BattleReportPanel, ACellShowsOneSideWithItsFoldedDeck) {
  ReportScreen s;
  BattleReportRecord withGuild = s.report(1);
  withGuild.DestGuild_ID = 4;
  withGuild.DestGuild_Name = "Wolves";
  withGuild.DestHeroID = 12;
  withGuild.DestHeroLvl = 5;
  s.openWith({withGuild});
  const std::string play = kPlay;
  EXPECT_EQ(s.text(0, play + "imagePlayInfo.myNameText"), "Foe");
  EXPECT_EQ(s.text(0, play + "imagePlayInfo.imagePlayLv.lebelLV"), "8");
  EXPECT_EQ(s.text(0, play + "imageHonor.myHonorBMFont"), "1400");
  EXPECT_TRUE(s.cell(0, play + "imageGuildInfo")->isVisible());
  EXPECT_EQ(s.text(0, play + "imageGuildInfo.myGuildText"), "Wolves");
  // btn_10 marks the button of the side on display. A cell starts with the opponent's side, and
  // the picture moves to btnMy once that is tapped.
  EXPECT_EQ(s.cell(0, play + "btnOther")->normalTexture(), "ui/new_ui/button/btn_10.png");
  const auto cards = s.cell(0, play + "listViewCard");
  EXPECT_EQ(cards->getCellNums(), 2);  // 201 twice, 202
  // With a hero on this side the card list starts at 106; on the own side below, which has no hero
  // button, it starts at 23.
  EXPECT_FLOAT_EQ(cards->getPositionX(), 106);
  EXPECT_FLOAT_EQ(cards->getContentSize().width, 458);

  // Cards fold in the order of their first appearance: 201, 202, 201 with levels 4, 5, 6 become
  // cell[0] for 201 and cell[1] for 202.
  ASSERT_TRUE(s.tapCell(0, play + "listViewCard.cell[0].btnCard"));
  // This has to be an ASSERT, which leaves the test on failure, because the next line dereferences
  // the shown card.
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 201);
  EXPECT_EQ(SoldierInfoPanel_getModule().fixedLevel(), 4);  // the first copy's level
  ASSERT_TRUE(s.h.tap("SoldierInfoPanel", "closeButton"));

  ASSERT_TRUE(s.tapCell(0, play + "btnHero"));
  EXPECT_EQ(HeroInfoPanel_getModule().selectedHero(), 12);
  EXPECT_EQ(HeroInfoPanel_getModule().selectedLevel(), 5);
  ASSERT_TRUE(s.h.tap("HeroInfoPanel", "closeButton"));

  // The own side: no guild, no hero, one card.
  ASSERT_TRUE(s.tapCell(0, play + "btnMy"));
  EXPECT_EQ(s.text(0, play + "imagePlayInfo.myNameText"), "Me");
  EXPECT_FALSE(s.cell(0, play + "imageGuildInfo")->isVisible());
  EXPECT_FALSE(s.cell(0, play + "btnHero")->isVisible());
  EXPECT_EQ(s.cell(0, play + "btnMy")->normalTexture(), "ui/new_ui/button/btn_10.png");
  EXPECT_EQ(s.cell(0, play + "listViewCard")->getCellNums(), 1);
  EXPECT_FLOAT_EQ(s.cell(0, play + "listViewCard")->getPositionX(), 23);
  ASSERT_TRUE(s.tapCell(0, play + "btnOther"));
  EXPECT_EQ(s.text(0, play + "imagePlayInfo.myNameText"), "Foe");
}

// Catches a tap handler that uses the deck of the cell drawn last. Report 2 holds just card 250
// and has no second card, while the second folded card of report 1 is 202.
TEST(BattleReportPanel, ACardOpensFromItsOwnReport) {
  ReportScreen s;
  BattleReportRecord second = s.report(2);
  second.Dest_Card_ID = {250};
  second.Dest_Card_Type = {1};
  second.Dest_Card_Lvl = {9};
  s.openWith({s.report(1), second});  // report 2's cell is drawn last
  ASSERT_TRUE(s.tapCell(0, std::string(kPlay) + "listViewCard.cell[1].btnCard"));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 202);
}

TEST(BattleReportPanel, ResultAndAgeByReport) {
  ReportScreen s;
  s.h.host().texts().texts[50302] = " ago";
  struct Case {
    uint8_t winFlag;
    int8_t medal;
    int64_t age;
    std::string result, score, picture, ageText;
  };
  // Ages of 59 and 60 stand on both sides of the border between the fixed text and a counted age.
  // Counted ages are cut to whole minutes, so 125 seconds read as 120. A flag of 3 has its own
  // text and no picture, and a score of 0 still carries a plus sign.
  const Case cases[] = {
      {1, 30, 59, "#50628", "+30", "ui/new_ui/frame/frame_log_win.png", "#55137"},
      {0, -20, 125, "#50629", "-20", "ui/new_ui/frame/frame_log_lose.png", elapsedTimeText(120) + " ago"},
      {3, 0, 60, "#50290", "+0", "", elapsedTimeText(60) + " ago"},
  };
  std::vector<BattleReportRecord> reports;
  for (size_t i = 0; i < std::size(cases); ++i) {
    BattleReportRecord r = s.report(static_cast<int64_t>(i + 1), cases[i].age);
    r.WinFlag = cases[i].winFlag;
    r.SrcObtainMedal = cases[i].medal;
    reports.push_back(r);
  }
  s.openWith(reports);
  const std::string results = kResults;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int index = static_cast<int>(i);
    EXPECT_EQ(s.text(index, results + "btnResult.resultsBMFont"), c.result) << i;
    EXPECT_EQ(s.text(index, results + "scoreBMFont"), c.score) << i;
    EXPECT_EQ(s.cell(index, results + "imageViewResult")->getTexture(), c.picture) << i;
    EXPECT_EQ(s.text(index, results + "timeText"), c.ageText) << i;
  }
}

// A report whose battle time, or the server clock, stands at an end of the wire's range.
TEST(BattleReportPanel, TheAgeHoldsAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    ReportScreen s;
    s.h.host().texts().texts[50302] = " ago";
    // Replaces the kNow set by the constructor; the report's time is replaced too, because
    // report() derived it from kNow.
    s.h.host().player().serverTime = c.now;
    BattleReportRecord r = s.report(1);
    r.Time = c.time;
    s.openWith({r});
    // Mirrors the panel's rule: under 60 seconds the fixed text, otherwise the age cut to whole
    // minutes by integer division.
    const std::string shown = c.shownAge < 60 ? "#55137" : elapsedTimeText(c.shownAge / 60 * 60) + " ago";
    EXPECT_EQ(s.text(0, std::string(kResults) + "timeText"), shown) << c.now << " " << c.time;
  }
}

TEST(BattleReportPanel, AReplayIsEnteredFromItsReport) {
  ReportScreen s;
  s.openWith({s.report(5), s.report(6)});
  // The tap only remembers the report's id and asks for confirmation; the panels change and the
  // replay starts with confirmButton. Using the second cell shows that the id comes from the
  // tapped report.
  ASSERT_TRUE(s.tapCell(1, std::string(kResults) + "btnResult"));
  ASSERT_TRUE(s.h.shown("ConfirmPanel"));
  EXPECT_EQ(s.h.widget("ConfirmPanel", "buildingText")->getText(), "#55112");
  EXPECT_EQ(s.panel().chosenReplayId(), 6);
  ASSERT_TRUE(s.h.tap("ConfirmPanel", "confirmButton"));
  EXPECT_FALSE(s.h.shown(kPanel));
  EXPECT_FALSE(s.h.shown("ConfirmPanel"));
  EXPECT_TRUE(s.h.shown("BattleLoadingPanel"));
  EXPECT_TRUE(s.h.host().battle().isReplay());
  EXPECT_EQ(s.h.host().battle().replayReportId(), 6);
  // A replay belongs to no island, so the world is 0 and the PVP base id takes the dungeon's
  // place.
  EXPECT_EQ(BattlePanelTest_getModule().getWorld(), 0);
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), PVP_DUNGEON_BASEID);

  // Watched again from the settlement: the same report.
  BattlePanelTest_getModule().setDungeonId(1001);
  // The dungeon id was moved to 1001 so that the check below proves it is set again. No cell is
  // tapped here: id 6 is the one remembered from the earlier choice.
  s.panel().resetPlayReplay();
  EXPECT_EQ(s.h.host().battle().replayReportId(), 6);
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), PVP_DUNGEON_BASEID);
}

TEST(BattleReportPanel, AnUnreadableReplayIsRefusedWithItsNotice) {
  struct Case {
    int answer;
    std::string toast;
  };
  const Case cases[] = {{1, "#55109"}, {2, "#55110"}};
  for (const Case& c : cases) {
    ReportScreen s(c.answer);
    s.openWith({s.report(5)});
    // The refusal already shows in the drawn cell, where this text takes the place of the age; the
    // tap then adds the toast with the reason.
    EXPECT_EQ(s.text(0, std::string(kResults) + "timeText"), "#55179") << c.answer;
    ASSERT_TRUE(s.tapCell(0, std::string(kResults) + "btnResult"));
    EXPECT_FALSE(s.h.shown("ConfirmPanel")) << c.answer;
    ASSERT_EQ(s.h.host().toasts().toasts.size(), 1u);
    EXPECT_EQ(s.h.host().toasts().toasts[0].text, c.toast);
    // 0 means that no report is chosen: a refused tap must not leave an id behind for a later
    // replay.
    EXPECT_EQ(s.panel().chosenReplayId(), 0);
  }
}

}  // namespace
