#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/headless/FieldRecord.h"
#include "host/headless/HeadlessAnalytics.h"
#include "host/headless/HeadlessApplication.h"
#include "host/headless/HeadlessArmatures.h"
#include "host/headless/HeadlessHttp.h"
#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessAutoUpdate.h"
#include "host/headless/HeadlessBroadcasts.h"
#include "host/headless/HeadlessBuildingArmatures.h"
#include "host/headless/HeadlessBuildings.h"
#include "host/headless/HeadlessEffects.h"
#include "host/headless/HeadlessDirector.h"
#include "host/headless/HeadlessBTStaticData.h"
#include "host/headless/HeadlessBattleEngine.h"
#include "host/headless/HeadlessBattleEntry.h"
#include "host/headless/HeadlessBattleReport.h"
#include "host/headless/HeadlessDecks.h"
#include "host/headless/HeadlessExpressions.h"
#include "host/headless/HeadlessFileUtils.h"
#include "host/headless/HeadlessGameHost.h"
#include "host/headless/HeadlessGamePlist.h"
#include "host/headless/HeadlessGameState.h"
#include "host/headless/HeadlessGameXML.h"
#include "host/headless/HeadlessHttp.h"
#include "host/headless/HeadlessItems.h"
#include "host/headless/HeadlessSoldiers.h"
#include "host/headless/HeadlessSpriteFrames.h"
#include "host/headless/HeadlessSpriteJoints.h"
#include "host/headless/HeadlessKeyValueStore.h"
#include "host/headless/HeadlessLayoutTimelines.h"
#include "host/headless/HeadlessLogicManager.h"
#include "host/headless/HeadlessMapPanel.h"
#include "host/headless/HeadlessNetWorker.h"
#include "host/headless/HeadlessNodeActions.h"
#include "host/headless/HeadlessPanels.h"
#include "host/headless/HeadlessPlatform.h"
#include "host/headless/HeadlessPlayer.h"
#include "host/headless/HeadlessPlayerStores.h"
#include "host/headless/HeadlessRandom.h"
#include "host/headless/HeadlessScheduler.h"
#include "host/headless/HeadlessStaticDB.h"
#include "host/headless/HeadlessTextFields.h"
#include "host/headless/HeadlessStaticData.h"
#include "host/headless/HeadlessTexts.h"
#include "host/headless/HeadlessTimePrices.h"
#include "host/headless/HeadlessToasts.h"
#include "host/headless/HeadlessVideo.h"
#include "host/headless/HeadlessWebHttp.h"
#include "host/headless/PugiXml.h"
#include "host/headless/ScreenLog.h"
#include "host/headless/WireBuffer.h"

// The project's layout files, read by every headless host unless its options name others.
std::string projectLayoutFolder();

// The project's own in-memory host. Constructing it installs every host singleton; the client
// is reached only through the table of global entry points. Time is a virtual clock advanced by
// frame(dt): the network, the updater, the video players, HTTP and the phone platform's answers
// are polled, due timers run, a loaded battle runs its frame, shown panels get
// <Panel>_Update(dt), layout timelines and node actions advance on the scaled clock, in that
// order; last, widgets made in code and never placed are dropped. While the director's engine
// pause holds, only the polls and the dropping run.
class HeadlessHost {
 public:
  struct Options {
    HeadlessNetWorker::Transport transport = HeadlessNetWorker::Transport::Loopback;
    bool realHttp = false;  // requests not scripted or served go over the network
    unsigned seed = 1;
    ScreenLog screenLog;  // receives a readable line for each visible event
    std::string dataDir;  // the folder data files are read from; empty: only files tests set
    std::string storeFile;  // where the key-value store lives; empty: in memory only
    // Where panels' layout files are read from; empty: panels have only what builders give.
    std::string layoutFolder = projectLayoutFolder();
    // What the network takes in: per poll and left unread on the socket, and the longest HTTP
    // body (server files) over real HTTP.
    TcpTransport::Limits tcpLimits;
    size_t httpBodyLimit = 4 * 1024 * 1024;
    size_t keptSent = 1000;  // sent payloads and records kept for inspection, the latest ones
    double partialFrameSeconds = 30;  // how long a frame's rest may keep the client waiting
    // The player store takes the game server's player data at login, as a native host's does;
    // tests that set the store themselves leave it off. What the server reports of a change
    // later (the player's totals, the currency table, a granted name) the store always takes.
    bool playerFromServer = false;
  };

  HeadlessHost() : HeadlessHost(Options{}) {}
  explicit HeadlessHost(Options options);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  void frame(float dt);
  double now() const { return now_; }
  // For a virtual clock against real servers: waits up to `upTo` of real time while the game
  // socket owes a reply or a real HTTP transfer runs, so that virtual time cannot run ahead of
  // the network; returns at once when nothing is awaited.
  void waitForNetwork(std::chrono::milliseconds upTo);

  // A player's touch through the host's hit path (see HeadlessPanels::touch): began, then
  // ended. Refused, with the reason, when a player could not press the widget.
  [[nodiscard]] Refusal tap(const std::string& layout, const std::string& widgetPath);
  // One touch phase; the touch observers of the shown panels see it at the widget's centre
  // moved by `offset` (a finger that has moved since it began).
  [[nodiscard]] Refusal touch(const std::string& layout, const std::string& widgetPath, int eventType,
                              Point offset = {}) {
    return panels_.touch(layout, widgetPath, eventType, offset);
  }
  // Every line of the screen log, kept whether or not Options::screenLog prints them.
  const std::vector<std::string>& screenLines() const { return screenLines_; }
  // One touch phase at a point through the same hit path, to a widget whose callback takes the
  // position as well (name(widget, eventType, x, y)).
  [[nodiscard]] Refusal touchAt(const std::string& layout, const std::string& widgetPath, int eventType, Point at) {
    return panels_.touchAt(layout, widgetPath, eventType, at);
  }
  // A touch of the screen where no widget of the client is: only the touch observers see it.
  void touchScreen(Point scene, int eventType) { panels_.touchScreen(scene, eventType); }
  // The player types into a text field until it holds `text` (see HeadlessPanels::type).
  [[nodiscard]] Refusal type(const std::string& layout, const std::string& fieldPath, const std::string& text) {
    return panels_.type(layout, fieldPath, text);
  }

  std::mt19937& random() { return random_; }
  HeadlessGameHost& game() { return game_; }
  HeadlessTexts& texts() { return texts_; }
  HeadlessToasts& toasts() { return toasts_; }
  HeadlessPanels& panels() { return panels_; }
  HeadlessPlayer& player() { return player_; }
  HeadlessBroadcasts& broadcasts() { return broadcasts_; }
  HeadlessStaticData& staticData() { return staticData_; }
  HeadlessNetWorker& net() { return net_; }
  WireBuffer& buffer() { return buffer_; }
  HeadlessScheduler& scheduler() { return scheduler_; }
  HeadlessKeyValueStore& store() { return store_; }
  HeadlessFileUtils& files() { return files_; }
  HeadlessDirector& director() { return director_; }
  HeadlessApplication& application() { return application_; }
  HeadlessPlatform& platform() { return platform_; }
  HeadlessAnalytics& analytics() { return analytics_; }
  HeadlessAutoUpdate& autoUpdate() { return autoUpdate_; }
  HeadlessLogicManager& logic() { return logic_; }
  HeadlessGamePlist& plist() { return plist_; }
  HeadlessBuildingArmatures& buildingArmatures() { return buildingArmatures_; }
  HeadlessHttp& http() { return http_; }
  HeadlessWebHttp& webHttp() { return webHttp_; }
  HeadlessStaticDB& staticDB() { return staticDB_; }
  HeadlessAudio& audio() { return audio_; }
  HeadlessVideo& video() { return video_; }
  HeadlessArmatures& armatures() { return armatures_; }
  HeadlessExpressions& expressions() { return expressions_; }
  HeadlessBuildings& buildings() { return buildings_; }
  HeadlessMapPanel& map() { return map_; }
  HeadlessCards& cards() { return cards_; }
  HeadlessHeroes& heroes() { return heroes_; }
  HeadlessTimePrices& timePrices() { return timePrices_; }
  HeadlessItems& items() { return items_; }
  HeadlessSoldiers& soldiers() { return soldiers_; }
  HeadlessGameXML& gameXml() { return gameXml_; }
  HeadlessEffects& effects() { return effects_; }
  HeadlessSpriteJoints& spriteJoints() { return spriteJoints_; }
  HeadlessSpriteFrames& spriteFrames() { return spriteFrames_; }
  HeadlessNodeActions& nodeActions() { return nodeActions_; }
  HeadlessBTStaticData& battleSetups() { return battleSetups_; }
  HeadlessBattleEngine& battle() { return battle_; }
  // With no other client to relay the other side's plays (the program against the development
  // server), the other side of an online battle goes to the local AI kSilentOtherSideSeconds
  // into the battle its loading-over answer started.
  static constexpr double kSilentOtherSideSeconds = 5;
  void setLocalAIPlaysOnline(bool plays) { localAIPlaysOnline_ = plays; }
  const HeadlessDecks& decks() const { return decks_; }
  HeadlessLayoutTimelines& timelines() { return timelines_; }

 private:
  // A host record the host keeps as the network worker decodes it, before the client sees it.
  template <class Record, class Keep>
  void keepDecoded(uint16_t messageId, Keep keep,
                   HeadlessNetWorker::HostRead when = HeadlessNetWorker::HostRead::beforeHandler);
  // Likewise for a message the client reads with a codec of its own, through the host's decoder
  // of what its stores keep of it.
  template <class Decode, class Keep>
  void keepRead(uint16_t messageId, Decode decode, Keep keep,
                HeadlessNetWorker::HostRead when = HeadlessNetWorker::HostRead::beforeHandler);
  void keepHeroesAndCards();
  void install(bool installed);
  void screenLog(const std::string& line) {
    screenLines_.push_back(line);
    if (options_.screenLog) options_.screenLog(line);
  }

  Options options_;
  bool localAIPlaysOnline_ = false;
  bool otherSideSilent_ = false;  // an online battle's other side goes to the local AI when due
  double now_ = 0;
  std::vector<std::string> screenLines_;
  std::mt19937 random_;
  HeadlessGameHost game_;
  HeadlessTexts texts_;
  HeadlessToasts toasts_;
  HeadlessPanels panels_;
  HeadlessPlayer player_;
  HeadlessBroadcasts broadcasts_;
  HeadlessStaticData staticData_;
  HeadlessNetWorker net_;
  WireBuffer buffer_;
  HeadlessScheduler scheduler_;
  HeadlessKeyValueStore store_;
  HeadlessFileUtils files_;
  HeadlessDirector director_;
  HeadlessApplication application_;
  HeadlessPlatform platform_;
  HeadlessAnalytics analytics_;
  HeadlessAutoUpdate autoUpdate_;
  HeadlessLogicManager logic_;
  HeadlessGamePlist plist_;
  HeadlessBuildingArmatures buildingArmatures_;
  HeadlessHttp http_;
  HeadlessWebHttp webHttp_{http_};
  PugiXml xml_;
  HeadlessStaticDB staticDB_;
  HeadlessAudio audio_;
  HeadlessVideo video_;
  HeadlessArmatures armatures_;
  HeadlessRandom randomSource_;
  HeadlessExpressions expressions_;
  HeadlessBuildings buildings_;
  HeadlessMapPanel map_;
  HeadlessCards cards_;
  HeadlessHeroes heroes_;
  // The hero requests whose answers name no hero, until answered.
  std::optional<MSG_REQUEST_HERO_SKILLUP> askedSkill_;
  int askedHero_ = 0;
  HeadlessTimePrices timePrices_;
  HeadlessItems items_;
  HeadlessSoldiers soldiers_;
  HeadlessGameXML gameXml_;
  HeadlessEffects effects_;
  HeadlessSpriteJoints spriteJoints_;
  HeadlessSpriteFrames spriteFrames_;
  HeadlessNodeActions nodeActions_;
  HeadlessTextFields textFields_;
  HeadlessBTStaticData battleSetups_;
  HeadlessBattleEngine battle_;
  HeadlessDecks decks_;
  HeadlessBattleEntry battleEntry_;
  HeadlessBattleReport battleReport_;
  HeadlessLayoutTimelines timelines_;
  HeadlessGameState gameState_;
  // The panels updated in this frame; kept from frame to frame so that a frame allocates nothing.
  std::vector<std::shared_ptr<HeadlessPanel>> updating_;
};
