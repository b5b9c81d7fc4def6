/*
 * Checks the cache of full player records and the combat power that the same module works out for
 * the player's own decks. The record tests ask the cache for a user, feed an encoded reply through
 * the harness's network, and look at what was stored and whether the waiting action ran. The
 * combat tests swap in formulas whose results show in their digits which part contributed, then
 * fill static tables, owned cards and decks and compare sums. Both fixtures own a Harness and
 * reach the modules through global getters, so a new fixture is built wherever a clean client is
 * needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/HostConstants.h"
#include "msg/Replies.h"
#include "src/Logic/PlayerDBs.h"
#include "src/UI/CardManager/CardDataMng.h"
#include "support/Harness.h"
#include "support/ServerSends.h"

namespace {

// The name follows from the id, and the fixed TopMedal of 900 lets a test see that the stored
// record came out of this reply and isn't a default one.
Message recordReply(int64_t userId) {
  Msg_Resp_PlayerInfo reply;
  reply.PlayerDB.UserID = userId;
  reply.PlayerDB.Name = "P" + std::to_string(userId);
  reply.PlayerDB.TopMedal = 900;
  return encodedReply(reply);
}

// A fresh client with its full-record cache.
struct Records {
  PlayerDBs& cache() { return PlayerDBs_getModule(); }
  void deliver(const Message& reply) { h.net().deliver(reply.bytes); }
  Harness h;
  std::vector<int64_t> answered;
  PlayerDBs::Action record() {
    // The action keeps a pointer to this Records, so the object has to stay where it is until the
    // last reply has been delivered.
    return [this](int64_t userId) { answered.push_back(userId); };
  }
};

}  // namespace

TEST(PlayerDBs, RequestSendsTheUserAndItsActionRunsOnceForThatRecord) {
  Records t;
  // No handler exists for the reply until the cache is first used. The next line both brings up
  // the module and sends the request, and after it the handler has to be bound.
  EXPECT_EQ(t.h.net().binding(_MSG_RESP_PLAYER_INFO), nullptr);
  t.cache().requestPlayerDBs(42, t.record());
  ASSERT_NE(t.h.net().binding(_MSG_RESP_PLAYER_INFO), nullptr);
  EXPECT_EQ(t.h.net().binding(_MSG_RESP_PLAYER_INFO)->name, "PlayerDB_NetCallback");
  ASSERT_EQ(t.h.net().sent().size(), 1u);
  const auto& sent = t.h.net().sent()[0];
  EXPECT_EQ(sent.id(), _MSG_REQUEST_PLAYER_INFO);
  // The first six payload bytes are skipped. What follows is the user id as eight bytes, lowest
  // first, so 42 becomes 42 and seven zeros.
  EXPECT_EQ(std::vector<uint8_t>(sent.payload.begin() + 6, sent.payload.end()),
            (std::vector<uint8_t>{42, 0, 0, 0, 0, 0, 0, 0}));

  t.deliver(recordReply(42));
  EXPECT_EQ(t.answered, (std::vector<int64_t>{42}));
  ASSERT_NE(t.cache().getPlayerDB(42), nullptr);
  EXPECT_EQ(t.cache().getPlayerDB(42)->TopMedal, 900u);
  // The first reply used up the action, so the same record arriving once more must leave the list
  // at one entry.
  t.deliver(recordReply(42));
  EXPECT_EQ(t.answered.size(), 1u);
}

TEST(PlayerDBs, LateRecordOfAnotherPlayerIsStoredWithoutRunningTheAction) {
  Records t;
  t.cache().requestPlayerDBs(5, t.record());
  // There is room for one waiting action. This request takes the place of the one for user 5,
  // which is why the reply for 5 is stored below but runs nothing.
  t.cache().requestPlayerDBs(6, t.record());
  t.deliver(recordReply(5));
  EXPECT_TRUE(t.answered.empty());
  EXPECT_NE(t.cache().getPlayerDB(5), nullptr);
  t.deliver(recordReply(6));
  EXPECT_EQ(t.answered, (std::vector<int64_t>{6}));
}

TEST(PlayerDBs, UserZeroSendsNothingAndKeepsTheWaitingAction) {
  Records t;
  t.cache().requestPlayerDBs(8, t.record());
  // Drops the request for user 8, so that the check for an empty list speaks for the request with
  // id 0 alone.
  t.h.net().clearSent();
  t.cache().requestPlayerDBs(0, [](int64_t) { FAIL() << "replaced the waiting action"; });
  EXPECT_TRUE(t.h.net().sent().empty());
  t.deliver(recordReply(8));
  EXPECT_EQ(t.answered, (std::vector<int64_t>{8}));
}

TEST(PlayerDBs, RecordOfUserZeroAndShortRepliesAreNotStored) {
  Records t;
  t.cache().requestPlayerDBs(3, t.record());
  // An action for user 3 is waiting here, and a record with id 0 must neither be cached nor be
  // taken for the answer.
  t.deliver(recordReply(0));
  EXPECT_EQ(t.cache().getPlayerDB(0), nullptr);

  const Message whole = recordReply(3);
  // The body leaves out the first four bytes of the encoded reply and its last byte, then is
  // framed again under the same id. The handler therefore gets a record that is one byte too
  // short.
  t.deliver(replyFrame(whole.id, {whole.bytes.begin() + 4, whole.bytes.end() - 1}));
  EXPECT_TRUE(t.h.logged("short player record reply"));
  EXPECT_EQ(t.cache().getPlayerDB(3), nullptr);
  EXPECT_TRUE(t.answered.empty());
  // The waiting action still waits for its record.
  t.deliver(whole);
  EXPECT_EQ(t.answered, (std::vector<int64_t>{3}));
}

TEST(PlayerDBs, ResetForgetsRecordsAndTheWaitingAction) {
  Records t;
  // Puts a record straight into the cache without a request, so the reset has both a stored record
  // and a waiting action to forget.
  t.cache().savePlayerDB(Msg_Player_DB{.UserID = 4});
  t.cache().requestPlayerDBs(9, t.record());
  t.cache().resetData();
  EXPECT_EQ(t.cache().getPlayerDB(4), nullptr);
  // The reply still arrives after the reset. If the action for 9 had survived, the id would show
  // up in the list.
  t.deliver(recordReply(9));
  EXPECT_TRUE(t.answered.empty());
}

namespace {

// The combat power of a deck, with formulas that make every part visible: card formulas 1 to 4
// give quality * 1000 + level; hero formulas 5 and 6 give 50000 or 60000 + level; the castle
// 700000 + level, the tower 800000 + level; trophies honour * 10 + arena level.
struct Combat {
  Combat() {
    HeadlessExpressions& formulas = h.host().expressions();
    for (int q = 1; q <= 4; ++q) {
      // q is captured by value because the formula is called long after the loop has ended. A
      // quality 3 card at level 7 gives 3 * 1000 + 7 = 3007. at() throws if the game passes no
      // argument.
      formulas.formulas[q] = [q](const std::vector<double>& a) { return q * 1000 + a.at(0); };
    }
    formulas.formulas[5] = [](const std::vector<double>& a) { return 50000 + a.at(0); };
    formulas.formulas[6] = [](const std::vector<double>& a) { return 60000 + a.at(0); };
    formulas.formulas[7] = [](const std::vector<double>& a) { return 700000 + a.at(0); };
    formulas.formulas[8] = [](const std::vector<double>& a) { return 800000 + a.at(0); };
    formulas.formulas[9] = [](const std::vector<double>& a) { return a.at(0) * 10 + a.at(1); };
    // Honour and arena level start at 0, so the trophy formula adds 0 * 10 + 0 and the sums in the
    // tests hold just the parts they set up.
    server_sends::sendTotals(h, {.honor = 0, .arenaLevel = 0});
    // Soldiers 1 to 4 of qualities white to orange, a spell and a battle building of quality 1,
    // a soldier of an unknown quality; heroes 1 (purple), 2 (orange), 3 (white).
    auto& tables = h.host().staticData().tables;
    // Id and quality are the same number here. Quality 5 matters: formula 5 exists but belongs to
    // heroes, so a soldier sent through it would give 50000 plus its level where 0 is expected.
    for (int q = 1; q <= 5; ++q) {
      tables["soldier"].push_back(std::make_shared<FieldRecord>(
          FieldRecord{{"id", std::to_string(q)}, {"Quality", std::to_string(q)}}));
    }
    tables["skill"].push_back(
        std::make_shared<FieldRecord>(FieldRecord{{"id", "1"}, {"Quality", "1"}}));
    tables["sceneBuild"].push_back(
        std::make_shared<FieldRecord>(FieldRecord{{"id", "1"}, {"Quality", "1"}}));
    // Qualities 3 and 4 are the two that lead to hero formulas 5 and 6. Hero 3 has quality 1, for
    // which heroes have no formula.
    for (auto [id, q] : {std::pair{1, 3}, {2, 4}, {3, 1}}) {
      tables["hero"].push_back(std::make_shared<FieldRecord>(
          FieldRecord{{"id", std::to_string(id)}, {"Quality", std::to_string(q)}}));
    }
  }
  void own(int kind, int id, int level) { h.deliver(login_replies::cardOwned(kind, id, level, 1)); }
  // Deck `number` (from 1) of the live decks; the others stay empty.
  void deck(int number, std::vector<std::pair<uint8_t, uint32_t>> slots, uint32_t hero = 0) {
    // Every deck gets its full number of slots, with kind 0 and id 0 for an empty one. Callers
    // must pass a number from 1 to MAX_FORMATION_NUM and no more than MAX_DUNGEON_CARD_NUM slots,
    // since both are used as indexes without a check.
    std::vector<CardDataMng::Formation> decks(MAX_FORMATION_NUM);
    for (auto& d : decks) {
      d.Type.assign(MAX_DUNGEON_CARD_NUM, 0);
      d.ID.assign(MAX_DUNGEON_CARD_NUM, 0);
    }
    auto& d = decks[static_cast<size_t>(number - 1)];
    for (size_t i = 0; i < slots.size(); ++i) {
      d.Type[i] = slots[i].first;
      d.ID[i] = slots[i].second;
    }
    d.HeroID = hero;
    // Hands over the whole set of decks, so a second call to deck() replaces what the first one
    // set up.
    CardDataMng_getModule().initFormationCardInfos(decks);
  }
  long long combat(std::optional<int> formation = std::nullopt) {
    return PlayerDBs_getModule().getCombat(formation);
  }
  Harness h;
};

}  // namespace

// The decks are closed up over their empty slots as they are read: the cards behind a gap count.
TEST(PlayerDBs, CombatCountsTheCardsBehindAnEmptySlot) {
  Combat t;
  t.own(E_CardType_Soldier, 1, 3);
  t.own(E_CardType_Soldier, 2, 4);
  t.own(E_CardType_Soldier, 3, 5);
  t.deck(1, {{E_CardType_Soldier, 1}, {E_CardType_Soldier, 2}, {0, 0}, {E_CardType_Soldier, 3}});
  // 1003 + 2004 + 3005 = 6012. Reading that stopped at the empty third slot would give 3007.
  EXPECT_EQ(t.combat(), 1003 + 2004 + 3005);
  // A slot with a kind but no id is empty as well.
  t.deck(1, {{E_CardType_Soldier, 1}, {E_CardType_Soldier, 0}, {E_CardType_Soldier, 2}});
  EXPECT_EQ(t.combat(), 1003 + 2004);
}

TEST(PlayerDBs, CardCombatByQualityKindAndOwnership) {
  struct Case {
    const char* name;
    int kind, id, ownedLevel;  // ownedLevel < 0: not owned
    long long combat;
  };
  // A level of 0 has to give 0, although the formula alone would make it 1000. A hero in a card
  // slot counts nothing either, because heroes are counted through the deck's hero field.
  for (const Case& c :
       {Case{"white soldier", E_CardType_Soldier, 1, 7, 1007},
        Case{"blue soldier", E_CardType_Soldier, 2, 7, 2007},
        Case{"purple soldier", E_CardType_Soldier, 3, 7, 3007},
        Case{"orange soldier", E_CardType_Soldier, 4, 7, 4007},
        Case{"unknown quality", E_CardType_Soldier, 5, 7, 0},
        Case{"spell", E_CardType_Skill, 1, 2, 1002},
        Case{"battle building", E_CardType_Build, 1, 2, 1002},
        Case{"hero card", E_CardType_Hero, 1, 2, 0}, Case{"level 0", E_CardType_Soldier, 1, 0, 0},
        Case{"not owned", E_CardType_Soldier, 1, -1, 0},
        Case{"no static record", E_CardType_Soldier, 99, 3, 0}}) {
    Combat t;
    // Level 0 is still reported to the client. A negative level sends no message at all, which
    // keeps "level 0" and "not owned" two different cases.
    if (c.ownedLevel >= 0) t.own(c.kind, c.id, c.ownedLevel);
    t.deck(1, {{static_cast<uint8_t>(c.kind), static_cast<uint32_t>(c.id)}});
    EXPECT_EQ(t.combat(), c.combat) << c.name;
  }
}

TEST(PlayerDBs, CombatAddsHeroBuildingsAndTrophies) {
  struct Case {
    const char* name;
    uint32_t hero;
    int heroLevel;  // < 0: the host knows no such hero
    bool castle, tower;
    long long combat;
  };
  // The last case adds up to 60010 + 700006 + 800002 = 1560018, so a part that is missing or
  // counted twice would be visible in the sum.
  for (const Case& c :
       {Case{"purple hero", 1, 4, false, false, 50004},
        Case{"orange hero", 2, 4, false, false, 60004}, Case{"white hero", 3, 4, false, false, 0},
        Case{"hero at level 0", 1, 0, false, false, 0},
        Case{"unknown hero", 1, -1, false, false, 0},
        Case{"hero without static record", 77, 4, false, false, 0},
        Case{"castle", 0, 0, true, false, 700006}, Case{"tower", 0, 0, false, true, 800002},
        Case{"all", 2, 10, true, true, 60010 + 700006 + 800002}}) {
    Combat t;
    if (c.heroLevel >= 0) {
      server_sends::sendHeroes(t.h, {{.BaseID = static_cast<uint16_t>(c.hero),
                                      .Lvl = static_cast<uint8_t>(c.heroLevel)}});
    }
    if (c.castle) server_sends::sendCity(t.h, {server_sends::building(E_BuildID_Castle, 6)});
    // Castle and tower travel in separate messages. The sum of the last case comes out only if the
    // second message leaves the first building in place.
    if (c.tower) server_sends::sendCity(t.h, {server_sends::building(E_BuildID_DefenseTower, 2)});
    t.deck(1, {}, c.hero);
    EXPECT_EQ(t.combat(), c.combat) << c.name;
  }
  Combat t;
  server_sends::sendTotals(t.h, {.honor = 1234, .arenaLevel = 5});
  t.deck(1, {});
  // 1234 * 10 + 5 = 12345. The recorded call then confirms that honour is the first argument and
  // arena level the second, and that formula 9 is the last one evaluated.
  EXPECT_EQ(t.combat(), 12345);
  EXPECT_EQ(t.h.host().expressions().calls.back(), (HeadlessExpressions::Call{9, {1234, 5}}));
}

TEST(PlayerDBs, CombatOfTheCurrentOrAGivenFormation) {
  Combat t;
  t.own(E_CardType_Soldier, 1, 1);
  t.deck(MAX_FORMATION_NUM, {{E_CardType_Soldier, 1}});
  // Formation numbers count from 1, so MAX_FORMATION_NUM is the last deck and a valid choice. The
  // other decks are empty, which tells the current deck from the first one below.
  CardDataMng_getModule().setCurFormationIdx(MAX_FORMATION_NUM);
  EXPECT_EQ(t.combat(), 1001);
  EXPECT_EQ(t.combat(PlayerDBs::kCurrentFormation), 1001);
  EXPECT_EQ(t.combat(MAX_FORMATION_NUM), 1001);
  EXPECT_EQ(t.combat(1), 0);
  // No such formation: nothing at all, not even the trophies.
  server_sends::sendTotals(t.h, {.honor = 10});
  // With an honour of 10 the trophy formula would contribute 100, so a result of 0 shows that the
  // number was rejected before any part was added.
  EXPECT_EQ(t.combat(MAX_FORMATION_NUM + 1), 0);
  EXPECT_EQ(t.combat(0), 0);
  // With no decks at all, even the current formation number points at nothing.
  CardDataMng_getModule().initFormationCardInfos({});
  EXPECT_EQ(t.combat(), 0);
}
