#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The FAQ screen (panel "FAQpanel"): the questions of the host's FAQ data in a list, and the
// answer to the one tapped in a popup. While the popup is open it takes every touch that no
// widget of its own takes, and a touch ending outside it closes it. The settings screen opens it.
class FAQpanel final : public Module {
 public:
  // Draws the popup over the question list, so that its touch listener hears first.
  static constexpr int kAnswerZOrder = 1;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool on);
  void close();
  bool isShown() const { return panel_ && panel_->isVisible(); }
  // The list's length, fixed when the screen is built.
  void initFaqInfos();
  // Entry n from 1 in the popup; 0 closes the popup, a missing entry changes nothing.
  void openAnswerPanel(int n);

  void refreshPanel();
  void refreshCell(int index);
  void touchCallback(const WidgetRef& widget, int eventType);
  // The popup's touch listener: claims every touch while the popup shows.
  bool answerTouch(int eventType, Point scene);

 private:
  PanelRef panel_;
  WidgetRef list_, answer_, question_, answerText_;
};

FAQpanel& FAQpanel_getModule();
