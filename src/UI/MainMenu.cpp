#include "src/UI/MainMenu.h"

#include "src/UI/ChatRunPanel.h"

CLIENT_MODULE(MainMenu, "src/UI/MainMenu");

MainMenu& MainMenu_getModule() {
  return ModuleTable::instance().access<MainMenu>("src/UI/MainMenu");
}

void MainMenu::addChatInfo(const ChatInfo& info) { ChatRunPanel_getModule().addChatInfo(info); }
