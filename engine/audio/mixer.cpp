/*
 * Plays named sounds through a fixed set of voices, each tied to the SDL_mixer channel with the
 * same index. Init loads the bank and starts a worker that synthesizes the samples; Play claims a
 * voice at once, and its channel starts then or in a later Update, once the samples are ready.
 * Voices are timed by counting updates, so they start, fade and end the same way in silent mode.
 * The worker hands over each sound through an atomic ready flag, and the remaining state has no
 * lock of its own. Shutdown joins the worker before it releases anything the worker uses.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine::audio {
namespace {

// Time advances by this much per Update, so lengths and fades are right only when Update runs 60
// times a second.
constexpr double kStepSeconds = 1.0 / 60.0;
// Music has one slot of its own after the effect voices, so effects can never push it out.
constexpr int kMusicSlot = kMaxVoices;
constexpr int kSlots = kMaxVoices + 1;
constexpr std::size_t kMaxPitchCopies = 128;

// A value that moves to its target in equal steps, one per Update().
struct Fade {
  double value = 1, target = 1, step = 0;
  int steps = 0;

  void Set(double to, double fadeMs) {
    target = to;
    // A fade of 500 ms becomes 30 steps. One of 8 ms gives 0.48, rounds to none and jumps straight
    // to the target.
    steps = static_cast<int>(std::lround(fadeMs * 60.0 / 1000.0));
    if (steps <= 0) {
      value = to;
      steps = 0;
      step = 0;
    } else {
      step = (to - value) / steps;
    }
  }
  // Joins another fade: the same steps left, toward `to`.
  void Follow(double from, double to, const Fade& other) {
    value = from;
    target = to;
    steps = other.steps;
    // The step is worked out anew from this fade's own distance, so both fades end on the same
    // update.
    step = steps > 0 ? (to - from) / steps : 0;
    if (steps <= 0) value = to;
  }
  void Tick() {
    if (steps <= 0) return;
    // The last step assigns the target itself, so rounding errors from the additions do not
    // remain.
    value = --steps == 0 ? target : value + step;
  }
};

// The chunk points into pcm without copying it, so pcm must stay unchanged and outlive the chunk.
struct Sound {
  std::string name;
  SoundDesc desc;
  double seconds = 0;
  std::vector<std::int16_t> pcm;  // written once by the worker, then read-only
  Mix_Chunk* chunk = nullptr;
  Fade gain;
};

// As with Sound, the chunk borrows the samples. Map nodes do not move, so adding other copies
// leaves it valid.
struct PitchCopy {
  std::vector<std::int16_t> pcm;
  Mix_Chunk* chunk = nullptr;
};

// One playing sound. Its position in the voices array is also its mixer channel, so it has to stay
// in that array.
struct Voice {
  int id = -1;  // -1: free
  int sound = -1;
  int priority = 0;
  bool loop = false;
  int pitchKey = 1000;  // pitch x 1000
  double length = 0;    // seconds at this pitch
  double elapsed = 0;
  std::uint64_t serial = 0;  // start order, to replace the oldest of equal priority
  bool channelStarted = false;
  Fade gain;
};

// Lets the name table be searched with a string_view, without making a string each time.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The worker reads the sound descriptions and writes the samples while the rest is in use, so the
// sounds vector must not change size until the worker has been joined.
struct State {
  bool initialized = false;
  bool silent = true;
  bool ownsAudioSubsystem = false;
  std::vector<Sound> sounds;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName;
  std::unique_ptr<std::atomic<bool>[]> ready;
  std::thread worker;
  std::atomic<bool> stopWorker{false};
  std::map<std::uint64_t, PitchCopy> pitchCopies;
  Voice voices[kSlots];
  int nextId = 0;
  std::uint64_t serial = 0;
  double master = 1;
};

State& S() {
  static State s;
  return s;
}

int FindSound(std::string_view name) {
  auto it = S().byName.find(name);
  return it == S().byName.end() ? -1 : it->second;
}

int FindSoundLogged(std::string_view name) {
  const int i = FindSound(name);
  if (i < 0)
    LogOnce("audio-unknown:" + std::string(name),
            "audio: unknown sound '" + std::string(name) + "'");
  return i;
}

Voice* FindVoice(int id) {
  // Free voices carry the id -1, so without this test a failed handle would match a free slot.
  if (id < 0) return nullptr;
  for (Voice& v : S().voices)
    if (v.id == id) return &v;
  return nullptr;
}

int SlotOf(const Voice& v) { return static_cast<int>(&v - S().voices); }

bool SoundReady(int sound) {
  State& s = S();
  // The acquire load pairs with the worker's release store: once the flag reads true, the finished
  // samples are visible here too.
  return !s.silent && s.ready &&
         s.ready[static_cast<std::size_t>(sound)].load(std::memory_order_acquire);
}

Mix_Chunk* MakeChunk(std::vector<std::int16_t>& pcm) {
  if (pcm.empty()) return nullptr;
  // SDL_mixer keeps a pointer to this buffer rather than a copy, so freeing the chunk leaves the
  // samples to their vector.
  return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()),
                           static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
}

bool ChunkInUse(const Mix_Chunk* chunk) {
  for (int c = 0; c < kSlots; ++c)
    if (S().voices[c].id >= 0 && Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
  return false;
}

// Reads the samples, so it may be called only once the sound is ready. The normal pitch shares the
// sound's own chunk; other pitches get a cached copy.
Mix_Chunk* ChunkFor(int sound, int pitchKey) {
  State& s = S();
  Sound& snd = s.sounds[static_cast<std::size_t>(sound)];
  if (!snd.chunk) snd.chunk = MakeChunk(snd.pcm);
  if (pitchKey == 1000) return snd.chunk;
  // The sound fills the upper 32 bits and the pitch the lower, so each pair has its own key.
  const std::uint64_t key =
      static_cast<std::uint64_t>(sound) << 32 | static_cast<std::uint32_t>(pitchKey);
  auto it = s.pitchCopies.find(key);
  if (it != s.pitchCopies.end()) return it->second.chunk;
  if (s.pitchCopies.size() >= kMaxPitchCopies) {
    // Many distinct pitches: drop the copies nothing is playing.
    for (auto p = s.pitchCopies.begin(); p != s.pitchCopies.end();) {
      if (ChunkInUse(p->second.chunk)) {
        ++p;
        continue;
      }
      if (p->second.chunk) Mix_FreeChunk(p->second.chunk);
      p = s.pitchCopies.erase(p);
    }
  }
  PitchCopy& copy = s.pitchCopies[key];
  ResamplePitch(snd.pcm, pitchKey / 1000.0, copy.pcm);
  copy.chunk = MakeChunk(copy.pcm);
  return copy.chunk;
}

// Has no upper limit, so a voice gain of 1.5 under a master of 0.5 still gives 0.75. The cap to 1
// comes only when the channel volume is set.
double OutputGain(const Voice& v) { return std::max(0.0, v.gain.value * S().master); }

void ApplyVolume(const Voice& v) {
  if (!v.channelStarted) return;
  const double g = std::clamp(OutputGain(v), 0.0, 1.0);
  Mix_Volume(SlotOf(v), static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
}

void StartChannel(Voice& v) {
  // A sound that is not ready leaves the voice unstarted, so the next Update tries again.
  if (v.channelStarted || !SoundReady(v.sound)) return;
  Mix_Chunk* chunk = ChunkFor(v.sound, v.pitchKey);
  v.channelStarted = true;  // also when it fails: one try per voice
  if (!chunk) return;
  const int slot = SlotOf(v);
  // Set before playback, so the sound does not begin at the volume the channel's previous voice
  // left behind.
  ApplyVolume(v);
  if (Mix_PlayChannel(slot, chunk, v.loop ? -1 : 0) < 0)
    LogOnce("audio-play-failed", std::string("audio: a channel did not start: ") + Mix_GetError());
}

void FreeVoice(Voice& v) {
  if (v.id < 0) return;
  // The channel is halted before the voice is reset, because the reset clears the mark that it was
  // started.
  if (v.channelStarted && !S().silent) Mix_HaltChannel(SlotOf(v));
  v = Voice{};
}

void SynthesizeAll(State* s) {
  // Effects first: they are short and wanted at once; the long music comes last.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < s->sounds.size(); ++i)
    if (!s->sounds[i].desc.music) order.push_back(i);
  for (std::size_t i = 0; i < s->sounds.size(); ++i)
    if (s->sounds[i].desc.music) order.push_back(i);
  for (std::size_t i : order) {
    // Checked between sounds only, so a shutdown may have to wait for the sound in progress.
    if (s->stopWorker.load()) return;
    audio::Synthesize(s->sounds[i].desc, s->sounds[i].pcm);
    s->ready[i].store(true, std::memory_order_release);
  }
}

bool LoadBank(const std::string& assetsDir) {
  State& s = S();
  const std::string path = assetsDir + "/sounds.json";
  auto text = FileReadText(path);
  if (!text) {
    LogLine("audio: cannot read " + path + "; no sounds");
    return false;
  }
  std::string why;
  std::vector<NamedSound> bank;
  if (!ParseSoundBank(*text, bank, why)) {
    LogLine("audio: " + path + " is not a sound file: " + why + "; no sounds");
    return false;
  }
  for (NamedSound& entry : bank) {
    Sound snd;
    snd.name = std::move(entry.name);
    snd.desc = std::move(entry.desc);
    snd.seconds = SoundDescSeconds(snd.desc);
    // If a name occurs twice, the later entry is the one found by name.
    s.byName[snd.name] = static_cast<int>(s.sounds.size());
    s.sounds.push_back(std::move(snd));
  }
  return true;
}

bool OpenDevice() {
  State& s = S();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogLine(std::string("audio: no audio (") + SDL_GetError() + "); running silent");
      return false;
    }
    // Remembered so that Shutdown closes the audio subsystem only when it was opened here.
    s.ownsAudioSubsystem = true;
  }
  // No format changes allowed: SDL converts, so the chunks can be raw 44.1 kHz stereo s16.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
    LogLine(std::string("audio: no audio device (") + Mix_GetError() + "); running silent");
    if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsAudioSubsystem = false;
    return false;
  }
  Mix_AllocateChannels(kSlots);
  return true;
}

}  // namespace

// The result tells whether the bank loaded, not whether there is a device. Without one the mixer
// runs silent and still hands out voices.
bool Init(const std::string& assetsDir, bool silent) {
  Shutdown();
  State& s = S();
  s.initialized = true;
  s.master = 1;
  const bool loaded = LoadBank(assetsDir);
  s.silent = silent || !OpenDevice();
  if (!s.silent) {
    // The flags must all exist and be false before the thread starts, since it sets them as it
    // goes.
    s.ready = std::make_unique<std::atomic<bool>[]>(s.sounds.size());
    for (std::size_t i = 0; i < s.sounds.size(); ++i) s.ready[i].store(false);
    s.stopWorker = false;
    s.worker = std::thread(SynthesizeAll, &s);
  }
  return loaded;
}

// The order matters: the worker is joined first, then channels are halted, chunks freed and the
// device closed, and only then are the sample buffers cleared. The id counter is not reset, so a
// handle from before a restart does not simply match the first new voice.
void Shutdown() {
  State& s = S();
  if (!s.initialized) return;
  s.stopWorker = true;
  if (s.worker.joinable()) s.worker.join();
  if (!s.silent) {
    Mix_HaltChannel(-1);
    for (Sound& snd : s.sounds)
      if (snd.chunk) Mix_FreeChunk(snd.chunk);
    for (auto& [key, copy] : s.pitchCopies)
      if (copy.chunk) Mix_FreeChunk(copy.chunk);
    Mix_CloseAudio();
    if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.ownsAudioSubsystem = false;
  s.pitchCopies.clear();
  s.sounds.clear();
  s.byName.clear();
  s.ready.reset();
  for (Voice& v : s.voices) v = Voice{};
  s.silent = true;
  s.initialized = false;
}

bool IsSilent() { return S().silent; }

void WaitForSynthesis() {
  State& s = S();
  if (s.worker.joinable()) s.worker.join();
}

void Update() {
  State& s = S();
  // Sound gains move even while nothing plays them, so a voice started later joins the fade at its
  // current point.
  for (Sound& snd : s.sounds) snd.gain.Tick();
  for (Voice& v : s.voices) {
    if (v.id < 0) continue;
    v.gain.Tick();
    // Time runs from Play, not from the channel's start, so a voice still waiting for its samples
    // ages too.
    v.elapsed += kStepSeconds;
    // Repeated additions of 1/60 may fall just short of the length; the small margin prevents an
    // extra update.
    if (!v.loop && v.elapsed >= v.length - 1e-9) {
      FreeVoice(v);
      continue;
    }
    if (s.silent) continue;
    StartChannel(v);  // a sound the worker had not finished when it was asked for
    ApplyVolume(v);
  }
}

// Returns the voice's id, or -1 for an unknown name or when the slot is held by a higher priority.
int Play(std::string_view name, int priority, bool loop, double gain, double pitch) {
  State& s = S();
  const int sound = FindSoundLogged(name);
  if (sound < 0) return -1;
  const Sound& snd = s.sounds[static_cast<std::size_t>(sound)];
  Voice* slot = nullptr;
  if (snd.desc.music) {
    slot = &s.voices[kMusicSlot];
  } else {
    for (int i = 0; i < kMaxVoices && !slot; ++i)
      if (s.voices[i].id < 0) slot = &s.voices[i];
    if (!slot) {
      // All busy: the lowest priority goes, the oldest of those first.
      slot = &s.voices[0];
      for (int i = 1; i < kMaxVoices; ++i) {
        const Voice& v = s.voices[i];
        if (v.priority < slot->priority ||
            (v.priority == slot->priority && v.serial < slot->serial))
          slot = &s.voices[i];
      }
    }
  }
  if (slot->id >= 0) {
    // Equal priority replaces the old voice. This applies to music as well, where a new track
    // takes over the single slot.
    if (priority < slot->priority) return -1;
    FreeVoice(*slot);
  }
  // Written as a negated comparison so that NaN is caught along with zero and negative pitches.
  if (!(pitch > 0) || !std::isfinite(pitch)) pitch = 1;
  // The lower bound keeps the pitch key at 10 or more, so the division for the length is never by
  // zero.
  pitch = std::clamp(pitch, 0.01, 16.0);
  Voice& v = *slot;
  v.id = s.nextId;
  // Goes back to 0 before the int overflows, as negative ids mean no voice.
  s.nextId = s.nextId == INT32_MAX ? 0 : s.nextId + 1;
  v.sound = sound;
  v.priority = priority;
  v.loop = loop;
  v.pitchKey = static_cast<int>(std::lround(pitch * 1000));
  // A sound of 2 seconds at pitch 1.5 has the key 1500 and lasts 2 * 1000 / 1500 = 1.33 seconds.
  v.length = snd.seconds * 1000.0 / v.pitchKey;
  v.elapsed = 0;
  v.serial = s.serial++;
  if (!std::isfinite(gain)) gain = 1;
  gain = std::max(0.0, gain);
  v.gain = Fade{};
  // Scales the sound's running fade by the voice's gain. If the sound is at 0.4 going to 0 with 12
  // steps left, a gain of 0.5 starts at 0.2 and reaches 0 in the same 12.
  v.gain.Follow(gain * snd.gain.value, gain * snd.gain.target, snd.gain);
  v.channelStarted = false;
  if (!s.silent) StartChannel(v);
  return v.id;
}

void SetSoundGain(std::string_view name, double gain, double fadeMs) {
  const int sound = FindSoundLogged(name);
  if (sound < 0) return;
  if (!std::isfinite(gain)) gain = 1;
  gain = std::max(0.0, gain);
  if (!std::isfinite(fadeMs)) fadeMs = 0;
  S().sounds[static_cast<std::size_t>(sound)].gain.Set(gain, fadeMs);
  for (Voice& v : S().voices) {
    if (v.id < 0 || v.sound != sound) continue;
    // Voices already playing head for the new gain itself, so a separate gain given to Play no
    // longer counts for them.
    v.gain.Set(gain, fadeMs);
    ApplyVolume(v);
  }
}

double SoundGain(std::string_view name) {
  const int sound = FindSoundLogged(name);
  return sound < 0 ? 0 : S().sounds[static_cast<std::size_t>(sound)].gain.value;
}

// Changes this voice alone; the sound's gain, which later voices start from, stays as it is. An id
// that has ended is ignored.
void SetVoiceGain(int voice, double gain, double fadeMs) {
  Voice* v = FindVoice(voice);
  if (!v) return;
  if (!std::isfinite(gain)) gain = 1;
  v->gain.Set(std::max(0.0, gain), std::isfinite(fadeMs) ? fadeMs : 0);
  ApplyVolume(*v);
}

double VoiceGain(int voice) {
  const Voice* v = FindVoice(voice);
  return v ? v->gain.value : 0;
}

double VoiceOutputGain(int voice) {
  const Voice* v = FindVoice(voice);
  return v ? OutputGain(*v) : 0;
}

void Stop(int voice) {
  if (Voice* v = FindVoice(voice)) FreeVoice(*v);
}

void StopSound(std::string_view name) {
  const int sound = FindSoundLogged(name);
  if (sound < 0) return;
  for (Voice& v : S().voices)
    if (v.id >= 0 && v.sound == sound) FreeVoice(v);
}

void StopAll() {
  for (Voice& v : S().voices) FreeVoice(v);
}

// True from the moment Play hands out the id, even while the samples are still being made or the
// mixer is silent.
bool IsPlaying(int voice) { return FindVoice(voice) != nullptr; }

bool IsSoundPlaying(std::string_view name) {
  // Looks the name up without logging, so asking about an unknown sound is simply answered with
  // false.
  const int sound = FindSound(name);
  if (sound < 0) return false;
  for (const Voice& v : S().voices)
    if (v.id >= 0 && v.sound == sound) return true;
  return false;
}

int PlayingVoiceCount() {
  int n = 0;
  for (const Voice& v : S().voices) n += v.id >= 0 ? 1 : 0;
  return n;
}

void SetMasterGain(double gain) {
  // A gain that is not finite falls back to 1, and a negative one becomes 0.
  S().master = std::isfinite(gain) ? std::max(0.0, gain) : 1.0;
  for (const Voice& v : S().voices)
    if (v.id >= 0) ApplyVolume(v);
}

double MasterGain() { return S().master; }

bool SoundExists(std::string_view name) { return FindSound(name) >= 0; }

// The length at normal pitch, worked out when the bank loads, so it is known before the samples
// exist.
double SoundSeconds(std::string_view name) {
  const int sound = FindSoundLogged(name);
  return sound < 0 ? 0 : S().sounds[static_cast<std::size_t>(sound)].seconds;
}

}  // namespace engine::audio
