#pragma once

// The tour of every screen a player can open from the home screen (headless-client --tour): a
// table of stops, each pressed open through the host's hit path from home, its lists counted
// against the rows its data gives, then closed the way a player closes it. A stop that cannot be
// reached, refuses a touch, reports a layout error or draws other than the rows its data gives
// fails the tour, which goes on to the next stop; at its end it writes its table to the screen
// log. A stop may also take an action its screen offers: it presses what sends a request, waits
// for the answer and for the change the player then sees, and writes a line of its own to the
// table of actions.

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

  bool finished() const { return started_ && next_ >= stops_.size(); }
  // While the action in hand waits for an answer the server gives in its own time: a program on
  // the virtual clock then keeps its frames to the wall clock, the clock of a server in another
  // process, so that the wait takes as much game time as the server's.
  bool awaitsServerTime() const;
  // Whether a stop failed; the table says which.
  bool failed() const;
  // The table, a line a stop: screen, how it was reached, rows drawn, status.
  std::vector<std::string> table() const;

  // A press of one widget of one layout; or, with `building`, a tap on that building of the city
  // (layout MainPanel), which the native city hands to the client; or, with `typed`, the player
  // typing that text into the text field `widget`. With `locate`, the widget is found when it is
  // pressed (a cell a screen drew under a name of its own); nullopt while there is none. A widget
  // `atPoint` is touched at its centre, whose point its touch callback takes (a chat cell's). With
  // `island`, a tap on the island of that world on the world map (layout MapPanel). With
  // `untilClosed`, touches of the screen's centre, one every half second, from when the layout
  // shows until it has closed (a reveal that a touch anywhere plays on and closes at its end).
  // With `onBattleMap`, `widget` is the path of a widget the client put on the battle's map layer
  // (a battle's emoticon controls).
  struct Press {
    std::string layout;
    std::string widget;
    int building = 0;
    std::optional<std::string> typed;
    std::function<std::optional<std::string>()> locate = {};
    bool atPoint = false;
    int island = 0;
    bool untilClosed = false;
    bool onBattleMap = false;
  };
  // The table of actions, a line an action: action, request, answer, what changed, status.
  std::vector<std::string> actionTable() const;
  static constexpr const char* kNoAnswer = "none (it has no answer)";

  // A list of a screen and the rows its data gives; nullopt: the data says nothing of its rows.
  struct List {
    std::string widget;
    std::function<std::optional<int>()> expected;
    bool nodes = false;  // a scroll view whose rows are the nodes put in it, not list cells
  };
  // An action of a shown screen: the presses that send a request (the last one, or a dialog's
  // confirmation, sends it), the answer awaited, and what the player then sees changed.
  struct Action {
    std::string request;  // the request's name, for the table
    uint16_t requestId = 0;
    std::string answer;
    uint16_t answerId = 0;  // 0: the request has no answer (kNoAnswer)
    std::vector<Press> presses;  // each once its layout is shown
    // What the player sees changed after the answer ("the guild page lists the player"), or
    // nullopt while it does not show.
    std::function<std::optional<std::string>()> changed;
    std::vector<Press> afterwards;  // what dismisses the answer's screens before the stop closes
    double patience = 3;  // virtual seconds for the request, its answer and its change
    // Runs as the action is taken, before its presses: what its change is measured from.
    std::function<void()> before = {};
    // An answer before the awaited one that the server gives in its own time, on its own clock
    // (the arena's match); 0: none.
    uint16_t inServerTime = 0;
  };
  struct Stop {
    std::string screen;
    std::vector<Press> presses;  // from `from`, each once its layout is shown
    std::string layout;          // the screen's panel
    std::vector<List> lists;
    Press close;  // empty widget: nothing to close (the screen is part of the home screen)
    // The last press is a tab the screen may leave out (shown only to a player with a guild):
    // when it is hidden the stop is "not offered" and the screen is closed.
    bool tabMayBeHidden = false;
    // The screens under it that close after it, each once it shows (the card room under a card).
    std::vector<Press> alsoClose;
    // The stops that follow from what this one found shown (a building's menu: its buttons).
    std::function<std::vector<Stop>()> then;
    // When it gives a status, the stop is written to the table with it and nothing is pressed
    // (a building the static tables do not know, an opener no menu offered).
    std::function<std::optional<std::string>()> passOver;
    std::optional<Action> action;  // taken once the rows are counted, before the stop closes
    // Virtual seconds the screen has to come up after its presses, and its close to be offered
    // (a battle takes its loading and its intro).
    double patience = 3;
    // Watched from the moment its screen closed, and for this long once the stop has closed: what
    // must not show meanwhile (a settlement after a replay left early), or nullopt while it does
    // not.
    double watchSeconds = 0;
    std::function<std::optional<std::string>()> mustNotShow;
    // The screen the stop starts from: the home screen, or the battle that the stop before left
    // running (its HUD).
    std::string from = "MainMenu";
  };

 private:
  enum class Phase { home, pressing, opening, settling, acting, awaiting, dismissing, closable, closing, watching };
  struct Result {
    std::string screen, reachedBy, rows, status;
    bool ok;
  };
  struct ActionResult {
    std::string action, request, answer, changed, status;
  };

  bool shown(const std::string& layout) const;
  bool offered(const Press& press) const;
  // A press of what the host draws itself (the city's buildings, the map's islands, the battle's
  // map layer), whose screen does not say whether it is offered.
  static bool ofHostScene(const Press& press) { return press.building != 0 || press.island != 0 || press.onBattleMap; }
  // The widget a press presses, once there is one.
  static std::optional<std::string> widgetOf(const Press& press);
  void startStop();
  void press(const Press& press);
  void countRows();
  // Presses `presses` in turn from pressed_, each once its layout shows; true when all are done.
  bool pressInTurn(const std::vector<Press>& presses);
  void awaitAction();
  // The action failed with `status`: the stop fails once its screen is closed.
  void failAction(const std::string& status);
  void afterAction();
  void endStop(const std::string& status, bool ok);
  double elapsed() const { return host_.now() - phaseStart_; }
  void enter(Phase phase);

  HeadlessHost& host_;
  Log log_;
  std::vector<Stop> stops_;  // made once the home screen first shows, from what the player has
  bool started_ = false;
  size_t next_ = 0;
  Phase phase_ = Phase::home;
  size_t pressed_ = 0;  // of the presses, or of alsoClose while closing
  double phaseStart_ = 0;
  std::string rows_;
  std::optional<std::string> rowsFault_;
  bool noData_ = false;
  bool notOffered_ = false;  // the tab was hidden; the screen is closing
  std::vector<Result> results_;
  // The action of the stop in hand: the counts of its request and answer before it was taken,
  // whether the answer came, and the change seen.
  uint32_t requestsBefore_ = 0, answersBefore_ = 0, inServerTimeBefore_ = 0;
  double lastScreenTouch_ = 0;  // of the press `untilClosed` in hand; 0: its layout not shown yet
  bool answered_ = false;
  std::optional<std::string> changed_;
  std::optional<std::string> actionFault_;  // why the action failed; its screen is closing
  std::vector<ActionResult> actionResults_;
};
