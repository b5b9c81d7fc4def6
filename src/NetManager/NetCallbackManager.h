#pragma once

// The login data store. While the player enters the game the server sends a burst of data
// messages; this module keeps what the managers of other subsystems cannot take at once and
// hands it over when the login load ends. For the whole stay in the game it also keeps the
// activity list, with the rules for what is shown and what can be claimed, and the queue of
// opened chests whose rewards the sign-in screen shows.
//
// The module has no accessor: its operations are free functions, and its message handlers are
// globals defined when it loads. The store belongs to the loaded module record, so discarding
// and loading the module (the loading screen does so before every login) gives a fresh store.
//
// Hand-overs give the receiver a copy of the collection, so what a receiver keeps never changes
// when the store is reset or filled again.
//
// The response kinds of the engine's HTTP request (XMLHTTPREQUEST_RESPONSE_*) are constants in
// src/Enum.h; loading this module has nothing to define for them.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "host/Message.h"
#include "src/Msg/ActivityMessages.h"
#include "src/Msg/PlayerDataMessages.h"
#include "src/Msg/PveMessages.h"
#include "src/Msg/SharedRecords.h"
#include "src/NetManager/ReplyForwards.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/RelicRecord.h"

// One activity of the list: a server activity as its codec gives it, or one of the two entries
// the store adds itself (month card, monthly sign-in), whose kinds do not fit the wire's uint8.
struct ActivityRecord {
  int Type{};  // the activity kind; MonthCardType and MonthSignType for the store's own
  uint16_t TitleID{};
  int64_t BeginTime{};
  int64_t EndTime{};
  std::string Icon;  // a file under kActivityIconFolder, or "" for none
  uint8_t Len{};
  std::vector<MSG_ACTIVITIES_LIST_DB> ListDB;  // reward entries; entry k is ListDB[k - 1]
};

// Server activity icons are plain file names inside this folder.
inline constexpr const char* kActivityIconFolder = "res/icon/at/";

// One opened chest waiting to be shown.
struct OpenChestReward {
  uint16_t Type{};  // the chest kind
  std::vector<T_RewardInfo> RewardInfos;
};

// A reward in the static-data form the displays take.
struct StaticReward {
  int resourceType{};
  int subType{};
  long long nums{};
  long long reserved{};
};

// A deck as the base data give it, with the defence tower that only the host's own record of
// that message carries.
struct LoginFormation : Msg_Resp_PlayerDataBase::Formation {
  uint32_t DefenceTowerID{};
  uint8_t DefenceTowerType{};
};

using PVPDungeonEntry = MSG_RESP_PLAYER_DATA_PVP_DUNGEON::Dungeon;

struct LoginDataStore {
  struct CloudDBs {
    int CloudLen{};                     // MAX_CLOUND_NUM once base data arrived
    std::vector<uint16_t> UnlockCloud;  // unlocked cloud areas, in message order
  };
  struct OnlineInfo {
    uint8_t Ret{};
    uint32_t NextNeedTime{};
    uint8_t Len{};
    std::vector<StaticReward> Reward;
  };
  using Relic = RelicRecord;
  struct DungeonInfo {
    uint8_t Len{};
    std::vector<MSG_RESP_PLAYER_DATA_RANDOMDUNGEON::Dungeon> dungeonDB;
  };

  std::vector<LoginFormation> formationInfo;  // formation k is formationInfo[k - 1]
  CloudDBs cloudDBs;
  MSG_RESP_PLAYER_DATA_PVE_DUNGEON_NEW PVEDungeonDBs;
  std::map<uint16_t, uint8_t> dungeonScore;  // dungeon id to score
  std::vector<MSG_RES_DUNGEON_DB> resourceDungeonDBs;
  std::vector<uint16_t> DoneDailyDungeonDBs;
  std::vector<PVPDungeonEntry> PVPDungeonDBs;
  std::vector<ActivityRecord> activityDB;
  std::vector<OpenChestReward> chestDB;
  OnlineInfo onlineInfo;
  std::vector<Relic> RelicDBs;
  std::vector<MSG_RESP_PLAYER_DATA_WEEKFREEHERO::Week> weekHero;
  // Collected by handlers that nothing binds; handed to nobody.
  std::vector<MSG_RESP_PLAYER_DATA_ITEM::Item> ItemDBs;
  MSG_RESP_PLAYER_DATA_BUILD buildingsInfo;
  MSG_RESP_PLAYER_DATA_SOLDIER soldiersInfo;
  MSG_RESP_PLAYER_DATA_HERO herosInfo;
  DungeonInfo dungeonInfo;
};

class NetCallbackManager final : public Module {
 public:
  void defineGlobals() override;

  LoginDataStore store;
  // The next PvP packet starts a new list.
  bool pvpPacketStartsList = true;
  // The next activity page starts a new list: set once a burst ended and when new base data
  // announce a new login, so a second burst never lists an activity twice.
  bool activityPageStartsList = true;
  // Receivers of the answers this module owns (the online-reward state).
  ReplyForwards forwards;
};

// A read-only view of the store, for inspection.
const LoginDataStore& NetCallbackManager_loginDataStore();

// Collectors: (message id, message); each ignores every id but its own. Bound by the login and
// loading screens.
void NetCallbackManager_respPVEDungeonInfo(int msgId, const Message& message);
void NetCallbackManager_respResourceInfo(int msgId, const Message& message);
// Keeps the online-reward state and passes the answer on to the receivers that asked for it.
void NetCallbackManager_onlineInfo(int msgId, const Message& message);
// Asks that every answer of that id be passed on, whole, to the named handler.
void NetCallbackManager_passOnAnswers(int msgId, const std::string& handler);
void NetCallbackManager_respRelicInfo(int msgId, const Message& message);
void NetCallbackManager_respWeekFreeHero(int msgId, const Message& message);
void NetCallbackManager_respActivityInfo(int msgId, const Message& message);
void NetCallbackManager_updateActivityInfo(int msgId, const Message& message);
void NetCallbackManager_openChest(int msgId, const Message& message);
// Collectors that the client never binds: a host dispatching these messages by these names
// reaches them.
void NetCallbackManager_PlayerDataBase(int msgId, const Message& message);
void NetCallbackManager_ItemsInfo(int msgId, const Message& message);
void NetCallbackManager_BuildingsInfo(int msgId, const Message& message);
void NetCallbackManager_SoldiersInfo(int msgId, const Message& message);
void NetCallbackManager_HerosInfo(int msgId, const Message& message);
void NetCallbackManager_respDungeonInfo(int msgId, const Message& message);
void NetCallbackManager_respPVPDungeonInfo(int msgId, const Message& message);

// The decoded base data, from the loading screen's handler; nothing without a record.
void NetCallbackManager_PlayerDataBaseRaw(const Msg_Resp_PlayerDataBase* record);

// Hand-overs, called in this order by the end of the login load.
void NetCallbackManager_setPVPDungeonInfo();
void NetCallbackManager_setPVEDungeonInfo();
void NetCallbackManager_setResourceDungeonInfo();
void NetCallbackManager_setFormationInfo();
void NetCallbackManager_setDungeonScore();
void NetCallbackManager_setCloudInfo();
// The relics to the world map's relic store.
void NetCallbackManager_setRelicInfo();

// The activity list without the ended activities; the activities screen refreshes when some
// were dropped.
std::vector<ActivityRecord>& NetCallbackManager_getActivityInfo();
// 1 when an activity of that kind has a reward to claim now, else 0 (the sign-in kind answers
// the sign-in manager's count).
int NetCallbackManager_getCanReceiveNums(int kind);
// The first claimable count above 0 over the list, else 0.
int NetCallbackManager_getAllCanReceiveNums();
// The day-by-day entry of an activity now (from 1): day k runs until 86400 k seconds after its
// begin, and the last entry stays once the days run past it; 0 for an activity without entries.
int NetCallbackManager_getActivityDay(const ActivityRecord& activity);
// Counts one taken reward on entry `index` (from 1) of the first activity of that kind that
// has such an entry.
void NetCallbackManager_setActivityComplete(int kind, int index);

std::vector<OpenChestReward>& NetCallbackManager_getChestRewardDB();
void NetCallbackManager_resetChestRewardDB();

// The return to login: empties every collection but the two resource-dungeon lists.
void NetCallbackManager_resetData();
