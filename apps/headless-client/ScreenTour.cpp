#include "apps/headless-client/ScreenTour.h"

#include <algorithm>
#include <cstdio>

#include "host/Globals.h"

#include "apps/headless-client/TourStops.h"

namespace {

// Virtual seconds a screen has to come up after its press, and to close after its close button;
// and the time it is left open for its answers to arrive before its rows are counted.
constexpr double kPatience = 3;
constexpr double kSettle = 0.4;
constexpr const char* kHome = "MainMenu";
constexpr const char* kCity = "MainPanel";
constexpr const char* kBuildingTapped = "MainPanel_ShowMenuButton";

std::string pressText(const ScreenTour::Press& press) {
  return press.building != 0 ? std::string(kCity) + ":building " + std::to_string(press.building)
                              : press.layout + ":" + press.widget;
}

}  // namespace

ScreenTour::ScreenTour(HeadlessHost& host, Log log) : host_(host), log_(std::move(log)) {}

bool ScreenTour::shown(const std::string& layout) const {
  const auto panel = host_.panels().find(layout);
  return panel && panel->isVisible();
}

bool ScreenTour::offered(const Press& press) const {
  const auto panel = host_.panels().find(press.layout);
  if (!panel || !panel->exists(press.widget)) return false;
  const auto chain = panel->chain(press.widget);
  return std::all_of(chain.begin(), chain.end(), [](const auto& widget) { return widget->isVisible(); });
}

bool ScreenTour::failed() const {
  return std::any_of(results_.begin(), results_.end(), [](const Result& r) { return !r.ok; });
}

void ScreenTour::enter(Phase phase) {
  phase_ = phase;
  phaseStart_ = host_.now();
}

void ScreenTour::startStop() {
  // Errors of the screens before belong to them, not to this stop.
  host_.panels().layoutErrors().take();
  pressed_ = 0;
  rows_.clear();
  rowsFault_.reset();
  noData_ = false;
  notOffered_ = false;
  log_("tour: " + stops_[next_].screen);
  enter(Phase::pressing);
}

void ScreenTour::press(const Press& press) {
  if (press.building != 0) {
    globals().call<void(int, int)>(kBuildingTapped, press.building, 0);
    return;
  }
  if (auto refusal = host_.tap(press.layout, press.widget)) {
    endStop("refused: " + pressText(press) + ": " + *refusal, false);
  }
}

void ScreenTour::countRows() {
  const Stop& stop = stops_[next_];
  const auto panel = host_.panels().find(stop.layout);
  for (const List& list : stop.lists) {
    const auto widget = panel->widget(list.widget);
    const int drawn = list.nodes ? static_cast<int>(widget->childCount()) : widget->getCellNums();
    const std::optional<int> expected = list.expected();
    if (!rows_.empty()) rows_ += " ";
    rows_ += std::to_string(drawn);
    if (expected) rows_ += "/" + std::to_string(*expected);
    if (expected && *expected == 0 && drawn == 0) noData_ = true;
    if (expected && drawn != *expected && !rowsFault_) {
      const std::string name = list.widget.substr(list.widget.rfind('.') + 1);
      rowsFault_ = drawn == 0 ? name + " drew nothing" : name + " drew " + std::to_string(drawn) + " rows of " +
                                                             std::to_string(*expected);
    }
  }
}

void ScreenTour::endStop(const std::string& status, bool ok) {
  const Stop& stop = stops_[next_];
  std::string reachedBy;
  for (const Press& p : stop.presses) reachedBy += (reachedBy.empty() ? "" : " > ") + pressText(p);
  results_.push_back({stop.screen, reachedBy, rows_.empty() ? "-" : rows_, status, ok});
  log_("tour: " + stop.screen + ": " + status);
  std::vector<Stop> following = ok && stop.then && phase_ != Phase::home && phase_ != Phase::pressing
                                   ? stop.then()
                                   : std::vector<Stop>{};
  stops_.insert(stops_.begin() + static_cast<std::ptrdiff_t>(next_ + 1), std::make_move_iterator(following.begin()),
                std::make_move_iterator(following.end()));
  ++next_;
  enter(Phase::home);
}

void ScreenTour::afterFrame() {
  if (!started_) {
    if (!shown(kHome)) return;
    stops_ = tourStops(host_);
    started_ = true;
  }
  while (!finished()) {
    const Stop& stop = stops_[next_];
    switch (phase_) {
      case Phase::home:
        // A stop that only reports what the stops before it found needs no screen.
        if (stop.presses.empty() && stop.passOver) {
          startStop();
          if (auto status = stop.passOver()) {
            endStop(*status, true);
            continue;
          }
        }
        if (!shown(kHome)) {
          if (elapsed() > kPatience && !results_.empty()) {
            // The screen before left the player away from home: this stop cannot start.
            startStop();
            endStop("not reached: the home screen is not shown", false);
            continue;
          }
          return;
        }
        startStop();
        if (stop.passOver) {
          if (auto status = stop.passOver()) endStop(*status, true);
        }
        continue;
      case Phase::pressing: {
        if (pressed_ == stop.presses.size()) {
          enter(Phase::opening);
          continue;
        }
        const Press& next = stop.presses[pressed_];
        if (!shown(next.layout)) {
          if (elapsed() > kPatience) endStop("not reached: " + next.layout + " is not shown", false);
          return;
        }
        if (stop.tabMayBeHidden && pressed_ + 1 == stop.presses.size() && !offered(next)) {
          notOffered_ = true;
          enter(Phase::closing);
          pressed_ = 0;
          press(stop.close);
          return;
        }
        // A press that opens the screen at once makes the presses after it needless (a card
        // not owned shows its detail without being chosen first).
        if (pressed_ > 0 && next.layout != stop.layout && shown(stop.layout)) {
          enter(Phase::opening);
          continue;
        }
        // A widget that comes up with its screen's answer is waited for; pressed when it stays
        // away, the refusal says why.
        if (next.building == 0 && !offered(next) && elapsed() <= kPatience) return;
        ++pressed_;
        enter(Phase::pressing);
        press(next);
        return;  // the next press waits for a frame
      }
      case Phase::opening:
        if (!shown(stop.layout)) {
          if (elapsed() > kPatience) endStop("not reached: " + stop.layout + " did not show", false);
          return;
        }
        if (stop.outcome && !stop.outcome()) {
          if (elapsed() > kPatience) endStop("not reached: the presses changed nothing", false);
          return;
        }
        enter(Phase::settling);
        return;
      case Phase::settling: {
        if (elapsed() < kSettle) return;
        countRows();
        if (auto errors = host_.panels().layoutErrors().take(); !errors.empty()) {
          endStop("layout error: " + errors.front(), false);
          return;
        }
        if (stop.close.widget.empty()) {
          if (stop.outcome && !rowsFault_) {
            endStop(stop.outcome().value_or("undone after the presses"), stop.outcome().has_value());
            return;
          }
          endStop(rowsFault_ ? *rowsFault_ : noData_ ? "shown, no data" : "shown", !rowsFault_);
          return;
        }
        enter(Phase::closable);
        continue;
      }
      case Phase::closable:
        // A close button may come up only after the screen's intro (the arena search's).
        if (!offered(stop.close)) {
          if (elapsed() > kPatience) endStop("not closed: " + pressText(stop.close) + " is not offered", false);
          return;
        }
        enter(Phase::closing);
        pressed_ = 0;
        press(stop.close);
        return;
      case Phase::closing:
        if (shown(stop.layout)) {
          if (elapsed() > kPatience) endStop("did not close with " + pressText(stop.close), false);
          return;
        }
        if (pressed_ < stop.alsoClose.size()) {
          const Press& under = stop.alsoClose[pressed_];
          if (!shown(under.layout)) {
            if (elapsed() > kPatience) endStop("not closed: " + under.layout + " is not shown", false);
            return;
          }
          ++pressed_;
          press(under);
          return;
        }
        if (auto errors = host_.panels().layoutErrors().take(); !errors.empty()) {
          endStop("layout error: " + errors.front(), false);
          return;
        }
        if (notOffered_) {
          endStop("not offered", true);
          continue;
        }
        endStop(rowsFault_ ? *rowsFault_ : noData_ ? "ok, no data" : "ok", !rowsFault_);
        continue;
    }
  }
}

std::vector<std::string> ScreenTour::table() const {
  size_t widths[3] = {6, 10, 4};
  for (const Result& r : results_) {
    widths[0] = std::max(widths[0], r.screen.size());
    widths[1] = std::max(widths[1], r.reachedBy.size());
    widths[2] = std::max(widths[2], r.rows.size());
  }
  auto line = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "%-*s | %-*s | %-*s | %s", static_cast<int>(widths[0]), a.c_str(),
                  static_cast<int>(widths[1]), b.c_str(), static_cast<int>(widths[2]), c.c_str(), d.c_str());
    return std::string(buffer);
  };
  std::vector<std::string> lines{line("screen", "reached by", "rows", "status")};
  for (const Result& r : results_) lines.push_back(line(r.screen, r.reachedBy, r.rows, r.status));
  return lines;
}
