#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "src/Runtime/ModuleTable.h"

// One deck card of a battle, one per slot of the set-up's deck, empty slots included.
struct BattleCardInfo {
  int CardType{};
  int BaseID{};  // 0: empty slot
  int Lvl{};
  int index{};          // deck position, from 1
  int cardIdIndex{};    // BaseID × 100 + CardType; above 0 when the record holds a card
  std::string imgFile;  // icon of the card's static record; "" without one
  int resourceCost{};   // mana cost of the card's static record; 0 without one
};

// The battle client's record of the running battle, for both camps (1 own, 2 opponent): each
// camp's deck, its draw queue, the selected hand slot, the mana, the next card's cool-down, the
// full-mana burn countdown and the hero; and, once for the battle, the crowns won, the replay
// flag and the factor on the mana interval after the late-battle mark.
//
// The draw queue holds deck positions (0 for empty): entries 1 to 4 are the hand slots, entry 5
// the next card, the rest the draw order. Slots are hand slots 1 to 5 or BATTLE_HERO_INDEX.
// Unknown camps answer the defaults of an empty slot.
class BattleDataTest final : public Module {
 public:
  void defineGlobals() override;

  // Builds both camps from the host's set-up.
  void initializeCardInfo();
  // At battle end: every per-camp value returns to its start value.
  void resetData();
  // The camp's deck, card count and queue are emptied.
  void clearAllData(int camp);

  // Queue and hand.
  int getCardIndex(int camp, int slot) const;
  const BattleCardInfo* getCardInfo(int camp, int slot) const;
  // The record at a deck position (cardInfosTable); empty slots have one too.
  const BattleCardInfo* getCardInfoByPosition(int camp, int position) const;
  int getCardDisplayIndex(int camp, int position) const;
  int getCardIdByIndex(int camp, int slot) const;
  int getCardLevelByIndex(int camp, int slot) const;
  int getCardType(int camp, int slot) const;
  int getTotalCardNum(int camp) const;
  int getLeftCardNums(int camp) const;
  int getCycleCardNum(int camp) const;
  void removeCardByIndex(int camp, int slot);
  void removeCardFromPrepareArea(int camp, int slot);
  void setSelectedCardIndex(int camp, int slot);
  int getSelectedCardIndex(int camp) const;
  void initializeCardIndex(int camp) { setSelectedCardIndex(camp, 0); }
  int getHeroCardId(int camp) const;
  int getHeroCardLevel(int camp) const;
  const std::vector<int>& getCardQueue(int camp) const;  // cardOpIndexTable

  // Mana, cool-down and burn countdown.
  double getLeftResource(int camp) const;
  double setLeftResource(int camp, double value);  // clamped to 0 … maximum
  double reduceLeftResource(int camp, double n) {
    return setLeftResource(camp, getLeftResource(camp) - n);
  }
  double addLeftResource(int side, double n) {
    return setLeftResource(side + 1, getLeftResource(side + 1) + n);
  }
  double getLeftResourcePercent(int camp) const;  // 0 for a maximum of 0: an empty bar
  double getResourceMax(int camp) const;
  double getInitialResource(int camp) const;
  // The mana a camp gains in dt seconds: dt × 1000 ÷ (recover interval × late-battle factor),
  // with the interval of the set-up side given (side 0 also serves the partner). An interval or
  // factor of 0 gives none, logged once per battle.
  double getManaGain(int side, double dt);
  double getNextCardCoolingTime(int camp) const;
  double setNextCardCoolingTime(int camp, double seconds);
  void resetNextCardCoolingTime(int camp) { setNextCardCoolingTime(camp, kNextCardCoolDown); }
  void setFireLeftTime(int camp, double seconds);
  double getFireLeftTime(int camp) const;
  void reduceFireLeftTime(int camp, double dt) {
    setFireLeftTime(camp, getFireLeftTime(camp) - dt);
  }

  // Battle-wide.
  void addCrownTowerDestroyedNum();
  int getCrownTowerDestroyedNum() const { return crowns_; }
  void setCDMRSpdScale(double factor) { lateFactor_ = factor; }
  double getCDMRSpdScale() const { return lateFactor_; }
  void setIsReplay(bool replay) { replay_ = replay; }
  bool isReplay() const { return replay_; }
  // The opponent's name shown by the intro and the HUD.
  std::string getBattleDestName() const;

  static constexpr double kNextCardCoolDown = 3;
  static constexpr int kMaxCrowns = 3;

 private:
  struct Camp {
    std::map<int, BattleCardInfo> cards;  // by deck position
    int TotalCardNum = 0;
    std::vector<int> queue;
    int selected = 0;
    double total = 0, left = 0, initial = 0;
    double nextCooling = 0;
    int heroId = 0, heroLevel = 0;
    double fireLeft = 0;
  };

  Camp* camp(int camp);
  const Camp* camp(int camp) const;
  void buildCamp(int side, bool replay, bool keepDeckOrder);

  std::array<Camp, 2> camps_;
  int crowns_ = 0;
  bool replay_ = false;
  double lateFactor_ = 1;
  bool manaGainLogged_ = false;
};

BattleDataTest& BattleDataTest_getModule();
void BattleDataTest_setIsReplay(bool replay);
bool BattleDataTest_IsReplay();
