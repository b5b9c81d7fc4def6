#pragma once

// Message ids, one header per message family. Ranges: login and player data 1000-1999,
// PvE and PvP 2000-2999, chests/shop/payment/month cards/sign-in 3000-3499, tasks/achievements
// 3500-3999, cards/heroes/formations/buildings 4000-4999, guild 5000-5499, friends/chat/notice/
// mail 5500-5999, ranks/look-ups/reports 6000-6499. The skip-tutorial ids and the activity ids
// are the client's own.
#include "host/constants/MsgIdsLogin.h"
#include "host/constants/MsgIdsCard.h"
#include "host/constants/MsgIdsGuild.h"
#include "host/constants/MsgIdsSocial.h"
#include "host/constants/MsgIdsRank.h"
#include "host/constants/MsgIdsPve.h"
#include "host/constants/MsgIdsChestShop.h"
#include "host/constants/MsgIdsTask.h"
