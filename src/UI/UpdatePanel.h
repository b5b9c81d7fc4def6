#pragma once

#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/Panels.h"
#include "src/Runtime/ModuleTable.h"

// The client's side of the resource update: reacts to the host updater's events, shows the
// download screen (layout "LoadingPanel") with its progress, asks to confirm the download,
// retries failed downloads, and at the end reloads the core modules from the (possibly updated)
// resources and opens the login screen. Loading the module builds no screen; the accessor's
// first call does, which happens only when a download is offered (or briefly at the end).
class UpdatePanel final : public Module {
 public:
  // Automatic retries over the whole phase, shared by the update list and the assets.
  static constexpr int kMaxRetries = 2;

  ~UpdatePanel() override;
  bool initialise() override;
  void defineGlobals() override;

  void show(bool visible);
  // Closes the screen; the next accessor call builds it anew.
  void close();

  void onUpdateEvent(int code, float percent, const std::string& sizeOrKind,
                     const std::string& assetId);
  // The end of the check: waits for the player on a failure that must not be skipped, else
  // ends the phase.
  void UpdateEndCallback(bool ok, bool isError);
  void EnterLoading();

  // The dialog buttons.
  void Update_Continue();
  void Update_Cancel();
  void Update_try();

  // One frame of the download screen.
  void refresh();

  bool checkEnd = false;
  float percentValue = 0;
  std::optional<Scheduler::TimerId> proSchedulerId;
  bool newVersion = false;
  bool forced = false;  // never cleared
  int retryCount = 0;   // never reset

 private:
  void showSizeDialog(const std::string& size);
  void showRetryDialog();
  void cancelRefresh();

  PanelRef panel_;
  WidgetRef bar_, barBackground_, percentLabel_, stateText_, effect_, backdrop_;
};

// The accessor: builds the screen on its first call.
UpdatePanel& UpdatePanel_getModule();
