#pragma once

#include <optional>
#include <string>

#include "host/Audio.h"
#include "src/Runtime/ModuleTable.h"

// The game's audio over the engine's player: one music track at a time chosen by audio id,
// effects by audio id, and the player's music and sound switches ("isOpenMusic",
// "isOpenSound" in the key-value store, both on by default), which every play call obeys.
// On a host without an audio player every operation does nothing.
class AudioEngine final : public Module {
 public:
  static constexpr int kLoginMusic = 10001;
  static constexpr int kCityMusic = 10002;
  static constexpr int kBattleMusic = 10003;

  // Sets both volumes by the switches and defines the globals the host reads.
  void defineGlobals() override;

  // Keeps a track that already plays; otherwise stops the old one and starts this one (paused
  // at once while music is off, so that turning music on resumes it).
  void playMusicById(int id, bool loop = false);
  void playMusic(const std::string& file, bool loop = false);
  void stopMusic(bool release = false);
  std::optional<AudioPlayer::EffectId> playEffectById(int id, bool loop = false);
  // Nothing for an empty file name or while sound is off.
  std::optional<AudioPlayer::EffectId> playEffect(const std::string& file, bool loop = false);

  bool isOpenMusic() const;
  void setOpenMusic(bool on);
  bool isOpenSound() const;
  void setOpenSound(bool on);

  int musicId() const { return musicId_; }

  // Plain pass-through to the player.
  void preloadMusic(const std::string& file);
  float getMusicVolume() const;
  void setMusicVolume(float volume);
  bool isMusicPlaying() const;
  void pauseMusic();
  void resumeMusic();
  void rewindMusic();
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  float getEffectsVolume() const;
  void setEffectsVolume(float volume);
  void stopEffect(AudioPlayer::EffectId id);
  void pauseEffect(AudioPlayer::EffectId id);
  void resumeEffect(AudioPlayer::EffectId id);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  // The engine's player, or nullptr on a host without one.
  AudioPlayer* player() const;

 private:
  // The engine's player, or a silent one on a host without it.
  AudioPlayer& audio() const;

  int musicId_ = 0;
};

AudioEngine& AudioEngine_getModule();
