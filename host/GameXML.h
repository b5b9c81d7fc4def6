#pragma once

#include <string>

#include "host/HostSingleton.h"

// The host's game settings file: the prices and limits the server also applies.
class GameXML : public HostSingleton<GameXML> {
 public:
  virtual ~GameXML() = default;
  virtual int getSetNamePrice() = 0;  // diamonds a renaming costs
  virtual int getGuildNeedGoldNum() = 0;  // gold that founding a guild costs
  // Opening an arena chest before its unlock ends costs getOpenTreasureBaseCredit() diamonds
  // for every getOpenTreasureBaseMinute() minutes (begun) still left.
  virtual int getOpenTreasureBaseMinute() = 0;
  virtual int getOpenTreasureBaseCredit() = 0;
  virtual int getGuildPlayerNumMax() = 0;  // members a guild holds at most
  // The country whose group of the shop file the shop sells.
  virtual std::string getCurrentCountry() = 0;
};
