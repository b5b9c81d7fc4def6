/*
 * Tests the online reward popup, which draws on a dialog that belongs to another panel. State
 * answers set a countdown, a claimable reward or the end of all stages; claim answers lead to a
 * toast and a new state request. Both kinds are encoded to bytes and delivered through the network
 * layer, so decoding and handler binding are covered too. Since the dialog can go back to its
 * owner at any moment, the popup's state and what is drawn are checked separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskFixture.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/NetManager/NetCallbackManager.h"
#include "src/UI/OnlinePanel.h"
#include "src/UI/PopupWindowPanel.h"

namespace {

constexpr const char* kDialog = "PopupWindowPanel";

// The popup on the borrowed dialog, with the state answer bound to the login data store as the
// login screen binds it.
struct OnlinePanelTest : TaskClient, testing::Test {
  OnlinePanelTest() {
    for (int id : {30051, 30052, 30053, 30054, 30099, 30100}) h.host().texts().texts[id] = "#" + std::to_string(id);
    ModuleTable::instance().load("src/NetManager/NetCallbackManager");
    // The login data store is bound first and the popup fetched after it, so the tests can see
    // that both receive the state answer and that the popup does not take over the binding.
    h.net().RegisterMsgHandler(_MSG_RESP_ONLINE_REWARD_INFO, "NetCallbackManager_onlineInfo");
    popup();
  }
  OnlinePanel& popup() { return OnlinePanel_getModule(); }
  // ret selects the state: 0 is time still needed, with the seconds to wait, 1 is claimable and 2
  // is all received.
  void info(uint8_t ret, uint32_t seconds, std::vector<HostRewardRecord> rewards = {}) {
    const auto len = static_cast<uint8_t>(rewards.size());
    h.deliver(_MSG_RESP_ONLINE_REWARD_INFO, encodeHostResponse(MSG_RESP_ONLINE_REWARD_INFO{ret, seconds, len, rewards}));
  }
  // Here 1 means the claim was granted and 0 that it was refused.
  void claimed(uint8_t ret) {
    h.deliver(_MSG_RESP_OBTAIN_ONLINE_REWARD, encodeHostResponse(MSG_RESP_OBTAIN_ONLINE_REWARD{ret}));
  }
  std::string text(const std::string& path) { return h.widget(kDialog, path)->getText(); }
  std::string button() { return text("determineButton.btnTextBMFont"); }
  // Counts every state request since the start, so a test compares it with an earlier count.
  size_t stateRequests() { return sentRecords<MSG_REQUEST_ONLINE_REWARD_INFO>(h.net()).size(); }
  size_t claims() { return sentRecords<MSG_REQUEST_OBTAIN_ONLINE_REWARD>(h.net()).size(); }
};

TEST_F(OnlinePanelTest, TimeNeededShowsTheRewardsAndTheDurationAndATapCloses) {
  popup().show(true);
  EXPECT_EQ(h.panel(kDialog)->animations().back(), "item");
  info(0, 300, {{1, 0, 500, 0}, {3, 0, 20, 0}});
  EXPECT_EQ(popup().getOnlineState(), OnlinePanel::onlineStateTimeNeed);
  EXPECT_EQ(text("titleTextBMFont"), "#30053");
  // 300 seconds are shown as hours, minutes and seconds.
  EXPECT_EQ(button(), "00:05:00");
  EXPECT_TRUE(h.widget(kDialog, "itemLayout.itemBGSprite_2")->isVisible());
  EXPECT_FALSE(h.widget(kDialog, "itemLayout.itemBGSprite_3")->isVisible());
  EXPECT_EQ(text("itemLayout.itemBGSprite_1.itemNumTextBMFont"), "500");
  // The store keeps its own copy and its binding.
  EXPECT_EQ(NetCallbackManager_loginDataStore().onlineInfo.NextNeedTime, 300u);
  EXPECT_EQ(h.net().binding(_MSG_RESP_ONLINE_REWARD_INFO)->name, "NetCallbackManager_onlineInfo");
  ASSERT_TRUE(h.tap(kDialog, "determineButton"));
  EXPECT_FALSE(h.shown(kDialog));
  EXPECT_EQ(claims(), 0u);
}

TEST_F(OnlinePanelTest, TheCountdownReachesTheClaimAndTheClaimAsksForTheNextStage) {
  popup().show(true);
  info(0, 2);
  EXPECT_EQ(popup().reduceLeftTime(), 1);
  EXPECT_EQ(popup().getOnlineState(), OnlinePanel::onlineStateTimeNeed);
  // The step that reaches 0 also switches the state to claimable; the button text is checked only
  // after refreshButtonState().
  EXPECT_EQ(popup().reduceLeftTime(), 0);
  EXPECT_EQ(popup().getOnlineState(), OnlinePanel::onlineStateCanReceive);
  popup().refreshButtonState();
  EXPECT_EQ(button(), "#30051");
  ASSERT_TRUE(h.tap(kDialog, "determineButton"));
  EXPECT_EQ(claims(), 1u);
  // The dialog stays open after the claim, as the answer still has to be shown in it.
  EXPECT_TRUE(h.shown(kDialog));

  const size_t asked = stateRequests();
  claimed(1);
  EXPECT_EQ(popup().getOnlineState(), OnlinePanel::onlineStateReceived);
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"#30100"});
  EXPECT_EQ(text("titleTextBMFont"), "#30054");
  EXPECT_EQ(button(), "#30052");
  EXPECT_EQ(stateRequests(), asked + 1);

  claimed(0);  // refused: a toast, and the state is asked for all the same
  EXPECT_EQ(toastTexts().back(), "#30099");
  EXPECT_EQ(stateRequests(), asked + 2);

  // The button reads the same as after a single claim, so only the state tells the two apart.
  info(2, 0);
  EXPECT_EQ(popup().getOnlineState(), OnlinePanel::onlineStateReceivedAll);
  EXPECT_EQ(button(), "#30052");
}

TEST_F(OnlinePanelTest, ALateAnswerWhileTheDialogIsBackWithItsOwnerDrawsNothing) {
  popup().show(true);
  info(0, 60);
  EXPECT_EQ(button(), "00:01:00");
  PopupWindowPanel_getModule().showCommon(1, 2, 5, nullptr);  // takes its panel back
  // Read after the owner has taken over: these are the owner's texts, which the late answer must
  // not overwrite.
  const std::string title = text("titleTextBMFont"), price = button();
  info(1, 0, {{1, 0, 9, 0}});
  EXPECT_EQ(popup().getOnlineState(), OnlinePanel::onlineStateCanReceive);
  EXPECT_EQ(text("titleTextBMFont"), title);
  EXPECT_EQ(button(), price);
  // The answer is still stored, state and rewards alike, although none of it is drawn.
  EXPECT_EQ(popup().rewardsInfo.size(), 1u);

  // A claim answer without its record changes nothing.
  h.deliver(_MSG_RESP_OBTAIN_ONLINE_REWARD, {});
  EXPECT_EQ(popup().getOnlineState(), OnlinePanel::onlineStateCanReceive);
  EXPECT_TRUE(h.logged("OnlinePanel_NetCallback"));
}

}  // namespace
