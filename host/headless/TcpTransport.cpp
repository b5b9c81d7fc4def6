#include "host/headless/TcpTransport.h"

#include "host/headless/FrameSplitter.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

bool TcpTransport::connect(const std::string& ip, int port) {
  close();
  if (port <= 0 || port > 65535) return false;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(ip.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) return false;
  for (addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      rc = ::poll(&p, 1, static_cast<int>(limits_.connectTimeout.count())) == 1 ? 0 : -1;
      int error = 0;
      socklen_t len = sizeof error;
      if (rc == 0 && (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)) rc = -1;
    }
    if (rc == 0) {
      int one = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      fd_ = fd;
    } else {
      ::close(fd);
    }
  }
  freeaddrinfo(found);
  if (fd_ < 0) return false;
  frame_.reserve(kLargestFrame);  // a frame handed over never makes it grow
  startWatching();
  return true;
}

void TcpTransport::close() {
  stopWatching();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  readNow_ = false;
  ++generation_;
  owedReplies_ = 0;
  buffered_ = 0;
}

bool TcpTransport::send(const std::vector<uint8_t>& frame) {
  if (fd_ < 0) return false;
  ++owedReplies_;
  size_t sent = 0;
  while (sent < frame.size()) {
    ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, static_cast<int>(limits_.connectTimeout.count())) != 1) return false;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

bool TcpTransport::poll(const FrameSink& sink) {
  if (fd_ < 0) return true;
  // Nothing came since the socket was last read dry, as far as the watcher or a wait saw.
  if (!readNow_ && !readable_.load(std::memory_order_acquire)) return true;
  readNow_ = false;
  const unsigned generation = generation_;
  // Frames are cut out after every read, so the buffer holds one read and a frame's part.
  constexpr size_t kRead = 64 * 1024;
  for (size_t budget = limits_.readPerPoll; budget > 0;) {
    const size_t want = std::min(budget, kRead);
    // Grown once to its working size, never shrunk: reads land behind the bytes kept.
    if (buffer_.size() < buffered_ + want) buffer_.resize(buffered_ + want);
    const ssize_t n = ::recv(fd_, buffer_.data() + buffered_, want, 0);
    if (n > 0) {
      buffered_ += static_cast<size_t>(n);
      budget -= static_cast<size_t>(n);
      if (!deliverWhole(sink, generation)) return generation_ != generation || lose();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      rearmWatcher();
      return true;
    }
    return lose();  // closed by the peer, or failed
  }
  // The budget is spent and the socket still holds data: a peer far ahead of the client.
  int unread = 0;
  if (::ioctl(fd_, FIONREAD, &unread) == 0 && static_cast<size_t>(unread) > limits_.unreadLimit) return lose();
  return true;
}

// Hands over every whole frame buffered; false when the sink closed the transport or the stream
// is broken.
bool TcpTransport::deliverWhole(const FrameSink& sink, unsigned generation) {
  const FrameCut cut = cutFrames(std::span<const uint8_t>(buffer_.data(), buffered_), [&](std::span<const uint8_t> frame) {
    if (owedReplies_ > 0) --owedReplies_;
    frame_.assign(frame.begin(), frame.end());
    sink(frame_);
    return generation_ == generation;
  });
  if (generation_ != generation) return false;  // closed: nothing buffered is kept
  // What is left is a frame's beginning: moved to the front for the next read.
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(cut.used),
            buffer_.begin() + static_cast<std::ptrdiff_t>(buffered_), buffer_.begin());
  buffered_ -= cut.used;
  return !cut.broken;
}

void TcpTransport::waitForReply(std::chrono::milliseconds upTo) {
  if (!awaitingReply()) return;
  pollfd p{fd_, POLLIN, 0};
  const int ready = ::poll(&p, 1, static_cast<int>(upTo.count()));
  if (ready == 0) owedReplies_ = 0;
  // What the wait saw is read by the next poll, whether or not the watcher has seen it yet.
  if (ready > 0) readNow_ = true;
}

void TcpTransport::startWatching() {
  wake_ = ::eventfd(0, EFD_CLOEXEC);
  if (wake_ < 0) {
    readable_ = true;  // no watcher: every poll reads the socket
    return;
  }
  readable_ = false;
  stopping_ = false;
  watcher_ = std::thread([this] { watch(); });
}

void TcpTransport::stopWatching() {
  if (watcher_.joinable()) {
    stopping_ = true;
    wakeWatcher();
    watcher_.join();
  }
  if (wake_ >= 0) ::close(wake_);
  wake_ = -1;
  readable_ = false;
}

void TcpTransport::rearmWatcher() {
  if (wake_ < 0 || !readable_.exchange(false, std::memory_order_acq_rel)) return;
  wakeWatcher();
}

void TcpTransport::wakeWatcher() {
  const uint64_t one = 1;
  while (::write(wake_, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

void TcpTransport::watch() {
  uint64_t count = 0;
  while (!stopping_.load()) {
    pollfd waits[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
    // Bytes, a hang-up or an error on the socket all want a read.
    if (::poll(waits, 2, -1) < 0 || waits[1].revents != 0) {
      if (waits[1].revents != 0) (void)::read(wake_, &count, sizeof count);
      continue;
    }
    readable_.store(true, std::memory_order_release);
    pollfd rearmed{wake_, POLLIN, 0};
    while (::poll(&rearmed, 1, -1) < 0 && errno == EINTR) {
    }
    (void)::read(wake_, &count, sizeof count);
  }
}

bool TcpTransport::lose() {
  close();
  return false;
}
