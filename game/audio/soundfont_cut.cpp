// SPDX-License-Identifier: MIT
// The cut is made from the file's preset data alone (a few hundred kilobytes at most); the
// samples are never copied: the cut file reads them from the original where they lie, so
// every sample keeps its offset and the sample headers stay as they are. The cut file's
// preset data must come last in the original for that, as every soundfont we know has it.
#ifndef _WIN32
#include "soundfont_cut.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "ports/regular_file.h"

namespace {
// Upper bound on the preset data list that is read into memory; a larger list makes the cut fail
// instead of allocating it.
constexpr std::uint64_t kMostPresetDataBytes = 64u << 20;
// The preset generator whose amount is an index into the instrument table; these are the only
// generators renumbered when instruments are dropped.
constexpr std::uint16_t kInstrumentGenerator = 41;

// Record sizes of the preset data's tables, each ended by a terminal record.
constexpr std::size_t kPresetHeader = 38, kBag = 4, kModulator = 10, kGenerator = 4, kInstrumentHeader = 22,
                      kSampleHeader = 46;
// Byte offsets inside a record: a preset header holds the preset number at 20 and its first bag at
// 24, and an instrument header holds its first bag at 20.
constexpr std::size_t kPresetNumberAt = 20, kPresetBagAt = 24, kInstrumentBagAt = 20;

// Reads a little-endian 16-bit value; each byte goes through unsigned char so that a byte of 0x80
// or above is not sign-extended into the high bits.
std::uint16_t Le16(const char* p) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
}
// The low half comes first, as the file stores it.
std::uint32_t Le32(const char* p) { return Le16(p) | (std::uint32_t{Le16(p + 2)} << 16); }
// Writes in place, for fields patched inside a record already copied.
void PutLe16(char* p, std::uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}
// Appends rather than overwrites, for chunk sizes written while the list is being built.
void PutLe32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The soundfont a player may name, read through the file layer: a pipe or a device under
// its name is refused, never waited on.
std::unique_ptr<InputFile> OpenSoundfont(const std::string& soundfont) {
    // The open's error is dropped: callers only test the result for null.
    std::error_code error;
    return InputFile::Open(NativePath(soundfont), error);
}

// One table of the preset data: its records, the last one the terminal record.
struct Table {
    // A view into the preset data read by Cut, so that string must outlive the table.
    std::string_view bytes;
    std::size_t record = 0;
    // The count includes the terminal record, so a table of n real records counts n + 1; At checks
    // no bounds, which is why RangesHold runs before any walk.
    std::size_t Count() const { return bytes.size() / record; }
    const char* At(std::size_t i) const { return bytes.data() + i * record; }
};

// The bags of a header table (presets or instruments) and the generators and modulators of
// its bags, as ranges checked to rise and to stay within their tables.
bool RangesHold(const Table& headers, std::size_t bagAt, const Table& bags, const Table& generators,
                const Table& modulators) {
    // The first-bag indices of the headers must not fall from one header to the next, so each
    // header owns the range up to the next header's index.
    for (std::size_t i = 0; i + 1 < headers.Count(); ++i)
        if (Le16(headers.At(i) + bagAt) > Le16(headers.At(i + 1) + bagAt)) return false;
    // Because the indices rise, bounding the terminal header's index bounds all of them, and
    // keeping it below the bag count leaves b + 1 a valid bag; for example headers starting at
    // bags 0, 3 and 5 over 6 bags pass, and a terminal index of 6 fails.
    if (Le16(headers.At(headers.Count() - 1) + bagAt) >= bags.Count()) return false;
    // Both the generator index and the modulator index of each bag must rise.
    for (std::size_t i = 0; i + 1 < bags.Count(); ++i)
        if (Le16(bags.At(i)) > Le16(bags.At(i + 1)) || Le16(bags.At(i) + 2) > Le16(bags.At(i + 1) + 2)) return false;
    const char* last = bags.At(bags.Count() - 1);
    // Only the terminal bag needs a bound; this relies on every table having at least one record,
    // which the caller checks first.
    return Le16(last) < generators.Count() && Le16(last + 2) < modulators.Count();
}

// Copies the kept headers with their bags, generators and modulators into fresh tables,
// renumbering the indices; `renumber` may change a generator (it answers false to give up).
template <typename Renumber>
bool CopyKept(const Table& headers, std::size_t bagAt, const Table& bags, const Table& generators,
              const Table& modulators, const std::vector<bool>& keep, Renumber renumber, std::string& newHeaders,
              std::string& newBags, std::string& newGenerators, std::string& newModulators) {
    // The old first bag of header h; h + 1 always exists because the loop stops before the
    // terminal header.
    const auto bagOf = [&](std::size_t h) { return Le16(headers.At(h) + bagAt); };
    for (std::size_t h = 0; h + 1 < headers.Count(); ++h) {
        if (!keep[h]) continue;
        std::string header(headers.At(h), headers.record);
        // The new first bag is the count of bags written so far, so the kept headers get
        // contiguous ranges in the new table.
        PutLe16(header.data() + bagAt, static_cast<std::uint16_t>(newBags.size() / kBag));
        newHeaders += header;
        for (std::size_t b = bagOf(h); b < bagOf(h + 1); ++b) {
            char bag[kBag];
            // Each copied bag points at where its generators and modulators will land in the new
            // tables.
            PutLe16(bag, static_cast<std::uint16_t>(newGenerators.size() / kGenerator));
            PutLe16(bag + 2, static_cast<std::uint16_t>(newModulators.size() / kModulator));
            newBags.append(bag, kBag);
            // A false answer from renumber aborts the whole copy.
            for (std::size_t g = Le16(bags.At(b)); g < Le16(bags.At(b + 1)); ++g) {
                std::string generator(generators.At(g), kGenerator);
                if (!renumber(generator.data())) return false;
                newGenerators += generator;
            }
            for (std::size_t m = Le16(bags.At(b) + 2); m < Le16(bags.At(b + 1) + 2); ++m)
                newModulators.append(modulators.At(m), kModulator);
        }
    }
    // The terminal records, pointing past the last kept one.
    std::string header(headers.At(headers.Count() - 1), headers.record);
    // The terminal header points at the new bag count, which closes the last kept header's range.
    PutLe16(header.data() + bagAt, static_cast<std::uint16_t>(newBags.size() / kBag));
    newHeaders += header;
    char bag[kBag];
    PutLe16(bag, static_cast<std::uint16_t>(newGenerators.size() / kGenerator));
    PutLe16(bag + 2, static_cast<std::uint16_t>(newModulators.size() / kModulator));
    newBags.append(bag, kBag);
    // The terminal generator and modulator are copied as they were.
    newGenerators.append(generators.At(generators.Count() - 1), kGenerator);
    newModulators.append(modulators.At(modulators.Count() - 1), kModulator);
    return true;
}

// The cuts alive, by the name the synthesiser opens them under.
std::mutex registryMutex;
// A function-local static, so the map exists before the first cut registers; every access is under
// registryMutex.
std::map<std::string, const SoundfontCut*>& Registry() {
    static std::map<std::string, const SoundfontCut*> cuts;
    return cuts;
}

// One open of a cut by the synthesiser: which cut, its own handle on the original soundfont, and
// the read position.
struct Handle {
    const SoundfontCut* cut;
    std::unique_ptr<InputFile> original;
    std::uint64_t at = 0;
};

// Loader callback: an unknown name, or that of a cut already destroyed, gives null and the load
// fails. Each open gets its own handle on the original. The cut pointer is used after the lock is
// released, so a cut must outlive the synthesiser's handles on it.
void* Open(const char* name) {
    std::lock_guard lock(registryMutex);
    const auto found = Registry().find(name);
    if (found == Registry().end()) return nullptr;
    std::unique_ptr<InputFile> original = OpenSoundfont(found->second->Soundfont());
    if (!original) return nullptr;
    return new Handle{found->second, std::move(original)};
}

int Read(void* into, fluid_long_long_t count, void* opened) {
    auto& handle = *static_cast<Handle*>(opened);
    const SoundfontCut::Layout& layout = handle.cut->Bytes();
    // The whole request must fit before anything is copied: a read running past the end fails
    // instead of returning fewer bytes.
    if (count < 0 || handle.at + static_cast<std::uint64_t>(count) > layout.Size()) return FLUID_FAILED;
    char* out = static_cast<char*>(into);
    std::uint64_t left = static_cast<std::uint64_t>(count);
    // With an 8-byte head and an originalTo of 1000, a 16-byte read at 0 takes 8 bytes from the
    // head and 8 from the original at offset 8, because bytes below originalTo keep their original
    // offsets.
    while (left > 0) {
        std::uint64_t part = 0;
        if (handle.at < layout.head.size()) {
            part = std::min<std::uint64_t>(left, layout.head.size() - handle.at);
            std::memcpy(out, layout.head.data() + handle.at, part);
        } else if (handle.at < layout.originalTo) {
            part = std::min<std::uint64_t>(left, layout.originalTo - handle.at);
            if (!handle.original->ReadAt(handle.at, out, part)) return FLUID_FAILED;
        } else {
            // Past originalTo everything comes from the rebuilt list; the size check above keeps
            // the read inside it.
            part = left;
            std::memcpy(out, layout.presets.data() + (handle.at - layout.originalTo), part);
        }
        out += part;
        handle.at += part;
        left -= part;
    }
    return FLUID_OK;
}

int Seek(void* opened, fluid_long_long_t offset, int origin) {
    auto& handle = *static_cast<Handle*>(opened);
    const auto size = static_cast<fluid_long_long_t>(handle.cut->Bytes().Size());
    // An unknown origin becomes -1 and fails.
    const fluid_long_long_t from = origin == SEEK_SET   ? 0
                                   : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(handle.at)
                                   : origin == SEEK_END ? size
                                                        : -1;
    // Positions from 0 to the size are accepted, the end included.
    if (from < 0 || from + offset < 0 || from + offset > size) return FLUID_FAILED;
    handle.at = static_cast<std::uint64_t>(from + offset);
    return FLUID_OK;
}

fluid_long_long_t Tell(void* opened) { return static_cast<fluid_long_long_t>(static_cast<Handle*>(opened)->at); }

int Close(void* opened) {
    // Deleting the handle also closes its original file.
    delete static_cast<Handle*>(opened);
    return FLUID_OK;
}
}  // namespace

std::unique_ptr<SoundfontCut> SoundfontCut::Make(const std::string& soundfont, Programs programs, bool added) {
    // Unless `added`, program 0 is kept as well.
    if (!added) programs.set(0);
    // Keeps each preset whose number is set in programs, whatever its bank, and only the
    // instruments those presets use.
    auto cut = Cut(
        soundfont,
        [&](std::size_t, std::uint16_t number) { return number < programs.size() && programs.test(number); }, false);
    // The programs recorded include the forced 0.
    if (cut) cut->programs_ = programs;
    return cut;
}

std::unique_ptr<SoundfontCut> SoundfontCut::Part(const std::string& soundfont, int part, int parts) {
    std::size_t presets = 0;
    // The first part: every instrument and no preset. The count of presets comes with it.
    auto first = Cut(soundfont, [&](std::size_t, std::uint16_t) { return ++presets, false; }, true);
    // The callback ran once per real preset, so presets is their count. Part 0 is returned as
    // made; any other part drops it first, which also removes its registry entry.
    if (!first || presets == 0 || parts < 2) return nullptr;
    if (part == 0) return first;
    first.reset();
    // Spreads the preset indices evenly over parts 1 to parts - 1: with 10 presets and 4 parts,
    // indices 0-3 go to part 1, 4-6 to part 2 and 7-9 to part 3.
    const auto share = [&](std::size_t index) {
        return 1 + static_cast<int>(index * static_cast<std::size_t>(parts - 1) / presets);
    };
    return Cut(soundfont, [&](std::size_t index, std::uint16_t) { return share(index) == part; }, false);
}

template <typename Keep>
std::unique_ptr<SoundfontCut> SoundfontCut::Cut(const std::string& soundfont, Keep keepPresetOf, bool allInstruments) {
    const std::unique_ptr<InputFile> file = OpenSoundfont(soundfont);
    if (!file) return nullptr;
    const std::uint64_t fileSize = file->Size();
    char riff[12];
    // The file must be a RIFF sfbk form whose declared size plus its 8-byte header equals the file
    // size exactly.
    if (fileSize < 12 || !file->ReadAt(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "sfbk", 4) != 0 || std::uint64_t{Le32(riff + 4)} + 8 != static_cast<std::uint64_t>(fileSize))
        return nullptr;
    // The top-level chunks, to the preset data's list.
    std::uint64_t presetsAt = 0, presetsSize = 0;
    // Walks the top-level chunks, each with an 8-byte header, its data and a pad byte when the
    // size is odd; if several pdta lists appear, the last one counts.
    for (std::uint64_t at = 12; at + 12 <= static_cast<std::uint64_t>(fileSize);) {
        char head[12];
        if (!file->ReadAt(at, head, sizeof head)) return nullptr;
        const std::uint32_t size = Le32(head + 4);
        if (std::memcmp(head, "LIST", 4) == 0 && std::memcmp(head + 8, "pdta", 4) == 0) {
            presetsAt = at;
            presetsSize = size;
        }
        at += 8 + std::uint64_t{size} + (size & 1);
    }
    // The preset list must end the file exactly, because the cut reads everything before it
    // unchanged from the original and puts its own list after; 4 bytes at least hold the pdta tag.
    if (presetsAt == 0 || presetsSize < 4 || presetsSize > kMostPresetDataBytes ||
        presetsAt + 8 + presetsSize != static_cast<std::uint64_t>(fileSize))
        return nullptr;
    // The list body after its 12-byte header; the list size counts the 4-byte tag, hence minus 4.
    std::string data(static_cast<std::size_t>(presetsSize - 4), '\0');
    if (!file->ReadAt(presetsAt + 12, data.data(), data.size())) return nullptr;

    static constexpr const char* kOrder[] = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
    static constexpr std::size_t kRecord[] = {kPresetHeader, kBag, kModulator, kGenerator, kInstrumentHeader,
                                              kBag, kModulator, kGenerator, kSampleHeader};
    Table tables[9];
    // Sub-chunks are matched by tag in any order; unknown tags are skipped, a repeated tag
    // replaces the earlier one, and a size running past the data fails.
    for (std::size_t at = 0; at + 8 <= data.size();) {
        const std::uint32_t size = Le32(data.data() + at + 4);
        if (size > data.size() - at - 8) return nullptr;
        for (int t = 0; t < 9; ++t)
            if (std::memcmp(data.data() + at, kOrder[t], 4) == 0) tables[t] = {std::string_view(data).substr(at + 8, size), kRecord[t]};
        at += 8 + std::size_t{size} + (size & 1);
    }
    // A record size of zero means the tag never appeared: all nine tables must be present, hold
    // whole records and contain at least their terminal record.
    for (const Table& table : tables)
        if (table.record == 0 || table.bytes.size() % table.record != 0 || table.Count() < 1) return nullptr;
    const auto& [presets, presetBags, presetMods, presetGens, instruments, instrumentBags, instrumentMods,
                 instrumentGens, samples] = tables;
    // Sample headers are not range-checked: they are copied whole, so the sample indices in the
    // instrument generators still name the same samples.
    if (!RangesHold(presets, kPresetBagAt, presetBags, presetGens, presetMods) ||
        !RangesHold(instruments, kInstrumentBagAt, instrumentBags, instrumentGens, instrumentMods))
        return nullptr;

    std::unique_ptr<SoundfontCut> cut(new SoundfontCut);
    // keepInstrument starts from allInstruments; the kept presets only add to it.
    std::vector<bool> keepPreset(presets.Count(), false), keepInstrument(instruments.Count(), allInstruments);
    for (std::size_t p = 0; p + 1 < presets.Count(); ++p) {
        if (!keepPresetOf(p, Le16(presets.At(p) + kPresetNumberAt))) continue;
        keepPreset[p] = true;
        ++cut->presetsKept_;
        for (std::size_t b = Le16(presets.At(p) + kPresetBagAt); b < Le16(presets.At(p + 1) + kPresetBagAt); ++b)
            for (std::size_t g = Le16(presetBags.At(b)); g < Le16(presetBags.At(b + 1)); ++g)
                if (Le16(presetGens.At(g)) == kInstrumentGenerator) {
                    const std::uint16_t instrument = Le16(presetGens.At(g) + 2);
                    // An index must name a real instrument, not the terminal one or beyond; one
                    // bad reference fails the whole cut.
                    if (instrument + 1u >= instruments.Count()) return nullptr;
                    keepInstrument[instrument] = true;
                }
    }
    // Kept instruments are renumbered in order, so keeping 2 and 5 maps them to 0 and 1; dropped
    // ones map to 0, which is never read because kept presets reference only kept instruments.
    std::vector<std::uint16_t> newInstrument(instruments.Count(), 0);
    std::uint16_t next = 0;
    for (std::size_t i = 0; i + 1 < instruments.Count(); ++i)
        if (keepInstrument[i]) newInstrument[i] = next++;

    std::string newTables[9];
    // The output tables follow kOrder, where modulators come before generators, hence the swapped
    // table arguments.
    const bool copied =
        CopyKept(presets, kPresetBagAt, presetBags, presetGens, presetMods, keepPreset,
                 [&](char* generator) {
                     if (Le16(generator) == kInstrumentGenerator) PutLe16(generator + 2, newInstrument[Le16(generator + 2)]);
                     return true;
                 },
                 newTables[0], newTables[1], newTables[3], newTables[2]) &&
        CopyKept(instruments, kInstrumentBagAt, instrumentBags, instrumentGens, instrumentMods, keepInstrument,
                 [](char*) { return true; }, newTables[4], newTables[5], newTables[7], newTables[6]);
    if (!copied) return nullptr;
    // Sample headers stay as they are: their offsets point into the original's sample data, which
    // the cut reads in place.
    newTables[8] = std::string(samples.bytes);
    // Zone counts leave out the two terminal bags.
    cut->zonesInFont_ = static_cast<int>(presetBags.Count() + instrumentBags.Count() - 2);
    cut->zonesKept_ = static_cast<int>((newTables[1].size() + newTables[5].size()) / kBag - 2);

    std::string& list = cut->layout_.presets;
    list = "LIST";
    std::uint32_t listSize = 4;
    // The list size counts the pdta tag and each sub-chunk's 8-byte header; every record size is
    // even, so no sub-chunk needs a pad byte.
    for (const std::string& table : newTables) listSize += 8 + static_cast<std::uint32_t>(table.size());
    PutLe32(list, listSize);
    list += "pdta";
    for (int t = 0; t < 9; ++t) {
        list.append(kOrder[t], 4);
        PutLe32(list, static_cast<std::uint32_t>(newTables[t].size()));
        list += newTables[t];
    }
    // The cut's bytes are the original's up to where its preset list began, then the rebuilt list;
    // the head only overlays the RIFF id and size.
    cut->layout_.originalTo = presetsAt;
    cut->layout_.head = "RIFF";
    // The RIFF size leaves out its own 8-byte header.
    PutLe32(cut->layout_.head, static_cast<std::uint32_t>(cut->layout_.Size() - 8));
    cut->soundfont_ = soundfont;
    // A process-wide counter keeps the names distinct when one soundfont is cut more than once.
    static std::atomic<unsigned> made{0};
    cut->name_ = soundfont + "#cut" + std::to_string(++made);
    std::lock_guard lock(registryMutex);
    Registry()[cut->name_] = cut.get();
    return cut;
}

SoundfontCut::~SoundfontCut() {
    std::lock_guard lock(registryMutex);
    // From here on, an open of this name fails.
    Registry().erase(name_);
}

fluid_sfloader_t* SoundfontCut::NewLoader(fluid_settings_t* settings) {
    // The default loader with its file access replaced by the callbacks above, so it only opens
    // registered cuts; if the callbacks cannot be set, the loader is deleted and null returned.
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader != nullptr && fluid_sfloader_set_callbacks(loader, Open, Read, Seek, Tell, Close) != FLUID_OK) {
        delete_fluid_sfloader(loader);
        return nullptr;
    }
    return loader;
}
#endif
