#pragma once

#include <string>
#include <vector>

#include "host/Globals.h"
#include "host/headless/HeadlessHost.h"
#include "host/headless/WireBuffer.h"
#include "src/Runtime/ModuleTable.h"

// A fresh headless host and module runtime per test: the client as a new process would see it.
class Harness {
 public:
  Harness() { reset(); }
  explicit Harness(HeadlessHost::Options options) : host_(std::move(options)) { reset(); }
  ~Harness() { reset(); }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  HeadlessHost& host() { return host_; }
  HeadlessNetWorker& net() { return host_.net(); }
  void frame(float dt = 1.0f / 60) { host_.frame(dt); }
  void tap(const std::string& layout, const std::string& widget) { host_.tap(layout, widget); }
  std::shared_ptr<HeadlessPanel> panel(const std::string& layout) { return host_.panels().find(layout); }

  // Delivers a reply frame (length, id, body) to the handler bound to `id`.
  void deliver(uint16_t id, const std::vector<uint8_t>& body) { net().deliver(makeFrame(id, body)); }

  const std::vector<std::string>& logLines() { return host_.game().logLines; }
  bool logged(const std::string& fragment) {
    for (const auto& line : logLines()) {
      if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static void reset() {
    ModuleTable::instance().clear();
    globals().clear();
  }

  HeadlessHost host_;
};
