#include "host/headless/HeadlessEffects.h"

std::shared_ptr<Effect> HeadlessEffects::createEffect(int effectId) {
  if (missing.count(effectId) != 0) return nullptr;
  created.push_back(std::make_shared<HeadlessEffect>(effectId));
  return created.back();
}
