/*
 * Turns each phase call into queued events and hands the client one of them per poll. The calls
 * are also listed in `calls` and, like the events, written to the log.
 */
#include "host/headless/HeadlessAutoUpdate.h"

#include "host/Globals.h"

void HeadlessAutoUpdate::begin(const std::string& phase) {
  calls.push_back(phase);
  log_("updater: " + phase);
  std::vector<Event> events;
  if (auto queued = scripts_.find(phase); queued != scripts_.end() && !queued->second.empty()) {
    events = std::move(queued->second.front());
    // A script serves one call; once a phase has none left, it falls back to the single default
    // event.
    queued->second.pop_front();
  } else {
    events = {Event{phase == "DownloadUpdateXml" ? kAlreadyUpToDate : kFinished}};
  }
  // Appended, so the events of an earlier phase are reported first.
  due_.insert(due_.end(), events.begin(), events.end());
}

void HeadlessAutoUpdate::UpdateFinished() {
  calls.push_back("UpdateFinished");
  log_("updater: UpdateFinished");
}

void HeadlessAutoUpdate::poll() {
  if (due_.empty()) return;
  // Taken off first: the client's answer may start the next phase.
  const Event event = std::move(due_.front());
  due_.pop_front();
  log_("updater: event " + std::to_string(event.code));
  globals().call<UpdateEventCallback>(kUpdateEventCallback, event.code, event.percent,
                                      event.sizeOrKind, event.assetId);
}
