/*
 * Answers two independent yes/no questions about a request by looking its table name up in two
 * constant lists. Both lookups are constexpr and keep no state, so they can be called in any
 * order, even at compile time. The defaults are opposite: a name in neither list has a sequence id
 * and no flag.
 */
#pragma once

// Which requests go out without the sequence id, and which are sent with SendMsg's flag, by the
// name of their message table. Kept here as data, next to the tables, so that no sender decides
// it on its own.

#include <algorithm>
#include <array>
#include <string_view>

namespace msg {

// Names match byte for byte, case included: ServerInfo_all and Serverinfo_Player differ in their
// capital I, so an entry must copy the table's kName exactly.
inline constexpr std::array<std::string_view, 5> kRequestsWithoutSequenceId = {
    "MSG_Request_EnterGame",
    "Msg_Request_List_Login",
    "Msg_Request_List_ServerInfo_all",
    "Msg_Request_List_Serverinfo_Player",
    "Msg_Request_Platform_Bind_Check",
};

// Change the count together with the entries: too small fails to compile, too large leaves empty
// names at the end that would match an empty table name. Two names,
// Msg_Request_List_Serverinfo_Player and Msg_Request_Platform_Bind_Check, stand in both lists.
inline constexpr std::array<std::string_view, 51> kRequestsSentWithFlag = {
    "Msg_Request_Account_Bind",
    "MSG_REQUEST_ACTIVITIES_INFO",
    "Msg_Request_ArenaRank",
    "Msg_Request_ArenaRankWorld",
    "Msg_Request_Cancel_Double_Match_Pvp",
    "Msg_Request_Chat",
    "Msg_Request_Chat_Record",
    "Msg_Request_CombatRank",
    "Msg_Request_CombatRankWorld",
    "Msg_Request_Double_Match_Pvp",
    "MSG_REQUEST_DOUBLE_PVP_LOADING_OVER",
    "Msg_Request_Double_Pvp_Send_Emoticon",
    "Msg_Request_FriendshipBattleCancel",
    "Msg_Request_Friend_Add",
    "Msg_Request_Friend_Agree",
    "Msg_Request_Friend_Del",
    "Msg_Request_Friend_Gift",
    "Msg_Request_Friend_Gift_Reward",
    "Msg_Request_Friend_Reject",
    "Msg_Request_Friend_Update_Gift_Value",
    "Msg_Request_GuildAidInfo",
    "Msg_Request_GuildInfo",
    "Msg_Request_GuildRank",
    "Msg_Request_GuildRankWorld",
    "Msg_Request_LastsLoginRewardInfo",
    "Msg_Request_List_Serverinfo_Player",
    "Msg_Request_Mail_Del",
    "Msg_Request_Mail_List",
    "Msg_Request_MonthCardInfo",
    "Msg_Request_MonthSigning",
    "Msg_Request_MonthSigningFill",
    "Msg_Request_MonthSigningInfo",
    "Msg_Request_MysteryShop_Info",
    "MSG_REQUEST_OBTAIN_ACTIVITIES_REWARD",
    "Msg_Request_Online_Pvp_Send_Emoticon",
    "Msg_Request_Platform_Bind_Check",
    "Msg_Request_PlayerBaseDB",
    "Msg_Request_PlayerGuide",
    "Msg_Request_PlayerDB",
    "Msg_Request_PlayerSkipGuide",
    "Msg_Request_Pve_Dungeon_Enter",
    "Msg_Request_Pve_Dungeon_Leave",
    "MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON",
    "Msg_Request_ReportList",
    "Msg_Request_SetCurFormation",
    "MSG_REQUEST_SET_FORMATION",
    "Msg_Request_SetLineUp",
    "Msg_Request_SetLineUpSlot",
    "Msg_Request_SetPlayerPicTure",
    "Msg_Request_UnlockArenaTreasure",
    "Msg_Request_Update_Daily_Task",
};

// Reaching the end of the list means true here, so a misspelt or new name counts as having the id.
constexpr bool hasSequenceId(std::string_view table) {
  return std::find(kRequestsWithoutSequenceId.begin(), kRequestsWithoutSequenceId.end(), table) ==
         kRequestsWithoutSequenceId.end();
}

// A linear search, so entry order does not matter. Msg_Request_GuildInfo is found and gives true;
// Msg_Request_GuildJoin is not and gives false.
constexpr bool sentWithFlag(std::string_view table) {
  return std::find(kRequestsSentWithFlag.begin(), kRequestsSentWithFlag.end(), table) !=
         kRequestsSentWithFlag.end();
}

}  // namespace msg
