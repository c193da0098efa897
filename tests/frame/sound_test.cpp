// The sound mixer: merging a frame's requests, the flush order, music fades and toggles.
#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "frame/settings.h"
#include "frame/sound.h"
#include "tests/frame/game_fixture.h"

namespace {

// Follows sounds from request to playback in a booted game. PlaySound only queues or merges
// requests in C().sounds, and the end step hands the queue to the engine's mixer and empties it.
// Music bypasses that queue: ChangeMusicLevel acts on the mixer, and the fade advances as the game
// steps. Levels are kept as settings, and the toggles move a level to and from its remembered
// previous value.
class SoundMixer : public fdtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The mixer has to be up before Boot, because the game start already begins the music.
    engine::audio::Init(FD_SOURCE_DIR "/assets", true);
    engine::audio::WaitForSynthesis();
    Boot(3);
    // Sounds queued while booting would shift the indices and counts that the tests rely on.
    C().sounds.clear();
  }
  void TearDown() override {
    engine::audio::Shutdown();
    GameTest::TearDown();
  }
};

TEST_F(SoundMixer, RequestsOfAFrameMergeAtTheLoudestGain) {
  CfgSet("cfgSoundLevel", 0.6);
  PlaySound("snd_coin", 0.3, 1.5);
  PlaySound("snd_coin", 1, 1.027);
  PlaySound("snd_coin", 0.5, 0.8);
  // The setting scales the request: 0.05 * 0.6 = 0.03, which is then lifted to the floor of 0.1.
  // The loudest coin request gives 1 * 0.6 = 0.6.
  PlaySound("snd_thud", 0.05);
  ASSERT_EQ(C().sounds.size(), 2u);
  EXPECT_DOUBLE_EQ(C().sounds[0].volume, 0.6);
  EXPECT_DOUBLE_EQ(C().sounds[0].pitch, 1.027);  // the loudest request's pitch
  EXPECT_TRUE(C().sounds[0].existing);
  EXPECT_DOUBLE_EQ(C().sounds[1].volume, 0.1);  // never below 0.1
  Steps(1);  // the end step flushes
  EXPECT_TRUE(C().sounds.empty());
  EXPECT_TRUE(engine::audio::IsSoundPlaying("snd_coin"));
  EXPECT_DOUBLE_EQ(engine::audio::SoundGain("snd_coin"), 0.6);
}

TEST_F(SoundMixer, NothingIsQueuedWithEffectsOff) {
  // Level 0 drops the request altogether; the 0.1 floor does not bring it back.
  CfgSet("cfgSoundLevel", 0);
  PlaySound("snd_coin");
  EXPECT_TRUE(C().sounds.empty());
}

TEST_F(SoundMixer, MusicFadesInToItsLevel) {
  // Stopping the music first makes the next call start a new fade from silence.
  ChangeMusicLevel(0);  // the game start already began it
  ChangeMusicLevel(0.3);
  EXPECT_TRUE(engine::audio::IsSoundPlaying("music_background"));
  Steps(60);
  const double half = engine::audio::SoundGain("music_background");
  EXPECT_GT(half, 0.05);
  EXPECT_LT(half, 0.3);
  Steps(70);
  EXPECT_NEAR(engine::audio::SoundGain("music_background"), 0.3, 1e-6);
  ChangeMusicLevel(0);
  EXPECT_FALSE(engine::audio::IsSoundPlaying("music_background"));
}

TEST_F(SoundMixer, TogglesRememberThePreviousLevel) {
  struct Case {
    double level, previous;
    double after, previousAfter;
  };
  // The rows are: on to off, which remembers 0.8; off to on, which restores it; and off with
  // nothing remembered, which falls back to 0.3 and leaves the previous level at 0.
  for (const Case& c : {Case{0.8, 0, 0, 0.8}, Case{0, 0.8, 0.8, 0.8}, Case{0, 0, 0.3, 0}}) {
    CfgSet("cfgMusicLevel", c.level);
    CfgSet("cfgMusicPrevious", c.previous);
    SoundMusicToggle();
    EXPECT_DOUBLE_EQ(Cfg("cfgMusicLevel").get<double>(), c.after) << c.level;
    EXPECT_DOUBLE_EQ(Cfg("cfgMusicPrevious").get<double>(), c.previousAfter) << c.level;
  }
}

TEST_F(SoundMixer, SwitchingSoundBackOnClicks) {
  CfgSet("cfgSoundLevel", 0.6);
  SoundToggle();  // off: no click
  EXPECT_TRUE(C().sounds.empty());
  EXPECT_FALSE(SoundOn());
  // The level is restored before the click is requested. In the other order the click would meet
  // level 0 and be dropped.
  SoundToggle();  // on again at 0.6, with the click
  ASSERT_EQ(C().sounds.size(), 1u);
  EXPECT_EQ(C().sounds[0].sound, "snd_click_pop");
  EXPECT_DOUBLE_EQ(C().sounds[0].volume, 0.6);
  EXPECT_TRUE(C().saveNeeded);
}

TEST_F(SoundMixer, SilencedMasterStillPlaysQueuedSounds) {
  MusicSilence();
  PlaySound("snd_bite", 1);
  Steps(1);
  // Silencing sets only the master gain, so a sound still starts and counts as playing while
  // nothing is heard.
  EXPECT_TRUE(engine::audio::IsSoundPlaying("snd_bite"));
  EXPECT_DOUBLE_EQ(engine::audio::MasterGain(), 0);
  MusicRestore();
  EXPECT_DOUBLE_EQ(engine::audio::MasterGain(), 1);
}

}  // namespace
