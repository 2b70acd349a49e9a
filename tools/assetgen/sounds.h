// SPDX-License-Identifier: MIT
// The four tunes (standard MIDI files) and the four sound effects (WAV), written from code.
#pragma once
#include <QString>

bool WriteTunes(const QString& folder);
bool WriteEffects(const QString& folder);

#include <utility>
#include <vector>
// Name and length in seconds of each tune, as composed (for the generator's summary).
std::vector<std::pair<const char*, double>> TuneLengths();
// Name, length in milliseconds and peak in dBFS of each effect.
struct EffectSummary {
    const char* name;
    double milliseconds;
    double peakDb;
};
std::vector<EffectSummary> EffectSummaries();
