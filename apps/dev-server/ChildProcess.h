#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// A command run by the development server while it serves: started with DEV_SERVER_URL set to
// the server's HTTP address, stopped (SIGTERM, then SIGKILL) when its time is up or the server
// is asked to stop.
class ChildProcess {
 public:
  // Starts `command`; running() is false when it could not be started.
  ChildProcess(const std::vector<std::string>& command, const std::string& serverUrl);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running();
  // The exit status once it ended: its own, or 128 + the signal that ended it.
  int status() const { return status_; }
  void stop();

 private:
  void reap(int waitStatus);

  int pid_ = -1;
  int status_ = 127;
};
