/*
 * Keeps a map of open challenges, the player's own and those the server announces, and follows
 * each to its end. Requests only write a buffer; their answers come later through onNetMessage.
 * awaitedBattle_ links the two: posting or taking up a challenge sets it, and enterBattle opens
 * the dungeon only while it names an entry in the map. A challenge has to be in the map before an
 * update for it counts.
 */
#include "src/Logic/FriendshipBattleManager.h"

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Msg/SocialMessages.h"
#include "src/UI/Chat/ChatManager.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/DungenPvePanel.h"
#include "src/UI/FriendBattleWaitPanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"

CLIENT_MODULE(FriendshipBattleManager, "src/Logic/FriendshipBattleManager");

namespace {

constexpr int kStandardInvitationText = 50658;
constexpr int kPostedText = 55113;
constexpr Color kGreen{0, 255, 0};
// State of an update: 0 and 1 end the invitation and remove its entry, 2 stores the opponent's
// name and keeps it.
constexpr int kStateGone = 0;
constexpr int kStateOver = 1;
constexpr int kStateTakenUp = 2;

void logShort(const char* what) {
  GameHost::instance().cclog(std::string("FriendshipBattleManager: short ") + what + " message");
}

void logCode(const char* what, int ret) {
  GameHost::instance().cclog(std::string("FriendshipBattleManager: ") + what + " answered with unknown code " +
                             std::to_string(ret));
}

}  // namespace

FriendshipBattleManager& FriendshipBattleManager_getModule() {
  return ModuleTable::instance().access<FriendshipBattleManager>(
      "src/Logic/FriendshipBattleManager");
}

bool FriendshipBattleManager::initialise() {
  NetWorker& net = NetWorker::instance();
  // An id handled in onNetMessage has to be listed here too. The handler is given by name, so the
  // string has to equal the one in defineGlobals.
  for (int id : {_MSG_RESP_FRIENDSHIP_BATTLE_APPLY, _MSG_RESP_FRIENDSHIP_BATTLE_ADD,
                 _MSG_RESP_FRIENDSHIP_BATTLE, _MSG_RESP_FRIENDSHIP_BATTLE_UPDATE,
                 _MSG_RESP_FRIENDSHIP_DUNGEON_ENTER}) {
    net.RegisterMsgRawHandler(id, "FriendshipBattleManager_NetCallback");
  }
  return true;
}

void FriendshipBattleManager::defineGlobals() {
  globals().define<void(int, const Message&)>(
      "FriendshipBattleManager_NetCallback",
      [](int id, const Message& message) { FriendshipBattleManager_getModule().onNetMessage(id, message); });
}

void FriendshipBattleManager::requestFriendshipBattleApply(int type, const std::string& talk, int64_t userId) {
  // onApplied takes only Ret from the answer, so the kind is remembered here to build the own
  // entry.
  appliedType_ = type;
  msg::write_buffer(Msg_Request_FriendshipBattleApply{
      .Type = static_cast<uint8_t>(type),
      .UserID = userId,
      .Talk = talk.empty() ? MapResumeManager::instance().getContent(kStandardInvitationText) : talk});
}

void FriendshipBattleManager::requestFriendshipBattleCancel() {
  // A wait for a taken-up invitation goes on; only one for the own challenge ends. The entry stays
  // in the map for an update to remove, but without the wait a battle start is ignored.
  if (awaitedBattle_ == NativePlayer::instance().getUserId()) awaitedBattle_.reset();
  msg::write_buffer(Msg_Request_FriendshipBattleCancel{});
}

void FriendshipBattleManager::requestFriendshipBattle(int64_t userId, int64_t battleId) {
  // There is one wait at a time, so this replaces a wait for the own challenge. It is set before
  // the answer: onTakenUp clears it on a refusal and leaves it on 0.
  awaitedBattle_ = battleId;
  msg::write_buffer(Msg_Request_FriendshipBattle{.UserID = userId, .FriendShipBattleID = battleId});
}

std::optional<FriendshipBattleManager::BattleData> FriendshipBattleManager::getFriendshipBattleData(
    int64_t battleId) const {
  auto found = battles_.find(battleId);
  if (found == battles_.end()) return std::nullopt;
  return found->second;
}

void FriendshipBattleManager::setFriendsShipBattleDestName(int64_t battleId, const std::string& name) {
  // operator[] would create an empty entry for an unknown id, and enterBattle would then accept
  // that id.
  if (auto found = battles_.find(battleId); found != battles_.end()) found->second.DestName = name;
}

void FriendshipBattleManager::onNetMessage(int msgId, const Message& message) {
  switch (msgId) {
    case _MSG_RESP_FRIENDSHIP_BATTLE_APPLY:
      return onApplied(message);
    case _MSG_RESP_FRIENDSHIP_BATTLE_ADD:
      return onAnnounced(message);
    case _MSG_RESP_FRIENDSHIP_BATTLE_UPDATE:
      return onUpdate(message);
    case _MSG_RESP_FRIENDSHIP_BATTLE:
      return onTakenUp(message);
    case _MSG_RESP_FRIENDSHIP_DUNGEON_ENTER:
      return enterBattle();
    default:
      break;
  }
}

void FriendshipBattleManager::onApplied(const Message& message) {
  auto read = msg::read_buffer<Msg_Resp_FriendshipBattleApply>(message);
  if (!read.complete) return logShort("challenge answer");
  WindTextPanel& toasts = WindTextPanel::instance();
  switch (read.value.Ret) {
    case 0: {
      toasts.pushString(kPostedText, kGreen);
      NativePlayer& player = NativePlayer::instance();
      // The own challenge is stored under the player's user id, so a new one replaces the entry of
      // an earlier one, DestName included.
      BattleData own;
      own.FriendShipBattleID = player.getUserId();
      own.Type = static_cast<uint8_t>(appliedType_);
      own.SrcUserID = player.getUserId();
      own.SrcName = player.getUserName();
      battles_[own.FriendShipBattleID] = own;
      awaitedBattle_ = own.FriendShipBattleID;
      FriendBattleWaitPanel_getModule().show(true);
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4:
      toasts.pushString(55113 + read.value.Ret);  // 55114 to 55117
      break;
    default:
      logCode("challenge", read.value.Ret);
      break;
  }
}

void FriendshipBattleManager::onAnnounced(const Message& message) {
  auto added = msg::read_buffer<Msg_Resp_FriendshipBattleAdd>(message);
  if (!added.complete) return logShort("invitation");
  const auto& invitation = added.value;
  // The kind is checked before storing because it selects the chat here and again in onUpdate;
  // kind 3 would leave no entry.
  if (invitation.Type != E_FriendshipBattleType_Guild && invitation.Type != E_FriendshipBattleType_Private) {
    GameHost::instance().cclog("FriendshipBattleManager: invitation of unknown kind " +
                               std::to_string(invitation.Type));
    return;
  }
  BattleData data;
  static_cast<Msg_Resp_FriendshipBattleAdd&>(data) = invitation;
  battles_[invitation.FriendShipBattleID] = data;
  if (invitation.Type == E_FriendshipBattleType_Guild) ChatManager_getModule().addGuildBattleInfo(invitation);
  else ChatManager_getModule().addPrivacyBattleInfo(invitation);
}

void FriendshipBattleManager::onUpdate(const Message& message) {
  auto read = msg::read_buffer<Msg_Resp_FriendshipBattleUpdate>(message);
  if (!read.complete) return logShort("invitation update");
  const auto& update = read.value;
  auto found = battles_.find(update.FriendShipBattleID);
  if (found == battles_.end()) return;
  // The opponent is named at the acceptance; the later result is posted with that name.
  if (update.State == kStateTakenUp) found->second.DestName = update.DestName;
  const int type = found->second.Type;
  if (type == E_FriendshipBattleType_Guild) ChatManager_getModule().updateGuildBattleInfo(update);
  else if (type == E_FriendshipBattleType_Private) ChatManager_getModule().updatePrivacyBattleInfo(update);
  // The erase comes after the chat calls, so the entry can still be looked up while the result is
  // posted. State 2 stores the name, a later state 1 reaches the chat with that name still in the
  // map, then the entry goes.
  if (update.State == kStateGone || update.State == kStateOver) {
    battles_.erase(update.FriendShipBattleID);
    if (awaitedBattle_ == update.FriendShipBattleID) awaitedBattle_.reset();
  }
}

void FriendshipBattleManager::onTakenUp(const Message& message) {
  auto read = msg::read_buffer<Msg_Resp_FriendshipBattle>(message);
  if (!read.complete) return logShort("take-up answer");
  WindTextPanel& toasts = WindTextPanel::instance();
  // Refused: no battle of that invitation is coming.
  if (read.value.Ret != 0) awaitedBattle_.reset();
  // Code 2 shows the same text as in onApplied, where 55113 + 2 = 55115. Code 0 shows nothing, as
  // the battle opens with the separate start message.
  switch (read.value.Ret) {
    case 0:
      break;
    case 1:
      toasts.pushString(55118);
      break;
    case 2:
      toasts.pushString(55115);
      break;
    case 3:
    case 4:
      toasts.pushString(55119);
      break;
    default:
      logCode("take-up", read.value.Ret);
      break;
  }
}

void FriendshipBattleManager::enterBattle() {
  // The second test matters when requestFriendshipBattle was given an id that is not in the map:
  // the wait is set, but no battle opens.
  if (!awaitedBattle_ || !battles_.contains(*awaitedBattle_)) {
    GameHost::instance().cclog("FriendshipBattleManager: battle start ignored: no own or taken-up challenge is open");
    return;
  }
  // With the wait ended, a repeated start message is ignored. The entry stays, since onUpdate
  // needs it to post the result.
  awaitedBattle_.reset();
  MainMenu_getModule().show(false);
  MainPanel_getModule().show(false);
  FriendBattleWaitPanel_getModule().show(false);
  ChatPanel_getModule().closeAction();
  DungenPvePanel_getModule().enterDungeon(0, FRIENDSHIP_DUNGEON_BASEID);
}
