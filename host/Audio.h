#pragma once

#include <string>

#include "host/HostSingleton.h"

// The engine's simple audio player: one background music track and any number of short sound
// effects. Volumes run from 0 to 1. A host without sound installs none.
class AudioPlayer : public HostSingleton<AudioPlayer> {
 public:
  using EffectId = unsigned;
  virtual ~AudioPlayer() = default;

  virtual void preloadBackgroundMusic(const std::string& file) = 0;
  virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
  virtual void stopBackgroundMusic(bool releaseData) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual void rewindBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() = 0;  // false while paused
  virtual float getBackgroundMusicVolume() = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;

  virtual float getEffectsVolume() = 0;
  virtual void setEffectsVolume(float volume) = 0;
  virtual EffectId playEffect(const std::string& file, bool loop) = 0;
  virtual void pauseEffect(EffectId id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeEffect(EffectId id) = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopEffect(EffectId id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void preloadEffect(const std::string& file) = 0;
  virtual void unloadEffect(const std::string& file) = 0;
};
