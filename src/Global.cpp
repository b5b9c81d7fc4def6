/*
 * Hands out the shared timer slots and resets them all to empty when the module defines its
 * globals.
 */
#include "src/Global.h"

#include "src/Runtime/ModuleTable.h"
#include "src/Runtime/ProcessValues.h"

namespace {

class GlobalModule final : public Module {
 public:
  void defineGlobals() override { timerSlots() = TimerSlots{}; }
};
CLIENT_MODULE(GlobalModule, "src/Global");

}  // namespace

TimerSlots& timerSlots() {
  return processValue<TimerSlots>();
}
