#pragma once

// Messages that bring a player into the game and look after the account: the list-server login
// and server lists, enter game, account binding, name, portrait, anti-addiction and the
// tutorial's progress and skips.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "src/Msg/Codec.h"

// --- List server and enter game ---

// Platform login at the list server. The login screen fills the first four fields; the others
// go out empty, at full length.
struct Msg_Request_List_Login {
  static constexpr std::string_view kName = "Msg_Request_List_Login";
  static constexpr uint16_t kId = _MSG_REQUEST_LIST_LOGIN;
  uint8_t PlatformType{};
  std::string AccountID;
  std::string LoginChannel;
  std::string AppChannel;
  std::string Version;
  std::string SDKVersion;
  std::string Udid;
  std::string Token;
  template <class V>
  void fields(V& v) {
    v(PlatformType);
    v.str(AccountID, MAX_PLATFORM_USER);
    v.str(LoginChannel, MAX_CHANNEL);
    v.str(AppChannel, MAX_CHANNEL);
    v.str(Version, MAX_VERSION);
    v.str(SDKVersion, MAX_VERSION);
    v.str(Udid, MAX_UDID);
    v.str(Token, MAX_PLATFORM_TOKEN);
  }
};

struct Msg_Resp_List_Login {
  static constexpr std::string_view kName = "Msg_Resp_List_Login";
  static constexpr uint16_t kId = _MSG_RESP_LIST_LOGIN;
  uint8_t Ret{};          // 0 success
  std::string AccountID;  // the account id used from then on
  std::string Session;
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.str(AccountID, MAX_PLATFORM_USER);
    v.str(Session, SESSIONKEY_LENGTH);
  }
};

// All servers; the reply is decoded by the host (MSG_RESP_LIST_SERVERINFO_ALL).
struct Msg_Request_List_ServerInfo_all {
  static constexpr std::string_view kName = "Msg_Request_List_ServerInfo_all";
  static constexpr uint16_t kId = _MSG_REQUEST_LIST_SERVERINFO_ALL;
  uint8_t Platform{};  // 1 Android and others, 2 iPhone, iPad and Mac
  std::string Version;
  std::string AccountID;
  template <class V>
  void fields(V& v) {
    v(Platform);
    v.str(Version, MAX_VERSION);
    v.str(AccountID, MAX_PLATFORM_USER);
  }
};

// The servers the account played on.
struct Msg_Request_List_Serverinfo_Player {
  static constexpr std::string_view kName = "Msg_Request_List_Serverinfo_Player";
  static constexpr uint16_t kId = _MSG_REQUEST_LIST_SERVERINFO_PLAYER;
  std::string Device;
  template <class V>
  void fields(V& v) {
    v.str(Device, MAX_DEVICE);
  }
};

// One packet of the account's server history, most recent first.
struct Msg_Resp_List_Serverinfo_Player {
  static constexpr std::string_view kName = "Msg_Resp_List_Serverinfo_Player";
  static constexpr uint16_t kId = _MSG_RESP_LIST_SERVERINFO_PLAYER;
  struct Entry {
    uint16_t ID{};
    std::string Name;
    uint8_t Lvl{};
    uint8_t VipLvl{};
  };
  uint8_t End{};  // non-zero on the last packet
  uint8_t Len{};  // valid entries in both lists
  std::vector<Entry> HistoryInfo;
  std::vector<std::string> SrvName;  // the name of the server at the same place
  template <class V>
  void fields(V& v) {
    v(End);
    v(Len);
    v.array(HistoryInfo, MAX_MSG_SERVER_HISTORYINFO_NUM, Len, [](auto& v, Entry& e) {
      v(e.ID);
      v.str(e.Name, MAX_NAME);
      v(e.Lvl);
      v(e.VipLvl);
    });
    v.array(SrvName, MAX_MSG_SERVER_HISTORYINFO_NUM, Len,
            [](auto& v, std::string& name) { v.str(name, MAX_NAME); });
  }
};

// The first message to the game server.
struct MSG_Request_EnterGame {
  static constexpr std::string_view kName = "MSG_Request_EnterGame";
  static constexpr uint16_t kId = _MSG_REQUEST_ENTER_GAME;
  std::string Device;
  int64_t Time{};  // device clock, seconds
  std::string ValidateCode;
  std::string AppChannel;
  template <class V>
  void fields(V& v) {
    v.str(Device, MAX_DEVICE);
    v(Time);
    v.str(ValidateCode, VALIDATECODE_LENTH);
    v.str(AppChannel, MAX_CHANNEL);
  }
};

struct Msg_Resp_EnterGameError {
  static constexpr std::string_view kName = "Msg_Resp_EnterGameError";
  static constexpr uint16_t kId = _MSG_RESP_ENTER_GAME_ERROR;
  uint8_t Error{};  // 1: send the enter-game request again
  template <class V>
  void fields(V& v) {
    v(Error);
  }
};

// --- Account binding ---

struct Msg_Request_Platform_Bind_Check {
  static constexpr std::string_view kName = "Msg_Request_Platform_Bind_Check";
  static constexpr uint16_t kId = _MSG_REQUEST_PLATFORM_BIND_CHECK;
  std::string PlatForm_Device;
  template <class V>
  void fields(V& v) {
    v.str(PlatForm_Device, MAX_PLATFORM_DEVICE);
  }
};

struct Msg_Resp_Platform_Bind_Check {
  static constexpr std::string_view kName = "Msg_Resp_Platform_Bind_Check";
  static constexpr uint16_t kId = _MSG_RESP_PLATFORM_BIND_CHECK;
  std::string PlatForm_Device;  // the platform account asked about
  std::string Device;           // the game account bound to it, empty when none
  template <class V>
  void fields(V& v) {
    v.str(PlatForm_Device, MAX_PLATFORM_DEVICE);
    v.str(Device, MAX_DEVICE);
  }
};

struct Msg_Request_Account_Bind {
  static constexpr std::string_view kName = "Msg_Request_Account_Bind";
  static constexpr uint16_t kId = _MSG_REQUEST_ACCOUNT_BIND;
  std::string PlatForm_Device;
  template <class V>
  void fields(V& v) {
    v.str(PlatForm_Device, MAX_PLATFORM_DEVICE);
  }
};

struct Msg_Resp_Account_Bind {
  static constexpr std::string_view kName = "Msg_Resp_Account_Bind";
  static constexpr uint16_t kId = _MSG_RESP_ACCOUNT_BIND;
  uint8_t Ret{};  // 0 bound; 1 game account taken; 2 platform account taken; 255 other failure
  template <class V>
  void fields(V& v) {
    v(Ret);
  }
};

// --- Name, portrait and anti-addiction ---

struct Msg_Request_SetName {
  static constexpr std::string_view kName = "Msg_Request_SetName";
  static constexpr uint16_t kId = _MSG_REQUEST_SET_NAME;
  std::string Name;
  template <class V>
  void fields(V& v) {
    v.str(Name, MAX_NAME);
  }
};

struct Msg_Resp_SetName {
  static constexpr std::string_view kName = "Msg_Resp_SetName";
  static constexpr uint16_t kId = _MSG_RESP_SET_NAME;
  uint8_t Ret{};     // 0 success, 1 to 4 refusals
  std::string Name;  // the name now set
  template <class V>
  void fields(V& v) {
    v(Ret);
    v.str(Name, MAX_NAME);
  }
};

// No reply is bound.
struct Msg_Request_SetPlayerPicTure {
  static constexpr std::string_view kName = "Msg_Request_SetPlayerPicTure";
  static constexpr uint16_t kId = _MSG_REQUEST_SET_PALYER_PICTURE;
  uint8_t idx{};  // the chosen portrait, 1 to 33
  template <class V>
  void fields(V& v) {
    v(idx);
  }
};

// Nothing sends it yet; it has ids of its own rather than the name change's.
struct Msg_Request_SetAntiAddiction {
  static constexpr std::string_view kName = "Msg_Request_SetAntiAddiction";
  static constexpr uint16_t kId = _MSG_REQUEST_SET_ANTI_ADDICTION;
  static constexpr int kIdentityCardLength = 18;
  std::string Name;  // as on the identity card
  std::string IdentityCard;
  template <class V>
  void fields(V& v) {
    v.str(Name, MAX_NAME);
    v.str(IdentityCard, kIdentityCardLength);
  }
};

struct Msg_Resp_SetAntiAddiction {
  static constexpr std::string_view kName = "Msg_Resp_SetAntiAddiction";
  static constexpr uint16_t kId = _MSG_RESP_SET_ANTI_ADDICTION;
  uint8_t Ret{};  // 0 success
  uint8_t State{};
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(State);
  }
};

// --- Tutorial ---
// `Guide` is the finished-step mask: bit (step - 1) for each finished step. The client always
// sends `GuideSub` 0.

// Sent each time a step finishes for the first time; no reply is bound.
struct Msg_Request_PlayerGuide {
  static constexpr std::string_view kName = "Msg_Request_PlayerGuide";
  static constexpr uint16_t kId = _MSG_REQUEST_PLAYER_GUIDE;
  uint32_t Guide{};
  uint32_t GuideSub{};
  template <class V>
  void fields(V& v) {
    v(Guide);
    v(GuideSub);
  }
};

namespace msg {
// A message id kept as a named value: the host's when it defines one, else the module index's.
inline uint16_t namedMessageId(std::string_view name, int fallback) {
  return static_cast<uint16_t>(globals().value<int>(name).value_or(fallback));
}
}  // namespace msg

struct Msg_Request_PlayerSkipGuide {
  static constexpr std::string_view kName = "Msg_Request_PlayerSkipGuide";
  static uint16_t id() { return msg::namedMessageId("_MSG_REQUEST_PLAYER_SKIP_GUIDE", 10151); }
  uint8_t SkipType{};  // 1 the tutorial battles, 2 every step
  uint32_t Guide{};    // the mask after the skip
  uint32_t GuideSub{};
  template <class V>
  void fields(V& v) {
    v(SkipType);
    v(Guide);
    v(GuideSub);
  }
};

struct Msg_Resp_PlayerSkipGuide {
  static constexpr std::string_view kName = "Msg_Resp_PlayerSkipGuide";
  static uint16_t id() { return msg::namedMessageId("_MSG_RESP_PLAYER_SKIP_GUIDE", 10152); }
  uint8_t Ret{};  // 0 success
  uint8_t SkipType{};
  uint32_t Guide{};     // the mask the server now holds
  uint32_t GuideSub{};  // the sub-step it holds
  template <class V>
  void fields(V& v) {
    v(Ret);
    v(SkipType);
    v(Guide);
    v(GuideSub);
  }
};

namespace msg {

using LoginResponses =
    TypeList<Msg_Resp_List_Login, Msg_Resp_List_Serverinfo_Player, Msg_Resp_EnterGameError,
             Msg_Resp_Platform_Bind_Check, Msg_Resp_Account_Bind, Msg_Resp_SetName,
             Msg_Resp_SetAntiAddiction, Msg_Resp_PlayerSkipGuide>;

}  // namespace msg
