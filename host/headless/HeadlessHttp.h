#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Http.h"

class CurlClient;

// HTTP for the headless host. Requests complete in frame(): from a local folder served under an
// address prefix, from answers a test scripted for the address, or, when real HTTP is on, over
// the network through libcurl (http and https only, certificates verified). Without any of
// these a request stays pending until a test answers it.
class HeadlessHttp final : public Http {
 public:
  struct Answer {
    int status = 200;  // 0: no answer (connection failed)
    std::string body;
  };
  class Request;

  // `bodyLimit`: the longest body real HTTP takes.
  HeadlessHttp(bool realHttp, size_t bodyLimit);
  ~HeadlessHttp() override;

  std::shared_ptr<HttpRequest> createRequest() override;
  void poll();
  // Waits up to `upTo` for a transfer over real HTTP to make progress; at once when none runs.
  void waitForAnswers(std::chrono::milliseconds upTo);

  // Answers the next request for `url` (queued, in order).
  void script(const std::string& url, Answer answer) { scripted_[url].push_back(std::move(answer)); }
  // Serves files of `folder` for addresses that start with `prefix`.
  void serveFolder(const std::string& prefix, const std::string& folder) { folders_[prefix] = folder; }
  // With real HTTP, sends requests for addresses that start with `prefix` to `target` followed
  // by the rest of the address: a development server that listens on another port.
  void forward(const std::string& prefix, const std::string& target) { forwards_[prefix] = target; }
  // Requests sent and not yet answered, oldest first.
  std::vector<std::shared_ptr<Request>> pending() const;
  void answer(const std::shared_ptr<Request>& request, Answer answer);
  const std::vector<std::string>& requestedUrls() const { return requested_; }

 private:
  friend class Request;
  void sent(const std::shared_ptr<Request>& request);
  bool answerFromFolder(const std::shared_ptr<Request>& request);
  std::string forwarded(const std::string& url) const;

  std::map<std::string, std::deque<Answer>> scripted_;
  std::map<std::string, std::string> folders_;
  std::map<std::string, std::string> forwards_;
  std::vector<std::weak_ptr<Request>> inFlight_;
  std::vector<std::string> requested_;
  std::unique_ptr<CurlClient> curl_;
};

class HeadlessHttp::Request final : public HttpRequest, public std::enable_shared_from_this<Request> {
 public:
  explicit Request(HeadlessHttp& http) : http_(http) {}
  void setResponseType(int type) override { responseType_ = type; }
  void open(const std::string& method, const std::string& url) override {
    method_ = method;
    url_ = url;
    readyState_ = 1;
  }
  void send(const std::string& body) override;
  void setCompletion(std::function<void()> completion) override { completion_ = std::move(completion); }
  void detachCompletion() override { completion_ = nullptr; }
  int readyState() const override { return readyState_; }
  int status() const override { return status_; }
  std::string statusText() const override;
  std::string responseText() const override { return body_; }

  const std::string& url() const { return url_; }
  const std::string& method() const { return method_; }
  const std::string& requestBody() const { return requestBody_; }
  void complete(const Answer& answer);

 private:
  HeadlessHttp& http_;
  std::string method_, url_, requestBody_, body_;
  int responseType_ = 0, readyState_ = 0, status_ = 0;
  std::function<void()> completion_;
};
