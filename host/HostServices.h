#pragma once

#include <string>

#include "host/HostSingleton.h"
#include "host/Panels.h"

// The resource updater: compares the local manifest with the update list and downloads new
// resources. Its calls return at once; each outcome comes back later, on the host's thread, as
// a call of the global `UpdatePanel_OnUpdateEvent` (kUpdateEventCallback).
class AutoUpdate : public HostSingleton<AutoUpdate> {
 public:
  virtual ~AutoUpdate() = default;
  virtual void Init(const std::string& manifestPath, const std::string& updateUrl) = 0;
  virtual void DownloadUpdateXml() = 0;     // fetch and compare the update list
  virtual void SureUpdate() = 0;            // download the new assets
  virtual void DownloadFailedAssets() = 0;  // download again the assets that failed
  virtual void UpdateFinished() = 0;        // the client has ended the update phase
  virtual std::string GetCurVersion() = 0;  // the current resource version
};

// (code, percent, sizeOrKind, assetId): code is one of the updater's event codes; percent the
// progress of progress events; sizeOrKind the download size of the confirmation event and the
// update kind ("Forced" or other) of the new-version event; assetId the asset of progress and
// error events.
using UpdateEventCallback = void(int code, float percent, const std::string& sizeOrKind,
                                 const std::string& assetId);
inline constexpr const char* kUpdateEventCallback = "UpdatePanel_OnUpdateEvent";

class LogicManager : public HostSingleton<LogicManager> {
 public:
  virtual ~LogicManager() = default;
  virtual void Init() = 0;
};

// The sprite sheets of the game, loaded one sheet per call.
class GamePlist : public HostSingleton<GamePlist> {
 public:
  virtual ~GamePlist() = default;
  virtual void init() = 0;
  virtual int getPlistResNum() = 0;  // the sheets to load
  virtual bool loadPlistRes() = 0;   // loads the next sheet; true once the last is loaded
};

// The animations of the city's buildings.
class BuildingArmatureManager : public HostSingleton<BuildingArmatureManager> {
 public:
  virtual ~BuildingArmatureManager() = default;
  virtual void preload() = 0;
  // The building's node on the city layer, or an empty handle; plates, bars and effects go on
  // its parent or on it.
  virtual WidgetRef getBuildingArmature(int buildingId) = 0;
  // The node's animation state (an eBuildingAnimationState_* value; 3 removes a statue).
  virtual void setState(int buildingId, int state) = 0;
  // A new, unplaced picture of the building for a dialog; an empty handle when it has none.
  // The caller adds it to a node of its own.
  virtual WidgetRef createBuildingArmature(int buildingId) = 0;
  // Plays one of a level's movements on such a picture.
  virtual void playBuildingArmature(const WidgetRef& picture, const std::string& movementPath) = 0;
};
