#include "src/UI/Guide/GuideSkipPanel.h"

CLIENT_MODULE(GuideSkip, "src/UI/Guide/GuideSkipPanel");

GuideSkip& GuideSkip_getModule() {
  return ModuleTable::instance().access<GuideSkip>("src/UI/Guide/GuideSkipPanel");
}
