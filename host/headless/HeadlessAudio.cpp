/*
 * Models playback as flags for the one music track and a state for each effect, changed directly
 * by the calls. Effects are never removed from the map, so stopped ones can still be inspected.
 */
#include "host/headless/HeadlessAudio.h"

void HeadlessAudio::playBackgroundMusic(const std::string& file, bool loop) {
  musicStarts.push_back(file);
  musicFile = file;
  musicLoaded = true;
  musicLooping = loop;
  musicPaused = false;
  musicReleased = false;
}

void HeadlessAudio::stopBackgroundMusic(bool releaseData) {
  // `musicFile` keeps the last track's name; `musicLoaded` tells whether it still counts.
  musicLoaded = false;
  musicPaused = false;
  musicReleased = releaseData;
}

AudioPlayer::EffectId HeadlessAudio::playEffect(const std::string& file, bool loop) {
  const EffectId id = nextEffect_++;
  effects[id] = {file, loop, effectsVolume};
  return id;
}

void HeadlessAudio::pauseAllEffects() {
  setAll(EffectState::Playing, EffectState::Paused);
}
void HeadlessAudio::resumeAllEffects() {
  // Effects paused singly resume as well, since the state does not tell how they were paused.
  setAll(EffectState::Paused, EffectState::Playing);
}

void HeadlessAudio::stopAllEffects() {
  for (auto& [id, effect] : effects) effect.state = EffectState::Stopped;
}

void HeadlessAudio::setState(EffectId id, EffectState state) {
  auto found = effects.find(id);
  // Stopped is final, and an unknown id is ignored.
  if (found != effects.end() && found->second.state != EffectState::Stopped)
    found->second.state = state;
}

void HeadlessAudio::setAll(EffectState from, EffectState to) {
  for (auto& [id, effect] : effects) {
    if (effect.state == from) effect.state = to;
  }
}
