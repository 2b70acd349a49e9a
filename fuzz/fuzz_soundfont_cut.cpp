// SPDX-License-Identifier: MIT
// Fuzz target: the soundfont cutter, which reads the preset data of a file the player may
// name. Whatever the file holds, a cut it makes is a soundfont no larger than the file, laid
// out as its own reader expects, and a fixed point: cut again for the same programs, it keeps
// the same presets and the same preset data, byte for byte. The seeds are tiny soundfonts
// (one sample of silence, a preset or two), so the fuzzer starts from files the cut accepts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "audio/soundfont_cut.h"
#include "fuzz_check.h"

namespace {
std::uint32_t Le32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

std::string Written(const std::string& name, std::string_view bytes) {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("fuzz_soundfont_cut." + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The cut's bytes as the synthesiser reads them through its loader.
std::string CutBytes(const SoundfontCut& cut, std::string_view original) {
    const SoundfontCut::Layout& layout = cut.Bytes();
    return layout.head + std::string(original.substr(8, layout.originalTo - 8)) + layout.presets;
}

void CheckLayout(const SoundfontCut& cut, std::string_view original) {
    const SoundfontCut::Layout& layout = cut.Bytes();
    FUZZ_CHECK(layout.head.size() == 8 && layout.head.compare(0, 4, "RIFF") == 0);
    FUZZ_CHECK(Le32(layout.head.data() + 4) + std::uint64_t{8} == layout.Size());
    FUZZ_CHECK(layout.originalTo >= 12 && layout.originalTo < original.size());
    FUZZ_CHECK(layout.Size() <= original.size());
    FUZZ_CHECK(layout.presets.size() >= 12 && layout.presets.compare(0, 4, "LIST") == 0 &&
               layout.presets.compare(8, 4, "pdta") == 0);
    FUZZ_CHECK(Le32(layout.presets.data() + 4) + std::size_t{8} == layout.presets.size());
    FUZZ_CHECK(cut.PresetsKept() >= 0 && cut.ZonesKept() >= 0 && cut.ZonesKept() <= cut.ZonesInFont());
}

// A cut for `programs` (with program 0, as Make adds it), checked and cut once more; the
// presets it keeps, or -1 when the file is not cut.
int CheckMake(std::string_view original, const std::string& path, SoundfontCut::Programs programs) {
    const auto cut = SoundfontCut::Make(path, programs);
    if (!cut) return -1;
    CheckLayout(*cut, original);
    FUZZ_CHECK(cut->Kept() == (SoundfontCut::Programs(programs).set(0)));
    const std::string bytes = CutBytes(*cut, original);
    const auto again = SoundfontCut::Make(Written("cut.sf2", bytes), programs);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(again->PresetsKept() == cut->PresetsKept());
    FUZZ_CHECK(again->ZonesKept() == cut->ZonesKept() && again->ZonesInFont() == cut->ZonesKept());
    FUZZ_CHECK(again->Bytes().originalTo == cut->Bytes().originalTo);
    FUZZ_CHECK(again->Bytes().presets == cut->Bytes().presets);
    return cut->PresetsKept();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view original(reinterpret_cast<const char*>(data), size);
    const std::string path = Written("font.sf2", original);
    CheckMake(original, path, SoundfontCut::Programs());
    CheckMake(original, path, SoundfontCut::Programs().set(1).set(127));
    const int everyProgram = CheckMake(original, path, SoundfontCut::Programs().set());
    // The parts of the start's check: the first holds every instrument and no preset; the
    // others the presets a share each, so that together they hold every preset the whole
    // file keeps for any program (and those numbered past the programs too).
    constexpr int kParts = 3;
    int presets = 0;
    bool whole = true;
    for (int part = 0; part < kParts; ++part) {
        const auto cut = SoundfontCut::Part(path, part, kParts);
        if (!cut) {
            whole = false;
            continue;
        }
        CheckLayout(*cut, original);
        if (part == 0) FUZZ_CHECK(cut->PresetsKept() == 0);
        presets += cut->PresetsKept();
    }
    if (whole) FUZZ_CHECK(presets >= everyProgram);
    return 0;
}
