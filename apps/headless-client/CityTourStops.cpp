#include "apps/headless-client/CityTourStops.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/headless-client/TourSteps.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "host/Xml.h"
#include "src/Enum.h"
#include "src/Msg/CardMessages.h"

namespace {

using namespace tour;

constexpr int kUpgradedText = 55048;
constexpr int kHelpAskedText = 55125;
constexpr const char* kUpgradeDialog = "BuildUpgradePanel";
constexpr const char* kDialogDown = "panelBuildUp.panelDown.";

NativePlayer& player() { return NativePlayer::instance(); }

bool lastToastIs(HeadlessHost& host, const std::string& text) {
  const auto& toasts = host.toasts().toasts;
  return !toasts.empty() && toasts.back().text == text;
}

// The first building of a type the city holds; 0 when none.
int buildingOfType(HeadlessHost& host, int type) {
  for (const auto& [id, entry] : host.buildings().buildings) {
    if (entry.type == type) return id;
  }
  return 0;
}

// The pickup answers are host records, named here for the table of actions.
struct GoldPickupAnswer {
  static constexpr std::string_view kName = "MSG_RESP_BUILD_GOLD_PICKUP";
  static constexpr uint16_t kId = _MSG_RESP_BUILD_GOLD_PICKUP;
};
struct WoodPickupAnswer {
  static constexpr std::string_view kName = "MSG_RESP_BUILD_WOOD_PICKUP";
  static constexpr uint16_t kId = _MSG_RESP_BUILD_WOOD_PICKUP;
};

// A producing building's output, due since long before the tour, is picked up by the tap that
// opens its menu: the toast names what was collected, which the player now holds.
struct Pickup {
  int type;  // of the building
  const char* what;
  ScreenTour::Action (*action)(std::vector<Press>, Change);
  int (NativePlayer::*held)();
};

std::optional<Stop> pickedUp(HeadlessHost& host, const Pickup& kind) {
  const int id = buildingOfType(host, kind.type);
  if (id == 0) return std::nullopt;
  Stop stop{std::string(kind.what) + " pickup (building " + std::to_string(id) + ")", {}, "MainPanel", {}, {}};
  const auto before = std::make_shared<int>(0);
  stop.action = kind.action({building(id)}, [&host, kind, before]() -> std::optional<std::string> {
    const int now = (player().*kind.held)();
    const auto& toasts = host.toasts().toasts;
    if (now <= *before || toasts.empty() || toasts.back().text.find(std::to_string(now - *before)) == std::string::npos) {
      return std::nullopt;
    }
    return "toast \"" + toasts.back().text + "\", " + kind.what + " " + std::to_string(*before) + " -> " +
           std::to_string(now);
  });
  stop.action->before = [kind, before] { *before = (player().*kind.held)(); };
  return stop;
}

// The costs and time the upgrade dialog shows, as the building's level record gives them; nullopt
// while it shows other ones.
std::optional<std::string> dialogShowsItsLevel(HeadlessHost& host, int id) {
  const auto& city = host.buildings();
  const auto entry = city.buildings.find(id);
  if (entry == city.buildings.end() || !entry->second.levelRecord) return std::nullopt;
  const StaticRecord& level = *entry->second.levelRecord;
  std::string shown;
  const auto costs = level.getList("vecConsume");
  for (int i = 0; costs && i < costs->getSize(); ++i) {
    const auto cost = shownText(host, kUpgradeDialog,
                                std::string(kDialogDown) + "panelCost_" + std::to_string(i + 1) + ".labelNum");
    if (!cost || *cost != std::to_string(costs->at(i)->getInt("nums"))) return std::nullopt;
    shown += *cost + " ";
  }
  const auto time = shownText(host, kUpgradeDialog, std::string(kDialogDown) + "btnUp.labelTime");
  if (!time || *time != NativeTools::instance().converTimeToString(level.getInt("time"))) return std::nullopt;
  return "costs " + shown + "time " + *time;
}

// What the upgrade dialog showed when it was pressed, and the first time left seen after.
struct UpgradeSeen {
  std::optional<std::string> dialog;
  int gold = 0, wood = 0;
  int64_t firstLeft = 0;
};

// From the upgrade dialog's "btnUp": the level's costs taken, the building upgrading with its
// progress bar over it and its time left counting down.
Stop upgradeStarted(HeadlessHost& host, int id) {
  Stop stop{"building upgrade started (building " + std::to_string(id) + ")",
            {building(id), {"MainPanel", std::string(kMenu) + "upGradeButton"}},
            kUpgradeDialog,
            {},
            {}};
  const auto seen = std::make_shared<UpgradeSeen>();
  stop.action = action<MSG_Request_BuildUpgrade, Msg_Resp_BuildUpgrade>(
      {{kUpgradeDialog, std::string(kDialogDown) + "btnUp"}}, [&host, id, seen]() -> std::optional<std::string> {
        HeadlessBuildings& city = host.buildings();
        const int64_t left = city.getBuildingUpgradeLeftTime(id);
        const auto& layer = host.buildingArmatures().layer;
        const bool bar = layer && layer->findChild("progressBar" + std::to_string(id));
        if (!seen->dialog || left <= 0 || !bar || player().getGold() >= seen->gold) return std::nullopt;
        if (seen->firstLeft == 0) seen->firstLeft = left;
        if (left >= seen->firstLeft) return std::nullopt;
        return "dialog showed " + *seen->dialog + "; took " + std::to_string(seen->gold - player().getGold()) +
               " gold and " + std::to_string(seen->wood - player().getWood()) + " wood; upgrading, " +
               std::to_string(left) + " s left";
      });
  stop.action->before = [&host, id, seen] {
    seen->dialog = dialogShowsItsLevel(host, id);
    seen->gold = player().getGold();
    seen->wood = player().getWood();
  };
  stop.action->patience = 5;  // the time left is seen falling by a second
  return stop;
}

// The help button of the upgrading building's menu asks the player's guild for help.
Stop helpAsked(HeadlessHost& host, int id) {
  Stop stop{"guild help asked (building " + std::to_string(id) + ")", {building(id)}, "MainPanel", {}, {}};
  stop.action = action<Msg_Request_GuildBuildSpeedUpApply, Msg_Resp_GuildBuildSpeedUpApply>(
      {{"MainPanel", std::string(kMenu) + "helpButton"}}, [&host]() -> std::optional<std::string> {
        const std::string text = host.texts().getContent(kHelpAskedText);
        if (!lastToastIs(host, text)) return std::nullopt;
        return "toast " + std::to_string(kHelpAskedText) + " \"" + text + "\"";
      });
  return stop;
}

// The speed-up button's confirmation buys the time left: the building stands a level higher.
Stop upgradeFinished(HeadlessHost& host, int id) {
  Stop stop{"building upgrade finished (building " + std::to_string(id) + ")", {building(id)}, "MainPanel", {}, {}};
  const auto before = std::make_shared<std::pair<int, int>>();
  stop.action = ScreenTour::Action{
      "MSG_REQUEST_BUILD_UPGRADE_SPEEDUP", _MSG_REQUEST_BUILD_UPGRADE_SPEEDUP, "MSG_RESP_BUILD_UPGRADE_SPEEDUP",
      _MSG_RESP_BUILD_UPGRADE_SPEEDUP,
      {{"MainPanel", std::string(kMenu) + "speedButton"}, {"PopupWindowPanel", "determineButton"}},
      [&host, id, before]() -> std::optional<std::string> {
        const int level = host.buildings().getBuildingLevel(id);
        const std::string done = host.texts().getContent(kUpgradedText);
        if (level <= before->first || !lastToastIs(host, done) || player().getCredit() >= before->second) {
          return std::nullopt;
        }
        return "toast \"" + done + "\", level " + std::to_string(level) + ", diamonds " +
               std::to_string(before->second) + " -> " + std::to_string(player().getCredit());
      }};
  stop.action->before = [&host, id, before] {
    *before = {host.buildings().getBuildingLevel(id), player().getCredit()};
  };
  return stop;
}

}  // namespace

std::vector<ScreenTour::Stop> cityPickupStops(HeadlessHost& host) {
  static const Pickup kPickups[] = {
      {BuildingType::goldMine, "gold", action<Msg_Request_Build_GoldPick, GoldPickupAnswer>,
       &NativePlayer::getGold},
      {BuildingType::sawmill, "wood", action<Msg_Request_Build_WoodPick, WoodPickupAnswer>,
       &NativePlayer::getWood},
  };
  std::vector<Stop> stops;
  for (const Pickup& kind : kPickups) {
    if (auto pickup = pickedUp(host, kind)) stops.push_back(std::move(*pickup));
  }
  return stops;
}

std::vector<ScreenTour::Stop> cityUpgradeStops(HeadlessHost& host) {
  const int altar = buildingOfType(host, BuildingType::heroAltar);
  if (altar == 0) return {};
  return {upgradeStarted(host, altar), helpAsked(host, altar), upgradeFinished(host, altar)};
}
