/*
 * Draws integers from low to high, both included, using the caller's generator, which must outlive
 * the object.
 */
#pragma once

#include <random>

#include "host/Engine.h"

class HeadlessRandom final : public Random {
 public:
  explicit HeadlessRandom(std::mt19937& random) : random_(random) {}
  int randomInt(int low, int high) override {
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(random_);
  }

 private:
  std::mt19937& random_;
};
