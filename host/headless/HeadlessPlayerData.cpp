/*
 * Brings what the server says about the player into HeadlessPlayer. The login message is decoded
 * field by field into a local copy, which reaches the player only once the whole message has
 * proved long enough. The later reports compare new values with the stored ones and return the
 * broadcast kinds to fire. They build on the state the login load left, since a change is measured
 * against what the player holds at that moment.
 */
#include "host/headless/HeadlessPlayerData.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "host/HostConstants.h"
#include "host/headless/WireBuffer.h"

void fillPlayerFromBaseData(HeadlessPlayer& player, const Message& message) {
  WireBuffer in;
  in.reset();
  // The two leading shorts are read only to move past them; the fields start after them.
  in.readUnsignedShort(message);
  in.readUnsignedShort(message);
  // Skipped bytes go through the same buffer as the fields, so the read position moves on and a
  // message ending inside a skipped stretch still counts as short.
  auto skip = [&](int bytes) { in.readString(message, bytes); };
  // Values wait here until the length is known, so a message cut off halfway cannot leave the
  // player with a mix of old and new values.
  struct Read {
    int64_t serverTime{}, userId{};
    std::string userName;
    int level{}, exp{}, gold{}, wood{}, credit{}, blackWater{}, honorPoints{}, food{}, arenaLevel{};
    int victoryTimes{}, honorPointsMax{}, guildPost{}, dust{}, guildGivingCount{};
    std::map<int, int> currencies;
    uint32_t guide{};
    int loginRun{};
    uint32_t loginRunRewards{};  // bit i: the reward of day index i taken
  } read;
  // From here on the order and widths of the reads are the message layout. Dropping, adding or
  // resizing one shifts every field after it, and the length check notices only when the message
  // runs out.
  read.serverTime = in.readInt64(message);
  read.userId = in.readInt64(message);
  read.userName = in.readString(message, MAX_NAME);
  read.level = in.readUnsignedChar(message);
  read.exp = in.readInt(message);
  skip(1);  // builders
  read.gold = in.readInt(message);
  skip(4);  // gold cap
  read.wood = in.readInt(message);
  skip(4);  // wood cap
  read.credit = in.readInt(message);
  skip(4 + 4 + 4);  // bought and free credit, reserved
  read.loginRun = static_cast<int>(in.readUnsignedInt(message));
  read.loginRunRewards = in.readUnsignedInt(message);
  // Total logins, online reward count and end, probe time, chest and count.
  skip(4 + 1 + 8 + 4 + 2 + 1);
  read.blackWater = in.readInt(message);
  read.honorPoints = static_cast<int>(in.readUnsignedInt(message));
  read.food = in.readInt(message);
  skip(4);  // food cap
  // Decks, current deck and reserved, guild id, name and icon.
  skip(MAX_FORMATION_NUM * (MAX_DUNGEON_CARD_NUM * (1 + 4) + 4 + 4) + 1 + 1 + 8 + MAX_NAME + 4);
  read.guildGivingCount = static_cast<int>(in.readUnsignedInt(message));
  skip(2);  // this week's donations
  // Every slot is read in full, five bytes each, even an empty one, or the fields after the table
  // would be misread. Kind 0 marks an empty slot, and a repeated kind keeps its last amount: (3,
  // 50), (0, 0), (3, 70) leaves just kind 3 at 70.
  for (int i = 0; i < MAX_CURRENCY_TYPE_NUM; ++i) {
    const int kind = in.readUnsignedChar(message);
    const int amount = in.readInt(message);
    if (kind != 0) read.currencies[kind] = amount;
  }
  read.arenaLevel = in.readUnsignedChar(message);
  // Chest times, crowns, task chest, chest slots, clouds.
  skip(8 + 8 + 1 + 1 + MAX_ARENA_TREASURE_NUM * (4 + 2 + 1 + 8) + MAX_CLOUND_NUM * 2);
  read.victoryTimes = in.readInt(message);
  skip(4);  // full victories
  read.honorPointsMax = static_cast<int>(in.readUnsignedInt(message));
  read.guildPost = in.readUnsignedChar(message);
  read.guide = in.readUnsignedInt(message);
  skip(4 + 8 + 8 + MAX_PLATFORM_DEVICE + 4);  // sub-step, cooldown, registration, account, server
  read.dust = in.readInt(message);
  // Daily-task reset, daily donations, month cards, chat cooldowns, vitality, reserved, time
  // online: read only to know the message is whole.
  skip(1 + 2 + 1 + 1 + 8 + 8 + 8 + 8 + 4 + 2 + 4);
  // One check after the last read covers all of them; nothing above has touched the player.
  if (in.isShort()) return;
  // Values the message does not supply here, such as iron, guideSub and the sign-in calendar, keep
  // what they had.
  player.serverTime.set(read.serverTime);
  player.userId = read.userId;
  player.userName = read.userName;
  player.level = read.level;
  player.exp = read.exp;
  player.gold = read.gold;
  player.wood = read.wood;
  player.credit = read.credit;
  player.blackWater = read.blackWater;
  player.honorPoints = read.honorPoints;
  player.food = read.food;
  player.arenaLevel = read.arenaLevel;
  player.victoryTimes = read.victoryTimes;
  player.honorPointsMax = read.honorPointsMax;
  player.guildPost = read.guildPost;
  player.guide = read.guide;
  player.dust = read.dust;
  player.guildGivingCount = read.guildGivingCount;
  // The whole table is replaced, so a kind absent from the message is no longer held.
  player.currencies = std::move(read.currencies);
  player.continuousLoginDays = read.loginRun;
  player.continuousLoginRewardsTaken = read.loginRunRewards;
}

namespace {

// Sets `field` to `value`; when that changes it, the kind is announced.
template <class Field, class Value>
void keep(Field& field, Value value, int kind, std::vector<int>& changed) {
  // The value is converted to the field's type before comparing, so an unsigned total is compared
  // just as it would be stored.
  if (field == static_cast<Field>(value)) return;
  field = static_cast<Field>(value);
  // A kind is listed once however many fields share it: when honorPoints and honorPointsMax both
  // change, EBroadCastType_Honor appears a single time. Kinds stand in the order of their first
  // change.
  if (std::find(changed.begin(), changed.end(), kind) == changed.end()) changed.push_back(kind);
}

}  // namespace

std::vector<int> keepPlayerTotals(HeadlessPlayer& player, const MSG_RESP_UPDATE_PLAYER& totals) {
  std::vector<int> changed;
  keep(player.level, totals.Lvl, EBroadCastType_PlayerLvl, changed);
  keep(player.exp, totals.Exp, EBroadCastType_PlayerExp, changed);
  keep(player.gold, totals.Gold, EBroadCastType_Gold, changed);
  keep(player.wood, totals.Wood, EBroadCastType_Wood, changed);
  keep(player.credit, totals.Credit, EBroadCastType_Credit, changed);
  keep(player.blackWater, totals.Stone, EBroadCastType_Stone, changed);
  keep(player.dust, totals.Dust, EBroadCastType_Dust, changed);
  keep(player.honorPoints, totals.Medal, EBroadCastType_Honor, changed);
  keep(player.honorPointsMax, totals.MedalMax, EBroadCastType_Honor, changed);
  keep(player.arenaLevel, totals.ArenaLvl, EBroadCastType_ArenaLvl, changed);
  // Food and victories have no broadcast of their own.
  player.food = totals.Forage;
  player.victoryTimes = static_cast<int>(totals.VictoryTimes);
  // An empty list means no announced value changed; food or victoryTimes may still have.
  return changed;
}

std::vector<int> keepCurrencies(HeadlessPlayer& player, const MSG_RESP_PLAYER_DATA_CURRENCY& table) {
  std::map<int, int> now;
  for (const HostCurrency& currency : table.CurrencyDB) {
    // Type 0 is an empty slot, as in the login table.
    if (currency.Type != 0) now[currency.Type] = currency.Num;
  }
  std::vector<int> changed;
  // Only the two key currencies are announced; other kinds are updated without a broadcast.
  for (const auto& [kind, broadcast] : {std::pair{E_Currency_Type_Key_Silver, EBroadCastType_KeySilver},
                                        std::pair{E_Currency_Type_Key_Gold, EBroadCastType_KeyGold}}) {
    // A missing kind counts as 0 on both sides, so going from no entry to an amount of 0 announces
    // nothing, while 3 silver keys followed by a table without them does.
    if (player.getCurrencyValue(kind) != (now.contains(kind) ? now.at(kind) : 0)) changed.push_back(broadcast);
  }
  // This has to follow the comparison above, which still reads the old amounts from the player.
  player.currencies = std::move(now);
  return changed;
}

std::vector<int> keepGrantedName(HeadlessPlayer& player, const Message& answer) {
  WireBuffer in;
  in.reset();
  in.readUnsignedShort(answer);
  in.readUnsignedShort(answer);
  const uint8_t result = in.readUnsignedChar(answer);
  const std::string name = in.readString(answer, MAX_NAME);
  std::vector<int> changed;
  // A refused or short answer leaves the name alone. The empty list is also what a granted name
  // equal to the current one gives, so callers cannot tell these cases apart by it.
  if (in.isShort() || result != 0) return changed;
  keep(player.userName, name, EBroadCastType_UserName, changed);
  return changed;
}
