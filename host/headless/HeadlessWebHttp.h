#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/WebHttpManager.h"

class HeadlessHttp;
class HttpRequest;

// Posts over the headless host's HTTP (scripted or test-answered in tests, libcurl in the
// program) and answers the named global with the body of a 200 answer, "" for anything else.
class HeadlessWebHttp final : public WebHttpManager {
 public:
  explicit HeadlessWebHttp(HeadlessHttp& http) : http_(http) {}
  void CallHttp(const std::string& url, const std::string& body,
                const std::string& callbackName) override;

 private:
  HeadlessHttp& http_;
  std::vector<std::shared_ptr<HttpRequest>> inFlight_;  // kept until they answer
};
