#pragma once

#include <optional>

#include "src/Runtime/ModuleTable.h"

// The shop. Until the shop is built this is a seam: it keeps the page it was opened on.
class StoreMainPanel final : public Module {
 public:
  void openShop(int shopType, std::optional<int> = std::nullopt) { openedOn = shopType; }

  std::optional<int> openedOn;  // a ShopType
};

StoreMainPanel& StoreMainPanel_getModule();
