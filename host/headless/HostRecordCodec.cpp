/*
 * Translates between host records and the bytes of messages, for both ends of the connection. For
 * the client, encodeHostRequest picks a layout by the type held in a std::any, and decoders found
 * by message id turn replies into records, with an empty std::any for a message that is too short
 * or has too high a count. For the server, the encodeHostResponse overloads write reply bodies and
 * the request decoders read requests or give nullopt. Layouts are spelled out separately for
 * reading and writing, so a changed order or width has to be changed on both sides.
 */
#include "host/headless/HostRecordCodec.h"

#include <algorithm>
#include <any>
#include <string>

#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/headless/WireBuffer.h"

namespace {

// The address field of the server detail reply.
constexpr int kUrlLength = 256;

// --- Requests ---

template <class Record, class Fields>
std::optional<std::vector<uint8_t>> encodeAs(const std::any& any, uint16_t id, bool withSequenceId,
                                             Fields fields) {
  // The pointer form of any_cast gives null for another type or an empty std::any instead of
  // throwing, which lets encodeHostRequest try one record type after another.
  const Record* record = std::any_cast<Record>(&any);
  if (record == nullptr) return std::nullopt;
  WireWriter w;
  w.u16(id);
  // This is a plain `if` in a template, so each Record type needs a SeqID member to compile, even
  // where it is not written. With it, a request without fields of its own is six bytes: two of id
  // and four of sequence id.
  if (withSequenceId) w.i32(record->SeqID);
  fields(*record, w);
  return w.take();
}

// These two name the withSequenceId argument: requests to the game server carry the sequence id
// right after the message id, those to the list server go straight on to their fields.
constexpr bool kToGameServer = true;
constexpr bool kToListServer = false;

// --- Responses ---

void readHeader(WireBuffer& in, const Message& m) {
  // Starts at the front and reads the two header shorts only to get past them, so the next read of
  // a decoder is its first body field. Each decoder has to call this before its own reads.
  in.reset();
  in.readUnsignedShort(m);
  in.readUnsignedShort(m);
}

// A stretch of the message that the record does not keep.
void skip(WireBuffer& in, const Message& m, int bytes) {
  // The text is thrown away. This counts on readString moving on by the full number of bytes
  // whatever they hold, as the stretches skipped contain numbers as well as text.
  in.readString(m, bytes);
}

// The last step of a decoder. Single reads are not checked as they happen, so a record filled from
// a message that ran out is dropped here, and the caller gets an empty std::any instead of half a
// record.
template <class Record>
std::any whole(const WireBuffer& in, Record record) {
  if (in.isShort()) return {};
  return record;
}

// The body read is the result byte alone. The hero and skill of the request do not come back with
// it, so code that needs them has to remember what it asked for.
std::any decodeHeroSkillUp(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_HERO_SKILLUP r;
  r.Ret = in.readUnsignedChar(m);
  return whole(in, r);
}

// The five-byte hero shared by the star-up and update replies, written by writeHero. The entries
// of the full hero list begin with the same four fields but go on with talents, skills and times,
// so decodeHeroes reads them by itself.
MSG_HERO_DB readHero(WireBuffer& in, const Message& m) {
  MSG_HERO_DB hero;
  hero.BaseID = in.readUnsignedShort(m);
  hero.Lvl = in.readUnsignedChar(m);
  hero.Advance = in.readUnsignedChar(m);
  hero.Star = in.readUnsignedChar(m);
  return hero;
}

// The type and id of the purchase are not part of this reply, just its result.
std::any decodeHeroShopBuy(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_HEROSHOP_BUY r;
  r.Ret = in.readUnsignedChar(m);
  return whole(in, r);
}

std::any decodeObtainOnlineReward(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_OBTAIN_ONLINE_REWARD r;
  r.Ret = in.readUnsignedChar(m);
  return whole(in, r);
}

// One byte of result, five of hero and eight of end time make a body of 14 bytes. The hero is read
// whatever Ret says, so a refusal has to carry those bytes too.
std::any decodeHeroStarUp(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_HERO_STARUP r;
  r.Ret = in.readUnsignedChar(m);
  r.HeroDB = readHero(in, m);
  r.StarUpEndTime = in.readInt64(m);
  return whole(in, r);
}

// Type comes before the hero and is passed on as it is; what it means for the hero is left to the
// receiver.
std::any decodeUpdateHero(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_UPDATE_HERO r;
  r.Type = in.readUnsignedChar(m);
  r.HeroDB = readHero(in, m);
  return whole(in, r);
}

// Num is 32 bits wide, as in the item list read by decodeItems, though the item id in front of it
// has 16.
std::any decodeUpdateItem(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_UPDATE_ITEM r;
  r.BaseID = in.readUnsignedShort(m);
  r.Num = in.readUnsignedInt(m);
  return whole(in, r);
}

std::any decodePlayerDataFlag(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_FLAG r;
  r.Flag = in.readUnsignedChar(m);
  return whole(in, r);
}

// The player data message, in the game server's layout; the record keeps the player and guild
// ids, the builders, the guild's name and icon, the decks and the unlocked clouds, and is given only for a
// whole message.
std::any decodePlayerDataBase(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_BASE r;
  // Read only to move on by eight bytes; the user id follows it.
  in.readInt64(m);  // server time
  r.UserID = in.readInt64(m);
  // Fields are found by position alone, so a wrong sum in one skip would shift each field read
  // after it. This one steps over MAX_NAME + 5 bytes.
  skip(in, m, MAX_NAME + 1 + 4);  // name, level, experience
  // The skip after this byte comes to 76: 32 for the resources, 12 for the counters, then 1 + 8
  // for the online reward, 4 + 2 + 1 for probe and chest, and 16 for the last four values.
  r.Farmer = in.readUnsignedChar(m);
  // Eight int32 (resources and credits), three login counters, online reward count and end,
  // probe time, chest and count, stone, medals, food and its cap.
  skip(in, m, 8 * 4 + 3 * 4 + 1 + 8 + 4 + 2 + 1 + 4 + 4 + 4 + 4);
  // The game server's decks carry an item id where the host's record has a defence tower; the
  // tower fields stay 0.
  for (auto& deck : r.FormationDBs) {
    // All types of a deck come first, then all its ids, not type and id in pairs. The loops take
    // their counts from the record's own arrays, as the message carries none.
    for (auto& kind : deck.Type) kind = in.readUnsignedChar(m);
    for (auto& id : deck.ID) id = in.readUnsignedInt(m);
    deck.HeroID = in.readUnsignedInt(m);
    // Dropped, but it has to be read: without it the next deck would start four bytes too early.
    in.readUnsignedInt(m);  // item id
  }
  r.FormationIdx = in.readUnsignedChar(m);
  skip(in, m, 1);  // reserved
  r.GuildID = in.readInt64(m);
  r.GuildName = in.readString(m, MAX_NAME);
  // The skip after this takes 25 bytes of single values, 5 for each currency and 15 for each chest
  // slot, so both MAX_ constants have to agree with the sender's.
  r.GuildIcon = in.readUnsignedInt(m);
  // Donations in all and this week; currencies; arena level; free and crown chest times;
  // crowns; task chest; chest slots.
  skip(in, m,
       4 + 2 + MAX_CURRENCY_TYPE_NUM * (1 + 4) + 1 + 8 + 8 + 1 + 1 +
           MAX_ARENA_TREASURE_NUM * (4 + 2 + 1 + 8));
  // A fixed number of slots, without a count in front. The skip that follows is 37 bytes long.
  for (auto& cloud : r.UnlockCloud) cloud = in.readUnsignedShort(m);
  // Victories, full victories, medal maximum, guild post, tutorial mask and sub-step, chat
  // cooldown, registration.
  skip(in, m, 4 + 4 + 4 + 1 + 4 + 4 + 8 + 8);
  // Platform account, server, dust, daily-task reset, daily donations, month cards (forever,
  // type, end, claim), guild and private chat cooldowns, vitality mask, reserved, time online.
  skip(in, m, MAX_PLATFORM_DEVICE + 4 + 4 + 1 + 2 + 1 + 1 + 8 + 8 + 8 + 8 + 4 + 2 + 4);
  // The final skip moves past the last kept field, so a message cut off in its tail counts as
  // short and gives no record, even though the kept fields were all there.
  return whole(in, r);
}

std::any decodePlayerDataCurrency(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_CURRENCY r;
  // No count is sent: the message holds as many five-byte pairs of type and amount as the record
  // has slots, and with fewer it is short.
  for (HostCurrency& currency : r.CurrencyDB) {
    currency.Type = in.readUnsignedChar(m);
    currency.Num = in.readInt(m);
  }
  return whole(in, r);
}

std::any decodeUpdatePlayer(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  // The fields add up to 42 bytes: seven signed amounts make 28, the three unsigned ones 12, and
  // the two levels one byte each. The matching encoder writes them in this same order.
  MSG_RESP_UPDATE_PLAYER r;
  r.Lvl = in.readUnsignedChar(m);
  r.Exp = in.readInt(m);
  r.Gold = in.readInt(m);
  r.Wood = in.readInt(m);
  r.Credit = in.readInt(m);
  r.Stone = in.readInt(m);
  r.Dust = in.readInt(m);
  r.Forage = in.readInt(m);
  r.Medal = in.readUnsignedInt(m);
  r.MedalMax = in.readUnsignedInt(m);
  r.ArenaLvl = in.readUnsignedChar(m);
  r.VictoryTimes = in.readUnsignedInt(m);
  return whole(in, r);
}

// End, Len, then exactly Len servers.
std::any decodeServerInfoAll(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_LIST_SERVERINFO_ALL r;
  // End is handed to the receiver unread; this decoder does not join several messages into one
  // list.
  r.End = in.readUnsignedChar(m);
  r.Len = in.readUnsignedChar(m);
  // Len is one byte, so at most 255 rounds. The isShort test ends the loop early when the message
  // holds fewer servers than it claims, and whole() then refuses the record.
  for (int i = 0; i < r.Len && !in.isShort(); ++i) {
    MSG_RESP_LIST_SERVERINFO_ALL::Entry e;
    e.ID = in.readUnsignedShort(m);
    e.Name = in.readString(m, MAX_NAME);
    e.State = in.readUnsignedChar(m);
    r.BaseInfo.push_back(std::move(e));
  }
  return whole(in, std::move(r));
}

std::any decodeServerInfoDetail(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_LIST_SERVERINFO_DETAIL r;
  // The address takes a fixed field of kUrlLength bytes, the width the encoder of this reply
  // writes.
  r.Url = in.readString(m, kUrlLength);
  return whole(in, std::move(r));
}

// The player data records below are in this host's own layout: the fields in record order, a
// count, then exactly that many entries. A count above the record's capacity is malformed.

template <class Entry, class ReadEntry>
bool readCounted(WireBuffer& in, int count, int capacity, std::vector<Entry>& list,
                 ReadEntry readEntry) {
  // Checked before an entry is read, so a refused count leaves the list untouched. A count equal
  // to the capacity is accepted.
  if (count > capacity) return false;
  // Stops after the entry that ran out of bytes, which is still added. A result of true therefore
  // says only that the count was acceptable; the caller has to finish with whole() to learn
  // whether the entries were complete.
  for (int i = 0; i < count && !in.isShort(); ++i) list.push_back(readEntry());
  return true;
}

// Eleven bytes: 1 for the type, 2 for the id and 4 each for the number and the reserved value.
// Relics and the reward replies share it, and writeReward is its counterpart.
HostRewardRecord readReward(WireBuffer& in, const Message& m) {
  HostRewardRecord r;
  r.Type = in.readUnsignedChar(m);
  r.BaseID = in.readUnsignedShort(m);
  r.Num = in.readUnsignedInt(m);
  r.Reserved = in.readUnsignedInt(m);
  return r;
}

// Five signed 32-bit amounts, 20 bytes, used by the random and the PvP dungeons. The order
// matters, since nothing in the bytes tells one resource from another.
HostDungeonResources readResources(WireBuffer& in, const Message& m) {
  HostDungeonResources r;
  r.Gold = in.readInt(m);
  r.Wood = in.readInt(m);
  r.Stone = in.readInt(m);
  r.Iron = in.readInt(m);
  r.Powder = in.readInt(m);
  return r;
}

// One entry takes MAX_NAME + 41 bytes, 20 of them resources. Both the dungeon list and the reply
// to creating a dungeon use it, so a change here changes both messages.
MSG_RESP_PLAYER_DATA_PVP_DUNGEON::Dungeon readPvpDungeon(WireBuffer& in, const Message& m) {
  MSG_RESP_PLAYER_DATA_PVP_DUNGEON::Dungeon e;
  e.DestUserID = in.readInt64(m);
  e.DestLvl = in.readUnsignedChar(m);
  e.DestName = in.readString(m, MAX_NAME);
  e.CreateTime = in.readInt64(m);
  e.WorldID = in.readUnsignedShort(m);
  e.DungeonID = in.readUnsignedShort(m);
  e.ResDB = readResources(in, m);
  return e;
}

std::any decodeOnlineRewardInfo(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_ONLINE_REWARD_INFO r;
  r.Ret = in.readUnsignedChar(m);
  r.NextNeedTime = in.readUnsignedInt(m);
  r.Len = in.readUnsignedChar(m);
  // The lambda reads from the same buffer as the lines above, so the entries follow straight on
  // from the count. Two rewards make a body of 1 + 4 + 1 + 22 = 28 bytes.
  if (!readCounted(in, r.Len, MAX_ONLINE_REWARD_NUM, r.Reward, [&] { return readReward(in, m); }))
    return {};
  return whole(in, std::move(r));
}

std::any decodePveDungeonLeave(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PVE_DUNGEON_LEAVE r;
  // The own score is a signed 32-bit value, while the enemy's score in this reply is an unsigned
  // short. The leave requests of online battles send both as 32 bits.
  r.Score = in.readInt(m);
  r.WorldID = in.readUnsignedShort(m);
  r.DungeonID = in.readUnsignedShort(m);
  r.EnemySocre = in.readUnsignedShort(m);
  r.ObtainExp = in.readUnsignedInt(m);
  r.Len = in.readUnsignedChar(m);
  // Fifteen bytes come before the rewards, the count included; each reward adds eleven.
  if (!readCounted(in, r.Len, MAX_DUNGEON_REWARD_NUM, r.RewardInfo,
                   [&] { return readReward(in, m); }))
    return {};
  return whole(in, std::move(r));
}

std::any decodeDetectionBattleStart(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_DETECTION_BATTLE_START r;
  r.Ret = in.readUnsignedChar(m);
  return whole(in, r);
}

// Used for a list entry and for the single relic of a probe reply. An entry is 24 bytes of ids and
// times, then 11 for each fixed reward and 11 for the random one.
MSG_RESP_PLAYER_DATA_RELIC::Relic readRelic(WireBuffer& in, const Message& m) {
  MSG_RESP_PLAYER_DATA_RELIC::Relic e;
  e.WorldID = in.readUnsignedShort(m);
  e.BaseID = in.readUnsignedShort(m);
  e.IdleTime = in.readInt(m);
  e.OpeTime = in.readInt64(m);
  e.ProbeEndTime = in.readInt64(m);
  // The reward slots have no count, so unused ones are on the wire as well and have to be read to
  // reach RadomReward.
  for (auto& reward : e.Reward) reward = readReward(in, m);
  e.RadomReward = readReward(in, m);
  return e;
}

std::any decodeRelics(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_RELIC r;
  r.Len = in.readUnsignedChar(m);
  if (!readCounted(in, r.Len, MAX_RELIC_NUM, r.RelicDB, [&] { return readRelic(in, m); })) return {};
  return whole(in, std::move(r));
}

// The relic comes complete with its rewards after the result byte, whatever the result is.
std::any decodeRelicProbe(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_RELIC_PROBE r;
  r.Ret = in.readUnsignedChar(m);
  r.RelicDB = readRelic(in, m);
  return whole(in, r);
}

// Both times are sent again, 17 bytes with the result, but no world id: the reply does not tell
// which relic it concerns.
std::any decodeRelicSpeedUp(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_RELIC_PROBE_SPEEDUP r;
  r.Ret = in.readUnsignedChar(m);
  r.OpeTime = in.readInt64(m);
  r.ProbeEndTime = in.readInt64(m);
  return whole(in, r);
}

// Unlike the speed-up reply, this one has no OpeTime, so a receiver cannot take that value from
// it.
std::any decodeRelicCancel(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_RELIC_PROBE_CANCEL r;
  r.Ret = in.readUnsignedChar(m);
  r.ProbeEndTime = in.readInt64(m);
  return whole(in, r);
}

// Here the world id is sent, so the relic can be found from the reply alone.
std::any decodeRelicObtainReward(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_RELIC_OBTAIN_REWARD r;
  r.Ret = in.readUnsignedChar(m);
  r.WorldID = in.readUnsignedShort(m);
  r.OpeTime = in.readInt64(m);
  return whole(in, r);
}

std::any decodeWeekFreeHeroes(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_WEEKFREEHERO r;
  r.Len = in.readUnsignedChar(m);
  auto week = [&] {
    MSG_RESP_PLAYER_DATA_WEEKFREEHERO::Week e;
    e.StartTime = in.readInt64(m);
    e.EndTime = in.readInt64(m);
    // Each week has a fixed number of hero slots at two bytes each, after 16 bytes of start and
    // end time.
    for (auto& hero : e.BaseID) hero = in.readUnsignedShort(m);
    return e;
  };
  if (!readCounted(in, r.Len, MAX_WEEK_FREE_HERO_DB_NUM, r.WeekFreeHeroDB, week)) return {};
  return whole(in, std::move(r));
}

std::any decodeItems(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_ITEM r;
  r.Len = in.readUnsignedChar(m);
  // An item is six bytes, so three items make a body of 19 bytes with the count.
  auto item = [&] {
    MSG_RESP_PLAYER_DATA_ITEM::Item e;
    e.BaseID = in.readUnsignedShort(m);
    e.Num = in.readUnsignedInt(m);
    return e;
  };
  if (!readCounted(in, r.Len, MAX_ITEM_NUM, r.ItemDB, item)) return {};
  return whole(in, std::move(r));
}

std::any decodeBuildings(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_BUILD r;
  r.Len = in.readUnsignedChar(m);
  // A building is 27 bytes: 4 + 2 + 1 + 8 + 8 + 4. decodeBuildActive reads the same fields inline
  // and writeBuilding writes them, so the three change together.
  auto building = [&] {
    MSG_RESP_PLAYER_DATA_BUILD::Building e;
    e.ID = in.readUnsignedInt(m);
    e.BaseID = in.readUnsignedShort(m);
    e.Lvl = in.readUnsignedChar(m);
    e.UpgradeEndTime = in.readInt64(m);
    e.OpTime = in.readInt64(m);
    e.Value = in.readUnsignedInt(m);
    return e;
  };
  if (!readCounted(in, r.Len, MAX_BUILD_NUM, r.BuildDB, building)) return {};
  return whole(in, std::move(r));
}

std::any decodeSoldiers(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_SOLDIER r;
  // The soldier being upgraded stands before the count here, whereas the hero list has its upgrade
  // fields after the entries. Four soldiers give 11 + 4 * 3 = 23 bytes.
  r.Soldier_Upgrade_BaseID = in.readUnsignedShort(m);
  r.Soldier_Upgrade_EndTime = in.readInt64(m);
  r.Len = in.readUnsignedChar(m);
  auto soldier = [&] {
    MSG_RESP_PLAYER_DATA_SOLDIER::Soldier e;
    e.BaseID = in.readUnsignedShort(m);
    e.Lvl = in.readUnsignedChar(m);
    return e;
  };
  if (!readCounted(in, r.Len, MAX_SOLDIER_NUM, r.SoldierDB, soldier)) return {};
  return whole(in, std::move(r));
}

std::any decodeHeroes(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_HERO r;
  r.Len = in.readUnsignedChar(m);
  // An entry takes 23 bytes and one more for each talent slot; the talents stand in the middle, so
  // their number decides where ReviveTime begins.
  auto hero = [&] {
    MSG_RESP_PLAYER_DATA_HERO::Hero e;
    e.BaseID = in.readUnsignedShort(m);
    e.Lvl = in.readUnsignedChar(m);
    e.Advance = in.readUnsignedChar(m);
    e.Star = in.readUnsignedChar(m);
    for (uint8_t& level : e.TalentLvl) level = in.readUnsignedChar(m);
    e.ReviveTime = in.readInt64(m);
    e.InitiativeSklLvl = in.readUnsignedChar(m);
    e.PassiveSklLvl = in.readUnsignedChar(m);
    e.StarUpEndTime = in.readInt64(m);
    return e;
  };
  if (!readCounted(in, r.Len, MAX_HERO_NUM, r.HeroDB, hero)) return {};
  // These stand behind the list, so they are read rightly only when the entries took exactly the
  // bytes they were sent with.
  r.UpgradeHeroID = in.readUnsignedShort(m);
  r.UpgradeEndTime = in.readInt64(m);
  return whole(in, std::move(r));
}

std::any decodeRandomDungeons(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_RANDOMDUNGEON r;
  r.Len = in.readUnsignedChar(m);
  // An entry is 33 bytes long: 13 for ids and type and 20 for the resources.
  auto dungeon = [&] {
    MSG_RESP_PLAYER_DATA_RANDOMDUNGEON::Dungeon e;
    e.WorldID = in.readUnsignedShort(m);
    e.Type = in.readUnsignedChar(m);
    e.DungeonID = in.readUnsignedShort(m);
    e.DestUserID = in.readInt64(m);
    e.ResDB = readResources(in, m);
    return e;
  };
  if (!readCounted(in, r.Len, MAX_RANDOM_DUNGEON_NUM, r.dungeonDB, dungeon)) return {};
  return whole(in, std::move(r));
}

std::any decodePvpDungeons(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PLAYER_DATA_PVP_DUNGEON r;
  // End comes before the count, as in the server list, and is passed on unchanged. The reply to
  // creating a dungeon has the same entries but no End.
  r.End = in.readUnsignedChar(m);
  r.Len = in.readUnsignedChar(m);
  if (!readCounted(in, r.Len, MAX_PVP_DUNGEON_NUM, r.PvpDungeonDB,
                   [&] { return readPvpDungeon(in, m); })) {
    return {};
  }
  return whole(in, std::move(r));
}

// No result byte here: the two ids are the whole body. The PvP counterpart starts with Ret and
// carries the world id only.
std::any decodePveDungeonEnter(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PVE_DUNGEON_ENTER r;
  r.WorldID = in.readUnsignedShort(m);
  r.DungeonID = in.readUnsignedShort(m);
  return whole(in, r);
}

std::any decodePvpDungeonEnter(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_PVP_DUNGEON_ENTER r;
  r.Ret = in.readUnsignedChar(m);
  r.WorldID = in.readUnsignedShort(m);
  return whole(in, r);
}

// The fighter as the three match replies carry it: MAX_NAME + 19 bytes and six more for each card.
// The cards are a fixed array without a count, so empty slots are read as well.
HostBattlePlayer readBattlePlayer(WireBuffer& in, const Message& m) {
  HostBattlePlayer player;
  player.UserID = in.readInt64(m);
  player.Name = in.readString(m, MAX_NAME);
  player.Lvl = in.readUnsignedChar(m);
  player.Medal = in.readUnsignedInt(m);
  player.ArenaLvl = in.readUnsignedChar(m);
  for (auto& card : player.Cards) {
    card.Type = in.readUnsignedChar(m);
    card.ID = in.readUnsignedInt(m);
    card.Lvl = in.readUnsignedChar(m);
  }
  player.HeroID = in.readUnsignedInt(m);
  player.HeroLvl = in.readUnsignedChar(m);
  return player;
}

// The player is read even when Ret tells of a failure; a reply of the result byte alone would
// count as short.
std::any decodeDoubleMatchPvp(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_DOUBLE_MATCH_PVP r;
  r.Ret = in.readUnsignedChar(m);
  r.Partner = readBattlePlayer(in, m);
  return whole(in, r);
}

std::any decodeOnlineMatchPvp(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_ONLINE_MATCH_PVP r;
  r.Ret = in.readUnsignedChar(m);
  // Only the dungeon id of DungeonData is on the wire; its other content keeps what the record
  // starts with.
  r.DungeonData.DungeonID = in.readUnsignedShort(m);
  r.Opponent = readBattlePlayer(in, m);
  return whole(in, r);
}

// The opponent is the whole body, with no result in front, unlike the two match replies.
std::any decodeFriendshipDungeonEnter(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_FRIENDSHIP_DUNGEON_ENTER r;
  r.Opponent = readBattlePlayer(in, m);
  return whole(in, r);
}

std::any decodeUnlockCloud(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_UNLOCL_CLOUD r;
  r.Ret = in.readUnsignedChar(m);
  r.ID = in.readUnsignedShort(m);
  return whole(in, r);
}

// Serves the gold, wood and forage pickups, which differ by message id alone. The building id is
// 16 bits here, against 32 in the building list and the upgrade replies.
std::any decodeBuildPickup(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  BuildPickupReply r;
  r.Ret = in.readUnsignedChar(m);
  r.Value = in.readUnsignedInt(m);
  r.BuildID = in.readUnsignedShort(m);
  r.BuildValue = in.readUnsignedInt(m);
  return whole(in, r);
}

// Shared by the create, cancel and speed-up replies, which hold a result but no position. The
// receiver has to tell them apart by message id.
std::any decodeStatueRet(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  StatueRetReply r;
  r.Ret = in.readUnsignedChar(m);
  return whole(in, r);
}

// The place and pickup replies hold a position and no result byte, so the one byte read here has
// another meaning than in decodeStatueRet.
std::any decodeStatuePos(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  StatuePosReply r;
  r.Pos = in.readUnsignedChar(m);
  return whole(in, r);
}

// Cancel, immediate upgrade and active-complete replies have this shape, the 32-bit id alone; the
// upgrade-complete reply adds the level.
std::any decodeUpgradeCancel(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_BUILD_UPGRADE_CANCEL r;
  r.ID = in.readUnsignedInt(m);
  return whole(in, r);
}

std::any decodeBuildActive(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_BUILD_ACTIVE r;
  r.Ret = in.readUnsignedChar(m);
  // The building follows the result directly, 28 bytes in all, and is read whatever Ret holds.
  r.BuildDB.ID = in.readUnsignedInt(m);
  r.BuildDB.BaseID = in.readUnsignedShort(m);
  r.BuildDB.Lvl = in.readUnsignedChar(m);
  r.BuildDB.UpgradeEndTime = in.readInt64(m);
  r.BuildDB.OpTime = in.readInt64(m);
  r.BuildDB.Value = in.readUnsignedInt(m);
  return whole(in, r);
}

std::any decodeBuildActiveComplete(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_BUILD_ACTIVE_COMPLETE r;
  r.ID = in.readUnsignedInt(m);
  return whole(in, r);
}

// Only this upgrade reply carries an end time; the speed-up one has the result and the id.
std::any decodeUpgradeStarted(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_BUILD_UPGRADE r;
  r.Ret = in.readUnsignedChar(m);
  r.ID = in.readUnsignedInt(m);
  r.UpgradeEndTime = in.readInt64(m);
  return whole(in, r);
}

std::any decodeUpgradeSpeedUp(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_BUILD_UPGRADE_SPEEDUP r;
  r.Ret = in.readUnsignedChar(m);
  r.ID = in.readUnsignedInt(m);
  return whole(in, r);
}

std::any decodeUpgradeImm(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_BUILD_UPGRADE_IMM r;
  r.ID = in.readUnsignedInt(m);
  return whole(in, r);
}

std::any decodeUpgradeComplete(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_BUILD_UPGRADE_COMPLETE r;
  r.ID = in.readUnsignedInt(m);
  r.Lvl = in.readUnsignedChar(m);
  return whole(in, r);
}

// Farmer is an unsigned byte here as in the player data message, sent after the result.
std::any decodeFarmerAdd(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_FARMER_ADD r;
  r.Ret = in.readUnsignedChar(m);
  r.Farmer = in.readUnsignedChar(m);
  return whole(in, r);
}

std::any decodeDungeonInfo(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_DUNGEON_INFO r;
  r.Ret = in.readUnsignedChar(m);
  r.WorldID = in.readUnsignedShort(m);
  return whole(in, r);
}

// The count stands first, with the capacity of the full PvP list, so one reply can bring several
// dungeons.
std::any decodeCreatePvpDungeon(const Message& m) {
  WireBuffer in;
  readHeader(in, m);
  MSG_RESP_CREATE_PVP_DUNGEON r;
  r.Len = in.readUnsignedChar(m);
  if (!readCounted(in, r.Len, MAX_PVP_DUNGEON_NUM, r.PvpDungeonDB,
                   [&] { return readPvpDungeon(in, m); })) {
    return {};
  }
  return whole(in, std::move(r));
}

// The message is not looked at, so a record comes back whatever its length. An empty std::any
// would tell the caller that decoding had failed.
std::any decodeCreatePveDungeon(const Message&) { return MSG_RESP_CREATE_PVE_DUNGEON{}; }

// --- Helpers of the server's side ---

// The count on the wire is the number of entries that follow it.
template <class Entry>
uint8_t countOf(uint8_t len, const std::vector<Entry>& list) {
  // Takes the smaller of the stated length and the real one: Len 5 with three entries gives 3, Len
  // 2 with three entries gives 2. The result cannot exceed `len`, so the cast to a byte loses
  // nothing.
  return static_cast<uint8_t>(std::min<size_t>(len, list.size()));
}

// Has to keep the order and widths of readHero.
void writeHero(WireWriter& w, const MSG_HERO_DB& hero) {
  w.u16(hero.BaseID);
  w.u8(hero.Lvl);
  w.u8(hero.Advance);
  w.u8(hero.Star);
}

// The Reserved value is sent along, since readReward expects its four bytes.
void writeReward(WireWriter& w, const HostRewardRecord& r) {
  w.u8(r.Type);
  w.u16(r.BaseID);
  w.u32(r.Num);
  w.u32(r.Reserved);
}

}  // namespace

std::optional<std::vector<uint8_t>> encodeHostRequest(const HostRequestRecord& request) {
  // The type held decides the message. any_cast matches exact types, so at most one of the
  // attempts below succeeds and their order does not change the result.
  const std::any& r = request.record;
  if (auto bytes = encodeAs<MSG_REQUEST_ACTIVE>(r, _MSG_REQUEST_ACTIVE, kToGameServer,
                                                [](auto&, WireWriter&) {})) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_ONLINE_REWARD_INFO>(
          r, _MSG_REQUEST_ONLINE_REWARD_INFO, kToGameServer, [](auto&, WireWriter&) {})) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_OBTAIN_ONLINE_REWARD>(
          r, _MSG_REQUEST_OBTAIN_ONLINE_REWARD, kToGameServer, [](auto&, WireWriter&) {})) {
    return bytes;
  }
  // Goes to the list server, so the device name follows the id with no sequence id between.
  if (auto bytes = encodeAs<MSG_REQUEST_SERVERINFO_HISTORY_UPDATE>(
          r, _MSG_REQUEST_SERVERINFO_HISTORY_UPDATE, kToListServer,
          [](const auto& x, WireWriter& w) {
            w.str(x.Device, MAX_DEVICE);
            w.u8(x.Len);
            w.u8(x.End);
            // All slots go out, whatever Len says, and decodeHistoryUpdateRequest reads the same
            // fixed number.
            for (const auto& entry : x.HistoryInfo) w.u16(entry.ID);
          })) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_HERO_SKILLUP>(r, _MSG_REQUEST_HERO_SKILLUP, kToGameServer,
                                                     [](const auto& x, WireWriter& w) {
                                                       w.u16(x.HeroID);
                                                       w.u16(x.SkillID);
                                                     })) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_HEROSHOP_BUY>(r, _MSG_REQUEST_HEROSHOP_BUY, kToGameServer,
                                                     [](const auto& x, WireWriter& w) {
                                                       w.u16(x.ID);
                                                       w.u8(x.Type);
                                                     })) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_HERO_STARUP>(r, _MSG_REQUEST_HERO_STARUP, kToGameServer,
                                                    [](const auto& x, WireWriter& w) { w.u16(x.HeroID); })) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_SOLDIER_BATTLE>(r, _MSG_REQUEST_SOLDIER_BATTLE, kToGameServer,
                                                       [](const auto& x, WireWriter& w) {
                                                         // Each slot is sent, used or not, with no count
                                                         // ahead of them.
                                                         for (uint16_t id : x.SoldierBattleIDs) w.u16(id);
                                                       })) {
    return bytes;
  }
  // The layout of the all-servers codec: the record sets only the platform.
  if (auto bytes = encodeAs<MSG_REQUEST_LIST_SERVERINFO_ALL>(
          r, _MSG_REQUEST_LIST_SERVERINFO_ALL, kToListServer, [](const auto& x, WireWriter& w) {
            w.u8(x.Platform);
            w.str("", MAX_VERSION);
            w.str("", MAX_PLATFORM_USER);
          })) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_ONLINE_MATCH_PVP>(
          r, _MSG_REQUEST_ONLINE_MATCH_PVP, kToGameServer,
          [](const auto& x, WireWriter& w) { w.u8(x.Ope); })) {
    return bytes;
  }
  // The longest request. Texts are written at fixed widths and the arrays without counts, so its
  // length does not depend on the battle.
  if (auto bytes = encodeAs<MSG_REQUEST_REPORT_RECORD_BASE>(
          r, _MSG_REQUEST_REPORT_RECORD_BASE, kToGameServer, [](const auto& x, WireWriter& w) {
            w.u8(x.WinFlag);
            w.i8(x.SrcObtainMedal);
            w.i64(x.DestUserID);
            w.u16(x.DestServerID);
            w.str(x.DestName, MAX_NAME);
            w.u8(x.DestLvl);
            w.i8(x.DestObtainMedal);
            w.i32(x.DestMedal);
            w.i64(x.DestGuild_ID);
            w.u32(x.DestGuild_Icon);
            w.str(x.DestGuild_Name, MAX_NAME);
            // The record keeps ids, types and levels in three arrays, but the wire has them slot
            // by slot, four bytes each. Writing one array after another would give the same length
            // with the values in the wrong places.
            for (size_t slot = 0; slot < MAX_DUNGEON_CARD_NUM; ++slot) {
              w.u16(x.Dest_Card_ID[slot]);
              w.u8(x.Dest_Card_Type[slot]);
              w.u8(x.Dest_Card_Lvl[slot]);
            }
            w.u16(x.DestHeroID);
            w.u8(x.DestHeroLvl);
            for (uint8_t level : x.DestHeroTalentLvl) w.u8(level);
            w.u8(x.SrcTowerType);
            w.u16(x.SrcTowerID);
            w.u8(x.SrcTowerLvl);
            w.u8(x.DestTowerType);
            w.u16(x.DestTowerID);
            w.u8(x.DestTowerLvl);
          })) {
    return bytes;
  }
  // For requests that consist of the message id and the sequence id alone, six bytes.
  auto nothing = [](const auto&, WireWriter&) {};
  if (auto bytes = encodeAs<MSG_REQUEST_ONLINE_PVP_LOADING_OVER>(r, _MSG_REQUEST_ONLINE_PVP_LOADING_OVER,
                                                                 kToGameServer, nothing)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER>(
          r, _MSG_REQUEST_FRIENDSHIP_BATTLE_LOADING_OVER, kToGameServer, nothing)) {
    return bytes;
  }
  // Own score first, then the enemy's, both signed 32-bit. The two leave requests share this body
  // and decodeBattleLeave reads it.
  auto result = [](const auto& x, WireWriter& w) {
    w.i32(x.Score);
    w.i32(x.EnemySocre);
  };
  if (auto bytes = encodeAs<MSG_REQUEST_ONLINE_PVP_LEAVE>(r, _MSG_REQUEST_ONLINE_PVP_LEAVE, kToGameServer, result)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE>(r, _MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE,
                                                                  kToGameServer, result)) {
    return bytes;
  }
  // The world id is 32 bits wide in this request but 16 in the relic requests, so `byWorld` below
  // would not fit.
  if (auto bytes = encodeAs<MSG_REQUEST_DETECTION_BATTLE_START>(r, _MSG_REQUEST_DETECTION_BATTLE_START, kToGameServer,
                                                                 [](const auto& x, WireWriter& w) { w.i32(x.WorldID); })) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_DUNGEON_LEAVE_DETECTION>(r, _MSG_REQUEST_DUNGEON_LEAVE_DETECTION,
                                                                 kToGameServer, nothing)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_DUNGEON_INFO>(r, _MSG_REQUEST_DUNGEON_INFO, kToGameServer,
                                                      [](auto&, WireWriter&) {})) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_UNLOCL_CLOUD>(
          r, _MSG_REQUEST_UNLOCL_CLOUD, kToGameServer,
          [](const auto& x, WireWriter& w) { w.u16(x.ID); })) {
    return bytes;
  }
  // The body of five building requests: active, speed-up, upgrade, immediate upgrade and cancel.
  // decodeBuildingRequest reads it back for the server.
  auto byBuilding = [](const auto& x, WireWriter& w) { w.u32(x.ID); };
  if (auto bytes = encodeAs<MSG_REQUEST_BUILD_ACTIVE>(r, _MSG_REQUEST_BUILD_ACTIVE, kToGameServer, byBuilding)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_BUILD_UPGRADE_SPEEDUP>(r, _MSG_REQUEST_BUILD_UPGRADE_SPEEDUP,
                                                               kToGameServer, byBuilding)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_BUILD_UPGRADE>(r, _MSG_REQUEST_BUILD_UPGRADE, kToGameServer, byBuilding)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_BUILD_UPGRADE_IMM>(r, _MSG_REQUEST_BUILD_UPGRADE_IMM, kToGameServer,
                                                           byBuilding)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_BUILD_UPGRADE_CANCEL>(r, _MSG_REQUEST_BUILD_UPGRADE_CANCEL,
                                                              kToGameServer, byBuilding)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_FARMER_ADD>(r, _MSG_REQUEST_FARMER_ADD, kToGameServer,
                                                    [](const auto&, WireWriter&) {})) {
    return bytes;
  }
  // The building id is cut to 16 bits here, so this request is read by decodeShortIdRequest's
  // layout and not by decodeBuildingRequest's.
  if (auto bytes = encodeAs<MSG_REQUEST_BUILD_FORAGE_PICKUP>(
          r, _MSG_REQUEST_BUILD_FORAGE_PICKUP, kToGameServer,
          [](const auto& x, WireWriter& w) { w.u16(x.BuildID); })) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_STATUE_CREATE>(r, _MSG_REQUEST_STATUE_CREATE, kToGameServer,
                                                       [](const auto& x, WireWriter& w) {
                                                         w.u16(x.BaseID);
                                                         w.u8(x.Pos);
                                                       })) {
    return bytes;
  }
  // Cancel, place and pickup name the statue by its one-byte position; creating one needs a base
  // id in front of it.
  auto byPos = [](const auto& x, WireWriter& w) { w.u8(x.Pos); };
  if (auto bytes = encodeAs<MSG_REQUEST_STATUE_CREATE_CANCEL>(r, _MSG_REQUEST_STATUE_CREATE_CANCEL,
                                                              kToGameServer, byPos)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_STATUE_PLACE>(r, _MSG_REQUEST_STATUE_PLACE, kToGameServer, byPos)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_STATUE_PICKUP>(r, _MSG_REQUEST_STATUE_PICKUP, kToGameServer, byPos)) {
    return bytes;
  }
  // The four relic requests name their relic by its world, two bytes after the sequence id.
  auto byWorld = [](const auto& x, WireWriter& w) { w.u16(x.WorldID); };
  if (auto bytes = encodeAs<MSG_REQUEST_RELIC_PROBE>(r, _MSG_REQUEST_RELIC_PROBE, kToGameServer, byWorld)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_RELIC_PROBE_SPEEDUP>(r, _MSG_REQUEST_RELIC_PROBE_SPEEDUP,
                                                             kToGameServer, byWorld)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_RELIC_PROBE_CANCEL>(r, _MSG_REQUEST_RELIC_PROBE_CANCEL,
                                                            kToGameServer, byWorld)) {
    return bytes;
  }
  if (auto bytes = encodeAs<MSG_REQUEST_RELIC_OBTAIN_REWARD>(r, _MSG_REQUEST_RELIC_OBTAIN_REWARD,
                                                             kToGameServer, byWorld)) {
    return bytes;
  }
  // The last attempt is returned as it is, so a record of a type not handled above ends here as
  // nullopt.
  return encodeAs<MSG_REQUEST_LIST_SERVERINFO_DETAIL>(
      r, _MSG_REQUEST_LIST_SERVERINFO_DETAIL, kToListServer,
      [](const auto& x, WireWriter& w) { w.u16(x.ID); });
}

const std::map<uint16_t, HeadlessNetWorker::Decoder>& hostRecordDecoders() {
  // Built on the first call and shared afterwards, so the reference returned stays good. A decoder
  // missing here is not installed by registerHostRecordDecoders; one function may stand under
  // several ids, as for the pickups and statues.
  static const std::map<uint16_t, HeadlessNetWorker::Decoder> decoders = {
      {_MSG_RESP_PLAYER_DATA_FLAG, decodePlayerDataFlag},
      {_MSG_RESP_HERO_SKILLUP, decodeHeroSkillUp},
      {_MSG_RESP_HEROSHOP_BUY, decodeHeroShopBuy},
      {_MSG_RESP_HERO_STARUP, decodeHeroStarUp},
      {_MSG_RESP_UPDATE_HERO, decodeUpdateHero},
      {_MSG_RESP_UPDATE_ITEM, decodeUpdateItem},
      {_MSG_RESP_PLAYER_DATA_BASE, decodePlayerDataBase},
      {_MSG_RESP_PLAYER_DATA_CURRENCY, decodePlayerDataCurrency},
      {_MSG_RESP_UPDATE_PLAYER, decodeUpdatePlayer},
      {_MSG_RESP_LIST_SERVERINFO_ALL, decodeServerInfoAll},
      {_MSG_RESP_LIST_SERVERINFO_DETAIL, decodeServerInfoDetail},
      {_MSG_RESP_ONLINE_REWARD_INFO, decodeOnlineRewardInfo},
      {_MSG_RESP_OBTAIN_ONLINE_REWARD, decodeObtainOnlineReward},
      {_MSG_RESP_PLAYER_DATA_RELIC, decodeRelics},
      {_MSG_RESP_PLAYER_DATA_WEEKFREEHERO, decodeWeekFreeHeroes},
      {_MSG_RESP_PLAYER_DATA_ITEM, decodeItems},
      {_MSG_RESP_PLAYER_DATA_BUILD, decodeBuildings},
      {_MSG_RESP_PLAYER_DATA_SOLDIER, decodeSoldiers},
      {_MSG_RESP_PLAYER_DATA_HERO, decodeHeroes},
      {_MSG_RESP_PLAYER_DATA_RANDOMDUNGEON, decodeRandomDungeons},
      {_MSG_RESP_PLAYER_DATA_PVP_DUNGEON, decodePvpDungeons},
      {_MSG_RESP_PVE_DUNGEON_LEAVE, decodePveDungeonLeave},
      {_MSG_RESP_DETECTION_BATTLE_START, decodeDetectionBattleStart},
      {_MSG_RESP_PVE_DUNGEON_ENTER, decodePveDungeonEnter},
      {_MSG_RESP_PVP_DUNGEON_ENTER, decodePvpDungeonEnter},
      {_MSG_RESP_DUNGEON_INFO, decodeDungeonInfo},
      {_MSG_RESP_UNLOCL_CLOUD, decodeUnlockCloud},
      {_MSG_RESP_DOUBLE_MATCH_PVP, decodeDoubleMatchPvp},
      {_MSG_RESP_ONLINE_MATCH_PVP, decodeOnlineMatchPvp},
      {_MSG_RESP_FRIENDSHIP_DUNGEON_ENTER, decodeFriendshipDungeonEnter},
      {_MSG_RESP_BUILD_UPGRADE_CANCEL, decodeUpgradeCancel},
      {_MSG_RESP_BUILD_ACTIVE, decodeBuildActive},
      {_MSG_RESP_BUILD_ACTIVE_COMPLETE, decodeBuildActiveComplete},
      {_MSG_RESP_FARMER_ADD, decodeFarmerAdd},
      {_MSG_RESP_BUILD_GOLD_PICKUP, decodeBuildPickup},
      {_MSG_RESP_BUILD_WOOD_PICKUP, decodeBuildPickup},
      {_MSG_RESP_BUILD_FORAGE_PICKUP, decodeBuildPickup},
      {_MSG_RESP_STATUE_CREATE, decodeStatueRet},
      {_MSG_RESP_STATUE_CREATE_CANCEL, decodeStatueRet},
      {_MSG_RESP_STATUE_CREATE_SPEEDUP, decodeStatueRet},
      {_MSG_RESP_STATUE_PLACE, decodeStatuePos},
      {_MSG_RESP_STATUE_PICKUP, decodeStatuePos},
      {_MSG_RESP_BUILD_UPGRADE, decodeUpgradeStarted},
      {_MSG_RESP_BUILD_UPGRADE_SPEEDUP, decodeUpgradeSpeedUp},
      {_MSG_RESP_BUILD_UPGRADE_IMM, decodeUpgradeImm},
      {_MSG_RESP_BUILD_UPGRADE_COMPLETE, decodeUpgradeComplete},
      {_MSG_RESP_CREATE_PVP_DUNGEON, decodeCreatePvpDungeon},
      {_MSG_RESP_CREATE_PVE_DUNGEON, decodeCreatePveDungeon},
      {_MSG_RESP_RELIC_PROBE, decodeRelicProbe},
      {_MSG_RESP_RELIC_PROBE_SPEEDUP, decodeRelicSpeedUp},
      {_MSG_RESP_RELIC_PROBE_CANCEL, decodeRelicCancel},
      {_MSG_RESP_RELIC_OBTAIN_REWARD, decodeRelicObtainReward},
  };
  return decoders;
}

void registerHostRecordDecoders(HeadlessNetWorker& net) {
  // Sets a decoder for each id in the map and leaves the other ids of `net` alone.
  for (const auto& [id, decoder] : hostRecordDecoders()) net.setDecoder(id, decoder);
}

// --- The server's side ---

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_LIST_SERVERINFO_ALL& reply) {
  WireWriter w;
  // The overloads write the body only, without a message id. The count is worked out first because
  // the loop below indexes BaseInfo with it.
  const uint8_t count = countOf(reply.Len, reply.BaseInfo);
  w.u8(reply.End);
  w.u8(count);
  for (size_t i = 0; i < count; ++i) {
    const auto& e = reply.BaseInfo[i];
    w.u16(e.ID);
    w.str(e.Name, MAX_NAME);
    w.u8(e.State);
  }
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_LIST_SERVERINFO_DETAIL& reply) {
  WireWriter w;
  // Written at the full width even for a short address, as the reader takes kUrlLength bytes.
  w.str(reply.Url, kUrlLength);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_HERO_SKILLUP& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_HEROSHOP_BUY& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_OBTAIN_ONLINE_REWARD& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_HERO_STARUP& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  // Sent for failures as well; decodeHeroStarUp reads the hero before it knows of any use for it.
  writeHero(w, reply.HeroDB);
  w.i64(reply.StarUpEndTime);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_UPDATE_HERO& reply) {
  WireWriter w;
  w.u8(reply.Type);
  writeHero(w, reply.HeroDB);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_UPDATE_ITEM& reply) {
  WireWriter w;
  w.u16(reply.BaseID);
  w.u32(reply.Num);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_CURRENCY& reply) {
  WireWriter w;
  // Goes through all slots and writes no count, matching the reader.
  for (const HostCurrency& currency : reply.CurrencyDB) {
    w.u8(currency.Type);
    w.i32(currency.Num);
  }
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_UPDATE_PLAYER& reply) {
  WireWriter w;
  w.u8(reply.Lvl);
  w.i32(reply.Exp);
  w.i32(reply.Gold);
  w.i32(reply.Wood);
  w.i32(reply.Credit);
  w.i32(reply.Stone);
  // Dust stands between Stone and Forage; two amounts swapped here would still decode, only into
  // each other's fields.
  w.i32(reply.Dust);
  w.i32(reply.Forage);
  w.u32(reply.Medal);
  w.u32(reply.MedalMax);
  w.u8(reply.ArenaLvl);
  w.u32(reply.VictoryTimes);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_FLAG& reply) {
  WireWriter w;
  w.u8(reply.Flag);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_ONLINE_REWARD_INFO& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  w.u32(reply.NextNeedTime);
  // countOf keeps count and entries in step: a Len above the number of rewards present is lowered,
  // so the loop stays inside the vector.
  const uint8_t count = countOf(reply.Len, reply.Reward);
  w.u8(count);
  for (size_t i = 0; i < count; ++i) writeReward(w, reply.Reward[i]);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PVE_DUNGEON_LEAVE& reply) {
  WireWriter w;
  w.i32(reply.Score);
  w.u16(reply.WorldID);
  w.u16(reply.DungeonID);
  w.u16(reply.EnemySocre);
  w.u32(reply.ObtainExp);
  w.u8(reply.Len);
  for (const HostRewardRecord& reward : reply.RewardInfo) writeReward(w, reward);
  return w.take();
}

std::optional<MSG_REQUEST_LIST_SERVERINFO_DETAIL> decodeServerDetailRequest(const std::vector<uint8_t>& frame) {
  const Message m{_MSG_REQUEST_LIST_SERVERINFO_DETAIL, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  MSG_REQUEST_LIST_SERVERINFO_DETAIL r;
  // The id comes straight after the header, as this request was written without a sequence id.
  r.ID = in.readUnsignedShort(m);
  // A frame that is too short gives nullopt, so the caller does not see fields made from missing
  // bytes.
  if (in.isShort()) return std::nullopt;
  return r;
}

std::optional<MSG_REQUEST_SERVERINFO_HISTORY_UPDATE> decodeHistoryUpdateRequest(
    const std::vector<uint8_t>& frame) {
  const Message m{_MSG_REQUEST_SERVERINFO_HISTORY_UPDATE, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  MSG_REQUEST_SERVERINFO_HISTORY_UPDATE r;
  r.Device = in.readString(m, MAX_DEVICE);
  r.Len = in.readUnsignedChar(m);
  r.End = in.readUnsignedChar(m);
  // Reads into the slots the record already has, without regard to Len; a frame with only Len
  // entries would be too short.
  for (auto& entry : r.HistoryInfo) entry.ID = in.readUnsignedShort(m);
  if (in.isShort()) return std::nullopt;
  return r;
}

std::optional<uint32_t> decodeBuildingRequest(const std::vector<uint8_t>& frame) {
  // The id given is 0 because several request kinds share this body. The frame's own id is not
  // compared, so the caller has to choose the decoder by it beforehand.
  const Message m{0, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  // Read only to reach the building id; a caller that needs the sequence id does not get it from
  // here.
  in.readInt(m);  // sequence id
  const uint32_t building = in.readUnsignedInt(m);
  if (in.isShort()) return std::nullopt;
  return building;
}

// Unlike its neighbours this one keeps the sequence id, as it returns the whole record. The body
// is seven bytes: 4 + 2 + 1.
std::optional<MSG_REQUEST_STATUE_CREATE> decodeStatueCreateRequest(const std::vector<uint8_t>& frame) {
  const Message m{0, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  MSG_REQUEST_STATUE_CREATE request;
  request.SeqID = in.readInt(m);
  request.BaseID = in.readUnsignedShort(m);
  request.Pos = in.readUnsignedChar(m);
  if (in.isShort()) return std::nullopt;
  return request;
}

// Fits requests whose body is a single 16-bit id, such as the forage pickup and the unlocking of a
// cloud.
std::optional<uint16_t> decodeShortIdRequest(const std::vector<uint8_t>& frame) {
  const Message m{0, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  in.readInt(m);  // sequence id
  const uint16_t id = in.readUnsignedShort(m);
  if (in.isShort()) return std::nullopt;
  return id;
}

// Reads what `byPos` writes; a create request would pass here too, but give the low or high byte
// of its base id as the position.
std::optional<uint8_t> decodeStatuePosRequest(const std::vector<uint8_t>& frame) {
  const Message m{0, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  in.readInt(m);  // sequence id
  const uint8_t pos = in.readUnsignedChar(m);
  if (in.isShort()) return std::nullopt;
  return pos;
}

std::optional<MSG_REQUEST_DETECTION_BATTLE_START> decodeDetectionBattleStartRequest(const std::vector<uint8_t>& frame) {
  const Message m{_MSG_REQUEST_DETECTION_BATTLE_START, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  MSG_REQUEST_DETECTION_BATTLE_START r;
  r.SeqID = in.readInt(m);
  // Read as 32 bits, the width the request is encoded with; decodeRelicRequest would stop after
  // half of it.
  r.WorldID = in.readInt(m);
  if (in.isShort()) return std::nullopt;
  return r;
}

// Has the same layout as decodeShortIdRequest; here the short is the world of the relic.
std::optional<uint16_t> decodeRelicRequest(const std::vector<uint8_t>& frame) {
  const Message m{0, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  in.readInt(m);  // sequence id
  const uint16_t world = in.readUnsignedShort(m);
  if (in.isShort()) return std::nullopt;
  return world;
}

std::optional<MSG_REQUEST_ONLINE_MATCH_PVP> decodeOnlineMatchRequest(const std::vector<uint8_t>& frame) {
  const Message m{_MSG_REQUEST_ONLINE_MATCH_PVP, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  MSG_REQUEST_ONLINE_MATCH_PVP r;
  r.SeqID = in.readInt(m);
  // Ope is passed on without a check of its value.
  r.Ope = in.readUnsignedChar(m);
  if (in.isShort()) return std::nullopt;
  return r;
}

namespace {

// The leave of an online battle: the sequence id, the result and the enemy towers destroyed.
template <class Leave>
std::optional<Leave> decodeBattleLeave(uint16_t id, const std::vector<uint8_t>& frame) {
  // The id only labels the Message; the layout is the same for both leave requests. `Leave` has to
  // offer SeqID, Score and EnemySocre.
  const Message m{id, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  Leave r;
  r.SeqID = in.readInt(m);
  r.Score = in.readInt(m);
  r.EnemySocre = in.readInt(m);
  if (in.isShort()) return std::nullopt;
  return r;
}

}  // namespace

// The template is local to this unit, so this function and the next give it a callable name for
// each record type.
std::optional<MSG_REQUEST_ONLINE_PVP_LEAVE> decodeOnlinePvpLeaveRequest(const std::vector<uint8_t>& frame) {
  return decodeBattleLeave<MSG_REQUEST_ONLINE_PVP_LEAVE>(_MSG_REQUEST_ONLINE_PVP_LEAVE, frame);
}

std::optional<MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE> decodeFriendshipLeaveRequest(const std::vector<uint8_t>& frame) {
  return decodeBattleLeave<MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE>(_MSG_REQUEST_FRIENDSHIP_DUNGEON_LEAVE, frame);
}

std::optional<MSG_REQUEST_HEROSHOP_BUY> decodeHeroShopBuyRequest(const std::vector<uint8_t>& frame) {
  const Message m{_MSG_REQUEST_HEROSHOP_BUY, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  MSG_REQUEST_HEROSHOP_BUY r;
  r.SeqID = in.readInt(m);
  // The id comes before the type, as the encoder writes them; the buy request has 16 bits for the
  // one and 8 for the other.
  r.ID = in.readUnsignedShort(m);
  r.Type = in.readUnsignedChar(m);
  if (in.isShort()) return std::nullopt;
  return r;
}

std::optional<MSG_REQUEST_HERO_SKILLUP> decodeHeroSkillUpRequest(const std::vector<uint8_t>& frame) {
  const Message m{_MSG_REQUEST_HERO_SKILLUP, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  MSG_REQUEST_HERO_SKILLUP r;
  r.SeqID = in.readInt(m);
  // Two shorts of equal width, so a swap would go unnoticed by the length check and turn hero and
  // skill round.
  r.HeroID = in.readUnsignedShort(m);
  r.SkillID = in.readUnsignedShort(m);
  if (in.isShort()) return std::nullopt;
  return r;
}

std::optional<MSG_REQUEST_HERO_STARUP> decodeHeroStarUpRequest(const std::vector<uint8_t>& frame) {
  const Message m{_MSG_REQUEST_HERO_STARUP, frame, {}};
  WireBuffer in;
  readHeader(in, m);
  MSG_REQUEST_HERO_STARUP r;
  r.SeqID = in.readInt(m);
  r.HeroID = in.readUnsignedShort(m);
  if (in.isShort()) return std::nullopt;
  return r;
}

namespace {
// Used for the list and for the single building of the active reply, in the order decodeBuildings
// and decodeBuildActive read.
void writeBuilding(const MSG_RESP_PLAYER_DATA_BUILD::Building& building, WireWriter& w) {
  w.u32(building.ID);
  w.u16(building.BaseID);
  w.u8(building.Lvl);
  w.i64(building.UpgradeEndTime);
  w.i64(building.OpTime);
  w.u32(building.Value);
}
}  // namespace

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_BUILD& reply) {
  WireWriter w;
  w.u8(reply.Len);
  for (const auto& building : reply.BuildDB) writeBuilding(building, w);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_ACTIVE& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  writeBuilding(reply.BuildDB, w);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_HERO& reply) {
  WireWriter w;
  w.u8(reply.Len);
  for (const auto& hero : reply.HeroDB) {
    w.u16(hero.BaseID);
    w.u8(hero.Lvl);
    w.u8(hero.Advance);
    w.u8(hero.Star);
    // The number of talents is not sent; both sides take it from the size of TalentLvl.
    for (uint8_t level : hero.TalentLvl) w.u8(level);
    w.i64(hero.ReviveTime);
    w.u8(hero.InitiativeSklLvl);
    w.u8(hero.PassiveSklLvl);
    w.i64(hero.StarUpEndTime);
  }
  // decodeHeroes looks for these right after Len entries, so they line up when Len equals the
  // number of heroes written.
  w.u16(reply.UpgradeHeroID);
  w.i64(reply.UpgradeEndTime);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PVE_DUNGEON_ENTER& reply) {
  WireWriter w;
  w.u16(reply.WorldID);
  w.u16(reply.DungeonID);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PVP_DUNGEON_ENTER& reply) {
  WireWriter w;
  // The result leads here, while the PvE reply above begins with the world id.
  w.u8(reply.Ret);
  w.u16(reply.WorldID);
  return w.take();
}

namespace {

// Mirrors readBattlePlayer field by field. An added field goes into both, and it changes the
// double match, online match and friendship replies at once.
void writeBattlePlayer(const HostBattlePlayer& player, WireWriter& w) {
  w.i64(player.UserID);
  w.str(player.Name, MAX_NAME);
  w.u8(player.Lvl);
  w.u32(player.Medal);
  w.u8(player.ArenaLvl);
  // Writes all card slots, six bytes each, since the reader expects the full array.
  for (const auto& card : player.Cards) {
    w.u8(card.Type);
    w.u32(card.ID);
    w.u8(card.Lvl);
  }
  w.u32(player.HeroID);
  w.u8(player.HeroLvl);
}

}  // namespace

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_DOUBLE_MATCH_PVP& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  writeBattlePlayer(reply.Partner, w);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_ONLINE_MATCH_PVP& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  // The rest of DungeonData is not sent, so a record that went through encoder and decoder keeps
  // this id alone.
  w.u16(reply.DungeonData.DungeonID);
  writeBattlePlayer(reply.Opponent, w);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_FRIENDSHIP_DUNGEON_ENTER& reply) {
  WireWriter w;
  writeBattlePlayer(reply.Opponent, w);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_UPGRADE_CANCEL& reply) {
  WireWriter w;
  w.u32(reply.ID);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_UPGRADE_SPEEDUP& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  w.u32(reply.ID);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_UPGRADE_IMM& reply) {
  WireWriter w;
  w.u32(reply.ID);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_BUILD_UPGRADE_COMPLETE& reply) {
  WireWriter w;
  w.u32(reply.ID);
  w.u8(reply.Lvl);
  return w.take();
}

// One body for the three pickup kinds; the type alone does not tell which, so the sender has to
// add the right message id.
std::vector<uint8_t> encodeHostResponse(const BuildPickupReply& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  w.u32(reply.Value);
  w.u16(reply.BuildID);
  w.u32(reply.BuildValue);
  return w.take();
}

// Stands for the create, cancel and speed-up replies, which share this record type.
std::vector<uint8_t> encodeHostResponse(const StatueRetReply& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const StatuePosReply& reply) {
  WireWriter w;
  // A position, not a result: place and pickup replies have no room to report a failure.
  w.u8(reply.Pos);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_FARMER_ADD& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  w.u8(reply.Farmer);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_UNLOCL_CLOUD& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  w.u16(reply.ID);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_DUNGEON_INFO& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  w.u16(reply.WorldID);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_CREATE_PVP_DUNGEON& reply) {
  WireWriter w;
  // The count is limited to the dungeons present before the loop indexes them.
  const uint8_t count = countOf(reply.Len, reply.PvpDungeonDB);
  w.u8(count);
  for (size_t i = 0; i < count; ++i) {
    const auto& e = reply.PvpDungeonDB[i];
    w.i64(e.DestUserID);
    w.u8(e.DestLvl);
    w.str(e.DestName, MAX_NAME);
    w.i64(e.CreateTime);
    w.u16(e.WorldID);
    w.u16(e.DungeonID);
    // The order is that of readResources: gold, wood, stone, iron, powder. All five have the same
    // width, so a mix-up would not make the message short.
    for (int32_t v : {e.ResDB.Gold, e.ResDB.Wood, e.ResDB.Stone, e.ResDB.Iron, e.ResDB.Powder}) w.i32(v);
  }
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_DETECTION_BATTLE_START& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  return w.take();
}

namespace {

// Counterpart of readRelic. The random reward comes after all the fixed slots, and the slots are
// written without a count.
void writeRelic(WireWriter& w, const MSG_RESP_PLAYER_DATA_RELIC::Relic& e) {
  w.u16(e.WorldID);
  w.u16(e.BaseID);
  w.i32(e.IdleTime);
  w.i64(e.OpeTime);
  w.i64(e.ProbeEndTime);
  for (const HostRewardRecord& reward : e.Reward) writeReward(w, reward);
  writeReward(w, e.RadomReward);
}

}  // namespace

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_PLAYER_DATA_RELIC& reply) {
  WireWriter w;
  w.u8(reply.Len);
  for (const auto& relic : reply.RelicDB) writeRelic(w, relic);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_RELIC_PROBE& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  // The whole relic is sent after the result, so the receiver can replace its record without
  // asking for the list again.
  writeRelic(w, reply.RelicDB);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_RELIC_PROBE_SPEEDUP& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  // The operation time goes before the end time; both are 64 bits wide and the reader tells them
  // apart by order alone.
  w.i64(reply.OpeTime);
  w.i64(reply.ProbeEndTime);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_RELIC_PROBE_CANCEL& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  w.i64(reply.ProbeEndTime);
  return w.take();
}

std::vector<uint8_t> encodeHostResponse(const MSG_RESP_RELIC_OBTAIN_REWARD& reply) {
  WireWriter w;
  w.u8(reply.Ret);
  // The world id stands between the result and the time, so the body is 1 + 2 + 8 = 11 bytes.
  w.u16(reply.WorldID);
  w.i64(reply.OpeTime);
  return w.take();
}
