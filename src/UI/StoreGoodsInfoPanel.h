#pragma once

#include <utility>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// The goods detail and buying. Until it is built this is a seam that keeps which goods it was
// asked to show: (shop tab, static goods id or 0-based mystery entry).
class StoreGoodsInfoPanel final : public Module {
 public:
  void showGoodsInfo(int shopType, int tag) { shown.emplace_back(shopType, tag); }

  std::vector<std::pair<int, int>> shown;
};

StoreGoodsInfoPanel& StoreGoodsInfoPanel_getModule();
