#pragma once

#include <array>
#include <vector>

#include "host/HostSingleton.h"
#include "host/constants/Sizes.h"

// The host's record of the battle being loaded or played. Arrays marked [side] are indexed 0 own,
// 1 opponent, 2 co-operative partner. The record comes from the host and is not trusted: a deck
// may hold more slots than a deck has, and any number may be 0 or out of range.
struct BattleSetup {
  static constexpr int kSides = 3;

  struct Card {
    int BaseID{};  // 0: empty slot
    int CardType{};
    int Lvl{};
  };
  struct DefaultCard {
    int CardType{};
    int BaseID{};
    int Lvl{};
  };
  struct SpecialTimeCard {
    int Camp{};      // 1 own, 2 opponent
    int CardType{};  // 0: no drop
    int CardBaseID{};
    int CardLvl{};
    int Time{};  // battle second of the drop
    int GridX{};
    int GridY{};
  };
  using PerSide = std::array<int, kSides>;

  int DungeonID{};      // 301, 302 and 303 are the tutorial battles
  int DungeonType{};    // E_DungeonType_HS or E_DungeonType_TD
  int OnlineDungeon{};  // 1: two-player co-operative battle
  int WinType{};        // 1: the HUD shows the destruction bars
  int BattleTime{};     // seconds of the battle clock; 0: the clock counts up
  int CountDownTime{};  // remaining second of the late-battle mark; 0: none
  int CDMRSpdScale{};   // percent on the mana interval from the late-battle mark on

  std::array<std::vector<Card>, kSides> CardInfos;  // decks by slot, empty slots included
  PerSide IsCardCycle{};                            // 0: a played card leaves the deck
  PerSide MaxMana{};
  PerSide InitialMana{};
  PerSide ManaRecoverSpeed{};  // milliseconds per mana point; [0] also serves the partner
  PerSide HeroID{};            // 0: no hero
  PerSide HeroLvl{};
  std::array<int, MAX_HERO_TALENT_NUM> HeroTalentLvl_0{};

  int HomeIsBurn{};         // 0: the full-mana label shows a fixed text
  int IsCanOpenSendRect{};  // 1: a fallen enemy side tower opens the area behind it

  std::array<DefaultCard, MAX_DEFAULT_SEND_CARDNUM> DefaultCardInfos{};  // BaseID 0: none
  std::array<int, MAX_DEFAULT_SEND_CARDNUM> DefaultCardCamp{};           // side 0 or 1
  std::array<int, MAX_DEFAULT_SEND_CARDNUM> DefaultCardGridX{};
  std::array<int, MAX_DEFAULT_SEND_CARDNUM> DefaultCardGridY{};

  std::array<int, MAX_DUNGEON_AISCRIPT_NUM> AIScriptID{};  // 0: none
  int AIIntelligence{};                                    // 0 to 100
  int SendHeartbead{};                                     // heartbeat limit between AI plays

  std::array<int, MAX_SENDTROOPS_TIME_NUM> EnemyCenterTime{};
  std::array<int, MAX_SENDTROOPS_TIME_NUM> EnemyEdge1Time{};
  std::array<int, MAX_SENDTROOPS_TIME_NUM> EnemyEdge2Time{};
  int EnemyCenterGridX{}, EnemyCenterGridY{};
  int EnemyEdge1GridX{}, EnemyEdge1GridY{};
  int EnemyEdge2GridX{}, EnemyEdge2GridY{};

  std::array<SpecialTimeCard, MAX_DUNGEON_SPECAILTIME_CARDNUM> SpecialTimeCardInfos{};
};

// Settings of every battle.
struct BattleSettings {
  int DisplayShowMode{};  // 0 normal play; 2 the model and sound viewer
  int ScoreLowWarning{};  // percent at or below which a destruction bar blinks
};

class BTStaticDataManager : public HostSingleton<BTStaticDataManager> {
 public:
  virtual ~BTStaticDataManager() = default;
  // The set-up of the battle being loaded or played; none outside a battle. Read it afresh at
  // every use: the host may replace it between two calls into the client.
  virtual const BattleSetup* getPlayerTestData() = 0;
  virtual BattleSettings getBattleSettingData() = 0;
};
