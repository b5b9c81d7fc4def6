#include "src/Logic/CalTimePriceManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/GameHost.h"
#include "src/StaticDB/StaticDBManager.h"
#include "src/Tools.h"

CLIENT_MODULE(CalTimePriceManager, "src/Logic/CalTimePriceManager");

namespace {

struct Slice {
  double key;
  int64_t end, secondsPerCredit;
  bool free;
};

std::optional<double> number(const std::string& text) {
  double value = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A table number cut to a whole number, held within what the walk can add up.
int64_t whole(double value) {
  constexpr double kLimit = 1e15;
  return static_cast<int64_t>(getIntPart(std::clamp(value, -kLimit, kLimit)));
}

void log(const std::string& line) { GameHost::instance().cclog("CalTimePriceManager: " + line); }

// The table's rows in ascending order of their numeric keys; rows with a key that is no number
// (a header line) are left out. A row without a readable time cannot be placed: it is logged and
// left out. A row whose coefficient is no whole number of 1 or more would divide by nothing: it is
// logged and its slice charges nothing.
std::vector<Slice> slices(const StaticDBTable& table) {
  std::vector<Slice> rows;
  for (const auto& [key, row] : table) {
    const std::optional<double> order = number(key);
    if (!order) continue;
    const auto& record = row;  // a lambda cannot capture a structured binding before C++20's fix
    auto field = [&record](const char* name) {
      auto found = record.find(name);
      return found == record.end() ? std::optional<double>{} : number(found->second);
    };
    const std::optional<double> end = field("time"), coefficient = field("coefficient");
    if (!end) {
      log("revive_price row " + key + " has no usable time; left out");
      continue;
    }
    const int64_t secondsPerCredit = coefficient ? whole(*coefficient) : 0;
    if (secondsPerCredit < 1) log("revive_price row " + key + " has no usable coefficient; its slice is free");
    auto isFree = record.find("isFree");
    rows.push_back({*order, whole(*end), secondsPerCredit,
                    isFree != record.end() && isFree->second != "0"});
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Slice& a, const Slice& b) { return a.key < b.key; });
  return rows;
}

int64_t creditsFor(int64_t seconds, int64_t secondsPerCredit) {
  if (seconds <= 0 || secondsPerCredit < 1) return 0;
  return seconds / secondsPerCredit + (seconds % secondsPerCredit != 0 ? 1 : 0);
}

}  // namespace

CalTimePriceManager& CalTimePrice_getModule() {
  return ModuleTable::instance().access<CalTimePriceManager>("src/Logic/CalTimePriceManager");
}

int64_t CalTimePriceManager::CalcReviveTime_Credit(int64_t seconds) const {
  if (seconds <= 0) return 0;
  const StaticDBTable* table = StaticDBManager_getModule().getDBByBableName("revive_price");
  if (!table) return 0;
  int64_t price = 0, previous = 0;
  for (const Slice& slice : slices(*table)) {
    if (slice.end < seconds) {
      if (!slice.free) price += creditsFor(slice.end - previous, slice.secondsPerCredit);
      previous = slice.end;
      continue;
    }
    if (!slice.free) price += creditsFor(seconds - previous, slice.secondsPerCredit);
    break;
  }
  return price;
}
