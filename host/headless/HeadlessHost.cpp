#include "host/headless/HeadlessHost.h"

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessPlayerData.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/StaticTableText.h"
#include "host/headless/TextTableText.h"

#include "ProjectFolders.h"

std::string projectLayoutFolder() { return HEADLESS_LAYOUT_FOLDER; }

template <class Record, class Keep>
void HeadlessHost::keepDecoded(uint16_t messageId, Keep keep) {
  // On top of the decoding the id has already, which may keep something of its own.
  const HeadlessNetWorker::Decoder* set = net_.decoder(messageId);
  HeadlessNetWorker::Decoder before = set ? *set : hostRecordDecoders().at(messageId);
  net_.setDecoder(messageId, [before = std::move(before), keep](const Message& message) {
    std::any decoded = before(message);
    if (const auto* record = std::any_cast<Record>(&decoded)) keep(*record);
    return decoded;
  });
  net_.keepForHost(messageId);
}

HeadlessHost::HeadlessHost(Options options)
    : options_(std::move(options)),
      random_(options_.seed),
      game_([this](const std::string& line) { screenLog(line); }),
      toasts_(texts_, [this](const std::string& line) { screenLog(line); }),
      panels_([this](const std::string& line) { screenLog(line); }, [this] { return now_; }),
      staticData_(random_),
      net_(options_.transport, options_.tcpLimits, options_.keptSent, options_.partialFrameSeconds),
      store_(options_.storeFile),
      autoUpdate_([this](const std::string& line) { screenLog(line); }),
      http_(options_.realHttp, options_.httpBodyLimit),
      randomSource_(random_),
      effects_(panels_),
      battle_(battleSetups_, scheduler_, game_),
      decks_([this](const std::string& line) { game_.cclog(line); }),
      battleEntry_({staticData_, texts_, cards_, heroes_, decks_}, battleSetups_, battle_,
                   [this](const std::string& line) { game_.cclog(line); }),
      gameState_(game_) {
  registerHostRecordDecoders(net_);
  // The battle's scene lasts while the game stays in the battle state.
  game_.onGameState = [this](int state) {
    if (state != E_GameState_PveDisplay) battle_.leave();
  };
  // The city is the host's: it keeps the buildings of the login data as it decodes them.
  keepDecoded<MSG_RESP_PLAYER_DATA_BUILD>(_MSG_RESP_PLAYER_DATA_BUILD, [this](const MSG_RESP_PLAYER_DATA_BUILD& city) {
    buildings_.fill(city, player_.getServerTime());
  });
  // Activations go to the game server, and the city takes the building its answer activates.
  buildings_.sendActive = [this](int buildingId) {
    const MSG_REQUEST_BUILD_ACTIVE request{.SeqID = net_.getSeqID(), .ID = static_cast<uint32_t>(buildingId)};
    net_.SendMsg(HostRequestRecord{request}, false);
  };
  keepDecoded<MSG_RESP_BUILD_ACTIVE>(_MSG_RESP_BUILD_ACTIVE, [this](const MSG_RESP_BUILD_ACTIVE& answer) {
    buildings_.activated(answer, player_.getServerTime());
  });
  // So are the heroes: the host's hero records are what the hero screens list.
  keepDecoded<MSG_RESP_PLAYER_DATA_HERO>(_MSG_RESP_PLAYER_DATA_HERO,
                                         [this](const MSG_RESP_PLAYER_DATA_HERO& owned) { heroes_.fill(owned); });
  // What the server reports of a change the player store always takes, announcing each kind
  // that changed.
  auto announce = [this](const std::vector<int>& kinds) {
    for (int kind : kinds) broadcasts_.fire(kind);
  };
  keepDecoded<MSG_RESP_UPDATE_PLAYER>(_MSG_RESP_UPDATE_PLAYER, [this, announce](const MSG_RESP_UPDATE_PLAYER& totals) {
    announce(keepPlayerTotals(player_, totals));
  });
  keepDecoded<MSG_RESP_PLAYER_DATA_CURRENCY>(
      _MSG_RESP_PLAYER_DATA_CURRENCY,
      [this, announce](const MSG_RESP_PLAYER_DATA_CURRENCY& table) { announce(keepCurrencies(player_, table)); });
  net_.setDecoder(_MSG_RESP_SET_NAME, [this, announce](const Message& answer) {
    announce(keepGrantedName(player_, answer));
    return std::any{};
  });
  net_.keepForHost(_MSG_RESP_SET_NAME);
  if (options_.playerFromServer) {
    net_.setDecoder(_MSG_RESP_PLAYER_DATA_BASE, [this](const Message& message) {
      fillPlayerFromBaseData(player_, message);
      return hostRecordDecoders().at(_MSG_RESP_PLAYER_DATA_BASE)(message);
    });
  }
  // The battle entered is built from the dungeon's set-up, the player's deck and the player the
  // server matched.
  keepDecoded<MSG_RESP_PLAYER_DATA_BASE>(_MSG_RESP_PLAYER_DATA_BASE,
                                         [this](const MSG_RESP_PLAYER_DATA_BASE& player) { decks_.fill(player); });
  net_.watchSent(_MSG_REQUEST_SET_FORMATION, [this](std::span<const uint8_t> sent) { decks_.sentDeck(sent); });
  net_.watchSent(_MSG_REQUEST_SET_CUR_FORMATION, [this](std::span<const uint8_t> sent) { decks_.sentCurrent(sent); });
  keepDecoded<MSG_RESP_ONLINE_MATCH_PVP>(_MSG_RESP_ONLINE_MATCH_PVP, [this](const MSG_RESP_ONLINE_MATCH_PVP& answer) {
    if (answer.Ret == 0) battleEntry_.matched(answer.Opponent);
  });
  keepDecoded<MSG_RESP_FRIENDSHIP_DUNGEON_ENTER>(
      _MSG_RESP_FRIENDSHIP_DUNGEON_ENTER,
      [this](const MSG_RESP_FRIENDSHIP_DUNGEON_ENTER& start) { battleEntry_.matched(start.Opponent); });
  keepDecoded<MSG_RESP_DOUBLE_MATCH_PVP>(_MSG_RESP_DOUBLE_MATCH_PVP, [this](const MSG_RESP_DOUBLE_MATCH_PVP& answer) {
    if (answer.Ret == 0) battleEntry_.matched(answer.Partner);
  });
  // Where no other client's plays reach this host, the loading-over answer that starts an
  // online battle hands the other side to the local AI, as the battle engine does when the other
  // client is gone.
  for (uint16_t id : {_MSG_RESP_ONLINE_PVP_LOADING_OVER, _MSG_RESP_FRIENDSHIP_BATTLE_LOADING_OVER,
                      _MSG_RESP_DOUBLE_PVP_LOADING_OVER}) {
    net_.setDecoder(id, [this](const Message&) {
      if (!localAIPlaysOnline_) return std::any{};
      if (!battle_.isAI()) game_.cclog("battle: no other client plays here; the local AI takes the other side");
      battle_.setIsAI(true);
      return std::any{};
    });
    net_.keepForHost(id);
  }
  battle_.onEntered = [this](int dungeonId) { battleEntry_.enter(dungeonId); };
  staticDB_.dataDir = options_.dataDir;
  cards_.onUnlocked = [this] { broadcasts_.fire(EBroadCastType_CardUnlocked); };
  player_.serverTime.follow([this] { return now_; });
  heroes_.clock = [this] { return player_.getServerTime(); };
  buildings_.clock = [this] { return player_.getServerTime(); };
  if (!options_.dataDir.empty()) {
    staticData_.onMissingTable = [this](const std::string& table) {
      game_.cclog("static table " + table + " missing: what reads it draws empty");
    };
    auto logAll = [this](const std::vector<std::string>& lines) {
      for (const std::string& line : lines) game_.cclog(line);
    };
    logAll(loadStaticTableFolder(staticData_, options_.dataDir + "/static"));
    const std::string texts = options_.dataDir + "/texts/";
    logAll(loadTextTableFile(texts_, texts + "texts.tsv"));
    logAll(loadTextListFile(staticData_.tips, texts + "tips.tsv"));
    logAll(loadTextListFile(staticData_.names, texts + "names.tsv"));
  }
  panels_.setLayoutFolder(options_.layoutFolder);
  install(true);
}

HeadlessHost::~HeadlessHost() { install(false); }

void HeadlessHost::install(bool installed) {
  auto put = [installed]<class Interface>(Interface& implementation) {
    Interface::install(installed ? &implementation : nullptr);
  };
  put.operator()<GameHost>(game_);
  put.operator()<SpriteFrameCache>(spriteFrames_);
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
  put.operator()<WebHttpManager>(webHttp_);
  put.operator()<NativeTools>(xml_);
  put.operator()<StaticDB>(staticDB_);
  put.operator()<AudioPlayer>(audio_);
  put.operator()<VideoPlayers>(video_);
  put.operator()<Armatures>(armatures_);
  put.operator()<Random>(randomSource_);
  put.operator()<ExpressionManager>(expressions_);
  put.operator()<BuildManager>(buildings_);
  put.operator()<NativeMapPanel>(map_);
  put.operator()<NativeCardManager>(cards_);
  put.operator()<NativeHeroManager>(heroes_);
  put.operator()<TimePriceManager>(timePrices_);
  put.operator()<ItemManager>(items_);
  put.operator()<NativeSoldierManager>(soldiers_);
  put.operator()<GameXML>(gameXml_);
  put.operator()<EffectsManager>(effects_);
  put.operator()<SpriteJoints>(spriteJoints_);
  put.operator()<NodeActions>(nodeActions_);
  put.operator()<BTStaticDataManager>(battleSetups_);
  put.operator()<BattleEngine>(battle_);
  put.operator()<LayoutTimelines>(timelines_);
  put.operator()<GameState>(gameState_);
  put.operator()<CursorTextField>(textFields_);
}

void HeadlessHost::frame(float dt) {
  now_ += dt;
  net_.poll(now_);
  autoUpdate_.poll();
  video_.poll();
  http_.poll();
  platform_.poll();
  if (director_.isPaused()) {
    panels_.releaseDetached();
    return;
  }
  scheduler_.tick(dt);
  battle_.tick(dt);
  // Panels shown at the start of the frame get their update; one may hide or create others.
  updating_.clear();
  for (const auto& panel : panels_.all()) {
    if (panel->isVisible()) updating_.push_back(panel);
  }
  for (const auto& panel : updating_) {
    globals().callIfDefined<void(float)>(panel->updateCallback(), panel->updateLookup(), dt);
  }
  updating_.clear();
  const float scaledDt = dt * scheduler_.getTimeScale();
  timelines_.tick(scaledDt);
  nodeActions_.tick(scaledDt);
  panels_.releaseDetached();
}

void HeadlessHost::waitForNetwork(std::chrono::milliseconds upTo) {
  net_.tcp().waitForReply(upTo);
  http_.waitForAnswers(upTo);
}

Refusal HeadlessHost::tap(const std::string& layout, const std::string& widgetPath) {
  if (auto refusal = touch(layout, widgetPath, 0)) return refusal;
  return touch(layout, widgetPath, 2);
}
