#include "src/UI/LastLoginReward/LastLoginRewardMng.h"

#include "src/Msg/ChestShopMessages.h"

CLIENT_MODULE(LastLoginRewardMng, "src/UI/LastLoginReward/LastLoginRewardMng");

LastLoginRewardMng& LastLoginRewardMng_getModule() {
  return ModuleTable::instance().access<LastLoginRewardMng>(
      "src/UI/LastLoginReward/LastLoginRewardMng");
}

void LastLoginRewardMng::requestMonthSigningInfo() const {
  msg::write_buffer(Msg_Request_MonthSigningInfo{});
}
