/*
 * Tests the dialog that lets a new player play or skip the tutorial, and the popup that announces
 * a newly opened building. A skip is a request with a wait: the tap sends it, the dialog stays
 * open and inert, and the server's answer alone stores the mask, scores the tutorial dungeons and
 * leads to the home screen. A refusal or a time-out ends the wait and gives the choices back. The
 * popup reads its content from the guide table for one step and starts that step on confirmation,
 * or drops the step when it has no record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "src/Config.h"
#include "src/Msg/LoginMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/Guide/BuildingUnlockPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/Guide/GuideSkipPanel.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

// The panel's name differs from that of its module, GuideSkip; lookups and taps go by the panel
// name.
constexpr const char* kSkip = "GuideTipsPanel";
constexpr const char* kUnlock = "BuildingUnlockPanel";
uint32_t bit(int step) { return 1u << (step - 1); }

std::vector<std::string> toasts(Harness& h) {
  std::vector<std::string> lines;
  for (const auto& t : h.host().toasts().toasts) lines.push_back(t.text);
  return lines;
}

// Gives the player a name, loads an empty mask and opens the dialog. The ASSERT leaves only this
// helper when it fails; the calling test runs on.
void openSkipDialog(Harness& h) {
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.Name = "p"; });
  GuideManager_getModule().initGuideComplete();
  GuideSkip_getModule().show(true);
  ASSERT_TRUE(h.shown(kSkip));
}

}  // namespace

TEST(GuideSkip, EachSkipAsksForItsStepsAndASuccessfulReplyEndsOnTheHomeScreen) {
  // Steps 1 to 6 and 8, which makes 0x3F | 0x80 = 0xBF. Step 7 is left out, while the full skip
  // below covers steps 1 to 20 with 0xFFFFF.
  const uint32_t tutorial = bit(1) | bit(2) | bit(3) | bit(4) | bit(5) | bit(6) | bit(8);
  struct Case {
    const char* button;
    int kind;
    uint32_t mask;
  };
  for (const Case& c : {Case{"tipsBg.btnNoBattle", E_Guide_Skip_Type_Tutorial, tutorial},
                        Case{"tipsBg.btnNoGuide", E_Guide_Skip_Type_All, 0xFFFFFu}}) {
    SCOPED_TRACE(c.button);
    Harness h{server_sends::playerFromServer()};
    h.host().texts().texts = {{55211, "skip refused"}};
    openSkipDialog(h);
    ASSERT_TRUE(h.tap(kSkip, c.button));
    const auto sent = sentRequests<Msg_Request_PlayerSkipGuide>(h.net());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].wellFormed);
    EXPECT_EQ(sent[0].request.SkipType, c.kind);
    EXPECT_EQ(sent[0].request.Guide, c.mask);
    EXPECT_EQ(sent[0].request.GuideSub, 0u);
    // The flags wait for the server's answer.
    EXPECT_EQ(GuideManager_getModule().isGuideComplete(E_Guide_Step_FirstBattle), 0);
    // The dialog has to stay, as a refusal needs somewhere for the player to choose again.
    EXPECT_TRUE(h.shown(kSkip));

    // Refused: the toast, the dialog stays, nothing stored; the player may choose again.
    h.deliver(replyFrame(Msg_Resp_PlayerSkipGuide{.Ret = 1, .SkipType = static_cast<uint8_t>(c.kind), .Guide = c.mask}));
    EXPECT_EQ(toasts(h), std::vector<std::string>{"skip refused"});
    EXPECT_TRUE(h.shown(kSkip));
    // The refusal carries the same mask as a success would, so this proves that Ret is looked at
    // before the mask is stored.
    EXPECT_EQ(h.host().player().guide, 0u);

    ASSERT_TRUE(h.tap(kSkip, c.button));
    // The count includes the first attempt. Reaching 2 shows that the refusal released the wait; a
    // wait still running would have swallowed this tap.
    ASSERT_EQ(sentRequests<Msg_Request_PlayerSkipGuide>(h.net()).size(), 2u);
    h.deliver(replyFrame(Msg_Resp_PlayerSkipGuide{.Ret = 0, .SkipType = static_cast<uint8_t>(c.kind), .Guide = c.mask}));
    EXPECT_FALSE(h.shown(kSkip));
    EXPECT_EQ(h.host().player().guide, c.mask);
    EXPECT_EQ(GuideManager_getModule().isGuideComplete(E_Guide_Step_BackMainMune), 1);
    // The reply brings no scores, so the client marks these dungeons itself. Without them, loading
    // would send the player back to the map or into a tutorial battle.
    for (int dungeon : {301, 302, 303, 1}) EXPECT_EQ(DungeonDataManager_getModule().getDungeonScore(dungeon), 1);
    EXPECT_TRUE(h.shown("MainMenu"));
    EXPECT_FALSE(h.shown("MapPanel"));
    EXPECT_TRUE(sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net()).empty());
  }
}

TEST(GuideSkip, PlayingTheTutorialEntersTheFirstBattleAndASkipAfterItSendsNothing) {
  Harness h{server_sends::playerFromServer()};
  openSkipDialog(h);
  ASSERT_TRUE(h.tap(kSkip, "tipsBg.btnGuide"));
  EXPECT_FALSE(h.shown(kSkip));
  const auto enters = sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net());
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].request.DungeonID, 301);

  // Stands for the state after the first battle. The second initGuideComplete is needed to bring
  // the new mask into the manager.
  server_sends::sendBaseData(
      h, [](Msg_Resp_PlayerDataBase& data) { data.Guide = bit(E_Guide_Step_FirstBattle); });
  GuideManager_getModule().initGuideComplete();
  // With the first battle done a skip is no longer on offer: the call answers false and no request
  // leaves.
  EXPECT_FALSE(GuideManager_getModule().noticeSkipGuideFinish(E_Guide_Skip_Type_All));
  EXPECT_FALSE(GuideManager_getModule().noticeSkipGuideFinish(3));
  EXPECT_TRUE(sentRequests<Msg_Request_PlayerSkipGuide>(h.net()).empty());
}

TEST(GuideSkip, ShortReplyChangesNothing) {
  Harness h{server_sends::playerFromServer()};
  openSkipDialog(h);
  // Four bytes cannot hold Ret, SkipType and the mask together. No skip is waiting here either,
  // yet the log names the short message, so the length check does not depend on a wait.
  h.deliver(Msg_Resp_PlayerSkipGuide::id(), {0, 0, 0, 2});
  EXPECT_TRUE(h.logged("short Msg_Resp_PlayerSkipGuide"));
  EXPECT_TRUE(h.shown(kSkip));
  EXPECT_EQ(h.host().player().guide, 0u);
}

// While a skip waits for its answer the dialog's choices do nothing (playing would be run over
// by the answer's routing), and a skip answer acts only while its request waits.
TEST(GuideSkip, WhileASkipWaitsTheChoicesDoNothingAndOnlyItsAnswerActs) {
  const uint32_t all = 0xFFFFFu;
  // Builds a new success frame per call, so each block can deliver it to its own harness and at
  // its own moment.
  auto success = [all] { return replyFrame(Msg_Resp_PlayerSkipGuide{.Ret = 0, .SkipType = E_Guide_Skip_Type_All, .Guide = all}); };
  {
    SCOPED_TRACE("an answer nobody asked for");
    Harness h{server_sends::playerFromServer()};
    openSkipDialog(h);
    // The reply is complete and reports success; the missing request is the one reason to ignore
    // it.
    h.deliver(success());
    EXPECT_TRUE(h.shown(kSkip));
    EXPECT_EQ(h.host().player().guide, 0u);
    EXPECT_TRUE(h.logged("skip reply ignored: no skip request waits for it"));
  }
  {
    SCOPED_TRACE("choices while the skip waits");
    Harness h{server_sends::playerFromServer()};
    openSkipDialog(h);
    ASSERT_TRUE(h.tap(kSkip, "tipsBg.btnNoGuide"));
    // The buttons still take the taps, which is why the taps succeed, but their handler does
    // nothing. The repeated btnNoGuide checks that a double tap sends no second request.
    for (const char* choice : {"tipsBg.btnGuide", "tipsBg.btnNoBattle", "tipsBg.btnNoGuide"}) {
      ASSERT_TRUE(h.tap(kSkip, choice));
    }
    EXPECT_TRUE(h.shown(kSkip));
    EXPECT_TRUE(sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net()).empty()) << "no tutorial battle";
    EXPECT_EQ(sentRequests<Msg_Request_PlayerSkipGuide>(h.net()).size(), 1u);
    h.deliver(success());
    EXPECT_EQ(h.host().player().guide, all);
    EXPECT_TRUE(h.shown("MainMenu"));
    // A repeated answer finds no wait.
    h.deliver(success());
    // The first answer was accepted, as the stored mask shows, so this line comes from the second.
    EXPECT_TRUE(h.logged("skip reply ignored: no skip request waits for it"));
  }
  {
    SCOPED_TRACE("after the skip's time-out");
    Harness h{server_sends::playerFromServer()};
    openSkipDialog(h);
    ASSERT_TRUE(h.tap(kSkip, "tipsBg.btnNoGuide"));
    // Steps of one second, one more than the limit because of the <=. A limit of 10 would run 11
    // frames and so pass the time-out for certain.
    for (int i = 0; i <= config().requestTimeoutSeconds; ++i) h.frame(1);
    h.deliver(success());
    EXPECT_EQ(h.host().player().guide, 0u) << "a late answer changes nothing";
    // The time-out has to free the choices as well, or the player would be stuck in the dialog.
    ASSERT_TRUE(h.tap(kSkip, "tipsBg.btnGuide"));
    EXPECT_FALSE(h.shown(kSkip));
    EXPECT_EQ(sentRequests<Msg_Request_Pve_Dungeon_Enter>(h.net()).size(), 1u);
  }
}

TEST(BuildingUnlock, AnnouncesTheStepFromItsRecordAndStartsItOnConfirm) {
  Harness h{server_sends::playerFromServer()};
  // The %d takes the player's level, 4, and not the level column of the record, which is 1 and
  // numbers the sub-step.
  h.host().texts().texts = {{900, "Level %d opens the card room"}, {901, "Cards go up"}};
  setTable(h, "guide",
           "id\tlevel\tshieldIcon\tnextGuideIdx\tfinished\tdialog\tconType\tObjectPath\n"
           "9\t1\tres/icon/camp.png\t150\t900\t901\t0\t0\n"
           "10\t1\t\t100\t900\t901\t0\t0\n");
  server_sends::sendTotals(h, {.level = 4});
  GuideManager& guide = GuideManager_getModule();
  guide.initGuideComplete();
  guide.setGuideStep(E_Guide_Step_CardUp);
  BuildingUnlock& popup = BuildingUnlock_getModule();
  popup.openBuildUnlockPanel(E_Guide_Step_CardUp);
  ASSERT_TRUE(h.shown(kUnlock));
  EXPECT_EQ(h.widget(kUnlock, "panelUnlock.frameBG.iconCity")->getTexture(), "res/icon/camp.png");
  // nextGuideIdx serves as the icon's scale in percent, so 150 becomes 1.5.
  EXPECT_FLOAT_EQ(h.widget(kUnlock, "panelUnlock.frameBG.iconCity")->scale(), 1.5f);
  EXPECT_EQ(h.widget(kUnlock, "panelUnlock.infoTextBMFont")->getText(), "Level 4 opens the card room");

  ASSERT_TRUE(h.tap(kUnlock, "panelUnlock.btnReard"));
  EXPECT_FALSE(h.shown(kUnlock));
  EXPECT_TRUE(Guide_getModule().isVisible());
  // The step counts as done as soon as it starts, before its text has been tapped away.
  EXPECT_EQ(guide.isGuideComplete(E_Guide_Step_CardUp), 1);

  // A record without an icon keeps what the popup showed before.
  Guide_getModule().stopGuide();
  // Row 10 has an empty shieldIcon. The popup is one shared module, so the picture set for step 9
  // is still in place.
  guide.setGuideStep(E_Guide_Step_MainTask);
  popup.openBuildUnlockPanel(E_Guide_Step_MainTask);
  EXPECT_EQ(h.widget(kUnlock, "panelUnlock.frameBG.iconCity")->getTexture(), "res/icon/camp.png");
  EXPECT_EQ(popup.step(), E_Guide_Step_MainTask);
}

// The table knows step 9 alone, while the level and the mask make step 8 due first.
TEST(BuildingUnlock, StepWithoutARecordIsLeftOutForThisLoginAndTheNextStepIsOffered) {
  Harness h{server_sends::playerFromServer()};
  server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) {
    data.Lvl = 4;
    data.Name = "p";
  });
  setTable(h, "guide", "id\tlevel\tshieldIcon\tnextGuideIdx\tfinished\tdialog\n9\t1\tx.png\t100\t900\t901\n");
  GuideManager& guide = GuideManager_getModule();
  guide.initGuideComplete();
  ASSERT_EQ(guide.chectPlayerGuide(), E_Guide_Step_UnlockDefenseTower);
  BuildingUnlock_getModule().openBuildUnlockPanel(E_Guide_Step_UnlockDefenseTower);
  EXPECT_FALSE(h.shown(kUnlock));
  EXPECT_EQ(guide.getGuideStep(), std::nullopt);
  EXPECT_TRUE(h.logged("step 8 cannot be shown"));
  // Leaving the step out is local. Sending its bit would make the server remember a step the
  // player has never seen as done.
  EXPECT_TRUE(sentRequests<Msg_Request_PlayerGuide>(h.net()).empty());
  // Step 8 is still undone in the mask, so without the local note this call would choose it again
  // and the guide would never get past it.
  EXPECT_EQ(guide.chectPlayerGuide(), E_Guide_Step_CardUp);
}
