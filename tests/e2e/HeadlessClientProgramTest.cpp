// The headless client program on its virtual clock against the development server program, two
// processes over real sockets: the clock must never run ahead of the network.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include "ProjectFolders.h"

namespace {

// The status is -1 until a run ends in a normal exit, so a pipe that could not be opened fails a
// check for 0 just as a bad exit code does.
struct ProgramRun {
  int status = -1;
  std::string output;
};

// Both programs run from one shell command: the server's own options stand before the bare "--",
// the client's command line after it. The cache directory is emptied first, so a run finds nothing
// stored by the one before, and callers may reuse the same path in a loop.
ProgramRun runProgramsOnce(const std::filesystem::path& cache,
                           const std::string& clientOptions = "--until-first-screen --seconds 60",
                           const std::string& account = "dev") {
  std::filesystem::remove_all(cache);
  std::filesystem::create_directories(cache);
  // The shell splits this string at spaces. That is what lets clientOptions carry several options,
  // but the cache path and the account must be free of spaces and shell characters. Port 0 leaves
  // the choice of a free port to the system, so a test that needs the port has to read it from the
  // output.
  const std::string command = "XDG_CACHE_HOME=" + cache.string() + " " + DEV_SERVER_PROGRAM +
                              " --http-port 0 --list-port 0 --game-port 0 --time-limit 60 -- " +
                              HEADLESS_CLIENT_PROGRAM + " --dev-server --account " + account + " " + clientOptions + " 2>&1";
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char chunk[4096];
  // Reading goes on to the end of the output before pclose, since a program still writing to a
  // closed or full pipe would be killed or would block.
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.output.append(chunk, n);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and is
  // unpacked here.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

TEST(HeadlessClientProgram, VirtualClockRunsReachTheFirstScreenWithOneConnectToTheGameServer) {
  // The process id keeps test processes running at the same time out of each other's directories.
  const auto cache = std::filesystem::temp_directory_path() / ("headless-client-test-" + std::to_string(::getpid()));
  const std::regex gameServer("game server at 127\\.0\\.0\\.1:([0-9]+)");
  // How two processes interleave differs from run to run, so a single good run would prove little
  // about the clock.
  for (int attempt = 1; attempt <= 20; ++attempt) {
    SCOPED_TRACE("run " + std::to_string(attempt));
    const ProgramRun run = runProgramsOnce(cache);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\nfirst screen: "), std::string::npos) << run.output;
    std::smatch port;
    ASSERT_TRUE(std::regex_search(run.output, port, gameServer)) << run.output;
    // The closing newline ends the number: for port 4321 a line with "Prot:43210" is not counted.
    const std::string connect = "Prot:" + port[1].str() + "\n";
    size_t connects = 0;
    for (size_t at = run.output.find(connect); at != std::string::npos; at = run.output.find(connect, at + 1)) {
      ++connects;
    }
    // No connect at all fails here as well as a second one.
    EXPECT_EQ(connects, 1u) << run.output;
    EXPECT_EQ(run.output.find("no player data flag"), std::string::npos) << run.output;
  }
  std::filesystem::remove_all(cache);
}

TEST(HeadlessClientProgram, PlayTakesTheRoadPastTheFirstScreenToItsEnd) {
  const auto cache = std::filesystem::temp_directory_path() / ("headless-client-play-" + std::to_string(::getpid()));
  const ProgramRun run = runProgramsOnce(cache, "--play --seconds 300");
  // The output is already in memory, so the directory goes before the first assertion that could
  // leave the test.
  std::filesystem::remove_all(cache);
  ASSERT_EQ(run.status, 0) << run.output;
  // Each line is searched for from the start of the output, so their presence is checked but not
  // their order.
  for (const char* line : {"play: tap the first chapter's island\n", "play: play the hand against the opponent\n",
                           "play: close the reward box\n", "play: the map's back button returns home\n",
                           "play: close the chest's reveal\n", "play: claim the finished task\n", "play: the road is done"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  // The server's log lines share the output, which shows that the steps reached the server and
  // were not only reported by the client.
  EXPECT_NE(run.output.find("dev-server: game: Msg_Request_Pve_Dungeon_Leave"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("dev-server: game: main task 10001 claimed"), std::string::npos) << run.output;
}

TEST(HeadlessClientProgram, TourEndsWithItsTableAndEveryScreenShown) {
  const auto cache = std::filesystem::temp_directory_path() / ("headless-client-tour-" + std::to_string(::getpid()));
  // Within the game time that make tour gives it.
  const ProgramRun run = runProgramsOnce(cache, "--tour --seconds 400");
  std::filesystem::remove_all(cache);
  ASSERT_EQ(run.status, 0) << run.output;
  // The leading newline ties each name to the start of a line, so the same word inside another
  // message does not count.
  for (const char* line : {"\nscreen ", "\nmail ", "\ncard room (building 2) ", "\nhero skills (building 4) ",
                           "\nguild page (building 25) ", "\ntour: every screen shown\n"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
  EXPECT_NE(run.output.find("dev-server: game: Msg_Request_Mail_List"), std::string::npos) << run.output;
  // The arena battle is fought against the matched player and its result answered.
  EXPECT_NE(run.output.find("dev-server: game: the arena search found"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("dev-server: game: the arena battle is won"), std::string::npos) << run.output;
}

// The phone's language and device class come from the command line; a low-end device closes the
// city's building names, which the key-value store keeps. A name the program does not know is
// refused before anything runs.
TEST(HeadlessClientProgram, TheCommandLineChoosesThePhonesLanguageAndDeviceClass) {
  struct Case {
    std::string options, startLine;
    bool buildingNamesClosed;
  };
  const auto cache = std::filesystem::temp_directory_path() / ("headless-client-phone-" + std::to_string(::getpid()));
  for (const Case& c : {Case{"", "client starting (language cn, device normal)\n", false},
                        Case{"--language fa --device low", "client starting (language fa, device low)\n", true},
                        Case{"--language en", "client starting (language en, device normal)\n", false}}) {
    SCOPED_TRACE(c.options);
    const ProgramRun run = runProgramsOnce(cache, c.options + " --until-first-screen --seconds 60");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(c.startLine), std::string::npos) << run.output;
    // The store must be read before the next case, whose run empties the cache. A missing file
    // reads as an empty string, which fails only the case that expects the names closed.
    std::ifstream store(cache / "headless-client/store.txt");
    std::string stored((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored.find("isCloseBuildName\ttrue") != std::string::npos, c.buildingNamesClosed) << stored;
  }
  std::filesystem::remove_all(cache);
  // An unknown language, an unknown device class and an option without its value. The client is
  // started without a server here, as it has to exit with 2 before it needs one.
  for (const char* options : {"--language de", "--device fast", "--language"}) {
    SCOPED_TRACE(options);
    const std::string command = std::string(HEADLESS_CLIENT_PROGRAM) + " " + options + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char chunk[1024];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << output;
    EXPECT_NE(output.find("usage:"), std::string::npos) << output;
    EXPECT_EQ(output.find("client starting"), std::string::npos) << output;
  }
}

// In simplified Chinese the tutorial is chosen over its skip; in another language the first
// battle is entered at once.
TEST(HeadlessClientProgram, TutorialTakesANewPlayerFromTheFirstBattleToTheName) {
  const auto cache = std::filesystem::temp_directory_path() / ("headless-client-tutorial-" + std::to_string(::getpid()));
  // Both runs use the same account and expect the same lines, so the second must again meet a
  // server that takes "newcomer" for a new player.
  for (const char* options : {"", "--language fa --device low"}) {
    SCOPED_TRACE(options);
    const ProgramRun run = runProgramsOnce(cache, std::string(options) + " --tutorial --seconds 300", "newcomer");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* line : {"dev-server: game: \"newcomer\" enters the game as a new player\n",
                             "tutorial: the third battle's settlement\n", "tutorial: type a name\n",
                             "dev-server: game: the player is named \"Newcomer\" for 0 diamonds\n",
                             "tutorial: the road is done"}) {
      EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
    }
  }
  std::filesystem::remove_all(cache);
}
