// SPDX-License-Identifier: MIT
// Fuzz target: a tune's recording as the cache keeps it and the web page downloads it, read
// back and unpacked. The input is the file without its last eight bytes, its checksum, which
// the target computes so that the fuzzer reaches what lies behind it (the input is also read
// as it is). Whatever the bytes, a recording that is read writes back to the same file,
// unpacks to the same frames in any order of reading, and packs again without loss.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "audio/packed_recording.h"
#include "audio/recording_cache.h"
#include "fuzz_check.h"

namespace {
// The seeds were written with this key.
const RecordingKey kKey{"fuzz font", "fuzz tune", 22050};

std::string WithChecksum(std::string_view body) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, as the cache's files end
    for (const char c : body) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::string file(body);
    for (int i = 0; i < 8; ++i) file.push_back(static_cast<char>((hash >> (8 * i)) & 0xFF));
    return file;
}

std::vector<std::int16_t> InOrder(const PackedRecording& recording) {
    std::vector<std::int16_t> frames;
    PackedRecording::Reader reader(recording);
    for (std::int64_t at = 0; at < recording.Frames();) {
        int run = 0;
        const std::int16_t* stereo = reader.Run(at, run);
        FUZZ_CHECK(run >= 1 && run <= PackedRecording::kBlockFrames && at + run <= recording.Frames());
        frames.insert(frames.end(), stereo, stereo + 2 * run);
        at += run;
    }
    return frames;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // As it is, the last eight bytes stand for the checksum: nearly always refused, never unsafe.
    if (const auto asItIs = DecodeRecording(kKey, std::string(bytes))) FUZZ_CHECK(asItIs->Frames() > 0);

    const std::string file = WithChecksum(bytes);
    const auto recording = DecodeRecording(kKey, file);
    if (!recording) return 0;
    FUZZ_CHECK(recording->Frames() > 0 && recording->Data().size() < file.size());
    FUZZ_CHECK(EncodeRecording(kKey, *recording) == file);

    const std::vector<std::int16_t> frames = InOrder(*recording);
    FUZZ_CHECK(frames.size() == 2 * static_cast<std::size_t>(recording->Frames()));
    // Backwards, a frame a block apart: every block unpacks alone to the same sound.
    PackedRecording::Reader reader(*recording);
    for (std::int64_t at = recording->Frames() - 1; at >= 0; at -= PackedRecording::kBlockFrames - 1) {
        const std::int16_t* stereo = reader.At(at);
        FUZZ_CHECK(std::memcmp(stereo, &frames[2 * static_cast<std::size_t>(at)], 4) == 0);
    }
    // Whatever sound the bytes made, the packer keeps it without loss.
    PackedRecording again;
    again.Append(frames.data(), static_cast<int>(recording->Frames()));
    again.Finish();
    FUZZ_CHECK(again.Frames() == recording->Frames() && InOrder(again) == frames);
    return 0;
}
