#pragma once

#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The story dialogue (panel "StoryPanel"): one step at a time, the speaker's portrait sliding in
// from its side, the name, the text and the step's sound and effects. A tap on the dialogue asks
// the story manager for the next step, once the portrait rests and the step's response time is
// over.
class StoryPanel final : public Module {
 public:
  static constexpr int kZOrder = 2998;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kSlideDistance = 500;
  static constexpr float kMinDialogX = 380;

  bool initialise() override;
  void defineGlobals() override;

  // Shows that step of the story; false (and hidden) for bad ids or a missing record.
  bool setStoryDialog(const std::string& storyId, int step);
  void show(bool on);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }

  void touchCallback(const WidgetRef& widget, int eventType);
  void update(float dt) { m_ResponseTime += dt; }

 private:
  PanelRef panel_;
  WidgetRef portrait_, name_, dialogBg_, dialogLayout_, dialogText_, effectBack_, effectFront_;
  bool touchReady_ = true;
  int lastImageId_ = -1, lastDirection_ = -1;
  float m_CanResponseTime = 0;  // seconds before a tap may advance
  float m_ResponseTime = 0;     // seconds since the step was shown
};

StoryPanel& StoryPanel_getModule();
