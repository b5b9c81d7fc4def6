#pragma once

#include <functional>
#include <map>
#include <string>

// Real HTTP through libcurl's multi interface, polled once a frame. Only http and https are
// allowed, https certificates are verified, and every transfer has a time limit.
class CurlClient {
 public:
  using Done = std::function<void(int status, std::string body)>;
  CurlClient();
  ~CurlClient();
  CurlClient(const CurlClient&) = delete;
  CurlClient& operator=(const CurlClient&) = delete;

  void start(const std::string& method, const std::string& url, const std::string& body, Done done);
  void poll();

 private:
  struct Transfer {
    std::string body, requestBody;
    Done done;
  };
  void* multi_;
  std::map<void*, Transfer> transfers_;
};
