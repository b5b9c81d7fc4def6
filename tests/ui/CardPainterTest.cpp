/*
 * Checks how CardInfoRefresh fills a card widget, by painting onto a widget tree built by hand and
 * reading textures, texts and visibility back. A test first builds a Painter, which loads texts
 * and static tables into a fresh Harness, then a widget from that same harness, whose panels
 * create it. What the player owns reaches the painter through login replies delivered before the
 * paint. Several tests paint the same widget twice, because its children and effects stay on it
 * between paints and the second paint has to undo what no longer applies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/UI/CardInfoRefresh.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/StaticTables.h"

namespace {

// A card widget with every child the painter fills, built as a layout would give it.
struct CardWidget {
  // The panels reference is bound before the body runs and make() goes through it, so the harness
  // must outlive the widget.
  explicit CardWidget(Harness& h) : panels(h.host().panels()) {
    root = make(WidgetKind::Button, "cardButton");
    for (const char* name : {"iconCard", "frameBtnBG", "labelCardName", "cardNum", "formationNum",
                             "frameTips"}) {
      root->addChild(make(WidgetKind::ImageView, name));
    }
    // The cost badge and the progress panel both hold a child called labelNum. The tests tell them
    // apart by path: frameCostBg.iconWater.labelNum and panelProgress.labelNum.
    WidgetRef cost = make(WidgetKind::ImageView, "frameCostBg");
    WidgetRef water = make(WidgetKind::ImageView, "iconWater");
    water->addChild(make(WidgetKind::Text, "labelNum"));
    cost->addChild(water);
    root->addChild(cost);
    WidgetRef level = make(WidgetKind::ImageView, "frameLVBG");
    level->addChild(make(WidgetKind::Text, "labelLV"));
    root->addChild(level);
    WidgetRef progress = make(WidgetKind::Node, "panelProgress");
    WidgetRef bar = make(WidgetKind::LoadingBar, "progressLV");
    // The effect test counts on this width and on the arrow's x of 90 below: it expects the bar
    // effect at x 50, half the width, and the icon effect at x 90, the arrow's own place.
    bar->setContentSize({100, 20});
    progress->addChild(bar);
    WidgetRef arrow = make(WidgetKind::ImageView, "iconUP");
    arrow->setPosition(90, 10);
    progress->addChild(arrow);
    progress->addChild(make(WidgetKind::Text, "labelNum"));
    root->addChild(progress);
  }
  WidgetRef make(WidgetKind kind, const char* name) { return panels.createWidget(kind, name); }
  // Walks a dotted path from the root, one child per part. For "frameCostBg.iconWater.labelNum"
  // the dots are found at 11 and 21, so the parts start at 0, 12 and 22; after the last part no
  // dot is found and the widget reached is returned. The steps in between are not checked, so the
  // path has to name children that exist.
  WidgetRef child(const std::string& path) {
    WidgetRef at = root;
    size_t start = 0;
    while (true) {
      const size_t dot = path.find('.', start);
      at = at->findChild(path.substr(start, dot == std::string::npos ? dot : dot - start));
      if (dot == std::string::npos) return at;
      start = dot + 1;
    }
  }
  // Tells presence, not number: the result is 1 or 0, and also 0 when the parent is not a
  // HeadlessWidget. That an effect is not created a second time is shown by the host's list of
  // created effects instead.
  int childrenNamed(const std::string& parent, const std::string& name) {
    auto widget = dynamic_cast<HeadlessWidget*>(&*child(parent));
    return widget && widget->hasChild(name) ? 1 : 0;
  }

  HeadlessPanels& panels;
  WidgetRef root;
};

// Soldier 7 (epic, class 2, 4 mana) levels up with 5 copies at level 2; hero 3 is legendary.
struct Painter {
  Painter() {
    auto& texts = h.host().texts().texts;
    texts = {{900, "Knight"}, {901, "Queen"}, {50172, "Lv.%d"}, {16001, "Gold"},
             {55076, "Silver keys"}, {55077, "Crystals"}, {30233, "Clear %s"}, {30232, "%s %d"},
             {17301, "Cave"}, {16102, "Barracks"}};
    // The last cell holds two conditions, split by the semicolon, with fields in the order the
    // header names: {2, 301, 0} and {1, 2, 5}. Id 301 leads to the dungeon row below and through
    // its name id 17301 to "Cave".
    setTable(h, "soldier",
             "id\tnameId\ticon\tQuality\tUseMana\tOccupation\t"
             "vecUnlockConditions{unlockType,id,buildingLevel}\n"
             "7\t900\tcard/7.png\t3\t4\t2\t2,301,0;1,2,5\n");
    // Level 2 is the one level with a record. The tests use that to paint a card at level 3, where
    // no number of needed copies can be found.
    setTable(h, "soldierLvl", "id\tlevel\tsameCard\n7\t2\t5\n");
    setTable(h, "hero", "id\tnameId\ticon\tQuality\tUseMana\tOccupation\n3\t901\tcard/h3.png\t4\t0\t6\n");
    setTable(h, "dungeon", "id\tnameId\n301\t17301\n");
  }
  CardInfoRefresh& painter() { return CardInfoRefresh_getModule(); }
  Harness h;
};

}  // namespace

TEST(CardPainter, OwnedCardFillsEveryChild) {
  Painter p;
  CardWidget w(p.h);
  p.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 7, 2, 3));
  // After the widget come the owned-only switch, the level, the count and the formation number.
  // Level 0 means none is passed, so the "Lv.2" expected below comes from the delivered card,
  // while 12 and 2 end up in cardNum and formationNum.
  p.painter().refreshCardInfo(E_CardType_Soldier, 7, w.root, true, 0, 12, 2);
  EXPECT_FALSE(dynamic_cast<HeadlessWidget&>(*w.root).btnBounced());
  EXPECT_EQ(w.child("iconCard")->getTexture(), "card/7.png");
  // The number in the picture names comes from the soldier's record: Quality 3 gives
  // cardQuality_3, cardMana_3 and cardlv_3, and Occupation 2 gives cardProperty_2.
  EXPECT_EQ(w.child("frameBtnBG")->getTexture(), "icon/cardquality/cardQuality_3.png");
  EXPECT_EQ(w.child("frameCostBg")->getTexture(), "icon/cardquality/cardMana_3.png");
  EXPECT_TRUE(w.child("frameCostBg")->isVisible());
  EXPECT_EQ(w.child("frameCostBg.iconWater.labelNum")->getText(), "4");
  EXPECT_EQ(w.child("labelCardName")->getText(), "Knight");
  EXPECT_EQ(w.child("frameLVBG.labelLV")->getText(), "Lv.2");
  EXPECT_EQ(w.child("frameLVBG")->getTexture(), "icon/cardquality/cardlv_3.png");
  EXPECT_EQ(w.child("cardNum")->getText(), "+12");
  EXPECT_EQ(w.child("formationNum")->getText(), "2");
  EXPECT_EQ(w.child("frameTips")->getTexture(), "icon/cardquality/cardProperty_2.png");
  EXPECT_EQ(w.child("panelProgress.labelNum")->getText(), "3/5");
  // The card has 3 of the 5 copies needed at level 2, and 3 / 5 is 60 percent. Short of 5, it
  // keeps the arrow and the progress_1 bar.
  EXPECT_FLOAT_EQ(w.child("panelProgress.progressLV")->getPercent(), 60);
  EXPECT_TRUE(w.child("panelProgress.iconUP")->isVisible());
  EXPECT_EQ(w.child("panelProgress.progressLV")->getTexture(),
            "res/ui/new_ui/soldierBuild/progress_1.png");
}

TEST(CardPainter, CardNotOwnedWithOwnedOnlyKeepsPictureAndHidesTheRest) {
  // No login reply is delivered in either round, so the store knows nothing of soldier 7 and the
  // picture and frame can come from the static table alone. Each round builds its own harness and
  // widget, so nothing painted for level 0 is left for level 4.
  for (int level : {0, 4}) {
    Painter p;
    CardWidget w(p.h);
    p.painter().refreshCardInfo(E_CardType_Soldier, 7, w.root, true, level);
    EXPECT_EQ(w.child("iconCard")->getTexture(), "card/7.png");
    EXPECT_EQ(w.child("frameBtnBG")->getTexture(), "icon/cardquality/cardQuality_3.png");
    EXPECT_TRUE(w.child("frameTips")->isVisible());
    EXPECT_FALSE(w.child("frameCostBg")->isVisible());
    EXPECT_FALSE(w.child("labelCardName")->isVisible());
    EXPECT_FALSE(w.child("panelProgress")->isVisible());
    EXPECT_FALSE(w.child("cardNum")->isVisible());
    // A level passed in shows anyway.
    EXPECT_EQ(w.child("frameLVBG")->isVisible(), level > 0) << level;
    if (level > 0) {
      // Level 4 has no row in soldierLvl; the label needs nothing but the number passed in.
      EXPECT_EQ(w.child("frameLVBG.labelLV")->getText(), "Lv.4");
    }
  }
}

TEST(CardPainter, HeroHasNoManaBadgeAndItsOwnFrame) {
  Painter p;
  CardWidget w(p.h);
  p.h.deliver(login_replies::heroOwned(3, 2));
  p.painter().refreshCardInfo(E_CardType_Hero, 3, w.root, false);
  EXPECT_FALSE(w.child("frameCostBg")->isVisible());
  // Hero frames are numbered 20 above the quality: quality 4 gives 20 + 4 = 24, and the lookup
  // test gets 22 for a hero of quality 2.
  EXPECT_EQ(w.child("frameBtnBG")->getTexture(), "icon/cardquality/cardQuality_24.png");
  EXPECT_EQ(w.child("labelCardName")->getText(), "Queen");
  // An item type of hero paints a hero card whatever kind is passed.
  CardWidget reward(p.h);
  // Kind 0 is no hero kind, so the hero picture can come from the item type alone. The fresh
  // widget makes sure that it was not left behind by the paint above.
  p.painter().refreshCardInfo(0, 3, reward.root, false, 0, 1, 0, ItemType::hero);
  EXPECT_EQ(reward.child("iconCard")->getTexture(), "card/h3.png");
}

TEST(CardPainter, LevelUpEffectsAppearOnceAndGoWhenTheCardCannotLevelUp) {
  Painter p;
  CardWidget w(p.h);
  p.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 7, 2, 6));
  // With 6 copies against the 5 needed the card can level up. It is painted twice on purpose: the
  // second paint has to find the effects of the first and leave them in place, or the list of
  // created effects would hold four entries.
  p.painter().refreshCardInfo(E_CardType_Soldier, 7, w.root, true);
  p.painter().refreshCardInfo(E_CardType_Soldier, 7, w.root, true);
  EXPECT_EQ(p.h.host().effects().created, (std::vector<int>{145, 133}));
  EXPECT_EQ(w.childrenNamed("panelProgress.progressLV", "LvUpBgEffect"), 1);
  EXPECT_EQ(w.childrenNamed("panelProgress", "LvUpIconEffect"), 1);
  WidgetRef barEffect = w.child("panelProgress.progressLV.LvUpBgEffect");
  WidgetRef iconEffect = w.child("panelProgress.LvUpIconEffect");
  EXPECT_TRUE(p.h.host().effects().isPlaying(barEffect));
  EXPECT_TRUE(p.h.host().effects().isPlaying(iconEffect));
  // The bar effect sits in the middle of the 100 wide bar. The icon effect takes over the arrow's
  // position, which is why the arrow is hidden as long as the effect plays.
  EXPECT_FLOAT_EQ(barEffect->getScaleX(), 0.9f);
  EXPECT_FLOAT_EQ(barEffect->getPositionX(), 50);
  EXPECT_FLOAT_EQ(iconEffect->getScaleX(), 0.8f);
  EXPECT_FLOAT_EQ(iconEffect->getPositionX(), 90);
  EXPECT_FALSE(w.child("panelProgress.iconUP")->isVisible());
  EXPECT_EQ(w.child("panelProgress.progressLV")->getTexture(),
            "res/ui/new_ui/soldierBuild/progress_full.png");

  // After the level-up too few copies are left: both effects go and the arrow is back.
  p.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 7, 3, 1));
  // The same widget is painted again, so the effects checked above have to be taken off it and the
  // arrow, hidden until now, has to be shown again.
  p.painter().refreshCardInfo(E_CardType_Soldier, 7, w.root, true);
  EXPECT_EQ(w.childrenNamed("panelProgress.progressLV", "LvUpBgEffect"), 0);
  EXPECT_EQ(w.childrenNamed("panelProgress", "LvUpIconEffect"), 0);
  EXPECT_TRUE(w.child("panelProgress.iconUP")->isVisible());
  // No level record at level 3: an empty bar labelled have/0.
  EXPECT_EQ(w.child("panelProgress.labelNum")->getText(), "1/0");
  // The needed number is 0 here, so the percent has to be set to 0 without dividing by it.
  EXPECT_FLOAT_EQ(w.child("panelProgress.progressLV")->getPercent(), 0);
}

TEST(CardPainter, RewardPaintedOverALevellableCardClearsIt) {
  Painter p;
  CardWidget w(p.h);
  p.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 7, 2, 6));
  p.painter().refreshCardInfo(E_CardType_Soldier, 7, w.root, true);
  // The stray text proves that the reward paint writes the label itself and does not just leave
  // the card's name there.
  w.child("labelCardName")->setText("left over");
  // Id 0 is accepted because an item type is given. For a plain card the same id is refused with a
  // log line, as a later test shows.
  p.painter().refreshCardInfo(0, 0, w.root, false, 0, 10000, 0, ItemType::gold);
  EXPECT_EQ(w.child("iconCard")->getTexture(), "icon/resource/1_reward_much.png");
  EXPECT_EQ(w.child("frameBtnBG")->getTexture(), "icon/cardquality/cardQuality_10.png");
  EXPECT_EQ(w.child("labelCardName")->getText(), "Gold");
  EXPECT_EQ(w.child("cardNum")->getText(), "+10000");
  for (const char* hidden : {"frameCostBg", "frameLVBG", "formationNum", "frameTips", "panelProgress"}) {
    EXPECT_FALSE(w.child(hidden)->isVisible()) << hidden;
  }
  EXPECT_EQ(w.childrenNamed("panelProgress.progressLV", "LvUpBgEffect"), 0);
  EXPECT_EQ(w.childrenNamed("panelProgress", "LvUpIconEffect"), 0);
}

TEST(CardPainter, RewardNamesAndIcons) {
  struct Case {
    int type, id;
    long long count;
    const char* icon;
    const char* name;  // the label's text after painting; "kept" is what it held before
  };
  // The gold and credit pairs stand on both sides of a limit: 5000 gold gets the middle picture
  // and 4999 the plain one, with 100 and 99 for credit. The reward test above shows the next step
  // for gold at 10000. Wood still has its plain picture at 99999. For chest and currency the id
  // picks the picture, and for currency the name too.
  for (const Case& k :
       {Case{ItemType::gold, 0, 5000, "icon/resource/1_reward_middle.png", "Gold"},
        Case{ItemType::gold, 0, 4999, "icon/resource/1_reward.png", "Gold"},
        Case{ItemType::credit, 0, 100, "icon/resource/3_reward_middle.png", ""},
        Case{ItemType::credit, 0, 99, "icon/resource/3_reward.png", ""},
        Case{ItemType::wood, 0, 99999, "icon/resource/2_reward.png", ""},
        Case{ItemType::chest, 4, 1, "res/icon/resource/reward_box_4.png", "kept"},
        Case{ItemType::currency, 1, 1, "icon/resource/currency_1.png", "Silver keys"},
        Case{ItemType::currency, 2, 1, "icon/resource/currency_2.png", "Crystals"},
        Case{ItemType::fame, 0, 1, "icon/resource/1_reward.png", "kept"}}) {
    Painter p;
    CardWidget w(p.h);
    // Written before the paint, so a label the painter skips can be told from one it writes, even
    // when it writes an empty text.
    w.child("labelCardName")->setText("kept");
    p.painter().refreshCardInfo(0, k.id, w.root, false, 0, k.count, 0, k.type);
    EXPECT_EQ(w.child("iconCard")->getTexture(), k.icon) << k.type << " " << k.count;
    EXPECT_EQ(w.child("labelCardName")->getText(), k.name) << k.type << " " << k.id;
  }
}

TEST(CardPainter, FillsOnlyTheChildrenThatExist) {
  Painter p;
  p.h.deliver(login_replies::cardOwned(E_CardType_Soldier, 7, 2, 6));
  // A small icon: a picture and a progress panel without bar or arrow.
  WidgetRef icon = p.h.host().panels().createWidget(WidgetKind::Button, "smallIcon");
  icon->addChild(p.h.host().panels().createWidget(WidgetKind::ImageView, "iconCard"));
  WidgetRef progress = p.h.host().panels().createWidget(WidgetKind::Node, "panelProgress");
  icon->addChild(progress);
  p.painter().refreshCardInfo(E_CardType_Soldier, 7, icon, true);
  auto& widget = dynamic_cast<HeadlessWidget&>(*icon);
  // Still the two children added above: the painter must not create the parts that a smaller
  // layout leaves out.
  EXPECT_EQ(widget.childCount(), 2u);
  EXPECT_EQ(icon->findChild("iconCard")->getTexture(), "card/7.png");
  // The panel's own effect still goes on it; the bar's has no bar to go on.
  EXPECT_EQ(p.h.host().effects().created, (std::vector<int>{133}));
  // No widget, id 0 and a card without a record paint nothing.
  p.painter().refreshCardInfo(E_CardType_Soldier, 7, WidgetRef{}, true);
  p.painter().refreshCardInfo(E_CardType_Soldier, 0, icon, true);
  EXPECT_TRUE(p.h.logged("===========cardInfoReresh Error:prama wrong============="));
  // A picture no card uses is loaded first, so the check at the end can tell that the paint of id
  // 8, which has no row, stopped before touching the widget.
  icon->findChild("iconCard")->loadTexture("before.png");
  p.painter().refreshCardInfo(E_CardType_Soldier, 8, icon, true);
  EXPECT_TRUE(p.h.logged("===========cardInfoReresh Error:no find cardStaticDB============="));
  EXPECT_EQ(icon->findChild("iconCard")->getTexture(), "before.png");
}

TEST(CardPainter, UnlockTextShowsTheFirstConditionInItsColour) {
  Painter p;
  WidgetRef label = p.h.host().panels().createWidget(WidgetKind::Text, "labelUnlock");
  // Dungeon first, building second: only the dungeon text, in green.
  p.painter().refreshCardUnlockResume(E_CardType_Soldier, 7, label);
  EXPECT_EQ(label->getText(), "Clear Cave");
  EXPECT_EQ(label->getColor(), (Color{149, 240, 70}));

  // The building's name is needed for the barracks condition. The first check does without it,
  // since the dungeon condition comes first.
  setTable(p.h, "build", "id\tname\n2\t16102\n");
  // Writes a hero table with a single row whose condition cell is the given text, then reads the
  // parsed list back. The row has id 1 each time, so the lookup finds it. Painter's hero 3 is gone
  // from the table after the first call.
  auto conditions = [&](const std::string& cell) {
    setTable(p.h, "hero", "id\tvecUnlockConditions{unlockType,id,buildingLevel}\n1\t" + cell + "\n");
    return p.h.host().staticData().getHeroInfo(1)->getList("vecUnlockConditions");
  };
  p.h.host().texts().texts[30234] = "Arena %d";
  p.h.host().texts().texts[51109] = "Level %d";
  using Resume = CardInfoRefresh::UnlockResume;
  // Type 1 names a building: id 2 is "Barracks", and with level 5 the "%s %d" text gives "Barracks
  // 5". Types 3 and 4 show the third field alone, so "3,0,4" becomes "Arena 4".
  EXPECT_EQ(p.painter().getUnlockResume(conditions("1,2,5")), (Resume{"Barracks 5", {133, 192, 232}}));
  EXPECT_EQ(p.painter().getUnlockResume(conditions("3,0,4")), (Resume{"Arena 4", {252, 126, 255}}));
  EXPECT_EQ(p.painter().getUnlockResume(conditions("4,0,9")), (Resume{"Level 9", {255, 255, 255}}));
  EXPECT_EQ(p.painter().getUnlockResume(conditions("")), (Resume{"", {255, 255, 255}}));
  // An unknown type gives the same as no condition at all: no text, in white.
  EXPECT_EQ(p.painter().getUnlockResume(conditions("99,0,0")), (Resume{"", {255, 255, 255}}));

  p.painter().refreshCardUnlockResume(E_CardType_Soldier, 0, label);
  EXPECT_TRUE(p.h.logged("===========refreshCardUnlockResume Error:prama wrong============="));
  p.painter().refreshCardUnlockResume(E_CardType_Soldier, 8, label);
  EXPECT_TRUE(p.h.logged("===========refreshCardUnlockResume Error:no find cardStaticDB============="));
  // Neither refused call wrote to the label, so the text of the first paint is still there.
  EXPECT_EQ(label->getText(), "Clear Cave");
}

TEST(CardPainter, HeroAndTalentCostsAndQualityLookups) {
  Painter p;
  // Takes the place of Painter's hero table, which has no cost columns. Hero 3 has two purchase
  // costs, of which the first is the one reported; hero 4 has empty cost cells.
  setTable(p.h, "hero",
           "id\tQuality\tOccupation\tvecBuyCost{resourceType,subType,nums,reserved}\t"
           "vecBuyImmCost{resourceType,subType,nums,reserved}\n"
           "3\t4\t6\t1,0,20000,0;9,0,5,0\t3,0,500,1\n"
           "4\t2\t6\t\t\n");
  setTable(p.h, "talent", "id\tvecUnlockCost{resourceType,subType,nums,reserved}\n11\t9,0,50,0\n");
  setTable(p.h, "talentLvl",
           "id\tlevel\tEffectTimeAdd\tResultParamAdd\tvecLvlUpCost{resourceType,subType,nums,reserved}\n"
           "11\t1\t0\t15\t9,0,30,0\n"
           "11\t2\t0\t0\t\n");
  using Need = CardInfoRefresh::NeedRes;
  CardInfoRefresh& painter = p.painter();
  EXPECT_EQ(painter.getHeroBuyNeedRes(3), (Need{ItemType::gold, 0, 20000, 0}));
  EXPECT_EQ(painter.getHeroBuyImmNeedRes(3), (Need{ItemType::credit, 0, 500, 1}));
  // An empty cost cell and an unknown hero both give a default NeedRes, so a caller cannot tell
  // the two apart by the result.
  EXPECT_EQ(painter.getHeroBuyNeedRes(4), Need{});
  EXPECT_EQ(painter.getHeroBuyNeedRes(9), Need{});
  EXPECT_EQ(painter.getTalentUnlockNeedRes(11), (Need{ItemType::stone, 0, 50, 0}));
  EXPECT_EQ(painter.getTalentLvlUpNeedRes(11, 1), (Need{ItemType::stone, 0, 30, 0}));
  EXPECT_EQ(painter.getTalentLvlUpNeedRes(11, 2), Need{});
  EXPECT_EQ(painter.getTalentCurLvlParam(11, 1), 15);
  EXPECT_EQ(painter.getTalentCurLvlParam(11, 2), 0);
  EXPECT_EQ(painter.getCardQuality(E_CardType_Hero, 3), 4);
  // Id 0 and an unknown id fall back to quality 1. The picture lookups below do not share that
  // fallback: for an unknown card they return an empty path.
  EXPECT_EQ(painter.getCardQuality(E_CardType_Hero, 0), 1);
  EXPECT_EQ(painter.getCardQuality(E_CardType_Hero, 9), 1);
  EXPECT_EQ(painter.getCardQualityRes(E_CardType_Hero, 4), "icon/cardquality/cardQuality_22.png");
  EXPECT_EQ(painter.getCardQualityRes(E_CardType_Soldier, 7), "icon/cardquality/cardQuality_3.png");
  EXPECT_EQ(painter.getCardQualityRes(E_CardType_Soldier, 8), "");
  EXPECT_EQ(painter.getCardOccupationRes(E_CardType_Hero, 3), "icon/cardquality/cardProperty_6.png");
  EXPECT_EQ(painter.getCardOccupationRes(E_CardType_Hero, 9), "");
}
