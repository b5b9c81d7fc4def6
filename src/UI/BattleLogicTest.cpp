/*
 * Carries card plays between the HUD, the battle data and the engine, and keeps hand, mana and
 * placement areas current each frame. A play has two stages: releaseCard checks point and mana,
 * displays the card, pays for it and notifies the server; releaseCardLogic later takes the
 * confirmed play, spawns the units and removes the card from the hand. updateCoolingTime refills
 * the empty slot after the cool-down. Sides count from 0 and camps from 1, deck indexes from 0 and
 * deck positions from 1, so values are shifted by one where they meet. initialize must come first,
 * as it builds the data the rest reads.
 */
#include "src/UI/BattleLogicTest.h"

#include <string>
#include <vector>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/StaticDataManager.h"
#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattleManager/DoublePveData.h"
#include "src/UI/BattleManager/InterestAISimple.h"
#include "src/UI/BattleManager/SpecialTimeSendCard.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"

CLIENT_MODULE(BattleLogicTest, "src/UI/BattleLogicTest");

namespace {

constexpr int kOwn = 1, kEnemy = 2;
constexpr int kHandSlots = 4, kNextSlot = 5;
constexpr float kDealStep = 0.25f;  // seconds between the opening hand's cards

BattleDataTest& data() { return BattleDataTest_getModule(); }
BattlePanelTest& hud() { return BattlePanelTest_getModule(); }
BattleEngine& engine() { return BattleEngine::instance(); }
const BattleSetup* setup() { return BTStaticDataManager::instance().getPlayerTestData(); }

bool inRect(const BattleEngine::GridRect& r, BattleEngine::GridCell c) {
  // Both ends included: XNum + 1 columns.
  return c.x >= r.StartX && c.x <= r.StartX + r.XNum && c.y >= r.StartY &&
         c.y <= r.StartY + r.YNum;
}

// Heroes are looked up in their own table, the other types through BattleTool. The answer can be
// null, and the callers here allow for that.
StaticRecordPtr cardRecord(int cardType, int cardId) {
  if (cardType == E_CardType_Hero) return StaticDataManager::instance().getHeroInfo(cardId);
  return BattleTool_GetCardRecord(cardType, cardId);
}

// EmployTime is divided by 1000, so 1500 gives 1.5 seconds. A null record gives 0, which spares
// the callers a check.
double employSeconds(const StaticRecordPtr& record) {
  return record ? static_cast<double>(record->getInt("EmployTime")) / 1000 : 0;
}

}  // namespace

BattleLogicTest& BattleLogicTest_getModule() {
  return ModuleTable::instance().access<BattleLogicTest>("src/UI/BattleLogicTest");
}

void BattleLogicTest::defineGlobals() {
  // These functions are reached by string, so a changed spelling would cut off a caller without a
  // compile error.
  globals().define<void(float)>("BattleLogicTest_Update", BattleLogicTest_Update);
  globals().define<void(int, int, float, float)>("BattleLogicTest_releaseCardLogic",
                                                 BattleLogicTest_releaseCardLogic);
  globals().define<void(int)>("BattleLogicTestModule_clearAllCards",
                              BattleLogicTestModule_clearAllCards);
  globals().define<void(int)>("BattleLogicTestModule_setHeroDisbaled",
                              BattleLogicTestModule_setHeroDisbaled);
  globals().define<float(float)>("BattleLogicTest_BlowScaleY", BattleLogicTest_BlowScaleY);
}

// ---- Battle start ----

void BattleLogicTest::initialize() {
  SpecialTimeSendCard_getModule().initialize();
  if (const BattleSetup* s = setup()) {
    if (s->DungeonType == E_DungeonType_HS) BattleAIData_getModule().initialize();
    if (s->DungeonType == E_DungeonType_TD) {
      if (s->OnlineDungeon == 1) DoublePveData_getModule().initialize();
      InterestAISimple_getModule().initialize();
    }
  }

  BattleDataTest& d = data();
  // Builds what everything below reads: deck size, hand cards, maximum and initial mana, and the
  // hero id.
  d.initializeCardInfo();
  d.setSelectedCardIndex(kOwn, 0);
  d.setSelectedCardIndex(kEnemy, 0);

  const int deckSize = d.getTotalCardNum(kOwn);
  // Slots run from the next card down to 1. A deck of more than four cards passes the test for all
  // five. A deck of 3 hides the next-card button, sets slot 4's button state to false and deals 3,
  // 2 and 1. A deck of exactly 4 fills the hand but has no next card.
  for (int slot = kNextSlot; slot >= 1; --slot) {
    if (deckSize > kHandSlots || slot <= deckSize) {
      const BattleCardInfo* card = d.getCardInfo(kOwn, slot);
      if (card && card->BaseID != 0) {
        if (slot == kNextSlot) {
          showNextCard(kOwn);
        } else {
          hud().initCardButtonState(slot, true);
          // The delay staggers the deal: slot 1 comes after 0.25 s, slot 4 after 1 s.
          dealToSlot(kOwn, slot, *card, static_cast<float>(slot) * kDealStep);
        }
      }
      // Slot 1 is the last of the loop, so a guide step starts after the whole hand has gone to
      // the HUD. With an empty deck this point is not reached and no guide is asked for.
      if (slot == 1) {
        GuideManager& guide = GuideManager_getModule();
        const int step = guide.chectPlayerGuideByBattle();
        if (step != GuideManager::kNoGuideStep) Guide_getModule().starGuide(step);
      }
    } else if (slot == kNextSlot) {
      hud().nextCardButton(kOwn)->setVisible(false);
    } else {
      hud().initCardButtonState(slot, false);
    }
  }

  hud().setTotalResourceValue(kOwn, d.getResourceMax(kOwn));
  // setLeftResource returns the value after clamping, and the HUD is given that one: an initial
  // value above the maximum is shown as the maximum.
  hud().setResourceValue(kOwn, d.setLeftResource(kOwn, d.getInitialResource(kOwn)));
  setUpHero();

  hud().setLeftCardNums(kOwn, d.getLeftCardNums(kOwn));
  hud().setLeftCardNums(kEnemy, d.getLeftCardNums(kEnemy));
  // The flags must be cleared before resetAreaData reads them; one left over from an earlier
  // battle would open a standing tower's area in the new one.
  heroSpawned_ = tower1Fallen_ = tower2Fallen_ = false;
  resetAreaData(true);
  hud().showProhibitArea(false);
  // A step of zero seconds takes nothing off the cool-down and adds no mana, but it brings the
  // HUD's bars into line with the new data before the first frame.
  updateCoolingTime(0);
}

void BattleLogicTest::setUpHero() {
  const int heroId = data().getHeroCardId(kOwn);
  StaticRecordPtr hero = heroId ? StaticDataManager::instance().getHeroInfo(heroId) : nullptr;
  // A hero id of 0 and an id without a record end alike: an empty, unusable button and no label.
  if (!hero) {
    hud().setHeroFrameTips(kOwn, "");
    hud().setHeroButton(kOwn, "", false);
    hud().setHeroDieLabelVisible(false);
    return;
  }
  const bool usable = engine().isHeroCanUsed();
  hud().setHeroQualityIcon(kOwn, static_cast<int>(hero->getInt("Quality")));
  hud().setHeroFrameTips(kOwn, CardInfoRefresh::getCardPropertyIconRes(
                                   E_CardType_Hero, static_cast<int>(hero->getInt("Occupation"))));
  hud().setHeroButton(kOwn, hero->getString("icon"), usable);
  hud().setHeroDieLabelVisible(!usable);
}

void BattleLogicTest::dealToSlot(int camp, int slot, const BattleCardInfo& card, float delay) {
  const CardInfoRefresh& paint = CardInfoRefresh_getModule();
  hud().setCardBattle(camp, slot, card.imgFile, card.resourceCost, delay,
                      paint.getCardQualityRes(card.CardType, card.BaseID),
                      paint.getCardOccupationRes(card.CardType, card.BaseID), card.CardType,
                      card.BaseID, card.Lvl);
}

void BattleLogicTest::showNextCard(int camp) {
  const BattleCardInfo* next = data().getCardInfo(camp, kNextSlot);
  // An empty entry is painted too: the blanks replace the picture of the card that has just moved
  // into the hand.
  if (!next || next->BaseID == 0) {
    hud().addCardToNext(camp, "", 0, "", "");
    return;
  }
  const CardInfoRefresh& paint = CardInfoRefresh_getModule();
  hud().addCardToNext(camp, next->imgFile, next->resourceCost,
                      paint.getCardQualityRes(next->CardType, next->BaseID),
                      paint.getCardOccupationRes(next->CardType, next->BaseID));
}

// ---- Every frame ----

void BattleLogicTest_Update(float dt) {
  BattleLogicTest& logic = BattleLogicTest_getModule();
  // Fallen towers are found by asking the engine, hence the call each frame; resetAreaData returns
  // early when none has fallen since the last one.
  logic.updateCoolingTime(dt);
  logic.resetAreaData();
}

void BattleLogicTest::updateCoolingTime(float dt) {
  BattleDataTest& d = data();
  const BattleSetup* s = setup();
  for (int camp : {kOwn, kEnemy}) {
    const double cooling = d.setNextCardCoolingTime(camp, d.getNextCardCoolingTime(camp) - dt);
    hud().setNextCardCoolingTime(camp, cooling);

    // Mana is raised before the loop, so the cost bars use this frame's value. camp - 1 is the
    // side that getManaGain expects.
    const double mana = d.setLeftResource(camp, d.getLeftResource(camp) + d.getManaGain(camp - 1, dt));
    hud().setResourceValue(camp, mana);

    for (int slot = 1; slot <= d.getCycleCardNum(camp); ++slot) {
      if (const BattleCardInfo* card = d.getCardInfo(camp, slot); card && card->BaseID != 0) {
        // A card without a cost is always affordable.
        const double missing =
            card->resourceCost > 0 ? (1 - mana / card->resourceCost) * 100 : 0;
        // The bar gets the missing share of the cost in percent: 2 mana against a cost of 5 gives
        // (1 − 0.4) × 100 = 60, and mana equal to the cost gives 0.
        hud().setCardCoolingBar(camp, slot, missing);
      }
      // Card id 0 marks an empty slot, which is refilled once the cool-down has reached 0. The
      // card is fetched again after the call because the slot's content has changed, and it may
      // still be empty when the queue has run out.
      if (cooling <= 0 && d.getCardIdByIndex(camp, slot) == 0) {
        d.removeCardFromPrepareArea(camp, slot);
        if (const BattleCardInfo* dealt = d.getCardInfo(camp, slot); dealt && dealt->BaseID) {
          dealToSlot(camp, slot, *dealt, 0);
        }
        showNextCard(camp);
        // One deal per camp and frame: the queue has just changed under the loop, so another empty
        // slot waits for a later frame.
        break;
      }
    }

    hud().setResourceBarPercent(camp, d.getLeftResourcePercent(camp));

    if ((s && s->HomeIsBurn == 0) || d.getFireLeftTime(camp) > 0) {
      d.reduceFireLeftTime(camp, dt);
      hud().setFireLeftTime(camp, d.getFireLeftTime(camp), mana >= kFullMana);
    }
  }
}

// ---- Drag and drop ----

Point BattleLogicTest::toMapPoint(float x, float y, bool isMapPoint) const {
  // Callers that have already converted a point pass true, so that it is not projected a second
  // time.
  if (isMapPoint) return {x, y};
  return engine().getLookDownPosition(engine().getAwryPosFromScreenPos({x, y}));
}

// Skills are left out: they keep the exact point of release, while these types have theirs
// adjusted by the engine.
bool BattleLogicTest::snaps(int cardType) const {
  return cardType == E_CardType_Soldier || cardType == E_CardType_Build ||
         cardType == E_CardType_Hero;
}

bool BattleLogicTest::isBuildingLike(int cardType, int cardId) const {
  if (cardType == E_CardType_Build) return true;
  if (cardType != E_CardType_Soldier) return false;
  // A soldier card can stand for a building: a nonzero IsRealBuild marks it, and its damage scope
  // then has to be removed like a building's. Without a record it counts as an ordinary soldier.
  StaticRecordPtr record = StaticDataManager::instance().getSoldierInfo(cardId);
  return record && record->getInt("IsRealBuild") != 0;
}

void BattleLogicTest::selectCard(int camp, int slot) {
  data().setSelectedCardIndex(camp, slot);
  hud().highlightCard(camp, slot);
}

void BattleLogicTest::moveCard(int camp, int slot, float x, float y, bool isMapPoint) {
  Point p = toMapPoint(x, y, isMapPoint);
  BattleDataTest& d = data();
  d.setSelectedCardIndex(camp, slot);
  const int cardType = d.getCardType(camp, slot);
  const int cardId = d.getCardIdByIndex(camp, slot);
  if (camp == kOwn && snaps(cardType)) {
    // The areas are brought up to date before they are shown, so a tower that fell since the last
    // frame counts at once.
    resetAreaData();
    hud().showProhibitArea(true);
  }
  // p is a map point by now, hence the true. Off the map the model still follows the finger, but
  // it is flagged as not placeable, its point is not adjusted and the engine is told that the drag
  // is over.
  if (!isTouchInGrids(p.x, p.y, true)) {
    hud().moveCard(camp, slot, p.x, p.y, cardType, false, cardId);
    if (isBuildingLike(cardType, cardId)) hud().removeBuildDamageScope(camp, slot);
    engine().battleUICardEnded();
    return;
  }
  // The point is adjusted before both calls below, so the HUD's model and the engine's preview
  // stand in the same place.
  if (snaps(cardType)) p = engine().adjustCardSetPosition(camp - 1, cardType, cardId, p);
  hud().moveCard(camp, slot, p.x, p.y, cardType, true, cardId);
  engine().battleUICardMoved(cardType, cardId, d.getCardLevelByIndex(camp, slot), p.x, p.y);
}

bool BattleLogicTest::releaseCard(int camp, int slot, float x, float y, bool isMapPoint,
                                  int loadTime) {
  Point p = toMapPoint(x, y, isMapPoint);
  BattleDataTest& d = data();
  const bool hero = slot == BATTLE_HERO_INDEX;
  // The hero has no hand entry, so card stays null for it, and each later read of card has to sit
  // behind the hero test.
  const BattleCardInfo* card = hero ? nullptr : d.getCardInfo(camp, slot);
  const bool hasCard = hero ? d.getHeroCardId(camp) != 0 : (card && card->BaseID != 0);
  if (!isTouchInGrids(p.x, p.y, true) || !hasCard) {
    hud().restoreCard(camp, slot, false, d.getSelectedCardIndex(camp));
    return false;
  }
  const int cardType = hero ? E_CardType_Hero : card->CardType;
  const int cardId = hero ? d.getHeroCardId(camp) : card->BaseID;
  // A cost of 0 means the mana check below cannot refuse a hero.
  const int cost = hero ? 0 : card->resourceCost;

  if (camp == kOwn && loadTime == -1 && snaps(cardType)) hud().showProhibitArea(false);
  // Mana equal to the cost is enough. A refusal also clears what the drag has drawn, which is the
  // preview of a skill or the damage scope of a building.
  if (cost > d.getLeftResource(camp)) {
    hud().restoreCard(camp, slot, false, d.getSelectedCardIndex(camp));
    if (cardType == E_CardType_Skill) engine().removeSkillPreview();
    if (isBuildingLike(cardType, cardId)) hud().removeBuildDamageScope(camp, slot);
    return false;
  }
  if (snaps(cardType)) p = engine().adjustCardSetPosition(camp - 1, cardType, cardId, p);

  hud().removeModel(camp);
  BattleCall_ReleaseCardDisplay(camp - 1, 0, cardType, cardId, 0, p.x, p.y, loadTime);
  // A loadTime of -1, as releaseSelectedCard passes it, sends the play to the server; with another
  // value the card is displayed and paid for without a notice. The notice carries an index from 0:
  // deck position 3 goes out as 2, and releaseCardLogic adds the 1 again.
  if (loadTime == -1) {
    const int deckIndex = hero ? BATTLE_HERO_INDEX : d.getCardIndex(camp, slot) - 1;
    engine().noticeSendCardToServer(camp - 1, 0, deckIndex, p.x, p.y);
  }
  selectCard(camp, 0);
  // The mana goes at the release, while the card stays in the queue until releaseCardLogic removes
  // it.
  d.reduceLeftResource(camp, cost);
  return true;
}

bool BattleLogicTest::releaseSelectedCard(int camp, float x, float y, bool isMapPoint) {
  BattleDataTest& d = data();
  const int slot = d.getSelectedCardIndex(camp);
  // Having nothing selected answers true. A card that costs too much answers false and keeps its
  // selection.
  if (slot == 0) return true;
  if (slot != BATTLE_HERO_INDEX) {
    const BattleCardInfo* card = d.getCardInfo(camp, slot);
    if (card && card->resourceCost > d.getLeftResource(camp)) return false;
  }
  // moveCard draws the model and preview as a drag would. Both calls get the raw point, and each
  // converts and adjusts it by itself.
  moveCard(camp, slot, x, y, isMapPoint);
  return releaseCard(camp, slot, x, y, isMapPoint, -1);
}

// ---- Confirmed plays ----

void BattleLogicTest_releaseCardLogic(int side, int deckIndex, float x, float y) {
  BattleLogicTest_getModule().releaseCardLogic(side, deckIndex, x, y);
}

void BattleLogicTest::releaseCardLogic(int side, int deckIndex, float x, float y) {
  const int camp = side + 1;
  BattleDataTest& d = data();
  const bool hero = deckIndex == BATTLE_HERO_INDEX;
  const int slot = hero ? BATTLE_HERO_INDEX : d.getCardDisplayIndex(camp, deckIndex + 1);
  const BattleCardInfo* card = hero ? nullptr : d.getCardInfo(camp, slot);
  // getCardDisplayIndex answers the position itself when it stands in no slot: check that the
  // slot really holds this deck position.
  if (!hero && (!card || card->BaseID == 0 || slot < 1 || slot > kHandSlots ||
                d.getCardIndex(camp, slot) != deckIndex + 1)) {
    GameHost::instance().cclog("BattleLogicTest: confirmed play of camp " +
                               std::to_string(camp) + ", deck index " +
                               std::to_string(deckIndex) + " is in no hand slot (slot " +
                               std::to_string(slot) + ")");
    return;
  }
  // Type and id are copied here because they are still needed after removeCardByIndex has changed
  // the slot that card was read from.
  const int cardType = hero ? E_CardType_Hero : card->CardType;
  const int cardId = hero ? d.getHeroCardId(camp) : card->BaseID;
  StaticRecordPtr record = cardRecord(cardType, cardId);
  const int selected = d.getSelectedCardIndex(camp);

  switch (cardType) {
    case E_CardType_Soldier: {
      // Each member of a group gets its own point around the target, all under the same deck
      // index: a GroupNum of 4 makes four calls. A card without a record spawns one unit.
      const int members = record ? static_cast<int>(record->getInt("GroupNum")) : 1;
      for (int i = 1; i <= members; ++i) {
        const Point at = BattleTool_GetGroupSoldierDownPos(side, members, i, x, y);
        engine().sendCardForDownPos(side, 0, deckIndex, at.x, at.y);
      }
      hud().restoreCard(camp, slot, true, selected);
      if (isBuildingLike(cardType, cardId)) hud().removeBuildDamageScope(camp, slot);
      BattleTool_PlayClockAnimation(x, y, side, employSeconds(record));
      break;
    }
    case E_CardType_Build:
      engine().sendCardForDownPos(side, 0, deckIndex, x, y);
      hud().restoreCard(camp, slot, true, selected);
      hud().removeBuildDamageScope(camp, slot);
      BattleTool_PlayClockAnimation(x, y, side, employSeconds(record));
      break;
    case E_CardType_Skill:
      engine().sendCardForDownPos(side, 0, deckIndex, x, y);
      BattleCall_PlayManaDisplayByDownPos(x, y, card->resourceCost);
      break;
    case E_CardType_Hero:
      if (camp == kOwn) {
        // The flag lets the hero spawn once per battle; a repeated confirmation skips the spawn
        // but still empties the button.
        if (!heroSpawned_) {
          heroSpawned_ = true;
          engine().sendCardForDownPos(side, 0, BATTLE_HERO_INDEX, x, y);
        }
        hud().restoreCard(camp, slot, true, selected);
        hud().setHeroButton(camp, "", false);
        BattleTool_PlayClockAnimation(x, y, side, employSeconds(record));
      }
      break;
    default:
      break;
  }

  // A hero has no queue entry to remove. Other cards leave the queue here, and their slot stays
  // hidden until updateCoolingTime deals into it. For a skill restoreCard runs after the removal;
  // soldiers and buildings had theirs in the switch.
  if (!hero) {
    d.removeCardByIndex(camp, slot);
    if (cardType == E_CardType_Skill) hud().restoreCard(camp, slot, true, selected);
    hud().setCardVisible(camp, slot, false);
  }
  hud().setLeftCardNums(camp, d.getLeftCardNums(camp));
}

// ---- Areas ----

void BattleLogicTest::resetAreaData(bool force) {
  BattleEngine& e = engine();
  bool newlyFallen = false;
  for (int tower : {1, 2}) {
    bool& seen = tower == 1 ? tower1Fallen_ : tower2Fallen_;
    // A tower already seen is not asked about again, so each fall triggers one rebuild of the
    // areas.
    if (!seen && e.isTowerDestoryed(1, 0, tower)) seen = newlyFallen = true;
  }
  if (!newlyFallen && !force) return;
  // The three parts stay in the forbidden list throughout; fallen towers fill a second list
  // instead of shortening this one. With tower 2 alone down, and opening allowed by the set-up,
  // opened holds just part 2.
  const std::vector<BattleEngine::GridRect> forbidden{e.getMapArea(0, 0), e.getMapArea(0, 1),
                                                      e.getMapArea(0, 2)};
  std::vector<BattleEngine::GridRect> opened;
  const BattleSetup* s = setup();
  if (s && s->IsCanOpenSendRect == 1) {
    if (tower1Fallen_) opened.push_back(e.getMapArea(0, 1));
    if (tower2Fallen_) opened.push_back(e.getMapArea(0, 2));
  }
  hud().setProhibitArea(forbidden, opened);
  // A forced call leaves the visibility to its caller; initialize hides the area right afterwards.
  if (!force) hud().showProhibitArea(true);
}

bool BattleLogicTest::isTouchInGrids(float x, float y, bool isMapPoint) const {
  const Point p = toMapPoint(x, y, isMapPoint);
  // getMapIntRect may hold no rectangle, and then no point counts as on the map.
  const auto grid = engine().getMapIntRect();
  return grid && inRect(*grid, engine().getGridFromLookDownPos(p));
}

bool BattleLogicTest::isTouchLegal(int camp, float x, float y, bool isMapPoint) const {
  const Point p = toMapPoint(x, y, isMapPoint);
  if (!isTouchInGrids(p.x, p.y, true)) return false;
  BattleEngine& e = engine();
  const BattleEngine::GridCell cell = e.getGridFromLookDownPos(p);
  // Ground barred to one side is open to the other, so camp 1 may place in the three parts barred
  // to side 1.
  const int forbiddenTo = camp == kOwn ? 1 : 0;  // the other side's forbidden area
  for (int part = 0; part < 3; ++part) {
    if (inRect(e.getMapArea(forbiddenTo, part), cell)) return true;
  }
  const BattleSetup* s = setup();
  if (s && s->IsCanOpenSendRect == 1) {
    const int otherSide = camp == kOwn ? 1 : 0;
    const int areaSide = camp == kOwn ? 0 : 1;
    // Fallen towers add ground: once side 1 has lost tower 2, camp 1 may also use part 2 of the
    // areas barred to side 0. Part 0 is not opened this way.
    for (int tower : {1, 2}) {
      if (e.isTowerDestoryed(otherSide, 0, tower) && inRect(e.getMapArea(areaSide, tower), cell))
        return true;
    }
  }
  return false;
}

Point BattleLogicTest::getGroupSoldierScreenPos(int camp, int n, int i, float x, float y) const {
  // The conversion runs the steps of toMapPoint backwards, from the look-down map to the screen.
  const Point down = BattleTool_GetGroupSoldierDownPos(camp - 1, n, i, x, y);
  return engine().getScreenPosFromAwryPos(engine().getLookAwryPosition(down));
}

Point BattleLogicTest::getDownPosFromMsgGrid(int gx, int gy) {
  // A cell measures 50 map units and x is shifted by -1000: cell (20, 10) becomes the point (0,
  // 500).
  return {static_cast<float>(50 * gx - 1000), static_cast<float>(50 * gy)};
}

// ---- Pre-placed units ----

void BattleLogicTest::sendDefaultCard() {
  const BattleSetup* s = setup();
  if (!s) return;
  for (size_t i = 0; i < MAX_DEFAULT_SEND_CARDNUM; ++i) {
    const BattleSetup::DefaultCard& card = s->DefaultCardInfos[i];
    // An empty entry is skipped and not taken as the end of the list, so entries after a gap still
    // spawn.
    if (card.BaseID == 0) continue;
    const int side = s->DefaultCardCamp[i];
    const Point p = getDownPosFromMsgGrid(s->DefaultCardGridX[i], s->DefaultCardGridY[i]);
    auto spawn = [&](Point at) {
      // These units belong to no deck, so they are spawned by card id, with BATTLE_PREPLACED_INDEX
      // in the place of a deck index.
      engine().sendCardIDForDownPos(side, 0, BATTLE_PREPLACED_INDEX, card.CardType, card.BaseID,
                                    card.Lvl, at.x, at.y);
    };
    switch (card.CardType) {
      case E_CardType_Soldier: {
        StaticRecordPtr record = StaticDataManager::instance().getSoldierInfo(card.BaseID);
        const int members = record ? static_cast<int>(record->getInt("GroupNum")) : 1;
        for (int m = 1; m <= members; ++m) {
          spawn(BattleTool_GetGroupSoldierDownPos(side, members, m, p.x, p.y));
        }
        break;
      }
      case E_CardType_Build:
      case E_CardType_Hero:
        spawn(p);
        break;
      // Skills and unknown types spawn nothing.
      default:
        break;
    }
  }
}

// ---- Disabled cards ----

void BattleLogicTest::clearAllCards(int side) {
  const int camp = side + 1;
  // Picture and data are cleared together; with the queue left in place, updateCoolingTime would
  // go on dealing from it.
  for (int slot = 1; slot <= kHandSlots; ++slot) hud().setCardVisible(camp, slot, false);
  hud().addCardToNext(camp, "", 0, "", "");
  data().clearAllData(camp);
}

void BattleLogicTest::setHeroDisabled(int side) { hud().setHeroButton(side + 1, "", false); }

void BattleLogicTestModule_clearAllCards(int side) {
  BattleLogicTest_getModule().clearAllCards(side);
}
void BattleLogicTestModule_setHeroDisbaled(int side) {
  BattleLogicTest_getModule().setHeroDisabled(side);
}

float BattleLogicTest_BlowScaleY(float t) {
  constexpr float kPeriod = 0.15f, kDepth = -0.08f;
  // The slope is -0.08 ÷ 0.075, about -1.07. The curve falls from 0 to -0.08 at t = 0.075, is back
  // at -0.04 at 0.1125 and stays at 0 from 0.15 on. Both branches meet at the middle, so there is
  // no jump.
  constexpr float kSlope = kDepth / (kPeriod / 2);
  if (t < kPeriod / 2) return t * kSlope;
  if (t < kPeriod) return (kPeriod - t) * kSlope;
  return 0;
}
