// One idle frame of the client, and the heap allocations such a frame makes, on two screens:
// the first screen it shows after start when it is served the program's own server files and
// no game server answers, and the home screen after login with the player's data, against the
// development server in this process over real sockets, as `make run` plays it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "apps/dev-server/DevServer.h"
#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"
#include "src/BuildSettings.h"
#include "src/Runtime/ModuleTable.h"
#include "src/Runtime/ProcessValues.h"
#include "src/UI/Guide/FirstScreen.h"
#include "src/UI/MainMenu.h"
#include "src/UI/MainPanel.h"
#include "src/main.h"
#include "support/AllocationCount.h"
#include "ProjectFolders.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Each run starts the client afresh, as a new process would.
void freshClient() {
  ModuleTable::instance().clear();
  globals().clear();
  resetProcessValues();
}

int shownPanels(HeadlessHost& host) {
  int shown = 0;
  for (const auto& panel : host.panels().all()) shown += panel->isVisible() ? 1 : 0;
  return shown;
}

void BM_IdleFrame(benchmark::State& state) {
  state.SetLabel("first screen, no game server");
  freshClient();
  HeadlessHost::Options options;
  options.dataDir = CLIENT_DATA_DIR;
  HeadlessHost host(options);
  host.http().serveFolder(CLIENT_WINDOWS_ENDPOINT, std::string(CLIENT_DATA_DIR) + "/server");
  runStartFile();
  for (int i = 0; i < 600; ++i) host.frame(kFrame);  // past the start-up, onto the idle screen
  const long before = allocationCount();
  for (auto _ : state) host.frame(kFrame);
  const long made = allocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["shown panels"] = shownPanels(host);
  freshClient();
}
BENCHMARK(BM_IdleFrame);

// The client logged in to the development server as the program does it (`make run`), on the
// home screen with the city and its top bar.
class HomeScreen {
 public:
  // Virtual seconds given to the road and to the home screen's own asks before measuring.
  static constexpr int kRoadFrames = 60 * 60;
  static constexpr int kSettleFrames = 10 * 60;

  HomeScreen() {
    freshClient();
    DevServer::Options serverOptions;
    serverOptions.dataDir = CLIENT_DATA_DIR;
    serverOptions.httpPort = serverOptions.listPort = serverOptions.gamePort = 0;
    serverOptions.log = [](const std::string&) {};
    std::string error;
    server_ = DevServer::start(std::move(serverOptions), error);
    if (!server_) {
      error_ = "no development server: " + error;
      return;
    }
    HeadlessHost::Options options;
    options.transport = HeadlessNetWorker::Transport::Tcp;
    options.realHttp = true;
    options.dataDir = CLIENT_DATA_DIR;
    options.playerFromServer = true;
    host_ = std::make_unique<HeadlessHost>(options);
    host_->http().forward(CLIENT_WINDOWS_ENDPOINT, server_->httpUrl());
    host_->store().setStringForKey("lastUserName", "dev");
    runStartFile();
    if (!serveUntil([this] { return serverOffered(); })) {
      error_ = "the login screen offered no server";
      return;
    }
    if (auto refusal = host_->tap("LoginPanel", "startButton")) {
      error_ = "start refused: " + *refusal;
      return;
    }
    if (!serveUntil([] { return !chosenFirstScreen().empty(); })) {
      error_ = "no first screen after login";
      return;
    }
    if (chosenFirstScreen() != "the home screen") {
      error_ = "the first screen is " + chosenFirstScreen() + ", not the home screen";
      return;
    }
    for (int i = 0; i < kSettleFrames; ++i) serveFrame();
    if (!MainMenu_getModule().isShown() || !MainPanel_getModule().isVisible()) error_ = "the home screen went away";
  }
  ~HomeScreen() {
    host_.reset();
    freshClient();
  }

  const std::string& error() const { return error_; }
  HeadlessHost& host() { return *host_; }
  // Lets the server answer what the client asked, without waiting.
  void serve() { server_->poll(std::chrono::milliseconds(0)); }

 private:
  void serveFrame() {
    host_->waitForNetwork(std::chrono::milliseconds(250));
    server_->poll(std::chrono::milliseconds(1));
    host_->frame(kFrame);
  }
  template <class Done>
  bool serveUntil(Done done) {
    for (int i = 0; i < kRoadFrames; ++i) {
      serveFrame();
      if (done()) return true;
    }
    return false;
  }
  bool serverOffered() {
    auto login = host_->panels().find("LoginPanel");
    return login && login->isVisible() && login->widget("currentBGSprite")->isVisible() &&
           login->widget("startButton")->isVisible();
  }

  std::unique_ptr<DevServer> server_;
  std::unique_ptr<HeadlessHost> host_;
  std::string error_;
};

void BM_HomeScreenIdleFrame(benchmark::State& state) {
  state.SetLabel("home screen after login, the development server's player");
  HomeScreen home;
  if (!home.error().empty()) {
    state.SkipWithError(home.error().c_str());
    return;
  }
  // The server answers the client's periodic asks between stretches of frames, untimed and
  // uncounted.
  constexpr int kServeEvery = 600;
  long made = 0;
  int sinceServe = 0;
  long before = allocationCount();
  for (auto _ : state) {
    home.host().frame(kFrame);
    if (++sinceServe == kServeEvery) {
      state.PauseTiming();
      made += allocationCount() - before;
      home.serve();
      sinceServe = 0;
      before = allocationCount();
      state.ResumeTiming();
    }
  }
  made += allocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["shown panels"] = shownPanels(home.host());
  if (!MainMenu_getModule().isShown() || !MainPanel_getModule().isVisible())
    state.SkipWithError("the home screen went away while measuring");
}
BENCHMARK(BM_HomeScreenIdleFrame);

}  // namespace

BENCHMARK_MAIN();
