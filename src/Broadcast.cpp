/*
 * Keeps callbacks in lists by event kind and sub-key, and runs a copy of the matching list with
 * the given arguments.
 */
#include "src/Broadcast.h"

CLIENT_MODULE(BroadCast, "src/Broadcast");

BroadCast& BroadCast_getModule() { return ModuleTable::instance().access<BroadCast>("src/Broadcast"); }

void BroadCast::registerBroadCastEvent(int kind, Callback callback, int subKey) {
  Listeners& listeners = callbackFuncs_[kind];
  if (subKey == 0) {
    listeners.plain.push_back(std::move(callback));
  } else {
    listeners.bySubKey[subKey].push_back(std::move(callback));
  }
}

void BroadCast::broadcastEvent(int kind, int subKey, const Arguments& arguments) {
  auto found = callbackFuncs_.find(kind);
  if (found == callbackFuncs_.end()) return;
  std::vector<Callback> callbacks;  // a callback may register more while it runs
  // A sub-key without a list leaves the copy empty, so nothing runs. Looking it up with find adds
  // no entry to the map.
  if (subKey == 0) {
    callbacks = found->second.plain;
  } else if (auto keyed = found->second.bySubKey.find(subKey); keyed != found->second.bySubKey.end()) {
    callbacks = keyed->second;
  }
  for (const Callback& callback : callbacks) callback(arguments);
}
