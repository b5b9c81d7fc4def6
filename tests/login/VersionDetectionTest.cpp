/*
 * Covers the version check: fetching the server-list file, retrying, applying its settings and
 * links, choosing a list server, and then either starting the resource update or stopping the app
 * for a newer version. A test builds a VersionCheck, queues HTTP answers, and either shows the
 * panel or fetches ahead with a null callback. A request goes out at once and its queued answer
 * arrives with a frame; a request without a queued answer stays pending until the test answers it
 * by hand. Results are read from the panel's fields, config(), settingData(), and the counts of
 * requests and updater calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Config.h"
#include "src/SettingData.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/VersionDetectionPanel.h"
#include "support/Harness.h"

namespace {

// With a single server the random choice has one possible result, so tests can expect 10.0.0.1.
constexpr const char* kServer = R"(<Server><s1 IP="10.0.0.1" Port="9100"/></Server>)";

std::string listFile(const std::string& elements) { return "<ListServerFile>" + elements + "</ListServerFile>"; }

// The record's own tag name carries no meaning; other tests use a and b. What counts are the
// attributes, with the app channel matched against cannel.
std::string channel(const std::string& attributes) {
  return "<update_url_cannel><c " + attributes + "/></update_url_cannel>";
}

// The client at the version check, on a platform and app channel of its own.
struct VersionCheck {
  // The default channel "dev" matches the records below that carry cannel="dev".
  explicit VersionCheck(int platform = PLATFORM_OS_WINDOWS, const std::string& appChannel = "dev") {
    h.host().application().platform = platform;
    h.host().platform().appChannel = appChannel;
    ModuleTable::instance().load("src/Config");
    ModuleTable::instance().load("src/SettingData");
    auto& texts = h.host().texts().texts;
    texts[50283] = "New version";
    texts[50296] = "The server cannot be reached";
    texts[50621] = "Checking the version";
  }

  VersionDetectionPanel& check() { return VersionDetectionPanel_getModule(); }
  // Answers are queued per address and used one per request, in order. The address comes from the
  // config, so src/Config must be loaded first.
  void answer(const std::string& body, int status = 200) { h.host().http().script(url(), {status, body}); }
  // Status 0 is a request that failed, which is retried. It differs from answer(""), a successful
  // reply with an empty body, which opens the error dialog without a retry.
  void fail(int times) {
    for (int i = 0; i < times; ++i) answer("", 0);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) h.frame();
  }
  std::string url() { return config().List_XML_URL; }
  int requests() { return static_cast<int>(h.host().http().requestedUrls().size()); }
  // DownloadUpdateXml is the first call of an update, so its count tells how often an update was
  // started.
  int updates() {
    const auto& calls = h.host().autoUpdate().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), "DownloadUpdateXml"));
  }
  bool visible(const std::string& layout) {
    auto panel = h.panel(layout);
    return panel && panel->isVisible();
  }
  // The text is compared as well, because the same ConfirmPanel also asks the questions of the
  // resource update.
  bool errorDialog() {
    return visible("ConfirmPanel") &&
           h.panel("ConfirmPanel")->widget("buildingText")->getText() == "The server cannot be reached";
  }
  std::shared_ptr<HeadlessWidget> tipsWidget(const std::string& name) {
    return h.panel("GameTips")->widget("panelGameTips." + name);
  }

  Harness h;
};

}  // namespace

TEST(VersionDetection, AFetchedFileIsAppliedAndTheUpdateStartsWithTheChosenListServer) {
  VersionCheck v;
  // The file's Pvp_M_TowerHp_Sync element fills the setting Pvp_TowerHp_Sync, without the M. An
  // element the panel does not know, such as Extra, is passed over without spoiling the rest.
  v.answer(listFile(std::string(kServer) +
                    "<Pvp_SendPos_Sync>1</Pvp_SendPos_Sync><Pvp_M_TowerHp_Sync>0</Pvp_M_TowerHp_Sync>"
                    "<Pvp_ObjectHp_Sync>0</Pvp_ObjectHp_Sync><Anti_Addiction>1</Anti_Addiction>" +
                    channel(R"(version="1.0.0" cannel="dev" url="http://dl/" forum_url="http://forum/"
                               web_url="https://web/" service_term="http://terms/" privacy_term="http://privacy/")") +
                    "<notice>Welcome back</notice><Extra>ignored</Extra>"));
  detection();
  const auto panel = v.h.panel("VersionDetection");
  ASSERT_TRUE(panel && panel->isVisible());
  EXPECT_FALSE(panel->maskShown());
  EXPECT_EQ(panel->widget("labelTips")->getText(), "Checking the version");
  EXPECT_FALSE(panel->widget("loginSprite")->isVisible());
  EXPECT_FALSE(panel->widget("logoSprite")->isVisible());
  ASSERT_EQ(v.h.host().armatures().played.size(), 1u);
  const auto& effect = v.h.host().armatures().played[0];
  EXPECT_EQ(effect.parent, "loginNode");
  EXPECT_EQ(effect.exportFile, "res/effects/js_effect_2221/js_effect_2221.ExportJson");
  EXPECT_EQ(effect.name, "js_effect_2221");
  EXPECT_EQ(effect.movement, "normal");
  EXPECT_EQ(v.h.host().http().requestedUrls(), (std::vector<std::string>{v.url()}));
  // The request is out but unanswered, so nothing may have been started yet.
  EXPECT_EQ(v.updates(), 0);

  // The single frame delivers the answer, and reading, choosing and starting the update all happen
  // within it.
  v.frames(1);
  EXPECT_EQ(v.check().listServerIP, "10.0.0.1");
  EXPECT_EQ(v.check().listServerPort, "9100");
  EXPECT_EQ(v.updates(), 1);
  EXPECT_TRUE(ModuleTable::instance().isLoaded("src/UI/UpdatePanel"));
  EXPECT_EQ(settingData().Pvp_SendPos_Sync, 1);
  EXPECT_EQ(settingData().Pvp_TowerHp_Sync, 0);
  EXPECT_EQ(settingData().Pvp_ObjectHp_Sync, 0);
  EXPECT_TRUE(config().g_AntiAddictionOpen);
  EXPECT_EQ(config().BBS_URL, "http://forum/");
  EXPECT_EQ(config().Website_URL, "https://web/");
  EXPECT_EQ(config().SERVER_URL, "http://terms/");
  EXPECT_EQ(config().PRIVACY_URL, "http://privacy/");
  EXPECT_EQ(config().noticeStr, "Welcome back");
  EXPECT_FALSE(v.visible("ConfirmPanel"));
  EXPECT_FALSE(v.h.host().game().waitingShown);

  // The choice is made once for the process: no later fetch goes out.
  v.check().onHttpRequestListXml([] { VersionDetectionPanel_getModule().parseListXml(); });
  EXPECT_EQ(v.requests(), 1);
}

TEST(VersionDetection, TheWaitingLayerShowsOnceASceneRunsAndGoesWithTheAnswer) {
  VersionCheck v;
  // The layer needs a running scene, so time that passes without one must not show it.
  v.h.host().director().runningScene = false;
  v.check().show(true);
  v.h.frame(0.05f);
  EXPECT_FALSE(v.h.host().game().waitingShown);
  v.h.host().director().runningScene = true;
  v.h.frame(0.02f);
  EXPECT_TRUE(v.h.host().game().waitingShown);
  // No answer was queued, so the request is still waiting and the test can choose the moment it is
  // answered.
  ASSERT_EQ(v.h.host().http().pending().size(), 1u);
  // The layer must go with the answer itself; no frame runs before the next check.
  v.h.host().http().answer(v.h.host().http().pending()[0], {200, listFile(kServer)});
  EXPECT_FALSE(v.h.host().game().waitingShown);
  EXPECT_EQ(v.check().listServerIP, "10.0.0.1");
}

TEST(VersionDetection, APrefetchHasNoWaitingLayer) {
  VersionCheck v;
  // A null callback marks a fetch made ahead of the panel, with nobody waiting for it on screen.
  v.check().onHttpRequestListXml(nullptr);
  // This is longer than the 0.05 and 0.02 seconds after which the layer came up in the test above,
  // so its absence is not a matter of timing.
  v.h.frame(0.1f);
  EXPECT_FALSE(v.h.host().game().waitingShown);
  EXPECT_EQ(v.h.host().http().pending().size(), 1u);
}

// Every button of the error dialog fetches again, its close button too: the version check has
// nothing else to press.
TEST(VersionDetection, AnEmptyBodyOpensTheErrorDialogAtOnceAndItsButtonsFetchAgain) {
  for (const char* button : {"confirmButton", "cancelButton", "exitButton"}) {
    VersionCheck v;
    v.answer("");
    v.check().show(true);
    v.frames(3);
    ASSERT_TRUE(v.errorDialog()) << button;
    // Three frames leave room for retries, so a count of 1 shows that an empty body causes none.
    EXPECT_EQ(v.requests(), 1) << button;
    EXPECT_FALSE(v.h.panel("ConfirmPanel")->maskEnabled());
    EXPECT_TRUE(v.h.panel("ConfirmPanel")->widget("cancelButton")->isVisible());
    // Queued before the tap, because the tap sends the request immediately.
    v.answer(listFile(kServer));
    v.h.tap("ConfirmPanel", button);
    EXPECT_EQ(v.requests(), 2) << button;
    v.frames(1);
    EXPECT_EQ(v.check().listServerIP, "10.0.0.1") << button;
    EXPECT_EQ(v.updates(), 1) << button;
  }
}

TEST(VersionDetection, FiveFailedRetriesGiveOneDialogAndTheCounterStartsAgain) {
  VersionCheck v;
  // Six failures are the first request and its five retries.
  v.fail(6);
  v.check().show(true);
  // Each frame delivers one failure and sends the next request, so the counter equals the number
  // of failures so far. The sixth failure finds no retry left, opens the dialog and sets the
  // counter back to 0.
  for (int failed = 1; failed <= 5; ++failed) {
    v.frames(1);
    EXPECT_EQ(v.check().tryConnectTimes, failed);
    EXPECT_FALSE(v.visible("ConfirmPanel")) << failed;
  }
  v.frames(1);
  EXPECT_EQ(v.requests(), 6);
  EXPECT_TRUE(v.errorDialog());
  EXPECT_EQ(v.check().tryConnectTimes, 0);
  // Nothing may stay in flight behind the dialog, or a late answer could act while the player is
  // still being asked.
  EXPECT_TRUE(v.h.host().http().pending().empty());

  // A fetch from the dialog has all five retries again.
  v.fail(6);
  v.h.tap("ConfirmPanel", "confirmButton");
  v.frames(5);
  EXPECT_FALSE(v.visible("ConfirmPanel"));
  v.frames(1);
  EXPECT_EQ(v.requests(), 12);
  EXPECT_TRUE(v.errorDialog());
  EXPECT_EQ(v.updates(), 0);
}

TEST(VersionDetection, AfterAnEmptyBodyTheCounterKeepsItsValueSoFewerRetriesRemain) {
  // An empty body opens the dialog without touching the counter, unlike running out of retries.
  // The two failures before it therefore still count.
  VersionCheck v;
  v.fail(2);
  v.answer("");
  v.check().show(true);
  v.frames(3);
  ASSERT_TRUE(v.errorDialog());
  EXPECT_EQ(v.check().tryConnectTimes, 2);
  // Starting from 2, the next failures raise the counter to 3, 4 and 5, and the fourth one opens
  // the dialog. That makes four requests instead of six.
  v.fail(4);
  v.h.tap("ConfirmPanel", "confirmButton");
  v.frames(4);
  EXPECT_EQ(v.requests(), 3 + 4);
  EXPECT_TRUE(v.errorDialog());
  EXPECT_EQ(v.check().tryConnectTimes, 0);
}

TEST(VersionDetection, APrefetchAnsweredBeforeThePanelShowsIsReadWithoutASecondFetch) {
  VersionCheck v;
  v.answer(listFile(kServer));
  v.check().onHttpRequestListXml(nullptr);
  v.frames(2);
  // The text has arrived but is only stored; no server is chosen until the panel is shown.
  EXPECT_FALSE(v.check().listServerIP);
  EXPECT_EQ(v.updates(), 0);
  v.check().show(true);
  // The stored text is read inside show(), before any further frame.
  EXPECT_EQ(v.check().listServerIP, "10.0.0.1");
  EXPECT_EQ(v.requests(), 1);
  EXPECT_EQ(v.updates(), 1);
  // A waiting timer started by show() would bring the layer up during these frames, although
  // nothing is being waited for.
  v.frames(3);
  EXPECT_FALSE(v.h.host().game().waitingShown);
}

TEST(VersionDetection, AFailedPrefetchIsRetriedAsAPrefetchAndTheUpdateStartsOnce) {
  VersionCheck v;
  v.fail(1);
  v.answer(listFile(kServer));
  v.check().onHttpRequestListXml(nullptr);
  // The retry has to keep the null callback. If it turned into a normal fetch, the file would be
  // read and the update started before the panel is shown.
  v.frames(3);
  EXPECT_EQ(v.requests(), 2);
  EXPECT_FALSE(v.check().listXMLInfo.empty());
  // The file waits for the version check: nothing is chosen or started while the splash plays.
  EXPECT_FALSE(v.check().listServerIP);
  EXPECT_EQ(v.updates(), 0);
  v.check().show(true);
  // The extra frames would reveal a second start of the update.
  v.frames(3);
  EXPECT_EQ(v.check().listServerIP, "10.0.0.1");
  EXPECT_EQ(v.updates(), 1);
  EXPECT_EQ(v.requests(), 2);
}

TEST(VersionDetection, APrefetchWhoseRetriesRunOutOpensNoDialog) {
  VersionCheck v;
  v.fail(6);
  v.check().onHttpRequestListXml(nullptr);
  // Six frames use up the request and its retries; the two further ones would reveal a seventh
  // request.
  v.frames(8);
  EXPECT_EQ(v.requests(), 6);
  EXPECT_EQ(v.check().tryConnectTimes, 0);
  EXPECT_FALSE(v.visible("ConfirmPanel"));
}

TEST(VersionDetection, ALateAnswerToAReplacedRequestIsIgnored) {
  VersionCheck v;
  v.check().onHttpRequestListXml(nullptr);
  v.frames(1);
  // The handle is kept because show() replaces this request with its own.
  const auto prefetch = v.h.host().http().pending().at(0);
  v.check().show(true);
  v.frames(1);
  // The late answer holds a valid file, so it is dropped for belonging to the old request and not
  // for its content. It is not counted as a failure either.
  v.h.host().http().answer(prefetch, {200, listFile(kServer)});
  EXPECT_TRUE(v.check().listXMLInfo.empty());
  EXPECT_EQ(v.check().tryConnectTimes, 0);
  EXPECT_EQ(v.requests(), 2);
  ASSERT_EQ(v.h.host().http().pending().size(), 1u);
  v.h.host().http().answer(v.h.host().http().pending()[0], {200, listFile(kServer)});
  EXPECT_EQ(v.check().listServerIP, "10.0.0.1");
}

TEST(VersionDetection, ANewerChannelVersionStopsTheAppExceptOnApplePlatforms) {
  // The published version blocks the app only if it is higher, compared number by number: 1.0.10
  // is above 1.0.9, although plain text order says otherwise. A missing part counts as zero, so
  // 1.2 equals 1.2.0. Text that is no version, or none, does not block.
  struct Case {
    int platform;
    const char* published;
    const char* app;
    bool blocks;
  };
  const std::vector<Case> cases = {
      {PLATFORM_OS_ANDROID, "1.0.1", "1.0.0", true},   {PLATFORM_OS_ANDROID, "1.0.10", "1.0.9", true},
      {PLATFORM_OS_WINDOWS, "2.0", "1.9.9", true},     {PLATFORM_OS_ANDROID, "1.0.0", "1.0.0", false},
      {PLATFORM_OS_ANDROID, "1.2", "1.2.0", false},    {PLATFORM_OS_ANDROID, "0.9.9", "1.0.0", false},
      {PLATFORM_OS_ANDROID, "new!", "1.0.0", false},   {PLATFORM_OS_ANDROID, "", "1.0.0", false},
      {PLATFORM_OS_IPHONE, "2.0.0", "1.0.0", false},   {PLATFORM_OS_IPAD, "2.0.0", "1.0.0", false},
      {PLATFORM_OS_MAC, "2.0.0", "1.0.0", false},
  };
  for (const Case& c : cases) {
    VersionCheck v(c.platform);
    v.h.host().game().version = c.app;
    // The raw string holds a backslash and an n as two characters, which the dialog turns into a
    // line break, as the expected text below shows.
    v.answer(listFile(std::string(kServer) + channel(std::string("version=\"") + c.published +
                                                     R"(" cannel="dev" url="http://dl/new")") +
                      R"(<update_msg>Get\nthe new one</update_msg>)"));
    v.check().show(true);
    v.frames(1);
    const std::string label = std::to_string(c.platform) + " " + c.published + " vs " + c.app;
    EXPECT_EQ(v.visible("GameTips"), c.blocks) << label;
    // A blocked client must stop before choosing a server, so neither the address nor an update
    // may exist.
    EXPECT_EQ(v.check().listServerIP.has_value(), !c.blocks) << label;
    EXPECT_EQ(v.updates(), c.blocks ? 0 : 1) << label;
    if (c.blocks) {
      EXPECT_EQ(v.tipsWidget("labelName")->getText(), "New version") << label;
      EXPECT_EQ(v.tipsWidget("ScrollViewInfo.labelInfo")->getText(), "Get\nthe new one") << label;
    }
  }
}

TEST(VersionDetection, BothButtonsOfTheUpdateDialogOpenTheDownloadPageAndEndTheApp) {
  struct Case {
    const char* button;
    const char* url;
    bool opened;
  };
  // A link that is not http or https, or is empty, is not opened, yet the app still ends. The
  // close button acts just like the OK button.
  for (const Case& c : {Case{"okButton", "http://dl/new", true}, Case{"closeButton", "https://dl/new", true},
                        Case{"okButton", "javascript:alert(1)", false}, Case{"okButton", "", false}}) {
    VersionCheck v(PLATFORM_OS_ANDROID);
    // This record has no cannel attribute and is still used for the app's channel.
    v.answer(listFile(std::string(kServer) + channel(std::string(R"(version="9.0" url=")") + c.url + "\"")));
    v.check().show(true);
    v.frames(1);
    v.h.tap("GameTips", std::string("panelGameTips.") + c.button);
    EXPECT_EQ(v.h.host().application().openedUrls,
              c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{})
        << c.url;
    EXPECT_TRUE(v.h.host().application().ended) << c.url;
  }
}

TEST(VersionDetection, TheAppChannelsRecordReplacesTheDefaultWhole) {
  VersionCheck v(PLATFORM_OS_ANDROID, "store");
  // The first record for "store" wins: its version 1.0.0 does not block, and the 9.9.9 of the
  // third record is never applied. Since the record is taken whole, its missing forum_url gives an
  // empty address and not the one from "dev".
  v.answer(listFile(std::string(kServer) +
                    R"(<update_url_cannel>
                         <a version="9.9.9" cannel="dev" forum_url="http://forum/dev" web_url="http://web/dev"/>
                         <b version="1.0.0" cannel="store" web_url="http://web/store"/>
                         <c version="9.9.9" cannel="store" forum_url="http://forum/second"/>
                       </update_url_cannel>)"));
  v.check().show(true);
  v.frames(1);
  EXPECT_FALSE(v.visible("GameTips"));
  EXPECT_EQ(config().BBS_URL, "");
  EXPECT_EQ(config().Website_URL, "http://web/store");
  EXPECT_EQ(v.updates(), 1);
}

TEST(VersionDetection, WithoutAServerElementTheErrorDialogOpensAndTheEarlierTextIsReadAgain) {
  VersionCheck v;
  // Two failures come first so that the counter stands at 2 and the test can see that a file
  // without a server leaves it alone.
  v.fail(2);
  v.answer(listFile("<Pvp_SendPos_Sync>3</Pvp_SendPos_Sync><notice>Hello</notice>"));
  v.check().show(true);
  v.frames(3);
  ASSERT_TRUE(v.errorDialog());
  EXPECT_FALSE(v.check().listServerIP);
  EXPECT_EQ(v.check().tryConnectTimes, 2);
  EXPECT_EQ(v.updates(), 0);
  // The switches are applied before the missing server is noticed, and the notice would come after
  // it. The file is therefore partly in effect while the dialog is open.
  EXPECT_EQ(settingData().Pvp_SendPos_Sync, 3);
  EXPECT_EQ(config().noticeStr, "");
  // A failed fetch from the dialog falls back on the file fetched before.
  v.fail(1);
  v.h.tap("ConfirmPanel", "confirmButton");
  v.frames(1);
  EXPECT_TRUE(v.errorDialog());
  EXPECT_EQ(v.check().tryConnectTimes, 3);
}

TEST(VersionDetection, AFileThatIsNotXmlIsLoggedAndOpensTheErrorDialog) {
  VersionCheck v;
  // Unclosed tags make the text unreadable as a whole, so no switch is taken from it either.
  v.answer("<ListServerFile><Server>");
  v.check().show(true);
  v.frames(1);
  EXPECT_TRUE(v.h.logged("the file is not XML"));
  EXPECT_TRUE(v.errorDialog());
  EXPECT_EQ(settingData().Pvp_TowerHp_Sync, 1);
}

TEST(VersionDetection, OnlyHostAddressesWithNumericPortsAndWebLinksAreTaken) {
  VersionCheck v;
  // Each of the first six servers breaks one rule: a scheme in the address, a port with a letter,
  // port 0, a port above 65535, a stray character in the address, an empty address. Only the last
  // can be chosen, which makes the result predictable. The delimiter x is needed below because
  // alert(1) followed by a quote would end a plain raw string.
  v.answer(listFile(R"(<Server>
                         <a IP="http://10.0.0.5/" Port="9100"/>
                         <b IP="10.0.0.6" Port="91x"/>
                         <c IP="10.0.0.7" Port="0"/>
                         <d IP="10.0.0.8" Port="70000"/>
                         <e IP="10.0.0.9;rm" Port="9100"/>
                         <f IP="" Port="9100"/>
                         <g IP="list.example" Port="9101"/>
                       </Server>)" +
                    channel(R"x(forum_url="javascript:alert(1)" web_url="ftp://web/" service_term="HTTPS://terms/"
                               privacy_term="http://")x")));
  v.check().show(true);
  v.frames(1);
  EXPECT_EQ(v.check().listServerIP, "list.example");
  EXPECT_EQ(v.check().listServerPort, "9101");
  EXPECT_TRUE(v.h.logged("list server \"10.0.0.6\" port \"91x\" is not usable"));
  EXPECT_EQ(config().BBS_URL, "");
  EXPECT_EQ(config().Website_URL, "");
  EXPECT_EQ(config().SERVER_URL, "HTTPS://terms/");
  EXPECT_EQ(config().PRIVACY_URL, "");
  EXPECT_TRUE(v.h.logged("forum_url \"javascript:alert(1)\" is not an http or https address"));
}

TEST(VersionDetection, SwitchesAreTakenOnlyFromPresentNumericText) {
  struct Case {
    const char* elements;
    int sendPos;
    bool antiAddiction;
  };
  const std::vector<Case> cases = {
      {"<Pvp_SendPos_Sync> 2 </Pvp_SendPos_Sync><Anti_Addiction>1</Anti_Addiction>", 2, true},
      {"<Pvp_SendPos_Sync>abc</Pvp_SendPos_Sync><Anti_Addiction>0</Anti_Addiction>", 0, false},
      {"<Pvp_SendPos_Sync></Pvp_SendPos_Sync><Anti_Addiction>yes</Anti_Addiction>", 0, false},
      // Out of range, and no Anti_Addiction: both stay as they were.
      {"<Pvp_SendPos_Sync>99999999999</Pvp_SendPos_Sync>", 0, true},
  };
  for (const Case& c : cases) {
    VersionCheck v;
    // Starts as true, so that a false result proves the element was read. The present text "yes"
    // switches it off just like 0 does, while a missing element leaves it on.
    config().g_AntiAddictionOpen = true;
    v.answer(listFile(std::string(kServer) + c.elements));
    v.check().show(true);
    v.frames(1);
    EXPECT_EQ(settingData().Pvp_SendPos_Sync, c.sendPos) << c.elements;
    EXPECT_EQ(config().g_AntiAddictionOpen, c.antiAddiction) << c.elements;
    EXPECT_EQ(v.check().listServerIP, "10.0.0.1") << c.elements;
  }
}

TEST(VersionDetection, EachOfThreeListServersIsChosenAboutAsOften) {
  VersionCheck v;
  // Setting the text directly leaves out the fetch, so parseListXml can be run many times; each
  // run chooses anew.
  v.check().listXMLInfo = listFile(R"(<Server><a IP="10.0.0.1" Port="1"/><b IP="10.0.0.2" Port="2"/>
                                      <c IP="10.0.0.3" Port="3"/></Server>)");
  std::map<std::string, int> chosen;
  constexpr int kRuns = 600;
  for (int i = 0; i < kRuns; ++i) {
    v.check().parseListXml();
    ++chosen[*v.check().listServerIP + ":" + *v.check().listServerPort];
  }
  ASSERT_EQ(chosen.size(), 3u);
  for (const auto& [server, times] : chosen) {
    // Each server is expected 200 times in 600 runs and may be off by less than 60. The standard
    // deviation is about 11.5, so a fair choice practically never leaves that range.
    EXPECT_GT(times, kRuns / 3 - 60) << server;
    EXPECT_LT(times, kRuns / 3 + 60) << server;
  }
  EXPECT_EQ(chosen.count("10.0.0.2:2"), 1u);
}

TEST(VersionDetection, TheBattleTestOpensTheOfflineBattleInsteadOfTheCheck) {
  VersionCheck v;
  // Set before detection(), which looks at it to decide between the battle and the version check.
  config().isTest = true;
  detection();
  EXPECT_TRUE(v.h.shown("BattleLoadingPanel"));
  EXPECT_EQ(globals().value<int>("_MSG_RESP_PLAYER_SKIP_GUIDE"), 10152);
  EXPECT_TRUE(ModuleTable::instance().isLoaded("src/Tools"));
  EXPECT_EQ(v.h.panel("VersionDetection"), nullptr);
  EXPECT_EQ(v.requests(), 0);
}
