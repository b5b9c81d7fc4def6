/*
 * Drives the client through a list of stops as a state machine that runs after each frame. A stop
 * goes from the home screen through its presses, the opening and settling of its screen, an
 * optional action with its request and answer, and the closing. Phase changes go through enter,
 * which notes the start time that the waits are measured from. endStop is the one place that
 * records a result and moves on to the next stop, so a failed stop is reported and the tour
 * continues. The results are finally laid out as two text tables.
 */
#include "apps/headless-client/ScreenTour.h"

#include <algorithm>

#include "host/headless/CityTouch.h"
#include "host/headless/IslandTap.h"
#include "src/Enum.h"

#include "apps/headless-client/TourStops.h"

namespace {

// Virtual seconds a screen has to come up after its press, and to close after its close button;
// and the time it is left open for its answers to arrive before its rows are counted.
constexpr double kPatience = 3;
constexpr double kSettle = 0.4;
constexpr const char* kHome = "MainMenu";
constexpr const char* kCity = "MainPanel";
// A screen closed by touches of the screen: one every so many virtual seconds, and how long it may
// take to close.
constexpr double kTouchEvery = 0.5;
constexpr double kClosedByTouchesPatience = 30;
constexpr Point kScreenCentre{480, 320};

// Rows of cells as lines, each column as wide as its widest cell, the last column unpadded.
std::vector<std::string> formatTable(const std::vector<std::vector<std::string>>& rows) {
  // Needs at least one row, and no row may be longer than the first; the callers put the header
  // first. In a column with the cells "ab" and "abcd", "ab" gets two spaces before the " | ".
  std::vector<size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (size_t i = 0; i + 1 < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  std::vector<std::string> lines;
  for (const auto& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size(), ' ') + " | ";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Names a press for the reports, testing the kinds in the order in which press() does. A typed
// press adds its text, as in `Layout:field="text"`. A widget that is located at run time is looked
// up again here, and the fixed name stands in if nothing is found.
std::string pressText(const ScreenTour::Press& press) {
  if (press.building != 0) return std::string(kCity) + ":building " + std::to_string(press.building);
  if (press.island != 0) return press.layout + ":island " + std::to_string(press.island);
  if (press.untilClosed) return press.layout + ":touched until closed";
  if (press.onBattleMap) return "battle map:" + press.widget;
  const std::string widget = press.locate ? press.locate().value_or(press.widget) : press.widget;
  return press.layout + ":" + widget + (press.typed ? "=\"" + *press.typed + "\"" : "");
}

}  // namespace

ScreenTour::ScreenTour(HeadlessHost& host, Log log) : host_(host), log_(std::move(log)) {}

bool ScreenTour::shown(const std::string& layout) const {
  const auto panel = host_.panels().find(layout);
  return panel && panel->isVisible();
}

// A press with `locate` picks its widget at the moment it is asked; nullopt means there is nothing
// to press at present.
std::optional<std::string> ScreenTour::widgetOf(const Press& press) {
  return press.locate ? press.locate() : std::optional<std::string>(press.widget);
}

bool ScreenTour::offered(const Press& press) const {
  // These presses are not aimed at a widget of the panel, so the panel being up is enough.
  if (press.island != 0 || press.untilClosed) return shown(press.layout);
  const auto panel = host_.panels().find(press.layout);
  const auto widget = widgetOf(press);
  if (!panel || !widget || !panel->exists(*widget)) return false;
  const auto chain = panel->chain(*widget);
  // The whole chain has to be visible: a visible button inside a hidden container is not offered.
  return std::all_of(chain.begin(), chain.end(), [](const auto& widget) { return widget->isVisible(); });
}

bool ScreenTour::failed() const {
  return std::any_of(results_.begin(), results_.end(), [](const Result& r) { return !r.ok; });
}

// Entering the phase that is already running is meaningful too: it restarts the wait, which
// pressInTurn uses between presses.
void ScreenTour::enter(Phase phase) {
  phase_ = phase;
  phaseStart_ = host_.now();
}

void ScreenTour::startStop() {
  // Errors of the screens before belong to them, not to this stop.
  host_.panels().layoutErrors().take();
  // What the last stop left must go before anything is reported, since endStop reads these fields.
  // That is why even a stop that cannot start passes through here first.
  pressed_ = 0;
  rows_.clear();
  rowsFault_.reset();
  noData_ = false;
  notOffered_ = false;
  answered_ = false;
  changed_.reset();
  actionFault_.reset();
  log_("tour: " + stops_[next_].screen);
  enter(Phase::pressing);
}

// Performs one press and reports nothing back: a refusal ends the stop or sends it to closing its
// screen. Callers return right after it, because endStop can change stops_, which the press itself
// may belong to.
void ScreenTour::press(const Press& press) {
  const auto widget = widgetOf(press);
  // A press of an action that fails closes the action's screen before the stop fails.
  const bool ofAction = phase_ == Phase::acting || phase_ == Phase::dismissing;
  auto fail = [this, ofAction](const std::string& status) {
    if (ofAction) failAction(status);
    else endStop(status, false);
  };
  if (!widget) {
    fail("not reached: " + press.layout + " shows nothing to press");
    return;
  }
  Refusal refusal;
  if (press.building != 0) {
    refusal = tapBuilding(host_, press.building);
  } else if (press.island != 0) {
    refusal = tapIsland(host_, press.island);
  } else if (press.untilClosed) {
    // Touching the screen gives no refusal; whether it worked shows when the layout closes or the
    // patience runs out.
    host_.touchScreen(kScreenCentre, TouchEventType::began);
    host_.touchScreen(kScreenCentre, TouchEventType::ended);
  } else if (press.onBattleMap) {
    refusal = host_.battle().touchMapWidget(*widget, TouchEventType::began);
    if (!refusal) refusal = host_.battle().touchMapWidget(*widget, TouchEventType::ended);
  } else if (press.typed) {
    refusal = host_.type(press.layout, *widget, *press.typed);
  } else if (press.atPoint) {
    // The centre is converted to world coordinates: a node of 100 by 40 is touched at its local
    // point (50, 20).
    const auto node = host_.panels().find(press.layout)->widget(*widget);
    const Size size = node->getContentSize();
    const Point centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    refusal = host_.touchAt(press.layout, *widget, TouchEventType::began, centre);
    if (!refusal) refusal = host_.touchAt(press.layout, *widget, TouchEventType::ended, centre);
  } else {
    refusal = host_.tap(press.layout, *widget);
  }
  if (refusal) fail("refused: " + pressText(press) + ": " + *refusal);
}

// Appends one entry per list, with spaces between: 3 rows drawn of 5 expected and 4 drawn with no
// expectation give "3/5 4". Only the first mismatch is kept as the stop's fault.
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
    // An empty list that was expected to be empty is no fault, but the status says that there was
    // no data to check.
    if (expected && *expected == 0 && drawn == 0) noData_ = true;
    if (expected && drawn != *expected && !rowsFault_) {
      // Keeps the last part of the path. Without a dot, rfind gives npos, npos + 1 wraps to 0 and
      // the whole name stays.
      const std::string name = list.widget.substr(list.widget.rfind('.') + 1);
      rowsFault_ = drawn == 0 ? name + " drew nothing" : name + " drew " + std::to_string(drawn) + " rows of " +
                                                             std::to_string(*expected);
    }
  }
}

// Makes at most one press per call and returns true only when none is left, so the caller repeats
// it frame by frame with pressed_ set to 0 at the start. After false the phase may have changed,
// as a failure is handled in here.
bool ScreenTour::pressInTurn(const std::vector<Press>& presses) {
  if (pressed_ == presses.size()) return true;
  const Press& next = presses[pressed_];
  // A time above 0 means that the touching has begun. Until then the layout has to come up first,
  // by the ordinary wait below; from then on, its absence means that it was closed.
  if (next.untilClosed && (lastScreenTouch_ > 0 || shown(next.layout))) {
    if (!shown(next.layout)) {
      // Cleared so that the next press of this kind waits for its own layout again.
      lastScreenTouch_ = 0;
      ++pressed_;
      enter(phase_);
    } else if (elapsed() > kClosedByTouchesPatience) {
      lastScreenTouch_ = 0;
      failAction("not closed: " + next.layout + " still shows after " +
                 std::to_string(static_cast<int>(kClosedByTouchesPatience)) + " s");
    } else if (host_.now() - lastScreenTouch_ >= kTouchEvery) {
      lastScreenTouch_ = host_.now();
      press(next);
    }
    return false;
  }
  if (!shown(next.layout) || (!ofHostScene(next) && !offered(next))) {
    // When the patience is over, a missing layout fails here, but a layout that shows without the
    // widget is pressed all the same, so that the refusal gives the reason.
    if (elapsed() <= kPatience) return false;
    if (!shown(next.layout)) {
      failAction("not reached: " + next.layout + " is not shown");
      return false;
    }
  }
  ++pressed_;
  // Gives the next press a full patience of its own.
  enter(phase_);
  press(next);
  return false;  // the next press waits for a frame
}

void ScreenTour::awaitAction() {
  const Action& action = *stops_[next_].action;
  // Counts are compared with those taken before the action, so earlier messages of the same kind
  // do not pass: with 2 sent before, the third is the one that counts.
  const bool sent = host_.net().sentCount(action.requestId) > requestsBefore_;
  answered_ = action.answerId == 0 || host_.net().receivedCount(action.answerId) > answersBefore_;
  // The change is tested only after the request and the answer, so a state that changed earlier
  // for another reason is not credited to this action. An answer id of 0 means that no answer is
  // awaited.
  if (sent && answered_) changed_ = action.changed();
  if (changed_) {
    pressed_ = 0;
    enter(Phase::dismissing);
    return;
  }
  if (elapsed() <= action.patience) return;
  // Names the first link that is missing in the chain of request, answer and change.
  failAction(!sent        ? "request not sent: " + action.request
             : !answered_ ? "no answer: " + action.answer
                          : "no change seen after " + action.answer);
}

void ScreenTour::failAction(const std::string& status) {
  // Kept until the screen has closed, where the closing phase ends the stop with it.
  actionFault_ = status;
  if (stops_[next_].close.widget.empty()) {
    endStop(status, false);
    return;
  }
  // The screen is closed all the same: left open, it would cover the home screen the next stops
  // start from.
  pressed_ = 0;
  enter(Phase::closable);
}

// Tells the caller that the current action still waits for a message that comes in server time. It
// turns false as soon as one more such message has arrived than was counted before the action.
bool ScreenTour::awaitsServerTime() const {
  if (finished() || (phase_ != Phase::acting && phase_ != Phase::awaiting)) return false;
  const std::optional<Action>& action = stops_[next_].action;
  return action && action->inServerTime != 0 &&
         host_.net().receivedCount(action->inServerTime) <= inServerTimeBefore_;
}

void ScreenTour::afterAction() {
  if (stops_[next_].close.widget.empty()) {
    endStop(rowsFault_ ? *rowsFault_ : "shown", !rowsFault_);
    return;
  }
  enter(Phase::closable);
}

void ScreenTour::endStop(const std::string& status, bool ok) {
  const Stop& stop = stops_[next_];
  std::string reachedBy;
  for (const Press& p : stop.presses) reachedBy += (reachedBy.empty() ? "" : " > ") + pressText(p);
  results_.push_back({stop.screen, reachedBy, rows_.empty() ? "-" : rows_, status, ok});
  if (stop.action) {
    // A stop with an action gets this row even if it failed before reaching the action: the answer
    // is then "none", the change "-" and the stop's own status is shown.
    actionResults_.push_back({stop.screen, stop.action->request, answered_ ? stop.action->answer : "none",
                              changed_.value_or("-"), ok && changed_ ? "done" : actionFault_.value_or(status)});
  }
  log_("tour: " + stop.screen + ": " + status);
  // Following stops are asked for only if this one succeeded and got past its presses. One that
  // was passed over is still in the pressing phase, so it adds none.
  std::vector<Stop> following = ok && stop.then && phase_ != Phase::home && phase_ != Phase::pressing
                                   ? stop.then()
                                   : std::vector<Stop>{};
  // They run next, ahead of the stops already listed. The insertion can move the vector's
  // elements, so references to a stop must not be used after endStop.
  stops_.insert(stops_.begin() + static_cast<std::ptrdiff_t>(next_ + 1), std::make_move_iterator(following.begin()),
                std::make_move_iterator(following.end()));
  ++next_;
  enter(Phase::home);
}

// Phases that need no new frame follow one another within a call: `continue` looks up the current
// stop again, while `return` waits for the next frame. The stops are built when the home screen
// first shows.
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
        if (!shown(stop.from)) {
          // While there are no results yet the wait has no limit, so the first stop can take as
          // long as the login needs.
          if (elapsed() > kPatience && !results_.empty()) {
            // The screen before left the player elsewhere: this stop cannot start.
            startStop();
            endStop("not reached: " + std::string(stop.from == kHome ? "the home screen" : stop.from) +
                        " is not shown",
                    false);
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
        // A missing tab is accepted on the last press only: the screen is closed again and the
        // stop ends as a success with "not offered".
        if (stop.tabMayBeHidden && pressed_ + 1 == stop.presses.size() && !offered(next)) {
          notOffered_ = true;
          // Set before the press, so that a refused close ends the stop directly; pressed_ then
          // counts the presses of alsoClose.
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
        if (!ofHostScene(next) && !offered(next) && elapsed() <= kPatience) return;
        ++pressed_;
        enter(Phase::pressing);
        press(next);
        return;  // the next press waits for a frame
      }
      case Phase::opening:
        if (!shown(stop.layout)) {
          if (elapsed() > stop.patience) endStop("not reached: " + stop.layout + " did not show", false);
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
        if (stop.action) {
          // The baselines are taken before the first press of the action, as a request or an
          // answer might otherwise be counted in before it is looked for.
          requestsBefore_ = host_.net().sentCount(stop.action->requestId);
          answersBefore_ = host_.net().receivedCount(stop.action->answerId);
          inServerTimeBefore_ = host_.net().receivedCount(stop.action->inServerTime);
          if (stop.action->before) stop.action->before();
          pressed_ = 0;
          enter(Phase::acting);
          continue;
        }
        // A stop without a close press leaves its screen open and ends here.
        if (stop.close.widget.empty()) {
          endStop(rowsFault_ ? *rowsFault_ : noData_ ? "shown, no data" : "shown", !rowsFault_);
          return;
        }
        enter(Phase::closable);
        continue;
      }
      case Phase::acting:
        if (!pressInTurn(stop.action->presses)) return;
        enter(Phase::awaiting);
        continue;
      case Phase::awaiting:
        awaitAction();
        return;
      case Phase::dismissing:
        if (!pressInTurn(stop.action->afterwards)) return;
        afterAction();
        continue;
      case Phase::closable:
        // A close button may come up only after the screen's intro (the arena search's), or
        // with a screen of its own (a battle's settlement).
        if (!shown(stop.close.layout) || !offered(stop.close)) {
          if (elapsed() > stop.patience) endStop("not closed: " + pressText(stop.close) + " is not offered", false);
          return;
        }
        enter(Phase::closing);
        pressed_ = 0;
        press(stop.close);
        return;
      case Phase::closing:
        // The screen under it that the close button belongs to closes with it (the chat under
        // the portrait picker), perhaps after an animation; until then it covers the home screen.
        if (shown(stop.layout) || shown(stop.close.layout)) {
          if (elapsed() > kPatience) endStop("did not close with " + pressText(stop.close), false);
          return;
        }
        // What must not show is watched from the moment the screen closed: shown over the
        // screens under it, it would take their close presses.
        if (stop.mustNotShow) {
          if (auto seen = stop.mustNotShow()) {
            endStop(*seen, false);
            continue;
          }
        }
        // Screens underneath are closed one per frame. The clock is not restarted for them, so
        // they share the patience that began with the close press.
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
        // An action's fault comes after the layout errors, which take precedence in the status.
        if (actionFault_) {
          endStop(*actionFault_, false);
          continue;
        }
        if (notOffered_) {
          endStop("not offered", true);
          continue;
        }
        // Watching is for stops that have passed so far; with a row fault the result is settled
        // already.
        if (stop.mustNotShow && !rowsFault_) {
          enter(Phase::watching);
          return;
        }
        endStop(rowsFault_ ? *rowsFault_ : noData_ ? "ok, no data" : "ok", !rowsFault_);
        continue;
      case Phase::watching:
        if (auto seen = stop.mustNotShow()) {
          endStop(*seen, false);
          continue;
        }
        // The stop passes only after the whole watching time has gone by without the unwanted
        // thing being seen.
        if (elapsed() < stop.watchSeconds) return;
        endStop("ok", true);
        continue;
    }
  }
}

std::vector<std::string> ScreenTour::table() const {
  // The header makes sure that formatTable has a first row even if no stop has ended yet.
  std::vector<std::vector<std::string>> rows{{"screen", "reached by", "rows", "status"}};
  for (const Result& r : results_) rows.push_back({r.screen, r.reachedBy, r.rows, r.status});
  return formatTable(rows);
}

std::vector<std::string> ScreenTour::actionTable() const {
  std::vector<std::vector<std::string>> rows{{"action", "request", "answer", "what changed", "status"}};
  for (const ActionResult& r : actionResults_) rows.push_back({r.action, r.request, r.answer, r.changed, r.status});
  return formatTable(rows);
}
