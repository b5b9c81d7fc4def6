/*
 * Sends encoded server replies into the headless player store and reads back what it keeps. The
 * first test calls fillPlayerFromBaseData on a bare HeadlessPlayer, while the others deliver
 * replies through a Harness and read the store from h.host().player(). Within such a test one
 * store lives from start to end, so a delivery is compared with what the one before it left.
 * AnnouncedKinds therefore has to be emptied with take() ahead of the step being measured. Three
 * of the four tests finish with a reply one byte short, which must leave the store as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/BroadCastManager.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessPlayerData.h"
#include "host/headless/HostRecordCodec.h"
#include "msg/Replies.h"
#include "src/Msg/PlayerDataMessages.h"
#include "support/Harness.h"

// The reply and the store name some amounts differently: Stone arrives in blackWater, Medal in
// honorPoints and Forage in food.
TEST(HeadlessPlayerData, ThePlayerStoreFollowsThePlayerDataAndAShortMessageChangesNothing) {
  const Message data = encodedReply(Msg_Resp_PlayerDataBase{
      .ServerTime = 1'700'000'000, .UserID = 42, .Name = "Ann", .Lvl = 12, .Exp = 3400, .Gold = 52000,
      .Wood = 31000, .Credit = 880, .Stone = 120, .Medal = 1350, .Forage = 4000,
      .GuildGivingCount = 12, .CurrencyDB = {{.Type = 1, .Num = 4}, {}, {.Type = 7, .Num = 20}}, .ArenaLvl = 4,
      .VictoryTimes = 57, .MedalMax = 1500, .GuildPost = 2, .Guide = 1048575, .Dust = 300});
  HeadlessPlayer player;
  fillPlayerFromBaseData(player, data);
  EXPECT_EQ(player.getServerTime(), 1'700'000'000);
  EXPECT_EQ(player.userId, 42);
  EXPECT_EQ(player.userName, "Ann");
  EXPECT_EQ(player.level, 12);
  EXPECT_EQ(player.exp, 3400);
  EXPECT_EQ(player.gold, 52000);
  EXPECT_EQ(player.wood, 31000);
  EXPECT_EQ(player.credit, 880);
  EXPECT_EQ(player.blackWater, 120);
  EXPECT_EQ(player.honorPoints, 1350);
  EXPECT_EQ(player.food, 4000);
  EXPECT_EQ(player.arenaLevel, 4);
  EXPECT_EQ(player.victoryTimes, 57);
  EXPECT_EQ(player.honorPointsMax, 1500);
  EXPECT_EQ(player.guildPost, 2);
  EXPECT_EQ(player.guide, 1048575u);
  EXPECT_EQ(player.dust, 300);
  EXPECT_EQ(player.getGuildGivingCount(), 12);
  // The blank entry between types 1 and 7 must leave no key in the map, and must not end the read
  // either, since type 7 comes after it.
  EXPECT_EQ(player.currencies, (std::map<int, int>{{1, 4}, {7, 20}})) << "empty entries are none";

  // With only the last byte gone, the level and name could still be decoded, so a fill that wrote
  // fields while reading would show up here. Starting at level 3 tells "left alone" apart from
  // both 12 and a reset to zero.
  Message cut = data;
  cut.bytes.resize(cut.bytes.size() - 1);
  HeadlessPlayer untouched;
  untouched.level = 3;
  fillPlayerFromBaseData(untouched, cut);
  EXPECT_EQ(untouched.level, 3);
  EXPECT_TRUE(untouched.userName.empty());
}

namespace {

// The broadcasts of the player store's kinds, recorded as a client module registered for them.
class AnnouncedKinds {
 public:
  // Gives each kind a global function of its own and registers it by name. The functions capture
  // this, so broadcasts may only fire while the object lives.
  AnnouncedKinds() {
    for (int kind = 1; kind <= EBroadCastType_Count; ++kind) {
      const std::string name = "Probe_Broadcast" + std::to_string(kind);
      // The kind is captured by value; a reference would point at a loop variable that is gone
      // when the broadcast comes.
      globals().define<void()>(name, [this, kind] { fired.push_back(kind); });
      BroadCastManager::instance().registerBroadCastEvent(kind, name);
    }
  }
  // Returns the kinds in the order they fired and leaves the list empty, so comparing the result
  // checks the order and the count as well as the kinds.
  std::vector<int> take() { return std::exchange(fired, {}); }
  std::vector<int> fired;
};

}  // namespace

// The totals the server sends after a change are what the store holds, and each kind whose value
// changed is announced once; a short message changes nothing.
TEST(HeadlessPlayerData, TotalsAfterAChangeAreKeptAndEachChangedKindAnnounced) {
  Harness h;
  AnnouncedKinds announced;
  const MSG_RESP_UPDATE_PLAYER start{.Lvl = 12, .Exp = 3400, .Gold = 52000, .Wood = 31000, .Credit = 880,
                                     .Stone = 120, .Dust = 300, .Forage = 4000, .Medal = 1350, .MedalMax = 1500,
                                     .ArenaLvl = 4, .VictoryTimes = 57};
  h.deliver(_MSG_RESP_UPDATE_PLAYER, encodeHostResponse(start));
  // Going from a new store to the start totals announces changes too; they are dropped here.
  announced.take();
  struct Case {
    const char* change;
    MSG_RESP_UPDATE_PLAYER totals;
    std::vector<int> kinds;
  };
  // Builds the full totals from start plus one change, because the message carries totals and not
  // differences: the gold case sends 52120, not 120.
  auto with = [&](auto change) {
    MSG_RESP_UPDATE_PLAYER totals = start;
    change(totals);
    return totals;
  };
  // The kinds are listed in the order the store announces them, not the order a case sets them:
  // the won battle sets gold first, yet experience is announced first. Victory times, food and the
  // medal high change without a kind of their own.
  const Case cases[] = {
      {"nothing", start, {}},
      {"gold", with([](auto& t) { t.Gold += 120; }), {EBroadCastType_Gold}},
      {"a won battle", with([](auto& t) { t.Gold += 120, t.Wood += 60, t.Exp += 30, t.VictoryTimes += 1; }),
       {EBroadCastType_PlayerExp, EBroadCastType_Gold, EBroadCastType_Wood}},
      {"a level", with([](auto& t) { t.Lvl = 13, t.Exp = 10; }), {EBroadCastType_PlayerLvl, EBroadCastType_PlayerExp}},
      {"diamonds, blackwater, dust", with([](auto& t) { t.Credit = 0, t.Stone = 1, t.Dust = 2; }),
       {EBroadCastType_Credit, EBroadCastType_Stone, EBroadCastType_Dust}},
      {"medals and their high", with([](auto& t) { t.Medal = 1600, t.MedalMax = 1600; }), {EBroadCastType_Honor}},
      {"the arena", with([](auto& t) { t.ArenaLvl = 5; }), {EBroadCastType_ArenaLvl}},
      {"food", with([](auto& t) { t.Forage = 1; }), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Puts the store back to start, or the values of the previous case would count as changes in
    // this one. The announcements of going back are thrown away.
    h.deliver(_MSG_RESP_UPDATE_PLAYER, encodeHostResponse(start));
    announced.take();
    h.deliver(_MSG_RESP_UPDATE_PLAYER, encodeHostResponse(c.totals));
    EXPECT_EQ(announced.take(), c.kinds);
    HeadlessPlayer& p = h.host().player();
    EXPECT_EQ(p.getPlayerLevel(), c.totals.Lvl);
    EXPECT_EQ(p.getPlayerExp(), c.totals.Exp);
    EXPECT_EQ(p.getGold(), c.totals.Gold);
    EXPECT_EQ(p.getWood(), c.totals.Wood);
    EXPECT_EQ(p.getCredit(), c.totals.Credit);
    EXPECT_EQ(p.getBlackWater(), c.totals.Stone);
    EXPECT_EQ(p.geDust(), c.totals.Dust);
    EXPECT_EQ(p.getFood(), c.totals.Forage);
    EXPECT_EQ(p.getHonorPoints(), static_cast<int>(c.totals.Medal));
    EXPECT_EQ(p.getHonorPointsMax(), static_cast<int>(c.totals.MedalMax));
    EXPECT_EQ(p.getArenaLvl(), c.totals.ArenaLvl);
    EXPECT_EQ(p.getVictoryTimes(), static_cast<int>(c.totals.VictoryTimes));
  }

  // Gold of 1 differs from the 52000 held, so applying any of this reply would show both as a
  // broadcast and in getGold.
  std::vector<uint8_t> cut = encodeHostResponse(with([](auto& t) { t.Gold = 1; }));
  cut.pop_back();
  h.deliver(_MSG_RESP_UPDATE_PLAYER, cut);
  EXPECT_TRUE(announced.take().empty());
  EXPECT_EQ(h.host().player().getGold(), start.Gold);
}

// The currency table replaces the one held; only the two kinds of chest keys have broadcasts.
TEST(HeadlessPlayerData, CurrencyTableReplacesTheHeldOneAndAnnouncesTheKeysThatChanged) {
  Harness h;
  AnnouncedKinds announced;
  // Fills the front of the fixed-size table and leaves the other entries at their defaults. The
  // copy has no bounds check, so held must not be longer than CurrencyDB.
  auto table = [](std::vector<HostCurrency> held) {
    MSG_RESP_PLAYER_DATA_CURRENCY t;
    std::copy(held.begin(), held.end(), t.CurrencyDB.begin());
    return encodeHostResponse(t);
  };
  h.deliver(_MSG_RESP_PLAYER_DATA_CURRENCY, table({{E_Currency_Type_Key_Silver, 4}, {E_Currency_Type_Key_Gold, 3}, {7, 20}}));
  EXPECT_EQ(announced.take(), (std::vector<int>{EBroadCastType_KeySilver, EBroadCastType_KeyGold}));
  EXPECT_EQ(h.host().player().getCurrencyValue(7), 20);

  // Silver is missing here, so it falls from 4 to 0 and is announced. Gold stays at 3 and is
  // silent although its entry moved, and type 7 goes from 20 to 25 without a broadcast.
  h.deliver(_MSG_RESP_PLAYER_DATA_CURRENCY, table({{7, 25}, {E_Currency_Type_Key_Gold, 3}}));
  EXPECT_EQ(announced.take(), std::vector<int>{EBroadCastType_KeySilver}) << "the silver keys are gone";
  EXPECT_EQ(h.host().player().getCurrencyValue(E_Currency_Type_Key_Silver), 0);
  EXPECT_EQ(h.host().player().getCurrencyValue(7), 25);

  // An empty table, if applied, would bring type 7 down to 0, so the 25 read below shows that it
  // was not.
  std::vector<uint8_t> cut = table({});
  cut.pop_back();
  h.deliver(_MSG_RESP_PLAYER_DATA_CURRENCY, cut);
  EXPECT_EQ(h.host().player().getCurrencyValue(7), 25);
}

// The player's price checks cover every amount the store keeps from the server, by the kinds of
// costs.
TEST(HeadlessPlayerData, PriceChecksReadTheAmountOfTheCostsKind) {
  Harness h;
  h.deliver(_MSG_RESP_UPDATE_PLAYER,
            encodeHostResponse(MSG_RESP_UPDATE_PLAYER{.Lvl = 3, .Exp = 50, .Gold = 100, .Wood = 200, .Credit = 30,
                                                      .Stone = 60, .Dust = 70, .Forage = 80, .Medal = 40}));
  MSG_RESP_PLAYER_DATA_CURRENCY table;
  table.CurrencyDB[0] = {E_Currency_Type_Key_Gold, 3};
  h.deliver(_MSG_RESP_PLAYER_DATA_CURRENCY, encodeHostResponse(table));
  struct Case {
    int kind, subType, amount, left;
  };
  // The result is the amount held less the cost, negative when short: 100 - 90 leaves 10, and 200
  // - 250 leaves -50. Kind 13 picks the currency by subType, and one not held counts as 0, hence
  // -1 for a single silver key. In the last case 100 - INT32_MIN is 2147483748, too large for the
  // result, which stops at INT32_MAX.
  for (const Case& c : {Case{1, 0, 90, 10}, Case{2, 0, 250, -50}, Case{3, 0, 30, 0}, Case{7, 0, 41, -1},
                        Case{8, 0, 10, 40}, Case{9, 0, 61, -1}, Case{10, 0, 70, 0}, Case{13, E_Currency_Type_Key_Gold, 5, -2},
                        Case{13, E_Currency_Type_Key_Silver, 1, -1}, Case{14, 0, 80, 0}, Case{4, 1002, 1, 0},
                        Case{1, 0, INT32_MIN, INT32_MAX}}) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.subType);
    EXPECT_EQ(h.host().player().isCostInfoEnough(c.kind, c.subType, c.amount, false), c.left);
  }
}
