// The client on the headless host: runs the start file, then frames on the virtual clock (or,
// with --real-clock, on the wall clock), printing what a player would see.
//
//   headless-client [--real-clock] [--seconds N] [--dev-server] [--account NAME]
//                   [--language cn|tw|en|ru|fa] [--device normal|low]
//                   [--until-first-screen | --play | --tutorial | --tour]
//
// --dev-server: the server files and the servers are those of the development server
//   (apps/dev-server), over real HTTP and TCP; the build's development address goes to
//   $DEV_SERVER_URL when that is set. Without it, data/server is served in the program and no
//   server answers.
// --account NAME: logs in as NAME, the saved account that the login screen takes by itself,
//   and presses start on the server that the login screen offers.
// --language: the phone's language (simplified Chinese by default; tw traditional Chinese, en
//   English, ru Russian, fa Persian). --device: the device class; low is a low-end device, which
//   skips decorative effects.
// --until-first-screen: ends with status 0 once the first screen after the load is chosen,
//   with status 1 when the N seconds (5 by default) pass first.
// --play: after login takes the road of PlayRoad (the world map, the first dungeon, its battle,
//   the settlement, the chests, the tasks) by touches; ends with status 0 at its end, with
//   status 1 when a screen refuses a touch or the N seconds pass first.
// --tutorial: after login takes the road of TutorialRoad (a new player's tutorial: its three
//   battles, the way home and the naming) by touches and typing; ends as --play does.
// --tour: after login opens every screen a player can open from the home screen (ScreenTour),
//   checks what each draws and closes it; writes the tour's table and ends with status 0 when
//   every screen was reached and drew the rows of its data, else with status 1.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "apps/headless-client/PlayRoad.h"
#include "apps/headless-client/ScreenTour.h"
#include "apps/headless-client/TutorialRoad.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessHost.h"
#include "src/BuildSettings.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/main.h"
#include "ProjectFolders.h"

namespace {

// The key-value store lives in the user's cache folder, so saved logins last from run to run.
// Without a home folder it stays in memory.
std::string storeFile() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path folder;
  if (cache != nullptr && *cache != '\0') {
    folder = cache;
  } else if (home != nullptr && *home != '\0') {
    folder = std::filesystem::path(home) / ".cache";
  } else {
    return {};
  }
  folder /= "headless-client";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "no folder for the key-value store (%s): it stays in memory\n", error.message().c_str());
    return {};
  }
  return (folder / "store.txt").string();
}

// What the program does and shows besides the host's screen log: the player's press on start
// when the login screen offers a server, and the loading percentage as it changes.
class StandInPlayer {
 public:
  StandInPlayer(HeadlessHost& host, bool pressStart) : host_(host), pressStart_(pressStart) {}

  void afterFrame() {
    if (auto login = host_.panels().find("LoginPanel")) {
      const bool offered = login->isVisible() && login->widget("currentBGSprite")->isVisible() &&
                           login->widget("startButton")->isVisible();
      if (pressStart_ && offered && !offered_) {
        std::printf("server choice: %s\n", login->widget("currentBGSprite.currentServerText")->getText().c_str());
        if (auto refusal = host_.tap("LoginPanel", "startButton")) {
          std::printf("start refused: %s\n", refusal->c_str());
        }
      }
      offered_ = offered;
    }
    if (auto loading = host_.panels().find("LoadingPanel"); loading && loading->isVisible()) {
      const std::string percent = loading->widget("numTextBMFont")->getText();
      if (percent != percent_ && !percent.empty()) std::printf("loading %s\n", percent.c_str());
      percent_ = percent;
    }
  }

 private:
  HeadlessHost& host_;
  bool pressStart_;
  bool offered_ = false;
  std::string percent_;
};

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--real-clock] [--seconds N] [--dev-server] [--account NAME] "
               "[--language cn|tw|en|ru|fa] [--device normal|low] [--until-first-screen | --play | --tutorial | --tour]\n",
               program);
  return 2;
}

// The phone's languages by the names the command line gives them.
constexpr std::pair<const char*, int> kLanguages[] = {
    {"cn", E_Language_CN}, {"tw", E_Language_TW}, {"en", E_Language_EN}, {"ru", E_Language_Rus}, {"fa", E_Language_Per}};
constexpr std::pair<const char*, int> kDevices[] = {{"normal", kDeviceMarkTypeNormal}, {"low", kDeviceMarkTypeLow}};

template <size_t N>
std::optional<int> named(const std::pair<const char*, int> (&names)[N], const char* name) {
  for (const auto& [text, value] : names) {
    if (std::strcmp(text, name) == 0) return value;
  }
  return std::nullopt;
}
template <size_t N>
const char* nameOf(const std::pair<const char*, int> (&names)[N], int value) {
  for (const auto& [text, named] : names) {
    if (named == value) return text;
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  bool realClock = false, devServer = false, untilFirstScreen = false, play = false, tutorial = false, tour = false;
  double seconds = 5;
  std::optional<std::string> account;
  int language = E_Language_CN, device = kDeviceMarkTypeNormal;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--real-clock") == 0) {
      realClock = true;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--dev-server") == 0) {
      devServer = true;
    } else if (std::strcmp(argv[i], "--account") == 0 && i + 1 < argc && *argv[i + 1] != '\0') {
      account = argv[++i];
    } else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) {
      const auto chosen = named(kLanguages, argv[++i]);
      if (!chosen) return usage(argv[0]);
      language = *chosen;
    } else if (std::strcmp(argv[i], "--device") == 0 && i + 1 < argc) {
      const auto chosen = named(kDevices, argv[++i]);
      if (!chosen) return usage(argv[0]);
      device = *chosen;
    } else if (std::strcmp(argv[i], "--until-first-screen") == 0) {
      untilFirstScreen = true;
    } else if (std::strcmp(argv[i], "--play") == 0) {
      play = true;
    } else if (std::strcmp(argv[i], "--tutorial") == 0) {
      tutorial = true;
    } else if (std::strcmp(argv[i], "--tour") == 0) {
      tour = true;
    } else {
      return usage(argv[0]);
    }
  }

  // A line at a time, so that the screen log and the development server's log interleave as
  // they happen when both go to one file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  options.realHttp = devServer;
  options.seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  options.screenLog = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
  options.dataDir = CLIENT_DATA_DIR;
  options.storeFile = storeFile();
  options.playerFromServer = true;
  HeadlessHost host(options);
  if (!devServer) {
    // The development build's server files come from data/server, as from a local web server.
    host.http().serveFolder(CLIENT_WINDOWS_ENDPOINT, std::string(CLIENT_DATA_DIR) + "/server");
  } else if (const char* url = std::getenv("DEV_SERVER_URL"); url != nullptr && *url != '\0') {
    host.http().forward(CLIENT_WINDOWS_ENDPOINT, url);
  }
  if (int(untilFirstScreen) + int(play) + int(tutorial) + int(tour) > 1) return usage(argv[0]);
  if (account) host.store().setStringForKey("lastUserName", *account);
  host.game().language = language;
  host.platform().deviceMarkType = device;
  StandInPlayer player(host, account.has_value());
  PlayRoad road(host, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  if (play || tour) road.prepareHost();
  TutorialRoad newcomer(host, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  if (tutorial) newcomer.prepareHost();
  ScreenTour screens(host, [](const std::string& line) { std::printf("%s\n", line.c_str()); });

  std::printf("client starting (language %s, device %s)\n", nameOf(kLanguages, language), nameOf(kDevices, device));
  runStartFile();

  constexpr float kFrame = 1.0f / 60;
  const auto start = std::chrono::steady_clock::now();
  bool touring = false;  // from the first screen on
  // On the virtual clock a frame waits for an awaited answer of a real server, up to a quarter
  // of a second (a busy machine can take longer than a frame to answer), so the client's
  // time-outs never fire because the clock ran ahead of the network.
  constexpr auto kNetworkWait = std::chrono::milliseconds(250);
  for (int frame = 0; frame * kFrame < seconds && !host.application().ended; ++frame) {
    if (!realClock) host.waitForNetwork(kNetworkWait);
    host.frame(kFrame);
    player.afterFrame();
    if (play) {
      road.afterFrame();
      if (!road.failure().empty()) return 1;
      if (road.finished()) {
        std::printf("play: the road is done (%d cards played, %d by a tap on the card and one on the map)\n"
                    "client stopped after %.1f s\n",
                    road.handPlays(), road.tappedPlays(), host.now());
        return 0;
      }
    }
    if (tutorial) {
      newcomer.afterFrame();
      if (!newcomer.failure().empty()) return 1;
      if (newcomer.finished()) {
        std::printf("tutorial: the road is done\nclient stopped after %.1f s\n", host.now());
        return 0;
      }
    }
    touring = touring || (tour && !chosenFirstScreen().empty());
    if (touring) {
      screens.afterFrame();
      if (screens.finished()) {
        for (const std::string& line : screens.table()) std::printf("%s\n", line.c_str());
        for (const std::string& line : screens.actionTable()) std::printf("%s\n", line.c_str());
        std::printf("tour: %s\nclient stopped after %.1f s\n", screens.failed() ? "failed" : "every screen shown",
                    host.now());
        return screens.failed() ? 1 : 0;
      }
    }
    if (const std::string screen = chosenFirstScreen(); untilFirstScreen && !screen.empty()) {
      std::printf("first screen: %s\nclient stopped after %.1f s\n", screen.c_str(), host.now());
      return 0;
    }
    if (realClock) {
      std::this_thread::sleep_until(start + std::chrono::duration<double>((frame + 1) * kFrame));
    } else if (touring && screens.awaitsServerTime()) {
      std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
    }
  }
  std::printf("client stopped after %.1f s\n", host.now());
  if (untilFirstScreen) {
    std::fprintf(stderr, "no first screen within %.1f s\n", seconds);
    return 1;
  }
  if (tour) {
    for (const std::string& line : screens.table()) std::printf("%s\n", line.c_str());
    for (const std::string& line : screens.actionTable()) std::printf("%s\n", line.c_str());
    std::fprintf(stderr, "the tour did not end within %.1f s\n", seconds);
    return 1;
  }
  if (play || tutorial) {
    const std::string last(play ? road.lastStep() : newcomer.lastStep());
    std::fprintf(stderr, "the road did not end within %.1f s; last step: %s\n", seconds,
                 last.empty() ? "none" : last.c_str());
    return 1;
  }
  return 0;
}
