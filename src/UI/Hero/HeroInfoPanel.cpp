#include "src/UI/Hero/HeroInfoPanel.h"

#include <cstdint>

#include "host/ExpressionManager.h"
#include "host/GameHost.h"
#include "host/HostConstants.h"
#include "host/NativeHeroManager.h"
#include "host/StaticDataManager.h"
#include "src/Msg/CardMessages.h"

CLIENT_MODULE(HeroInfoPanel, "src/UI/Hero/HeroInfoPanel");

HeroInfoPanel& HeroInfoPanel_getModule() {
  return ModuleTable::instance().access<HeroInfoPanel>("src/UI/Hero/HeroInfoPanel");
}

double HeroInfoPanel::GetHeroCombat(int heroId) const {
  auto hero = NativeHeroManager::instance().getHero(heroId);
  if (!hero || hero->getLevel() == 0) return 0;
  StaticRecordPtr record = StaticDataManager::instance().getHeroInfo(heroId);
  if (!record) return 0;
  switch (record->getInt("Quality")) {
    case E_CardQuality_Purple:
      return ExpressionManager::instance().GetExpressionResult(5, hero->getLevel());
    case E_CardQuality_Orange:
      return ExpressionManager::instance().GetExpressionResult(6, hero->getLevel());
    default:
      return 0;
  }
}

void HeroInfoPanel::requestHeroLvlUp() const {
  if (!shownHeroId_) {
    GameHost::instance().cclog("HeroInfoPanel: no hero shown to level up");
    return;
  }
  msg::write_buffer(Msg_Request_HeroLvlUp{.BaseID = static_cast<uint16_t>(*shownHeroId_)});
}
