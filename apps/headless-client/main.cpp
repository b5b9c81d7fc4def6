// The client on the headless host: runs the start file, then frames on the virtual clock (or,
// with --real-clock, on the wall clock), printing what a player would see.
//
//   headless-client [--real-clock] [--seconds N]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "host/headless/HeadlessHost.h"
#include "src/main.h"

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

}  // namespace

int main(int argc, char** argv) {
  bool realClock = false;
  double seconds = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--real-clock") == 0) {
      realClock = true;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--real-clock] [--seconds N]\n", argv[0]);
      return 2;
    }
  }

  HeadlessHost::Options options;
  options.transport = HeadlessNetWorker::Transport::Tcp;
  options.seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  options.screenLog = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
  options.dataDir = CLIENT_DATA_DIR;
  options.storeFile = storeFile();
  HeadlessHost host(options);
  // The development build's server files come from data/server, as from a local web server.
  host.http().serveFolder("http://127.0.0.1:8080/", std::string(CLIENT_DATA_DIR) + "/server");

  std::printf("client starting\n");
  runStartFile();

  constexpr float kFrame = 1.0f / 60;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame * kFrame < seconds && !host.application().ended; ++frame) {
    host.frame(kFrame);
    if (realClock) std::this_thread::sleep_until(start + std::chrono::duration<double>((frame + 1) * kFrame));
  }
  std::printf("client stopped after %.1f s\n", host.now());
  return 0;
}
