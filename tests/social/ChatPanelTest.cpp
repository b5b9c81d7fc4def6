/*
 * Checks the chat panel as the player meets it: tabs, input bars, sending and its cool-down, time
 * headers, the stacking and scrolling of cells, and closing. A test taps or types on the headless
 * widgets, reads the requests sent, delivers the server's answer and then looks at the widgets and
 * at the chat manager's lists. The panel is already shown when a test begins. Cool-downs and time
 * headers follow the server clock, which tests move by running frames or by setting it directly.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "src/Global.h"
#include "src/UI/Guild/GuildBGPanel.h"
#include "social/ChatFixture.h"
#include "support/WireTimes.h"

namespace {

class ChatPanelTest : public ChatFixture {
 protected:
  ChatPanelTest() {
    // The manager is fetched before the panel is shown. Each test then starts with the panel open
    // on the world tab, the player having no guild and no private partner.
    chat();
    screen().show(true);
  }
  // The player typing into the bar's input.
  void type(const std::string& bar, const std::string& text) {
    // A failure here ends this helper but not the test that called it.
    ASSERT_TRUE(h.type("ChatPanel", "PanelChat." + bar + ".frameTextBG.textField", text));
  }
  std::string typed(const std::string& bar) { return widget(bar + ".frameTextBG.textField")->getText(); }
  std::shared_ptr<HeadlessWidget> sendButton(const std::string& bar) { return widget(bar + ".btnSendInfo"); }
  // Collects the positions of visible tabs only, from left to right, so a hidden tab shortens the
  // list and a gap left in its place would show up in the numbers.
  std::vector<float> shownTabXs() {
    std::vector<float> xs;
    for (const char* tab : {"btnTabWorld", "btnTabGuild", "btnTabPrivacy", "btnTabSYS"}) {
      auto button = widget(std::string("panelTab.") + tab);
      if (button->isVisible()) xs.push_back(button->x());
    }
    return xs;
  }
  // The answer is delivered with a result code only. Tab, partner and text have to come from what
  // the panel kept when it sent the line.
  void sendResult(int8_t ret) { deliver(Msg_Resp_ChatSendResult{.Ret = ret}); }
};

TEST_F(ChatPanelTest, TabsCloseUpWhileThePlayerHasNoGuild) {
  EXPECT_FALSE(widget("panelTab.btnTabGuild")->isVisible());
  // The tabs stand 116.06 apart. While the guild tab is hidden, the private tab takes its place at
  // 154.15, and it moves on to 270.21 when the guild tab returns. The floats are compared exactly,
  // so they are written as start plus steps.
  EXPECT_EQ(shownTabXs(), (std::vector<float>{38.09f, 38.09f + 116.06f, 38.09f + 2 * 116.06f}));
  joinGuild();
  EXPECT_TRUE(widget("panelTab.btnTabGuild")->isVisible());
  EXPECT_EQ(shownTabXs(), (std::vector<float>{38.09f, 38.09f + 116.06f, 38.09f + 2 * 116.06f, 38.09f + 3 * 116.06f}));
}

TEST_F(ChatPanelTest, TabsShowTheirBarAndView) {
  joinGuild();
  struct Case {
    const char* button;
    bool worldBar, guildBar;
    const char* view;
  };
  // The private tab borrows the world bar and the system tab has no bar at all. The world tab
  // comes last so that tapping it is a real change of tab.
  const Case cases[] = {
      {"btnTabGuild", false, true, "guildScrollView"},
      {"btnTabPrivacy", true, false, "panelPrivacy"},
      {"btnTabSYS", false, false, "sysScrollView"},
      {"btnTabWorld", true, false, "worldScrollView"},
  };
  for (const Case& c : cases) {
    tap(std::string("panelTab.") + c.button);
    EXPECT_EQ(widget("panelTalkWorld")->isVisible(), c.worldBar) << c.button;
    EXPECT_EQ(widget("panelTalkGuild")->isVisible(), c.guildBar) << c.button;
    for (const char* view : {"worldScrollView", "guildScrollView", "panelPrivacy", "sysScrollView"}) {
      EXPECT_EQ(widget(view)->isVisible(), std::string(view) == c.view) << c.button << " " << view;
    }
    EXPECT_TRUE(widget(std::string("panelTab.") + c.button + ".iconChoose")->isVisible());
  }
  EXPECT_FALSE(widget("panelTab.btnTabSYS.promptsprite")->isVisible());
}

TEST_F(ChatPanelTest, LeavingTheGuildOnItsTabGoesToTheWorldAndEmptiesTheGuildView) {
  joinGuild();
  lineFrom(E_ChatType_Gulid, 7, "Ann", "hi guild");
  tap("panelTab.btnTabGuild");
  ASSERT_EQ(shownLines(E_ChatType_Gulid).size(), 1u);
  // The id is cleared before the panel is told, in the same order in which joinGuild() sets it.
  GuildManager_getModule().setGuildSelfId(0);
  screen().exitGuild();
  EXPECT_EQ(screen().currentTab(), E_ChatType_World);
  EXPECT_FALSE(widget("panelTab.btnTabGuild")->isVisible());
  EXPECT_TRUE(chat().guildChatInfos.empty());
  // Joining again must not bring back the old lines. The height 460 is the guild view's own height
  // from the fixture's layout.
  joinGuild();
  EXPECT_TRUE(screen().cells(E_ChatType_Gulid).empty());
  EXPECT_EQ(screen().scrollHeight(E_ChatType_Gulid), 460);
}

TEST_F(ChatPanelTest, ALineIsSentAndStoredOnItsAcceptance) {
  type("panelTalkWorld", "hello all");
  tap("panelTalkWorld.btnSendInfo");
  const auto requests = sent<Msg_Request_Chat>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Type, E_ChatType_World);
  // A world line has no addressee, so the id is 0. A private line carries its partner's id here.
  EXPECT_EQ(requests[0].UserID, 0);
  EXPECT_EQ(requests[0].Chat, "hello all");
  EXPECT_EQ(typed("panelTalkWorld"), "hello all");  // kept until the answer

  // Result 0 is the acceptance. Only now is the line stored, drawn and removed from the input.
  sendResult(0);
  EXPECT_EQ(typed("panelTalkWorld"), "");
  ASSERT_EQ(chat().worldChatInfos.size(), 1u);
  EXPECT_EQ(chat().worldChatInfos.front().SrcUserId, kMe);
  EXPECT_EQ(shownLines(E_ChatType_World), std::vector<std::string>{"hello all"});
  const auto& cell = screen().cells(E_ChatType_World).front();
  // The player's own line is headed with text 55205 and not with his name "Me".
  EXPECT_EQ(cell.node->findChild("nameLabel")->getText(), "t55205");
}

TEST_F(ChatPanelTest, AResultIsStoredWithTheTabPartnerAndLineItWasSentWith) {
  chat().addPrivacyPlayerInfo(7, "Ann", true);
  tap("panelTab.btnTabPrivacy");
  type("panelTalkWorld", "for Ann");
  tap("panelTalkWorld.btnSendInfo");
  // Between the send and its answer both the current partner and the tab change. The accepted line
  // must still go to Ann, and neither to Ben nor to the notices.
  chat().addPrivacyPlayerInfo(8, "Ben", true);
  tap("panelTab.btnTabSYS");
  sendResult(0);
  EXPECT_TRUE(chat().NoticeChatInfos.empty());
  ASSERT_NE(chat().getPrivacyChatInfos(7), nullptr);
  EXPECT_EQ(chat().getPrivacyChatInfos(7)->front().Chat, "for Ann");
  EXPECT_EQ(chat().getPrivacyChatInfos(8), nullptr);
  EXPECT_TRUE(screen().cells(E_ChatType_Private).empty());  // Ben's conversation is shown
  EXPECT_EQ(typed("panelTalkWorld"), "");
  // The first answer used up the remembered send, so a second one finds nothing to store.
  sendResult(0);  // an answer to no send stores nothing
  EXPECT_EQ(chat().getPrivacyChatInfos(7)->size(), 1u);
}

TEST_F(ChatPanelTest, RefusedSendsByTheServer) {
  struct Case {
    int8_t ret;
    std::string toast;
    bool freed;
  };
  // Results 1 to 4 each show their own text, empty the input and free the button. An unknown
  // result such as 5 shows nothing and leaves both the text and the cool-down in place.
  const Case cases[] = {{1, "t55202", true}, {2, "t55144", true}, {3, "t55203", true}, {4, "t55204", true},
                        {5, "", false}};
  for (const Case& c : cases) {
    h.host().toasts().toasts.clear();
    screen().delChatTime();
    type("panelTalkWorld", "again");
    tap("panelTalkWorld.btnSendInfo");
    // Makes sure the cool-down has begun, so that a button enabled later was freed by the answer.
    ASSERT_FALSE(sendButton("panelTalkWorld")->isEnabled());
    sendResult(c.ret);
    EXPECT_EQ(sendButton("panelTalkWorld")->isEnabled(), c.freed) << int(c.ret);
    EXPECT_EQ(typed("panelTalkWorld"), c.freed ? "" : "again") << int(c.ret);
    EXPECT_EQ(toasts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    if (!c.toast.empty()) {
      EXPECT_EQ(h.host().toasts().toasts[0].colour, (Color{255, 0, 0}));
    }
    EXPECT_TRUE(chat().worldChatInfos.empty());
  }
}

// The field takes thirty characters, at most four bytes each: every line a player can type fits the
// message's bytes and goes out whole; an empty one is refused.
TEST_F(ChatPanelTest, TheTypedLineGoesOutWholeUpToTheFieldsLimit) {
  std::string emoji;
  for (int i = 0; i < ChatPanel::kInputMaxChars; ++i) emoji += "\xF0\x9F\x98\x80";  // four bytes each
  // Thirty characters of four bytes make 120 bytes, which has to stay below the message's limit.
  // Raising the input limit too far stops the build here.
  static_assert(ChatPanel::kInputMaxChars * 4 < MAX_CHAT_MESSAGE);
  struct Case {
    std::string typed, sent;  // "" sent: nothing
    const char* toast;
  };
  // The emoji line fills the field exactly and goes out uncut. The 35 letters are cut to 30 by the
  // field, and the empty line sends nothing and shows text 51203.
  const Case cases[] = {
      {emoji, emoji, nullptr},
      {std::string(ChatPanel::kInputMaxChars + 5, 'a'), std::string(ChatPanel::kInputMaxChars, 'a'), nullptr},
      {"", "", "t51203"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.size());
    h.net().clearSent();
    h.host().toasts().toasts.clear();
    // No answer is delivered in this test, so the cool-down of the round before is still running
    // and must be removed before the next tap.
    screen().delChatTime();
    type("panelTalkWorld", c.typed);
    tap("panelTalkWorld.btnSendInfo");
    const auto requests = sent<Msg_Request_Chat>();
    ASSERT_EQ(requests.size(), c.sent.empty() ? 0u : 1u);
    if (!c.sent.empty()) {
      EXPECT_EQ(requests[0].Chat, c.sent);
    }
    if (c.toast) {
      EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
    }
    EXPECT_EQ(sendButton("panelTalkWorld")->isEnabled(), c.sent.empty());  // a refusal starts no cool-down
  }
}

TEST_F(ChatPanelTest, CoolDownsCountDownPerTabAndThePrivateTabHasItsOwn) {
  joinGuild();
  type("panelTalkWorld", "w");
  tap("panelTalkWorld.btnSendInfo");
  auto label = widget("panelTalkWorld.btnSendInfo.timeText");
  EXPECT_EQ(label->getText(), "20s");
  EXPECT_FALSE(widget("panelTalkWorld.btnSendInfo.iconChat")->isVisible());
  second();
  EXPECT_EQ(label->getText(), "19s");

  // The private tab shares the world bar but not its cool-down.
  chat().addPrivacyPlayerInfo(7, "Ann", true);
  tap("panelTab.btnTabPrivacy");
  EXPECT_TRUE(sendButton("panelTalkWorld")->isEnabled());
  type("panelTalkWorld", "p");
  tap("panelTalkWorld.btnSendInfo");
  // The request names the current partner, Ann.
  EXPECT_EQ(sent<Msg_Request_Chat>().back().UserID, 7);
  EXPECT_EQ(label->getText(), "3s");
  for (int i = 0; i < 3; ++i) second();
  EXPECT_TRUE(sendButton("panelTalkWorld")->isEnabled());
  EXPECT_FALSE(label->isVisible());

  tap("panelTab.btnTabWorld");
  EXPECT_FALSE(sendButton("panelTalkWorld")->isEnabled());
  // The world cool-down went on while the private tab was shown: 20 seconds less one before the
  // switch and three after it leave 16. One label serves both tabs and shows the time of the tab
  // in use.
  EXPECT_EQ(label->getText(), "16s");
  tap("panelTab.btnTabGuild");
  type("panelTalkGuild", "g");
  tap("panelTalkGuild.btnSendInfo");
  EXPECT_EQ(widget("panelTalkGuild.btnSendInfo.timeText")->getText(), "3s");
  EXPECT_EQ(sent<Msg_Request_Chat>().back().Type, E_ChatType_Gulid);
}

// A server clock at an end of the wire's range, or one that jumps from one end to the other
// between the send and the next look at the cool-down.
TEST_F(ChatPanelTest, CoolDownsHoldAtTheEndsOfTheClock) {
  struct Case {
    int64_t sentAt, then;
    const char* shown;  // the cool-down label then, or "" when the button is free again
  };
  // The time left is 20 seconds less the time passed since the send, kept between 0 and 20. Five
  // seconds passed leave 15 and ten leave 10. In the first two rows the moment sentAt + 20 would
  // lie beyond the end of the range.
  const Case cases[] = {
      {kWireMax, kWireMax, "20s"},
      {kWireMax - 5, kWireMax, "15s"},
      {kWireMin, kWireMin + 5, "15s"},
      {kWireMin, kWireMax, ""},
      {kWireMax, kWireMin, "20s"},  // the clock went back: the whole cool-down, never more
      {-100, -90, "10s"},
  };
  const auto label = widget("panelTalkWorld.btnSendInfo.timeText");
  h.host().player().serverTime.hold();  // the clock reads what each case sets
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sentAt << " " << c.then);
    h.host().player().serverTime = c.sentAt;
    ASSERT_TRUE(sendButton("panelTalkWorld")->isEnabled()) << "no cool-down before the send";
    type("panelTalkWorld", "w");
    tap("panelTalkWorld.btnSendInfo");
    h.host().player().serverTime = c.then;
    // The frame lets the panel look at the clock again. As the clock is held, it still reads
    // c.then afterwards.
    h.frame(1);
    EXPECT_EQ(label->isVisible() ? label->getText() : "", c.shown);
    EXPECT_EQ(sendButton("panelTalkWorld")->isEnabled(), std::string(c.shown).empty());
    sendResult(1);  // a refusal lifts the cool-down for the next case
  }
}

// Time headers with the server clock at the ends of the wire's range.
TEST_F(ChatPanelTest, TimeHeadersHoldAtTheEndsOfTheClock) {
  struct Case {
    int64_t first, second;
    bool secondHeader;
  };
  // A header is due from 120 seconds on: 119 give none and 120 give one. A clock that has gone
  // back gives none either.
  const Case cases[] = {
      {kWireMin, kWireMax, true},
      {kWireMax, kWireMin, false},  // the clock went back: not two minutes on
      {kWireMax - 119, kWireMax, false},
      {kWireMin, kWireMin + 120, true},
  };
  int64_t partner = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second);
    // Headers are timed per partner, so a new partner in each case means that his first line gets
    // a header whatever the case before left behind.
    ++partner;
    chat().addPrivacyPlayerInfo(partner, "Ann", true);
    chat().setCurPrivacyPlayerUserId(partner);  // each line is drawn as it comes
    h.host().player().serverTime = c.first;
    lineFrom(E_ChatType_Private, partner, "Ann", "first");
    h.host().player().serverTime = c.second;
    lineFrom(E_ChatType_Private, partner, "Ann", "then");
    const auto& cells = screen().cells(E_ChatType_Private);
    ASSERT_EQ(cells.size(), 2u);
    // The newest cell comes first, so index 0 is the second line and index 1 the first.
    EXPECT_EQ(static_cast<bool>(cells[0].node->findChild("timeHeader")), c.secondHeader);
    EXPECT_TRUE(cells[1].node->findChild("timeHeader"));
  }
}

TEST_F(ChatPanelTest, InputsTakeThirtyCharactersAndOnlyTheInUseOneTakesTouches) {
  const std::string e = "\xC3\xA9";
  std::string long_;
  // Each character takes two bytes, so 31 of them make 62 bytes and the 30 that are kept make 60.
  // The limit counts characters, not bytes.
  for (int i = 0; i < 31; ++i) long_ += e;
  type("panelTalkWorld", long_);
  EXPECT_EQ(typed("panelTalkWorld"), long_.substr(0, 60));
  // The guild bar is not in use on the world tab, so typing into its input must not succeed. The
  // host's type() is asked directly because its result is what is checked.
  EXPECT_TRUE(h.host().type("ChatPanel", "PanelChat.panelTalkGuild.frameTextBG.textField", "x").has_value());
  EXPECT_EQ(widget("panelTalkWorld.frameTextBG.textField")->placeholder(), "t50405");
}

TEST_F(ChatPanelTest, PrivateSendWithoutPartnerIsRefusedOnTheScreen) {
  tap("panelTab.btnTabPrivacy");
  type("panelTalkWorld", "anyone?");
  tap("panelTalkWorld.btnSendInfo");
  // The panel refuses by itself: no request goes out and no cool-down starts.
  EXPECT_EQ(toasts(), std::vector<std::string>{"t55140"});
  EXPECT_TRUE(sent<Msg_Request_Chat>().empty());
  EXPECT_TRUE(sendButton("panelTalkWorld")->isEnabled());
}

TEST_F(ChatPanelTest, TimeHeadersEveryTwoMinutesPerViewAndPartner) {
  lineFrom(E_ChatType_World, 7, "Ann", "first");
  h.host().player().serverTime += 119;
  lineFrom(E_ChatType_World, 7, "Ann", "soon after");
  // The third line comes one second after the second but 120 after the first. It gets a header, so
  // the time is measured from the last header and not from the last line.
  h.host().player().serverTime += 1;
  lineFrom(E_ChatType_World, 7, "Ann", "two minutes on");
  lineFrom(E_ChatType_Private, 7, "Ann", "private first");
  lineFrom(E_ChatType_Private, 8, "Ben", "");  // another partner: timed apart, drawn when current
  // Making Ben current draws his conversation. His line has a header of its own although Ann's
  // private line came at the same server time.
  chat().setCurPrivacyPlayerUserId(8);
  auto header = [&](int tab, size_t i) { return static_cast<bool>(screen().cells(tab)[i].node->findChild("timeHeader")); };
  EXPECT_TRUE(header(E_ChatType_World, 2));
  EXPECT_FALSE(header(E_ChatType_World, 1));
  EXPECT_TRUE(header(E_ChatType_World, 0));
  EXPECT_TRUE(header(E_ChatType_Private, 0));
  // Cell 0 has a header and cell 1 has none, and the header adds 30 to the height.
  EXPECT_EQ(screen().cells(E_ChatType_World)[1].height + 30, screen().cells(E_ChatType_World)[0].height);
}

TEST_F(ChatPanelTest, CellsStackNewestFirstFromTheTop) {
  for (const char* line : {"one", "two", "three"}) lineFrom(E_ChatType_World, 7, "Ann", line);
  // This reference is used again after the deletion below and must then show the two cells that
  // are left.
  const auto& cells = screen().cells(E_ChatType_World);
  const float top = screen().scrollHeight(E_ChatType_World);
  EXPECT_EQ(top, 510);  // never below the view's own height
  float sum = 0;
  for (const auto& cell : cells) {
    // A cell's position is its lower edge, measured upwards: the top less the heights of the newer
    // cells and less its own height.
    EXPECT_EQ(cell.node->getPositionY(), top - sum - cell.height);
    sum += cell.height;
  }
  // The index counts from 1 at the newest line, so 2 removes "two". The cell below must move up to
  // close the gap.
  chat().delWorldChatInfo(2);
  EXPECT_EQ(shownLines(E_ChatType_World), (std::vector<std::string>{"three", "one"}));
  EXPECT_EQ(cells[1].node->getPositionY(), top - cells[0].height - cells[1].height);
}

TEST_F(ChatPanelTest, ANewLineScrollsItsViewBackToTheTop) {
  chat().addPrivacyPlayerInfo(7, "Ann", true);
  for (const auto& [tab, path, height] : {std::tuple{E_ChatType_World, "worldScrollView", 510.f},
                                          std::tuple{E_ChatType_Private, "panelPrivacy.privacyScrollView", 510.f}}) {
    for (int i = 0; i < 12; ++i) lineFrom(tab, 7, "Ann", "line " + std::to_string(i));
    auto view = widget(path);
    // Position 0 shows the bottom of the content. The top is reached at the view's height less the
    // content's height, for example 510 - 600 = -90.
    view->setInnerContainerPosition({0, 0});  // the player dragged down to older lines
    lineFrom(tab, 7, "Ann", "newest");
    const float scrolled = screen().scrollHeight(tab);
    // The content must be taller than the view. Otherwise top and bottom would be the same
    // position and the next check would prove nothing.
    ASSERT_GT(scrolled, height) << path;
    EXPECT_EQ(view->getInnerContainerPosition().y, height - scrolled) << path;
    EXPECT_EQ(shownLines(tab).front(), "newest") << path;
  }
}

TEST_F(ChatPanelTest, TheGuildNameIsSmallerInPersian) {
  GuildManager_getModule().setGuildSelfName("Lions");
  for (const auto& [language, size] : {std::pair{E_Language_Per, 16.f}, std::pair{E_Language_CN, 36.f},
                                       std::pair{E_Language_EN, 36.f}}) {
    // The language is set before joinGuild(), so that the name drawn by that call already has the
    // size for it.
    h.host().game().language = language;
    joinGuild();
    EXPECT_EQ(widget("panelTalkGuild.labelVexorName")->getText(), "Lions");
    EXPECT_EQ(widget("panelTalkGuild.labelVexorName")->fontSize(), size) << language;
  }
}

TEST_F(ChatPanelTest, ClosingPlaysItsAnimationAndHidesAtItsFrameEvent) {
  tap("closeLayout");
  // Both calls come before a frame has run, so the panel is still visible, and "showDown" may
  // appear only once among the played animations.
  screen().closeAction();  // a second close while the first plays does nothing
  EXPECT_TRUE(h.panel("ChatPanel")->isVisible());
  h.frame(0.6f);
  EXPECT_FALSE(h.panel("ChatPanel")->isVisible());
  const auto& played = h.panel("ChatPanel")->animations();
  EXPECT_EQ(std::count(played.begin(), played.end(), "showDown"), 1);
}

TEST_F(ChatPanelTest, TimersRunWhileShownAndEndWhenHidden) {
  ASSERT_TRUE(timerSlots().Chat_ScheduleId);
  ASSERT_TRUE(timerSlots().Chat_ScheduleDelId);
  // The id is copied while the slot still holds it. Hiding the panel empties the slot, and the
  // scheduler is then asked whether the timer itself is gone too.
  const auto id = *timerSlots().Chat_ScheduleId;
  screen().show(false);
  EXPECT_FALSE(timerSlots().Chat_ScheduleId);
  EXPECT_FALSE(timerSlots().Chat_ScheduleDelId);
  EXPECT_FALSE(h.host().scheduler().isScheduled(id));
}

TEST_F(ChatPanelTest, ARemovedPartnerIsRedrawnOnTheSecondFrame) {
  for (int64_t id : {7, 8}) chat().addPrivacyPlayerInfo(id, "p" + std::to_string(id), false);
  tap("panelTab.btnTabPrivacy");
  auto list = widget("panelPrivacy.nameListView");
  ASSERT_EQ(list->getCellNums(), 2);
  chat().removePrivacyPlayerInfo(7);
  EXPECT_EQ(chat().getCurPrivacyPlayerUserId(), 8);
  // The model changes at once, but the name list still has two cells after this frame and is
  // rebuilt on the next one. Code that reads the list right after a removal sees the old cells.
  h.frame();
  EXPECT_EQ(list->getCellNums(), 2);
  h.frame();
  EXPECT_EQ(list->getCellNums(), 1);
  EXPECT_EQ(list->getCell(0)->getChildByName("btnName")->getChildByName("labelPlayName")->getText(), "p8");
  EXPECT_EQ(dynamic_cast<HeadlessWidget&>(*list->getCell(0)->getChildByName("btnName")).normalTexture(), "res/ui/new_ui/button/btn_13.png");
}

TEST_F(ChatPanelTest, TheGuildInfoButtonOpensTheGuildScreen) {
  joinGuild();
  // The info button belongs to the guild bar, which is visible only on the guild tab, so that tab
  // is opened first.
  tap("panelTab.btnTabGuild");
  tap("panelTalkGuild.btnInfo");
  EXPECT_TRUE(GuildBGPanel_getModule().isShow());
}

}  // namespace
