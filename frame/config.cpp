/*
 * Finds the one Config, flushes queued sounds each end step, and uses alarm numbers to pick
 * delayed jobs.
 */
#include "frame/config.h"

#include "frame/ads.h"
#include "frame/settings.h"
#include "frame/sound.h"

Config* GetConfig() { return engine::GetWorld().First<Config>(); }

void Config::OnEndStep() { SoundFlush(); }

void Config::OnAlarm(int n) {
  if (n == 1) {
    const Json music = Cfg("cfgMusicLevel");
    const Json sound = Cfg("cfgSoundLevel");
    // A stored level that is not a number gives way to the default here.
    SoundChangeMusicLevel(music.is_number() ? music.get<double>() : 0.3);
    SoundChangeLevel(sound.is_number() ? sound.get<double>() : 0.6);
  } else if (n == 6) {
    AdsReload();
  } else if (n == 11) {
    engine::GetWorld().EndGame();
  }
}
