#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/PlayableBattle.h"
#include "host/HostRecords.h"
#include "host/constants/Enums.h"
#include "host/headless/HostRecordCodec.h"
#include "src/UI/SettlementPanel.h"

namespace {

constexpr int kManaChangeEffect = 53;

// A map battle fought and won as the player fights it, on a normal and on a low-end device:
// the floating mana figure of a play and the settlement's victory effect are decoration, so a
// low-end device neither creates nor plays them, while the play and the result stand.
TEST(LowEndDecoration, ABattleWonOnALowEndDeviceShowsNoDecorativeEffect) {
  for (const int device : {kDeviceMarkTypeNormal, kDeviceMarkTypeLow}) {
    SCOPED_TRACE(device);
    PlayableBattle b;
    b.h.host().platform().deviceMarkType = device;
    b.fromMap(fullMana());
    b.toHand();
    ASSERT_EQ(b.tapCardThenMap(), std::nullopt);
    for (int i = 0; i < 5; ++i) b.h.frame(Loader::kFrame);
    ASSERT_EQ(b.engine.plays().size(), 1u);

    b.engine.endBattle(E_BattleResult_Victory);
    b.h.deliver(_MSG_RESP_PVE_DUNGEON_LEAVE,
                encodeHostResponse(MSG_RESP_PVE_DUNGEON_LEAVE{.Score = 1, .WorldID = BattleEntry::kWorld,
                                                              .DungeonID = BattleEntry::kDungeon}));
    for (int i = 0; i < 300 && !b.h.shown("SettlementPanel"); ++i) b.h.frame(Loader::kFrame);
    ASSERT_TRUE(b.h.shown("SettlementPanel"));
    EXPECT_TRUE(b.h.widget("SettlementPanel", "panelSettlement.NodeVictory")->isVisible());

    const bool decorated = device != kDeviceMarkTypeLow;
    const std::vector<int>& created = b.h.host().effects().created;
    auto made = [&](int id) { return std::find(created.begin(), created.end(), id) != created.end(); };
    EXPECT_EQ(made(kManaChangeEffect), decorated);
    EXPECT_EQ(made(SettlementPanel::kVictoryEffect), decorated);
    EXPECT_EQ(b.h.widget("SettlementPanel", "panelSettlement.panelColorBar")->hasChild("winEffect"), decorated);
  }
}

}  // namespace
