#pragma once

#include <array>
#include <string>

#include "host/constants/Sizes.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/BattleManager/BattleAIData.h"

// The player's partner in a two-player co-operative lane-defence battle (side 0, seat 1 in every
// engine call), played by this client while the engine says so (`isAI`): its hand (the set-up's
// partner deck, which never cycles), hero and mana, and the partner script that plays it (the
// hook globals DoublePveAI_<n>_Reset and _Update). After a takeover the script goes on playing
// with re-rolled mana; once the engine disables the partner's cards it plays nothing more.
//
// Slots are the deck's 0-based positions, or BATTLE_HERO_INDEX for the hero.
class DoublePveData final : public Module {
 public:
  bool initialise() override;  // binds the hook table of the two scripts

  void initialize();  // co-operative lane-defence battles only
  void update(float dt);
  // A confirmed play of a slot: the slot is used, mana drops by cost.
  void setCardUsed(int slot, int cost);
  // A random unused slot the mana pays for, or −1.
  int getCardUsedCardIdx() const;
  const BattleAICard* getCardInfo(int slot) const;  // none when idle or in another battle kind
  double getCurMana() const { return hand_.mana; }
  void addMana(int n);
  void setAllDisabled();
  void enterAIMode();
  void leave();
  bool isAIMode() const { return aiMode_; }
  int scriptNumber() const { return script_; }

  // Plays a slot at the spell's target or a mirrored point of the card's class; false: not
  // played. The hero goes at a mirrored class-1 point and costs nothing.
  bool playCard(int slot);
  bool playHero();

 private:
  struct Hooks {
    std::string reset, update;
  };

  bool acts() const;  // initialised, AI mode, co-operative lane defence and the engine's isAI
  BattleAICard* slot(int index);
  void send(int slot, const BattleAICard& card, Point at, int cost);

  static constexpr int kScripts = 2;
  std::array<Hooks, kScripts> hooks_;
  BattleAIHand hand_;
  bool initialised_ = false, aiMode_ = false, disabled_ = false;
  int script_ = 1;
};

DoublePveData& DoublePveData_getModule();
