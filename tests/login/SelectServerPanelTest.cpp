/*
 * Tests the server list screen on the headless host by handing it server lists, tapping its
 * buttons, and comparing widgets, module state and sent requests with what a player should get.
 * Lists go straight in through the screen's setters, except where the list server's replies are
 * themselves under test. A tapped row ends in the login screen's currentServer, at once for an
 * open server and after a fetched file for one in maintenance. Module references are taken after
 * the client is built, because each test or case starts from a fresh one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LoginRoad.h"
#include "src/Enum.h"
#include "src/UI/SavedLoginData.h"
#include "src/UI/SelectServerPanel.h"

namespace {

// Used twice per case, as the scripted HTTP answer's key and as the address in the detail reply;
// the two must match for the fetch to find its script.
constexpr const char* kFileUrl = "http://gs.test/7.xml";

// Fills only ID, Name and State. The shared pointer lets a test hand over the very same list
// twice, which the history test relies on.
SharedServerList serverList(const std::vector<ServerRow>& rows) {
  auto list = std::make_shared<ServerList>();
  for (const ServerRow& row : rows) list->push_back(ServerEntry{.ID = row.id, .Name = row.name, .State = row.state});
  return list;
}

// The server list screen as the login screen opens it: the login screen waits for an account.
class ServerScreen {
 public:
  ServerScreen() { r.logInAs(""); }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) {
    return r.h.panel("SelectServerPanel")->widget("selectServerBGSprite." + path);
  }
  // cell counts from 0 but k from 1. The row must be laid out at the moment: a row past the end,
  // or one not scrolled to yet, has no cell to take a child from.
  WidgetRef button(const std::string& view, int cell, int k) {
    return widget(view)->getCell(cell)->getChildByName("serverButton_" + std::to_string(k));
  }
  // The k-th server button of a cell, pressed as a player does.
  void tapServer(const std::string& view, int cell, int k) {
    tap(view + ".cell[" + std::to_string(cell) + "].serverButton_" + std::to_string(k));
  }
  void tap(const std::string& path) { r.h.tap("SelectServerPanel", "selectServerBGSprite." + path); }
  bool visible() { return r.h.panel("SelectServerPanel")->isVisible(); }
  // An unset history reads as empty and an entry without an ID as 0, so a lost id shows up as a
  // mismatch in the comparison.
  std::vector<uint16_t> historyIds() {
    std::vector<uint16_t> ids;
    for (const ServerEntry& s : SelectServerPanel_getModule().historyServer.value_or(ServerList{})) {
      ids.push_back(s.ID.value_or(0));
    }
    return ids;
  }

  LoginRoad r;
};

}  // namespace

// Two servers share a row, so three servers need two rows and leave the fourth place without a
// server.
TEST(SelectServerPanel, OddCountHidesTheSecondButtonOfTheLastRow) {
  ServerScreen s;
  SelectServerPanel& screen = SelectServerPanel_getModule();
  screen.setAllServer(serverList({{11, "A", 0}, {12, "B", 0}, {13, "C", 0}}));
  screen.show(true);
  EXPECT_TRUE(s.widget("allServerListView")->isVisible());
  EXPECT_FALSE(s.widget("historyServerListView")->isVisible());
  EXPECT_EQ(s.widget("allButton")->getTexture(), "ui/new_ui/button/btn_10.png");
  ASSERT_EQ(s.widget("allServerListView")->getCellNums(), 2);
  // Cell, button, tag, label. The tag is the server's place in the whole list, counted from 1:
  // cell * 2 + k, so cell 1, button 1 gives 3.
  const std::vector<std::tuple<int, int, int, std::string>> shown = {
      {0, 1, 1, "11: A"}, {0, 2, 2, "12: B"}, {1, 1, 3, "13: C"}};
  for (const auto& [cell, k, tag, name] : shown) {
    const WidgetRef button = s.button("allServerListView", cell, k);
    EXPECT_TRUE(button->isVisible()) << name;
    EXPECT_EQ(button->getTag(), tag);
    EXPECT_EQ(button->getChildByName("serverNameText")->getText(), name);
  }
  // This place would be number 4 of 3, so its button must be hidden, not left with stale text.
  EXPECT_FALSE(s.button("allServerListView", 1, 2)->isVisible());
  EXPECT_FALSE(s.r.h.panel("SelectServerPanel")->widget("selectServerBGSprite.allServerListView")->getCell(2));
}

// Guards the mapping from a row on screen to its servers once the list has moved: a row that kept
// the servers of another row would show or pick the wrong ones.
TEST(SelectServerPanel, ScrolledRowsAreFilledAgainAndPickTheirOwnServers) {
  ServerScreen s;
  SelectServerPanel& screen = SelectServerPanel_getModule();
  std::vector<ServerRow> rows;
  for (uint16_t id = 1; id <= 15; ++id) rows.push_back({id, "S" + std::to_string(id), 0});
  screen.setAllServer(serverList(rows));
  screen.show(true);
  // Eight rows; the list shows six at a time.
  ASSERT_EQ(s.widget("allServerListView")->getCellNums(), 8);
  EXPECT_FALSE(s.r.h.exists("SelectServerPanel", "selectServerBGSprite.allServerListView.cell[6]"));
  // Scrolled down by two, the six visible rows are 2 to 7, which brings in the last one.
  ASSERT_TRUE(s.r.h.scroll("SelectServerPanel", "selectServerBGSprite.allServerListView", 2));
  EXPECT_EQ(s.button("allServerListView", 7, 1)->getChildByName("serverNameText")->getText(),
            "15: S15");
  EXPECT_FALSE(s.button("allServerListView", 7, 2)->isVisible());
  // Row 6, button 2 is place 6 * 2 + 2 = 14, and ids equal places here, so server 14 must be the
  // one picked.
  s.tapServer("allServerListView", 6, 2);
  EXPECT_EQ(LoginPanel_getModule().currentServer->ID, 14);
}

TEST(SelectServerPanel, BadgeByStateAndMaintenance) {
  struct Case {
    uint8_t state;
    bool reportedInMaintenance;
    bool shown;
    std::string image, text;
  };
  // State 0 and an unknown state such as 9 give no badge. A server reported in maintenance shows
  // that badge whatever its own state, so state 1 changes from "New" to "Maintenance".
  const std::vector<Case> cases = {
      {0, false, false, "", ""},
      {1, false, true, "ui/new_ui/frame/frame_prompt2.png", "New"},
      {2, false, true, "ui/new_ui/frame/frame_prompt4.png", "Maintenance"},
      {3, false, true, "ui/new_ui/frame/frame_prompt1.png", "Busy"},
      {4, false, true, "ui/new_ui/frame/frame_prompt1.png", "Recommended"},
      {9, false, false, "", ""},
      {0, true, true, "ui/new_ui/frame/frame_prompt4.png", "Maintenance"},
      {1, true, true, "ui/new_ui/frame/frame_prompt4.png", "Maintenance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + (c.reportedInMaintenance ? " reported" : ""));
    ServerScreen s;
    // Reported before the list is handed over, since setAllServer fills the rows at once: the
    // badge is read below without the screen being shown.
    if (c.reportedInMaintenance) LoginPanel_getModule().maintainServer.insert(11);
    SelectServerPanel_getModule().setAllServer(serverList({{11, "A", c.state}}));
    const WidgetRef badge = s.button("allServerListView", 0, 1)->getChildByName("promptBGImageView");
    EXPECT_EQ(badge->isVisible(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(badge->getTexture(), c.image);
    EXPECT_EQ(badge->getChildByName("serverStateBMFont")->getText(), c.text);
  }
}

TEST(SelectServerPanel, HistoryKeepsOneEntryPerServerAndDropsServersThatAreGone) {
  ServerScreen s;
  SelectServerPanel& screen = SelectServerPanel_getModule();
  // Four entries with id 1 twice leave three servers in first-seen order, hence two rows.
  screen.setHistoryServer(ServerList{{.ID = 1, .Name = "Old one"}, {.ID = 2, .Name = "Two"},
                                     {.ID = 1, .Name = "Again"}, {.ID = 3, .Name = "Three"}});
  EXPECT_EQ(s.historyIds(), (std::vector<uint16_t>{1, 2, 3}));
  EXPECT_EQ(s.widget("historyServerListView")->getCellNums(), 2);

  // Server 2 is missing here, so it leaves the history. The rest keep the history's order, not
  // this list's, and take over its names and states: "Old one" becomes "One" with state 1.
  const SharedServerList all = serverList({{3, "Three", 4}, {1, "One", 1}});
  screen.setAllServer(all);
  EXPECT_EQ(s.historyIds(), (std::vector<uint16_t>{1, 3}));
  EXPECT_EQ(screen.historyServer->front().Name, "One");
  EXPECT_EQ(screen.historyServer->front().State, 1);
  EXPECT_EQ(s.widget("historyServerListView")->getCellNums(), 1);
  EXPECT_EQ(s.button("historyServerListView", 0, 1)->getChildByName("serverNameText")->getText(), "1: One");

  // The list already held, given again: nothing changes.
  screen.setHistoryServer(ServerList{{.ID = 2, .Name = "Two"}});
  screen.setAllServer(all);
  // Server 2 is not in that list, so matching the history against it a second time would have
  // emptied it.
  EXPECT_EQ(s.historyIds(), (std::vector<uint16_t>{2}));
  // Another list is taken, and the history brought in line with it.
  screen.setAllServer(serverList({{2, "Two again", 0}}));
  EXPECT_EQ(screen.historyServer->front().Name, "Two again");
}

// Neither server is in maintenance, so the pick needs no word from the list server: the screen
// closes at once and no detail request goes out.
TEST(SelectServerPanel, PlainPickBecomesTheLoginScreensServer) {
  ServerScreen s;
  SelectServerPanel& screen = SelectServerPanel_getModule();
  screen.setAllServer(serverList({{7, "Seven", 0}, {8, "Eight", 1}}));
  screen.show(true);
  s.tapServer("allServerListView", 0, 2);
  EXPECT_EQ(LoginPanel_getModule().currentServer->ID, 8);
  EXPECT_EQ(s.r.serverLabel(), "8: Eight");
  EXPECT_FALSE(s.visible());
  EXPECT_TRUE(s.r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_DETAIL>().empty());
}

// The tap asks for the server's detail, the reply gives the address of its file, and the file
// decides. Only a successful fetch that says isMaintain 0 makes the server current.
TEST(SelectServerPanel, PickInMaintenanceIsCheckedAgainstItsGameServerFile) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool chosen, notice;
    const char* logged;
  };
  // The 404 case carries a body that says "open" on purpose: the status must count before the
  // content.
  const std::vector<Case> cases = {
      {"still in maintenance", 200,
       "<F><Game><isMaintain>1</isMaintain><maintaim_msg>Until noon</maintaim_msg></Game></F>", false, true, ""},
      {"open again", 200, "<F><Game><isMaintain>0</isMaintain></Game></F>", true, false, ""},
      {"not fetched", 404, "<F><Game><isMaintain>0</isMaintain></Game></F>", false, false, "could not be fetched"},
      {"empty", 200, "", false, false, "CCAssetsManagerEx::Down null!"},
      {"not XML", 200, "Service unavailable", false, false, "not XML"},
  };
  for (const Case& c : cases) {
    // Maintenance is known either from state 2 in the list or from the login screen's
    // maintainServer set. The reported run uses state 0, so that the set alone must trigger the
    // check.
    for (bool reported : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reported ? ", reported by a file" : ", state 2"));
      ServerScreen s;
      SelectServerPanel& screen = SelectServerPanel_getModule();
      if (reported) LoginPanel_getModule().maintainServer.insert(7);
      screen.setAllServer(serverList({{7, "Seven", uint8_t(reported ? 0 : 2)}, {8, "Eight", 0}}));
      screen.show(true);
      s.tapServer("allServerListView", 0, 1);
      const auto detail = s.r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_DETAIL>();
      ASSERT_EQ(detail.size(), 1u);
      EXPECT_EQ(detail[0].first.ID, 7);
      // The detail reply must come to this screen; the login screen's handler would treat it as
      // its own.
      EXPECT_EQ(s.r.h.net().binding(_MSG_RESP_LIST_SERVERINFO_DETAIL)->name, "SelectServerPanel_NetCallback");
      EXPECT_TRUE(s.visible());
      EXPECT_FALSE(LoginPanel_getModule().currentServer.has_value());

      // Scripted before the reply is delivered, because the reply sets off the fetch.
      s.r.h.host().http().script(kFileUrl, {c.status, c.body});
      s.r.deliverDetail(kFileUrl);
      s.r.h.frame();
      EXPECT_EQ(s.r.h.host().http().requestedUrls(), (std::vector<std::string>{kFileUrl}));
      EXPECT_EQ(LoginPanel_getModule().currentServer.has_value(), c.chosen);
      EXPECT_EQ(s.r.noticeShown("Server maintenance"), c.notice);
      // Unlike a plain pick, the screen stays open even when the server turns out to be open and
      // is chosen.
      EXPECT_TRUE(s.visible());
      if (c.notice) {
        EXPECT_EQ(s.r.h.panel("GameTips")->widget("panelGameTips.ScrollViewInfo.labelInfo")->getText(), "Until noon");
        // With state 2 the set did not hold 7 beforehand, so this also proves that the file's
        // answer is recorded.
        EXPECT_EQ(LoginPanel_getModule().maintainServer, (std::set<uint16_t>{7}));
      }
      if (*c.logged != '\0') {
        EXPECT_TRUE(s.r.h.logged(c.logged));
      }
    }
  }
}

// Opened while the login screen has reached the list server without asking for the lists (it
// waits for the platform sign-in), the screen asks for them itself. The login screen keeps the
// reply and passes it on; the list holds as many servers as the login screen's.
TEST(SelectServerPanel, OpeningBeforeTheListsArriveAsksTheListServer) {
  for (int os : {PLATFORM_OS_ANDROID, PLATFORM_OS_IPAD}) {
    SCOPED_TRACE(os);
    LoginRoad r;
    // Set before the login starts, since it reloads the configuration for that platform.
    r.setTargetPlatform(os);
    r.awaitPlatformSignIn();
    ASSERT_TRUE(r.h.tap("LoginPanel", "selectServerButton"));
    const auto asked = r.sentRecords<MSG_REQUEST_LIST_SERVERINFO_ALL>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first.Platform, os == PLATFORM_OS_IPAD ? 2 : 1);
    // Although this screen asked, the reply stays bound to the login screen, which passes the list
    // on.
    EXPECT_EQ(r.h.net().binding(_MSG_RESP_LIST_SERVERINFO_ALL)->name, "LoginPanel_NetCallback");
    auto view = [&r] {
      return r.h.panel("SelectServerPanel")->widget("selectServerBGSprite.allServerListView");
    };
    EXPECT_FALSE(view()->isVisible());

    // An end flag of 0 means more packets follow, so the list stays hidden until the packet with
    // 1.
    r.deliverAllServers(0, {{1, "One", 0}, {2, "Two", 0}});
    EXPECT_FALSE(view()->isVisible());
    // Eleven packets of 100, ids 3 to 1102. With the two before and the one after, 1103 servers
    // arrive and 1000 are kept.
    for (uint16_t first = 3; first < 1100; first += 100) {
      std::vector<ServerRow> servers;
      for (uint16_t id = first; id < first + 100; ++id) servers.push_back({id, "S", 0});
      r.deliverAllServers(0, servers);
    }
    // This server is beyond the limit and is dropped, yet its end flag must still complete the
    // list.
    r.deliverAllServers(1, {{3000, "Last", 0}});
    EXPECT_TRUE(view()->isVisible());
    const SelectServerPanel& screen = SelectServerPanel_getModule();
    ASSERT_EQ(screen.allServer->size(), kMaxSavedServers);
    EXPECT_EQ(screen.allServer->front().ID, 1);  // in packet order, the first ones kept
    // Ids run from 1 without gaps, so the last one kept equals the limit.
    EXPECT_EQ(screen.allServer->back().ID, kMaxSavedServers);
    EXPECT_TRUE(r.h.logged("server list: the list of all servers holds 1000 servers"));
    EXPECT_FALSE(LoginPanel_getModule().allServer);  // the login screen's own is still to come
  }
}

TEST(SelectServerPanel, TabsLastLoginAndClose) {
  ServerScreen s;
  SelectServerPanel& screen = SelectServerPanel_getModule();
  screen.setAllServer(serverList({{5, "North", 0}}));
  screen.setHistoryServer(ServerList{{.ID = 5, .Name = "North"}});
  // Setting the last server is enough to show its shortcut button, before the screen is opened.
  screen.setLastServer(ServerEntry{.ID = 5, .Name = "North", .State = 1});
  EXPECT_TRUE(s.widget("lastLoginButton")->isVisible());
  EXPECT_EQ(s.widget("lastLoginButton.lastLoginText")->getText(), "5: North");
  screen.show(true);

  s.tap("historyButton");
  EXPECT_TRUE(s.widget("historyServerListView")->isVisible());
  EXPECT_FALSE(s.widget("allServerListView")->isVisible());
  EXPECT_EQ(s.widget("historyButton")->getTexture(), "ui/new_ui/button/btn_10.png");
  EXPECT_EQ(s.widget("allButton")->getTexture(), "ui/new_ui/button/btn_9.png");
  s.tap("allButton");
  EXPECT_TRUE(s.widget("allServerListView")->isVisible());
  EXPECT_EQ(s.widget("historyButton")->getTexture(), "ui/new_ui/button/btn_9.png");

  // The shortcut acts like a plain pick from a row: it chooses the server and closes the screen,
  // which is why show is called again below.
  s.tap("lastLoginButton");
  EXPECT_FALSE(s.visible());
  EXPECT_EQ(LoginPanel_getModule().currentServer->ID, 5);

  screen.show(true);
  s.tap("closeButton");
  EXPECT_FALSE(s.visible());
  screen.setLastServer(std::nullopt);
  EXPECT_FALSE(s.widget("lastLoginButton")->isVisible());
}

TEST(SelectServerPanel, ReopenBuildsAFreshScreen) {
  ServerScreen s;
  SelectServerPanel_getModule().setAllServer(serverList({{5, "North", 0}}));
  SelectServerPanel_getModule().show(true);
  SelectServerPanel_getModule().reopen();
  // Fetched again because reopen replaces the module; a reference from before would not see the
  // new one. The new screen starts without the server list, and the panel has been created twice.
  SelectServerPanel& fresh = SelectServerPanel_getModule();
  EXPECT_FALSE(fresh.allServer);
  EXPECT_TRUE(fresh.isOnceOpen);
  EXPECT_EQ(s.r.h.host().panels().createdCount("SelectServerPanel"), 2);
}
