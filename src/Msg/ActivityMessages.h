#pragma once

// The server-run activities of the activities screen: the activity pages, the reward claim and
// the row updates, with the activity and activity-row records. Their ids are fixed numbers of
// the client's own, not host constants; the loading screen binds them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostConstants.h"
#include "src/Msg/Codec.h"
#include "src/Msg/SharedRecords.h"

namespace msg {
inline constexpr uint16_t kActivitiesInfoRequestId = 15401;
inline constexpr uint16_t kActivitiesInfoReplyId = 15402;
inline constexpr uint16_t kObtainActivitiesRewardRequestId = 15403;
inline constexpr uint16_t kObtainActivitiesRewardReplyId = 15404;
inline constexpr uint16_t kActivitiesUpdateId = 15405;

// Slots on the wire, whatever the counts say.
inline constexpr int kActivitiesPerPage = 5;
inline constexpr int kRowsPerActivity = 10;
inline constexpr int kRewardsPerRow = 2;
inline constexpr int kRewardsPerClaim = 8;
}  // namespace msg

// One row of an activity. Its progress is the value of an achievement mark, by which the
// update message addresses it.
struct MSG_ACTIVITIES_LIST_DB {
  static constexpr std::string_view kName = "MSG_ACTIVITIES_LIST_DB";
  uint16_t DescribeID{};  // text id; a "%d" in it takes NeedNum
  uint16_t Mark{};
  uint32_t NeedNum{};
  uint32_t CurrNum{};
  uint8_t ReceiveTimes{};  // 1 or more: taken
  uint8_t Len{};
  std::vector<T_RewardInfo> Reward;
  template <class V>
  void fields(V& v) {
    v(DescribeID);
    v(Mark);
    v(NeedNum);
    v(CurrNum);
    v(ReceiveTimes);
    v(Len);
    v.array(Reward, msg::kRewardsPerRow, Len);
  }
};

// One server activity.
struct MSG_ACTIVITIES_DB {
  static constexpr std::string_view kName = "MSG_ACTIVITIES_DB";
  uint8_t Type{};
  uint16_t TitleID{};
  int64_t BeginTime{};
  int64_t EndTime{};
  std::string Icon;  // image path of the activity's button
  uint8_t Len{};
  std::vector<MSG_ACTIVITIES_LIST_DB> ListDB;
  template <class V>
  void fields(V& v) {
    v(Type);
    v(TitleID);
    v(BeginTime);
    v(EndTime);
    v.str(Icon, MAX_ACTIVITIES_ICON_LEN);
    v(Len);
    v.array(ListDB, msg::kRowsPerActivity, Len);
  }
};

// Asks for the running activities; they come as pages of MSG_RESP_ACTIVITIES_INFO.
struct MSG_REQUEST_ACTIVITIES_INFO {
  static constexpr std::string_view kName = "MSG_REQUEST_ACTIVITIES_INFO";
  static constexpr uint16_t kId = msg::kActivitiesInfoRequestId;
  template <class V>
  void fields(V&) {}
};

struct MSG_RESP_ACTIVITIES_INFO {
  static constexpr std::string_view kName = "MSG_RESP_ACTIVITIES_INFO";
  static constexpr uint16_t kId = msg::kActivitiesInfoReplyId;
  uint8_t Len{};
  std::vector<MSG_ACTIVITIES_DB> ActivitiesDB;
  uint8_t End{};  // 1 on the last page
  template <class V>
  void fields(V& v) {
    v(Len);
    v.array(ActivitiesDB, msg::kActivitiesPerPage, Len);
    v(End);
  }
};

struct MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD {
  static constexpr std::string_view kName = "MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD";
  static constexpr uint16_t kId = msg::kObtainActivitiesRewardRequestId;
  uint8_t ActivitiesType{};
  uint8_t Idx{};  // 1-based row in the activity's ListDB
  template <class V>
  void fields(V& v) {
    v(ActivitiesType);
    v(Idx);
  }
};

struct MSG_RESP_OBTAIN_ACTIVITIES_REWARD {
  static constexpr std::string_view kName = "MSG_RESP_OBTAIN_ACTIVITIES_REWARD";
  static constexpr uint16_t kId = msg::kObtainActivitiesRewardReplyId;
  uint8_t Ret{};
  uint8_t ActivitiesType{};
  uint8_t Idx{};
  uint8_t Len{};
  std::vector<T_RewardInfo> Reward;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(ActivitiesType);
    v(Idx);
    v(Len);
    v.array(Reward, msg::kRewardsPerClaim, Len);
  }
};

// The new CurrNum of every activity row whose Mark equals this one.
struct MSG_RESP_ACTIVITIES_UPDATE {
  static constexpr std::string_view kName = "MSG_RESP_ACTIVITIES_UPDATE";
  static constexpr uint16_t kId = msg::kActivitiesUpdateId;
  uint16_t Mark{};
  uint32_t Value{};
  template <class V>
  void fields(V& v) {
    v(Mark);
    v(Value);
  }
};

using ActivityResponses = msg::TypeList<MSG_RESP_ACTIVITIES_INFO, MSG_RESP_OBTAIN_ACTIVITIES_REWARD,
                                        MSG_RESP_ACTIVITIES_UPDATE>;
using ActivityRecords = msg::TypeList<MSG_ACTIVITIES_DB, MSG_ACTIVITIES_LIST_DB>;
