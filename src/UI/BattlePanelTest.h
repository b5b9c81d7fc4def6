#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/BattleEngine.h"
#include "host/Message.h"
#include "host/Panels.h"
#include "src/Enum.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/AnswerWait.h"

// The battle HUD laid over the battle map (panel "BattlePanel"): the hand of four cards with the
// next card, the hero button, the mana bar with its chunks and full-mana alert, the drag previews
// and fall-down displays on the map, the forbidden-area mask and the time alerts. The hand logic
// (BattleLogicTest) drives it. Camps are BattlePanelCardCamp values; slots are 1 to 4 or
// BATTLE_HERO_INDEX. Every operation does nothing when the widget, record or map layer it needs
// is missing. The panel is built on the first access of the module.
class BattlePanelTest final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // Panel.
  void show(bool flag);
  void close();
  void showOperationArea(int camp, bool visible);
  void showOpponentInfo(bool flag) { opponentInfoPanel_->setVisible(flag); }
  void showOurInfo(bool flag) { ourInfoPanel_->setVisible(flag); }
  bool isAnimationPlaying() const { return false; }
  void setBattleBegin(bool locked) { deployLocked_ = locked; }
  bool isDeployLocked() const { return deployLocked_; }
  WidgetRef getCardButton(int camp, int slot) const;

  // Cards, previews and fall-down displays.
  // A translucent model of a card at a map point, on the map layer; none for a spell or a card
  // without its record.
  WidgetRef createModel(int camp, int seat, int cardType, int baseId, float x, float y);
  void removeModel(int camp);
  void soldierFallDownAction(int camp, int seat, int cardType, int baseId, float x, float y,
                             int loadTime);
  void sceneBuildFallDownAction(int camp, int seat, int cardType, int baseId, float x, float y,
                                int loadTime);
  void restoreCard(int camp, int slot, bool played, int selectedSlot);
  void dealCard(int camp, int slot, float delay = 0);
  void highlightCard(int camp, int slot);
  void moveCard(int camp, int slot, float x, float y, int cardType, bool onGrid, int baseId);

  // Slots, next card and hero button.
  void initCardButtonState(int slot, bool unlocked);
  void setCardVisible(int camp, int slot, bool visible);
  void setLeftCardNums(int camp, int n);
  void setCardCoolingBar(int camp, int slot, double percent);
  void setNextCardCoolingTime(int camp, double seconds);
  void setCardBattle(int camp, int slot, const std::string& picture, int cost, float delay,
                     const std::string& frame, const std::string& badge, int cardType,
                     int baseId, int level);
  void removeCardFromBattle(int camp, int slot);
  void addCardToNext(int camp, const std::string& picture, int cost, const std::string& frame,
                     const std::string& badge);
  void setHeroButton(int camp, const std::string& picture, bool enabled);
  void setHeroQualityIcon(int camp, int quality);
  void setHeroFrameTips(int camp, const std::string& badge);
  void setHeroDieLabelVisible(bool flag);
  // The own next-card button (nextCardBgTable[1]); the hand logic hides it for small decks.
  WidgetRef nextCardButton(int camp) const;

  // Mana.
  void setResourceBarPercent(int camp, double percent);
  void setResourceValue(int camp, double mana);
  void setTotalResourceValue(int camp, double max);
  void showResourceFullAlert(int camp, bool on);
  void setFireLeftTime(int camp, double seconds, bool show);

  // Areas.
  void removeBuildDamageScope(int camp, int slot);
  void showProhibitArea(bool on);
  void setProhibitArea(const std::vector<BattleEngine::GridRect>& areas,
                       const std::vector<BattleEngine::GridRect>& opened);

  // Time alerts.
  void showLeftTimeAlert60();
  void showResourceSpeedUpAlert();
  void showLeftTimeAlert30();
  void showLeftTimeExtraAlert();
  void showSuddenlyDeadAlert();

  // Leaving a battle (BattlePanelLeave.cpp). The leave request of the battle's kind goes out
  // once per battle; its answer updates the records and opens the settlement after a delay.
  // An answer that never comes opens the settlement, without rewards, after the request
  // time-out; a late one still updates the records but opens nothing.
  void requestLeaveBattle();
  void requestLeaveDetect();
  void requestEnterBattleFromDetect();
  void netCallback(int msgId, const Message& message);  // BattlePanel_NetCallback
  bool isLeaveAwaited() const { return leaveWait_.waiting(); }

  // Emoticons (BattlePanelEmoticons.cpp): the controls of online battles on the map layer, the
  // bubbles over the home towers, the mute switch and the local AI's emoticons. Indexes are
  // the emoticon buttons' numbers, 1 to chatButtonCount().
  void showChatLayout();
  // The emoticon controls go back into the HUD from the battle's map layer.
  void takeChatLayoutHome();
  void popupChatBubbleByAI(int percent);
  void openChatPanel();
  void closeChatPanel();
  bool isChatPanelOpen() const;
  // Closes the panel and shows its two buttons again.
  void dismissChatPanel();
  void toggleEmoticons();
  bool emoticonsEnabled() const { return emoticonsEnabled_; }
  void sendEmoticon(int index);
  // side 0 own, 1 the other side.
  void popupChatBubble(int side, int index);
  int chatButtonCount() const { return static_cast<int>(btnChatTable_.size()); }
  // The touches of the emoticon controls; false for any other widget.
  bool chatTouch(const WidgetRef& widget, int eventType);

  // State.
  void setDetectState(bool flag) { isDetect_ = flag; }
  bool getDetectState() const { return isDetect_; }
  void setState(int state) { currentState_ = state; }
  int getState() const { return currentState_; }
  int getSkillId() const { return skillId_; }
  void clearSkillId() { skillId_ = 0; }
  void resetTestData();
  void setWorldId(int worldId) { worldId_ = worldId; }
  void setDungeonId(int dungeonId) { dungeonId_ = dungeonId; }
  int getWorld() const { return worldId_; }
  int getDungeonId() const { return dungeonId_; }

  // Touches (BattlePanelTouch.cpp). Card and hero buttons take screen points; a card or hero
  // dragged more than kDragThreshold px from where its touch began follows the finger, a
  // shorter touch picks it for a placement from the map. The map listener and the replay
  // blocker answer whether they claim a began.
  void onCardTouch(const WidgetRef& button, int event, float x, float y);
  void onHeroTouch(const WidgetRef& button, int event, float x, float y);
  bool onMapTouch(int event, float x, float y);
  bool onReplayBlockerTouch(int event) const;
  void onWidgetTouch(const WidgetRef& widget, int event);

  // Life cycle (BattlePanelTouch.cpp).
  void refreshPanel();        // the HUD came into view
  void refreshByShowFalse();  // the HUD left it
  // The intro's towers are active: the hands, mana and AI start, and an offline battle's clock.
  void activeBuildingEnd();
  // The settlement hides the hands, the info boxes and the controls.
  void closeSomeBattleUI();
  void ScreenJitter();

  // Replay controls, clock, countdowns and destruction bars (BattlePanelTiming.cpp).
  void setReplayIsStop(bool stopped);
  void setAccelerateSpeedType(int speedType);  // an e_AccelerateSpeedType
  int getReplaySpeed() const { return replaySpeed_; }
  void exitBattleReplay();
  void refreshBattleCountDown(int t);
  void playMidCountDownEffect(int n);
  void battleStartCountDown(int n);
  void updateBattleDestoryLeft(float dt);
  void battleDestoryLeftAction();

  // Runs `fn` after `seconds` on the HUD's clock (scaled, stopped by the engine pause).
  void runOnPanel(float seconds, std::function<void()> fn);

  // ---- The model and sound viewer (display mode 2 of the battle settings) ----
  // Instead of a battle interface the HUD places each card's model on a running map, switches
  // its animation and plays its sounds (BattlePanelViewer.cpp).
  struct ViewerCard {
    int CardType{};
    int CardBaseID{};
  };
  void displayShowMode();
  void chooseTestCard(int cell);
  void OnTouchedEnd_TestBtn1(int cell);  // the sound list
  void OnTouchedEnd_TestBtn2(int cell);  // the model list
  void refreshTestCardsCell(int cell);
  void refreshTestBtns1Cell(int cell);
  void refreshTestBtns2Cell(int cell);
  std::vector<ViewerCard> viewerCards;
  int viewerChosenCell = -1;
  bool viewerClearOnSwitch = true;
  bool viewerShowModel = false;

  static constexpr float kDragThreshold = 10;
  static constexpr int kReplayBlockerZOrder = 10000, kReplayControlZOrder = 10001;

  static constexpr int kModelZOrder = 40000000;
  static constexpr int kManaChunks = 15;
  static constexpr int kFullMana = 10;

 private:
  // The widgets of one camp's row.
  // The widgets of one camp's hand and mana; those the battle frame touches are held here,
  // looked up once when the panel is built, and their texts set only on a change.
  struct Row {
    WidgetRef layout;
    std::array<WidgetRef, 4> cards;
    std::array<WidgetRef, 4> cardPictures, cardCoolingBars;  // sptCards, coolingBar
    std::array<Point, 4> cardPos{};
    std::array<double, 4> coolingPercent{};
    WidgetRef leftCardText;
    WidgetRef next;
    WidgetRef nextCoolingText, nextCoolingBar;
    int nextCoolingShown = -1;  // the whole seconds on the label; -1: none yet
    WidgetRef hero;
    Point heroPos{};
    WidgetRef progress;  // ProgressBg
    WidgetRef manaNumber, manaBar, burnLabel, burnSprite, chunkLayout, blinkChunk;
    std::array<WidgetRef, kManaChunks> chunks;  // made when first lit
    int chunksLit = -1;                         // -1: not drawn yet
    int numberShown = -1;                       // the mana number on the label; -1: none yet
    int shownMana = 0;
    bool fullAlertShown = false;
    WidgetRef preview;
  };
  enum Alert { kAlert60, kSpeedUp, kAlert30, kExtra, kSuddenDeath, kAlertCount };

  Row* row(int camp);
  const Row* row(int camp) const;
  WidgetRef button(int camp, int slot) const;  // hand or hero button
  void buildRow(int camp, const std::string& layout, const std::string& heroButton);
  WidgetRef child(const WidgetRef& parent, const std::string& dottedPath) const;
  WidgetRef buildModel(const std::string& name, int camp, int seat, int cardType, int baseId,
                       float x, float y);
  void playAlert(Alert alert, const std::string& layout);
  WidgetRef maskNode() const;
  void shrinkAway(const WidgetRef& tile);
  bool isReplay() const;
  void buildChat();
  void receiveEmoticon(const Message& message, bool coOperative);
  void leaveAnswered(int msgId, const Message& message);
  void showSettlementAfter(float seconds);
  void leaveTimedOut();
  void defineTouchGlobals();
  void defineViewerGlobals();
  void buildViewer();
  bool viewerTouch(const std::string& name, const WidgetRef& widget);
  void placeViewerModel(float y);
  void clearViewerUnits();
  void defineTimingGlobals();
  void endCardTouch(int camp, int slot, float x, float y);
  void endHeroTouch(int camp, float x, float y);
  void showPauseButton();
  void resetDestructionBars();
  // Per side: 0 own (blue), 1 opponent (red).
  struct DestructionBar {
    WidgetRef fast, trailing, text, light;
    bool blinking = false;
  };

  PanelRef panel_;
  std::array<Row, 2> rows_{};
  WidgetRef scopeLayout_;
  WidgetRef opponentInfoPanel_, ourInfoPanel_;
  WidgetRef shadowHero_;
  WidgetRef heroHighlight_;
  WidgetRef heroRevive_;
  float normalCardScale_ = 1, nextCardScale_ = 1;
  std::array<bool, kAlertCount> alertRunning_{};
  bool deployLocked_ = true;
  bool isDetect_ = false;
  int currentState_ = BattlePanelState::normal;
  int skillId_ = 0;
  int worldId_ = 0;
  int dungeonId_ = 0;
  int fallDownCount_ = 0;
  std::vector<WidgetRef> fallDownParts_;  // the parts of the model falling now, kept between plays

  WidgetRef chatLayout_, chatButton_, noChatButton_, srcChatBubble_, destChatBubble_, panelChat_;
  // Where the emoticon controls live between online battles: the host owns the battle's map
  // layer, and a layer it drops would take the controls with it.
  WidgetRef chatLayoutHome_;
  std::vector<WidgetRef> btnChatTable_;
  bool emoticonsEnabled_ = true;
  AnswerWait leaveWait_;
  // Touch state for the module's lifetime, shared by the card, hero and map handlers.
  bool cardTouchActive_ = false, mapTouchActive_ = false, cardDragging_ = false,
       heroDragging_ = false, cardPicked_ = false;
  WidgetRef touchedCardButton_;
  Point touchStartPoint_{};
  WidgetRef pauseButton_, replayTouchLayer_, panelReportControl_;

  // Replay controls, clock and countdowns.
  bool replayStopped_ = false;
  int replaySpeed_ = e_AccelerateSpeedType::Normal;
  WidgetRef panelTime_, battleCountDownText_, battleCountDownEffect_;
  float battleCountDownEffectScale_ = 1, midCountDownEffectScale_ = 1;
  bool isRefreshCountDown_ = false, isRefreshMidCountDown_ = false;
  WidgetRef midCountDownLayer_, midCountDownText_, midCountDownEffect_;
  WidgetRef countDownLabel_;
  WidgetRef destoryFrame_;
  std::array<DestructionBar, 2> bars_{};
  WidgetRef listViewTestCards, listViewTestBtns_1, listViewTestBtns_2;
};

BattlePanelTest& BattlePanelTest_getModule();
void BattlePanelTest_setHeroDieLabelVisible(bool flag);
void BattlePanelTest_ActiveBuildingEnd();
// The battle's frame, first of its steps: the destruction bars.
void BattlePanelTest_UpdateByLogic(float dt);
void BattlePanelTest_BattleStartCountDown(int n);
void BattlePanelTest_UpdateBattleDestoryLeft(float dt);
void BattlePanelTest_BattleDestoryLeftAction();
void BattlePanel_SetReplayIsStop(bool stopped);
void BattlePanel_SetAccelerateSpeedType(int speedType);
// The battle clock: seconds left, or in a duel without a clock the seconds elapsed.
void BattlePanel_RefreshBattleCountDown(int t);
void BattlePanelTest_setEnterDungeonInfo(int worldId, int dungeonId);
// The fall-down display of a play (side and seat of the engine; loadTime in milliseconds, −1 for
// the card's own timing). Spells show nothing.
void BattleCall_ReleaseCardDisplay(int side, int seat, int cardType, int cardId, int level,
                                   float x, float y, int loadTime);
