/*
 * Builds a small headless city, shows the main panel and reads back the widgets it hangs over the
 * buildings: name plates, upgrade marks, notice buttons, plus the reinforce cooldown and the two
 * building dialogs. The City fixture loads tables and texts, sends the player's totals and
 * buildings and places the nodes, so a test has only to show the panel. Later changes go in
 * through server sends, the host's clock or a broadcast, and mostly need a frame before the
 * widgets are read. The panels are reached through module getters, while the tables, texts and
 * clock belong to the fixture's harness. Tests with a case table build a new City per case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/StaticDataManager.h"
#include "host/Xml.h"
#include "host/headless/HeadlessPanels.h"
#include "src/CommonUITool.h"
#include "src/Enum.h"
#include "src/Logic/GuildAidManager.h"
#include "src/UI/BuildUpgradePanel.h"
#include "src/UI/BuildingInfoPanel.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "src/UI/MainPanel.h"
#include "support/Harness.h"
#include "support/ServerSends.h"
#include "support/StaticTables.h"
#include "support/WireTimes.h"

namespace {

MainPanel& city() { return MainPanel_getModule(); }

// A city of a main city at level 3 (whose next upgrade costs 100 gold, needs player level 2 and
// a camp at level 2), a camp at level 2, a hero altar, a guild and a tower that needs player
// level 9; every node at (100, 200). The player has level 5 and 100 gold and reads English.
struct City {
  Harness h;
  City() {
    // The braces in a header name the fields of a nested value, in order. The tower's 4,0,9 is
    // therefore unlockType 4, id 0, buildingLevel 9, and the player's level 5 leaves it locked.
    setTable(h, "build",
             "id\tname\tbuildingType\tvecConditions{unlockType,id,buildingLevel}\n"
             "1\t16101\t1\t\n"
             "2\t16102\t2\t\n"
             "4\t16104\t4\t\n"
             "25\t16125\t25\t\n"
             "26\t16126\t26\t4,0,9\n");
    // Rows are found by building id and level. The main city has a row for level 3 with a cost and
    // a limit, an empty one for level 4 and none for level 5; the upgrade mark cases depend on all
    // three situations.
    setTable(h, "buildLvl",
             "id\tlevel\tplayerLvl\tvecConsume{resourceType,subType,nums}\tvecLimit{id,buildingLevel}\n"
             "1\t3\t2\t1,0,100\t2,2\n"
             "1\t4\t0\t\t\n"
             "2\t2\t0\t\t\n");
    // The 161xx ids are the names the build table refers to. The level has two forms: "Lv." is
    // joined to the name, while "Lv%d" makes the separate level text, so level 3 reads "Lv3". The
    // language decides which is used.
    h.host().texts().texts = {{55210, "Lv."},  {50172, "Lv%d"},  {16101, "Main City"},
                              {16102, "Camp"}, {16104, "Altar"}, {16125, "Guild"},
                              {16126, "Tower"}};
    h.host().game().language = E_Language_EN;
    // Gold is exactly the 100 that the upgrade costs, so a single coin less must put the mark out.
    server_sends::sendTotals(h, {.level = 5, .gold = 100});
    // Level 0 stands for a building not yet built, which is how the altar gets a plate without a
    // visible level.
    server_sends::sendCity(h, {server_sends::building(BuildingType::mainCity, 3),
                               server_sends::building(BuildingType::camp, 2),
                               server_sends::building(BuildingType::heroAltar, 0),
                               server_sends::building(BuildingType::guild, 1),
                               server_sends::building(BuildingType::tower, 1)});
    // The nodes must stand before a test shows the panel, because the plates take their positions
    // from them.
    for (int id : {1, 2, 4, 25, 26}) h.host().buildingArmatures().place(id, 100, 200);
  }
  // Sends one building and relies on the others keeping their levels: the limit cases send camp
  // and altar one after the other and expect both to hold.
  void build(int id, int level) { server_sends::sendCity(h, {server_sends::building(id, level)}); }
  WidgetRef layer() { return WidgetRef(h.host().buildingArmatures().layer); }
  // Plates are told apart by the building id at the end of the name, so the main city's is
  // buildNameBG1. A plate that isn't there gives a reference that tests false.
  WidgetRef plate(int id) { return layer()->findChild("buildNameBG" + std::to_string(id)); }
  // Needs the plate and its mark to exist already, as neither lookup is checked before use.
  bool markShown(int id) { return plate(id)->findChild("upgradeEffect")->isVisible(); }
};

}  // namespace

TEST(MainPanel, NamePlateShowsNameLevelAndPlacement) {
  City c;
  city().show(true);
  WidgetRef plate = c.plate(BuildingType::mainCity);
  ASSERT_TRUE(plate);
  EXPECT_FLOAT_EQ(plate->getPositionX(), 100);  // the main city's plate sits 10 below its node
  EXPECT_FLOAT_EQ(plate->getPositionY(), 190);
  EXPECT_FLOAT_EQ(plate->getScaleX(), 1.2f);
  EXPECT_EQ(plate->getOpacity(), 135);
  EXPECT_EQ(plate->getLocalZOrder(), MainPanel::kPlateZOrder);
  EXPECT_TRUE(plate->isVisible());
  WidgetRef name = plate->getChildByName("buildNameBMFont");
  // In English the name widget ends in "Lv." and the bare number stands in a widget of its own, so
  // the two must be placed side by side.
  EXPECT_EQ(name->getText(), "Main City Lv.");
  EXPECT_EQ(name->getKind(), WidgetKind::TextBMFont);
  EXPECT_FLOAT_EQ(name->getScaleX(), 0.7f);
  WidgetRef level = plate->getChildByName("LvBMFont");
  EXPECT_EQ(level->getText(), "3");
  // Beside the name, from the name's width when the plate was made.
  const float half = name->getContentSize().width * 0.7f / 2;
  // With a width of zero the positions below would no longer show that they depend on the name.
  ASSERT_GT(half, 0);
  // Half the scaled name is added to its centre at 105, then a gap of 5. A name 200 wide has a
  // half of 70, which puts the level at 180 and the upgrade mark at 100 - 70 - 20 = 10.
  EXPECT_FLOAT_EQ(level->getPositionX(), 105 + half + 5);
  // Anchored at its left edge, so a longer number grows away from the name.
  EXPECT_FLOAT_EQ(level->getAnchorPoint().x, 0);
  EXPECT_FLOAT_EQ(plate->findChild("upgradeEffect")->getPositionX(), 100 - half - 20);
  EXPECT_TRUE(c.markShown(BuildingType::mainCity));

  // The guild carries its plain name at x 110; an unbuilt altar its plain name without level.
  WidgetRef guildName = c.plate(BuildingType::guild)->getChildByName("buildNameBMFont");
  EXPECT_EQ(guildName->getText(), "Guild");
  EXPECT_FLOAT_EQ(guildName->getPositionX(), 110);
  // The guild has no level widget at all, whereas the altar below has one that is hidden. Code
  // that looks up the level must cope with both.
  EXPECT_FALSE(c.plate(BuildingType::guild)->findChild("LvBMFont"));
  EXPECT_EQ(c.plate(BuildingType::heroAltar)->getChildByName("buildNameBMFont")->getText(), "Altar");
  EXPECT_FALSE(c.plate(BuildingType::heroAltar)->getChildByName("LvBMFont")->isVisible());
  EXPECT_FALSE(c.markShown(BuildingType::heroAltar));
  EXPECT_FALSE(c.plate(BuildingType::tower)->isVisible());  // locked
  EXPECT_EQ(c.layer()->getChildByName("buildNameBG1")->getName(), "buildNameBG1");  // one plate, kept
}

// Covers how the language moves the level between the name and its own widget. The Persian plate
// also changes widget kind and opacity and puts the level on the other side of the name.
TEST(MainPanel, NamePlateFollowsLanguage) {
  struct Case {
    int language;
    std::string name, level;
    WidgetKind kind;
    int opacity;
    float anchorX;
  };
  const std::vector<Case> cases = {
      {E_Language_CN, "Main City", "Lv3", WidgetKind::TextBMFont, 135, 0},
      {E_Language_TW, "Main City Lv.", "Lv3", WidgetKind::TextBMFont, 135, 0},
      {E_Language_Per, "Main City Lv.", "3", WidgetKind::Text, 255, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.language);
    City c;
    // Set after the fixture has chosen English and before the panel is shown, since the plates are
    // made for the language in force at that moment.
    c.h.host().game().language = k.language;
    city().show(true);
    WidgetRef plate = c.plate(BuildingType::mainCity);
    WidgetRef name = plate->getChildByName("buildNameBMFont");
    WidgetRef level = plate->getChildByName("LvBMFont");
    EXPECT_EQ(name->getText(), k.name);
    EXPECT_EQ(name->getKind(), k.kind);
    EXPECT_EQ(level->getText(), k.level);
    EXPECT_EQ(plate->getOpacity(), k.opacity);
    EXPECT_FLOAT_EQ(level->getAnchorPoint().x, k.anchorX);
    // Takes the scale from the widget rather than assuming 0.7, because the plain Text kind need
    // not share the bitmap font's scale.
    const float half = name->getContentSize().width * name->getScaleX() / 2;
    // Anchor 1 puts the level's right edge left of the name, anchor 0 its left edge to the right.
    // With a half of 70 that is x 30 or x 180.
    EXPECT_FLOAT_EQ(level->getPositionX(), k.anchorX == 1 ? 105 - half - 5 : 105 + half + 5);
  }
}

// Starts from a city where the mark is lit and breaks one requirement per case, so a failure
// points at the requirement that was ignored.
TEST(MainPanel, UpgradeMarkNeedsEveryRequirement) {
  struct Case {
    const char* name;
    std::function<void(City&)> change;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"all met", [](City&) {}, true},
      {"gold short", [](City& c) { server_sends::sendTotals(c.h, {.gold = 99}); }, false},
      {"player level short", [](City& c) { server_sends::sendTotals(c.h, {.level = 1}); }, false},
      {"camp below the limit", [](City& c) { c.build(BuildingType::camp, 1); }, false},
      {"upgrade running",
       [](City& c) {
         // Level and resources stay as they were; the third argument alone turns this into a
         // building under upgrade.
         server_sends::sendCity(c.h, {server_sends::building(BuildingType::mainCity, 3, 5)});
       },
       false},
      {"top level", [](City& c) { c.build(BuildingType::mainCity, 4); }, false},
      {"no level record", [](City& c) { c.build(BuildingType::mainCity, 5); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    City c;
    city().show(true);
    // Proves the mark was lit before the change, so a hidden mark afterwards can't come from a
    // faulty setup.
    EXPECT_TRUE(c.markShown(BuildingType::mainCity));
    k.change(c);
    // The mark is reconsidered while the panel is already open, with no second show.
    c.h.frame();
    EXPECT_EQ(c.markShown(BuildingType::mainCity), k.shown);
  }
}

TEST(MainPanel, NamePlatesHideWhenNamesAreSwitchedOff) {
  City c;
  city().show(true);
  EXPECT_TRUE(c.plate(BuildingType::mainCity)->isVisible());
  CommonUITool_getModule().setIsCloseBuildName(true);
  c.h.frame();
  EXPECT_FALSE(c.plate(BuildingType::mainCity)->isVisible());
  // Switching the names back on must bring back the plate, so hiding may not cost the panel its
  // plates for good.
  CommonUITool_getModule().setIsCloseBuildName(false);
  c.h.frame();
  EXPECT_TRUE(c.plate(BuildingType::mainCity)->isVisible());
}

// Calls the check directly, without showing a panel. The result names the first limit in table
// order that isn't met, and a default Limit means there is none.
TEST(MainPanel, OtherBuildingLimitsAreCheckedInOrder) {
  struct Case {
    const char* name;
    int campLevel, altarLevel;
    BuildUpgradePanel::Limit expected;
  };
  // With camp 1 and altar 0 both limits fail, and the camp is reported because it is listed first.
  // With camp 2 the first limit is met exactly, so the altar's is the one reported.
  const std::vector<Case> cases = {
      {"all met", 3, 2, {}},
      {"first unmet", 1, 0, {false, BuildingType::camp, 2}},
      {"second unmet", 2, 1, {false, BuildingType::heroAltar, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    City c;
    // Replaces the fixture's level table. The semicolon separates two limits: camp at level 2,
    // then altar at level 2. The row for level 2 has no limits.
    setTable(c.h, "buildLvl", "id\tlevel\tvecLimit{id,buildingLevel}\n1\t1\t2,2;4,2\n1\t2\t\n");
    c.build(BuildingType::camp, k.campLevel);
    c.build(BuildingType::heroAltar, k.altarLevel);
    EXPECT_EQ(BuildUpgradePanel::isOtherBuildingLimited(*StaticDataManager::instance().getBuildLvlInfo(1, 1)),
              k.expected);
    // An empty limit list is met whatever levels the case has set.
    EXPECT_EQ(BuildUpgradePanel::isOtherBuildingLimited(*StaticDataManager::instance().getBuildLvlInfo(1, 2)),
              BuildUpgradePanel::Limit{});
  }
}

TEST(MainPanel, NoticeButtonsCountWhatAwaitsThePlayer) {
  struct Case {
    const char* name;
    int upgradable, unseen;
    bool shown;
    int kind;
    std::string image;
    bool firstShown, secondShown;
  };
  // A hidden button still reports kFirstTip, so the kind alone doesn't tell whether there is a
  // notice.
  const std::vector<Case> cases = {
      {"nothing", 0, 0, false, MainPanel::kFirstTip, "", false, false},
      {"cards to upgrade only", 3, 0, true, MainPanel::kFirstTip, "icon/resource/baseBoard.png", true, false},
      {"unseen cards only", 0, 2, true, MainPanel::kSecondTip, "icon/resource/baseBoard.png", false, true},
      {"both", 3, 2, true, MainPanel::kBothTips, "icon/resource/baseBoard_multi.png", true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    City c;
    setTable(c.h, "soldier", "id\tisCard\n1001\t1\n1002\t1\n1003\t1\n");
    // Two of the same card are needed at level 1. The cards delivered below carry the matching 1
    // and 2, so they count as upgradable with nothing to spare.
    setTable(c.h, "soldierLvl", "id\tlevel\tsameCard\n1001\t1\t2\n1002\t1\t2\n1003\t1\t2\n");
    for (int i = 0; i < k.upgradable; ++i)
      c.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1001 + i, 1, 2));
    // These ids start at 2001, apart from the owned cards at 1001, so the two counts can't feed
    // each other.
    for (int i = 0; i < k.unseen; ++i) c.h.host().cards().unseen.insert({E_CardType_Soldier, 2001 + i});
    city().show(true);
    WidgetRef button = c.layer()->findChild("cardUpButton2");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->isVisible(), k.shown);
    // The tag holds the building's id, which ties the button to the camp.
    EXPECT_EQ(button->getTag(), BuildingType::camp);
    EXPECT_FLOAT_EQ(button->getPositionX(), 95);  // the plate's x less 5
    EXPECT_FLOAT_EQ(button->getPositionY(), 450);
    EXPECT_EQ(city().curCampTipType, k.kind);
    if (!k.shown) continue;
    // The callback name and the texture are read from the headless widget, so the reference has to
    // be cast first.
    auto* headless = dynamic_cast<HeadlessWidget*>(&*button);
    ASSERT_NE(headless, nullptr);
    EXPECT_EQ(headless->touchCallback(), "MainPanel_UpgradeTouch");
    EXPECT_EQ(headless->normalTexture(), k.image);
    WidgetRef cards = button->getChildByName("cardIcon");
    WidgetRef fresh = button->getChildByName("newCardIcon");
    EXPECT_EQ(cards->isVisible(), k.firstShown);
    EXPECT_EQ(fresh->isVisible(), k.secondShown);
    if (k.firstShown) {
      EXPECT_EQ(cards->getChildByName("cardUpTip")->getChildByName("numsUpText")->getText(),
                std::to_string(k.upgradable));
    }
    if (k.secondShown) {
      EXPECT_EQ(fresh->getChildByName("newCardTip")->getChildByName("numsNewText")->getText(),
                std::to_string(k.unseen));
    }
  }
}

// The count of cards to upgrade is not walked afresh on every tick, yet it follows the cards the
// host reports added.
TEST(MainPanel, TheCampNoticeFollowsAddedCards) {
  City c;
  setTable(c.h, "soldier", "id\tisCard\n1001\t1\n1002\t1\n");
  setTable(c.h, "soldierLvl", "id\tlevel\tsameCard\n1001\t1\t2\n1002\t1\t2\n");
  c.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1001, 1, 2));
  CardDataMng_getModule().initFormationCardInfos({});  // takes the card-added broadcast, as at login
  city().show(true);
  // Gives a text instead of using an empty reference, so a missing button fails the comparison
  // rather than stopping the run.
  const auto upgradable = [&] {
    WidgetRef button = c.layer()->findChild("cardUpButton2");
    return button ? button->getChildByName("cardIcon")->getChildByName("cardUpTip")->getChildByName("numsUpText")->getText()
                  : std::string("no button");
  };
  EXPECT_EQ(upgradable(), "1");
  // A frame in which no card arrives must leave the count as it was.
  c.h.frame();
  EXPECT_EQ(upgradable(), "1");
  c.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1002, 1, 2));
  c.h.frame();
  EXPECT_EQ(upgradable(), "2");
}

TEST(MainPanel, HeroAltarNoticeCountsRevivingHeroes) {
  City c;
  c.h.host().player().serverTime = 1000;
  // The last argument is the time of revival: 1500 is still ahead of the clock at 1000, while the
  // 900 below has passed, so one hero of two is counted.
  server_sends::sendRevivingHero(c.h, 1, 1, 1500);
  server_sends::sendRevivingHero(c.h, 2, 1, 900);  // alive again
  city().show(true);
  WidgetRef button = c.layer()->findChild("heroUpButton4");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->isVisible());
  EXPECT_FLOAT_EQ(button->getPositionX(), 128);  // the altar's plate at 100 - 22, then + 50
  EXPECT_EQ(city().curHeroAltarTipType, MainPanel::kSecondTip);
  WidgetRef reviving = button->getChildByName("heroResurgenceIcon");
  EXPECT_TRUE(reviving->isVisible());
  EXPECT_FALSE(button->getChildByName("heroIcon")->isVisible());
  EXPECT_EQ(reviving->getChildByName("heroResurgenceTip")->getChildByName("numsResurgenceText")->getText(), "1");

  // Past 1500 the remaining hero is alive too. The clock alone changes here; the host reports
  // nothing new.
  c.h.host().player().serverTime = 1600;
  c.h.frame();
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(city().curHeroAltarTipType, MainPanel::kSecondTip);  // kept while hidden
}

TEST(MainPanel, ReinforceButtonShowsTheCardRequestCooldown) {
  City c;
  c.h.host().player().serverTime = 1000;
  // The reset time is absolute, so 1090 against a clock of 1000 leaves 90 seconds.
  GuildAidManager_getModule().setReqGivingResetTime(1090);
  city().show(true);
  auto button = c.h.widget("MainPanel", "infoMenuLayout.reinforceButton");
  auto label = c.h.widget("MainPanel", "infoMenuLayout.reinforceButton.labelNum");
  EXPECT_TRUE(label->isVisible());
  // Expects the host's own formatting of 90, so this checks the seconds left and not the layout of
  // the text.
  EXPECT_EQ(label->getText(), NativeTools::instance().converTimeToString(90));
  EXPECT_FALSE(button->bright());

  // At the reset time itself nothing is left: the cooldown ends on that second, not one later.
  c.h.host().player().serverTime = 1090;
  c.h.frame();
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(button->bright());
}

// The card request's reset time, or the server clock, at an end of the wire's range.
TEST(MainPanel, ReinforceCooldownHoldsAtTheEndsOfTheClock) {
  for (const WireTimeCase& c : kWireTimeCases) {
    SCOPED_TRACE(testing::Message() << c.now << " " << c.time);
    City t;
    t.h.host().player().serverTime = c.now;
    GuildAidManager_getModule().setReqGivingResetTime(c.time);
    city().show(true);
    auto label = t.h.widget("MainPanel", "infoMenuLayout.reinforceButton.labelNum");
    // Label and brightness are opposites: time left shows the label and dims the button, and zero
    // hides the one and lights the other.
    EXPECT_EQ(label->isVisible(), c.shownLeft > 0);
    if (c.shownLeft > 0) {
      EXPECT_EQ(label->getText(), NativeTools::instance().converTimeToString(c.shownLeft));
    }
    EXPECT_EQ(t.h.widget("MainPanel", "infoMenuLayout.reinforceButton")->bright(), c.shownLeft == 0);
  }
}

TEST(MainPanel, DialogsRedrawWhenABuildingLevelChanges) {
  City c;
  // These texts make the titles readable: "|" stands between level and name, "Up " goes before the
  // name and the next level, and "Top level" replaces the title when there is no further upgrade.
  c.h.host().texts().texts[50292] = "|";
  c.h.host().texts().texts[30088] = "Top level";
  c.h.host().texts().texts[50317] = "Up ";
  city().show(true);
  // Both dialogs were last opened for the main city and are hidden now.
  BuildingInfoPanel_getModule().setBuildingId(BuildingType::mainCity);
  BuildUpgradePanel_getModule().setBuildingId(BuildingType::mainCity);
  c.build(BuildingType::mainCity, 4);
  // No frame runs between this and the checks, so the broadcast has to redraw both dialogs by
  // itself.
  c.h.host().broadcasts().fire(EBroadCastType_BuildingLevel, BuildingType::mainCity);
  EXPECT_EQ(c.h.widget("BuildingInfoPanel", "panelBuildInfo.labelTitle")->getText(), "4|Main City");
  EXPECT_EQ(c.h.widget("BuildUpgradePanel", "panelBuildUp.labelTitle")->getText(), "Top level");
  // Redrawing must not open a dialog the player has closed.
  EXPECT_FALSE(c.h.shown("BuildingInfoPanel"));
  EXPECT_FALSE(c.h.shown("BuildUpgradePanel"));

  c.build(BuildingType::mainCity, 3);
  // The other way to a redraw is a completed building noticed on the next frame. The camp is the
  // one completed, yet both dialogs must refresh for the main city they were opened for.
  BuildUpgradePanel_getModule().setCompleteBuildingId(BuildingType::camp);
  c.h.frame();
  EXPECT_EQ(c.h.widget("BuildingInfoPanel", "panelBuildInfo.labelTitle")->getText(), "3|Main City");
  // The title gives the level to be reached: the city is back at 3, so it ends in 4.
  EXPECT_EQ(c.h.widget("BuildUpgradePanel", "panelBuildUp.labelTitle")->getText(), "Up Main City4");
}

TEST(MainPanel, TouchLockReachesTheHost) {
  City c;
  // Neither a show nor a frame is needed: the flag is passed on within the call.
  city().setPanelTouchEnable(false);
  EXPECT_FALSE(c.h.host().game().mainPanelTouchEnabled);
  city().setPanelTouchEnable(true);
  EXPECT_TRUE(c.h.host().game().mainPanelTouchEnabled);
}
