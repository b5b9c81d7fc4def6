#pragma once

#include <cstdint>
#include <string>

#include "host/HostSingleton.h"

// The host facade: language, version, digest, log, game state and the waiting layer.
class GameHost : public HostSingleton<GameHost> {
 public:
  virtual ~GameHost() = default;
  virtual int getLanguage() = 0;             // one of E_Language_*
  virtual std::string getVersion() = 0;      // the app's version text
  virtual void cclog(const std::string& text) = 0;
  virtual void setGameState(int state) = 0;  // a client GameStateType value
  virtual void showWaittingPanel(bool shown) = 0;
  virtual bool loadBattleStatic() = 0;       // one load step; true when done
  virtual void registerBattleEvt() = 0;
  // Whether the city takes touches (the tutorial blocks them).
  virtual void setMainPanelTouchEnable(bool on) = 0;
  // Scrolls the city view to a position from 0 (left end) to 100 (right end) percent.
  virtual void setMainPanelPercent(int percent) = 0;
  // Whether the world map's view scrolls (the tutorial blocks it).
  virtual void setMapViewEnable(bool on) = 0;
  // The MD5 digest of the text, as 32 lower-case hexadecimal digits.
  virtual std::string MDString(const std::string& text) = 0;
  // Caches one card's assets for the card at that level; `mode` is the host's cache kind (the
  // login load passes 2).
  virtual void loadSingleCardCache(int cardKind, int cardId, int level, int mode) = 0;
  // A number for a version text; a later version gives a greater number.
  virtual int64_t Version_StrToInt(const std::string& version) = 0;
  // Appends one line to the host file of that name.
  virtual void writeToFile(const std::string& name, const std::string& line) = 0;
};
