/*
 * Checks the audio module against a headless player that records what it is told. The module reads
 * the stored music and sound switches while it loads and keeps them in the store when they change;
 * the tests follow both ways. ModuleTable holds on to a loaded module, so a test that wants the
 * switches read again discards it and then fetches it anew. Music keeps its track while switched
 * off, whereas effects asked for with sound off are not played at all.
 */
#include <gtest/gtest.h>

#include "src/AudioEngine.h"
#include "support/Harness.h"

namespace {

class AudioEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    // The city and battle music and effect 20 find their files here. The login music does without
    // an entry, and an id such as 999 has no file.
    h.host().staticData().audioFiles = {
        {10002, "city.mp3"}, {10003, "battle.mp3"}, {20, "click.mp3"}};
  }
  HeadlessAudio& audio() { return h.host().audio(); }
  // A key that was not stored reads as an empty string.
  std::string stored(const std::string& key) { return h.host().store().values[key]; }

  Harness h;
};

}  // namespace

TEST_F(AudioEngineTest, LoadingSetsBothVolumesByTheStoredSwitches) {
  struct Case {
    const char* music;  // stored value, or nullptr for none
    const char* sound;
    float musicVolume, effectsVolume;
  };
  for (Case c : {Case{nullptr, nullptr, 1, 1}, Case{"false", "true", 0, 1},
                 Case{"true", "false", 1, 0}, Case{"false", "false", 0, 0}}) {
    // The switches are read during loading, so the old module has to go, and the store be emptied
    // of the last case's values, before the next load.
    ModuleTable::instance().discard("src/AudioEngine");
    h.host().store().values.clear();
    // A null leaves the key out of the store, and a missing switch must count as on.
    if (c.music) h.host().store().values["isOpenMusic"] = c.music;
    if (c.sound) h.host().store().values["isOpenSound"] = c.sound;
    // Neither 0 nor 1, so a volume that loading forgot to set would show up below.
    audio().musicVolume = audio().effectsVolume = 0.5f;
    ModuleTable::instance().load("src/AudioEngine");
    EXPECT_FLOAT_EQ(audio().musicVolume, c.musicVolume);
    EXPECT_FLOAT_EQ(audio().effectsVolume, c.effectsVolume);
    EXPECT_EQ(globals().call<bool()>("AudioEngine_isOpenMusic"), c.musicVolume == 1);
    EXPECT_EQ(globals().call<bool()>("AudioEngine_isOpenSound"), c.effectsVolume == 1);
  }
}

TEST_F(AudioEngineTest, SameMusicTwiceKeepsOneTrackRunning) {
  AudioEngine& engine = AudioEngine_getModule();
  engine.playMusicById(AudioEngine::kCityMusic, true);
  engine.playMusicById(AudioEngine::kCityMusic, true);
  // The second call finds its id already playing and leaves the track alone, instead of starting
  // it from the beginning.
  EXPECT_EQ(audio().musicStarts, (std::vector<std::string>{"city.mp3"}));
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_TRUE(audio().musicLooping);
  EXPECT_EQ(engine.musicId(), AudioEngine::kCityMusic);
  // Once stopped, the same id starts again.
  engine.stopMusic(true);
  // Id 0 means no track. Without this reset the next call with the same id would be taken for a
  // repeat and play nothing.
  EXPECT_EQ(engine.musicId(), 0);
  EXPECT_TRUE(audio().musicReleased);
  engine.playMusicById(AudioEngine::kCityMusic, false);
  EXPECT_EQ(audio().musicStarts.size(), 2u);
}

TEST_F(AudioEngineTest, ChangingTrackStopsTheOldOneAndSetsItsVolume) {
  AudioEngine& engine = AudioEngine_getModule();
  engine.playMusicById(AudioEngine::kBattleMusic, true);
  EXPECT_FLOAT_EQ(audio().musicVolume, 0.7f);
  engine.playMusicById(AudioEngine::kCityMusic, true);
  // Starting a track sets the volume for its id, so the battle music's 0.7 does not stay on for
  // the city.
  EXPECT_FLOAT_EQ(audio().musicVolume, 1);
  EXPECT_EQ(audio().musicFile, "city.mp3");
  // The login music has its own file, without static data.
  engine.playMusicById(AudioEngine::kLoginMusic, true);
  EXPECT_EQ(audio().musicStarts,
            (std::vector<std::string>{"battle.mp3", "city.mp3", "login_music.mp3"}));
  EXPECT_EQ(engine.musicId(), AudioEngine::kLoginMusic);
}

TEST_F(AudioEngineTest, MusicSwitchPersistsAndPausesOrResumesTheTrack) {
  AudioEngine& engine = AudioEngine_getModule();
  engine.playMusicById(AudioEngine::kCityMusic, true);
  engine.setOpenMusic(false);
  EXPECT_EQ(stored("isOpenMusic"), "false");
  EXPECT_GE(h.host().store().flushCount, 1);
  EXPECT_FALSE(engine.isOpenMusic());
  // Switching off pauses the track and does not unload it, which is what lets it go on later.
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  EXPECT_FLOAT_EQ(audio().musicVolume, 0);

  // With music off a new track starts paused, at the volume of its id.
  engine.playMusicById(AudioEngine::kBattleMusic, true);
  EXPECT_EQ(audio().musicFile, "battle.mp3");
  EXPECT_TRUE(audio().musicLoaded);
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  // Starting the track has replaced the volume of 0 that the switch had set, so it is the pause
  // that keeps it silent here.
  EXPECT_FLOAT_EQ(audio().musicVolume, 0.7f);

  // The switch survives a reload of the module.
  ModuleTable::instance().discard("src/AudioEngine");
  // Fetching loads the module again, which reads "false" and sets the volume from 0.7 back to 0.
  // The reference held above belongs to the discarded module, so the new one is fetched from here
  // on.
  EXPECT_FALSE(AudioEngine_getModule().isOpenMusic());
  EXPECT_FLOAT_EQ(audio().musicVolume, 0);

  AudioEngine_getModule().setOpenMusic(true);
  EXPECT_EQ(stored("isOpenMusic"), "true");
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_EQ(audio().musicFile, "battle.mp3");
  // Switching on resumes the track started while music was off, but at 1 and not at the 0.7 a
  // start gives it.
  EXPECT_FLOAT_EQ(audio().musicVolume, 1);
}

TEST_F(AudioEngineTest, SoundSwitchGatesEffectsFromNowOn) {
  AudioEngine& engine = AudioEngine_getModule();
  // The result holds the effect's id if it was started and is empty if it was not.
  const auto before = engine.playEffectById(20);
  ASSERT_TRUE(before);
  EXPECT_EQ(audio().effects.at(*before).file, "click.mp3");

  engine.setOpenSound(false);
  EXPECT_EQ(stored("isOpenSound"), "false");
  EXPECT_FLOAT_EQ(audio().effectsVolume, 0);
  EXPECT_FALSE(engine.playEffectById(20));
  EXPECT_FALSE(engine.playEffect("boom.mp3", true));
  // The one effect is the click from before the switch; the two refused calls left no trace in the
  // player.
  EXPECT_EQ(audio().effects.size(), 1u);

  engine.setOpenSound(true);
  EXPECT_TRUE(engine.isOpenSound());
  EXPECT_FLOAT_EQ(audio().effectsVolume, 1);
  const auto after = engine.playEffect("boom.mp3", true);
  ASSERT_TRUE(after);
  EXPECT_TRUE(audio().effects.at(*after).loop);
  // An empty file name, or an id without a file, plays nothing.
  EXPECT_FALSE(engine.playEffect(""));
  EXPECT_FALSE(engine.playEffectById(999));
  // The click and the boom played after switching on; the two calls just above added nothing.
  EXPECT_EQ(audio().effects.size(), 2u);
}

TEST_F(AudioEngineTest, PassThroughsReachThePlayer) {
  AudioEngine& engine = AudioEngine_getModule();
  // With a player present and sound on by default both calls return an id, so the results can be
  // dereferenced below.
  const auto a = engine.playEffect("a.mp3");
  const auto b = engine.playEffect("b.mp3");
  engine.pauseEffect(*a);
  EXPECT_EQ(audio().effects.at(*a).state, HeadlessAudio::EffectState::Paused);
  // Resuming all comes before the stop, so the stopped state checked below is the stop's own
  // doing.
  engine.resumeAllEffects();
  engine.stopEffect(*b);
  EXPECT_EQ(audio().effects.at(*a).state, HeadlessAudio::EffectState::Playing);
  EXPECT_EQ(audio().effects.at(*b).state, HeadlessAudio::EffectState::Stopped);
  engine.setMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(engine.getMusicVolume(), 0.25f);
  engine.setEffectsVolume(0.5f);
  EXPECT_FLOAT_EQ(engine.getEffectsVolume(), 0.5f);
  engine.preloadMusic("m.mp3");
  engine.preloadEffect("e.mp3");
  EXPECT_EQ(audio().preloadedMusic.count("m.mp3"), 1u);
  engine.unloadEffect("e.mp3");
  EXPECT_TRUE(audio().preloadedEffects.empty());
  EXPECT_EQ(engine.player(), &audio());
}

TEST_F(AudioEngineTest, HostWithoutAudioPlayerGetsNoGlobalsAndNoFailures) {
  // Has to come before the module is first fetched, because its loading decides whether the two
  // globals exist.
  AudioPlayer::install(nullptr);
  AudioEngine& engine = AudioEngine_getModule();
  EXPECT_FALSE(globals().has("AudioEngine_isOpenMusic"));
  EXPECT_FALSE(globals().has("AudioEngine_isOpenSound"));
  EXPECT_EQ(engine.player(), nullptr);
  engine.playMusicById(AudioEngine::kCityMusic);
  engine.setOpenMusic(false);
  EXPECT_FALSE(engine.playEffect("a.mp3"));
  EXPECT_FALSE(engine.isMusicPlaying());
  // This is the host's own player, which still exists but is no longer installed, so none of the
  // calls above may have reached it.
  EXPECT_TRUE(audio().musicStarts.empty());
}
