/*
 * Turns the ObjectPath text of a guide record into places on the screen. resolveGuideTargets
 * splits the path at ":" and hands each entry to resolveEntry, whose first dotted part selects the
 * lookup: a building, a fixed position, a battle object, a map island, a list cell or, failing
 * those, a chain of widget names. Nothing is cached, so each call reflects the scene as it is
 * then.
 */
#include "src/UI/Guide/GuideTargets.h"

#include <charconv>

#include "host/BattleEngine.h"
#include "host/HostServices.h"
#include "host/NativeMapPanel.h"
#include "src/Tools.h"

namespace {

std::optional<int> wholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number: "12a" and "" give none, "-3" gives -3.
  if (error != std::errc{} || at != end) return std::nullopt;
  return value;
}

// A node counts at its position in its parent; its box is its bounding box there.
std::optional<GuideTarget> nodeTarget(const WidgetRef& node) {
  if (!node) return std::nullopt;
  WidgetRef parent = node->getParent();
  // Without a parent there is no space to convert from, so the raw position is used and no touch
  // area is given.
  if (!parent) return GuideTarget{node, {node->getPositionX(), node->getPositionY()}, std::nullopt};
  const Size size = node->getContentSize();
  const Point anchor = node->getAnchorPoint();
  const Size scaled{size.width * node->getScaleX(), size.height * node->getScaleY()};
  // The anchor says which part of the node lies at its position. A 100x50 node at scale 2,
  // anchored at its middle and placed at (300, 200), measures 200x100 and has its corner at (200,
  // 150).
  const Point corner{node->getPositionX() - anchor.x * scaled.width, node->getPositionY() - anchor.y * scaled.height};
  return GuideTarget{node, parent->convertToWorldSpace({node->getPositionX(), node->getPositionY()}),
                     ScreenBox{parent->convertToWorldSpace(corner), scaled}};
}

WidgetRef followNames(WidgetRef node, const std::vector<std::string>& names, size_t count) {
  // Stops at the first name that is not found and returns the null reference, which nodeTarget
  // turns into no target.
  for (size_t i = 0; i < count && node; ++i) node = node->findChild(names[i]);
  return node;
}

std::optional<GuideTarget> resolveEntry(const std::string& entry) {
  const std::vector<std::string> parts = Tools_getModule().split(entry, ".");
  if (parts.empty()) return std::nullopt;
  const std::string& kind = parts[0];
  // A missing part reads as no number, so an entry that is too short, such as "pos.5", fails to
  // resolve and no index runs past the end.
  auto number = [&](size_t i) { return i < parts.size() ? wholeNumber(parts[i]) : std::nullopt; };
  if (kind == "building") {
    const auto id = number(1);
    if (!id) return std::nullopt;
    return nodeTarget(BuildingArmatureManager::instance().getBuildingArmature(*id));
  }
  if (kind == "pos") {
    const auto x = number(1), y = number(2);
    if (!x || !y) return std::nullopt;
    return GuideTarget{{}, {static_cast<float>(*x), static_cast<float>(*y)}, std::nullopt};
  }
  if (kind == "battle") {
    const auto side = number(1), object = number(2);
    // isInstalled is asked before instance(), since a path may name a battle object while no
    // battle engine exists.
    if (!side || !object || !BattleEngine::isInstalled()) return std::nullopt;
    return nodeTarget(BattleEngine::instance().getBTNodeBySpecialType(*side, 0, *object));
  }
  if (kind == "worldMap") {
    const auto world = number(1);
    if (!world) return std::nullopt;
    NativeIslandPtr island = NativeMapPanel::instance().getIsland(*world);
    if (!island) return std::nullopt;
    const Point at = island->getPosition();
    const Size size = island->getIslandSize();
    const Size scaled{size.width * island->getScale(), size.height * island->getScale()};
    // The island's position is taken as its middle. At (500, 300), with size 200x100 and scale
    // 0.5, the area is 100x50 and its corner (450, 275).
    const Point corner{at.x - scaled.width / 2, at.y - scaled.height / 2};
    return GuideTarget{{}, island->converPosFromNodeToScreen(at),
                       ScreenBox{island->converPosFromNodeToScreen(corner), scaled}};
  }
  PanelsManager& panels = PanelsManager::instance();
  if (kind == "ListView") {
    // Needs the keyword, at least one name and the cell: "ListView.main.list.2" follows main and
    // list, then takes cell 2.
    if (parts.size() < 3) return std::nullopt;
    const auto cell = number(parts.size() - 1);
    if (!cell) return std::nullopt;
    const std::vector<std::string> names(parts.begin() + 1, parts.end() - 1);
    WidgetRef list = followNames(panels.getRunningScene(), names, names.size());
    if (!list || list->getKind() != WidgetKind::ListView) return std::nullopt;
    return nodeTarget(list->getCell(*cell));
  }
  // Here the first part is itself a widget name, so the whole chain is followed from the running
  // scene.
  return nodeTarget(followNames(panels.getRunningScene(), parts, parts.size()));
}

}  // namespace

bool namesGuideTargets(const std::string& objectPath) { return objectPath != "" && objectPath != "0"; }

std::vector<GuideTarget> resolveGuideTargets(const std::string& objectPath) {
  std::vector<GuideTarget> targets;
  if (!namesGuideTargets(objectPath)) return targets;
  for (const std::string& entry : Tools_getModule().split(objectPath, ":")) {
    // Entries that do not resolve are left out, so the first result belongs to the first entry
    // that could be found, not necessarily the first one written.
    if (auto target = resolveEntry(entry)) targets.push_back(*target);
  }
  return targets;
}
