// The four sound effects, synthesised: a soft step, a catching fire, a falling phrase for a
// capture and a rising chime for a pickup. Each is normalised to a peak of -3 dBFS and
// faded at both ends so that it starts and stops without a click.
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sounds.h"

namespace {
constexpr int kRate = 22050;
constexpr double kPeak = 0.7071;  // -3 dBFS
using Samples = std::vector<double>;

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

Samples Silence(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// A bell-like tone: a sine with a quieter octave, decaying exponentially.
void AddTone(Samples& out, double start, double length, double hz, double decay, double level) {
    const auto first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate) && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t / decay) * std::min(1.0, t / 0.003);
        out[first + i] += level * env * (std::sin(2 * M_PI * hz * t) + 0.3 * std::sin(4 * M_PI * hz * t));
    }
}

void Finish(Samples& s, double fadeIn, double fadeOut) {
    // Fade first, then normalise, so the peak lands on -3 dBFS whatever the fades took.
    const double in = fadeIn * kRate, out = fadeOut * kRate, n = static_cast<double>(s.size());
    double peak = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] *= std::min(1.0, i / in) * std::min(1.0, (n - 1 - i) / out);
        peak = std::max(peak, std::abs(s[i]));
    }
    const double gain = peak > 0 ? kPeak / peak : 0;
    for (double& v : s) v *= gain;
}

Samples Move() {
    // A soft, low tick: short enough (55 ms) for the keyboard's repeat rate.
    Samples s = Silence(0.055);
    Noise noise(11);
    double low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        low += 0.25 * (noise.Next() - low);  // dull the noise: a scuff, not a hiss
        s[i] = std::exp(-t / 0.012) * (0.6 * std::sin(2 * M_PI * (190 - 900 * t) * t) + 0.4 * low);
    }
    Finish(s, 0.002, 0.008);
    return s;
}

Samples Burn() {
    // Noise that swells as its filter opens (the whoosh), then crackles as it dies down.
    Samples s = Silence(0.48);
    Noise noise(23), sparks(57);
    double low = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double open = 0.04 + 0.5 * std::min(1.0, t / 0.2);
        low += open * (noise.Next() - low);
        const double swell = t < 0.2 ? t / 0.2 : std::exp(-(t - 0.2) / 0.12);
        s[i] = 0.8 * swell * low;
    }
    for (int k = 0; k < 26; ++k) {  // crackle: short clicks scattered over the tail
        const double at = 0.12 + 0.33 * (sparks.Next() * 0.5 + 0.5);
        const auto first = static_cast<std::size_t>(at * kRate);
        for (std::size_t i = 0; i < 90 && first + i < s.size(); ++i) s[first + i] += 0.5 * std::exp(-static_cast<double>(i) / 18.0) * sparks.Next();
    }
    Finish(s, 0.005, 0.04);
    return s;
}

Samples Lose() {
    // Three falling notes, the last one sagging in pitch: caught.
    Samples s = Silence(0.82);
    const double notes[] = {659.3, 523.3, 415.3};
    for (int i = 0; i < 3; ++i) {
        const double start = i * 0.2, length = i == 2 ? 0.42 : 0.2;
        const auto first = static_cast<std::size_t>(start * kRate);
        double phase = 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(length * kRate) && first + j < s.size(); ++j) {
            const double t = static_cast<double>(j) / kRate;
            const double hz = notes[i] * (i == 2 ? std::pow(2.0, -t / 0.42 * 0.25) : 1.0);
            phase += 2 * M_PI * hz / kRate;
            // A soft square: the odd harmonics up to the fifth.
            const double wave = std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
            s[first + j] += wave * std::exp(-t / (i == 2 ? 0.25 : 0.12)) * std::min(1.0, t / 0.004);
        }
    }
    Finish(s, 0.003, 0.05);
    return s;
}

Samples Power() {
    // A rising arpeggio of four bell notes: something good was picked up.
    Samples s = Silence(0.36);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i) AddTone(s, i * 0.06, 0.36 - i * 0.06, notes[i], 0.08, 1.0);
    Finish(s, 0.002, 0.04);
    return s;
}

QByteArray Wav(const Samples& s) {
    QByteArray data;
    for (double v : s) {
        const auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
        data.append(static_cast<char>(q & 0xFF)).append(static_cast<char>((q >> 8) & 0xFF));
    }
    auto le = [](QByteArray& out, std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    QByteArray out("RIFF");
    le(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
    out.append("WAVEfmt ");
    le(out, 16, 4);
    le(out, 1, 2);  // PCM
    le(out, 1, 2);  // mono
    le(out, kRate, 4);
    le(out, kRate * 2, 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out.append("data");
    le(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

struct Effect {
    const char* name;
    Samples (*make)();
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
        const Samples s = e.make();
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::abs(v));
        out.push_back({e.name, 1000.0 * static_cast<double>(s.size()) / kRate, 20 * std::log10(peak)});
    }
    return out;
}
