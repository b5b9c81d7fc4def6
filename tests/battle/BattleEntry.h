#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "apps/dev-server/Frames.h"
#include "battle/BattleLoader.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Msg/RankMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/BattleReportPanel.h"
#include "src/UI/DoublePvePanel.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/DungeonOperationPanel.h"
#include "src/UI/Guide/GuideManager.h"
#include "src/UI/SearchPanel.h"

// The ways into a battle the program takes, each driven as the player and the server drive it:
// the world map's attack, a tutorial battle, the arena search, the co-operative lobby, the player's friendship
// challenge and a replay chosen from the report list. Each leaves the battle loading, with the
// given set-up as the one the host holds for the battle entered; `toIntro()` then answers the
// loading-over request of an online battle and runs until the intro shows.
struct BattleEntry : Loader {
  static constexpr int kWorld = 7, kDungeon = 1001;
  static constexpr int kCoOpWorld = 40, kCoOpDungeon = 403;
  static constexpr int64_t kReportId = 77;

  // The island's pop-up attacks; the server lets the player in.
  void fromMap(BattleSetupBuilder setup = {}) {
    h.host().map().createIsland(kWorld, kDungeon, 0, false)->setIslandType(eIslandType_SMALL_PVE);
    DungeonOperationPanel_getModule().requestEnterBattle(kWorld, kDungeon);
    h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{kWorld, kDungeon}));
    held(setup);
  }
  // The tutorial asks for its battle; the server lets the player in.
  void fromTutorial(int dungeon, BattleSetupBuilder setup = {}) {
    GuideManager_getModule().enterTutorialDungeon(dungeon);
    h.deliver(_MSG_RESP_PVE_DUNGEON_ENTER,
              encodeHostResponse(MSG_RESP_PVE_DUNGEON_ENTER{0, static_cast<uint16_t>(dungeon)}));
    held(setup.dungeon(dungeon));
  }
  // The arena search finds an opponent; its exit animation enters the battle.
  void fromArenaSearch(BattleSetupBuilder setup = {}) {
    SearchPanel_getModule().show(true);
    h.deliver(_MSG_RESP_ONLINE_MATCH_PVP, encodeHostResponse(MSG_RESP_ONLINE_MATCH_PVP{0, {PVP_DUNGEON_BASEID}}));
    for (int i = 0; i < 300 && !h.shown("BattleLoadingPanel"); ++i) h.frame(kFrame);
    held(setup.arena());
  }
  // The lobby of a two-player island finds a partner.
  void fromCoOpLobby(BattleSetupBuilder setup = {}) {
    ActiveDungeonDB record;
    record.WorldID = kCoOpWorld;
    record.AtivateTime = kNow - 10;
    record.EndTime = kNow + 5000;
    record.DungeonID = {kCoOpDungeon};
    record.Score = {0};
    DungeonDataManager_getModule().insertActivityDungeonInfo(record);
    h.host().map().createIsland(kCoOpWorld, kCoOpDungeon, 0, false)->setIslandType(eIslandType_Active);
    DoublePvePanel_getModule().showById(kCoOpWorld);
    ASSERT_TRUE(h.tap("DoublePvePanel", "panelDouble.btnBegin"));
    h.deliver(_MSG_RESP_DOUBLE_MATCH_PVP, encodeHostResponse(MSG_RESP_DOUBLE_MATCH_PVP{0}));
    held(setup.coOperative());
  }
  // The player's guild challenge is posted, and the server starts its battle.
  void fromFriendshipChallenge(BattleSetupBuilder setup = {}) {
    FriendshipBattleManager_getModule().requestFriendshipBattleApply(E_FriendshipBattleType_Guild, "", 0);
    h.deliver(replyFrame(Msg_Resp_FriendshipBattleApply{.Ret = 0}));
    h.deliver(_MSG_RESP_FRIENDSHIP_DUNGEON_ENTER, {});
    held(setup.dungeon(FRIENDSHIP_DUNGEON_BASEID));
  }
  // The report list shows one arena battle; the player asks for its replay and confirms.
  void fromReportList(BattleSetupBuilder setup = {}) {
    BattleReportPanel_getModule().show(true);
    BattleReportRecord report;
    report.ID = kReportId;
    report.Time = kNow - 600;
    report.WinFlag = 1;
    report.SrcName = "Me";
    report.DestName = "Foe";
    report.SrcHeroTalentLvl.assign(MAX_HERO_TALENT_NUM, 0);
    report.DestHeroTalentLvl.assign(MAX_HERO_TALENT_NUM, 0);
    h.deliver(replyFrame(Msg_Resp_ReportList{.Len = 1, .CurPage = 0, .SumPage = 0, .Reports = {report}}));
    ASSERT_TRUE(h.tap("BattleReportPanel",
                      "BattleReportBG.BattleReportListView.cell[0].BGImageView.ResultsDataLayout.btnResult"));
    ASSERT_TRUE(h.tap("ConfirmPanel", "confirmButton"));
    held(setup.arena());
  }

  // The loading ends, an online battle's loading-over request is answered, and the intro shows.
  void toIntro() {
    load();
    if (BattleLoadingPanel_getModule().isWaiting()) h.deliver(_MSG_RESP_ONLINE_PVP_LOADING_OVER, {0});
    for (int i = 0; i < 300 && !introShown(); ++i) h.frame(kFrame);
    ASSERT_TRUE(introShown()) << "the intro never showed";
  }
  // Through the intro to the HUD with the opening hand dealt and shown.
  void toHand() {
    toIntro();
    handOver();
    auto dealt = [this] {
      for (int slot = 1; slot <= 4; ++slot) {
        if (BattleDataTest_getModule().getCardIndex(1, slot) == 0 ||
            !h.widget("BattlePanel", "cardsLayout.btnCards" + std::to_string(slot))->isVisible()) {
          return false;
        }
      }
      return true;
    };
    for (int i = 0; i < 300 && !dealt(); ++i) h.frame(kFrame);
    ASSERT_TRUE(dealt()) << "no hand was dealt";
  }

 private:
  // The host builds the set-up of the battle entered when it is given the dungeon; the tests
  // hand it theirs before the loading reads it.
  void held(const BattleSetupBuilder& setup) { setup.install(h.host()); }
};
