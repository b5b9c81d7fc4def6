#include "host/headless/HeadlessBroadcasts.h"

#include "host/Globals.h"
#include "host/HostConstants.h"

namespace {
constexpr int kBroadcastKinds = EBroadCastType_Count;
}

void HeadlessBroadcasts::broadCastAllEvent() {
  for (int kind = 1; kind <= kBroadcastKinds; ++kind) fire(kind);
}

void HeadlessBroadcasts::fire(int kind, int value) {
  auto found = bindings.find(kind);
  if (found == bindings.end()) return;
  const std::vector<std::string> names = found->second;  // a handler may register more
  // A handler that is also a panel refresh takes no value.
  for (const auto& name : names) {
    if (globals().takes<void()>(name)) {
      globals().call<void()>(name);
    } else {
      globals().call<void(int)>(name, value);
    }
  }
}
