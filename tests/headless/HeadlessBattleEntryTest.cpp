// The battle the client enters is the one the host builds: the dungeon's set-up record, the
// player's deck as the player data and the client's deck requests leave it, and the player the
// server matched for an online battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/Codec.h"
#include "src/Msg/PlayerDataMessages.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/StaticTables.h"
#include "ProjectFolders.h"

namespace {

using Card = BattleSetup::Card;

const std::vector<std::string> kSetupFields = {
    "id", "DungeonType", "OnlineDungeon", "WinType", "BattleTime", "CountDownTime", "CDMRSpdScale", "HomeIsBurn",
    "IsCanOpenSendRect", "IsCardCycle[]", "MaxMana[]", "InitialMana[]", "ManaRecoverSpeed[]",
    "CardInfos1{CardType,BaseID,Lvl}", "HeroID1", "HeroLvl1", "CardInfos2{CardType,BaseID,Lvl}", "HeroID2",
    "HeroLvl2", "AIScriptID[]", "AIIntelligence", "SendHeartbead",
    "DefaultCards{CardType,BaseID,Lvl,Camp,GridX,GridY}", "lanes{GridX,GridY,Time[]}",
    "SpecialTimeCards{Camp,CardType,CardBaseID,CardLvl,Time,GridX,GridY}", "opponentNameId", "opponentLevel"};

// The set-up table of these records, each given by its fields; a field left out is empty.
std::string setupTable(const std::vector<std::map<std::string, std::string>>& records) {
  std::string text;
  for (const std::string& field : kSetupFields) text += (text.empty() ? "" : "\t") + field;
  for (const auto& record : records) {
    text += "\n";
    for (size_t i = 0; i < kSetupFields.size(); ++i) {
      const auto cell = record.find(kSetupFields[i]);
      text += (i == 0 ? "" : "\t") + (cell == record.end() ? std::string() : cell->second);
    }
  }
  return text + "\n";
}

// A duel with units on the field and a computer hero; a co-operative lane defence with waves,
// drops and a computer partner; the arena and friendship battles, whose computer deck plays
// only without a match.
const std::vector<std::map<std::string, std::string>> kSetups = {
    {{"id", "301"}, {"DungeonType", "1"}, {"CDMRSpdScale", "100"}, {"IsCardCycle[]", "1;1;1"},
     {"MaxMana[]", "10;10;10"}, {"InitialMana[]", "10;3;0"}, {"ManaRecoverSpeed[]", "1500;4000;0"},
     {"CardInfos1{CardType,BaseID,Lvl}", "1,1001,1;2,2001,2"}, {"HeroID1", "3"}, {"HeroLvl1", "2"},
     {"AIScriptID[]", "2;3"}, {"AIIntelligence", "20"}, {"SendHeartbead", "3"},
     {"DefaultCards{CardType,BaseID,Lvl,Camp,GridX,GridY}", "1,1001,1,0,16,8;3,3001,2,1,24,24"},
     {"opponentNameId", "700"}, {"opponentLevel", "4"}},
    {{"id", "501"}, {"DungeonType", "2"}, {"OnlineDungeon", "1"}, {"WinType", "1"}, {"BattleTime", "120"},
     {"CountDownTime", "30"}, {"CDMRSpdScale", "50"}, {"IsCardCycle[]", "0;1;1"}, {"MaxMana[]", "10;0;9"},
     {"InitialMana[]", "6;0;5"}, {"ManaRecoverSpeed[]", "2400;0;2600"},
     {"CardInfos1{CardType,BaseID,Lvl}", "1,1003,2;1,1004,3"}, {"CardInfos2{CardType,BaseID,Lvl}", "1,1002,2;3,3002,1"},
     {"HeroID2", "3"}, {"HeroLvl2", "1"}, {"AIScriptID[]", "1"},
     {"lanes{GridX,GridY,Time[]}", "20,30,8:24;8,30,16;32,30,12:28:44"},
     {"SpecialTimeCards{Camp,CardType,CardBaseID,CardLvl,Time,GridX,GridY}", "2,1,1005,2,9,20,26;1,2,2003,1,15,20,6"}},
    {{"id", "9001"}, {"DungeonType", "1"}, {"CardInfos1{CardType,BaseID,Lvl}", "1,1001,3"}},
    {{"id", "9002"}, {"DungeonType", "1"}, {"CardInfos1{CardType,BaseID,Lvl}", "1,1001,3"}},
};

Msg_Resp_PlayerDataBase::Formation deckOf(std::vector<std::pair<uint8_t, uint32_t>> cards, uint32_t hero) {
  Msg_Resp_PlayerDataBase::Formation deck;
  for (size_t slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
    deck.Type.push_back(slot < cards.size() ? cards[slot].first : 0);
    deck.ID.push_back(slot < cards.size() ? cards[slot].second : 0);
  }
  deck.HeroID = hero;
  return deck;
}

class BattleEntry : public testing::Test {
 protected:
  void SetUp() override {
    setTable(h, "dungeonSetup", setupTable(kSetups));
    setTable(h, "dungeon", "id\tnameId\n301\t17301\n501\t17501\n");
    h.host().texts().texts = {{700, "Goblin chief"}, {17501, "Treasure vault"}};
    // The player data: the second deck is current; hero 2 is owned at level 4 with talents.
    Msg_Resp_PlayerDataBase player{.Lvl = 5};
    player.FormationDBs = {deckOf({{1, 1001}}, 0),
                           deckOf({{1, 1002}, {2, 2001}, {0, 0}, {3, 3001}}, 2), deckOf({}, 0)};
    player.FormationIdx = 1;
    h.deliver(login_replies::playerData(player));
    h.deliver(_MSG_RESP_PLAYER_DATA_HERO,
              encodeHostResponse(MSG_RESP_PLAYER_DATA_HERO{.Len = 1, .HeroDB = {{.BaseID = 2, .Lvl = 4}}}));
    h.host().heroes().heroes[2].talentLevels = {1, 0, 3};
  }

  const BattleSetup* enter(int dungeon) {
    h.host().battle().setPveId(dungeon);
    return h.host().battleSetups().getPlayerTestData();
  }

  Harness h;
};

}  // namespace

TEST_F(BattleEntry, TheDungeonsRecordSetsTheBattleAndThePlayersDeckPlaysSideZero) {
  const BattleSetup* s = enter(301);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->DungeonID, 301);
  EXPECT_EQ(s->DungeonType, E_DungeonType_HS);
  EXPECT_EQ(s->HomeIsBurn, 0);
  EXPECT_EQ(s->CDMRSpdScale, 100);
  EXPECT_EQ(s->InitialMana, (BattleSetup::PerSide{10, 3, 0}));
  EXPECT_EQ(s->ManaRecoverSpeed, (BattleSetup::PerSide{1500, 4000, 0}));
  // The player's current deck (an empty slot kept in place) and hero; the card store holds no
  // level for these cards, so they play at level 1.
  const std::vector<std::vector<int>> own = [&] {
    std::vector<std::vector<int>> cards;
    for (const Card& c : s->CardInfos[0]) cards.push_back({c.BaseID, c.CardType, c.Lvl});
    return cards;
  }();
  EXPECT_EQ(own, (std::vector<std::vector<int>>{{1002, 1, 1}, {2001, 2, 1}, {0, 0, 0}, {3001, 3, 1},
                                                {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(s->HeroID[0], 2);
  EXPECT_EQ(s->HeroLvl[0], 4);
  EXPECT_EQ(s->HeroTalentLvl_0[2], 3);
  // The computer's side, its AI and the units on the field from the start.
  EXPECT_EQ(s->CardInfos[1][1].BaseID, 2001);
  EXPECT_EQ(s->CardInfos[1][1].Lvl, 2);
  EXPECT_EQ(s->CardInfos[1][2].BaseID, 0);
  EXPECT_EQ(s->CardInfos[1].size(), size_t(MAX_DUNGEON_CARD_NUM));
  EXPECT_EQ(s->HeroID[1], 3);
  EXPECT_EQ(s->HeroLvl[1], 2);
  EXPECT_EQ(s->AIScriptID, (std::array<int, MAX_DUNGEON_AISCRIPT_NUM>{2, 3, 0}));
  EXPECT_EQ(s->AIIntelligence, 20);
  EXPECT_EQ(s->SendHeartbead, 3);
  EXPECT_EQ(s->DefaultCardInfos[1].CardType, E_CardType_Build);
  EXPECT_EQ(s->DefaultCardInfos[1].BaseID, 3001);
  EXPECT_EQ(s->DefaultCardCamp[1], 1);
  EXPECT_EQ(s->DefaultCardGridX[1], 24);
  EXPECT_EQ(s->DefaultCardGridY[0], 8);
  EXPECT_EQ(s->DefaultCardInfos[2].BaseID, 0);
  // The engine names the computer opponent from the record.
  EXPECT_EQ(h.host().battle().getBattleDestName(), "Goblin chief");
  EXPECT_EQ(h.host().battle().getOpponentLevel(), 4);
}

TEST_F(BattleEntry, LaneDefenceTakesItsWavesDropsAndComputerPartner) {
  const BattleSetup* s = enter(501);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->DungeonType, E_DungeonType_TD);
  EXPECT_EQ(s->OnlineDungeon, 1);
  EXPECT_EQ(s->WinType, 1);
  EXPECT_EQ(s->BattleTime, 120);
  EXPECT_EQ(s->CountDownTime, 30);
  EXPECT_EQ(s->IsCardCycle, (BattleSetup::PerSide{0, 1, 1}));
  EXPECT_EQ(s->MaxMana, (BattleSetup::PerSide{10, 0, 9}));
  EXPECT_EQ(s->EnemyCenterGridX, 20);
  EXPECT_EQ(s->EnemyCenterGridY, 30);
  EXPECT_EQ(s->EnemyEdge1GridX, 8);
  EXPECT_EQ(s->EnemyEdge2GridX, 32);
  EXPECT_EQ(s->EnemyCenterTime[1], 24);
  EXPECT_EQ(s->EnemyCenterTime[2], 0);
  EXPECT_EQ(s->EnemyEdge1Time[0], 16);
  EXPECT_EQ(s->EnemyEdge2Time[2], 44);
  const BattleSetup::SpecialTimeCard& drop = s->SpecialTimeCardInfos[1];
  EXPECT_EQ(std::vector<int>({drop.Camp, drop.CardType, drop.CardBaseID, drop.CardLvl, drop.Time, drop.GridX, drop.GridY}),
            (std::vector<int>{1, 2, 2003, 1, 15, 20, 6}));
  EXPECT_EQ(s->SpecialTimeCardInfos[2].CardType, 0);
  // No player joined: the computer partner of the record plays side 2.
  EXPECT_EQ(s->CardInfos[2][1].BaseID, 3002);
  EXPECT_EQ(s->HeroID[2], 3);
  EXPECT_EQ(h.host().battle().getBattleDestName(), "Treasure vault");  // no name of its own
  EXPECT_TRUE(h.logged("no player was matched for dungeon 501"));
}

TEST_F(BattleEntry, ADungeonWithoutAWholeRecordIsEnteredWithoutASetUp) {
  struct Case {
    std::map<std::string, std::string> record;  // of dungeon 301; none: the table lacks it
    std::string logged;
  };
  std::string nineCards = "1,1001,1";
  for (int i = 1; i < 9; ++i) nineCards += ";1,1001,1";
  const std::vector<Case> cases = {
      {{}, "dungeon 301 has no set-up record"},
      {{{"DungeonType", "3"}}, "DungeonType 3 is no battle kind"},
      {{{"DungeonType", "1"}, {"CardInfos1{CardType,BaseID,Lvl}", nineCards}}, "CardInfos1 holds 9 entries, the set-up 8"},
      {{{"DungeonType", "1"}, {"IsCardCycle[]", "1;1;1;1"}}, "IsCardCycle holds 4 entries, the set-up 3"},
      {{{"DungeonType", "1"}, {"AIScriptID[]", "1;2;3;1"}}, "AIScriptID holds 4 entries, the set-up 3"},
      {{{"DungeonType", "2"}, {"lanes{GridX,GridY,Time[]}", "1,1,1;2,2,2;3,3,3;4,4,4"}},
       "lanes holds 4 entries, the set-up 3"},
      {{{"DungeonType", "2"}, {"lanes{GridX,GridY,Time[]}", "1,1,1:2:3:4:5:6:7:8:9:10:11"}},
       "lane 1 holds 11 wave seconds, the set-up 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    setTable(h, "dungeonSetup", setupTable(kSetups));
    ASSERT_NE(enter(501), nullptr);
    std::vector<std::map<std::string, std::string>> records;
    if (!c.record.empty()) {
      records.push_back(c.record);
      records.back()["id"] = "301";
    }
    setTable(h, "dungeonSetup", setupTable(records));
    EXPECT_EQ(enter(301), nullptr);  // the battle before leaves with its set-up
    EXPECT_TRUE(h.logged(c.logged));
  }
}

TEST_F(BattleEntry, TheDeckTheClientSendsIsTheDeckOfTheNextBattle) {
  // The client saves the first deck with new cards and a hero, then makes it current.
  msg::write_buffer(MSG_REQUEST_SET_FORMATION{
      .FormationIdx = 0, .CardType = {1, 1}, .CardID = {1004, 1005}, .HeroID = 1});
  ASSERT_EQ(enter(301)->CardInfos[0][0].BaseID, 1002);  // the second deck is still current
  msg::write_buffer(Msg_Request_SetCurFormation{.FormationIdx = 0});
  const BattleSetup* s = enter(301);
  EXPECT_EQ(s->CardInfos[0][0].BaseID, 1004);
  EXPECT_EQ(s->CardInfos[0][1].BaseID, 1005);
  EXPECT_EQ(s->CardInfos[0][2].BaseID, 0);
  EXPECT_EQ(s->HeroID[0], 1);
  EXPECT_EQ(s->HeroLvl[0], 1);  // a hero the store does not hold

  // A request for a deck past the last, or one cut short, changes nothing.
  msg::write_buffer(Msg_Request_SetCurFormation{.FormationIdx = MAX_FORMATION_NUM});
  h.net().SendMsg(std::vector<uint8_t>{uint8_t(_MSG_REQUEST_SET_FORMATION), uint8_t(_MSG_REQUEST_SET_FORMATION >> 8), 1, 0, 0, 0, 1},
                  true);
  EXPECT_TRUE(h.logged("a current-deck request of 7 bytes for deck 4 is not kept"));
  EXPECT_TRUE(h.logged("a deck request of 7 bytes"));
  EXPECT_EQ(h.host().decks().currentIndex(), 0);
  EXPECT_EQ(enter(301)->CardInfos[0][0].BaseID, 1004);

  // Player data naming a current deck past the last: the first deck is current.
  Msg_Resp_PlayerDataBase player{.FormationIdx = MAX_FORMATION_NUM};
  player.FormationDBs = {deckOf({{1, 1003}}, 0), deckOf({}, 0), deckOf({}, 0)};
  h.deliver(login_replies::playerData(player));
  EXPECT_TRUE(h.logged("the player data names deck 4 current"));
  EXPECT_EQ(enter(301)->CardInfos[0][0].BaseID, 1003);
}

TEST_F(BattleEntry, AnOnlineBattlePlaysThePlayerTheServerMatchedForIt) {
  FriendshipBattleManager_getModule();  // takes the friendship start raw, as at login
  // The player's guild challenge is open, so the server's friendship start is its battle.
  FriendshipBattleManager_getModule().requestFriendshipBattleApply(E_FriendshipBattleType_Guild, "", 0);
  h.deliver(_MSG_RESP_FRIENDSHIP_BATTLE_APPLY, {0});
  HostBattlePlayer rival{.UserID = 7, .Name = "Rival", .Lvl = 9, .Medal = 1400, .ArenaLvl = 5};
  rival.Cards[0] = {1, 1005, 6};
  rival.Cards[2] = {2, 2002, 0};  // a level of 0 plays at 1
  rival.HeroID = 3;
  rival.HeroLvl = 2;
  HostBattlePlayer robot;  // no cards: nobody the host could play

  struct Case {
    std::string name;
    std::vector<uint8_t> frame;  // what the server sent before the entry; empty: nothing
    int dungeon;
    bool rivalPlays;
    bool enteredAtTheAnswer = false;  // the client enters the battle itself
  };
  auto arena = [](uint8_t ret, const HostBattlePlayer& p) {
    return makeFrame(_MSG_RESP_ONLINE_MATCH_PVP,
                     encodeHostResponse(MSG_RESP_ONLINE_MATCH_PVP{.Ret = ret, .DungeonData = {PVP_DUNGEON_BASEID}, .Opponent = p}));
  };
  const std::vector<Case> cases = {
      {"arena match", arena(0, rival), PVP_DUNGEON_BASEID, true},
      {"friendship start",
       makeFrame(_MSG_RESP_FRIENDSHIP_DUNGEON_ENTER, encodeHostResponse(MSG_RESP_FRIENDSHIP_DUNGEON_ENTER{rival})),
       FRIENDSHIP_DUNGEON_BASEID, true, true},
      {"failed search", arena(1, rival), PVP_DUNGEON_BASEID, false},
      {"a robot", arena(0, robot), PVP_DUNGEON_BASEID, false},
      {"no answer", {}, PVP_DUNGEON_BASEID, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.frame.empty()) h.deliver(c.frame);
    const BattleSetup* s = c.enteredAtTheAnswer ? h.host().battleSetups().getPlayerTestData() : enter(c.dungeon);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DungeonID, c.dungeon);
    EXPECT_EQ(s->CardInfos[0][0].BaseID, 1002);
    EXPECT_EQ(s->CardInfos[1][0].BaseID, c.rivalPlays ? 1005 : 1001);
    EXPECT_EQ(h.host().battle().getBattleDestName(), c.rivalPlays ? "Rival" : "");
    if (!c.rivalPlays) continue;
    EXPECT_EQ(s->CardInfos[1][0].Lvl, 6);
    EXPECT_EQ(s->CardInfos[1][1].BaseID, 0);
    EXPECT_EQ(s->CardInfos[1][2].Lvl, 1);
    EXPECT_EQ(s->HeroID[1], 3);
    EXPECT_EQ(s->HeroLvl[1], 2);
    EXPECT_EQ(h.host().battle().getOpponentLevel(), 9);
    EXPECT_EQ(h.host().battle().getOpponentCup(), 1400);
    EXPECT_EQ(h.host().battle().getOpponentArenaLvl(), 5);
    // The match serves one entry: the next battle has none.
    EXPECT_EQ(enter(c.dungeon)->CardInfos[1][0].BaseID, 1001);
  }

  // The partner of a co-operative battle plays side 2; the computer stays the opponent.
  h.deliver(_MSG_RESP_DOUBLE_MATCH_PVP, encodeHostResponse(MSG_RESP_DOUBLE_MATCH_PVP{.Ret = 0, .Partner = rival}));
  const BattleSetup* s = enter(501);
  EXPECT_EQ(s->CardInfos[2][0].BaseID, 1005);
  EXPECT_EQ(s->HeroID[2], 3);
  EXPECT_EQ(s->CardInfos[1][0].BaseID, 1003);
  EXPECT_EQ(h.host().battle().getBattleDestName(), "Treasure vault");

  // A match is for the battle it was made for: a dungeon entered in between takes it away.
  h.deliver(arena(0, rival));
  enter(301);
  EXPECT_EQ(enter(PVP_DUNGEON_BASEID)->CardInfos[1][0].BaseID, 1001);
}

TEST(BattleEntryShippedData, EveryDungeonAPlayerCanEnterHasAWholeSetUp) {
  HeadlessHost::Options options;
  options.dataDir = CLIENT_DATA_DIR;
  Harness h(options);
  std::vector<int> dungeons = {PVP_DUNGEON_BASEID, FRIENDSHIP_DUNGEON_BASEID};
  for (int i = 0; i < h.host().staticData().getRecordCount("dungeon"); ++i) {
    dungeons.push_back(static_cast<int>(h.host().staticData().getRecordByIndex("dungeon", i)->getInt("id")));
  }
  for (int dungeon : dungeons) {
    SCOPED_TRACE(dungeon);
    h.host().battle().setPveId(dungeon);
    const BattleSetup* s = h.host().battleSetups().getPlayerTestData();
    ASSERT_NE(s, nullptr);
    // Each side the computer plays holds cards of the catalogue, and the lanes of a lane
    // defence hold waves.
    auto known = [&](const Card& card) {
      switch (card.CardType) {
        case E_CardType_Soldier:
          return h.host().staticData().getSoldierInfo(card.BaseID) != nullptr;
        case E_CardType_Skill:
          return h.host().staticData().getSkillInfo(card.BaseID) != nullptr;
        case E_CardType_Build:
          return h.host().staticData().getSceneBuildInfo(card.BaseID) != nullptr;
        default:
          return card.CardType == 0 && card.BaseID == 0;
      }
    };
    for (size_t side = 1; side < BattleSetup::kSides; ++side) {
      for (const Card& card : s->CardInfos[side]) EXPECT_TRUE(known(card)) << "side " << side << " card " << card.BaseID;
    }
    EXPECT_GT(std::count_if(s->CardInfos[1].begin(), s->CardInfos[1].end(), [](const Card& c) { return c.BaseID != 0; }), 0);
    if (s->DungeonType == E_DungeonType_TD) {
      EXPECT_GT(s->EnemyCenterTime[0] + s->EnemyEdge1Time[0] + s->EnemyEdge2Time[0], 0);
    }
  }
  EXPECT_FALSE(h.logged("has no set-up record"));
  EXPECT_FALSE(h.logged("is refused"));
}
