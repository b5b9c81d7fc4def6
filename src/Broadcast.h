#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The client's own event bus: callbacks per event kind, optionally under a sub-key. The live
// game uses the host's broadcasts; the player mirror and the older building code use this one.
namespace eventType {
inline constexpr int name = 1, level = 2, gold = 3, wood = 4, userId = 5, credit = 6,
                     chargeCredit = 7, freeCredit = 8, cash = 9, exp = 10, farmer = 11,
                     manual = 12, manualRecoverEndTime = 13;
// A base: 1000 for events of all buildings, 1000 + building id for one building.
inline constexpr int buildingEvent = 1000;
}  // namespace eventType

class BroadCast final : public Module {
 public:
  using Arguments = std::vector<std::any>;
  using Callback = std::function<void(const Arguments&)>;

  // Adds the callback to the kind's plain list, or with a sub-key other than 0 to that
  // sub-key's list of the kind.
  void registerBroadCastEvent(int kind, Callback callback, int subKey = 0);
  // Sub-key 0 reaches the plain callbacks of the kind, another sub-key only its own list; both
  // in the order of registration.
  void broadcastEvent(int kind, int subKey = 0, const Arguments& arguments = {});

 private:
  struct Listeners {
    std::vector<Callback> plain;
    std::map<int, std::vector<Callback>> bySubKey;
  };
  std::map<int, Listeners> callbackFuncs_;
};

BroadCast& BroadCast_getModule();
