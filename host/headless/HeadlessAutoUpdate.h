#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/HostServices.h"

// The resource updater of the headless host. Each phase call (DownloadUpdateXml, SureUpdate,
// DownloadFailedAssets) queues the events of its next script, and poll() reports the queued
// events to `UpdatePanel_OnUpdateEvent`, one per frame, starting on the frame after the call.
// Without a script a phase reports what an up-to-date client sees: the update list matches the
// manifest, and there is nothing left to download.
class HeadlessAutoUpdate final : public AutoUpdate {
 public:
  // The updater's event codes.
  static constexpr int kNoLocalManifest = 0, kDownloadManifestFailed = 1, kParseManifestFailed = 2,
                       kNewVersionFound = 3, kAlreadyUpToDate = 4, kProgression = 5,
                       kAssetUpdated = 6, kErrorUpdating = 7, kFinished = 8, kFailed = 9,
                       kDecompressFailed = 10, kDownloadUpdateXmlFailed = 11, kSureUpdate = 12;

  struct Event {
    int code = kAlreadyUpToDate;
    float percent = 0;
    std::string sizeOrKind;
    std::string assetId;
  };

  using ScreenLog = std::function<void(const std::string&)>;
  explicit HeadlessAutoUpdate(ScreenLog log) : log_(std::move(log)) {}

  void Init(const std::string& manifestPath, const std::string& updateUrl) override {
    initWith = manifestPath + "|" + updateUrl;
  }
  void DownloadUpdateXml() override { begin("DownloadUpdateXml"); }
  void SureUpdate() override { begin("SureUpdate"); }
  void DownloadFailedAssets() override { begin("DownloadFailedAssets"); }
  void UpdateFinished() override;
  std::string GetCurVersion() override { return curVersion; }

  // The events that the next call of `phase` reports; several scripts of one phase serve its
  // calls in order.
  void script(const std::string& phase, std::vector<Event> events) {
    scripts_[phase].push_back(std::move(events));
  }
  void poll();
  bool idle() const { return due_.empty(); }

  std::string initWith;
  std::string curVersion = "1.0.0";
  std::vector<std::string> calls;  // every call after Init, in order

 private:
  void begin(const std::string& phase);

  std::map<std::string, std::deque<std::vector<Event>>> scripts_;
  std::deque<Event> due_;
  ScreenLog log_;
};
