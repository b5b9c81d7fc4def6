/*
 * Forks a command and follows it with waitpid: pid_ stays positive until the child is reaped, when
 * reap() stores its status and sets pid_ to -1, so that no later signal or wait goes to a pid
 * already collected. stop() builds on running(), which itself reaps a child that has ended.
 */
#include "apps/dev-server/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// How long a stopped command has to end before it is killed.
constexpr auto kGrace = std::chrono::seconds(2);

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::string& serverUrl) {
  if (command.empty()) return;
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    setenv("DEV_SERVER_URL", serverUrl.c_str(), 1);
    execvp(argv[0], argv.data());
    std::perror(argv[0]);
    // _exit leaves the forked copy without running the parent's exit handlers or flushing its
    // copied stdio buffers; 127 is the shell's status for a command not found.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::running() {
  if (pid_ <= 0) return false;
  int waitStatus = 0;
  if (waitpid(pid_, &waitStatus, WNOHANG) != pid_) return true;
  reap(waitStatus);
  return false;
}

void ChildProcess::stop() {
  if (!running()) return;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kGrace;
  while (running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!running()) return;
  kill(pid_, SIGKILL);
  int waitStatus = 0;
  if (waitpid(pid_, &waitStatus, 0) == pid_) reap(waitStatus);
}

void ChildProcess::reap(int waitStatus) {
  status_ = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  pid_ = -1;
}
