#pragma once

#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// The main task screen: the current step of the main chain with its name, description,
// picture, hint, progress and first reward, and one button that claims the reward when the
// step is done or else takes the player where the step can be done.
class TaskMainPanel final : public Module {
 public:
  // What the button does.
  static constexpr int kFinished = 1;  // claims
  static constexpr int kDoing = 2;     // goes to the task's screen
  // The tag of the task's picture under its holder.
  static constexpr int kPictureTag = 100;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  // Redraws the screen from the current main task; nothing without its description.
  void refreshMainTaskInfo();
  // The current main task's first reward flies to its counter.
  void playCompleteEffect();
  // Host callback on showing: redraws and frees a main claim left without answer.
  void refreshPanel();
  void touchCallback(const WidgetRef& widget, int eventType);

 private:
  void drawPicture(const StaticRecordPtr& task);

  PanelRef panel_;
  WidgetRef name_, description_, picture_, tips_, doing_;
  WidgetRef rewardGroup_, progress_, reward_, button_, buttonLabel_;
  int mode_ = kFinished;
};

TaskMainPanel& TaskMainPanel_getModule();
