#pragma once

#include <string>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// A small floating tip with a name and a description, placed by its caller (skill tips of the
// pairing panel). It sits above every other panel.
class ItemInfoPanel final : public Module {
 public:
  static constexpr int kZOrder = 10000;

  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShown() const { return panel_ && panel_->isVisible(); }
  void setName(const std::string& text) { name_->setText(text); }
  void setDesc(const std::string& text) { desc_->setText(text); }
  void showByString(const std::string& name, const std::string& desc);
  // Places the tip at (x, y) of its parent's space. A given parent becomes the tip's parent;
  // without one the tip keeps the parent it has (the screen at first) and only moves.
  void setPosition(float x, float y, const WidgetRef& parent = {});
  const WidgetRef& parent() const { return parent_; }

  void onTouch(const WidgetRef& widget, int eventType);

 private:
  PanelRef panel_;
  WidgetRef background_, name_, desc_, parent_;
};

ItemInfoPanel& ItemInfoPanel_getModule();
