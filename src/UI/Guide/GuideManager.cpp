#include "src/UI/Guide/GuideManager.h"

#include "host/NativePlayer.h"
#include "src/UI/DungeonDataManager.h"

CLIENT_MODULE(GuideManager, "src/UI/Guide/GuideManager");

namespace {
constexpr int kFirstStoryDungeon = 301;
constexpr int kSecondStoryDungeon = 302;
constexpr int kThirdStoryDungeon = 303;
}  // namespace

GuideManager& GuideManager_getModule() {
  return ModuleTable::instance().access<GuideManager>("src/UI/Guide/GuideManager");
}

void GuideManager::initGuideComplete() {
  marks_ = Tools_getModule().d2b_32(NativePlayer::instance().getGuide());
}

int GuideManager::isGuideComplete(int step) const {
  if (step == E_Guide_Step_SecondBattleResume || step == E_Guide_Step_ThirdBattleResume ||
      step == E_Guide_Step_SetName) {
    return 0;
  }
  if (step < 1 || step > static_cast<int>(marks_.size())) return 0;
  // Step k is bit k - 1 from the least significant end: entry 32 - k + 1 of the array.
  return marks_[marks_.size() - static_cast<size_t>(step)] == 1 ? 1 : 0;
}

void GuideManager::dealBeforeMenu() {
  const DungeonDataManager& dungeons = DungeonDataManager_getModule();
  if (dungeons.getDungeonScore(kFirstStoryDungeon) == 0) {
    firstScreen = FirstScreen::StoryDungeon;
  } else if (dungeons.getDungeonScore(kSecondStoryDungeon) == 0 ||
             dungeons.getDungeonScore(kThirdStoryDungeon) == 0 ||
             isGuideComplete(E_Guide_Step_BackMainMune) == 0) {
    firstScreen = FirstScreen::WorldMap;
  } else {
    firstScreen = FirstScreen::Home;
  }
}
