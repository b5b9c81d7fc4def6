#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// A client socket to the game or list server: synchronous connect with a bounded time-out,
// non-blocking receive polled once a frame, frames cut out of the byte stream by their length.
class TcpTransport {
 public:
  explicit TcpTransport(std::chrono::milliseconds connectTimeout = std::chrono::milliseconds(3000))
      : connectTimeout_(connectTimeout) {}
  ~TcpTransport() { close(); }
  TcpTransport(const TcpTransport&) = delete;
  TcpTransport& operator=(const TcpTransport&) = delete;

  bool connect(const std::string& ip, int port);
  void close();
  bool connected() const { return fd_ >= 0; }
  bool send(const std::vector<uint8_t>& frame);
  // Whole frames received since the last poll. Sets `lost` when the peer closed or failed.
  std::vector<std::vector<uint8_t>> poll(bool& lost);

 private:
  std::chrono::milliseconds connectTimeout_;
  int fd_ = -1;
  std::vector<uint8_t> pending_;
};
