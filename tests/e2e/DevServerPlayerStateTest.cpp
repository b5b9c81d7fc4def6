// The player as the development server keeps it for the run: what rewards give and costs take,
// the levels experience reaches, and the totals and currency table that report a change.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/PlayerState.h"
#include "host/HostConstants.h"
#include "host/constants/Enums.h"
#include "src/Msg/CardMessages.h"

using namespace e2e;

namespace {

// The starting amounts sit close to the limits the tests cross: experience 50 short of the next
// level, medals 100 below their high, one kind of currency held. The tests build their own
// PlayerState from `start` and `tables`, so what one of them gives or spends does not reach
// another.
class DevServerPlayerState : public testing::Test {
 protected:
  DevServerPlayerState() {
    start.Lvl = 2;
    // At level 2 the table's second entry, 400, is the step to level 3, so 350 leaves 50 to go.
    start.Exp = 350;
    start.Gold = 1000;
    start.Credit = 50;
    start.Medal = 900;
    start.MedalMax = 1000;
    start.CurrencyDB = {{.Type = E_Currency_Type_Key_Gold, .Num = 3}};
    tables.levelExperience = {100, 400, 900};  // levels 1 to 3, the last
  }
  // What the player's change reports carry: the frames' ids, the totals and the table in them.
  struct Reported {
    // In the order the frames came, so a test can check the sequence as well as what was not sent.
    std::vector<uint16_t> ids;
    // Stays empty when no such frame came, which is how a test tells an unchanged total from a
    // reported one.
    std::optional<MSG_RESP_UPDATE_PLAYER> totals;
    std::optional<MSG_RESP_PLAYER_DATA_CURRENCY> currencies;
    std::vector<Msg_Card_DB> cards;
  };
  // Takes the pending changes out of the player: a second call with nothing changed in between
  // yields no ids. Keep the result rather than calling again for another field.
  static Reported reported(PlayerState& player) {
    PlayerState::Frames frames;
    player.reportChanges(frames);
    Reported r;
    for (const auto& frame : frames) {
      r.ids.push_back(idOf(frame));
      if (idOf(frame) == _MSG_RESP_UPDATE_PLAYER) r.totals = hostRecord<MSG_RESP_UPDATE_PLAYER>(frame);
      if (idOf(frame) == _MSG_RESP_PLAYER_DATA_CURRENCY) r.currencies = hostRecord<MSG_RESP_PLAYER_DATA_CURRENCY>(frame);
      if (idOf(frame) == _MSG_RESP_UPDATE_CARD_NEW) r.cards.push_back(readReply<Msg_Resp_Update_Card_New>(frame).value.Msg_Card_DB);
    }
    return r;
  }

  Msg_Resp_PlayerDataBase start;
  ServerTables tables;
};

}  // namespace

TEST_F(DevServerPlayerState, RewardsGiveTheAmountsTheyNameAndTheTotalsReportThem) {
  struct Case {
    T_RewardInfo reward;
    bool amount;
  };
  PlayerState player(start, tables);
  // The amounts differ from row to row so that a total below points back to its row: the 9 of type
  // 14 arrive in Forage, and the 150 of type 7 lift Medal from 900 to 1050. The treasure is no
  // amount of the player's, so give returns false for it.
  for (const Case& c : {Case{{.Type = E_RewardType_Gold, .Num = 120}, true}, Case{{.Type = E_RewardType_Wood, .Num = 60}, true},
                        Case{{.Type = E_RewardType_Credit, .Num = 20}, true}, Case{{.Type = E_RewardType_Stone, .Num = 5}, true},
                        Case{{.Type = E_RewardType_Dust, .Num = 7}, true}, Case{{.Type = 14, .Num = 9}, true},
                        Case{{.Type = 7, .Num = 150}, true},
                        Case{{.Type = E_RewardType_Treasure, .BaseID = 2, .Num = 1}, false}}) {
    SCOPED_TRACE(static_cast<int>(c.reward.Type));
    EXPECT_EQ(player.give(c.reward), c.amount);
  }
  const Reported now = reported(player);
  EXPECT_EQ(now.ids, std::vector<uint16_t>{_MSG_RESP_UPDATE_PLAYER}) << "no currency changed";
  ASSERT_TRUE(now.totals.has_value());
  EXPECT_EQ(now.totals->Gold, 1120);
  EXPECT_EQ(now.totals->Wood, 60);
  EXPECT_EQ(now.totals->Credit, 70);
  EXPECT_EQ(now.totals->Stone, 5);
  EXPECT_EQ(now.totals->Dust, 7);
  EXPECT_EQ(now.totals->Forage, 9);
  EXPECT_EQ(now.totals->Medal, 1050u);
  // The high was 1000 and follows the medals once they pass it.
  EXPECT_EQ(now.totals->MedalMax, 1050u) << "a new high";
  EXPECT_EQ(player.data().Gold, 1120) << "the next login carries it";
  EXPECT_TRUE(reported(player).ids.empty()) << "reported once";

  // An amount stops at the end of its field.
  EXPECT_TRUE(player.give({.Type = E_RewardType_Gold, .Num = std::numeric_limits<uint32_t>::max()}));
  // 1120 plus 4294967295 does not fit the signed 32-bit total, so it stops at 2147483647 instead
  // of wrapping, and give still returns true.
  EXPECT_EQ(reported(player).totals->Gold, std::numeric_limits<int32_t>::max());
}

TEST_F(DevServerPlayerState, CostsAreTakenOnlyWhenHeldWhole) {
  struct Case {
    int type, subType;
    int64_t amount;
    bool paid;
    // What held returns after the row, whether the cost was paid or refused.
    int64_t left;
  };
  PlayerState player(start, tables);
  // One player runs through the rows, so their order counts: credit goes 50, 20, refused at 21,
  // then 0. A negative cost is refused, since taking -5 gold would add 5. A cost of zero is paid
  // even for a kind the player does not hold.
  for (const Case& c : {Case{E_RewardType_Credit, 0, 30, true, 20}, Case{E_RewardType_Credit, 0, 21, false, 20},
                        Case{E_RewardType_Credit, 0, 20, true, 0}, Case{E_RewardType_Gold, 0, -5, false, 1000},
                        Case{13, E_Currency_Type_Key_Gold, 3, true, 0}, Case{13, E_Currency_Type_Key_Silver, 1, false, 0},
                        Case{E_RewardType_Soldier, 1002, 1, false, 0}, Case{13, E_Currency_Type_Key_Silver, 0, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << c.subType << " x" << c.amount);
    EXPECT_EQ(player.spend(c.type, c.subType, c.amount), c.paid);
    EXPECT_EQ(player.held(c.type, c.subType), c.left);
  }
  const Reported now = reported(player);
  EXPECT_EQ(now.ids, (std::vector<uint16_t>{_MSG_RESP_UPDATE_PLAYER, _MSG_RESP_PLAYER_DATA_CURRENCY}));
  EXPECT_EQ(now.totals->Credit, 0);
  // The totals frame carries the gold too, though just the credit changed.
  EXPECT_EQ(now.totals->Gold, 1000);
  EXPECT_EQ(now.currencies->CurrencyDB[0].Type, E_Currency_Type_Key_Gold);
  // A currency spent to nothing keeps its row in the table, with a count of 0.
  EXPECT_EQ(now.currencies->CurrencyDB[0].Num, 0);

  PlayerState refused(start, tables);
  EXPECT_FALSE(refused.spend(E_RewardType_Gold, 0, 1001));
  EXPECT_TRUE(reported(refused).ids.empty()) << "a refused cost changes nothing";
}

TEST_F(DevServerPlayerState, ExperienceReachesTheLevelsOfTheTableUpToTheLast) {
  struct Case {
    int64_t gained;
    uint8_t level;
    int32_t experience;
  };
  // Reaching a level takes its cost off the experience: 350 + 50 = 400 gives level 3 with 0 left.
  // Level 3 is the last, so 350 + 960 - 400 = 910 stays there although it is past the table's 900,
  // and larger gains simply pile up.
  for (const Case& c : {Case{49, 2, 399}, Case{50, 3, 0}, Case{960, 3, 910}, Case{100000, 3, 100350 - 400}}) {
    SCOPED_TRACE(c.gained);
    // A new player for each row, so the gains do not add to one another.
    PlayerState player(start, tables);
    player.gainExperience(c.gained);
    const Reported now = reported(player);
    ASSERT_TRUE(now.totals.has_value());
    EXPECT_EQ(now.totals->Lvl, c.level);
    EXPECT_EQ(now.totals->Exp, c.experience);
  }
  // Without a level table the experience only adds up.
  ServerTables none;
  PlayerState player(start, none);
  EXPECT_TRUE(player.give({.Type = E_RewardType_Exp, .Num = 5000}));
  const Reported now = reported(player);
  EXPECT_EQ(now.totals->Lvl, 2);
  EXPECT_EQ(now.totals->Exp, 5350);
}

TEST_F(DevServerPlayerState, CurrenciesAddToTheirKindAndTheTableHasRoomForSixteen) {
  PlayerState player(start, tables);
  // Joins the 3 already held, giving 5 in the same row; kind 7 below is new and takes the next
  // row.
  EXPECT_TRUE(player.give({.Type = 13, .BaseID = E_Currency_Type_Key_Gold, .Num = 2}));
  EXPECT_TRUE(player.give({.Type = 13, .BaseID = 7, .Num = 20}));
  EXPECT_FALSE(player.give({.Type = 13, .BaseID = 0, .Num = 1})) << "no kind";
  EXPECT_FALSE(player.give({.Type = 13, .BaseID = 300, .Num = 1})) << "no such kind";
  const Reported now = reported(player);
  EXPECT_EQ(now.ids, std::vector<uint16_t>{_MSG_RESP_PLAYER_DATA_CURRENCY}) << "no other amount changed";
  ASSERT_TRUE(now.currencies.has_value());
  EXPECT_EQ(now.currencies->CurrencyDB[0].Type, E_Currency_Type_Key_Gold);
  EXPECT_EQ(now.currencies->CurrencyDB[0].Num, 5);
  EXPECT_EQ(now.currencies->CurrencyDB[1].Type, 7);
  EXPECT_EQ(now.currencies->CurrencyDB[1].Num, 20);
  // Type 0 marks a row not in use, so the two refused gives left nothing behind.
  EXPECT_EQ(now.currencies->CurrencyDB[2].Type, 0);

  // Two rows are taken, so with sixteen in the table the kinds 20 to 33 fill the other fourteen.
  // Kind 99 would then need a seventeenth.
  for (uint16_t kind = 20; kind < 20 + MAX_CURRENCY_TYPE_NUM - 2; ++kind) EXPECT_TRUE(player.give({.Type = 13, .BaseID = kind, .Num = 1}));
  EXPECT_FALSE(player.give({.Type = 13, .BaseID = 99, .Num = 1})) << "the table is full";
  EXPECT_TRUE(player.give({.Type = 13, .BaseID = 7, .Num = 1})) << "a kind held still adds";
}

// Copies of a soldier, spell or battle building join the card, a card never had joins at level
// 1, and each card changed is reported once, as its update, before the totals.
TEST_F(DevServerPlayerState, CardsGivenJoinThePlayersCardsAndAreReportedAsTheirUpdates) {
  PlayerState player(start, tables, {{.Type = E_CardType_Soldier, .Lvl = 2, .ID = 1001, .Num = 3}});
  struct Case {
    T_RewardInfo reward;
    bool card;
  };
  // Card 1001 is given twice, 4 and then 1 copies, to show that its two changes make one update. A
  // card id of 0 and a hero are refused and must add no card.
  for (const Case& c : {Case{{.Type = E_RewardType_Soldier, .BaseID = 1001, .Num = 4}, true},
                        Case{{.Type = E_RewardType_Skill, .BaseID = 2002, .Num = 2}, true},
                        Case{{.Type = E_RewardType_SceneBuild, .BaseID = 3001, .Num = 1}, true},
                        Case{{.Type = E_RewardType_Soldier, .BaseID = 1001, .Num = 1}, true},
                        Case{{.Type = E_RewardType_Soldier, .BaseID = 0, .Num = 1}, false},
                        Case{{.Type = E_RewardType_Hero, .BaseID = 2, .Num = 1}, false}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.reward.Type) << "/" << c.reward.BaseID);
    EXPECT_EQ(player.give(c.reward), c.card);
  }
  // Gold is changed as well so that a totals frame follows the cards and its place can be checked.
  player.give({.Type = E_RewardType_Gold, .Num = 5});
  const Reported now = reported(player);
  EXPECT_EQ(now.ids, (std::vector<uint16_t>{_MSG_RESP_UPDATE_CARD_NEW, _MSG_RESP_UPDATE_CARD_NEW, _MSG_RESP_UPDATE_CARD_NEW,
                                            _MSG_RESP_UPDATE_PLAYER}));
  struct Held {
    int kind, id, level;
    uint32_t copies;
  };
  // Card 1001 keeps its level 2 and holds 3 + 4 + 1 = 8 copies. The reward types map to card types
  // of other names here: a SceneBuild reward becomes a Build card.
  const std::vector<Held> held = {{E_CardType_Soldier, 1001, 2, 8}, {E_CardType_Skill, 2002, 1, 2}, {E_CardType_Build, 3001, 1, 1}};
  // Both sizes must hold before the loop, which indexes the two lists by the same i.
  ASSERT_EQ(now.cards.size(), held.size());
  ASSERT_EQ(player.cards().size(), held.size());
  for (size_t i = 0; i < held.size(); ++i) {
    SCOPED_TRACE(held[i].id);
    // The update sent and the card kept must agree, and both lists run in the order the cards were
    // first held or given.
    for (const Msg_Card_DB& card : {now.cards[i], player.cards()[i]}) {
      EXPECT_EQ(card.Type, held[i].kind);
      EXPECT_EQ(card.ID, held[i].id);
      EXPECT_EQ(card.Lvl, held[i].level);
      EXPECT_EQ(card.Num, held[i].copies);
    }
  }
  EXPECT_TRUE(reported(player).ids.empty()) << "reported once";

  // Copies stop at the end of their field; a restart takes the other player's cards as they stand.
  player.give({.Type = E_RewardType_Soldier, .BaseID = 1001, .Num = std::numeric_limits<uint32_t>::max()});
  // Wrapping would leave 8 + 4294967295 at 7 copies.
  EXPECT_EQ(player.card(E_CardType_Soldier, 1001)->Num, std::numeric_limits<uint32_t>::max());
  // The copies just given were not reported yet; the restart drops that pending change along with
  // the old cards, so the new player starts with an empty report.
  player.restart(start, {{.Type = E_CardType_Skill, .Lvl = 1, .ID = 2001, .Num = 1}});
  EXPECT_TRUE(reported(player).ids.empty()) << "nothing changed of the new player";
  EXPECT_FALSE(player.card(E_CardType_Soldier, 1001).has_value());
  EXPECT_TRUE(player.card(E_CardType_Skill, 2001).has_value());
}

// A list of costs is taken whole or not at all, a kind named twice counted twice.
TEST_F(DevServerPlayerState, CostListsAreTakenWholeOrNotAtAll) {
  struct Case {
    const char* what;
    // The entries are written by position: type, base id, amount.
    std::vector<T_RewardInfo> costs;
    bool paid;
    int32_t gold, credit;
  };
  // In the second row the gold alone could be paid, but credit is one short, so the gold must stay
  // at 1000. In the third, 600 and 500 each fit in 1000 while their sum of 1100 does not, so
  // checking the entries one by one would not be enough. An empty list counts as paid.
  for (const Case& c : {Case{"both held", {{E_RewardType_Gold, 0, 600}, {E_RewardType_Credit, 0, 50}}, true, 400, 0},
                        Case{"the second not held", {{E_RewardType_Gold, 0, 600}, {E_RewardType_Credit, 0, 51}}, false, 1000, 50},
                        Case{"a kind twice, more than held", {{E_RewardType_Gold, 0, 600}, {E_RewardType_Gold, 0, 500}}, false, 1000, 50},
                        Case{"a kind that is no amount", {{E_RewardType_Soldier, 1001, 1}}, false, 1000, 50},
                        Case{"nothing", {}, true, 1000, 50}}) {
    SCOPED_TRACE(c.what);
    // Built anew for each row, so gold and credit are measured from 1000 and 50.
    PlayerState player(start, tables);
    EXPECT_EQ(player.spendAll(c.costs), c.paid);
    EXPECT_EQ(player.data().Gold, c.gold);
    EXPECT_EQ(player.data().Credit, c.credit);
  }
}
