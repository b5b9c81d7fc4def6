/*
 * Exercises the headless host's HTTP answers and the XML reader. Requests go through the Http
 * singleton, while the answers are arranged on the harness's host, so each test creates its
 * Harness first. Scripted and folder answers arrive when a frame runs, and completions are counted
 * in an int that the test owns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/Http.h"
#include "host/Xml.h"
#include "support/Harness.h"

namespace {

// The completion holds `completions` by reference, so the counter must outlive any completion that
// can still fire; the tests declare it before the request.
std::shared_ptr<HttpRequest> get(const std::string& url, int& completions) {
  auto request = Http::instance().createRequest();
  request->open("GET", url);
  request->setCompletion([&completions] { ++completions; });
  request->send();
  return request;
}

}  // namespace

TEST(HeadlessHttp, ScriptedAnswersCompleteOnTheNextFrameInOrder) {
  Harness h;
  h.host().http().script("http://a/list.xml", {200, "first"});
  // A second answer for the same URL queues behind the first instead of replacing it: `one` gets
  // the 200 and `two` the status 0, which still counts as a completion.
  h.host().http().script("http://a/list.xml", {0, ""});
  int done = 0;
  auto one = get("http://a/list.xml", done);
  auto two = get("http://a/list.xml", done);
  // Sending alone answers nothing; the state stays 2 until the frame moves it to 4.
  EXPECT_EQ(one->readyState(), 2);
  h.frame();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(one->readyState(), 4);
  EXPECT_EQ(one->status(), 200);
  EXPECT_EQ(one->statusText(), "200 OK");
  EXPECT_EQ(one->responseText(), "first");
  EXPECT_EQ(two->status(), 0);
}

TEST(HeadlessHttp, UnscriptedRequestsWaitAndDetachedCompletionsStaySilent) {
  Harness h;
  int done = 0;
  auto request = get("http://b/x", done);
  h.frame();
  // An assertion that stops the test, because the answer below indexes the first pending request.
  ASSERT_EQ(h.host().http().pending().size(), 1u);
  request->detachCompletion();
  h.host().http().answer(h.host().http().pending()[0], {200, "late"});
  EXPECT_EQ(done, 0);
  EXPECT_EQ(request->responseText(), "late");
  EXPECT_TRUE(h.host().http().pending().empty());
}

TEST(HeadlessHttp, ServedFolderAnswersFilesAndRefusesToLeaveIt) {
  Harness h;
  const auto folder = std::filesystem::temp_directory_path() / "headless-http-test";
  std::filesystem::create_directories(folder / "qx_server");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // any request asks for it.
  std::ofstream(folder / "qx_server" / "list.xml") << "<list/>";
  h.host().http().serveFolder("http://127.0.0.1:8080/", folder.string());
  int done = 0;
  auto found = get("http://127.0.0.1:8080/qx_server/list.xml", done);
  auto missing = get("http://127.0.0.1:8080/none.xml", done);
  // Climbing out of the folder gets the same 404 as a file that does not exist.
  auto escaping = get("http://127.0.0.1:8080/../etc/passwd", done);
  h.frame();
  EXPECT_EQ(found->responseText(), "<list/>");
  EXPECT_EQ(missing->status(), 404);
  EXPECT_EQ(escaping->status(), 404);
  std::filesystem::remove_all(folder);
}

TEST(NativeTools, XmlElementsByNameOrderAndAbsence) {
  Harness h;
  XmlElement root = NativeTools::instance().parseXml(
      "<list><Server><a IP=\"1.2.3.4\" Port=\"7000\"/><!-- c --><b IP=\"h\"/></Server>"
      "<notice>hi</notice></list>");
  ASSERT_TRUE(root);
  XmlElement first = root.child("Server").firstChild();
  EXPECT_EQ(first.name(), "a");
  EXPECT_EQ(first.attribute("Port"), "7000");
  // The XML comment between the two elements is skipped: the sibling after `a` is `b`.
  EXPECT_EQ(first.nextSibling().attribute("IP"), "h");
  EXPECT_FALSE(first.nextSibling().nextSibling());
  EXPECT_EQ(root.child("notice").text(), "hi");
  // An absent child is an empty element that can be asked further, so a chain of lookups ends in
  // "" without a check at each step.
  EXPECT_EQ(root.child("missing").child("deeper").attribute("x"), "");
  EXPECT_FALSE(NativeTools::instance().parseXml("not xml <"));
  EXPECT_FALSE(NativeTools::instance().parseXml(""));
}
