// Reward coins: nine coins fly from where a reward was earned to its counter on the top bar; the
// first one to land releases the counter and rolls it to the new value.
#include <cstdio>
#include <string>

#include "host/Engine.h"
#include "host/NodeActions.h"
#include "src/AudioEngine.h"
#include "src/Enum.h"
#include "src/UI/MainHomePanel.h"
#include "src/UI/MainMenu.h"
#include "src/UI/TaskScreenTools.h"

// A fixed description of one reward kind. The target is a member pointer called on the top bar at
// launch, so the icon is looked up anew for each flight. More than one frame makes the coin cycle
// through numbered images.
struct MainMenu::Coin {
  const char* prefix;
  int frames;
  float scale;
  WidgetRef (MainHomePanel::*target)() const;
  int sound;
  MainHomePanel::Counter counter;  // kCounterCount for experience
};

namespace {

constexpr int kCoins = 9;
constexpr int kSpread = 30;
constexpr float kCoinStagger = 0.05f;
constexpr float kFlightSeconds = 1.5f;
constexpr float kCurveSideStep = 60;
constexpr float kCurveDrop = 100;
constexpr int kCoinZ = 2000;

using Coin = MainMenu::Coin;

const Coin kGold{"common/collection/collect-gold-_", 4, 1, &MainHomePanel::getGoldButtonCtrl, 11103,
                 MainHomePanel::Gold};
const Coin kWood{"common/collection/collect-sawmill-_", 1, 1, &MainHomePanel::getWoodButtonCtrl, 11104,
                 MainHomePanel::Wood};
const Coin kBlackWater{"common/collection/collect-BlackWater-_", 1, 1, &MainHomePanel::getBalckWaterButtonCtrl,
                       11102, MainHomePanel::BlackWater};
const Coin kCredit{"common/collection/collect-diamond-_", 1, 1, &MainHomePanel::getDiamondIconCtrl, 11102,
                   MainHomePanel::Credit};
const Coin kExp{"common/collection/collect-Exp-_", 1, 0.5f, &MainHomePanel::getLvButtonCtrl, 11102,
                MainHomePanel::kCounterCount};
const Coin kDust{"common/collection/collect-Dust-_", 1, 0.9f, &MainHomePanel::getDustButtonCtrl, 11102,
                 MainHomePanel::Dust};

// Frames count from 1 and take two digits: frame 1 of kGold gives
// "common/collection/collect-gold-_01.png".
std::string frameName(const Coin& coin, int frame) {
  char name[128];
  std::snprintf(name, sizeof name, "%s%02d.png", coin.prefix, frame);
  return name;
}

// The first coin's landing: the counter is released and rolls to the player store's value.
void land(const Coin& coin) {
  MainHomePanel& bar = MainHomePanel_getModule();
  // Experience has no entry among the counters, so it uses kCounterCount as its mark and must
  // leave before the generic counter refresh below.
  if (coin.counter == MainHomePanel::kCounterCount) {
    bar.isRefreshExp(true);
    bar.refreshExpText();
    bar.playPlayerExpUpEffect();
    return;
  }
  switch (coin.counter) {
    case MainHomePanel::Dust: bar.isRefreshDust(true); break;
    case MainHomePanel::Gold: bar.isRefreshGold(true); break;
    case MainHomePanel::Wood: bar.isRefreshWood(true); break;
    case MainHomePanel::BlackWater: bar.isRefreshBlackWater(true); break;
    case MainHomePanel::Credit: bar.isRefreshCredit(true); break;
    case MainHomePanel::kCounterCount: break;
  }
  // Comes after the release above, since the roll is meant to start on a counter that is free to
  // change.
  bar.refreshCounter(coin.counter);
}

}  // namespace

void MainMenu::playCollectionAction(float x, float y, int buildingType) {
  switch (buildingType) {
    // Building flights pass true, so the coins live beside the counter icon. They are not entered
    // in collections, unlike the flights by reward type.
    case BuildingType::goldMine: launchCoins(kGold, x, y, true); break;
    case BuildingType::sawmill: launchCoins(kWood, x, y, true); break;
    case BuildingType::stoneMine: launchCoins(kBlackWater, x, y, true); break;
    default: break;
  }
}

void MainMenu::playCollectionActionByRewardType(float x, float y, int rewardType) {
  const Coin* coin = nullptr;
  switch (rewardType) {
    case E_RewardType_Gold: coin = &kGold; break;
    case E_RewardType_Wood: coin = &kWood; break;
    case E_RewardType_Stone: coin = &kBlackWater; break;
    case E_RewardType_Credit: coin = &kCredit; break;
    case E_RewardType_Exp: coin = &kExp; break;
    case E_RewardType_Dust: coin = &kDust; break;
    // An unknown reward type returns before the push, so collections gets no entry for it.
    default: return;
  }
  collections.push_back({{x, y}, rewardType});
  launchCoins(*coin, x, y, false);
}

void MainMenu::launchCoins(const Coin& coin, float x, float y, bool byBuilding) {
  AudioEngine_getModule().playEffectById(coin.sound, false);
  MainHomePanel& bar = MainHomePanel_getModule();
  const WidgetRef icon = (bar.*coin.target)();
  PanelsManager& panels = PanelsManager::instance();
  // For a building the layer is the icon's own parent, and the icon's position can be used as it
  // is. In the running scene the icon's world position has to be converted first.
  const WidgetRef layer = byBuilding ? icon->getParent() : panels.getRunningScene();
  if (!icon || !layer) {
    // Nowhere to fly: the counter is released at once.
    land(coin);
    return;
  }
  const Point target = byBuilding ? Point{icon->getPositionX(), icon->getPositionY()}
                                  : layer->convertToNodeSpace(worldPositionOf(icon));
  Random& random = Random::instance();
  NodeActions& actions = NodeActions::instance();
  using namespace node_action;
  for (int i = 1; i <= kCoins; ++i) {
    // Scatters each coin by up to 30 units each way. The offset is applied in world coordinates,
    // before the conversion to the layer.
    const Point earned{x + static_cast<float>(random.randomInt(-kSpread, kSpread)),
                       y + static_cast<float>(random.randomInt(-kSpread, kSpread))};
    const Point start = layer->convertToNodeSpace(earned);
    const WidgetRef sprite = panels.createWidget(WidgetKind::Sprite, "collectCoin_" + std::to_string(i));
    sprite->setSpriteFrame(frameName(coin, 1));
    sprite->setScale(coin.scale);
    sprite->setOpacity(0);
    sprite->setPosition(start.x, start.y);
    if (!byBuilding) sprite->setLocalZOrder(kCoinZ);
    layer->addChild(sprite);

    const float wait = static_cast<float>(i - 1) * kCoinStagger;
    // Fans the curves out: coin 1 bends 240 units to the left, coin 5 goes straight down, coin 9
    // bends 240 to the right.
    const Point control{start.x + static_cast<float>(i - 5) * kCurveSideStep, start.y - kCurveDrop};
    std::vector<NodeAction> flight = {
        fadeTo(wait, 255),
        ease(NodeAction::Easing::SineIn, bezierTo(kFlightSeconds, control, control, target)),
    };
    if (coin.frames > 1) {
      // With 4 frames each lasts 0.1 / 3, about 0.033 seconds, and a round about 0.133. The curve
      // holds 11.25 rounds, so 12 are played and the images do not stop before the landing.
      const float frameSeconds = 0.1f / static_cast<float>(coin.frames - 1);
      std::vector<NodeAction> loop;
      for (int frame = 1; frame <= coin.frames; ++frame) {
        loop.push_back(call([sprite, name = frameName(coin, frame)] { sprite->setSpriteFrame(name); }));
        loop.push_back(delay(frameSeconds));
      }
      flight.push_back(repeat(sequence(std::move(loop)), static_cast<int>(kFlightSeconds / (frameSeconds * coin.frames)) + 1));
    }
    std::vector<NodeAction> steps = {delay(wait), spawn(std::move(flight))};
    // The flight ends with the longest part; the coin lands when its curve ends.
    std::vector<NodeAction> landing = {delay(kFlightSeconds)};
    // Holding the coin by reference works because launchCoins is given the file's constants, which
    // outlive every flight. The counter rolls at 1.5 seconds, while the ninth coin lands at 1.9.
    if (i == 1) landing.push_back(call([&coin] { land(coin); }));
    landing.push_back(removeSelf());
    // Two sequences run side by side on the sprite. This one removes it when the curve ends, which
    // also cuts off the image loop that would run on to about 1.6 seconds.
    actions.runAction(sprite, sequence({delay(wait), sequence(std::move(landing))}));
    actions.runAction(sprite, sequence(std::move(steps)));
  }
}
