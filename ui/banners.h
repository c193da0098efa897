#pragma once
// The announcement banners of the earlier fighting game (level up, intro, survived, waves).
// Nothing in the restaurant shows one.
#include <string>

class PopBanner;

// Banner types (`type`).
constexpr int kBannerLevelUp = 0;
constexpr int kBannerSurvived = 1;
constexpr int kBannerWave = 2;
constexpr int kBannerReady = 3;

// Makes a banner of the type, queued behind the
// banners already made. A level-up banner first cuts every other banner to 30 frames at most.
// nullptr (logged) for an unknown type.
PopBanner* BannerShow(int type, int value1 = 0, int value2 = 2);
PopBanner* BannerShowIntro();
PopBanner* BannerShowSurvived();
// The wave markers show while the wave is below the count.
PopBanner* BannerShowWaveCleared(int wave, int waves);
// nullptr while a level-up banner that is not leaving is about.
PopBanner* BannerShowLevelUp();
// The wave banner's word for the wave just reached (from 0) of `waves`.
std::string BannerWaveText(int wave, int waves);
