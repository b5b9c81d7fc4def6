#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/Globals.h"
#include "host/headless/CityTouch.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/IslandTap.h"
#include "host/headless/WireBuffer.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Runtime/ProcessValues.h"

// A fresh headless host and module runtime per test: the client as a new process would see it,
// with the settings, timer slots and every other process-wide value at their start values.
//
// The harness presses only what a player could: a tap on a hidden widget, on a widget of a
// hidden panel or under a hidden parent, or on a disabled widget fails the test with the
// widget's path. Every layout error (a panel without layout, a widget looked up that its layout
// lacks) fails the test when the harness ends, unless the test took it with takeLayoutErrors().
class Harness {
 public:
  Harness() : Harness(HeadlessHost::Options{}) {}
  explicit Harness(HeadlessHost::Options options) : host_(std::move(options)) { reset(); }
  ~Harness() {
    for (const std::string& error : host_.panels().layoutErrors().take())
      ADD_FAILURE() << "layout error: " << error;
    reset();
  }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  HeadlessHost& host() { return host_; }
  // A layout in code of just these widgets (and the plain nodes above them), for a panel the
  // test makes itself; panels().defineLayout takes any builder.
  void defineLayout(const std::string& layout,
                    std::vector<std::pair<std::string, WidgetKind>> widgets) {
    host_.panels().defineLayout(layout, [widgets = std::move(widgets)](HeadlessPanel& panel) {
      for (const auto& [path, kind] : widgets) panel.add(path, kind);
    });
  }
  HeadlessNetWorker& net() { return host_.net(); }
  void frame(float dt = 1.0f / 60) { host_.frame(dt); }

  // --- The player's touches ---

  // Began, then ended, on the widget at `path` of the newest `layout` panel; false (and the
  // test fails) when a player could not press it.
  bool tap(const std::string& layout, const std::string& path) {
    return delivered(host_.tap(layout, path));
  }
  // One phase; `offset` moves the finger from the widget's centre (see HeadlessHost::touch).
  bool touch(const std::string& layout, const std::string& path, int eventType, Point offset = {}) {
    return delivered(host_.touch(layout, path, eventType, offset));
  }
  // One phase at the scene point `at`, to a widget whose callback takes the point as well.
  bool touchAt(const std::string& layout, const std::string& path, int eventType, Point at) {
    return delivered(host_.touchAt(layout, path, eventType, at));
  }
  // Began, then ended, on a widget the client placed on the battle map layer, at its dotted
  // path below the layer.
  bool tapOnMap(const std::string& path) {
    return delivered(host_.battle().touchMapWidget(path, 0)) &&
           delivered(host_.battle().touchMapWidget(path, 2));
  }
  // Types into the text field at `path` until it holds `text` (cut to the field's limit); false
  // (and the test fails) when a player could not type into it.
  bool type(const std::string& layout, const std::string& path, const std::string& text) {
    return delivered(host_.type(layout, path, text));
  }
  // Began, then ended, on the building's node in the city scene (host/headless/CityTouch.h).
  bool tapBuilding(int buildingId) { return delivered(::tapBuilding(host_, buildingId)); }
  // Began, then ended, on a widget the client placed on the city layer, at its dotted path below
  // the layer.
  bool tapCity(const std::string& path) {
    return delivered(touchCityWidget(host_, path, kTouchBegan)) &&
           delivered(touchCityWidget(host_, path, kTouchEnded));
  }
  // A tap on the island of the world on the world map (host/headless/IslandTap.h).
  bool tapIsland(int worldId) { return delivered(::tapIsland(host_, worldId)); }
  // Drags the world map from the screen point `from` by `by`.
  bool dragMap(Point from, Point by) { return delivered(::dragMap(host_, from, by)); }
  // Drags the list view at `path` until cell `first` is at its top.
  bool scroll(const std::string& layout, const std::string& path, int first) {
    return delivered(host_.panels().scroll(layout, path, first));
  }

  // --- What the player sees ---

  std::shared_ptr<HeadlessPanel> panel(const std::string& layout) {
    return host_.panels().find(layout);
  }
  // The widget at `path` (list cells as "list.cell[3].button"); a missing panel or widget fails
  // the test with its path, and a stand-in answers.
  std::shared_ptr<HeadlessWidget> widget(const std::string& layout, const std::string& path) {
    if (auto found = panel(layout)) return found->widget(path);
    ADD_FAILURE() << "no panel " << layout << " (looking for " << path << ")";
    return std::make_shared<HeadlessWidget>(path);
  }
  bool exists(const std::string& layout, const std::string& path) {
    auto found = panel(layout);
    return found && found->exists(path);
  }
  bool shown(const std::string& layout) {
    auto found = panel(layout);
    return found && found->isVisible();
  }
  // The layout names of the panels as each came into view, in order.
  const std::vector<std::string>& shownInOrder() { return host_.panels().shownInOrder(); }
  // Every line of the screen log so far.
  const std::vector<std::string>& screenLog() { return host_.screenLines(); }
  bool screenLogged(const std::string& fragment) { return holds(screenLog(), fragment); }
  // The layout errors so far, which no longer fail the test.
  std::vector<std::string> takeLayoutErrors() { return host_.panels().layoutErrors().take(); }

  // --- The network ---

  // Delivers a reply frame (length, id, body) to the handler bound to `id`.
  void deliver(uint16_t id, const std::vector<uint8_t>& body) {
    net().deliver(makeFrame(id, body));
  }
  // Delivers a whole reply frame, as support/LoginReplies.h builds them.
  void deliver(std::vector<uint8_t> frame) { net().deliver(std::move(frame)); }

  const std::vector<std::string>& logLines() { return host_.game().logLines; }
  bool logged(const std::string& fragment) { return holds(logLines(), fragment); }

 private:
  static bool delivered(const Refusal& refusal) {
    if (!refusal) return true;
    ADD_FAILURE() << "a player could not do this: " << *refusal;
    return false;
  }
  static bool holds(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& line : lines) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }
  static void reset() {
    ModuleTable::instance().clear();
    globals().clear();
    resetProcessValues();
  }

  HeadlessHost host_;
};
