#include "src/UI/HelpPanel.h"

#include "host/NativePlayer.h"
#include "host/Texts.h"
#include "src/TextFormat.h"

CLIENT_MODULE(HelpPanel, "src/UI/HelpPanel");

namespace {
constexpr int kLevelTooLowText = 51109;
constexpr Color kRed{255, 0, 0};
}  // namespace

HelpPanel& HelpPanel_getModule() {
  return ModuleTable::instance().access<HelpPanel>("src/UI/HelpPanel");
}

bool HelpPanel::wantToGoUI(int kind, int id, int subId, int playerLvl, int reserve, int fromHome) {
  if (playerLvl > 1 && playerLvl > NativePlayer::instance().getPlayerLevel()) {
    const std::string text =
        formatText(MapResumeManager::instance().getContent(kLevelTooLowText), playerLvl);
    WindTextPanel::instance().pushString(text, kRed);
    return false;
  }
  targetsOpened.push_back({kind, id, subId, playerLvl, reserve, fromHome});
  return true;
}
