#include "src/StaticDB/StaticDBConfig.h"

#include <map>

#include "src/Runtime/ModuleTable.h"

namespace {

// The layouts are fixed data; the module exists so that the module index loads it by path.
class StaticDBConfig final : public Module {};
CLIENT_MODULE(StaticDBConfig, "src/StaticDB/StaticDBConfig");

const std::map<std::string, StaticDBLayout, std::less<>>& layouts() {
  static const std::map<std::string, StaticDBLayout, std::less<>> all = {
      {"revive_price", {1, {"time", "coefficient", "isFree"}}},
  };
  return all;
}

}  // namespace

const StaticDBLayout* findStaticDBLayout(std::string_view type) {
  auto found = layouts().find(type);
  return found == layouts().end() ? nullptr : &found->second;
}
