#include "src/Logic/MonthCardMng.h"

#include "src/Msg/ChestShopMessages.h"

CLIENT_MODULE(MonthCardMng, "src/Logic/MonthCardMng");

MonthCardMng& MonthCardMng_getModule() {
  return ModuleTable::instance().access<MonthCardMng>("src/Logic/MonthCardMng");
}

void MonthCardMng::requestMonthCardInfo() const {
  msg::write_buffer(Msg_Request_MonthCardInfo{});
}
