#pragma once

#include <cstdint>
#include <string>

// The chat channels; the chat messages carry them (uint8 in the requests and the history, int8
// in a chat line).
inline constexpr int E_ChatType_World = 0;
inline constexpr int E_ChatType_Gulid = 1;
inline constexpr int E_ChatType_Private = 2;
inline constexpr int E_ChatType_Notice = 99;  // the client's own notice list; never sent

// Kinds of guild entry.
inline constexpr int E_GuildChatType_Chat = 0;      // a line, the friendly-battle results included
inline constexpr int E_GuildChatType_SendCard = 1;  // a member's request for cards
inline constexpr int E_GuildChatType_Battle = 2;    // a friendly-battle invitation
inline constexpr int E_GuildChatType_BuildAid = 3;  // a member's request for building help

// Kinds of private entry.
inline constexpr int E_PrivacyChatType_Chat = 0;
inline constexpr int E_PrivacyChatType_Battle = 1;

// One chat entry. Names and lines are shown as plain text wherever they appear.
struct ChatInfo {
  int Type = E_ChatType_World;
  int64_t SrcUserId = 0;  // 0 on system lines
  int64_t DesUserId = 0;  // on own lines: the private partner current when it was stored
  std::string SrcName;
  std::string Chat;
  int SubType = 0;   // E_GuildChatType_* or E_PrivacyChatType_*
  int64_t SubId = 0;  // the friendly-battle id of an invitation
  int IconIdx = 0;    // the sender's portrait
};
