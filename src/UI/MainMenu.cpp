#include "src/UI/MainMenu.h"

CLIENT_MODULE(MainMenu, "src/UI/MainMenu");

MainMenu& MainMenu_getModule() {
  return ModuleTable::instance().access<MainMenu>("src/UI/MainMenu");
}
