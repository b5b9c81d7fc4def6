#include "src/Logic/GuildAidManager.h"

#include <algorithm>

#include "host/NativePlayer.h"
#include "src/Msg/GuildMessages.h"

CLIENT_MODULE(GuildAidManager, "src/Logic/GuildAidManager");

GuildAidManager& GuildAidManager_getModule() {
  return ModuleTable::instance().access<GuildAidManager>("src/Logic/GuildAidManager");
}

void GuildAidManager::requestGuildAidInfo() {
  givingResetTime = 0;
  givingCoolDown = 0;
  msg::write_buffer(Msg_Request_GuildAidInfo{});
}

std::optional<Msg_Guild_Req_aid> GuildAidManager::getUserGuildAidInfo(int64_t userId) const {
  auto found = aidInfos.find(userId);
  if (found == aidInfos.end()) return std::nullopt;
  return found->second;
}

int64_t GuildAidManager::surplusGivingCoolTime() const {
  return std::max<int64_t>(0, givingCoolDown - NativePlayer::instance().getServerTime());
}

int GuildAidManager::getSendGivingMaxNum(int quality) const {
  auto found = sendGivingMaxNum.find(quality);
  return found == sendGivingMaxNum.end() ? 0 : found->second;
}

void GuildAidManager::requestGuildGiving(int64_t userId, int cardType, int cardId, int count) const {
  msg::write_buffer(Msg_Request_GuildGiving{.DestUserID = userId,
                                            .CardType = static_cast<uint8_t>(cardType),
                                            .CardBaseID = static_cast<uint16_t>(cardId),
                                            .GivingNum = static_cast<uint8_t>(count)});
}
