#pragma once

#include <cstdint>

#include "host/HostConstants.h"

// A card is a pair (card kind, card id). Lists and widget tags carry it as one number, the card
// key id * 1000 + kind (every kind is below 1000); some screens tag widgets with kind * 1000 +
// id instead, and rewards with reward type * 100000 + id.
struct CardId {
  int kind = E_CardType_None;
  int id = 0;
  friend bool operator==(const CardId&, const CardId&) = default;
};

inline constexpr int64_t kCardKeyFactor = 1000;
inline constexpr int64_t kRewardTagFactor = 100000;

constexpr int64_t cardKey(int kind, int64_t id) { return id * kCardKeyFactor + kind; }
constexpr CardId splitCardKey(int64_t key) {
  return {static_cast<int>(key % kCardKeyFactor), static_cast<int>(key / kCardKeyFactor)};
}

constexpr int64_t kindFirstTag(int kind, int id) { return int64_t{kind} * kCardKeyFactor + id; }
constexpr CardId splitKindFirstTag(int64_t tag) {
  return {static_cast<int>(tag / kCardKeyFactor), static_cast<int>(tag % kCardKeyFactor)};
}

// The card kind (E_CardType_*) a reward type stands for; E_CardType_None for rewards that are
// no cards.
constexpr int cardKindOfReward(int rewardType) {
  switch (rewardType) {
    case E_RewardType_Soldier: return E_CardType_Soldier;
    case E_RewardType_Hero: return E_CardType_Hero;
    case E_RewardType_Skill: return E_CardType_Skill;
    case E_RewardType_SceneBuild: return E_CardType_Build;
    default: return E_CardType_None;
  }
}

// A reward tag's (reward type, id).
struct RewardTag {
  int type{};
  int id{};
  friend bool operator==(const RewardTag&, const RewardTag&) = default;
};
constexpr int64_t rewardTag(int type, int id) { return int64_t{type} * kRewardTagFactor + id; }
constexpr RewardTag splitRewardTag(int64_t tag) {
  return {static_cast<int>(tag / kRewardTagFactor), static_cast<int>(tag % kRewardTagFactor)};
}
