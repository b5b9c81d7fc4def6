#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/HostSingleton.h"

// The engine's frame scheduler: entries run every `interval` seconds of the scaled clock
// (0: every frame) and are cancelled by id. The global time scale is also the battle speed.
class Scheduler : public HostSingleton<Scheduler> {
 public:
  using TimerId = int64_t;
  virtual ~Scheduler() = default;
  virtual TimerId schedule(std::function<void(float dt)> callback, float interval,
                           bool paused = false) = 0;
  virtual void unschedule(TimerId id) = 0;
  virtual void setTimeScale(float scale) = 0;
  virtual float getTimeScale() const = 0;
};

// The local key-value store. Keys may hold user-typed text.
class KeyValueStore : public HostSingleton<KeyValueStore> {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool getBoolForKey(const std::string& key, bool defaultValue = false) = 0;
  virtual void setBoolForKey(const std::string& key, bool value) = 0;
  virtual std::string getStringForKey(const std::string& key,
                                      const std::string& defaultValue = {}) = 0;
  virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
  virtual void flush() = 0;
};

class FileUtils : public HostSingleton<FileUtils> {
 public:
  virtual ~FileUtils() = default;
  virtual void setPopupNotify(bool notify) = 0;  // a notice when a file cannot be found
  virtual void addSearchPath(const std::string& path) = 0;
  // Forgets cached file look-ups, so that files replaced by an update are found.
  virtual void purgeCachedEntries() = 0;
};

struct Size {
  float width{};
  float height{};
};

enum class ResolutionPolicy { FixedHeight, FixedWidth };

class Director : public HostSingleton<Director> {
 public:
  virtual ~Director() = default;
  virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) = 0;
  virtual Size getVisibleSize() const = 0;
  virtual bool hasRunningScene() const = 0;
  // The engine pause: frame callbacks (the battle's too), timers and actions stop; touches and
  // network answers still arrive.
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual bool isPaused() const = 0;
};

class Application : public HostSingleton<Application> {
 public:
  virtual ~Application() = default;
  virtual int getTargetPlatform() const = 0;  // a PLATFORM_OS_* id
  virtual void end() = 0;                     // ends the application
  virtual void openURL(const std::string& url) = 0;  // in the device's browser
};

// The host's one random generator, seedable so that runs can be replayed.
class Random : public HostSingleton<Random> {
 public:
  virtual ~Random() = default;
  virtual int randomInt(int low, int high) = 0;  // uniform in [low, high]
};
