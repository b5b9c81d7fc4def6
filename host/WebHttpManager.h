#pragma once

#include <string>

#include "host/HostSingleton.h"

// HTTP posts answered by name: CallHttp sends `body` to `url` and later, on the host's thread,
// calls the global `callbackName(answerText)` once; a request that fails answers "".
using WebHttpCallback = void(const std::string& answer);

class WebHttpManager : public HostSingleton<WebHttpManager> {
 public:
  virtual ~WebHttpManager() = default;
  virtual void CallHttp(const std::string& url, const std::string& body,
                        const std::string& callbackName) = 0;
};
