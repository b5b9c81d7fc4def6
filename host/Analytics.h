#pragma once

#include <map>
#include <string>

#include "host/HostSingleton.h"

// The game-analytics service.
class Analytics : public HostSingleton<Analytics> {
 public:
  virtual ~Analytics() = default;
  virtual void setVerboseLogging(bool verbose) = 0;
  virtual void start(const std::string& appId, const std::string& channel) = 0;
  virtual void gameEnd() = 0;
  // A mission (a story dungeon, a task) by its shown name.
  virtual void missionBegin(const std::string& name) = 0;
  virtual void missionCompleted(const std::string& name) = 0;
  // One milestone: an event name and its fields.
  virtual void customEvent(const std::string& name,
                           const std::map<std::string, std::string>& fields) = 0;
  // A pay order placed: its order id, the product's name and price, the currency, the diamonds
  // it gives and the payment type.
  virtual void chargeRequest(const std::string& orderId, const std::string& name, const std::string& price,
                             const std::string& currency, const std::string& points,
                             const std::string& paymentType) = 0;
};
