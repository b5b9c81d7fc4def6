/*
 * Checks the digest of GameHost and the load steps that client code calls again and again until
 * they report done.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/Harness.h"

TEST(HeadlessGameHost, MDStringIsTheMd5HexDigest) {
  Harness h;
  GameHost& host = GameHost::instance();
  // Test vectors of the MD5 definition.
  EXPECT_EQ(host.MDString(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(host.MDString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(host.MDString("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

// Each load step of the host reports done on the call its setting names, and on every call after.
TEST(HeadlessLoadSteps, EachCompletesInTheCallsItIsSetTo) {
  // Pairs the host setting that says how many calls a step takes with the client call that makes
  // one step, so one loop can test loaders of different classes.
  struct Case {
    const char* name;
    std::function<void(HeadlessHost&, int)> set;
    std::function<bool()> step;
  };
  const std::vector<Case> cases = {
      {"sprite sheets", [](HeadlessHost& host, int n) { host.plist().sheets = n; },
       [] { return GamePlist::instance().loadPlistRes(); }},
      {"audio", [](HeadlessHost& host, int n) { host.staticData().audioLoadSteps = n; },
       [] { return StaticDataManager::instance().loadAudioFile(); }},
      {"battle data", [](HeadlessHost& host, int n) { host.game().battleStaticSteps = n; },
       [] { return GameHost::instance().loadBattleStatic(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Harness for each case keeps calls counted in one case out of the next.
    Harness h;
    // With 3, the first two calls return false, the third true, and a fourth stays true instead of
    // starting over.
    c.set(h.host(), 3);
    EXPECT_FALSE(c.step());
    EXPECT_FALSE(c.step());
    EXPECT_TRUE(c.step());
    EXPECT_TRUE(c.step());
  }
}
