/*
 * Runs three listening sockets and their connections from one thread, each call of poll doing one
 * round: queue what the game server owes, wait, read, answer, send and drop what has expired.
 * Bytes gather in a connection's in buffer, become replies on the HTTP, list or game side, and
 * leave through its out buffer as fast as the socket takes them. During a round a closed
 * connection is only marked with fd -1; its entry goes at the end, so indexes into connections_
 * hold throughout. A server comes only from start, because poll needs the game server that start
 * creates last.
 */
#include "apps/dev-server/DevServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "apps/dev-server/HttpExchange.h"
#include "host/headless/StaticTableText.h"
#include "host/headless/FrameSplitter.h"
#include "src/LogText.h"
#include "apps/dev-server/ServedFiles.h"

namespace {

// The bound in bytes on a request head: 8192 bytes without an end still wait for more, 8193 are
// answered with 431.
constexpr size_t kMaxHttpHead = 8 * 1024;
constexpr size_t kMaxInput = 256 * 1024;  // several whole frames
constexpr size_t kMaxOutput = 8 * 1024 * 1024;
constexpr size_t kKeptRequests = 1000;

}  // namespace

const char* DevServer::nameOf(Peer peer) {
  switch (peer) {
    case Peer::Http: return "http";
    case Peer::List: return "list";
    case Peer::Game: return "game";
  }
  return "";
}

std::unique_ptr<DevServer> DevServer::start(Options options, std::string& error) {
  // The constructor is private, so std::make_unique cannot call it. On a failure below, the
  // pointer destroys the server, which closes the listeners already bound.
  std::unique_ptr<DevServer> server(new DevServer(std::move(options)));
  if (!loadCannedData(server->options_.dataDir + "/dev-server", server->data_, error)) return nullptr;
  const std::vector<std::string> refused =
      loadStaticTableFolder(server->statics_, server->options_.dataDir + "/static");
  if (!refused.empty()) {
    error = refused.front();
    return nullptr;
  }
  // Reads from statics_, so the static folder has to be loaded before this.
  if (!readServerTables(server->statics_, server->data_.tables, error) ||
      !loadRevivePrices(server->options_.dataDir + "/res/game_data/revive_price.csv", server->data_.tables, error)) {
    return nullptr;
  }
  if (!server->listen(Peer::Http, server->httpPort_, error) || !server->listen(Peer::List, server->listPort_, error) ||
      !server->listen(Peer::Game, server->gamePort_, error)) {
    return nullptr;
  }
  // Made after the ports are bound, since with port 0 the number in httpUrl is known only then.
  // Both servers get the log that the constructor has already wrapped.
  server->listServer_ = std::make_unique<ListServer>(server->data_, server->httpUrl(), server->options_.log);
  server->gameServer_ =
      std::make_unique<GameServer>(server->data_, server->options_.enterGameErrors, server->options_.cutPlayReplies,
                                   server->statics_, server->options_.log, server->options_.clock);
  return server;
}

DevServer::DevServer(Options options)
    : options_(std::move(options)),
      httpPort_(options_.httpPort),
      listPort_(options_.listPort),
      gamePort_(options_.gamePort) {
  // The list and game servers log through this too; without a sink of the caller's, lines go.
  options_.log = [sink = std::move(options_.log)](const std::string& line) {
    // The caller's sink was moved into this function before options_.log was replaced, so the call
    // does not come back to itself. Escaping here also covers the lines of the list and game
    // servers.
    if (sink) sink(escapedForLog(line));
  };
}

DevServer::~DevServer() {
  for (Connection& c : connections_) {
    if (c.fd >= 0) ::close(c.fd);
  }
  for (Listener& l : listeners_) ::close(l.fd);
}

// The port is both input and result: 0 lets the system choose, and the number really bound is
// written back.
bool DevServer::listen(Peer peer, int& port, std::string& error) {
  if (port < 0 || port > 65535) {
    error = std::string(nameOf(peer)) + ": " + std::to_string(port) + " is not a port";
    return false;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("no socket: ") + std::strerror(errno);
    return false;
  }
  int one = 1;
  // Lets a restarted server bind while old connections of the port are still in TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, kAddress, &address.sin_addr);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 16) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // The text is built before the socket is closed, because closing may change errno.
    error = std::string(nameOf(peer)) + ": cannot listen on " + kAddress + ":" +
            std::to_string(port) + " (" + std::strerror(errno) + ")";
    ::close(fd);
    return false;
  }
  port = ntohs(address.sin_port);
  listeners_.push_back({fd, peer});
  return true;
}

void DevServer::poll(std::chrono::milliseconds wait) {
  // Queued before the descriptors are gathered, so that POLLOUT is asked for these bytes too. What
  // falls due during the wait is left to sendDue.
  for (const auto& frame : gameServer_->due()) sendToGameConnections(frame);
  // Connections come first, in their order, then the listeners; the loops below index by this.
  // With 3 connections the second listener is fds[4].
  std::vector<pollfd> fds;
  for (const Connection& c : connections_) {
    // POLLOUT is asked for only while output waits: a socket with room to send would otherwise end
    // every wait at once.
    fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
  }
  for (const Listener& l : listeners_) fds.push_back({l.fd, POLLIN, 0});
  // A failed wait, such as one interrupted by a signal, counts as nothing ready, and the next call
  // tries again.
  const bool ready = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count())) > 0;
  sendDue();
  if (!ready) {
    closeExpired();
    return;
  }
  // The connections in the order they came, then the new ones: a request is taken before one
  // that a later connection brought.
  const size_t existing = connections_.size();
  // A connection that sendDue has just closed still has its place here; serve finds its fd at -1
  // and leaves it.
  for (size_t i = 0; i < existing; ++i) {
    if (fds[i].revents != 0) serve(connections_[i]);
  }
  for (size_t i = 0; i < listeners_.size(); ++i) {
    if (fds[existing + i].revents & POLLIN) accept(listeners_[i]);
  }
  closeExpired();
}

void DevServer::closeExpired() {
  const auto now = Clock::now();
  for (Connection& c : connections_) {
    if (c.fd < 0) continue;
    // Counted from the opening, not from the last input, so a head that trickles in gains no time:
    // with the defaults, one byte a second still ends after 5 s, although the idle limit of 60 s
    // is never reached.
    if (c.peer == Peer::Http && !c.answered && now - c.opened > options_.headerTimeout) {
      close(c, "sent no whole request head in time");
    } else if (now - c.lastInput > options_.idleTimeout) {
      close(c, "idle too long");
    }
  }
  std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
}

// False when the port is full of connections that all came in this same instant.
bool DevServer::makeRoom(Peer peer) {
  Connection* idlest = nullptr;
  size_t open = 0;
  for (Connection& c : connections_) {
    if (c.fd < 0 || c.peer != peer) continue;
    ++open;
    // lastInput starts at the time of accepting, so a connection that never sent anything is
    // measured from there. On a tie the earlier entry is kept.
    if (idlest == nullptr || c.lastInput < idlest->lastInput) idlest = &c;
  }
  if (open < options_.connectionsPerPort) return true;
  if (idlest == nullptr) return false;
  close(*idlest, "idle the longest, closed for a new one");
  return true;
}

void DevServer::accept(const Listener& listener) {
  // Takes waiting connections until accept4 fails, normally because the queue is empty.
  for (;;) {
    const int fd = ::accept4(listener.fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (!makeRoom(listener.peer)) {
      log(std::string(nameOf(listener.peer)) + ": too many connections, one refused");
      ::close(fd);
      continue;
    }
    int one = 1;
    // Turns off Nagle's algorithm, so a small reply does not wait for an earlier one to be
    // acknowledged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const auto now = Clock::now();
    connections_.push_back({.fd = fd, .peer = listener.peer, .opened = now, .lastInput = now});
    // The request may have arrived together with the connection, so it is tried now rather than a
    // round later.
    serve(connections_.back());
  }
}

void DevServer::serve(Connection& c) {
  // The result is used only at the end: a client may send a request and close its side at once,
  // and what it sent is still answered. The fd checks below catch a close made by one of the
  // steps.
  const bool open = receive(c);
  if (c.fd < 0) return;
  if (c.peer == Peer::Http) {
    takeHttpRequest(c);
  } else {
    takeFrames(c);
  }
  if (c.fd < 0 || !flush(c)) return;
  // What is left to send goes out before a connection that the client closed is dropped.
  if ((!open || c.answered) && c.out.empty()) close(c, open ? "" : "closed by the client");
}

// False when the client closed its side.
bool DevServer::receive(Connection& c) {
  uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      c.lastInput = Clock::now();
      // The bytes are still read off the socket, since unread input would keep waking the poll
      // until the answer is out.
      if (c.answered) continue;  // nothing more is taken on an answered HTTP connection
      c.in.insert(c.in.end(), chunk, chunk + n);
      if (c.in.size() > kMaxInput) {
        close(c, "more input than a request holds");
        return false;
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // An empty socket means still open; an orderly end (0) or another error ends the connection.
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

void DevServer::takeHttpRequest(Connection& c) {
  if (c.answered) return;
  const std::string received(c.in.begin(), c.in.end());
  const auto headLength = httpHeadLength(received);
  HttpAnswer answer;
  // The bytes stay in c.in, and the head is looked for again from its start when more arrive.
  if (!headLength && received.size() <= kMaxHttpHead) return;  // more to come
  if (!headLength || *headLength > kMaxHttpHead) {
    answer = {431, "request head too large\n"};
    record("http: (a request head too large)");
  } else if (const auto head = parseHttpHead(received.substr(0, *headLength)); !head) {
    answer = {400, "bad request\n"};
    record("http: (a malformed request)");
  } else {
    // Pay orders are tried first; only a request they do not answer is looked up among the files.
    const std::optional<HttpAnswer> payOrder = payOrders_.answer(*head);
    answer = payOrder ? *payOrder : answerFileRequest(*head, options_.dataDir + "/server", {kAddress, listPort_, gamePort_});
    record("http: " + head->method + " " + head->target);
    log("http: " + head->method + " " + head->target + " " + std::to_string(answer.status));
  }
  const std::string bytes = formatHttpAnswer(answer);
  c.out.assign(bytes.begin(), bytes.end());
  c.in.clear();
  // Set for error answers too: a connection carries one request, and serve closes it once the
  // answer is sent.
  c.answered = true;
}

void DevServer::takeFrames(Connection& c) {
  const FrameCut cut = cutFrames(c.in, [&](std::span<const uint8_t> bytes) {
    const std::vector<uint8_t> frame(bytes.begin(), bytes.end());
    std::string name;
    const auto replies =
        c.peer == Peer::List ? listServer_->answer(frame, name) : gameServer_->answer(frame, name);
    const std::string request = std::string(nameOf(c.peer)) + ": " + name;
    record(request);
    log(request);
    for (const auto& reply : replies) c.out.insert(c.out.end(), reply.begin(), reply.end());
    // The size includes what earlier rounds left unsent, as flushing comes only after all frames
    // are taken.
    return c.out.size() <= kMaxOutput;
  });
  if (cut.broken) {
    close(c, "a frame shorter than its header");
  } else if (c.out.size() > kMaxOutput) {
    close(c, "the client does not read its answers");
  } else {
    // Drops only the bytes the cut used; the beginning of an unfinished frame waits for its rest.
    c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(cut.used));
  }
}

// False when the connection failed and was closed.
bool DevServer::flush(Connection& c) {
  size_t sent = 0;
  while (sent < c.out.size()) {
    // Without MSG_NOSIGNAL, sending to a client that has gone would raise SIGPIPE, which ends the
    // process by default.
    const ssize_t n = ::send(c.fd, c.out.data() + sent, c.out.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The socket is full; the rest stays in c.out, and the next poll asks for POLLOUT because of
      // it.
      break;
    } else {
      close(c, "sending failed");
      return false;
    }
  }
  c.out.erase(c.out.begin(), c.out.begin() + static_cast<std::ptrdiff_t>(sent));
  return true;
}

void DevServer::dropGameConnections() {
  for (Connection& c : connections_) {
    if (c.fd >= 0 && c.peer == Peer::Game) close(c, "dropped");
  }
  std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
}

void DevServer::sendDue() {
  for (const auto& reply : gameServer_->due()) {
    for (Connection& c : connections_) {
      if (c.fd < 0 || c.peer != Peer::Game) continue;
      c.out.insert(c.out.end(), reply.begin(), reply.end());
      // May close the connection; the fd check above then skips it for the next reply.
      flush(c);
    }
  }
}

// Only queues: the bytes leave in a later poll, once the socket reports room.
void DevServer::sendToGameConnections(const std::vector<uint8_t>& bytes) {
  for (Connection& c : connections_) {
    if (c.fd >= 0 && c.peer == Peer::Game) c.out.insert(c.out.end(), bytes.begin(), bytes.end());
  }
}

// Leaves the entry in place, because callers walk connections_ or hold a reference into it. An
// empty reason is not logged, nor is the close of an HTTP connection.
void DevServer::close(Connection& c, const std::string& why) {
  if (!why.empty() && c.peer != Peer::Http) log(std::string(nameOf(c.peer)) + ": connection " + why);
  ::close(c.fd);
  c.fd = -1;
}

void DevServer::log(const std::string& line) const {
  if (options_.log) options_.log(line);
}

void DevServer::record(std::string request) {
  // Trims a thousand at a time, so the costly shift is rare: with 2000 entries the oldest 1000 go,
  // and the new one makes 1001.
  if (received_.size() >= 2 * kKeptRequests) {
    received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(kKeptRequests));
  }
  received_.push_back(std::move(request));
}
