#pragma once

#include <string>
#include <string_view>

#include "src/Runtime/ModuleTable.h"

// The guild frame: a my-guild and a search tab over one child screen at a time. Until it is
// built this is a seam that keeps what it is told: whether it shows, the tab chosen, the child
// opened and how often the child was shown again.
class GuildBGPanel final : public Module {
 public:
  void show(bool visible) { visible_ = visible; }
  bool isShow() const { return visible_; }
  void setSelBtnTag(int tag) { selBtnTag_ = tag; }
  int getSelBtnTag() const { return selBtnTag_; }
  // Opens the child screen at that module path over the frame; false, and nothing opens, while
  // the frame is hidden.
  bool openChildPanel(std::string_view childPath);
  // Shows the current child again, which reloads it.
  void refreshCurChildPanel() { ++childRefreshes_; }

  const std::string& curChildPanel() const { return curChild_; }
  int childRefreshes() const { return childRefreshes_; }

 private:
  bool visible_ = false;
  int selBtnTag_ = 0;
  std::string curChild_;
  int childRefreshes_ = 0;
};

GuildBGPanel& GuildBGPanel_getModule();
