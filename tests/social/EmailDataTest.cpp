/*
 * Checks the mailbox model by feeding it server answers and reading back its list, its cached mail
 * texts, the requests it sent and the toasts or popup it raised. A list answer replaces the list,
 * opening a mail fetches its full text once, and a successful take removes the mail from both the
 * list and the cache. Deleting acts on the list at once, while taking waits for the server's
 * answer. Whether a take ends in a toast or in the reward popup depends on whether a take-all is
 * still running.
 */
#include <gtest/gtest.h>

#include "MailClient.h"
#include "src/Enum.h"
#include "src/UI/EmailInfoPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/RewardShowPanel.h"

namespace {
using Reward = RewardShowPanel::Reward;
}

TEST(EmailData, FirstUseBindsTheThreeMailAnswers) {
  MailClient m;
  for (int id : {_MSG_RESP_MAIL_LIST, _MSG_RESP_MAIL_DB, _MSG_RESP_MAIL_RECEIVE}) {
    ASSERT_NE(m.h.net().binding(id), nullptr) << id;
    EXPECT_EQ(m.h.net().binding(id)->name, "EmailData_NetCallback_Raw") << id;
  }
}

TEST(EmailData, ListAnswerFillsTheMailboxAndTheBadges) {
  MailClient m;
  m.h.host().buildingArmatures().place(BuildingType::mailBox, 300, 200);
  EXPECT_FALSE(m.mailbox().getHasRequestMailsInfo());
  m.mailbox().requestMailsList();
  EXPECT_EQ(m.sent<Msg_Request_Mail_List>().size(), 1u);
  // An attachment text holds comma-separated items of type, id and count, so "6:2001:3" is three
  // of id 2001 of type 6. Mails 1 and 3 count as new and mail 2 is read, hence the badge of 2.
  m.list({mail(1, "1:0:500,6:2001:3"), mail(2, "", EmailFlagType::Read), mail(3, "", EmailFlagType::New, 0)});
  EXPECT_TRUE(m.mailbox().getHasRequestMailsInfo());
  EXPECT_EQ(m.listedIndices(), (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(m.mailbox().getNewMailNum(), 2);
  EXPECT_EQ(m.mailbox().getMailInfoForList(1)->Data,
            (std::vector<ResourceCost>{{1, 0, 500}, {6, 2001, 3}}));
  EXPECT_TRUE(m.mailbox().getMailInfoForList(2)->Data.empty());
  // The lookup is by position, counted from 1; a position past the end gives null.
  EXPECT_EQ(m.mailbox().getMailInfoForList(4), nullptr);
  EXPECT_EQ(MainMenu_getModule().mailBadge(), 2);
  EXPECT_TRUE(MainMenu_getModule().mailBubbleShown());
  // The next list says it all again.
  m.list({mail(2, "", EmailFlagType::Read)});
  EXPECT_EQ(m.listedIndices(), std::vector<uint32_t>{2});
  EXPECT_EQ(MainMenu_getModule().mailBadge(), 0);
  EXPECT_FALSE(MainMenu_getModule().mailBubbleShown());
}

TEST(EmailData, HostileOrShortListsAreBounded) {
  MailClient m;
  m.list({mail(1, "")});
  // A count past the table: only the table's mails are read.
  std::vector<ListedMail> many;
  for (uint32_t i = 1; i <= uint32_t(MAX_MAIL_NUM); ++i) many.push_back(mail(i, ""));
  // The count claims 255 mails, but reading must stop at the MAX_MAIL_NUM entries the table can
  // hold.
  m.answer(Msg_Resp_Mail_List{.Len = 255, .BaseDBs = many});
  EXPECT_EQ(m.mailbox().getMailNums(), MAX_MAIL_NUM);
  // A list cut short changes nothing.
  m.answerShort(Msg_Resp_Mail_List{.Len = 1, .BaseDBs = {mail(7, "")}});
  EXPECT_EQ(m.mailbox().getMailNums(), MAX_MAIL_NUM);
  EXPECT_TRUE(m.h.logged("short Msg_Resp_Mail_List"));
  // Attachment texts that do not parse give no items.
  m.list({mail(1, "gold,1:x:5,2:0,-,1:0:99999999999")});
  EXPECT_TRUE(m.mailbox().getMailInfoForList(1)->Data.empty());
}

TEST(EmailData, OpeningAMailReadsItAndItsAttachmentsAreClaimedOnce) {
  MailClient m;
  const ListedMail gift = mail(4, "1:0:500");
  m.list({gift});
  bool arrived = false;
  // False means the text is not cached yet: a request goes out and the callback runs when the
  // answer arrives. Once the text is cached the call returns true and sends nothing.
  EXPECT_FALSE(m.mailbox().isGetEmailInfo(4, [&](bool, uint32_t index) { arrived = index == 4; }));
  ASSERT_EQ(m.sent<Msg_Request_Mail_DB>().size(), 1u);
  EXPECT_EQ(m.sent<Msg_Request_Mail_DB>()[0].MailIdx, 4u);
  m.full(gift, "Happy new year");
  EXPECT_TRUE(arrived);
  // Position 1 and mail index 4 are the same mail here: getMailInfoForList goes by position,
  // getMailInfo by the server's index.
  EXPECT_EQ(m.mailbox().getMailInfoForList(1)->Flag, EmailFlagType::Read);
  EXPECT_EQ(m.mailbox().getMailInfo(4)->Content, "Happy new year");
  EXPECT_TRUE(m.mailbox().isGetEmailInfo(4, nullptr));
  EXPECT_EQ(m.sent<Msg_Request_Mail_DB>().size(), 1u);

  m.mailbox().requestMailsReceive(4);
  EXPECT_EQ(m.takeRequests(), std::vector<uint32_t>{4});
  m.taken(4);
  RewardShowPanel& popup = RewardShowPanel_getModule();
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.rewardDataTable, (std::vector<Reward>{{.type = 1, .id = 0, .count = 500}}));
  EXPECT_TRUE(m.listedIndices().empty());
  EXPECT_EQ(m.mailbox().getMailInfo(4), nullptr);
  // The same answer again finds nothing to give.
  popup.show(false);
  m.taken(4);
  EXPECT_FALSE(popup.isVisible());
  // Listed again by the server, the mail is fetched again when opened.
  m.list({gift});
  // Taking the mail dropped its cached text, so opening it again needs a second request.
  EXPECT_FALSE(m.mailbox().isGetEmailInfo(4, nullptr));
  EXPECT_EQ(m.sent<Msg_Request_Mail_DB>().size(), 2u);
}

TEST(EmailData, TakingAMailAlreadyTakenOrRefusedKeepsIt) {
  MailClient m;
  const ListedMail done = mail(5, "1:0:500", EmailFlagType::Receive);
  m.list({done, mail(6, "2:0:100")});
  m.full(done, "");
  // The Receive flag marks a mail as already taken, so the model answers with a toast and sends no
  // request.
  m.mailbox().requestMailsReceive(5);
  EXPECT_EQ(m.toastTexts(), std::vector<std::string>{"#50339"});
  EXPECT_TRUE(m.takeRequests().empty());
  m.mailbox().requestMailsReceive(6);
  // The second argument is the result code: anything the server refuses, here 2, gives the same
  // toast and leaves the mail listed.
  m.taken(6, 2);
  EXPECT_EQ(m.toastTexts().back(), "#50339");
  EXPECT_EQ(m.listedIndices(), (std::vector<uint32_t>{5, 6}));
  EXPECT_FALSE(RewardShowPanel_getModule().isVisible());
}

TEST(EmailData, TakeAllToastsEachMailUntilASingleTakeEndsIt) {
  MailClient m;
  m.list({mail(1, "1:0:10"), mail(2, ""), mail(3, "2:0:20"), mail(4, "9:0:30", EmailFlagType::Receive),
          mail(5, "3:0:40")});
  m.mailbox().receiveAllMail();
  // Mail 2 has no attachments and mail 4 is already taken, so neither is requested.
  EXPECT_EQ(m.takeRequests(), (std::vector<uint32_t>{1, 3, 5}));
  m.taken(1);
  EXPECT_EQ(m.toastTexts(), std::vector<std::string>{"#50341"});
  EXPECT_FALSE(RewardShowPanel_getModule().isVisible());
  // A single take while answers are outstanding: the remaining successes show the popup.
  m.mailbox().requestMailsReceive(3);
  m.taken(3);
  EXPECT_EQ(m.toastTexts().size(), 1u);
  EXPECT_TRUE(RewardShowPanel_getModule().isVisible());
  EXPECT_EQ(RewardShowPanel_getModule().rewardDataTable, (std::vector<Reward>{{.type = 2, .id = 0, .count = 20}}));
  m.taken(5);
  EXPECT_EQ(RewardShowPanel_getModule().rewardDataTable, (std::vector<Reward>{{.type = 3, .id = 0, .count = 40}}));
  EXPECT_EQ(m.listedIndices(), (std::vector<uint32_t>{2, 4}));
}

TEST(EmailData, TakeAllOfThreeToastsThreeTimes) {
  MailClient m;
  m.list({mail(1, "1:0:10"), mail(2, "1:0:20"), mail(3, "1:0:30")});
  m.mailbox().receiveAllMail();
  // The third answer must still toast: the take-all may not be treated as finished before its last
  // answer has been handled.
  for (uint32_t index : {1u, 2u, 3u}) m.taken(index);
  EXPECT_EQ(m.toastTexts(), (std::vector<std::string>{"#50341", "#50341", "#50341"}));
  EXPECT_FALSE(RewardShowPanel_getModule().isVisible());
  EXPECT_TRUE(m.listedIndices().empty());
  // Nothing left to take.
  m.mailbox().receiveAllMail();
  EXPECT_EQ(m.toastTexts().back(), "#50340");
  // The count covers the whole test, so it still being 3 shows that the second take-all sent
  // nothing.
  EXPECT_EQ(m.takeRequests().size(), 3u);
}

TEST(EmailData, DeletingKeepsTheOthersInOrder) {
  MailClient m;
  const ListedMail second = mail(2, "");
  m.list({mail(1, ""), second, mail(3, "")});
  m.full(second, "text");
  // The mail leaves the list without waiting for an answer, and the request carries the server's
  // index, not the position.
  m.mailbox().deleteMail(2);
  EXPECT_EQ(m.listedIndices(), (std::vector<uint32_t>{1, 3}));
  ASSERT_EQ(m.sent<Msg_Request_Mail_Del>().size(), 1u);
  EXPECT_EQ(m.sent<Msg_Request_Mail_Del>()[0].Index, 2u);
  EXPECT_NE(m.mailbox().getMailInfo(2), nullptr);  // no answer: the text stays cached
  // One request is sent for each mail still listed, in list order: 1, then 3, after the earlier
  // one for 2.
  m.mailbox().deleteAllMail();
  EXPECT_TRUE(m.listedIndices().empty());
  const auto deletes = m.sent<Msg_Request_Mail_Del>();
  ASSERT_EQ(deletes.size(), 3u);
  EXPECT_EQ(deletes[1].Index, 1u);
  EXPECT_EQ(deletes[2].Index, 3u);
}

TEST(EmailData, TakingOneCachedMailKeepsTheOthersText) {
  MailClient m;
  const ListedMail one = mail(1, "1:0:10"), two = mail(2, "1:0:20");
  m.list({one, two});
  m.full(one, "first");
  m.full(two, "second");
  m.mailbox().requestMailsReceive(1);
  m.taken(1);
  // The cache entry is removed by mail index, so the text of mail 2 must survive the removal of
  // its neighbour.
  EXPECT_EQ(m.mailbox().getMailInfo(1), nullptr);
  ASSERT_NE(m.mailbox().getMailInfo(2), nullptr);
  EXPECT_EQ(m.mailbox().getMailInfo(2)->Content, "second");
}
