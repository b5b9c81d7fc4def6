// The development server's heroes: the hero shop, the hero list's purchases, revive, level-up,
// talents, skills and stars, from the shipped hero tables.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/HeroReplies.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"

using namespace e2e;

namespace {

// Heroes 1 (owned) and 3 sold for 300 and 600 diamonds; hero 4 only for powder.
struct HeroShop {
  explicit HeroShop(int32_t credit) {
    EXPECT_TRUE(loadStaticTable(statics, "heroShop",
                                "id\tdiamondPrice{resourceType,subType,nums}\tpowderPrice{resourceType,subType,nums}\n"
                                "1\t3,0,300\t11,0,600\n3\t3,0,600\t11,0,1200\n4\t11,0,50\t11,0,50\n"));
    start.Credit = credit;
    player.emplace(start, tables);
    heroes.emplace(MSG_RESP_PLAYER_DATA_HERO{.Len = 1, .HeroDB = {{.BaseID = 1, .Lvl = 3}}}, statics, *player, tables,
                   HeroReplies::World{}, [](const std::string&) {}, [] { return int64_t{1000}; });
  }
  std::vector<std::vector<uint8_t>> buy(uint16_t id, uint8_t way) {
    std::string name;
    const auto replies = heroes->answer(hostRequestFrame(MSG_REQUEST_HEROSHOP_BUY{.SeqID = 2, .ID = id, .Type = way}), name);
    EXPECT_TRUE(replies.has_value());
    return replies.value_or(std::vector<std::vector<uint8_t>>{});
  }

  std::mt19937 random;
  HeadlessStaticData statics{random};
  Msg_Resp_PlayerDataBase start;
  ServerTables tables;
  std::optional<PlayerState> player;
  std::optional<HeroReplies> heroes;
};

// The shipped tables and revive prices; the player owns hero 1 at level 3 (its first talent
// slot holds talent 101, its skills 2901 and 2902) and hero 2 at level 1, dead for `deadFor`
// seconds; heroes 4 (its conditions hold: building 2 at level 5) and 5 (arena level 6 needed)
// are for sale. The hero altar stands at level `altar` (level 4: the cap is level 8).
struct Heroes {
  explicit Heroes(int32_t gold = 50000, int32_t credit = 800, uint32_t stone = 500, int altar = 4, int64_t deadFor = 600)
      : altarLevel(altar) {
    EXPECT_TRUE(loadStaticTableFolder(statics, std::string(CLIENT_DATA_DIR) + "/static").empty());
    std::string error;
    EXPECT_TRUE(loadRevivePrices(std::string(CLIENT_DATA_DIR) + "/res/game_data/revive_price.csv", tables, error))
        << error;
    start.Gold = gold;
    start.Credit = credit;
    start.Stone = stone;
    start.ArenaLvl = 4;
    player.emplace(start, tables);
    MSG_RESP_PLAYER_DATA_HERO owned{.Len = 2,
                                    .HeroDB = {{.BaseID = 1, .Lvl = 3, .Star = 1}, {.BaseID = 2, .Lvl = 1, .ReviveTime = deadFor}}};
    heroes.emplace(owned, statics, *player, tables,
                   HeroReplies::World{[this](int building) { return building == 4 ? altarLevel : 5; },
                                      [](int dungeon) { return dungeon == 301; }},
                   [this](const std::string& line) { log.push_back(line); }, [this] { return now; });
  }
  std::vector<std::vector<uint8_t>> ask(const std::vector<uint8_t>& frame) {
    std::string name;
    const auto replies = heroes->answer(frame, name);
    EXPECT_TRUE(replies.has_value()) << name;
    return replies.value_or(std::vector<std::vector<uint8_t>>{});
  }
  template <class Answer>
  Answer answerTo(const std::vector<uint8_t>& frame) {
    const auto replies = ask(frame);
    EXPECT_FALSE(replies.empty());
    const auto answer = readReply<Answer>(replies.empty() ? std::vector<uint8_t>{} : replies.front());
    EXPECT_TRUE(answer.complete);
    return answer.value;
  }
  const MSG_RESP_PLAYER_DATA_HERO::Hero& hero(uint16_t id) const {
    return *std::find_if(heroes->heroes().HeroDB.begin(), heroes->heroes().HeroDB.end(),
                         [id](const auto& h) { return h.BaseID == id; });
  }
  const Msg_Resp_PlayerDataBase& amounts() const { return player->data(); }

  int altarLevel;
  int64_t now = 1000;
  std::vector<std::string> log;
  std::mt19937 random;
  HeadlessStaticData statics{random};
  Msg_Resp_PlayerDataBase start;
  ServerTables tables;
  std::optional<PlayerState> player;
  std::optional<HeroReplies> heroes;
};

}  // namespace

// A hero sells once, for diamonds the player has: the hero update and the totals follow, and
// the hero is the player's from then on. Anything else is refused and takes nothing.
TEST(DevServerHeroShop, AHeroNotOwnedSellsForItsDiamonds) {
  struct Case {
    const char* what;
    uint16_t id;
    uint8_t way;
    int32_t credit;
    uint8_t ret;
    int32_t creditAfter;
  };
  for (const Case& k : {Case{"bought", 3, 1, 700, 0, 100}, Case{"owned already", 1, 1, 700, 1, 700},
                        Case{"paid with powder", 3, 2, 700, 1, 700}, Case{"too few diamonds", 3, 1, 599, 1, 599},
                        Case{"not sold for diamonds", 4, 1, 700, 1, 700}, Case{"not in the shop", 9, 1, 700, 1, 700}}) {
    SCOPED_TRACE(k.what);
    HeroShop s(k.credit);
    const auto replies = s.buy(k.id, k.way);
    ASSERT_FALSE(replies.empty());
    const auto answer = hostRecord<MSG_RESP_HEROSHOP_BUY>(replies.front());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->Ret, k.ret);
    EXPECT_EQ(s.player->data().Credit, k.creditAfter);
    if (k.ret != 0) {
      EXPECT_EQ(replies.size(), 1u);
      continue;
    }
    ASSERT_EQ(replies.size(), 3u);
    const auto update = hostRecord<MSG_RESP_UPDATE_HERO>(replies[1]);
    ASSERT_TRUE(update.has_value());
    EXPECT_EQ(update->Type, 1);
    EXPECT_EQ(update->HeroDB.BaseID, k.id);
    EXPECT_EQ(idOf(replies[2]), _MSG_RESP_UPDATE_PLAYER);
    EXPECT_EQ(s.heroes->heroes().Len, 2);
    EXPECT_EQ(s.buy(k.id, k.way).size(), 1u) << "a hero bought is owned";
  }
}

// The hero list buys a hero card at its buy cost once its conditions hold, or at once at its
// immediate cost whatever they say; the bought hero joins at level 1.
TEST(DevServerHeroes, TheHeroListBuysAHeroCardNotOwned) {
  struct Case {
    const char* what;
    bool atOnce;
    uint16_t id;
    int32_t gold, credit;
    uint16_t answered;  // 0 refused
    int32_t goldAfter, creditAfter;
  };
  for (const Case& k : {Case{"conditions hold", false, 4, 50000, 800, 4, 40000, 800},
                        Case{"too little gold", false, 4, 9999, 800, 0, 9999, 800},
                        Case{"conditions do not hold", false, 5, 50000, 800, 0, 50000, 800},
                        Case{"at once, conditions or not", true, 5, 50000, 800, 5, 50000, 700},
                        Case{"at once, too few diamonds", true, 5, 50000, 99, 0, 50000, 99},
                        Case{"owned already", true, 1, 50000, 800, 0, 50000, 800},
                        Case{"no hero card", true, 3, 50000, 800, 0, 50000, 800},
                        Case{"no hero at all", false, 99, 50000, 800, 0, 50000, 800}}) {
    SCOPED_TRACE(k.what);
    Heroes s(k.gold, k.credit);
    const auto frame = k.atOnce ? requestFrame(Msg_Request_HeroUnlockImm{.BaseID = k.id})
                                : requestFrame(Msg_Request_HeroUnlock{.BaseID = k.id});
    const auto replies = s.ask(frame);
    ASSERT_FALSE(replies.empty());
    const uint16_t answered = k.atOnce ? readReply<Msg_Resp_HeroUnlockImm>(replies[0]).value.BaseID
                                       : readReply<Msg_Resp_HeroUnlock>(replies[0]).value.BaseID;
    EXPECT_EQ(answered, k.answered);
    EXPECT_EQ(s.amounts().Gold, k.goldAfter);
    EXPECT_EQ(s.amounts().Credit, k.creditAfter);
    if (k.answered == 0) {
      EXPECT_EQ(replies.size(), 1u) << "a refusal alone";
      continue;
    }
    ASSERT_EQ(replies.size(), 3u) << "the answer, the hero update and the totals";
    EXPECT_EQ(hostRecord<MSG_RESP_UPDATE_HERO>(replies[1])->HeroDB.BaseID, k.id);
    EXPECT_EQ(idOf(replies[2]), _MSG_RESP_UPDATE_PLAYER);
    EXPECT_EQ(s.hero(k.id).Lvl, 1);
    EXPECT_EQ(s.ask(frame).size(), 1u) << "a hero bought is owned";
  }
}

// A dead hero revives at once for the revive price of its time left: 600 s are 48 credits for
// the 240 s past the free minute at 5 s each and 38 for the 300 s after at 8 s each, 86 credits
// or 860 gold; gold the player lacks is paid in diamonds.
TEST(DevServerHeroes, ADeadHeroRevivesAtOnceForItsTimeLeft) {
  struct Case {
    const char* what;
    int32_t gold, credit;
    uint16_t hero;
    int64_t later;
    uint16_t answered;
    int32_t goldAfter, creditAfter;
  };
  for (const Case& k : {Case{"gold enough", 1000, 50, 2, 0, 2, 140, 50},
                        Case{"gold short, diamonds for the rest", 500, 50, 2, 0, 2, 0, 14},
                        Case{"neither enough", 500, 35, 2, 0, 0, 500, 35},
                        Case{"in the free minute", 0, 0, 2, 560, 2, 0, 0},
                        Case{"alive again", 1000, 50, 2, 600, 0, 1000, 50},
                        Case{"never dead", 1000, 50, 1, 0, 0, 1000, 50},
                        Case{"not owned", 1000, 50, 4, 0, 0, 1000, 50}}) {
    SCOPED_TRACE(k.what);
    Heroes s(k.gold, k.credit);
    s.now += k.later;
    const auto answer = s.answerTo<Msg_Resp_HeroReviveTimeImm>(requestFrame(Msg_Request_HeroReviveTimeImm{.BaseID = k.hero}));
    EXPECT_EQ(answer.BaseID, k.answered);
    EXPECT_EQ(s.amounts().Gold, k.goldAfter);
    EXPECT_EQ(s.amounts().Credit, k.creditAfter);
    if (k.answered != 0) {
      EXPECT_EQ(s.hero(k.hero).ReviveTime, 0);
    }
  }
}

// A level-up takes its level's gold and blackwater and runs for its level's time, one at a
// time; at its end the hero update tells the new level unasked and the experience is given.
TEST(DevServerHeroes, ALevelUpRunsForItsTimeAndEndsWithTheHeroUpdate) {
  Heroes s;
  const auto started = s.answerTo<Msg_Resp_HeroLvlUp>(requestFrame(Msg_Request_HeroLvlUp{.BaseID = 1}));
  EXPECT_EQ(started.Ret, 0);
  EXPECT_EQ(started.HeroDB.BaseID, 1);
  EXPECT_EQ(started.HeroDB.Lvl, 3) << "the level it stands at while it levels";
  EXPECT_EQ(started.UpgradeHeroID, 1u);
  EXPECT_EQ(started.UpgradeEndTime, 1000 + 1800);
  EXPECT_EQ(s.amounts().Gold, 50000 - 1500);
  EXPECT_EQ(s.amounts().Stone, 500u - 60);
  EXPECT_EQ(s.answerTo<Msg_Resp_HeroLvlUp>(requestFrame(Msg_Request_HeroLvlUp{.BaseID = 2})).Ret, 1)
      << "one level-up at a time";
  EXPECT_EQ(s.heroes->heroes().UpgradeHeroID, 1) << "the enter-game data carry it";

  s.now += 1799;
  EXPECT_TRUE(s.heroes->due().empty());
  const int64_t experience = s.amounts().Exp;
  s.now += 1;
  const auto due = s.heroes->due();
  ASSERT_EQ(due.size(), 2u) << "the hero update and the totals";
  const auto update = hostRecord<MSG_RESP_UPDATE_HERO>(due[0]);
  ASSERT_TRUE(update.has_value());
  EXPECT_EQ(update->HeroDB.BaseID, 1);
  EXPECT_EQ(update->HeroDB.Lvl, 4);
  EXPECT_EQ(s.hero(1).Lvl, 4);
  EXPECT_EQ(s.amounts().Exp, experience + 25) << "the experience of the level left";
  EXPECT_TRUE(s.heroes->due().empty()) << "told once";
}

TEST(DevServerHeroes, ALevelUpIsRefusedWhenTheHeroCannotRise) {
  struct Case {
    const char* what;
    uint16_t hero;
    int32_t gold;
    uint32_t stone;
    int altar;
  };
  for (const Case& k : {Case{"at the altar's cap", 1, 50000, 500, 1}, Case{"too little blackwater", 1, 50000, 59, 4},
                        Case{"too little gold", 1, 1499, 500, 4}, Case{"not owned", 4, 50000, 500, 4}}) {
    SCOPED_TRACE(k.what);
    Heroes s(k.gold, 800, k.stone, k.altar);
    EXPECT_EQ(s.answerTo<Msg_Resp_HeroLvlUp>(requestFrame(Msg_Request_HeroLvlUp{.BaseID = k.hero})).Ret, 1);
    EXPECT_EQ(s.amounts().Gold, k.gold);
    EXPECT_EQ(s.amounts().Stone, k.stone);
    EXPECT_EQ(s.heroes->heroes().UpgradeHeroID, 0);
  }
  Heroes top;
  for (int level = 0; level < 2; ++level) {
    top.answerTo<Msg_Resp_HeroLvlUp>(requestFrame(Msg_Request_HeroLvlUp{.BaseID = 1}));
    top.now += 3600;
    top.heroes->due();
  }
  ASSERT_EQ(top.hero(1).Lvl, 5);
  EXPECT_EQ(top.answerTo<Msg_Resp_HeroLvlUp>(requestFrame(Msg_Request_HeroLvlUp{.BaseID = 1})).Ret, 1)
      << "the last level";
}

// A talent is unlocked at its unlock cost and raised at its level's cost while below its maximum
// and below the hero's level; the answer carries the hero with its talents.
TEST(DevServerHeroes, TalentsAreUnlockedAndRaisedUpToTheHerosLevel) {
  Heroes s;
  auto unlock = [&](uint8_t slot) {
    return s.answerTo<Msg_Resp_HeroTalentUnlock>(requestFrame(Msg_Request_HeroTalentUnlock{.BaseID = 1, .Idx = slot}));
  };
  auto raise = [&](uint8_t slot) {
    return s.answerTo<Msg_Resp_HeroTalentUpgrade>(requestFrame(Msg_Request_HeroTalentUpgrade{.BaseID = 1, .Idx = slot}));
  };
  EXPECT_EQ(raise(0).Ret, 1) << "not unlocked yet";
  const auto unlocked = unlock(0);
  EXPECT_EQ(unlocked.Ret, 0);
  EXPECT_EQ(unlocked.HeroDB.BaseID, 1);
  ASSERT_EQ(unlocked.HeroDB.TalentLvl.size(), static_cast<size_t>(MAX_HERO_TALENT_NUM));
  EXPECT_EQ(unlocked.HeroDB.TalentLvl[0], 1);
  EXPECT_EQ(s.amounts().Stone, 500u - 50);
  EXPECT_EQ(unlock(0).Ret, 1) << "unlocked already";
  EXPECT_EQ(unlock(2).Ret, 1) << "a slot without a talent";
  EXPECT_EQ(unlock(MAX_HERO_TALENT_NUM).Ret, 1) << "past the last slot";

  EXPECT_EQ(raise(0).HeroDB.TalentLvl[0], 2);
  EXPECT_EQ(raise(0).HeroDB.TalentLvl[0], 3);
  EXPECT_EQ(s.amounts().Stone, 500u - 50 - 30 - 60);
  EXPECT_EQ(raise(0).Ret, 1) << "the hero is at level 3";
  EXPECT_EQ(s.hero(1).TalentLvl[0], 3);

  Heroes poor(50000, 800, 49);
  EXPECT_EQ(poor.answerTo<Msg_Resp_HeroTalentUnlock>(requestFrame(Msg_Request_HeroTalentUnlock{.BaseID = 1, .Idx = 1})).Ret, 1);
  EXPECT_EQ(poor.amounts().Stone, 49u);
}

// A skill of the hero rises a level at its level's gold while it has a next one.
TEST(DevServerHeroes, ASkillRisesAtItsLevelsGold) {
  Heroes s(2999);
  auto raise = [&](uint16_t skill) {
    const auto replies = s.ask(hostRequestFrame(MSG_REQUEST_HERO_SKILLUP{.HeroID = 1, .SkillID = skill}));
    const auto answer = replies.empty() ? std::nullopt : hostRecord<MSG_RESP_HERO_SKILLUP>(replies.front());
    return answer ? answer->Ret : 255;
  };
  EXPECT_EQ(raise(2902), 0);
  EXPECT_EQ(s.amounts().Gold, 2999 - 500);
  EXPECT_EQ(s.hero(1).PassiveSklLvl, 2);
  EXPECT_EQ(raise(2902), 0);
  EXPECT_EQ(s.amounts().Gold, 2999 - 500 - 1000);
  EXPECT_EQ(raise(2902), 1) << "level 3 costs 1500, more than is left";
  EXPECT_EQ(raise(2903), 1) << "another hero's skill";
  EXPECT_EQ(s.amounts().Gold, 1499);
}

// A star-up runs for its time, one for a hero at a time and below five stars; at its end the hero
// update tells the star.
TEST(DevServerHeroes, AStarUpRunsForItsTimeAndBringsAStar) {
  Heroes s;
  auto starUp = [&](uint16_t hero) {
    const auto replies = s.ask(hostRequestFrame(MSG_REQUEST_HERO_STARUP{.HeroID = hero}));
    return replies.empty() ? std::nullopt : hostRecord<MSG_RESP_HERO_STARUP>(replies.front());
  };
  const auto started = starUp(1);
  ASSERT_TRUE(started.has_value());
  EXPECT_EQ(started->Ret, 0);
  EXPECT_EQ(started->HeroDB.BaseID, 1);
  EXPECT_EQ(started->StarUpEndTime, 1000 + HeroReplies::kStarUpSeconds);
  EXPECT_EQ(starUp(1)->Ret, 1) << "one running";
  EXPECT_EQ(starUp(4)->Ret, 1) << "not owned";
  s.now += HeroReplies::kStarUpSeconds;
  const auto due = s.heroes->due();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(hostRecord<MSG_RESP_UPDATE_HERO>(due[0])->HeroDB.Star, 2);
  for (int star = 2; star < HeroReplies::kMaxStars; ++star) {
    starUp(1);
    s.now += HeroReplies::kStarUpSeconds;
    s.heroes->due();
  }
  EXPECT_EQ(s.hero(1).Star, HeroReplies::kMaxStars);
  EXPECT_EQ(starUp(1)->Ret, 1) << "every star";
}

// Requests too short for their fields are logged and not answered.
TEST(DevServerHeroes, AShortRequestIsLoggedAndNotAnswered) {
  Heroes s;
  for (uint16_t id : {_MSG_REQUEST_HERO_LVLUP, _MSG_REQUEST_HERO_TALENT_UNLOCK, _MSG_REQUEST_HERO_SKILLUP,
                      _MSG_REQUEST_HERO_STARUP, _MSG_REQUEST_HERO_REVIVETIME_IMM}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(s.ask(makeFrame(id, {1, 0})).empty());
    ASSERT_FALSE(s.log.empty());
    EXPECT_NE(s.log.back().find("too short"), std::string::npos) << s.log.back();
  }
}

// The canned dead hero is dead for its seconds from the server's start, as the enter-game data
// send it.
TEST(DevServerHeroes, TheCannedDeadHeroCountsFromTheServersStart) {
  CannedData canned;
  std::string error;
  ASSERT_TRUE(loadCannedData(std::string(CLIENT_DATA_DIR) + "/dev-server", canned, error)) << error;
  Heroes s;
  HeroReplies replies(canned.heroes, s.statics, *s.player, s.tables, {}, [](const std::string&) {},
                      [] { return int64_t{5000}; });
  const auto dead = std::find_if(replies.heroes().HeroDB.begin(), replies.heroes().HeroDB.end(),
                                 [](const auto& h) { return h.ReviveTime != 0; });
  ASSERT_NE(dead, replies.heroes().HeroDB.end());
  EXPECT_GT(dead->ReviveTime, 5000);
}
