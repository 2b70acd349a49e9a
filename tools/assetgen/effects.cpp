// SPDX-License-Identifier: MIT
// The four sound effects, synthesised: a soft step, a catching fire, a falling phrase for a
// capture and a rising chime for a pickup. Each is normalised to a peak of -3 dBFS and
// faded at both ends, and every note at its end, so that nothing starts or stops with a click.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "sounds.h"

namespace {
constexpr double kPeak = 0.7071;  // -3 dBFS
using Samples = std::vector<double>;

// A sound at its sample rate: the noisy ones keep 22 050 Hz, the tuned ones use 44 100 Hz
// so that their bright partials stay smooth from one sample to the next.
struct Sound {
    int rate = 22050;
    Samples samples;
};

// A fixed-seed noise source, so the effects come out the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

Sound Silence(double seconds, int rate) { return {rate, Samples(static_cast<std::size_t>(seconds * rate), 0.0)}; }

// Half a cosine from 0 to 1 over `length` seconds: a fade with no corner at either end.
double Ease(double t, double length) {
    if (t <= 0) return 0;
    if (t >= length) return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

// The envelope of one note: a short rise, an exponential decay, and a release that reaches
// silence exactly at the note's end, so the note that follows starts on a clean wave.
double NoteEnvelope(double t, double length, double attack, double decay, double release) {
    return Ease(t, attack) * std::exp(-t / decay) * Ease(length - t, release);
}

void Finish(Sound& s, double fadeIn, double fadeOut) {
    // Fade first, then normalise, so the peak lands on -3 dBFS whatever the fades took.
    const double n = static_cast<double>(s.samples.size());
    double peak = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / s.rate, left = (n - 1 - static_cast<double>(i)) / s.rate;
        s.samples[i] *= Ease(t, fadeIn) * Ease(left, fadeOut);
        peak = std::max(peak, std::abs(s.samples[i]));
    }
    const double gain = peak > 0 ? kPeak / peak : 0;
    for (double& v : s.samples) v *= gain;
}

Sound Move() {
    // A soft, low tick: short enough (55 ms) for the keyboard's repeat rate.
    Sound s = Silence(0.055, 22050);
    Noise noise(11);
    double low = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / s.rate;
        low += 0.25 * (noise.Next() - low);  // dull the noise: a scuff, not a hiss
        const double thump =
            std::exp(-t / 0.012) * (0.6 * std::sin(2 * std::numbers::pi * (190 - 900 * t) * t) + 0.4 * low);
        // A faint, very short tap on top, so small speakers that lose the thump still hear the step.
        const double tap = 0.25 * std::exp(-t / 0.003) * std::sin(2 * std::numbers::pi * 1400 * t);
        s.samples[i] = thump + tap;
    }
    Finish(s, 0.002, 0.008);
    return s;
}

Sound Burn() {
    // Noise that swells as its filter opens (the whoosh), then crackles as it dies down.
    Sound s = Silence(0.48, 22050);
    Noise noise(23), sparks(57);
    double low = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / s.rate;
        const double open = 0.04 + 0.5 * std::min(1.0, t / 0.2);
        low += open * (noise.Next() - low);
        const double swell = t < 0.2 ? t / 0.2 : std::exp(-(t - 0.2) / 0.12);
        s.samples[i] = 0.8 * swell * low;
    }
    for (int k = 0; k < 26; ++k) {  // crackle: short clicks scattered over the tail
        const double at = 0.12 + 0.33 * (sparks.Next() * 0.5 + 0.5);
        const auto first = static_cast<std::size_t>(at * s.rate);
        for (std::size_t i = 0; i < 90 && first + i < s.samples.size(); ++i)
            s.samples[first + i] += 0.5 * std::exp(-static_cast<double>(i) / 18.0) * sparks.Next();
    }
    Finish(s, 0.005, 0.04);
    return s;
}

Sound Lose() {
    // Three falling notes, the last one sagging in pitch: caught. Each note is released to
    // silence before the next begins, so no note is cut off with a click.
    Sound s = Silence(0.82, 44100);
    const double notes[] = {659.3, 523.3, 415.3};
    for (int i = 0; i < 3; ++i) {
        const double start = i * 0.2, length = i == 2 ? 0.42 : 0.2;
        const auto first = static_cast<std::size_t>(start * s.rate);
        double phase = 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(length * s.rate) && first + j < s.samples.size(); ++j) {
            const double t = static_cast<double>(j) / s.rate;
            const double hz = notes[i] * (i == 2 ? std::pow(2.0, -t / 0.42 * 0.25) : 1.0);
            phase += 2 * std::numbers::pi * hz / s.rate;
            // A soft square: the odd harmonics up to the fifth.
            const double wave = std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
            s.samples[first + j] += wave * NoteEnvelope(t, length, 0.004, i == 2 ? 0.25 : 0.16, 0.03);
        }
    }
    Finish(s, 0.003, 0.05);
    return s;
}

// A bright chime: a sine with a quieter octave and twelfth, rising fast and ringing on.
void AddChime(Sound& s, double start, double hz, double decay, double level) {
    const auto first = static_cast<std::size_t>(start * s.rate);
    for (std::size_t i = 0; first + i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / s.rate, w = 2 * std::numbers::pi * hz * t;
        const double wave = std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3 * w);
        s.samples[first + i] += level * Ease(t, 0.003) * std::exp(-t / decay) * wave;
    }
}

Sound Power() {
    // A rising arpeggio above the tunes' melodies, all four notes within 120 ms so that the
    // next step's tick, which stops it, comes after the whole phrase; the top note rings on.
    Sound s = Silence(0.36, 44100);
    const double notes[] = {1568.0, 2093.0, 2637.0, 3136.0};  // G, C, E, G: a bright major chord
    for (int i = 0; i < 4; ++i) AddChime(s, i * 0.04, notes[i], i == 3 ? 0.25 : 0.06, 1.0);
    Finish(s, 0.002, 0.06);
    return s;
}

QByteArray Wav(const Sound& s) {
    QByteArray data;
    for (double v : s.samples) {
        const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        data.append(static_cast<char>(q & 0xFF)).append(static_cast<char>((q >> 8) & 0xFF));
    }
    auto le = [](QByteArray& out, std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto rate = static_cast<std::uint32_t>(s.rate);
    QByteArray out("RIFF");
    le(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
    out.append("WAVEfmt ");
    le(out, 16, 4);
    le(out, 1, 2);  // PCM
    le(out, 1, 2);  // mono
    le(out, rate, 4);
    le(out, rate * 2, 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out.append("data");
    le(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

struct Effect {
    const char* name;
    Sound (*make)();
};
constexpr Effect kEffects[] = {{"Move", Move}, {"Burn", Burn}, {"Lose", Lose}, {"Power", Power}};
}  // namespace

bool WriteEffects(const QString& folder) {
    QDir().mkpath(folder);
    bool ok = true;
    for (const Effect& e : kEffects) {
        QFile file(folder + "/" + e.name + ".aux");
        const QByteArray bytes = Wav(e.make());
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && ok;
    }
    return ok;
}

std::vector<EffectSummary> EffectSummaries() {
    std::vector<EffectSummary> out;
    for (const Effect& e : kEffects) {
        const Sound s = e.make();
        double peak = 0;
        for (double v : s.samples) peak = std::max(peak, std::abs(v));
        out.push_back({e.name, 1000.0 * static_cast<double>(s.samples.size()) / s.rate, 20 * std::log10(peak)});
    }
    return out;
}
