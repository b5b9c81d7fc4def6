/*
 * Keeps the client's analytics reports in public fields and sends nothing, so that a run can be
 * checked by reading them afterwards.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/Analytics.h"

// Each kind of report has its own list in call order; the order between kinds, such as a mission's
// end and a custom event, is not kept.
class HeadlessAnalytics final : public Analytics {
 public:
  void setVerboseLogging(bool v) override { verbose = v; }
  // A second start overwrites the first, so only the last pair is held, joined as "appId|channel".
  void start(const std::string& appId, const std::string& channel) override {
    startedWith = appId + "|" + channel;
  }
  void gameEnd() override { ++gameEnds; }
  void missionBegin(const std::string& name) override { missionsBegun.push_back(name); }
  void missionCompleted(const std::string& name) override { missionsCompleted.push_back(name); }
  void customEvent(const std::string& name,
                   const std::map<std::string, std::string>& fields) override {
    events.push_back({name, fields});
  }
  void chargeRequest(const std::string& orderId, const std::string& name, const std::string& price,
                     const std::string& currency, const std::string& points,
                     const std::string& paymentType) override {
    charges.push_back({orderId, name, price, currency, points, paymentType});
  }
  struct Event {
    std::string name;
    std::map<std::string, std::string> fields;
    // Compares the name and all fields, so whole event lists can be compared with ==.
    friend bool operator==(const Event&, const Event&) = default;
  };
  bool verbose = true;
  std::string startedWith;
  int gameEnds = 0;
  std::vector<std::string> missionsBegun, missionsCompleted;
  std::vector<Event> events;
  // The charge requests: order id, name, price, currency, points, payment type.
  std::vector<std::vector<std::string>> charges;
};
