/*
 * Gets the server-list file over HTTP, applies its settings and decides whether the app may go on
 * to the resource update. parseListXml is the hub: without text it starts a fetch whose completion
 * is parseListXml again, so the same method runs once more when the answer is in. Whether a
 * completion is stored in downCallFunc_ tells a version check from a silent prefetch, and this
 * decides about the waiting layer, the kind of retry and the error dialog. Unusable values in the
 * file are logged and skipped, and once listServerIP is set no further fetch starts.
 */
#include "src/UI/VersionDetectionPanel.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "host/Armature.h"
#include "host/GameHost.h"
#include "host/Globals.h"
#include "host/HostServices.h"
#include "host/PlatformImpl.h"
#include "host/Texts.h"
#include "host/Xml.h"
#include "src/Config.h"
#include "src/Enum.h"
#include "src/ServerAddress.h"
#include "src/SettingData.h"
#include "src/UI/BattleLoadingPanel.h"
#include "src/UI/ConfirmPanel.h"
#include "src/UI/GameTips.h"
#include "src/main.h"

CLIENT_MODULE(VersionDetectionPanel, "src/UI/VersionDetectionPanel");

namespace {

// In seconds: a fetch answered sooner than this never flashes the waiting layer.
constexpr float kWaitingDelay = 0.02f;
constexpr int kTipsTextId = 50621;
constexpr int kConnectFailedTextId = 50296;
constexpr int kUpdateRequiredTitleId = 50283;

// Loaded for the offline test battle instead of the version check.
constexpr std::array<const char*, 5> kBattleTestModules = {
    "src/UI/BattleLoadingPanel", "src/NetManager/NetCallbackManager", "src/Tools", "src/Enum",
    "src/Init",
};

void note(const std::string& line) { GameHost::instance().cclog("server list: " + line); }

void parseAgain() { VersionDetectionPanel_getModule().parseListXml(); }

struct ListServer {
  std::string ip, port;
};

// The published version and the links of one app channel.
struct ChannelRecord {
  std::string Version, Cannel, Url, forumUrl, webUrl, serviceTerm, privacyTerm;
};

// Accepts a number only when it fills the whole text apart from surrounding blanks: " 12 " gives
// 12 and "-3" gives -3, while "12a", "+5", blank text and a value too large for int give nothing.
std::optional<int> decimal(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The candidates in file order; one with an address that is not a host or a port that is not a
// number is left out, as if the file did not name it.
std::vector<ListServer> readListServers(const XmlElement& servers) {
  std::vector<ListServer> candidates;
  for (XmlElement server = servers.firstChild(); server; server = server.nextSibling()) {
    ListServer candidate{server.attribute("IP"), server.attribute("Port")};
    if (!isHostAddress(candidate.ip) || !isPort(candidate.port)) {
      note("list server \"" + candidate.ip + "\" port \"" + candidate.port + "\" is not usable, ignored");
      continue;
    }
    candidates.push_back(std::move(candidate));
  }
  return candidates;
}

void applySwitches(const XmlElement& root) {
  SettingData& switches = settingData();
  // Pairs each element with the setting it fills; the tower element's name differs from its
  // field's. A missing or empty element leaves the setting as it was.
  const std::array<std::pair<const char*, int*>, 3> numbers = {{
      {"Pvp_SendPos_Sync", &switches.Pvp_SendPos_Sync},
      {"Pvp_M_TowerHp_Sync", &switches.Pvp_TowerHp_Sync},
      {"Pvp_ObjectHp_Sync", &switches.Pvp_ObjectHp_Sync},
  }};
  for (const auto& [element, setting] : numbers) {
    const std::string text = root.child(element).text();
    if (text.empty()) continue;
    if (auto value = decimal(text)) {
      *setting = *value;
    } else {
      note(std::string(element) + " \"" + text + "\" is not a number, ignored");
    }
  }
  if (const XmlElement antiAddiction = root.child("Anti_Addiction")) {
    // When the element is present, "1" turns the switch on and any other text turns it off; when
    // it is absent, the current value stays.
    config().g_AntiAddictionOpen = antiAddiction.text() == "1";
  }
}

ChannelRecord recordOf(const XmlElement& channel) {
  return {channel.attribute("version"),   channel.attribute("cannel"),
          channel.attribute("url"),       channel.attribute("forum_url"),
          channel.attribute("web_url"),   channel.attribute("service_term"),
          channel.attribute("privacy_term")};
}

// The first channel is the default; the first one of the app's own channel, if any, replaces it
// whole.
ChannelRecord readChannel(const XmlElement& channels, const std::string& appChannel) {
  // Kept for the case that no channel matches. The two records are not merged: an attribute
  // missing from the matching channel stays empty and is not taken from the first.
  const XmlElement first = channels.firstChild();
  for (XmlElement channel = first; channel; channel = channel.nextSibling()) {
    if (channel.attribute("cannel") == appChannel) return recordOf(channel);
  }
  return recordOf(first);
}

void applyLinks(const ChannelRecord& channel) {
  Config& c = config();
  // Each row names the attribute for the log, the value read and the setting it goes to. An empty
  // or refused value leaves the setting's earlier address in place.
  const std::array<std::tuple<const char*, const std::string*, std::string*>, 4> links = {{
      {"forum_url", &channel.forumUrl, &c.BBS_URL},
      {"web_url", &channel.webUrl, &c.Website_URL},
      {"service_term", &channel.serviceTerm, &c.SERVER_URL},
      {"privacy_term", &channel.privacyTerm, &c.PRIVACY_URL},
  }};
  for (const auto& [name, value, setting] : links) {
    if (value->empty()) continue;
    if (isWebAddress(*value)) {
      *setting = *value;
    } else {
      note(std::string(name) + " \"" + *value + "\" is not an http or https address, ignored");
    }
  }
}

bool newerVersionBlocks(const std::string& published) {
  const int platform = config().targetPlatform;
  // On these platforms the published version is not compared at all.
  if (platform == PLATFORM_OS_IPHONE || platform == PLATFORM_OS_IPAD || platform == PLATFORM_OS_MAC) {
    return false;
  }
  GameHost& host = GameHost::instance();
  // Compared as the host's integers, and strictly: an app with the same version as the published
  // one, or a higher one, goes on.
  return host.Version_StrToInt(published) > host.Version_StrToInt(host.getVersion());
}

// The old version cannot go on: both buttons open the download page and end the app.
void showUpdateRequired(const std::string& downloadUrl, const std::string& message) {
  // The address is captured by value because the action runs on a button press, long after this
  // function has returned. When the address is refused, the app still ends.
  const DialogAction leave = [downloadUrl](const DialogParam&) {
    if (isWebAddress(downloadUrl)) {
      Application::instance().openURL(downloadUrl);
    } else {
      note("download url \"" + downloadUrl + "\" is not an http or https address, not opened");
    }
    ExitApp();
  };
  GameTips& tips = GameTips_getModule();
  tips.setTitleById(kUpdateRequiredTitleId);
  tips.setTips(message);
  tips.setButtonCallbackFunc(GameTips::callbackTypeConfirm, leave);
  tips.setButtonCallbackFunc(GameTips::callbackTypeClose, leave);
  tips.show(true);
}

}  // namespace

VersionDetectionPanel& VersionDetectionPanel_getModule() {
  return ModuleTable::instance().access<VersionDetectionPanel>("src/UI/VersionDetectionPanel");
}

// The test build bypasses the server list and the resource update: it loads those of its modules
// that are registered and opens the battle loading screen.
void detection() {
  if (!config().isTest) {
    VersionDetectionPanel_getModule().show(true);
    return;
  }
  ModuleTable& modules = ModuleTable::instance();
  for (const char* path : kBattleTestModules) {
    if (ModuleTable::isRegistered(path)) modules.load(path);
  }
  BattleLoadingPanel_getModule().show(true);
}

VersionDetectionPanel::~VersionDetectionPanel() {
  // The completion and the timer both go through the accessor, so neither may fire once this
  // object is gone.
  if (request_) request_->detachCompletion();
  if (waitingTimer_ && Scheduler::isInstalled()) Scheduler::instance().unschedule(*waitingTimer_);
}

bool VersionDetectionPanel::initialise() {
  panel_ = PanelsManager::instance().createPanel("VersionDetection", false);
  panel_->showMask(false);
  panel_->getQZChildByName("labelTips")->setText(MapResumeManager::instance().getContent(kTipsTextId));
  panel_->getQZChildByName("loginSprite")->setVisible(false);
  panel_->getQZChildByName("logoSprite")->setVisible(false);
  Armatures::instance().play(panel_->getQZChildByName("loginNode"),
                             "res/effects/js_effect_2221/js_effect_2221.ExportJson", "js_effect_2221",
                             "normal");
  return true;
}

void VersionDetectionPanel::defineGlobals() {
  // show only passes the wish on to the panel; the check itself begins when this global, named
  // after the panel, is called.
  globals().define<void()>("VersionDetection_RefreshPanel", parseAgain);
}

void VersionDetectionPanel::show(bool visible) { panel_->show(visible); }
void VersionDetectionPanel::close() { panel_->close(); }

void VersionDetectionPanel::onHttpRequestListXml(std::function<void()> completion) {
  downCallFunc_ = std::move(completion);
  if (listServerIP) return;
  // A prefetch has no completion and therefore gets no waiting layer. A second request made while
  // the timer runs keeps that timer.
  if (downCallFunc_ && !waitingTimer_) {
    waitingTimer_ = Scheduler::instance().schedule(
        [](float) { VersionDetectionPanel_getModule().onWaitingTick(); }, kWaitingDelay);
  }
  // Only the newest request is answered.
  if (request_) request_->detachCompletion();
  request_ = Http::instance().createRequest();
  request_->setResponseType(XMLHTTPREQUEST_RESPONSE_JSON);
  request_->open("GET", config().List_XML_URL);
  request_->setCompletion([] { VersionDetectionPanel_getModule().onListXmlAnswer(); });
  request_->send();
}

void VersionDetectionPanel::cancelWaitingTimer() {
  if (!waitingTimer_) return;
  Scheduler::instance().unschedule(*waitingTimer_);
  waitingTimer_.reset();
}

// The timer repeats, so while no scene is running the tick simply returns and tries again after
// the next delay. Once a scene is there, the timer is cancelled first and the layer is shown a
// single time.
void VersionDetectionPanel::onWaitingTick() {
  if (!Director::instance().hasRunningScene()) return;
  cancelWaitingTimer();
  waitingShown_ = true;
  GameHost::instance().showWaittingPanel(true);
}

void VersionDetectionPanel::endWaiting() {
  // A timer still pending means the layer has not appeared, so cancelling it is enough. Otherwise
  // the layer is hidden only if a tick showed it; after a prefetch neither case applies.
  if (waitingTimer_) {
    cancelWaitingTimer();
  } else if (waitingShown_) {
    waitingShown_ = false;
    if (Director::instance().hasRunningScene()) GameHost::instance().showWaittingPanel(false);
  }
}

// Runs for the newest request only. The waiting state is ended before anything else, so a retry
// started below can set up its own timer.
void VersionDetectionPanel::onListXmlAnswer() {
  endWaiting();
  if (request_->readyState() == 4 && request_->status() == 200) {
    std::string body = request_->responseText();
    // An answer without text goes straight to the dialog and does not count as one of the
    // automatic retries.
    if (body.empty()) {
      note("the file is empty");
      connectConfirmFailed();
      return;
    }
    listXMLInfo = std::move(body);
    // The member is emptied before the call: the completion may start another fetch and store a
    // new completion, which clearing afterwards would wipe out.
    if (auto completion = std::exchange(downCallFunc_, nullptr)) completion();
    return;
  }
  note("fetch failed with status " + std::to_string(request_->status()));
  // With kMaxRetries at 5, failures one to five raise the count from 0 to 5 and each starts
  // another attempt; the sixth in a row finds 5 and gives up.
  if (tryConnectTimes < kMaxRetries) {
    ++tryConnectTimes;
    // A prefetch is retried as a prefetch: the file is read, and the update started, only
    // when the version check asks for it.
    if (downCallFunc_) {
      // With no text stored yet, this fetches again and puts parseAgain in place of the pending
      // completion.
      parseListXml();
    } else {
      onHttpRequestListXml(nullptr);
    }
    return;
  }
  // Back to 0, so that a press in the dialog gets the full number of retries again. A prefetch
  // that gives up stays silent; the text is still empty if none was ever fetched, and parseListXml
  // then fetches it itself.
  tryConnectTimes = 0;
  if (downCallFunc_) connectConfirmFailed();
}

void VersionDetectionPanel::connectConfirmFailed() {
  // Fetches directly rather than through parseListXml, which would read the stored text again when
  // there is some, for example a file that named no usable server.
  const DialogAction fetchAgain = [](const DialogParam&) {
    VersionDetectionPanel_getModule().onHttpRequestListXml(parseAgain);
  };
  ConfirmPanel& dialog = ConfirmPanel_getModule();
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeConfirm, fetchAgain);
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeCancel, fetchAgain);
  // Closing it would leave a version check with nothing to press.
  dialog.setButtonCallbackFunc(ConfirmPanel::callbackTypeClose, fetchAgain);
  dialog.setMaskEnable(false);
  dialog.showByContentId(kConnectFailedTextId);
}

void VersionDetectionPanel::parseListXml() {
  if (listXMLInfo.empty()) {
    onHttpRequestListXml(parseAgain);
    return;
  }
  const XmlElement root = NativeTools::instance().parseXml(listXMLInfo);
  // Only noted, not returned on: the steps below go on with the empty root.
  if (!root) note("the file is not XML");
  const std::vector<ListServer> candidates = readListServers(root.child("Server"));
  // Switches and links are applied before the version is judged, so they take effect even when the
  // app is then stopped.
  applySwitches(root);
  const ChannelRecord channel =
      readChannel(root.child("update_url_cannel"), PlatformImpl::instance().GetAppChannel());
  applyLinks(channel);
  // Comes before the look at the candidates, so an outdated app is told to update even if the file
  // names no usable server.
  if (newerVersionBlocks(channel.Version)) {
    showUpdateRequired(channel.Url, root.child("update_msg").text());
    return;
  }
  // The choice below needs at least one candidate; with none, the last index would be -1.
  if (candidates.empty()) {
    note("no list server");
    connectConfirmFailed();
    return;
  }
  const int last = static_cast<int>(candidates.size()) - 1;
  const ListServer& chosen = candidates[static_cast<size_t>(Random::instance().randomInt(0, last))];
  // From here on onHttpRequestListXml returns without fetching, which makes this choice final.
  listServerIP = chosen.ip;
  listServerPort = chosen.port;
  note("list server " + chosen.ip + ":" + chosen.port);
  if (std::string notice = root.child("notice").text(); !notice.empty()) config().noticeStr = std::move(notice);
  startUpdate();
}

void VersionDetectionPanel::startUpdate() {
  // The module has to be loaded first, since it defines the global callback through which the
  // updater's events arrive.
  ModuleTable::instance().load("src/UI/UpdatePanel");
  AutoUpdate::instance().DownloadUpdateXml();
}
