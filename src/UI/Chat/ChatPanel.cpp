#include "src/UI/Chat/ChatPanel.h"

CLIENT_MODULE(ChatPanel, "src/UI/Chat/ChatPanel");

ChatPanel& ChatPanel_getModule() {
  return ModuleTable::instance().access<ChatPanel>("src/UI/Chat/ChatPanel");
}
