/*
 * Turns sound descriptions in JSON into 16-bit stereo samples, in two stages that meet in
 * SoundDesc. On the parsing side, ParseSoundBank hands the entries one by one to ParseSoundDesc,
 * which sends them to ParseTones or ParseMusic; both produce the same flat list of Tone, so one
 * renderer serves effects and music. On the rendering side, Synthesize sizes a float buffer, lets
 * RenderTone add the tones into it, and applies volume and clipping after the last one. Limits on
 * times, fields and tone counts are enforced while parsing and not checked again while rendering,
 * so a SoundDesc built by hand has to keep them itself.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/json.h"

namespace engine::audio {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kTwoPi = 6.283185307179586;

// A sound is synthesized whole at start: one longer than this, or of more tones, is a broken
// bank that would take minutes and gigabytes, not a sound.
constexpr double kMaxSoundMs = 5 * 60 * 1000;
constexpr std::size_t kMaxTones = 65536;
// No field of a tone means anything past this (frequencies, rates, depths, volumes).
constexpr double kMaxFieldMagnitude = 1e6;

bool WaveFromName(std::string_view name, Wave& out) {
  static constexpr std::pair<std::string_view, Wave> kNames[] = {{"sine", Wave::Sine},
                                                                 {"square", Wave::Square},
                                                                 {"triangle", Wave::Triangle},
                                                                 {"saw", Wave::Saw},
                                                                 {"noise", Wave::Noise}};
  for (const auto& [n, w] : kNames) {
    if (n == name) {
      out = w;
      return true;
    }
  }
  return false;
}

template <typename Keys>
bool Contains(const Keys& keys, std::string_view key) {
  return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

// A number field, or a note word for the frequencies.
bool ReadNumber(const Json& j, const char* key, double& out, std::string& error,
                bool noteAllowed = false) {
  auto it = j.find(key);
  // A missing key is a success that leaves `out` alone; this is how the defaults of Tone, and of a
  // music track, survive parsing.
  if (it == j.end()) return true;
  if (it->is_number()) {
    out = it->get<double>();
  } else if (noteAllowed && it->is_string()) {
    out = NoteFrequency(it->get<std::string>());
    // 0 can stand for "not a note" because the lowest word NoteFrequency accepts, Cb0, is still
    // about 15 Hz.
    if (out <= 0) {
      error = std::string("'") + key + "' is not a note: " + it->get<std::string>();
      return false;
    }
  } else {
    error = std::string("'") + key + "' must be a number";
    return false;
  }
  // Must stay beside the range test below: a comparison with NaN is false, so that test alone
  // would let NaN through.
  if (!std::isfinite(out)) {
    error = std::string("'") + key + "' is not finite";
    return false;
  }
  if (std::abs(out) > kMaxFieldMagnitude) {
    error = std::string("'") + key + "' is out of range";
    return false;
  }
  return true;
}

// A field that ParseTone reads has to be listed here too, or the unknown-key check rejects it
// before it is read.
constexpr std::string_view kToneKeys[] = {
    "wave",         "freq",      "freqEnd",      "at",      "gap",      "duration",
    "attack",       "decay",     "sustain",      "release", "volume",   "vibratoHz",
    "vibratoDepth", "tremoloHz", "tremoloDepth", "cutoff",  "cutoffEnd"};

// Fields of one tone over the defaults already in `t`. `extra` names keys the caller reads.
bool ParseTone(const Json& j, Tone& t, double& gapMs, bool& hasAt, std::string& error,
               std::initializer_list<std::string_view> extra = {}) {
  if (!j.is_object()) {
    error = "a tone must be an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!Contains(kToneKeys, it.key()) && !Contains(extra, it.key())) {
      error = "unknown field '" + it.key() + "'";
      return false;
    }
  }
  if (auto w = j.find("wave"); w != j.end()) {
    if (!w->is_string() || !WaveFromName(w->get<std::string>(), t.wave)) {
      error = "unknown wave " + w->dump();
      return false;
    }
  }
  const bool hasEnd = j.contains("freqEnd");
  hasAt = j.contains("at");
  gapMs = 0;
  const bool ok =
      ReadNumber(j, "freq", t.freq, error, true) &&
      ReadNumber(j, "freqEnd", t.freqEnd, error, true) && ReadNumber(j, "at", t.atMs, error) &&
      ReadNumber(j, "gap", gapMs, error) && ReadNumber(j, "duration", t.durationMs, error) &&
      ReadNumber(j, "attack", t.attackMs, error) && ReadNumber(j, "decay", t.decayMs, error) &&
      ReadNumber(j, "sustain", t.sustain, error) && ReadNumber(j, "release", t.releaseMs, error) &&
      ReadNumber(j, "volume", t.volume, error) && ReadNumber(j, "vibratoHz", t.vibratoHz, error) &&
      ReadNumber(j, "vibratoDepth", t.vibratoDepth, error) &&
      ReadNumber(j, "tremoloHz", t.tremoloHz, error) &&
      ReadNumber(j, "tremoloDepth", t.tremoloDepth, error) &&
      ReadNumber(j, "cutoff", t.cutoffHz, error) &&
      ReadNumber(j, "cutoffEnd", t.cutoffEndHz, error);
  if (!ok) return false;
  // Without this, a tone that gives just "freq": 880 would slide down to the default freqEnd of
  // 440. The cutoff below has the same problem with its default end of 0.
  if (!hasEnd) t.freqEnd = t.freq;
  if (!j.contains("cutoffEnd")) t.cutoffEndHz = t.cutoffHz;
  if (t.durationMs < 0 || t.attackMs < 0 || t.decayMs < 0 || t.releaseMs < 0 || t.atMs < 0 ||
      gapMs < 0) {
    error = "times must not be negative";
    return false;
  }
  if (t.durationMs > kMaxSoundMs || t.attackMs > kMaxSoundMs || t.decayMs > kMaxSoundMs ||
      t.releaseMs > kMaxSoundMs || t.atMs > kMaxSoundMs || gapMs > kMaxSoundMs) {
    error = "times must be within " + std::to_string(static_cast<int>(kMaxSoundMs)) + " ms";
    return false;
  }
  if (t.freq < 0 || t.freqEnd < 0 || t.cutoffHz < 0 || t.cutoffEndHz < 0) {
    error = "frequencies must not be negative";
    return false;
  }
  if (t.sustain < 0 || t.sustain > 1 || t.tremoloDepth < 0 || t.tremoloDepth > 1) {
    error = "sustain and tremoloDepth must be within 0..1";
    return false;
  }
  return true;
}

// Places the tones in time. With the default release of 10 ms, a first tone of 100 ms ends at 110,
// and a second one with "gap": 20 starts at 130. A tone with "at" ignores its gap.
bool ParseTones(const Json& tones, SoundDesc& out, std::string& error) {
  if (!tones.is_array() || tones.empty()) {
    error = "'tones' must be a non-empty array";
    return false;
  }
  double cursor = 0;  // where a tone without "at" starts
  for (std::size_t i = 0; i < tones.size(); ++i) {
    Tone t;
    double gap = 0;
    bool hasAt = false;
    if (!ParseTone(tones[i], t, gap, hasAt, error)) {
      error = "tone " + std::to_string(i) + ": " + error;
      return false;
    }
    if (!hasAt) t.atMs = cursor + gap;
    // The end of the tone just read, not the latest end so far: a tone with an early "at" moves
    // the cursor back, and the next tone follows from there.
    cursor = t.atMs + t.durationMs + t.releaseMs;
    // Bounds the buffer Synthesize will allocate: 300000 ms is 13230000 frames.
    if (cursor > kMaxSoundMs) {
      error = "tone " + std::to_string(i) + " ends past " +
              std::to_string(static_cast<int>(kMaxSoundMs)) + " ms";
      return false;
    }
    if (out.tones.size() >= kMaxTones) {
      error = "more than " + std::to_string(kMaxTones) + " tones";
      return false;
    }
    out.tones.push_back(t);
  }
  return true;
}

// Tracks of note words, one word a step: a note ("C5", "F#4"), "x" (the track's own frequency,
// for drums), "-" (holds the previous note one more step) or "." (rest).
bool ParseMusic(const Json& m, SoundDesc& out, std::string& error) {
  if (!m.is_object()) {
    error = "'music' must be an object";
    return false;
  }
  double bpm = 110, stepsPerBeat = 2;
  if (!ReadNumber(m, "bpm", bpm, error) || !ReadNumber(m, "stepsPerBeat", stepsPerBeat, error))
    return false;
  if (bpm <= 0 || stepsPerBeat <= 0) {
    error = "bpm and stepsPerBeat must be positive";
    return false;
  }
  // At 120 bpm and 2 steps per beat a step lasts 60000 / 120 / 2 = 250 ms.
  const double stepMs = 60000.0 / bpm / stepsPerBeat;
  // The lower bound of 1 ms also limits the step count, since the length check further down then
  // allows at most 300000 steps a track. A tiny bpm that overflows the division to infinity fails
  // here as well.
  if (!(stepMs >= 1 && stepMs <= kMaxSoundMs)) {
    error = "a step of bpm and stepsPerBeat must last 1 ms to " +
            std::to_string(static_cast<int>(kMaxSoundMs)) + " ms";
    return false;
  }
  auto tracks = m.find("tracks");
  if (tracks == m.end() || !tracks->is_array() || tracks->empty()) {
    error = "'music' needs a non-empty 'tracks' array";
    return false;
  }
  long maxSteps = 0;
  for (std::size_t ti = 0; ti < tracks->size(); ++ti) {
    const Json& tj = (*tracks)[ti];
    const std::string where = "track " + std::to_string(ti) + ": ";
    // The track object is parsed as a tone that serves as the template for its notes, with a
    // softer attack and release than Tone's own defaults.
    Tone base;
    base.attackMs = 5;
    base.releaseMs = 40;
    double gap = 0, gate = 0.85, repeat = 1;
    bool hasAt = false;
    if (!ParseTone(tj, base, gap, hasAt, error, {"notes", "repeat", "gate"}) ||
        !ReadNumber(tj, "gate", gate, error) || !ReadNumber(tj, "repeat", repeat, error)) {
      error = where + error;
      return false;
    }
    // A gate above 1 lets a note sound on into the following steps. A fractional repeat is cut
    // down later, so 2.9 plays twice.
    if (gate <= 0 || gate > 4 || repeat < 1 || repeat > 1000) {
      error = where + "gate must be within 0..4 and repeat within 1..1000";
      return false;
    }
    // The sweep of a drum hit is kept as a ratio so that every note bends the same way.
    const double sweep = base.freq > 0 ? base.freqEnd / base.freq : 1;
    auto notes = tj.find("notes");
    if (notes == tj.end() || !(notes->is_array() || notes->is_string())) {
      error = where + "'notes' must be a string or an array of strings";
      return false;
    }
    std::vector<std::string> words;
    // Splits at whitespace and appends to one list, so a tune may be spread over several array
    // strings; a word cannot continue from one string into the next. The casts matter because
    // isspace is undefined for negative char values.
    auto addWords = [&words](const std::string& s) {
      std::size_t i = 0;
      while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        std::size_t e = i;
        while (e < s.size() && !std::isspace(static_cast<unsigned char>(s[e]))) ++e;
        if (e > i) words.push_back(s.substr(i, e - i));
        i = e;
      }
    };
    if (notes->is_string()) {
      addWords(notes->get<std::string>());
    } else {
      for (const Json& part : *notes) {
        if (!part.is_string()) {
          error = where + "'notes' must be a string or an array of strings";
          return false;
        }
        addWords(part.get<std::string>());
      }
    }
    const long n = static_cast<long>(words.size());
    const long reps = static_cast<long>(repeat);
    // Multiplied as doubles and checked before a note is made, so a huge repeat count can neither
    // overflow a long nor start a runaway loop.
    if (static_cast<double>(n) * static_cast<double>(reps) * stepMs > kMaxSoundMs) {
      error = where + "the music runs past " + std::to_string(static_cast<int>(kMaxSoundMs)) +
              " ms";
      return false;
    }
    for (long r = 0; r < reps; ++r) {
      // An index, not a pointer, because push_back may move the tones. It starts afresh in each
      // repeat, so a "-" that opens the track stays silent instead of lengthening the last note of
      // the previous pass.
      long open = -1;  // index of the note a "-" lengthens
      for (long s = 0; s < n; ++s) {
        const std::string& w = words[static_cast<std::size_t>(s)];
        const long step = r * n + s;
        if (w == "-") {
          // Adds a full step, not a gated one: with 250 ms steps and gate 0.85, "C4 - -" is held
          // for 212.5 + 500 = 712.5 ms.
          if (open >= 0) out.tones[static_cast<std::size_t>(open)].durationMs += stepMs;
          continue;
        }
        if (w == ".") {
          open = -1;
          continue;
        }
        double f = w == "x" ? base.freq : NoteFrequency(w);
        // "x" may carry frequency 0, which for noise means a new random value at each sample.
        if (f <= 0 && w != "x") {
          error = where + "'" + w + "' is not a note word";
          return false;
        }
        if (out.tones.size() >= kMaxTones) {
          error = where + "more than " + std::to_string(kMaxTones) + " notes";
          return false;
        }
        Tone t = base;
        // Start and length come from the step grid and replace those of the template. Multiplying
        // by the step number, rather than adding up step lengths, keeps rounding errors from
        // building up over a long tune.
        t.atMs = static_cast<double>(step) * stepMs;
        t.durationMs = stepMs * gate;
        t.freq = f;
        // A track with freq 200 and freqEnd 50 has a sweep of 0.25, so its A4 falls from 440 to
        // 110 Hz.
        t.freqEnd = f * sweep;
        out.tones.push_back(t);
        open = static_cast<long>(out.tones.size()) - 1;
      }
    }
    maxSteps = std::max(maxSteps, n * reps);
  }
  out.music = true;
  // The longest track sets the loop; shorter ones stay silent until it restarts. Tracks of 16 and
  // 8 steps at 250 ms loop after 4000 ms.
  out.loopMs = static_cast<double>(maxSteps) * stepMs;
  if (out.loopMs <= 0) {
    error = "the music has no steps";
    return false;
  }
  return true;
}

double ToneEndMs(const Tone& t) { return t.atMs + t.durationMs + t.releaseMs; }

// Rounds up so that a partial frame still gets a place: 1 ms is 44.1 frames and becomes 45. The
// small subtraction stops a product a hair above a whole number from gaining an extra frame.
std::size_t MsToFrames(double ms) {
  if (ms <= 0) return 0;
  return static_cast<std::size_t>(std::ceil(ms * kSampleRate / 1000.0 - 1e-9));
}

// Envelope level at `ms` into a tone held for `dur`.
double HeldLevel(const Tone& t, double ms) {
  if (ms < t.attackMs) return t.attackMs > 0 ? ms / t.attackMs : 1;
  ms -= t.attackMs;
  // With attack 10, decay 20 and sustain 0.5, the level 20 ms into the tone is 1 - 0.5 * 10 / 20 =
  // 0.75. A decay of 0 fails the test, so it is not divided by.
  if (ms < t.decayMs) return 1 - (1 - t.sustain) * ms / t.decayMs;
  return t.sustain;
}

// The release starts from the level reached at the end of the hold, not from full level, which
// avoids a jump in short tones: held 5 ms with a 10 ms attack, a tone fades from 0.5.
double Envelope(const Tone& t, double ms) {
  if (ms < t.durationMs) return HeldLevel(t, ms);
  const double atOff = HeldLevel(t, t.durationMs);
  if (t.releaseMs <= 0) return 0;
  const double r = (ms - t.durationMs) / t.releaseMs;
  return r >= 1 ? 0 : atOff * (1 - r);
}

// Adds one tone to `mix`. `loop` is 0 for effects, which stop at the end of the buffer, or the
// loop length in frames for music, which wraps.
void RenderTone(const Tone& t, std::uint32_t seed, std::vector<float>& mix, std::size_t loop) {
  const std::size_t start = MsToFrames(t.atMs);
  const std::size_t n = MsToFrames(t.durationMs + t.releaseMs);
  if (n == 0 || mix.empty()) return;
  const bool expSweep = t.freq > 0 && t.freqEnd > 0;
  // The n-th root of the whole ratio, applied once a frame, gives equal musical intervals in equal
  // times: 440 to 880 passes about 622 Hz halfway, where a linear sweep would pass 660. A ratio
  // needs both ends above 0; otherwise fStep does the sweep.
  const double fRatio = expSweep ? std::pow(t.freqEnd / t.freq, 1.0 / static_cast<double>(n)) : 1;
  const double fStep = expSweep ? 0 : (t.freqEnd - t.freq) / static_cast<double>(n);
  const bool filtered = t.cutoffHz > 0 || t.cutoffEndHz > 0;
  const double cStep = (t.cutoffEndHz - t.cutoffHz) / static_cast<double>(n);
  double f = t.freq, cutoff = t.cutoffHz;
  double phase = 0, held = 0, lp = 0;
  // The multiplier is odd, so different seeds give different starting states, and noise tones of
  // one sound do not start alike. The arithmetic is unsigned, where wrapping is well defined.
  std::uint32_t rng = seed * 2654435761u + 0x9E3779B9u;
  auto nextNoise = [&rng] {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return static_cast<double>(rng) / 2147483647.5 - 1.0;
  };
  if (t.wave == Wave::Noise) held = nextNoise();
  for (std::size_t i = 0; i < n; ++i) {
    const double sec = static_cast<double>(i) / kSampleRate;
    // Vibrato bends this copy; `f` itself stays on the sweep.
    double freq = f;
    if (t.vibratoDepth != 0 && t.vibratoHz > 0)
      freq *= 1 + t.vibratoDepth * std::sin(kTwoPi * t.vibratoHz * sec);
    double v = 0;
    // `phase` counts cycles within 0..1, so the triangle runs from 1 at phase 0 to -1 at 0.5 and
    // back.
    switch (t.wave) {
      case Wave::Sine:
        v = std::sin(kTwoPi * phase);
        break;
      case Wave::Square:
        v = phase < 0.5 ? 1 : -1;
        break;
      case Wave::Triangle:
        v = 4 * std::abs(phase - 0.5) - 1;
        break;
      case Wave::Saw:
        v = 2 * phase - 1;
        break;
      case Wave::Noise:
        v = held;
        break;
    }
    if (t.wave == Wave::Noise) {
      // Tested before the phase advances, since the wrap below would hide the end of the cycle.
      // Noise at 4410 Hz thus keeps a value for about 10 samples.
      if (freq <= 0 || phase + freq / kSampleRate >= 1) held = nextNoise();
    }
    phase += freq / kSampleRate;
    // floor, rather than subtracting 1, also copes with steps of more than a cycle and with
    // negative ones from a vibrato depth above 1.
    phase -= std::floor(phase);
    if (filtered) {
      // The floor of 1 Hz keeps the filter moving when a sweep starts or ends at 0, where the
      // factor would be 0 and the output would freeze. Filtering comes before the envelope, so the
      // filter's memory cannot sound past the release.
      const double a = 1 - std::exp(-kTwoPi * std::max(cutoff, 1.0) / kSampleRate);
      lp += a * (v - lp);
      v = lp;
      cutoff += cStep;
    }
    double amp = t.volume * Envelope(t, sec * 1000.0);
    // Tremolo just lowers the volume: a depth of 0.5 swings the factor between 0.5 and 1.
    if (t.tremoloDepth > 0 && t.tremoloHz > 0)
      amp *= 1 - t.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * t.tremoloHz * sec));
    std::size_t at = start + i;
    if (loop > 0) {
      // In a 4000 ms loop, a note at 3750 ms lasting 252.5 ms with its release puts its last 2.5
      // ms at the start of the buffer.
      at %= loop;
    } else if (at >= mix.size()) {
      // Start and length are rounded up separately and can pass the buffer by a frame: 1 ms plus 1
      // ms gives 45 + 45 = 90 frames, while 2 ms gives 89.
      break;
    }
    mix[at] += static_cast<float>(v * amp);
    if (expSweep)
      f *= fRatio;
    else
      f += fStep;
  }
}

}  // namespace

bool ParseSoundDesc(const nlohmann::ordered_json& j, SoundDesc& out, std::string& error) {
  out = SoundDesc{};
  if (!j.is_object()) {
    error = "a sound must be an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // "about" is accepted but not read, which leaves room for a remark in the bank.
    if (it.key() != "tones" && it.key() != "music" && it.key() != "volume" && it.key() != "about") {
      error = "unknown field '" + it.key() + "'";
      return false;
    }
  }
  if (!ReadNumber(j, "volume", out.volume, error)) return false;
  if (out.volume < 0 || out.volume > 4) {
    error = "'volume' must be within 0..4";
    return false;
  }
  const bool hasTones = j.contains("tones"), hasMusic = j.contains("music");
  // Equal flags mean that both are present or both are missing; either way the entry is refused.
  if (hasTones == hasMusic) {
    error = "a sound needs either 'tones' or 'music'";
    return false;
  }
  return hasTones ? ParseTones(j["tones"], out, error) : ParseMusic(j["music"], out, error);
}

bool ParseSoundBank(std::string_view text, std::vector<NamedSound>& out, std::string& error) {
  out.clear();
  std::optional<Json> doc = JsonParse(text, &error);
  if (!doc) return false;
  const Json* sounds = JsonFind(*doc, "sounds");
  if (!sounds || !sounds->is_object()) {
    error = "want {\"sounds\": {...}}";
    return false;
  }
  for (auto it = sounds->begin(); it != sounds->end(); ++it) {
    NamedSound snd;
    snd.name = it.key();
    // A separate string, so that the reason for one skipped sound goes to the log and not into the
    // caller's `error`, which belongs to a failure of the whole bank.
    std::string why;
    if (!ParseSoundDesc(it.value(), snd.desc, why)) {
      LogLine("audio: sound '" + snd.name + "' skipped: " + why);
      continue;
    }
    out.push_back(std::move(snd));
  }
  return true;
}

double SoundDescSeconds(const SoundDesc& desc) {
  if (desc.loopMs > 0) return desc.loopMs / 1000.0;
  double end = 0;
  // Takes the maximum because a tone placed with "at" may end before an earlier one in the list.
  for (const Tone& t : desc.tones) end = std::max(end, ToneEndMs(t));
  return end / 1000.0;
}

std::size_t SoundDescFrames(const SoundDesc& desc) {
  return MsToFrames(SoundDescSeconds(desc) * 1000.0);
}

void Synthesize(const SoundDesc& desc, std::vector<std::int16_t>& stereoOut) {
  const std::size_t frames = SoundDescFrames(desc);
  std::vector<float> mix(frames, 0.0f);
  const std::size_t loop = desc.loopMs > 0 ? frames : 0;
  // The seed is the tone's position in the list, so the same description gives the same noise each
  // time, while reordering tones changes it.
  for (std::size_t i = 0; i < desc.tones.size(); ++i)
    RenderTone(desc.tones[i], static_cast<std::uint32_t>(i + 1), mix, loop);
  stereoOut.resize(frames * kOutputChannels);
  for (std::size_t i = 0; i < frames; ++i) {
    // Clipped after summing, so overlapping tones can distort: three that peak together at 0.5
    // reach 1.5 and are cut to 1. The scale of 32767 keeps both extremes within 16 bits.
    const double v = std::clamp(static_cast<double>(mix[i]) * desc.volume, -1.0, 1.0);
    const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0));
    stereoOut[2 * i] = s;
    stereoOut[2 * i + 1] = s;
  }
}

void ResamplePitch(const std::vector<std::int16_t>& stereoIn, double pitch,
                   std::vector<std::int16_t>& stereoOut) {
  // Written as a negation so that NaN is caught too.
  if (!(pitch > 0) || !std::isfinite(pitch)) pitch = 1;
  const std::size_t inFrames = stereoIn.size() / kOutputChannels;
  const auto outFrames =
      static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / pitch + 1e-9));
  // Overwrites the output before the input is read, so the two must be different vectors.
  stereoOut.assign(outFrames * kOutputChannels, 0);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * pitch;
    const auto a = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(a);
    // The last frame has no successor and is blended with itself: at pitch 0.5, two frames become
    // four, and the fourth, at position 1.5, repeats frame 1. Empty input gives no output frames,
    // so the subtraction does not wrap here.
    const std::size_t b = std::min(a + 1, inFrames - 1);
    for (int c = 0; c < kOutputChannels; ++c) {
      const double va = stereoIn[a * kOutputChannels + static_cast<std::size_t>(c)];
      const double vb = stereoIn[b * kOutputChannels + static_cast<std::size_t>(c)];
      stereoOut[i * kOutputChannels + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(std::lround(va + (vb - va) * frac));
    }
  }
}

double NoteFrequency(std::string_view note) {
  // Semitones above C, because octave numbers change at C, while the index runs from A.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2) return 0;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semi = kSemitone[letter - 'A'];
  std::size_t i = 1;
  // The flat sign is a lower-case b, whereas the letter may have either case: "bb3" is B flat,
  // "BB3" is refused.
  if (note[i] == '#') {
    ++semi;
    ++i;
  } else if (note[i] == 'b') {
    --semi;
    ++i;
  }
  // The length is compared first, which keeps note[i] within the word for input such as "C#".
  // Octaves are a single digit, so "C10" is not a note.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return 0;
  const int octave = note[i] - '0';
  // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference. Accidentals may cross the octave: B#4 gives
  // 72, the same as C5.
  const int midi = 12 * (octave + 1) + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace engine::audio
