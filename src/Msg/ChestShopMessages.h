#pragma once

// Chest, shop, payment, gift-code, month-card and sign-in messages, with the month-card,
// sign-in day and mystery-shop records.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "src/Msg/Codec.h"
#include "src/Msg/SharedRecords.h"

// Records.

// One month card. Type 1: the monthly card, EndTime its end; type 2: the permanent card,
// EndTime 1 when owned.
struct MSG_MONTHCARD_DB {
  static constexpr std::string_view kName = "MSG_MONTHCARD_DB";
  uint8_t Type{};
  uint16_t NameID{};
  int32_t Credit{};  // given each day
  uint8_t Days{};
  uint8_t IsObtain{};  // 1: today's credit received
  int64_t EndTime{};
  template <class V>
  void fields(V& v) {
    v(Type);
    v(NameID);
    v(Credit);
    v(Days);
    v(IsObtain);
    v(EndTime);
  }
};

// One day of the monthly sign-in: its reward and the price of signing it in late.
struct MSG_MONTHSIGNING_DB {
  static constexpr std::string_view kName = "MSG_MONTHSIGNING_DB";
  uint8_t Vip{};
  T_RewardInfo RewardInfo;
  T_CostInfo FillInfo;
  template <class V>
  void fields(V& v) {
    v(Vip);
    v.record(RewardInfo);
    v.record(FillInfo);
  }
};

// One goods slot of the mystery shop; a reward BaseID of 0 marks an empty slot.
struct Msg_MysteryShop_DB {
  static constexpr std::string_view kName = "Msg_MysteryShop_DB";
  T_RewardInfo RewardInfo;
  T_CostInfo CostInfo;  // the base price; the k-th purchase costs k times it
  uint8_t BuyTimes{};
  uint8_t MaxBuyTimes{};
  template <class V>
  void fields(V& v) {
    v.record(RewardInfo);
    v.record(CostInfo);
    v(BuyTimes);
    v(MaxBuyTimes);
  }
};

// Chests.

struct Msg_Request_Draw {
  static constexpr std::string_view kName = "Msg_Request_Draw";
  static constexpr uint16_t kId = _MSG_REQUEST_DRAW;
  uint8_t Type{};      // E_TreasureMark_*
  uint32_t DrawID{};   // an arena chest's ID; for the free and task chests their mark
  uint8_t CostType{};  // 0 not given, 1 ready, 2 at once for premium currency, 3 with keys
  template <class V>
  void fields(V& v) {
    v(Type);
    v(DrawID);
    v(CostType);
  }
};

struct Msg_Resp_Draw {
  static constexpr std::string_view kName = "Msg_Resp_Draw";
  static constexpr uint16_t kId = _MSG_RESP_DRAW;
  uint8_t Ret{};
  uint8_t Len{};
  uint8_t End{};  // 1 on the closing response of a draw
  std::vector<T_RewardInfo> Draws;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(Len);
    v(End);
    v.array(Draws, MAX_DRAW_NUM, Len);
  }
};

struct Msg_Request_UnlockArenaTreasure {
  static constexpr std::string_view kName = "Msg_Request_UnlockArenaTreasure";
  static constexpr uint16_t kId = _MSG_REQUEST_UNLOCK_ARENA_TREASURE;
  uint32_t TreasureID{};
  template <class V>
  void fields(V& v) {
    v(TreasureID);
  }
};

struct Msg_Resp_UnlockArenaTreasure {
  static constexpr std::string_view kName = "Msg_Resp_UnlockArenaTreasure";
  static constexpr uint16_t kId = _MSG_RESP_UNLOCK_ARENA_TREASURE;
  uint8_t Ret{};
  int64_t UnlockTime{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(UnlockTime);
  }
};

struct Msg_Resp_FreeTreasureUpdate {
  static constexpr std::string_view kName = "Msg_Resp_FreeTreasureUpdate";
  static constexpr uint16_t kId = _MSG_RESP_FREETREASURE_UPDATE;
  int64_t UnlockTime{};
  template <class V>
  void fields(V& v) {
    v(UnlockTime);
  }
};

struct Msg_Resp_CrownTreasureUpdate {
  static constexpr std::string_view kName = "Msg_Resp_CrownTreasureUpdate";
  static constexpr uint16_t kId = _MSG_RESP_CROWNTREASURE_UPDATE;
  int64_t CoolingTime{};
  uint8_t CrownTreasureScore{};
  template <class V>
  void fields(V& v) {
    v(CoolingTime);
    v(CrownTreasureScore);
  }
};

struct Msg_Resp_TaskTreasureUpdate {
  static constexpr std::string_view kName = "Msg_Resp_TaskTreasureUpdate";
  static constexpr uint16_t kId = _MSG_RESP_TASKTREASURE_UPDATE;
  uint8_t Obtain{};
  template <class V>
  void fields(V& v) {
    v(Obtain);
  }
};

struct Msg_Resp_OpenChest {
  static constexpr std::string_view kName = "Msg_Resp_OpenChest";
  static constexpr uint16_t kId = _MSG_RESP_OPEN_CHEST;
  uint16_t Type{};  // the chest's kind
  uint8_t Len{};
  std::vector<T_RewardInfo> Reward;
  template <class V>
  void fields(V& v) {
    v(Type);
    v(Len);
    v.array(Reward, MAX_DRAW_NUM, Len);
  }
};

// Shop and mystery shop.

struct Msg_Request_Shop_Buy {
  static constexpr std::string_view kName = "Msg_Request_Shop_Buy";
  static constexpr uint16_t kId = _MSG_REQUEST_SHOP_BUY;
  uint16_t ID{};
  template <class V>
  void fields(V& v) {
    v(ID);
  }
};

struct Msg_Resp_Shop_Buy {
  static constexpr std::string_view kName = "Msg_Resp_Shop_Buy";
  static constexpr uint16_t kId = _MSG_RESP_SHOP_BUY;
  uint8_t Ret{};
  uint16_t ID{};
  uint8_t Len{};
  std::vector<T_RewardInfo> Draws;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(ID);
    v(Len);
    v.array(Draws, MAX_DRAW_NUM, Len);
  }
};

struct Msg_Request_MysteryShop_Info {
  static constexpr std::string_view kName = "Msg_Request_MysteryShop_Info";
  static constexpr uint16_t kId = _MSG_REQUEST_MYSTERYSHOP_INFO;
  template <class V>
  void fields(V&) {}
};

// The goods list closes up over empty slots; purchases count Idx in the closed-up list.
struct Msg_Resp_Mysteryshop_Info {
  static constexpr std::string_view kName = "Msg_Resp_Mysteryshop_Info";
  static constexpr uint16_t kId = _MSG_RESP_MYSTERYSHOP_INFO;
  int64_t RefreshTime{};
  uint8_t RefreshTimes{};
  uint32_t NextRefreshPrice{};
  std::vector<Msg_MysteryShop_DB> MysteryDB;
  template <class V>
  void fields(V& v) {
    v(RefreshTime);
    v(RefreshTimes);
    v(NextRefreshPrice);
    v.filtered(MysteryDB, MAX_MYSTERYSHOP_NUM,
               [](const Msg_MysteryShop_DB& e) { return e.RewardInfo.BaseID != 0; });
  }
};

// Answered by a fresh Msg_Resp_Mysteryshop_Info.
struct Msg_Request_MysteryShopRefresh {
  static constexpr std::string_view kName = "Msg_Request_MysteryShopRefresh";
  static constexpr uint16_t kId = _MSG_REQUEST_MYSTERYSHOP_REFRESH;
  template <class V>
  void fields(V&) {}
};

struct Msg_Request_MysteryShop_Buy {
  static constexpr std::string_view kName = "Msg_Request_MysteryShop_Buy";
  static constexpr uint16_t kId = _MSG_REQUEST_MYSTERYSHOP_BUY;
  uint8_t Idx{};  // 0-based in MysteryDB
  uint8_t Num{};
  template <class V>
  void fields(V& v) {
    v(Idx);
    v(Num);
  }
};

struct Msg_Resp_MysteryShop_Buy {
  static constexpr std::string_view kName = "Msg_Resp_MysteryShop_Buy";
  static constexpr uint16_t kId = _MSG_RESP_MYSTERYSHOP_BUY;
  uint8_t Ret{};
  uint8_t Idx{};
  uint8_t BuyTimes{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(Idx);
    v(BuyTimes);
  }
};

// Payment and gift codes.

// GoodsID 0 reports a failed payment; 7 is the monthly card (ending at MonthCardEnd), 8 the
// permanent card.
struct Msg_Resp_Pay {
  static constexpr std::string_view kName = "Msg_Resp_Pay";
  static constexpr uint16_t kId = _MSG_RESP_PAY;
  std::string Order;
  int32_t Credit{};
  int32_t FreeCredit{};
  int32_t Cash{};
  uint8_t MonthCardType{};
  int64_t MonthCardEnd{};
  int64_t MonthCardRecv{};
  uint16_t GoodsID{};
  template <class V>
  void fields(V& v) {
    v.str(Order, PAY_ORDER_LEN);
    v(Credit);
    v(FreeCredit);
    v(Cash);
    v(MonthCardType);
    v(MonthCardEnd);
    v(MonthCardRecv);
    v(GoodsID);
  }
  // Several of these fields are read by nobody; the payment trace keeps them all but the order
  // id, which stays out of the log.
  void afterRead() const {
    GameHost::instance().cclog(
        "Msg_Resp_Pay Credit=" + std::to_string(Credit) + " FreeCredit=" + std::to_string(FreeCredit) +
        " Cash=" + std::to_string(Cash) + " MonthCardType=" + std::to_string(MonthCardType) +
        " MonthCardEnd=" + std::to_string(MonthCardEnd) + " MonthCardRecv=" + std::to_string(MonthCardRecv) +
        " GoodsID=" + std::to_string(GoodsID));
  }
};

struct Msg_Request_Gift_Receive {
  static constexpr std::string_view kName = "Msg_Request_Gift_Receive";
  static constexpr uint16_t kId = _MSG_REQUEST_GIFT_RECEIVE;
  int64_t UserID{};
  int32_t ServerID{};
  std::string Code;
  template <class V>
  void fields(V& v) {
    v(UserID);
    v(ServerID);
    // The channel field has no value of the sender's: it goes out as the number 0.
    std::string channel = "0";
    v.str(channel, MAX_CANNEL_LEN);
    v.str(Code, MAX_GIFT_CODE_LEN);
  }
};

struct Msg_Resp_Gift_Receive {
  static constexpr std::string_view kName = "Msg_Resp_Gift_Receive";
  static constexpr uint16_t kId = _MSG_RESP_GIFT_RECEIVE;
  int64_t UserId{};
  uint8_t Ret{};  // 0 accepted; 1, 2, 3 and 255 refusals
  std::string Code;
  std::string Gift;  // the rewards as a resource-condition text
  template <class V>
  void fields(V& v) {
    v(UserId);
    v(Ret);
    v.str(Code, MAX_GIFT_CODE_LEN);
    v.str(Gift, MAX_GIFT_LEN);
  }
  void afterRead() const { std::printf("Msg_Resp_Gift_Receive Gift=%s\n", Gift.c_str()); }
};

// Month cards.

struct Msg_Request_MonthCardInfo {
  static constexpr std::string_view kName = "Msg_Request_MonthCardInfo";
  static constexpr uint16_t kId = _MSG_REQUEST_MONTHCARD_INFO;
  template <class V>
  void fields(V&) {}
};

struct Msg_Resp_MonthCardInfo {
  static constexpr std::string_view kName = "Msg_Resp_MonthCardInfo";
  static constexpr uint16_t kId = _MSG_RESP_MONTHCARD_INFO;
  MSG_MONTHCARD_DB General;  // the monthly card
  MSG_MONTHCARD_DB Forever;  // the permanent card
  template <class V>
  void fields(V& v) {
    v.record(General);
    v.record(Forever);
  }
};

struct Msg_Request_MonthCardRecv {
  static constexpr std::string_view kName = "Msg_Request_MonthCardRecv";
  static constexpr uint16_t kId = _MSG_REQUEST_MONTHCARD_RECV;
  uint8_t Type{};  // 1 the monthly card, 2 the permanent card
  template <class V>
  void fields(V& v) {
    v(Type);
  }
};

struct Msg_Resp_MonthCardRecv {
  static constexpr std::string_view kName = "Msg_Resp_MonthCardRecv";
  static constexpr uint16_t kId = _MSG_RESP_MONTHCARD_RECV;
  uint8_t Ret{};
  uint8_t Type{};
  int32_t Credit{};
  int64_t RecvTime{};
  int64_t EndTime{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(Type);
    v(Credit);
    v(RecvTime);
    v(EndTime);
  }
};

// Monthly sign-in. SigningNum holds one bit per day, least significant first: bit d - 1 set
// means day d is signed.

struct Msg_Request_MonthSigningInfo {
  static constexpr std::string_view kName = "Msg_Request_MonthSigningInfo";
  static constexpr uint16_t kId = _MSG_REQUEST_MONTHSIGNING_INFO;
  template <class V>
  void fields(V&) {}
};

struct Msg_Resp_MonthSigningInfo {
  static constexpr std::string_view kName = "Msg_Resp_MonthSigningInfo";
  static constexpr uint16_t kId = _MSG_RESP_MONTHSIGNING_INFO;
  int64_t SigningTime{};  // 0: never signed
  uint32_t SigningNum{};
  uint8_t Len{};
  std::vector<MSG_MONTHSIGNING_DB> MonthSignDB;  // day 1 first
  int32_t SigningFillTimes{};
  template <class V>
  void fields(V& v) {
    v(SigningTime);
    v(SigningNum);
    v(Len);
    v.array(MonthSignDB, MAX_MSG_MONTHSIGNING_NUM, Len);
    v(SigningFillTimes);
  }
};

// Signs in for today.
struct Msg_Request_MonthSigning {
  static constexpr std::string_view kName = "Msg_Request_MonthSigning";
  static constexpr uint16_t kId = _MSG_REQUEST_MONTHSIGNING;
  template <class V>
  void fields(V&) {}
};

struct Msg_Resp_MonthSigning {
  static constexpr std::string_view kName = "Msg_Resp_MonthSigning";
  static constexpr uint16_t kId = _MSG_RESP_MONTHSIGNING;
  uint8_t Ret{};
  T_RewardInfo Reward;
  int64_t SigningTime{};
  uint32_t SigningNum{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.record(Reward);
    v(SigningTime);
    v(SigningNum);
  }
};

struct Msg_Request_MonthSigningFill {
  static constexpr std::string_view kName = "Msg_Request_MonthSigningFill";
  static constexpr uint16_t kId = _MSG_REQUEST_MONTHSIGNING_FILL;
  uint8_t SigningIdx{};  // the day to make up, 0-based
  template <class V>
  void fields(V& v) {
    v(SigningIdx);
  }
};

struct Msg_Resp_MonthSigningFill {
  static constexpr std::string_view kName = "Msg_Resp_MonthSigningFill";
  static constexpr uint16_t kId = _MSG_RESP_MONTHSIGNING_FILL;
  uint8_t Ret{};
  T_RewardInfo Reward;
  int64_t SigningTime{};
  uint32_t SigningNum{};
  int32_t SigningFillTimes{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.record(Reward);
    v(SigningTime);
    v(SigningNum);
    v(SigningFillTimes);
  }
};

// Continuous-login rewards; the sign-in model owns both replies.

struct Msg_Request_LastsLoginRewardInfo {
  static constexpr std::string_view kName = "Msg_Request_LastsLoginRewardInfo";
  static constexpr uint16_t kId = _MSG_REQUEST_LASTSLOGIN_REWARD_INFO;
  template <class V>
  void fields(V&) {}
};

// The first Len day groups, each with all of its rewards, empty ones included.
struct Msg_Resp_LastsLoginRewardInfo {
  static constexpr std::string_view kName = "Msg_Resp_LastsLoginRewardInfo";
  static constexpr uint16_t kId = _MSG_RESP_LASTSLOGIN_REWARD_INFO;
  uint8_t Len{};
  std::vector<std::vector<T_RewardInfo>> Rewards;
  template <class V>
  void fields(V& v) {
    v(Len);
    v.array(
        Rewards, MAX_MSG_LASTS_LOGIN_REWARD_NUM, Len,
        [](auto& v, std::vector<T_RewardInfo>& day) { v.all(day, MAX_LASTS_LOGIN_REWARD_NUM); });
  }
};

struct Msg_Request_LastsLoginRewardReceive {
  static constexpr std::string_view kName = "Msg_Request_LastsLoginRewardReceive";
  static constexpr uint16_t kId = _MSG_REQUEST_LASTSLOGIN_REWARD_RECEIVE;
  int32_t Day{};
  template <class V>
  void fields(V& v) {
    v(Day);
  }
};

struct Msg_Resp_LastsLoginRewardReceive {
  static constexpr std::string_view kName = "Msg_Resp_LastsLoginRewardReceive";
  static constexpr uint16_t kId = _MSG_RESP_LASTSLOGIN_REWARD_RECEIVE;
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

using ChestShopResponses =
    msg::TypeList<Msg_Resp_Draw, Msg_Resp_UnlockArenaTreasure, Msg_Resp_FreeTreasureUpdate,
                  Msg_Resp_CrownTreasureUpdate, Msg_Resp_TaskTreasureUpdate, Msg_Resp_OpenChest,
                  Msg_Resp_Shop_Buy, Msg_Resp_Mysteryshop_Info, Msg_Resp_MysteryShop_Buy,
                  Msg_Resp_Pay, Msg_Resp_Gift_Receive, Msg_Resp_MonthCardInfo,
                  Msg_Resp_MonthCardRecv, Msg_Resp_MonthSigningInfo, Msg_Resp_MonthSigning,
                  Msg_Resp_MonthSigningFill, Msg_Resp_LastsLoginRewardInfo,
                  Msg_Resp_LastsLoginRewardReceive>;
using ChestShopRecords = msg::TypeList<MSG_MONTHCARD_DB, MSG_MONTHSIGNING_DB, Msg_MysteryShop_DB>;
