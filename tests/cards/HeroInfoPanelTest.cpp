/*
 * Checks the hero detail by selecting a hero, with a level and a flag for the player's own view,
 * and then reading widgets, toasts and sent requests. In the own view the level comes from the
 * host's data, in the other view from the caller, and most cases turn on that difference. A
 * level-up first passes a check whose code decides between a toast, a dialog and a request.
 * Requests put the home panel's experience refresh on hold and refusals release it, so the tests
 * follow that shared flag from one panel to the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/MainHomePanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kLayout = "HeroInfoPanel";
// This is the full path, for use with the harness's widget(). The fixture's widget() adds the
// leading "panelHeroInfo." itself.
const std::string kRow1 = "panelHeroInfo.panelSoldierInfo.infoLayout_1.numLayout.labelNumber";

// Hero 5 ("Hero", held at level 3) and hero 6 (held at level 1). Raising hero 5 from level 3
// costs 50 blackwater and 200 gold and gives 10 experience; from level 7 only blackwater. The
// altar ("Altar") lifts heroes to level 3 at its level 1 and to 5 at its level 2, its last.
struct Heroes {
  Harness h;
  Heroes() {
    auto& texts = h.host().texts().texts;
    texts[30227] = "Lv%d %s";
    texts[30001] = "Hero";
    texts[30002] = "A hero";
    texts[30133] = "Bought";
    texts[30134] = "Not bought";
    texts[55047] = "Exp +%d";
    texts[55050] = "Levelling";
    texts[55051] = "Another levels";
    texts[55071] = "Raise %s to %d";
    texts[55072] = "%s is at its top";
    texts[50004] = "Altar";
    setTable(h, "hero",
             "id\tnameId\tintroduce\tQuality\tisCard\tattackSpeed\n5\t30001\t30002\t3\t1\t1000\n6\t30001\t30002\t3\t1\t1000\n");
    // The levels have gaps, so a test must pick one that has a row here when it reads hit points
    // or costs. In the cost lists 9 is blackwater and 1 is gold, each followed by a subtype and an
    // amount.
    setTable(h, "heroLvl",
             "id\tlevel\thp\tlevelUpExp\tm_vecCost{resourceType,subType,nums}\n"
             "5\t1\t100\t10\t9,0,50;1,0,200\n5\t3\t300\t10\t9,0,50;1,0,200\n5\t7\t700\t0\t9,0,50\n"
             "6\t1\t100\t10\t9,0,50\n");
    setTable(h, "build", "id\tname\n4\t50004\n");
    // The second number of each pair is the highest hero level the altar allows: 3 at altar level
    // 1 and 5 at altar level 2.
    setTable(h, "buildLvl", "id\tlevel\tvecValue1{resourceType,nums}\n4\t1\t1,3\n4\t2\t1,5\n");
    h.deliver(login_replies::heroOwned(5, 3));
    h.deliver(login_replies::heroOwned(6, 1));
    server_sends::sendCity(h, {server_sends::building(BuildingType::heroAltar, 2)});
    // The totals match the cost of hero 5's next level exactly, with blackwater sent as stone. One
    // unit less is enough to make a case fall short.
    server_sends::sendTotals(h, {.gold = 200, .stone = 50});
  }
  HeroInfoPanel& detail() { return HeroInfoPanel_getModule(); }
  // The hero is selected before the panel is shown, so the first paint has its subject.
  void open(int hero, int level, bool isSelf) {
    detail().setSelHeroId(hero, level, isSelf);
    detail().show(true);
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.widget(kLayout, "panelHeroInfo." + path); }
  // Copies just the texts, so a test can compare the whole sequence and notice an extra toast.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& t : h.host().toasts().toasts) out.push_back(t.text);
    return out;
  }
};

}  // namespace

TEST(HeroInfoPanel, OwnViewReadsTheHostsLevelOtherViewShowsThePassedOne) {
  struct Case {
    const char* name;
    int level;
    bool isSelf, owned;
    const char* title;
    const char* hitPoints;
    bool talentShown, talentEnabled;
  };
  // The own view ignores the passed 7 and shows level 3. At level 0 the title keeps the 0 while
  // the hit points are those of the level 1 row, 100.
  for (const Case& c : {Case{"own hero", 7, true, true, "Lv3 Hero", "300", true, true},
                        Case{"own view, not held", 7, true, false, "Lv3 Hero", "300", true, false},
                        Case{"another player's hero", 7, false, true, "Lv7 Hero", "700", false, false},
                        Case{"a hero at level 0", 0, false, true, "Lv0 Hero", "100", false, false}}) {
    Heroes t;
    // Losing the hero does not erase its level: the own view still says "Lv3 Hero", but the talent
    // and level-up buttons are disabled.
    if (!c.owned) t.h.deliver(login_replies::heroLost(5));
    t.open(5, c.level, c.isSelf);
    EXPECT_EQ(t.widget("labelHeroName")->getText(), c.title) << c.name;
    EXPECT_EQ(t.h.widget(kLayout, kRow1)->getText(), c.hitPoints) << c.name;
    EXPECT_EQ(t.widget("panelSoldierIcon.panelSkill.labelDec")->getText(), "A hero") << c.name;
    EXPECT_EQ(t.widget("btnTalent")->isVisible(), c.talentShown) << c.name;
    // In the other view the talent button is hidden and its enabled state is left alone, so the
    // expectation there is true even though talentEnabled is false.
    EXPECT_EQ(t.widget("btnTalent")->isEnabled(), c.talentEnabled || !c.isSelf) << c.name;
    // The level-up block is off: its layers stay hidden for every hero in every view.
    for (const char* layer : {"panelSoldierIcon.panelProgress", "panelLvNoMax", "labelLVMax"}) {
      EXPECT_FALSE(t.widget(layer)->isVisible()) << c.name << " " << layer;
    }
    if (c.isSelf) {
      // The button is set up even while its layer is hidden, so its picture and state can be
      // checked here.
      EXPECT_EQ(t.widget("panelLvNoMax.lvUpButton")->normalTexture(),
                c.owned ? "ui/new_ui/button/btn_3.png" : "ui/new_ui/button/btn_4.png")
          << c.name;
      EXPECT_EQ(t.widget("panelLvNoMax.lvUpButton")->isEnabled(), c.owned) << c.name;
    }
    if (c.talentEnabled) {
      // The tag carries the hero's id to the talent panel.
      EXPECT_EQ(t.widget("btnTalent")->getTag(), 5);
      ASSERT_TRUE(t.h.tap(kLayout, "panelHeroInfo.btnTalent"));
      EXPECT_TRUE(t.h.shown("HeroTalentPanel"));
    }
  }
}

// The host has an object for every hero of the static table: a hero the tables no longer list
// is the one the detail cannot read.
TEST(HeroInfoPanel, OwnViewOfAHeroNoLongerListedKeepsWhatItShowed) {
  Heroes t;
  t.open(5, 1, true);
  // The new table drops hero 5 after it was painted. The refresh then logs the missing record and
  // leaves the widgets as they were.
  setTable(t.h, "hero", "id\tnameId\n6\t30001\n");
  t.detail().refreshHeroInfo();
  EXPECT_EQ(t.widget("labelHeroName")->getText(), "Lv3 Hero");
  EXPECT_TRUE(t.h.logged("no static record of hero 5"));
}

TEST(HeroInfoPanel, TheLevelUpBlockWhenTurnedOnShowsCostsAndExperience) {
  Heroes t;
  // The block must be switched on before the panel opens, since it is off by default and the
  // layers are set during the paint.
  t.detail().levelUpBlock = true;
  t.open(5, 1, true);
  EXPECT_TRUE(t.widget("panelSoldierIcon.panelProgress")->isVisible());
  EXPECT_EQ(t.widget("panelSoldierIcon.panelProgress.labelNum")->getText(), "50");
  // The bar compares blackwater held with blackwater needed: 50 of 50 is 100 percent.
  EXPECT_EQ(t.widget("panelSoldierIcon.panelProgress.progressLV")->getPercent(), 100);
  EXPECT_TRUE(t.widget("panelLvNoMax.lvUpButton.iconSprite")->isVisible());
  EXPECT_EQ(t.widget("panelLvNoMax.lvUpButton.labelNum")->getText(), "200");
  EXPECT_EQ(t.widget("panelLvNoMax.labelLvUpExpNum")->getText(), "Exp +10");
  // The caption's place is remembered while gold is still asked, because the next paint is
  // measured against it.
  const float captionY = t.widget("panelLvNoMax.lvUpButton.labelInfo")->y();
  // At level 7 no gold is asked: the caption moves down in place of the amount.
  t.h.deliver(login_replies::heroOwned(5, 7));
  t.detail().refreshHeroInfo();
  EXPECT_FALSE(t.widget("panelLvNoMax.lvUpButton.iconSprite")->isVisible());
  EXPECT_EQ(t.widget("panelLvNoMax.lvUpButton.labelInfo")->y(), captionY - 10);
  // The level 7 row gives 0 experience, so the line is hidden and does not read "Exp +0".
  EXPECT_FALSE(t.widget("panelLvNoMax.labelLvUpExpNum")->isVisible());
}

TEST(HeroInfoPanel, LevelUpCheckCodesAndWhatEachLeadsTo) {
  struct Case {
    const char* name;
    int upgrading, altarLevel, heroLevel, blackWater, gold;
    // The check carries a code, the building's name and the building level needed. The last two
    // are filled for the altar cases alone.
    HeroInfoPanel::LevelUpCheck check;
    std::vector<std::string> toasts;
    bool popup, sent;
  };
  // Without an altar the answer is still level 2 and not 1: the hero is at level 3, which altar
  // level 1 does not exceed. The two shortages miss their price by a single unit.
  for (const Case& c : {
           Case{"this hero levels", 5, 2, 3, 50, 200, {1, "", 0}, {"Levelling"}, false, false},
           Case{"another hero levels", 6, 2, 3, 50, 200, {2, "", 0}, {"Another levels"}, false, false},
           Case{"the altar is at its top", 0, 2, 5, 50, 200, {3, "Altar", 0}, {"Altar is at its top"}, false, false},
           Case{"the altar must rise first", 0, 1, 3, 50, 200, {4, "Altar", 2}, {"Raise Altar to 2"}, false, false},
           Case{"no altar yet", 0, 0, 3, 50, 200, {4, "Altar", 2}, {"Raise Altar to 2"}, false, false},
           Case{"blackwater short", 0, 2, 3, 49, 200, {5, "", 0}, {}, true, false},
           Case{"gold short", 0, 2, 3, 50, 199, {6, "", 0}, {}, true, false},
           Case{"nothing short", 0, 2, 3, 50, 200, {0, "", 0}, {}, false, true}}) {
    Heroes t;
    // An upgrading id of 0 means that no hero is levelling, which lets the later checks be
    // reached.
    t.h.deliver(login_replies::heroLevelledUp({.id = 5, .level = c.heroLevel}, c.upgrading, 100));
    server_sends::sendCity(t.h, {server_sends::building(BuildingType::heroAltar, c.altarLevel)});
    server_sends::sendTotals(t.h, {.gold = c.gold, .stone = c.blackWater});
    // The passed level 1 has no effect in the own view, and the panel is never shown: the check
    // and the upgrade need just the selection.
    t.detail().setSelHeroId(5, 1, true);
    EXPECT_EQ(t.detail().isArrowLvUp(), c.check) << c.name;
    // Codes 1 to 4 end in a toast and 5 and 6 in a dialog. Only code 0 sends the request.
    t.detail().upgradeHero();
    EXPECT_EQ(t.toasts(), c.toasts) << c.name;
    if (c.check.code == 3 || c.check.code == 4) {
      // Both altar refusals are toasted in red.
      EXPECT_EQ(t.h.host().toasts().toasts[0].colour, (Color{255, 0, 0})) << c.name;
    }
    EXPECT_EQ(t.h.shown("PopupWindowPanel"), c.popup) << c.name;
    const auto sent = sentRequests<Msg_Request_HeroLvlUp>(t.h.net());
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.name;
    if (c.sent) {
      EXPECT_TRUE(sent[0].wellFormed);
      EXPECT_EQ(sent[0].request.BaseID, 5);
      // Sending the level-up holds back experience refreshes until an answer releases them.
      EXPECT_FALSE(MainHomePanel_getModule().expRefreshAllowed());
    }
  }
}

TEST(HeroInfoPanel, LevelUpAnswerRepaintsOnlyTheShownOwnHeroAndARefusalLetsTheHoldGo) {
  struct Case {
    const char* name;
    uint8_t ret;
    uint16_t hero;
    bool hidden;
    const char* title;
    bool held;
  };
  // An accepted level-up keeps the hold, whether or not the title is repainted. Just the refusal,
  // a nonzero Ret, lets it go.
  for (const Case& c : {Case{"accepted", 0, 5, false, "Lv4 Hero", true}, Case{"another hero", 0, 6, false, "Lv3 Hero", true},
                        Case{"panel hidden", 0, 5, true, "Lv3 Hero", true}, Case{"refused", 1, 5, false, "Lv3 Hero", false}}) {
    Heroes t;
    t.open(5, 1, true);
    // The request is made directly, past the check, because this test needs the hold it takes and
    // not the conditions.
    t.detail().requestHeroLvlUp();
    if (c.hidden) t.detail().show(false);
    Msg_Resp_HeroLvlUp answer{.Ret = c.ret};
    answer.HeroDB.BaseID = c.hero;
    answer.HeroDB.Lvl = 4;
    t.h.deliver(replyFrame(answer));
    EXPECT_EQ(t.widget("labelHeroName")->getText(), c.title) << c.name;
    // Neither outcome raises a toast, so a refusal shows only in the released hold.
    EXPECT_TRUE(t.toasts().empty()) << c.name;
    EXPECT_EQ(MainHomePanel_getModule().expRefreshAllowed(), !c.held) << c.name;
  }
}

TEST(HeroInfoPanel, PurchaseAnswersToastWhetherOrNotTheDetailIsOpen) {
  struct Case {
    const char* name;
    bool immediate;
    uint16_t hero;
    std::vector<std::string> toasts;
    Color colour;
    bool released;
  };
  for (const Case& c : {Case{"bought", false, 5, {"Bought"}, {0, 255, 0}, false},
                        Case{"bought at once", true, 5, {"Bought"}, {0, 255, 0}, false},
                        Case{"refused", false, 0, {"Not bought"}, {}, true},
                        Case{"refused at once", true, 0, {"Not bought"}, {}, true}}) {
    Heroes t;
    // The selection is a different hero in another player's view and the panel stays closed, so
    // the toast cannot depend on what the detail shows.
    t.detail().setSelHeroId(6, 1, false);
    // No purchase is made here, so the hold it would have taken is set by hand.
    MainHomePanel_getModule().isRefreshExp(false);
    if (c.immediate) t.h.deliver(replyFrame(Msg_Resp_HeroUnlockImm{.BaseID = c.hero}));
    else t.h.deliver(replyFrame(Msg_Resp_HeroUnlock{.BaseID = c.hero}));
    EXPECT_EQ(t.toasts(), c.toasts) << c.name;
    // The colour is checked for successes alone; the refused cases leave it at its default.
    if (c.hero != 0) {
      EXPECT_EQ(t.h.host().toasts().toasts[0].colour, c.colour) << c.name;
    }
    EXPECT_EQ(MainHomePanel_getModule().expRefreshAllowed(), c.released) << c.name;
  }
}

TEST(HeroInfoPanel, TalentBonusesShowBesideTheirRowsOnly) {
  Heroes t;
  t.h.host().texts().texts[55167] = "+%d";
  t.h.host().texts().texts[55200] = "%ss";
  // The table is replaced to give hero 5 the talent 13, and this must happen before the panel
  // opens.
  setTable(t.h, "hero",
           "id\tnameId\tintroduce\tQuality\tisCard\tattackSpeed\ttalentID[]\n5\t30001\t30002\t3\t1\t1000\t13\n");
  setTable(t.h, "talent", "id\tbattleEftType\n13\t" + std::to_string(eTalentType_Hp) + "\n");
  setTable(t.h, "talentLvl", "id\tlevel\tEffectTimeAdd\tResultParamAdd\n13\t2\t0\t10\n");
  // The talent levels are listed in the order of the hero's talent ids, so the 2 is the level of
  // talent 13 and selects the row above.
  t.h.deliver(login_replies::heroLevelledUp({.id = 5, .level = 3, .talents = {2}}));
  t.open(5, 1, true);
  const std::string rows = "panelSoldierInfo.infoLayout_";
  EXPECT_TRUE(t.widget(rows + "1.numLayout.labelNumberAdd")->isVisible());
  // The 10 counts as a percentage of the level's hit points: 10 percent of 300 is 30.
  EXPECT_EQ(t.widget(rows + "1.numLayout.labelNumberAdd")->getText(), "+30");
  EXPECT_TRUE(t.widget(rows + "2")->isVisible());
  // The second row is shown but has no talent behind it, so its bonus label stays hidden.
  EXPECT_FALSE(t.widget(rows + "2.numLayout.labelNumberAdd")->isVisible());
}
