/*
 * Builds the stops that act on the world map: three for each of up to two relic sites, and one for
 * a resource island. Which sites and islands take part is settled when the list is built, while
 * the checks read panels, map, toasts and player as the tour runs. The three stops of a site
 * depend on one another: exploring starts what the second stop ends, and only an ended exploration
 * can be collected. The checks keep a reference to the host, which must outlive them.
 */
#include "apps/headless-client/WorldTourStops.h"

#include <optional>
#include <string>

#include "apps/headless-client/TourSteps.h"
#include "host/HostConstants.h"
#include "host/NativePlayer.h"
#include "src/Msg/PveMessages.h"
#include "src/UI/DungeonDataManager.h"
#include "src/UI/MapPanel.h"
#include "src/UI/RelicsOverPanel.h"

using namespace tour;

namespace {

constexpr const char* kMap = "MapPanel";
constexpr const char* kStart = "RelicsPanel";
constexpr const char* kExploration = "RelicsOverPanel";
constexpr const char* kPopup = "DungeonOperationPanel";
// Ids of texts, not texts: the checks compare the screen with their content, so they work in
// whichever language is loaded.
constexpr int kOverText = 30199;
constexpr int kCollectedText = 30202;

// A relic site or resource island tapped on the world map; the map is left with its back button.
Stop onTheMap(std::string screen, int worldId, const char* layout, Press close) {
  Stop stop{std::move(screen), {menu("left_downLayout.fightButton"), island(worldId)}, layout, {}, std::move(close)};
  // With the map's back button already as the close press, a second one would be one too many. The
  // test reads stop.close because the parameter has been moved from.
  if (stop.close.layout != kMap) stop.alsoClose = {{kMap, "backButton"}};
  return stop;
}

std::optional<std::string> explorationShows(HeadlessHost& host, const std::string& state) {
  const auto left = shownText(host, kExploration, "relicsGoingLayout.labelTime");
  const auto shownState = shownText(host, kExploration, "relicsGoingLayout.labelRelicsGoing");
  // A label that is not shown gives an empty optional, which equals no text, so a missing state
  // also means "not yet".
  if (!left || shownState != state) return std::nullopt;
  return "the exploration screen: \"" + state + "\", " + *left + " left";
}

// Explored, then finished at once (`speedUp`) or cancelled, then collected for good.
std::vector<Stop> relicExplored(HeadlessHost& host, int worldId, bool speedUp) {
  const std::string site = "relic of world " + std::to_string(worldId);
  const std::string over = host.texts().getContent(kOverText);
  // Opens on the start screen but closes the exploration screen, which takes over once the probe
  // is accepted.
  Stop explore = onTheMap(site + ": explore", worldId, kStart, {kExploration, "closeButton"});
  explore.action = ScreenTour::Action{"MSG_REQUEST_RELIC_PROBE",     _MSG_REQUEST_RELIC_PROBE,
                                      "MSG_RESP_RELIC_PROBE",        _MSG_RESP_RELIC_PROBE,
                                      {{kStart, "diamondUpButton"}}, [&host]() -> std::optional<std::string> {
                                        // Any time shown will do here; the state text matters only
                                        // to the next stop.
                                        const auto left = shownText(host, kExploration, "relicsGoingLayout.labelTime");
                                        if (!left) return std::nullopt;
                                        return "the exploration screen: " + *left + " left, gold " +
                                               std::to_string(NativePlayer::instance().getGold());
                                      }};

  // The same island now opens the exploration screen directly, as the stop before has started the
  // exploration.
  Stop end = onTheMap(site + (speedUp ? ": speed up" : ": cancel"), worldId, kExploration,
                      {kExploration, "closeButton"});
  // Shared by both branches: sped up or cancelled, the exploration ends in the same state text.
  // The text is captured by value because the local is gone when the check runs.
  const auto ended = [&host, over] { return explorationShows(host, over); };
  if (speedUp) {
    end.action = ScreenTour::Action{"MSG_REQUEST_RELIC_PROBE_SPEEDUP", _MSG_REQUEST_RELIC_PROBE_SPEEDUP,
                                    "MSG_RESP_RELIC_PROBE_SPEEDUP", _MSG_RESP_RELIC_PROBE_SPEEDUP,
                                    {{kExploration, "buttonLayout.speedButton"}, {"PopupWindowPanel", "determineButton"}}, ended};
  } else {
    // Cancelling is confirmed in ConfirmPanel, speeding up in PopupWindowPanel; the second press
    // must name the right one.
    end.action = ScreenTour::Action{"MSG_REQUEST_RELIC_PROBE_CANCEL", _MSG_REQUEST_RELIC_PROBE_CANCEL,
                                    "MSG_RESP_RELIC_PROBE_CANCEL", _MSG_RESP_RELIC_PROBE_CANCEL,
                                    {{kExploration, "buttonLayout.unDoButton"}, {"ConfirmPanel", "confirmButton"}}, ended};
  }

  // The ended exploration's button collects; the site then leaves the map.
  Stop collect = onTheMap(site + ": collect", worldId, kExploration, {kMap, "backButton"});
  const std::string collected = host.texts().getContent(kCollectedText);
  collect.action = ScreenTour::Action{
      "MSG_REQUEST_RELIC_OBTAIN_REWARD", _MSG_REQUEST_RELIC_OBTAIN_REWARD, "MSG_RESP_RELIC_OBTAIN_REWARD",
      _MSG_RESP_RELIC_OBTAIN_REWARD,     {{kExploration, "buttonLayout.unDoButton"}},  [&host, worldId, collected]() -> std::optional<std::string> {
        const auto& toasts = host.toasts().toasts;
        // The toast must be the latest one and the island gone from the map. The empty test comes
        // before back(), which needs at least one toast.
        if (host.map().island(worldId) || toasts.empty() || toasts.back().text != collected) return std::nullopt;
        return "toast " + std::to_string(kCollectedText) + ", the site is off the map, gold " +
               std::to_string(NativePlayer::instance().getGold()) + ", diamonds " +
               std::to_string(NativePlayer::instance().getCredit());
      }};
  return {std::move(explore), std::move(end), std::move(collect)};
}

// The pop-up's change button; the island's new holder shows on it.
Stop opponentReplaced(HeadlessHost& host, int worldId, const std::string& holder) {
  Stop stop = onTheMap("resource island of world " + std::to_string(worldId) + ": new opponent", worldId, kPopup,
                       {kMap, "backButton"});
  stop.action = action<MSG_REQUEST_REPLACE_OPPONENT_RESDUNGEON, MSG_RESP_CREATE_RES_DUNGEON>(
      {{kPopup, "panelSmall.imageBg.btnChange"}}, [&host, worldId, holder]() -> std::optional<std::string> {
        // Looked up anew at each check, so a new holder shows as soon as the map has him. An
        // island that is absent or has no name yet is not accepted, nor is one still under the old
        // holder, whose name was copied when the stop was built.
        const auto shown = host.map().island(worldId);
        if (!shown || shown->userName.empty() || shown->userName == holder) return std::nullopt;
        return "the island is held by \"" + shown->userName + "\", gold " +
               std::to_string(NativePlayer::instance().getGold());
      });
  return stop;
}

}  // namespace

std::vector<ScreenTour::Stop> worldStops(HeadlessHost& host) {
  std::vector<Stop> stops;
  // The first unexplored site is sped up, the second cancelled, then the loop ends. With sites A
  // (explored), B, C and D, B is sped up, C cancelled and D left alone: six stops. One unexplored
  // site gives three, none gives none.
  bool speedUp = true;
  for (const RelicRecord& site : MapPanel_relicStore().sites()) {
    if (isRelicExplored(site)) continue;
    for (Stop& stop : relicExplored(host, site.WorldID, speedUp)) stops.push_back(std::move(stop));
    // Tested after the stops are added, so the cancelled site is still included.
    if (!speedUp) break;
    speedUp = false;
  }
  for (const ResDungeonDB& resource : DungeonDataManager_getModule().resourceDungeons()) {
    // Entries with a DungeonID of 0 are passed over; the first other one gives the single opponent
    // stop, and without one there is none.
    if (resource.DungeonID == 0) continue;
    stops.push_back(opponentReplaced(host, resource.WorldID, resource.DestName));
    break;
  }
  return stops;
}
