/*
 * Answers the chat's questions about guild and cards by passing each to the module that owns the
 * data, with 0 for some missing values.
 */
#include "src/UI/Chat/ChatNeighbours.h"

#include "src/UI/CardInfoRefresh.h"
#include "src/UI/CardManager/CardManager.h"
#include "src/UI/Guild/GuildManager.h"
#include "src/UI/IconManager.h"

int64_t chatGuildSelfId() { return GuildManager_getModule().getGuideSelfID(); }

std::string chatGuildSelfName() { return GuildManager_getModule().getGuildSelfName(); }

uint32_t chatGuildSelfIcon() { return GuildManager_getModule().getGuildSelfIcon().value_or(0); }

std::pair<int, int> chatCardLevelUpNeed(int cardType, int cardId) {
  const auto info = CardManager_getModule().getCardLevelupInfo(cardType, cardId);
  // A card the player does not hold counts as 0 copies, and a missing level record asks for 0, so
  // {0, 0} is a possible result.
  const int held = info.card ? info.card->Num : 0;
  const int need = info.levelRecord ? static_cast<int>(info.levelRecord->getInt("sameCard")) : 0;
  return {held, need};
}

int chatCardQuality(int cardType, int cardId) {
  return CardInfoRefresh_getModule().getCardQuality(cardType, cardId);
}

void chatPaintCard(int cardType, int cardId, const WidgetRef& button) {
  const IconManager& icons = IconManager_getModule();
  // Without a path the widget keeps the texture it had.
  if (auto icon = icons.getCardIconPath(cardType, cardId)) button->getChildByName("iconCard")->loadTexture(*icon);
  if (auto frame = icons.getCardQualityPath(cardType, cardId)) {
    button->getChildByName("frameBtnBG")->loadTexture(*frame);
  }
}
