#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/HostServices.h"
#include "host/headless/HeadlessPanels.h"

// The city layer of the headless host: a node per building that a test places with `place`,
// all children of one layer, and the animation state the client last gave each.
class HeadlessBuildingArmatures final : public BuildingArmatureManager {
 public:
  void preload() override { ++preloadCount; }
  WidgetRef getBuildingArmature(int buildingId) override {
    auto found = nodes.find(buildingId);
    return found == nodes.end() ? WidgetRef{} : WidgetRef(found->second);
  }
  void setState(int buildingId, int state) override { states[buildingId] = state; }
  WidgetRef createBuildingArmature(int buildingId) override {
    if (pictureless.count(buildingId) != 0) return {};
    auto picture = std::make_shared<HeadlessWidget>("buildingArmature" + std::to_string(buildingId));
    pictures.push_back(picture);
    return WidgetRef(picture);
  }
  void playBuildingArmature(const WidgetRef& picture, const std::string& movementPath) override {
    if (picture) movements[&*picture] = movementPath;
  }

  // Puts a node for the building on the layer at (x, y).
  std::shared_ptr<HeadlessWidget> place(int buildingId, float x = 0, float y = 0) {
    auto node = std::make_shared<HeadlessWidget>("building" + std::to_string(buildingId));
    node->setPosition(x, y);
    layer->addChild(WidgetRef(node));
    nodes[buildingId] = node;
    return node;
  }

  int preloadCount = 0;
  std::shared_ptr<HeadlessWidget> layer = std::make_shared<HeadlessWidget>("cityLayer");
  std::map<int, std::shared_ptr<HeadlessWidget>> nodes;
  std::map<int, int> states;
  std::set<int> pictureless;  // buildings without a dialog picture
  std::vector<std::shared_ptr<HeadlessWidget>> pictures;  // every dialog picture made
  std::map<const Widget*, std::string> movements;         // the movement each picture plays
};
