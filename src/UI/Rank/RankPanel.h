#pragma once

#include <optional>

#include "src/Runtime/ModuleTable.h"

// The rank screen. Until it is built this is a seam that keeps the last page it was told of.
class RankPanel final : public Module {
 public:
  struct Refresh {
    int objectType, rangeType, page;
    friend bool operator==(const Refresh&, const Refresh&) = default;
  };
  // A page of a list was stored; the screen redraws when it shows that page.
  void callRefresh(int objectType, int rangeType, int page) {
    lastRefresh_ = Refresh{objectType, rangeType, page};
  }
  const std::optional<Refresh>& lastRefresh() const { return lastRefresh_; }
  // Shows the screen's own lists again (true) over whatever guild screen it opened.
  void setRandInfoShow(bool shown) { listsShown = shown; }

  bool listsShown = false;

 private:
  std::optional<Refresh> lastRefresh_;
};

RankPanel& RankPanel_getModule();
