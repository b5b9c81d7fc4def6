#pragma once

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/Analytics.h"
#include "host/Armature.h"
#include "host/BroadCastManager.h"
#include "host/Engine.h"
#include "host/GameHost.h"
#include "host/HostServices.h"
#include "host/NativePlayer.h"
#include "host/PlatformImpl.h"
#include "host/StaticDataManager.h"
#include "host/Texts.h"

// The simple in-memory services of the headless host: each keeps what the client tells it and
// answers from settings that tests may change.

using ScreenLog = std::function<void(const std::string&)>;

class HeadlessGameHost final : public GameHost {
 public:
  explicit HeadlessGameHost(ScreenLog log) : log_(std::move(log)) {}
  int getLanguage() override { return language; }
  std::string getVersion() override { return version; }
  void cclog(const std::string& text) override {
    logLines.push_back(text);
    log_("log: " + text);
  }
  void setGameState(int state) override { gameStates.push_back(state); }
  void showWaittingPanel(bool shown) override { waitingShown = shown; }
  bool loadBattleStatic() override { return ++battleStaticCalls >= battleStaticSteps; }
  void registerBattleEvt() override { ++battleEventsRegistered; }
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
  bool waitingShown = false;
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

class HeadlessTexts final : public MapResumeManager {
 public:
  void Init() override { ++initCount; }
  std::string getContent(int textId) override {
    auto found = texts.find(textId);
    return found == texts.end() ? std::string{} : found->second;
  }
  std::map<int, std::string> texts;
  int initCount = 0;
};

class HeadlessToasts final : public WindTextPanel {
 public:
  struct Toast {
    std::string text;
    std::optional<Color> colour;
  };
  HeadlessToasts(MapResumeManager& texts, ScreenLog log) : texts_(texts), log_(std::move(log)) {}
  void pushString(int textId, std::optional<Color> colour) override {
    pushString(texts_.getContent(textId), colour);
  }
  void pushString(const std::string& text, std::optional<Color> colour) override {
    toasts.push_back({text, colour});
    log_("toast: " + text);
  }
  std::vector<Toast> toasts;

 private:
  MapResumeManager& texts_;
  ScreenLog log_;
};

class HeadlessPlayer final : public NativePlayer {
 public:
  int64_t getServerTime() override { return serverTime; }
  int64_t getUserId() override { return userId; }
  std::string getUserName() override { return userName; }
  int getGold() override { return gold; }
  int getWood() override { return wood; }
  int getCredit() override { return credit; }
  int getBlackWater() override { return blackWater; }
  int geDust() override { return dust; }
  int getHonorPoints() override { return honorPoints; }
  int getHonorPointsMax() override { return honorPointsMax; }
  int getArenaLvl() override { return arenaLevel; }
  int getPlayerLevel() override { return level; }
  int getPlayerExp() override { return exp; }
  int getFood() override { return food; }
  int getCurrencyValue(int kind) override;
  uint32_t getGuide() override { return guide; }
  int isCostInfoEnough(int resourceType, int subType, int amount) override;
  int getGuildPost() override { return guildPost; }

  int64_t serverTime = 0;
  int64_t userId = 0;
  std::string userName;
  int guildPost = 0;
  int gold = 0, wood = 0, credit = 0, blackWater = 0, dust = 0, honorPoints = 0, level = 1;
  int honorPointsMax = 0, arenaLevel = 1, exp = 0, food = 0;
  std::map<int, int> currencies;
  uint32_t guide = 0;
};

class HeadlessBroadcasts final : public BroadCastManager {
 public:
  void registerBroadCastEvent(int kind, const std::string& name) override {
    bindings[kind].push_back(name);
  }
  void broadCastAllEvent() override;
  void removeAllBroadEvent() override { bindings.clear(); }
  // Fires one kind, as the host does on a change.
  void fire(int kind, int value = 0);
  std::map<int, std::vector<std::string>> bindings;
};

class HeadlessStaticData final : public StaticDataManager {
 public:
  explicit HeadlessStaticData(std::mt19937& random) : random_(random) {}
  void loadTipData() override { tipsLoaded = true; }
  std::string getRandomTip() override;
  std::string getRandomName() override;
  StaticRecordPtr getRecord(const std::string& table, int id) override;
  StaticRecordPtr getLevelRecord(const std::string& table, int id, int level) override;
  StaticRecordPtr getRecordByIndex(const std::string& table, int index) override;
  int getRecordCount(const std::string& table) override;
  std::string getAudioFile(int audioId) override;
  bool loadAudioFile() override { return ++audioLoadCalls >= audioLoadSteps; }
  int getModelInfoSize() override { return modelInfoSize; }
  // Entries are parted by `separator`; an entry is "resourceType:subType:nums", optionally
  // with a fourth value, all whole numbers.
  std::shared_ptr<const StaticList> formatToResourceCondition(const std::string& text,
                                                              const std::string& separator) override;

  // Tables: by table name, the records in index order; each record's "id" (or, without one,
  // "ID") field, and "level" in level tables, is its key.
  std::map<std::string, std::vector<StaticRecordPtr>> tables;
  std::vector<std::string> tips;
  std::vector<std::string> names;  // what getRandomName picks from
  bool tipsLoaded = false;
  std::map<int, std::string> audioFiles;
  // The sound files load in this many calls; the host holds this many model records.
  int audioLoadSteps = 1, audioLoadCalls = 0, modelInfoSize = 0;

 private:
  std::string pickFrom(const std::vector<std::string>& texts);  // "" from an empty list
  std::mt19937& random_;
};

// The key-value store in memory. Given a file, it starts from what the file holds and writes
// every change back to it, so a program keeps its store from run to run.
class HeadlessKeyValueStore final : public KeyValueStore {
 public:
  explicit HeadlessKeyValueStore(std::string filePath = {});
  bool getBoolForKey(const std::string& key, bool defaultValue) override;
  void setBoolForKey(const std::string& key, bool value) override;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue) override;
  void setStringForKey(const std::string& key, const std::string& value) override;
  void flush() override;
  std::map<std::string, std::string> values;
  int flushCount = 0;

 private:
  void save() const;
  std::string filePath_;
};

class HeadlessFileUtils final : public FileUtils {
 public:
  void setPopupNotify(bool notify) override { popupNotify = notify; }
  void addSearchPath(const std::string& path) override { searchPaths.push_back(path); }
  void purgeCachedEntries() override { ++purgeCount; }
  bool popupNotify = false;
  std::vector<std::string> searchPaths;
  int purgeCount = 0;
};

class HeadlessDirector final : public Director {
 public:
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) override {
    designSize = {width, height};
    designPolicy = policy;
  }
  Size getVisibleSize() const override { return visibleSize; }
  bool hasRunningScene() const override { return runningScene; }
  Size visibleSize{960, 640};
  bool runningScene = true;
  Size designSize{};
  ResolutionPolicy designPolicy = ResolutionPolicy::FixedHeight;
};

class HeadlessApplication final : public Application {
 public:
  int getTargetPlatform() const override { return platform; }
  void end() override { ended = true; }
  void openURL(const std::string& url) override { openedUrls.push_back(url); }
  int platform = 0;  // PLATFORM_OS_WINDOWS: the development build
  bool ended = false;
  std::vector<std::string> openedUrls;
};

class HeadlessPlatform final : public PlatformImpl {
 public:
  bool isNeedAnalytics() override { return needAnalytics; }
  void setNeedAnalytics(bool need) override { needAnalytics = need; }
  std::string GetAppChannel() override { return appChannel; }
  std::string CallDevice(const std::string& command) override;
  void CallPlatLogout() override { ++logoutCount; }
  int GetLoginType() override { return loginType; }
  int GetSDKInitState() override { return sdkInitState; }
  int GetLoginState() override { return loginState; }
  void CallPlatLogin() override;
  std::string GetChannel() override { return channel; }
  int GetPlatformType() override { return platformType; }
  std::string GetLoginUser() override { return loginUser; }
  std::string GetAccountId() override { return accountId; }
  void SetAccountId(const std::string& id) override { accountId = id; }
  std::string GetToken() override { return token; }
  std::string GetMacAddress() override { return macAddress; }
  void initGCPlatformLogin() override;
  void initProductOrderInfosFromApp() override { calls.push_back("initProductOrderInfosFromApp"); }
  void initLocalNotifications() override { calls.push_back("initLocalNotifications"); }
  void registerPushNotification(const std::string& title, const std::string& body, int kind,
                                const std::string& sound, int64_t fireTime, bool repeat) override {
    calls.push_back("registerPushNotification");
    notifications.push_back({title, body, kind, sound, fireTime, repeat});
  }

  // Gives the answers of the logins called since the last poll; called once a frame.
  void poll();
  int getDeviceMarkType() override { return deviceMarkType; }
  void CallPlatSubmitExtendData() override {
    ++extendDataSubmits;
    calls.push_back("CallPlatSubmitExtendData");
  }

  bool needAnalytics = false;
  std::string appChannel = "dev";
  std::vector<std::string> deviceCommands;
  std::map<std::string, std::string> deviceAnswers;  // answers of "Syn#..." commands
  int logoutCount = 0;
  int loginType = 0;  // kLoginTypeCustom
  int sdkInitState = 0;
  int loginState = 0;
  std::string channel = "dev";
  int platformType = 0;
  std::string loginUser, accountId, token, macAddress = "02:00:00:00:00:01";
  // How each platform login answers, on the next frame: true succeeds (the platform is logged
  // in from then on), false fails; none: it never answers.
  std::optional<bool> platLoginSucceeds;
  // The platform account each game-centre login answers with, on the next frame; none: it never
  // answers.
  std::optional<std::string> gcLoginAccount;
  int platLoginCalls = 0, gcLoginCalls = 0;
  // The store, notification and role calls, by name, in the order they came.
  std::vector<std::string> calls;
  struct Notification {
    std::string title, body;
    int kind;
    std::string sound;
    int64_t fireTime;
    bool repeat;
    friend bool operator==(const Notification&, const Notification&) = default;
  };
  std::vector<Notification> notifications;  // every one scheduled, also those withdrawn later
  // Withdraws the notification scheduled index-th (from 0), as the phone would cancel it by id.
  void cancelPushNotification(size_t index) { cancelledNotifications.insert(index); }
  // The notifications still to fire at `now` or later, in the order they were scheduled.
  std::vector<Notification> pendingNotifications(int64_t now) const {
    std::vector<Notification> pending;
    for (size_t i = 0; i < notifications.size(); ++i) {
      if (!cancelledNotifications.contains(i) && notifications[i].fireTime >= now) pending.push_back(notifications[i]);
    }
    return pending;
  }
  std::set<size_t> cancelledNotifications;

  int deviceMarkType = 0;  // kDeviceMarkTypeNormal
  int extendDataSubmits = 0;

 private:
  std::vector<std::function<void()>> answers_;
};

class HeadlessAnalytics final : public Analytics {
 public:
  void setVerboseLogging(bool v) override { verbose = v; }
  void start(const std::string& appId, const std::string& channel) override {
    startedWith = appId + "|" + channel;
  }
  void gameEnd() override { ++gameEnds; }
  void missionBegin(const std::string& name) override { missionsBegun.push_back(name); }
  void missionCompleted(const std::string& name) override { missionsCompleted.push_back(name); }
  void customEvent(const std::string& name,
                   const std::map<std::string, std::string>& fields) override {
    events.push_back({name, fields});
  }
  struct Event {
    std::string name;
    std::map<std::string, std::string> fields;
    friend bool operator==(const Event&, const Event&) = default;
  };
  bool verbose = true;
  std::string startedWith;
  int gameEnds = 0;
  std::vector<std::string> missionsBegun, missionsCompleted;
  std::vector<Event> events;
};

class HeadlessRandom final : public Random {
 public:
  explicit HeadlessRandom(std::mt19937& random) : random_(random) {}
  int randomInt(int low, int high) override {
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(random_);
  }

 private:
  std::mt19937& random_;
};

class HeadlessArmatures final : public Armatures {
 public:
  struct Played {
    std::string parent, exportFile, name, movement;
  };
  void play(const WidgetRef& parent, const std::string& exportFile, const std::string& name,
            const std::string& movement) override {
    played.push_back({parent->getName(), exportFile, name, movement});
  }
  std::vector<Played> played;
};

class HeadlessLogicManager final : public LogicManager {
 public:
  void Init() override { ++initCount; }
  int initCount = 0;
};

// Sprite sheets: `sheets` of them, one loaded per call.
class HeadlessGamePlist final : public GamePlist {
 public:
  void init() override { ++initCount; }
  int getPlistResNum() override { return sheets; }
  bool loadPlistRes() override { return ++loadCalls >= sheets; }
  int sheets = 0, initCount = 0, loadCalls = 0;
};

class HeadlessBuildingArmatures final : public BuildingArmatureManager {
 public:
  void preload() override { ++preloadCount; }
  int preloadCount = 0;
};

// A static record held as text fields, with list fields of further records.
class FieldRecord final : public StaticRecord {
 public:
  FieldRecord() = default;
  FieldRecord(std::initializer_list<std::pair<const std::string, std::string>> fields)
      : fields(fields) {}
  long long getInt(const std::string& field) const override;
  double getNumber(const std::string& field) const override;
  std::string getString(const std::string& field) const override;
  std::shared_ptr<const StaticList> getList(const std::string& field) const override;

  std::map<std::string, std::string> fields;
  std::map<std::string, std::vector<StaticRecordPtr>> lists;
  std::map<std::string, std::vector<long long>> numbers;  // lists of numbers
};
