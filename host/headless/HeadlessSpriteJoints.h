#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "host/SpriteJoint.h"
#include "host/headless/HeadlessPanels.h"

// A unit model of the headless host: its node, the properties it was given and every frame it
// was told to show.
class HeadlessSpriteJoint final : public QZSpriteJoint {
 public:
  HeadlessSpriteJoint() : node_(std::make_shared<HeadlessWidget>("spriteJoint")) {}
  WidgetRef node() override { return WidgetRef(node_); }
  void setProperty(int modelId, int direction, int camp, int flagA, int flagB) override {
    property = std::array<int, 5>{modelId, direction, camp, flagA, flagB};
  }
  void setFrameIndex(int index) override { frames.push_back(index); }

  std::shared_ptr<HeadlessWidget> widget() const { return node_; }
  std::optional<std::array<int, 5>> property;  // the last setProperty
  std::vector<int> frames;                     // every frame shown, in order

 private:
  std::shared_ptr<HeadlessWidget> node_;
};

class HeadlessSpriteJoints final : public SpriteJoints {
 public:
  std::shared_ptr<QZSpriteJoint> create() override {
    return made.emplace_back(std::make_shared<HeadlessSpriteJoint>());
  }
  std::vector<std::shared_ptr<HeadlessSpriteJoint>> made;  // in order
};
