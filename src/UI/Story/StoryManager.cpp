#include "src/UI/Story/StoryManager.h"

CLIENT_MODULE(StoryManager, "src/UI/Story/StoryManager");

StoryManager& StoryManager_getModule() {
  return ModuleTable::instance().access<StoryManager>("src/UI/Story/StoryManager");
}
