// The headless host's real HTTP against the development server on 127.0.0.1.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DevServerPeer.h"
#include "host/headless/HeadlessHost.h"

using namespace e2e;

// Fetches one list file through a fresh host per case, changing only the body limit: 4 MiB lets it
// through with status 200, while 64 bytes must still complete the request, with status 0.
TEST(HeadlessHttp, BodyLongerThanTheLimitFailsAsANetworkErrorDoes) {
  std::vector<std::string> log;
  auto server = startDevServer(log);
  ASSERT_NE(server, nullptr);
  struct Case {
    size_t limit;
    int status;
  };
  // The served list file is a few hundred bytes long.
  for (const Case& c : {Case{4 * 1024 * 1024, 200}, Case{64, 0}}) {
    SCOPED_TRACE(c.limit);
    HeadlessHost::Options options;
    options.realHttp = true;
    options.httpBodyLimit = c.limit;
    HeadlessHost host(options);
    auto request = host.http().createRequest();
    request->open("GET", server->httpUrl() + "qx_server/list.xml");
    bool done = false;
    request->setCompletion([&] { done = true; });
    request->send();
    // The condition also drives the client, running one host frame before each look at done.
    ASSERT_TRUE(serveUntil(*server, [&] {
      host.frame(1.0f / 60);
      return done;
    }));
    EXPECT_EQ(request->status(), c.status);
    // Text must be empty exactly when the status is 0, so a body cut off at 64 bytes fails too.
    EXPECT_EQ(request->responseText().empty(), c.status == 0);
  }
}
