#pragma once

#include <string>

#include "src/Runtime/ModuleTable.h"

// The player's portrait: one of kIconAllNum numbered images, shown beside his chat lines. The
// server keeps the index among the player's achievement values; index 1 is the portrait of
// system lines, players have 2 to kIconAllNum.
class ChangeIconManager final : public Module {
 public:
  static constexpr int kIconAllNum = 33;
  static constexpr int kFirstPlayerIcon = 2;

  // The index the server keeps; 0 (none) or one of the portraits. Another value is logged and
  // changes nothing.
  void setIconIndex(int index);
  // The index; while none is known a random player portrait is chosen, kept and sent.
  int getIconIndex();
  int getIconAllNum() const { return kIconAllNum; }
  // Tells the server the chosen portrait; its answer is not read.
  void requestSetIcon(int index) const;

  // The image of a portrait.
  static std::string iconImage(int index);

 private:
  int IconIndex = 0;
};

ChangeIconManager& ChangeIconManager_getModule();
