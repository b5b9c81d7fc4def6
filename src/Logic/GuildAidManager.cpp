/*
 * Turns guild aid answers into the map of open requests, the two time limits and the chat's card
 * entries. A listing may come in several parts: requestGuildAidInfo empties the state, onListing
 * gathers the parts in listing_ and moves them into aidInfos with the last one. An update changes
 * a single entry. Asking and giving only send a request; onAsk and onGive act on the answers.
 */
#include "src/Logic/GuildAidManager.h"

#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/PlatformImpl.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"
#include "src/Msg/Codec.h"
#include "src/Msg/ReadAnswer.h"
#include "src/ServerCalendar.h"
#include "src/UI/Chat/ChatInfo.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/Guild/GuildSendCard.h"

CLIENT_MODULE(GuildAidManager, "src/Logic/GuildAidManager");

GuildAidManager& GuildAidManager_getModule() {
  return ModuleTable::instance().access<GuildAidManager>("src/Logic/GuildAidManager");
}

namespace {

constexpr Color kGreen{0, 255, 0};
constexpr Color kRed{255, 0, 0};

constexpr int kAskedText = 51120;
constexpr int kGivenText = 51121;
constexpr int kRefusedText = 55074;
constexpr int kAskAgainTitleText = 20;
constexpr int kAskAgainBodyText = 21;
constexpr int kNotificationKind = 3;

// Each id here needs its case in onMessage, which ignores the others.
constexpr int kAidAnswers[] = {_MSG_RESP_GUILD_AID_INFO, _MSG_RESP_GUILD_AID_UPDATE,
                               _MSG_RESP_GUILD_GIVING_AID, _MSG_RESP_GUILD_GIVING};

StaticRecordPtr arenaRecord() {
  // The level is read at each call, so a change of arena level counts from the next call on.
  // Callers have to test the result for null.
  return StaticDataManager::instance().getArenaInfo(NativePlayer::instance().getArenaLvl());
}

// Entry quality - 1 of the arena record's list; 0 without the record or the entry.
int limitByQuality(const char* field, int quality) {
  const StaticRecordPtr arena = arenaRecord();
  if (!arena || quality < 1) return 0;
  const auto list = arena->getList(field);
  // Qualities count from 1 and the list from 0: with four entries, quality 1 reads index 0,
  // quality 4 reads index 3, and quality 5 gives 0.
  if (!list || quality > list->getSize()) return 0;
  return static_cast<int>(list->numberAt(quality - 1));
}

int64_t secondsLeft(int64_t time) { return shownSeconds(secondsUntil(time)); }

void addToHostGivingCount(int copies) {
  NativePlayer& player = NativePlayer::instance();
  player.setGuildGivingCount(player.getGuildGivingCount() + copies);
}

}  // namespace

bool GuildAidManager::initialise() {
  for (int id : kAidAnswers)
    NetWorker::instance().RegisterMsgRawHandler(id, "GuildAidManager_NetCallback");
  return true;
}

void GuildAidManager::defineGlobals() {
  globals().define<void(int, const Message&)>(
      "GuildAidManager_NetCallback", [](int msgId, const Message& message) {
        // The module is looked up at each message, so the global holds no pointer to it.
        GuildAidManager_getModule().onMessage(msgId, message);
      });
}

std::optional<Msg_Guild_Req_aid> GuildAidManager::getUserGuildAidInfo(int64_t userId) const {
  auto found = aidInfos.find(userId);
  if (found == aidInfos.end()) return std::nullopt;
  return found->second;
}

int64_t GuildAidManager::surplusGivingResetTime() const {
  return secondsLeft(givingResetTime);
}

int64_t GuildAidManager::surplusGivingCoolTime() const {
  return secondsLeft(givingCoolDown);
}

int GuildAidManager::getGivingAidNum(int quality) const {
  return limitByQuality("requestCardNums", quality);
}

int GuildAidManager::getSendGivingMaxNum(int quality) const {
  return limitByQuality("sendCardNums", quality);
}

int GuildAidManager::getSendCardMaxNum() const {
  const StaticRecordPtr arena = arenaRecord();
  return arena ? static_cast<int>(arena->getInt("sendCardMax")) : 0;
}

void GuildAidManager::requestGuildAidInfo() {
  givingResetTime = 0;
  givingCoolDown = 0;
  aidInfos.clear();
  // Parts left over from an unfinished listing would otherwise end up in the new map.
  listing_.clear();
  msg::write_buffer(Msg_Request_GuildAidInfo{});
}

void GuildAidManager::requestGuildGivingAid(int64_t destUserId, int cardType, int cardId,
                                            int count) const {
  // The casts cut the values to the width of the message fields, so callers have to stay in range:
  // a count of 256 would go out as 0.
  msg::write_buffer(Msg_Request_GuildGivingAid{.DestUserID = destUserId,
                                               .CardType = static_cast<uint8_t>(cardType),
                                               .CardBaseID = static_cast<uint16_t>(cardId),
                                               .CardNum = static_cast<uint8_t>(count)});
}

void GuildAidManager::requestGuildGiving(int64_t destUserId, int cardType, int cardId,
                                         int count) const {
  msg::write_buffer(Msg_Request_GuildGiving{.DestUserID = destUserId,
                                            .CardType = static_cast<uint8_t>(cardType),
                                            .CardBaseID = static_cast<uint16_t>(cardId),
                                            .GivingNum = static_cast<uint8_t>(count)});
}

void GuildAidManager::updateGuildAidInfo(const Msg_Guild_Req_aid& record) {
  if (record.Flag == 0) {
    aidInfos.erase(record.ReqUserID);
    ChatManager_getModule().delGuildSendCardInfo(record.ReqUserID);
    return;
  }
  const auto stored = aidInfos.find(record.ReqUserID);
  // AidNum is a running total, so only its growth is added. With 2 stored, an update to 5 adds 3,
  // and the same update again adds 0; with nothing stored, the full 5 count. This has to be worked
  // out before the next line overwrites the stored record.
  const int rise = record.AidNum - (stored == aidInfos.end() ? 0 : stored->second.AidNum);
  aidInfos[record.ReqUserID] = record;
  if (rise > 0) addToHostGivingCount(rise);
  ChatManager_getModule().updateGuildSendCardInfo(record.ReqUserID, record.ReqName);
}

void GuildAidManager::onMessage(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_GUILD_AID_INFO:
      onListing(message);
      break;
    case _MSG_RESP_GUILD_AID_UPDATE:
      onUpdate(message);
      break;
    case _MSG_RESP_GUILD_GIVING_AID:
      onAsk(message);
      break;
    case _MSG_RESP_GUILD_GIVING:
      onGive(message);
      break;
    default:
      break;
  }
}

void GuildAidManager::onListing(const Message& message) {
  const auto reply = msg::read_answer<Msg_Resp_GuildAidInfo>(message, "GuildAidManager_NetCallback");
  if (!reply) return;
  // A user id that appears twice keeps the later record. The parts stay out of aidInfos until the
  // last one is here.
  for (const auto& [userId, record] : reply->GuildAidDB) listing_[userId] = record;
  if (reply->End != 1) return;
  // The whole map is replaced, so entries stored by updates since the request give way to the
  // listing, and listing_ is empty again. Both times come from this last part; earlier parts'
  // times are not read.
  aidInfos = std::exchange(listing_, {});
  givingResetTime = reply->GuildReqGivingResetTime;
  registerAskAgainNotification(givingResetTime);
  givingCoolDown = reply->GuildGivingCoolTime;
  std::vector<Msg_Guild_Req_aid> records;
  records.reserve(aidInfos.size());
  for (const auto& [userId, record] : aidInfos) records.push_back(record);
  ChatManager_getModule().saveSendCardRecord(records);
}

void GuildAidManager::onUpdate(const Message& message) {
  if (const auto update = msg::read_answer<Msg_Resp_GuildAidUpdate>(message, "GuildAidManager_NetCallback"))
    updateGuildAidInfo(update->ReqAidDB);
}

void GuildAidManager::onAsk(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_GuildGivingAid>(message, "GuildAidManager_NetCallback");
  if (!answer) return;
  if (answer->Ret != 0) {
    WindTextPanel::instance().pushString(kRefusedText, kRed);
    return;
  }
  WindTextPanel::instance().pushString(kAskedText, kGreen);
  GuildSendCard_getModule().show(false);
  // The stored time and the notification get the same value, so the countdown and the reminder
  // agree. The new request is not added to aidInfos here; an update or a listing brings it.
  givingResetTime = answer->ReqGivingResetTime;
  registerAskAgainNotification(givingResetTime);
  ChatPanel& chat = ChatPanel_getModule();
  chat.setCurChatType(E_ChatType_Gulid);  // where the new request shows
  chat.show(true);
}

void GuildAidManager::onGive(const Message& message) {
  const auto answer = msg::read_answer<Msg_Resp_GuildGiving>(message, "GuildAidManager_NetCallback");
  if (!answer) return;
  // A refusal shows the same text as in onAsk and returns before the giving count is raised.
  if (answer->Ret != 0) {
    WindTextPanel::instance().pushString(kRefusedText, kRed);
    return;
  }
  WindTextPanel::instance().pushString(kGivenText, kGreen);
  addToHostGivingCount(1);
}

void GuildAidManager::registerAskAgainNotification(int64_t time) const {
  MapResumeManager& texts = MapResumeManager::instance();
  // The time is passed on as a point in server time, not as seconds left, and the texts are
  // fetched at each call.
  PlatformImpl::instance().registerPushNotification(texts.getContent(kAskAgainTitleText),
                                                    texts.getContent(kAskAgainBodyText),
                                                    kNotificationKind, "", time, false);
}
