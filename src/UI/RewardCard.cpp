/*
 * Maps reward types to card kinds and fills a reward card's widgets, choosing by that mapping
 * between a card's name and an item's icon.
 */
#include "src/UI/RewardCard.h"

#include <string>

#include "host/HostConstants.h"
#include "src/UI/CardInfoRefresh.h"

int cardKindOfReward(int rewardType) {
  switch (rewardType) {
    case E_RewardType_Soldier: return E_CardType_Soldier;
    case E_RewardType_Hero: return E_CardType_Hero;
    case E_RewardType_Skill: return E_CardType_Skill;
    case E_RewardType_SceneBuild: return E_CardType_Build;
    default: return E_CardType_None;
  }
}

void paintRewardCard(const WidgetRef& card, int rewardType, int id, long long count) {
  const CardInfoRefresh& cards = CardInfoRefresh_getModule();
  const int cardKind = cardKindOfReward(rewardType);
  const WidgetRef icon = card->getChildByName("iconCard");
  if (cardKind == E_CardType_None) {
    // Only this branch sets the picture. The name is emptied too, so a card widget used before
    // does not keep its old name.
    icon->loadTexture(cards.getItemIcon(rewardType, id, "_reward", count));
    card->getChildByName("labelName")->setText("");
  } else {
    card->getChildByName("labelName")->setText(cards.getCardName(cardKind, id));
  }
  card->getChildByName("labelNum")->setText(std::to_string(count));
}
