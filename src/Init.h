#pragma once

#include <array>
#include <string_view>

// The module index: sets the message-id and notice defaults the host may leave unset, then
// loads the managers that must exist before the player enters the game and every codec.

// The load list in its order. Modules not in this build are skipped; their place is kept.
inline constexpr std::array<std::string_view, 36> kModuleIndex = {
    "src/AudioEngine",
    "src/Global",
    "src/Loading",
    "src/Tools",
    "src/CommonUITool",
    "src/UI/CardInfoRefresh",
    "src/NetManager/NetManager",
    "src/NetManager/NetCallbackManager",
    "src/UI/CardManager/CardManager",
    "src/UI/ConfirmPanel",
    "src/UI/Guild/GuildManager",
    "src/UI/Chest/ChestManager",
    "src/UI/LastLoginReward/LastLoginRewardMng",
    "src/UI/CardManager/CardDataMng",
    "src/UI/Friend/FriendManager",
    "src/UI/VideoTapeManager",
    "src/UI/Guide/GuideManager",
    "src/UI/Chat/ChatManager",
    "src/UI/Vitality/VitalityManager",
    "src/UI/ChangePlayerIcon/ChangeIconManager",
    "src/UI/GCPlatformLogic",
    "src/Logic/DiamondsManager",
    "src/Logic/AchievementManager",
    "src/Logic/GuildDBs",
    "src/Logic/PlayerBaseDBs",
    "src/Logic/PlayerDBs",
    "src/Logic/TaskManager",
    "src/Logic/GuildAidManager",
    "src/Logic/MonthCardMng",
    "src/Logic/FriendshipBattleManager",
    "src/Logic/BuildSpeedUpHelpManager",
    "src/Logic/AnalyticsManager",
    "src/Logic/CalTimePriceManager",
    "src/Logic/AntiAddictionManager",
    "src/StaticDB/StaticDBConfig",
    "src/StaticDB/StaticDBManager",
};
// The message codecs are types compiled into the client (src/Msg/), so the index has none
// to load.

// Runs the index (what loading `src/Init` does).
void runModuleIndex();
