#pragma once
// Sound synthesis: every effect and the music are described in assets/sounds.json as tones
// (waveform, pitch sweep, ADSR envelope) and turned into 44100 Hz stereo s16 PCM at start.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;  // interleaved left, right

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One tone. Times are in milliseconds from the start of the sound. The tone is held for
// durationMs (attack and decay inside it) and then fades out over releaseMs.
struct Tone {
  Wave wave = Wave::Sine;
  double freq = 440;  // start frequency; for noise the rate of new random values (0: every sample)
  double freqEnd = 440;  // end of a sweep over the whole tone (exponential when both ends are > 0)
  double atMs = 0;
  double durationMs = 100;
  double attackMs = 2, decayMs = 0, sustain = 1, releaseMs = 10;
  double volume = 0.5;
  double vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
  double tremoloHz = 0, tremoloDepth = 0;  // depth 0..1 of the amplitude
  double cutoffHz = 0, cutoffEndHz = 0;    // one-pole low-pass sweep; 0 leaves the tone unfiltered
};

struct SoundDesc {
  std::vector<Tone> tones;
  double volume = 1;
  bool music = false;  // plays on the reserved music channel
  // Music: the exact loop length; tails of notes past it wrap round to the start so the loop
  // point is seamless. 0 for effects (their length is the end of the last tone).
  double loopMs = 0;
};

// Reads one sound entry. An entry has either "tones" (tones without "at" follow the previous one,
// after an optional "gap") or "music" (bpm, stepsPerBeat and tracks of note words). False with
// a reason in error.
bool ParseSoundDesc(const nlohmann::ordered_json& j, SoundDesc& out, std::string& error);

struct NamedSound {
  std::string name;
  SoundDesc desc;
};
// The whole bank, {"sounds": {name: entry, ...}}, through the bounded JSON parser. A bad entry
// is skipped with a log line; false with the reason when the text is not a bank at all.
bool ParseSoundBank(std::string_view text, std::vector<NamedSound>& out, std::string& error);

double SoundDescSeconds(const SoundDesc& desc);
// Sample frames (one left and one right sample each) the sound synthesizes to.
std::size_t SoundDescFrames(const SoundDesc& desc);

// Interleaved stereo s16, SoundDescFrames(desc) frames. Deterministic: noise has its own seed.
void Synthesize(const SoundDesc& desc, std::vector<std::int16_t>& stereoOut);

// The pitched copy: played faster and higher by `pitch`, by linear interpolation.
// A pitch <= 0 is treated as 1.
void ResamplePitch(const std::vector<std::int16_t>& stereoIn, double pitch,
                   std::vector<std::int16_t>& stereoOut);

// "C4", "F#5", "Bb3" to a frequency in Hz; 0 when the word is not a note.
double NoteFrequency(std::string_view note);

}  // namespace engine::audio
