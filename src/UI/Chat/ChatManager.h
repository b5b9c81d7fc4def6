#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Message.h"
#include "host/constants/Sizes.h"
#include "src/Msg/GuildMessages.h"
#include "src/Msg/SocialMessages.h"
#include "src/Runtime/ModuleTable.h"
#include "src/UI/Chat/ChatInfo.h"

// A private-chat partner.
struct PrivacyPlayerInfo {
  int64_t UserId = 0;
  std::string Name;
};

// The store of chat while the game runs: four channels (world, guild, private with one
// conversation per partner, notices), newest entry first, the unread counts, the private
// partners and the special guild and private entries other modules add. Positions are 1-based;
// the chat screen keeps one cell per entry at the same position, so every removal here removes
// the cell at that position. Nothing is stored locally.
class ChatManager final : public Module {
 public:
  using ChatList = std::deque<ChatInfo>;
  // The most plain lines a channel (a private conversation) keeps, the most notices kept; also
  // the highest count.
  static constexpr int kChatLimit = 50;
  // The most private partners listed: a new one beyond it drops the partner idle the longest.
  static constexpr int kPartnerLimit = 2 * MAX_FRIEND_NUM;

  // Binds the four chat answers.
  bool initialise() override;
  void defineGlobals() override;

  static ChatInfo getChatInfoTable(int type, int64_t srcUserId, int64_t desUserId, std::string srcName,
                                   std::string chat, int subType = 0, int64_t subId = 0, int iconIdx = 0);
  // Trims the entry's channel, stores the entry, counts it and has the screen draw it.
  void saveChatInfo(const ChatInfo& info, bool countUnread, bool isOwn = false);

  int getAllTipNum() const;
  int getWorldChatTipNum() const { return 0; }  // world lines are never counted
  void setWorldChatTipNum(int n, bool force);
  int getGuildChatTipNum() const { return guildChatTipNum; }
  void setGuildChatTipNum(int n, bool force);
  int getPrivacyAllTipNum() const;
  int getPrivacyChatTipNumByUserId(int64_t userId) const;
  void setPrivacyChatTipNumByUserId(int64_t userId, int n, bool force);

  int getWorldChatNum() const { return static_cast<int>(worldChatInfos.size()); }
  // The number of plain entries and the position of the oldest of them; (0, 0) for none.
  std::pair<int, int> getGuildChatNum() const;
  std::pair<int, int> getPrivacyChatNum(int64_t userId) const;

  void delWorldChatInfo(int position);
  void delGuildChatInfo(int position);
  void delPrivacyChatInfo(int64_t userId, int position);
  void delAllGuildChatInfo() { guildChatInfos.clear(); }

  void saveWorldChatInfo(const ChatInfo& info, bool countUnread);
  void saveGuildChatInfo(const ChatInfo& info, bool countUnread);
  void savePrivacyChatInfo(const ChatInfo& info);
  void saveNotice(const ChatInfo& info);
  void isNeedDelOldChat(const ChatInfo& info);

  int getPrivacyPlayerNum() const { return static_cast<int>(privacyPlayerInfos.size()); }
  std::optional<PrivacyPlayerInfo> getPrivacyPlayerInfo(int position) const;
  std::optional<int> getPlayerIdxByUserId(int64_t userId) const;
  std::optional<int> isPlayerInPrivacyTable(int64_t userId) const { return getPlayerIdxByUserId(userId); }
  int64_t getCurPrivacyPlayerUserId() const { return curPrivacyPlayerUserId; }
  void setCurPrivacyPlayerUserId(int64_t userId);
  void addPrivacyPlayerInfo(int64_t userId, const std::string& name, bool makeCurrent);
  void removePrivacyPlayerInfo(int64_t userId);
  const ChatList* getPrivacyChatInfos(int64_t userId) const;

  // Friendly battles.
  void addGuildBattleInfo(const Msg_Resp_FriendshipBattleAdd& invitation);
  void updateGuildBattleInfo(const Msg_Resp_FriendshipBattleUpdate& update);
  void addPrivacyBattleInfo(const Msg_Resp_FriendshipBattleAdd& invitation);
  void updatePrivacyBattleInfo(const Msg_Resp_FriendshipBattleUpdate& update);

  // Card aid and building help in the guild channel.
  void saveSendCardRecord(const std::vector<Msg_Guild_Req_aid>& aidRecords);
  void updateGuildSendCardInfo(int64_t userId, const std::string& name);
  void delGuildSendCardInfo(int64_t userId);
  void updateBuildAidInfo(int64_t userId, const std::string& name);
  void delBuildAidInfo(int64_t userId);
  std::optional<int> isHaveSendCardInfo(int64_t userId) const;
  std::optional<int> isHaveBuildAidInfo(int64_t userId) const;

  void requestWorldChatRecord(int type) const;
  void requestSendChat(int type, const std::string& text, int64_t userId) const;

  void onNetMessage(int msgId, const Message& message);

  ChatList worldChatInfos;
  ChatList guildChatInfos;
  std::map<int64_t, ChatList> privacyChatInfos;
  ChatList NoticeChatInfos;
  std::vector<PrivacyPlayerInfo> privacyPlayerInfos;
  int worldChatTipNum = 0;
  int guildChatTipNum = 0;
  std::map<int64_t, int> privacyChatTipNum;
  int64_t curPrivacyPlayerUserId = 0;

 private:
  // The partner a private entry belongs to: the sender, or the receiver on the player's own.
  static int64_t privacyPartnerOf(const ChatInfo& info);
  std::optional<int> guildEntryPosition(int subType, int64_t userId) const;
  // Shared tail of the three setters: clamps, stores and redraws the badges.
  bool changeTipNum(int& stored, int n, bool force, int tab, bool partnerShown);
  void onNotice(const Msg_Resp_SendNotice& notice);
  // Drops the partner other than the current one whose last entry is the oldest, with his
  // conversation and count, to make room for a new one.
  void dropIdlePartner();

  // When each partner last had an entry, in store order; the idle one is the smallest.
  std::map<int64_t, uint64_t> partnerActivity_;
  uint64_t activitySerial_ = 0;
  int droppedPartners_ = 0;
};

ChatManager& ChatManager_getModule();
