/*
 * Runs a battle as a clock, tower flags and records of what the client asked for, with no units
 * simulated, and drives the client through named callbacks. A battle is loaded, armed, set running
 * by `startBattle` or when the tower intro is over, and ended by `finish`; its records stay until
 * the next reset. `tick` carries a running battle: owed answers, the client's update, tower
 * animations, then the clock with its seconds and timeline. Requests that need an answer go into
 * `owed_` and are answered on the following tick, not inside the client's own call.
 */
#include "host/headless/HeadlessBattleEngine.h"

#include <algorithm>
#include <string>
#include <cmath>
#include <string_view>

#include "host/Globals.h"

namespace {

// The map: 40 × 32 cells of 50 map units, x from −1000, y from 0; side 0 holds the lower half.
constexpr int kCell = 50;
// The map thus spans x from -1000 to 1000 and y from 0 to 1600.
constexpr int kGridWidth = 40, kGridHeight = 32;
constexpr float kMapLeft = -1000;
// Row 16 is the first row of side 1; side 0 holds rows 0 to 15.
constexpr int kHalf = kGridHeight / 2;
// The rows behind a side tower that a fallen tower opens, measured from the middle.
constexpr int kTowerRows = 6;
// The records a battle fills, reserved at its start so that its frames allocate nothing: room
// for more plays (and questions of the AI) than a battle of hours makes. A longer one grows them.
constexpr size_t kRecordRoom = 1 << 14;

// Display position = A × map point + b, A upper triangular so that the map is drawn slanted;
// screen = display position + the map layer's origin.
constexpr float kAwryXX = 0.4f, kAwryXY = 0.05f, kAwryYY = 0.3f;
constexpr float kAwryX0 = 480, kAwryY0 = 60;
constexpr Point kLayerOrigin{-20, 40};

// Calls a client callback when the client defines it; a battle may run before the client's
// battle modules are loaded.
template <class Signature, class... Args>
void notify(std::string_view name, Args... args) {
  if (globals().has(name)) globals().call<Signature>(name, args...);
}

bool validSide(int side) { return side == 0 || side == 1; }

// Both `buildMapLayer` and `getBTNodeBySpecialType` take the name from here, so a tower is found
// under the name it was given.
std::string towerNodeName(int side, int object) {
  return "tower_" + std::to_string(side) + "_" + std::to_string(object);
}

}  // namespace

HeadlessBattleEngine::HeadlessBattleEngine(BTStaticDataManager& setups, Scheduler& scheduler,
                                           GameHost& game)
    : setups_(setups),
      scheduler_(scheduler),
      game_(game),
      mapLayer_(std::make_shared<HeadlessWidget>("mapLayer")) {
  // Built at once, so that the tower nodes can be found before the first loading.
  buildMapLayer();
  // The frame reuses these, so that it allocates nothing.
  owed_.reserve(16);
  paying_.reserve(16);
  // Nodes made between two frames: a card's fall-down makes one for each member of its group.
  madeNodes_.reserve(64);
}

// ---- The frame ----

void HeadlessBattleEngine::tick(float dt) {
  // Made nodes are held only until the next tick. This stands before the early return so that it
  // also happens with no battle loaded.
  madeNodes_.clear();
  if (!loaded_ || ended_) return;
  // Asked anew each frame; without the callback the scheduler's time scale applies.
  const bool realDt = globals().has(battle_call::kIsUseRealDt) &&
                      globals().call<battle_call::IsUseRealDt>(battle_call::kIsUseRealDt);
  const float step = realDt ? dt : dt * scheduler_.getTimeScale();
  if (!running_) {
    // The intro: the clock starts on the frame after the hand-over.
    runTowerAnimations(step);
    // Follows the animations, so that the battle is handed over in the same frame in which the
    // last reporting one ends.
    handOverAtTowersEnd();
    return;
  }
  payOwed();
  // An owed answer may have ended the battle, and the client must then get no further update.
  if (ended_) return;
  notify<battle_call::Update>(battle_call::kUpdate, step);
  runTowerAnimations(step);
  if (ended_) return;
  // The clock moves only when neither the update nor an animation's callback ended the battle, so
  // the final time does not include this step.
  battleTime_ += step;
  endPlacedEffects();
  // Seconds go before the timeline: an event set for 3.0 fires after the client has heard of
  // second 3, and not at all if the battle's time runs out there.
  runSeconds();
  runTimeline();
}

void HeadlessBattleEngine::payOwed() {
  // Answers owed by this frame's own callbacks wait for the next frame.
  paying_.swap(owed_);
  for (const Owed& owed : paying_) {
    // What is still owed after the end is dropped by the clear below.
    if (ended_) break;
    switch (owed.kind) {
      case Owed::Confirm:
        confirm(owed);
        break;
      case Owed::FullMana:
        notify<battle_call::RespManaFullDisplay>(battle_call::kRespManaFullDisplay, 0,
                                                 manaFullBurnMs);
        break;
      case Owed::End:
        finish(owed.result);
        break;
    }
  }
  paying_.clear();
}

void HeadlessBattleEngine::runSeconds() {
  const BattleSetup* setup = setups_.getPlayerTestData();
  // With no set-up or no battle time the seconds are still reported, but there is no countdown and
  // no end by time.
  const int clock = setup ? setup->BattleTime : 0;
  // A long step catches up second by second: when the time goes from 0.9 to 3.2, seconds 1, 2 and
  // 3 are reported in turn.
  while (!ended_ && secondsRun_ + 1 <= battleTime_) {
    const int sec = ++secondsRun_;
    notify<battle_call::SecondUpdate>(battle_call::kSecondUpdate, sec);
    if (clock <= 0) continue;
    notify<battle_call::RefreshBattleCountDown>(battle_call::kRefreshBattleCountDown,
                                                std::max(0, clock - sec));
    if (sec >= clock) {
      // Time is up: the side that brought down more towers wins.
      auto fallen = [this](int side) {
        return std::count(fallen_[side].begin(), fallen_[side].end(), true);
      };
      // With one own tower down and two of the opponent's, theirs is greater and the result is
      // Victory; equal counts give a draw.
      const auto own = fallen(0), theirs = fallen(1);
      finish(theirs > own   ? E_BattleResult_Victory
             : own > theirs ? E_BattleResult_Failed
                            : E_BattleResult_Draw);
    }
  }
}

void HeadlessBattleEngine::runTimeline() {
  while (!ended_ && nextEvent_ < timeline_.size() && timeline_[nextEvent_].time <= battleTime_) {
    // Copied: an event may add events to the timeline.
    const std::function<void()> fire = timeline_[nextEvent_++].fire;
    fire();
  }
}

void HeadlessBattleEngine::at(double seconds, std::function<void()> fire) {
  // The upper bound puts a new event behind those of the same time, so equal times fire in the
  // order they were added.
  auto place = std::upper_bound(timeline_.begin(), timeline_.end(), seconds,
                                [](double t, const Event& e) { return t < e.time; });
  const auto index = static_cast<size_t>(place - timeline_.begin());
  timeline_.insert(place, Event{seconds, std::move(fire)});
  // An event placed before the running one is past: it waits for the next battle.
  if (index < nextEvent_) ++nextEvent_;
}

// `resetBattle` does not do this: it only rewinds the timeline, so the same events fire again in
// the next battle unless they are cleared here.
void HeadlessBattleEngine::clearTimeline() {
  timeline_.clear();
  nextEvent_ = 0;
}

// ---- Touches ----

Refusal HeadlessBattleEngine::touchMapWidget(const std::string& dottedPath, int eventType) {
  // Walks down from the map layer one name at a time, "a" and then "b" for "a.b". Each widget on
  // the way must exist and be visible; only the last must also be enabled, accept touches and have
  // a callback. The first failure ends the walk and gives the reason returned.
  std::shared_ptr<HeadlessWidget> widget = mapLayer_;
  Refusal refusal;
  for (size_t start = 0; !refusal;) {
    const size_t dot = dottedPath.find('.', start);
    // For the last name `dot` is npos, and the huge count then simply takes the rest of the
    // string.
    const std::string name = dottedPath.substr(start, dot - start);
    if (!widget->hasChild(name)) {
      refusal = "map layer: " + dottedPath + ": no " + name;
    } else if (widget = widget->child(name); !widget->isVisible()) {
      refusal = "map layer: " + dottedPath + ": " + name + " hidden";
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (!refusal && (!widget->isEnabled() || !widget->touchEnabled()))
    refusal = "map layer: " + dottedPath + ": takes no touches";
  if (!refusal && widget->touchCallback().empty())
    refusal = "map layer: " + dottedPath + ": no touch callback";
  if (refusal) {
    log("touch refused: " + *refusal);
    return refusal;
  }
  globals().call<void(WidgetRef, int)>(widget->touchCallback(), WidgetRef(widget), eventType);
  return std::nullopt;
}

// ---- Tower activations ----

struct HeadlessBattleEngine::RunningAnimation final : TowerAnimation {
  // An animation whose name stays empty ends silently and does not hold up the start of the
  // battle.
  void setHostCallback(const std::string& name) override { callback = name; }
  float left = 0;
  std::string callback;
};

// Gives the client an animation on which it may set a callback name, called when the animation
// ends. Null means a bad side or object, or that towers have no animations.
std::shared_ptr<TowerAnimation> HeadlessBattleEngine::activeTowerAnimation(int side,
                                                                           int objectType) {
  if (!validSide(side) || objectType < E_SpecialObject_Home ||
      objectType > E_SpecialObject_Tower2) {
    return nullptr;
  }
  // Noted even when no animation follows, because `handOverAtTowersEnd` waits for at least one
  // activation.
  activations_.push_back({side, objectType});
  if (!towersHaveAnimations) return nullptr;
  auto animation = std::make_shared<RunningAnimation>();
  animation->left = towerAnimationSeconds;
  animations_.push_back(animation);
  return animation;
}

void HeadlessBattleEngine::runTowerAnimations(float step) {
  // The names are collected first and called after the loop, since a callback may activate another
  // tower and so grow `animations_` while it is being walked.
  std::vector<std::string> ended;
  for (auto it = animations_.begin(); it != animations_.end();) {
    (*it)->left -= step;
    if ((*it)->left > 1e-6f) {
      ++it;
      continue;
    }
    if (!(*it)->callback.empty()) ended.push_back((*it)->callback);
    it = animations_.erase(it);
  }
  for (const std::string& name : ended) notify<void()>(name);
}

// ---- Loading and the start ----

bool HeadlessBattleEngine::step(Step which, int length) {
  // True on the call that reaches `length`, after which the count starts over: a length of 3 gives
  // false, false, true. A length of 0 or 1 is done on the first call.
  if (++stepCalls_[which] < length) return false;
  stepCalls_[which] = 0;
  return true;
}

void HeadlessBattleEngine::setPveId(int dungeonId) {
  pveId_ = dungeonId;
  // The last of this call and `readBattleReplayData` decides whether the battle is a replay.
  replay_ = false;
  if (onEntered) onEntered(dungeonId);
}

void HeadlessBattleEngine::readBattleReplayData(long long reportId) {
  replayReportId_ = reportId;
  replay_ = true;
}

bool HeadlessBattleEngine::loadBattleInit() {
  // The first step of every loading: the battle before it is over.
  if (stepCalls_[kInit] == 0) resetBattle();
  return step(kInit, loadLengths.init);
}

void HeadlessBattleEngine::finishLoad() {
  // An ended battle must be cleared here as well, or `ended_` would keep `tick` from running the
  // new one.
  if (ended_) resetBattle();
  loaded_ = true;
  game_.setGameState(E_GameState_PveDisplay);
}

void HeadlessBattleEngine::leave() {
  if (!loaded_) return;
  // What the battle left behind (its result, logs and plays) stays readable; the next loading
  // clears it.
  if (!ended_) log("the game left the battle before its end");
  loaded_ = started_ = running_ = aiPlays_ = false;
  // Pending answers and animation callbacks belong to the battle being left and must not reach the
  // client in a later one.
  owed_.clear();
  animations_.clear();
}

void HeadlessBattleEngine::updateStartGameTime(bool, bool startNow) {
  ++startBookkeepingCalls;
  // This arms the battle without running it; `tick` still waits for the tower intro.
  if (startNow) arm();
}

void HeadlessBattleEngine::startBattle() {
  arm();
  // Skips the wait for the towers. Before loading is finished the battle is only armed.
  if (loaded_) running_ = true;
}

void HeadlessBattleEngine::arm() {
  // The reset clears `loaded_` too, so a battle armed straight after an ended one does not run
  // until `finishLoad` is called.
  if (ended_) resetBattle();
  // Both `updateStartGameTime` and `startBattle` come here; the second call must not set a running
  // clock back to zero.
  if (started_) return;
  started_ = true;
  battleTime_ = 0;
  secondsRun_ = 0;
  nextEvent_ = 0;
  plays_.reserve(kRecordRoom);
  uses_.reserve(kRecordRoom);
  spawns_.reserve(kRecordRoom);
  mapEffects_.reserve(kRecordRoom);
  mapEffectEnds_.reserve(kRecordRoom);
  soldierRectQuestions.reserve(kRecordRoom);
}

void HeadlessBattleEngine::handOverAtTowersEnd() {
  // The test is on `activations_`, which keeps its entries, because `animations_` is empty both
  // before the first activation and after the last one ends.
  if (!started_ || activations_.empty()) return;
  // The client hands over when the activation carrying its callback ends, or at once when none
  // carries one.
  const bool reporting = std::any_of(animations_.begin(), animations_.end(),
                                     [](const auto& a) { return !a->callback.empty(); });
  if (!reporting) running_ = true;
}

// Clears what belongs to one battle. The timeline's events, the dungeon id, the replay order and
// the public settings stay for the next one.
void HeadlessBattleEngine::resetBattle() {
  loaded_ = started_ = running_ = ended_ = aiPlays_ = false;
  battleTime_ = 0;
  secondsRun_ = 0;
  nextEvent_ = 0;
  result_ = 0;
  fallen_ = {};
  // 1000 is the top of the range that `setDestroyLeft` allows.
  destroyLeft_ = {1000, 1000};
  fullManaNotices_ = {};
  owed_.clear();
  plays_.clear();
  spawns_.clear();
  activations_.clear();
  animations_.clear();
  mapEffects_.clear();
  mapEffectEnds_.clear();
  kills_.clear();
  uses_.clear();
  // A new layer brings back the towers hidden by `towerFalls` and drops the effects placed on the
  // old one. Widgets taken from the old layer are no longer part of the map.
  mapLayer_ = std::make_shared<HeadlessWidget>("mapLayer");
  buildMapLayer();
}

void HeadlessBattleEngine::buildMapLayer() {
  // The towers of side 0 along its back rows; side 1's mirror them.
  struct Tower {
    int object;
    Point at;
  };
  for (int side = 0; side < 2; ++side) {
    for (const Tower& tower :
         {Tower{E_SpecialObject_Home, {0, 150}}, Tower{E_SpecialObject_Tower1, {-600, 300}},
          Tower{E_SpecialObject_Tower2, {600, 300}}}) {
      auto node = std::make_shared<HeadlessWidget>(towerNodeName(side, tower.object));
      // Only y is mirrored, so both first towers stand at x -600. The home of side 0 at y 150 is
      // shown at (487.5, 105), that of side 1 at y 1450 at (552.5, 495).
      const Point shown =
          getLookAwryPosition({tower.at.x, side == 0 ? tower.at.y : getFlipY(tower.at.y)});
      node->setPosition(shown.x, shown.y);
      mapLayer_->addChild(WidgetRef(node));
    }
  }
}

// Without a set-up this is false; with one, the battle must be neither marked online nor use one
// of the two player-against-player base ids.
bool HeadlessBattleEngine::offlineSetup() const {
  const BattleSetup* setup = setups_.getPlayerTestData();
  return setup && setup->OnlineDungeon != 1 && setup->DungeonID != PVP_DUNGEON_BASEID &&
         setup->DungeonID != FRIENDSHIP_DUNGEON_BASEID;
}

// True for the whole of an offline battle; in others only after `enterAIMode`, until the battle
// ends, is left or is reset.
bool HeadlessBattleEngine::isAI() {
  return aiPlays_ || offlineSetup();
}

// ---- The end ----

void HeadlessBattleEngine::finish(int result) {
  if (ended_) return;
  // Set before the callbacks, so that a call back into the engine from them cannot end the battle
  // twice.
  ended_ = true;
  result_ = result;
  aiPlays_ = false;
  log("battle ends, result " + std::to_string(result));
  notify<battle_call::BattleEnd>(battle_call::kBattleEnd);
  // The host hears of the end after the client has dealt with it.
  if (onEnded) onEnded(result);
}

void HeadlessBattleEngine::endBattle(int result) {
  // Ends the battle within this call, unlike `noticeBattleEnd`, which leaves it to the next tick.
  if (isBattleNow()) finish(result);
}

void HeadlessBattleEngine::noticeBattleEnd() {
  if (!isBattleNow()) return;
  // The engine decides as at the end of the clock.
  const auto own = std::count(fallen_[0].begin(), fallen_[0].end(), true);
  const auto theirs = std::count(fallen_[1].begin(), fallen_[1].end(), true);
  const int result = theirs > own   ? E_BattleResult_Victory
                     : own > theirs ? E_BattleResult_Failed
                                    : E_BattleResult_Draw;
  // The result is fixed now; a tower that falls before the next tick does not change it.
  owed_.push_back({.kind = Owed::End, .result = result});
}

void HeadlessBattleEngine::setPlayerHomeDead() {
  // The fallen flag makes a repeated call harmless, so only one end is owed.
  if (!isBattleNow() || fallen_[0][E_SpecialObject_Home]) return;
  fallen_[0][E_SpecialObject_Home] = true;
  owed_.push_back({.kind = Owed::End, .result = E_BattleResult_Failed});
}

// ---- Towers ----

void HeadlessBattleEngine::towerFalls(int side, int object) {
  if (!isBattleNow() || !validSide(side) || object < E_SpecialObject_Home ||
      object > E_SpecialObject_Tower2 || fallen_[side][object]) {
    return;
  }
  // Set before the client is told, so that it already gets true from `isTowerDestoryed` inside the
  // callback. The flag also keeps a tower from falling twice.
  fallen_[side][object] = true;
  getBTNodeBySpecialType(side, 0, object)->setVisible(false);
  log("tower " + std::to_string(object) + " of side " + std::to_string(side) + " falls");
  notify<battle_call::CrownTowerDestroyed>(battle_call::kCrownTowerDestroyed, side, 0, object, 0,
                                           0);
  // Only the home tower decides the battle at once; side towers count when the time runs out or
  // the client reports the end.
  if (object == E_SpecialObject_Home) {
    finish(side == 1 ? E_BattleResult_Victory : E_BattleResult_Failed);
  }
}

WidgetRef HeadlessBattleEngine::getBTNodeBySpecialType(int side, int, int objectType) {
  if (!validSide(side) || objectType < E_SpecialObject_Home ||
      objectType > E_SpecialObject_Tower2) {
    return {};
  }
  return mapLayer_->findChild(towerNodeName(side, objectType));
}

bool HeadlessBattleEngine::isTowerDestoryed(int side, int, int tower) {
  // The client numbers the side towers 1 and 2; any other number, the home included, gives false.
  if (!validSide(side) || (tower != 1 && tower != 2)) return false;
  return fallen_[side][tower == 1 ? E_SpecialObject_Tower1 : E_SpecialObject_Tower2];
}

bool HeadlessBattleEngine::isKillHero() {
  return std::any_of(kills_.begin(), kills_.end(),
                     [](const CardKill& kill) { return kill.DestCardType == E_CardType_Hero; });
}

// A hero played by either side counts, since `uses_` does not keep the side.
bool HeadlessBattleEngine::isUseHero() {
  return std::any_of(uses_.begin(), uses_.end(), [](const CardUse& use) { return use.CardType == E_CardType_Hero; });
}

int HeadlessBattleEngine::getBattleDestoryLeft(int side) {
  return validSide(side) ? destroyLeft_[side] : 0;
}

void HeadlessBattleEngine::setDestroyLeft(int side, int left) {
  if (validSide(side)) destroyLeft_[side] = std::clamp(left, 0, 1000);
}

bool HeadlessBattleEngine::isHomeTowerCanAttack(int side) {
  return validSide(side) && homeTowerCanAttack[side];
}

// ---- Plays and spawns ----

std::optional<HeadlessBattleEngine::Card> HeadlessBattleEngine::handCard(int side, int seat,
                                                                         int deckIndex) const {
  // Finds the card behind a deck index in the set-up. None is returned without a set-up, for a bad
  // side, for an index outside the deck and for a slot whose id is not positive.
  const BattleSetup* setup = setups_.getPlayerTestData();
  if (!setup || !validSide(side)) return std::nullopt;
  // The partner plays its own deck on side 0.
  const int owner = (side == 0 && seat == 1) ? 2 : side;
  // Tested before the range check, so the hero's index need not be a position in the deck.
  if (deckIndex == BATTLE_HERO_INDEX) {
    if (setup->HeroID[owner] <= 0) return std::nullopt;
    return Card{E_CardType_Hero, setup->HeroID[owner], setup->HeroLvl[owner]};
  }
  const auto& deck = setup->CardInfos[owner];
  if (deckIndex < 0 || deckIndex >= static_cast<int>(deck.size())) return std::nullopt;
  const BattleSetup::Card& card = deck[static_cast<size_t>(deckIndex)];
  if (card.BaseID <= 0) return std::nullopt;
  return Card{card.CardType, card.BaseID, card.Lvl};
}

void HeadlessBattleEngine::noticeSendCardToServer(int side, int seat, int deckIndex, float x,
                                                  float y) {
  const auto card = isBattleNow() ? handCard(side, seat, deckIndex) : std::nullopt;
  // Refused plays are recorded too, marked by the last field; `uses_` below gets only the accepted
  // ones.
  plays_.push_back({side, seat, deckIndex, x, y, card.has_value()});
  if (!card) {
    log("play refused: side " + std::to_string(side) + " seat " + std::to_string(seat) +
        " deck index " + std::to_string(deckIndex));
    return;
  }
  uses_.push_back({card->cardType, card->cardId});
  // `payOwed` confirms the play on the next tick, after the client's call has returned.
  owed_.push_back(
      {Owed::Confirm, side, seat, deckIndex, card->cardType, card->cardId, card->level, x, y});
}

void HeadlessBattleEngine::relayPlay(int side, int seat, int deckIndex, float x, float y) {
  const auto card = isBattleNow() ? handCard(side, seat, deckIndex) : std::nullopt;
  if (!card) return;
  // Confirmed at once, and entered in neither `plays_` nor `uses_`, which record the client's own
  // requests.
  confirm({Owed::Confirm, side, seat, deckIndex, card->cardType, card->cardId, card->level, x, y});
}

void HeadlessBattleEngine::confirm(const Owed& play) {
  notify<battle_call::ReleaseCardLogic>(battle_call::kReleaseCardLogic, play.side, play.seat,
                                        play.deckIndex, play.cardType, play.cardId, play.level,
                                        play.x, play.y);
}

void HeadlessBattleEngine::noticeSendCardID(int side, int seat, int cardType, int cardId, int level,
                                            float x, float y) {
  if (!isBattleNow() || !validSide(side)) {
    log("play by id refused: side " + std::to_string(side));
    return;
  }
  uses_.push_back({cardType, cardId});
  // Recorded as a spawn directly, with no confirmation to the client; -1 says that no deck index
  // was involved.
  spawns_.push_back({SpawnSource::Engine, side, seat, -1, cardType, cardId, level, x, y});
}

void HeadlessBattleEngine::sendCardForDownPos(int side, int seat, int deckIndex, float x, float y) {
  // Does not ask whether a battle is on, unlike `noticeSendCardToServer`; only the card must exist
  // in the set-up.
  const auto card = handCard(side, seat, deckIndex);
  if (!card) {
    log("spawn refused: side " + std::to_string(side) + " deck index " + std::to_string(deckIndex));
    return;
  }
  spawns_.push_back({SpawnSource::HandPlay, side, seat, deckIndex, card->cardType, card->cardId,
                     card->level, x, y});
}

void HeadlessBattleEngine::sendCardIDForDownPos(int side, int seat, int index, int cardType,
                                                int cardId, int level, float x, float y) {
  // The card is given in full, so it is recorded as it comes, without a look at the deck.
  spawns_.push_back({SpawnSource::ById, side, seat, index, cardType, cardId, level, x, y});
}

void HeadlessBattleEngine::noticeElixierFull(int side) {
  if (!validSide(side)) return;
  ++fullManaNotices_[side];
  // Both sides are counted, but only side 0 gets the full mana display, on the next tick.
  if (side == 0 && isBattleNow()) owed_.push_back({.kind = Owed::FullMana});
}

int HeadlessBattleEngine::fullManaNotices(int side) const {
  return validSide(side) ? fullManaNotices_[side] : 0;
}

// ---- Other events ----

void HeadlessBattleEngine::grantMana(int side, int seat, int amount, float displayX,
                                     float displayY) {
  // The engine holds no mana itself; the amount is only passed on to the client.
  if (!isBattleNow()) return;
  notify<battle_call::AddBattleMana>(battle_call::kAddBattleMana, side, seat, amount, displayX,
                                     displayY);
}

void HeadlessBattleEngine::disableCards(int side, int seat) {
  if (!isBattleNow()) return;
  notify<battle_call::SetCardDisabled>(battle_call::kSetCardDisabled, side, seat);
}

void HeadlessBattleEngine::enterAIMode() {
  if (!isBattleNow()) return;
  // Set before the callback, so that `isAI` is already true when the client asks from within it.
  aiPlays_ = true;
  notify<battle_call::EnterAIMode>(battle_call::kEnterAIMode);
}

void HeadlessBattleEngine::objectEvent(int camp, int objectType, int cardType, int cardId, int hp,
                                       int hpPercent, float x, float y, int targetObject,
                                       int lifeTime) {
  if (!isBattleNow()) return;
  notify<battle_call::SecondUpdateObjectEvent>(battle_call::kSecondUpdateObjectEvent, 0, camp,
                                               objectType, cardType, cardId, hp, hpPercent, x, y,
                                               targetObject, lifeTime);
}

void HeadlessBattleEngine::replayPlay(int side, float x, float y, int cardType, int cardId,
                                      int level) {
  if (!isBattleNow()) return;
  notify<battle_call::PlayReplayNoticeReleaseCard>(battle_call::kPlayReplayNoticeReleaseCard, side,
                                                   0, x, y, cardType, cardId, level);
}

void HeadlessBattleEngine::startCountDown(int seconds) {
  // Asks for a loaded battle rather than a running one, so that the countdown can also be shown
  // during the intro.
  if (!loaded_ || ended_) return;
  notify<battle_call::BattleStartCountDown>(battle_call::kBattleStartCountDown, seconds);
}

// ---- The replay record ----

void HeadlessBattleEngine::setOurInitCardRandomIdx(int side, int slot, int queuePosition) {
  if (!validSide(side) || slot < 0 || slot >= MAX_DUNGEON_CARD_NUM) {
    log("replay order ignored: side " + std::to_string(side) + " slot " + std::to_string(slot));
    return;
  }
  // The slot is checked, the queue position is stored as given.
  replayOrder_[side][slot] = queuePosition;
}

int HeadlessBattleEngine::getOurInitCardRandomIdx(int side, int slot) {
  // A bad side or slot reads as 0, which cannot be told from a stored position 0.
  if (!validSide(side) || slot < 0 || slot >= MAX_DUNGEON_CARD_NUM) return 0;
  return replayOrder_[side][slot];
}

// ---- Geometry ----

Point HeadlessBattleEngine::getLookAwryPosition(Point p) {
  // The point (0, 150) gives x = 0.05 × 150 + 480 = 487.5 and y = 0.3 × 150 + 60 = 105.
  return {kAwryXX * p.x + kAwryXY * p.y + kAwryX0, kAwryYY * p.y + kAwryY0};
}

Point HeadlessBattleEngine::getLookDownPosition(Point d) {
  // Undoes `getLookAwryPosition`. y comes first because x needs it: (487.5, 105) gives y = 45 /
  // 0.3 = 150, then x = (487.5 - 480 - 7.5) / 0.4 = 0.
  const float y = (d.y - kAwryY0) / kAwryYY;
  return {(d.x - kAwryX0 - kAwryXY * y) / kAwryXX, y};
}

Point HeadlessBattleEngine::getScreenPosFromAwryPos(Point d) {
  return {d.x + kLayerOrigin.x, d.y + kLayerOrigin.y};
}

Point HeadlessBattleEngine::getAwryPosFromScreenPos(Point s) {
  return {s.x - kLayerOrigin.x, s.y - kLayerOrigin.y};
}

BattleEngine::GridCell HeadlessBattleEngine::getGridFromLookDownPos(Point p) {
  // Rounded down before the cast, which would cut towards zero: x -1010 gives -0.2 and so column
  // -1, not column 0 inside the map. The cell may lie off the map; callers clamp it.
  return {static_cast<int>(std::floor((p.x - kMapLeft) / kCell)),
          static_cast<int>(std::floor(p.y / kCell))};
}

Point HeadlessBattleEngine::getLookDownPosFromGridIdx(int gx, int gy) {
  // This is the corner with the smallest x and y, not the centre: cell (12, 3) gives (-400, 150).
  return {static_cast<float>(kCell * gx) + kMapLeft, static_cast<float>(kCell * gy)};
}

std::optional<BattleEngine::GridRect> HeadlessBattleEngine::getMapIntRect() {
  if (!loaded_) return std::nullopt;
  return GridRect{0, 0, kGridWidth, kGridHeight};
}

BattleEngine::GridRect HeadlessBattleEngine::getMapArea(int side, int part) {
  // The other side's half: the rows right behind its two side towers, then the rest.
  const int towerRow = side == 0 ? kHalf : kHalf - kTowerRows;
  // For side 0, parts 1 and 2 are the left and right halves of rows 16 to 21 and the rest is rows
  // 22 to 31. For side 1 they are rows 10 to 15 and rows 0 to 9.
  switch (part) {
    case 1:
      return {0, towerRow, kGridWidth / 2, kTowerRows};
    case 2:
      return {kGridWidth / 2, towerRow, kGridWidth / 2, kTowerRows};
    default:
      return side == 0 ? GridRect{0, kHalf + kTowerRows, kGridWidth, kHalf - kTowerRows}
                       : GridRect{0, 0, kGridWidth, kHalf - kTowerRows};
  }
}

// Moves a card to the centre of the nearest cell its side may use. For side 0, (-620, 900) lies in
// cell (7, 18): with the opponent's first tower down and its rows opened the result is (-625,
// 925), otherwise row 15 is the limit and it is (-625, 775).
Point HeadlessBattleEngine::adjustCardSetPosition(int side, int, int, Point p) {
  const GridCell cell = getGridFromLookDownPos(p);
  const int gx = std::clamp(cell.x, 0, kGridWidth - 1);
  // The own half, and the rows behind a fallen side tower of the other side where the set-up
  // opens them.
  const BattleSetup* setup = setups_.getPlayerTestData();
  const bool opens = setup && setup->IsCanOpenSendRect == 1 && validSide(side);
  const int other = 1 - side;
  // `opens` must be tested first: it includes the side check without which `other` could be an
  // index outside `fallen_`.
  const bool towerOpen =
      opens && fallen_[static_cast<size_t>(other)]
                      [gx < kGridWidth / 2 ? E_SpecialObject_Tower1 : E_SpecialObject_Tower2];
  const int reach = towerOpen ? kTowerRows : 0;
  const int gy = side == 1 ? std::clamp(cell.y, kHalf - reach, kGridHeight - 1)
                           : std::clamp(cell.y, 0, kHalf - 1 + reach);
  // The centre of the cell.
  const Point corner = getLookDownPosFromGridIdx(gx, gy);
  return {corner.x + kCell / 2.0f, corner.y + kCell / 2.0f};
}

float HeadlessBattleEngine::getFlipY(float y) {
  // Mirrors a map y at the middle line: 150 becomes 1450, and a second flip gives 150 again.
  return kCell * kGridHeight - y;
}

void HeadlessBattleEngine::addToMapLayer(const std::shared_ptr<Effect>& effect) {
  if (!effect) return;
  mapEffects_.push_back(effect);
  // Ends match effects by index, so both vectors must grow and shrink together.
  mapEffectEnds_.push_back(battleTime_ + kPlacedEffectSeconds);
  mapLayer_->addChild(effect->node());
}

// All last alike, so those that ended are the first ones placed.
void HeadlessBattleEngine::endPlacedEffects() {
  size_t ended = 0;
  while (ended < mapEffects_.size() && mapEffectEnds_[ended] <= battleTime_) {
    if (auto* node = dynamic_cast<HeadlessWidget*>(&*mapEffects_[ended]->node())) mapLayer_->dropChild(*node);
    ++ended;
  }
  if (ended == 0) return;
  // The ended ones are removed in one go after the loop, the same number from both vectors.
  mapEffects_.erase(mapEffects_.begin(), mapEffects_.begin() + static_cast<std::ptrdiff_t>(ended));
  mapEffectEnds_.erase(mapEffectEnds_.begin(), mapEffectEnds_.begin() + static_cast<std::ptrdiff_t>(ended));
}

// Makes a sprite and enters it in `madeNodes_`, which the next tick clears.
WidgetRef HeadlessBattleEngine::madeNode(const std::string& name, const std::string& texture) {
  auto node = HeadlessWidget::make(name, WidgetKind::Sprite);
  node->loadTexture(texture);
  madeNodes_.push_back(node);
  return WidgetRef(node);
}

WidgetRef HeadlessBattleEngine::createSceneBuilding(int buildId, int, int) {
  return madeNode("building", "building/" + std::to_string(buildId));
}

WidgetRef HeadlessBattleEngine::createUnitModel(int modelId, int facing) {
  // The texture name carries the model and facing, so model 7 with facing 1 loads "unit/7/1".
  return madeNode("unit", "unit/" + std::to_string(modelId) + "/" + std::to_string(facing));
}
