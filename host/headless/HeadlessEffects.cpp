#include "host/headless/HeadlessEffects.h"

#include <algorithm>

std::shared_ptr<Effect> HeadlessEffects::createEffect(int effectId) {
  if (missing.count(effectId) != 0) return nullptr;
  created.push_back(effectId);
  effects.push_back(
      std::allocate_shared<HeadlessEffect>(RecyclingAllocator<HeadlessEffect>{}, effectId));
  return effects.back();
}

WidgetRef HeadlessEffects::createEffect(int effectId, const std::string& name) {
  if (missing.count(effectId) != 0) return {};
  created.push_back(effectId);
  WidgetRef effect = panels_.createWidget(WidgetKind::Sprite, name);
  effect->setTag(effectId);
  return effect;
}

void HeadlessEffects::play(const WidgetRef& effect) {
  if (effect && !isPlaying(effect)) playing_.push_back(effect);
}

bool HeadlessEffects::isPlaying(const WidgetRef& effect) const {
  return effect && std::find(playing_.begin(), playing_.end(), effect) != playing_.end();
}

void HeadlessEffects::playOnce(const WidgetRef& effect) {
  play(effect);
  if (effect && !isPlayingOnce(effect)) playingOnce_.push_back(effect);
}

bool HeadlessEffects::isPlayingOnce(const WidgetRef& effect) const {
  return effect && std::find(playingOnce_.begin(), playingOnce_.end(), effect) != playingOnce_.end();
}
