/*
 * Keeps a table of open guild help requests in step with server updates and passes each accepted
 * change on to the guild chat. Requests go out through msg::write_buffer without touching the
 * table; their answers only produce a toast. The table changes through the separate update
 * message, so a successful apply answer alone does not make isHelpApplySelf true. The three
 * answers share one named global callback, which leads to onMessage.
 */
#include "src/Logic/BuildSpeedUpHelpManager.h"

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Msg/Codec.h"
#include "src/Msg/ReadAnswer.h"
#include "src/UI/Chat/ChatManager.h"

CLIENT_MODULE(BuildSpeedUpHelpManager, "src/Logic/BuildSpeedUpHelpManager");

BuildSpeedUpHelpManager& BuildSpeedUpHelpManager_getModule() {
  return ModuleTable::instance().access<BuildSpeedUpHelpManager>("src/Logic/BuildSpeedUpHelpManager");
}

namespace {

constexpr const char* kNetCallback = "BuildSpeedUpHelpManager_NetCallback";
constexpr Color kGreen{0, 255, 0};
constexpr int kAppliedText = 55125;
constexpr int kApplyRefusedText = 55126;
constexpr int kAssistedText = 55128;
constexpr int kAssistRefusedText = 55129;
constexpr uint8_t kApplyTypeBuilding = 1;

// A ret of 0 means the server accepted; each other value gets the same refusal text, in the
// panel's default colour.
void toastResult(uint8_t ret, int doneText, int refusedText) {
  if (ret == 0) {
    WindTextPanel::instance().pushString(doneText, kGreen);
  } else {
    WindTextPanel::instance().pushString(refusedText);
  }
}

}  // namespace

bool BuildSpeedUpHelpManager::initialise() {
  NetWorker& net = NetWorker::instance();
  for (int id : {_MSG_RESP_GUILD_BUILD_AID_UPDATE, _MSG_RESP_GUILD_BUILD_SPEEDUP_APPLY,
                 _MSG_RESP_GUILD_BUILD_SPEEDUP_ASSIST}) {
    // Registration passes the callback's name, not a function, so the name must match the one
    // bound in defineGlobals.
    net.RegisterMsgRawHandler(id, kNetCallback);
  }
  return true;
}

void BuildSpeedUpHelpManager::defineGlobals() {
  globals().define<void(int, const Message&)>(kNetCallback, [](int msgId, const Message& message) {
    BuildSpeedUpHelpManager_getModule().onMessage(msgId, message);
  });
}

std::optional<Msg_Guild_Req_Build_Aid> BuildSpeedUpHelpManager::getBuildSpeedUpHelpInfo(int64_t userId) const {
  auto found = BuildSpeedUpHelpData.find(userId);
  if (found == BuildSpeedUpHelpData.end()) return std::nullopt;
  // Returns a copy, so the caller's record stays valid after a later update erases or replaces the
  // entry.
  return found->second;
}

void BuildSpeedUpHelpManager::refreshBuildSpeedUpHelpInfo(const Msg_Guild_Req_Build_Aid& record) {
  if (record.Flag == 1) {
    // Keyed by the requesting member, so a second request from the same member overwrites the
    // first instead of adding an entry.
    BuildSpeedUpHelpData[record.ReqUserID] = record;
    ChatManager_getModule().updateBuildAidInfo(record.ReqUserID, record.ReqName);
  } else if (record.Flag == 0) {
    BuildSpeedUpHelpData.erase(record.ReqUserID);
    // The chat may hold an entry the table never had (a listing before this module's updates).
    ChatManager_getModule().delBuildAidInfo(record.ReqUserID);
  }
}

bool BuildSpeedUpHelpManager::isHelpApplySelf() const {
  return BuildSpeedUpHelpData.contains(NativePlayer::instance().getUserId());
}

void BuildSpeedUpHelpManager::requestBuildSpeedUpApply(int buildingId) const {
  // Type is fixed to the building kind; the id is sent unsigned, so a negative buildingId would
  // turn into a large number.
  msg::write_buffer(Msg_Request_GuildBuildSpeedUpApply{.Type = kApplyTypeBuilding,
                                                       .ID = static_cast<uint32_t>(buildingId)});
}

void BuildSpeedUpHelpManager::requestBuildSpeedUpAssist(int64_t destUserId, int buildBaseId) const {
  // BuildBaseID is 16 bits wide in this message: an id above 65535 would lose its upper bits.
  msg::write_buffer(Msg_Request_GuildBuildSpeedUpAssist{.DestUserID = destUserId,
                                                        .BuildBaseID = static_cast<uint16_t>(buildBaseId)});
}

void BuildSpeedUpHelpManager::onMessage(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_GUILD_BUILD_AID_UPDATE:
      // An answer that yields no record is dropped here, leaving both table and chat as they were.
      if (const auto update = msg::read_answer<Msg_Resp_GuildBuildAidUpdate>(message, kNetCallback))
        refreshBuildSpeedUpHelpInfo(update->ReqBuildAidDB);
      break;
    case _MSG_RESP_GUILD_BUILD_SPEEDUP_APPLY:
      if (const auto reply = msg::read_answer<Msg_Resp_GuildBuildSpeedUpApply>(message, kNetCallback))
        toastResult(reply->Ret, kAppliedText, kApplyRefusedText);
      break;
    case _MSG_RESP_GUILD_BUILD_SPEEDUP_ASSIST:
      if (const auto reply = msg::read_answer<Msg_Resp_GuildBuildSpeedUpAssist>(message, kNetCallback))
        toastResult(reply->Ret, kAssistedText, kAssistRefusedText);
      break;
    default:
      break;
  }
}
