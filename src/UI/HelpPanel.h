#pragma once

#include <vector>

#include "src/Runtime/ModuleTable.h"

// The help screen. Until it is built this is a seam that counts how often its topic list was
// set up, and a go-to dispatcher that refuses a target above the player's level and keeps the
// others without opening them.
class HelpPanel final : public Module {
 public:
  void initHelpKeyInfos() { ++topicListSetups; }

  struct Target {
    int kind{}, id{}, subId{}, playerLvl{}, reserve{}, fromHome{};
    friend bool operator==(const Target&, const Target&) = default;
  };
  // A target kind of S_WantToGo; a playerLvl above 1 and above the player's level is refused
  // with the red toast 51109 (false).
  bool wantToGoUI(int kind, int id, int subId, int playerLvl, int reserve, int fromHome);

  int topicListSetups = 0;
  std::vector<Target> targetsOpened;
};

HelpPanel& HelpPanel_getModule();
