// SPDX-License-Identifier: MIT
// The one FluidSynth synthesiser of the game: every tune plays on it, so the soundfont is
// read and its presets parsed once. Its 32 channels are two banks of 16, so that a stopped
// tune rings out on one bank while the next tune starts on the other.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fluidsynth.h>

class Synthesiser {
public:
    static constexpr int kBanks = 2;
    // nullptr when the synthesiser cannot be made or the soundfont does not load. Loaded
    // `asNeeded`, an instrument's samples are read when a channel first takes it: the game's
    // tunes use a few of the soundfont's instruments, and the rest would be megabytes held.
    enum class Samples { Whole, AsNeeded };
    static std::unique_ptr<Synthesiser> Load(const std::string& soundfont, int sampleRate,
                                             Samples samples = Samples::AsNeeded);
    ~Synthesiser();
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

    fluid_synth_t* Get() const { return synth_; }
    // Every sound of the bank stops at once.
    void Silence(int bank);
    // The bank's notes are let go and ring out with their release.
    void Release(int bank);
    // A bank as a fresh start finds it: silent, its controllers reset.
    void Reset(int bank);

private:
    Synthesiser() = default;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};
