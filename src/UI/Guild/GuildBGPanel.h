#pragma once

#include <string>
#include <string_view>

#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

class GuildChildPanel;

// The guild frame: a my-guild and a search tab over one child screen at a time. Each showing
// opens on the my-guild tab; hiding the frame hides its child.
class GuildBGPanel final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  bool isShow() const { return panel_->isVisible(); }
  void close();
  // Selects a tab (GuildMainBtnTag) and opens its child; the selected tab again does nothing.
  void setSelBtnTag(int tag);
  int getSelBtnTag() const { return selBtnTag_; }
  // Opens the child screen at that module path over the frame. Opening the current child
  // again reloads it. False, and nothing opens, while the frame is hidden.
  bool openChildPanel(std::string_view childPath);
  // Shows the current child again, which reloads it.
  void refreshCurChildPanel();
  // The module path of the child shown; "" for none.
  const std::string& curChildPanel() const { return curChild_; }

  // Host hooks.
  void onRefresh();
  void onHidden();
  void onTouch(const WidgetRef& widget, int eventType);

 private:
  void drawTab(const WidgetRef& tab, bool selected) const;

  PanelRef panel_;
  WidgetRef myGuildTab_, searchTab_;
  int selBtnTag_ = 0;  // 0: none yet
  std::string curChild_;
  bool openEffect_ = false;  // the next child opened comes with the frame's opening
};

GuildBGPanel& GuildBGPanel_getModule();

// The guild frame's child at a module path, or nullptr (with a log line) for a path that holds
// no guild child screen.
GuildChildPanel* guildChildPanelAt(const std::string& path);
