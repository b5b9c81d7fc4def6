/*
 * Checks the cells the chat panel draws: plain lines, card requests, build-help requests and
 * friendly-battle invitations. Data comes in through delivered server messages, or through records
 * written into a manager's table followed by a call that tells the chat to draw them. The tests
 * then read widgets inside the newest cell, or touch them and look at the requests sent and the
 * panels opened. Chat entries and cells must stay in step one for one, because removing an entry
 * also removes its cell.
 */
#include <gtest/gtest.h>

#include "src/CommonUITool.h"
#include "src/Logic/BuildSpeedUpHelpManager.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Logic/GuildAidManager.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/ChangePlayerIcon/ChangeIconPanel.h"
#include "src/UI/PlayerOperationPanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "social/ChatFixture.h"
#include "support/LoginReplies.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

class ChatCellsTest : public ChatFixture {
 protected:
  ChatCellsTest() {
    chat();
    screen().show(true);
  }
  // Cells are kept newest first. The view must already hold one, and the reference is for
  // immediate use, since a later line puts another cell in front.
  const ChatPanel::Cell& newest(int tab) { return screen().cells(tab).front(); }
  // The path of a widget inside the newest cell of a view, for the host's touches.
  std::string pathIn(const char* view, int tab, const std::string& inside) {
    // The cell's node name is part of the path, so a path built earlier keeps pointing at its old
    // cell after a newer one arrives.
    return std::string("PanelChat.") + view + "." + newest(tab).node->getName() + "." + inside;
  }
  // A touch the host refuses fails the test with the host's reason, so a later check cannot pass
  // merely because nothing was touched.
  void touch(const std::string& path, int phase, Point at = {100, 100}) {
    const Refusal refusal = h.host().touchAt("ChatPanel", path, phase, at);
    EXPECT_FALSE(refusal) << *refusal;
  }
  // Both phases use the same default point, so the press has no movement and counts as a tap.
  void press(const std::string& path) {
    touch(path, TouchEventType::began);
    touch(path, TouchEventType::ended);
  }
  // The arena record of the player's level: 2 copies of a Common card per request, 10 a day.
  void giveLimits() { setTable(h, "arena", "id\tsendCardNums[]\tsendCardMax\n1\t2\t10\n"); }
  // Writes the record straight into the manager's table, asking for 4 copies with 1 received.
  // Nothing is drawn until updateGuildSendCardInfo is called, so a test can first change the
  // record through the returned reference.
  Msg_Guild_Req_aid& askForCards(int64_t userId) {
    auto& aid = GuildAidManager_getModule().aidInfos[userId];
    aid = Msg_Guild_Req_aid{.ReqUserID = userId, .ReqTime = kStart, .CardBaseID = 5, .CardType = 1, .CardNum = 4,
                            .ProNum = 1, .ReqName = "Ann", .Post = 0};
    return aid;
  }
  PlayerOperationPanel& popup() { return PlayerOperationPanel_getModule(); }
  // Looks up the newest guild cell on each call, so it stays right after a redraw or a new
  // request.
  std::shared_ptr<HeadlessWidget> cardLayer() {
    return h.panel("ChatPanel")->widget(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.cardInfoLayer"));
  }
};

TEST_F(ChatCellsTest, BubblesFitShortLinesAndWrapLongOnes) {
  // The bubble is the text plus 10 units. Five glyphs give 50 + 10 = 60 and thirty fill the 300
  // limit exactly on one line; the thirty-first starts a second line and the width stays at 310.
  // In the private view 40 glyphs at 18 a line take three lines, 60 high.
  struct Case {
    int channel;
    std::string line;
    float bubbleWidth;
    float textHeight;
  };
  // Ten units a glyph, twenty a line in the headless font; wrap at 300 (private: 180).
  const Case cases[] = {
      {E_ChatType_World, "short", 60, 20},
      {E_ChatType_World, std::string(30, 'x'), 310, 20},
      {E_ChatType_World, std::string(31, 'x'), 310, 40},
      {E_ChatType_Private, std::string(40, 'x'), 190, 60},
  };
  for (const Case& c : cases) {
    lineFrom(c.channel, 7, "Ann", c.line);
    const auto& cell = newest(c.channel);
    WidgetRef bubble = cell.node->findChild("ChatBg");
    EXPECT_EQ(bubble->getContentSize().width, c.bubbleWidth) << c.line;
    EXPECT_EQ(bubble->getContentSize().height, c.textHeight + 10) << c.line;
    // The time header adds 30 to the cell, and whether there is one depends on the lines before
    // it. It is therefore looked up: "short" gives 80 without a header and 110 with one.
    const float header = cell.node->findChild("timeHeader") ? 30 : 0;
    EXPECT_EQ(cell.height, c.textHeight + 60 + header) << c.line;
  }
}

TEST_F(ChatCellsTest, LinesWithFormatAndMarkupCharactersShowAsTyped) {
  // Neither the name nor the line may be used as a format string or parsed as markup, as both come
  // from other players.
  const std::string line = "%s %d %n <b>bold</b> [color=ff0000]red[/color] \\n {0}";
  lineFrom(E_ChatType_World, 7, "<i>%s</i>", line);
  EXPECT_EQ(shownLines(E_ChatType_World), std::vector<std::string>{line});
  EXPECT_EQ(newest(E_ChatType_World).node->findChild("nameLabel")->getText(), "<i>%s</i>");
}

TEST_F(ChatCellsTest, OwnLinesOnTheRightOthersAndNoticesOnTheLeft) {
  h.host().game().gameStates.push_back(GameStateType::MainDisplay);
  lineFrom(E_ChatType_World, 7, "Ann", "theirs");
  auto bubble = [&](int tab) { return newest(tab).node->findChild("ChatBg"); };
  EXPECT_EQ(bubble(E_ChatType_World)->getPositionX(), 80);
  EXPECT_FALSE(newest(E_ChatType_World).node->findChild("iconBtn"));

  chat().saveChatInfo(ChatManager::getChatInfoTable(E_ChatType_World, kMe, 0, "Me", "mine", 0, 0, 2), true, true);
  // Own bubbles keep their right edge at 390, so their left edge moves with the text width, while
  // the others keep their left edge at 80. For "mine" the width is 50, which puts the bubble at
  // 340.
  EXPECT_EQ(bubble(E_ChatType_World)->getPositionX() + bubble(E_ChatType_World)->getContentSize().width, 390);
  EXPECT_EQ(newest(E_ChatType_World).node->findChild("nameLabel")->getText(), "t55205");
  EXPECT_TRUE(newest(E_ChatType_World).node->findChild("iconBtn"));

  deliver(Msg_Resp_SendNotice{.Content = "maintenance"});
  EXPECT_EQ(bubble(E_ChatType_Notice)->getPositionX(), 80);
  EXPECT_FALSE(newest(E_ChatType_Notice).node->findChild("timeHeader"));
}

TEST_F(ChatCellsTest, PersianLinesWithOtherScriptsAreRightAligned) {
  h.host().game().language = E_Language_Per;
  lineFrom(E_ChatType_World, 7, "Ann", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
  WidgetRef bubble = newest(E_ChatType_World).node->findChild("ChatBg");
  // The text box is 300 wide and its right edge stays 5 units inside the bubble. For a bubble
  // narrower than 305 the position is therefore negative.
  EXPECT_EQ(bubble->findChild("chatText")->getPositionX(), bubble->getContentSize().width - 5 - 300);
  lineFrom(E_ChatType_World, 7, "Ann", "ascii only");
  // Plain ASCII keeps the left margin of 5 even while the language is Persian: the line's own
  // characters decide, not the setting alone.
  EXPECT_EQ(newest(E_ChatType_World).node->findChild("ChatBg")->findChild("chatText")->getPositionX(), 5);
}

TEST_F(ChatCellsTest, TouchingAnotherPlayersLineOpensHisPopupAndOnlyATapCounts) {
  lineFrom(E_ChatType_World, 7, "Ann", "hi");
  const std::string button = pathIn("worldScrollView", E_ChatType_World, "cellBtn");
  struct Case {
    float moved;
    bool opens;
  };
  // A finger that moves 8 units still taps, while 9 is a drag. The drag goes first so that the
  // popup opened by the tap is still there for the user id check.
  for (const Case c : {Case{9, false}, Case{8, true}}) {
    popup().show(false);
    touch(button, TouchEventType::began, {100, 100});
    touch(button, TouchEventType::moved, {100 + c.moved, 100});
    touch(button, TouchEventType::ended, {100 + c.moved, 100});
    EXPECT_EQ(popup().isShow(), c.opens) << c.moved;
  }
  EXPECT_EQ(popup().curUserId(), 7);

  // Closed again so that the check below covers both presses that follow: neither a notice nor the
  // player's own line may open the popup.
  popup().show(false);
  deliver(Msg_Resp_SendNotice{.Content = "maintenance"});
  screen().setCurChatType(E_ChatType_Notice);
  press(pathIn("sysScrollView", E_ChatType_Notice, "cellBtn"));
  screen().setCurChatType(E_ChatType_World);
  chat().saveChatInfo(ChatManager::getChatInfoTable(E_ChatType_World, kMe, 0, "Me", "mine", 0, 0, 2), true, true);
  press(pathIn("worldScrollView", E_ChatType_World, "cellBtn"));
  EXPECT_FALSE(popup().isShow());
  press(pathIn("worldScrollView", E_ChatType_World, "iconBtn"));
  EXPECT_TRUE(ChangeIconPanel_getModule().isShow());
}

TEST_F(ChatCellsTest, TheGiveButtonFollowsTheFirstRuleThatRefuses) {
  joinGuild();
  h.deliver(login_replies::cardOwned(1, 5, 1, 2));
  GuildAidManager& aid = GuildAidManager_getModule();
  giveLimits();
  // Limits in force are 10 gifts a day and 2 copies per request, and the request wants 4. Just the
  // first row has two reasons at once, and it shows that the daily limit comes before the
  // cool-down. The others set one reason each, and the last sets none.
  struct Case {
    int givenToday;
    int64_t coolDown;
    uint8_t received, given;
    int held;
    std::string reason;  // "" when the button is usable
  };
  const Case cases[] = {
      {10, 30, 1, 0, 2, "t55206"},          // the daily limit, even during a cool-down
      {3, 30, 1, 0, 2, "t5112600:00:30"},   // the cool-down and its time left
      {3, 0, 4, 0, 2, "t51124"},            // filled
      {3, 0, 1, 2, 2, "t51122"},            // this player gave the most for the quality
      {3, 0, 1, 0, 0, "t51123"},            // no copy to give
      {3, 0, 1, 0, 2, ""},
  };
  for (const Case& c : cases) {
    aid.guildGivingAllNum = static_cast<uint16_t>(c.givenToday);
    // The cool-down is stored as the server time at which it ends, not as a length.
    aid.givingCoolDown = h.host().player().serverTime + c.coolDown;
    h.deliver(login_replies::cardOwned(1, 5, 1, c.held));
    auto& request = askForCards(7);
    request.ProNum = c.received;
    request.AidNum = c.given;
    // Taking the entry out and adding it again gives each row a newly drawn cell instead of a
    // redraw of the row before. In the first row there is no entry to remove yet.
    chat().delGuildSendCardInfo(7);
    chat().updateGuildSendCardInfo(7, "Ann");
    auto button = cardLayer()->child("sendCardBtn");
    auto reason = cardLayer()->child("cdTipLabel");
    EXPECT_EQ(button->isEnabled(), c.reason.empty()) << c.reason;
    // The reason and the usable button exclude each other: a refused button stays in place,
    // disabled, with its reason shown.
    EXPECT_EQ(reason->isVisible(), !c.reason.empty()) << c.reason;
    if (!c.reason.empty()) {
      EXPECT_EQ(reason->getText(), c.reason);
    }
  }
}

TEST_F(ChatCellsTest, TheCoolDownReasonCountsDownAndGivesWay) {
  joinGuild();
  screen().setCurChatType(E_ChatType_Gulid);  // the guild view is on screen
  h.deliver(login_replies::cardOwned(1, 5, 1, 2));
  GuildAidManager& aid = GuildAidManager_getModule();
  giveLimits();
  // Two seconds are left, so the label reads 2 and then 1. When the clock reaches the stored time
  // the cool-down is over, and the button becomes usable without a new request or message.
  aid.givingCoolDown = kStart + 2;
  askForCards(7);
  chat().updateGuildSendCardInfo(7, "Ann");
  EXPECT_EQ(cardLayer()->child("cdTipLabel")->getText(), "t5112600:00:02");
  second();
  EXPECT_EQ(cardLayer()->child("cdTipLabel")->getText(), "t5112600:00:01");
  second();
  EXPECT_TRUE(cardLayer()->child("sendCardBtn")->isEnabled());
  EXPECT_FALSE(cardLayer()->child("cdTipLabel")->isVisible());

  press(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.cardInfoLayer.sendCardBtn"));
  const auto gifts = sent<Msg_Request_GuildGiving>();
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts[0].DestUserID, 7);
  EXPECT_EQ(gifts[0].CardBaseID, 5);
  // One press gives one copy, although the limit allows two for this request.
  EXPECT_EQ(gifts[0].GivingNum, 1);

  press(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.cardInfoLayer.cardButton"));
  ASSERT_TRUE(SoldierInfoPanel_getModule().shownCard());
  EXPECT_EQ(SoldierInfoPanel_getModule().shownCard()->cardId, 5);
  EXPECT_EQ(SoldierInfoPanel_getModule().fixedLevel(), 1);
}

TEST_F(ChatCellsTest, CardRequestAgeAndTheOwnRequest) {
  joinGuild();
  auto& request = askForCards(7);
  // The reference still points into the manager's table, so changing the time here is all the
  // drawing needs. Below 60 seconds a fixed text replaces the time.
  request.ReqTime = kStart - 59;
  chat().updateGuildSendCardInfo(7, "Ann");
  auto age = [&] { return h.panel("ChatPanel")->widget(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.timeLabel"))->getText(); };
  EXPECT_EQ(age(), "t55137");
  request.ReqTime = kStart - 119;
  chat().updateGuildSendCardInfo(7, "Ann");  // known: the cells are redrawn
  // Ages are cut down to whole minutes: 119 / 60 * 60 = 60 seconds, shown as one minute.
  EXPECT_EQ(age(), "00:01:00t50302");

  askForCards(kMe);
  chat().updateGuildSendCardInfo(kMe, "Me");
  // The player cannot give to himself, so button and reason are both hidden here, whereas a
  // refused gift keeps a disabled button.
  EXPECT_FALSE(cardLayer()->child("sendCardBtn")->isVisible());
  EXPECT_FALSE(cardLayer()->child("cdTipLabel")->isVisible());
}

TEST_F(ChatCellsTest, LinesUseTheirFontSizes) {
  lineFrom(E_ChatType_World, 7, "Ann", "hello");
  const WidgetRef cell = newest(E_ChatType_World).node;
  // The cast is to a reference, so a label that is not a headless widget throws and fails the
  // test.
  auto fontOf = [](const WidgetRef& label) { return dynamic_cast<HeadlessWidget&>(*label).fontSize(); };
  EXPECT_EQ(fontOf(cell->findChild("timeHeader")), 20);
  EXPECT_EQ(fontOf(cell->findChild("ChatBg")->findChild("chatText")), 20);
  EXPECT_EQ(fontOf(cell->findChild("nameLabel")), 24);
}

TEST_F(ChatCellsTest, CaptionsUseBitmapFontsAndPlainTextInPersian) {
  giveLimits();
  joinGuild();
  const std::string all = "res/ui/new_ui/font/gamefont_all.fnt", detail = "res/ui/new_ui/font/gamefont_new.fnt",
                    number = "res/ui/new_ui/font/gamefont_number.fnt";
  const std::pair<const char*, std::string> labels[] = {
      {"bgImage.captionLabel", all},
      {"bgImage.postLabel", detail},
      {"bgImage.timeLabel", detail},
      {"bgImage.cardInfoLayer.ownCaptionLabel", detail},
      {"bgImage.cardInfoLayer.cardOwnNumLabel", number},
      {"bgImage.cardInfoLayer.cardNeedNumLabel", number},
      {"bgImage.cardInfoLayer.hintLabel", all},
      {"bgImage.cardInfoLayer.cdTipLabel", all},
      {"bgImage.cardInfoLayer.sendCardBtn.label", all},
      {"bgImage.cardInfoLayer.recievePrgBgImage.recieveNumLabel", number},
  };
  for (int language : {E_Language_EN, E_Language_Per}) {
    h.host().game().language = language;
    // A different user for each language makes the request a new entry, whose cell is built with
    // the language just set.
    askForCards(7 + language);
    chat().updateGuildSendCardInfo(7 + language, "Ann");
    for (const auto& [path, font] : labels) {
      auto label = h.panel("ChatPanel")->widget(pathIn("guildScrollView", E_ChatType_Gulid, path));
      // Persian changes the kind of widget and not just its font file: the captions become plain
      // text of size 16.
      if (language == E_Language_Per) {
        EXPECT_EQ(label->getKind(), WidgetKind::Text) << path;
        EXPECT_EQ(label->fontSize(), 16) << path;
      } else {
        EXPECT_EQ(label->getKind(), WidgetKind::TextBMFont) << path;
        EXPECT_EQ(label->getFntFile(), font) << path;
      }
    }
    // The requester's name is plain text in every language.
    auto name = h.panel("ChatPanel")->widget(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.nameLabel"));
    EXPECT_EQ(name->getKind(), WidgetKind::Text);
    EXPECT_EQ(name->fontSize(), 20);
  }
}

// A request whose time, or the server clock, stands at an end of the wire's range.
TEST_F(ChatCellsTest, CardRequestAgeHoldsAtTheEndsOfTheClock) {
  joinGuild();
  askForCards(7);
  chat().updateGuildSendCardInfo(7, "Ann");
  auto age = [&] { return h.panel("ChatPanel")->widget(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.timeLabel"))->getText(); };
  for (const WireTimeCase& c : kWireTimeCases) {
    h.host().player().serverTime = c.now;
    // A copy, so the table's own record changes through the delivered update alone.
    Msg_Guild_Req_aid update = GuildAidManager_getModule().aidInfos[7];
    update.ReqTime = c.time;
    update.Flag = 1;  // still open
    deliver(Msg_Resp_GuildAidUpdate{.UserID = 123, .ReqAidDB = update});
    // The expected age is taken from the case table, which spares the test from subtracting times
    // at the ends of their range. It is cut to whole minutes as the cell does it.
    const std::string shown =
        c.shownAge < 60 ? "t55137" : CommonUITool_getModule().getSubTimeShow(c.shownAge / 60 * 60) + "t50302";
    EXPECT_EQ(age(), shown) << c.now << " " << c.time;
  }
}

TEST_F(ChatCellsTest, HelpButtonsHiddenOnTheOwnRequestAndDimmedOnceHelped) {
  joinGuild();
  screen().setCurChatType(E_ChatType_Gulid);  // the guild view is on screen
  auto& helps = BuildSpeedUpHelpManager_getModule().BuildSpeedUpHelpData;
  // The player's own request hides the help button altogether; on another player's request it is
  // shown and may be dimmed.
  helps[kMe] = Msg_Guild_Req_Build_Aid{.ReqUserID = kMe, .BuildBaseID = 3, .MaxNum = 5, .ReqName = "Me"};
  chat().updateBuildAidInfo(kMe, "Me");
  auto button = [&] { return h.panel("ChatPanel")->widget(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.helpBtn")); };
  EXPECT_FALSE(button()->isVisible());

  helps[7] = Msg_Guild_Req_Build_Aid{.ReqUserID = 7, .BuildBaseID = 3, .MaxNum = 5, .ProNum = 1, .ReqName = "Ann"};
  chat().updateBuildAidInfo(7, "Ann");
  EXPECT_TRUE(button()->isEnabled());
  press(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.helpBtn"));
  ASSERT_EQ(sent<Msg_Request_GuildBuildSpeedUpAssist>().size(), 1u);
  EXPECT_EQ(sent<Msg_Request_GuildBuildSpeedUpAssist>()[0].DestUserID, 7);

  // AidNum is this player's own help and dims the button, while ProNum counts all helpers and
  // gives the "2/5" below.
  helps[7].AidNum = 1;
  helps[7].ProNum = 2;
  chat().updateBuildAidInfo(7, "Ann");
  EXPECT_FALSE(button()->isEnabled());
  EXPECT_EQ(h.panel("ChatPanel")->widget(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.helpPrgBgImage.helpNumLabel"))->getText(),
            "2/5");
  helps[7].AidNum = 0;
  chat().updateBuildAidInfo(7, "Ann");
  EXPECT_FALSE(button()->isEnabled());  // never enabled again by a refresh
}

TEST_F(ChatCellsTest, AnEntryThatDrawsNothingKeepsLaterRemovalsAligned) {
  joinGuild();
  askForCards(7);
  chat().updateGuildSendCardInfo(7, "Ann");
  chat().updateGuildSendCardInfo(8, "Ben");  // no record for Ben: nothing to draw
  lineFrom(E_ChatType_Gulid, 9, "Cid", "after");
  // From the top the cells are Cid's line, Ben's empty one and Ann's request. Without a cell for
  // Ben, Ann's place in the chat list would have no matching cell and the removal would miss.
  ASSERT_EQ(screen().cells(E_ChatType_Gulid).size(), 3u);
  EXPECT_EQ(screen().cells(E_ChatType_Gulid)[1].height, 0);

  chat().delGuildSendCardInfo(7);  // the oldest entry, third from the top
  const auto& cells = screen().cells(E_ChatType_Gulid);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].kind, ChatPanel::CellKind::Chat);
  EXPECT_EQ(cells[1].kind, ChatPanel::CellKind::Empty);
  EXPECT_EQ(shownLines(E_ChatType_Gulid)[0], "after");
}

TEST_F(ChatCellsTest, GuildLinesWhileWithoutGuildAreKeptInStep) {
  lineFrom(E_ChatType_Gulid, 7, "Ann", "unseen");
  // A guild line that arrives without a guild is stored but not drawn. Its empty cell holds the
  // place, so that removals after joining still find the right cell.
  ASSERT_EQ(screen().cells(E_ChatType_Gulid).size(), 1u);
  EXPECT_EQ(screen().cells(E_ChatType_Gulid)[0].kind, ChatPanel::CellKind::Empty);
  joinGuild();
  lineFrom(E_ChatType_Gulid, 7, "Ann", "seen");
  chat().delGuildChatInfo(2);
  EXPECT_EQ(shownLines(E_ChatType_Gulid), std::vector<std::string>{"seen"});
}

TEST_F(ChatCellsTest, AcceptingAnInvitationFromItsCell) {
  joinGuild();
  screen().setCurChatType(E_ChatType_Gulid);  // the guild view is on screen
  // Fetched for its effect alone, ahead of the invitation it has to take in.
  FriendshipBattleManager_getModule();
  // This id is above 4294967295, so passing it through a 32-bit value would change it and the
  // request would name another battle.
  deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 5000000000LL, .Type = E_FriendshipBattleType_Guild,
                                       .SrcUserID = 7, .SrcName = "Ann", .Talk = "<b>%s</b>", .SrcMedal = 1200});
  EXPECT_EQ(h.panel("ChatPanel")->widget(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.talkFrame.talkLabel"))->getText(),
            "<b>%s</b>");
  // Special cells drawn before the home screen was shown carry no time header.
  EXPECT_FALSE(newest(E_ChatType_Gulid).node->findChild("timeHeader"));
  press(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.friendshipBattleBtn"));
  const auto taken = sent<Msg_Request_FriendshipBattle>();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].UserID, 7);
  EXPECT_EQ(taken[0].FriendShipBattleID, 5000000000LL);  // wider than a widget tag

  // A refused acceptance shows one toast and must not drop the invitation.
  deliver(Msg_Resp_FriendshipBattle{.Ret = 2});
  EXPECT_EQ(h.host().toasts().toasts.size(), 1u);
  EXPECT_TRUE(FriendshipBattleManager_getModule().getFriendshipBattleData(5000000000LL));  // until its end
}

// The whole road of a guild friendly battle taken up from the chat: the invitation stays known
// through the answer and the acceptance, the server starts the battle, and the result names the
// opponent the acceptance named.
TEST_F(ChatCellsTest, AnAcceptedInvitationLeadsToTheBattleAndItsResult) {
  joinGuild();
  screen().setCurChatType(E_ChatType_Gulid);
  FriendshipBattleManager& battles = FriendshipBattleManager_getModule();
  deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 31, .Type = E_FriendshipBattleType_Guild,
                                       .SrcUserID = 7, .SrcName = "Ann"});
  press(pathIn("guildScrollView", E_ChatType_Gulid, "bgImage.friendshipBattleBtn"));
  ASSERT_EQ(sent<Msg_Request_FriendshipBattle>().size(), 1u);
  deliver(Msg_Resp_FriendshipBattle{.Ret = 0});
  EXPECT_TRUE(h.host().toasts().toasts.empty());
  ASSERT_TRUE(battles.getFriendshipBattleData(31));

  // State 2 reports the acceptance. It rewrites the invitation's chat entry, and the name "Me"
  // must be remembered for the result.
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 31, .DestName = "Me", .State = 2});
  EXPECT_EQ(chat().guildChatInfos.front().Chat, "Me took up Ann's challenge");
  // The frame has no body: its arrival alone starts the friendly battle.
  h.deliver(_MSG_RESP_FRIENDSHIP_DUNGEON_ENTER, {});
  EXPECT_TRUE(h.shown("BattleLoadingPanel"));
  EXPECT_EQ(BattlePanelTest_getModule().getDungeonId(), FRIENDSHIP_DUNGEON_BASEID);

  // The inviter's side reports its win under its own name.
  deliver(Msg_Resp_FriendshipBattleUpdate{.FriendShipBattleID = 31, .DestName = "Ann", .State = 1, .SmallScore = 1});
  // DestName is Ann herself this time, so the loser's name can come only from the acceptance
  // before. State 1 ends the battle, and its record is then dropped.
  EXPECT_EQ(chat().guildChatInfos.front().Chat, "Ann beat Me");
  EXPECT_FALSE(battles.getFriendshipBattleData(31));
}

TEST_F(ChatCellsTest, SpecialCellsTakeHeadersOnceReady) {
  joinGuild();
  FriendshipBattleManager_getModule();
  // Must come before the invitation arrives, as the header is decided when the cell is drawn.
  screen().setReady(true);
  deliver(Msg_Resp_FriendshipBattleAdd{.FriendShipBattleID = 1, .Type = E_FriendshipBattleType_Guild, .SrcUserID = 7,
                                       .SrcName = "Ann"});
  EXPECT_TRUE(newest(E_ChatType_Gulid).node->findChild("timeHeader"));
  EXPECT_EQ(newest(E_ChatType_Gulid).height, 200);
}

}  // namespace
