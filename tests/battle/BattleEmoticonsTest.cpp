/*
 * Checks the emoticon controls of the battle HUD by tapping their buttons, delivering server
 * frames and reading the bubbles and the requests sent. The constructor of the helper struct
 * brings a battle of the chosen kind to the point where the controls are attached. In live online
 * and test-mode battles they hang on the map layer, and otherwise they stay in the battle panel,
 * so a test has to look in the right place. Bubble lifetimes are measured by stepping frames,
 * without waiting in real time.
 */
#include <gtest/gtest.h>

#include <string>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "src/Config.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"
#include "support/Requests.h"
#include "support/StaticTables.h"

namespace {

constexpr float kFrame = 0.05f;

enum class Kind { Arena, ArenaReplay, Offline, CoOperative, TestMode };

// A battle whose intro has just attached the emoticon controls.
struct Emoticons {
  // The set-up, the replay flag and the entered dungeon have to be in place before startBattle and
  // showChatLayout, since the choice between map and panel depends on the kind of battle.
  explicit Emoticons(Kind kind) {
    BattleSetupBuilder setup;
    int world = 7, dungeon = 1001;
    if (kind == Kind::Arena || kind == Kind::ArenaReplay) {
      setup.arena();
      world = 0, dungeon = PVP_DUNGEON_BASEID;
    }
    if (kind == Kind::CoOperative) setup.coOperative();
    // Assigned for every kind, not just switched on, so a battle built after a test-mode one does
    // not inherit the mode.
    config().isTest = kind == Kind::TestMode;
    setup.install(h.host());
    BattleDataTest_setIsReplay(kind == Kind::ArenaReplay);
    BattlePanelTest_setEnterDungeonInfo(world, dungeon);
    // Six emoticon buttons; the fifth has no text.
    setTable(h, "battleChat", "id\ttextId\n1\t901\n2\t902\n3\t903\n4\t901\n6\t902\n");
    auto& texts = h.host().texts().texts;
    texts[901] = "Hello";
    texts[902] = "Well played";
    texts[903] = "Oops";
    texts[50668] = "muted";
    texts[50669] = "unmuted";
    startBattle(h.host());
    hud.showChatLayout();
  }
  void run(double seconds) {
    // The small margin keeps rounding in the sum from adding a frame: 1.5 seconds are 30 frames.
    for (double t = 0; t < seconds - 1e-6; t += kFrame) h.frame(kFrame);
  }
  std::shared_ptr<HeadlessWidget> onMap(const std::string& path) {
    auto w = h.host().battle().mapLayer()->child("chatLayout");
    for (size_t start = 0;;) {
      const size_t dot = path.find('.', start);
      // For the last name `dot` is npos, and substr then takes the rest of the path.
      // "srcChatBubble.labelTitle" is two steps down from chatLayout.
      w = w->child(path.substr(start, dot - start));
      if (dot == std::string::npos) return w;
      start = dot + 1;
    }
  }
  // Camp 2 is the opponent in an arena battle, so the emoticon appears in the destination bubble.
  void receive(uint8_t idx) {
    h.deliver(replyFrame(Msg_Resp_Online_Pvp_Send_Emoticon{.Camp = 2, .Idx = idx}));
  }

  Harness h;
  BattlePanelTest& hud = BattlePanelTest_getModule();
};

TEST(BattleEmoticons, OnlyOnlineAndTestBattlesPutTheControlsOnTheMap) {
  struct Case {
    Kind kind;
    bool controls;
  };
  for (const Case c : {Case{Kind::Arena, true}, Case{Kind::CoOperative, true}, Case{Kind::TestMode, true},
                       Case{Kind::ArenaReplay, false}, Case{Kind::Offline, false}}) {
    const int kind = static_cast<int>(c.kind);
    Emoticons e(c.kind);
    auto map = e.h.host().battle().mapLayer();
    // Asserted, because the next line picks the place to look by the same condition.
    ASSERT_EQ(map->hasChild("chatLayout"), c.controls) << kind;
    auto layout = c.controls ? map->child("chatLayout") : e.h.widget("BattlePanel", "chatLayout");
    EXPECT_EQ(layout->child("chatButton")->isVisible(), c.controls) << kind;
    EXPECT_EQ(layout->child("noChatButton")->isVisible(), c.controls) << kind;
    EXPECT_FALSE(layout->child("panelChat")->isVisible()) << kind;
    if (c.controls) {
      EXPECT_EQ(layout->getLocalZOrder(), 40000000) << kind;
    }
  }
}

TEST(BattleEmoticons, AnEmoticonShowsOverTheOwnTowerAndGoesToTheServerOfItsBattle) {
  for (Kind kind : {Kind::Arena, Kind::CoOperative}) {
    Emoticons e(kind);
    ASSERT_TRUE(e.h.tapOnMap("chatLayout.chatButton"));
    EXPECT_TRUE(e.onMap("panelChat")->isVisible());
    EXPECT_FALSE(e.onMap("chatButton")->isVisible());
    // The number in the button's name is both the row of battleChat and the index sent: button 2
    // shows text 902 and sends 2.
    ASSERT_TRUE(e.h.tapOnMap("chatLayout.panelChat.btnChat_2"));
    EXPECT_FALSE(e.onMap("panelChat")->isVisible());
    EXPECT_TRUE(e.onMap("chatButton")->isVisible());
    EXPECT_TRUE(e.onMap("srcChatBubble")->isVisible());
    EXPECT_EQ(e.onMap("srcChatBubble.labelTitle")->getText(), "Well played");
    const auto online = sentRequests<Msg_Request_Online_Pvp_Send_Emoticon>(e.h.net());
    const auto coOp = sentRequests<Msg_Request_Double_Pvp_Send_Emoticon>(e.h.net());
    // Each kind has its own request, and the other list must stay empty. The assertions also stop
    // the test before an empty list is indexed below.
    ASSERT_EQ(online.size(), kind == Kind::Arena ? 1u : 0u);
    ASSERT_EQ(coOp.size(), kind == Kind::CoOperative ? 1u : 0u);
    EXPECT_EQ(kind == Kind::Arena ? online[0].request.Idx : coOp[0].request.Idx, 2);
  }
}

TEST(BattleEmoticons, AgainstTheLocalAIAnEmoticonShowsAndNothingIsSent) {
  Emoticons e(Kind::Arena);
  // Set after the battle has started, so the flag has to be read when the emoticon is sent, not
  // once at the start.
  e.h.host().battle().setIsAI(true);
  ASSERT_TRUE(e.h.tapOnMap("chatLayout.chatButton"));
  ASSERT_TRUE(e.h.tapOnMap("chatLayout.panelChat.btnChat_1"));
  EXPECT_TRUE(e.onMap("srcChatBubble")->isVisible());
  EXPECT_TRUE(sentRequests<Msg_Request_Online_Pvp_Send_Emoticon>(e.h.net()).empty());
}

TEST(BattleEmoticons, MutedTheOtherSidesAndTheAIsEmoticonsStayHiddenButOwnOnesGoOut) {
  Emoticons e(Kind::Arena);
  ASSERT_TRUE(e.h.tapOnMap("chatLayout.noChatButton"));
  EXPECT_EQ(e.onMap("noChatButton.labelName")->getText(), "muted");
  e.receive(1);
  EXPECT_FALSE(e.onMap("destChatBubble")->isVisible());
  e.h.host().battle().setIsAI(true);
  // The argument is a chance in percent, so 100 rules out that the bubble stays hidden by luck
  // instead of by the muting.
  e.hud.popupChatBubbleByAI(100);
  EXPECT_FALSE(e.onMap("destChatBubble")->isVisible());
  // Switched off again, because nothing is sent against the AI and the count below would be 0.
  e.h.host().battle().setIsAI(false);
  ASSERT_TRUE(e.h.tapOnMap("chatLayout.chatButton"));
  ASSERT_TRUE(e.h.tapOnMap("chatLayout.panelChat.btnChat_3"));
  EXPECT_TRUE(e.onMap("srcChatBubble")->isVisible());
  EXPECT_EQ(sentRequests<Msg_Request_Online_Pvp_Send_Emoticon>(e.h.net()).size(), 1u);

  // The same button switches the muting off again.
  ASSERT_TRUE(e.h.tapOnMap("chatLayout.noChatButton"));
  EXPECT_EQ(e.onMap("noChatButton.labelName")->getText(), "unmuted");
  e.receive(1);
  EXPECT_TRUE(e.onMap("destChatBubble")->isVisible());
}

TEST(BattleEmoticons, ASecondEmoticonWithinTwoSecondsRestartsTheBubble) {
  Emoticons e(Kind::Arena);
  // The first bubble starts at 0 and would end at 2 seconds. The second starts at 1.5, so it still
  // shows at 3.0 and is gone at 4.0, after its end at 3.5.
  e.receive(1);
  e.run(1.5);
  e.receive(3);
  EXPECT_EQ(e.onMap("destChatBubble.labelTitle")->getText(), "Oops");
  e.run(1.5);
  EXPECT_TRUE(e.onMap("destChatBubble")->isVisible()) << "the first bubble would be gone by now";
  e.run(1);
  EXPECT_FALSE(e.onMap("destChatBubble")->isVisible());
}

TEST(BattleEmoticons, AnIndexOutsideTheButtonsOrWithoutTextShowsNothing) {
  // 0, 7 and 255 lie outside the six buttons, while 5 is a button without a row in the table. Each
  // index gets a new battle, so no earlier bubble can affect the result.
  for (uint8_t idx : {0, 5, 7, 255}) {
    Emoticons e(Kind::Arena);
    e.receive(idx);
    EXPECT_FALSE(e.onMap("destChatBubble")->isVisible()) << int(idx);
  }
  Emoticons e(Kind::Arena);
  // One byte is too short for a message that carries both a camp and an index.
  e.h.deliver(_MSG_RESP_ONLINE_PVP_PVP_SEND_EMOTICON, {2});  // cut short
  EXPECT_FALSE(e.onMap("destChatBubble")->isVisible());
}

TEST(BattleEmoticons, ThePartnersEmoticonRisesOverTheOwnSide) {
  // Both heights are read before a frame runs, because the bubbles rise from their starting
  // points. The battle ends with the lambda, so plain numbers are returned.
  auto startHeight = [](Kind kind) {
    Emoticons e(kind);
    // The partner shares camp 1 with the player, unlike the arena opponent in camp 2, yet both
    // emoticons use the destination bubble.
    e.h.deliver(kind == Kind::CoOperative
                    ? replyFrame(Msg_Resp_Double_Pvp_Send_Emoticon{.Camp = 1, .Idx = 1})
                    : replyFrame(Msg_Resp_Online_Pvp_Send_Emoticon{.Camp = 2, .Idx = 1}));
    const float other = e.onMap("destChatBubble")->getPositionY();
    e.hud.popupChatBubble(0, 1);
    return std::pair{other, e.onMap("srcChatBubble")->getPositionY()};
  };
  const auto [partner, ownInCoOp] = startHeight(Kind::CoOperative);
  EXPECT_FLOAT_EQ(partner, ownInCoOp);
  const auto [opponent, ownInArena] = startHeight(Kind::Arena);
  EXPECT_GT(opponent, ownInArena + 100);
}

TEST(BattleEmoticons, TheLocalAIAnswersByChance) {
  Emoticons e(Kind::Offline);
  // Every index gets a text here. With the fifth row absent, a pick of 5 would show nothing and
  // the test would fail by chance.
  setTable(e.h, "battleChat", "id\ttextId\n1\t901\n2\t901\n3\t901\n4\t901\n5\t901\n6\t901\n");
  e.hud.popupChatBubbleByAI(0);
  EXPECT_FALSE(e.h.widget("BattlePanel", "chatLayout.destChatBubble")->isVisible());
  e.hud.popupChatBubbleByAI(100);
  EXPECT_TRUE(e.h.widget("BattlePanel", "chatLayout.destChatBubble")->isVisible());
}

}  // namespace
