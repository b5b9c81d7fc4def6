/*
 * Receives the engine's battle callbacks as named globals and routes them to the HUD, the player's
 * card logic, the AI modules and back to the engine as spawns. Routing goes by side and seat: side
 * 0 seat 0 is the local player, side 0 seat 1 the partner and side 1 the opponent. The battle kind
 * then selects the AI: BattleAIData for a duel, DoublePveData for co-operative lane defence. The
 * AIs get their ticks only when this client plays them outside a replay. BattleCall_BattleEnd
 * shuts the modules down and resets the shared battle data last.
 */
#include "src/UI/BattleManager/BattleCallbacks.h"

#include <algorithm>
#include <string>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/StaticDataManager.h"
#include "host/constants/Enums.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleAIData.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattleManager/DoublePveData.h"
#include "src/UI/BattleManager/InterestAISimple.h"
#include "src/UI/BattleManager/SpecialTimeSendCard.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/SettlementPanel.h"
#include "src/UI/WarningPanel.h"

CLIENT_MODULE(BattleCallbacks, "src/UI/BattleManager/BattleCallbacks");

namespace {

constexpr int kOwnCamp = BattlePanelCardCamp::our;
constexpr int kLargestSquad = 16;
constexpr int kAttackPointerDungeon = 301;
constexpr float kReplaySettlementDelay = 1;

BattleEngine& engine() { return BattleEngine::instance(); }
void log(const std::string& line) { GameHost::instance().cclog("battle callbacks: " + line); }

const BattleSetup* setup() { return BTStaticDataManager::instance().getPlayerTestData(); }
// False without a set-up, so code behind a true result may dereference setup().
bool isDuel() {
  const BattleSetup* s = setup();
  return s != nullptr && s->DungeonType == E_DungeonType_HS;
}
bool isLaneDefence() {
  const BattleSetup* s = setup();
  return s != nullptr && s->DungeonType == E_DungeonType_TD;
}
bool isCoOperative() { return isLaneDefence() && BattleTool_IsOnlinePVE(); }
// The replay test comes first: during a replay no AI is ticked here, whatever the engine reports.
bool localAIPlays() { return !BattleDataTest_IsReplay() && engine().isAI(); }

// EmployTime is in milliseconds: 1500 gives 1.5 seconds.
double deploySeconds(const StaticRecordPtr& record) {
  return static_cast<double>(record->getInt("EmployTime")) / 1000;
}

}  // namespace

BattleCallbacks& BattleCallbacks_getModule() {
  return ModuleTable::instance().access<BattleCallbacks>("src/UI/BattleManager/BattleCallbacks");
}

// The names and signatures come from battle_call, which keeps them in step with the callers;
// ReleaseCardLogicByID has a literal name and borrows the signature of ReleaseCardLogic.
void BattleCallbacks::defineGlobals() {
  namespace bc = battle_call;
  auto& g = globals();
  g.define<bc::Update>(bc::kUpdate, BattleCall_Update);
  g.define<bc::SecondUpdate>(bc::kSecondUpdate, BattleCall_SecondUpdate);
  g.define<bc::SecondUpdateObjectEvent>(bc::kSecondUpdateObjectEvent,
                                        BattleCall_SecondUpdateObjectEvent);
  g.define<bc::RefreshBattleCountDown>(bc::kRefreshBattleCountDown,
                                       BattleCall_RefreshBattleCountDown);
  g.define<bc::BattleStartCountDown>(bc::kBattleStartCountDown, BattleCall_BattleStartCountDown);
  g.define<bc::RespManaFullDisplay>(bc::kRespManaFullDisplay, BattleCall_RespManaFullDisplay);
  g.define<bc::ReleaseCardLogic>(bc::kReleaseCardLogic, BattleCall_ReleaseCardLogic);
  g.define<bc::ReleaseCardLogic>("BattleCall_ReleaseCardLogicByID",
                                 BattleCall_ReleaseCardLogicByID);
  g.define<bc::AddBattleMana>(bc::kAddBattleMana, BattleCall_AddBattleMana);
  g.define<bc::SetCardDisabled>(bc::kSetCardDisabled, BattleCall_SetCardDisabled);
  g.define<bc::CrownTowerDestroyed>(bc::kCrownTowerDestroyed, BattleCall_CrownTowerDestroyed);
  g.define<bc::EnterAIMode>(bc::kEnterAIMode, BattleCall_EnterAIMode);
  g.define<bc::BattleEnd>(bc::kBattleEnd, BattleCall_BattleEnd);
  g.define<bc::PlayReplayNoticeReleaseCard>(bc::kPlayReplayNoticeReleaseCard,
                                            BattleCall_PlayReplay_NoticeReleaseCard);
}

// The HUD and the card logic advance in replays too, so they are updated before the AI test can
// return.
void BattleCall_Update(float dt) {
  BattlePanelTest_UpdateByLogic(dt);
  BattleLogicTest_Update(dt);
  if (!localAIPlays()) return;
  if (isDuel()) {
    BattleAIData_getModule().update(dt);
  } else if (isCoOperative()) {
    DoublePveData_getModule().update(dt);
  }
}

void BattleCall_SecondUpdate(int sec) {
  SpecialTimeSendCard_getModule().secondUpdate(sec);
  const BattleSetup* s = setup();
  // A duel whose set-up has BattleTime 0 takes its countdown display from this tick. isDuel() must
  // stay first, as it guards `s` against null.
  if (isDuel() && s->BattleTime == 0) BattlePanel_RefreshBattleCountDown(sec);
  // Unlike the AI ticks below, this one does not depend on who plays the AI and also runs in
  // replays.
  if (isLaneDefence()) InterestAISimple_getModule().secondUpdate(sec);
  if (localAIPlays() && isDuel()) {
    BattleAIData_getModule().secondUpdate(sec);
    // In online duels the AI may chat from second 11 on.
    if (BattleTool_IsOnlinePVP() && sec > 10) BattlePanelTest_getModule().popupChatBubbleByAI(1);
  }
}

void BattleCall_SecondUpdateObjectEvent(int a, int camp, int objectType, int cardType, int cardId,
                                        int hp, int hpPercent, float x, float y, int target,
                                        int lifeTime) {
  if (!localAIPlays() || !isDuel()) return;
  BattleAIData_getModule().secondUpdateObjectEvent(a, camp, objectType, cardType, cardId, hp,
                                                   hpPercent, x, y, target, lifeTime);
}

void BattleCall_RefreshBattleCountDown(int secondsLeft) {
  BattlePanel_RefreshBattleCountDown(secondsLeft);
}

void BattleCall_BattleStartCountDown(int seconds) { BattlePanelTest_BattleStartCountDown(seconds); }

// The time arrives in milliseconds and goes to both the battle data and the panel in seconds, 2500
// becoming 2.5. Reports for side 1 are ignored.
void BattleCall_RespManaFullDisplay(int side, int burnMs) {
  if (side != 0) return;
  const double seconds = static_cast<double>(burnMs) / 1000;
  BattleDataTest_getModule().setFireLeftTime(kOwnCamp, seconds);
  BattlePanelTest_getModule().setFireLeftTime(kOwnCamp, seconds, true);
}

// Handles a confirmed play. The local player's card goes through BattleLogicTest, which gets only
// the deck index and the point; the partner's and the opponent's are spawned here directly from
// card type, id and level, and then their AI module is told that the slot is used.
void BattleCall_ReleaseCardLogic(int side, int seat, int deckIndex, int cardType, int cardId,
                                 int level, float x, float y) {
  if (side == 0 && seat == 0) {
    BattleLogicTest_releaseCardLogic(0, deckIndex, x, y);
  } else if (side == 0 && seat == 1) {
    BattleCall_ReleaseCardLogicByID(side, seat, deckIndex, cardType, cardId, level, x, y);
    // The partner paid when it played.
    if (isCoOperative()) DoublePveData_getModule().setCardUsed(deckIndex, 0);
  } else if (side == 1) {
    BattleCall_ReleaseCardLogicByID(side, seat, deckIndex, cardType, cardId, level, x, y);
    // Cost 0 marks the slot without taking mana at this point.
    if (isDuel()) BattleAIData_getModule().setCardUsed(deckIndex, 0);
  } else {
    log("confirmation for side " + std::to_string(side) + " seat " + std::to_string(seat) +
        " ignored");
  }
}

// Spawns a card by its kind. A case that succeeds returns; one whose record is missing breaks out
// to the log line at the end, so nothing is spawned without a record except a spell, which needs
// none.
void BattleCall_ReleaseCardLogicByID(int side, int seat, int index, int cardType, int cardId,
                                     int level, float x, float y) {
  BattleEngine& e = engine();
  StaticDataManager& records = StaticDataManager::instance();
  auto spawnOnce = [&] { e.sendCardIDForDownPos(side, seat, index, cardType, cardId, level, x, y); };
  switch (cardType) {
    case E_CardType_Soldier: {
      StaticRecordPtr record = records.getSoldierInfo(cardId);
      if (!record) break;
      const long long groupNum = record->getInt("GroupNum");
      // Clamped while still a long long, so a huge record value cannot overflow the int: 0 becomes
      // 1 and 40 becomes 16. Any correction is logged.
      const int n = static_cast<int>(std::clamp<long long>(groupNum, 1, kLargestSquad));
      if (n != groupNum) log("soldier " + std::to_string(cardId) + ": squad size " +
                             std::to_string(groupNum) + " taken as " + std::to_string(n));
      // Each member is a separate engine call with its own place in the formation; members count
      // from 1. The whole squad shares one clock, shown at the point of the play.
      for (int i = 1; i <= n; ++i) {
        const Point p = BattleTool_GetGroupSoldierDownPos(side, n, i, x, y);
        e.sendCardIDForDownPos(side, seat, index, cardType, cardId, level, p.x, p.y);
      }
      BattleTool_PlayClockAnimation(x, y, side, deploySeconds(record));
      return;
    }
    case E_CardType_Build: {
      StaticRecordPtr record = records.getSceneBuildInfo(cardId);
      if (!record) break;
      spawnOnce();
      // The opponent's hidden building gives no hint of where it stands.
      if (!(side == 1 && record->getInt("IsHideToTarget") != 0)) {
        BattleTool_PlayClockAnimation(x, y, side, deploySeconds(record));
      }
      return;
    }
    case E_CardType_Skill:
      // A spell has no deployment time to show, so it gets no clock.
      spawnOnce();
      return;
    case E_CardType_Hero: {
      StaticRecordPtr record = records.getHeroInfo(cardId);
      if (!record) break;
      spawnOnce();
      BattleTool_PlayClockAnimation(x, y, side, deploySeconds(record));
      return;
    }
    default:
      log("spawn of card kind " + std::to_string(cardType) + " ignored");
      return;
  }
  log("no record of card " + std::to_string(cardId) + " of kind " + std::to_string(cardType) +
      ": nothing spawned");
}

// Mana goes to whoever holds the seat: the player's resources, the partner's AI or the opponent's
// AI.
void BattleCall_AddBattleMana(int side, int seat, int amount, float displayX, float displayY) {
  if (side == 0 && seat == 0) {
    BattleDataTest_getModule().addLeftResource(0, amount);  // clamped to the maximum
  } else if (side == 0 && seat == 1) {
    if (localAIPlays() && isCoOperative()) DoublePveData_getModule().addMana(amount);
  } else if (side == 1) {
    if (engine().isAI()) BattleAIData_getModule().addMana(amount);
  } else {
    log("mana for side " + std::to_string(side) + " seat " + std::to_string(seat) + " ignored");
    return;
  }
  // Shown for each recognised seat, even if no AI took the mana; an unknown seat has already
  // returned.
  BattleCall_PlayResourceChange(displayX, displayY, amount);
}

// Acts on side 0 only. The player's cards and hero are disabled separately, while the partner's
// hand is touched only if this client plays it in a co-operative battle.
void BattleCall_SetCardDisabled(int side, int seat) {
  if (side != 0) return;
  if (seat == 0) {
    BattleLogicTestModule_clearAllCards(0);
    BattleLogicTestModule_setHeroDisbaled(0);
  } else if (seat == 1 && localAIPlays() && isCoOperative()) {
    DoublePveData_getModule().setAllDisabled();
  }
}

// Only losses of side 1 matter here, and only those of its seat 0 add to the crown count.
void BattleCall_CrownTowerDestroyed(int side, int seat, int objectType, int, int) {
  if (side != 1) return;
  if (seat == 0) BattleDataTest_getModule().addCrownTowerDestroyedNum();  // at most 3
  // The chat bubble is kept to ordinary battles against the computer: no test battle and no online
  // mode.
  if (!isBattleTest() && !BattleTool_IsOnlinePVP() && !BattleTool_IsOnlinePVE()) {
    BattlePanelTest_getModule().popupChatBubbleByAI(50);
  }
  const BattleSetup* s = setup();
  // In this one dungeon the map carries an attack marker, which goes when the enemy home falls.
  // The lookup allows for a marker that is already gone.
  if (s != nullptr && s->DungeonID == kAttackPointerDungeon && objectType == E_SpecialObject_Home) {
    WidgetRef map = engine().getMapLayer();
    if (map->findChild("AttackEffect")) map->removeChildByName("AttackEffect");
  }
}

void BattleCall_EnterAIMode() {
  if (isDuel()) {
    BattleAIData_getModule().enterAIMode();
  } else if (isCoOperative()) {
    DoublePveData_getModule().enterAIMode();
  }
}

// The order matters: pending HUD actions and the AI modules are stopped first, then the result is
// shown or the leave requested, and the battle data is reset at the end. All AI modules are told
// to leave, whatever the battle kind.
void BattleCall_BattleEnd() {
  BattlePanelTest& hud = BattlePanelTest_getModule();
  BattlePanelTest_BattleDestoryLeftAction();
  InterestAISimple_getModule().leave();
  BattleAIData_getModule().leave();
  DoublePveData_getModule().leave();
  WarningPanel_getModule().show(false);
  if (isBattleTest() || BattleDataTest_IsReplay()) {
    // Tests and replays earn nothing, so the settlement is filled with empty values before it is
    // shown; otherwise it could display those of an earlier battle.
    SettlementPanel& settlement = SettlementPanel_getModule();
    settlement.setRewardInfo({});
    settlement.setThrophies(0, false);
    settlement.setExp(0, false);
    settlement.setSoul(0, false);
    settlement.setBoxType(0);
    settlement.setDungeonId(0);
    // The callback captures nothing and fetches its modules when it runs, so it holds no reference
    // to this function's locals. Speed returns to normal just before the settlement appears.
    hud.runOnPanel(kReplaySettlementDelay, [] {
      BattlePanel_SetAccelerateSpeedType(e_AccelerateSpeedType::Normal);
      SettlementPanel_getModule().show(true);
    });
  } else {
    hud.requestLeaveBattle();  // reads the crowns before the reset below
  }
  hud.setBattleBegin(true);
  BattleDataTest_getModule().resetData();
}

// Displays a recorded play; the seat is ignored and 0 is passed on.
void BattleCall_PlayReplay_NoticeReleaseCard(int side, int, float x, float y, int cardType,
                                             int cardId, int level) {
  BattleCall_ReleaseCardDisplay(side, 0, cardType, cardId, level, x, y, -1);
  // The replay's mana bar follows the recorded plays.
  if (side == 0) {
    // The recording passes no cost, so it is looked up by card type and id. Only side 0 has a mana
    // bar to keep in step.
    BattleDataTest_getModule().reduceLeftResource(kOwnCamp,
                                                  BattleTool_GetCardCostMana(cardType, cardId));
  }
}
