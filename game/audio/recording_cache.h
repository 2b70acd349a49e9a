// SPDX-License-Identifier: MIT
// The tunes' packed recordings kept in the player's cache folder, so that a later run plays
// them without loading the soundfont or recording anything. One file a tune (named by the
// tune's bytes and the rate), holding the soundfont it was recorded with: a tune recorded with
// another soundfont replaces its file. A file is read through the one file layer and trusted
// only whole: a wrong size, header, length or checksum, another soundfont or another tune, and
// it is ignored and recorded anew.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "packed_recording.h"

// What a recording depends on besides the code: the tune's bytes, the rate, and the soundfont.
struct RecordingKey {
    std::string soundfont;  // SoundfontIdentity of the soundfont it is recorded with
    std::string_view midi;
    int sampleRate = 0;
};

// The soundfont as a recording knows it: its path, size and modification time; empty when it
// cannot be looked at, and then nothing is cached.
std::string SoundfontIdentity(const std::string& path);

// The folder of the cached recordings: $XDG_CACHE_HOME/emberquiver/tunes, else
// $HOME/.cache/emberquiver/tunes (Windows: the local application data folder's
// Emberquiver\Tunes); empty when there is none.
std::filesystem::path RecordingCacheFolder(const char* xdgCacheHome, const char* home);
std::filesystem::path RecordingCacheFolder();

// The file's bytes and back. Decode answers nullptr for anything that is not exactly the
// recording of `key` as Encode wrote it.
std::string EncodeRecording(const RecordingKey& key, const PackedRecording& recording);
std::shared_ptr<const PackedRecording> DecodeRecording(const RecordingKey& key, std::string bytes);

class RecordingCache {
public:
    // No file is ever larger: the budget of a recording, packed no larger than it is
    // unpacked (a block of 2048 frames, 8192 bytes, packs into at most 8194), and the header.
    static std::uintmax_t MostFileBytes(std::size_t recordingBudgetBytes);
    // At most this many files stay in the folder: the oldest go first.
    static constexpr std::size_t kMostFiles = 16;

    RecordingCache(std::filesystem::path folder, std::size_t recordingBudgetBytes)
        : folder_(std::move(folder)), budget_(recordingBudgetBytes) {}
    std::shared_ptr<const PackedRecording> Load(const RecordingKey& key) const;
    // Whether a file stands under the key's name, to be read when the tune plays; only a
    // read checks it.
    bool Has(const RecordingKey& key) const;
    // Written whole under a temporary name and renamed over the old; false when it could not
    // be (the next run records again).
    bool Save(const RecordingKey& key, const PackedRecording& recording) const;
    // The same for a recording whose packed bytes were spilled (PackedRecording::SpillTo):
    // `spilled` reads `size` of them from `at` into `into`, false when it cannot.
    using SpilledBytes = std::function<bool(std::uint64_t at, char* into, std::size_t size)>;
    bool SaveSpilled(const RecordingKey& key, const PackedRecording& recording, const SpilledBytes& spilled) const;
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path FileFor(const RecordingKey& key) const;

private:
    void KeepTheNewest() const;
    std::filesystem::path folder_;
    std::size_t budget_;
};
