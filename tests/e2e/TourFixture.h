#pragma once

// The screen tour as headless-client --tour takes it, against the development server over real
// sockets on 127.0.0.1, for the tests that read its tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ClientRoad.h"
#include "apps/headless-client/PlayRoad.h"
#include "apps/headless-client/ScreenTour.h"

namespace e2e {

inline HeadlessHost::Options playerFromServer() {
  HeadlessHost::Options options = overSockets();
  options.playerFromServer = true;
  return options;
}

class ScreenTourTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(road.server, nullptr); }

  // Logs in and takes the tour to its end on the virtual clock; false when it does not end.
  bool takeTour() {
    PlayRoad(road.h.host(), [](const std::string&) {}).prepareHost();
    road.start("dev");
    if (!road.runUntil([&] { return road.serverOffered(); })) return false;
    if (!road.h.tap("LoginPanel", "startButton")) return false;
    if (!road.runUntil([&] { return road.firstScreenChosen(); })) return false;
    constexpr double kTourLimit = 400;  // as make tour gives it
    // The whole tour is many screens' frames: under the sanitizers on a busy machine they take
    // far longer in real time than one answer's patience.
    constexpr auto kTourPatience = std::chrono::seconds(180);
    return road.runUntil(
               [&] {
                 if (afterEachFrame) afterEachFrame();
                 tour.afterFrame();
                 return tour.finished() || road.h.host().now() > kTourLimit;
               },
               kTourPatience) &&
           tour.finished();
  }

  // The table's line of `screen`, or "" when it has none; likewise the line of an action.
  std::string line(const std::string& screen) const { return lineOf(tour.table(), screen); }
  std::string actionLine(const std::string& action) const {
    return lineOf(tour.actionTable(), action);
  }
  static std::string lineOf(const std::vector<std::string>& table, const std::string& first) {
    for (const std::string& l : table) {
      if (l.rfind(first + " ", 0) == 0) return l;
    }
    return "";
  }
  // The line of an action with its columns' padding folded to one space, or "" when it has none.
  std::string foldedActionLine(const std::string& action) const {
    std::string found = actionLine(action);
    found.erase(std::unique(found.begin(), found.end(),
                            [](char a, char b) { return a == ' ' && b == ' '; }),
                found.end());
    return found;
  }
  std::string wholeTable() const {
    std::string text;
    for (const std::string& l : tour.table()) text += l + "\n";
    for (const std::string& l : tour.actionTable()) text += l + "\n";
    return text;
  }

  Road road{playerFromServer()};
  std::function<void()> afterEachFrame;  // what goes wrong on the screens, before the tour looks
  std::string tourLine;  // the tour's last line: "tour: <stop>" while it takes that stop
  ScreenTour tour{road.h.host(), [this](const std::string& line) { tourLine = line; }};
};

}  // namespace e2e
