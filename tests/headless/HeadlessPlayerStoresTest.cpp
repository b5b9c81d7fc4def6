/*
 * Delivers server replies to the card and hero stores and checks what they hold afterwards. The
 * hero tests start from HeroStore, which sets up texts and static tables before it delivers the
 * login data that makes hero 1 owned. Most state comes from the replies alone, but a skill answer
 * also needs the request sent before it, and star-up times are measured against the host's server
 * clock. Refused and shortened answers are delivered as well, and must leave the heroes and cards
 * unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/dev-server/Frames.h"
#include "host/HostConstants.h"
#include "host/HostRecords.h"
#include "host/NetWorker.h"
#include "host/headless/HostRecordCodec.h"
#include "src/Msg/CardMessages.h"
#include "host/Globals.h"
#include "support/Harness.h"
#include "support/LoginReplies.h"
#include "support/StaticTables.h"

namespace {

// Works on its own copy, so the caller can still deliver the whole frame afterwards. The frame
// must not be empty, as pop_back needs a last byte.
std::vector<uint8_t> cut(std::vector<uint8_t> frame) {
  frame.pop_back();
  return frame;
}

}  // namespace

// The card store follows the server's card updates; a card that came in is reported, and the
// client's handler still sees the store as it was before the update.
TEST(HeadlessCards, CardUpdatesFillTheStoreAfterTheClientsHandler) {
  Harness h;
  auto& cards = h.host().cards();
  int added = 0;
  globals().define<void(int)>("Heard", [&added](int) { ++added; });
  h.host().broadcasts().registerBroadCastEvent(EBroadCastType_CardAdded, "Heard");
  std::optional<NativeCard> seenByHandler;
  // Records what the store shows while the client's handler runs; comparing that with the card
  // held before the delivery proves which of the two comes first.
  globals().define<void(int, const Message&)>("Handler", [&](int, const Message&) {
    seenByHandler = cards.getCardInfo(E_CardType_Soldier, 1001);
  });
  NetWorker::instance().RegisterMsgRawHandler(_MSG_RESP_UPDATE_CARD_NEW, "Handler");

  h.deliver(cut(login_replies::cardOwned(E_CardType_Soldier, 1001, 2, 6)));
  EXPECT_FALSE(cards.getCardInfo(E_CardType_Soldier, 1001)) << "a short update changes nothing";

  struct Case {
    const char* name;
    int level, copies;
    bool reported;
  };
  // The cases share one store, so each starts from the card the last one left. A report follows a
  // rise in copies, from none to 6 and from 6 to 8; the fall from 8 to 2 with a level gained is
  // not reported, nor is a repeat of the same record.
  for (const Case& c : {Case{"a new card", 2, 6, true}, Case{"more copies", 2, 8, true},
                        Case{"levelled, copies spent", 3, 2, false}, Case{"as it was", 3, 2, false}}) {
    const int before = added;
    // Taken before the delivery as the value the handler should have seen: in the second case it
    // must see 6 copies although the store ends with 8.
    const std::optional<NativeCard> held = cards.getCardInfo(E_CardType_Soldier, 1001);
    h.deliver(login_replies::cardOwned(E_CardType_Soldier, 1001, c.level, c.copies));
    const auto card = cards.getCardInfo(E_CardType_Soldier, 1001);
    ASSERT_TRUE(card) << c.name;
    EXPECT_EQ(card->Lvl, c.level) << c.name;
    EXPECT_EQ(card->Num, c.copies) << c.name;
    EXPECT_EQ(added - before, c.reported ? 1 : 0) << c.name;
    EXPECT_EQ(seenByHandler.has_value(), held.has_value()) << c.name;
    if (held) {
      EXPECT_EQ(seenByHandler->Num, held->Num) << c.name;
    }
  }
  h.deliver(login_replies::cardOwned(0, 1002, 1, 1));
  EXPECT_FALSE(cards.getCardInfo(0, 1002)) << "a record of no card kind is no card";
}

// Every hero of the static table has an object, described from its records; the login data owns
// some, and the hero answers move their levels, talents, revive times and the running upgrade.
struct HeroStore {
  Harness h;
  // Hero 2 is in the hero table but not in the login data, which makes it the hero not owned.
  // Level rows exist only for hero 1, at levels 3 and 4, the levels these tests give it.
  HeroStore() {
    auto& texts = h.host().texts().texts;
    texts[20301] = "Warlord";
    texts[21301] = "Leads from the front.";
    texts[20311] = "The Iron Fist";
    setTable(h, "hero",
             "id\tnameId\tintroduce\ttitleId\tinitiativeSklID\tpassiveSklID\n1\t20301\t21301\t20311\t2901\t2902\n"
             "2\t20301\t21301\t20311\t2903\t0\n");
    setTable(h, "heroLvl", "id\tlevel\thp\tattack\n1\t3\t3600\t300\n1\t4\t4800\t400\n");
    h.deliver(makeFrame(_MSG_RESP_PLAYER_DATA_HERO,
                        encodeHostResponse(MSG_RESP_PLAYER_DATA_HERO{.Len = 1, .HeroDB = {{.BaseID = 1, .Lvl = 3}}})));
  }
  HeadlessHeroes& heroes() { return h.host().heroes(); }
  // The talents and the revive time differ from the login record, which sets neither. An answer
  // that keeps level 3 can thus still be seen to have been applied.
  Msg_Hero_DB hero(uint16_t id, uint8_t level) {
    Msg_Hero_DB record;
    record.BaseID = id;
    record.Lvl = level;
    record.TalentLvl = {2, 1};
    record.ReviveTime = 5000;
    return record;
  }
};

TEST(HeadlessHeroes, EveryHeroOfTheTableHasAnObjectAndTheLoginDataOwnsSome) {
  HeroStore s;
  const auto owned = s.heroes().getHero(1);
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->getHeroName(), "Warlord");
  EXPECT_EQ(owned->getHeroDesc(), "Leads from the front.");
  EXPECT_EQ(owned->getHeroTitle(), "The Iron Fist");
  EXPECT_EQ(owned->getLevel(), 3);
  // Comes from the heroLvl row for id 1 at level 3, not from the login record, which carries no
  // hit points.
  EXPECT_EQ(owned->getHeroHp(), 3600);
  // The login record gives no skill levels, yet the skills of an owned hero stand at 1, while
  // those of a hero not owned stand at 0.
  EXPECT_EQ(owned->getSkillLevel(2901), 1);
  EXPECT_EQ(owned->getSkillLevel(2902), 1);
  const auto open = s.heroes().getHero(2);
  ASSERT_TRUE(open) << "a hero not owned has an object too";
  EXPECT_EQ(open->getHeroName(), "Warlord");
  EXPECT_EQ(open->getLevel(), 0);
  EXPECT_EQ(open->getSkillLevel(2903), 0);
  EXPECT_FALSE(s.heroes().isHeroOwned(2));
  EXPECT_EQ(s.heroes().getOwnedHeroNums(), 1);
  EXPECT_FALSE(s.heroes().getHero(9)) << "an id no table lists";
}

TEST(HeadlessHeroes, HeroAnswersMoveTheHeroesTheyName) {
  struct Case {
    const char* name;
    std::vector<uint8_t> answer;
    int level, talent0;
    int64_t revive;
    int upgrading;
  };
  // Only builds the records for the answers; each case is delivered to a HeroStore of its own, so
  // no case sees the effects of another.
  HeroStore fresh;
  // A refused answer carries a full record too, so Ret alone decides: with Ret 1 the level stays 3
  // although the record says 4, and UpgradeHeroID is ignored along with it.
  const std::vector<Case> cases = {
      {"level-up", replyFrame(Msg_Resp_HeroLvlUp{.Ret = 0, .HeroDB = fresh.hero(1, 4), .UpgradeHeroID = 1, .UpgradeEndTime = 900}),
       4, 2, 5000, 1},
      {"level-up refused", replyFrame(Msg_Resp_HeroLvlUp{.Ret = 1, .HeroDB = fresh.hero(1, 4), .UpgradeHeroID = 1}), 3, 0, 0,
       0},
      {"talent learnt", replyFrame(Msg_Resp_HeroTalentUnlock{.Ret = 0, .HeroDB = fresh.hero(1, 3)}), 3, 2, 5000, 0},
      {"talent raised", replyFrame(Msg_Resp_HeroTalentUpgrade{.Ret = 0, .HeroDB = fresh.hero(1, 3)}), 3, 2, 5000, 0},
      {"talent refused", replyFrame(Msg_Resp_HeroTalentUpgrade{.Ret = 2, .HeroDB = fresh.hero(1, 3)}), 3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    HeroStore s;
    s.h.deliver(cut(c.answer));
    EXPECT_EQ(s.heroes().getHero(1)->getLevel(), 3) << c.name << ": a short answer changes nothing";
    s.h.deliver(c.answer);
    const auto hero = s.heroes().getHero(1);
    EXPECT_EQ(hero->getLevel(), c.level) << c.name;
    EXPECT_EQ(hero->getTalentLvl(0), c.talent0) << c.name;
    EXPECT_EQ(hero->getReviveTime(), c.revive) << c.name;
    EXPECT_EQ(s.heroes().getUpradeHeroID(), c.upgrading) << c.name;
  }
}

TEST(HeadlessHeroes, BuyingReviveAndSkillAnswersApplyToTheHeroAsked) {
  HeroStore s;
  // This answer has no Ret; a BaseID of 0 is the refusal, and any other value names the hero
  // bought.
  s.h.deliver(replyFrame(Msg_Resp_HeroUnlock{.BaseID = 0}));
  EXPECT_FALSE(s.heroes().isHeroOwned(2)) << "refused";
  s.h.deliver(replyFrame(Msg_Resp_HeroUnlockImm{.BaseID = 2}));
  EXPECT_TRUE(s.heroes().isHeroOwned(2));
  EXPECT_EQ(s.heroes().getHero(2)->getLevel(), 1);
  EXPECT_EQ(s.heroes().getHero(2)->getSkillLevel(2903), 1);

  // Gives hero 1 a revive time of 5000 first, so that the immediate revive has something to clear.
  s.h.deliver(replyFrame(Msg_Resp_HeroLvlUp{.Ret = 0, .HeroDB = s.hero(1, 3)}));
  s.h.deliver(replyFrame(Msg_Resp_HeroReviveTimeImm{.BaseID = 1}));
  EXPECT_EQ(s.heroes().getHero(1)->getReviveTime(), 0);

  // The skill answer names no hero: the host reads it from the request it sent.
  NetWorker::instance().SendMsg(HostRequestRecord{MSG_REQUEST_HERO_SKILLUP{.HeroID = 1, .SkillID = 2902}});
  s.h.deliver(makeFrame(_MSG_RESP_HERO_SKILLUP, encodeHostResponse(MSG_RESP_HERO_SKILLUP{.Ret = 0})));
  EXPECT_EQ(s.heroes().getHero(1)->getSkillLevel(2902), 2);
  // The first answer used up the remembered request, so a second success finds no hero or skill to
  // raise and the level stays at 2.
  s.h.deliver(makeFrame(_MSG_RESP_HERO_SKILLUP, encodeHostResponse(MSG_RESP_HERO_SKILLUP{.Ret = 0})));
  EXPECT_EQ(s.heroes().getHero(1)->getSkillLevel(2902), 2) << "an answer nothing asked for";
  NetWorker::instance().SendMsg(HostRequestRecord{MSG_REQUEST_HERO_SKILLUP{.HeroID = 1, .SkillID = 2901}});
  s.h.deliver(makeFrame(_MSG_RESP_HERO_SKILLUP, encodeHostResponse(MSG_RESP_HERO_SKILLUP{.Ret = 1})));
  EXPECT_EQ(s.heroes().getHero(1)->getSkillLevel(2901), 1) << "refused";

  // Type 0 takes away the hero bought above. Only the ownership goes, because the object comes
  // from the static table.
  s.h.deliver(makeFrame(_MSG_RESP_UPDATE_HERO, encodeHostResponse(MSG_RESP_UPDATE_HERO{.Type = 0, .HeroDB = {.BaseID = 2}})));
  EXPECT_FALSE(s.heroes().isHeroOwned(2));
  EXPECT_TRUE(s.heroes().getHero(2)) << "still a hero of the table";
}

// The login data carry each hero as it stands (talents, skills, revive, a star-up) and the
// level-up running; a star-up answer runs until its end on the host's server clock.
TEST(HeadlessHeroes, LoginDataAndTheStarUpAnswerGiveTheHeroesTheirTimes) {
  HeroStore s;
  // All times are set relative to the clock's current value, so the checks don't depend on where
  // it starts.
  const int64_t now = s.h.host().player().getServerTime();
  MSG_RESP_PLAYER_DATA_HERO login{.Len = 2, .UpgradeHeroID = 2, .UpgradeEndTime = now + 300};
  login.HeroDB = {{.BaseID = 1, .Lvl = 4, .TalentLvl = {3}, .ReviveTime = now + 60, .InitiativeSklLvl = 4},
                  {.BaseID = 2, .Lvl = 2, .Star = 1, .StarUpEndTime = now + 40}};
  s.h.deliver(makeFrame(_MSG_RESP_PLAYER_DATA_HERO, encodeHostResponse(login)));
  const auto first = s.heroes().getHero(1);
  EXPECT_EQ(first->getTalentLvl(0), 3);
  EXPECT_EQ(first->getReviveTime(), now + 60);
  EXPECT_EQ(first->getSkillLevel(2901), 4);
  EXPECT_EQ(first->getSkillLevel(2902), 1) << "a skill the data give no level keeps level 1";
  EXPECT_EQ(s.heroes().getUpradeHeroID(), 2);
  EXPECT_EQ(s.heroes().getUpgradeEndTime(), now + 300);
  EXPECT_EQ(s.heroes().getHero(2)->getStarUpLeftTime(), 40);

  s.h.deliver(makeFrame(_MSG_RESP_HERO_STARUP, encodeHostResponse(MSG_RESP_HERO_STARUP{
                                                   .Ret = 0, .HeroDB = {.BaseID = 1}, .StarUpEndTime = now + 100})));
  // The time left is the end less the clock, and the time needed is the whole span from the answer
  // to the end; they are equal only until the clock moves on.
  EXPECT_EQ(s.heroes().getHero(1)->getStarUpLeftTime(), 100);
  EXPECT_EQ(s.heroes().getHero(1)->getStarUpNeedTime(), 100);
  s.h.frame(30);
  EXPECT_EQ(s.heroes().getHero(1)->getStarUpLeftTime(), 70) << "the time left runs with the server clock";
  // Together with the 30 seconds before, 110 have passed of the 100 needed. The check allows a
  // value below zero as well as zero.
  s.h.frame(80);
  EXPECT_LE(s.heroes().getHero(1)->getStarUpLeftTime(), 0) << "ended";

  for (uint8_t refused : {1, 2}) {
    // The end lies well ahead of the clock, so a refused answer that was applied would show 790
    // seconds left.
    s.h.deliver(makeFrame(_MSG_RESP_HERO_STARUP, encodeHostResponse(MSG_RESP_HERO_STARUP{
                                                     .Ret = refused, .HeroDB = {.BaseID = 1}, .StarUpEndTime = now + 900})));
    EXPECT_LE(s.heroes().getHero(1)->getStarUpLeftTime(), 0) << "refused";
  }
}
