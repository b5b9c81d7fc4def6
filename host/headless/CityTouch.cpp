/*
 * Turns a building id or a widget path into a touch of the city and, if nothing refuses it, calls
 * the client's global function for it. Both entry points first check their target, then take its
 * centre in world space and pass that point through touchCity, which applies the rules shared by
 * all city touches. An empty Refusal means the touch was delivered; otherwise it holds the reason,
 * prefixed with the target, and the client function was not called.
 */
#include "host/headless/CityTouch.h"

#include <memory>
#include <optional>
#include <string>

#include "host/Globals.h"

namespace {

constexpr const char* kBuildingTapped = "MainPanel_ShowMenuButton";
constexpr int kStatueSlots = 3;

// One phase of a touch of the city at `at`: the city's panel shown, the hit path, and the lock
// when the touch begins.
Refusal touchCity(HeadlessHost& host, Point at, int eventType) {
  const auto city = host.panels().find(HeadlessPanels::kCityLayout);
  if (!city || !city->isVisible()) return std::string("the city is not shown");
  const HeadlessPanels::SceneTouch touch = host.panels().touchBeneath(*city, at, eventType);
  if (touch.refusal) return touch.refusal;
  // The lock counts only for the phase that begins a touch, so a touch already begun can still end
  // after the city is locked.
  if (eventType == kTouchBegan && !host.game().mainPanelTouchEnabled && !touch.letThrough)
    return std::string("the city is locked");
  return std::nullopt;
}

// Half the content size is a point in the widget's own space: a 100 by 40 widget gives (50, 20),
// which is then converted to world space.
Point centreOf(const HeadlessWidget& widget) {
  const Size size = widget.getContentSize();
  return widget.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Slots count from 1, which leaves 0 free to mean that no placed statue has this id; the first
// matching slot wins.
int statueSlotOf(HeadlessHost& host, int buildingId) {
  for (int slot = 1; slot <= kStatueSlots; ++slot) {
    const auto statue = host.buildings().getUseingStatueInfo(slot);
    if (statue && statue->BaseID == buildingId) return slot;
  }
  return 0;
}

}  // namespace

Refusal tapBuilding(HeadlessHost& host, int buildingId) {
  const auto& nodes = host.buildingArmatures().nodes;
  const auto found = nodes.find(buildingId);
  const std::shared_ptr<HeadlessWidget>& layer = host.buildingArmatures().layer;
  const std::string where = "building " + std::to_string(buildingId);
  // Being in the map is not enough: the layer must still find this very node under its name, or an
  // entry for a replaced node would take the tap.
  if (found == nodes.end() || layer->findChild(found->second->getName()) != WidgetRef(found->second))
    return "the city has no node of " + where;
  if (!layer->isVisible() || !found->second->isVisible()) return where + " is hidden";
  const Point at = centreOf(*found->second);
  // Both phases must pass before the client hears of the tap; a refusal of either one ends it
  // here.
  for (int phase : {kTouchBegan, kTouchEnded}) {
    if (auto refusal = touchCity(host, at, phase)) return where + ": " + *refusal;
  }
  globals().call<void(int, int)>(kBuildingTapped, buildingId, statueSlotOf(host, buildingId));
  return std::nullopt;
}

Refusal touchCityWidget(HeadlessHost& host, const std::string& dottedPath, int eventType) {
  const std::string where = "city layer: " + dottedPath;
  const auto nodes = host.buildingArmatures().layer->chain(dottedPath);
  if (nodes.empty()) return where + ": no such widget";
  // The chain runs along the path with the target last, so one hidden link is enough to refuse,
  // and the message names that link.
  for (const auto& node : nodes) {
    if (!node->isVisible()) return where + ": " + node->getName() + " is hidden";
  }
  const std::shared_ptr<HeadlessWidget>& widget = nodes.back();
  if (!widget->isEnabled() || !widget->touchEnabled()) return where + ": takes no touches";
  if (widget->touchCallback().empty()) return where + ": no touch callback";
  if (auto refusal = touchCity(host, centreOf(*widget), eventType)) return where + ": " + *refusal;
  // Delivers this phase only; a full tap takes one call for the beginning and another for the end.
  globals().call<void(WidgetRef, int)>(widget->touchCallback(), WidgetRef(widget), eventType);
  return std::nullopt;
}
