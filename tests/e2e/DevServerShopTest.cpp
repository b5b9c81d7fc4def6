// The development server's shop: static goods and chests sold for their price at the player's
// arena level, the mystery shop's entries with their purchase counts, and its paid refresh.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "apps/dev-server/ShopReplies.h"
#include "host/constants/Enums.h"
#include "host/constants/ShopEnums.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/StaticTableText.h"
#include "host/HostConstants.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"

using namespace e2e;

namespace {

// Goods 101 (1000 gold for 60 diamonds, every arena level), 102 (10000 gold for 500 diamonds)
// and 201 (a chest of kind 2 for 150 diamonds, at arena level 4); the chest of kind 2 at level 4
// gives 50 gold and three cards of the two soldiers. The mystery shop: entry 0 (10 cards for 60
// dust a purchase, three purchases), entry 1 (4 cards for 80 diamonds, bought once of two);
// its refresh costs 20 diamonds.
struct Shop {
  explicit Shop(int32_t credit = 880, uint8_t arena = 4) {
    EXPECT_TRUE(loadStaticTable(statics, "goods",
                                "id\tshopType\tarena_Lvl\tgoodsInfo{resourceType,subType,nums}\t"
                                "vecConsume{resourceType,subType,nums}\n"
                                "101\t2\t0\t1,0,1000\t3,0,60\n102\t2\t0\t1,0,10000\t3,0,500\n201\t1\t4\t17,2,1\t3,0,150\n"));
    EXPECT_TRUE(loadStaticTable(statics, "chestContent", "id\tgetCardNum\tiron\tironMax\n204\t3\t50\t100\n"));
    EXPECT_TRUE(loadStaticTable(statics, "soldier", "id\n1001\n1002\n"));
    start.Credit = credit;
    start.Gold = 5000;
    start.Dust = 200;
    start.ArenaLvl = arena;
    player.emplace(start, tables);
    shop.emplace(mystery, statics, *player, [this](const std::string& line) { log.push_back(line); },
                 [] { return int64_t{1000}; });
  }

  std::vector<std::vector<uint8_t>> ask(const std::vector<uint8_t>& frame) {
    std::string name;
    const auto replies = shop->answer(frame, name);
    EXPECT_TRUE(replies.has_value());
    return replies.value_or(std::vector<std::vector<uint8_t>>{});
  }
  Msg_Resp_Shop_Buy buy(uint16_t id) {
    const auto replies = ask(requestFrame(Msg_Request_Shop_Buy{.ID = id}));
    EXPECT_FALSE(replies.empty());
    // The updates of the cards it gave and the player's totals follow a granted purchase.
    cardsUpdated.clear();
    for (size_t i = 1; i + 1 < replies.size(); ++i) {
      cardsUpdated.push_back(readReply<Msg_Resp_Update_Card_New>(replies[i]).value.Msg_Card_DB);
    }
    reported = replies.size() >= 2 && idOf(replies.back()) == _MSG_RESP_UPDATE_PLAYER;
    return replies.empty() ? Msg_Resp_Shop_Buy{} : readReply<Msg_Resp_Shop_Buy>(replies.front()).value;
  }
  Msg_Resp_MysteryShop_Buy buyMystery(uint8_t idx, uint8_t num) {
    const auto replies = ask(requestFrame(Msg_Request_MysteryShop_Buy{.Idx = idx, .Num = num}));
    EXPECT_FALSE(replies.empty());
    return replies.empty() ? Msg_Resp_MysteryShop_Buy{} : readReply<Msg_Resp_MysteryShop_Buy>(replies.front()).value;
  }
  Msg_Resp_Mysteryshop_Info refresh() {
    const auto replies = ask(requestFrame(Msg_Request_MysteryShopRefresh{}));
    EXPECT_FALSE(replies.empty());
    return replies.empty() ? Msg_Resp_Mysteryshop_Info{}
                           : readReply<Msg_Resp_Mysteryshop_Info>(replies.front()).value;
  }
  const Msg_Resp_PlayerDataBase& now() const { return player->data(); }

  std::mt19937 random;
  HeadlessStaticData statics{random};
  CannedMysteryShop mystery{
      .refreshSeconds = 3600,
      .nextRefreshPrice = 20,
      .goods = {{.RewardInfo = {E_RewardType_Soldier, 1001, 10}, .CostInfo = {E_CostType_Dust, 0, 60}, .MaxBuyTimes = 3},
                {.RewardInfo = {E_RewardType_Soldier, 1002, 4},
                 .CostInfo = {E_CostType_Credit, 0, 80},
                 .BuyTimes = 1,
                 .MaxBuyTimes = 2}}};
  Msg_Resp_PlayerDataBase start;
  ServerTables tables;
  std::optional<PlayerState> player;
  std::vector<std::string> log;
  std::optional<ShopReplies> shop;
  bool reported = false;
  std::vector<Msg_Card_DB> cardsUpdated;
};

}  // namespace

// A good sells while it shows at the player's arena level and he has its price: its price is
// taken and what it gives is named and added; a chest gives its kind's gold and cards at once.
// A refused purchase takes nothing.
TEST(DevServerShop, StaticGoodsSellForTheirPriceAtThePlayersArenaLevel) {
  struct Case {
    const char* what;
    uint16_t id;
    int32_t credit;
    uint8_t arena;
    uint8_t ret;
    std::vector<T_RewardInfo> draws;
    int32_t creditAfter, goldAfter;
  };
  const std::vector<Case> cases = {
      {"gold for diamonds", 101, 880, 4, 0, {{E_RewardType_Gold, 0, 1000}}, 820, 6000},
      {"the whole price left", 101, 60, 4, 0, {{E_RewardType_Gold, 0, 1000}}, 0, 6000},
      {"a chest at its arena level", 201, 880, 4, 0,
       {{E_RewardType_Gold, 0, 50}, {E_RewardType_Soldier, 1001, 2}, {E_RewardType_Soldier, 1002, 1}}, 730, 5050},
      {"a chest of another arena level", 201, 880, 3, 1, {}, 880, 5000},
      {"more than the player has", 102, 499, 4, 1, {}, 499, 5000},
      {"an unknown good", 999, 880, 4, 1, {}, 880, 5000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Shop s(k.credit, k.arena);
    const Msg_Resp_Shop_Buy answer = s.buy(k.id);
    EXPECT_EQ(answer.Ret, k.ret);
    EXPECT_EQ(answer.ID, k.id);
    ASSERT_EQ(answer.Draws.size(), k.draws.size());
    for (size_t i = 0; i < k.draws.size(); ++i) {
      EXPECT_EQ(answer.Draws[i].Type, k.draws[i].Type);
      EXPECT_EQ(answer.Draws[i].BaseID, k.draws[i].BaseID);
      EXPECT_EQ(answer.Draws[i].Num, k.draws[i].Num);
    }
    EXPECT_EQ(s.now().Credit, k.creditAfter);
    EXPECT_EQ(s.now().Gold, k.goldAfter);
    EXPECT_EQ(s.reported, k.ret == 0);
    // The cards drawn are the player's, new ones at level 1.
    size_t cards = 0;
    for (const T_RewardInfo& draw : k.draws) {
      if (draw.Type != E_RewardType_Soldier) continue;
      ASSERT_LT(cards, s.cardsUpdated.size());
      const Msg_Card_DB& update = s.cardsUpdated[cards++];
      EXPECT_EQ(update.ID, draw.BaseID);
      EXPECT_EQ(update.Lvl, 1);
      EXPECT_EQ(update.Num, draw.Num);
    }
    EXPECT_EQ(s.cardsUpdated.size(), cards);
  }
}

// An entry sells while purchases are left, the k-th at k times its base price; one past its
// purchases, of none, of an entry not listed or beyond the player's amount is refused with the
// count as it stands.
TEST(DevServerShop, MysteryEntriesSellTheirPurchasesAtRisingPrices) {
  Shop s;
  Msg_Resp_MysteryShop_Buy answer = s.buyMystery(0, 1);
  EXPECT_EQ(answer.Ret, 0);
  EXPECT_EQ(answer.BuyTimes, 1);
  EXPECT_EQ(s.now().Dust, 140);
  answer = s.buyMystery(0, 3);  // two are left
  EXPECT_EQ(answer.Ret, 1);
  EXPECT_EQ(answer.BuyTimes, 1);
  EXPECT_EQ(s.now().Dust, 140);
  answer = s.buyMystery(0, 2);  // the 2nd and 3rd: 120 + 180, more than 140
  EXPECT_EQ(answer.Ret, 1);
  EXPECT_EQ(s.now().Dust, 140);
  answer = s.buyMystery(0, 1);  // the 2nd: 120
  EXPECT_EQ(answer.Ret, 0);
  EXPECT_EQ(answer.BuyTimes, 2);
  EXPECT_EQ(s.now().Dust, 20);
  struct Refused {
    uint8_t idx, num;
  };
  for (const Refused& r : {Refused{1, 2}, Refused{1, 0}, Refused{2, 1}}) {
    SCOPED_TRACE(std::to_string(r.idx) + " x " + std::to_string(r.num));
    EXPECT_EQ(s.buyMystery(r.idx, r.num).Ret, 1);
  }
  answer = s.buyMystery(1, 1);  // its 2nd purchase: 160 diamonds
  EXPECT_EQ(answer.Ret, 0);
  EXPECT_EQ(answer.BuyTimes, 2);
  EXPECT_EQ(s.now().Credit, 720);
}

// The refresh takes its price and puts every entry back to no purchases; without the price the
// list comes as it stands and nothing is taken.
TEST(DevServerShop, RefreshPutsTheMysteryEntriesBackForItsPrice) {
  Shop rich;
  ASSERT_EQ(rich.buyMystery(0, 1).Ret, 0);
  Msg_Resp_Mysteryshop_Info info = rich.refresh();
  ASSERT_EQ(info.MysteryDB.size(), 2u);
  EXPECT_EQ(info.MysteryDB[0].BuyTimes, 0);
  EXPECT_EQ(info.MysteryDB[1].BuyTimes, 0);
  EXPECT_EQ(info.RefreshTime, 1000 + 3600);
  EXPECT_EQ(rich.now().Credit, 860);

  Shop poor(19);
  info = poor.refresh();
  ASSERT_EQ(info.MysteryDB.size(), 2u);
  EXPECT_EQ(info.MysteryDB[1].BuyTimes, 1);
  EXPECT_EQ(poor.now().Credit, 19);
}

// A request cut short is logged and not answered.
TEST(DevServerShop, ShortRequestsAreNotAnswered) {
  Shop s;
  for (const uint16_t id : {Msg_Request_Shop_Buy::kId, Msg_Request_MysteryShop_Buy::kId}) {
    SCOPED_TRACE(id);
    std::string name;
    const auto replies = s.shop->answer(makeFrame(id, {1, 0, 0, 0}), name);
    ASSERT_TRUE(replies.has_value());
    EXPECT_TRUE(replies->empty());
  }
  EXPECT_EQ(s.now().Credit, 880);
}
