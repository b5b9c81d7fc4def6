/*
 * Sending only queues a request, so send() itself runs no completion; poll() takes the queue up
 * later. For each queued request poll() tries the served folders, then the answers scripted for
 * the exact address, then curl, and otherwise keeps it queued for the next call. These routes and
 * answer() all end in Request::complete(), which stores the answer and runs the completion through
 * runGuarded.
 */
#include "host/headless/HeadlessHttp.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/Globals.h"
#include "host/headless/CurlClient.h"

namespace {

// A relative path inside the served folder: no parent steps, no absolute paths.
bool isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::istringstream parts(path);
  // Whole parts are compared, so "a/../b" is refused while a name such as "a..b" passes.
  for (std::string part; std::getline(parts, part, '/');) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

HeadlessHttp::HeadlessHttp(bool realHttp, size_t bodyLimit) {
  if (realHttp) curl_ = std::make_unique<CurlClient>(bodyLimit);
}

HeadlessHttp::~HeadlessHttp() = default;

std::shared_ptr<HttpRequest> HeadlessHttp::createRequest() { return std::make_shared<Request>(*this); }

void HeadlessHttp::Request::send(const std::string& body) {
  requestBody_ = body;
  readyState_ = 2;
  http_.sent(shared_from_this());
}

std::string HeadlessHttp::Request::statusText() const {
  if (status_ == 200) return "200 OK";
  return status_ == 0 ? std::string{} : std::to_string(status_);
}

void HeadlessHttp::Request::complete(const Answer& answer) {
  // The first answer wins: once the state is 4, later ones are dropped until open() starts the
  // request anew.
  if (readyState_ == 4) return;
  readyState_ = 4;
  status_ = answer.status;
  body_ = answer.body;
  // Moving the completion to a local lets it call setCompletion() or detachCompletion() without
  // destroying the function that is running. A moved-from std::function has unspecified content,
  // hence the explicit nullptr.
  if (auto completion = std::move(completion_)) {
    completion_ = nullptr;
    globals().runGuarded(completion);
  }
}

void HeadlessHttp::sent(const std::shared_ptr<Request>& request) {
  requested_.push_back(request->url());
  // Held weakly: a request dropped before poll() is skipped there, though its address stays in
  // requested_.
  inFlight_.push_back(request);
}

bool HeadlessHttp::answerFromFolder(const std::shared_ptr<Request>& request) {
  for (const auto& [prefix, folder] : folders_) {
    if (request->url().rfind(prefix, 0) != 0) continue;
    const std::string path = request->url().substr(prefix.size());
    std::ifstream file(folder + "/" + path, std::ios::binary);
    if (!isSafeRelativePath(path) || !file) {
      // A matching prefix settles the request even without a file, so scripted answers and curl
      // are not tried after a 404.
      request->complete({404, {}});
    } else {
      std::ostringstream body;
      body << file.rdbuf();
      request->complete({200, body.str()});
    }
    return true;
  }
  return false;
}

std::string HeadlessHttp::forwarded(const std::string& url) const {
  // The map is walked in key order and the first match wins, so of two nested prefixes the shorter
  // one applies.
  for (const auto& [prefix, target] : forwards_) {
    if (url.rfind(prefix, 0) == 0) return target + url.substr(prefix.size());
  }
  return url;
}

void HeadlessHttp::poll() {
  // Requests sent while answers run are taken up on the next frame.
  std::vector<std::weak_ptr<Request>> due;
  due.swap(inFlight_);
  for (auto& weak : due) {
    auto request = weak.lock();
    if (!request || request->readyState() == 4) continue;
    if (answerFromFolder(request)) continue;
    if (auto queued = scripted_.find(request->url()); queued != scripted_.end() && !queued->second.empty()) {
      Answer answer = std::move(queued->second.front());
      queued->second.pop_front();
      request->complete(answer);
    } else if (curl_) {
      // The callback's strong reference keeps the request alive during the transfer. It has left
      // inFlight_, so pending() no longer lists it.
      curl_->start(request->method(), forwarded(request->url()), request->requestBody(),
                   [request](int status, std::string body) { request->complete({status, std::move(body)}); });
    } else {
      inFlight_.push_back(request);
    }
  }
  if (curl_) curl_->poll();
}

void HeadlessHttp::waitForAnswers(std::chrono::milliseconds upTo) {
  if (curl_) curl_->wait(upTo);
}

std::vector<std::shared_ptr<HeadlessHttp::Request>> HeadlessHttp::pending() const {
  std::vector<std::shared_ptr<Request>> waiting;
  for (const auto& weak : inFlight_) {
    if (auto request = weak.lock(); request && request->readyState() != 4) waiting.push_back(request);
  }
  return waiting;
}

void HeadlessHttp::answer(const std::shared_ptr<Request>& request, Answer answer) {
  request->complete(answer);
}
