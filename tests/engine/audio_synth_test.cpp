// Synthesis of the sound descriptions into PCM, and the shipped sound file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/io/files.h"

namespace {

using engine::audio::kSampleRate;
using engine::audio::ParseSoundDesc;
using engine::audio::SoundDesc;
using Json = nlohmann::ordered_json;

// EXPECT is used because a function returning a value cannot use ASSERT, so after a refused
// description the caller carries on with whatever the parser left in d. Text that is not JSON at
// all throws from Json::parse instead.
SoundDesc Parse(const char* text) {
  SoundDesc d;
  std::string error;
  EXPECT_TRUE(ParseSoundDesc(Json::parse(text), d, error)) << error;
  return d;
}

// from and to are sample indices into interleaved stereo, not frames. to is cut to the buffer's
// end, and an empty range gives 0, so a check for silence means something only where the range
// lies inside the buffer.
int Peak(const std::vector<std::int16_t>& pcm, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  // Widening to int before abs keeps -32768 valid: it counts as 32768, which sixteen bits cannot
  // hold.
  for (std::size_t i = from; i < std::min(to, pcm.size()); ++i)
    peak = std::max(peak, std::abs(int{pcm[i]}));
  return peak;
}

TEST(AudioSynth, LengthComesFromTheEnvelopeAndOutsideTheTonesIsSilent) {
  // 10 ms of nothing, a tone held 50 ms with a 40 ms release, a 30 ms gap, a second tone.
  const SoundDesc d = Parse(R"({"tones": [
      {"wave": "sine", "freq": 440, "at": 10, "duration": 50, "release": 40, "volume": 0.5},
      {"wave": "square", "freq": 220, "gap": 30, "duration": 20, "release": 10, "volume": 0.5}]})");
  ASSERT_EQ(d.tones.size(), 2u);
  // 10 + 50 + 40 + 30 = 130 ms.
  EXPECT_DOUBLE_EQ(d.tones[1].atMs, 130);  // follows the first tone's release, after the gap
  // The second tone adds its 20 ms and a 10 ms release: 130 + 30 = 160 ms.
  EXPECT_NEAR(engine::audio::SoundDescSeconds(d), 0.160, 1e-9);
  EXPECT_EQ(engine::audio::SoundDescFrames(d), static_cast<std::size_t>(0.160 * kSampleRate));

  std::vector<std::int16_t> pcm;
  engine::audio::Synthesize(d, pcm);
  ASSERT_EQ(pcm.size(), engine::audio::SoundDescFrames(d) * 2);
  // The cast drops the fraction of a frame before the doubling, so the index is always even and a
  // range starts on a left sample.
  const auto frame = [](double ms) {
    return static_cast<std::size_t>(ms * kSampleRate / 1000) * 2;
  };
  EXPECT_EQ(Peak(pcm, 0, frame(10)), 0) << "before the first tone";
  EXPECT_GT(Peak(pcm, frame(15), frame(55)), 10000) << "the held part";
  // Starting 0.1 ms late keeps the release's last sample, at the 100 ms boundary, out of the
  // silent range.
  EXPECT_EQ(Peak(pcm, frame(100.1), frame(130)), 0) << "the gap after the release";
  EXPECT_GT(Peak(pcm, frame(131), frame(150)), 10000) << "the second tone";
  // The release fades out: its last millisecond is far quieter than the held part.
  EXPECT_LT(Peak(pcm, frame(99), frame(100)), 1500);
  for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
    ASSERT_EQ(pcm[i], pcm[i + 1]) << "stereo pair";
}

// Tones without "at" follow one another, so the explicit 0 is what stacks the second and third on
// the first. Zero attack and release give full level from the first sample.
TEST(AudioSynth, LoudMixesClampToSixteenBitsInsteadOfWrapping) {
  // Three full-volume squares in phase sum to 3x full scale.
  const SoundDesc d = Parse(R"({"volume": 1, "tones": [
      {"wave": "square", "freq": 100, "duration": 20, "attack": 0, "release": 0, "volume": 1},
      {"wave": "square", "freq": 100, "at": 0, "duration": 20, "attack": 0, "release": 0, "volume": 1},
      {"wave": "square", "freq": 100, "at": 0, "duration": 20, "attack": 0, "release": 0, "volume": 1}]})");
  std::vector<std::int16_t> pcm;
  engine::audio::Synthesize(d, pcm);
  // The exact comparison below matters: 3 x 32767 = 98301 would wrap to 32765, still loud and
  // positive, and a loose lower bound would let it through.
  ASSERT_FALSE(pcm.empty());
  // The first half period (5 ms) is the positive half of the square: all of it at the top.
  for (std::size_t i = 0; i < 200 * 2; ++i) ASSERT_EQ(pcm[i], 32767) << i;
  // The floor mirrors the ceiling, so -32768 fails although the type can hold it.
  for (std::int16_t s : pcm) ASSERT_GE(s, -32767);
}

TEST(AudioSynth, PitchTwoHalvesTheLengthAndKeepsTheSamples) {
  const SoundDesc d = Parse(R"({"tones": [{"wave": "saw", "freq": 300, "duration": 100}]})");
  std::vector<std::int16_t> pcm, fast, slow, same;
  engine::audio::Synthesize(d, pcm);
  engine::audio::ResamplePitch(pcm, 2, fast);
  EXPECT_EQ(fast.size() / 2, pcm.size() / 4);
  // Frame i of the fast copy is frame 2i of the source, and both are stereo: for i = 3, fast[6] is
  // compared with pcm[12]. Only left samples are compared.
  for (std::size_t i = 0; i < fast.size() / 2; ++i) ASSERT_EQ(fast[2 * i], pcm[4 * i]) << i;
  // At half pitch, output frame 1 falls on source position 0.5. Its left sample, slow[2],
  // therefore lies between the left samples of frames 0 and 1, pcm[0] and pcm[2].
  engine::audio::ResamplePitch(pcm, 0.5, slow);
  EXPECT_EQ(slow.size(), pcm.size() * 2);
  // Halfway between two samples is their average.
  EXPECT_NEAR(slow[2], (pcm[0] + pcm[2]) / 2.0, 1.0);
  engine::audio::ResamplePitch(pcm, -3, same);  // nonsense pitch plays unchanged
  EXPECT_EQ(same, pcm);
}

// Equal temperament around A4 = 440: F#5 is 9 semitones up, 440 x 2^(9/12) = 739.9888. A frequency
// of 0 means the word is no note: the octave is required and has one digit, while the letter's
// case does not matter.
TEST(AudioSynth, NoteWords) {
  const struct {
    const char* word;
    double hz;
  } cases[] = {{"A4", 440},      {"C4", 261.6256}, {"F#5", 739.9888}, {"Bb3", 233.0819},
               {"c5", 523.2511}, {"A0", 27.5},     {"H4", 0},         {"C", 0},
               {"C#", 0},        {"C44", 0},       {"", 0},           {"x", 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(engine::audio::NoteFrequency(c.word), c.hz, 1e-3) << c.word;
}

// Limits apply to sums as well as single fields: two tones of 200000 ms each pass alone but end at
// 400000. In the last case a step lasts 1 s, so 2 notes x 1000 repeats make 2000 s.
TEST(AudioSynth, BadDescriptionsAreRefusedWithAReason) {
  const struct {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"tones": [{"wave": "kazoo"}]})", "unknown wave"},
      {R"({"tones": [{"duration": -5}]})", "negative"},
      {R"({"tones": [{"freq": "Q9"}]})", "not a note"},
      {R"({"tones": [{"durration": 5}]})", "unknown field"},
      {R"({"tones": [{"sustain": 2}]})", "sustain"},
      {R"({"tones": []})", "non-empty"},
      {R"({"tones": [{"duration": "long"}]})", "must be a number"},
      {R"({"volume": 1})", "either"},
      {R"({"tones": [{}], "music": {}})", "either"},
      {R"({"music": {"bpm": 0, "tracks": [{"notes": "C4"}]}})", "positive"},
      {R"({"music": {"tracks": [{"notes": "C4 Z9"}]}})", "not a note word"},
      {R"({"music": {"tracks": [{"wave": "sine"}]}})", "notes"},
      {R"([1, 2])", "object"},
      // Past what can be synthesized at start: minutes of samples, overflowing casts.
      {R"({"tones": [{"duration": 1e12}]})", "out of range"},
      {R"({"tones": [{"duration": 400000}]})", "within 300000 ms"},
      {R"({"tones": [{"at": 1e15, "duration": 1}]})", "out of range"},
      {R"({"tones": [{"duration": 200000}, {"duration": 200000}]})", "ends past"},
      {R"({"tones": [{"freq": 1e300, "duration": 5}]})", "out of range"},
      {R"({"music": {"bpm": 1e-300, "tracks": [{"notes": "C4"}]}})", "a step"},
      {R"({"music": {"bpm": 0.001, "tracks": [{"notes": "C4"}]}})", "a step"},
      {R"({"music": {"bpm": 60, "stepsPerBeat": 1, "tracks": [{"notes": "C4 D4", "repeat": 1000}]}})",
       "runs past"},
  };
  // The reason is matched as a substring, so rewording a parser message can fail this test. d and
  // error are new for each case, so no earlier message can satisfy a later one.
  for (const auto& c : cases) {
    SoundDesc d;
    std::string error;
    EXPECT_FALSE(ParseSoundDesc(Json::parse(c.json), d, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(AudioSynth, MusicStepsHoldsRestsAndASeamlessLoop) {
  // 120 bpm, 2 steps a beat: 250 ms a step. "-" holds, "." rests; the last note's release
  // runs past the loop end and must come back at its start.
  const SoundDesc d = Parse(R"({"music": {"bpm": 120, "stepsPerBeat": 2, "tracks": [
      {"wave": "triangle", "volume": 0.5, "gate": 1, "attack": 1, "release": 100,
       "repeat": 2, "notes": [". C4 - .", ". . . G4"]}]}})");
  EXPECT_TRUE(d.music);
  // Two patterns of 4 words, played twice, make 16 steps.
  EXPECT_DOUBLE_EQ(d.loopMs, 16 * 250);
  EXPECT_NEAR(engine::audio::SoundDescSeconds(d), 4.0, 1e-9);
  // Only note words become tones: C4 and G4 in each of the two passes.
  ASSERT_EQ(d.tones.size(), 4u);
  EXPECT_DOUBLE_EQ(d.tones[0].atMs, 250);
  EXPECT_DOUBLE_EQ(d.tones[0].durationMs, 500);  // held for two steps
  EXPECT_NEAR(d.tones[1].freq, 392.0, 0.01);
  // The last G4 sits on step 15, from 3750 to 4000 ms, so its whole 100 ms release falls past the
  // loop end.
  EXPECT_DOUBLE_EQ(d.tones[3].atMs, 15 * 250);

  std::vector<std::int16_t> pcm;
  engine::audio::Synthesize(d, pcm);
  // The buffer is exactly one loop long, with no tail added for that release.
  ASSERT_EQ(pcm.size() / 2, static_cast<std::size_t>(4 * kSampleRate));
  const std::size_t ms = kSampleRate / 1000 * 2;
  EXPECT_GT(Peak(pcm, 0, 50 * ms), 1000) << "the wrapped release of the last note";
  // The wrapped release ends near 100 ms and the first C4 starts at 250 ms.
  EXPECT_EQ(Peak(pcm, 110 * ms, 250 * ms), 0) << "the rest after it";
}

TEST(AudioSynth, EveryShippedSoundParsesAndSynthesizesAudibly) {
  auto text = engine::FileReadText(FD_SOURCE_DIR "/assets/sounds.json");
  ASSERT_TRUE(text);
  const Json doc = Json::parse(*text);
  // Compared for equality at the end, so a sound added to or removed from the file needs the same
  // change here.
  const std::set<std::string> wanted = {
      "music_background", "snd_click",   "snd_click_pop", "snd_coin",   "snd_coin_drop",
      "snd_coin_drop2",   "snd_kaching", "snd_shimmer",   "snd_whoosh", "snd_machine",
      "snd_fu",           "snd_swing",   "snd_bite",      "snd_thud",   "snd_punch",
      "snd_ring",         "snd_shield",  "snd_buzz",      "snd_swords", "snd_win",
      "snd_boom",         "snd_dry_fire"};
  std::set<std::string> found;
  for (auto it = doc["sounds"].begin(); it != doc["sounds"].end(); ++it) {
    SCOPED_TRACE(it.key());
    found.insert(it.key());
    SoundDesc d;
    std::string error;
    ASSERT_TRUE(ParseSoundDesc(it.value(), d, error)) << error;
    const double seconds = engine::audio::SoundDescSeconds(d);
    if (d.music) {
      EXPECT_GE(seconds, 60);
      EXPECT_LE(seconds, 90);
    } else {
      EXPECT_GE(seconds, 0.02);
      EXPECT_LE(seconds, 0.75);
    }
    std::vector<std::int16_t> pcm;
    engine::audio::Synthesize(d, pcm);
    const int peak = Peak(pcm);
    EXPECT_GT(peak, 3000) << "audible";
    // 32767 is the level the mix clamps to, so a peak must stay below it to show that nothing was
    // cut.
    EXPECT_LT(peak, 32767) << "no clipping in a shipped sound";
  }
  EXPECT_EQ(found, wanted);
}

}  // namespace
