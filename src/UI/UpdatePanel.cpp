/*
 * Turns the host updater's events into progress, dialogs and the end of the update phase. Events
 * come in through a global callback that looks up the module record; onUpdateEvent stores the
 * progress, and a timer started by initialise paints it through refresh. Endings and failures that
 * have no automatic retry left meet in UpdateEndCallback, which either asks the player to retry or
 * goes on to EnterLoading. The flags for a new version, a forced update and the retry count live
 * in the record and steer these choices across several events.
 */
#include "src/LogText.h"
#include "src/UI/UpdatePanel.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostServices.h"
#include "host/Texts.h"
#include "src/Enum.h"
#include "src/TextFormat.h"
#include "src/Tools.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/LoginPanel.h"
#include "src/UI/VersionDetectionPanel.h"
#include "src/main.h"

namespace {

constexpr const char* kPath = "src/UI/UpdatePanel";
constexpr int kCheckingTextId = 30145;
constexpr int kSizeQuestionTextId = 30141;
constexpr int kDownloadingTextId = 30142;
constexpr int kRetryQuestionTextId = 30242;
constexpr int kDoneTextId = 30236;

constexpr std::array<const char*, 3> kBackdrops = {
    "ui/new_ui/loading/Loading2_1.jpg",
    "ui/new_ui/loading/Loading2_2.jpg",
    "ui/new_ui/loading/Loading2_3.jpg",
};

// Discarded and then loaded again, in this order, once the update has ended: loading the module
// index last loads the rest of the client from the updated resources.
constexpr std::array<const char*, 6> kReloadedModules = {
    "src/UI/GameTips", "src/UI/ConfirmPanel", "src/NetManager/NetCallbackManager",
    "src/Tools",       "src/Enum",            "src/Init",
};

// The updater's events reach the record without building the screen.
UpdatePanel& updatePanel() { return ModuleTable::instance().record<UpdatePanel>(kPath); }

std::string text(int textId) { return MapResumeManager::instance().getContent(textId); }

// Rounds down before formatting, because "%.0f" alone would round to nearest: 99.7 is shown as
// "99%", where it would otherwise read "100%" before the download has ended.
std::string percentText(float percent) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.0f%%", std::floor(percent));
  return shown;
}

}  // namespace

CLIENT_MODULE(UpdatePanel, kPath);

UpdatePanel& UpdatePanel_getModule() { return ModuleTable::instance().access<UpdatePanel>(kPath); }

UpdatePanel::~UpdatePanel() {
  // The timer's callback finds the record through the module table, so it must not outlive the
  // record. At shutdown the scheduler may already be gone, and then there is nothing to cancel.
  if (Scheduler::isInstalled()) cancelRefresh();
}

bool UpdatePanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("LoadingPanel", true);
  panel_->showMask(false);
  // The loading screen shares the layout; this screen's callbacks have names of their own.
  panel_->setCallbackPanelName("UpdateLoadingPanel");
  bar_ = panel_->getQZChildByName("loadingLoadingBar");
  barBackground_ = panel_->getQZChildByName("lodingSprite");
  percentLabel_ = panel_->getQZChildByName("numTextBMFont");
  stateText_ = panel_->getQZChildByName("tipTextBMFont");
  effect_ = panel_->getQZChildByName("loadingLoadingBar.spriteLayout.effects");
  backdrop_ = panel_->getQZChildByName("lodingBGSprite");

  percentValue = 0;
  stateText_->setText(text(kCheckingTextId));
  // The bar, its background and the number stay hidden until the first progress event of a new
  // version shows them.
  for (const WidgetRef& hidden : {bar_, barBackground_, percentLabel_}) hidden->setVisible(false);
  Tools_getModule().scaleToFitScreen(backdrop_);
  const int last = static_cast<int>(kBackdrops.size()) - 1;
  backdrop_->loadTexture(kBackdrops[static_cast<size_t>(Random::instance().randomInt(0, last))]);
  // The stored id keeps a rebuild from starting a second timer while one is running. Interval 0
  // means a call every frame.
  if (!proSchedulerId) {
    proSchedulerId = Scheduler::instance().schedule([](float) { updatePanel().refresh(); }, 0);
  }
  // Each build marks the check as still running, so code that sets the flag to true must do so
  // after the build.
  checkEnd = false;
  return true;
}

void UpdatePanel::defineGlobals() {
  auto& g = globals();
  g.define<UpdateEventCallback>(kUpdateEventCallback,
                                [](int code, float percent, const std::string& sizeOrKind,
                                   const std::string& assetId) {
                                  updatePanel().onUpdateEvent(code, percent, sizeOrKind, assetId);
                                });
  g.define<bool()>("UpdatePanel_getCheckState", [] { return updatePanel().checkEnd; });
  // The panel's callbacks carry the "UpdateLoadingPanel" prefix. They are defined empty because
  // the timer, not the panel, drives refresh.
  g.define<void()>("UpdateLoadingPanel_RefreshPanel", [] {});
  g.define<void(float)>("UpdateLoadingPanel_Update", [](float) {});
}

void UpdatePanel::show(bool visible) { panel_->show(visible); }

void UpdatePanel::close() {
  panel_->close();
  initialised = false;
}

void UpdatePanel::onUpdateEvent(int code, float percent, const std::string& sizeOrKind,
                                const std::string& assetId) {
  namespace E = UpdateEventCode;
  switch (code) {
    case E::ERROR_NO_LOCAL_MANIFEST:
    case E::ERROR_DOWNLOAD_MANIFEST:
    case E::ERROR_PARSE_MANIFEST:
      // Without a usable manifest the update cannot be judged, so isError is true and the retry
      // dialog opens even when the update is not forced.
      UpdateEndCallback(false, true);
      break;
    case E::NEW_VERSION_FOUND:
      newVersion = true;
      if (sizeOrKind == "Forced") forced = true;
      break;
    case E::ALREADY_UP_TO_DATE:
      UpdateEndCallback(true, false);
      break;
    case E::UPDATE_PROGRESSION:
      // Progress reported before NEW_VERSION_FOUND is dropped, which leaves the bar hidden when
      // there is nothing new to download.
      if (!newVersion) break;
      for (const WidgetRef& shown : {bar_, barBackground_, percentLabel_}) shown->setVisible(true);
      percentValue = percent;
      break;
    case E::ASSET_UPDATED:
    case E::ERROR_DECOMPRESS:
      break;
    case E::ERROR_UPDATING:
      GameHost::instance().cclog("resource update: asset " + escapedForLog(assetId) + " failed");
      break;
    case E::UPDATE_FINISHED:
      percentValue = 100;
      UpdateEndCallback(true, false);
      break;
    case E::UPDATE_FAILED:
      // With kMaxRetries at 2, one failed list and one failed asset round use up both retries; the
      // next failure of either kind goes to UpdateEndCallback.
      if (retryCount < kMaxRetries) {
        ++retryCount;
        AutoUpdate::instance().DownloadFailedAssets();
      } else {
        // isError is false here, so an update that is not forced goes on to the login screen with
        // what it has, while a forced one asks for a retry.
        UpdateEndCallback(false, false);
      }
      break;
    case E::ERROR_DOWNLOAD_UPDATE_XML:
      if (retryCount < kMaxRetries) {
        ++retryCount;
        AutoUpdate::instance().DownloadUpdateXml();
      } else {
        UpdateEndCallback(false, true);
      }
      break;
    case E::SURE_UPDATE:
      // The accessor is needed here, not the bare record: it builds the widgets, and
      // Update_Continue writes to the state text as soon as the player confirms.
      UpdatePanel_getModule().show(true);
      VersionDetectionPanel_getModule().show(false);
      showSizeDialog(sizeOrKind);
      break;
    default:
      GameHost::instance().cclog("resource update: unknown event " + std::to_string(code));
      break;
  }
}

void UpdatePanel::showSizeDialog(const std::string& size) {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                               [](const DialogParam&) { updatePanel().Update_Continue(); });
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel,
                               [](const DialogParam&) { updatePanel().Update_Cancel(); });
  dialog.setMaskEnable(false);
  dialog.hideCloseBtn(false);
  dialog.showByContent(formatText(text(kSizeQuestionTextId), size));
}

void UpdatePanel::showRetryDialog() {
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm,
                               [](const DialogParam&) { updatePanel().Update_try(); });
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel,
                               [](const DialogParam&) { updatePanel().Update_Cancel(); });
  dialog.setMaskEnable(false);
  dialog.hideCloseBtn(false);
  // The text's one place has nothing to fill it during the update: it stays empty.
  dialog.showByContent(formatText(text(kRetryQuestionTextId)));
}

// Only a failure that is an error or belongs to a forced update waits for the player. (true,
// false) and an unforced (false, false) both end the phase in the same way.
void UpdatePanel::UpdateEndCallback(bool ok, bool isError) {
  if (!ok && (isError || forced)) {
    showRetryDialog();
    return;
  }
  AutoUpdate::instance().UpdateFinished();
  EnterLoading();
}

void UpdatePanel::Update_Continue() {
  stateText_->setText(text(kDownloadingTextId));
  AutoUpdate::instance().SureUpdate();
  ConfirmPanel_getModule().show(false);
}

void UpdatePanel::Update_Cancel() {
  ConfirmPanel_getModule().show(false);
  if (forced) {
    ExitApp();
  } else {
    // Declining an optional update counts as a good end, so the player goes straight to the login
    // screen.
    UpdateEndCallback(true, false);
  }
}

// Starts again from the update list. The automatic retries already spent stay spent: with
// retryCount at 2, a single new failure of the list brings the dialog straight back.
void UpdatePanel::Update_try() {
  stateText_->setText(text(kDownloadingTextId));
  ConfirmPanel_getModule().show(false);
  percentValue = 0;
  checkEnd = false;
  AutoUpdate::instance().DownloadUpdateXml();
}

void UpdatePanel::EnterLoading() {
  // Built first when it never was, so that building does not undo the end of the check.
  UpdatePanel_getModule();
  // Must follow the accessor call above, since initialise sets the flag to false.
  checkEnd = true;
  close();
  // That accessor call may just have started the timer; left running, it would go on painting a
  // closed screen every frame.
  cancelRefresh();
  VersionDetectionPanel_getModule().show(false);
  // Remembered file paths are dropped before any module is loaded, so that lookups can find the
  // files the update brought.
  FileUtils::instance().purgeCachedEntries();
  ModuleTable& modules = ModuleTable::instance();
  // All modules are discarded before the first is loaded; in a single pass, a module loaded early
  // could still pick up the old copy of a later one.
  for (const char* path : kReloadedModules) modules.discard(path);
  for (const char* path : kReloadedModules) {
    if (ModuleTable::isRegistered(path)) modules.load(path);
  }
  LoginPanel_getModule().show(true);
}

// Emptying the id lets the next initialise schedule again and makes a repeated call do nothing.
void UpdatePanel::cancelRefresh() {
  if (proSchedulerId) Scheduler::instance().unschedule(*proSchedulerId);
  proSchedulerId.reset();
}

void UpdatePanel::refresh() {
  bar_->setPercent(percentValue);
  percentLabel_->setText(percentText(percentValue));
  // Moves the effect along with the end of the bar: in a parent 600 wide, 25 percent puts it at x
  // = 150. Its height is kept.
  effect_->setPosition(effect_->getParent()->getContentSize().width * percentValue / 100,
                       effect_->getPositionY());
  if (percentValue >= 100) stateText_->setText(text(kDoneTextId));
}
