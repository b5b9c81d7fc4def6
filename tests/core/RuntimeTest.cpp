#include <gtest/gtest.h>

#include <stdexcept>

#include "src/Runtime/ModuleTable.h"
#include "support/Harness.h"

namespace {

// A module that counts its initialisations and can be told to fail them.
class CountingModule final : public Module {
 public:
  static inline int failuresLeft = 0;
  static inline bool throwOnFailure = false;

  bool initialise() override {
    ++initialisations;
    if (failuresLeft > 0) {
      --failuresLeft;
      if (throwOnFailure) throw std::runtime_error("layout missing");
      return false;
    }
    return true;
  }
  void defineGlobals() override {
    globals().define<int()>("Counting_value", [] {
      return ModuleTable::instance().record<CountingModule>("tests/Counting").value;
    });
  }

  int initialisations = 0;
  int value = 0;
};
CLIENT_MODULE(CountingModule, "tests/Counting");

CountingModule& Counting_getModule() {
  return ModuleTable::instance().access<CountingModule>("tests/Counting");
}

}  // namespace

TEST(GlobalTable, NameReachesItsLatestDefinition) {
  Harness h;
  globals().define<int(int)>("Twice", [](int x) { return 2 * x; });
  EXPECT_EQ(globals().call<int(int)>("Twice", 4), 8);
  globals().define<int(int)>("Twice", [](int x) { return 20 * x; });
  EXPECT_EQ(globals().call<int(int)>("Twice", 4), 80);
}

TEST(GlobalTable, MissingNameOrOtherSignatureIsLoggedAndReturnsDefault) {
  Harness h;
  globals().define<int(int)>("Twice", [](int x) { return 2 * x; });
  EXPECT_EQ(globals().call<int()>("Nowhere"), 0);
  EXPECT_TRUE(h.logged("Nowhere"));
  EXPECT_EQ(globals().call<int(int, int)>("Twice", 1, 2), 0);
  EXPECT_TRUE(h.logged("Twice does not take this call"));
}

TEST(GlobalTable, ExceptionEndsOnlyThatCallbackAndReachesTheTrackback) {
  Harness h;
  std::string traced;
  globals().define<std::string(const std::string&)>("__G__TRACKBACK__", [&](const std::string& m) {
    traced = m;
    return m;
  });
  int after = 0;
  globals().define<void()>("Fails", [] { throw std::runtime_error("bad index"); });
  globals().define<void()>("Works", [&] { ++after; });
  globals().call<void()>("Fails");
  globals().call<void()>("Works");
  EXPECT_EQ(traced, "bad index");
  EXPECT_EQ(after, 1);
}

TEST(ModuleTable, AccessorInitialisesOnceAndRetriesAfterFailure) {
  for (bool throws : {false, true}) {
    Harness h;
    CountingModule::failuresLeft = 1;
    CountingModule::throwOnFailure = throws;
    if (throws) {
      EXPECT_THROW(Counting_getModule(), std::runtime_error);
    } else {
      EXPECT_FALSE(Counting_getModule().initialised);
    }
    EXPECT_TRUE(Counting_getModule().initialised);
    Counting_getModule();
    EXPECT_EQ(Counting_getModule().initialisations, 2) << throws;
  }
}

TEST(ModuleTable, DiscardAndLoadGiveAFreshRecordReachedByEarlierNames) {
  Harness h;
  Counting_getModule().value = 5;
  EXPECT_EQ(globals().call<int()>("Counting_value"), 5);
  ModuleTable& modules = ModuleTable::instance();
  modules.load("tests/Counting");  // loaded already: nothing happens
  EXPECT_EQ(globals().call<int()>("Counting_value"), 5);
  modules.discard("tests/Counting");
  EXPECT_FALSE(modules.isLoaded("tests/Counting"));
  modules.load("tests/Counting");
  EXPECT_EQ(globals().call<int()>("Counting_value"), 0);
  EXPECT_FALSE(modules.record<CountingModule>("tests/Counting").initialised);
  EXPECT_EQ(Counting_getModule().initialisations, 1);
}

namespace {

// One module type registered under two paths: each path keeps a record of its own.
class TwinModule final : public Module {
 public:
  int value = 0;
};
CLIENT_MODULE(TwinModule, "tests/TwinA");
[[maybe_unused]] static const bool TwinModuleB_registered_ =
    ModuleTable::registerFactory("tests/TwinB", [] { return std::make_unique<TwinModule>(); });

}  // namespace

TEST(ModuleTable, AccessorReachesTheRecordOfTheGivenPathAfterEachReload) {
  Harness h;
  ModuleTable& modules = ModuleTable::instance();
  modules.access<TwinModule>("tests/TwinA").value = 1;
  modules.access<TwinModule>(std::string("tests/TwinB")).value = 2;
  EXPECT_EQ(modules.access<TwinModule>("tests/TwinA").value, 1);
  EXPECT_EQ(modules.access<TwinModule>("tests/TwinB").value, 2);
  modules.reload("tests/TwinA");
  EXPECT_EQ(modules.access<TwinModule>("tests/TwinA").value, 0);
  EXPECT_EQ(modules.access<TwinModule>("tests/TwinB").value, 2);
  modules.clear();
  EXPECT_FALSE(modules.isLoaded("tests/TwinB"));
  EXPECT_EQ(modules.access<TwinModule>("tests/TwinB").value, 0);
  EXPECT_THROW(modules.access<TwinModule>("tests/TwinNowhere"), std::runtime_error);
  EXPECT_TRUE(h.logged("no module at tests/TwinNowhere"));
}

TEST(ModuleTable, LoadingAnUnknownPathIsLogged) {
  Harness h;
  ModuleTable::instance().load("src/UI/Nowhere");
  EXPECT_FALSE(ModuleTable::instance().isLoaded("src/UI/Nowhere"));
  EXPECT_TRUE(h.logged("no module at src/UI/Nowhere"));
}

namespace {

// A module whose operation reloads the module it belongs to, as a dialog button that returns to
// login does, and then goes on using its own record.
class SelfReloadingModule final : public Module {
 public:
  void defineGlobals() override {
    globals().define<int()>("SelfReloading_press", [] {
      return ModuleTable::instance().access<SelfReloadingModule>("tests/SelfReloading").press();
    });
  }
  int press() {
    ModuleTable::instance().discard("tests/SelfReloading");
    ModuleTable::instance().load("tests/SelfReloading");
    return ++presses;  // still this record: it must not have been freed
  }
  int presses = 0;
};
CLIENT_MODULE(SelfReloadingModule, "tests/SelfReloading");

}  // namespace

TEST(ModuleTable, ARecordReplacedDuringItsOwnOperationLivesUntilTheHostsCallReturns) {
  Harness h;
  ModuleTable::instance().load("tests/SelfReloading");
  EXPECT_EQ(globals().call<int()>("SelfReloading_press"), 1);
  // The fresh record took the path; the old one is gone now that the call has returned.
  EXPECT_EQ(ModuleTable::instance().record<SelfReloadingModule>("tests/SelfReloading").presses, 0);
}
