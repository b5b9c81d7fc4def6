#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/headless/HeadlessHttp.h"
#include "host/headless/HeadlessAudio.h"
#include "host/headless/HeadlessAutoUpdate.h"
#include "host/headless/HeadlessBuildings.h"
#include "host/headless/HeadlessExpressions.h"
#include "host/headless/HeadlessGameXML.h"
#include "host/headless/HeadlessItems.h"
#include "host/headless/HeadlessNetWorker.h"
#include "host/headless/HeadlessPanels.h"
#include "host/headless/HeadlessPlayerStores.h"
#include "host/headless/HeadlessScheduler.h"
#include "host/headless/HeadlessServices.h"
#include "host/headless/PugiXml.h"
#include "host/headless/HeadlessStaticDB.h"
#include "host/headless/HeadlessTextFields.h"
#include "host/headless/HeadlessTimePrices.h"
#include "host/headless/HeadlessVideo.h"
#include "host/headless/WireBuffer.h"

// The project's own in-memory host. Constructing it installs every host singleton; the client
// is reached only through the table of global entry points. Time is a virtual clock advanced by
// frame(dt): the network, the updater, the video players, HTTP and the phone platform's answers
// are polled, due timers run, shown panels get <Panel>_Update(dt), in that order; last, widgets
// made in code and never placed are dropped.
class HeadlessHost {
 public:
  struct Options {
    HeadlessNetWorker::Transport transport = HeadlessNetWorker::Transport::Loopback;
    bool realHttp = false;  // requests not scripted or served go over the network
    unsigned seed = 1;
    ScreenLog screenLog;  // receives a readable line for each visible event
    std::string dataDir;  // the folder data files are read from; empty: only files tests set
    std::string storeFile;  // where the key-value store lives; empty: in memory only
  };

  HeadlessHost() : HeadlessHost(Options{}) {}
  explicit HeadlessHost(Options options);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  void frame(float dt);
  double now() const { return now_; }

  // Touches a widget of a shown panel: began, then ended, to its registered callback or else to
  // <Panel>_TouchCallback.
  void tap(const std::string& layout, const std::string& widgetPath);
  void touch(const std::string& layout, const std::string& widgetPath, int eventType);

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
  HeadlessStaticDB& staticDB() { return staticDB_; }
  HeadlessAudio& audio() { return audio_; }
  HeadlessVideo& video() { return video_; }
  HeadlessArmatures& armatures() { return armatures_; }
  HeadlessExpressions& expressions() { return expressions_; }
  HeadlessBuildings& buildings() { return buildings_; }
  HeadlessCards& cards() { return cards_; }
  HeadlessHeroes& heroes() { return heroes_; }
  HeadlessTimePrices& timePrices() { return timePrices_; }
  HeadlessItems& items() { return items_; }
  HeadlessGameXML& gameXml() { return gameXml_; }
  HeadlessTextFields& textFields() { return textFields_; }

 private:
  void install(bool installed);
  void screenLog(const std::string& line) {
    if (options_.screenLog) options_.screenLog(line);
  }

  Options options_;
  double now_ = 0;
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
  PugiXml xml_;
  HeadlessStaticDB staticDB_;
  HeadlessAudio audio_;
  HeadlessVideo video_;
  HeadlessArmatures armatures_;
  HeadlessRandom randomSource_;
  HeadlessExpressions expressions_;
  HeadlessBuildings buildings_;
  HeadlessCards cards_;
  HeadlessHeroes heroes_;
  HeadlessTimePrices timePrices_;
  HeadlessItems items_;
  HeadlessGameXML gameXml_;
  HeadlessTextFields textFields_;
};
