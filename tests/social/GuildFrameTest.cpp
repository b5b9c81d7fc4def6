/*
 * Presses its way through the guild frame and its child screens and checks which screen shows,
 * what each one displays and which requests leave. The frame picks its first child from the
 * player's membership at the moment it is shown, so tests set the own guild first. Tabs and
 * buttons then swap children, and a main screen that is opened again asks for its guild again,
 * which the tests count. The create and emblem screens pass their choices on through shared
 * modules, so those choices remain after a screen closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/GuildScreens.h"
#include "src/CommonUITool.h"
#include "src/UI/Guild/GuildChildPanel.h"
#include "src/UI/Guild/GuildChooseIcon.h"
#include "src/UI/Guild/GuildCreatePanel.h"
#include "src/UI/Guild/GuildMainPanel.h"
#include "src/UI/Guild/GuildNoAddPanel.h"
#include "src/UI/Guild/GuildSearch.h"
#include "src/UI/Guild/GuildSetting.h"
#include "support/ServerSends.h"

namespace {

// A child screen that records what the frame tells it.
class ProbeChild final : public GuildChildPanel {
 public:
  // The path the frame is given to open this child; the module table finds the probe under the
  // same string.
  static constexpr const char* kPath = "tests/social/ProbeChild";
  // Only notes the call and makes nothing visible, so tests read the list instead of asking for a
  // layout.
  void show(bool visible) override { shows.push_back(visible); }
  void setEffectState(bool withEffect) override { effects.push_back(withEffect); }
  void close() override {}
  // Oldest call first. Nothing clears the lists, so they keep growing when the frame is closed and
  // opened again within a test.
  std::vector<bool> shows, effects;
};
CLIENT_MODULE(ProbeChild, ProbeChild::kPath);
ProbeChild& probe() { return ModuleTable::instance().access<ProbeChild>(ProbeChild::kPath); }

constexpr const char* kMyTab = "panelVexor.panelTab.btnTabMyVexor";
constexpr const char* kSearchTab = "panelVexor.panelTab.btnTabSearch";

struct Frame : GuildScreens {
  GuildBGPanel& frame() { return GuildBGPanel_getModule(); }
  // Counts all guild info requests sent so far, so a test compares running totals rather than
  // single loads.
  size_t guildLoads() { return sentRequests<Msg_Request_GuildInfo>(h).size(); }
  // False for a layout that was never loaded as well as for one that is hidden.
  bool shown(const std::string& layout) { return h.panel(layout) && h.panel(layout)->isVisible(); }
};

}  // namespace

TEST(GuildBGPanel, OpensOnTheMyGuildTabWithTheChildThatFitsTheMembership) {
  struct Case {
    const char* name;
    int64_t ownGuild;
    const char* child;
    const char* layout;
  };
  for (const Case& c : {Case{"in no guild", 0, GuildNotAddPanel::kPath, "GuildNotAdd"},
                        Case{"in a guild", GuildScreens::kOwnGuild, GuildMainPanel::kPath, "GuildMain"}}) {
    Frame t;
    // Must come before show(), which chooses between the two children by membership.
    t.setOwnGuild(c.ownGuild, E_GUILD_POST_NONE);
    t.frame().show(true);
    EXPECT_EQ(t.frame().getSelBtnTag(), GuildMainBtnTag::MyGuild) << c.name;
    EXPECT_EQ(t.frame().curChildPanel(), c.child) << c.name;
    EXPECT_TRUE(t.shown(c.layout)) << c.name;
    EXPECT_TRUE(t.widget("GuildBGPanel", std::string(kMyTab) + ".iconChoose")->isVisible()) << c.name;
    EXPECT_FALSE(t.widget("GuildBGPanel", std::string(kSearchTab) + ".iconChoose")->isVisible()) << c.name;
    // The selected tab's title is drawn slightly larger, 0.75 against 0.7.
    EXPECT_FLOAT_EQ(t.widget("GuildBGPanel", std::string(kMyTab) + ".labelTitle")->scale(), 0.75f) << c.name;
    EXPECT_FLOAT_EQ(t.widget("GuildBGPanel", std::string(kSearchTab) + ".labelTitle")->scale(), 0.7f) << c.name;
    if (c.ownGuild != 0) {
      EXPECT_EQ(GuildMainPanel_getModule().getCurGuildId(), c.ownGuild);
      EXPECT_FALSE(t.seen("GuildMain", "panelMain.returnButton"));  // the own guild has no way back
      EXPECT_EQ(t.guildLoads(), 1u);
    }
  }
}

// A child lies over the frame: a press outside its widgets is not its own, and the frame's
// tabs, which do not bounce, switch the children.
TEST(GuildBGPanel, ChildrenTakeNoPressesOutsideTheirWidgets) {
  for (int64_t ownGuild : {int64_t{0}, GuildScreens::kOwnGuild}) {
    Frame t;
    t.setOwnGuild(ownGuild, E_GUILD_POST_NONE);
    t.frame().show(true);
    // The search tab goes first: the my-guild tab is selected on opening, and pressing a selected
    // tab does nothing.
    for (const char* tab : {kSearchTab, kMyTab}) {
      ASSERT_TRUE(t.h.tap("GuildBGPanel", tab)) << tab;
      EXPECT_FALSE(t.widget("GuildBGPanel", tab)->btnBounced()) << tab;
      // This compares pointers, not text. It works because the loop runs over the two constants
      // themselves.
      const char* layout = tab == kSearchTab ? "GuildSearch" : ownGuild != 0 ? "GuildMain" : "GuildNotAdd";
      ASSERT_TRUE(t.shown(layout)) << layout;
      // A refused tap returns the reason and an accepted one returns nullopt. Both presses are
      // needed to show that the child lets the press go and the frame beneath it takes it.
      EXPECT_EQ(t.h.host().tap(layout, ""), std::string(layout) + ": the panel takes no touches");
      EXPECT_EQ(t.h.host().tap("GuildBGPanel", ""), std::nullopt) << "the frame takes the press";
    }
  }
}

TEST(GuildBGPanel, TabsSwitchChildrenAndTheCurrentChildReloadsWhenOpenedAgain) {
  Frame t;
  t.frame().show(true);
  t.press("GuildBGPanel", kMyTab);  // selected already: nothing
  // The one load came from opening the frame; a press that reopened the child would have made it
  // 2.
  EXPECT_EQ(t.guildLoads(), 1u);

  t.press("GuildBGPanel", kSearchTab);
  EXPECT_EQ(t.frame().curChildPanel(), GuildSearch::kPath);
  EXPECT_TRUE(t.shown("GuildSearch"));
  EXPECT_FALSE(t.shown("GuildMain"));

  t.press("GuildBGPanel", kMyTab);
  // The running total goes to 2 on coming back from the search tab, to 3 on opening the current
  // child again and to 4 on refreshing it.
  EXPECT_EQ(t.guildLoads(), 2u);
  EXPECT_TRUE(t.frame().openChildPanel(GuildMainPanel::kPath));  // the current child: reloads
  EXPECT_EQ(t.guildLoads(), 3u);
  t.frame().refreshCurChildPanel();
  EXPECT_EQ(t.guildLoads(), 4u);

  // Showing the shown frame again starts over on the my-guild tab.
  t.press("GuildBGPanel", kSearchTab);
  t.frame().show(true);
  EXPECT_EQ(t.frame().curChildPanel(), GuildMainPanel::kPath);

  t.press("GuildBGPanel", "panelVexor.closeButton");
  EXPECT_FALSE(t.frame().isShow());
  EXPECT_FALSE(t.shown("GuildMain"));
  EXPECT_EQ(t.frame().curChildPanel(), "");
  // A hidden frame refuses to open a child: the call returns false and the search screen stays
  // hidden.
  EXPECT_FALSE(t.frame().openChildPanel(GuildSearch::kPath));
  EXPECT_FALSE(t.shown("GuildSearch"));
  EXPECT_FALSE(t.frame().openChildPanel("src/UI/NoSuchScreen"));
}

TEST(GuildBGPanel, OnlyTheFirstChildAfterTheFrameOpensComesWithTheOpeningEffect) {
  Frame t;
  t.frame().show(true);  // the my-guild child takes the effect
  t.frame().openChildPanel(ProbeChild::kPath);
  t.frame().openChildPanel(ProbeChild::kPath);  // again: shown again, no new effect state
  // The main screen came first and used up the effect, so the probe is told false. It is told once
  // although it was shown twice, because the second call found it already current.
  EXPECT_EQ(probe().effects, std::vector<bool>{false});
  EXPECT_EQ(probe().shows, (std::vector<bool>{true, true}));

  t.frame().show(false);
  EXPECT_EQ(probe().shows.back(), false);  // hiding the frame hides its child
  t.setOwnGuild(GuildScreens::kOwnGuild, E_GUILD_POST_NONE);
  // Showing the frame again renews the effect, and the my-guild child takes it before the probe is
  // opened. The probe would otherwise have recorded true.
  GuildBGPanel_getModule().show(true);
  t.frame().openChildPanel(ProbeChild::kPath);
  EXPECT_EQ(probe().effects, (std::vector<bool>{false, false}));  // the main screen took it again
}

TEST(GuildNotAddPanel, FoundsOrSearches) {
  Frame t;
  t.setOwnGuild(0, E_GUILD_POST_NONE);
  t.frame().show(true);
  t.press("GuildNotAdd", "btnCreate");
  EXPECT_TRUE(t.shown("GuildCreate"));
  EXPECT_FALSE(t.shown("GuildNotAdd"));

  // Showing the frame again brings back the first child, so that its other button can be pressed.
  t.frame().show(true);
  t.press("GuildNotAdd", "btnSearch");
  // The button moves the tab selection too, not just the child, so the tabs agree with the screen.
  EXPECT_EQ(t.frame().getSelBtnTag(), GuildMainBtnTag::SearchGuild);
  EXPECT_TRUE(t.shown("GuildSearch"));
}

namespace {
struct Create : Frame {
  // Reaches the create screen by the player's own route: no guild, open the frame, press create.
  // The Frame part is complete before this body runs, so its helpers can be used here.
  Create() {
    setOwnGuild(0, E_GUILD_POST_NONE);
    frame().show(true);
    press("GuildNotAdd", "btnCreate");
  }
  std::string shows(const std::string& path) { return widget("GuildCreate", "panelCreate." + path)->getText(); }
  // Fails the test when the field does not take the text, so a wrong path cannot pass for an empty
  // name.
  void type(const std::string& path, const std::string& text) { EXPECT_TRUE(h.type("GuildCreate", "panelCreate." + path, text)); }
};
}  // namespace

TEST(GuildCreatePanel, RuleAndMedalButtonsStepWithinTheirBounds) {
  Create t;
  EXPECT_EQ(t.shows("panelType.labelDec"), "55001");
  EXPECT_EQ(t.shows("panelNeedCap.labelNum"), "0");
  struct Step {
    const char* button;
    // What the two labels read after the press, not before it.
    std::string rule, medals;
  };
  // Next goes round, from 55001 to 55003 and back to 55001. Return goes from 55001 to 55003 and
  // then stays there. Medals stay at 0 when lowered from 0 and rise by 200 a press.
  const std::vector<Step> steps = {
      {"btnNext", "55003", "0"},   {"btnNext", "55001", "0"},       {"btnReturn", "55003", "0"},
      {"btnReturn", "55003", "0"}, {"btnReturnNum", "55003", "0"},  {"btnNextNum", "55003", "200"},
  };
  for (const Step& s : steps) {
    t.press("GuildCreate", std::string("panelCreate.") + s.button);
    EXPECT_EQ(t.shows("panelType.labelDec"), s.rule) << s.button;
    EXPECT_EQ(t.shows("panelNeedCap.labelNum"), s.medals) << s.button;
  }
  // From 200, 24 presses reach 5000 (200 + 24 * 200); the other six must leave it there.
  for (int i = 0; i < 30; ++i) t.press("GuildCreate", "panelCreate.btnNextNum");
  EXPECT_EQ(t.shows("panelNeedCap.labelNum"), "5000");
  EXPECT_EQ(GuildCreatePanel_getModule().medalLimit(), 5000);

  // The choices outlive the frame.
  t.press("GuildBGPanel", "panelVexor.closeButton");
  t.frame().show(true);
  t.press("GuildNotAdd", "btnCreate");
  EXPECT_EQ(t.shows("panelType.labelDec"), "55003");
  EXPECT_EQ(t.shows("panelNeedCap.labelNum"), "5000");
}

TEST(GuildCreatePanel, CreateIsRefusedWithoutANameOrWithoutTheDiamondsForTheMissingGold) {
  Create t;
  t.h.host().gameXml().guildNeedGoldNum = 1000;
  server_sends::sendTotals(t.h, {.gold = 100, .credit = 0});  // 900 short: 90 diamonds

  // Only the description is filled in, so the missing name alone causes the refusal.
  t.type("panelVexorDec.labelDec", "Hello");
  t.press("GuildCreate", "panelCreate.btnCreate");
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"55004"});

  t.type("panelVexorName.labelName", "Foxes");
  t.press("GuildCreate", "panelCreate.btnCreate");
  ASSERT_TRUE(t.h.panel("PopupWindowPanel")->isVisible());
  // The price is checked against the diamonds only on confirming, so the popup opens first and the
  // warning follows.
  t.h.tap("PopupWindowPanel", "determineButton");
  EXPECT_EQ(t.toasts().back(), "30004");
  EXPECT_TRUE(sentRequests<Msg_Request_GuildCreate>(t.h).empty());

  // With the gold the six values go out as chosen.
  server_sends::sendTotals(t.h, {.gold = 5000});
  t.press("GuildCreate", "panelCreate.btnNext");
  t.press("GuildCreate", "panelCreate.btnNextNum");
  // Sets the emblem directly, the way the chooser hands over its choice.
  GuildCreatePanel_getModule().refreshGuildIcon(30303);
  t.press("GuildCreate", "panelCreate.btnCreate");
  t.h.tap("PopupWindowPanel", "determineButton");
  const auto sent = sentRequests<Msg_Request_GuildCreate>(t.h);
  // Exactly one request in all, so neither refused attempt above sent anything.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Name, "Foxes");
  EXPECT_EQ(sent[0].Announce, "Hello");
  EXPECT_EQ(sent[0].GuildIcon, 30303u);
  EXPECT_EQ(sent[0].Limit_Lvl, 0);
  EXPECT_EQ(sent[0].Limit_Medal, 200);
  EXPECT_EQ(sent[0].JoinType, GuildJoinType::CanNotjoin);
}

TEST(GuildCreatePanel, PriceTurnsRedWhenTheGoldFallsShortOfIt) {
  Frame t;
  t.h.host().gameXml().guildNeedGoldNum = 1000;
  // Gold equal to the price is enough: 1000 of 1000 stays white, while 999 turns red.
  server_sends::sendTotals(t.h, {.gold = 1000});
  // Fetching the module is enough to load the layout, so the label can be read without opening the
  // screen.
  GuildCreatePanel_getModule();
  auto price = t.widget("GuildCreate", "panelCreate.btnCreate.labelNum");
  EXPECT_EQ(price->getText(), "1000");
  EXPECT_EQ(price->getColor(), (Color{255, 255, 255}));
  server_sends::sendTotals(t.h, {.gold = 999});
  // The label is redrawn in answer to the gold broadcast, which the test fires itself after
  // changing the total.
  t.h.host().broadcasts().fire(EBroadCastType_Gold);
  EXPECT_EQ(price->getColor(), (Color{255, 0, 0}));
}

TEST(GuildChooseIcon, ListsTheTwentySevenEmblemsEightARowAndHandsTheChoiceOn) {
  Frame t;
  t.setOwnGuild(0, E_GUILD_POST_NONE);
  t.frame().show(true);
  t.press("GuildNotAdd", "btnCreate");
  t.press("GuildCreate", "panelCreate.panelChooseIcon.btnLook");
  auto list = t.widget("GuildChooseIcon", "panelChooseIcon.liatViewChoose");
  // 27 emblems at eight a row fill three rows and leave three for a fourth (8 + 8 + 8 + 3).
  ASSERT_EQ(list->getCellNums(), 4);
  std::vector<int> lastRow;
  for (int i = 1; i <= 8; ++i) {
    // Buttons are named from 1 while rows count from 0. The last row's five spare buttons must be
    // hidden, so only visible ones are collected.
    WidgetRef button = list->getCell(3)->getChildByName("btnDown_" + std::to_string(i));
    if (button->isVisible()) lastRow.push_back(button->getTag());
  }
  EXPECT_EQ(lastRow, (std::vector<int>{30301, 30302, 30303}));
  // A button's tag is its emblem id. The last digit runs from 1 to 3 before the next group starts,
  // so button 3 holds 10103 and button 4 holds 10201.
  EXPECT_EQ(list->getCell(0)->getChildByName("btnDown_1")->getTag(), 10101);
  EXPECT_EQ(list->getCell(0)->getChildByName("btnDown_2")->getTag(), 10102);
  EXPECT_EQ(list->getCell(0)->getChildByName("btnDown_4")->getTag(), 10201);

  t.pressInCell("GuildChooseIcon", "panelChooseIcon.liatViewChoose", 3, "btnDown_2");
  EXPECT_EQ(GuildCreatePanel_getModule().iconId(), 30302u);
  EXPECT_FALSE(t.shown("GuildChooseIcon"));

  // In a guild the choice goes to the settings, which only draw it.
  t.setOwnGuild(GuildScreens::kOwnGuild, E_GUILD_POST_CAPTAIN);
  GuildChooseIcon_getModule().show(true);
  t.pressInCell("GuildChooseIcon", "panelChooseIcon.liatViewChoose", 0, "btnDown_3");
  // The create screen keeps 30302 from the earlier choice, which shows that membership decides
  // where a choice goes.
  EXPECT_EQ(GuildCreatePanel_getModule().iconId(), 30302u);
  EXPECT_EQ(t.widget("GuildSetting", "panelCreate.panelChooseIcon.iconVexor")->getTexture(),
            CommonUITool_getModule().getIconResByGuildIconId(10103).bottom);
}
