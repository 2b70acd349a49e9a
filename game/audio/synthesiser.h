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

#include "soundfont_cut.h"

class Synthesiser {
public:
    static constexpr int kBanks = 2;
    // nullptr when the synthesiser cannot be made or the soundfont does not load. Loaded
    // `asNeeded`, an instrument's samples are read when a channel first takes it: the game's
    // tunes use a few of the soundfont's instruments, and the rest would be megabytes held.
    enum class Samples { Whole, AsNeeded };
    // With `only`, the soundfont is cut down to the presets of those programs (see
    // SoundfontCut); a soundfont that cannot be cut is loaded whole.
    using Programs = SoundfontCut::Programs;
    static std::unique_ptr<Synthesiser> Load(const std::string& soundfont, int sampleRate,
                                             Samples samples = Samples::AsNeeded,
                                             std::optional<Programs> only = std::nullopt);
    ~Synthesiser();
    Synthesiser(const Synthesiser&) = delete;
    Synthesiser& operator=(const Synthesiser&) = delete;

    fluid_synth_t* Get() const { return synth_; }
    // Whether it plays a tune that names these programs as the whole soundfont does.
    bool Plays(const std::optional<Programs>& programs) const;
    // Makes it play those programs too, keeping everything it holds: the presets they lack
    // are loaded over what it has (cut, or else the whole soundfont), and a preset is only
    // ever found in one of them, so every tune sounds as on the whole soundfont. False when
    // nothing could be loaded.
    bool Extend(const std::string& soundfont, const std::optional<Programs>& programs);
    // The cut it first loaded, or null when it loaded the whole soundfont.
    const SoundfontCut* Cut() const { return cuts_.empty() ? nullptr : cuts_.front().get(); }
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
    bool whole_ = false;  // the whole soundfont is loaded
    // They outlive the synthesiser, which reads samples through them.
    std::vector<std::unique_ptr<SoundfontCut>> cuts_;
};
