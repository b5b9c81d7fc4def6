#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/Panels.h"
#include "host/StaticDataManager.h"
#include "src/Runtime/ModuleTable.h"

// The one painter of a card or a reward into a widget, and the shared look-ups of card and
// reward pictures, names, unlock texts, hero and talent costs and the player's amounts. It
// keeps no state: everything comes from the static records, the host's player stores and the
// card catalogue.
class CardInfoRefresh final : public Module {
 public:
  // --- Painting ------------------------------------------------------------------------------
  // Paints a card (kind other than 0) or a reward (kind 0 with `itemType`) into the children of
  // `widget` that it has, found by name; missing children are left alone. An item type of
  // soldier, skill, sceneBuilding or hero paints that kind of card. `ownedOnly`: a card the
  // player does not own is painted without cost, name, level and progress. `level` above 0 is
  // shown instead of the player's; `count` above 0 as "+count"; `deckCount` above 0 in
  // `formationNum`.
  void refreshCardInfo(int kind, int id, const WidgetRef& widget, bool ownedOnly = false,
                       int level = 0, long long count = 0, int deckCount = 0,
                       int itemType = 0) const;
  // Writes the card's unlock-condition text and colour into the label.
  void refreshCardUnlockResume(int kind, int id, const WidgetRef& label) const;

  // --- Look-ups ------------------------------------------------------------------------------
  // The icon file of a resource or reward kind; `suffix` as "", "_small" or "_reward"; with
  // "_reward" and an amount, large amounts of some kinds have their own pictures. Props show
  // their item record's icon (gold's without a record).
  std::string getItemIcon(int itemType, int subId, const std::string& suffix = "",
                          std::optional<long long> count = std::nullopt) const;
  // The card's static `Quality`; 1 when the kind or the id is 0 or the card has no record.
  int getCardQuality(int kind, int id) const;
  static std::string getCardQualityIconRes(int kind, int quality);
  static std::string getCardCostBgIconRes(int quality);
  static std::string getCardPropertyIconRes(int kind, int occupation);
  static std::string getCardLvQulityIconRes(int kind, int quality);
  // The quality frame and class icon of the card; "" without a record.
  std::string getCardQualityRes(int kind, int id) const;
  std::string getCardOccupationRes(int kind, int id) const;
  // The text of the card's static `nameId`; "" when the card has no record.
  std::string getCardName(int kind, int id) const;
  // The text and colour of the first entry of an unlock-condition list.
  struct UnlockResume {
    std::string text;
    Color colour{255, 255, 255};
    friend bool operator==(const UnlockResume&, const UnlockResume&) = default;
  };
  UnlockResume getUnlockResume(const std::shared_ptr<const StaticList>& conditions) const;
  // One cost entry {resourceType, subType, nums, reserved}; zeros for none.
  struct NeedRes {
    int resourceType{}, subType{}, nums{}, reserved{};
    friend bool operator==(const NeedRes&, const NeedRes&) = default;
  };
  // The first entry of the hero record's `vecBuyCost` / `vecBuyImmCost`.
  NeedRes getHeroBuyNeedRes(int heroId) const;
  NeedRes getHeroBuyImmNeedRes(int heroId) const;
  // The first entry of the talent record's `vecUnlockCost` / the talent level record's
  // `vecLvlUpCost`.
  NeedRes getTalentUnlockNeedRes(int talentId) const;
  NeedRes getTalentLvlUpNeedRes(int talentId, int level) const;
  // The talent level's `EffectTimeAdd` when above 0, else its `ResultParamAdd` when above 0,
  // else 0 (a percentage).
  double getTalentCurLvlParam(int talentId, int level) const;
  // The percentage the player's learnt talents of the hero add to one battle effect type: the
  // first talent slot of that type at a level above 0; 0 without.
  double getHeroTalentPropertyAdd(int heroId, int effectType) const;
  // The player's amount of a kind from the host's player state (a currency by its sub-type);
  // 0 for kinds the player holds no amount of.
  int getNeedResCanCostNums(int itemType, int subId) const;
  // Diamonds that replace |shortfall| of gold, wood or blackwater; 0 for other kinds.
  int getLeftCostToDiamondNeed(int costType, int subId, int shortfall) const;

 private:
  void paintCard(int kind, int id, const WidgetRef& widget, bool ownedOnly, int level,
                 long long count, int deckCount) const;
  void paintReward(int itemType, int id, const WidgetRef& widget, long long count) const;
};

CardInfoRefresh& CardInfoRefresh_getModule();
