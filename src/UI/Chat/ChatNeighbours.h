#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/Panels.h"

// What the chat screen and its cells read of the own guild and of the card catalogue, one
// function per need, so that the chat reaches those models through this one place.

// The own guild's id; 0 while the player is in none.
int64_t chatGuildSelfId();
std::string chatGuildSelfName();
uint32_t chatGuildSelfIcon();  // top * 10000 + centre * 100 + bottom

// The copies of the card the player holds and the copies its next level asks for.
std::pair<int, int> chatCardLevelUpNeed(int cardType, int cardId);
// The card's quality (getCardQuality(kind, id, true)).
int chatCardQuality(int cardType, int cardId);
// Paints the card's icon on the button's "iconCard" and its quality frame on "frameBtnBG".
void chatPaintCard(int cardType, int cardId, const WidgetRef& button);
