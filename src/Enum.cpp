#include "src/Enum.h"

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "src/Runtime/ModuleTable.h"

namespace {

// The enumerations are constants: loading the module again gives the same values.
class EnumModule final : public Module {};
CLIENT_MODULE(EnumModule, "src/Enum");

}  // namespace

int BattledMaxNums() { return MAX_DUNGEON_CARD_NUM; }

int E_AchievementMark_Combat() {
  return globals().value<int>("E_AchievementMark_Combat").value_or(25);
}
