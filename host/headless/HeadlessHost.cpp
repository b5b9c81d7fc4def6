#include "host/headless/HeadlessHost.h"

#include "host/Globals.h"
#include "host/headless/HostRecordCodec.h"

HeadlessHost::HeadlessHost(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      game_([this](const std::string& line) { screenLog(line); }),
      toasts_(texts_, [this](const std::string& line) { screenLog(line); }),
      panels_([this](const std::string& line) { screenLog(line); }),
      staticData_(random_),
      net_(options_.transport),
      store_(options_.storeFile),
      autoUpdate_([this](const std::string& line) { screenLog(line); }),
      http_(options_.realHttp),
      randomSource_(random_) {
  registerHostRecordDecoders(net_);
  staticDB_.dataDir = options_.dataDir;
  install(true);
}

HeadlessHost::~HeadlessHost() { install(false); }

void HeadlessHost::install(bool installed) {
  auto put = [installed]<class Interface>(Interface& implementation) {
    Interface::install(installed ? &implementation : nullptr);
  };
  put.operator()<GameHost>(game_);
  put.operator()<MapResumeManager>(texts_);
  put.operator()<WindTextPanel>(toasts_);
  put.operator()<PanelsManager>(panels_);
  put.operator()<NativePlayer>(player_);
  put.operator()<BroadCastManager>(broadcasts_);
  put.operator()<StaticDataManager>(staticData_);
  put.operator()<NetWorker>(net_);
  put.operator()<BufferHandle>(buffer_);
  put.operator()<Scheduler>(scheduler_);
  put.operator()<KeyValueStore>(store_);
  put.operator()<FileUtils>(files_);
  put.operator()<Director>(director_);
  put.operator()<Application>(application_);
  put.operator()<PlatformImpl>(platform_);
  put.operator()<Analytics>(analytics_);
  put.operator()<AutoUpdate>(autoUpdate_);
  put.operator()<LogicManager>(logic_);
  put.operator()<GamePlist>(plist_);
  put.operator()<BuildingArmatureManager>(buildingArmatures_);
  put.operator()<Http>(http_);
  put.operator()<NativeTools>(xml_);
  put.operator()<CursorTextField>(textFields_);
  put.operator()<StaticDB>(staticDB_);
  put.operator()<AudioPlayer>(audio_);
  put.operator()<VideoPlayers>(video_);
  put.operator()<Armatures>(armatures_);
  put.operator()<Random>(randomSource_);
  put.operator()<ExpressionManager>(expressions_);
  put.operator()<BuildManager>(buildings_);
  put.operator()<NativeCardManager>(cards_);
  put.operator()<NativeHeroManager>(heroes_);
  put.operator()<TimePriceManager>(timePrices_);
  put.operator()<ItemManager>(items_);
  put.operator()<GameXML>(gameXml_);
}

void HeadlessHost::frame(float dt) {
  now_ += dt;
  net_.poll();
  autoUpdate_.poll();
  video_.poll();
  http_.poll();
  platform_.poll();
  scheduler_.tick(dt);
  // Panels shown at the start of the frame get their update; one may hide or create others.
  std::vector<std::string> updates;
  for (const auto& panel : panels_.all()) {
    if (panel->isVisible()) updates.push_back(panel->callbackPrefix() + "_Update");
  }
  for (const auto& name : updates) {
    if (globals().has(name)) globals().call<void(float)>(name, dt);
  }
  panels_.releaseDetached();
}

void HeadlessHost::tap(const std::string& layout, const std::string& widgetPath) {
  touch(layout, widgetPath, 0);
  touch(layout, widgetPath, 2);
}

void HeadlessHost::touch(const std::string& layout, const std::string& widgetPath, int eventType) {
  auto panel = panels_.find(layout);
  if (!panel) return;
  auto widget = panel->widget(widgetPath);
  const std::string name = widget->touchCallback().empty() ? panel->callbackPrefix() + "_TouchCallback"
                                                           : widget->touchCallback();
  globals().call<void(WidgetRef, int)>(name, WidgetRef(widget), eventType);
}
