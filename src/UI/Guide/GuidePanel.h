#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/Guide/GuideSteps.h"
#include "src/UI/Guide/GuideTargets.h"

// Pointer kinds of a sub-step's presentation record; 0 shows no pointer.
inline constexpr int E_Guide_ConType_Click = 1;
inline constexpr int E_Guide_ConType_Slide = 2;
inline constexpr int E_Guide_ConType_SlideForce = 3;
inline constexpr int E_Guide_ConType_ClickForce = 4;

// Side and figure of the guide character.
inline constexpr int E_Dialog_DirType_Left_1 = 1;
inline constexpr int E_Dialog_DirType_Right_1 = 2;
inline constexpr int E_Dialog_DirType_Left_2 = 5;
inline constexpr int E_Dialog_DirType_Right_2 = 6;

// What the overlay shows: the click highlight, the slide finger or the speech bubble.
inline constexpr int E_Guide_VisiableType_Click = 1;
inline constexpr int E_Guide_VisiableType_Slide = 2;
inline constexpr int E_Guide_VisiableType_Dialog = 3;

// The tutorial overlay over every screen: the guide's speech bubble with the sub-step's texts,
// then a pointer at what to touch (a highlight, or a finger sliding between two points), and
// the touch catcher that keeps or lets through touches until the target is touched. Screens
// advance the tutorial only through nextGuide.
class Guide final : public Module {
 public:
  static constexpr int kZOrder = 2998;

  bool initialise() override;  // builds the panel
  void defineGlobals() override;

  // Starts the step that a choice has made current: records it done, locks the city and the
  // map view and shows sub-step 1. A step that cannot show it is given up for this login.
  bool starGuide(int step);
  // When (step, subStep) is the current pair, moves to the next sub-step and shows it (the
  // step ends when that cannot be shown); false for any other pair, changing nothing.
  bool nextGuide(int step, int subStep);
  // Ends the running step: none current, overlay hidden, the city and the map view unlocked.
  void stopGuide();
  // Shows one sub-step from its presentation record.
  bool stepGuideInfo(int step, int subStep);
  // Starts the home step that is due now; false when none is.
  bool reschGuide();

  void show(bool on);
  bool isVisible() const { return panel_ && panel_->isVisible(); }

  // Host callbacks: a tap on the bubble; the background's touch catcher (true takes and
  // swallows the touch); the panel root's watcher, which never swallows.
  void touchCallback(const WidgetRef& widget, int eventType);
  bool backgroundTouchBegan(float x, float y);
  void rootTouch(int eventType, float x, float y);

  // The pairs the screens asked to advance, newest last (read by the screens' tests).
  std::vector<std::pair<int, int>> asked;

 private:
  // The current sub-step cannot show: the step stops, touches are free again, and the step is
  // left out until the next login.
  void giveUpShownStep();
  bool showText(size_t number);
  bool showPointer();
  bool showClickPointer();
  bool showSlidePointer();
  // The record's action after its last text; false when it has none.
  bool runClosingAction();
  void applyLayout(int layout);
  void placeCharacter(int dialogDir);
  void markBattleTarget(const std::vector<GuideTarget>& targets);
  void hideMarkers();
  int conType() const;
  // The first target's touch area; none when it has none.
  std::optional<ScreenBox> targetBox() const;

  PanelRef panel_;
  WidgetRef dialogPanel_, dialogBg_, dialogLayout_, dialogText_, guideIcon_, guideIcon2_;
  WidgetRef finger_, highlight_, panelBG_, guideUp_, guideDown_;
  StaticRecordPtr record_;  // the record being shown
  int recordStep_ = 0, recordSub_ = 0;
  std::vector<int> texts_;
  size_t textNumber_ = 0;
  bool touchBeganInside_ = false;
  bool following_ = false;  // the watcher follows the touch in progress
};

Guide& Guide_getModule();
