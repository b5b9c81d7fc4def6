#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/EffectsManager.h"
#include "host/RecyclingAllocator.h"
#include "host/headless/HeadlessPanels.h"

// An effect of the headless host: its node, its z-order and the animations it was told to play.
class HeadlessEffect final : public Effect {
 public:
  explicit HeadlessEffect(int id)
      : id(id), node_(HeadlessWidget::make("effect_" + std::to_string(id))) {}
  WidgetRef node() override { return WidgetRef(node_); }
  void setLocalZOrder(int z) override { zOrder = z; }
  void play(const std::string& animation) override { played.push_back(animation); }

  std::shared_ptr<HeadlessWidget> widget() const { return node_; }
  // In recycled blocks, as the effect itself: a battle makes an effect for every card played.
  using Animations = std::vector<std::string, RecyclingAllocator<std::string>>;
  const int id;
  int zOrder = 0;
  Animations played;

 private:
  std::shared_ptr<HeadlessWidget> node_;
};

// Makes every effect id except those a test marks as missing. Tests read back which effects
// were made and which effect nodes are playing.
class HeadlessEffects final : public EffectsManager {
 public:
  explicit HeadlessEffects(HeadlessPanels& panels);
  std::shared_ptr<Effect> createEffect(int effectId) override;
  WidgetRef createEffect(int effectId, const std::string& name) override;
  void play(const WidgetRef& effect) override;
  void playOnce(const WidgetRef& effect) override;
  void removeEffectById(int effectId) override { removedIds.push_back(effectId); }

  bool isPlaying(const WidgetRef& effect) const;
  bool isPlayingOnce(const WidgetRef& effect) const;
  std::vector<int> created;  // effect ids of both forms, in order
  std::set<int> missing;     // effect ids the host has none of
  std::vector<int> removedIds;  // of every removeEffectById call

 private:
  HeadlessPanels& panels_;
  std::vector<WidgetRef> playing_;
  std::vector<WidgetRef> playingOnce_;
};
