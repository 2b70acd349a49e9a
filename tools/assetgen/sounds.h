// The four tunes (standard MIDI files) and the four sound effects (WAV), written from code.
#pragma once
#include <QString>

bool WriteTunes(const QString& folder);
bool WriteEffects(const QString& folder);
