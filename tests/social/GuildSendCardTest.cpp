/*
 * Drives the card-request popup through a headless client and checks what it lists, draws and
 * sends. The fixture loads static tables, owned cards, texts and the player's id into one harness;
 * a test may then deliver newer card replies, and only after that opens the popup, because the
 * expectations are about what the opening draws. Input goes in as taps on layout paths, and
 * results are read back from widgets, from the module's card list or from the requests recorded by
 * the network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "social/SentRequests.h"
#include "src/Enum.h"
#include "src/Msg/GuildMessages.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/Guild/GuildSendCard.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/StaticTables.h"
#include "support/ServerSends.h"

namespace {

constexpr int kSoldier = E_CardType_Soldier;
constexpr int64_t kMe = 1000;
constexpr const char* kLayout = "GuildSendCard";

// Soldiers 1001 to 1011: 1001 to 1009 Common or Rare, 1010 Epic, 1011 Common but not owned.
// 1001 to 1003 level with 10 copies; 1003 is at its last level. The arena record of the
// player's level lets him ask for 40 Common and 4 Rare copies.
class GuildSendCardTest : public testing::Test {
 protected:
  GuildSendCardTest() {
    std::string soldiers = "id\tisCard\tQuality\tnameId\n";
    for (int id = 1001; id <= 1011; ++id) {
      // The Epic test has to come first: 1010 is even and would otherwise turn out Rare. By parity
      // 1002 is Rare and 1003 Common.
      const int quality =
          id == 1010 ? eCardQuality_Epic : (id % 2 == 0 ? eCardQuality_Rare : eCardQuality_Common);
      soldiers +=
          std::to_string(id) + "\t1\t" + std::to_string(quality) + "\t" + std::to_string(id) + "\n";
    }
    setTable(h, "soldier", soldiers);
    setTable(h, "soldierLvl",
             "id\tlevel\tsameCard\n"
             "1001\t1\t10\n1001\t2\t20\n"
             "1002\t1\t10\n1002\t2\t20\n"
             "1003\t1\t10\n1003\t2\t10\n");
    // The numbers stand in order of quality, Common first. The two zeros add nothing to the tip,
    // which ends after "4[blue] ".
    setTable(h, "arena", "id\trequestCardNums[]\n1\t40;4;0;0\n");
    // Level 1 with one copy for each. The loop stops at 1010 so that 1011 stays in the table
    // without being owned.
    for (int id = 1001; id <= 1010; ++id) h.deliver(login_replies::cardOwned(kSoldier, id, 1, 1));
    // The tip is joined from these pieces: "Ask for: ", then for Common "40", "[", "plain]" and a
    // space, then the same for Rare with "blue".
    auto& texts = h.host().texts().texts;
    texts[50415] = "Ask for: ";
    texts[51200] = "[";
    texts[55045] = "%s]";
    texts[55036] = "plain";
    texts[55037] = "blue";
    texts[55102] = "Ask for %s?";  // a Common card
    texts[1001] = "Archer";
    server_sends::sendBaseData(h, [](Msg_Resp_PlayerDataBase& data) { data.UserID = kMe; });
  }
  void open() { GuildSendCard_getModule().show(true); }
  // The page counts from 0 but the button from 1, so the ninth card is button(1, 1).
  std::string button(int page, int k) {
    return "panelBG.cardPageView.cell[" + std::to_string(page) + "].cardButton_" +
           std::to_string(k);
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) {
    return h.widget(kLayout, path);
  }

  // As a member it is built before the constructor body runs, which already loads tables and
  // delivers replies through it.
  Harness h{server_sends::playerFromServer()};
};

TEST_F(GuildSendCardTest, OwnedCommonAndRareCardsEightToAPage) {
  open();
  std::vector<int> listed;
  for (const auto& entry : GuildSendCard_getModule().cardData) listed.push_back(entry.cardId);
  // 1010 drops out for its quality and 1011 because it was never delivered as owned. The other
  // nine fill one page of eight and leave one card for a second.
  EXPECT_EQ(listed, (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}));
  EXPECT_EQ(widget("panelBG.cardPageView")->getCellNums(), 2);
  EXPECT_EQ(widget("panelBG.panelDown.labelTips")->getText(), "Ask for: 40[plain] 4[blue] ");
  EXPECT_FALSE(widget("panelBG.btnReturn")->isVisible());
  EXPECT_TRUE(widget("panelBG.btnNext")->isVisible());
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(widget(button(0, k))->getTag(), k);

  h.tap(kLayout, "panelBG.btnNext");
  EXPECT_TRUE(widget(button(1, 1))->isVisible());
  // Tags run on across the pages instead of starting again at 1: eight cards on the first page
  // make this one 9.
  EXPECT_EQ(widget(button(1, 1))->getTag(), 9);
  for (int k = 2; k <= 8; ++k) EXPECT_FALSE(widget(button(1, k))->isVisible()) << k;
  EXPECT_TRUE(widget("panelBG.btnReturn")->isVisible());
  EXPECT_FALSE(widget("panelBG.btnNext")->isVisible());

  h.tap(kLayout, "panelBG.btnReturn");
  EXPECT_FALSE(widget("panelBG.btnReturn")->isVisible());
  EXPECT_TRUE(widget(button(0, 8))->isVisible());
}

TEST_F(GuildSendCardTest, NoCardToAskForLeavesNoPagesButTheTips) {
  // Every card no longer held.
  for (int id = 1001; id <= 1010; ++id) h.deliver(login_replies::cardOwned(kSoldier, id, 0, 0));
  open();
  EXPECT_TRUE(GuildSendCard_getModule().cardData.empty());
  EXPECT_EQ(widget("panelBG.cardPageView")->getCellNums(), 0);
  // The tip depends on the arena record and not on the list, so it stays the same when there is
  // nothing to ask for.
  EXPECT_EQ(widget("panelBG.panelDown.labelTips")->getText(), "Ask for: 40[plain] 4[blue] ");
  EXPECT_FALSE(widget("panelBG.btnNext")->isVisible());
}

TEST_F(GuildSendCardTest, TheProgressShowsWhetherTheNextLevelIsReached) {
  struct Case {
    int card, held;
    float percent;
    std::string count;
    bool canLevelUp;  // effects and the full bar instead of the arrow
  };
  // The percentage is not capped at 100: 12 held of 10 needed gives 120. Enough copies do not
  // suffice for the level-up look either, as the third case shows.
  const Case cases[] = {
      {1001, 5, 50, "5/10", false},
      {1002, 12, 120, "12/10", true},
      {1003, 12, 120, "12/10", false},  // at its last level
  };
  // Delivered before opening, over the single copies from the constructor. 1003 goes to level 2,
  // the last one with a row in soldierLvl, where it needs 10 copies.
  for (const Case& c : cases)
    h.deliver(login_replies::cardOwned(kSoldier, c.card, c.card == 1003 ? 2 : 1, c.held));
  open();
  for (const Case& c : cases) {
    // The list is in id order, so card 1002 sits on button 2 of the first page.
    const std::string progress = button(0, c.card - 1000) + ".panelProgress";
    EXPECT_FLOAT_EQ(widget(progress + ".progressLV")->getPercent(), c.percent) << c.card;
    EXPECT_EQ(widget(progress + ".labelNum")->getText(), c.count) << c.card;
    EXPECT_EQ(widget(progress + ".iconUP")->isVisible(), !c.canLevelUp) << c.card;
    EXPECT_EQ(widget(progress + ".upgradeEffect")->isVisible(), c.canLevelUp) << c.card;
    EXPECT_EQ(widget(progress + ".upgradeProgressEffect")->isVisible(), c.canLevelUp) << c.card;
    EXPECT_EQ(widget(progress + ".progressLV")->getTexture(),
              c.canLevelUp ? "common/cardProgress_full.png" : "common/cardProgress.png")
        << c.card;
  }
}

TEST_F(GuildSendCardTest, ACardIsAskedForOnlyOnConfirmation) {
  open();
  h.tap(kLayout, button(0, 1));
  EXPECT_TRUE(h.shown("ConfirmPanel"));
  EXPECT_EQ(h.widget("ConfirmPanel", "buildingText")->getText(), "Ask for Archer?");
  h.tap("ConfirmPanel", "cancelButton");
  // The check comes before the second tap, so a request sent by the first tap or by the cancel
  // button would show here.
  EXPECT_TRUE(sentRequests<Msg_Request_GuildGivingAid>(h.net()).empty());

  h.tap(kLayout, button(0, 1));
  h.tap("ConfirmPanel", "confirmButton");
  const auto sent = sentRequests<Msg_Request_GuildGivingAid>(h.net());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.DestUserID, kMe);
  EXPECT_EQ(sent[0].request.CardType, kSoldier);
  EXPECT_EQ(sent[0].request.CardBaseID, 1001);
  // The full Common allowance of the arena record is asked for, as 1001 is Common; the single copy
  // held plays no part.
  EXPECT_EQ(sent[0].request.CardNum, 40);
}

TEST_F(GuildSendCardTest, TheCloseButtonHidesThePopup) {
  open();
  h.tap(kLayout, "panelBG.btnClose");
  EXPECT_FALSE(h.shown(kLayout));
}

}  // namespace
