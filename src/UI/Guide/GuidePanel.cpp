/*
 * Runs the tutorial overlay by turning the record for a step and sub-step into speech bubbles,
 * then a click highlight or a sliding finger. starGuide and nextGuide both go through
 * stepGuideInfo, which fills record_ and texts_; taps on the bubble walk showText through the
 * texts, and showPointer takes over after the last one. The touch handlers read the same record_
 * to decide whether a touch passes on, is kept or ends the step. starGuide locks the city and
 * stopGuide frees it, so a path that can show nothing has to end in stopGuide.
 */
#include "src/UI/Guide/GuidePanel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "host/EffectsManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NodeActions.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/Tools.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/SetNamePanel.h"

CLIENT_MODULE(Guide, "src/UI/Guide/GuidePanel");

namespace {
constexpr int kHighlightEffect = 2213;
constexpr int kAboveSiblings = 2;
constexpr const char* kRaisedFinger = "res/ui/new_ui/guide/finger1.png";
constexpr const char* kPressedFinger = "res/ui/new_ui/guide/finger2.png";
constexpr float kFingerSpeed = 700;  // overlay units per second
constexpr float kMarkerScale = 3;
constexpr float kMarkerPulse = 1.1f;
constexpr int kSecondTutorialDungeon = 302;
constexpr int kThirdTutorialDungeon = 303;

void log(const std::string& line) { GameHost::instance().cclog("tutorial: " + line); }

// Builds the key of a sub-step's record: step 11, sub-step 4 gives "11_4".
std::string recordKey(int step, int subStep) { return std::to_string(step) + "_" + std::to_string(subStep); }

// The text ids of a record's `dialog`; entries that are not whole numbers are left out.
std::vector<int> textIds(const std::string& dialog) {
  std::vector<int> ids;
  // An empty field and "0" both mean no texts, which makes stepGuideInfo go straight to the
  // pointer.
  if (dialog.empty() || dialog == "0") return ids;
  for (const std::string& entry : Tools_getModule().split2(dialog, ",")) {
    int id = 0;
    const char* end = entry.data() + entry.size();
    auto [at, error] = std::from_chars(entry.data(), end, id);
    // from_chars stops at the first character it cannot read, so at == end is what rejects "12a";
    // an empty entry or a number beyond int fails through error. "12,x,15" yields 12 and 15.
    if (error == std::errc{} && at == end) {
      ids.push_back(id);
    } else {
      log("text id \"" + entry + "\" is not a number, left out");
    }
  }
  return ids;
}

void lockCity(bool locked) {
  GameHost& host = GameHost::instance();
  host.setMainPanelTouchEnable(!locked);
  host.setMapViewEnable(!locked);
}
}  // namespace

// The path has to equal the one given to CLIENT_MODULE above.
Guide& Guide_getModule() { return ModuleTable::instance().access<Guide>("src/UI/Guide/GuidePanel"); }

bool Guide::initialise() {
  panel_ = PanelsManager::instance().createPanel("GuidePanel", false);
  if (!panel_) return false;
  panel_->showMask(false);
  // The root must not swallow touches, or a touch on the target beneath the overlay would not
  // reach it.
  panel_->setSwallowTouches(false);
  panel_->setLocalZOrder(kZOrder);
  dialogPanel_ = panel_->getQZChildByName("dialogPanel");
  dialogPanel_->setLocalZOrder(kAboveSiblings);
  dialogBg_ = panel_->getQZChildByName("dialogPanel.dialogBg");
  dialogLayout_ = panel_->getQZChildByName("dialogPanel.dialogBg.dialogLayout");
  dialogText_ = panel_->getQZChildByName("dialogPanel.dialogBg.dialogLayout.dialogText");
  // Hidden from the start; showText turns it on in the branch that writes straight into this
  // widget.
  dialogText_->setVisible(false);
  guideIcon_ = panel_->getQZChildByName("dialogPanel.guideIcon");
  guideIcon2_ = panel_->getQZChildByName("dialogPanel.guideIcon_2");
  guideIcon2_->setVisible(false);
  finger_ = panel_->getQZChildByName("finger");
  // The anchor is off-centre, so setPosition puts this point of the picture, about 15% across and
  // 69% up, on the given coordinates.
  finger_->setAnchorPoint({20.0f / 133, 95.0f / 137});
  finger_->setLocalZOrder(kAboveSiblings);
  finger_->setScale(0.8f);
  finger_->loadTexture(kRaisedFinger);
  panelBG_ = panel_->getQZChildByName("panelBG");
  // Both callbacks are given by name, so the strings have to match those in defineGlobals.
  // showPointer registers the first one again with the swallowing that its pointer kind needs.
  panelBG_->addTouchListener("GuideTouchOneByOne_onBegan", kZOrder, true);
  panelBG_->addTouchObserver("GuidePanel_RootTouch");
  EffectsManager& effects = EffectsManager::instance();
  highlight_ = effects.createEffect(kHighlightEffect, "highlight");
  panelBG_->addChild(highlight_);
  highlight_->setLocalZOrder(kAboveSiblings);
  effects.play(highlight_);
  guideUp_ = panel_->getQZChildByName("guideUp");
  guideDown_ = panel_->getQZChildByName("guideDown");
  hideMarkers();
  return true;
}

void Guide::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void(WidgetRef, int)>("GuidePanel_TouchCallback", [](WidgetRef widget, int eventType) {
    Guide_getModule().touchCallback(widget, eventType);
  });
  g.define<bool(int, float, float)>("GuideTouchOneByOne_onBegan", [](int eventType, float x, float y) {
    return eventType == TouchEventType::began && Guide_getModule().backgroundTouchBegan(x, y);
  });
  g.define<void(int, float, float)>("GuidePanel_RootTouch", [](int eventType, float x, float y) {
    Guide_getModule().rootTouch(eventType, x, y);
  });
  g.define<void()>("GuidePanel_RefreshPanel", [] {});
  g.define<void(float)>("GuidePanel_Update", [](float) {});
}

// --- Steps ---

bool Guide::starGuide(int step) {
  // Checked before anything is locked, because stopGuide does not unlock the city during a battle
  // test.
  if (isBattleTest()) return false;
  GuideManager& manager = GuideManager_getModule();
  lockCity(true);
  // nextGuide compares against the current pair, so sub-step 1 has to be set before the overlay
  // appears and can be answered.
  manager.setGuideSubStep(1);
  // stepGuideInfo only stops the guide when the record is missing, so the step is given up here to
  // cover that case too.
  if (!stepGuideInfo(step, 1)) {
    stopGuide();
    manager.giveUpStep(step);
    return false;
  }
  // Recorded once shown, so that a step which cannot show itself is not lost on the server.
  manager.noticeGuideFinish(step);
  return true;
}

bool Guide::nextGuide(int step, int subStep) {
  // The pair is noted before the check, so refused requests appear in the list as well.
  asked.emplace_back(step, subStep);
  GuideManager& manager = GuideManager_getModule();
  // With (9, 2) current, a request for (9, 2) shows sub-step 3, while (9, 1) or (10, 2) is
  // refused. A repeated or late call from a screen therefore cannot skip a sub-step.
  if (!manager.isCurStepAndCurSubStep(step, subStep)) return false;
  manager.setGuideSubStep(subStep + 1);
  const bool shown = stepGuideInfo(step, subStep + 1);
  if (!shown) stopGuide();
  return shown;
}

void Guide::stopGuide() {
  GuideManager_getModule().setGuideStep(std::nullopt);
  show(false);
  if (!isBattleTest()) lockCity(false);
}

bool Guide::reschGuide() {
  const int step = GuideManager_getModule().chectPlayerGuide();
  if (step == GuideManager::kNoGuideStep) return false;
  return starGuide(step);
}

// Opens with the first text or, when the record has none, with the pointer. A missing record, as
// after a step's last sub-step, just stops the guide; a record that exists but cannot be shown
// also gives the step up.
bool Guide::stepGuideInfo(int step, int subStep) {
  // Cleared before the lookup, so that with a missing record conType() gives 0 and no touch is
  // tested against the previous sub-step's target.
  record_.reset();
  texts_.clear();
  StaticRecordPtr record = StaticDataManager::instance().getGuideInfo(recordKey(step, subStep));
  if (!record) {
    stopGuide();
    return false;
  }
  record_ = record;
  recordStep_ = step;
  recordSub_ = subStep;
  texts_ = textIds(record->getString("dialog"));
  const bool shown = texts_.empty() ? showPointer() : showText(1);
  if (shown) {
    // touchCallback increments before it shows. With two texts, the first tap asks for number 2
    // and the second for number 3, which lies past the end and leads on to the closing action or
    // the pointer.
    textNumber_ = 1;
  } else {
    giveUpShownStep();
  }
  return shown;
}

void Guide::giveUpShownStep() {
  const int step = recordStep_;
  record_.reset();
  texts_.clear();
  stopGuide();
  GuideManager_getModule().giveUpStep(step);
}

// --- The bubble ---

bool Guide::showText(size_t number) {
  // number counts from 1, so text n sits at texts_[n - 1] and texts_.size() is the last valid
  // value.
  if (!record_) {
    show(false);
    return false;
  }
  if (number > texts_.size()) {
    // A closing action goes before a pointer. It has already called nextGuide, and stopGuide then
    // ends the step whatever that call showed.
    if (runClosingAction()) {
      stopGuide();
      return false;
    }
    // A pointer whose target is not there would leave the city locked under a hidden overlay.
    if (showPointer()) return true;
    giveUpShownStep();
    return false;
  }
  const std::string text = MapResumeManager::instance().getContent(texts_[number - 1]);
  if (GameHost::instance().getLanguage() != E_Language_Per) {
    Tools_getModule().createBMFString(text, dialogText_);
  } else {
    dialogText_->setText(text);
    dialogText_->setVisible(true);
  }
  // Has to come before markBattleTarget, because applyLayout hides the markers that
  // markBattleTarget makes visible.
  applyLayout(E_Guide_VisiableType_Dialog);
  markBattleTarget(resolveGuideTargets(Tools_getModule().split2(record_->getString("ObjectPath"), ":").front()));
  placeCharacter(static_cast<int>(record_->getInt("dialogDir")));
  show(true);
  return true;
}

// The action is chosen by the exact step and sub-step, not by a field of the record. Any other
// pair returns false with nothing changed, and showText then tries the pointer.
bool Guide::runClosingAction() {
  GuideManager& manager = GuideManager_getModule();
  const int step = recordStep_, subStep = recordSub_;
  if (step == E_Guide_Step_SecondBattleResume && subStep == E_Guide_Sub_Step_SecondBattleResume_Resume) {
    manager.enterTutorialDungeon(kSecondTutorialDungeon);
  } else if (step == E_Guide_Step_ThirdBattleResume && subStep == E_Guide_Sub_Step_ThirdBattleResume_Resume) {
    manager.enterTutorialDungeon(kThirdTutorialDungeon);
  } else if (step == E_Guide_Step_SetName && subStep == E_Guide_Sub_Step_SetName_Start) {
    SetNamePanel_getModule().show(true);
  } else {
    return false;
  }
  nextGuide(step, subStep);
  return true;
}

// The right-hand variants mirror the left-hand layout: on a panel 960 wide the figure moves from x
// 180 to 780 and the bubble from 400 to 560, each flipped by a scale of -1. The variants ending in
// 2 also show the second icon.
void Guide::placeCharacter(int dialogDir) {
  const bool mirrored = dialogDir == E_Dialog_DirType_Right_1 || dialogDir == E_Dialog_DirType_Right_2;
  const float width = dialogPanel_->getContentSize().width;
  const float side = mirrored ? -1 : 1;
  guideIcon_->setScaleX(side);
  guideIcon_->setPosition(mirrored ? width - 180 : 180, 150);
  dialogBg_->setScaleX(side);
  dialogBg_->setPosition(mirrored ? width - 400 : 400, 290);
  // The layout is a child of the flipped bubble, so flipping it again cancels the mirroring and
  // keeps the text readable.
  dialogLayout_->setScaleX(side);
  guideIcon2_->setVisible(dialogDir == E_Dialog_DirType_Left_2 || dialogDir == E_Dialog_DirType_Right_2);
}

void Guide::markBattleTarget(const std::vector<GuideTarget>& firstEntry) {
  const std::string path = record_->getString("ObjectPath");
  if (!path.starts_with("battle") || firstEntry.empty()) return;
  const WidgetRef& object = firstEntry.front().node;
  WidgetRef parent = object->getParent();
  if (!object || !parent) return;
  NodeActions& actions = NodeActions::instance();
  const int z = object->getLocalZOrder();
  // The two markers become siblings of the battle object, one at its z-order and one just below,
  // so they share its coordinates.
  for (const auto& [marker, markerZ] : {std::pair{guideUp_, z}, std::pair{guideDown_, z - 1}}) {
    parent->addChild(marker);
    marker->setPosition(object->getPositionX(), object->getPositionY());
    marker->setLocalZOrder(markerZ);
    marker->setScale(kMarkerScale);
    marker->setVisible(true);
    // Ends the loop of an earlier call before a new one starts; otherwise two endless scalings
    // would work on the same marker. One round swells twice from 3 to 3.3 and lasts 1.8 seconds.
    actions.stopAllActions(marker);
    using namespace node_action;
    actions.runAction(marker, forever(sequence({delay(0.4f), scaleTo(0.2f, kMarkerScale * kMarkerPulse),
                                                scaleTo(0.2f, kMarkerScale), delay(0.2f),
                                                scaleTo(0.2f, kMarkerScale * kMarkerPulse),
                                                scaleTo(0.2f, kMarkerScale), delay(0.4f)})));
  }
}

void Guide::hideMarkers() {
  guideUp_->setVisible(false);
  guideDown_->setVisible(false);
}

// --- Pointers ---

int Guide::conType() const { return record_ ? static_cast<int>(record_->getInt("conType")) : 0; }

// Returns false for conType 0 and for unknown kinds. Both callers treat false as a sub-step that
// cannot be shown and give the step up.
bool Guide::showPointer() {
  const int kind = conType();
  if (kind != E_Guide_ConType_Click && kind != E_Guide_ConType_ClickForce && kind != E_Guide_ConType_Slide &&
      kind != E_Guide_ConType_SlideForce) {
    return false;
  }
  const bool swallow = kind == E_Guide_ConType_SlideForce || kind == E_Guide_ConType_ClickForce;
  // Registered for each pointer, since the two Force kinds need a swallowing listener and the
  // other two one that lets touches through.
  panelBG_->addTouchListener("GuideTouchOneByOne_onBegan", kZOrder, swallow);
  return kind == E_Guide_ConType_Click || kind == E_Guide_ConType_ClickForce ? showClickPointer() : showSlidePointer();
}

bool Guide::showClickPointer() {
  const std::vector<GuideTarget> targets = resolveGuideTargets(record_->getString("ObjectPath"));
  // A click pointer needs a touch area, because the touch handlers test against it. A "pos" entry
  // has none and so cannot serve as a click target.
  if (targets.empty() || !targets.front().box) {
    show(false);
    return false;
  }
  Point at = panelBG_->convertToNodeSpace(targets.front().screen);
  if (recordStep_ == E_Guide_Step_OpenFreeBox && recordSub_ == E_Guide_Sub_Step_OpenFreeBox_CardBtn) {
    // The card room's first card stands at a fixed place of the design screen.
    const Size visible = PanelsManager::instance().getRunningScene()->getContentSize();
    const float ratio = visible.height > 0 ? visible.width / visible.height : 1.5f;
    // The base point holds for a 3:2 screen, and half of the surplus is added on the longer side.
    // At 1136x640 x grows by (1136 - 960) / 2 = 88 to 638; at 1024x768 y grows by about 42.7.
    at = {550, 475};
    if (ratio > 1.5f) at.x += (visible.width - visible.height * 960 / 640) / 2;
    if (ratio < 1.5f) at.y += (visible.height - visible.width * 640 / 960) / 2;
  }
  // Tests the left and bottom edges only. The overlay is not hidden here: the callers do that by
  // giving the step up.
  if (at.x < 0 || at.y < 0) {
    log("the target of " + recordKey(recordStep_, recordSub_) + " lies off the screen");
    return false;
  }
  // The record's offsets move only the highlight; the touch area stays that of the target.
  highlight_->setPosition(at.x + static_cast<float>(record_->getNumber("offsetX")),
                          at.y + static_cast<float>(record_->getNumber("offsetY")));
  applyLayout(E_Guide_VisiableType_Click);
  show(true);
  return true;
}

bool Guide::showSlidePointer() {
  const std::vector<GuideTarget> targets = resolveGuideTargets(record_->getString("ObjectPath"));
  // Unresolved entries are already dropped, so a path with two entries of which one is gone ends
  // here. Boxes are not needed, which lets "pos" entries serve as end points.
  if (targets.size() < 2) {
    show(false);
    return false;
  }
  const Point from = panelBG_->convertToNodeSpace(targets[0].screen);
  const Point to = panelBG_->convertToNodeSpace(targets[1].screen);
  // The speed is constant, so the time follows the distance: 350 units take 0.5 seconds.
  const float seconds = std::hypot(to.x - from.x, to.y - from.y) / kFingerSpeed;
  NodeActions& actions = NodeActions::instance();
  actions.stopAllActions(finger_);
  finger_->setPosition(from.x, from.y);
  using namespace node_action;
  // The actions run after this method has returned, so the lambdas capture the widget and the
  // start point by value.
  const WidgetRef finger = finger_;
  auto texture = [finger](const char* file) { return call([finger, file] { finger->loadTexture(file); }); };
  // The last call puts the finger back at the start, as forever repeats the moves without
  // resetting the position. A round takes 1.3 seconds plus the slide.
  actions.runAction(finger_, forever(sequence({texture(kRaisedFinger), delay(0.2f), texture(kPressedFinger),
                                               delay(0.2f), moveTo(seconds, to), delay(0.2f),
                                               texture(kPressedFinger), delay(0.5f), texture(kRaisedFinger),
                                               delay(0.2f), call([finger, from] { finger->setPosition(from.x, from.y); })})));
  applyLayout(E_Guide_VisiableType_Slide);
  show(true);
  return true;
}

void Guide::applyLayout(int layout) {
  hideMarkers();
  const bool dialog = layout == E_Guide_VisiableType_Dialog;
  dialogBg_->setVisible(dialog);
  dialogPanel_->setVisible(dialog);
  highlight_->setVisible(layout == E_Guide_VisiableType_Click);
  finger_->setVisible(layout == E_Guide_VisiableType_Slide);
  if (dialog) NodeActions::instance().stopAllActions(finger_);
  // With the background hidden during a bubble, backgroundTouchBegan and rootTouch both return
  // early, and only taps on the bubble count.
  panelBG_->setVisible(!dialog);
}

void Guide::show(bool on) {
  if (!panel_) return;
  panel_->show(on);
  panel_->setLocalZOrder(kZOrder);
  if (!on) hideMarkers();
}

// --- Touches ---

void Guide::touchCallback(const WidgetRef& widget, int eventType) {
  if (eventType != TouchEventType::ended || widget->getName() != "dialogPanel") return;
  if (!isVisible() || !dialogBg_->isVisible()) return;
  const auto step = GuideManager_getModule().getGuideStep();
  // Comes before showText, because the pointer is placed from where the target stands at that
  // moment.
  if (step == E_Guide_Step_Shop || step == E_Guide_Step_Guild) GameHost::instance().setMainPanelPercent(100);
  showText(++textNumber_);
}

std::optional<ScreenBox> Guide::targetBox() const {
  if (!record_) return std::nullopt;
  // Resolved anew for each touch, not stored when the pointer appears, so the area follows a
  // target that has moved and is empty once it has gone.
  const std::vector<GuideTarget> targets = resolveGuideTargets(record_->getString("ObjectPath"));
  if (targets.empty()) return std::nullopt;
  return targets.front().box;
}

// Decides at touch-down whether the overlay keeps the touch. A touch on the target returns false
// and reaches it; one beside it ends the step for Click and is kept for ClickForce. A plain Slide
// ends at the first touch anywhere.
bool Guide::backgroundTouchBegan(float x, float y) {
  if (!isVisible() || !panelBG_->isVisible()) return false;
  // A pointer whose sub-step is no longer current must not hold touches back.
  if (!record_ || !GuideManager_getModule().isCurStepAndCurSubStep(recordStep_, recordSub_)) return false;
  const int kind = conType();
  if (kind == E_Guide_ConType_Slide) {
    stopGuide();
    return false;
  }
  if (kind != E_Guide_ConType_Click && kind != E_Guide_ConType_ClickForce) return false;
  // rootTouch hides the highlight once the target has been tapped, and from then on nothing is
  // kept.
  if (!highlight_->isVisible() || !namesGuideTargets(record_->getString("ObjectPath"))) return false;
  const std::optional<ScreenBox> box = targetBox();
  if (!box) {
    log("the target of " + recordKey(recordStep_, recordSub_) + " is gone");
    stopGuide();
    return false;
  }
  if (box->contains({x, y})) return false;
  if (kind == E_Guide_ConType_Click) {
    stopGuide();
    return false;
  }
  return true;
}

// Watches a touch from start to end without taking it. A tap that begins and ends on the target
// hides the highlight, but the step itself moves on only through nextGuide.
void Guide::rootTouch(int eventType, float x, float y) {
  if (eventType == TouchEventType::began) {
    touchBeganInside_ = false;
    if (!isVisible() || !panelBG_->isVisible()) return;
    const int kind = conType();
    if (kind == E_Guide_ConType_Slide) return stopGuide();
    if ((kind != E_Guide_ConType_Click && kind != E_Guide_ConType_ClickForce) || !highlight_->isVisible()) return;
    const std::optional<ScreenBox> box = targetBox();
    touchBeganInside_ = box && box->contains({x, y});
    following_ = true;
    return;
  }
  if (eventType != TouchEventType::ended && eventType != TouchEventType::canceled) return;
  // exchange clears the flag for a cancelled touch too, so an end counts only after a start that
  // was followed, and just once.
  if (!std::exchange(following_, false) || eventType != TouchEventType::ended) return;
  const int kind = conType();
  if (kind != E_Guide_ConType_Click && kind != E_Guide_ConType_ClickForce) return;
  const std::optional<ScreenBox> box = targetBox();
  const bool endedInside = box && box->contains({x, y});
  if (touchBeganInside_ && endedInside) {
    highlight_->setVisible(false);
  } else if (kind == E_Guide_ConType_Click && !touchBeganInside_ && !endedInside) {
    stopGuide();
  }
}
