#pragma once

#include <array>
#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The shell of the older building dialogs: a title, a picture, a level line, six attribute rows
// with increments, an upgrade cost and price area, a description, four buttons and a list. The
// soldier list (BuildingInstitutePanel) and the resource building dialog (ResourceBuildingPanel)
// draw into it and take over its host callbacks by setting its callback panel name.
class BuildingUpPanel final : public Module {
 public:
  static constexpr int kRows = 6;
  static constexpr int kButtons = 4;

  struct Row {
    WidgetRef layout, name, value, add, icon;
  };
  struct Button {
    WidgetRef button, label;
  };
  // The shell's widgets, looked up once; after the panels are deleted they are empty and harmless.
  struct Widgets {
    WidgetRef title, picture, level, levelAdd;
    std::array<Row, kRows> rows;  // row 1 is rows[0]
    WidgetRef instantPrice, cost, costIcon, upgradeTime;
    WidgetRef descriptionTitle, description;
    std::array<Button, kButtons> buttons;
    WidgetRef list;
  };

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  PanelRef getObject() const { return panel_; }
  const Widgets& widgets() const { return widgets_; }
  // Plays the layout's timeline of that name.
  void switchFuncPanel(const std::string& name) { panel_->playAnimation(name); }

  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
  Widgets widgets_;
};

BuildingUpPanel& BuildingUpPanel_getModule();
