#pragma once

#include <vector>

#include "host/HostRecords.h"
#include "host/Message.h"
#include "host/headless/HeadlessPlayer.h"

// A native host keeps its player store from the game server: the player data message at login,
// then what the server reports of a change (the player's totals, the currency table, the name a
// set-name answer grants). Each of the later ones returns the broadcast kinds whose values it
// changed, for the host to fire; a short message changes nothing.

// Takes the player data message (tests that set the store themselves leave it out); the login
// load fires every broadcast after it, so it returns none.
void fillPlayerFromBaseData(HeadlessPlayer& player, const Message& message);
std::vector<int> keepPlayerTotals(HeadlessPlayer& player, const MSG_RESP_UPDATE_PLAYER& totals);
std::vector<int> keepCurrencies(HeadlessPlayer& player, const MSG_RESP_PLAYER_DATA_CURRENCY& table);
// The set-name answer: result 0 grants the name it carries.
std::vector<int> keepGrantedName(HeadlessPlayer& player, const Message& answer);
