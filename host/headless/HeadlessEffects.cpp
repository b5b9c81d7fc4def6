#include "host/headless/HeadlessEffects.h"

#include <algorithm>

namespace {

// Room in the record of effects made for those of a long battle, one or two a card played.
constexpr size_t kCreatedRoom = 1 << 14;

}  // namespace

HeadlessEffects::HeadlessEffects(HeadlessPanels& panels) : panels_(panels) {
  created.reserve(kCreatedRoom);
}

std::shared_ptr<Effect> HeadlessEffects::createEffect(int effectId) {
  if (missing.count(effectId) != 0) return nullptr;
  created.push_back(effectId);
  // Held by whoever placed it, and dropped with them.
  return std::allocate_shared<HeadlessEffect>(RecyclingAllocator<HeadlessEffect>{}, effectId);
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
