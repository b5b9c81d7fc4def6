/*
 * Posts a body and passes the answer to a named global callback.
 */
#include "host/headless/HeadlessWebHttp.h"

#include <algorithm>

#include "host/Globals.h"
#include "host/headless/HeadlessHttp.h"

void HeadlessWebHttp::CallHttp(const std::string& url, const std::string& body,
                               const std::string& callbackName) {
  std::shared_ptr<HttpRequest> request = http_.createRequest();
  // The completion holds the request weakly; a shared pointer would make the request own itself.
  std::weak_ptr<HttpRequest> weak = request;
  request->open("POST", url);
  request->setCompletion([this, weak, callbackName] {
    const std::shared_ptr<HttpRequest> done = weak.lock();
    if (!done) return;
    std::erase(inFlight_, done);
    const std::string answer = done->status() == 200 ? done->responseText() : std::string{};
    globals().call<WebHttpCallback>(callbackName, answer);
  });
  // Stored before send, so a completion run within send finds it to erase.
  inFlight_.push_back(request);
  request->send(body);
}
