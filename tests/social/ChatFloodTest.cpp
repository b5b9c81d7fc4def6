#include <gtest/gtest.h>

#include <string>

#include "src/UI/ChatRunPanel.h"
#include "social/ChatFixture.h"

namespace {

// A server that floods the client with chat: whatever arrives, the client keeps a bounded
// amount, shows the newest and still answers the player.
class ChatFloodTest : public ChatFixture {
 protected:
  static constexpr const char* kPartners = "panelPrivacy.nameListView";

  ChatFloodTest() {
    chat();
    h.host().game().gameStates.push_back(GameStateType::MainDisplay);
  }
  void notice(const std::string& content) { deliver(Msg_Resp_SendNotice{.Content = content}); }
  int paintedPartnerCells() {
    auto list = widget(kPartners);
    int painted = 0;
    for (int i = 0; i < list->getCellNums(); ++i) painted += list->getCell(i) ? 1 : 0;
    return painted;
  }
  // The player still reaches the chat: he opens it, types on the world tab and sends.
  void expectPlayerCanSend() {
    screen().show(true);
    h.frame();
    tap("panelTab.btnTabWorld");
    ASSERT_TRUE(h.type("ChatPanel", "PanelChat.panelTalkWorld.frameTextBG.textField", "still here"));
    tap("panelTalkWorld.btnSendInfo");
    const auto requests = sent<Msg_Request_Chat>();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().Chat, "still here");
  }
};

TEST_F(ChatFloodTest, PrivateLinesFromThousandsOfStrangersKeepTheNewestPartners) {
  constexpr int kSenders = 2000;
  for (int i = 1; i <= kSenders; ++i) lineFrom(E_ChatType_Private, 5000 + i, "s" + std::to_string(i), "hi");

  ASSERT_EQ(chat().getPrivacyPlayerNum(), ChatManager::kPartnerLimit);
  EXPECT_GE(ChatManager::kPartnerLimit, MAX_FRIEND_NUM);
  EXPECT_EQ(chat().privacyChatInfos.size(), static_cast<size_t>(ChatManager::kPartnerLimit));
  EXPECT_LE(chat().privacyChatTipNum.size(), static_cast<size_t>(ChatManager::kPartnerLimit) + 1);
  // The first stranger became the one the private view shows and stays; the others are the newest.
  EXPECT_EQ(chat().getCurPrivacyPlayerUserId(), 5001);
  EXPECT_EQ(chat().getPrivacyPlayerInfo(1)->UserId, 5001);
  EXPECT_EQ(chat().getPrivacyPlayerInfo(2)->UserId, 5000 + kSenders - ChatManager::kPartnerLimit + 2);
  EXPECT_EQ(chat().getPrivacyPlayerInfo(ChatManager::kPartnerLimit)->Name, "s" + std::to_string(kSenders));
  EXPECT_EQ(chat().getPrivacyAllTipNum(), ChatManager::kPartnerLimit);
  // Only the partner cells in view are painted.
  EXPECT_LE(paintedPartnerCells(), 11);

  expectPlayerCanSend();
  tap("panelTab.btnTabPrivacy");
  ASSERT_TRUE(h.scroll("ChatPanel", std::string("PanelChat.") + kPartners, ChatManager::kPartnerLimit - 1));
  tap(std::string(kPartners) + ".cell[" + std::to_string(ChatManager::kPartnerLimit - 1) + "].btnName");
  EXPECT_EQ(chat().getCurPrivacyPlayerUserId(), 5000 + kSenders);
  EXPECT_EQ(shownLines(E_ChatType_Private), std::vector<std::string>{"hi"});
}

TEST_F(ChatFloodTest, AnActivePartnerOutlastsIdleOnes) {
  for (int i = 1; i <= ChatManager::kPartnerLimit; ++i) lineFrom(E_ChatType_Private, 5000 + i, "s", "hi");
  lineFrom(E_ChatType_Private, 5002, "s", "again");  // the second partner speaks again
  lineFrom(E_ChatType_Private, 9000, "new", "hello");

  EXPECT_TRUE(chat().getPlayerIdxByUserId(5002));
  EXPECT_FALSE(chat().getPlayerIdxByUserId(5003));  // idle the longest but the current one
  EXPECT_EQ(chat().getPrivacyChatInfos(5003), nullptr);
  EXPECT_EQ(chat().getPrivacyChatTipNumByUserId(5003), 0);
  EXPECT_EQ(chat().getPrivacyPlayerInfo(ChatManager::kPartnerLimit)->UserId, 9000);
  // A dropped stranger who writes again comes back as a new partner.
  lineFrom(E_ChatType_Private, 5003, "s", "back");
  ASSERT_TRUE(chat().getPrivacyChatInfos(5003));
  EXPECT_EQ(chat().getPrivacyChatInfos(5003)->size(), 1u);
}

TEST_F(ChatFloodTest, SixtyThousandMixedLinesKeepBoundedListsAndShowTheNewest) {
  joinGuild();
  constexpr int kLines = 60000;
  std::string lastOf[4];
  for (int i = 0; i < kLines; ++i) {
    const std::string line = "line " + std::to_string(i);
    switch (i % 4) {
      case 0:
        lineFrom(E_ChatType_World, 7, "w", line);
        lastOf[0] = line;
        break;
      case 1:
        lineFrom(E_ChatType_Gulid, 8, "g", line);
        lastOf[1] = line;
        break;
      case 2:
        lineFrom(E_ChatType_Private, 100000 + i, "p", line);
        break;
      default:
        notice(line);
        lastOf[3] = line;
        break;
    }
  }
  h.frame();

  const size_t limit = ChatManager::kChatLimit;
  EXPECT_EQ(chat().worldChatInfos.size(), limit);
  EXPECT_EQ(chat().guildChatInfos.size(), limit);
  EXPECT_EQ(chat().NoticeChatInfos.size(), limit);
  EXPECT_EQ(chat().getPrivacyPlayerNum(), ChatManager::kPartnerLimit);
  for (int tab : {E_ChatType_World, E_ChatType_Gulid, E_ChatType_Notice}) {
    EXPECT_EQ(screen().cells(tab).size(), limit) << tab;
  }
  EXPECT_EQ(widget("worldScrollView")->childCount(), limit);
  EXPECT_EQ(widget("sysScrollView")->childCount(), limit);
  EXPECT_EQ(shownLines(E_ChatType_World).front(), lastOf[0]);
  EXPECT_EQ(shownLines(E_ChatType_Gulid).front(), lastOf[1]);
  EXPECT_EQ(shownLines(E_ChatType_Notice).front(), lastOf[3]);
  EXPECT_EQ(shownLines(E_ChatType_Notice).back(), "line " + std::to_string(kLines - 1 - 4 * (limit - 1)));
  EXPECT_LE(paintedPartnerCells(), 11);

  // The ticker keeps the newest notices waiting, the last one at the end.
  const auto& waiting = ChatRunPanel_getModule().ChatInfos;
  ASSERT_EQ(waiting.size(), ChatRunPanel::kQueueLimit);
  EXPECT_EQ(waiting.back().Chat, lastOf[3]);

  expectPlayerCanSend();
}

}  // namespace
