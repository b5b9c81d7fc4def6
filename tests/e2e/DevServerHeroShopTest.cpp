// The development server's hero shop: a hero not owned sold for its price in diamonds.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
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
    heroes.emplace(MSG_RESP_PLAYER_DATA_HERO{.Len = 1, .HeroDB = {{.BaseID = 1, .Lvl = 3}}}, statics, *player,
                   [](const std::string&) {});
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
