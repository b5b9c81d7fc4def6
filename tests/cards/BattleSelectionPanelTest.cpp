#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattleSelectionPanel.h"
#include "src/UI/HeroPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/StaticTables.h"

namespace {

const std::string kLayout = "BattleSelectionPanel";
using Ids = std::array<int, BattleSelectionPanel::kSlots>;
using WireIds = std::array<uint16_t, BattleSelectionPanel::kSlots>;

std::string soldierButton(int row, int i) {
  return "panelSprite.soldierListView.cell[" + std::to_string(row) + "].iconButton" + std::to_string(i);
}
std::string heroButton(int row) { return "panelSprite.heroListView.cell[" + std::to_string(row) + "].heroButton1"; }

// Five soldiers 101..105; 101 has the model 7 and is matched by hero 12. Heroes 11 (a skill) and
// 12 are the player's; this week 12 and 13 are free, and the store knows nothing of 13.
struct Pairing {
  explicit Pairing(int soldiers = 5) {
    for (int id = 101; id < 101 + soldiers; ++id) h.host().soldiers().soldiers[id] = {"s" + std::to_string(id), 1};
    setTable(h, "soldier",
             "id\tintroduce\tmodelId\tvecMatchingHero[]\n"
             "101\t801\t7\t12\n102\t802\t0\t\n103\t803\t0\t\n104\t804\t0\t\n105\t805\t0\t\n");
    // Attack frames (the second state): 50 ms, 0 (the first frame's time), 200 ms.
    setTable(h, "model", "id\tvecActions{frames[]}\n7\t100:100;50:0:200\n");
    setTable(h, "hero", "id\tnameId\tinitiativeSklID\tpassiveSklID\n11\t821\t901\t0\n12\t822\t0\t0\n");
    setTable(h, "skill", "ID\tNameID\tResumeID\n901\t811\t812\n");
    auto& texts = h.host().texts().texts;
    texts[821] = "Ann";
    texts[822] = "Bo";
    for (int hero : {11, 12}) h.deliver(login_replies::heroOwned(hero, 1));
    texts[801] = "Spearman";
    texts[811] = "Charge";
    texts[812] = "Runs at the enemy";
    texts[BattleSelectionPanel::kFullText] = "All slots are taken";
    texts[BattleSelectionPanel::kGoOnText] = "Slots are free. Fight anyway?";
    HeroPanel::WeekRecord week{.StartTime = 0, .EndTime = 1000};
    week.BaseID[0] = 12;
    week.BaseID[1] = 13;
    HeroPanel_getModule().setWeekHeroInfo({week});
    panel().show(true);
  }
  BattleSelectionPanel& panel() { return BattleSelectionPanel_getModule(); }
  void tap(const std::string& path) { h.tap(kLayout, path); }
  // Puts soldier (row, i) on show, optionally with a hero row, and confirms.
  void place(int row, int i, std::optional<int> heroRow = std::nullopt) {
    tap(soldierButton(row, i));
    if (heroRow) tap(heroButton(*heroRow));
    tap("panelSprite.determineButton");
  }
  std::vector<WireIds> sent() {
    std::vector<WireIds> out;
    for (const auto& [record, flag] : sentRecords<MSG_REQUEST_SOLDIER_BATTLE>(h.net())) {
      EXPECT_TRUE(flag);
      out.push_back(record.SoldierBattleIDs);
    }
    return out;
  }
  std::shared_ptr<HeadlessWidget> at(const std::string& path) { return h.widget(kLayout, path); }
  Harness h;
};

}  // namespace

TEST(BattleSelectionPanel, ChoosingASoldierListsMatchingHeroesFirst) {
  Pairing p;
  EXPECT_EQ(p.at("panelSprite.soldierListView")->getCellNums(), 2);  // five soldiers, four a row
  EXPECT_FALSE(p.at(soldierButton(1, 2))->isVisible());
  p.tap(soldierButton(0, 1));

  EXPECT_EQ(p.panel().currentSelectedSoldierId, 101);
  EXPECT_TRUE(p.at("panelSprite.soldierShownButton.iconSprite")->isVisible());
  EXPECT_TRUE(p.at(soldierButton(0, 1) + ".lightImageView")->isVisible());
  EXPECT_EQ(p.at("panelSprite.newDecLayout.decTextBMFont")->getText(), "Spearman");
  // The player's heroes, then the week's free one not yet listed (12 only once); the matching
  // hero first, then by id.
  EXPECT_EQ(p.panel().heroIdTable, (std::vector<int>{12, 11, 13}));
  EXPECT_EQ(p.at(heroButton(0))->getTag(), 12);
  EXPECT_TRUE(p.at(heroButton(0) + ".soldierImageView")->isVisible());
  EXPECT_EQ(p.at(heroButton(1) + ".nameTextBMFont")->getText(), "Ann");
  EXPECT_FALSE(p.at(heroButton(1) + ".soldierImageView")->isVisible());
  EXPECT_EQ(p.at(heroButton(1) + ".skillButton1")->getTag(), 901);
  EXPECT_FALSE(p.at(heroButton(1) + ".skillButton2")->isVisible());
  EXPECT_EQ(p.at(heroButton(2))->getTag(), 13);  // unknown to the store: its tag alone

  p.tap(heroButton(1) + ".skillButton1");
  EXPECT_TRUE(p.h.shown("ItemInfoPanel"));
}

TEST(BattleSelectionPanel, ConfirmingPairsTheSoldierWithTheHeroOnShowAndSendsTheSlots) {
  Pairing p;
  p.place(0, 1, 1);  // soldier 101 with hero 11
  EXPECT_EQ(p.panel().getSoldiersIdOnBattle(), (Ids{101, 0, 0}));
  EXPECT_EQ(p.panel().getHerosIdOnBattle(), (Ids{11, 0, 0}));
  EXPECT_EQ(p.sent(), (std::vector<WireIds>{{101, 0, 0}}));
  EXPECT_EQ(p.panel().currentSelectedSoldierId, 0);
  EXPECT_FALSE(p.at("panelSprite.soldierShownButton.iconSprite")->isVisible());
  EXPECT_TRUE(p.at("panelSprite.battlepanel.button1.iconSprite")->isVisible());
  EXPECT_FALSE(p.at(soldierButton(0, 1) + ".iconImageView")->bright());  // darkened in the list

  // A placed soldier cannot be put on show again; a soldier without a hero pairs with 0.
  p.tap(soldierButton(0, 1));
  EXPECT_EQ(p.panel().currentSelectedSoldierId, 0);
  p.place(0, 2);
  EXPECT_EQ(p.panel().getSoldiersIdOnBattle(), (Ids{101, 102, 0}));
  EXPECT_EQ(p.panel().getHerosIdOnBattle(), (Ids{11, 0, 0}));

  // A hero in a slot cannot be chosen again.
  p.tap(soldierButton(0, 3));
  ASSERT_EQ(p.panel().heroIdTable, (std::vector<int>{11, 12, 13}));  // no hero matches 103
  EXPECT_FALSE(p.at(heroButton(0) + ".iconImageView")->bright());
  p.tap(heroButton(0));
  EXPECT_EQ(p.panel().currentSelectedHeroId, 0);

  // Emptying a slot sends every slot again, the free one as 0.
  p.tap("panelSprite.battlepanel.button1");
  EXPECT_EQ(p.panel().getSoldiersIdOnBattle(), (Ids{0, 102, 0}));
  EXPECT_EQ(p.panel().getHerosIdOnBattle(), (Ids{0, 0, 0}));
  EXPECT_EQ(p.sent().back(), (WireIds{0, 102, 0}));
  EXPECT_FALSE(p.at("panelSprite.battlepanel.button1.iconSprite")->isVisible());
  p.tap("panelSprite.battlepanel.button1");  // already free: nothing more is sent
  EXPECT_EQ(p.sent().size(), 3u);
}

TEST(BattleSelectionPanel, AFourthSoldierIsRefusedWithAToast) {
  Pairing p;
  p.place(0, 1);
  p.place(0, 2);
  p.place(0, 3);
  p.tap(soldierButton(0, 4));
  p.tap("panelSprite.determineButton");
  EXPECT_EQ(p.panel().getSoldiersIdOnBattle(), (Ids{101, 102, 103}));
  EXPECT_EQ(p.sent().size(), 3u);
  ASSERT_FALSE(p.h.host().toasts().toasts.empty());
  EXPECT_EQ(p.h.host().toasts().toasts.back().text, "All slots are taken");
}

TEST(BattleSelectionPanel, TheFightButtonWithoutADungeonSendsNothing) {
  struct Case {
    const char* name;
    int soldiers;
    int placed;
    bool asks;
  };
  for (const Case& c : {Case{"free slots and soldiers left", 5, 1, true}, Case{"every slot taken", 5, 3, false},
                        Case{"every soldier placed", 3, 1, false}}) {
    SCOPED_TRACE(c.name);
    Pairing p(c.soldiers);
    for (int i = 1; i <= c.placed; ++i) p.place(0, i);
    p.h.net().clearSent();
    p.tap("fightButton");
    EXPECT_EQ(p.h.shown("ConfirmPanel"), c.asks);
    if (c.asks) {
      EXPECT_FALSE(p.h.widget("ConfirmPanel", "cancelButton")->isVisible());  // a lone confirm button
      p.h.tap("ConfirmPanel", "confirmButton");
    }
    EXPECT_FALSE(p.h.shown("ConfirmPanel"));
    EXPECT_TRUE(p.h.logged("enter request not sent"));
    EXPECT_TRUE(p.h.net().sent().empty());
    EXPECT_TRUE(p.h.net().sentRecords().empty());
  }
}

TEST(BattleSelectionPanel, TheModelPlaysItsAttackFrames) {
  Pairing p;
  p.tap(soldierButton(0, 1));
  ASSERT_EQ(p.h.host().spriteJoints().made.size(), 1u);
  const auto& model = *p.h.host().spriteJoints().made[0];
  EXPECT_EQ(model.property, (std::array<int, 5>{7, 3, 0, 0, 0}));
  p.h.frame(0.06f);  // past the first frame's 50 ms
  p.h.frame(0.06f);  // the second frame's 0 ms stands for 50 ms
  p.h.frame(0.1f);   // the third frame's 200 ms is not over yet
  p.h.frame(0.11f);  // ... now it is: back to the first
  EXPECT_EQ(model.frames, (std::vector<int>{1, 2, 0}));

  // A soldier without a model keeps the one sprite, which no longer advances.
  p.tap(soldierButton(0, 2));
  p.h.frame(0.3f);
  EXPECT_EQ(p.h.host().spriteJoints().made.size(), 1u);
  EXPECT_EQ(model.frames.size(), 3u);
}
