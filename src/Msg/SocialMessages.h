/*
 * Describes the social traffic as one struct per message, each passing its members in wire order
 * to whatever visitor its fields template is given. Requests and answers carry a kId that tells
 * messages apart, since many bodies are alike, and a kName for use in logs. A count is visited
 * before the array it belongs to, because the array call takes its value. Texts are passed with
 * their length limit, and nested records go through v.record. The answer types are gathered into
 * one type list at the end, so a new answer has to be added there too.
 */
#pragma once

// Friend, friendship-battle, chat, notice and mail messages. User ids are int64 throughout,
// 0 standing for nobody. Only the chat line's channel and the chat send result are signed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostConstants.h"
#include "src/Msg/Codec.h"
#include "src/Msg/SharedRecords.h"

// Friends and gifts.

struct Msg_Request_Friend_Add {
  static constexpr std::string_view kName = "Msg_Request_Friend_Add";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIEND_ADD;
  int64_t UserID{};
  std::string Name;  // empty when asked from the friend search
  template <class V>
  void fields(V& v) {
    v(UserID);
    // Visited even when Name is empty, so the message has the same two fields whichever way the
    // friend was picked.
    v.str(Name, MAX_NAME);
  }
};

// Agree, reject, delete and gift requests all have a body of one int64 user id, so only kId tells
// them apart. A wrong constant here would still send a well-formed message, but of another kind.
struct Msg_Request_Friend_Agree {
  static constexpr std::string_view kName = "Msg_Request_Friend_Agree";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIEND_AGREE;
  int64_t DestUserID{};
  template <class V>
  void fields(V& v) {
    v(DestUserID);
  }
};

struct Msg_Request_Friend_Reject {
  static constexpr std::string_view kName = "Msg_Request_Friend_Reject";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIEND_REJECT;
  int64_t DestUserID{};
  template <class V>
  void fields(V& v) {
    v(DestUserID);
  }
};

struct Msg_Request_Friend_Del {
  static constexpr std::string_view kName = "Msg_Request_Friend_Del";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIEND_DEL;
  int64_t DestUserID{};
  template <class V>
  void fields(V& v) {
    v(DestUserID);
  }
};

struct Msg_Request_Friend_Gift {
  static constexpr std::string_view kName = "Msg_Request_Friend_Gift";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIEND_GIFT;
  int64_t UserID{};
  template <class V>
  void fields(V& v) {
    v(UserID);
  }
};

struct Msg_Request_Friend_Update_Gift_Value {
  static constexpr std::string_view kName = "Msg_Request_Friend_Update_Gift_Value";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIEND_UPDATE_GIFT_VALUE;
  // Nothing is visited, so the request has no body and kId says everything.
  template <class V>
  void fields(V&) {}
};

struct Msg_Request_Friend_Gift_Reward {
  static constexpr std::string_view kName = "Msg_Request_Friend_Gift_Reward";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIEND_GIFT_REWARD;
  template <class V>
  void fields(V&) {}
};

// The whole friend state; each count stands right before its array, and every array is read
// whole whatever its count.
struct Msg_Resp_Player_Data_Friend {
  static constexpr std::string_view kName = "Msg_Resp_Player_Data_Friend";
  static constexpr uint16_t kId = _MSG_RESP_PLAYER_DATA_FRIEND;
  uint32_t Friend_Value{};
  uint8_t Friend_Value_Flag{};  // 0 while the gift-point reward is unclaimed
  uint32_t Gift_Max{};
  T_RewardInfo Gift_Reward;
  T_RewardInfo Gift;
  uint8_t FriendLen{};
  msg::FixedList<int64_t, MAX_FRIEND_NUM> Friends;
  uint8_t GiftLen{};
  // A list of ids with its own count and limit; whether a friend has had a gift is found by
  // looking for the user id here, not by the position in Friends.
  msg::FixedList<int64_t, MAX_FRIEND_GIVING_NUM> Friends_Gift;  // friends already sent a gift
  uint8_t WaitLen{};
  msg::FixedList<int64_t, MAX_FRIEND_WAIT_NUM> FriendsWait;  // friend requests waiting for an answer
  template <class V>
  void fields(V& v) {
    v(Friend_Value);
    v(Friend_Value_Flag);
    v(Gift_Max);
    // Gift_Reward and Gift have the same type, so swapping these two calls would still compile and
    // read in full, but would exchange the two rewards without any error.
    v.record(Gift_Reward);
    v.record(Gift);
    v(FriendLen);
    // FriendLen has to be visited first, as a reader only knows its value after that call. With 3
    // friends the remaining slots up to MAX_FRIEND_NUM still come before GiftLen, so skipping them
    // would misplace the rest of the message.
    v.array(Friends, MAX_FRIEND_NUM, FriendLen);
    v(GiftLen);
    v.array(Friends_Gift, MAX_FRIEND_GIVING_NUM, GiftLen);
    v(WaitLen);
    v.array(FriendsWait, MAX_FRIEND_WAIT_NUM, WaitLen);
  }
};

struct Msg_Resp_Friend_Gift {
  static constexpr std::string_view kName = "Msg_Resp_Friend_Gift";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_GIFT;
  int64_t UserID{};  // 0 when the gift was refused
  T_RewardInfo Gift;
  template <class V>
  void fields(V& v) {
    v(UserID);
    // Visited without a test of UserID, so a refusal carries a reward record as well; UserID
    // decides whether it means anything.
    v.record(Gift);
  }
};

struct Msg_Resp_Friend_Update_Gift_Value {
  static constexpr std::string_view kName = "Msg_Resp_Friend_Update_Gift_Value";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_UPDATE_GIFT_VALUE;
  uint32_t Value{};
  template <class V>
  void fields(V& v) {
    v(Value);
  }
};

struct Msg_Resp_Friend_Gift_Reward {
  static constexpr std::string_view kName = "Msg_Resp_Friend_Gift_Reward";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_GIFT_REWARD;
  uint8_t Ret{};
  uint32_t Value{};  // gift points after the claim
  T_RewardInfo Reward;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(Value);
    // Follows whatever Ret says, so the presence of a reward record does not show that the claim
    // succeeded.
    v.record(Reward);
  }
};

// OpType 0: UserID left the friend list; 1: joined it.
struct Msg_Resp_Friend_Update {
  static constexpr std::string_view kName = "Msg_Resp_Friend_Update";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_UPDATE;
  uint8_t OpType{};
  // One id per message, so a change to several friends takes several messages.
  int64_t UserID{};
  template <class V>
  void fields(V& v) {
    v(OpType);
    v(UserID);
  }
};

// OpType 0: UserID left the waiting list; 1: a new friend request.
struct Msg_Resp_Friend_Update_Wait {
  // Has the same body as Msg_Resp_Friend_Update and the same sense of 0 for leaving and 1 for
  // joining, but concerns the other list; only the message id tells a handler which list to
  // change.
  static constexpr std::string_view kName = "Msg_Resp_Friend_Update_Wait";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_UPDATE_WAIT;
  uint8_t OpType{};
  int64_t UserID{};
  template <class V>
  void fields(V& v) {
    v(OpType);
    v(UserID);
  }
};

// The add, agree, delete and reject results hold Ret alone and no user id, so a handler cannot
// tell from the answer itself which player it concerns.
struct Msg_Resp_Friend_Add {
  static constexpr std::string_view kName = "Msg_Resp_Friend_Add";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_ADD;
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

struct Msg_Resp_Friend_Agree {
  static constexpr std::string_view kName = "Msg_Resp_Friend_Agree";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_AGREE;
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

struct Msg_Resp_Friend_Del {
  static constexpr std::string_view kName = "Msg_Resp_Friend_Del";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_DEL;
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

struct Msg_Resp_Friend_Reject {
  static constexpr std::string_view kName = "Msg_Resp_Friend_Reject";
  static constexpr uint16_t kId = _MSG_RESP_FRIEND_REJECT;
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

// Friendship battles.

struct Msg_Request_FriendshipBattleApply {
  static constexpr std::string_view kName = "Msg_Request_FriendshipBattleApply";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIENDSHIP_BATTLE_APPLY;
  uint8_t Type{};    // E_FriendshipBattleType
  int64_t UserID{};  // the friend challenged; 0 for a guild challenge
  std::string Talk;
  template <class V>
  void fields(V& v) {
    v(Type);
    v(UserID);
    // Uses the same limit as Talk in Msg_Resp_FriendshipBattleAdd, so a text that fits the request
    // also fits the posted challenge.
    v.str(Talk, MAX_FRIENDSHIP_BATTLE_MESSAGE);
  }
};

// Names no battle id, so the body does not say which challenge is meant.
struct Msg_Request_FriendshipBattleCancel {
  static constexpr std::string_view kName = "Msg_Request_FriendshipBattleCancel";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIENDSHIP_BATTLE_CANCEL;
  template <class V>
  void fields(V&) {}
};

struct Msg_Request_FriendshipBattle {
  static constexpr std::string_view kName = "Msg_Request_FriendshipBattle";
  static constexpr uint16_t kId = _MSG_REQUEST_FRIENDSHIP_BATTLE;
  int64_t UserID{};  // the challenger
  int64_t FriendShipBattleID{};
  template <class V>
  void fields(V& v) {
    // UserID goes first here, while Msg_Resp_FriendshipBattleAdd puts the battle id first and Type
    // between the two. Both are int64_t, so a swap would go unnoticed by the compiler.
    v(UserID);
    v(FriendShipBattleID);
  }
};

struct Msg_Resp_FriendshipBattleApply {
  static constexpr std::string_view kName = "Msg_Resp_FriendshipBattleApply";
  static constexpr uint16_t kId = _MSG_RESP_FRIENDSHIP_BATTLE_APPLY;
  uint8_t Ret{};  // 0 posted, 1 to 4 refusals
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

struct Msg_Resp_FriendshipBattle {
  static constexpr std::string_view kName = "Msg_Resp_FriendshipBattle";
  static constexpr uint16_t kId = _MSG_RESP_FRIENDSHIP_BATTLE;
  uint8_t Ret{};  // 0 taken up, 1 to 4 refusals
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

// An open challenge the player may take up.
struct Msg_Resp_FriendshipBattleAdd {
  static constexpr std::string_view kName = "Msg_Resp_FriendshipBattleAdd";
  static constexpr uint16_t kId = _MSG_RESP_FRIENDSHIP_BATTLE_ADD;
  int64_t FriendShipBattleID{};
  uint8_t Type{};  // E_FriendshipBattleType
  int64_t SrcUserID{};
  std::string SrcName;
  std::string Talk;
  // Unsigned, while Medal in Msg_Player_Base_DB is int32_t; comparing the two directly would turn
  // a negative Medal into a very large number.
  uint32_t SrcMedal{};
  uint8_t SrcPost{};
  template <class V>
  void fields(V& v) {
    v(FriendShipBattleID);
    v(Type);
    v(SrcUserID);
    v.str(SrcName, MAX_NAME);
    v.str(Talk, MAX_FRIENDSHIP_BATTLE_MESSAGE);
    v(SrcMedal);
    v(SrcPost);
  }
};

struct Msg_Resp_FriendshipBattleUpdate {
  static constexpr std::string_view kName = "Msg_Resp_FriendshipBattleUpdate";
  static constexpr uint16_t kId = _MSG_RESP_FRIENDSHIP_BATTLE_UPDATE;
  int64_t FriendShipBattleID{};
  std::string DestName;
  uint8_t State{};  // 0 gone, 1 battle over, 2 taken up
  uint8_t SmallScore{};
  uint8_t BigScore{};
  template <class V>
  void fields(V& v) {
    v(FriendShipBattleID);
    // DestName and both scores are visited for each State, and DestName even comes before it, so
    // the layout does not depend on State.
    v.str(DestName, MAX_NAME);
    v(State);
    v(SmallScore);
    v(BigScore);
  }
};

// Carries two scores and no battle id, so unlike Msg_Resp_FriendshipBattleUpdate it cannot be
// matched to a listed challenge by its content.
struct Msg_Resp_FriendShipDungeonLeave {
  static constexpr std::string_view kName = "Msg_Resp_FriendShipDungeonLeave";
  static constexpr uint16_t kId = _MSG_RESP_FRIENDSHIP_DUNGEON_LEAVE;
  uint8_t Score{};
  uint8_t EnemySocre{};
  template <class V>
  void fields(V& v) {
    v(Score);
    v(EnemySocre);
  }
};

// Chat and notices.

struct Msg_Request_Chat {
  static constexpr std::string_view kName = "Msg_Request_Chat";
  static constexpr uint16_t kId = _MSG_REQUEST_CHAT;
  uint8_t Type{};    // channel
  int64_t UserID{};  // private partner, 0 when none
  std::string Chat;
  template <class V>
  void fields(V& v) {
    v(Type);
    v(UserID);
    v.str(Chat, MAX_CHAT_MESSAGE);
  }
};

struct Msg_Request_Chat_Record {
  static constexpr std::string_view kName = "Msg_Request_Chat_Record";
  static constexpr uint16_t kId = _MSG_REQUEST_CHAT_RECORD;
  // There is no page or offset beside the channel, so this request cannot ask for older lines than
  // the answer's few slots hold.
  uint8_t Type{};  // channel
  template <class V>
  void fields(V& v) {
    v(Type);
  }
};

struct Msg_Resp_Chat {
  static constexpr std::string_view kName = "Msg_Resp_Chat";
  static constexpr uint16_t kId = _MSG_RESP_CHAT;
  // Signed here, but uint8_t in the chat request and in Msg_Resp_Chat_Record: a byte of 255 reads
  // as -1 here and as 255 there, which matters when channels from both are compared.
  int8_t ChatType{};
  int64_t SrcUserID{};
  std::string SrcName;
  std::string Chat;
  uint8_t PictureIdx{};
  template <class V>
  void fields(V& v) {
    v(ChatType);
    v(SrcUserID);
    v.str(SrcName, MAX_NAME);
    v.str(Chat, MAX_CHAT_MESSAGE);
    v(PictureIdx);
  }
};

struct Msg_Resp_ChatSendResult {
  static constexpr std::string_view kName = "Msg_Resp_ChatSendResult";
  static constexpr uint16_t kId = _MSG_RESP_CHAT_SEND_RESUTL;
  int8_t Ret{};  // 0 accepted, 1 to 4 refusals
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

// A channel's recent lines, column by column: line i is entry i of each list.
struct Msg_Resp_Chat_Record {
  static constexpr std::string_view kName = "Msg_Resp_Chat_Record";
  static constexpr uint16_t kId = _MSG_RESP_CHAT_RECORD;
  // The number of slots per column on the wire, not just a display limit; changing it shifts the
  // columns after ChatType and breaks reading unless the server changes too.
  static constexpr int kLines = 5;
  uint8_t Len{};
  // Recorded lines have no PictureIdx column, unlike a live Msg_Resp_Chat, so code that shows both
  // must do without it here.
  msg::FixedList<uint8_t, kLines> ChatType;
  msg::FixedList<int64_t, kLines> SrcUserID;
  msg::FixedList<msg::FixedText<MAX_NAME>, kLines> SrcName;
  msg::FixedList<msg::FixedText<MAX_CHAT_MESSAGE>, kLines> Chat;
  template <class V>
  void fields(V& v) {
    v(Len);
    v.array(ChatType, kLines, Len);
    v.array(SrcUserID, kLines, Len);
    // Text columns need a callback because each slot has to be visited with its length limit,
    // which the plain form used for the number columns does not pass. The callback's own v hides
    // the outer one, and its auto type lets the same lambda serve each kind of visitor.
    v.array(SrcName, kLines, Len, [](auto& v, msg::FixedText<MAX_NAME>& name) { v.str(name, MAX_NAME); });
    v.array(Chat, kLines, Len, [](auto& v, msg::FixedText<MAX_CHAT_MESSAGE>& line) { v.str(line, MAX_CHAT_MESSAGE); });
  }
};

// A server notice. A non-empty Content is shown as it is; otherwise MessageID names a template.
struct Msg_Resp_SendNotice {
  static constexpr std::string_view kName = "Msg_Resp_SendNotice";
  static constexpr uint16_t kId = _MSG_RESP_SEND_NOTICE;
  std::string Content;
  uint8_t Times{};
  uint16_t MessageID{};
  // This field and the next two have the widths and order of Type, BaseID and Num in T_RewardInfo,
  // but there is no Reserved after them, so they cannot be replaced by that record.
  uint8_t MessageType{};  // E_NoticeType_*
  uint16_t MessageBaseID{};
  uint32_t MessageNum{};
  std::string Name;
  template <class V>
  void fields(V& v) {
    // Visited even when empty, so the template fields below are present in both kinds of notice;
    // the choice between text and template is made after reading.
    v.str(Content, MAX_NOTICE_LEN);
    v(Times);
    v(MessageID);
    v(MessageType);
    v(MessageBaseID);
    v(MessageNum);
    v.str(Name, MAX_NAME);
  }
};

// Mail. The attachments travel as one resource-condition text in Data, passed through as it is.

struct Msg_Request_Mail_List {
  static constexpr std::string_view kName = "Msg_Request_Mail_List";
  static constexpr uint16_t kId = _MSG_REQUEST_MAIL_LIST;
  template <class V>
  void fields(V&) {}
};

struct Msg_Request_Mail_DB {
  static constexpr std::string_view kName = "Msg_Request_Mail_DB";
  static constexpr uint16_t kId = _MSG_REQUEST_MAIL_DB;
  uint32_t MailIdx{};  // the mail's Index
  template <class V>
  void fields(V& v) {
    v(MailIdx);
  }
};

// Receive, delete and read requests share the body of Msg_Request_Mail_DB, one uint32_t mail
// index. The index is the mail's own Index value, not its position in the received list.
struct Msg_Request_Mail_Receive {
  static constexpr std::string_view kName = "Msg_Request_Mail_Receive";
  static constexpr uint16_t kId = _MSG_REQUEST_MAIL_RECEIVE;
  uint32_t Index{};
  template <class V>
  void fields(V& v) {
    v(Index);
  }
};

struct Msg_Request_Mail_Del {
  static constexpr std::string_view kName = "Msg_Request_Mail_Del";
  static constexpr uint16_t kId = _MSG_REQUEST_MAIL_DEL;
  uint32_t Index{};
  template <class V>
  void fields(V& v) {
    v(Index);
  }
};

struct Msg_Request_MailRead {
  static constexpr std::string_view kName = "Msg_Request_MailRead";
  static constexpr uint16_t kId = _MSG_REQUEST_MAIL_READ;
  uint32_t Index{};
  template <class V>
  void fields(V& v) {
    v(Index);
  }
};

// Has no mail index, so it cannot ask for one particular mail; Msg_Request_Mail_DB does that.
struct Msg_Request_MailInfo {
  static constexpr std::string_view kName = "Msg_Request_MailInfo";
  static constexpr uint16_t kId = _MSG_REQUEST_MAIL_INFO;
  template <class V>
  void fields(V&) {}
};

// A mail-list entry: no body.
struct Msg_Resp_Mail_List {
  static constexpr std::string_view kName = "Msg_Resp_Mail_List";
  static constexpr uint16_t kId = _MSG_RESP_MAIL_LIST;
  // The three mail records differ and cannot stand in for one another: this one has a sender id
  // but no Content, Mail has both, and MailInfoDB has Content but no sender id.
  struct BaseDB {
    uint32_t Index{};
    int64_t Time{};
    int64_t SrcUserID{};  // 0 = a system mail
    msg::FixedText<MAX_NAME> SrcName;
    // Fixed storage here and std::string in Mail, but both pass the same limit to v.str, so a
    // title that fits one fits the other.
    msg::FixedText<MAX_MAIL_TITLE> Title;
    msg::FixedText<MAX_MAIL_DATA> Data;
    uint8_t Flag{};  // EmailFlagType
    template <class V>
    void fields(V& v) {
      v(Index);
      v(Time);
      v(SrcUserID);
      v.str(SrcName, MAX_NAME);
      v.str(Title, MAX_MAIL_TITLE);
      v.str(Data, MAX_MAIL_DATA);
      v(Flag);
    }
  };
  uint8_t Len{};
  msg::FixedList<BaseDB, MAX_MAIL_NUM> BaseDBs;
  template <class V>
  void fields(V& v) {
    v(Len);
    // Len counts the filled entries only; an empty mailbox with Len 0 still comes with all
    // MAX_MAIL_NUM slots.
    v.array(BaseDBs, MAX_MAIL_NUM, Len);
  }
};

// One whole mail.
struct Msg_Resp_Mail_DB {
  static constexpr std::string_view kName = "Msg_Resp_Mail_DB";
  static constexpr uint16_t kId = _MSG_RESP_MAIL_DB;
  struct Mail {
    uint32_t Index{};
    int64_t Time{};
    int64_t SrcUserID{};
    std::string SrcName;
    std::string Title;
    std::string Content;
    std::string Data;
    uint8_t Flag{};
    template <class V>
    void fields(V& v) {
      v(Index);
      v(Time);
      v(SrcUserID);
      v.str(SrcName, MAX_NAME);
      v.str(Title, MAX_MAIL_TITLE);
      // Content sits between Title and Data, the point where a list entry goes straight on to
      // Data; reading one layout as the other goes wrong from here.
      v.str(Content, MAX_MAIL_CONTENT);
      v.str(Data, MAX_MAIL_DATA);
      v(Flag);
    }
  };
  // No count or result code stands in front of the record, so nothing in the layout itself marks a
  // mail that was not found.
  Mail MailDB;
  template <class V>
  void fields(V& v) {
    v.record(MailDB);
  }
};

struct Msg_Resp_Mail_Receive {
  static constexpr std::string_view kName = "Msg_Resp_Mail_Receive";
  static constexpr uint16_t kId = _MSG_RESP_MAIL_RECEIVE;
  // Says which mail Ret is about, so answers can be matched to their mails when several claims are
  // under way.
  uint32_t Index{};
  uint8_t Ret{};
  template <class V>
  void fields(V& v) {
    v(Index);
    v(Ret);
  }
};

// Exactly Len entries, no fixed array behind them; an entry has a body but no sender id.
struct Msg_Resp_MailInfo {
  static constexpr std::string_view kName = "Msg_Resp_MailInfo";
  static constexpr uint16_t kId = _MSG_RESP_MAIL_INFO;
  struct MailInfoDB {
    uint32_t Index{};
    int64_t Time{};
    std::string SrcName;
    std::string Title;
    std::string Content;
    std::string Data;
    uint8_t Flag{};
    template <class V>
    void fields(V& v) {
      // Time is followed directly by SrcName, so whether a mail came from the system cannot be
      // tested by a sender id of 0 as it can for a list entry.
      v(Index);
      v(Time);
      v.str(SrcName, MAX_NAME);
      v.str(Title, MAX_MAIL_TITLE);
      v.str(Content, MAX_MAIL_CONTENT);
      v.str(Data, MAX_MAIL_DATA);
      v(Flag);
    }
  };
  uint8_t End{};
  uint8_t Len{};
  std::vector<MailInfoDB> MailDBs;
  template <class V>
  void fields(V& v) {
    // End comes before Len here, whereas Msg_Resp_Mail_List starts with Len.
    v(End);
    v(Len);
    // No unused slots follow: Len 2 means two entries and Len 0 means none. As Len is a uint8_t,
    // one answer holds at most 255 mails.
    v.exactly(MailDBs, Len);
  }
};

namespace msg {
using SocialResponses =
    TypeList<Msg_Resp_Player_Data_Friend, Msg_Resp_Friend_Gift, Msg_Resp_Friend_Update_Gift_Value,
             Msg_Resp_Friend_Gift_Reward, Msg_Resp_Friend_Update, Msg_Resp_Friend_Update_Wait,
             Msg_Resp_Friend_Add, Msg_Resp_Friend_Agree, Msg_Resp_Friend_Del,
             Msg_Resp_Friend_Reject, Msg_Resp_FriendshipBattleApply, Msg_Resp_FriendshipBattle,
             Msg_Resp_FriendshipBattleAdd, Msg_Resp_FriendshipBattleUpdate,
             Msg_Resp_FriendShipDungeonLeave, Msg_Resp_Chat, Msg_Resp_ChatSendResult,
             Msg_Resp_Chat_Record, Msg_Resp_SendNotice, Msg_Resp_Mail_List, Msg_Resp_Mail_DB,
             Msg_Resp_Mail_Receive, Msg_Resp_MailInfo>;
// The mail entries are read only inside their answers; this family has no record table.
using SocialRecords = TypeList<>;
}  // namespace msg
