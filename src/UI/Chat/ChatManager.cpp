/*
 * Stores chat entries per channel in memory and tells the chat screen which cells to add, remove
 * or redraw. Server messages come in through onNetMessage, are turned into ChatInfo values and
 * pass through saveChatInfo, which trims the channel, stores the entry at the front, counts it and
 * draws it. Battle invitations and requests for cards or building help skip that path: they go
 * into their list directly and get a cell of their own kind. The count setters meet in
 * changeTipNum, which also redraws the badges. A private partner is spread over four containers
 * (list, conversation, count, activity), and the methods that add or drop partners keep them in
 * step.
 */
#include "src/UI/Chat/ChatManager.h"

#include <algorithm>
#include <cstddef>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/Texts.h"
#include "src/Config.h"
#include "src/Logic/FriendshipBattleManager.h"
#include "src/TextFormat.h"
#include "src/UI/Chat/ChatPanel.h"
#include "src/UI/MainMenu.h"

CLIENT_MODULE(ChatManager, "src/UI/Chat/ChatManager");

ChatManager& ChatManager_getModule() {
  return ModuleTable::instance().access<ChatManager>("src/UI/Chat/ChatManager");
}

namespace {

constexpr Color kRed{255, 0, 0};

std::string text(int id) { return MapResumeManager::instance().getContent(id); }

int64_t ownUserId() { return NativePlayer::instance().getUserId(); }

ChatPanel& screen() { return ChatPanel_getModule(); }

// The position (from 1) of the first entry that matches, or none.
template <class Match>
std::optional<int> positionOf(const ChatManager::ChatList& list, Match match) {
  // The lists run from newest to oldest, so with several matches the newest one is found. Index 0
  // is reported as position 1, the form the delete methods take.
  auto found = std::find_if(list.begin(), list.end(), match);
  if (found == list.end()) return std::nullopt;
  return static_cast<int>(found - list.begin()) + 1;
}

// How many plain entries the list holds and the position of the oldest of them.
std::pair<int, int> plainCount(const ChatManager::ChatList& list) {
  // Plain means SubType 0; invitations and requests for cards or building help are passed over and
  // so do not use up the limit. The walk goes towards older entries and overwrites oldest on each
  // hit: SubTypes 0, 1, 0 give {2, 3}, and an empty list gives {0, 0}.
  int count = 0, oldest = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].SubType != 0) continue;
    ++count;
    oldest = static_cast<int>(i) + 1;
  }
  return {count, oldest};
}

// Removes the entry at a position counted from 1. A position outside the list changes nothing and
// returns false, which tells the callers to leave the screen's cells alone too.
bool erasePosition(ChatManager::ChatList& list, int position) {
  if (position < 1 || position > static_cast<int>(list.size())) return false;
  list.erase(list.begin() + (position - 1));
  return true;
}

}  // namespace

bool ChatManager::initialise() {
  NetWorker& net = NetWorker::instance();
  // The handler is bound by name, so the string must stay the same as the one defined in
  // defineGlobals.
  for (int id : {_MSG_RESP_CHAT_RECORD, _MSG_RESP_CHAT, _MSG_RESP_CHAT_SEND_RESUTL, _MSG_RESP_SEND_NOTICE}) {
    net.RegisterMsgRawHandler(id, "ChatManager_NetCallback");
  }
  return true;
}

void ChatManager::defineGlobals() {
  // The lambda captures nothing and looks the module up on each call, so the global holds no
  // pointer to an instance.
  globals().define<void(int, const Message&)>(
      "ChatManager_NetCallback", [](int id, const Message& message) { ChatManager_getModule().onNetMessage(id, message); });
}

ChatInfo ChatManager::getChatInfoTable(int type, int64_t srcUserId, int64_t desUserId, std::string srcName,
                                       std::string chat, int subType, int64_t subId, int iconIdx) {
  // The values are given in the order of ChatInfo's fields; a field moved or inserted there has to
  // be followed here. Both strings arrive by value and are moved on, which saves a second copy.
  return ChatInfo{type, srcUserId, desUserId, std::move(srcName), std::move(chat), subType, subId, iconIdx};
}

void ChatManager::saveChatInfo(const ChatInfo& info, bool countUnread, bool isOwn) {
  // Trimming comes before storing, because the positions it works with shift by one once the new
  // entry is at the front. With 50 plain lines held, the oldest goes and the new one brings the
  // channel back to 50.
  isNeedDelOldChat(info);
  switch (info.Type) {
    case E_ChatType_World:
      saveWorldChatInfo(info, countUnread);
      break;
    case E_ChatType_Gulid:
      saveGuildChatInfo(info, countUnread);
      break;
    case E_ChatType_Private:
      // An unknown sender is listed before his line is stored. In an empty list he also becomes
      // the current partner, which redraws his stored conversation; a line stored earlier would be
      // drawn there and then a second time by addChatCell below. Own lines do not list anybody.
      if (!isOwn && !getPlayerIdxByUserId(info.SrcUserId)) addPrivacyPlayerInfo(info.SrcUserId, info.SrcName, false);
      savePrivacyChatInfo(info);
      // Only the current conversation is on screen.
      if (privacyPartnerOf(info) != curPrivacyPlayerUserId) return;
      break;
    case E_ChatType_Notice:
      saveNotice(info);
      break;
    default:
      GameHost::instance().cclog("ChatManager: entry of unknown channel " + std::to_string(info.Type));
      return;
  }
  // Lines of a private conversation that is not current never get here. They are stored and
  // counted, and refreshCurPrivacyPlayer creates their cells when that partner is chosen.
  screen().addChatCell(info);
}

// Notices have no counter, so they add nothing to the total.
int ChatManager::getAllTipNum() const { return getWorldChatTipNum() + guildChatTipNum + getPrivacyAllTipNum(); }

bool ChatManager::changeTipNum(int& stored, int n, bool force, int tab, bool partnerShown) {
  if (n == stored) return false;
  // A count does not change while the player is looking at that very channel: screen visible, tab
  // current and, for private lines, the partner chosen. Resets to 0 happen in just that situation,
  // so they pass force to get past this check.
  if (!force) {
    const auto [visible, current] = screen().getChatPanelState();
    if (visible && current == tab && partnerShown) return false;
  }
  // The parameter refers to the counter itself, which the screen reads back through the getters
  // while it redraws, so it has to be written before the two calls below. Values above the limit
  // are cut: 51 is stored as 50.
  stored = std::min(n, kChatLimit);
  screen().refreshChatTipNum(tab);
  MainMenu_getModule().refreshChatPropSpriteShow();
  return true;
}

void ChatManager::setWorldChatTipNum(int n, bool force) {
  changeTipNum(worldChatTipNum, n, force, E_ChatType_World, true);
}

// World and guild have no partner to compare, so they pass true for partnerShown and let
// visibility and tab decide.
void ChatManager::setGuildChatTipNum(int n, bool force) {
  changeTipNum(guildChatTipNum, n, force, E_ChatType_Gulid, true);
}

int ChatManager::getPrivacyAllTipNum() const {
  int sum = 0;
  for (const auto& [userId, count] : privacyChatTipNum) sum += count;
  return sum;
}

int ChatManager::getPrivacyChatTipNumByUserId(int64_t userId) const {
  // A lookup with find, unlike operator[], leaves the map unchanged when the partner has no count
  // yet.
  auto found = privacyChatTipNum.find(userId);
  return found == privacyChatTipNum.end() ? 0 : found->second;
}

void ChatManager::setPrivacyChatTipNumByUserId(int64_t userId, int n, bool force) {
  // A partner without a count gets one of 0 here, so setting him to 0 then ends as unchanged. The
  // reference holds during the redraws because std::map does not move its elements on insertion.
  int& stored = privacyChatTipNum[userId];
  if (!changeTipNum(stored, n, force, E_ChatType_Private, userId == curPrivacyPlayerUserId)) return;
  // The badge on the partner's own row follows only after a real change and only if he is listed.
  // Positions count from 1 here and from 0 in the list view.
  if (auto position = getPlayerIdxByUserId(userId)) screen().refreshPrivacyChatTipNumByIdx(*position - 1);
}

std::pair<int, int> ChatManager::getGuildChatNum() const { return plainCount(guildChatInfos); }

std::pair<int, int> ChatManager::getPrivacyChatNum(int64_t userId) const {
  const ChatList* list = getPrivacyChatInfos(userId);
  // A partner without a conversation gives {0, 0}, which stays below the limit and so triggers no
  // trimming.
  return list ? plainCount(*list) : std::pair<int, int>{0, 0};
}

void ChatManager::delWorldChatInfo(int position) {
  // The cell is removed only if the store has removed its entry; a position out of range touches
  // neither, and the two stay aligned.
  if (erasePosition(worldChatInfos, position)) screen().delChatCell(E_ChatType_World, position);
}

void ChatManager::delGuildChatInfo(int position) {
  if (erasePosition(guildChatInfos, position)) screen().delChatCell(E_ChatType_Gulid, position);
}

void ChatManager::delPrivacyChatInfo(int64_t userId, int position) {
  auto found = privacyChatInfos.find(userId);
  if (found == privacyChatInfos.end()) return;
  // The private view holds the cells of the current partner alone. For anyone else the entry
  // leaves the store, and deleting a cell at that position would hit a line of another
  // conversation.
  if (erasePosition(found->second, position) && userId == curPrivacyPlayerUserId) {
    screen().delChatCell(E_ChatType_Private, position);
  }
}

void ChatManager::saveWorldChatInfo(const ChatInfo& info, bool) { worldChatInfos.push_front(info); }

void ChatManager::saveGuildChatInfo(const ChatInfo& info, bool countUnread) {
  guildChatInfos.push_front(info);
  // The rise is passed without force, so a line that arrives while the guild tab is on screen is
  // not counted.
  if (countUnread) setGuildChatTipNum(guildChatTipNum + 1, false);
}

int64_t ChatManager::privacyPartnerOf(const ChatInfo& info) {
  // With the own id 7, a line from 7 to 9 belongs to partner 9, and so does a line from 9, whose
  // DesUserId is stored as 0.
  return info.SrcUserId == ownUserId() ? info.DesUserId : info.SrcUserId;
}

void ChatManager::savePrivacyChatInfo(const ChatInfo& info) {
  const int64_t partner = privacyPartnerOf(info);
  privacyChatInfos[partner].push_front(info);
  // Only listed partners have an activity record, and the lookup keeps others from getting one by
  // accident. The growing serial gives each store a higher value than the one before, so the order
  // needs no clock.
  if (auto listed = partnerActivity_.find(partner); listed != partnerActivity_.end()) listed->second = ++activitySerial_;
  setPrivacyChatTipNumByUserId(partner, getPrivacyChatTipNumByUserId(partner) + 1, false);
}

void ChatManager::saveNotice(const ChatInfo& info) {
  // A notice goes to two places: into this list for the chat screen and to the main menu, which
  // gets it as well.
  NoticeChatInfos.push_front(info);
  MainMenu_getModule().addChatInfo(info);
}

// Deletes the oldest entry itself when the channel of the coming entry is full, and leaves nothing
// for the caller to do. It has to run once before each plain entry is stored, since it removes one
// entry at most.
void ChatManager::isNeedDelOldChat(const ChatInfo& info) {
  switch (info.Type) {
    case E_ChatType_World:
      // The whole list counts here, so its size is also the position of the oldest line.
      if (getWorldChatNum() >= kChatLimit) delWorldChatInfo(getWorldChatNum());
      break;
    case E_ChatType_Gulid:
      // Special entries are neither counted nor trimmed. With 50 lines in front of an invitation
      // at position 51, the line at position 50 goes and the invitation stays.
      if (auto [count, oldest] = getGuildChatNum(); count >= kChatLimit) delGuildChatInfo(oldest);
      break;
    case E_ChatType_Private: {
      const int64_t partner = privacyPartnerOf(info);
      if (auto [count, oldest] = getPrivacyChatNum(partner); count >= kChatLimit) delPrivacyChatInfo(partner, oldest);
      break;
    }
    case E_ChatType_Notice:
      // A server may send notices without end: the oldest goes with its cell.
      if (const int count = static_cast<int>(NoticeChatInfos.size()); count >= kChatLimit) {
        // The size was taken before the removal, so the last entry and the cell at that position
        // are the same notice.
        NoticeChatInfos.pop_back();
        screen().delChatCell(E_ChatType_Notice, count);
      }
      break;
    default:
      break;
  }
}

std::optional<PrivacyPlayerInfo> ChatManager::getPrivacyPlayerInfo(int position) const {
  // The partner is returned as a copy, so it stays usable after the list has changed.
  if (position < 1 || position > getPrivacyPlayerNum()) return std::nullopt;
  return privacyPlayerInfos[static_cast<size_t>(position - 1)];
}

std::optional<int> ChatManager::getPlayerIdxByUserId(int64_t userId) const {
  for (size_t i = 0; i < privacyPlayerInfos.size(); ++i) {
    if (privacyPlayerInfos[i].UserId == userId) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

void ChatManager::setCurPrivacyPlayerUserId(int64_t userId) {
  if (userId == curPrivacyPlayerUserId) return;
  curPrivacyPlayerUserId = userId;
  screen().refreshCurPrivacyPlayer(userId);
  // Force is needed because this partner is now the current one: with the private tab on screen an
  // unforced reset would be ignored and the badge would stay.
  setPrivacyChatTipNumByUserId(userId, 0, true);
}

void ChatManager::addPrivacyPlayerInfo(int64_t userId, const std::string& name, bool makeCurrent) {
  // The first partner of an empty list becomes current even if the caller did not ask for it. This
  // comes before the duplicate check so that a partner already listed can still be made current.
  if (makeCurrent || privacyPlayerInfos.empty()) setCurPrivacyPlayerUserId(userId);
  if (getPlayerIdxByUserId(userId)) return;
  // Room is made before the append, so the list does not grow past the limit.
  if (getPrivacyPlayerNum() >= kPartnerLimit) dropIdlePartner();
  privacyPlayerInfos.push_back({userId, name});
  // A new partner starts as the most recent one although he may have no entry yet. Without a
  // record he would be read as 0 in dropIdlePartner and be the next to go.
  partnerActivity_[userId] = ++activitySerial_;
  screen().refreshPrivacyPlayerInfos();
}

void ChatManager::dropIdlePartner() {
  std::optional<size_t> idle;
  for (size_t i = 0; i < privacyPlayerInfos.size(); ++i) {
    const int64_t userId = privacyPlayerInfos[i].UserId;
    if (userId == curPrivacyPlayerUserId) continue;
    // The smallest serial wins. With serials 5, 2 and 3, where the partner with 2 is current, the
    // one with 3 is dropped.
    if (!idle || partnerActivity_[userId] < partnerActivity_[privacyPlayerInfos[*idle].UserId]) idle = i;
  }
  if (!idle) return;
  const int64_t userId = privacyPlayerInfos[*idle].UserId;
  // The count is cleared through the setter while the partner is still listed, so his row, the tab
  // badge and the main menu are redrawn. Erasing the count alone would leave the old total on
  // display.
  setPrivacyChatTipNumByUserId(userId, 0, true);
  privacyPlayerInfos.erase(privacyPlayerInfos.begin() + static_cast<std::ptrdiff_t>(*idle));
  privacyChatInfos.erase(userId);
  privacyChatTipNum.erase(userId);
  partnerActivity_.erase(userId);
  screen().forgetPrivacyPartner(userId);
  // One line now and then: a flood would otherwise fill the log as well.
  if (++droppedPartners_ == 1 || droppedPartners_ % kPartnerLimit == 0) {
    GameHost::instance().cclog("ChatManager: " + std::to_string(droppedPartners_) +
                               " idle private partners dropped beyond " + std::to_string(kPartnerLimit));
  }
}

// Takes a partner off the list but keeps his conversation in privacyChatInfos, so his lines are
// shown again if he is listed and chosen later. dropIdlePartner, in contrast, erases the
// conversation too.
void ChatManager::removePrivacyPlayerInfo(int64_t userId) {
  const auto position = getPlayerIdxByUserId(userId);
  if (!position) return;
  setPrivacyChatTipNumByUserId(userId, 0, true);
  privacyPlayerInfos.erase(privacyPlayerInfos.begin() + (*position - 1));
  partnerActivity_.erase(userId);
  int64_t next = 0;
  // The partner before the removed one is chosen, or the new first one if there is none before.
  // Removing position 3 selects index 1, the second partner; removing position 1 selects index 0.
  // An empty list leaves 0, which empties the view.
  if (!privacyPlayerInfos.empty()) next = privacyPlayerInfos[static_cast<size_t>(std::max(*position - 2, 0))].UserId;
  setCurPrivacyPlayerUserId(next);
  screen().setRefreshPrivacyPlayerInfos(true);
}

// The pointer leads into the map and is valid as long as that conversation exists; dropIdlePartner
// ends it.
const ChatManager::ChatList* ChatManager::getPrivacyChatInfos(int64_t userId) const {
  auto found = privacyChatInfos.find(userId);
  return found == privacyChatInfos.end() ? nullptr : &found->second;
}

// Kind and sender together identify a request, which is how a member is held to one card request
// and one building request at a time.
std::optional<int> ChatManager::guildEntryPosition(int subType, int64_t userId) const {
  return positionOf(guildChatInfos,
                    [&](const ChatInfo& e) { return e.SubType == subType && e.SrcUserId == userId; });
}

void ChatManager::addGuildBattleInfo(const Msg_Resp_FriendshipBattleAdd& invitation) {
  const ChatInfo entry = getChatInfoTable(E_ChatType_Gulid, invitation.SrcUserID, 0, invitation.SrcName, "",
                                          E_GuildChatType_Battle, invitation.FriendShipBattleID, 0);
  // The entry bypasses saveChatInfo: nothing is trimmed for it and the unread count does not rise.
  guildChatInfos.push_front(entry);
  screen().addGuildBattleCell(entry);
}

namespace {

// The result line of a finished guild friendly battle.
std::string battleResultLine(const Msg_Resp_FriendshipBattleUpdate& update, const std::string& inviter,
                             const std::string& opponent) {
  // When the update names the inviter, SmallScore decides, otherwise BigScore. With inviter Ann,
  // opponent Bob, DestName Ann and SmallScore 1, text 55121 is filled with Ann, then Bob; a score
  // of 0 swaps the two. Score 2 uses another text with the inviter first in both cases.
  const bool small = update.DestName == inviter;
  const int score = small ? update.SmallScore : update.BigScore;
  switch (score) {
    case 0:
      return small ? formatText(text(55121), opponent, inviter) : formatText(text(55121), inviter, opponent);
    case 1:
      return small ? formatText(text(55121), inviter, opponent) : formatText(text(55121), opponent, inviter);
    case 2:
      return formatText(text(55147), inviter, opponent);
    default:
      return {};
  }
}

}  // namespace

void ChatManager::updateGuildBattleInfo(const Msg_Resp_FriendshipBattleUpdate& update) {
  const auto record = FriendshipBattleManager_getModule().getFriendshipBattleData(update.FriendShipBattleID);
  if (auto position = positionOf(guildChatInfos, [&](const ChatInfo& e) {
        return e.SubType == E_GuildChatType_Battle && e.SubId == update.FriendShipBattleID;
      })) {
    delGuildChatInfo(*position);
  }
  // The invitation is removed for any state, this one included, but state 0 leaves no result line
  // behind.
  if (update.State == 0) return;
  const std::string inviter = record ? record->SrcName : std::string{};
  std::string line;
  if (update.State == 2) {
    line = formatText(text(55120), update.DestName, inviter);  // the manager keeps the name
  } else if (update.State == 1) {
    // Without an acceptance seen, the finished update's own name stands for the opponent.
    std::string opponent = record ? record->DestName : std::string{};
    if (opponent.empty() && update.DestName != inviter) opponent = update.DestName;
    line = battleResultLine(update, inviter, opponent);
  }
  // The result is a system line with sender 0. As a plain entry it goes through saveChatInfo, so
  // it counts towards the limit and as unread.
  saveChatInfo(getChatInfoTable(E_ChatType_Gulid, 0, 0, text(55123), line, E_GuildChatType_Chat, 0, 1), true, false);
}

void ChatManager::addPrivacyBattleInfo(const Msg_Resp_FriendshipBattleAdd& invitation) {
  // The inviter is listed before the entry is stored, so that savePrivacyChatInfo finds his
  // activity record. It also keeps the invitation out of the redraw that happens when he becomes
  // the first, and so current, partner.
  if (!getPlayerIdxByUserId(invitation.SrcUserID)) addPrivacyPlayerInfo(invitation.SrcUserID, invitation.SrcName, false);
  const ChatInfo entry = getChatInfoTable(E_ChatType_Private, invitation.SrcUserID, 0, invitation.SrcName, "",
                                          E_PrivacyChatType_Battle, invitation.FriendShipBattleID, 0);
  savePrivacyChatInfo(entry);
  if (curPrivacyPlayerUserId == invitation.SrcUserID) screen().addPrivacyBattleCell(entry);
}

void ChatManager::updatePrivacyBattleInfo(const Msg_Resp_FriendshipBattleUpdate& update) {
  const auto record = FriendshipBattleManager_getModule().getFriendshipBattleData(update.FriendShipBattleID);
  // The conversation is found through the inviter's id, which comes from the record; without one
  // there is nothing to look in.
  if (!record) return;
  const ChatList* list = getPrivacyChatInfos(record->SrcUserID);
  if (list == nullptr) return;
  if (auto position = positionOf(*list, [&](const ChatInfo& e) {
        return e.SubType == E_PrivacyChatType_Battle && e.SubId == update.FriendShipBattleID;
      })) {
    delPrivacyChatInfo(record->SrcUserID, *position);
  }
}

void ChatManager::saveSendCardRecord(const std::vector<Msg_Guild_Req_aid>& aidRecords) {
  for (const auto& aid : aidRecords) updateGuildSendCardInfo(aid.ReqUserID, aid.ReqName);
}

void ChatManager::updateGuildSendCardInfo(int64_t userId, const std::string& name) {
  // A repeated request adds no second entry; it redraws the cells already there.
  // saveSendCardRecord relies on this when records name a member who is already in the list.
  if (isHaveSendCardInfo(userId)) {
    screen().refreshSendCardCell();
    return;
  }
  const ChatInfo entry = getChatInfoTable(E_ChatType_Gulid, userId, 0, name, "", E_GuildChatType_SendCard, 0, 0);
  guildChatInfos.push_front(entry);
  screen().addSendCardCell(entry);
}

void ChatManager::delGuildSendCardInfo(int64_t userId) {
  if (auto position = isHaveSendCardInfo(userId)) delGuildChatInfo(*position);
}

void ChatManager::updateBuildAidInfo(int64_t userId, const std::string& name) {
  // The same rule of one entry per member holds for building help, but here the redraw is aimed at
  // that member's cell.
  if (isHaveBuildAidInfo(userId)) {
    screen().refreshBuildAidCell(userId);
    return;
  }
  const ChatInfo entry = getChatInfoTable(E_ChatType_Gulid, userId, 0, name, "", E_GuildChatType_BuildAid, 0, 0);
  guildChatInfos.push_front(entry);
  screen().addBuildAidCell(entry);
}

void ChatManager::delBuildAidInfo(int64_t userId) {
  if (auto position = isHaveBuildAidInfo(userId)) delGuildChatInfo(*position);
}

std::optional<int> ChatManager::isHaveSendCardInfo(int64_t userId) const {
  return guildEntryPosition(E_GuildChatType_SendCard, userId);
}

std::optional<int> ChatManager::isHaveBuildAidInfo(int64_t userId) const {
  return guildEntryPosition(E_GuildChatType_BuildAid, userId);
}

void ChatManager::requestWorldChatRecord(int type) const {
  msg::write_buffer(Msg_Request_Chat_Record{.Type = static_cast<uint8_t>(type)});
}

void ChatManager::requestSendChat(int type, const std::string& line, int64_t userId) const {
  // The user id travels with any channel; the chat screen passes the current private partner even
  // for world and guild lines.
  msg::write_buffer(Msg_Request_Chat{.Type = static_cast<uint8_t>(type), .UserID = userId, .Chat = line});
}

void ChatManager::onNetMessage(int msgId, const Message& message) {
  GameHost& host = GameHost::instance();
  if (msgId == _MSG_RESP_CHAT) {
    auto read = msg::read_buffer<Msg_Resp_Chat>(message);
    // A message that could not be read in full is logged and dropped, so partly filled values do
    // not reach the store. The two other kinds are handled the same way.
    if (!read.complete) return host.cclog("ChatManager: short chat line");
    const auto& line = read.value;
    // Notices come as their own message; a line names one of the three chat channels.
    if (line.ChatType != E_ChatType_World && line.ChatType != E_ChatType_Gulid && line.ChatType != E_ChatType_Private) {
      return host.cclog("ChatManager: chat line of unknown channel " + std::to_string(line.ChatType));
    }
    saveChatInfo(getChatInfoTable(line.ChatType, line.SrcUserID, 0, line.SrcName, line.Chat, 0, 0, line.PictureIdx),
                 true, false);
  } else if (msgId == _MSG_RESP_CHAT_SEND_RESUTL) {
    auto read = msg::read_buffer<Msg_Resp_ChatSendResult>(message);
    if (!read.complete) return host.cclog("ChatManager: short send result");
    // Refusals 1 to 4 pick these texts in order: Ret 2 shows the second, 55144.
    static constexpr int kRefusals[] = {55202, 55144, 55203, 55204};
    const int ret = read.value.Ret;
    // Each branch takes one waiting send off the screen's queue: 0 stores the line, 1 to 4 show
    // the reason and lift the wait, and other values just forget the send. A branch that left the
    // queue alone would match later answers to the wrong lines.
    if (ret == 0) {
      screen().saveChatSelfInfo();
    } else if (ret >= 1 && ret <= 4) {
      WindTextPanel::instance().pushString(kRefusals[ret - 1], kRed);
      screen().delChatTime();
    } else {
      screen().forgetOldestSend();
    }
  } else if (msgId == _MSG_RESP_SEND_NOTICE) {
    auto read = msg::read_buffer<Msg_Resp_SendNotice>(message);
    if (!read.complete) return host.cclog("ChatManager: short notice");
    onNotice(read.value);
  }
  // The chat-record answer is accepted and not used.
}

void ChatManager::onNotice(const Msg_Resp_SendNotice& notice) {
  std::string line = notice.Content;
  if (line.empty()) {
    // A notice without text of its own is built from a numbered text, which is done for the
    // Chinese client only and needs a MessageID other than 0.
    if (config().tagetLanguage != E_Language_CN || notice.MessageID == 0) return;
    const std::string format = text(notice.MessageID);
    // The type to compare with comes from a global, with 10 in its place while that global is not
    // defined.
    const int arenaType = globals().value<int>("E_NoticeType_ArenaLvl").value_or(10);
    if (format.empty() || notice.MessageType != arenaType) return;
    line = formatText(format, notice.Name, notice.MessageNum);
  }
  saveChatInfo(getChatInfoTable(E_ChatType_Notice, 0, 0, text(50737), line, 0, 0, 1), false, false);
}
