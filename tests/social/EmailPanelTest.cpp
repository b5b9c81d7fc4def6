/*
 * Checks the mail list screen and the reading screen by pressing their widgets and comparing what
 * they show with the mails delivered. Each test opens the list over a given set of mails and a
 * fixed server clock. Pressing a row asks the server for the mail's text, and the reading screen
 * opens when that answer arrives. Takes and deletes pass through the mailbox model, whose changes
 * then show in the rows, the badge and the popups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MailClient.h"
#include "host/headless/HeadlessTimeText.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/EmailInfoPanel.h"
#include "src/UI/EmailPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/RewardShowPanel.h"
#include "support/StaticTables.h"
#include "src/UI/SoldierInfoPanel.h"
#include "support/WireTimes.h"

namespace {

constexpr const char* kList = "panelEmail.emailListView";
constexpr const char* kRewards = "panelInfo.panelEmailInfo.rewardListView";
// The server clock in seconds. Ages on screen are this minus the sending time, so a fixed value
// makes them predictable.
constexpr int64_t kNow = 50000;

// The mail list opened from the home screen over the mails given.
struct MailScreens : MailClient {
  explicit MailScreens(const std::vector<ListedMail>& mails, int64_t now = kNow) {
    // The clock and the list are set before the screen opens, so the first painting of the rows
    // already uses them.
    h.host().player().serverTime = now;
    list(mails);
    EmailPanel_getModule().show(true);
  }
  // Everything in a row hangs under its emailInfoBtn, which is also the row's own button. Indices
  // here count cells from 0, unlike the model's list positions, which start at 1.
  std::shared_ptr<HeadlessWidget> row(int index, const std::string& path) {
    return cell("EmailPanel", kList, index)->child("emailInfoBtn")->child(path);
  }
  bool pressRow(int index, const std::string& path) {
    // An empty path presses the row itself, which opens the mail.
    return pressInCell("EmailPanel", kList, index, path.empty() ? "emailInfoBtn" : "emailInfoBtn." + path);
  }
  std::shared_ptr<HeadlessWidget> info(const std::string& path) {
    return widget("EmailInfoPanel", "panelInfo." + path);
  }
  // The panel may not exist before its first opening, so the pointer is tested before its
  // visibility.
  bool readingShown() { return h.panel("EmailInfoPanel") && h.panel("EmailInfoPanel")->isVisible(); }
};

// The mail is taken by value, so the caller's copy keeps its own time.
ListedMail sentAgo(ListedMail m, int64_t seconds) {
  m.Time = kNow - seconds;
  return m;
}

}  // namespace

TEST(EmailPanel, RowsShowSenderTitleAttachmentsAgeAndNewMark) {
  // The second mail was sent 125 seconds ago, which shows as 2 minutes with the other 5 seconds
  // dropped; 59 seconds is still below the switch to minutes. Its sender id of 0 makes it a system
  // mail.
  MailScreens s({sentAgo(mail(1, "1:0:5", EmailFlagType::New), 59),
                 sentAgo(mail(2, "", EmailFlagType::Read, 0), 125)});
  struct Row {
    bool system;
    std::string sender;
    bool withItems;
    std::string age;
    bool isNew;
  };
  const std::vector<Row> rows = {{false, "Sender1", true, "59 s ago", true},
                                 {true, "#50337", false, "2 min ago", false}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Row& r = rows[size_t(i)];
    // A row has two name widgets and shows one: nameLabel for a player's name, nameBMFont with a
    // fixed text for the system.
    EXPECT_EQ(s.row(i, "nameLabel")->isVisible(), !r.system);
    EXPECT_EQ(s.row(i, "nameBMFont")->isVisible(), r.system);
    EXPECT_EQ(s.row(i, r.system ? "nameBMFont" : "nameLabel")->getText(), r.sender);
    EXPECT_EQ(s.row(i, "labelTitle")->getText(), "Title " + std::to_string(i + 1));
    EXPECT_EQ(s.row(i, "btnItem")->isVisible(), r.withItems);
    // A mail with attachments offers the take button, one without offers the delete button, so the
    // two never show together.
    EXPECT_EQ(s.row(i, "btnRecive")->isVisible(), r.withItems);
    EXPECT_EQ(s.row(i, "btnDelete")->isVisible(), !r.withItems);
    EXPECT_EQ(s.row(i, "labelTime")->getText(), r.age);
    EXPECT_EQ(s.row(i, "stateBG")->isVisible(), r.isNew);
    EXPECT_FALSE(s.cell("EmailPanel", kList, i)->child("emailInfoBtn")->btnBounced());
  }
  EXPECT_EQ(s.row(0, "stateBG")->child("stateBMFont")->getText(), "#50336");
  EXPECT_TRUE(s.widget("EmailPanel", "panelEmail.panelTab.btnTabEmail.iconChoose")->isVisible());
  EXPECT_EQ(MainMenu_getModule().mailBadge(), 1);
}

// A mail whose sending time, or the server clock, stands at an end of the wire's range.
TEST(EmailPanel, TheAgeHoldsAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    ListedMail sent = mail(1, "", EmailFlagType::Read, 0);
    sent.Time = c.time;
    MailScreens s({sent}, c.now);
    // From one minute up the row shows whole minutes, and the integer division drops the rest: 125
    // / 60 * 60 gives 120.
    const int64_t shown = c.shownAge < 60 ? c.shownAge : c.shownAge / 60 * 60;
    EXPECT_EQ(s.row(0, "labelTime")->getText(), elapsedTimeText(shown) + " ago") << c.now << " " << c.time;
  }
}

TEST(EmailPanel, EmptyMailboxHidesTheListAndTheBadge) {
  MailScreens s({mail(1, "")});
  EXPECT_TRUE(s.widget("EmailPanel", kList)->isVisible());
  // The list arrives while the screen is open, so the screen has to react to the new data without
  // being reopened.
  s.list({});
  EXPECT_FALSE(s.widget("EmailPanel", kList)->isVisible());
  EXPECT_EQ(MainMenu_getModule().mailBadge(), 0);
}

TEST(EmailPanel, DeletingAsksOnlyWhileAttachmentsAreUntaken) {
  MailScreens s({mail(1, "1:0:5"), mail(2, "")});
  // The press fails because the delete button of this row is hidden.
  EXPECT_FALSE(s.pressRow(0, "btnDelete"));  // a mail with attachments offers no delete
  ASSERT_TRUE(s.pressRow(1, "btnDelete"));
  // A mail without attachments goes at once, with no question. Mail 1 still holds untaken items,
  // so the delete-all below has to ask first.
  EXPECT_EQ(s.listedIndices(), std::vector<uint32_t>{1});
  EXPECT_EQ(s.sent<Msg_Request_Mail_Del>().size(), 1u);

  ASSERT_TRUE(s.press("EmailPanel", "panelEmail.allDeleteBtn"));
  EXPECT_EQ(s.widget("ConfirmPanel", "buildingText")->getText(), "#51107");
  ASSERT_TRUE(s.press("ConfirmPanel", "cancelButton"));
  EXPECT_EQ(s.listedIndices(), std::vector<uint32_t>{1});
  ASSERT_TRUE(s.press("EmailPanel", "panelEmail.allDeleteBtn"));
  ASSERT_TRUE(s.press("ConfirmPanel", "confirmButton"));
  EXPECT_TRUE(s.listedIndices().empty());
  EXPECT_FALSE(s.widget("EmailPanel", kList)->isVisible());
  // One request came from the row's delete and one from the confirmed delete-all; the cancelled
  // attempt sent none.
  EXPECT_EQ(s.sent<Msg_Request_Mail_Del>().size(), 2u);
}

TEST(EmailPanel, TakeAllFromTheList) {
  MailScreens s({mail(1, "1:0:5"), mail(2, ""), mail(3, "2:0:7")});
  ASSERT_TRUE(s.press("EmailPanel", "panelEmail.allReceiveBtn"));
  EXPECT_EQ(s.takeRequests(), (std::vector<uint32_t>{1, 3}));
  // The answers may come in another order than the requests: mail 3 is answered while mail 1 is
  // still outstanding, and the two remaining rows are mails 1 and 2.
  s.taken(3);
  EXPECT_EQ(s.toastTexts(), std::vector<std::string>{"#50341"});
  EXPECT_EQ(s.widget("EmailPanel", kList)->getCellNums(), 2);
}

TEST(EmailInfoPanel, AMailOpensWhenItsTextArrivesAndATakeClosesIt) {
  const ListedMail gift = mail(8, "1:0:500,2:0:30", EmailFlagType::New);
  MailScreens s({gift});
  ASSERT_TRUE(s.pressRow(0, ""));
  ASSERT_EQ(s.sent<Msg_Request_Mail_DB>().size(), 1u);
  // Pressing the row only sends the request. Until the text arrives the reading screen stays
  // closed and the new mark stays on.
  EXPECT_FALSE(s.readingShown());
  EXPECT_TRUE(s.row(0, "stateBG")->isVisible());
  s.full(gift, "Enjoy");
  EXPECT_TRUE(s.readingShown());
  EXPECT_FALSE(s.row(0, "stateBG")->isVisible());  // read at the same moment
  EXPECT_EQ(s.info("labelTitle")->getText(), "Sender8");
  EXPECT_EQ(s.info("panelEmailInfo.labelEmailTitle")->getText(), "Title 8");
  EXPECT_EQ(s.info("panelEmailInfo.labelEmailInfo")->getText(), "Enjoy");
  EXPECT_EQ(s.widget("EmailInfoPanel", kRewards)->getCellNums(), 2);
  EXPECT_EQ(s.cell("EmailInfoPanel", kRewards, 1)->child("cardButton")->child("cardNum")->getText(), "+30");

  // A refused take keeps the mail open.
  ASSERT_TRUE(s.press("EmailInfoPanel", "panelInfo.panelEmailInfo.btnGet"));
  // A result code other than 0 is a refusal. The button must keep working after it, so the second
  // press sends a second request for the same mail.
  s.taken(8, 1);
  EXPECT_TRUE(s.readingShown());
  ASSERT_TRUE(s.press("EmailInfoPanel", "panelInfo.panelEmailInfo.btnGet"));
  EXPECT_EQ(s.takeRequests(), (std::vector<uint32_t>{8, 8}));
  s.taken(8);
  EXPECT_FALSE(s.readingShown());
  EXPECT_TRUE(RewardShowPanel_getModule().isVisible());
  // The mail taken was the only one, so the list behind the reading screen is empty and hides.
  EXPECT_FALSE(s.widget("EmailPanel", kList)->isVisible());
}

TEST(EmailInfoPanel, MailTextIsShownAsItStands) {
  struct Case {
    int64_t sender;
    std::string name, title, content, shownSender;
  };
  // The first mail comes from a player and carries format specifiers, tags and placeholders that
  // would change or vanish if the text were formatted or parsed. The second has sender id 0, so
  // the fixed system name replaces "Admin".
  for (const Case& c : {Case{900, "%s<b>", "%n %d", "<color=#FF0000>50%</color>\n[b]%s[/b]{0}", "%s<b>"},
                        Case{0, "Admin", "News", "Plain", "#50337"}}) {
    SCOPED_TRACE(c.content);
    ListedMail m = mail(3, "", EmailFlagType::Read, c.sender);
    m.SrcName = c.name;
    m.Title = c.title;
    MailScreens s({m});
    ASSERT_TRUE(s.pressRow(0, ""));
    s.full(m, c.content);
    EXPECT_EQ(s.info("labelTitle")->getText(), c.shownSender);
    EXPECT_EQ(s.info("panelEmailInfo.labelEmailTitle")->getText(), c.title);
    EXPECT_EQ(s.info("panelEmailInfo.labelEmailInfo")->getText(), c.content);
    EXPECT_FALSE(s.info("panelEmailInfo.labelEmailInfo")->outline());
    // Without attachments there is nothing to take.
    EXPECT_FALSE(s.info("panelEmailInfo.btnGet")->isVisible());
    // A system mail's row uses the other name widget, so nameLabel is checked for the player's
    // mail alone.
    if (c.sender != 0) {
      EXPECT_EQ(s.row(0, "nameLabel")->getText(), c.name);
    }
  }
}

TEST(EmailInfoPanel, ACardRewardOpensItsDetailOtherRewardsDoNothing) {
  // Type 4 with id 101 is a soldier card, type 1 is gold. The cells follow this order, so the card
  // is cell 0 and the gold cell 1.
  const ListedMail cards = mail(9, "4:101:1,1:0:500", EmailFlagType::Read);
  MailScreens s({cards});
  // A soldier table with a single row is enough. Its columns feed the checks below: quality 3
  // picks the frame cardQuality_3, and nameId 701 leads to the text "Archer". Both must be in
  // place before the mail opens and its rewards are painted.
  setTable(s.h, "soldier", "id\tisCard\tQuality\ticon\tnameId\n101\t1\t3\tsoldier101.png\t701\n");
  s.h.host().texts().texts[701] = "Archer";
  ASSERT_TRUE(s.pressRow(0, "btnItem"));
  s.full(cards, "");
  // The card painter draws each attachment: a card with its picture, quality frame and name, any
  // other reward with its icon and the plain frame; both with their count.
  struct Face {
    int cell;
    std::string icon, frame, name, count;
  };
  for (const Face& f : {Face{0, "soldier101.png", "icon/cardquality/cardQuality_3.png", "Archer", "+1"},
                        Face{1, CardInfoRefresh_getModule().getItemIcon(ItemType::gold, 0, "_reward", 500),
                             "icon/cardquality/cardQuality_10.png", s.h.host().texts().getContent(16001), "+500"}}) {
    const auto button = s.cell("EmailInfoPanel", kRewards, f.cell)->child("cardButton");
    EXPECT_EQ(button->child("iconCard")->getTexture(), f.icon) << f.cell;
    EXPECT_EQ(button->child("frameBtnBG")->getTexture(), f.frame) << f.cell;
    EXPECT_EQ(button->child("cardNum")->getText(), f.count) << f.cell;
    EXPECT_EQ(button->child("labelCardName")->getText(), f.name) << f.cell;
  }
  // A card's picture lies under its frame; gold's frame lies under its icon.
  struct Layering {
    int cell, iconZ, frameZ;
  };
  // The higher z order is drawn on top, so -1 covers -2.
  for (const Layering& l : {Layering{0, -2, -1}, Layering{1, -1, -2}}) {
    const auto button = s.cell("EmailInfoPanel", kRewards, l.cell)->child("cardButton");
    EXPECT_EQ(button->child("iconCard")->getLocalZOrder(), l.iconZ) << l.cell;
    EXPECT_EQ(button->child("frameBtnBG")->getLocalZOrder(), l.frameZ) << l.cell;
  }
  SoldierInfoPanel& detail = SoldierInfoPanel_getModule();
  // Gold is pressed first, while the detail screen is still unused. After the soldier press a card
  // would be set, and the check for no card could not hold.
  ASSERT_TRUE(s.pressInCell("EmailInfoPanel", kRewards, 1, "cardButton"));  // gold
  EXPECT_FALSE(detail.shownCard().has_value());
  EXPECT_NE(detail.currentState(), stateVideoInfo);
  ASSERT_TRUE(s.pressInCell("EmailInfoPanel", kRewards, 0, "cardButton"));  // a soldier
  ASSERT_TRUE(detail.shownCard().has_value());
  EXPECT_EQ(detail.shownCard()->cardType, E_CardType_Soldier);
  EXPECT_EQ(detail.shownCard()->cardId, 101);
  EXPECT_EQ(detail.currentState(), stateVideoInfo);
  EXPECT_EQ(detail.fixedLevel(), 1);
}
