#pragma once
// The sound mixer: requests are queued for the frame, merged per sound at the loudest gain and
// played in Config's end step. Music fades with its setting; M and N toggle music and effects.
#include <string>

#include "frame/config.h"

// pitch > 1 plays faster and higher; a sound asked twice in a frame plays once, at the loudest
// request's gain and pitch.
void PlaySoundAtGain(const std::string& sound, double gain = 1, double pitch = 1);
void PlaySound(const std::string& sound, double gain = 1, double pitch = 1);
void PlaySoundSingle(const std::string& sound, double gain = 1, double pitch = 1);
void PlayPunchSound(double gain = 1);
Sfx* SfxByIdOrNew(const std::string& sound, bool& isNew);
void SfxAddToMixer(const Sfx& entry);
void SfxPlay(const Sfx& entry);
// Config's end step: plays the queue from its last entry to its first.
void SoundFlush();
void ChangeMusicLevel(double level);
void SoundChangeMusicLevel(double level);
void SoundMusicToggle();
void SoundToggle();
bool SoundOn();
bool SoundMusicOn();
void MusicSilence();
void MusicRestore();
// Sets and saves the effects level, then its notice (the sound button listens).
void ChangeSoundLevel(double level);
void SoundChangeLevel(double level);
