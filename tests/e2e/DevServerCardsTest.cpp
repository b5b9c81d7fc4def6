// The development server's cards and decks: the card level-up, taken from the copies and costs
// of the level tables, and the decks and line-ups kept for the next login.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/CardReplies.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"
#include "src/Msg/CardMessages.h"

using namespace e2e;

namespace {

// Soldier 1001 levels 1 to 3 (level 1 asks no copies, level 2 two copies and 100 gold for 4
// experience, 3 is the last); spell 2001 levels 1 and 2 (level 1: three copies, 60 gold and 20
// diamonds); soldier 1009 has a cost no reward holds.
struct Cards {
  explicit Cards(int32_t gold = 1000) {
    EXPECT_TRUE(loadStaticTable(statics, "soldierLvl",
                                "id\tlevel\tsameCard\tlevelUpExp\tm_vecCost{resourceType,subType,nums}\n"
                                "1001\t1\t0\t0\t1,0,50\n1001\t2\t2\t4\t1,0,100\n1001\t3\t0\t10\t\n"
                                "1009\t1\t1\t0\t1,0,99999999999\n1009\t2\t0\t0\t\n"));
    EXPECT_TRUE(loadStaticTable(statics, "skillLvl",
                                "id\tlevel\tsameCard\tlevelUpExp\tm_vecCost{resourceType,subType,nums}\n"
                                "2001\t1\t3\t2\t1,0,60;3,0,20\n2001\t2\t0\t0\t\n"));
    start.Lvl = 1;
    start.Gold = gold;
    start.Credit = 20;
    start.FormationDBs = {{.Type = {1, 1}, .ID = {1001, 1002}, .HeroID = 1}, {}, {}};
    tables.levelExperience = {100, 200};
    player.emplace(start, tables, std::vector<Msg_Card_DB>{{.Type = 1, .Lvl = 2, .ID = 1001, .Num = 3},
                                                            {.Type = 2, .Lvl = 0, .ID = 2001, .Num = 3},
                                                            {.Type = 2, .Lvl = 0, .ID = 2002, .Num = 0},
                                                            {.Type = 1, .Lvl = 1, .ID = 1009, .Num = 5}});
    cards.emplace(statics, *player, [this](const std::string& line) { log.push_back(line); });
  }
  std::vector<std::vector<uint8_t>> ask(const std::vector<uint8_t>& frame) {
    std::string name;
    const auto replies = cards->answer(frame, name);
    EXPECT_TRUE(replies.has_value());
    return replies.value_or(std::vector<std::vector<uint8_t>>{});
  }

  std::mt19937 random;
  HeadlessStaticData statics{random};
  Msg_Resp_PlayerDataBase start;
  ServerTables tables;
  std::optional<PlayerState> player;
  std::optional<CardReplies> cards;
  std::vector<std::string> log;
};

}  // namespace

// A card owned, below its last level, with the copies and costs its level asks, goes one level
// up: the copies and costs are taken, the experience given, and the card's update and the
// totals come before the answer. Anything else is answered with kind 0 and changes nothing.
TEST(DevServerCards, ACardLevelsUpForTheCopiesAndCostsOfItsLevel) {
  struct Case {
    const char* what;
    uint8_t kind;
    uint16_t id;
    int32_t gold;
    uint8_t level;    // 0: refused
    uint32_t copies;  // left after it
    int32_t goldAfter, creditAfter, expAfter;
  };
  for (const Case& k : {Case{"a soldier at level 2", 1, 1001, 1000, 3, 1, 900, 20, 4},
                        Case{"its whole gold", 1, 1001, 100, 3, 1, 0, 20, 4},
                        Case{"a spell held only as copies, from level 1", 2, 2001, 1000, 2, 0, 940, 0, 2},
                        Case{"too little gold", 1, 1001, 99, 0, 3, 99, 20, 0},
                        Case{"a spell of no copies", 2, 2002, 1000, 0, 0, 1000, 20, 0},
                        Case{"a card never had", 1, 1005, 1000, 0, 0, 1000, 20, 0},
                        Case{"a kind the card tables do not hold", 4, 1001, 1000, 0, 0, 1000, 20, 0},
                        Case{"a cost out of range", 1, 1009, 1000, 0, 5, 1000, 20, 0}}) {
    SCOPED_TRACE(k.what);
    Cards c(k.gold);
    const auto replies = c.ask(requestFrame(MSG_REQUEST_CARD_LVLUP{.Type = k.kind, .BaseID = k.id}));
    ASSERT_FALSE(replies.empty());
    const auto answer = readReply<MSG_RESP_CARD_LVLUP>(replies.back());
    ASSERT_TRUE(answer.complete);
    EXPECT_EQ(answer.value.ID, k.id);
    EXPECT_EQ(answer.value.Type, k.level == 0 ? 0 : k.kind);
    EXPECT_EQ(c.player->data().Gold, k.goldAfter);
    EXPECT_EQ(c.player->data().Credit, k.creditAfter);
    EXPECT_EQ(c.player->data().Exp, k.expAfter);
    const std::optional<Msg_Card_DB> held = c.player->card(k.kind, k.id);
    EXPECT_EQ(held ? held->Num : 0, k.copies);
    if (k.level == 0) {
      EXPECT_EQ(replies.size(), 1u) << "nothing changed to report";
      continue;
    }
    EXPECT_EQ(answer.value.Lvl, k.level);
    ASSERT_EQ(replies.size(), 3u);
    const Msg_Card_DB update = readReply<Msg_Resp_Update_Card_New>(replies[0]).value.Msg_Card_DB;
    EXPECT_EQ(std::tuple(update.Type, update.ID, update.Lvl, update.Num), std::tuple(k.kind, k.id, k.level, k.copies));
    EXPECT_EQ(idOf(replies[1]), _MSG_RESP_UPDATE_PLAYER);
  }
}

TEST(DevServerCards, TheLastLevelAndALevelOfNoCopiesAreNotLevelledUp) {
  Cards c;
  const auto up = [&c] {
    return readReply<MSG_RESP_CARD_LVLUP>(c.ask(requestFrame(MSG_REQUEST_CARD_LVLUP{.Type = 1, .BaseID = 1001})).back()).value;
  };
  c.player->give({.Type = E_RewardType_Soldier, .BaseID = 1001, .Num = 10});
  EXPECT_EQ(up().Lvl, 3);
  EXPECT_EQ(up().Type, 0) << "3 is the last level";
  EXPECT_EQ(c.player->card(1, 1001)->Lvl, 3);
  c.player->setCard({.Type = 1, .Lvl = 1, .ID = 1001, .Num = 10});
  EXPECT_EQ(up().Type, 0) << "level 1 asks no copies: the card detail offers no level-up";
  EXPECT_EQ(c.player->card(1, 1001)->Num, 10u);
}

// Decks and line-ups have no answer; what they save is the next login's.
TEST(DevServerCards, DecksAndLineUpsAreKeptForTheNextLogin) {
  Cards c;
  EXPECT_TRUE(c.ask(requestFrame(MSG_REQUEST_SET_FORMATION{
                        .FormationIdx = 1, .CardType = {1, 2, 0}, .CardID = {1001, 2001, 0}, .HeroID = 3}))
                  .empty());
  EXPECT_TRUE(c.ask(requestFrame(Msg_Request_SetCurFormation{.FormationIdx = 1})).empty());
  const auto& decks = c.player->data().FormationDBs;
  ASSERT_EQ(decks.size(), 3u);
  // Every slot goes out, the empty ones as 0.
  EXPECT_EQ(std::vector<uint32_t>(decks[1].ID), (std::vector<uint32_t>{1001, 2001, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<uint8_t>(decks[1].Type), (std::vector<uint8_t>{1, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(decks[1].HeroID, 3u);
  EXPECT_EQ(c.player->data().FormationIdx, 1);
  c.ask(requestFrame(Msg_Request_SetCurFormation{.FormationIdx = MAX_FORMATION_NUM}));
  EXPECT_EQ(c.player->data().FormationIdx, 1) << "no such deck";

  // A line-up is the deck of its index; a slot past its cards is its first free one.
  struct Slot {
    uint8_t pos;
    uint16_t id;
    std::vector<uint32_t> deck;
  };
  for (const Slot& s : {Slot{5, 1003, {1001, 1002, 1003}}, Slot{0, 1004, {1004, 1002, 1003}},
                        Slot{7, 0, {1004, 1002, 1003}}, Slot{MAX_DUNGEON_CARD_NUM, 1005, {1004, 1002, 1003}}}) {
    SCOPED_TRACE(static_cast<int>(s.pos));
    EXPECT_TRUE(c.ask(requestFrame(Msg_Request_SetLineUpSlot{.FormationIdx = 0, .Pos = s.pos, .CardType = 1, .CardID = s.id}))
                    .empty());
    EXPECT_EQ(std::vector<uint32_t>(decks[0].ID), s.deck);
    EXPECT_EQ(decks[0].Type.size(), decks[0].ID.size());
  }
  c.ask(requestFrame(Msg_Request_SetLineUp{.FormationIdx = 2, .CardType = {1, 1}, .CardID = {1001, 1001}}));
  EXPECT_EQ(std::vector<uint32_t>(decks[2].ID), (std::vector<uint32_t>{1001, 1001, 0, 0, 0, 0, 0, 0}));
}

// Over the wire: the level-up and a saved deck are what the next entry's data carry.
TEST(DevServerCards, TheNextLoginCarriesTheLevelledCardAndTheSavedDeck) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  Peer game(*server, server->gamePort());
  // The data flag, the nine cards' updates, the base data, the task state, the dungeons, the
  // resource islands, the city, the heroes, the friends and the relics.
  constexpr size_t enterReplies = 9 + 9;
  const MSG_Request_EnterGame enter{.Device = "dev"};
  ASSERT_EQ(game.exchange(requestFrame(enter), enterReplies).size(), enterReplies);

  const auto levelled = game.exchange(requestFrame(MSG_REQUEST_CARD_LVLUP{.Type = 1, .BaseID = 1001}), 3);
  ASSERT_EQ(levelled.size(), 3u);
  EXPECT_EQ(readReply<MSG_RESP_CARD_LVLUP>(levelled[2]).value.Lvl, 3);
  game.send(requestFrame(MSG_REQUEST_SET_FORMATION{.FormationIdx = 0, .CardType = {1, 2}, .CardID = {1001, 2003}}));

  const auto again = game.exchange(requestFrame(enter), enterReplies);
  ASSERT_EQ(again.size(), enterReplies);
  std::optional<Msg_Card_DB> card;
  std::optional<Msg_Resp_PlayerDataBase> player;
  for (const auto& frame : again) {
    if (idOf(frame) == _MSG_RESP_UPDATE_CARD_NEW) {
      const Msg_Card_DB c = readReply<Msg_Resp_Update_Card_New>(frame).value.Msg_Card_DB;
      if (c.ID == 1001) card = c;
    }
    if (idOf(frame) == _MSG_RESP_PLAYER_DATA_BASE) player = readReply<Msg_Resp_PlayerDataBase>(frame).value;
  }
  ASSERT_TRUE(card.has_value());
  EXPECT_EQ(card->Lvl, 3);
  EXPECT_EQ(card->Num, 4u) << "six copies less the two of the level-up";
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(player->Gold, 52000 - 100);
  EXPECT_EQ(std::vector<uint32_t>(player->FormationDBs[0].ID).front(), 1001u);
  EXPECT_EQ(std::vector<uint32_t>(player->FormationDBs[0].ID).at(1), 2003u);
}
