#pragma once
// The mixer: named sounds from assets/sounds.json, synthesized at start, played on up to
// kMaxVoices voices plus one reserved music voice. Every voice is also tracked logically on a
// clock that Update() advances by one 1/60 s step, so a silent (headless) mixer answers
// is-playing, gains and fades exactly as a real one does, and the game behaves the same.
#include <string>
#include <string_view>

namespace engine::audio {

constexpr int kMaxVoices = 32;  // effect voices; the music has its own

// Reads <assetsDir>/sounds.json. silent: no device is opened (headless); a device that does
// not open also makes the mixer silent. False with a log line when the sound file is unusable
// (the mixer then works with no sounds).
bool Init(const std::string& assetsDir, bool silent);
void Shutdown();
bool IsSilent();
// Once per frame: advances the voices' clock and fades by 1/60 s.
void Update();

// A voice id (>= 0), or -1 for an unknown name (logged once) or when every voice is busy with
// sounds of higher priority. pitch > 1 plays faster and higher.
int Play(std::string_view name, int priority, bool loop, double gain = 1, double pitch = 1);

// The sound's gain: every copy playing now moves to it, and a copy played later starts at its
// own gain times it (joining a fade still under way). fadeMs > 0 reaches the target after that
// many milliseconds of Update() steps. So "play at 0, then fade the sound up" fades the music in.
void SetSoundGain(std::string_view name, double gain, double fadeMs = 0);
double SoundGain(std::string_view name);
void SetVoiceGain(int voice, double gain, double fadeMs = 0);
double VoiceGain(int voice);  // 0 for a voice that is not playing
// What the voice is heard at: its gain x the master gain.
double VoiceOutputGain(int voice);

void Stop(int voice);
void StopSound(std::string_view name);
void StopAll();
bool IsPlaying(int voice);
bool IsSoundPlaying(std::string_view name);
int PlayingVoiceCount();

void SetMasterGain(double gain);
double MasterGain();

bool SoundExists(std::string_view name);
double SoundSeconds(std::string_view name);  // 0 for an unknown name

// Blocks until the start-up synthesis has finished (no-op when silent). Tests and tools.
void WaitForSynthesis();

}  // namespace engine::audio
