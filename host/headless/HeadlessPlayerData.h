#pragma once

#include "host/Message.h"
#include "host/headless/HeadlessPlayer.h"

// A native host keeps its player store from the game server's player data message; the headless
// program does the same with this (tests set the store themselves). A short message changes
// nothing.
void fillPlayerFromBaseData(HeadlessPlayer& player, const Message& message);
