#pragma once

#include <optional>

#include "src/Runtime/ModuleTable.h"

// The shop. Until it is built this is a seam keeping the page it was last asked to open.
class StoreMainPanel final : public Module {
 public:
  struct Opened {
    int shopType = 0;               // a ShopType
    std::optional<int> itemType;    // an ItemType listed first
    friend bool operator==(const Opened&, const Opened&) = default;
  };
  void openShop(int shopType, std::optional<int> itemType = std::nullopt) { opened_ = Opened{shopType, itemType}; }
  const std::optional<Opened>& opened() const { return opened_; }

 private:
  std::optional<Opened> opened_;
};

StoreMainPanel& StoreMainPanel_getModule();
