/*
 * Turns selected game changes into analytics events: player level, honor maximum, hero level, card
 * level and successful shop purchases. Server answers come in through onMessage, the other changes
 * through named globals. Each handler filters by fixed levels, thresholds or goods ids and passes
 * what remains to sendEvent, which picks the analytics service or a file. initData has to set
 * MedalMax before the first honor broadcast, because threshold crossings are measured from it.
 */
#include "src/Logic/AnalyticsManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "host/Analytics.h"
#include "host/BroadCastManager.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/NativeCardManager.h"
#include "host/NativePlayer.h"
#include "host/NetWorker.h"
#include "host/StaticDataManager.h"
#include "src/Config.h"
#include "src/Msg/CardMessages.h"
#include "src/Msg/ChestShopMessages.h"
#include "src/Msg/Codec.h"
#include "src/UI/CardInfoRefresh.h"

CLIENT_MODULE(AnalyticsManager, "src/Logic/AnalyticsManager");

namespace {

constexpr std::array kReportedPlayerLevels = {5, 9, 12, 15, 21, 27, 33};
// Must stay in ascending order: honorMaxChange raises MedalMax as it walks the list, so a smaller
// threshold placed after a larger one would be skipped.
constexpr std::array kMedalThresholds = {101,  201,  401,  601,  801,  1001, 1101,
                                         1401, 1701, 2001, 2301, 2601, 3001};
constexpr int kMaxReportedHeroLevel = 12;

// The card levels reported for a quality; none for a quality outside the four.
bool isReportedCardLevel(int quality, int level) {
  switch (quality) {
    case E_CardQuality_White:
      // White cards report level 1 and then 5 to 20; levels 2 to 4 send nothing.
      return level == 1 || (level >= 5 && level <= 20);
    case E_CardQuality_Blue:
      return level >= 1 && level <= 18;
    case E_CardQuality_Purple:
      return level >= 1 && level <= 15;
    case E_CardQuality_Orange:
      return level >= 1 && level <= 12;
    default:
      return false;
  }
}

struct ShopEvent {
  std::string_view key, value;
};

// The purchases reported, by goods id: three resource packs of gold, wood and stone, and ten
// goods ids for each of the three chests.
std::optional<ShopEvent> shopEvent(int goodsId) {
  static constexpr std::array<std::string_view, 3> kPacks = {"1", "2", "3"};
  // The range test keeps the index inside kPacks: 102 gives index 1, the pack "2".
  if (goodsId >= 101 && goodsId <= 103) return ShopEvent{"Gold", kPacks[goodsId - 101]};
  if (goodsId >= 201 && goodsId <= 203) return ShopEvent{"Wood", kPacks[goodsId - 201]};
  if (goodsId >= 301 && goodsId <= 303) return ShopEvent{"Stone", kPacks[goodsId - 301]};
  if (goodsId >= 1 && goodsId <= 10) return ShopEvent{"Chest", "DarkNightChest"};
  if (goodsId >= 11 && goodsId <= 20) return ShopEvent{"Chest", "MagicChest"};
  if (goodsId >= 21 && goodsId <= 30) return ShopEvent{"Chest", "StarsChest"};
  return std::nullopt;
}

}  // namespace

AnalyticsManager& AnalyticsManager_getModule() {
  return ModuleTable::instance().access<AnalyticsManager>("src/Logic/AnalyticsManager");
}

bool AnalyticsManager::initialise() {
  NetWorker& worker = NetWorker::instance();
  // Both answers share one callback name; onMessage tells them apart by message id.
  worker.RegisterMsgRawHandler(_MSG_RESP_UPDATE_CARD_NEW, "AnalyticsManager_NetCallback");
  worker.RegisterMsgHandler(_MSG_RESP_SHOP_BUY, "AnalyticsManager_NetCallback");
  return true;
}

void AnalyticsManager::defineGlobals() {
  GlobalTable& g = globals();
  g.define<void(int, const Message&)>("AnalyticsManager_NetCallback",
                                      [](int msgId, const Message& message) {
                                        AnalyticsManager_getModule().onMessage(msgId, message);
                                      });
  // The broadcast's argument is ignored here and in the next one; the handlers read the current
  // value from NativePlayer.
  g.define<void(int)>("AnalyticsManager_PlayerLvlChange",
                      [](int) { AnalyticsManager_getModule().playerLvlChange(); });
  g.define<void(int)>("AnalyticsManager_HonoMaxrChange",
                      [](int) { AnalyticsManager_getModule().honorMaxChange(); });
  g.define<void(int, int)>("AnalyticsManager_HeroLvlChange", [](int heroId, int level) {
    AnalyticsManager_getModule().heroLvlChange(heroId, level);
  });
}

void AnalyticsManager::initData() {
  // Starting from the present maximum keeps thresholds passed before this login from being
  // reported again: at 650, everything up to 601 counts as passed.
  MedalMax = NativePlayer::instance().getHonorPointsMax();
  // Once per login: the return to login in between has removed the earlier bindings.
  BroadCastManager& broadcasts = BroadCastManager::instance();
  broadcasts.registerBroadCastEvent(EBroadCastType_PlayerLvl, "AnalyticsManager_PlayerLvlChange");
  broadcasts.registerBroadCastEvent(EBroadCastType_Honor, "AnalyticsManager_HonoMaxrChange");
}

void AnalyticsManager::onMessage(int msgId, const Message& message) {
  if (msgId == _MSG_RESP_UPDATE_CARD_NEW) {
    onCardUpdate(message);
  } else if (msgId == _MSG_RESP_SHOP_BUY) {
    onShopBuy(message);
  }
}

void AnalyticsManager::playerLvlChange() {
  const int level = NativePlayer::instance().getPlayerLevel();
  // Only an exact match is reported: level 9 sends "9-", level 10 nothing.
  if (std::find(kReportedPlayerLevels.begin(), kReportedPlayerLevels.end(), level) ==
      kReportedPlayerLevels.end()) {
    return;
  }
  sendEvent("Player", "Lvl", std::to_string(level) + "-");
}

void AnalyticsManager::honorMaxChange() {
  const int high = NativePlayer::instance().getHonorPointsMax();
  for (int threshold : kMedalThresholds) {
    // Each threshold crossed gets its own event: a rise from 350 to 650 sends "401-" and then
    // "601-".
    if (MedalMax < threshold && threshold <= high) {
      sendEvent("Player", "MedalMax", std::to_string(threshold) + "-");
      MedalMax = threshold;
    }
  }
  MedalMax = high;
}

void AnalyticsManager::heroLvlChange(int heroId, int level) {
  if (level < 1 || level > kMaxReportedHeroLevel) return;
  // An id without a static hero record is dropped before it can become an event name.
  if (!StaticDataManager::instance().getHeroInfo(heroId)) return;
  sendEvent("Hero_" + std::to_string(heroId), "Lvl", std::to_string(level) + "-");
}

// The host card store still holds the card as it was before this update.
void AnalyticsManager::onCardUpdate(const Message& message) {
  auto update = msg::read_buffer<Msg_Resp_Update_Card_New>(message);
  // An incomplete buffer is logged and dropped before any of its fields is used.
  if (!update.complete) {
    GameHost::instance().cclog("AnalyticsManager_NetCallback: short card update (" +
                               std::to_string(message.bytes.size()) + " bytes) ignored");
    return;
  }
  const Msg_Card_DB& card = update.value.Msg_Card_DB;
  const std::string name = "Card_" + std::to_string(card.Type) + "_" + std::to_string(card.ID);
  // The comparison depends on reading the store before it takes this update: with the new level
  // already stored, both levels would match and nothing would be sent.
  std::optional<NativeCard> held = NativeCardManager::instance().getCardInfo(card.Type, card.ID);
  if (!held) {
    // A card the store lacks is new and is reported as level 1, even if the update carries a
    // higher level.
    if (card.Lvl > 0) sendEvent(name, "Lvl", "1-");
    return;
  }
  if (held->Lvl == card.Lvl) return;
  const int quality = CardInfoRefresh_getModule().getCardQuality(card.Type, card.ID);
  if (isReportedCardLevel(quality, card.Lvl)) {
    sendEvent(name, "Lvl", std::to_string(card.Lvl) + "-");
  }
}

void AnalyticsManager::onShopBuy(const Message& message) {
  auto purchase = msg::read_buffer<Msg_Resp_Shop_Buy>(message);
  if (!purchase.complete) {
    GameHost::instance().cclog("AnalyticsManager_NetCallback: short shop purchase reply (" +
                               std::to_string(message.bytes.size()) + " bytes) ignored");
    return;
  }
  // Only Ret 0 counts as a purchase; goods ids outside the ranges in shopEvent send nothing
  // either.
  if (purchase.value.Ret != 0) return;
  if (auto event = shopEvent(purchase.value.ID)) {
    sendEvent("ShopRes", std::string(event->key), std::string(event->value));
  }
}

void AnalyticsManager::sendEvent(const std::string& name, const std::string& key,
                                 const std::string& value) {
  // On a phone platform the event goes to the service if isNeedAnalytics is set and is otherwise
  // dropped; elsewhere a line such as "Player,Lvl,9-" is written to the file.
  if (config().isPhonePlatform) {
    if (config().isNeedAnalytics) Analytics::instance().customEvent(name, {{key, value}});
    return;
  }
  GameHost::instance().writeToFile("Analytics", name + "," + key + "," + value);
}
