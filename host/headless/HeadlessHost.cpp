/*
 * Joins the headless parts into one working host. The constructor subscribes the stores to server
 * answers and to sent requests, loads tables and texts if a data folder is given, and last
 * installs each part behind its interface; the destructor takes them out again. From then on
 * frame() advances the virtual clock and drives the parts in a fixed order. An answer travels from
 * the network worker through a decoder into a store, and some changes then go out as broadcasts.
 */
#include "host/headless/HeadlessHost.h"

#include "host/Globals.h"
#include "host/HostConstants.h"
#include "host/headless/HeadlessPlayerData.h"
#include "host/headless/HostRecordCodec.h"
#include "host/headless/HostStoreRecords.h"
#include "host/headless/StaticTableText.h"
#include "host/headless/TextTableText.h"

#include "ProjectFolders.h"

std::string projectLayoutFolder() { return HEADLESS_LAYOUT_FOLDER; }

template <class Record, class Keep>
void HeadlessHost::keepDecoded(uint16_t messageId, Keep keep, HeadlessNetWorker::HostRead when) {
  // The id and the keep function are captured by value, because the reader is called long after
  // this function has returned.
  net_.readForHost(
      messageId,
      [messageId, keep](const Message& message) {
        const std::any decoded = hostRecordDecoders().at(messageId)(message);
        // The pointer form of any_cast gives null for another type instead of throwing, so a
        // record that is not a Record leaves the store untouched.
        if (const auto* record = std::any_cast<Record>(&decoded)) keep(*record);
      },
      when);
}

template <class Decode, class Keep>
void HeadlessHost::keepRead(uint16_t messageId, Decode decode, Keep keep, HeadlessNetWorker::HostRead when) {
  net_.readForHost(
      messageId,
      [decode, keep](const Message& message) {
        // The decoder's result is tested before use: when it yields nothing, the store is not
        // called.
        if (const auto record = decode(message)) keep(*record);
      },
      when);
}

// The cards and heroes are the host's: the card updates, the heroes of the login data and what
// the hero answers report. The card update is kept after the client's handler, which compares it
// with the store as it was.
void HeadlessHost::keepHeroesAndCards() {
  keepRead(_MSG_RESP_UPDATE_CARD_NEW, decodeCardUpdate, [this](const HostCardUpdate& card) { cards_.updated(card); },
           HeadlessNetWorker::HostRead::afterHandler);
  keepDecoded<MSG_RESP_PLAYER_DATA_HERO>(_MSG_RESP_PLAYER_DATA_HERO,
                                         [this](const MSG_RESP_PLAYER_DATA_HERO& owned) { heroes_.fill(owned); });
  keepRead(_MSG_RESP_HERO_LVLUP, decodeHeroLevelUp, [this](const HostHeroAnswer& a) { heroes_.levelledUp(a); });
  for (uint16_t talent : {_MSG_RESP_HERO_TALENT_UNLOCK, _MSG_RESP_HERO_TALENT_UPGRADE}) {
    keepRead(talent, decodeHeroTalent, [this](const HostHeroAnswer& a) { heroes_.talentChanged(a); });
  }
  for (uint16_t bought : {_MSG_RESP_HERO_UNLOCK, _MSG_RESP_HERO_UNLOCK_IMM}) {
    keepRead(bought, decodeHeroIdAnswer, [this](uint16_t hero) { heroes_.bought(hero); });
  }
  keepRead(_MSG_RESP_HERO_REVIVETIME_IMM, decodeHeroIdAnswer, [this](uint16_t hero) { heroes_.revivedAtOnce(hero); });
  keepDecoded<MSG_RESP_HERO_STARUP>(_MSG_RESP_HERO_STARUP,
                                    [this](const MSG_RESP_HERO_STARUP& answer) { heroes_.starUpStarted(answer); });
  keepDecoded<MSG_RESP_UPDATE_HERO>(_MSG_RESP_UPDATE_HERO, [this](const MSG_RESP_UPDATE_HERO& update) {
    // The store changes before the broadcast, so that listeners read the new hero state.
    heroes_.updated(update);
    broadcasts_.fire(EBroadCastType_HeroUpdate);
  });
  // The skill and shop answers name no hero: the host reads it from the request it sent.
  net_.watchSentRecords([this](const HostRequestRecord& sent) {
    // Only the latest request of each kind is remembered; a newer one overwrites it even if the
    // earlier is still unanswered.
    if (const auto* skill = std::any_cast<MSG_REQUEST_HERO_SKILLUP>(&sent.record)) askedSkill_ = *skill;
    if (const auto* buy = std::any_cast<MSG_REQUEST_HEROSHOP_BUY>(&sent.record)) askedHero_ = buy->ID;
  });
  keepDecoded<MSG_RESP_HERO_SKILLUP>(_MSG_RESP_HERO_SKILLUP, [this](const MSG_RESP_HERO_SKILLUP& answer) {
    // An answer with no remembered request is ignored. The result code is handed on untested, and
    // the request is forgotten afterwards so that it is applied once.
    if (askedSkill_) heroes_.skillRaised(answer.Ret, askedSkill_->HeroID, askedSkill_->SkillID);
    askedSkill_.reset();
  });
  keepDecoded<MSG_RESP_HEROSHOP_BUY>(_MSG_RESP_HEROSHOP_BUY, [this](const MSG_RESP_HEROSHOP_BUY& answer) {
    // Here the result is tested on the spot: only 0 gives the hero. The remembered id is cleared
    // after a refusal as well.
    if (answer.Ret == 0) heroes_.bought(askedHero_);
    askedHero_ = 0;
  });
  cards_.onUnlocked = [this] { broadcasts_.fire(EBroadCastType_CardUnlocked); };
  cards_.onAdded = [this] { broadcasts_.fire(EBroadCastType_CardAdded); };
  // A function rather than a value, so the heroes read the current server time at each use.
  heroes_.clock = [this] { return player_.getServerTime(); };
  // Plain pointers to members of this host: staticData_ and texts_ are declared before heroes_, so
  // they are destroyed after it.
  heroes_.statics = &staticData_;
  heroes_.texts = &texts_;
}

// Members are initialised in the order the class declares them, not in the order written here.
// options_ comes first because the parameter has been moved from and later members read the stored
// copy; random_ must precede staticData_ and randomSource_, which draw on it. Lambdas over now_
// and player_ read them when called, not now.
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
      buildings_({net_, staticData_, texts_, broadcasts_, [this] { return player_.getServerTime(); }}),
      effects_(panels_),
      battle_(battleSetups_, scheduler_, game_),
      decks_([this](const std::string& line) { game_.cclog(line); }),
      battleEntry_({staticData_, texts_, cards_, heroes_, decks_}, battleSetups_, battle_,
                   [this](const std::string& line) { game_.cclog(line); }),
      battleReport_(net_, battleSetups_, battle_),
      gameState_(game_) {
  registerHostRecordDecoders(net_);
  // The battle's scene lasts while the game stays in the battle state.
  game_.onGameState = [this](int state) {
    // setGameState records the state before it calls this, so gameState_ already reports the new
    // state while the battle is left.
    if (state != E_GameState_PveDisplay) battle_.leave();
  };
  // The city is the host's: it keeps the buildings of the login data and the builders of the
  // base data (and those hired since), and applies the answers to its requests.
  keepDecoded<MSG_RESP_PLAYER_DATA_BUILD>(_MSG_RESP_PLAYER_DATA_BUILD,
                                          [this](const MSG_RESP_PLAYER_DATA_BUILD& city) { buildings_.fill(city); });
  // The same message is read again below for the decks and, if the option asks for it, for the
  // player store; each reader takes its own part.
  keepDecoded<MSG_RESP_PLAYER_DATA_BASE>(_MSG_RESP_PLAYER_DATA_BASE, [this](const MSG_RESP_PLAYER_DATA_BASE& base) {
    buildings_.farmers = base.Farmer;
  });
  keepDecoded<MSG_RESP_FARMER_ADD>(_MSG_RESP_FARMER_ADD, [this](const MSG_RESP_FARMER_ADD& answer) {
    // The count is replaced, not added to: the answer carries the new total. A refusal leaves the
    // old one.
    if (answer.Ret == 0) buildings_.farmers = answer.Farmer;
  });
  keepDecoded<MSG_RESP_BUILD_ACTIVE>(_MSG_RESP_BUILD_ACTIVE,
                                     [this](const MSG_RESP_BUILD_ACTIVE& answer) { buildings_.activated(answer); });
  keepDecoded<MSG_RESP_BUILD_UPGRADE>(_MSG_RESP_BUILD_UPGRADE, [this](const MSG_RESP_BUILD_UPGRADE& answer) {
    // The result code is passed along, not tested here, so the refused case is the store's to
    // handle.
    buildings_.upgradeStarted(answer.Ret, answer.ID, answer.UpgradeEndTime);
  });
  keepDecoded<MSG_RESP_BUILD_UPGRADE_SPEEDUP>(
      _MSG_RESP_BUILD_UPGRADE_SPEEDUP, [this](const MSG_RESP_BUILD_UPGRADE_SPEEDUP& answer) { buildings_.upgradeSpedUp(answer); });
  keepDecoded<MSG_RESP_BUILD_UPGRADE_IMM>(
      _MSG_RESP_BUILD_UPGRADE_IMM, [this](const MSG_RESP_BUILD_UPGRADE_IMM& answer) { buildings_.upgradedAtOnce(answer); });
  keepDecoded<MSG_RESP_BUILD_UPGRADE_COMPLETE>(
      _MSG_RESP_BUILD_UPGRADE_COMPLETE,
      [this](const MSG_RESP_BUILD_UPGRADE_COMPLETE& answer) { buildings_.upgradeCompleted(answer); });
  // The buildings are handed each sent record whatever its type, and have to pick out the ones
  // they need themselves.
  net_.watchSentRecords([this](const HostRequestRecord& sent) { buildings_.statueAsked(sent); });
  keepDecoded<MSG_RESP_STATUE_CREATE>(_MSG_RESP_STATUE_CREATE,
                                      [this](const MSG_RESP_STATUE_CREATE& answer) { buildings_.statueCreated(answer); });
  keepDecoded<MSG_RESP_STATUE_CREATE_CANCEL>(
      _MSG_RESP_STATUE_CREATE_CANCEL,
      [this](const MSG_RESP_STATUE_CREATE_CANCEL& answer) { buildings_.statueBuildCancelled(answer); });
  keepDecoded<MSG_RESP_STATUE_CREATE_SPEEDUP>(
      _MSG_RESP_STATUE_CREATE_SPEEDUP,
      [this](const MSG_RESP_STATUE_CREATE_SPEEDUP& answer) { buildings_.statueBuildFinished(answer); });
  keepDecoded<MSG_RESP_STATUE_PLACE>(_MSG_RESP_STATUE_PLACE,
                                     [this](const MSG_RESP_STATUE_PLACE& answer) { buildings_.statuePlaced(answer); });
  // The city's handler finds the recycled statue's node before the statue leaves the list.
  keepDecoded<MSG_RESP_STATUE_PICKUP>(
      _MSG_RESP_STATUE_PICKUP, [this](const MSG_RESP_STATUE_PICKUP& answer) { buildings_.statueRecycled(answer); },
      HeadlessNetWorker::HostRead::afterHandler);
  keepDecoded<MSG_RESP_BUILD_UPGRADE_CANCEL>(
      _MSG_RESP_BUILD_UPGRADE_CANCEL,
      [this](const MSG_RESP_BUILD_UPGRADE_CANCEL& answer) { buildings_.upgradeCancelled(answer); });
  keepHeroesAndCards();
  // What the server reports of a change the player store always takes, announcing each kind
  // that changed.
  auto announce = [this](const std::vector<int>& kinds) {
    // The list comes from a keep function that has already run, so listeners find the new values
    // in the store. An empty list fires nothing.
    for (int kind : kinds) broadcasts_.fire(kind);
  };
  keepDecoded<MSG_RESP_UPDATE_PLAYER>(_MSG_RESP_UPDATE_PLAYER, [this, announce](const MSG_RESP_UPDATE_PLAYER& totals) {
    announce(keepPlayerTotals(player_, totals));
  });
  keepDecoded<MSG_RESP_PLAYER_DATA_CURRENCY>(
      _MSG_RESP_PLAYER_DATA_CURRENCY,
      [this, announce](const MSG_RESP_PLAYER_DATA_CURRENCY& table) { announce(keepCurrencies(player_, table)); });
  net_.readForHost(_MSG_RESP_SET_NAME,
                   [this, announce](const Message& answer) { announce(keepGrantedName(player_, answer)); });
  // Read as the host, whether or not a handler of the client is bound to the message yet.
  if (options_.playerFromServer) {
    net_.readForHost(_MSG_RESP_PLAYER_DATA_BASE,
                     [this](const Message& message) { fillPlayerFromBaseData(player_, message); });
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
  // Where no other client's plays reach this host, the other side of an online battle that its
  // loading-over answer started is handed to the local AI once the battle has run
  // kSilentOtherSideSeconds without a play from it, as the battle engine does when the other
  // client has gone silent; until then only the server speaks for it (its emoticons).
  for (uint16_t id : {_MSG_RESP_ONLINE_PVP_LOADING_OVER, _MSG_RESP_FRIENDSHIP_BATTLE_LOADING_OVER,
                      _MSG_RESP_DOUBLE_PVP_LOADING_OVER}) {
    // The setting is read when the answer arrives, so setLocalAIPlaysOnline has no effect on a
    // battle whose loading is already over.
    net_.readForHost(id, [this](const Message&) { otherSideSilent_ = localAIPlaysOnline_; });
  }
  battle_.at(kSilentOtherSideSeconds, [this] {
    // The exchange clears the flag whatever happens next, so one loading-over answer leads to at
    // most one handover. A battle without such an answer, or one the AI already plays, is left
    // alone.
    if (!std::exchange(otherSideSilent_, false) || battle_.isAI()) return;
    game_.cclog("battle: the other side made no play here; the local AI takes it");
    battle_.enterAIMode();
  });
  battle_.onEntered = [this](int dungeonId) {
    // Drops a flag left from an earlier battle. The loading-over answer must therefore come after
    // the entry; one that came before would be forgotten here.
    otherSideSilent_ = false;
    battleEntry_.enter(dungeonId);
  };
  battle_.onEnded = [this](int result) { battleReport_.battleEnded(result); };
  staticDB_.dataDir = options_.dataDir;
  // The server time takes the virtual clock as its source, so it moves with frame(dt) and not with
  // real time.
  player_.serverTime.follow([this] { return now_; });
  // Without a data folder nothing is loaded and the missing-table hook stays unset, so tests that
  // supply their own tables get no log lines about the others.
  if (!options_.dataDir.empty()) {
    staticData_.onMissingTable = [this](const std::string& table) {
      game_.cclog("static table " + table + " missing: what reads it draws empty");
    };
    auto logAll = [this](const std::vector<std::string>& lines) {
      for (const std::string& line : lines) game_.cclog(line);
    };
    // The loaders hand back lines, which go to the game log. With the data folder "data", tables
    // are read from "data/static" and texts from "data/texts/texts.tsv".
    logAll(loadStaticTableFolder(staticData_, options_.dataDir + "/static"));
    const std::string texts = options_.dataDir + "/texts/";
    logAll(loadTextTableFile(texts_, texts + "texts.tsv"));
    logAll(loadTextListFile(staticData_.tips, texts + "tips.tsv"));
    logAll(loadTextListFile(staticData_.names, texts + "names.tsv"));
  }
  panels_.setLayoutFolder(options_.layoutFolder);
  panels_.setMapBuilder([this](const std::shared_ptr<HeadlessPanel>& panel) { map_.buildIn(panel); });
  // Comes last, so that code reaching a part through its interface finds it wired and loaded.
  install(true);
}

// The destructor's body runs before the members are destroyed, so the interfaces let go of the
// parts while these are still alive.
HeadlessHost::~HeadlessHost() { install(false); }

// There is one slot per interface, not one per host: a second host takes the slots over, and
// destroying either host empties them for both. Hosts should follow one another, not overlap. A
// part added to the class needs a line here to be reachable by the client.
void HeadlessHost::install(bool installed) {
  auto put = [installed]<class Interface>(Interface& implementation) {
    Interface::install(installed ? &implementation : nullptr);
  };
  // The interface is named explicitly because deduction from the argument would pick the headless
  // class instead of its base.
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
  // The clock moves before anything is polled, so the polls already see this frame's time: at 10
  // with a dt of 0.5, the network is polled with 10.5.
  now_ += dt;
  net_.poll(now_);
  autoUpdate_.poll();
  video_.poll();
  http_.poll();
  platform_.poll();
  // Tested after the polls, so a pause made while an answer is handled holds in this same frame.
  // The clock has moved already: time passes during a pause while timers, battle and animations
  // stand still.
  if (director_.isPaused()) {
    panels_.releaseDetached();
    return;
  }
  scheduler_.tick(dt);
  battle_.tick(dt);
  // Panels shown at the start of the frame get their update; one may hide or create others.
  updating_.clear();
  // The shared pointers are copied, so callbacks can change the panel list without disturbing the
  // loop below, and a panel removed meanwhile stays alive until its turn is over.
  for (const auto& panel : panels_.all()) {
    if (panel->isVisible()) updating_.push_back(panel);
  }
  // Visibility is not tested again: a panel hidden by an earlier callback still gets this frame's
  // update, and one created now waits for the next frame.
  for (const auto& panel : updating_) {
    globals().callIfDefined<void(float)>(panel->updateCallback(), panel->updateLookup(), dt);
  }
  // Lets go of the panels at once instead of holding them until the next frame; the vector keeps
  // its capacity.
  updating_.clear();
  // The scale is read after the panel updates, so a change made in one counts in this frame. At a
  // scale of 2, a dt of 0.02 moves the animations by 0.04, while the panels were given 0.02.
  const float scaledDt = dt * scheduler_.getTimeScale();
  timelines_.tick(scaledDt);
  nodeActions_.tick(scaledDt);
  // Runs last so that a widget made during this frame's updates has had the rest of the frame to
  // be placed.
  panels_.releaseDetached();
}

void HeadlessHost::waitForNetwork(std::chrono::milliseconds upTo) {
  // The two waits run one after the other, each with the full limit: with 50 ms the call can take
  // about 100 ms when both have something outstanding.
  net_.tcp().waitForReply(upTo);
  http_.waitForAnswers(upTo);
}

Refusal HeadlessHost::tap(const std::string& layout, const std::string& widgetPath) {
  // Phase 0 is the touch's beginning and 2 its end. A refused beginning returns its reason and no
  // end is sent. The end goes through the hit path afresh, so it can be refused by itself if the
  // first phase's callback changed the screen.
  if (auto refusal = touch(layout, widgetPath, 0)) return refusal;
  return touch(layout, widgetPath, 2);
}
