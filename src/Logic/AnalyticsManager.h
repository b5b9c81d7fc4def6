#pragma once

#include <string>

#include "host/Message.h"
#include "src/Runtime/ModuleTable.h"

// Reports the player's milestones to the game-analytics service: player levels, new trophy
// highs, card and hero levels, and shop purchases of resources and chests. One event per
// milestone, each with one field. Phone builds send them to the service while analytics is on;
// every other build writes them as lines "name,key,value" of the host file "Analytics".
//
// The end of every login's loading calls the accessor and then initData(). The message
// bindings are made once, on first use; the two broadcast bindings are made in initData, since
// the return to login removes every broadcast binding of the host.
//
// `_MSG_RESP_SHOP_BUY` is bound here; a response id reaches one handler only, so the goods
// screen, once it binds that id for itself, passes each message on to
// AnalyticsManager_NetCallback.
class AnalyticsManager final : public Module {
 public:
  bool initialise() override;
  void defineGlobals() override;

  // The trophy high already reported becomes the player's current high, and the level and
  // trophy broadcasts are bound.
  void initData();
  int medalMax() const { return MedalMax; }

  // AnalyticsManager_NetCallback: card updates and shop purchases.
  void onMessage(int msgId, const Message& message);
  // AnalyticsManager_PlayerLvlChange and AnalyticsManager_HonoMaxrChange.
  void playerLvlChange();
  void honorMaxChange();
  // AnalyticsManager_HeroLvlChange.
  void heroLvlChange(int heroId, int level);

 private:
  void onCardUpdate(const Message& message);
  void onShopBuy(const Message& message);
  void sendEvent(const std::string& name, const std::string& key, const std::string& value);

  int MedalMax = 0;
};

AnalyticsManager& AnalyticsManager_getModule();
