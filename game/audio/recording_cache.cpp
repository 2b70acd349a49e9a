// SPDX-License-Identifier: MIT
// The file: a magic word with the format's version, the rate, the tune's size and hash, the
// soundfont's identity, the frames, every block's end, the packed bytes, then a checksum of
// all that came before. Numbers are little-endian whatever the machine.
#include "recording_cache.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#endif

#include "ports/regular_file.h"

namespace fs = std::filesystem;

namespace {
// The size is given explicitly so the view covers exactly the eight bytes that every file starts
// with and that DecodeRecording compares.
constexpr std::string_view kMagic{"EQTUNE\x01\n", 8};
// An identity longer than this comes back empty from SoundfontIdentity; the decoder also rejects a
// larger stored size before taking any bytes, and MostFileBytes counts it in the size cap.
constexpr std::size_t kMostIdentityBytes = 4096;
constexpr std::string_view kExtension = ".tune";

// 64-bit FNV-1a; passing a previous result as `hash` continues the hash over more bytes, which is
// how the writer hashes the file piece by piece.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Appends the low `bytes` bytes, least significant first, and drops the rest: Put(out, 0x0102, 4)
// appends 02 01 00 00.
void Put(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads numbers and runs of bytes off the front; once anything is short, every read fails.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : rest_(bytes) {}
    // On short input both `value` and the remaining bytes stay untouched.
    bool Get(std::uint64_t& value, int bytes) {
        if (rest_.size() < static_cast<std::size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<unsigned char>(rest_[static_cast<std::size_t>(i)])} << (8 * i);
        rest_.remove_prefix(static_cast<std::size_t>(bytes));
        return true;
    }
    // `run` points into the bytes the cursor was made from and is valid only while they live.
    bool Take(std::string_view& run, std::uint64_t size) {
        if (rest_.size() < size) return false;
        run = rest_.substr(0, static_cast<std::size_t>(size));
        rest_.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }
    std::size_t Left() const { return rest_.size(); }

private:
    std::string_view rest_;
};
}  // namespace

// Path, size and modification time in nanoseconds, one per line, so an edited or replaced
// soundfont no longer matches recordings made with the old one; any filesystem error gives an
// empty identity.
std::string SoundfontIdentity(const std::string& path) {
    std::error_code error;
    const fs::path file = NativePath(path);
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return {};
    const auto written = fs::last_write_time(file, error);
    if (error) return {};
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(written.time_since_epoch()).count();
    std::string identity = path + '\n' + std::to_string(size) + '\n' + std::to_string(ticks);
    return identity.size() <= kMostIdentityBytes ? identity : std::string();
}

// Only absolute values count; with XDG_CACHE_HOME unset and HOME=/home/u the folder is
// /home/u/.cache/emberquiver/tunes, and with neither usable the empty path turns the cache off.
fs::path RecordingCacheFolder(const char* xdgCacheHome, const char* home) {
    if (xdgCacheHome != nullptr && fs::path(xdgCacheHome).is_absolute())
        return NativePath(xdgCacheHome) / "emberquiver" / "tunes";
    if (home != nullptr && fs::path(home).is_absolute()) return NativePath(home) / ".cache" / "emberquiver" / "tunes";
    return {};
}

fs::path RecordingCacheFolder() {
#ifdef _WIN32
    // The shell's string is freed on every path, even when the lookup fails, and CoTaskMemFree
    // accepts null.
    PWSTR found = nullptr;
    fs::path folder;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &found) == S_OK && found != nullptr)
        folder = fs::path(found) / L"Emberquiver" / L"Tunes";
    CoTaskMemFree(found);
    return folder;
#else
    return RecordingCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
#endif
}

namespace {
// The file in pieces, the recording's bytes passed as they are rather than copied beside it
// (a tune is megabytes): `put` takes each piece in turn and answers a failure. The packed
// bytes come from `data`, which hands them to its argument a piece at a time and answers
// false when they cannot all be had.
template <typename Sink, typename Data>
bool WriteRecordingFrom(const RecordingKey& key, const PackedRecording& recording, Sink put, Data data) {
    // The header is magic 8, rate 4, tune size 8, tune hash 8, identity size 4, identity, frames
    // 8, block count 4 and 4 per block end; `put` answers true on failure, and so does this
    // function.
    std::string head(kMagic);
    Put(head, static_cast<std::uint32_t>(key.sampleRate), 4);
    Put(head, key.midi.size(), 8);
    Put(head, Fnv1a(key.midi), 8);
    Put(head, key.soundfont.size(), 4);
    head += key.soundfont;
    Put(head, static_cast<std::uint64_t>(recording.Frames()), 8);
    Put(head, recording.BlockEnds().size(), 4);
    for (const std::uint32_t end : recording.BlockEnds()) Put(head, end, 4);
    // The hash starts from the header and continues over each data piece, so the final checksum
    // equals Fnv1a of everything before it, as DecodeRecording checks.
    std::uint64_t hash = Fnv1a(head);
    if (put(head)) return true;
    // `failed` sticks once a piece cannot be written, and the callback's false stops `data` from
    // handing over more.
    bool failed = false;
    const bool whole = data([&](std::string_view piece) {
        hash = Fnv1a(piece, hash);
        failed = failed || static_cast<bool>(put(piece));
        return !failed;
    });
    if (failed || !whole) return true;
    std::string checksum;
    Put(checksum, hash, 8);
    return static_cast<bool>(put(checksum));
}

template <typename Sink>
bool WriteRecording(const RecordingKey& key, const PackedRecording& recording, Sink put) {
    // The packed bytes are already in memory, so they are handed over as one piece.
    return WriteRecordingFrom(key, recording, put, [&](const auto& piece) { return piece(recording.Data()); });
}
}  // namespace

std::string EncodeRecording(const RecordingKey& key, const PackedRecording& recording) {
    std::string out;
    // This sink never fails, so `out` always receives the whole file and the result is ignored.
    WriteRecording(key, recording, [&out](std::string_view piece) {
        out += piece;
        return false;
    });
    return out;
}

std::shared_ptr<const PackedRecording> DecodeRecording(const RecordingKey& key, std::string bytes) {
    // Anything shorter than the magic plus the checksum cannot be a file.
    if (bytes.size() < kMagic.size() + 8 || std::string_view(bytes).substr(0, kMagic.size()) != kMagic) return nullptr;
    const std::string_view body = std::string_view(bytes).substr(0, bytes.size() - 8);
    Cursor tail(std::string_view(bytes).substr(body.size()));
    std::uint64_t checksum = 0;
    // The checksum is tested first, so damaged header fields never reach the parser.
    if (!tail.Get(checksum, 8) || checksum != Fnv1a(body)) return nullptr;
    Cursor in(body.substr(kMagic.size()));
    std::uint64_t rate = 0, midiSize = 0, midiHash = 0, identitySize = 0, frames = 0, blocks = 0;
    std::string_view identity;
    if (!in.Get(rate, 4) || !in.Get(midiSize, 8) || !in.Get(midiHash, 8) || !in.Get(identitySize, 4) ||
        identitySize > kMostIdentityBytes || !in.Take(identity, identitySize) || !in.Get(frames, 8) || !in.Get(blocks, 4))
        return nullptr;
    // A different rate, tune or soundfont identity means the recording belongs to something else,
    // and it is refused.
    if (rate != static_cast<std::uint64_t>(key.sampleRate) || midiSize != key.midi.size() || midiHash != Fnv1a(key.midi) ||
        identity != key.soundfont)
        return nullptr;
    // Every count is checked against the bytes that are there before anything is allocated.
    if (blocks == 0 || blocks > in.Left() / 4) return nullptr;
    // After the check above, `blocks` 4-byte reads all fit, so the unchecked Get calls cannot
    // fail; 100 bytes left allow at most 25 ends.
    std::vector<std::uint32_t> ends(static_cast<std::size_t>(blocks));
    for (std::uint32_t& end : ends) {
        std::uint64_t value = 0;
        in.Get(value, 4);
        end = static_cast<std::uint32_t>(value);
    }
    // The last block end must equal the packed bytes left exactly; `blocks` is not zero, so back()
    // has an element.
    if (in.Left() != ends.back()) return nullptr;
    // The packed bytes stay where they were read: the header goes from the front, the
    // checksum from the end, and nothing of megabytes is copied.
    const std::size_t start = body.size() - in.Left();
    // `start` is the header length; resizing drops the eight checksum bytes and erasing drops the
    // header, leaving only the packed bytes in the same string.
    bytes.resize(body.size());
    bytes.erase(0, start);
    // FromParts can still refuse frames and ends that do not fit the bytes.
    std::optional<PackedRecording> recording =
        PackedRecording::FromParts(static_cast<std::int64_t>(frames), std::move(ends), std::move(bytes));
    if (!recording) return nullptr;
    return std::make_shared<const PackedRecording>(std::move(*recording));
}

std::uintmax_t RecordingCache::MostFileBytes(std::size_t recordingBudgetBytes) {
    // One block more for a partial one; each costs its 4-byte end plus at most kMostBlockBytes,
    // and 64 covers the 52 fixed header and checksum bytes.
    const std::uintmax_t blocks = recordingBudgetBytes / (4u * PackedRecording::kBlockFrames) + 1;
    return 64 + kMostIdentityBytes + blocks * (4 + PackedRecording::kMostBlockBytes);
}

fs::path RecordingCache::FileFor(const RecordingKey& key) const {
    // The tune's hash seeds a hash of the rate in decimal; the soundfont is left out, so another
    // soundfont overwrites the same file and a stale one fails the identity check when loaded.
    const std::uint64_t hash = Fnv1a(std::to_string(key.sampleRate), Fnv1a(key.midi));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name;
    // Sixteen lowercase hex digits, most significant first.
    for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xF];
    return folder_ / (name + std::string(kExtension));
}

std::shared_ptr<const PackedRecording> RecordingCache::Load(const RecordingKey& key) const {
    if (folder_.empty() || key.soundfont.empty()) return nullptr;
    // The read is capped at the largest file the budget allows; anything but a complete read gives
    // nullptr.
    FileRead read = ReadPlainFile(FileFor(key), MostFileBytes(budget_));
    if (read.outcome != FileRead::Outcome::Read) return nullptr;
    return DecodeRecording(key, std::move(read.bytes));
}

bool RecordingCache::Has(const RecordingKey& key) const {
    if (folder_.empty() || key.soundfont.empty()) return false;
    std::error_code error;
    const fs::path file = FileFor(key);
    // Only presence and size are checked, so a file this accepts can still fail to decode in Load;
    // a failed size query yields the largest value, which fails the cap anyway.
    return fs::is_regular_file(file, error) && fs::file_size(file, error) <= MostFileBytes(budget_) && !error;
}

bool RecordingCache::Save(const RecordingKey& key, const PackedRecording& recording) const {
    return SaveSpilled(key, recording, {});
}

bool RecordingCache::SaveSpilled(const RecordingKey& key, const PackedRecording& recording,
                                 const SpilledBytes& spilled) const {
    if (folder_.empty() || key.soundfont.empty()) return false;
    // MakeFolders and ReplaceWholeFile answer an error, so true here means failure.
    if (MakeFolders(folder_)) return false;
    ReplaceOptions options;
    options.cap = MostFileBytes(budget_);
    options.throughLinks = false;  // a link planted in the cache is replaced, its target left alone
    options.keepReadOnly = false;
    // Spilled bytes are read back in pieces of at most 64 KiB up to the last block end: 150000
    // bytes come as 65536, 65536 and 18928; a failed read or write ends the data as incomplete.
    const auto data = [&](const auto& piece) {
        if (!spilled) return piece(recording.Data());
        const std::uint64_t size = recording.BlockEnds().empty() ? 0 : recording.BlockEnds().back();
        std::string buffer;
        for (std::uint64_t at = 0; at < size;) {
            buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size - at, 64u << 10)));
            if (!spilled(at, buffer.data(), buffer.size()) || !piece(buffer)) return false;
            at += buffer.size();
        }
        return true;
    };
    // Turns the writer's true-on-failure into an error code; when writing stopped with no error
    // from `out`, such as a failed spilled read, io_error is reported, so an incomplete file is
    // never reported as written.
    const auto fill = [&](WritableFile& out) -> std::error_code {
        std::error_code error;
        const bool failed = WriteRecordingFrom(
            key, recording,
            [&](std::string_view piece) {
                error = out.Write(piece.data(), piece.size());
                return static_cast<bool>(error);
            },
            data);
        if (failed && !error) error = std::make_error_code(std::errc::io_error);
        return error;
    };
    if (ReplaceWholeFile(FileFor(key), fill, options)) return false;
    // Pruning runs only after a successful save.
    KeepTheNewest();
    return true;
}

// Tunes a player dropped in and never played again go, the oldest first.
void RecordingCache::KeepTheNewest() const {
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    std::error_code error;
    // An iteration error ends the listing; only files with the cache's extension count, and a file
    // whose time cannot be read is left out and so never removed.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != kExtension) continue;
        std::error_code timeError;
        const auto written = fs::last_write_time(it->path(), timeError);
        if (!timeError) files.emplace_back(written, it->path());
    }
    if (files.size() <= kMostFiles) return;
    // Sorting the pairs puts the oldest write time first; with n files the first n minus
    // kMostFiles are removed, and removal failures are not checked.
    std::sort(files.begin(), files.end());
    for (std::size_t i = 0; i + kMostFiles < files.size(); ++i) RemoveFile(files[i].second);
}
