#pragma once

#include "host/Panels.h"

// The card kind (E_CardType_*) a reward type stands for; E_CardType_None for rewards that are
// no cards.
int cardKindOfReward(int rewardType);

// Draws a reward on a reward card (a button with "iconCard", "labelName" and "labelNum"):
// a card by its name, any other reward by its icon, and the count. The card painter takes
// this over once the card screens are built.
void paintRewardCard(const WidgetRef& card, int rewardType, int id, long long count);
