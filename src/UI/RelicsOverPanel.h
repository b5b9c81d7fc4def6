#pragma once

#include <optional>

#include "src/NetManager/NetCallbackManager.h"
#include "src/Runtime/ModuleTable.h"

// The relic progress screen. Until it is built this is a seam: it holds the relic shown and the
// reward periods passed as a caller sets them (none at first), and counts the receive requests
// it was asked for; it sends nothing.
class RelicsOverPanel final : public Module {
 public:
  const std::optional<LoginDataStore::Relic>& getRelicInfo() const { return relic; }
  std::optional<int> getRewardMultiple() const { return rewardMultiple; }
  void requestReceive() { ++receiveRequests; }

  std::optional<LoginDataStore::Relic> relic;
  std::optional<int> rewardMultiple;
  int receiveRequests = 0;
};

RelicsOverPanel& RelicsOverPanel_getModule();
