/*
 * Tests the line-up editor from opening to the request it sends. The Editor fixture feeds static
 * tables, owned cards and two line-ups into the managers, and the tests then tap through the
 * panel. A card is placed in three steps: pick it in the list, press use, tap a slot. CardManager
 * decides whether the line-up takes the card, and a refused card leads to no request. Tags on
 * slots and list buttons carry the card key, with 0 for an empty one, and this is what most checks
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/BattleChosePanel.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/ConfirmPanel.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/Requests.h"
#include "support/StaticTables.h"
#include "support/ServerSends.h"

namespace {

constexpr int kSoldier = E_CardType_Soldier, kSpell = E_CardType_Skill;
// A card key is id * 1000 + kind, so card 1001 as a soldier is 1001000 plus the soldier kind.
// Cards of different kinds that share an id keep separate keys.
constexpr int64_t kA = 1001 * 1000 + kSoldier, kB = 1002 * 1000 + kSoldier, kC = 1003 * 1000 + kSoldier;
const std::string kLayout = "BattleChosePanel";
const std::string kList = "panelAllBG.panelRight.listViewChooseCard";
const std::string kFrame = "panelAllBG.panelRight.panelHaveChoose";

// Slots count from 1 in the layout but from 0 in the request: slot 3 goes out as position 2.
std::string slot(int n) { return "panelAllBG.panelLeft.btnChoose_" + std::to_string(n); }
// The row counts from 0, the button within it from 1.
std::string listCard(int row, int i) { return kList + ".cell[" + std::to_string(row) + "].cardButton_" + std::to_string(i); }

// Catalogue A B C (soldiers, costs 4 3 2) and spell D (cost 5, not owned); the attack line-up
// holds A and B, the defence line-up A alone. The camp opens `places` places.
struct Editor {
  explicit Editor(int places = 8) {
    setTable(h, "soldier",
             "id\tisCard\tQuality\tUseMana\tsortID\tmaxBattledTimes\tnameId\n"
             "1001\t1\t1\t4\t1\t2\t501\n"
             "1002\t1\t1\t3\t2\t1\t502\n"
             "1003\t1\t1\t2\t3\t2\t503\n");
    setTable(h, "skill", "ID\tisCard\tQuality\tUseMana\tsortID\tmaxBattledTimes\n2001\t1\t1\t5\t4\t1\n");
    // The last number of the row is the camp's count of places, which limits how many cards a
    // line-up takes.
    setTable(h, "buildLvl", "id\tlevel\tvecValue1{resourceType,nums}\n2\t1\t1," + std::to_string(places) + "\n");
    server_sends::sendCity(h, {server_sends::building(BuildingType::camp, 1)});
    // Ownership arrives as server messages. Spell D gets none, so it stays in the catalogue as a
    // card not owned.
    h.deliver(login_replies::cardOwned(kSoldier, 1001, 1, 3));
    h.deliver(login_replies::cardOwned(kSoldier, 1002, 1, 1));
    h.deliver(login_replies::cardOwned(kSoldier, 1003, 1, 2));
    h.host().texts().texts[BattleChosePanel::kCardNumText] = "%d/%d";
    Msg_Resp_PlayerDataBase::Formation attack, defence;
    // Type and ID are parallel arrays: entry n of both together describes one card.
    attack.Type = {kSoldier, kSoldier};
    attack.ID = {1001, 1002};
    defence.Type = {kSoldier};
    defence.ID = {1001};
    // The order matters: the first formation becomes the attack line-up and the second the defence
    // line-up.
    CardManager_getModule().setBattledCardInfo({attack, defence});
  }
  void open(int type = FormationType::Attack) {
    BattleChosePanel& editor = BattleChosePanel_getModule();
    // The type is set before the panel shows, so that the first painting is already of the wanted
    // line-up.
    editor.setFormationType(type);
    editor.show(true);
  }
  // Chooses a list card, presses its use button and taps a slot.
  void place(int row, int i, int slotNumber) {
    // The order of the three taps matters. Without the use button no card is prepared, and a slot
    // tap then just shows the frame of the card in it.
    h.tap(kLayout, listCard(row, i));
    h.tap(kLayout, kFrame + ".btnUse");
    h.tap(kLayout, slot(slotNumber));
  }
  std::shared_ptr<HeadlessWidget> at(const std::string& path) { return h.widget(kLayout, path); }
  const CardManager::BattledCards& lineUp(int type) { return CardManager_getModule().battledCards(type); }
  Harness h;
};

}  // namespace

TEST(BattleChosePanel, OpeningPaintsTheLineUpAndTheCardsOutsideIt) {
  Editor e;
  e.open();
  EXPECT_EQ(e.at(slot(1))->getTag(), kA);
  EXPECT_EQ(e.at(slot(1) + ".frameLVBG.labelLV")->getText(), "Level 1");
  EXPECT_EQ(e.at(slot(1) + ".iconWater.labelNum")->getText(), "4");
  EXPECT_EQ(e.at(slot(2))->getTag(), kB);
  EXPECT_EQ(e.at(slot(3))->getTag(), 0);
  EXPECT_FALSE(e.at(slot(3) + ".iconHero")->isVisible());
  // The average cost of the line-up: (4 + 3) / 2.
  EXPECT_EQ(e.at("panelAllBG.panelLeft.labelNum")->getText(), "3.5");
  // Three cards owned out of four in the catalogue, put through the "%d/%d" text.
  EXPECT_EQ(e.at("panelAllBG.panelRight.panelCardNum.labelNum")->getText(), "3/4");

  // Two cards outside: one row they fill and one more. C is owned; D is neither owned nor held.
  EXPECT_EQ(e.at(kList)->getCellNums(), 2);
  EXPECT_EQ(e.at(listCard(0, 1))->getTag(), 1003 * 1000 + kSoldier);
  EXPECT_EQ(e.at(listCard(0, 1) + ".frameLVBG.labelLV")->getText(), "Level 1");
  EXPECT_EQ(e.at(listCard(0, 2))->getTag(), 2001 * 1000 + kSpell);
  EXPECT_EQ(e.at(listCard(0, 2) + ".frameLVBG.labelLV")->getText(), "Level 0");
  EXPECT_EQ(e.at(listCard(0, 2) + ".iconWater.labelNum")->getText(), "5");
  EXPECT_FALSE(e.at(listCard(0, 3))->isVisible());
  EXPECT_EQ(e.at(listCard(1, 1))->getTag(), 0);

  // The totem tab lists nothing: one row of hidden buttons.
  e.h.tap(kLayout, "panelAllBG.panelRight.btnTab_1");
  EXPECT_EQ(e.at(kList)->getCellNums(), 1);
  EXPECT_FALSE(e.at(listCard(0, 1))->isVisible());
  EXPECT_EQ(e.at(listCard(0, 1))->getTag(), 0);
}

TEST(BattleChosePanel, ASlotChangeGoesOutUnderTheLineUpsOwnId) {
  // The last two fields are the bytes expected on the wire: the line-up's index and the position
  // counted from 0.
  struct Case {
    const char* name;
    int type;
    int slotNumber;
    uint8_t index, pos;
  };
  for (const Case& c : {Case{"attack, first free slot", FormationType::Attack, 3, 0, 2},
                        Case{"defence, last slot", FormationType::Deffence, 8, 1, 7}}) {
    SCOPED_TRACE(c.name);
    Editor e;
    e.open(c.type);
    e.h.net().clearSent();
    // Restarting the sequence makes the number in the request predictable: the expected bytes
    // below begin it at 1. Clearing the sent list first leaves out whatever opening the panel
    // sent.
    e.h.net().resetSeqID();
    // C's place in the list depends on the line-up. Attack holds A and B, so C comes first;
    // defence holds just A, so B comes before it.
    e.place(0, c.type == FormationType::Attack ? 1 : 2, c.slotNumber);  // soldier C

    // The wire: id, sequence id, line-up index, position, kind, card id (uint16).
    ASSERT_EQ(e.h.net().sent().size(), 1u);
    // Numbers of several bytes go low byte first: the sequence id is 1, 0, 0, 0, and card 1003, or
    // 0x03EB, is EB 03. The whole request is 2 + 4 + 1 + 1 + 1 + 2 = 11 bytes.
    EXPECT_EQ(e.h.net().sent()[0].payload,
              (std::vector<uint8_t>{_MSG_REQUEST_SET_LINEUP_SLOT & 0xFF, _MSG_REQUEST_SET_LINEUP_SLOT >> 8, 1, 0, 0, 0,
                                    c.index, c.pos, kSoldier, 1003 & 0xFF, 1003 >> 8}));
    const auto sent = sentRequests<Msg_Request_SetLineUpSlot>(e.h.net());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].flag);
    EXPECT_TRUE(sentRequests<MSG_REQUEST_SET_FORMATION>(e.h.net()).empty());  // no live deck written

    EXPECT_EQ(e.at(slot(c.slotNumber))->getTag(), kC);
    EXPECT_TRUE(CardManager_getModule().isCardBattled(c.type, kSoldier, 1003));
    // Back to browsing: the list shows again, the mask lets touches through, nothing is chosen.
    EXPECT_TRUE(e.at(kList)->isVisible());
    EXPECT_FALSE(e.at(kFrame)->isVisible());
    EXPECT_EQ(BattleChosePanel_getModule().prepareCardId, 0);
    EXPECT_EQ(e.h.panel(kLayout)->animations().back(), "normalAnimation");
  }
}

TEST(BattleChosePanel, AReplacedCardIsTakenDownAndTheFullLineUpTakesTheNewOne) {
  Editor e(2);  // A and B fill the camp's two places
  e.open();
  e.place(0, 1, 1);  // C over A
  EXPECT_EQ(e.at(slot(1))->getTag(), kC);
  // The keys are not in slot order: C stands in slot 1, yet its key comes after B's, because A was
  // removed and C added at the end. Taking A down first is also what frees a place in the full
  // line-up.
  EXPECT_EQ(e.lineUp(FormationType::Attack).cardKeys, (std::vector<int64_t>{kB, kC}));
  EXPECT_EQ(e.lineUp(FormationType::Attack).unBattled.back(), kA);  // once, at the end
  EXPECT_EQ(std::count(e.lineUp(FormationType::Attack).unBattled.begin(), e.lineUp(FormationType::Attack).unBattled.end(), kA), 1);
  const auto sent = sentRequests<Msg_Request_SetLineUpSlot>(e.h.net());
  ASSERT_EQ(sent.size(), 1u);
  // The swap is a single request for slot 1; no separate one goes out for the card taken down.
  EXPECT_EQ(sent[0].request.Pos, 0);
  // A came back to the list, whose rows were repainted.
  EXPECT_EQ(e.at(listCard(0, 2))->getTag(), 1001 * 1000 + kSoldier);
}

TEST(BattleChosePanel, ACardTheLineUpRefusesIsNeitherShownNorSent) {
  Editor e(2);
  e.open();
  e.h.net().clearSent();
  // Unlike a swap, an empty slot frees no place, so a third card would exceed the camp's two.
  e.place(0, 1, 3);  // an empty slot of a full line-up
  EXPECT_EQ(e.at(slot(3))->getTag(), 0);
  EXPECT_FALSE(e.at(slot(3) + ".iconHero")->isVisible());
  EXPECT_TRUE(e.h.net().sent().empty());
  EXPECT_EQ(e.lineUp(FormationType::Attack).cardKeys, (std::vector<int64_t>{kA, kB}));
  EXPECT_TRUE(e.h.logged("line-up refused card 1003"));
  // A refusal also ends the choosing and brings the list back, so the player is not left with a
  // hidden list.
  EXPECT_TRUE(e.at(kList)->isVisible());
}

TEST(BattleChosePanel, ACardNotOwnedOpensItsDetailInstead) {
  Editor e;
  e.open();
  e.h.tap(kLayout, listCard(0, 2));  // spell D
  EXPECT_TRUE(e.h.shown("SoldierInfoPanel"));
  EXPECT_FALSE(e.at(kFrame)->isVisible());
  // The tap must not prepare the card, or the next slot tap would try to place a card that is not
  // owned.
  EXPECT_EQ(BattleChosePanel_getModule().prepareCardId, 0);
}

TEST(BattleChosePanel, AMaskTapKeepsThePreparedCard) {
  Editor e;
  e.open();
  e.h.tap(kLayout, listCard(0, 1));
  e.h.tap(kLayout, kFrame + ".btnUse");
  // While a slot is being chosen the list is hidden and a clone of the mask lies over the panel.
  EXPECT_FALSE(e.at(kList)->isVisible());
  EXPECT_TRUE(e.h.exists(kLayout, "panelAllBG.panelRight.maskPanel.clone"));
  EXPECT_EQ(e.h.panel(kLayout)->animations().back(), "activeAnimation");

  e.h.tap(kLayout, "panelAllBG.panelRight.maskPanel");
  EXPECT_TRUE(e.at(kList)->isVisible());
  EXPECT_FALSE(e.h.exists(kLayout, "panelAllBG.panelRight.maskPanel.clone"));
  // No card is picked again here: the mask tap ended the choosing mode but left C prepared, so
  // this tap places it.
  e.h.tap(kLayout, slot(4));
  EXPECT_EQ(e.at(slot(4))->getTag(), kC);
}

TEST(BattleChosePanel, ASlotTapWithoutAPreparedCardShowsItsFrame) {
  Editor e;
  e.open();
  e.h.tap(kLayout, slot(2));
  EXPECT_TRUE(e.at("panelAllBG.panelLeft.panelHaveChoose")->isVisible());
  // The button's tag names the card in the tapped slot, so its handler can tell which card is
  // meant.
  EXPECT_EQ(e.at("panelAllBG.panelLeft.panelHaveChoose.btnDec")->getTag(), kB);
  // An empty slot has no card to show, so the frame from the tap before is hidden again.
  e.h.tap(kLayout, slot(5));  // empty
  EXPECT_FALSE(e.at("panelAllBG.panelLeft.panelHaveChoose")->isVisible());
  EXPECT_TRUE(e.h.net().sent().empty());
}

TEST(BattleChosePanel, TheFightButtonWithoutADungeonSendsNothing) {
  Editor e;
  e.open();
  // Drop what opening the panel sent, so that an empty list afterwards speaks for the fight button
  // alone.
  e.h.net().clearSent();
  e.h.tap(kLayout, "panelAllBG.panelRight.btnGoBattle");
  EXPECT_TRUE(e.h.logged("enter request not sent"));
  EXPECT_TRUE(sentRequests<Msg_Request_Pve_Dungeon_Enter>(e.h.net()).empty());
  EXPECT_TRUE(e.h.net().sent().empty());

  // The defence line-up has no fight button; the reserve line-up keeps the last one's.
  BattleChosePanel_getModule().setFormationType(FormationType::Deffence);
  EXPECT_FALSE(e.at("panelAllBG.panelRight.btnGoBattle")->isVisible());
  // Reserve must come straight after defence here: the check is that the hidden state carries
  // over.
  BattleChosePanel_getModule().setFormationType(FormationType::Reserve);
  EXPECT_FALSE(e.at("panelAllBG.panelRight.btnGoBattle")->isVisible());
}
