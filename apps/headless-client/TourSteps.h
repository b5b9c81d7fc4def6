#pragma once

// The pieces the tour's stops are made of: lists and the rows their data gives, presses of the
// home screen, its top bar and the city's buildings, screens opened from home, and actions.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/headless-client/ScreenTour.h"
#include "host/headless/HeadlessHost.h"

namespace tour {

using Stop = ScreenTour::Stop;
using Press = ScreenTour::Press;
using List = ScreenTour::List;
using Change = std::function<std::optional<std::string>()>;

inline List unchecked(std::string widget) {
  return {std::move(widget), [] { return std::optional<int>(); }};
}
inline List rowsOf(std::string widget, int (*rows)()) {
  return {std::move(widget), [rows] { return std::optional<int>(rows()); }};
}

inline Press menu(std::string widget) {
  return {"MainMenu", std::move(widget)};
}
inline Press topBar(std::string widget) {
  return {"MainHomePanel", std::move(widget)};
}
inline Press building(int id) {
  return {"MainPanel", "", id};
}
// A tap on the island of that world on the world map.
inline Press island(int world) {
  Press press{"MapPanel", ""};
  press.island = world;
  return press;
}
// Touches of the screen while `layout` shows, until it has closed (a chest's reveal).
inline Press touchedUntilClosed(std::string layout) {
  Press press{std::move(layout), ""};
  press.untilClosed = true;
  return press;
}
// The menu of the city's building tapped last.
inline constexpr const char* kMenu = "infoMenuLayout.";

// A screen that one press of the home screen opens and one press closes.
inline Stop fromHome(std::string screen, Press open, std::string layout, std::vector<List> lists,
                     std::string close) {
  return Stop{
      std::move(screen), {std::move(open)}, layout, std::move(lists), {layout, std::move(close)}};
}

// A tab of a screen that `open` opens from home.
inline Stop tab(std::string screen, Press open, std::string layout, std::string tabButton,
                std::vector<List> lists, std::string close) {
  Stop stop =
      fromHome(std::move(screen), std::move(open), layout, std::move(lists), std::move(close));
  stop.presses.push_back({layout, std::move(tabButton)});
  stop.tabMayBeHidden = true;
  return stop;
}

// An action whose presses send `Request` and whose answer is `Answer`.
template <class Request, class Answer>
ScreenTour::Action action(std::vector<Press> presses, Change changed) {
  return {std::string(Request::kName), Request::kId,      std::string(Answer::kName), Answer::kId,
          std::move(presses),          std::move(changed)};
}

// An action whose request has no answer: only its change shows that it was taken.
template <class Request>
ScreenTour::Action actionWithoutAnswer(std::vector<Press> presses, Change changed) {
  return {std::string(Request::kName), Request::kId,      ScreenTour::kNoAnswer, 0,
          std::move(presses),          std::move(changed)};
}

// The text of a widget of a shown screen; nullopt while the screen or the widget is not there.
inline std::optional<std::string> shownText(HeadlessHost& host, const std::string& layout,
                                            const std::string& path) {
  const auto panel = host.panels().find(layout);
  if (!panel || !panel->isVisible() || !panel->exists(path)) return std::nullopt;
  return panel->widget(path)->getText();
}

// Whether a widget of a shown screen is shown, with every widget above it.
inline bool shownWidget(HeadlessHost& host, const std::string& layout, const std::string& path) {
  const auto panel = host.panels().find(layout);
  if (!panel || !panel->isVisible() || !panel->exists(path)) return false;
  const auto chain = panel->chain(path);
  return std::all_of(chain.begin(), chain.end(), [](const auto& widget) { return widget->isVisible(); });
}

// The cells a list of a shown screen holds; -1 while the screen or the list is not there.
inline int shownCells(HeadlessHost& host, const std::string& layout, const std::string& list) {
  const auto panel = host.panels().find(layout);
  return panel && panel->isVisible() && panel->exists(list) ? panel->widget(list)->getCellNums()
                                                            : -1;
}

}  // namespace tour
