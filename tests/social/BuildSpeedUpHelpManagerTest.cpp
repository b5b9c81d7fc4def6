/*
 * Checks how guild build-help requests are kept and shown as server messages arrive. The tests
 * encode a message, deliver it through the harness and look at the places that must agree: the
 * manager's table by user id, the guild chat entries and the cells drawn from them. An update with
 * flag 1 opens or replaces a request and flag 0 closes it, while the answers to applying and
 * assisting just show a toast. The manager has to be fetched before the first delivery, because
 * that binds its handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msg/Replies.h"
#include "social/ChatFixture.h"
#include "src/Logic/BuildSpeedUpHelpManager.h"
#include "src/Msg/CardMessages.h"

namespace {

constexpr Color kGreen{0, 255, 0};

// The record asks for five helpers and received says how many have helped, so request(7, 1, 3) is
// drawn as "3/5".
Msg_Guild_Req_Build_Aid request(int64_t userId, uint8_t flag, uint8_t received = 0) {
  return {.ReqUserID = userId,
          .ReqTime = 99000,
          .Flag = flag,
          .BuildBaseID = 3,
          .MaxNum = 5,
          .SpeedUpTime = 60,
          .ProNum = received,
          .AidNum = 0,
          .ReqName = "m" + std::to_string(userId),
          .Post = 0};
}

// The guild chat on screen with its guild view, the help texts naming their ids.
class BuildSpeedUpHelpManagerTest : public ChatFixture {
 protected:
  BuildSpeedUpHelpManagerTest() {
    auto& texts = h.host().texts().texts;
    for (int id : {55125, 55126, 55128, 55129, 50664, 50665, 50666, 50667}) texts[id] = "t" + std::to_string(id);
    help();  // binds the answers, as the loading does
    joinGuild();
    screen().show(true);
    screen().setCurChatType(E_ChatType_Gulid);
  }
  BuildSpeedUpHelpManager& help() { return BuildSpeedUpHelpManager_getModule(); }
  void update(const Msg_Guild_Req_Build_Aid& record) {
    h.deliver(encodedReply(Msg_Resp_GuildBuildAidUpdate{.UserID = kMe, .ReqBuildAidDB = record}).bytes);
  }
  std::vector<int64_t> helpEntries() {
    std::vector<int64_t> owners;
    for (const auto& entry : chat().guildChatInfos) {
      if (entry.SubType == E_GuildChatType_BuildAid) owners.push_back(entry.SrcUserId);
    }
    return owners;
  }
  // The pointers lead into the panel's own cells, so call this again after an update instead of
  // keeping an earlier result.
  std::vector<const ChatPanel::Cell*> helpCells() {
    std::vector<const ChatPanel::Cell*> found;
    for (const auto& cell : screen().cells(E_ChatType_Gulid)) {
      if (cell.kind == ChatPanel::CellKind::BuildAid) found.push_back(&cell);
    }
    return found;
  }
  std::string shownCount(const ChatPanel::Cell& cell) {
    return cell.node->getChildByName("bgImage")->getChildByName("helpPrgBgImage")->getChildByName("helpNumLabel")->getText();
  }
};

TEST_F(BuildSpeedUpHelpManagerTest, ASecondOpenUpdateReplacesTheRecordAndRedrawsItsCell) {
  update(request(7, 1, 1));
  ASSERT_TRUE(help().getBuildSpeedUpHelpInfo(7));
  EXPECT_EQ(helpEntries(), std::vector<int64_t>{7});
  ASSERT_EQ(helpCells().size(), 1u);
  EXPECT_EQ(shownCount(*helpCells()[0]), "1/5");

  update(request(7, 1, 3));
  EXPECT_EQ(help().getBuildSpeedUpHelpInfo(7)->ProNum, 3);
  EXPECT_EQ(help().BuildSpeedUpHelpData.size(), 1u);
  EXPECT_EQ(helpEntries(), std::vector<int64_t>{7});  // one entry, redrawn in place
  ASSERT_EQ(helpCells().size(), 1u);
  EXPECT_EQ(shownCount(*helpCells()[0]), "3/5");
}

TEST_F(BuildSpeedUpHelpManagerTest, AClosingUpdateRemovesTheChatEntryEvenWithoutARecord) {
  update(request(7, 1));
  update(request(8, 1));
  update(request(7, 0));
  EXPECT_FALSE(help().getBuildSpeedUpHelpInfo(7));
  EXPECT_EQ(helpEntries(), std::vector<int64_t>{8});

  // An entry the table never held (the chat had it before this module's updates).
  help().BuildSpeedUpHelpData.erase(8);
  // With its record gone, user 8 is known to the chat list alone, so closing must not depend on
  // finding the table entry.
  update(request(8, 0));
  EXPECT_TRUE(help().BuildSpeedUpHelpData.empty());
  EXPECT_TRUE(helpEntries().empty());
}

TEST_F(BuildSpeedUpHelpManagerTest, UpdatesOfAnotherFlagOrCutShortChangeNothing) {
  update(request(7, 1, 1));
  // Flag 2 neither opens nor closes: user 7's count must stay 1 instead of becoming 4, and user 9
  // must not gain a record.
  update(request(7, 2, 4));
  update(request(9, 2));
  EXPECT_EQ(help().getBuildSpeedUpHelpInfo(7)->ProNum, 1);
  EXPECT_FALSE(help().getBuildSpeedUpHelpInfo(9));
  EXPECT_EQ(helpEntries(), std::vector<int64_t>{7});

  Message cut = encodedReply(Msg_Resp_GuildBuildAidUpdate{.UserID = kMe, .ReqBuildAidDB = request(9, 1)});
  // One byte less than the full encoding is enough to have the message refused and logged, with no
  // half-read record stored.
  cut.bytes.resize(cut.bytes.size() - 1);
  h.deliver(cut.bytes);
  EXPECT_FALSE(help().getBuildSpeedUpHelpInfo(9));
  EXPECT_TRUE(h.logged("BuildSpeedUpHelpManager_NetCallback: short Msg_Resp_GuildBuildAidUpdate"));
}

TEST_F(BuildSpeedUpHelpManagerTest, OnlyThePlayersOwnOpenRequestCountsAsApplied) {
  EXPECT_FALSE(help().isHelpApplySelf());
  update(request(7, 1));
  EXPECT_FALSE(help().isHelpApplySelf());
  update(request(kMe, 1));
  EXPECT_TRUE(help().isHelpApplySelf());
  update(request(kMe, 0));
  EXPECT_FALSE(help().isHelpApplySelf());
}

TEST_F(BuildSpeedUpHelpManagerTest, ApplyAndAssistAnswersToastTheirResultAndLeaveTheRecords) {
  // An empty colour expects a toast without one of its own. Ret 0 gives the green text; the other
  // values tried, 4 and 1, give the plain one.
  struct Case {
    Message reply;
    std::string toast;
    std::optional<Color> colour;
  };
  const Case cases[] = {
      {encodedReply(Msg_Resp_GuildBuildSpeedUpApply{.Ret = 0}), "t55125", kGreen},
      {encodedReply(Msg_Resp_GuildBuildSpeedUpApply{.Ret = 4}), "t55126", std::nullopt},
      {encodedReply(Msg_Resp_GuildBuildSpeedUpAssist{.Ret = 0}), "t55128", kGreen},
      {encodedReply(Msg_Resp_GuildBuildSpeedUpAssist{.Ret = 1}), "t55129", std::nullopt},
  };
  update(request(7, 1, 2));
  for (const Case& c : cases) {
    // Emptied before each answer, so a size of 1 proves that this answer raised exactly one toast.
    h.host().toasts().toasts.clear();
    h.deliver(c.reply.bytes);
    ASSERT_EQ(h.host().toasts().toasts.size(), 1u) << c.toast;
    EXPECT_EQ(h.host().toasts().toasts[0].text, c.toast);
    EXPECT_EQ(h.host().toasts().toasts[0].colour, c.colour) << c.toast;
  }
  // Even the successful assist leaves the count at 2, since the count moves with the server's
  // update message and not with the answer.
  EXPECT_EQ(help().getBuildSpeedUpHelpInfo(7)->ProNum, 2);
  EXPECT_EQ(helpCells().size(), 1u);

  h.host().toasts().toasts.clear();
  h.deliver(replyFrame(_MSG_RESP_GUILD_BUILD_SPEEDUP_ASSIST, {}).bytes);  // no Ret: nothing shown
  EXPECT_TRUE(h.host().toasts().toasts.empty());
}

}  // namespace
