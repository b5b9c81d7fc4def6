#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/BTStaticDataManager.h"
#include "host/BattleEngine.h"
#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "host/headless/HeadlessPanels.h"

// The battle engine of the headless host. It simulates no fight: it records what the client
// asks, confirms hand plays back by name, spawns the cards it is told of, keeps tower state, the
// replay record, the result and the logs, and drives the client each frame of a loaded battle.
//
// The scene: a finished load shows the battle, so the game enters E_GameState_PveDisplay then;
// when the game goes to another state (home, map, login), the host calls `leave()` and a battle
// that still runs stops there, silently: no more callbacks, no end reported.
//
// The start: `startBattle()` and `updateStartGameTime(false, true)` arm a battle (the online
// loading-over reply calls `startBattle()`); an armed battle runs from the hand-over at the end of
// the towers' activation, which is `startBattle()` on a loaded world (the offline hand-over and
// the viewer) or the end of the activation that reports to the client (every kind). Before it,
// during the intro, only the towers' activations run: no clock, no client logic, no timeline.
//
// The frame (`tick(dt)`, run by the host each frame) of a running battle: the answers owed from
// the last frame (confirmations of plays, the full-mana answer, the end asked for) go out first;
// then `BattleCall_Update(dt)`; then `BattleCall_SecondUpdate(sec)` for every whole second passed
// (with `BattleCall_RefreshBattleCountDown` when the set-up has a clock, ending the battle when it
// runs out), and the timeline's events that are due. Time runs on the scheduler's scale unless
// the client's `BattleTool_IsUseRealDt()` says otherwise.
//
// A test (or the program) fires engine events at once through the methods under "Events", or
// scripts them on the timeline: `at(40, [&] { engine.towerFalls(1, E_SpecialObject_Tower2); })`.
// The timeline runs afresh in every battle, from the hand-over.
class HeadlessBattleEngine final : public BattleEngine {
 public:
  // What the client asked of the engine.
  struct Play {
    int side, seat, deckIndex;
    float x, y;
    bool accepted;  // false: no battle runs, or the slot holds no card
    friend bool operator==(const Play&, const Play&) = default;
  };
  // sendCardForDownPos, sendCardIDForDownPos, noticeSendCardID (index −1).
  enum class SpawnSource { HandPlay, ById, Engine };
  struct Spawn {
    SpawnSource source;
    int side, seat, index, cardType, cardId, level;
    float x, y;
    friend bool operator==(const Spawn&, const Spawn&) = default;
  };
  // A tower activation the client started: it ends after towerAnimationSeconds of battle time
  // (scaled), then calls its callback when one was set.
  struct TowerActivation {
    int side, object;
    friend bool operator==(const TowerActivation&, const TowerActivation&) = default;
  };
  // Calls of the load steps before each one reports done.
  struct LoadLengths {
    int init = 1, map = 24, settingCache = 1, sceneBuildCache = 1;
    int cardCache = (MAX_DUNGEON_CARD_NUM + 1) * 3 + MAX_DEFAULT_SEND_CARDNUM;
    int manager = 1, mapEffect = 1, sceneBuilds = 1;
  };

  HeadlessBattleEngine(BTStaticDataManager& setups, Scheduler& scheduler, GameHost& game);

  // The host's frame.
  void tick(float dt);
  // The game left the battle's scene.
  void leave();

  // Events, fired at once.
  void towerFalls(int side, int object);  // E_SpecialObject_*; a home tower ends the battle
  void endBattle(int result);             // E_BattleResult_*
  void grantMana(int side, int seat, int amount, float displayX, float displayY);
  void disableCards(int side, int seat);
  void enterAIMode();  // the other side goes to this client's AI
  void objectEvent(int camp, int objectType, int cardType, int cardId, int hp, int hpPercent,
                   float x, float y, int targetObject, int lifeTime);
  // A play of the other client (the opponent or the partner), relayed and confirmed.
  void relayPlay(int side, int seat, int deckIndex, float x, float y);
  // A recorded play of a replay.
  void replayPlay(int side, float x, float y, int cardType, int cardId, int level);
  void startCountDown(int seconds);
  void addKill(const CardKill& kill) { kills_.push_back(kill); }
  void addUse(const CardUse& use) { uses_.push_back(use); }  // a play the log keeps
  void setDestroyLeft(int side, int left);

  // A player's touch on a widget the client placed on the map layer, at the dotted path below
  // the layer: the widget and every widget above it must be shown and the widget enabled, and
  // it must have registered its touch callback, which receives (widget, eventType).
  [[nodiscard]] Refusal touchMapWidget(const std::string& dottedPath, int eventType);

  // The timeline: `fire` runs on the first frame at which the battle has run `seconds`.
  void at(double seconds, std::function<void()> fire);
  void clearTimeline();

  // Read back.
  bool loaded() const { return loaded_; }
  bool started() const { return started_; }  // armed
  bool running() const { return running_; }  // handed over: clock, logic and timeline run
  bool ended() const { return ended_; }
  double battleTime() const { return battleTime_; }
  const std::vector<Play>& plays() const { return plays_; }
  const std::vector<Spawn>& spawns() const { return spawns_; }
  // The viewer's calls: the sides cleared, in order, and the animation state last set (-1: none).
  const std::vector<int>& clears() const { return clears_; }
  int testCardAnimation() const { return testCardAnimation_; }
  // The effects on the map layer, in the order they were placed: one played there ends
  // `kPlacedEffectSeconds` of battle time after it was placed and leaves the map.
  static constexpr double kPlacedEffectSeconds = 2;
  const std::vector<std::shared_ptr<Effect>>& mapEffects() const { return mapEffects_; }
  std::shared_ptr<HeadlessWidget> mapLayer() const { return mapLayer_; }
  int fullManaNotices(int side) const;
  int pveId() const { return pveId_; }
  long long replayReportId() const { return replayReportId_; }
  bool isReplay() const { return replay_; }
  const std::vector<TowerActivation>& towerActivations() const { return activations_; }

  // Told of every dungeon the client gives to load: the host builds the battle's set-up there.
  std::function<void(int dungeonId)> onEntered;
  // Told of every battle's end (not of a battle the game left), after the client.
  std::function<void(int result)> onEnded;

  // Settings and answers that tests may change.
  LoadLengths loadLengths;
  int manaFullBurnMs = 5000;  // the burn countdown answered to a full-mana notice
  bool heroCanBeUsed = true;
  std::string destName = "Opponent";
  int opponentLevel = 1, opponentCup = 0, opponentArenaLvl = 1;
  int64_t opponentUserId = 0;  // 0: the computer plays
  int canReadReplayResult = 0;
  Point aiSpellTarget{kNoTarget, kNoTarget};
  GridCell soldierInRect{kNoTarget, kNoTarget};
  std::array<bool, 2> homeTowerCanAttack{};
  bool skillTouchesObject = false;
  std::vector<int> spellsTouchingObject;  // these spells touch it too, whatever the flag says
  // The arguments of every `isSoldierInThisRect` question.
  std::vector<std::array<int, 5>> soldierRectQuestions;
  int enemySendCardParam = 0;
  float towerAnimationSeconds = 1;
  bool towersHaveAnimations = true;  // false: activeTowerAnimation answers none
  // Counted calls without other effect, by name.
  int updateRealGameTimeCalls = 0, readyBattleCalls = 0, startBookkeepingCalls = 0;
  int cardMovedCalls = 0, cardEndedCalls = 0, skillPreviews = 0, skillPreviewsRemoved = 0;

  // BattleEngine.
  void setPveId(int dungeonId) override;
  void readBattleReplayData(long long reportId) override;
  int getCanReadReplayResult(long long) override { return canReadReplayResult; }
  bool loadBattleInit() override;
  bool loadBattleMap() override { return step(kMap, loadLengths.map); }
  bool loadBattleSettingCache() override { return step(kSettingCache, loadLengths.settingCache); }
  bool loadSceneBuildCache() override {
    return step(kSceneBuildCache, loadLengths.sceneBuildCache);
  }
  bool loadCardCache() override { return step(kCardCache, loadLengths.cardCache); }
  bool loadBattleManager() override { return step(kManager, loadLengths.manager); }
  bool loadCreateMapEffect() override { return step(kMapEffect, loadLengths.mapEffect); }
  bool loadCreateSceneBuilds() override { return step(kSceneBuilds, loadLengths.sceneBuilds); }
  int getMaxDungeonCardNum() override { return MAX_DUNGEON_CARD_NUM; }
  void finishLoad() override;
  void updateStartGameTime(bool fromServer, bool startNow) override;
  void updateRealGameTime() override { ++updateRealGameTimeCalls; }
  void startBattle() override;
  void readyBattle() override { ++readyBattleCalls; }
  void setIsAI(bool isAI) override { aiPlays_ = isAI; }
  bool isAI() override;
  bool isBattleNow() override { return running_ && !ended_; }
  void noticeSendCardToServer(int side, int seat, int deckIndex, float x, float y) override;
  void noticeSendCardID(int side, int seat, int cardType, int cardId, int level, float x,
                        float y) override;
  void sendCardForDownPos(int side, int seat, int deckIndex, float x, float y) override;
  void sendCardIDForDownPos(int side, int seat, int index, int cardType, int cardId, int level,
                            float x, float y) override;
  void clearAllObject(int side) override { clears_.push_back(side); }
  void setTestCardAnimationType(int state) override { testCardAnimation_ = state; }
  void noticeElixierFull(int side) override;
  void battleUICardMoved(int, int, int, float, float) override { ++cardMovedCalls; }
  void battleUICardEnded() override { ++cardEndedCalls; }
  void prepareSkill(float, float) override { ++skillPreviews; }
  void removeSkillPreview() override { ++skillPreviewsRemoved; }
  bool isHeroCanUsed() override { return heroCanBeUsed; }
  std::shared_ptr<TowerAnimation> activeTowerAnimation(int side, int objectType) override;
  WidgetRef getBTNodeBySpecialType(int side, int seat, int objectType) override;
  bool isTowerDestoryed(int side, int seat, int tower) override;
  int getBattleDestoryLeft(int side) override;
  void setPlayerHomeDead() override;
  void noticeBattleEnd() override;
  int getBattleResult() override { return result_; }
  std::string getBattleDestName() override { return destName; }
  int getOpponentLevel() override { return opponentLevel; }
  int getOpponentCup() override { return opponentCup; }
  int getOpponentArenaLvl() override { return opponentArenaLvl; }
  void setOurInitCardRandomIdx(int side, int slot, int queuePosition) override;
  int getOurInitCardRandomIdx(int side, int slot) override;
  std::vector<CardKill> getCardKillInfo() override { return kills_; }
  std::vector<CardUse> getUseCardInfo() override { return uses_; }
  bool isKillHero() override;
  bool isUseHero() override;
  Point getLookAwryPosition(Point mapPoint) override;
  Point getLookDownPosition(Point displayPosition) override;
  Point getScreenPosFromAwryPos(Point displayPosition) override;
  Point getAwryPosFromScreenPos(Point screenPoint) override;
  GridCell getGridFromLookDownPos(Point mapPoint) override;
  Point getLookDownPosFromGridIdx(int gx, int gy) override;
  std::optional<GridRect> getMapIntRect() override;
  GridRect getMapArea(int side, int part) override;
  Point adjustCardSetPosition(int side, int cardType, int cardId, Point mapPoint) override;
  float getFlipY(float y) override;
  Point getAICastSkillDownPosition(int, int, int) override { return aiSpellTarget; }
  GridCell isSoldierInThisRect(int side, int a, int b, int c, int d) override {
    soldierRectQuestions.push_back({side, a, b, c, d});
    return soldierInRect;
  }
  bool isHomeTowerCanAttack(int side) override;
  bool isSkillEffectToSingleObj(int, int spellId, int, int, Point) override {
    return skillTouchesObject || std::find(spellsTouchingObject.begin(), spellsTouchingObject.end(),
                                           spellId) != spellsTouchingObject.end();
  }
  int getEnemySendCardParam(int, int) override { return enemySendCardParam; }
  WidgetRef getMapLayer() override { return WidgetRef(mapLayer_); }
  void addToMapLayer(const std::shared_ptr<Effect>& effect) override;
  // Plain nodes named "building" and "unit", with the id in their texture ("building/<id>",
  // "unit/<modelId>/<facing>"); one never placed is dropped on the next frame.
  WidgetRef createSceneBuilding(int buildId, int side, int flag) override;
  WidgetRef createUnitModel(int modelId, int facing) override;

 private:
  enum Step {
    kInit,
    kMap,
    kSettingCache,
    kSceneBuildCache,
    kCardCache,
    kManager,
    kMapEffect,
    kSceneBuilds,
    kStepCount
  };
  // An answer owed to the client, given on the next frame.
  struct Owed {
    enum Kind { Confirm, FullMana, End } kind;
    int side = 0, seat = 0, deckIndex = 0, cardType = 0, cardId = 0, level = 0;
    float x = 0, y = 0;
    int result = 0;  // of an end
  };
  WidgetRef madeNode(const std::string& name, const std::string& texture);

  struct Event {
    double time;
    std::function<void()> fire;
  };
  struct Card {
    int cardType, cardId, level;
  };

  bool step(Step which, int length);
  void arm();
  void handOverAtTowersEnd();
  void resetBattle();
  void buildMapLayer();
  void finish(int result);
  void payOwed();
  void runSeconds();
  void runTimeline();
  void runTowerAnimations(float step);
  void confirm(const Owed& play);
  std::optional<Card> handCard(int side, int seat, int deckIndex) const;
  bool offlineSetup() const;
  void log(const std::string& line) { game_.cclog("battle: " + line); }

  BTStaticDataManager& setups_;
  Scheduler& scheduler_;
  GameHost& game_;
  std::shared_ptr<HeadlessWidget> mapLayer_;
  std::vector<std::shared_ptr<HeadlessWidget>> madeNodes_;  // held until the next frame

  bool loaded_ = false, started_ = false, running_ = false, ended_ = false, aiPlays_ = false,
       replay_ = false;
  int pveId_ = 0;
  long long replayReportId_ = 0;
  double battleTime_ = 0;
  int secondsRun_ = 0;
  size_t nextEvent_ = 0;
  int result_ = 0;
  std::array<int, kStepCount> stepCalls_{};
  std::array<std::array<bool, 4>, 2> fallen_{};  // [side][E_SpecialObject_*]
  std::array<int, 2> destroyLeft_{1000, 1000};
  std::array<int, 2> fullManaNotices_{};
  std::array<std::array<int, MAX_DUNGEON_CARD_NUM>, 2> replayOrder_{};
  std::vector<Owed> owed_, paying_;
  std::vector<Event> timeline_;
  std::vector<Play> plays_;
  std::vector<Spawn> spawns_;
  std::vector<int> clears_;
  int testCardAnimation_ = -1;
  std::vector<TowerActivation> activations_;
  struct RunningAnimation;
  std::vector<std::shared_ptr<RunningAnimation>> animations_;
  std::vector<std::shared_ptr<Effect>> mapEffects_;
  std::vector<double> mapEffectEnds_;  // the battle time each of mapEffects_ ends at
  void endPlacedEffects();
  std::vector<CardKill> kills_;
  std::vector<CardUse> uses_;
};
