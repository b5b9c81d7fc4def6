/*
 * Runs HTTP transfers side by side without blocking the caller. start sets up an easy handle and
 * its Transfer, poll moves all transfers on and reports the finished ones through their Done, and
 * wait only sleeps until there is activity. Nothing completes unless poll is called again and
 * again. The transfers_ map, keyed by easy handle, owns the buffers that libcurl reads and writes,
 * so an entry must outlive its handle's activity.
 */
#include "host/headless/CurlClient.h"

#include <curl/curl.h>

namespace {

// Taking less than was given makes libcurl fail the transfer.
size_t append(char* data, size_t size, size_t count, void* into) {
  auto& transfer = *static_cast<CurlClient::Transfer*>(into);
  const size_t bytes = size * count;
  // Compares with the room left rather than adding, so the sum cannot overflow. With a limit of 10
  // and 7 bytes held, a chunk of 4 exceeds the 3 left and is refused whole.
  if (bytes > transfer.bodyLimit - transfer.body.size()) return 0;
  transfer.body.append(data, bytes);
  return bytes;
}

bool isWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

CurlClient::CurlClient(size_t bodyLimit) : bodyLimit_(bodyLimit) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

// Transfers still running are dropped without calling their Done. Each easy handle leaves the
// multi handle before its cleanup, and the multi handle goes last.
CurlClient::~CurlClient() {
  for (auto& [easy, transfer] : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
  }
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

void CurlClient::start(const std::string& method, const std::string& url, const std::string& body,
                       Done done) {
  // A refused address or a failed handle is reported inside start itself, so Done can run before
  // start returns.
  CURL* easy = isWebAddress(url) ? curl_easy_init() : nullptr;
  if (easy == nullptr) {
    done(0, {});
    return;
  }
  // A map keeps its elements in place when others are added or erased, so the address given to
  // CURLOPT_WRITEDATA stays valid.
  Transfer& transfer = transfers_[easy];
  transfer.done = std::move(done);
  transfer.requestBody = body;
  transfer.bodyLimit = bodyLimit_;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  // A body announced longer than the limit fails before it is received.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bodyLimit_));
  // Any other method goes out as a GET without the body. libcurl does not copy CURLOPT_POSTFIELDS,
  // hence the copy kept in the Transfer.
  if (method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer.requestBody.size()));
  }
  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
}

void CurlClient::poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    long status = 0;
    // Status stays 0 for a transfer that failed. A 404 is a completed transfer to libcurl, so it
    // arrives as 404 with its body.
    if (message->data.result == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    auto found = transfers_.find(easy);
    // The Transfer is moved out and its entry erased before Done runs, so Done may call start. The
    // message must be read before the handle is removed, as removal invalidates it.
    Transfer transfer = std::move(found->second);
    if (message->data.result != CURLE_OK) transfer.body.clear();  // a failed transfer has no body
    transfers_.erase(found);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    transfer.done(static_cast<int>(status), std::move(transfer.body));
  }
}

void CurlClient::wait(std::chrono::milliseconds upTo) {
  if (transfers_.empty()) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(upTo.count()), nullptr);
}
