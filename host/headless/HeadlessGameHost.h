#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/GameHost.h"
#include "host/headless/ScreenLog.h"

class HeadlessGameHost final : public GameHost {
 public:
  explicit HeadlessGameHost(ScreenLog log) : log_(std::move(log)) {}
  int getLanguage() override { return language; }
  std::string getVersion() override { return version; }
  void cclog(const std::string& text) override {
    logLines.push_back(text);
    log_("log: " + text);
  }
  void setGameState(int state) override {
    gameStates.push_back(state);
    if (onGameState) onGameState(state);
  }
  void showWaittingPanel(bool shown) override { waitingShown = shown; }
  bool loadBattleStatic() override { return ++battleStaticCalls >= battleStaticSteps; }
  void registerBattleEvt() override { ++battleEventsRegistered; }
  void setMainPanelTouchEnable(bool on) override { mainPanelTouchEnabled = on; }
  void setMainPanelPercent(int percent) override { mainPanelPercents.push_back(percent); }
  void setMapViewEnable(bool on) override { mapViewEnabled = on; }
  std::string MDString(const std::string& text) override;  // MD5 through OpenSSL
  void loadSingleCardCache(int cardKind, int cardId, int level, int mode) override {
    cardCaches.push_back({cardKind, cardId, level, mode});
  }
  // Up to four dot-separated numbers of at most three digits, the missing ones 0 ("1.2" is
  // "1.2.0.0"); any other text is 0, older than every version.
  int64_t Version_StrToInt(const std::string& version) override;
  void writeToFile(const std::string& name, const std::string& line) override {
    files[name].push_back(line);
  }

  int language = 0;  // E_Language_CN
  std::string version = "1.0.0";
  std::vector<std::string> logLines;
  std::vector<int> gameStates;
  std::function<void(int)> onGameState;  // the host's scenes follow the state
  bool waitingShown = false;
  bool mainPanelTouchEnabled = true;
  std::vector<int> mainPanelPercents;  // every scroll of the city view, in order
  bool mapViewEnabled = true;
  int battleStaticSteps = 1, battleStaticCalls = 0, battleEventsRegistered = 0;
  struct CardCache {
    int cardKind, cardId, level, mode;
    friend bool operator==(const CardCache&, const CardCache&) = default;
  };
  std::vector<CardCache> cardCaches;
  std::map<std::string, std::vector<std::string>> files;  // lines written, by file name

 private:
  ScreenLog log_;
};
