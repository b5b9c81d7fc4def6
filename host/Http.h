#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/HostSingleton.h"

// The engine's HTTP request object. The completion runs on the host's thread, once, when the
// request ends (ready state 4), successful or not; detaching it means a late answer is ignored.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  virtual void setResponseType(int type) = 0;  // an XMLHTTPREQUEST_RESPONSE_* kind
  virtual void open(const std::string& method, const std::string& url) = 0;
  virtual void send(const std::string& body = {}) = 0;
  virtual void setCompletion(std::function<void()> completion) = 0;
  virtual void detachCompletion() = 0;
  virtual int readyState() const = 0;  // 4 once done
  virtual int status() const = 0;      // 0 when no answer came
  virtual std::string statusText() const = 0;
  virtual std::string responseText() const = 0;
};

class Http : public HostSingleton<Http> {
 public:
  virtual ~Http() = default;
  virtual std::shared_ptr<HttpRequest> createRequest() = 0;
};
