/*
 * Takes the place of a sound device with plain public state that can be read after any call. Music
 * is a single track described by flags, while each effect has its own entry, changed through
 * `setState` and `setAll`. Volumes are stored as given, without a range check.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/Audio.h"

// The audio player of the headless host: nothing sounds, everything played is recorded.
class HeadlessAudio final : public AudioPlayer {
 public:
  // An effect moves between Playing and Paused until it is Stopped, and does not leave that state.
  enum class EffectState { Playing, Paused, Stopped };
  struct Effect {
    std::string file;
    bool loop;
    // Later calls of `setEffectsVolume` do not change it.
    float volume;  // the effects volume when it started
    EffectState state = EffectState::Playing;
  };

  void preloadBackgroundMusic(const std::string& file) override { preloadedMusic.insert(file); }
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  // With no track loaded the flag stays false, so pausing after a stop has no effect on the next
  // start.
  void pauseBackgroundMusic() override { musicPaused = musicLoaded; }
  // Resuming cannot start music by itself: `isBackgroundMusicPlaying` also asks for a loaded
  // track.
  void resumeBackgroundMusic() override { musicPaused = false; }
  // Only counted; a paused track stays paused.
  void rewindBackgroundMusic() override { ++musicRewinds; }
  bool isBackgroundMusicPlaying() override { return musicLoaded && !musicPaused; }
  float getBackgroundMusicVolume() override { return musicVolume; }
  void setBackgroundMusicVolume(float volume) override { musicVolume = volume; }

  float getEffectsVolume() override { return effectsVolume; }
  void setEffectsVolume(float volume) override { effectsVolume = volume; }
  EffectId playEffect(const std::string& file, bool loop) override;
  void pauseEffect(EffectId id) override { setState(id, EffectState::Paused); }
  void pauseAllEffects() override;
  void resumeEffect(EffectId id) override { setState(id, EffectState::Playing); }
  void resumeAllEffects() override;
  void stopEffect(EffectId id) override { setState(id, EffectState::Stopped); }
  void stopAllEffects() override;
  void preloadEffect(const std::string& file) override { preloadedEffects.insert(file); }
  void unloadEffect(const std::string& file) override { preloadedEffects.erase(file); }

  // The music: every start in order, and the track now loaded (playing or paused).
  std::vector<std::string> musicStarts;
  std::string musicFile;
  // `musicReleased` holds what the last stop asked for, and the next start clears it.
  bool musicLoaded = false, musicLooping = false, musicPaused = false, musicReleased = false;
  float musicVolume = 1;
  int musicRewinds = 0;
  // Effects by id, ids from 1 in the order played.
  std::map<EffectId, Effect> effects;
  float effectsVolume = 1;
  // Being sets, they hold a file once however often it is preloaded; only effects can be unloaded
  // again.
  std::set<std::string> preloadedMusic, preloadedEffects;

 private:
  void setState(EffectId id, EffectState state);
  void setAll(EffectState from, EffectState to);
  EffectId nextEffect_ = 1;
};
