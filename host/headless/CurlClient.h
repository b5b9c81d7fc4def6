#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

// Real HTTP through libcurl's multi interface, polled once a frame. Only http and https are
// allowed, https certificates are verified, and every transfer has a time limit. A body longer
// than the limit ends its transfer as a network error does (status 0).
class CurlClient {
 public:
  using Done = std::function<void(int status, std::string body)>;
  explicit CurlClient(size_t bodyLimit);
  ~CurlClient();
  CurlClient(const CurlClient&) = delete;
  CurlClient& operator=(const CurlClient&) = delete;

  void start(const std::string& method, const std::string& url, const std::string& body, Done done);
  void poll();
  // Waits up to `upTo` for a transfer to make progress; at once when none runs.
  void wait(std::chrono::milliseconds upTo);

  struct Transfer {
    std::string body, requestBody;
    size_t bodyLimit = 0;
    Done done;
  };

 private:
  size_t bodyLimit_;
  void* multi_;
  std::map<void*, Transfer> transfers_;
};
