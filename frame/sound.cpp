/*
 * Turns sound requests into mixer calls and keeps the music and effects levels in the settings.
 * PlaySoundAtGain scales a request by the effects level and queues or merges it in Config's
 * sounds; SoundFlush later empties that queue through SfxPlay. Music skips the queue:
 * ChangeMusicLevel starts, fades or stops it directly. The toggles get their new level from
 * ToggledLevel.
 */
#include "frame/sound.h"

#include <algorithm>

#include "engine/audio/mixer.h"
#include "frame/clocks.h"
#include "frame/log.h"
#include "frame/settings.h"
#include "frame/stats.h"

namespace {
constexpr const char* kMusic = "music_background";
constexpr int kEffectPriority = 3;
constexpr int kMusicPriority = 10;
constexpr double kMusicFadeMs = 2000;

double Level(const char* key) {
  const Json v = Cfg(key);
  return v.is_number() ? v.get<double>() : 0;
}
}  // namespace

// Null comes back with isNew true, both for a sound not queued and for no Config. The pointer
// leads into the queue, so use it before anything is added or removed.
Sfx* SfxByIdOrNew(const std::string& sound, bool& isNew) {
  Config* c = GetConfig();
  isNew = true;
  if (!c) return nullptr;
  for (Sfx& s : c->sounds) {
    if (s.sound == sound) {
      s.existing = true;
      isNew = false;
      return &s;
    }
  }
  return nullptr;
}

void SfxAddToMixer(const Sfx& entry) {
  if (Config* c = GetConfig()) c->sounds.push_back(entry);
}

void PlaySoundAtGain(const std::string& sound, double gain, double pitch) {
  const double level = Level("cfgSoundLevel");
  if (level <= 0) return;
  bool isNew = false;
  Sfx* existing = SfxByIdOrNew(sound, isNew);
  if (!isNew && existing) {
    // At level 0.6, a queued request of gain 0.5 holds 0.3; one of gain 1 makes 0.6 and takes over
    // volume and pitch together. A tie keeps the first pitch.
    if (gain * level > existing->volume) {
      existing->volume = gain * level;
      existing->pitch = pitch;
    }
    return;
  }
  Sfx entry;
  entry.sound = sound;
  entry.volume = std::max(entry.volume, gain * level);
  entry.pitch = pitch;
  SfxAddToMixer(entry);
}

void PlaySound(const std::string& sound, double gain, double pitch) {
  PlaySoundAtGain(sound, gain, pitch);
}

void PlaySoundSingle(const std::string& sound, double gain, double pitch) {
  if (!engine::audio::IsSoundPlaying(sound)) PlaySoundAtGain(sound, gain, pitch);
}

void PlayPunchSound(double gain) {
  Misc* m = GetMisc();
  if (!m) return;
  // After a punch at step 100 the next can sound at step 106; earlier ones are dropped, not
  // delayed.
  if (m->step - m->sndLastPunch > 5) {
    PlaySoundAtGain("snd_punch", gain);
    m->sndLastPunch = m->step;
  }
}

void SfxPlay(const Sfx& entry) {
  engine::audio::Play(entry.sound, kEffectPriority, false, 1, entry.pitch);
  engine::audio::SetSoundGain(entry.sound, entry.volume, 0);
}

void SoundFlush() {
  Config* c = GetConfig();
  if (!c) return;
  while (!c->sounds.empty()) {
    // Copied, since pop_back destroys the queued entry before it is played.
    const Sfx entry = c->sounds.back();
    c->sounds.pop_back();
    SfxPlay(entry);
  }
}

void ChangeMusicLevel(double level) {
  Cfg("cfgMusicLevel", level);
  if (level == 0) {
    engine::audio::StopSound(kMusic);
  } else {
    if (!engine::audio::IsSoundPlaying(kMusic)) {
      engine::audio::Play(kMusic, kMusicPriority, true, 0);
      // Brought to silence at once, so the fade below rises from 0 instead of starting loud.
      engine::audio::SetSoundGain(kMusic, 0, 0);
    }
    engine::audio::SetSoundGain(kMusic, level, kMusicFadeMs);
  }
  CfgSave();
}

void SoundChangeMusicLevel(double level) {
  CfgSet("cfgMusicLevel", level, true);
  ChangeMusicLevel(level);
}

namespace {
// Off remembers the level; on brings it back, or the default when none was remembered.
double ToggledLevel(const char* key, const char* previousKey, double fallback) {
  double level = Level(key);
  if (level != 0) {
    // With 0.6 stored, this keeps 0.6 and returns 0; the next toggle finds level 0 and returns the
    // kept 0.6.
    CfgSet(previousKey, level);
    return 0;
  }
  level = Level(previousKey);
  return level == 0 ? fallback : level;
}
}  // namespace

void SoundMusicToggle() {
  const double level = ToggledLevel("cfgMusicLevel", "cfgMusicPrevious", 0.3);
  Log("music level " + std::to_string(level));
  ChangeMusicLevel(level);
}

void SoundToggle() {
  const double level = ToggledLevel("cfgSoundLevel", "cfgSoundPrevious", 0.6);
  Log("sound level " + std::to_string(level));
  CfgSet("cfgSoundLevel", level);
  // Asked for after the new level is stored: switching on clicks at that level, switching off
  // queues nothing.
  PlaySound("snd_click_pop");
  CfgSave();
}

bool SoundOn() { return Level("cfgSoundLevel") > 0; }
bool SoundMusicOn() { return Level("cfgMusicLevel") > 0; }
void MusicSilence() { engine::audio::SetMasterGain(0); }
void MusicRestore() { engine::audio::SetMasterGain(1); }

void ChangeSoundLevel(double level) {
  static const std::string kKey = "cfgSoundLevel";
  CfgSet(kKey, level, true);
  NoticePost({NoticeKind::kSoundLevel, &kKey, level});
}

void SoundChangeLevel(double level) {
  if (Config* c = GetConfig()) c->soundLevel = level;
}
