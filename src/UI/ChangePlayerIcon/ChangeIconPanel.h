#pragma once

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The portrait picker: the player portraits, kIconsPerPage a page. A choice only marks the
// portrait; closing the picker keeps and sends it when it differs from the portrait held.
class ChangeIconPanel final : public Module {
 public:
  static constexpr int kIconsPerPage = 15;

  // Builds the picker on its first page.
  bool initialise() override;
  void defineGlobals() override;
  void show(bool visible) { panel_->show(visible); }
  void close() { panel_->close(); }
  bool isShow() const { return panel_->isVisible(); }
  int selection() const { return selection_; }

  // ChangeIconPanel_RefreshPanel: the selection starts at the portrait held.
  void onRefresh();
  // ChangeIconPanel_RefreshByShowFalse.
  void onHidden();
  // Page `page` from 1 of `pageCount` came into view.
  void iconViewPageChange(int page, int pageCount);
  // Paints page cell `cell` (from 0).
  void iconViewRefreshCell(int cell);
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  static int pageCount();

  PanelRef panel_;
  WidgetRef pageView_, pageUp_, pageDown_, pageLabel_;
  int selection_ = 0;  // 0 until the picker is first opened
};

ChangeIconPanel& ChangeIconPanel_getModule();
