#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/EffectsManager.h"
#include "host/HostSingleton.h"
#include "host/Panels.h"

// The battle face of the native host: loading, starting and ending a battle, the plays, the
// towers, the battle map's geometry, the replay record and the logs of the last battle.
//
// Numbering: `side` is 0 own, 1 opponent (the client's camp − 1); `seat` is 0 the side's player,
// 1 the co-operative partner, who plays on side 0. A deck index is a 0-based deck position or
// BATTLE_HERO_INDEX for the hero.
//
// Positions: screen points; display ("awry") positions, the node positions inside the map layer;
// top-down map points, which every command takes; grid cells of the map. A set-up cell (gx, gy)
// is the map point (50 × gx − 1000, 50 × gy).
//
// The engine calls the client by name (`BattleCall_*`): `BattleCall_Update(dt)` every frame of a
// loaded battle and `BattleCall_SecondUpdate(sec)` every second from the start, the battle clock,
// the confirmation of every accepted play (offline too), mana grants, fallen towers, the switch
// to the local AI, the end of the battle and, in a replay, the recorded plays.
//
// The callbacks, with the exact signatures the engine calls them with (the client defines each
// name with its signature here):
namespace battle_call {
using Update = void(float dt);
using SecondUpdate = void(int sec);  // whole seconds since the start, from 1
// (unused, camp, objectType, cardType, cardId, hp, hpPercent, x, y, targetObject, lifeTime)
using SecondUpdateObjectEvent = void(int, int, int, int, int, int, int, float, float, int, int);
using RefreshBattleCountDown = void(int secondsLeft);
using BattleStartCountDown = void(int seconds);
using RespManaFullDisplay = void(int side, int burnMs);
using ReleaseCardLogic = void(int side, int seat, int deckIndex, int cardType, int cardId,
                              int level, float x, float y);
using AddBattleMana = void(int side, int seat, int amount, float displayX, float displayY);
using SetCardDisabled = void(int side, int seat);
using CrownTowerDestroyed = void(int side, int seat, int objectType, int, int);
using EnterAIMode = void();
using BattleEnd = void();
using PlayReplayNoticeReleaseCard = void(int side, int unused, float x, float y, int cardType,
                                         int cardId, int level);
using IsUseRealDt = bool();  // asked each frame: true runs the battle on unscaled time

inline constexpr const char* kUpdate = "BattleCall_Update";
inline constexpr const char* kSecondUpdate = "BattleCall_SecondUpdate";
inline constexpr const char* kSecondUpdateObjectEvent = "BattleCall_SecondUpdateObjectEvent";
inline constexpr const char* kRefreshBattleCountDown = "BattleCall_RefreshBattleCountDown";
inline constexpr const char* kBattleStartCountDown = "BattleCall_BattleStartCountDown";
inline constexpr const char* kRespManaFullDisplay = "BattleCall_RespManaFullDisplay";
inline constexpr const char* kReleaseCardLogic = "BattleCall_ReleaseCardLogic";
inline constexpr const char* kAddBattleMana = "BattleCall_AddBattleMana";
inline constexpr const char* kSetCardDisabled = "BattleCall_SetCardDisabled";
inline constexpr const char* kCrownTowerDestroyed = "BattleCall_CrownTowerDestroyed";
inline constexpr const char* kEnterAIMode = "BattleCall_EnterAIMode";
inline constexpr const char* kBattleEnd = "BattleCall_BattleEnd";
inline constexpr const char* kPlayReplayNoticeReleaseCard =
    "BattleCall_PlayReplay_NoticeReleaseCard";
inline constexpr const char* kIsUseRealDt = "BattleTool_IsUseRealDt";
}  // namespace battle_call

// A tower's activation animation at the start of a battle; the host calls the global `name()`
// when it ends.
class TowerAnimation {
 public:
  virtual ~TowerAnimation() = default;
  virtual void setHostCallback(const std::string& name) = 0;
};

// The animation states of the model viewer's units (setTestCardAnimationType).
inline constexpr int E_RoleAniState_Standby = 0;
inline constexpr int E_RoleAniState_Move = 1;
inline constexpr int E_RoleAniState_Attack = 2;
inline constexpr int E_RoleAniState_Dead = 3;

class BattleEngine : public HostSingleton<BattleEngine> {
 public:
  // A rectangle of grid cells.
  struct GridRect {
    int StartX{}, StartY{}, XNum{}, YNum{};
    friend bool operator==(const GridRect&, const GridRect&) = default;
  };
  struct GridCell {
    int x{}, y{};
    friend bool operator==(const GridCell&, const GridCell&) = default;
  };
  // Logs of the last battle.
  struct CardKill {
    int SrcCardType{}, SrcCardID{}, DestCardType{}, DestCardID{};
    friend bool operator==(const CardKill&, const CardKill&) = default;
  };
  struct CardUse {
    int CardType{}, BaseID{};
    friend bool operator==(const CardUse&, const CardUse&) = default;
  };

  virtual ~BattleEngine() = default;

  // Entry and loading. Each load step does a part of the work and answers true when done; the
  // loader calls it once per frame until then.
  virtual void setPveId(int dungeonId) = 0;
  virtual void readBattleReplayData(long long reportId) = 0;
  virtual int getCanReadReplayResult(long long reportId) = 0;  // 0: the replay can be read
  virtual bool loadBattleInit() = 0;
  virtual bool loadBattleMap() = 0;
  virtual bool loadBattleSettingCache() = 0;
  virtual bool loadSceneBuildCache() = 0;
  virtual bool loadCardCache() = 0;
  virtual bool loadBattleManager() = 0;
  virtual bool loadCreateMapEffect() = 0;
  virtual bool loadCreateSceneBuilds() = 0;
  virtual int getMaxDungeonCardNum() = 0;  // the deck size the card-cache step loads for
  virtual void finishLoad() = 0;           // the loaded world is ready for the intro

  // Start. (false, true): the battle starts without a server answer (the local AI, a replay,
  // the loading deadline); (false, false): start-time bookkeeping only.
  virtual void updateStartGameTime(bool fromServer, bool startNow) = 0;
  virtual void updateRealGameTime() = 0;
  virtual void startBattle() = 0;
  virtual void readyBattle() = 0;
  // The other side (opponent or partner) is played by this client's AI.
  virtual void setIsAI(bool isAI) = 0;
  virtual bool isAI() = 0;
  virtual bool isBattleNow() = 0;

  // Plays. A hand play is relayed when online and always confirmed back through
  // `BattleCall_ReleaseCardLogic`; the client spawns its units only then.
  virtual void noticeSendCardToServer(int side, int seat, int deckIndex, float x, float y) = 0;
  // A play of a card held in no hand (the AI's, scripted drops); the engine spawns it itself.
  virtual void noticeSendCardID(int side, int seat, int cardType, int cardId, int level, float x,
                                float y) = 0;
  // Spawns one unit of a confirmed hand play.
  virtual void sendCardForDownPos(int side, int seat, int deckIndex, float x, float y) = 0;
  // Spawns by card id; index BATTLE_PREPLACED_INDEX for pre-placed units.
  virtual void sendCardIDForDownPos(int side, int seat, int index, int cardType, int cardId,
                                    int level, float x, float y) = 0;
  // The model viewer: removes every unit of a side, and sets the animation state
  // (E_RoleAniState_*) its units show.
  virtual void clearAllObject(int side) = 0;
  virtual void setTestCardAnimationType(int state) = 0;
  // Mana of that side is full; for side 0 the engine answers `BattleCall_RespManaFullDisplay`.
  virtual void noticeElixierFull(int side) = 0;
  virtual void battleUICardMoved(int cardType, int cardId, int level, float x, float y) = 0;
  virtual void battleUICardEnded() = 0;
  virtual void prepareSkill(float screenX, float screenY) = 0;
  virtual void removeSkillPreview() = 0;

  // Towers and the end.
  virtual bool isHeroCanUsed() = 0;
  // Starts the activation animation of that side's tower (E_SpecialObject_*); none when the
  // tower has no such animation.
  virtual std::shared_ptr<TowerAnimation> activeTowerAnimation(int side, int objectType) = 0;
  // The node of that side's tower (E_SpecialObject_*) on the map layer; none for another kind.
  virtual WidgetRef getBTNodeBySpecialType(int side, int seat, int objectType) = 0;
  virtual bool isTowerDestoryed(int side, int seat, int tower) = 0;  // side tower 1 or 2
  virtual int getBattleDestoryLeft(int side) = 0;  // remaining strength, 0 to 1000
  virtual void setPlayerHomeDead() = 0;            // the player gives up: a defeat
  virtual void noticeBattleEnd() = 0;  // ends the battle; `BattleCall_BattleEnd` follows
  virtual int getBattleResult() = 0;   // E_BattleResult_*

  // The opponent.
  virtual std::string getBattleDestName() = 0;
  virtual int getOpponentLevel() = 0;
  virtual int getOpponentCup() = 0;
  virtual int getOpponentArenaLvl() = 0;

  // The replay record: the queue position of each deck slot, kept per side. 0: none recorded.
  virtual void setOurInitCardRandomIdx(int side, int slot, int queuePosition) = 0;
  virtual int getOurInitCardRandomIdx(int side, int slot) = 0;

  // Logs of the last battle.
  virtual std::vector<CardKill> getCardKillInfo() = 0;
  virtual std::vector<CardUse> getUseCardInfo() = 0;
  virtual bool isKillHero() = 0;  // a hero was killed
  virtual bool isUseHero() = 0;   // a hero was played

  // Geometry of the battle map: one affine mapping between map points, display positions and
  // the screen.
  virtual Point getLookAwryPosition(Point mapPoint) = 0;
  virtual Point getLookDownPosition(Point displayPosition) = 0;
  virtual Point getScreenPosFromAwryPos(Point displayPosition) = 0;
  virtual Point getAwryPosFromScreenPos(Point screenPoint) = 0;
  virtual GridCell getGridFromLookDownPos(Point mapPoint) = 0;
  virtual Point getLookDownPosFromGridIdx(int gx, int gy) = 0;
  virtual std::optional<GridRect> getMapIntRect() = 0;  // the battle grid; none outside a battle
  // Part k of the area forbidden to that side: 0 the main part, 1 and 2 the areas behind the
  // other side's side towers 1 and 2.
  virtual GridRect getMapArea(int side, int part) = 0;
  // The legal drop point nearest to (x, y) for that side's card.
  virtual Point adjustCardSetPosition(int side, int cardType, int cardId, Point mapPoint) = 0;
  virtual float getFlipY(float y) = 0;  // y mirrored into the other half of the map

  // Questions of the AI. kNoTarget in a coordinate means none.
  static constexpr int kNoTarget = -10000;
  virtual Point getAICastSkillDownPosition(int side, int spellId, int level) = 0;
  // The cell of one of that side's soldiers inside a grid area, as the opponent AI asks it
  // (arguments (0, −4, 60, 32, 36)).
  virtual GridCell isSoldierInThisRect(int side, int a, int b, int c, int d) = 0;
  virtual bool isHomeTowerCanAttack(int side) = 0;  // that side's home tower already attacks
  // The spell at that point would touch that side's object (E_SpecialObject_*).
  virtual bool isSkillEffectToSingleObj(int side, int spellId, int level, int objectType,
                                        Point mapPoint) = 0;
  // A whole number ≥ 0, the same on both co-operative clients.
  virtual int getEnemySendCardParam(int lane, int flag) = 0;

  // The battle map layer (children by name: the towers, the effects placed on it at their
  // z-order, what the client adds).
  virtual WidgetRef getMapLayer() = 0;
  virtual void addToMapLayer(const std::shared_ptr<Effect>& effect) = 0;
  // Display models for the client's previews, to be added to a node of the map layer: a battle
  // building as the map shows it (`flag` 1: a preview), and one unit model (the record's model
  // id) facing the way of a side (3 own, 7 opponent). Empty when the host has no such model.
  virtual WidgetRef createSceneBuilding(int buildId, int side, int flag) = 0;
  virtual WidgetRef createUnitModel(int modelId, int facing) = 0;
};
