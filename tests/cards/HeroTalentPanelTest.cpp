/*
 * Drives the hero talent panel through a headless host and checks what it paints, what it sends
 * and how it takes the server's answers. The Talents fixture loads texts and static tables, then
 * delivers the hero record and the currency total, so the data is in place before open() selects
 * hero 5 and shows the panel. A test then taps widgets by path or delivers a reply, and reads back
 * widget state, sent requests and toasts. The answer and store tests also look at neighbouring
 * panels, which the talent panel's flow must reach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "src/Msg/CardMessages.h"
#include "src/Enum.h"
#include "src/UI/Hero/HeroInfoPanel.h"
#include "src/UI/Hero/HeroTalentPanel.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/StoreMainPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"

namespace {

constexpr const char* kLayout = "HeroTalentPanel";
// Cells count from 0 in the order of the hero's talent ids, so cell 0 is talent 11 with the
// default ids.
std::string cell(int c, const std::string& path) {
  return "panelTalent.talentListView.cell[" + std::to_string(c) + "]." + path;
}

// Hero 5 at level 3 has four talents (the fifth id is 0 and ends the list), all with five
// levels, at levels 0, 2, 3 and 5. Unlocking costs 50 blackwater, the player's whole holding;
// raising from level 2 costs 60. A talent's effect is twice its level, in percent.
struct Talents {
  Harness h;
  // The string goes into the hero's talentID[] column as it stands. By default 15 stands behind
  // the 0 and has table rows of its own, so a panel that read past the 0 would have a complete
  // further talent to show.
  explicit Talents(const std::string& talentIds = "11;12;13;14;0;15") {
    auto& texts = h.host().texts().texts;
    // Text 30001 names the hero and, through nameId, the talents too.
    texts[30001] = "Hero";
    texts[30227] = "Lv%d %s";
    texts[50699] = "Lv%d %s talents";
    texts[55092] = "Unlock";
    texts[50354] = "Raise";
    texts[50706] = "Needs hero Lv%d";
    texts[50708] = "Now %s";
    texts[50715] = "First %s";
    texts[50709] = "Next %s";
    texts[40001] = "Power";
    texts[55034] = "Unlocked";
    texts[55035] = "Not unlocked";
    texts[55048] = "Raised";
    texts[55049] = "Not raised";
    setTable(h, "hero", "id\tnameId\tisCard\ttalentID[]\n5\t30001\t1\t" + talentIds + "\n");
    std::string talents = "id\tbgIcon\tnameId\taddId\tvecUnlockCost{resourceType,subType,nums}\n";
    std::string levels = "id\tlevel\tEffectTimeAdd\tResultParamAdd\tvecLvlUpCost{resourceType,subType,nums}\n";
    for (int t : {11, 12, 13, 14, 15}) {
      talents += std::to_string(t) + "\ticon" + std::to_string(t) + ".png\t30001\t40001\t9,0,50\n";
      // A raise is priced by the row of the talent's present level, while the next effect comes
      // from the row above it. From level 2 the price is 30 * 2 = 60 and the next effect 2 * 3 = 6
      // percent.
      for (int l = 1; l <= 5; ++l) {
        levels += std::to_string(t) + "\t" + std::to_string(l) + "\t0\t" + std::to_string(2 * l) + "\t9,0," +
                  std::to_string(30 * l) + "\n";
      }
    }
    setTable(h, "talent", talents);
    setTable(h, "talentLvl", levels);
    // Levels match talent ids by position: 11 is at 0, 12 at 2, 13 at 3 and 14 at 5.
    h.deliver(login_replies::heroLevelledUp({.id = 5, .level = 3, .talents = {0, 2, 3, 5}}));
    server_sends::sendTotals(h, {.stone = 50});
  }
  HeroTalentPanel& panel() { return HeroTalentPanel_getModule(); }
  // In the own view the passed level does not reach the title: 1 goes in by default, yet Lv3 is
  // expected from the delivered record. The other view shows what is passed.
  void open(bool isSelf = true, int level = 1, std::vector<int> levels = std::vector<int>(MAX_HERO_TALENT_NUM, 0)) {
    panel().setSelHeroInfo(isSelf, 5, level, levels);
    panel().show(true);
  }
  std::shared_ptr<HeadlessWidget> widget(const std::string& path) { return h.widget(kLayout, path); }
  // Keeps the host's order, so comparing the whole list also catches a toast too many.
  std::vector<std::string> toasts() {
    std::vector<std::string> out;
    for (const auto& t : h.host().toasts().toasts) out.push_back(t.text);
    return out;
  }
};

}  // namespace

TEST(HeroTalentPanel, EachTalentShowsItsStateAgainstItsMaximumAndTheHerosLevel) {
  Talents t;
  t.open();
  EXPECT_EQ(t.widget("panelTalent.titleLabel")->getText(), "Lv3 Hero talents");
  EXPECT_EQ(t.widget("panelTalent.frameHero.labelNum")->getText(), "50");
  EXPECT_EQ(t.panel().talentCount(), 4);
  // A null title or hint means that label must be hidden. The next name and value are read only
  // where next is true.
  struct Case {
    const char* state;
    bool complete, button, enabled;
    const char* title;
    const char* cost;
    Color costColour;
    const char* hint;
    bool now, next;
    const char* nextName;
    const char* nextValue;
    // Talent level over the maximum of five: level 2 gives 40, level 3 gives 60.
    float percent;
  };
  // The unlock price equals the holding of 50 and stays white, so an exact amount is enough. The
  // raise at 60 turns red, but its button stays enabled. The third talent has reached the hero's
  // level 3 and so asks for level 4.
  const Case cases[] = {
      {"locked", false, true, true, "Unlock", "50", {255, 255, 255}, nullptr, false, true, "First Power", "+ 2%", 0},
      {"can rise", false, true, true, "Raise", "60", {255, 0, 0}, nullptr, true, true, "Next Power", "+ 6%", 40},
      {"waits for the hero", false, true, false, nullptr, nullptr, {}, "Needs hero Lv4", true, true, "Next Power", "+ 8%", 60},
      {"complete", true, false, false, nullptr, nullptr, {}, nullptr, true, false, nullptr, nullptr, 100}};
  for (int c = 0; c < 4; ++c) {
    const Case& k = cases[c];
    EXPECT_EQ(t.widget(cell(c, "imageBG.iconPic"))->getTexture(), "icon" + std::to_string(11 + c) + ".png") << k.state;
    EXPECT_EQ(t.widget(cell(c, "labelUpAll"))->isVisible(), k.complete) << k.state;
    EXPECT_EQ(t.widget(cell(c, "btnUp"))->isVisible(), k.button) << k.state;
    EXPECT_EQ(t.widget(cell(c, "imageProgress.progressLv"))->getPercent(), k.percent) << k.state;
    if (k.button) {
      EXPECT_EQ(t.widget(cell(c, "btnUp"))->isEnabled(), k.enabled) << k.state;
      EXPECT_EQ(t.widget(cell(c, "btnUp"))->bright(), k.enabled) << k.state;
      EXPECT_EQ(t.widget(cell(c, "btnUp.labelTitle"))->isVisible(), k.title != nullptr) << k.state;
      EXPECT_EQ(t.widget(cell(c, "btnUp.labelOther"))->isVisible(), k.hint != nullptr) << k.state;
    }
    if (k.title) {
      EXPECT_EQ(t.widget(cell(c, "btnUp.labelTitle"))->getText(), k.title) << k.state;
      EXPECT_EQ(t.widget(cell(c, "btnUp.labelNum"))->getText(), k.cost) << k.state;
      EXPECT_EQ(t.widget(cell(c, "btnUp.labelNum"))->getColor(), k.costColour) << k.state;
    }
    if (k.hint) {
      EXPECT_EQ(t.widget(cell(c, "btnUp.labelOther"))->getText(), k.hint) << k.state;
    }
    // The present effect is hidden at level 0 and the next one at level 5; the talents between
    // show both.
    EXPECT_EQ(t.widget(cell(c, "panelNoUp"))->isVisible(), k.now) << k.state;
    EXPECT_EQ(t.widget(cell(c, "panelHaveUp"))->isVisible(), k.next) << k.state;
    if (k.next) {
      EXPECT_EQ(t.widget(cell(c, "panelHaveUp.labelName"))->getText(), k.nextName) << k.state;
      EXPECT_EQ(t.widget(cell(c, "panelHaveUp.labelNum"))->getText(), k.nextValue) << k.state;
    }
  }
  EXPECT_EQ(t.widget(cell(1, "panelNoUp.labelName"))->getText(), "Now Power");
  EXPECT_EQ(t.widget(cell(1, "panelNoUp.labelNum"))->getText(), "+ 4%");
}

TEST(HeroTalentPanel, OnlyUnlockAndRaiseAskThePriceAndSendTheirRequests) {
  Talents t;
  t.open();
  // The talent at the hero's level and the complete one take no press and send nothing.
  EXPECT_TRUE(t.h.host().tap(kLayout, cell(2, "btnUp")).has_value());
  // The host's tap returns a value when the press is not taken, whereas the harness's tap used
  // below is true on success.
  EXPECT_TRUE(t.h.host().tap(kLayout, cell(3, "btnUp")).has_value());
  EXPECT_FALSE(t.h.shown("PopupWindowPanel"));
  EXPECT_TRUE(t.h.net().sent().empty());

  ASSERT_TRUE(t.h.tap(kLayout, cell(0, "btnUp")));
  ASSERT_TRUE(t.h.shown("PopupWindowPanel"));
  // The request is expected once the popup is confirmed.
  ASSERT_TRUE(t.h.tap("PopupWindowPanel", "determineButton"));
  const auto unlocks = sentRequests<Msg_Request_HeroTalentUnlock>(t.h.net());
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_TRUE(unlocks[0].wellFormed);
  EXPECT_EQ(unlocks[0].request.BaseID, 5u);
  // Idx is the talent's position counted from 0, not its id 11.
  EXPECT_EQ(unlocks[0].request.Idx, 0);
  // Sending puts a hold on the experience refresh.
  EXPECT_FALSE(MainHomePanel_getModule().expRefreshAllowed());

  // The raise costs 60, which the first total of 50 would not cover.
  server_sends::sendTotals(t.h, {.stone = 100});
  ASSERT_TRUE(t.h.tap(kLayout, cell(1, "btnUp")));
  ASSERT_TRUE(t.h.tap("PopupWindowPanel", "determineButton"));
  const auto raises = sentRequests<Msg_Request_HeroTalentUpgrade>(t.h.net());
  ASSERT_EQ(raises.size(), 1u);
  EXPECT_EQ(raises[0].request.BaseID, 5u);
  EXPECT_EQ(raises[0].request.Idx, 1);
}

TEST(HeroTalentPanel, AnswersToastRepaintTheirHeroAndARefusalLetsTheHoldGo) {
  struct Case {
    const char* name;
    bool upgrade;
    uint8_t ret;
    uint16_t hero;
    std::vector<std::string> toasts;
    // repainted covers both open hero panels; released says whether the experience refresh is
    // allowed again.
    bool repainted, released;
  };
  // Success keeps the hold and a refusal with any tested non-zero code lifts it. An answer for
  // hero 6 still toasts but must leave hero 5 on screen untouched.
  for (const Case& c : {Case{"unlocked", false, 0, 5, {"Unlocked"}, true, false},
                        Case{"raised", true, 0, 5, {"Raised"}, true, false},
                        Case{"another hero's", false, 0, 6, {"Unlocked"}, false, false},
                        Case{"unlock refused", false, 1, 5, {"Not unlocked"}, false, true},
                        Case{"raise refused", true, 2, 5, {"Not raised"}, false, true}}) {
    // A new fixture for each case starts with no toasts and hero 5 back at level 3.
    Talents t;
    t.open();
    HeroInfoPanel_getModule().setSelHeroId(5, 1, true);
    HeroInfoPanel_getModule().show(true);
    // Sets the hold directly, as a sent request would, so that its release can be seen.
    MainHomePanel_getModule().isRefreshExp(false);
    Msg_Hero_DB hero;
    hero.BaseID = c.hero;
    // Differs from the held level 3, so a repaint shows in the titles.
    hero.Lvl = 4;
    if (c.upgrade) t.h.deliver(replyFrame(Msg_Resp_HeroTalentUpgrade{.Ret = c.ret, .HeroDB = hero}));
    else t.h.deliver(replyFrame(Msg_Resp_HeroTalentUnlock{.Ret = c.ret, .HeroDB = hero}));
    EXPECT_EQ(t.toasts(), c.toasts) << c.name;
    if (c.ret == 0) {
      EXPECT_EQ(t.h.host().toasts().toasts[0].colour, (Color{0, 255, 0})) << c.name;
    }
    EXPECT_EQ(t.widget("panelTalent.titleLabel")->getText(), c.repainted ? "Lv4 Hero talents" : "Lv3 Hero talents")
        << c.name;
    EXPECT_EQ(t.h.widget("HeroInfoPanel", "panelHeroInfo.labelHeroName")->getText(), c.repainted ? "Lv4 Hero" : "Lv3 Hero")
        << c.name;
    EXPECT_EQ(MainHomePanel_getModule().expRefreshAllowed(), c.released) << c.name;
  }
}

TEST(HeroTalentPanel, TheStoreButtonOpensTheShopOnItsBlackwaterGoods) {
  Talents t;
  t.open();
  ASSERT_TRUE(t.h.tap(kLayout, "panelTalent.btnStore"));
  EXPECT_TRUE(t.h.shown("StoreMainPanel"));
  EXPECT_EQ(StoreMainPanel_getModule().getCurShopType(), ShopType::Resources);
}

TEST(HeroTalentPanel, OtherViewShowsThePassedLevelsWithoutButtons) {
  Talents t;
  // These values differ from the player's own hero 5, which is at level 3, so a title of Lv2
  // proves the passed ones are used.
  t.open(false, 2, {1, 0, 2, 0, 0, 0, 0, 0});
  EXPECT_EQ(t.widget("panelTalent.titleLabel")->getText(), "Lv2 Hero talents");
  EXPECT_FALSE(t.widget("panelTalent.frameHero")->isVisible());
  EXPECT_FALSE(t.widget("panelTalent.btnStore")->isVisible());
  for (int c = 0; c < 4; ++c) EXPECT_FALSE(t.widget(cell(c, "btnUp"))->isVisible()) << c;
  EXPECT_TRUE(t.widget(cell(0, "panelHaveUp"))->isVisible()) << "level 1 of 5 below the hero's 2";
  // Talent 2 stands at the hero's level 2 but below its maximum of five, so it is not complete. In
  // the own view such a talent would carry the hint.
  EXPECT_FALSE(t.widget(cell(2, "labelUpAll"))->isVisible());
  EXPECT_FALSE(t.widget(cell(2, "btnUp.labelOther"))->isVisible()) << "no hint in the other view";
}

TEST(HeroTalentPanel, TheTalentListEndsAtTheFirstEmptyId) {
  struct Case {
    const char* ids;
    int count;
  };
  // A leading 0 leaves no talents. Eight ids without a 0 fill the list to its limit, and the
  // repeated 11, 12 and 13 count again.
  for (const Case& c : {Case{"0;11;12", 0}, Case{"11;12;13;14;15;11;12;13", MAX_HERO_TALENT_NUM}, Case{"11;0;12", 1}}) {
    Talents t(c.ids);
    t.open();
    EXPECT_EQ(t.panel().talentCount(), c.count) << c.ids;
    EXPECT_EQ(t.widget("panelTalent.talentListView")->getCellNums(), c.count) << c.ids;
  }
}
