/*
 * Answers questions about the running battle and its cards, and draws short-lived effects on the
 * battle map. Nothing is remembered between calls: the kind of battle is read from the battle
 * setup or the battle screen each time, and card facts from the static records. The two map
 * effects follow one path: create the effect, place its node, raise it above the units, add it to
 * the map layer, then play it. A few of the functions are also registered under global names, so
 * they can be called by name.
 */
#include "src/UI/BattleManager/BattleTool.h"

#include <array>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/EffectsManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "src/AudioEngine.h"
#include "src/DeviceClass.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/CardManager/CardManager.h"

CLIENT_MODULE(BattleTool, "src/UI/BattleManager/BattleTool");

namespace {

constexpr int kClockEffect = 52;
constexpr int kManaChangeEffect = 53;
constexpr int kAboveUnits = 40000000;  // z-order of effects above every unit
constexpr float kSquadSpacing = 100;

// Counted in steps of kSquadSpacing, so dx = -1 means 100 map points to the left.
struct Offset {
  int dx, dy;
};
// Entries past `size` stay zero; they are not read, because the member index is checked against
// the squad's size first.
struct Squad {
  int size;
  std::array<Offset, 16> offsets;
};
// clang-format off
constexpr std::array<Squad, 6> kSquads{{
    {1, {{{0, 0}}}},
    {2, {{{-1, -1}, {1, -1}}}},
    {3, {{{0, 1}, {-1, -1}, {1, -1}}}},
    {4, {{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}}},
    {6, {{{-1, 1}, {1, 1}, {2, 0}, {1, -1}, {-1, -1}, {-2, 0}}}},
    {16, {{{0, 0}, {0, 4}, {-4, 2}, {-2, 2}, {1, 2}, {3, 2}, {-2, 0}, {4, 0}, {-4, -1}, {-1, -2},
           {2, -1}, {-3, -2}, {1, -3}, {-2, -4}, {2, -4}, {3, -3}}}},
}};
// clang-format on

// The clock's animation suffix by the deploy time, in half seconds up to five.
std::string clockSuffix(double seconds) {
  // Bands run from long to short and the first one strictly exceeded wins, so a time is rounded up
  // to the next half second: 3.2 gives "35s", while exactly 3 gives "3s".
  struct Band {
    double above;
    const char* suffix;
  };
  // clang-format off
  static constexpr std::array<Band, 9> kBands{{{4.5, "5s"}, {4, "45s"}, {3.5, "4s"}, {3, "35s"},
                                               {2.5, "3s"}, {2, "25s"}, {1.5, "2s"}, {1, "15s"},
                                               {0.5, "1s"}}};
  // clang-format on
  for (const Band& band : kBands) {
    if (seconds > band.above) return band.suffix;
  }
  // Reached by 0.5 seconds and less.
  return "05s";
}

}  // namespace

BattleTool& BattleTool_getModule() {
  return ModuleTable::instance().access<BattleTool>("src/UI/BattleManager/BattleTool");
}

void BattleTool::defineGlobals() {
  globals().define<battle_call::IsUseRealDt>(battle_call::kIsUseRealDt, BattleTool_IsUseRealDt);
  globals().define<void(float, float, int)>("BattleCall_PlayResourceChange",
                                            BattleCall_PlayResourceChange);
  globals().define<void(float, float, int)>("BattleCall_PlayManaDisplayByDownPos",
                                            BattleCall_PlayManaDisplayByDownPos);
  globals().define<void(int, int)>("BattleCall_PlayCardShowAudioEffect",
                                   BattleCall_PlayCardShowAudioEffect);
}

StaticRecordPtr BattleTool_GetCardRecord(int cardType, int cardId) {
  if (cardType == E_CardType_Hero) return nullptr;  // the hero is no card of the hand
  return CardManager_getModule().getCardStaticDB(cardType, cardId);
}

bool BattleTool_IsOnlinePVE() {
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  // Without a setup record the battle counts as not co-operative.
  return setup != nullptr && setup->OnlineDungeon == 1;
}

bool BattleTool_IsOnlinePVP() {
  const BattlePanelTest& hud = BattlePanelTest_getModule();
  const int dungeon = hud.getDungeonId();
  return hud.getWorld() == 0 &&
         (dungeon == PVP_DUNGEON_BASEID || dungeon == FRIENDSHIP_DUNGEON_BASEID);
}

bool BattleTool_IsUseRealDt() {
  // The replay test narrows only the PvP half; a co-operative battle answers true either way.
  return BattleTool_IsOnlinePVE() || (BattleTool_IsOnlinePVP() && !BattleDataTest_IsReplay());
}

// Looks up the squad of exactly n members and scales the member's offset. Only y is mirrored:
// member 2 of 3 dropped at (1000, 2000) stands at (900, 1900) for side 0 and at (900, 2100) for
// side 1. A size without a table row, or an i outside 1 to n, gives the drop point itself.
Point BattleTool_GetGroupSoldierDownPos(int side, int n, int i, float x, float y) {
  for (const Squad& squad : kSquads) {
    if (squad.size != n) continue;
    if (i < 1 || i > n) break;
    const Offset offset = squad.offsets[static_cast<size_t>(i - 1)];
    const float dy = static_cast<float>(offset.dy) * kSquadSpacing;
    return {x + static_cast<float>(offset.dx) * kSquadSpacing, side == 0 ? y + dy : y - dy};
  }
  return {x, y};
}

int BattleTool_GetCardCostMana(int cardType, int cardId) {
  StaticRecordPtr record = BattleTool_GetCardRecord(cardType, cardId);
  // A card without a record, the hero included, costs 0.
  return record ? static_cast<int>(record->getInt("UseMana")) : 0;
}

bool BattleTool_IsRealSoldierType(int cardType, int cardId) {
  if (cardType != E_CardType_Soldier) return false;
  StaticRecordPtr record = StaticDataManager::instance().getSoldierInfo(cardId);
  return record != nullptr && record->getInt("IsRealBuild") == 0;
}

void BattleCall_PlayResourceChange(float x, float y, int n) {
  // The floating figure only repeats the mana bar's change: decoration.
  if (isLowEndDevice()) return;
  std::shared_ptr<Effect> effect = EffectsManager::instance().createEffect(kManaChangeEffect);
  if (!effect) return;
  WidgetRef node = effect->node();
  node->setPosition(x, y);
  WidgetRef label = PanelsManager::instance().createWidget(WidgetKind::TextBMFont, "crystal");
  // Negative numbers already carry their sign, so only a gain needs one added: 3 reads "+3" and -3
  // reads "-3".
  label->setText(n > 0 ? "+" + std::to_string(n) : std::to_string(n));
  label->setScale(0.5f);
  node->addChild(label);
  effect->setLocalZOrder(kAboveUnits);
  BattleEngine::instance().addToMapLayer(effect);
  effect->play("");
}

void BattleCall_PlayManaDisplayByDownPos(float x, float y, int cost) {
  if (cost == 0) return;
  // BattleCall_PlayResourceChange places its node without converting, so the map point must become
  // a display position here.
  const Point shown = BattleEngine::instance().getLookAwryPosition({x, y});
  // A cost is shown as a loss: 4 appears as "-4".
  BattleCall_PlayResourceChange(shown.x, shown.y, -cost);
}

void BattleTool_PlayClockAnimation(float x, float y, int side, double seconds) {
  // Without this exit a card with no deploy time would still show the "05s" clock.
  if (seconds == 0) return;
  std::shared_ptr<Effect> effect = EffectsManager::instance().createEffect(kClockEffect);
  if (!effect) return;
  BattleEngine& engine = BattleEngine::instance();
  const Point shown = engine.getLookAwryPosition({x, y});
  effect->node()->setPosition(shown.x, shown.y);
  effect->setLocalZOrder(kAboveUnits);
  engine.addToMapLayer(effect);
  // Side and time together pick the animation: side 1 with 1.2 seconds plays
  // "clock_dynamic_1_15s".
  effect->play((side == 0 ? "clock_dynamic_0_" : "clock_dynamic_1_") + clockSuffix(seconds));
}

void BattleCall_PlayCardShowAudioEffect(int cardType, int cardId) {
  StaticDataManager& data = StaticDataManager::instance();
  StaticRecordPtr record;
  switch (cardType) {
    case E_CardType_Soldier:
      record = data.getSoldierInfo(cardId);
      break;
    case E_CardType_Hero:
      record = data.getHeroInfo(cardId);
      break;
    case E_CardType_Build:
      record = data.getSceneBuildInfo(cardId);
      break;
    default:
      return;  // spells make no sound when sent
  }
  if (record) AudioEngine_getModule().playEffect(record->getString("SendAudio"), false);
}
