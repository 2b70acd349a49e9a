// SPDX-License-Identifier: MIT
// A soundfont cut down to the presets of a few program numbers, for the synthesiser that
// records the tunes. FluidSynth builds the settings of every zone of every preset it loads,
// two kilobytes each, whether a tune plays it or not: for a General MIDI font that is
// megabytes, where the four tunes use a handful of instruments. The cut keeps every preset
// whose number is one of the programs (in every bank, drum kits too, in the file's order),
// the instruments they name and their zones byte for byte, and every sample as it lies in
// the file, so a tune that names only those programs sounds exactly as on the whole font.
#pragma once
#ifndef _WIN32
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include <fluidsynth.h>

class SoundfontCut {
public:
    using Programs = std::bitset<128>;

    // nullptr when the file is not a soundfont laid out as the cut needs (its preset data
    // last, every table whole and consistent): the caller then loads the whole font.
    // Program 0 is kept too unless `added` (a cut loaded on top of another that has it): a
    // reset selects it on every channel.
    static std::unique_ptr<SoundfontCut> Make(const std::string& soundfont, Programs programs, bool added = false);
    // Part `part` of `parts` (at least 2): the first holds every instrument of the file and
    // no preset, each other one share of the file's presets, whatever their numbers, with the
    // instruments they name. Loaded one after another, the parts have the synthesiser read
    // and build all that the whole file makes it read and build, but never all at once.
    // nullptr as for Make.
    static std::unique_ptr<SoundfontCut> Part(const std::string& soundfont, int part, int parts);
    ~SoundfontCut();
    SoundfontCut(const SoundfontCut&) = delete;
    SoundfontCut& operator=(const SoundfontCut&) = delete;

    // The name to load it under, with a loader from NewLoader, for as long as this lives:
    // the synthesiser opens it again whenever it reads an instrument's samples.
    const std::string& Name() const { return name_; }
    // A loader that opens every cut alive by its name and nothing else.
    static fluid_sfloader_t* NewLoader(fluid_settings_t* settings);

    Programs Kept() const { return programs_; }
    int PresetsKept() const { return presetsKept_; }
    int ZonesKept() const { return zonesKept_; }
    int ZonesInFont() const { return zonesInFont_; }

    // The cut file's bytes in order: the head (with the new size), the original's bytes up
    // to its preset data, then the new preset data.
    struct Layout {
        std::string head;              // the first 8 bytes of the file
        std::uint64_t originalTo = 0;  // the original's bytes [8, originalTo) come next
        std::string presets;           // the cut preset data list, whole
        std::uint64_t Size() const { return originalTo + presets.size(); }
    };
    const Layout& Bytes() const { return layout_; }
    const std::string& Soundfont() const { return soundfont_; }

private:
    SoundfontCut() = default;
    // Keeps the presets `keep` answers true for (their index in the file and their number);
    // every instrument with `allInstruments`, else those the kept presets name.
    template <typename Keep>
    static std::unique_ptr<SoundfontCut> Cut(const std::string& soundfont, Keep keep, bool allInstruments);
    std::string soundfont_;
    std::string name_;
    Programs programs_;
    Layout layout_;
    int presetsKept_ = 0;
    int zonesKept_ = 0;
    int zonesInFont_ = 0;
};
#endif
