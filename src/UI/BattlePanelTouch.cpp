// The battle HUD's touches and life cycle: card and hero buttons, the map listener, the replay
// blocker, the other widgets, showing and hiding the HUD and the battle start.
#include <cmath>
#include <string>

#include "host/BTStaticDataManager.h"
#include "host/EffectsManager.h"
#include "host/Engine.h"
#include "host/GameState.h"
#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/NodeActions.h"
#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "src/Config.h"
#include "src/DeviceClass.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/BattlePanelTest.h"
#include "src/UI/BattlePause.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/Guide/GuidePanel.h"

namespace na = node_action;

namespace {

constexpr int kOwn = BattlePanelCardCamp::our;
// Hand slots count from 1, so a selected index of 1 to 4 is a hand card and 0 or 5 is not.
constexpr int kHandSlots = 4;
constexpr int kTutorialHeroDungeon = 303;
constexpr int kHeroArrivalEffect = 2231;
// Dungeons in which showPauseButton hides the button. A test battle is decided before this list is
// read and shows it regardless.
constexpr int kNoPauseDungeons[] = {301, 302, 303, 1};
constexpr float kOffMap = -1e6f;  // a screen point beyond every map: a drop there is refused

BattleEngine& engine() { return BattleEngine::instance(); }
NodeActions& actions() { return NodeActions::instance(); }

// A button's tag packs both numbers as camp * 1000 + slot: 1003 gives camp 1 and slot 3. Slots
// must stay below 1000, or they would spill into the camp.
int campOf(const WidgetRef& button) { return button->getTag() / 1000; }
int slotOf(const WidgetRef& button) { return button->getTag() % 1000; }

// Each axis is compared on its own and strictly, so the tap zone is a square around the start
// point and a move of exactly the threshold is still a tap. Callers also test their dragging flag,
// so a drag that returns to its start remains a drag.
bool movedBeyond(Point start, float x, float y) {
  return std::fabs(x - start.x) > BattlePanelTest::kDragThreshold ||
         std::fabs(y - start.y) > BattlePanelTest::kDragThreshold;
}

bool inPlay() { return GameState::instance().getGameState() == GameStateType::PveDisplay; }

bool isOnlineBattle() { return BattleTool_IsOnlinePVE() || BattleTool_IsOnlinePVP(); }

void closeEmoticonsForCards() {
  // The emoticon panel exists only in online and test battles.
  if (isOnlineBattle() || isBattleTest()) BattlePanelTest_getModule().dismissChatPanel();
}

// The first nextGuide call that returns true ends the chain, so the step of a later battle is
// tried only after the earlier ones returned false.
void advanceBattleTutorial() {
  Guide& guide = Guide_getModule();
  if (guide.nextGuide(E_Guide_Step_FirstBattle, E_Guide_Sub_Step_FirstBattle_Play)) return;
  if (guide.nextGuide(E_Guide_Step_SecondBattle, E_Guide_Sub_Step_SecondBattle_Play)) return;
  guide.nextGuide(E_Guide_Step_ThirdBattle, E_Guide_Sub_Step_ThirdBattle_Play);
}

// Plain functions stand in front of the methods because callbacks are registered by name. Each one
// fetches the module when it is called, so no pointer to the HUD is stored in the table.
void BattlePanelTest_ButtonCallback(WidgetRef button, int event, float x, float y) {
  BattlePanelTest_getModule().onCardTouch(button, event, x, y);
}
void BattlePanelTest_HeroButtonCallback(WidgetRef button, int event, float x, float y) {
  BattlePanelTest_getModule().onHeroTouch(button, event, x, y);
}
bool BattlePanelTest_MapTouch(int event, float x, float y) {
  return BattlePanelTest_getModule().onMapTouch(event, x, y);
}
bool BattlePanelTest_ReplayBlockerTouch(int event, float, float) {
  return BattlePanelTest_getModule().onReplayBlockerTouch(event);
}
void BattlePanel_TouchCallback(WidgetRef widget, int event) {
  BattlePanelTest_getModule().onWidgetTouch(widget, event);
}

}  // namespace

void BattlePanelTest::defineTouchGlobals() {
  // The strings are what callers look these functions up by. Renaming a C++ function is harmless
  // as long as its string and its signature stay the same.
  auto& g = globals();
  g.define<void(WidgetRef, int, float, float)>("BattlePanelTest_ButtonCallback",
                                               BattlePanelTest_ButtonCallback);
  g.define<void(WidgetRef, int, float, float)>("BattlePanelTest_HeroButtonCallback",
                                               BattlePanelTest_HeroButtonCallback);
  g.define<bool(int, float, float)>("BattlePanelTest_MapTouch", BattlePanelTest_MapTouch);
  g.define<bool(int, float, float)>("BattlePanelTest_ReplayBlockerTouch",
                                    BattlePanelTest_ReplayBlockerTouch);
  g.define<void(WidgetRef, int)>("BattlePanel_TouchCallback", BattlePanel_TouchCallback);
  g.define<void()>("BattlePanel_RefreshPanel", [] { BattlePanelTest_getModule().refreshPanel(); });
  g.define<void()>("BattlePanel_RefreshByShowFalse",
                   [] { BattlePanelTest_getModule().refreshByShowFalse(); });
  g.define<void()>("BattlePanelTest_ActiveBuildingEnd", BattlePanelTest_ActiveBuildingEnd);
  // Defined with an empty body, so a call by this name finds a function and changes nothing.
  g.define<void(float)>("BattlePanel_Update", [](float) {});
  g.define<int()>("BattlePanel_GetSkillId", [] { return BattlePanelTest_getModule().getSkillId(); });
  // Refresh hooks the engine calls; the HUD draws these itself.
  for (const char* name : {"BattlePanel_RefreshMyBaseBlood", "BattlePanel_RefreshEnemyBaseBlood",
                           "BattlePanel_RefreshPopulation", "BattlePanel_RefreshMagic"}) {
    g.define<void(int, int)>(name, [](int, int) {});
  }
  for (const char* name : {"BattlePanel_RefreshBattleRoundTime",
                           "BattlePanel_RefreshDispatchCountdown"}) {
    g.define<void(int)>(name, [](int) {});
  }
  g.define<void()>("BattlePanel_releaseActiveSkillSuccess", [] {});
}

void BattlePanelTest_ActiveBuildingEnd() { BattlePanelTest_getModule().activeBuildingEnd(); }

// ---- Card and hero buttons ----

void BattlePanelTest::onCardTouch(const WidgetRef& button, int event, float x, float y) {
  // Applies to every event of the gesture, not just to its start: outside a running battle, or
  // during a HUD animation, nothing below is reached.
  if (isAnimationPlaying() || !engine().isBattleNow()) return;
  const int camp = campOf(button), slot = slotOf(button);
  BattleLogicTest& logic = BattleLogicTest_getModule();
  switch (event) {
    case TouchEventType::began:
      // These two calls come before the second-finger test, so any touch down on a card advances
      // the tutorial and closes the emoticons, even when the touch itself is then ignored.
      advanceBattleTutorial();
      closeEmoticonsForCards();
      if (mapTouchActive_ || cardTouchActive_) return;  // a second finger
      // The two flags live for different times. cardTouchActive_ lasts while the finger is down;
      // cardPicked_ outlives the release and lets onMapTouch place the card with a later touch on
      // the map.
      cardTouchActive_ = cardPicked_ = true;
      // A button that still owns the gesture keeps it, together with its start point and the
      // current selection.
      if (touchedCardButton_) return;
      touchedCardButton_ = button;
      touchStartPoint_ = {x, y};
      if (!cardDragging_) logic.selectCard(camp, slot);
      if (Row* r = row(camp)) r->preview = {};  // the next drag builds a new one
      heroHighlight_->setVisible(false);
      return;
    case TouchEventType::moved:
      // Only the button that took the touch down may drag. Moves reported by another button are
      // dropped.
      if (!(touchedCardButton_ == button)) return;
      if (cardDragging_ || movedBeyond(touchStartPoint_, x, y)) {
        cardDragging_ = true;
        logic.moveCard(camp, slot, x, y, false);
      }
      return;
    case TouchEventType::ended:
      endCardTouch(camp, slot, x, y);
      return;
    case TouchEventType::canceled:
      // Ends a drag as a release off the map would: the card goes back to its slot.
      endCardTouch(camp, slot, kOffMap, kOffMap);
      return;
    default:
      return;
  }
}

void BattlePanelTest::endCardTouch(int camp, int slot, float x, float y) {
  // Cleared ahead of the ownership test, because began refuses new touches while this flag is set.
  cardTouchActive_ = false;
  // The second condition is needed for an empty owner: with no button on either side, equality
  // alone could hold and the release would go ahead.
  if (!(touchedCardButton_ == getCardButton(camp, slot)) || !touchedCardButton_) return;
  // A tap without a drag releases nothing. The card selected on touch down stays selected and
  // picked, and the next touch on the map can place it.
  if (cardDragging_) {
    BattleLogicTest_getModule().releaseCard(camp, slot, x, y, false, -1);
    cardDragging_ = false;
    // Sent after each finished drag, whether or not releaseCard accepted the drop, since its
    // result is not read here.
    engine().battleUICardEnded();
  }
  touchedCardButton_ = {};
}

void BattlePanelTest::onHeroTouch(const WidgetRef& button, int event, float x, float y) {
  if (isAnimationPlaying() || !engine().isBattleNow()) return;
  const int camp = campOf(button);
  switch (event) {
    // Unlike a card, the hero is not selected on touch down. Selection waits for endHeroTouch,
    // which knows whether the gesture was a tap or a drag.
    case TouchEventType::began:
      closeEmoticonsForCards();
      if (mapTouchActive_ || cardTouchActive_) return;
      cardTouchActive_ = true;
      touchStartPoint_ = {x, y};
      heroHighlight_->setVisible(true);
      cardPicked_ = true;
      return;
    case TouchEventType::moved:
      // The hero always moves under BATTLE_HERO_INDEX. Only the camp is taken from the button's
      // tag; its slot part is not used.
      if (heroDragging_ || movedBeyond(touchStartPoint_, x, y)) {
        heroDragging_ = true;
        BattleLogicTest_getModule().moveCard(camp, BATTLE_HERO_INDEX, x, y, false);
      }
      return;
    case TouchEventType::ended:
      endHeroTouch(camp, x, y);
      return;
    case TouchEventType::canceled:
      if (heroDragging_) {
        endHeroTouch(camp, kOffMap, kOffMap);  // off the map: the hero goes back
      } else {
        // A cancelled tap only frees the touch. Going through endHeroTouch without a drag would
        // select the hero.
        cardTouchActive_ = false;
      }
      return;
    default:
      return;
  }
}

void BattlePanelTest::endHeroTouch(int camp, float x, float y) {
  cardTouchActive_ = false;
  BattleLogicTest& logic = BattleLogicTest_getModule();
  if (heroDragging_) {
    logic.releaseCard(camp, BATTLE_HERO_INDEX, x, y, false, -1);
    heroDragging_ = cardDragging_ = false;
    engine().battleUICardEnded();
  } else {
    logic.selectCard(camp, BATTLE_HERO_INDEX);
  }
  // The selected index is read after the release or selection above, so restoreCard gets the
  // selection that those calls left behind.
  restoreCard(camp, BattleDataTest_getModule().getSelectedCardIndex(camp), false,
              BATTLE_HERO_INDEX);
}

// ---- The map listener and the replay blocker ----

bool BattlePanelTest::onMapTouch(int event, float x, float y) {
  BattleLogicTest& logic = BattleLogicTest_getModule();
  // The map places cards for the own camp only, using the selection stored in the battle data
  // rather than a button.
  const int selected = BattleDataTest_getModule().getSelectedCardIndex(kOwn);
  const bool handCard = selected >= 1 && selected <= kHandSlots;
  // Placing needs a card picked by an earlier button touch, no finger still on a button and no
  // deploy lock. It is worked out once, before the switch, so move and release follow the same
  // rule.
  const bool mayPlace = cardPicked_ && !cardTouchActive_ && !deployLocked_;
  switch (event) {
    case TouchEventType::began:
      // Only the touch down can be refused. Returning false leaves the touch unclaimed when no
      // battle is on display.
      if (!inPlay()) return false;
      if (!mapTouchActive_ && !cardTouchActive_) mapTouchActive_ = true;
      return true;  // a second finger is claimed without effect
    case TouchEventType::moved:
      // There is no drag threshold here: the first move with a hand card selected starts the drag.
      // Any other selection is not dragged and can only be placed by the release below.
      if (mayPlace && handCard) {
        cardDragging_ = true;
        logic.moveCard(kOwn, selected, x, y, false);
      }
      return true;
    case TouchEventType::ended:
    case TouchEventType::canceled: {
      // Freed before the mayPlace test. Otherwise a touch that may not place anything would leave
      // the map marked as touched and block the card and hero buttons, which refuse a touch down
      // while it is set.
      mapTouchActive_ = false;
      if (!mayPlace) return true;
      if (event == TouchEventType::canceled) {
        // A drag ends as a release off the map; a pick waits for the next touch.
        if (cardDragging_ && handCard) {
          logic.releaseCard(kOwn, selected, kOffMap, kOffMap, false, -1);
          cardDragging_ = false;
          engine().battleUICardEnded();
        }
        return true;
      }
      if (cardDragging_ && handCard) {
        // The pick is used up only by an accepted drop. After a refused one the drag ends, but
        // cardPicked_ stays set, so the next map touch can try the same selection again.
        if (logic.releaseCard(kOwn, selected, x, y, false, -1)) cardPicked_ = false;
        cardDragging_ = false;
        engine().battleUICardEnded();
      } else if (logic.releaseSelectedCard(kOwn, x, y, false)) {
        cardPicked_ = false;
        engine().battleUICardEnded();
      }
      return true;
    }
    default:
      return true;
  }
}

bool BattlePanelTest::onReplayBlockerTouch(int event) const {
  // Claims just the touch down, and only while a replay is on display. The replay test is repeated
  // here although refreshPanel already switches the listener by it.
  return event == TouchEventType::began && inPlay() && isReplay();
}

// ---- Other widgets ----

void BattlePanelTest::onWidgetTouch(const WidgetRef& widget, int event) {
  // chatTouch sees each widget first, and a true result ends the handling here.
  if (isAnimationPlaying() || chatTouch(widget, event)) return;
  const std::string name = widget->getName();
  if (event == TouchEventType::began) {
    // The replay controls act on touch down.
    if (name == "btnSpeed") {
      // Steps through the speeds and wraps round: from End the next press gives Start, from any
      // other value the one after it. This relies on the speed values being consecutive.
      setAccelerateSpeedType(replaySpeed_ == e_AccelerateSpeedType::End ? e_AccelerateSpeedType::Start
                                                                        : replaySpeed_ + 1);
    } else if (name == "btnExit") {
      exitBattleReplay();
    } else if (name == "btnStop") {
      setReplayIsStop(!replayStopped_);
    }
    return;
  }
  if (event != TouchEventType::ended) return;
  // Runs on every release that gets this far, before the widget is identified, so pressing any
  // other button also drops the current skill id.
  clearSkillId();
  if (viewerTouch(name, widget)) return;
  if (name == "stopButton") {
    // The detect state is asked before the test battle. showPauseButton switches it off for test
    // battles, so there the button normally reaches the restart branch.
    if (getDetectState()) {
      requestLeaveDetect();
    } else if (isBattleTest()) {
      BattleLoadingPanel_getModule().show(true);  // restarts the battle
    } else {
      BattlePause_getModule().show(true);
    }
  }
}

// ---- Showing and hiding ----

void BattlePanelTest::showPauseButton() {
  if (isBattleTest()) {
    setDetectState(false);
    pauseButton_->setVisible(true);
    return;
  }
  // One match is enough to hide the button, as a false value stays false through the loop. Offline
  // dungeon 302 fails at the second entry; offline dungeon 5 passes all four and keeps the button.
  bool shown = !isOnlineBattle();
  for (int dungeon : kNoPauseDungeons) shown = shown && dungeonId_ != dungeon;
  pauseButton_->setVisible(shown);
}

void BattlePanelTest::refreshPanel() {
  // A touch cut off by the end of the last battle would otherwise leave a flag set, and every
  // touch down on a card or hero would be refused as a second finger.
  cardTouchActive_ = mapTouchActive_ = false;
  alertRunning_[kAlert30] = alertRunning_[kAlert60] = alertRunning_[kSpeedUp] = false;
  // The viewer replaces the battle interface, so it leaves before any label, clock or replay
  // control is prepared.
  if (BTStaticDataManager::instance().getBattleSettingData().DisplayShowMode == 2) {
    displayShowMode();
    return;
  }
  touchedCardButton_ = {};
  // As a child of the map layer the layout moves with the map, and its position is in map
  // coordinates.
  if (WidgetRef map = engine().getMapLayer()) {
    map->addChild(scopeLayout_);
    scopeLayout_->setLocalZOrder(kModelZOrder);
    scopeLayout_->setPosition(-10, -10);
  }
  showPauseButton();
  const bool replay = isReplay();
  // The blocker listens in replays only, so that in a normal battle it is not offered the touches
  // meant for the map.
  replayTouchLayer_->setTouchListenerEnabled(replay);
  panelReportControl_->setVisible(replay);
  setAccelerateSpeedType(e_AccelerateSpeedType::Normal);
  setReplayIsStop(false);

  BattleEngine& e = engine();
  NativePlayer& player = NativePlayer::instance();
  child(opponentInfoPanel_, "frameNameBG.sptExp.labelLv")->setText(std::to_string(e.getOpponentLevel()));
  child(opponentInfoPanel_, "frameNameBG.labelName")->setText(BattleDataTest_getModule().getBattleDestName());
  child(opponentInfoPanel_, "frameCapBG.labelNum")->setText(std::to_string(e.getOpponentCup()));
  child(ourInfoPanel_, "frameNameBG.sptExp.labelLv")->setText(std::to_string(player.getPlayerLevel()));
  child(ourInfoPanel_, "frameNameBG.labelName")->setText(player.getUserName());
  child(ourInfoPanel_, "frameCapBG.labelNum")->setText(std::to_string(player.getHonorPoints()));

  for (const WidgetRef& card : rows_[0].cards) card->getChildByName("frameChoose")->setVisible(false);
  isRefreshCountDown_ = isRefreshMidCountDown_ = false;
  resetDestructionBars();
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  panelTime_->setVisible(true);
  // The set-up may be absent. The clock then reads 0; with a BattleTime of 180 it reads "180", in
  // plain seconds without a minutes format.
  const std::string clock = std::to_string(setup && setup->BattleTime != 0 ? setup->BattleTime : 0);
  battleCountDownText_->setText(clock);
  battleCountDownEffect_->setText(clock);
  // The count of cards left is shown only when a set-up exists and its first side does not cycle
  // its cards.
  rows_[0].leftCardText->getParent()->setVisible(setup && setup->IsCardCycle[0] == 0);
}

// Brings the HUD back to a neutral state: the info boxes and card row are visible again, while the
// clock, countdowns and replay blocker are off. refreshPanel shows the clock again for the next
// battle.
void BattlePanelTest::refreshByShowFalse() {
  opponentInfoPanel_->setVisible(true);
  ourInfoPanel_->setVisible(true);
  rows_[0].layout->setVisible(true);
  setAccelerateSpeedType(e_AccelerateSpeedType::Normal);
  setReplayIsStop(false);
  replayTouchLayer_->setTouchListenerEnabled(false);
  panelTime_->setVisible(false);
  countDownLabel_->setVisible(false);
  midCountDownLayer_->setVisible(false);
}

void BattlePanelTest::activeBuildingEnd() {
  show(true);
  for (const Row& r : rows_) {
    if (r.layout) r.layout->setVisible(true);
  }
  resetTestData();
  BattleEngine& e = engine();
  // An online battle is not started from here. For the others both time updates come before
  // startBattle.
  if (!isOnlineBattle()) {
    e.updateStartGameTime(false, false);
    e.updateRealGameTime();
    e.startBattle();
  }
  Row& own = rows_[0];
  // A card id of 0 or less means the camp has no hero, so the button is hidden and the whole
  // arrival is skipped.
  if (BattleDataTest_getModule().getHeroCardId(kOwn) <= 0) {
    own.hero->setVisible(false);
    return;
  }
  own.hero->setVisible(true);
  shadowHero_->setVisible(true);
  // Cancels a delayed showing left from an earlier call, which could otherwise reveal the hero too
  // soon.
  actions().stopAllActions(own.hero);
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  if (!setup || setup->DungeonID != kTutorialHeroDungeon) return;
  // The arrival effect is decoration: a low-end device keeps only the hero's late showing.
  if (!isLowEndDevice()) {
    WidgetRef effect = EffectsManager::instance().createEffect(kHeroArrivalEffect, "heroArrival");
    effect->setPosition(own.heroPos.x, own.heroPos.y);
    rows_[0].layout->getParent()->addChild(effect);
    EffectsManager::instance().play(effect);
  }
  // Hides again what was shown above. The delayed call brings both widgets back after one second,
  // with or without the effect.
  own.hero->setVisible(false);
  shadowHero_->setVisible(false);
  // Copies for the lambda: it runs after this method has returned, when the local reference own no
  // longer exists.
  const WidgetRef hero = own.hero, shadow = shadowHero_;
  actions().runAction(hero, na::sequence({na::delay(1), na::call([hero, shadow] {
                                            hero->setVisible(true);
                                            shadow->setVisible(true);
                                          })}));
}

void BattlePanelTest::closeSomeBattleUI() {
  // The names are looked up in the panel's layout and used without a check, so each of them must
  // exist there.
  for (const char* name : {"ermyPlayInfoLayout", "ourPlayInfoLayout", "cardsLayout", "btnHero",
                           "imageShadowHero", "btnProp", "panelTest"}) {
    panel_->getQZChildByName(name)->setVisible(false);
  }
  chatButton_->setVisible(false);
  noChatButton_->setVisible(false);
  takeChatLayoutHome();
}

void BattlePanelTest::ScreenJitter() {
  WidgetRef map = engine().getMapLayer();
  if (!map) return;
  // A new shake replaces a running one instead of fighting it over the map's position. Any other
  // action on the map layer is stopped too.
  actions().stopAllActions(map);
  const Point shaken{20, -20}, rest{0, 0};
  // Waits 0.8 s, then swings three times with growing durations: 0.04, 0.1 and 0.18 s, about 1.12
  // s in all. The moves are absolute, so the map ends at (0, 0) wherever it stood before.
  actions().runAction(map, na::sequence({na::delay(0.8f), na::moveTo(0.02f, shaken),
                                         na::moveTo(0.02f, rest), na::moveTo(0.04f, shaken),
                                         na::moveTo(0.06f, rest), na::moveTo(0.08f, shaken),
                                         na::moveTo(0.1f, rest)}));
}

// fn is moved into the action and runs once, after the delay. Whatever it captures must still be
// valid then.
void BattlePanelTest::runOnPanel(float seconds, std::function<void()> fn) {
  // The panel has no node of its own here: the opponent's info box, which no action of the HUD
  // stops, carries the delay.
  actions().runAction(opponentInfoPanel_, na::sequence({na::delay(seconds), na::call(std::move(fn))}));
}
