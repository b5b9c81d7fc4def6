#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A client socket to the game or list server: synchronous connect with a bounded time-out,
// non-blocking receive polled once a frame, frames cut out of the byte stream by their length.
// A watcher thread waits on the socket and only raises a flag when it has bytes to read, so a
// frame in which nothing came and no answer is owed reads the flag instead of asking the system;
// every read and every hand-over stays on the polling thread. Bytes that `waitForReply` saw are
// read by the next poll, so an answer waited for is handed over by the frame after the wait.
// What one poll takes is bounded, so a peer that sends faster than the client reads can neither
// hold up a frame nor grow the client's memory: the rest waits in the socket, and a peer whose
// unread bytes pass their bound is dropped.
class TcpTransport {
 public:
  struct Limits {
    std::chrono::milliseconds connectTimeout{3000};
    size_t readPerPoll = 256 * 1024;    // bytes taken from the socket by one poll
    size_t unreadLimit = 4 * 1024 * 1024;  // bytes left waiting after a poll before the peer is dropped
  };
  // Receives each whole frame (length, id, fields) as it is cut out, in a buffer the transport
  // uses again for the next frame: the sink may read it or take (swap out) its contents. It may
  // close or reconnect.
  using FrameSink = std::function<void(std::vector<uint8_t>& frame)>;

  TcpTransport() : TcpTransport(Limits{}) {}
  explicit TcpTransport(Limits limits) : limits_(limits) {}
  ~TcpTransport() { close(); }
  TcpTransport(const TcpTransport&) = delete;
  TcpTransport& operator=(const TcpTransport&) = delete;

  bool connect(const std::string& ip, int port);
  void close();
  bool connected() const { return fd_ >= 0; }
  bool send(const std::vector<uint8_t>& frame);
  // Hands over the whole frames received since the last poll, at most readPerPoll bytes of them.
  // Returns false when the connection was lost (closed or failed by the peer, a broken frame, too
  // many unread bytes); the transport is closed then. A sink that closes the transport ends the
  // poll, which then returns true.
  bool poll(const FrameSink& sink);
  // Bytes received and not yet handed over: at most one frame's part.
  size_t bufferedBytes() const { return buffered_; }
  // True while fewer frames came than were sent: the peer owes an answer (two requests sent
  // together are owed two).
  bool awaitingReply() const { return fd_ >= 0 && owedReplies_ > 0; }
  // Waits up to `upTo` for bytes to read while a reply is awaited; at once otherwise. A peer that
  // lets a whole wait pass without a byte is taken not to answer what it owes (a request it does
  // not know, a reply lost): nothing is awaited any more until the next send.
  void waitForReply(std::chrono::milliseconds upTo);

 private:
  bool deliverWhole(const FrameSink& sink, unsigned generation);
  bool lose();
  void startWatching();
  void stopWatching();
  void watch();
  // Lets the watcher wait for bytes again once a poll read the socket dry after its flag.
  void rearmWatcher();
  void wakeWatcher();  // counts one on `wake_`

  Limits limits_;
  int fd_ = -1;
  unsigned generation_ = 0;
  size_t owedReplies_ = 0;  // frames sent less frames come, since the last connect or close
  std::vector<uint8_t> buffer_;  // the first buffered_ bytes are received, not yet handed over
  std::vector<uint8_t> frame_;   // the frame being handed over, its storage kept
  size_t buffered_ = 0;
  // The watcher: `readable_` is raised by it and lowered by a poll that read everything; it then
  // waits on `wake_` (an event counter) until the poll lets it watch again or `stopping_`.
  std::thread watcher_;
  int wake_ = -1;
  std::atomic<bool> readable_{false};
  bool readNow_ = false;  // a wait saw bytes: the next poll reads
  std::atomic<bool> stopping_{false};
};
