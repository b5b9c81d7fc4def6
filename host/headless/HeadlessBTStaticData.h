#pragma once

#include <optional>

#include "host/BTStaticDataManager.h"

// The battle set-up record that tests (or the program) hand to the host.
class HeadlessBTStaticData final : public BTStaticDataManager {
 public:
  const BattleSetup* getPlayerTestData() override { return setup ? &*setup : nullptr; }
  BattleSettings getBattleSettingData() override { return settings; }

  std::optional<BattleSetup> setup;  // none: no battle
  BattleSettings settings{};
};
