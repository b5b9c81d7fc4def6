/*
 * Plays music and sound effects through the installed audio player, or through a silent one when
 * none is installed, so callers need no check of their own. The music and sound switches live in
 * the key-value store and are read again at each use. Music started by id is remembered in
 * musicId_, which keeps a repeated request from restarting the track. Switching music off pauses
 * it, while switching sound off mutes effects and refuses new ones.
 */
#include "src/AudioEngine.h"

#include "host/Engine.h"
#include "host/Globals.h"
#include "host/StaticDataManager.h"

CLIENT_MODULE(AudioEngine, "src/AudioEngine");

namespace {

constexpr const char* kMusicKey = "isOpenMusic";
constexpr const char* kSoundKey = "isOpenSound";
constexpr const char* kLoginMusicFile = "login_music.mp3";
constexpr float kBattleMusicVolume = 0.7f;

// Accepts every call and does nothing; its getters report no music playing and zero volume.
class SilentPlayer final : public AudioPlayer {
 public:
  void preloadBackgroundMusic(const std::string&) override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void stopBackgroundMusic(bool) override {}
  void pauseBackgroundMusic() override {}
  void resumeBackgroundMusic() override {}
  void rewindBackgroundMusic() override {}
  bool isBackgroundMusicPlaying() override { return false; }
  float getBackgroundMusicVolume() override { return 0; }
  void setBackgroundMusicVolume(float) override {}
  float getEffectsVolume() override { return 0; }
  void setEffectsVolume(float) override {}
  EffectId playEffect(const std::string&, bool) override { return 0; }
  void pauseEffect(EffectId) override {}
  void pauseAllEffects() override {}
  void resumeEffect(EffectId) override {}
  void resumeAllEffects() override {}
  void stopEffect(EffectId) override {}
  void stopAllEffects() override {}
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
};

}  // namespace

AudioEngine& AudioEngine_getModule() {
  return ModuleTable::instance().access<AudioEngine>("src/AudioEngine");
}

AudioPlayer* AudioEngine::player() const {
  return AudioPlayer::isInstalled() ? &AudioPlayer::instance() : nullptr;
}

// The choice is made on each call, so a player installed later is picked up without further steps.
// The silent one is built on first use and shared by all callers.
AudioPlayer& AudioEngine::audio() const {
  static SilentPlayer silent;
  AudioPlayer* installed = player();
  return installed ? *installed : silent;
}

// Applies the saved switches to the player's volumes. Without a player it returns first, so the
// two globals are not defined either. The lambdas look the module up when called and so report the
// current setting.
void AudioEngine::defineGlobals() {
  if (!player()) return;
  audio().setBackgroundMusicVolume(isOpenMusic() ? 1 : 0);
  audio().setEffectsVolume(isOpenSound() ? 1 : 0);
  globals().define<bool()>("AudioEngine_isOpenMusic",
                           [] { return AudioEngine_getModule().isOpenMusic(); });
  globals().define<bool()>("AudioEngine_isOpenSound",
                           [] { return AudioEngine_getModule().isOpenSound(); });
}

void AudioEngine::playMusicById(int id, bool loop) {
  // The same id again changes nothing, not even when `loop` differs.
  if (id == musicId_) return;
  // stopMusic sets musicId_ to 0, so the new id has to be stored after it.
  if (musicId_ != 0) stopMusic();
  audio().setBackgroundMusicVolume(id == kBattleMusic ? kBattleMusicVolume : 1);
  musicId_ = id;
  // The login track has a fixed file name and does not consult the static data.
  playMusic(id == kLoginMusic ? kLoginMusicFile : StaticDataManager::instance().getAudioFile(id),
            loop);
  // With music switched off the track is still started and then paused, so that setOpenMusic(true)
  // has something to resume.
  if (!isOpenMusic()) audio().pauseBackgroundMusic();
}

// Leaves musicId_ untouched: music started here by file name is not known to the repeat check in
// playMusicById.
void AudioEngine::playMusic(const std::string& file, bool loop) {
  audio().playBackgroundMusic(file, loop);
}

void AudioEngine::stopMusic(bool release) {
  audio().stopBackgroundMusic(release);
  // Forgetting the id lets playMusicById start the same track again.
  musicId_ = 0;
}

std::optional<AudioPlayer::EffectId> AudioEngine::playEffectById(int id, bool loop) {
  return playEffect(StaticDataManager::instance().getAudioFile(id), loop);
}

std::optional<AudioPlayer::EffectId> AudioEngine::playEffect(const std::string& file, bool loop) {
  // The player is checked here because the silent one would return 0, which a caller could take
  // for the id of a running effect. An empty file name, as a lookup by id may give, plays nothing.
  if (!player() || file.empty() || !isOpenSound()) return std::nullopt;
  return audio().playEffect(file, loop);
}

bool AudioEngine::isOpenMusic() const {
  // Music counts as on until a setting has been stored.
  return KeyValueStore::instance().getBoolForKey(kMusicKey, true);
}

// Saves the switch at once, then applies it. Switching off pauses instead of stopping, so musicId_
// stays and switching on resumes the same track.
void AudioEngine::setOpenMusic(bool on) {
  KeyValueStore::instance().setBoolForKey(kMusicKey, on);
  KeyValueStore::instance().flush();
  audio().setBackgroundMusicVolume(on ? 1 : 0);
  if (on) {
    audio().resumeBackgroundMusic();
  } else {
    audio().pauseBackgroundMusic();
  }
}

bool AudioEngine::isOpenSound() const {
  return KeyValueStore::instance().getBoolForKey(kSoundKey, true);
}

// Effects already running are muted, not stopped; new ones are held back by the check in
// playEffect.
void AudioEngine::setOpenSound(bool on) {
  KeyValueStore::instance().setBoolForKey(kSoundKey, on);
  KeyValueStore::instance().flush();
  audio().setEffectsVolume(on ? 1 : 0);
}

void AudioEngine::preloadMusic(const std::string& file) {
  audio().preloadBackgroundMusic(file);
}
float AudioEngine::getMusicVolume() const {
  return audio().getBackgroundMusicVolume();
}
// The volume is not saved: setOpenMusic and the start of another track by id both set it anew.
void AudioEngine::setMusicVolume(float volume) {
  audio().setBackgroundMusicVolume(volume);
}
bool AudioEngine::isMusicPlaying() const {
  return audio().isBackgroundMusicPlaying();
}
// Neither the saved switch nor musicId_ changes, so asking for the same id does not resume the
// music; resumeMusic does.
void AudioEngine::pauseMusic() {
  audio().pauseBackgroundMusic();
}
void AudioEngine::resumeMusic() {
  audio().resumeBackgroundMusic();
}
void AudioEngine::rewindMusic() {
  audio().rewindBackgroundMusic();
}
void AudioEngine::preloadEffect(const std::string& file) {
  audio().preloadEffect(file);
}
void AudioEngine::unloadEffect(const std::string& file) {
  audio().unloadEffect(file);
}
float AudioEngine::getEffectsVolume() const {
  return audio().getEffectsVolume();
}
// Passed on without being stored; the next setOpenSound replaces it with 0 or 1.
void AudioEngine::setEffectsVolume(float volume) {
  audio().setEffectsVolume(volume);
}
// Takes the id that playEffect returned, as do pauseEffect and resumeEffect.
void AudioEngine::stopEffect(AudioPlayer::EffectId id) {
  audio().stopEffect(id);
}
void AudioEngine::pauseEffect(AudioPlayer::EffectId id) {
  audio().pauseEffect(id);
}
void AudioEngine::resumeEffect(AudioPlayer::EffectId id) {
  audio().resumeEffect(id);
}
void AudioEngine::stopAllEffects() {
  audio().stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
  audio().pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
  audio().resumeAllEffects();
}
