/*
 * Drives the client from the version check through the resource update to the login, with a
 * scripted updater in place of real downloads. A test builds an UpdateRoad, queues the events of
 * coming updater calls, and then calls start(); a script has to be queued before the call that
 * uses it up. From there the test taps buttons of the ConfirmPanel and runs frames, since updater
 * events arrive in frames and not inside the call. Results are read from the order of updater
 * calls, the visible panels and the check state. A DownloadUpdateXml without a script reports the
 * client as up to date.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "src/Config.h"
#include "src/Enum.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/UpdatePanel.h"
#include "src/UI/VersionDetectionPanel.h"
#include "support/Harness.h"

namespace {

namespace E = UpdateEventCode;
// The client before the version check, whose server-list file names one list server.
struct UpdateRoad {
  UpdateRoad() {
    ModuleTable::instance().load("src/Config");
    auto& texts = h.host().texts().texts;
    // The %s takes the size sent with SURE_UPDATE: "12 MB" gives "Download 12 MB of new
    // resources?".
    texts[30141] = "Download %s of new resources?";
    texts[30142] = "Downloading";
    texts[30145] = "Checking resources";
    texts[30236] = "Download complete";
    // In the failures tested below the %s is filled with nothing, so the question reads "Checking
    // resources failed. Try again?".
    texts[30242] = "Checking resources failed%s. Try again?";
    h.host().panels().defineLayout("LoadingPanel", [](HeadlessPanel& p) {
      // The effect that moves along the bar is placed by this width, so the expected x positions
      // depend on it.
      p.widget("loadingLoadingBar.spriteLayout")->setContentSize({500, 30});
      p.widget("loadingLoadingBar.spriteLayout.effects")->setPosition(0, 7);
      p.widget("lodingBGSprite")->setContentSize({480, 320});
    });
    // The update starts only after a file with a usable server has been read, so this answer must
    // be queued before start().
    h.host().http().script(config().List_XML_URL,
                           {200, R"(<list><Server><s IP="127.0.0.1" Port="9100"/></Server></list>)"});
  }

  HeadlessAutoUpdate& updater() { return h.host().autoUpdate(); }
  // The version check fetches the file and starts the update.
  void start() {
    VersionDetectionPanel_getModule().show(true);
    settle();
  }
  // Frames until the updater has reported everything it was asked for.
  void settle() {
    // At least three frames run even if the updater is idle, because it is also idle before the
    // list file has arrived and the first call is made. The limit of 50 ends the loop if the
    // updater never becomes idle.
    for (int i = 0; i < 50 && (i < 3 || !updater().idle()); ++i) h.frame();
  }
  int callsOf(const std::string& name) {
    return static_cast<int>(std::count(updater().calls.begin(), updater().calls.end(), name));
  }
  bool visible(const std::string& layout) {
    // A panel that has not been created comes back as null and counts as not visible.
    auto panel = h.panel(layout);
    return panel && panel->isVisible();
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.panel("LoadingPanel")->widget(path); }
  std::string dialogText() { return h.panel("ConfirmPanel")->widget("buildingText")->getText(); }
  bool checkState() { return globals().call<bool()>("UpdatePanel_getCheckState"); }
  // A download is offered: a new version (of `kind`) and the confirmation of its size.
  void offer(const std::string& kind, const std::string& size = "12 MB") {
    // Both events answer the same DownloadUpdateXml call, and both use the third field: first for
    // the kind, then for the size.
    updater().script("DownloadUpdateXml", {{E::NEW_VERSION_FOUND, 0, kind}, {E::SURE_UPDATE, 0, size}});
  }
  // Exactly one UpdateFinished is required, so a flow that finishes twice fails here even though
  // the login is visible.
  bool endedInLogin() {
    return visible("LoginPanel") && checkState() && callsOf("UpdateFinished") == 1 &&
           !visible("VersionDetection");
  }

  void tap(const std::string& button) { h.tap("ConfirmPanel", button); }

  Harness h;
};

}  // namespace

TEST(UpdatePanel, AnUpToDateClientGoesStraightToTheLoginWithFreshCoreModules) {
  UpdateRoad r;
  // Creates the dialog before the update, so that a second creation afterwards shows that its
  // module was loaded again and not reused.
  ConfirmPanel_getModule();
  // The global must be missing at first; otherwise finding it at the end would not prove that the
  // module index ran.
  EXPECT_FALSE(globals().has("_MSG_RESP_PLAYER_SKIP_GUIDE"));
  r.start();
  EXPECT_TRUE(r.endedInLogin());
  EXPECT_EQ(r.updater().calls, (std::vector<std::string>{"DownloadUpdateXml", "UpdateFinished"}));
  // The screen was built only to be closed again, never shown.
  EXPECT_EQ(r.h.host().panels().createdCount("LoadingPanel"), 1);
  EXPECT_TRUE(r.h.panel("LoadingPanel")->closed());
  // A scheduler id left in the module record would mean that the progress timer outlived its
  // screen.
  EXPECT_FALSE(ModuleTable::instance().record<UpdatePanel>("src/UI/UpdatePanel").proSchedulerId);
  EXPECT_EQ(r.h.host().files().purgeCount, 1);
  // The core modules were loaded afresh and the module index ran.
  ConfirmPanel_getModule();
  EXPECT_EQ(r.h.host().panels().createdCount("ConfirmPanel"), 2);
  EXPECT_EQ(globals().value<int>("_MSG_RESP_PLAYER_SKIP_GUIDE"), 10152);
}

TEST(UpdatePanel, ANewVersionIsConfirmedDownloadedWithProgressAndFinished) {
  UpdateRoad r;
  r.offer("Normal");
  // These events arrive one per frame, which lets the test look at the screen at 40 percent and
  // again at 100 before the finish is reported.
  r.updater().script("SureUpdate", {{E::UPDATE_PROGRESSION, 40, "", "a.png"},
                                  {E::UPDATE_PROGRESSION, 100, "", "b.png"},
                                  {E::UPDATE_FINISHED}});
  r.start();
  // The size question over the download screen, which replaces the version check.
  ASSERT_TRUE(r.visible("LoadingPanel"));
  EXPECT_FALSE(r.visible("VersionDetection"));
  EXPECT_EQ(r.h.panel("LoadingPanel")->callbackPrefix(), "UpdateLoadingPanel");
  EXPECT_FALSE(r.h.panel("LoadingPanel")->maskShown());
  EXPECT_EQ(r.widget("tipTextBMFont")->getText(), "Checking resources");
  for (const char* hidden : {"loadingLoadingBar", "lodingSprite", "numTextBMFont"}) {
    EXPECT_FALSE(r.widget(hidden)->isVisible()) << hidden;
  }
  // Any of the three pictures is accepted, so the test does not depend on which one the panel
  // picks.
  const std::set<std::string> backdrops = {"ui/new_ui/loading/Loading2_1.jpg", "ui/new_ui/loading/Loading2_2.jpg",
                                           "ui/new_ui/loading/Loading2_3.jpg"};
  EXPECT_EQ(backdrops.count(r.widget("lodingBGSprite")->getTexture()), 1u);
  EXPECT_FLOAT_EQ(r.widget("lodingBGSprite")->scale(), 2);
  ASSERT_TRUE(r.visible("ConfirmPanel"));
  EXPECT_EQ(r.dialogText(), "Download 12 MB of new resources?");
  EXPECT_FALSE(r.h.panel("ConfirmPanel")->maskEnabled());
  EXPECT_FALSE(r.h.panel("ConfirmPanel")->widget("exitButton")->isVisible());
  EXPECT_TRUE(r.h.panel("ConfirmPanel")->widget("cancelButton")->isVisible());

  r.tap("confirmButton");
  EXPECT_FALSE(r.visible("ConfirmPanel"));
  EXPECT_EQ(r.widget("tipTextBMFont")->getText(), "Downloading");
  // The tap itself makes the call; no frame has run since.
  EXPECT_EQ(r.callsOf("SureUpdate"), 1);
  r.h.frame();
  EXPECT_TRUE(r.widget("loadingLoadingBar")->isVisible());
  EXPECT_FLOAT_EQ(r.widget("loadingLoadingBar")->getPercent(), 40);
  EXPECT_EQ(r.widget("numTextBMFont")->getText(), "40%");
  // The bar is 500 wide, so 40 percent puts the effect at 500 * 0.4 = 200, while its y keeps the 7
  // from the layout.
  EXPECT_FLOAT_EQ(r.widget("loadingLoadingBar.spriteLayout.effects")->x(), 200);
  EXPECT_FLOAT_EQ(r.widget("loadingLoadingBar.spriteLayout.effects")->y(), 7);
  // Progress alone does not complete the check; the state turns true with the finish.
  EXPECT_FALSE(r.checkState());
  r.h.frame();
  EXPECT_EQ(r.widget("numTextBMFont")->getText(), "100%");
  EXPECT_EQ(r.widget("tipTextBMFont")->getText(), "Download complete");
  r.settle();
  EXPECT_TRUE(r.endedInLogin());
  EXPECT_TRUE(r.h.panel("LoadingPanel")->closed());
}

TEST(UpdatePanel, ProgressBeforeANewVersionChangesNothingVisible) {
  UpdateRoad r;
  // SURE_UPDATE comes here without a NEW_VERSION_FOUND before it, so the 50 percent that follows
  // must not reveal the bar or change the number from "0%".
  r.updater().script("DownloadUpdateXml", {{E::SURE_UPDATE, 0, "1 MB"}, {E::UPDATE_PROGRESSION, 50}});
  r.start();
  EXPECT_FALSE(r.widget("loadingLoadingBar")->isVisible());
  EXPECT_FALSE(r.widget("numTextBMFont")->isVisible());
  EXPECT_EQ(r.widget("numTextBMFont")->getText(), "0%");
}

TEST(UpdatePanel, RetriesAreSharedBetweenTheUpdateListAndTheAssets) {
  // One failed update list and two failed asset downloads: one automatic asset retry is left,
  // then a forced update waits for the player and any other goes on with what it has.
  for (bool isForced : {true, false}) {
    UpdateRoad r;
    // The failed list uses the first of two automatic retries and the failed SureUpdate uses the
    // second, as DownloadFailedAssets. When that fails too, none is left.
    r.updater().script("DownloadUpdateXml", {{E::ERROR_DOWNLOAD_UPDATE_XML}});
    r.offer(isForced ? "Forced" : "Normal");
    r.updater().script("SureUpdate", {{E::UPDATE_FAILED}});
    r.updater().script("DownloadFailedAssets", {{E::UPDATE_FAILED}});
    r.start();
    r.tap("confirmButton");
    r.settle();
    const std::vector<std::string> attempts = {"DownloadUpdateXml", "DownloadUpdateXml", "SureUpdate",
                                               "DownloadFailedAssets"};
    // Only the first four calls are compared, because the update that is not forced adds
    // UpdateFinished after them. The forced case checks the total below.
    EXPECT_TRUE(std::equal(attempts.begin(), attempts.end(), r.updater().calls.begin())) << isForced;
    if (isForced) {
      EXPECT_EQ(r.updater().calls.size(), attempts.size());
      EXPECT_TRUE(r.visible("ConfirmPanel"));
      EXPECT_EQ(r.dialogText(), "Checking resources failed. Try again?");
      EXPECT_FALSE(r.visible("LoginPanel"));
    } else {
      EXPECT_TRUE(r.endedInLogin());
    }
  }
}

TEST(UpdatePanel, AfterTheAutomaticRetriesAManualRetryThatFailsAsksAgainAtOnce) {
  UpdateRoad r;
  // Three errors answer the first attempt and its two automatic retries, and the fourth answers
  // the manual retry. A fifth call has no script and so finds the client up to date.
  for (int i = 0; i < 4; ++i) r.updater().script("DownloadUpdateXml", {{E::ERROR_DOWNLOAD_UPDATE_XML}});
  r.start();
  EXPECT_EQ(r.callsOf("DownloadUpdateXml"), 3);
  ASSERT_TRUE(r.visible("ConfirmPanel"));
  EXPECT_EQ(r.dialogText(), "Checking resources failed. Try again?");
  r.tap("confirmButton");
  // The request goes out with the tap, but its error arrives in a later frame, so the dialog is
  // closed in between.
  EXPECT_EQ(r.callsOf("DownloadUpdateXml"), 4);
  EXPECT_FALSE(r.visible("ConfirmPanel"));
  r.settle();
  // A manual retry does not bring the automatic ones back: the count stays at 4 and the question
  // returns.
  EXPECT_EQ(r.callsOf("DownloadUpdateXml"), 4);
  EXPECT_TRUE(r.visible("ConfirmPanel"));
  // The next manual retry finds the client up to date.
  r.tap("confirmButton");
  r.settle();
  EXPECT_TRUE(r.endedInLogin());
}

TEST(UpdatePanel, ManifestErrorsWaitForThePlayerForcedOrNot) {
  // None of these codes gets an automatic retry. A second DownloadUpdateXml would have no script,
  // would find the client up to date and would end in the login instead of the dialog.
  for (int code : {E::ERROR_NO_LOCAL_MANIFEST, E::ERROR_DOWNLOAD_MANIFEST, E::ERROR_PARSE_MANIFEST}) {
    UpdateRoad r;
    r.updater().script("DownloadUpdateXml", {{code}});
    r.start();
    EXPECT_TRUE(r.visible("ConfirmPanel")) << code;
    EXPECT_EQ(r.callsOf("UpdateFinished"), 0) << code;
    // Cancelling an update that is not forced goes on with the resources at hand.
    r.tap("cancelButton");
    EXPECT_TRUE(r.endedInLogin()) << code;
    EXPECT_FALSE(r.h.host().application().ended) << code;
  }
}

TEST(UpdatePanel, RefusingTheDownloadEndsTheAppOnlyWhenTheUpdateIsForced) {
  for (bool isForced : {true, false}) {
    UpdateRoad r;
    // The kind "Optional" is handled like "Normal" in the other tests: only "Forced" makes
    // refusing end the app.
    r.offer(isForced ? "Forced" : "Optional");
    r.start();
    r.tap("cancelButton");
    EXPECT_EQ(r.h.host().application().ended, isForced);
    if (isForced) {
      EXPECT_EQ(r.callsOf("UpdateFinished"), 0);
      EXPECT_FALSE(r.visible("LoginPanel"));
    } else {
      EXPECT_TRUE(r.endedInLogin());
    }
  }
}

TEST(UpdatePanel, AFailedRetryOfAForcedUpdateWaitsAndTheRetryStartsOver) {
  UpdateRoad r;
  r.offer("Forced");
  r.updater().script("SureUpdate", {{E::UPDATE_FAILED}});
  // No list download fails in this test, so both automatic retries are left for the assets and two
  // failures are needed to reach the dialog.
  r.updater().script("DownloadFailedAssets", {{E::UPDATE_FAILED}});
  r.updater().script("DownloadFailedAssets", {{E::UPDATE_FAILED}});
  r.start();
  r.tap("confirmButton");
  r.settle();
  ASSERT_TRUE(r.visible("ConfirmPanel"));
  EXPECT_EQ(r.callsOf("DownloadFailedAssets"), 2);
  r.tap("confirmButton");
  EXPECT_EQ(r.widget("tipTextBMFont")->getText(), "Downloading");
  EXPECT_FALSE(r.checkState());
  // The manual retry begins again with the update list instead of fetching the failed assets a
  // third time.
  EXPECT_EQ(r.callsOf("DownloadUpdateXml"), 2);
}

TEST(UpdatePanel, SingleAssetAndDecompressionErrorsAreOnlyNoted) {
  UpdateRoad r;
  // None of these events ends the update or asks for a decision, so no call follows the first one
  // and the flow stays where it is: no dialog, no login. The code 99 stands for an event the panel
  // does not know.
  r.updater().script("DownloadUpdateXml", {{E::ASSET_UPDATED, 0, "", "a.png"},
                                         {E::ERROR_UPDATING, 0, "", "b.png"},
                                         {E::ERROR_DECOMPRESS, 0, "", "c.zip"},
                                         {99}});
  r.start();
  EXPECT_TRUE(r.h.logged("asset b.png failed"));
  EXPECT_TRUE(r.h.logged("unknown event 99"));
  EXPECT_EQ(r.updater().calls, (std::vector<std::string>{"DownloadUpdateXml"}));
  EXPECT_FALSE(r.visible("ConfirmPanel"));
  EXPECT_FALSE(r.checkState());
  EXPECT_FALSE(r.visible("LoginPanel"));
}
