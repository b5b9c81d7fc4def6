#pragma once

#include <set>
#include <vector>

#include "host/EffectsManager.h"
#include "host/headless/HeadlessPanels.h"

// Effects of the headless host: an effect is a sprite widget tagged with its id; tests read
// back which effects were made and which are playing.
class HeadlessEffects final : public EffectsManager {
 public:
  explicit HeadlessEffects(HeadlessPanels& panels) : panels_(panels) {}
  WidgetRef createEffect(int effectId, const std::string& name) override;
  void play(const WidgetRef& effect) override;

  bool isPlaying(const WidgetRef& effect) const;
  std::vector<int> created;  // effect ids, in order
  std::set<int> missing;     // effect ids the host has none of

 private:
  HeadlessPanels& panels_;
  std::vector<WidgetRef> playing_;
};
