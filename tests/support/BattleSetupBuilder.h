#pragma once

#include <vector>

#include "host/BTStaticDataManager.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessHost.h"

// Builds battle set-ups for tests. The start is an offline card duel in dungeon 1001: both
// sides hold eight soldiers (ids 11 … 18 own, 21 … 28 opponent, level 1), cycle their cards,
// have 10 mana at most, start with 5 and gain a point every 2800 ms, without heroes, clock or
// late-battle mark.
class BattleSetupBuilder {
 public:
  using Card = BattleSetup::Card;

  BattleSetupBuilder() {
    s_.DungeonID = 1001;
    s_.DungeonType = E_DungeonType_HS;
    s_.CDMRSpdScale = 100;
    for (int side = 0; side < BattleSetup::kSides; ++side) {
      const auto i = static_cast<size_t>(side);
      for (int slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
        s_.CardInfos[i].push_back({10 * (side + 1) + slot + 1, E_CardType_Soldier, 1});
      }
      s_.IsCardCycle[i] = 1;
      s_.MaxMana[i] = 10;
      s_.InitialMana[i] = 5;
      s_.ManaRecoverSpeed[i] = 2800;
    }
    s_.SendHeartbead = 1;
  }

  BattleSetupBuilder& dungeon(int id, int type = E_DungeonType_HS) {
    s_.DungeonID = id;
    s_.DungeonType = type;
    return *this;
  }
  BattleSetupBuilder& arena() { return dungeon(PVP_DUNGEON_BASEID); }
  BattleSetupBuilder& coOperative() {
    s_.OnlineDungeon = 1;
    return dungeon(s_.DungeonID, E_DungeonType_TD);
  }
  // Cards of one side's deck in slot order; a BaseID of 0 is an empty slot.
  BattleSetupBuilder& deck(int side, std::vector<Card> cards) {
    s_.CardInfos[static_cast<size_t>(side)] = std::move(cards);
    return *this;
  }
  // A deck of soldiers with these ids (0: empty slot), level 1.
  BattleSetupBuilder& soldiers(int side, const std::vector<int>& ids) {
    std::vector<Card> cards;
    for (int id : ids) cards.push_back({id, id == 0 ? 0 : E_CardType_Soldier, id == 0 ? 0 : 1});
    return deck(side, std::move(cards));
  }
  BattleSetupBuilder& cycle(int side, bool cycles) {
    s_.IsCardCycle[static_cast<size_t>(side)] = cycles ? 1 : 0;
    return *this;
  }
  BattleSetupBuilder& mana(int side, int max, int initial, int recoverMs) {
    const auto i = static_cast<size_t>(side);
    s_.MaxMana[i] = max;
    s_.InitialMana[i] = initial;
    s_.ManaRecoverSpeed[i] = recoverMs;
    return *this;
  }
  BattleSetupBuilder& hero(int side, int id, int level) {
    s_.HeroID[static_cast<size_t>(side)] = id;
    s_.HeroLvl[static_cast<size_t>(side)] = level;
    return *this;
  }
  BattleSetupBuilder& clock(int battleTime, int countDownTime = 0, int manaScalePercent = 100) {
    s_.BattleTime = battleTime;
    s_.CountDownTime = countDownTime;
    s_.CDMRSpdScale = manaScalePercent;
    return *this;
  }
  BattleSetupBuilder& opensBehindTowers(bool opens = true) {
    s_.IsCanOpenSendRect = opens ? 1 : 0;
    return *this;
  }
  // Anything else: the record itself.
  BattleSetup& record() { return s_; }

  BattleSetup build() const { return s_; }
  // Hands the set-up to the host as the battle being loaded.
  void install(HeadlessHost& host) const { host.battleSetups().setup = s_; }

 private:
  BattleSetup s_;
};

// Loads the installed set-up's world and starts the battle, as the loading and the battle
// screen do for an offline battle.
inline void startBattle(HeadlessHost& host) {
  host.battle().finishLoad();
  host.battle().startBattle();
}
