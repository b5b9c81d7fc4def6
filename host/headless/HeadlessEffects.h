#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/Effects.h"
#include "host/headless/HeadlessPanels.h"

// An effect of the headless host: its node, its z-order and the animations it was told to play.
class HeadlessEffect final : public Effect {
 public:
  explicit HeadlessEffect(int id)
      : id(id), node_(std::make_shared<HeadlessWidget>("effect_" + std::to_string(id))) {}
  WidgetRef node() override { return WidgetRef(node_); }
  void setLocalZOrder(int z) override { zOrder = z; }
  void play(const std::string& animation) override { played.push_back(animation); }

  std::shared_ptr<HeadlessWidget> widget() const { return node_; }
  const int id;
  int zOrder = 0;
  std::vector<std::string> played;

 private:
  std::shared_ptr<HeadlessWidget> node_;
};

// Makes every effect id except those a test marks as missing; keeps each effect it made.
class HeadlessEffects final : public EffectsManager {
 public:
  std::shared_ptr<Effect> createEffect(int effectId) override;

  std::set<int> missing;  // ids the host cannot make
  std::vector<std::shared_ptr<HeadlessEffect>> created;
};
