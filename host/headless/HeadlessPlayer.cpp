#include "host/headless/HeadlessPlayer.h"

int HeadlessPlayer::isCostInfoEnough(int resourceType, int, int amount) {
  int held = 0;
  switch (resourceType) {
    case 1: held = gold; break;
    case 2: held = wood; break;
    case 3: held = credit; break;
    case 9: held = blackWater; break;
    default: return 0;
  }
  return held - amount;
}

int HeadlessPlayer::getCurrencyValue(int kind) {
  auto found = currencies.find(kind);
  return found == currencies.end() ? 0 : found->second;
}
