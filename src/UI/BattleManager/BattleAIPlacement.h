#pragma once

#include <array>
#include <span>

#include "host/Engine.h"
#include "host/Panels.h"

// Where the battle AI drops its cards: three constant lists of map points in the opponent's
// half, chosen by the card's placement class (1 heroes and plain soldiers, 2 buildings, 3 attack
// cards). Every random draw of the AI comes from the host's one seedable generator.
namespace battle_ai {

inline constexpr std::array<Point, 8> kClass1Points{{{0, 8800},
                                                     {2300, 8800},
                                                     {500, 7500},
                                                     {1800, 7500},
                                                     {1000, 8300},
                                                     {1200, 7200},
                                                     {1500, 8300},
                                                     {2100, 7200}}};
inline constexpr std::array<Point, 11> kClass2Points{{{700, 7400},
                                                      {1000, 7400},
                                                      {1400, 7400},
                                                      {1800, 7400},
                                                      {1200, 8100},
                                                      {1200, 7800},
                                                      {1200, 6900},
                                                      {2300, 9100},
                                                      {2000, 9100},
                                                      {0, 9100},
                                                      {300, 9100}}};
inline constexpr std::array<Point, 12> kClass3Points{{{0, 7000},
                                                      {2300, 7000},
                                                      {0, 7400},
                                                      {400, 7400},
                                                      {700, 7400},
                                                      {1000, 7400},
                                                      {1400, 7400},
                                                      {1800, 7400},
                                                      {2300, 7400},
                                                      {1200, 8100},
                                                      {1200, 7800},
                                                      {1200, 6900}}};

// A whole number from low to high, both ends included.
inline int draw(int low, int high) { return Random::instance().randomInt(low, high); }

// The points of a placement class; class 1 for any other number.
inline std::span<const Point> placementPoints(int placementClass) {
  switch (placementClass) {
    case 2:
      return kClass2Points;
    case 3:
      return kClass3Points;
    default:
      return kClass1Points;
  }
}

// One point of the list, each equally likely; a copy, so the caller may adjust it.
inline Point randomPoint(std::span<const Point> points) {
  if (points.empty()) return {};
  return points[static_cast<size_t>(draw(1, static_cast<int>(points.size())) - 1)];
}

}  // namespace battle_ai
