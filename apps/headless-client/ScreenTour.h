#pragma once

// The tour of every screen a player can open from the home screen (headless-client --tour): a
// table of stops, each pressed open through the host's hit path from home, its lists counted
// against the rows its data gives, then closed the way a player closes it. A stop that cannot be
// reached, refuses a touch, reports a layout error or draws nothing where its data has records
// fails the tour, which goes on to the next stop; at its end it writes its table to the screen
// log.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/headless/HeadlessHost.h"

class ScreenTour {
 public:
  using Log = std::function<void(const std::string&)>;
  ScreenTour(HeadlessHost& host, Log log);

  // Takes the stop in hand as far as its screens allow; after each frame.
  void afterFrame();

  bool finished() const { return next_ >= stops_.size(); }
  // Whether a stop failed; the table says which.
  bool failed() const;
  // The table, a line a stop: screen, how it was reached, rows drawn, status.
  std::vector<std::string> table() const;

  // A press of one widget of one layout.
  struct Press {
    std::string layout;
    std::string widget;
  };
  // A list of a screen and the rows its data gives; nullopt: the data says nothing of its rows.
  struct List {
    std::string widget;
    std::function<std::optional<int>()> expected;
  };
  struct Stop {
    std::string screen;
    std::vector<Press> presses;  // from the home screen, each once its layout is shown
    std::string layout;          // the screen's panel
    std::vector<List> lists;
    Press close;  // empty widget: the screen closes with the next stop's presses
    // Pressed only when the last press's widget is offered (shown); otherwise "not offered".
    bool optional = false;
  };

 private:
  enum class Phase { home, pressing, opening, settling, closing };
  struct Result {
    std::string screen, reachedBy, rows, status;
    bool ok;
  };

  std::vector<Stop> buildStops();
  bool shown(const std::string& layout) const;
  bool offered(const Press& press) const;
  void startStop();
  void press(const Press& press);
  void countRows();
  void endStop(const std::string& status, bool ok);
  double elapsed() const { return host_.now() - phaseStart_; }
  void enter(Phase phase);

  HeadlessHost& host_;
  Log log_;
  std::vector<Stop> stops_;
  size_t next_ = 0;
  Phase phase_ = Phase::home;
  size_t pressed_ = 0;
  double phaseStart_ = 0;
  std::string rows_;
  std::optional<std::string> rowsFault_;
  bool noData_ = false;
  std::vector<Result> results_;
};
