/*
 * Drives the draw screen by pressing its buttons and feeding it server answers, then checks the
 * requests sent, the result overlay and the toasts. A press sends a Msg_Request_Draw; a good
 * answer opens overLayout on its single or ten-card part, while a refused or cut-short one leaves
 * it closed. The fixture stores an arena chest before showing the screen, because the chest model
 * uses the same draw messages and its slot must survive answers meant for this screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChestClient.h"
#include "src/Config.h"
#include "src/UI/DrawPanel.h"

namespace {

constexpr const char* kDraw = "DrawPanel";

T_RewardInfo gold(uint32_t num) { return {.Type = E_RewardType_Gold, .BaseID = 0, .Num = num}; }

// The draw screen shown, beside an arena chest in slot 1 that is ready to open.
struct Draws : ChestClient {
  Draws() {
    nameTexts({30104});
    store(1, chest(1, kNow - 1));
    DrawPanel_getModule().show(true);
  }
  std::shared_ptr<HeadlessWidget> over(const std::string& path) {
    return widget(kDraw, "overLayout." + path);
  }
  std::string icon(int i) { return "tenOverLayout.item_" + std::to_string(i) + "Sprite"; }
  // Collects the kinds from the whole sending history, oldest first, so a later call repeats what
  // an earlier one returned and adds the new requests.
  std::vector<uint32_t> drawKinds() {
    std::vector<uint32_t> kinds;
    for (const Msg_Request_Draw& r : sent<Msg_Request_Draw>()) kinds.push_back(r.DrawID);
    return kinds;
  }
};

}  // namespace

TEST(DrawPanel, EachButtonSendsItsKind) {
  Draws s;
  for (const char* button : {"item_1Button", "item_10Button", "diam_1Button", "diam_10Button"}) {
    ASSERT_TRUE(s.press(kDraw, button)) << button;
  }
  // The kinds follow the order of the presses: single and ten by item, then single and ten by
  // diamonds.
  EXPECT_EQ(s.drawKinds(), (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(s.sent<Msg_Request_Draw>().back().Type, 0);
  EXPECT_EQ(DrawPanel_getModule().lastDrawType, DrawPanel::drawTypeDiamondTen);
}

TEST(DrawPanel, TenDrawHidesMissingEntriesAndAgainResendsTheKind) {
  Draws s;
  ASSERT_TRUE(s.press(kDraw, "diam_10Button"));
  // Seven real rewards and three default-built entries still make Len 10, so the ten-card layout
  // is chosen and icons 8 to 10 have to be hidden one by one.
  std::vector<T_RewardInfo> drawn{gold(1), gold(2), gold(3), gold(4), gold(5), gold(6), gold(7),
                                  {}, {}, {}};
  s.answer(Msg_Resp_Draw{.Ret = 0, .Len = 10, .End = 1, .Draws = drawn});
  ASSERT_TRUE(s.widget(kDraw, "overLayout")->isVisible());
  EXPECT_FALSE(s.over("oneOverLayout")->isVisible());
  EXPECT_TRUE(s.over("tenOverLayout")->isVisible());
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.over(s.icon(i))->isVisible(), i <= 7) << i;
  EXPECT_FALSE(s.over(s.icon(1))->getTexture().empty());

  ASSERT_TRUE(s.press(kDraw, "overLayout.tenOverLayout.onceAgain_tButton"));
  EXPECT_FALSE(s.widget(kDraw, "overLayout")->isVisible());
  // The first 4 is the diamond button's request and the second comes from the again button, which
  // repeats the last kind without a new choice.
  EXPECT_EQ(s.drawKinds(), (std::vector<uint32_t>{4, 4}));

  // A single draw shows its one icon.
  s.answer(Msg_Resp_Draw{.Ret = 0, .Len = 1, .End = 1, .Draws = {gold(9)}});
  EXPECT_TRUE(s.over("oneOverLayout")->isVisible());
  EXPECT_FALSE(s.over("tenOverLayout")->isVisible());
  ASSERT_TRUE(s.press(kDraw, "overLayout.oneOverLayout.defineButton"));
  EXPECT_FALSE(s.widget(kDraw, "overLayout")->isVisible());
}

TEST(DrawPanel, ItsAnswersFreeNoChestSlot) {
  Draws s;
  // A draw of the chest model is still on its way when the screen draws: its reveal gave up
  // waiting, so the player can reach the screen again.
  s.chests().requestDraw(E_TreasureMark_Arena, 1, 1);
  s.h.frame(config().requestTimeoutSeconds + 1);
  ASSERT_TRUE(s.press(kDraw, "item_1Button"));
  s.answer(Msg_Resp_Draw{.Ret = 0, .Len = 1, .End = 1, .Draws = {gold(5)}});
  // The chest draw requested earlier was for slot 1. Had the chest model taken this answer as its
  // own, the slot would be empty and the reveal shown.
  EXPECT_TRUE(s.chests().getArenaTreasureDB(1));
  EXPECT_FALSE(s.reveal().isShown());
  EXPECT_TRUE(s.over("oneOverLayout")->isVisible());
}

TEST(DrawPanel, UnreadableOrRefusedAnswerChangesNothing) {
  Draws s;
  ASSERT_TRUE(s.press(kDraw, "item_1Button"));
  // Two separate failures: a message too short to read, then a readable one refused with Ret 2.
  // Both raise the same notice, hence the same text twice.
  s.answerShort(Msg_Resp_Draw{.Ret = 0, .Len = 1, .End = 1, .Draws = {gold(5)}});
  s.answer(Msg_Resp_Draw{.Ret = 2, .Len = 0, .End = 1});
  EXPECT_EQ(s.toastTexts(), (std::vector<std::string>{"#30104", "#30104"}));
  EXPECT_FALSE(s.widget(kDraw, "overLayout")->isVisible());
}

TEST(DrawPanel, HiddenScreenNoLongerReceivesDraws) {
  Draws s;
  ASSERT_TRUE(s.press(kDraw, "closeButton"));
  EXPECT_FALSE(s.h.shown(kDraw));
  // This answer would open the overlay on a shown screen, as in the tests above, so the hidden
  // overlay shows that closing ended the listening.
  s.answer(Msg_Resp_Draw{.Ret = 0, .Len = 1, .End = 1, .Draws = {gold(5)}});
  EXPECT_FALSE(s.widget(kDraw, "overLayout")->isVisible());
}
