#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/HostConstants.h"
#include "src/Loading.h"
#include "src/UI/BattleDataTest.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/BattlePanelTest.h"
#include "support/BattleSetupBuilder.h"
#include "support/Harness.h"

// The player continues from the settlement once it shows, as after every battle before the next.
inline void continueFromSettlement(Harness& h) {
  for (int i = 0; i < 600 && !h.shown("SettlementPanel"); ++i) h.frame(1.0f / 30);
  ASSERT_TRUE(h.tap("SettlementPanel", "panelSettlement.btnConfirm"));
}

enum class BattleKind { Offline, Arena, ArenaReplay, Friendship, CoOperative };

// A fresh client with the battle entry as the map, the arena and the replay list do it, then
// the loading screen. The set-up's dungeon is that of the kind.
struct Loader {
  static constexpr float kFrame = 1.0f / 30;
  static constexpr int64_t kNow = 1'000'000;

  Loader() {
    h.host().player().serverTime = kNow;
    h.host().texts().texts[30235] = "Arena %d";
  }

  void enter(BattleKind kind, BattleSetupBuilder setup = {}) {
    int world = 7, dungeon = 1001;
    switch (kind) {
      case BattleKind::Offline:
        break;
      case BattleKind::Arena:
      case BattleKind::ArenaReplay:
        setup.arena();
        world = 0, dungeon = PVP_DUNGEON_BASEID;
        break;
      case BattleKind::Friendship:
        setup.dungeon(FRIENDSHIP_DUNGEON_BASEID);
        world = 0, dungeon = FRIENDSHIP_DUNGEON_BASEID;
        break;
      case BattleKind::CoOperative:
        setup.coOperative();
        break;
    }
    setup.install(h.host());
    BattleDataTest_setIsReplay(kind == BattleKind::ArenaReplay);
    BattlePanelTest_setEnterDungeonInfo(world, dungeon);
    BattleLoadingPanel_getModule().show(true);
  }
  // Frames until the loader has run its last step (bounded: every host step finishes).
  void load() {
    for (int i = 0; i < 1000 && Loading_getModule().schedulerId; ++i) h.frame(kFrame);
    ASSERT_FALSE(Loading_getModule().schedulerId) << "the loading never ended";
  }
  // Frames through the intro until the battle runs (bounded: the towers' activation ends).
  void handOver() {
    for (int i = 0; i < 1000 && !engine.running(); ++i) h.frame(kFrame);
    ASSERT_TRUE(engine.running()) << "the intro never handed over";
  }
  bool introShown() { return h.shown("BattleBegin"); }
  // The units of the last loader frame, as the loader logs them.
  std::string lastLoadedUnits() {
    std::string last;
    for (const std::string& line : h.logLines()) {
      if (line.starts_with("loaded units ")) last = line;
    }
    return last;
  }

  Harness h;
  HeadlessBattleEngine& engine = h.host().battle();
};
