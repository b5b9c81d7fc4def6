/*
 * Drives the battle HUD: the hand, next card, hero and mana of both camps, the models on the map,
 * the forbidden-area mask and the timed alerts. initialise looks the widgets up once and keeps
 * them in one Row per camp together with their home positions, so it has to run before the other
 * calls. Several setters compare a new value with the one last shown, so that text and animations
 * change on a real change. During a drag, moveCard builds and moves the preview and restoreCard
 * takes it away; a played card gets a separate falling model that removes itself when its time is
 * up.
 */
#include "src/UI/BattlePanelTest.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "host/BTStaticDataManager.h"
#include "host/Engine.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/LayoutTimelines.h"
#include "host/NetWorker.h"
#include "host/NodeActions.h"
#include "host/SpriteFrameCache.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "host/constants/Enums.h"
#include "host/constants/Sizes.h"
#include "src/AudioEngine.h"
#include "src/TextFormat.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLogicTest.h"
#include "src/UI/BattleManager/BattleTool.h"
#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/WarningPanel.h"

// BattlePanelTest_getModule looks the module up by this same path, so the two strings must stay
// equal.
CLIENT_MODULE(BattlePanelTest, "src/UI/BattlePanelTest");

namespace na = node_action;

namespace {

// Camps count from 1, while rows_ and the sides passed to the engine count from 0. The code relies
// on our being 1, because rows_[0] is used directly as the own row.
constexpr int kOwn = BattlePanelCardCamp::our, kEnemy = BattlePanelCardCamp::enemy;
constexpr int kHandSlots = 4;
constexpr float kNextCardCoolDown = 3;  // seconds a full next-card bar stands for
constexpr float kDealSeconds = 0.15f;
constexpr int kDealSound = 11005;
constexpr int kTextNextCooling = 30012, kTextLevel = 50172, kTextFullNoBurn = 50448,
              kTextBurnOver = 50601, kTextBurnLeft = 50602;
// The mask is hidden later than its tiles finish shrinking, 3 s against 1.5 s, so the shrinking is
// seen to its end.
constexpr float kShrinkSeconds = 1.5f, kMaskHideSeconds = 3;
constexpr int kTranslucent = 100;
constexpr const char* kFirstAnimation = "0";  // a node's first layout animation
const char* const kHalo = "effects/halo.png";
const char* const kHaloName = "damageScope";
const char* const kMaskName = "maskNode";

BattleEngine& engine() { return BattleEngine::instance(); }
NodeActions& actions() { return NodeActions::instance(); }
std::string text(int id) { return MapResumeManager::instance().getContent(id); }

// Rounds up so that a countdown reads 1 until the time is really over: 2.1 gives 3, 0.2 gives 1
// and 0 gives 0.
int wholeUp(double seconds) { return static_cast<int>(std::ceil(seconds)); }

float percentScale(long long value) {
  // A scale field in percent; a record without one shows the model at its own size.
  return value > 0 ? static_cast<float>(value) / 100 : 1.0f;
}

bool cellIn(const std::vector<BattleEngine::GridRect>& areas, int gx, int gy) {
  // Both ends included, as the legal area counts them.
  for (const auto& r : areas) {
    // XNum is the distance to the last column, not a count: StartX 4 with XNum 2 takes in columns
    // 4, 5 and 6.
    if (gx >= r.StartX && gx <= r.StartX + r.XNum && gy >= r.StartY && gy <= r.StartY + r.YNum)
      return true;
  }
  // An empty list contains no cell, so setProhibitArea then covers its areas without gaps.
  return false;
}

// Packs a cell into one number, (12, 7) becoming 12007. Tags stay distinct as long as gy lies
// between 0 and 999.
int tileTag(int gx, int gy) { return gx * 1000 + gy; }

}  // namespace

BattlePanelTest& BattlePanelTest_getModule() {
  return ModuleTable::instance().access<BattlePanelTest>("src/UI/BattlePanelTest");
}

// Publishes the entry points that are found by name instead of by a direct call. The names are
// part of the contract: initialise registers BattlePanel_NetCallback for its messages by the same
// string.
void BattlePanelTest::defineGlobals() {
  globals().define<void(bool)>("BattlePanelTest_setHeroDieLabelVisible",
                               BattlePanelTest_setHeroDieLabelVisible);
  globals().define<void(int, int)>("BattlePanelTest_setEnterDungeonInfo",
                                   BattlePanelTest_setEnterDungeonInfo);
  globals().define<void(int, int, int, int, int, float, float, int)>(
      "BattleCall_ReleaseCardDisplay", BattleCall_ReleaseCardDisplay);
  globals().define<void(int, const Message&)>("BattlePanel_NetCallback",
                                              [](int msgId, const Message& message) {
                                                // The module is looked up when a message arrives, so
                                                // the callback holds no pointer to it.
                                                BattlePanelTest_getModule().netCallback(msgId, message);
                                              });
  defineTouchGlobals();
  defineTimingGlobals();
  defineViewerGlobals();
}

void BattlePanelTest_setHeroDieLabelVisible(bool flag) {
  BattlePanelTest_getModule().setHeroDieLabelVisible(flag);
}

void BattlePanelTest_setEnterDungeonInfo(int worldId, int dungeonId) {
  BattlePanelTest& hud = BattlePanelTest_getModule();
  hud.setWorldId(worldId);
  hud.setDungeonId(dungeonId);
}

// Shows a played card coming down on the map. The side counts from 0 here and the HUD's camps from
// 1, hence side + 1; the unnamed argument is not used.
void BattleCall_ReleaseCardDisplay(int side, int seat, int cardType, int cardId, int, float x,
                                   float y, int loadTime) {
  BattlePanelTest& hud = BattlePanelTest_getModule();
  // Buildings and units fall differently. A skill, or another type, shows nothing here.
  if (cardType == E_CardType_Build) {
    hud.sceneBuildFallDownAction(side + 1, seat, cardType, cardId, x, y, loadTime);
  } else if (cardType == E_CardType_Soldier || cardType == E_CardType_Hero) {
    hud.soldierFallDownAction(side + 1, seat, cardType, cardId, x, y, loadTime);
  }
}

// ---- Building the panel ----

bool BattlePanelTest::initialise() {
  panel_ = PanelsManager::instance().createPanel("BattlePanel", true);
  if (!panel_) return true;  // the host reports the missing layout; every operation idles
  // Touches that hit no button have to pass through the panel to the map listener registered
  // further down.
  panel_->setSwallowTouches(false);
  // Both rows must be filled before the scales and the root node below are read from rows_[0].
  buildRow(kOwn, "cardsLayout", "btnHero");
  buildRow(kEnemy, "cardsLayoutEnemy", "btnHeroEnemy");
  scopeLayout_ = panel_->getQZChildByName("cardsLayout.scopeLayout");
  scopeLayout_->setVisible(false);
  shadowHero_ = panel_->getQZChildByName("imageShadowHero");
  heroHighlight_ = panel_->getQZChildByName("btnHero.sptChoose");
  heroRevive_ = panel_->getQZChildByName("btnHero.labelDie");
  // The info boxes; the battle screen fills them when it is shown.
  opponentInfoPanel_ = panel_->getQZChildByName("ermyPlayInfoLayout");
  ourInfoPanel_ = panel_->getQZChildByName("ourPlayInfoLayout");
  for (const WidgetRef& box : {opponentInfoPanel_, ourInfoPanel_}) {
    child(box, "frameNameBG.labelName")->disableOutline();
  }
  // The scales are taken from the layout before an animation can alter them; dealCard flies a card
  // from the next-card scale to the normal one.
  normalCardScale_ = rows_[0].cards[0]->getScaleX();
  nextCardScale_ = rows_[0].next->getScaleX();

  pauseButton_ = panel_->getQZChildByName("stopButton");
  panelTime_ = panel_->getQZChildByName("panelTime");
  panelTime_->setVisible(false);
  battleCountDownText_ = panel_->getQZChildByName("panelTime.labelTimeEffect");
  battleCountDownEffect_ = panel_->getQZChildByName("panelTime.labelTimeOverNum");
  // Kept while the label still has its layout scale, since an effect that scales it would lose the
  // original value.
  battleCountDownEffectScale_ = battleCountDownEffect_->getScaleX();
  midCountDownLayer_ = panel_->getQZChildByName("midCountDownLayer");
  midCountDownLayer_->setVisible(false);
  midCountDownText_ = panel_->getQZChildByName("midCountDownLayer.midCountDownText");
  midCountDownEffect_ = panel_->getQZChildByName("midCountDownLayer.midCountDownEffect");
  midCountDownEffectScale_ = midCountDownEffect_->getScaleX();
  destoryFrame_ = panel_->getQZChildByName("panelBattleInfo");
  // The two boxes differ just in the colour within their widget names. The bars are indexed by
  // side, from 0, unlike the camps.
  for (const auto& [side, colour] : {std::pair{0, "Blue"}, std::pair{1, "Red"}}) {
    const std::string box = std::string("panelBattleInfo.image") + colour;
    DestructionBar& bar = bars_[static_cast<size_t>(side)];
    bar.trailing = panel_->getQZChildByName(box + ".loading" + colour + "Half");
    bar.fast = panel_->getQZChildByName(box + ".loading" + colour);
    bar.text = panel_->getQZChildByName(box + ".labelNum");
    bar.light = panel_->getQZChildByName(box + ".imageLiagt");
  }

  // The map listener lies under the HUD's widgets; the replay blocker over all but the replay
  // controls.
  WidgetRef root = rows_[0].layout->getParent();
  // In the other display modes the map gets no touch listener, so touching it does nothing through
  // this HUD.
  if (BTStaticDataManager::instance().getBattleSettingData().DisplayShowMode == 0) {
    root->addTouchListener("BattlePanelTest_MapTouch", 0, false);
  }
  replayTouchLayer_ = PanelsManager::instance().createWidget(WidgetKind::Node, "replayTouchLayer");
  replayTouchLayer_->setContentSize(Director::instance().getVisibleSize());
  replayTouchLayer_->setLocalZOrder(kReplayBlockerZOrder);
  root->addChild(replayTouchLayer_);
  replayTouchLayer_->addTouchListener("BattlePanelTest_ReplayBlockerTouch", kReplayBlockerZOrder,
                                      true);
  // The blocker covers the whole visible area, so it has to start switched off or it would take
  // the touches of a live battle.
  replayTouchLayer_->setTouchListenerEnabled(false);
  panelReportControl_ = panel_->getQZChildByName("panelReportControl");
  panelReportControl_->setLocalZOrder(kReplayControlZOrder);
  panel_->getQZChildByName("panelReportControl.btnStop.iconTitle")
      ->loadTexture("res/ui/new_ui/button/btn_stopIcon_2.png");
  panel_->getQZChildByName("panelReportControl.btnSpeed.labelTitle")->setText("X1");
  panelReportControl_->setVisible(false);
  buildChat();
  buildViewer();
  NetWorker& net = NetWorker::instance();
  for (int id : {_MSG_RESP_PVP_DUNGEON_LEAVE, _MSG_RESP_ONLINE_PVP_LEAVE,
                 _MSG_RESP_FRIENDSHIP_DUNGEON_LEAVE, _MSG_RESP_ONLINE_PVP_PVP_SEND_EMOTICON,
                 _MSG_RESP_DOUBLE_PVP_SEND_EMOTICON}) {
    // The handler is given by its global name, so defineGlobals has to have published that name
    // before a message is delivered.
    net.RegisterMsgHandler(id, "BattlePanel_NetCallback");
  }
  return true;
}

void BattlePanelTest::buildRow(int camp, const std::string& layout, const std::string& heroName) {
  Row& r = *row(camp);
  // Starts from an empty Row, so a rebuilt panel does not compare new values with what the old
  // widgets showed.
  r = Row{};
  r.layout = panel_->getQZChildByName(layout);
  for (int slot = 1; slot <= kHandSlots; ++slot) {
    WidgetRef card = panel_->getQZChildByName(layout + ".btnCards" + std::to_string(slot));
    // Camp and slot in one number: the enemy's third card is 2003. The card buttons share one
    // callback, and this tag tells them apart.
    card->setTag(camp * 1000 + slot);
    card->registerTouchCallback("BattlePanelTest_ButtonCallback");
    // A card is played by dragging, so its release must be reported even though the finger has
    // moved.
    card->setEnableEndCallbackAfterMoved(true);
    const auto i = static_cast<size_t>(slot - 1);
    r.cards[i] = card;
    r.cardPictures[i] = card->getChildByName("sptCards");
    r.cardCoolingBars[i] = card->getChildByName("coolingBar");
    // Home is recorded before the first drag. restoreCard, dealCard and highlightCard all put the
    // card back here, so changing it shifts the hand.
    r.cardPos[i] = {card->getPositionX(), card->getPositionY()};
  }
  r.leftCardText = panel_->getQZChildByName(layout + ".sptLeftCardBg.labelLeftCardsNum");
  r.next = panel_->getQZChildByName(layout + ".btnCardsNext");
  // The next card is for display and must not react to a touch.
  r.next->setEnabled(false);
  r.nextCoolingText = r.next->getChildByName("coolingTimeText");
  r.nextCoolingBar = r.next->getChildByName("coolingBar");
  r.progress = panel_->getQZChildByName(layout + ".ProgressBg");
  r.manaNumber = r.progress->getChildByName("labelNumber");
  r.manaBar = r.progress->getChildByName("barEnergy");
  r.burnLabel = r.progress->getChildByName("labelBurn");
  r.burnSprite = r.progress->getChildByName("sptBurn");
  r.chunkLayout = r.progress->getChildByName("chunkLayout");
  // The chunk row is optional: without it, setResourceValue stops after the number and the alert.
  if (r.chunkLayout) {
    r.blinkChunk = r.chunkLayout->getChildByName("blinkChunk");
    for (int i = 1; i <= kManaChunks; ++i) {
      // A chunk the layout lacks stays empty here; setResourceValue creates it the first time it
      // has to be lit.
      r.chunks[static_cast<size_t>(i - 1)] = r.chunkLayout->findChild("chunk" + std::to_string(i));
    }
  }
  r.hero = panel_->getQZChildByName(heroName);
  r.hero->setTag(camp * 1000 + BATTLE_HERO_INDEX);
  r.hero->registerTouchCallback("BattlePanelTest_HeroButtonCallback");
  r.hero->setEnableEndCallbackAfterMoved(true);
  r.heroPos = {r.hero->getPositionX(), r.hero->getPositionY()};
}

// Turns a camp, 1 or 2, into its Row. Another value gives null, which callers take as a reason to
// do nothing, so the index cannot leave the array.
BattlePanelTest::Row* BattlePanelTest::row(int camp) {
  return (camp == kOwn || camp == kEnemy) ? &rows_[static_cast<size_t>(camp - 1)] : nullptr;
}
const BattlePanelTest::Row* BattlePanelTest::row(int camp) const {
  return (camp == kOwn || camp == kEnemy) ? &rows_[static_cast<size_t>(camp - 1)] : nullptr;
}

// Walks down one level per name in the path, so frameCostBg.iconWater.labelNum takes three steps.
// It stops with an empty reference at the first name that is not found; an empty parent gives an
// empty result.
WidgetRef BattlePanelTest::child(const WidgetRef& parent, const std::string& dottedPath) const {
  WidgetRef node = parent;
  for (size_t start = 0; node;) {
    const size_t dot = dottedPath.find('.', start);
    // For the last name dot is npos, and substr cuts the oversized length down to the rest of the
    // string.
    node = node->getChildByName(dottedPath.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node;
}

// Slots run from 1 to 4 and the array from 0 to 3. A slot or camp out of range gives an empty
// reference, which callers use as their validity check.
WidgetRef BattlePanelTest::getCardButton(int camp, int slot) const {
  const Row* r = row(camp);
  if (!r || slot < 1 || slot > kHandSlots) return {};
  return r->cards[static_cast<size_t>(slot - 1)];
}

WidgetRef BattlePanelTest::button(int camp, int slot) const {
  // The hero has to be picked out first, because getCardButton accepts hand slots alone.
  if (slot == BATTLE_HERO_INDEX) {
    const Row* r = row(camp);
    return r ? r->hero : WidgetRef{};
  }
  return getCardButton(camp, slot);
}

WidgetRef BattlePanelTest::nextCardButton(int camp) const {
  const Row* r = row(camp);
  return r ? r->next : WidgetRef{};
}

bool BattlePanelTest::isReplay() const { return BattleDataTest_IsReplay(); }

void BattlePanelTest::show(bool flag) {
  // The forbidden-area mask draws its tiles from this sheet.
  if (flag) SpriteFrameCache::instance().addSpriteFramesWithFile("res/common/battle_scope.plist");
  panel_->show(flag);
}

void BattlePanelTest::close() { panel_->close(); }

void BattlePanelTest::showOperationArea(int camp, bool visible) {
  // Only the own row is an operation area.
  if (camp == kOwn) rows_[0].layout->setVisible(visible);
}

void BattlePanelTest::resetTestData() { BattleLogicTest_getModule().initialize(); }

// ---- Models on the map ----

WidgetRef BattlePanelTest::createModel(int camp, int seat, int cardType, int baseId, float x,
                                       float y) {
  // The drag preview has a fixed name, in contrast to the numbered fallDown names, so removing it
  // by name leaves falling models alone.
  return buildModel("model", camp, seat, cardType, baseId, x, y);
}

// Builds the translucent model of a card at a map position and adds it to the map layer; the
// caller keeps or animates the returned node. The result is empty for a skill, an unknown camp, a
// missing map or unit record, and for an enemy building that hides from its target.
WidgetRef BattlePanelTest::buildModel(const std::string& name, int camp, int seat, int cardType,
                                      int baseId, float x, float y) {
  BattleEngine& e = engine();
  WidgetRef map = e.getMapLayer();
  if (!map || cardType == E_CardType_Skill || !row(camp)) return {};
  const Point p = e.getLookAwryPosition({x, y});
  // Range halo and ground marker belong to the player at this device: a card from another seat of
  // the same camp gets neither.
  const bool ownPlayer = camp == kOwn && seat == 0;
  StaticDataManager& records = StaticDataManager::instance();
  auto addHalo = [](const WidgetRef& model, long long range) {
    // A model carries at most one halo; a second would be drawn over the first.
    if (model->findChild(kHaloName)) return;
    WidgetRef halo = PanelsManager::instance().createWidget(WidgetKind::Sprite, kHaloName);
    halo->loadTexture(kHalo);
    // The picture is scaled by a quarter of the range, so a range of 20 gives scale 5.
    halo->setScale(static_cast<float>(range) / 4);
    model->addChild(halo);
  };
  auto showScope = [&](float scale) {
    // scopeLayout_ is a single widget of the own row, so another player's card must not move it,
    // and a replay does not show it.
    if (!ownPlayer || isReplay()) return;
    scopeLayout_->setPosition(p.x, p.y);
    scopeLayout_->setScale(scale);
    scopeLayout_->setVisible(true);
  };
  auto newNode = [&](float scale) {
    WidgetRef node = PanelsManager::instance().createWidget(WidgetKind::Node, name);
    node->setPosition(p.x, p.y);
    node->setScale(scale);
    node->setLocalZOrder(kModelZOrder);
    map->addChild(node);
    return node;
  };

  if (cardType == E_CardType_Build) {
    StaticRecordPtr record = records.getSceneBuildInfo(baseId);
    WidgetRef model;
    if (record && !(camp == kEnemy && record->getInt("IsHideToTarget") != 0)) {
      model = newNode(1);
      WidgetRef building = e.createSceneBuilding(baseId, camp - 1, 1);
      // The record's scale goes on the building alone. The node around it stays at 1, so the halo
      // keeps its true range.
      building->setScale(percentScale(record->getInt("UIScale")));
      building->setOpacity(kTranslucent);
      model->addChild(building);
      if (ownPlayer) addHalo(model, record->getInt("atkDisGridY"));
    }
    // Without a record the ground marker still shows, at a third.
    showScope(record ? static_cast<float>(record->getInt("CollideGridX")) / 100 / 6 : 1.0f / 3);
    return model;
  }

  // Every type other than a hero is looked up among the soldiers from here on, since buildings and
  // skills have already left.
  StaticRecordPtr record = cardType == E_CardType_Hero ? records.getHeroInfo(baseId)
                                                       : records.getSoldierInfo(baseId);
  if (!record) return {};
  const float scale = percentScale(record->getInt("uiScale"));
  WidgetRef model = newNode(scale);
  // A record with a group size of 0 still shows one unit.
  const int members = std::max(1, static_cast<int>(record->getInt("GroupNum")));
  const Point centre = e.getScreenPosFromAwryPos(p);
  const BattleLogicTest& logic = BattleLogicTest_getModule();
  for (int i = 1; i <= members; ++i) {
    WidgetRef unit = e.createUnitModel(static_cast<int>(record->getInt("modelId")),
                                       camp == kOwn ? 3 : 7);
    unit->setOpacity(kTranslucent);
    // The unit node's name is the host's; members are told apart by number.
    WidgetRef member = PanelsManager::instance().createWidget(WidgetKind::Node,
                                                              "member" + std::to_string(i));
    const Point at = logic.getGroupSoldierScreenPos(camp, members, i, x, y);
    // The members hang under a scaled node, so their screen offset is divided by that scale first:
    // at scale 2 an offset of 30 is stored as 15 and appears as 30 again.
    member->setPosition((at.x - centre.x) / scale, (at.y - centre.y) / scale);
    member->addChild(unit);
    model->addChild(member);
  }
  // A soldier record marked as a real building also shows its range, as a building card does.
  if (cardType == E_CardType_Soldier && record->getInt("IsRealBuild") != 0 && ownPlayer) {
    addHalo(model, record->getInt("atkDisGridY"));
  }
  showScope(1.0f / 3);
  return model;
}

void BattlePanelTest::removeModel(int camp) {
  Row* r = row(camp);
  if (!r) return;
  // Emptying the slot is what makes the next moveCard build a new model; it would otherwise go on
  // moving the one of the previous card.
  WidgetRef model = std::exchange(r->preview, WidgetRef{});
  if (WidgetRef parent = model->getParent(); parent && model) {
    parent->removeChildByName(model->getName());
  }
}

// Lets a unit card drop onto the map: the group waits, its members fall one shortly after another,
// bounce, and the whole model is removed when the fall ends. A loadTime of -1 takes the timing
// from the record; another value is the total time in milliseconds.
void BattlePanelTest::soldierFallDownAction(int camp, int seat, int cardType, int baseId,
                                            float x, float y, int loadTime) {
  StaticDataManager& records = StaticDataManager::instance();
  StaticRecordPtr record = cardType == E_CardType_Hero      ? records.getHeroInfo(baseId)
                           : cardType == E_CardType_Soldier ? records.getSoldierInfo(baseId)
                                                            : nullptr;
  if (!record) return;
  // Each fall-down model has a name of its own: several may fall at once.
  WidgetRef model = buildModel("fallDown" + std::to_string(++fallDownCount_), camp, seat,
                               cardType, baseId, x, y);
  if (!model) return;
  // The list is a member reused between calls, so it must be cleared before this model's parts go
  // in.
  std::vector<WidgetRef>& parts = fallDownParts_;
  parts.clear();
  // Relies on buildModel numbering the members from 1 without a gap, because the first missing
  // number ends the loop.
  for (int i = 1; WidgetRef member = model->findChild("member" + std::to_string(i)); ++i) {
    parts.push_back(member);
  }
  if (WidgetRef halo = model->findChild(kHaloName)) parts.push_back(halo);
  const int n = static_cast<int>(parts.size());

  float idleMs = static_cast<float>(record->getInt("IdleTime"));
  float fallMs = static_cast<float>(record->getInt("FallTime"));
  // Idle and fall are fitted so that together they last exactly loadTime. With a FallTime of 500,
  // a loadTime of 1200 gives 700 of waiting and the full fall; a loadTime of 300 gives no waiting
  // and a fall cut to 300.
  if (loadTime != -1) {
    if (fallMs < static_cast<float>(loadTime)) {
      idleMs = static_cast<float>(loadTime) - fallMs;
    } else {
      idleMs = 0;
      fallMs = static_cast<float>(loadTime);
    }
  }
  const float idle = idleMs / 1000, fall = fallMs / 1000;

  // Card 1234 of type 2 becomes 1234002, and the callback gets both back by remainder and
  // division. This holds while the type is below 1000.
  const int tag = baseId * 1000 + cardType;
  model->setTag(tag);
  // The delay equals the longest run of the parts below, so the sound comes as the last one lands.
  // removeSelf has to stay last, as it ends the model and its parts.
  actions().runAction(model, na::sequence({na::delay(idle + fall), na::call([tag] {
                                             BattleCall_PlayCardShowAudioEffect(tag % 1000,
                                                                                tag / 1000);
                                           }),
                                           na::removeSelf()}));

  float step = 0.06f;
  // The members' starts are staggered by 0.06 s, but over at most a quarter of the fall. Six parts
  // falling 0.8 s would need 0.3 s, more than the 0.2 s allowed, so the step becomes 0.04 s.
  if (n > 1 && static_cast<float>(n - 1) * step > fall / 4) {
    step = fall / 4 / static_cast<float>(n - 1);
  }
  // What remains for one part once the last has started: 0.8 - 5 * 0.04 = 0.6 s, so the last part
  // lands exactly when the fall ends.
  const float ownFall = fall - step * static_cast<float>(n - 1);
  float bounce = 0.2f;
  // A short fall gives half its time to the bounce, which keeps the squash time below from
  // becoming negative.
  if (2 * bounce >= ownFall) bounce = ownFall / 2;
  // The scaling takes as long as the move beside it. With 0.6 s and a bounce of 0.2 s: 0.32 + 0.08
  // before landing, then 0.05 + 0.05 + 0.1 for the bounce.
  const float squash = ownFall - bounce;
  for (int i = 1; i <= n; ++i) {
    const WidgetRef& part = parts[static_cast<size_t>(i - 1)];
    // Rest position and scale are read before the actions start, because the part is moved and
    // scaled away from them and has to end on them.
    const Point rest{part->getPositionX(), part->getPositionY()};
    const float sx = part->getScaleX(), sy = part->getScaleY();
    // The drop height is 130 to 200, drawn anew for each part so that a group does not fall as one
    // block.
    const float jump = 50 + static_cast<float>(Random::instance().randomInt(80, 150));
    part->setVisible(true);
    // The part waits in its place during the idle time. The steps of zero length then lift and
    // narrow it at once, just before it falls.
    actions().runAction(
        part,
        na::sequence(
            {na::delay(idle), na::delay(static_cast<float>(i - 1) * step), na::fadeTo(0, 255),
             na::moveTo(0, {rest.x, rest.y + jump}), na::scaleTo(0, 0.9f * sx, sy),
             na::spawn({na::ease(NodeAction::Easing::ExponentialInOut, na::moveTo(ownFall, rest)),
                        na::sequence({na::delay(0.8f * squash), na::scaleTo(0.2f * squash, sx, sy),
                                      na::scaleTo(bounce / 4, 1.1f * sx, 0.9f * sy),
                                      na::scaleTo(bounce / 4, 0.95f * sx, 1.03f * sy),
                                      na::scaleTo(bounce / 2, sx, sy)})})}));
  }
  // The spent mana is shown at once, at the position as it was passed in, without waiting for the
  // fall.
  BattleCall_PlayManaDisplayByDownPos(x, y, static_cast<int>(record->getInt("UseMana")));
}

// Shows a building under construction: the translucent model stands for the load time, then the
// card's sound plays and the model removes itself.
void BattlePanelTest::sceneBuildFallDownAction(int camp, int seat, int cardType, int baseId,
                                               float x, float y, int loadTime) {
  StaticRecordPtr record = StaticDataManager::instance().getSceneBuildInfo(baseId);
  // A building hidden from its target leaves before the mana display as well, so neither the model
  // nor its cost appears to the opponent.
  if (!record || (camp == kEnemy && record->getInt("IsHideToTarget") != 0)) return;
  WidgetRef model = buildModel("fallDown" + std::to_string(++fallDownCount_), camp, seat,
                               cardType, baseId, x, y);
  if (!model) return;
  // As with units, -1 means the record's own time; both are in milliseconds.
  const float ms =
      loadTime == -1 ? static_cast<float>(record->getInt("LoadTime")) : static_cast<float>(loadTime);
  model->setOpacity(kTranslucent);
  BattleCall_PlayManaDisplayByDownPos(x, y, static_cast<int>(record->getInt("UseMana")));
  const int tag = baseId * 1000 + cardType;
  model->setTag(tag);
  actions().runAction(model, na::sequence({na::delay(ms / 1000), na::call([tag] {
                                             BattleCall_PlayCardShowAudioEffect(tag % 1000,
                                                                                tag / 1000);
                                           }),
                                           na::removeSelf()}));
}

// ---- Hand buttons ----

void BattlePanelTest::restoreCard(int camp, int slot, bool played, int selectedSlot) {
  // Slot 0 stands for no card. A negative slot passes this line and is stopped below, where button
  // finds nothing for it.
  if (slot == 0 || (slot > kHandSlots && slot != BATTLE_HERO_INDEX)) return;
  Row* r = row(camp);
  WidgetRef b = button(camp, slot);
  if (!r || !b) return;
  // Worked out after both checks, because a wrong slot would read outside cardPos.
  const Point home =
      slot == BATTLE_HERO_INDEX ? r->heroPos : r->cardPos[static_cast<size_t>(slot - 1)];
  // The opponent's buttons stay hidden whatever was played; an own card reappears if it was not
  // played.
  b->setVisible(camp == kOwn && !played);
  if (slot != BATTLE_HERO_INDEX) b->getChildByName("frameChoose")->setVisible(false);
  // Needed for the hero above all: highlightCard below resets the positions of the hand cards but
  // not his.
  b->setPosition(home.x, home.y);
  removeModel(camp);
  if (camp == kOwn) scopeLayout_->setVisible(false);
  // Comes last so that the selected card, if there is one, is raised again after the clean-up.
  highlightCard(camp, selectedSlot);
}

// Flies a copy of the card from the next-card place to its slot while the real button is hidden,
// then swaps the two. setCardBattle must therefore set the pictures before it calls this.
void BattlePanelTest::dealCard(int camp, int slot, float delay) {
  WidgetRef b = getCardButton(camp, slot);
  const Row* r = row(camp);
  if (!b || !r) return;
  const Point home = r->cardPos[static_cast<size_t>(slot - 1)];
  WidgetRef flying = b->clone("dealtCard" + std::to_string(slot));
  flying->removeChildByName("coolingBar");
  flying->removeChildByName("frameLVBG");
  flying->setPosition(r->next->getPositionX(), r->next->getPositionY());
  flying->setScale(nextCardScale_);
  // The button it was copied from may be hidden at this moment, as the opponent's are, so the copy
  // is made visible explicitly.
  flying->setVisible(true);
  b->setVisible(false);
  const float normal = normalCardScale_;
  actions().runAction(
      flying, na::sequence({na::delay(delay),
                            na::spawn({na::moveTo(kDealSeconds, home),
                                       na::scaleTo(kDealSeconds, normal)}),
                            na::call([flying, b, camp, home, normal] {
                              flying->setScale(normal);
                              // The sound plays for both camps, but the real button appears for
                              // the own one alone; the opponent's card vanishes at the end of its
                              // flight.
                              AudioEngine_getModule().playEffectById(kDealSound);
                              if (camp == kOwn) {
                                b->setPosition(home.x, home.y);
                                b->setVisible(true);
                              }
                            }),
                            na::removeSelf()}));
}

// Raises and frames the selected card after putting all four back, so at most one is raised. Slot
// 0 clears the selection; the hero has no hand card to raise.
void BattlePanelTest::highlightCard(int camp, int slot) {
  Row* r = row(camp);
  if (!r) return;
  for (int s = 1; s <= kHandSlots; ++s) {
    const WidgetRef& b = r->cards[static_cast<size_t>(s - 1)];
    const Point home = r->cardPos[static_cast<size_t>(s - 1)];
    b->setPosition(home.x, home.y);
    b->getChildByName("frameChoose")->setVisible(false);
  }
  if (slot == 0) {
    // When the opponent drops a selection, the player's own forbidden area must stay as it is.
    if (camp == kOwn) showProhibitArea(false);
    return;
  }
  if (slot < 1 || slot > kHandSlots) return;  // the hero changes nothing further
  const WidgetRef& b = r->cards[static_cast<size_t>(slot - 1)];
  const Point home = r->cardPos[static_cast<size_t>(slot - 1)];
  b->getChildByName("frameChoose")->setVisible(true);
  b->setPosition(home.x, home.y + 10);
  // Skills are not bound by the forbidden area, so selecting one hides it and selecting another
  // card shows it.
  showProhibitArea(BattleDataTest_getModule().getCardType(camp, slot) != E_CardType_Skill);
}

// Follows a drag: over the map the button gives way to the model, off the map the model is hidden
// and the own button returns. It is called again for each new position and reuses the preview it
// built first.
void BattlePanelTest::moveCard(int camp, int slot, float x, float y, int cardType, bool onGrid,
                               int baseId) {
  WidgetRef b = button(camp, slot);
  Row* r = row(camp);
  if (!b || !r) return;
  BattleEngine& e = engine();
  // Two forms of one point are needed: p for nodes on the map layer, s for the button and the
  // skill, which use screen coordinates.
  const Point p = e.getLookAwryPosition({x, y});
  const Point s = e.getScreenPosFromAwryPos(p);
  if (!r->preview) {
    r->preview = createModel(camp, 0, cardType, baseId, x, y);
  } else {
    r->preview->setVisible(true);
    r->preview->setPosition(p.x, p.y);
  }
  const bool skill = cardType == E_CardType_Skill;
  if (onGrid) {
    b->setVisible(false);
    if (skill) {
      skillId_ = baseId;
      if (camp == kOwn) e.prepareSkill(s.x, s.y);
    }
    // buildModel places the ground marker once, at creation; from then on it has to be moved along
    // here.
    if (camp == kOwn && (cardType == E_CardType_Soldier || cardType == E_CardType_Hero) &&
        !isReplay()) {
      scopeLayout_->setPosition(p.x, p.y);
      scopeLayout_->setVisible(true);
    }
  } else {
    r->preview->setVisible(false);
    if (camp == kOwn) {
      b->setVisible(true);
      scopeLayout_->setVisible(false);
    }
    // The skill's preview belongs to the engine, so it is taken away there and not through the
    // Row.
    if (skill) e.removeSkillPreview();
  }
  // The card follows the finger; the HUD's rows lie at the screen's origin.
  b->setPosition(s.x, s.y);
}

void BattlePanelTest::initCardButtonState(int slot, bool unlocked) {
  if (slot < 1 || slot > kHandSlots || !panel_) return;
  WidgetRef lock = panel_->getQZChildByName("cardsLayout.iconLock_" + std::to_string(slot));
  if (unlocked) {
    // Unlocking just removes the lock picture; the card itself appears when setCardBattle fills
    // the slot.
    lock->setVisible(false);
    return;
  }
  rows_[0].cards[static_cast<size_t>(slot - 1)]->setVisible(false);
  lock->loadTexture("icon/cardquality/frame_card_lock.png");
  lock->setVisible(true);
}

void BattlePanelTest::setCardVisible(int camp, int slot, bool visible) {
  WidgetRef b = button(camp, slot);
  b->setVisible(visible);
  // The own hero has a separate shadow picture, which would otherwise stay behind without him.
  if (slot == BATTLE_HERO_INDEX && camp == kOwn) shadowHero_->setVisible(visible);
}

void BattlePanelTest::setLeftCardNums(int camp, int n) {
  if (Row* r = row(camp)) r->leftCardText->setText(std::to_string(n));
}

void BattlePanelTest::setCardCoolingBar(int camp, int slot, double percent) {
  Row* r = row(camp);
  WidgetRef b = getCardButton(camp, slot);
  if (!r || !b) return;
  const auto i = static_cast<size_t>(slot - 1);
  // A reference into the Row: it still holds the previous percentage below and receives the new
  // one at the end.
  double& shown = r->coolingPercent[i];
  const WidgetRef& picture = r->cardPictures[i];
  if (percent > 0) {
    picture->setBright(false);
  } else {
    picture->setBright(true);
    // The bounce needs a step from above 0 to 0, so repeated calls with 0 do not start it again.
    if (shown > 0) {  // just became affordable
      actions().runAction(b, na::sequence({na::scaleTo(0.07f, 1.2f), na::scaleTo(0.07f, 1)}));
    }
  }
  shown = percent;
  r->cardCoolingBars[i]->setPercent(static_cast<float>(percent));
}

void BattlePanelTest::setNextCardCoolingTime(int camp, double seconds) {
  Row* r = row(camp);
  if (!r) return;
  const WidgetRef& label = r->nextCoolingText;
  const WidgetRef& bar = r->nextCoolingBar;
  // 1.2 s left shows as 2; label and bar disappear together once the time reaches 0.
  const int n = wholeUp(seconds);
  label->setVisible(n > 0);
  bar->setVisible(n > 0);
  if (n <= 0) return;
  // The text is rewritten when the whole second changes, while the bar below moves on every call.
  if (n != r->nextCoolingShown) {
    label->setText(formatText(text(kTextNextCooling), n));
    r->nextCoolingShown = n;
  }
  // With 3 s as a full bar, 1.5 s left fills 50 percent.
  bar->setPercent(static_cast<float>(seconds * 100 / kNextCardCoolDown));
}

void BattlePanelTest::setCardBattle(int camp, int slot, const std::string& picture, int cost,
                                    float delay, const std::string& frame,
                                    const std::string& badge, int cardType, int baseId,
                                    int level) {
  WidgetRef b = getCardButton(camp, slot);
  if (!b) return;
  if (camp == kOwn) {
    b->setVisible(true);
    b->getChildByName("frameChoose")->setVisible(false);
  }
  // These pictures and the cost must be in place before dealCard, which copies the button as it
  // looks at that moment.
  b->getChildByName("sptCards")->loadTexture(picture);
  b->getChildByName("frameTips")->loadTexture(badge);
  b->getChildByName("sptFrame")->loadTexture(frame);
  child(b, "frameCostBg.iconWater.labelNum")->setText(std::to_string(cost));
  dealCard(camp, slot, delay);
  // May follow the dealing because the flying copy has its level plate removed. Without a record
  // the plate keeps its previous content.
  if (StaticRecordPtr record = CardManager_getModule().getCardStaticDB(cardType, baseId)) {
    WidgetRef plate = b->getChildByName("frameLVBG");
    plate->loadTexture(CardInfoRefresh::getCardLvQulityIconRes(
        cardType, static_cast<int>(record->getInt("Quality"))));
    plate->getChildByName("labelLV")->setText(formatText(text(kTextLevel), level));
  }
}

void BattlePanelTest::removeCardFromBattle(int camp, int slot) {
  getCardButton(camp, slot)->setVisible(false);
}

void BattlePanelTest::addCardToNext(int camp, const std::string& picture, int cost,
                                    const std::string& frame, const std::string& badge) {
  Row* r = row(camp);
  if (!r) return;
  // No picture means there is no next card, which hides the place for either camp.
  if (picture.empty()) {
    r->next->setVisible(false);
    return;
  }
  if (camp != kOwn) return;  // the opponent's next card is never shown
  r->next->setVisible(true);
  r->next->getChildByName("sptCards")->loadTexture(picture);
  child(r->next, "frameCostBg.iconWater.labelNum")->setText(std::to_string(cost));
  r->next->getChildByName("sptFrame")->loadTexture(frame);
  r->next->getChildByName("frameTips")->loadTexture(badge);
}

void BattlePanelTest::setHeroButton(int camp, const std::string& picture, bool enabled) {
  Row* r = row(camp);
  if (!r) return;
  // An empty picture keeps the present one, so a caller can change just the enabled state.
  if (!picture.empty()) r->hero->getChildByName("sptHero")->loadTexture(picture);
  r->hero->getChildByName("sptHero")->setBright(enabled);
  r->hero->setBright(enabled);
  r->hero->setEnabled(enabled);
  if (camp == kOwn) {
    r->hero->setVisible(true);
    shadowHero_->setVisible(true);
    heroHighlight_->setVisible(false);
  }
}

void BattlePanelTest::setHeroQualityIcon(int camp, int quality) {
  Row* r = row(camp);
  if (!r) return;
  // The quality is appended to a fixed 2, so quality 3 loads cardQuality_23.png and
  // heroName_23.png.
  const std::string q = std::to_string(quality);
  r->hero->getChildByName("sptOut")->loadTexture("icon/cardquality/cardQuality_2" + q + ".png");
  r->hero->getChildByName("heroName")->loadTexture("icon/cardquality/heroName_2" + q + ".png");
}

void BattlePanelTest::setHeroFrameTips(int camp, const std::string& badge) {
  Row* r = row(camp);
  if (!r) return;
  WidgetRef tips = r->hero->getChildByName("frameTips");
  tips->setVisible(!badge.empty());
  if (!badge.empty()) tips->loadTexture(badge);
}

void BattlePanelTest::setHeroDieLabelVisible(bool flag) { heroRevive_->setVisible(flag); }

// ---- Mana ----

void BattlePanelTest::setResourceBarPercent(int camp, double percent) {
  if (Row* r = row(camp)) r->manaBar->setPercent(static_cast<float>(percent));
}

// Shows a camp's mana as number, chunks and full alert. The value is rounded down, and the number
// and chunks are touched only when the whole value differs from the one shown.
void BattlePanelTest::setResourceValue(int camp, double mana) {
  Row* r = row(camp);
  if (!r) return;
  const int m = static_cast<int>(std::floor(mana));
  // True for a gain of exactly one point since the last call, 3 to 4 for instance. Spending mana
  // or jumping several points starts no pulse.
  const bool newPoint = m == r->shownMana + 1;
  showResourceFullAlert(camp, m >= kFullMana);
  if (m != r->numberShown) {
    r->manaNumber->setText(std::to_string(m));
    r->numberShown = m;
  }
  if (newPoint) {
    actions().runAction(r->manaNumber, na::repeat(na::sequence({na::scaleTo(0.08f, 1.4f, 1.5f),
                                                                na::scaleTo(0.08f, 1)}),
                                                  2));
  }
  // Must come after newPoint is worked out and on every call, or the next gain would be measured
  // from an old value.
  r->shownMana = m;

  const WidgetRef& chunks = r->chunkLayout;
  if (!chunks) return;
  // Chunk i is lit exactly when i <= mana.
  const int lit = std::clamp(m, 0, kManaChunks);
  if (lit != r->chunksLit) {
    for (int i = 1; i <= kManaChunks; ++i) {
      WidgetRef& chunk = r->chunks[static_cast<size_t>(i - 1)];
      const bool on = i <= lit;
      // Missing chunks are made when first lit; one that is to stay dark need not exist.
      if (!chunk && on) {
        chunk = PanelsManager::instance().createWidget(WidgetKind::Sprite, "chunk" + std::to_string(i));
        chunk->loadTexture("common/battleProgress.png");
        // The chunks stand side by side: with a width of 20, chunk 3 sits at 40.
        chunk->setPosition(static_cast<float>(i - 1) * chunk->getContentSize().width,
                           chunks->getContentSize().height / 2);
        chunk->setTag(i);
        chunks->addChild(chunk);
      }
      if (chunk) chunk->setVisible(on);
    }
    r->chunksLit = lit;
  }
  // The range check protects the index m - 1. The chunk exists by now, because the loop above has
  // lit it.
  if (newPoint && m >= 1 && m <= kManaChunks) {
    const WidgetRef& blink = r->blinkChunk;
    const WidgetRef& chunk = r->chunks[static_cast<size_t>(m - 1)];
    blink->setPosition(chunk->getPositionX(), chunk->getPositionY());
    blink->setLocalZOrder(100);
    blink->setVisible(true);
    LayoutTimelines::instance().playNodeTimeline(blink, kFirstAnimation, [](const std::string&) {});
  }
}

void BattlePanelTest::setTotalResourceValue(int camp, double max) {
  Row* r = row(camp);
  if (!r) return;
  // Max chunks take the width of ten; a maximum of 0 leaves the row as it is (an empty bar).
  if (max > 0) {
    r->progress->getChildByName("chunkLayout")->setScaleX(static_cast<float>(kFullMana / max));
  }
  r->progress->getChildByName("labelNumAll")->setText(std::to_string(static_cast<int>(max)));
}

// Switches the full-mana label. setResourceValue calls it on every update, so fullAlertShown makes
// the blinking and the engine's notice happen once per filling.
void BattlePanelTest::showResourceFullAlert(int camp, bool on) {
  Row* r = row(camp);
  if (!r) return;
  const WidgetRef& label = r->burnLabel;
  // Read before the flag is cleared, because the last line needs to know whether the alert has
  // just ended.
  const bool wasShown = r->fullAlertShown;
  if (!on) {
    r->fullAlertShown = false;
    label->setVisible(false);
  } else if (!r->fullAlertShown) {
    label->setVisible(true);
    actions().runAction(label, na::repeat(na::sequence({na::fadeTo(0.5f, 100),
                                                        na::fadeTo(0.5f, 255)}),
                                          2));
    r->fullAlertShown = true;
    if (camp == kOwn) engine().noticeElixierFull(0);
  }
  r->burnSprite->setVisible(on);
  // The overlay only ever shows while the mana is full.
  if (!on && wasShown && camp == kOwn) WarningPanel_getModule().show(false);
}

void BattlePanelTest::setFireLeftTime(int camp, double seconds, bool show) {
  Row* r = row(camp);
  // With show false the label keeps its text; hiding it is the task of showResourceFullAlert.
  if (!show || !r) return;
  const WidgetRef& label = r->burnLabel;
  const BattleSetup* setup = BTStaticDataManager::instance().getPlayerTestData();
  // Without battle settings the home counts as burning, so the countdown texts below are used.
  if (setup && setup->HomeIsBurn == 0) {
    label->setText(text(kTextFullNoBurn));
  } else if (seconds <= 0) {
    label->setText(text(kTextBurnOver));
    if (camp == kOwn) WarningPanel_getModule().show(true);
  } else {
    // Rounded up: 2.3 s left reads as 3, and the text for the end comes at 0 or below.
    label->setText(formatText(text(kTextBurnLeft), wholeUp(seconds)));
  }
}

// ---- Areas ----

void BattlePanelTest::removeBuildDamageScope(int camp, int slot) {
  if (!getCardButton(camp, slot)) return;
  WidgetRef map = engine().getMapLayer();
  if (map->findChild(kHaloName)) map->removeChildByName(kHaloName);
}

// The mask is looked up by name each time and not stored, so a new map layer simply has none and
// gets its own.
WidgetRef BattlePanelTest::maskNode() const {
  WidgetRef map = engine().getMapLayer();
  return map ? map->findChild(kMaskName) : WidgetRef{};
}

void BattlePanelTest::showProhibitArea(bool on) {
  if (WidgetRef mask = maskNode()) {
    mask->setVisible(on);
    return;
  }
  BattleLogicTest_getModule().resetAreaData(true);  // builds it, hidden
}

void BattlePanelTest::shrinkAway(const WidgetRef& tile) {
  // The tile stays in the mask, and can be found by its tag, until the shrinking is over.
  actions().runAction(tile, na::sequence({na::scaleTo(kShrinkSeconds, 0), na::removeSelf()}));
}

// The first call on a map builds the mask from all areas except the opened cells; later calls
// leave the areas aside and just remove tiles that have since been opened.
void BattlePanelTest::setProhibitArea(const std::vector<BattleEngine::GridRect>& areas,
                                      const std::vector<BattleEngine::GridRect>& opened) {
  BattleEngine& e = engine();
  WidgetRef map = e.getMapLayer();
  if (!map) return;
  WidgetRef mask = maskNode();
  if (!mask) {
    mask = PanelsManager::instance().createWidget(WidgetKind::Node, kMaskName);
    mask->setLocalZOrder(kModelZOrder);
    map->addChild(mask);
    // One tile covers two by two cells; the rectangles count both ends.
    for (const auto& area : areas) {
      // With StartX 0 and XNum 3 the loop visits columns 0 and 2, whose tiles together cover
      // columns 0 to 3.
      for (int i = 1; i <= area.XNum + 1; i += 2) {
        for (int j = 1; j <= area.YNum + 1; j += 2) {
          const int gx = area.StartX + i - 1, gy = area.StartY + j - 1;
          const int tag = tileTag(gx, gy);
          if (!cellIn(opened, gx, gy)) {
            // Areas may overlap; an earlier tile on the same cell is removed so that two do not
            // lie on each other.
            mask->removeChildByTag(tag);
            if (gx % 2 == 0 && gy % 2 == 0) {
              WidgetRef tile = PanelsManager::instance().createWidget(
                  WidgetKind::Sprite, "tile" + std::to_string(tag));
              // The frame comes from the sheet that show loads, so the panel has to be shown
              // before the mask is built.
              tile->setSpriteFrame("1.png");
              const Point at = e.getLookAwryPosition(e.getLookDownPosFromGridIdx(gx, gy));
              tile->setPosition(at.x, at.y);
              tile->setTag(tag);
              tile->setScale(2);
              mask->addChild(tile);
            }
          } else if (WidgetRef tile = mask->getChildByTag(tag)) {
            shrinkAway(tile);
          }
        }
      }
    }
    // Built hidden; it appears when showProhibitArea is next asked to show it.
    mask->setVisible(false);
  }
  if (opened.empty()) return;
  bool found = false;
  for (const auto& area : opened) {
    for (int gx = area.StartX; gx <= area.StartX + area.XNum; ++gx) {
      for (int gy = area.StartY; gy <= area.StartY + area.YNum; ++gy) {
        // Many cells have no tile of their own, as one tile covers four, so finding none is
        // normal.
        if (WidgetRef tile = mask->getChildByTag(tileTag(gx, gy))) {
          shrinkAway(tile);
          found = true;
        }
      }
    }
  }
  // The mask hides by itself just when this call removed something; otherwise its visibility stays
  // with showProhibitArea.
  if (found) actions().runAction(mask, na::sequence({na::delay(kMaskHideSeconds), na::hide()}));
}

// ---- Time alerts ----

void BattlePanelTest::playAlert(Alert alert, const std::string& layout) {
  // One flag per alert: a repeated request is ignored while that alert runs, while alerts of other
  // kinds can run beside it.
  bool& running = alertRunning_[alert];
  if (running || !panel_) return;
  WidgetRef w = panel_->getQZChildByName(layout);
  if (!w) return;
  // Set after the widget is found; the flag is cleared at the end of the animation, so without one
  // it would block the alert for good.
  running = true;
  w->setVisible(true);
  // The previous run ended with the widget faded out, so opacity and scale must be reset before it
  // can grow in again.
  w->setOpacity(255);
  w->setScale(0);
  actions().runAction(w, na::sequence({na::scaleTo(0.3f, 1), na::delay(2), na::fadeTo(0.5f, 0),
                                       na::hide(), na::call([this, alert] {
                                         // Runs after 2.8 s, being 0.3 + 2 + 0.5. The flag is
                                         // cleared first, then two of the alerts lead on to
                                         // another: the 60 alert to the speed-up, the extra time
                                         // to sudden death. The panel must outlive the action,
                                         // since this is captured.
                                         alertRunning_[alert] = false;
                                         if (alert == kAlert60) showResourceSpeedUpAlert();
                                         if (alert == kExtra) showSuddenlyDeadAlert();
                                       })}));
}

void BattlePanelTest::showLeftTimeAlert60() { playAlert(kAlert60, "panelTimeLeft"); }
void BattlePanelTest::showResourceSpeedUpAlert() { playAlert(kSpeedUp, "panelManaDouble"); }
void BattlePanelTest::showLeftTimeAlert30() { playAlert(kAlert30, "panelTimeLeft4"); }
void BattlePanelTest::showLeftTimeExtraAlert() { playAlert(kExtra, "panelTimeLeft2"); }
void BattlePanelTest::showSuddenlyDeadAlert() { playAlert(kSuddenDeath, "panelTimeLeft3"); }
