// The development server as a program: a peer of the login road on 127.0.0.1.
//
//   dev-server [--data DIR] [--http-port N] [--list-port N] [--game-port N]
//              [--enter-game-errors E,E,...] [--time-limit SECONDS] [-- COMMAND ARGS...]
//
// Without a command it serves until it gets SIGINT or SIGTERM. With one, it serves while the
// command runs, which finds the server at $DEV_SERVER_URL, and exits with the command's status
// (stopping the command first on SIGINT or SIGTERM).
// Port 0 is any free port. When the time limit ends the run, the command is stopped and the
// exit status is 124.

#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/dev-server/ChildProcess.h"
#include "apps/dev-server/DevServer.h"
#include "ProjectFolders.h"

namespace {

volatile sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

template <class T>
std::optional<T> numberOf(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> errorCodesOf(std::string_view text) {
  std::vector<int> codes;
  while (!text.empty()) {
    const size_t comma = std::min(text.find(','), text.size());
    const auto code = numberOf<int>(text.substr(0, comma));
    if (!code || *code < 0 || *code > 255) return std::nullopt;
    codes.push_back(*code);
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return codes;
}

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--data DIR] [--http-port N] [--list-port N] [--game-port N]\n"
               "          [--enter-game-errors E,E,...] [--time-limit SECONDS] [-- COMMAND ARGS...]\n",
               program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  DevServer::Options options;
  options.dataDir = CLIENT_DATA_DIR;
  options.log = [](const std::string& line) { std::fprintf(stderr, "dev-server: %s\n", line.c_str()); };
  std::optional<double> timeLimit;
  std::vector<std::string> command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--") {
      command.assign(argv + i + 1, argv + argc);
      if (command.empty()) return usage(argv[0]);
      break;
    }
    if (i + 1 >= argc) return usage(argv[0]);
    const std::string_view value = argv[++i];
    std::optional<int> port = numberOf<int>(value);
    if (option == "--data") {
      options.dataDir = value;
    } else if (option == "--http-port" && port) {
      options.httpPort = *port;
    } else if (option == "--list-port" && port) {
      options.listPort = *port;
    } else if (option == "--game-port" && port) {
      options.gamePort = *port;
    } else if (auto codes = errorCodesOf(value); option == "--enter-game-errors" && codes) {
      options.enterGameErrors = *codes;
    } else if (auto seconds = numberOf<double>(value); option == "--time-limit" && seconds && *seconds > 0) {
      timeLimit = *seconds;
    } else {
      return usage(argv[0]);
    }
  }

  struct sigaction stop {};
  stop.sa_handler = requestStop;  // no SA_RESTART: the wait for the sockets ends at once
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);

  std::string error;
  const auto server = DevServer::start(options, error);
  if (!server) {
    std::fprintf(stderr, "dev-server: %s\n", error.c_str());
    return 2;
  }
  options.log("files at " + server->httpUrl() + ", list server at " + DevServer::kAddress + ":" +
              std::to_string(server->listPort()) + ", game server at " + DevServer::kAddress + ":" +
              std::to_string(server->gamePort()));

  std::unique_ptr<ChildProcess> child;
  if (!command.empty()) child = std::make_unique<ChildProcess>(command, server->httpUrl());
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(timeLimit.value_or(0)));
  while (!stopRequested) {
    if (child && !child->running()) return child->status();
    if (timeLimit && std::chrono::steady_clock::now() >= deadline) {
      char text[64];
      std::snprintf(text, sizeof text, "the time limit of %g s is over", *timeLimit);
      options.log(text);
      if (child) child->stop();
      return 124;
    }
    server->poll(std::chrono::milliseconds(50));
  }
  if (!child) return 0;
  child->stop();
  return child->status();
}
