#include "src/UI/LastLoginReward/LastLoginRewardMng.h"

CLIENT_MODULE(LastLoginRewardMng, "src/UI/LastLoginReward/LastLoginRewardMng");

LastLoginRewardMng& LastLoginRewardMng_getModule() {
  return ModuleTable::instance().access<LastLoginRewardMng>(
      "src/UI/LastLoginReward/LastLoginRewardMng");
}
