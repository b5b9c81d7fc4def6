/*
 * Checks that the file-backed key-value store returns exactly what was put in after a restart,
 * that it skips lines it can't read, and that it works in memory when it has no file. A restart is
 * played by building a second store on the same path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless/HeadlessKeyValueStore.h"

namespace {

// A store file of its own in the temporary folder, removed afterwards.
class StoreFile {
 public:
  // The object's address goes into the name, so two StoreFile objects alive in one process don't
  // share a path. An address can come back in a later run, so a leftover file is removed first.
  StoreFile()
      : path_((std::filesystem::temp_directory_path() /
               ("kv-store-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt"))
                  .string()) {
    std::filesystem::remove(path_);
  }
  ~StoreFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }
  // Binary mode keeps line breaks as written on every platform, and the temporary stream closes
  // the file before the statement ends.
  void write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

 private:
  std::string path_;
};

}  // namespace

TEST(HeadlessKeyValueStore, KeepsTypedTextAcrossRuns) {
  StoreFile file;
  const std::string typed = "a\tb\nc\\d\re \\n \xE5\xAD\x97 =";
  {
    HeadlessKeyValueStore store(file.path());
    EXPECT_TRUE(store.values.empty());
    store.setStringForKey("lastUserName", typed);
    store.setStringForKey("key\twith\nbreaks", "x");
    store.setBoolForKey("isOpenMusic", false);
  }
  // The first store is gone by now without an explicit flush, so whatever is read here must have
  // reached the file by itself.
  HeadlessKeyValueStore next(file.path());
  EXPECT_EQ(next.getStringForKey("lastUserName", ""), typed);
  EXPECT_EQ(next.getStringForKey("key\twith\nbreaks", ""), "x");
  EXPECT_FALSE(next.getBoolForKey("isOpenMusic", true));
  EXPECT_EQ(next.values.size(), 3u);
}

TEST(HeadlessKeyValueStore, UnreadableLinesAreSkipped) {
  StoreFile file;
  // Three lines fail: one has no tab, one an unknown escape, one ends in a lone backslash. An
  // empty key is allowed and stays.
  file.write("good\tvalue\nno tab here\nbad\\qescape\tv\ncut\tend\\\n\tempty key\n");
  testing::internal::CaptureStderr();
  HeadlessKeyValueStore store(file.path());
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.getStringForKey("good", ""), "value");
  EXPECT_EQ(store.getStringForKey("", "?"), "empty key");
  EXPECT_EQ(store.values.size(), 2u);
  EXPECT_NE(printed.find("3 unreadable lines skipped"), std::string::npos);
}

TEST(HeadlessKeyValueStore, WithoutAFileItStaysInMemory) {
  HeadlessKeyValueStore store;
  store.setStringForKey("k", "v");
  store.flush();
  EXPECT_EQ(store.getStringForKey("k", ""), "v");
  EXPECT_EQ(store.flushCount, 1);
}
