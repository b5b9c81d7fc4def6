/*
 * Checks the soldier detail screen from opening a card to the server's answer on its level-up. A
 * fixture fills the texts, soldier tables, held cards and gold, after which a test picks a card,
 * shows it as its own or at a fixed level, and reads the widgets. Pressing the level-up button
 * leads to a toast, a cost dialog or a request. Sending the request also holds back the home
 * screen's experience refresh, so several tests watch that shared state for when it is released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/SoldierInfoPanel.h"
#include "src/UI/UpGradeSuccessPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kLayout = "SoldierInfoPanel";
constexpr const char* kUpgrade = "panelHeroInfo.upgradePanel";
const std::string kRow1 = "panelHeroInfo.panelSoldierInfo.infoLayout_1";
const std::string kRow2 = "panelHeroInfo.panelSoldierInfo.infoLayout_2";

// Soldier 1 (rare, "Archer"): level 1 asks 2 copies and 100 gold and gives 5 experience, level 2
// asks 4 copies, level 3 asks nothing (the last level). Its first row is hit points (300, then
// 330), its second the hit speed of 1.5 s. Soldier 2 has one level.
struct Detail {
  Harness h;
  // The defaults meet both demands of level 1: 3 copies against 2, and 1000 gold against 100. A
  // test lowers one of them to reach a refusal, or raises the level to reach the end of the table.
  explicit Detail(int level = 1, int copies = 3, int gold = 1000) {
    auto& texts = h.host().texts().texts;
    texts[30227] = "Lv%d %s";
    texts[30229] = "Need %d cards";
    texts[30122] = "Refused";
    texts[55200] = "%.1fs";
    texts[30012] = "%ds";
    texts[20001] = "Archer";
    texts[50203] = "Rare";
    texts[15500] = "HP";
    texts[15503] = "Hit speed";
    // The attack speed is given in thousandths of a second, so 1500 is shown as 1.5.
    setTable(h, "soldier", "id\tnameId\tattackSpeed\tQuality\tisCard\n1\t20001\t1500\t2\t1\n2\t20001\t2000\t1\t1\n");
    // The level 3 row asks for no copies and has an empty cost, and no level 4 row follows, which
    // makes it the last level of soldier 1.
    setTable(h, "soldierLvl",
             "id\tlevel\thp\tsameCard\tlevelUpExp\tm_vecCost{resourceType,subType,nums}\n"
             "1\t1\t300\t2\t5\t1,0,100\n1\t2\t330\t4\t8\t1,0,200\n1\t3\t360\t0\t0\t\n"
             "2\t1\t100\t2\t5\t1,0,100\n");
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1, level, copies));
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 2, 1, 1));
    server_sends::sendTotals(h, {.gold = gold});
  }
  SoldierInfoPanel& detail() { return SoldierInfoPanel_getModule(); }
  // The card has to be chosen before the show call, because that call paints whichever type and id
  // are set.
  void openOwn(int id = 1) {
    detail().setCardTypeAndId(E_CardType_Soldier, id);
    detail().showSoldierInfo();
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.widget(kLayout, path); }
  // Looks for the effect as a named child of the row's panel, so it can tell a removed effect from
  // one that was never added.
  bool rowEffect(const std::string& row) { return widget(row + ".panelEffects")->hasChild("lvUpAddEffect"); }
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& t : h.host().toasts().toasts) out.push_back(t.text);
    return out;
  }
};

}  // namespace

TEST(SoldierInfoPanel, OwnCardShowsItsLevelUpPartAndTheRisesItWouldBring) {
  Detail d;
  d.openOwn();
  EXPECT_TRUE(d.h.shown(kLayout));
  EXPECT_EQ(d.widget("panelHeroInfo.labelHeroName")->getText(), "Lv1 Archer");
  EXPECT_EQ(d.widget("panelHeroInfo.panelSoldierIcon.panelType")->getTexture(), "common/lvBG2.png");
  EXPECT_EQ(d.widget("panelHeroInfo.panelSoldierIcon.panelType.labelColorName")->getText(), "Rare");
  EXPECT_EQ(d.widget(kRow1 + ".labelName")->getText(), "HP");
  EXPECT_EQ(d.widget(kRow1 + ".numLayout.labelNumber")->getText(), "300");
  EXPECT_EQ(d.widget(kRow1 + ".numLayout.labelNumber")->getFntFile(), "new_ui/font/gamefont_number.fnt");
  EXPECT_TRUE(d.widget(kRow1 + ".numLayout.labelNumberAdd")->isVisible());
  // The rise is the next level's value minus the current one: 330 - 300 gives +30.
  EXPECT_EQ(d.widget(kRow1 + ".numLayout.labelNumberAdd")->getText(), "+30");
  EXPECT_TRUE(d.rowEffect(kRow1));
  // A duration with a fraction takes the fraction text and the text font; no rise, no effect.
  EXPECT_EQ(d.widget(kRow2 + ".labelName")->getText(), "Hit speed");
  EXPECT_EQ(d.widget(kRow2 + ".numLayout.labelNumber")->getText(), "1.5s");
  EXPECT_EQ(d.widget(kRow2 + ".numLayout.labelNumber")->getFntFile(), "new_ui/font/gamefont_all.fnt");
  EXPECT_FALSE(d.widget(kRow2 + ".numLayout.labelNumberAdd")->isVisible());
  EXPECT_FALSE(d.rowEffect(kRow2));
  EXPECT_FALSE(d.widget("panelHeroInfo.panelSoldierInfo.infoLayout_10")->isVisible());
  EXPECT_TRUE(d.widget(kUpgrade)->isVisible());
  EXPECT_EQ(d.widget(std::string(kUpgrade) + ".lvUpButton.labelNum")->getText(), "100");
  EXPECT_EQ(d.widget(std::string(kUpgrade) + ".labelLvUpExpNum")->getText(), "5");
  EXPECT_EQ(d.widget(std::string(kUpgrade) + ".lvUpButton")->normalTexture(), "ui/new_ui/button/btn_4.png");
  // Opening the card asks the guide for its card step; pressing the button later asks for the
  // level-up step, which then becomes the last entry.
  EXPECT_EQ(Guide_getModule().asked.back(), (std::pair<int, int>{E_Guide_Step_CardUp, E_Guide_Sub_Step_CardUp_Card}));

}

TEST(SoldierInfoPanel, ADurationShowsWholeOrFractionalSeconds) {
  struct Case {
    const char* lifeTime;
    const char* shown;
  };
  // The whole value 60 takes the "%ds" text and gives "60s", while 2.5 takes "%.1fs" and gives
  // "2.5s". The values enter as table text, so parsing the fraction is covered too.
  for (const Case& c : {Case{"60", "60s"}, Case{"2.5", "2.5s"}}) {
    Detail d;
    d.h.host().texts().texts[15516] = "Life";
    setTable(d.h, "sceneBuild", "ID\tEmployTime\tisCard\n2\t1000\t1\n");
    setTable(d.h, "sceneBuildLvl", std::string("id\tlevel\thp\tExistTime\n2\t1\t800\t") + c.lifeTime + "\n");
    d.detail().setCardTypeAndId(E_CardType_Build, 2);
    d.detail().showSoldierVideoInfo(1);
    std::string shown;
    // The row is found by its label, not by a fixed number, since its place depends on which other
    // values the building shows. If no visible row is called "Life", the result stays empty and
    // the comparison fails.
    for (int n = 1; n <= SoldierInfoPanel::kRows; ++n) {
      const std::string row = "panelHeroInfo.panelSoldierInfo.infoLayout_" + std::to_string(n);
      if (d.widget(row)->isVisible() && d.widget(row + ".labelName")->getText() == "Life") {
        shown = d.widget(row + ".numLayout.labelNumber")->getText();
        EXPECT_EQ(d.widget(row + ".numLayout.labelNumber")->getFntFile(), "new_ui/font/gamefont_all.fnt");
      }
    }
    EXPECT_EQ(shown, c.shown) << c.lifeTime;
  }
}

TEST(SoldierInfoPanel, LevelUpButtonRefusesAsksForGoldOrSends) {
  struct Case {
    const char* name;
    int copies, gold;
    const char* texture;
    std::vector<std::string> toasts;
    bool costDialog, sent;
  };
  // Each case sits at the edge of one demand: 1 copy where 2 are needed, 99 gold where 100 are
  // needed, then exactly 2 and 100. Meeting a demand exactly is enough, and a shortage of either
  // changes the button's texture before any press.
  for (const Case& c : {Case{"too few copies", 1, 1000, "ui/new_ui/button/btn_3.png", {"Need 2 cards"}, false, false},
                        Case{"too little gold", 3, 99, "ui/new_ui/button/btn_3.png", {}, true, false},
                        Case{"enough of both", 2, 100, "ui/new_ui/button/btn_4.png", {}, false, true}}) {
    Detail d(1, c.copies, c.gold);
    d.openOwn();
    const std::string button = std::string(kUpgrade) + ".lvUpButton";
    EXPECT_EQ(d.widget(button)->normalTexture(), c.texture) << c.name;
    // Without enough copies no row shows a rise.
    EXPECT_EQ(d.widget(kRow1 + ".numLayout.labelNumberAdd")->isVisible(), c.copies >= 2) << c.name;
    // The button can be tapped even with the refusing texture; the press itself decides between
    // toast, dialog and request.
    ASSERT_TRUE(d.h.tap(kLayout, button)) << c.name;
    EXPECT_EQ(d.toasts(), c.toasts) << c.name;
    if (!c.toasts.empty()) {
      EXPECT_EQ(d.h.host().toasts().toasts[0].colour, (Color{255, 0, 0})) << c.name;
    }
    // Missing gold opens a dialog and no toast, whereas missing copies do the reverse.
    EXPECT_EQ(d.h.shown("PopupWindowPanel"), c.costDialog) << c.name;
    const auto sent = sentRequests<MSG_REQUEST_CARD_LVLUP>(d.h.net());
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.name;
    // The experience is held only while a request is out.
    EXPECT_EQ(MainHomePanel_getModule().expRefreshAllowed(), !c.sent) << c.name;
    if (c.sent) {
      EXPECT_TRUE(sent[0].wellFormed);
      EXPECT_EQ(sent[0].request.Type, E_CardType_Soldier);
      EXPECT_EQ(sent[0].request.BaseID, 1);
    }
    // The guide is asked about the level-up step on each press, including the two that send
    // nothing.
    EXPECT_EQ(Guide_getModule().asked.back(), (std::pair<int, int>{E_Guide_Step_CardUp, E_Guide_Sub_Step_CardUp_LvUp}))
        << c.name;
  }
}

TEST(SoldierInfoPanel, AtTheLastLevelTheButtonAndExperienceHideButThePartStays) {
  // Nine copies and the default gold rule out a shortage as the reason for the hidden parts; only
  // the missing next level is left.
  Detail d(3, 9);
  d.openOwn();
  EXPECT_TRUE(d.widget(kUpgrade)->isVisible());
  for (const char* part : {"lvUpButton", "iconEXP", "labelLvUpExpNum", "labelLvUpExp"}) {
    EXPECT_FALSE(d.widget(std::string(kUpgrade) + "." + part)->isVisible()) << part;
  }
  EXPECT_FALSE(d.widget(kRow1 + ".numLayout.labelNumberAdd")->isVisible()) << "no next level";
}

TEST(SoldierInfoPanel, AFixedLevelShowsThatLevelWithoutTheLevelUpPart) {
  struct Case {
    int level;
    const char* title;
    const char* hitPoints;
  };
  // Level 0 has no row in the table. The title still prints the 0 it was given, but the values are
  // those of level 1, hence 300 hit points.
  for (const Case& c : {Case{2, "Lv2 Archer", "330"}, Case{0, "Lv0 Archer", "300"}}) {
    Detail d;
    d.openOwn();
    // The effect must be on the row first. Otherwise the later check would pass even if the
    // fixed-level view did not clear what the own-card view had added.
    ASSERT_TRUE(d.rowEffect(kRow1));
    d.detail().showSoldierVideoInfo(c.level);
    EXPECT_EQ(d.widget("panelHeroInfo.labelHeroName")->getText(), c.title);
    EXPECT_EQ(d.widget(kRow1 + ".numLayout.labelNumber")->getText(), c.hitPoints) << c.level;
    EXPECT_FALSE(d.widget(kRow1 + ".numLayout.labelNumberAdd")->isVisible()) << c.level;
    EXPECT_FALSE(d.rowEffect(kRow1)) << c.level;
    EXPECT_FALSE(d.widget(kUpgrade)->isVisible()) << c.level;
  }
}

TEST(SoldierInfoPanel, PersianSwapsTheTitleAndKeepsTheLayoutFonts) {
  Detail d;
  d.h.host().game().language = E_Language_Per;
  // Both placeholders take strings here: the name comes first and the level is passed as text, so
  // the result is "Archer|1" where the other order gives "Lv1 Archer".
  d.h.host().texts().texts[30227] = "%s|%s";
  d.openOwn();
  EXPECT_EQ(d.widget("panelHeroInfo.labelHeroName")->getText(), "Archer|1");
  EXPECT_EQ(d.widget(kRow1 + ".numLayout.labelNumber")->getFntFile(), "");
}

TEST(SoldierInfoPanel, AnAcceptedLevelUpStoresTheAnswersCardAndOpensTheResult) {
  Detail d;
  d.openOwn();
  ASSERT_TRUE(d.h.tap(kLayout, std::string(kUpgrade) + ".lvUpButton"));
  // The answer is for soldier 2: the store and the result take it, the detail keeps soldier 1.
  d.h.deliver(replyFrame(MSG_RESP_CARD_LVLUP{.Type = E_CardType_Soldier, .ID = 2, .Lvl = 2}));
  // The answer's type and id choose the entry to update, not the card on screen: soldier 2 goes
  // from level 1 to 2 and soldier 1 is left alone.
  EXPECT_EQ(d.h.host().cards().cards.at({E_CardType_Soldier, 2}).Lvl, 2);
  EXPECT_EQ(d.h.host().cards().cards.at({E_CardType_Soldier, 1}).Lvl, 1);
  EXPECT_TRUE(d.h.shown("UpGradeSuccessPanel"));
  EXPECT_EQ(d.widget("panelHeroInfo.labelHeroName")->getText(), "Lv1 Archer");
  EXPECT_FALSE(MainHomePanel_getModule().expRefreshAllowed()) << "held until the result flies it in";
  EXPECT_TRUE(d.toasts().empty());
}

TEST(SoldierInfoPanel, ARefusedOrShortAnswerChangesNoLevel) {
  struct Case {
    const char* name;
    std::vector<uint8_t> frame;
    std::vector<std::string> toasts;
    bool released;
  };
  std::vector<uint8_t> cut = replyFrame(MSG_RESP_CARD_LVLUP{.Type = E_CardType_Soldier, .ID = 1, .Lvl = 2});
  // Eight bytes are cut from the end, then the length in the first byte is rewritten to match. The
  // frame therefore still arrives as a complete one, and it is the reading of its body that fails.
  cut.resize(cut.size() - 8);
  cut[0] = static_cast<uint8_t>(cut.size());
  // Type 0 marks a refusal, which shows a toast and releases the experience. The short answer does
  // neither, so the hold remains as if no answer had come.
  for (const Case& c : {Case{"refused", replyFrame(MSG_RESP_CARD_LVLUP{.Type = 0, .ID = 1, .Lvl = 2}), {"Refused"}, true},
                        Case{"short", cut, {}, false}}) {
    Detail d;
    d.openOwn();
    ASSERT_TRUE(d.h.tap(kLayout, std::string(kUpgrade) + ".lvUpButton"));
    d.h.deliver(c.frame);
    EXPECT_EQ(d.h.host().cards().cards.at({E_CardType_Soldier, 1}).Lvl, 1) << c.name;
    EXPECT_FALSE(d.h.shown("UpGradeSuccessPanel")) << c.name;
    EXPECT_EQ(d.toasts(), c.toasts) << c.name;
    EXPECT_EQ(MainHomePanel_getModule().expRefreshAllowed(), c.released) << c.name;
  }
}

TEST(SoldierInfoPanel, NoAnswerInTimeLetsTheExperienceGo) {
  Detail d;
  d.openOwn();
  ASSERT_TRUE(d.h.tap(kLayout, std::string(kUpgrade) + ".lvUpButton"));
  EXPECT_FALSE(MainHomePanel_getModule().expRefreshAllowed());
  // Sixteen frames of one second each run the wait out with no answer delivered, and the hold must
  // be gone by then.
  for (int i = 0; i < 16; ++i) d.h.frame(1);
  EXPECT_TRUE(MainHomePanel_getModule().expRefreshAllowed());
}
