#pragma once

#include "host/HostRecords.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/SharedRecords.h"

// Someone the server knows as the other player of a battle between players (the opponent of an
// arena or friendship battle, the partner of a co-operative one): his record's name and levels,
// playing `player`'s own current deck and hero, since a server without other clients has no other
// deck to give him.
HostBattlePlayer battlePlayer(const Msg_Player_Base_DB& person, const Msg_Resp_PlayerDataBase& player);
