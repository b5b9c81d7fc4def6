#pragma once

#include <array>
#include <optional>
#include <string>

#include "host/Panels.h"
#include "host/constants/Sizes.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/BattleManager/BattleAIHand.h"


// The opponent of a card duel (side 1, seat 0 in every engine call): its hand, hero and mana,
// the script that plays it (the hook globals BattleAI_<n>_*), the card pickers the scripts, the
// combos and the reaction rules share, and the play procedure. It acts only while the engine
// says this client plays the opponent (`isAI`); the battle client calls it only outside replays.
//
// Slots are the deck's 0-based positions, or BATTLE_HERO_INDEX for the hero.
class BattleAIData final : public Module {
 public:
  bool initialise() override;  // binds the hook table of the three scripts

  // The duel's start; other battle kinds leave the state untouched.
  void initialize();
  void update(float dt);
  void secondUpdate(int sec);
  void secondUpdateObjectEvent(int unused, int side, int special, int cardType, int cardId, int hp,
                               int hpPercent, float x, float y, int target, int lifeTime);
  // A confirmed play of a slot (whoever made it): the slot is used, mana drops by cost.
  void setCardUsed(int slot, int cost);
  void addMana(int n);
  void enterAIMode();
  void leave();

  const BattleAICard* getCardInfo(int slot) const;  // none when idle or in no duel
  double getCurMana() const { return mana_; }
  bool isAIMode() const { return aiMode_; }
  int scriptNumber() const { return script_; }
  // The number of a combo group the hand can fill, by weight; −1 when none.
  int getUsedCardGroup() const;

  // Pickers: each walks the unused slots in order. The cycling ones, finding every slot used,
  // cycle the hand (when the set-up cycles cards) and answer −1 this time.
  int getCardUsedCardIdx();
  int getCardUsedCardIdxWithoutAtkBuild();
  int getCardUsedAtkBuildCardIdx() const;
  int isOwnThisCard(int cardType, int cardId) const;
  int getCardLvl(int cardType, int cardId) const;
  bool isOwnMarkTypeCard(int soldierClass) const;
  int getCardIDWithMarkType(int soldierClass, int soldierId) const;
  struct MarkTypeDetail {
    bool held;  // some unused soldier fits
    int slot;   // a random affordable one, or −1
  };
  // `need`: the mana the caller asks for; without it each soldier's own cost.
  MarkTypeDetail getCardWithMarkTypeDetail(int soldierClass, int soldierId,
                                           std::optional<int> need = std::nullopt) const;
  int isOwnAttackSkillCard(int hp) const;

  // The kill test: a spell's damage at a level, and whether it kills a target of hp.
  static int getAttackSkillAtk(int spellId, int level);
  static bool killsTarget(int spellId, int level, int hp);
  // Soldiers that stand like buildings and attacking buildings.
  static bool isAttackCard(int cardType, int cardId);
  // Placement classes: 3 attack cards, 2 other buildings, 1 heroes and other soldiers; the duel's
  // script 1 also keeps its guard buildings with the attack cards.
  static int plainPlacementClass(int cardType, int cardId);
  int placementClass(int cardType, int cardId) const;

  // Plays a slot, at `at` or (without it) at the spell's target or a point of the card's class;
  // every point but a spell's is adjusted by the engine. False: not played.
  bool playCard(int slot, std::optional<Point> at = std::nullopt);

 private:
  struct Hooks {
    std::string reset, update, secondUpdate, secondUpdateObjectEvent, manaUpdateEvent;
  };

  bool acts() const;  // initialised, AI mode, card duel and the engine's isAI
  BattleAICard* slot(int index);
  bool allSlotsUsed() const;
  void cycleHand();
  void manaEvent();
  const Hooks& hooks() const { return hooks_[static_cast<size_t>(script_ - 1)]; }

  static constexpr int kScripts = 3;
  std::array<Hooks, kScripts> hooks_;
  std::array<BattleAICard, MAX_DUNGEON_CARD_NUM> hand_{};
  BattleAICard hero_{};
  double mana_ = 0;
  int counter_ = 0;  // the mana level last announced by a mana event
  int maxMana_ = 0;
  bool initialised_ = false, aiMode_ = false, manaRose_ = false;
  int script_ = 1;
};

BattleAIData& BattleAIData_getModule();
