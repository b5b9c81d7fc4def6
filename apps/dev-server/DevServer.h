#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "apps/dev-server/CannedData.h"
#include "apps/dev-server/Frames.h"
#include "apps/dev-server/GameServer.h"
#include "apps/dev-server/ListServer.h"
#include "apps/dev-server/PayOrders.h"
#include "host/headless/HeadlessStaticData.h"

// The development server: on 127.0.0.1 it serves the files of data/server over HTTP and plays
// the list server's and the game server's part of the login road on two TCP ports, from the
// canned data of data/dev-server and the static tables of data/static; it also creates pay orders (PayOrders). It is a test peer, not
// a game server: it answers what the login road asks and logs anything else.
//
// One thread: poll() waits at most the given time for the sockets and answers what arrived.
// Connections, buffered input and output are bounded; a connection over a bound is closed. Each
// port keeps its own number of connections: when one is full, its connection idle the longest
// makes room for the new one. A connection silent for the idle time-out is closed, and so is an
// HTTP connection whose request head has not come whole within the header time-out. Every log
// line is written with its control characters escaped: clients' text cannot forge a line.
class DevServer {
 public:
  static constexpr const char* kAddress = "127.0.0.1";

  struct Options {
    std::string dataDir;  // holds server/ (served over HTTP) and dev-server/ (canned data)
    int httpPort = 8080;  // 0 for any free port, for each of the three
    int listPort = 9100;
    int gamePort = 9001;
    std::vector<int> enterGameErrors;  // answered to the first enter-game requests, in order
    bool cutPlayReplies = false;  // each reply of the road past the first screen goes first cut
    DevLog log;
    DevClock clock = wallClockSeconds;  // the game's clock
    size_t connectionsPerPort = 32;
    std::chrono::milliseconds idleTimeout{60'000};
    std::chrono::milliseconds headerTimeout{5'000};
  };

  // Reads the canned data and binds the ports; nothing, with `error` set, when either fails.
  static std::unique_ptr<DevServer> start(Options options, std::string& error);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  void poll(std::chrono::milliseconds wait);
  // Closes every connection to the game port, as a game server that goes away does.
  void dropGameConnections();
  // Queues `bytes` to every connection of the game port as they stand, whole frames or not: a
  // test's way to play a server that sends what it should not.
  void sendToGameConnections(const std::vector<uint8_t>& bytes);

  int httpPort() const { return httpPort_; }
  int listPort() const { return listPort_; }
  int gamePort() const { return gamePort_; }
  std::string httpUrl() const { return "http://" + std::string(kAddress) + ":" + std::to_string(httpPort_) + "/"; }
  // The requests in the order they were taken, the last thousand at least: "http: GET /path",
  // "list: <table>", "game: <table>".
  const std::vector<std::string>& received() const { return received_; }

 private:
  enum class Peer { Http, List, Game };
  using Clock = std::chrono::steady_clock;
  struct Connection {
    int fd = -1;
    Peer peer = Peer::Http;
    std::vector<uint8_t> in, out;
    bool answered = false;  // HTTP: the answer is queued, the connection closes once it is sent
    Clock::time_point opened, lastInput;
  };
  struct Listener {
    int fd = -1;
    Peer peer = Peer::Http;
  };

  static const char* nameOf(Peer peer);
  explicit DevServer(Options options);
  bool listen(Peer peer, int& port, std::string& error);
  void accept(const Listener& listener);
  bool makeRoom(Peer peer);
  void closeExpired();
  // Sends what the game server has come to owe in its own time to the game port's connections.
  void sendDue();
  void serve(Connection& c);
  bool receive(Connection& c);
  void takeHttpRequest(Connection& c);
  void takeFrames(Connection& c);
  bool flush(Connection& c);
  void close(Connection& c, const std::string& why);
  void log(const std::string& line) const;
  void record(std::string request);

  Options options_;
  CannedData data_;
  std::mt19937 random_;
  HeadlessStaticData statics_{random_};  // data/static, which the game server's answers follow
  std::unique_ptr<ListServer> listServer_;
  std::unique_ptr<GameServer> gameServer_;
  PayOrders payOrders_;
  int httpPort_ = 0, listPort_ = 0, gamePort_ = 0;
  std::vector<Listener> listeners_;
  std::vector<Connection> connections_;
  std::vector<std::string> received_;
};
