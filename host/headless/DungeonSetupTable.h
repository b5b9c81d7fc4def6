#pragma once

#include <optional>
#include <string>

#include "host/BTStaticDataManager.h"
#include "host/StaticDataManager.h"

// The static table of dungeon set-ups ("dungeonSetup", one record per dungeon id) and what a
// record gives of the battle fought there. Fields, named as in BattleSetup:
//
//   DungeonType (E_DungeonType_HS or E_DungeonType_TD), OnlineDungeon, WinType, BattleTime,
//   CountDownTime, CDMRSpdScale, HomeIsBurn, IsCanOpenSendRect, AIIntelligence, SendHeartbead;
//   the mana rules by side, entries 0 own, 1 opponent, 2 partner: IsCardCycle[], MaxMana[],
//   InitialMana[], ManaRecoverSpeed[];
//   the computer's sides: CardInfos1{CardType,BaseID,Lvl} with HeroID1 and HeroLvl1 (the
//   opponent, or the lane waves), CardInfos2{CardType,BaseID,Lvl} with HeroID2 and HeroLvl2
//   (the partner of a co-operative battle when no player joins);
//   AIScriptID[]; DefaultCards{CardType,BaseID,Lvl,Camp,GridX,GridY} (Camp the side, 0 or 1);
//   lanes{GridX,GridY,Time[]}, the lanes' entry cells and wave seconds in the order centre, first
//   edge, second edge; SpecialTimeCards{Camp,CardType,CardBaseID,CardLvl,Time,GridX,GridY} (Camp
//   1 own, 2 opponent);
//   opponentNameId (the text naming the computer opponent; 0: the dungeon's name) and
//   opponentLevel.
//
// Side 0's deck and hero are the player's; they are not in the table.
inline constexpr const char* kDungeonSetupTable = "dungeonSetup";

// The set-up of dungeon `dungeonId` from its record, side 0 left empty; none, with the reason in
// `error`, when the record is malformed (a battle kind the engine does not know, a list longer
// than the set-up holds).
std::optional<BattleSetup> readDungeonSetup(const StaticRecord& record, int dungeonId, std::string& error);
