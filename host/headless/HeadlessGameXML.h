/*
 * Serves settings straight from public fields. Each getter reads its field at the moment of the
 * call, so a value changed in the middle of a test shows at the next call, with no reload or
 * notification needed.
 */
#pragma once

#include <string>

#include "host/GameXML.h"

// The game settings of the headless host, as tests set them.
class HeadlessGameXML final : public GameXML {
 public:
  int getSetNamePrice() override { return setNamePrice; }
  int getGuildNeedGoldNum() override { return guildNeedGoldNum; }
  int getOpenTreasureBaseMinute() override { return openTreasureBaseMinute; }
  int getOpenTreasureBaseCredit() override { return openTreasureBaseCredit; }
  int getGuildPlayerNumMax() override { return guildPlayerNumMax; }
  std::string getCurrentCountry() override { return currentCountry; }

  int setNamePrice = 100;
  int guildNeedGoldNum = 1000;
  int openTreasureBaseMinute = 10;
  int openTreasureBaseCredit = 1;
  int guildPlayerNumMax = 50;
  std::string currentCountry = "CN";
};
