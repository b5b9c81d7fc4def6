/*
 * Drives the gift code panel with typed text, taps and made-up server answers, and checks the
 * requests sent, the toasts shown and what is left in the field. GiftCodes opens the panel when
 * built; a test can then type a code and tap the ok button, which either refuses the code on the
 * spot or sends it. The answer's Ret picks the next step: on 0 the panel gives way to the reward
 * popup, on the other values tried it stays open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TaskFixture.h"
#include "src/Config.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/UI/GiftBagPanel.h"
#include "src/UI/RewardShowPanel.h"

namespace {

constexpr const char* kLayout = "GiftBagPanel";
constexpr const char* kField = "panelGiftBag.giftInputBG.chilpLayout.giftTextField";

// A plain struct instead of a gtest fixture, so that a loop can build a new client for each case
// and compare whole lists of toasts and requests.
struct GiftCodes : TaskClient {
  GiftCodes() { GiftBagPanel_getModule().show(true); }
  void type(const std::string& code) { EXPECT_TRUE(h.type(kLayout, kField, code)); }
  std::string field() { return h.widget(kLayout, kField)->getText(); }
  std::vector<std::string> sentCodes() {
    std::vector<std::string> codes;
    for (const auto& r : sent<Msg_Request_Gift_Receive>()) codes.push_back(r.Code);
    return codes;
  }
};

}  // namespace

TEST(GiftBagPanel, ACodeMustFitTheFieldWithItsEndByte) {
  struct Case {
    std::string code;
    bool sent;
    std::string toast;
  };
  // The limit counts bytes: both accented cases below have 16 characters, so a check that counted
  // characters would treat 31 and 32 bytes alike.
  const std::string e = "\xC3\xA9";  // two bytes
  std::string fifteenE;
  for (int i = 0; i < 15; ++i) fifteenE += e;
  const std::vector<Case> cases = {
      {"", false, "#50345"},
      {"A", true, ""},
      {std::string(MAX_GIFT_CODE_LEN - 1, 'K'), true, ""},
      {std::string(MAX_GIFT_CODE_LEN, 'K'), false, "#50350"},
      {std::string(MAX_GIFT_CODE_LEN + 1, 'K'), false, "#50350"},
      {fifteenE + "a", true, ""},      // 31 bytes in 16 characters
      {fifteenE + e, false, "#50350"},  // 32 bytes in 16 characters
      {"   ", true, ""},                // blanks go out as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code of " + std::to_string(c.code.size()) + " bytes");
    GiftCodes g;
    g.type(c.code);
    ASSERT_TRUE(g.h.tap(kLayout, "panelGiftBag.okButton"));
    // A code that is sent brings no toast until its answer arrives; a refused one brings a toast
    // and no request.
    EXPECT_EQ(g.sentCodes(), c.sent ? std::vector<std::string>{c.code} : std::vector<std::string>{});
    EXPECT_EQ(g.toastTexts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    EXPECT_TRUE(g.h.shown(kLayout));
  }
}

TEST(GiftBagPanel, EachAnswerHasItsToastAndFieldState) {
  struct Case {
    uint8_t ret;
    std::string toast;
    bool fieldKept;
  };
  // Of these values only 255 empties the field; 7 has no toast of its own and must leave the typed
  // code alone.
  for (const Case& c : {Case{1, "#50346", true}, Case{2, "#50347", true}, Case{3, "#50348", true},
                        Case{255, "#50349", false}, Case{7, "", true}}) {
    SCOPED_TRACE(int(c.ret));
    GiftCodes g;
    g.type("WINTER");
    g.h.tap(kLayout, "panelGiftBag.okButton");
    g.answer(Msg_Resp_Gift_Receive{.Ret = c.ret, .Code = "WINTER"});
    EXPECT_EQ(g.toastTexts(), c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    EXPECT_EQ(g.field(), c.fieldKept ? "WINTER" : "");
    EXPECT_TRUE(g.h.shown(kLayout));
    EXPECT_FALSE(RewardShowPanel_getModule().isVisible());
  }
}

TEST(GiftBagPanel, AnAcceptedCodeShowsItsRewardsInThePopup) {
  GiftCodes g;
  g.type("WINTER");
  g.h.tap(kLayout, "panelGiftBag.okButton");
  // Gift holds type:id:count triples split by commas, so 4:123:2 becomes two of soldier 123.
  g.answer(Msg_Resp_Gift_Receive{.Ret = 0, .Code = "WINTER", .Gift = "1:0:500,4:123:2"});
  EXPECT_FALSE(g.h.shown(kLayout));
  EXPECT_EQ(g.field(), "");
  ASSERT_TRUE(g.h.shown("RewardShowPanel"));
  EXPECT_EQ(RewardShowPanel_getModule().rewardDataTable,
            (std::vector<RewardShowPanel::Reward>{{1, 0, 500}, {E_RewardType_Soldier, 123, 2}}));
  EXPECT_EQ(g.h.widget("RewardShowPanel", "BGPanel.rewardListView")->getCellNums(), 2);
}

TEST(GiftBagPanel, AnAcceptedCodeWithoutRewardsOpensThePopupWithItsListHidden) {
  GiftCodes g;
  // No code was typed or sent here: the answer alone opens the popup.
  g.answer(Msg_Resp_Gift_Receive{.Ret = 0, .Code = "X", .Gift = ""});
  ASSERT_TRUE(g.h.shown("RewardShowPanel"));
  EXPECT_FALSE(g.h.widget("RewardShowPanel", "BGPanel.rewardListView")->isVisible());
}

TEST(GiftBagPanel, PasteTakesTheClipboardAndShowingEmptiesTheField) {
  GiftCodes g;
  ASSERT_TRUE(g.h.tap(kLayout, "panelGiftBag.pasteButton"));
  EXPECT_EQ(g.field(), "");  // nothing copied yet
  g.type("TYPED");
  g.h.host().platform().copyToClipboard("PASTED-1");
  ASSERT_TRUE(g.h.tap(kLayout, "panelGiftBag.pasteButton"));
  EXPECT_EQ(g.field(), "PASTED-1");
  ASSERT_TRUE(g.h.tap(kLayout, "panelGiftBag.okButton"));
  EXPECT_EQ(g.sentCodes(), std::vector<std::string>{"PASTED-1"});
  ASSERT_TRUE(g.h.tap(kLayout, "panelGiftBag.closeButton"));
  EXPECT_FALSE(g.h.shown(kLayout));
  // The same panel object is opened again, so the pasted code would still be there if showing did
  // not clear it.
  GiftBagPanel_getModule().show(true);
  EXPECT_EQ(g.field(), "");
}

TEST(GiftBagPanel, PhonesHaveNoPasteButtonAndPersianKeepsTheFieldsFont) {
  struct Case {
    int os, language;
    bool paste;
    std::string font;
  };
  for (const Case& c : {Case{PLATFORM_OS_WINDOWS, E_Language_EN, true, "ui/new_ui/font/gamefont_number.fnt"},
                        Case{PLATFORM_OS_ANDROID, E_Language_Per, false, ""}}) {
    SCOPED_TRACE(c.os);
    Harness h;
    // Platform and language must be set before loadConfig() and the first show(). GiftCodes would
    // be too late, as its constructor already opens the panel.
    h.host().application().platform = c.os;
    h.host().game().language = c.language;
    ModuleTable::instance().load("src/Config");
    loadConfig();
    GiftBagPanel_getModule().show(true);
    EXPECT_EQ(h.widget(kLayout, "panelGiftBag.pasteButton")->isVisible(), c.paste);
    EXPECT_EQ(h.widget(kLayout, kField)->getFntFile(), c.font);
  }
}
