// The mixer's logical side, as a silent (headless) mixer runs it, plus one pass on a real
// (dummy driver) device.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/engine/io_test_util.h"

namespace {

namespace audio = engine::audio;

// Runs the mixer's bookkeeping without sound output: voices are started, Update is called once per
// frame at 60 frames a second, and their state and gains are read back. Play returns a voice id,
// or -1 when no voice was started, and the other calls take that id or a sound's name. The level
// heard is made in steps, from the voice's gain with its sound's gain worked in, then the master
// gain. The mixer is global, so each fixture test sits between Init and Shutdown; the last two
// tests do this themselves, one with a scratch folder and one with a device.
class AudioMixer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(audio::Init(FD_SOURCE_DIR "/assets", true)); }
  void TearDown() override {
    audio::Shutdown();
    // CaptureLog's sink holds a pointer to this fixture, so it has to be removed before the
    // fixture is destroyed.
    engine::SetLogSink(nullptr);
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) audio::Update();
  }
  // Updates until the voice stops; -1 if it is still playing after `limit`.
  static int StepsUntilStopped(int voice, int limit = 10000) {
    for (int i = 1; i <= limit; ++i) {
      audio::Update();
      if (!audio::IsPlaying(voice)) return i;
    }
    return -1;
  }
  void CaptureLog() {
    // The line arrives as a view, so it is copied into an owned string that can be read after the
    // call.
    engine::SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  std::vector<std::string> log_;
};

TEST_F(AudioMixer, UnknownSoundGivesMinusOneAndLogsOnce) {
  CaptureLog();
  EXPECT_EQ(audio::Play("snd_mixer_test_missing", 1, false), -1);
  EXPECT_EQ(audio::Play("snd_mixer_test_missing", 1, false), -1);
  // Both plays fail but only the first is logged, so a missing sound used repeatedly does not
  // flood the log.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("snd_mixer_test_missing"), std::string::npos);
  EXPECT_FALSE(audio::SoundExists("snd_mixer_test_missing"));
  EXPECT_EQ(audio::SoundSeconds("snd_mixer_test_missing"), 0);
  EXPECT_FALSE(audio::IsSoundPlaying("snd_mixer_test_missing"));
  EXPECT_EQ(audio::PlayingVoiceCount(), 0);
}

TEST_F(AudioMixer, VoicesEndAfterTheSoundsLengthAtTheirPitch) {
  ASSERT_TRUE(audio::SoundExists("snd_kaching"));
  const double seconds = audio::SoundSeconds("snd_kaching");
  ASSERT_GT(seconds, 0.2);
  // Length divided by pitch, in frames and rounded up: a sound of 0.5 seconds takes 30 frames at
  // pitch 1, 15 at pitch 2 and 60 at pitch 0.5.
  const struct {
    double pitch;
    int frames;
  } cases[] = {{1, static_cast<int>(std::ceil(seconds * 60))},
               {2, static_cast<int>(std::ceil(seconds / 2 * 60))},
               {0.5, static_cast<int>(std::ceil(seconds * 2 * 60))}};
  for (const auto& c : cases) {
    const int v = audio::Play("snd_kaching", 1, false, 1, c.pitch);
    ASSERT_GE(v, 0);
    EXPECT_TRUE(audio::IsPlaying(v));
    EXPECT_TRUE(audio::IsSoundPlaying("snd_kaching"));
    EXPECT_EQ(StepsUntilStopped(v), c.frames) << "pitch " << c.pitch;
    EXPECT_FALSE(audio::IsSoundPlaying("snd_kaching"));
  }
}

TEST_F(AudioMixer, LoopKeepsPlayingUntilStopped) {
  const int v = audio::Play("snd_click", 1, true);
  const int once = audio::Play("snd_click", 1, false);
  // Twenty times the sound's length, so the single play has long ended while the loop has
  // restarted many times.
  Steps(static_cast<int>(audio::SoundSeconds("snd_click") * 60 * 20));
  EXPECT_TRUE(audio::IsPlaying(v));
  EXPECT_FALSE(audio::IsPlaying(once));
  audio::Stop(v);
  EXPECT_FALSE(audio::IsPlaying(v));
  audio::Stop(v);  // twice, or a stale id, is harmless
  audio::Stop(-1);
}

TEST_F(AudioMixer, StopSoundAndStopAll) {
  const int a1 = audio::Play("snd_coin", 1, true);
  const int a2 = audio::Play("snd_coin", 1, true);
  const int b = audio::Play("snd_buzz", 1, true);
  const int m = audio::Play("music_background", 10, true);
  // Stops by name, so both coin voices end while the buzz and the music play on.
  audio::StopSound("snd_coin");
  EXPECT_FALSE(audio::IsPlaying(a1));
  EXPECT_FALSE(audio::IsPlaying(a2));
  EXPECT_TRUE(audio::IsPlaying(b));
  EXPECT_TRUE(audio::IsSoundPlaying("music_background"));
  audio::StopAll();
  EXPECT_FALSE(audio::IsPlaying(b));
  EXPECT_FALSE(audio::IsPlaying(m));
  EXPECT_EQ(audio::PlayingVoiceCount(), 0);
}

TEST_F(AudioMixer, SoundGainAppliesToPlayingAndNewCopies) {
  const int a = audio::Play("snd_coin", 1, true, 0.5);
  const int b = audio::Play("snd_coin", 1, true, 1);
  const int other = audio::Play("snd_buzz", 1, true, 0.8);
  // For copies already playing this replaces their own gain: 0.5 and 1 both become 0.4. A copy
  // started afterwards is multiplied instead, 0.5 * 0.4 = 0.2.
  audio::SetSoundGain("snd_coin", 0.4);
  EXPECT_DOUBLE_EQ(audio::SoundGain("snd_coin"), 0.4);
  EXPECT_DOUBLE_EQ(audio::VoiceGain(a), 0.4);
  EXPECT_DOUBLE_EQ(audio::VoiceGain(b), 0.4);
  EXPECT_DOUBLE_EQ(audio::VoiceGain(other), 0.8) << "another sound is left alone";
  const int later = audio::Play("snd_coin", 1, true, 0.5);
  EXPECT_NEAR(audio::VoiceGain(later), 0.2, 1e-12) << "its own gain times the sound's";
  audio::SetMasterGain(0.5);
  EXPECT_DOUBLE_EQ(audio::MasterGain(), 0.5);
  // The output gain is the voice's gain times the master: 0.4 * 0.5 = 0.2 here, and 0.8 * 0.5 =
  // 0.4 for the buzz.
  EXPECT_NEAR(audio::VoiceOutputGain(b), 0.2, 1e-12);
  EXPECT_NEAR(audio::VoiceOutputGain(other), 0.4, 1e-12);
  // A negative master gain is held at 0, which silences the output.
  audio::SetMasterGain(-3);
  EXPECT_DOUBLE_EQ(audio::MasterGain(), 0);
  EXPECT_EQ(audio::VoiceOutputGain(other), 0);
  EXPECT_EQ(audio::SoundGain("snd_mixer_test_missing_gain"), 0);
}

TEST_F(AudioMixer, FadesReachTheirTargetAfterFadeMsOfFrames) {
  // Frames are milliseconds * 60 / 1000, so 100 ms takes 6. A fade of 0 ms takes effect at once,
  // without an Update.
  const struct {
    double fadeMs;
    int frames;
  } cases[] = {{2000, 120}, {500, 30}, {100, 6}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fadeMs);
    // How the game starts its music: played at 0, then the sound faded up to the music level.
    const int music = audio::Play("music_background", 10, true, 0);
    // Puts the sound's gain at 0 immediately, so the fade that follows starts from 0 in each row,
    // whatever the row before left behind.
    audio::SetSoundGain("music_background", 0, 0);
    audio::SetSoundGain("music_background", 0.3, c.fadeMs);
    const int voice = audio::Play("snd_buzz", 1, true, 1);
    audio::SetVoiceGain(voice, 0, c.fadeMs);
    if (c.frames > 0) {
      Steps(c.frames / 2);
      EXPECT_NEAR(audio::VoiceGain(music), 0.15, 1e-9) << "halfway";
      EXPECT_NEAR(audio::SoundGain("music_background"), 0.15, 1e-9);
      EXPECT_NEAR(audio::VoiceGain(voice), 0.5, 1e-9);
      // Stops one frame short of the end: for 120 frames that is 60, then 59, then the last one
      // alone. This pins the arrival to the exact frame.
      Steps(c.frames - c.frames / 2 - 1);
      EXPECT_LT(audio::VoiceGain(music), 0.3) << "one frame early";
      EXPECT_GT(audio::VoiceGain(voice), 0);
      Steps(1);
    }
    EXPECT_DOUBLE_EQ(audio::VoiceGain(music), 0.3);
    EXPECT_DOUBLE_EQ(audio::VoiceGain(voice), 0);
    Steps(10);
    EXPECT_DOUBLE_EQ(audio::VoiceGain(music), 0.3) << "stays there";
    audio::StopAll();
  }
}

TEST_F(AudioMixer, ACopyStartedDuringASoundFadeJoinsIt) {
  audio::SetSoundGain("snd_coin", 0, 0);
  audio::SetSoundGain("snd_coin", 1, 1000);  // 60 frames
  Steps(30);
  const int v = audio::Play("snd_coin", 1, true, 0.5);
  // Half of the 60 frames have passed, so the sound stands at 0.5 and the new copy at 0.5 * 0.5 =
  // 0.25. It then rises with the sound to its own 0.5.
  EXPECT_NEAR(audio::VoiceGain(v), 0.25, 1e-9);
  Steps(30);
  EXPECT_DOUBLE_EQ(audio::VoiceGain(v), 0.5);
  EXPECT_DOUBLE_EQ(audio::SoundGain("snd_coin"), 1);
}

TEST_F(AudioMixer, BusyVoicesGiveWayToEqualOrHigherPriority) {
  std::vector<int> voices;
  // Fills each ordinary voice with a loop, so none frees itself. Voice 7 gets priority 2 and the
  // others 5, which makes it the single lowest.
  for (int i = 0; i < audio::kMaxVoices; ++i)
    voices.push_back(audio::Play("snd_coin", i == 7 ? 2 : 5, true));
  for (int v : voices) ASSERT_GE(v, 0);
  ASSERT_EQ(audio::PlayingVoiceCount(), audio::kMaxVoices);

  EXPECT_EQ(audio::Play("snd_buzz", 1, true), -1) << "lower than every voice: dropped";
  const int a = audio::Play("snd_buzz", 2, true);  // equal to the lowest: replaces it
  ASSERT_GE(a, 0);
  EXPECT_FALSE(audio::IsPlaying(voices[7]));
  EXPECT_EQ(audio::Play("snd_buzz", 1, true), -1);
  const int b = audio::Play("snd_buzz", 5, true);  // now the lowest are 2 (a) ...
  EXPECT_FALSE(audio::IsPlaying(a));
  const int c = audio::Play("snd_buzz", 9, true);  // ... then the oldest of the 5s
  // The voice b also has priority 5 but started later, so the oldest, voices[0], is the one to go.
  EXPECT_FALSE(audio::IsPlaying(voices[0]));
  EXPECT_TRUE(audio::IsPlaying(b));
  EXPECT_TRUE(audio::IsPlaying(c));
  EXPECT_TRUE(audio::IsPlaying(voices[1]));
  EXPECT_EQ(audio::PlayingVoiceCount(), audio::kMaxVoices);
  // The music has its own voice.
  EXPECT_GE(audio::Play("music_background", 0, true), 0);
  // Priority 0 is below every playing voice, yet the music starts and pushes nothing out, so the
  // count goes one above kMaxVoices.
  EXPECT_EQ(audio::PlayingVoiceCount(), audio::kMaxVoices + 1);
}

TEST(AudioMixerFile, BadEntriesAreSkippedAndAMissingFileLeavesNoSounds) {
  std::vector<std::string> log;
  engine::SetLogSink([&log](std::string_view line) { log.emplace_back(line); });
  // A folder of its own: a fixed name is shared with any other run of the tests on the machine.
  const fdtest::TempDir scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const std::filesystem::path dir = scratch.Path();
  ASSERT_TRUE(engine::FileWriteText((dir / "sounds.json").string(), R"({"sounds": {
      "snd_ok": {"tones": [{"wave": "sine", "freq": 500, "duration": 40}]},
      "snd_broken": {"tones": [{"wave": "banjo"}]}}})"));
  // A bad entry does not fail the load: Init succeeds, the good sound is there, and the broken one
  // is skipped and named in the log.
  EXPECT_TRUE(audio::Init(dir.string(), true));
  EXPECT_TRUE(audio::SoundExists("snd_ok"));
  EXPECT_FALSE(audio::SoundExists("snd_broken"));
  bool named = false;
  for (const auto& line : log) named = named || line.find("snd_broken") != std::string::npos;
  EXPECT_TRUE(named);

  ASSERT_TRUE(engine::FileWriteText((dir / "sounds.json").string(), "{not json"));
  // Init is called again on a running mixer. The unreadable file makes it return false, and the
  // sound from the earlier load is gone rather than kept.
  EXPECT_FALSE(audio::Init(dir.string(), true));
  EXPECT_FALSE(audio::SoundExists("snd_ok"));
  EXPECT_FALSE(audio::Init((dir / "nowhere").string(), true));
  EXPECT_EQ(audio::Play("snd_ok", 1, false), -1);
  audio::Update();  // a mixer with no sounds still runs
  audio::Shutdown();
  // The sink refers to the local log vector, so it must be removed before the test returns.
  engine::SetLogSink(nullptr);
}

TEST(AudioMixerDevice, PlaysPitchedCopiesOnARealDevice) {
  audio::Init(FD_SOURCE_DIR "/assets", false);
  // Asking for a device does not guarantee one. A mixer that came up silent is shut down and the
  // test is skipped, since there is nothing to play on.
  if (audio::IsSilent()) {
    audio::Shutdown();
    GTEST_SKIP() << "no audio device here";
  }
  const int early = audio::Play("snd_click", 1, false);  // may come before its synthesis ends
  // Waits for the sounds to be made, so the plays below do not depend on how fast that work runs.
  audio::WaitForSynthesis();
  const int v = audio::Play("snd_coin", 3, false, 0.5, 1.03);
  const int w = audio::Play("snd_coin", 3, false, 0.5, 1.03);  // the cached copy
  const int m = audio::Play("music_background", 10, true, 0);
  ASSERT_GE(v, 0);
  ASSERT_GE(w, 0);
  // A fade of 100 ms is 6 frames, so it is well over after the 21 updates made below.
  audio::SetVoiceGain(m, 0.3, 100);
  audio::Update();
  EXPECT_TRUE(audio::IsPlaying(v));
  EXPECT_TRUE(audio::IsPlaying(m));
  EXPECT_GE(early, 0);
  for (int i = 0; i < 20; ++i) audio::Update();
  // The coin was not looped and has run out after 21 frames, about a third of a second, while the
  // looping music goes on until Shutdown.
  EXPECT_FALSE(audio::IsPlaying(v));
  EXPECT_DOUBLE_EQ(audio::VoiceGain(m), 0.3);
  audio::Shutdown();
  EXPECT_FALSE(audio::IsPlaying(m));
}

}  // namespace
