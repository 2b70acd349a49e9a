// SPDX-License-Identifier: MIT
// The tunes' recordings kept in the cache folder: read back exactly, never trusted when
// anything about the file is off, and read by a later run instead of recorded.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/recording_cache.h"
#include "audio/soundfont.h"
#include "midi_fixture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Every recording, file and render in this file runs at the mix's own sample rate, so the rate
// stored in a key matches what the audio produces.
constexpr int kRate = MixedAudio::kSampleRate;
// One mebibyte (1 << 20 bytes) is the budget handed to each RecordingCache built here.
constexpr std::size_t kBudget = 1 << 20;

// Builds a finished recording of `frames` stereo frames from two sines, with the channels offset
// in phase so left and right differ; Finish is called before it is returned.
PackedRecording Chord(int frames) {
    PackedRecording recording;
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < 2; ++c)
            samples.push_back(static_cast<std::int16_t>(std::lround(9000 * std::sin(0.06 * i + c) + 3000 * std::sin(0.011 * i))));
    recording.Append(samples.data(), frames);
    recording.Finish();
    return recording;
}

// Compares two recordings frame by frame through their readers, two 16-bit samples (four bytes) at
// a time; a different frame count fails at once, before any reading.
bool SameSound(const PackedRecording& a, const PackedRecording& b) {
    if (a.Frames() != b.Frames()) return false;
    PackedRecording::Reader ra(a), rb(b);
    for (std::int64_t f = 0; f < a.Frames(); ++f)
        if (std::memcmp(ra.At(f), rb.At(f), 2 * sizeof(std::int16_t)) != 0) return false;
    return true;
}

// Writes the low `size` bytes of `value` at `at`, least significant first; the string must already
// reach at + size.
void PutLe(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The checksum as the file has it, so that a case can show a fault the checksum alone would not.
void Reseal(std::string& bytes) {
    // Hashes every byte except the last eight, xor then multiply for each byte, and writes the
    // result little-endian over those last eight; callers only reseal strings of at least eight
    // bytes.
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 1099511628211ull;
    }
    PutLe(bytes, bytes.size() - 8, hash, 8);
}

}  // namespace

TEST(RecordingCache, ReadsBackEveryFrameOfItsOwnTune) {
    const std::string midi = fixture::NotesFor(500);
    const RecordingKey key{"/fonts/a.sf2\n100\n7", midi, kRate};
    // The lengths cover one frame, exactly one block, and three whole blocks plus a partial fourth
    // of 17 frames.
    for (const int frames : {1, PackedRecording::kBlockFrames, 3 * PackedRecording::kBlockFrames + 17}) {
        const PackedRecording recording = Chord(frames);
        const auto back = DecodeRecording(key, EncodeRecording(key, recording));
        ASSERT_NE(back, nullptr) << frames;
        EXPECT_TRUE(SameSound(recording, *back)) << frames;
    }
}

// Every way a file can be off is refused, the checksum aside: each case but the first
// carries a valid checksum, so that the check named is the one that catches it.
TEST(RecordingCache, RefusesAnyFileThatIsNotExactlyTheTunesRecording) {
    const std::string midi = fixture::NotesFor(500);
    const RecordingKey key{"/fonts/a.sf2\n100\n7", midi, kRate};
    // Three blocks plus 17 frames gives four blocks, which the frame-count cases below rely on.
    const std::string good = EncodeRecording(key, Chord(3 * PackedRecording::kBlockFrames + 17));
    // Offsets into the encoded file that the cases write to: the soundfont identity starts after a
    // fixed header, the 8-byte frame count follows the identity, then a 4-byte block count, and
    // then the 4-byte block ends.
    const std::size_t identityAt = 8 + 4 + 8 + 8 + 4;
    const std::size_t framesAt = identityAt + key.soundfont.size();
    const std::size_t endsAt = framesAt + 8 + 4;
    const std::string otherMidi = fixture::NotesFor(600);
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
        RecordingKey key;
        // False only where the damage must reach the decoder with its checksum unchanged, or where
        // there is nothing left to reseal.
        bool reseal = true;
    };
    // With four blocks, 4 * kBlockFrames + 1 frames would need a fifth block and 2 * kBlockFrames
    // would need only two, so both counts disagree with the block table. A second block end of 1
    // falls below the first.
    const std::vector<Case> cases = {
        {"a flipped byte of sound", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, key, false},
        {"cut short", [](std::string& b) { b.resize(b.size() - 100); }, key},
        {"a byte more", [](std::string& b) { b.insert(b.size() - 8, 1, '\0'); }, key},
        {"empty", [](std::string& b) { b.clear(); }, key, false},
        {"another format", [](std::string& b) { b[6] = 2; }, key},
        {"another soundfont", [](std::string&) {}, RecordingKey{"/fonts/a.sf2\n100\n8", midi, kRate}},
        {"another tune", [](std::string&) {}, RecordingKey{key.soundfont, otherMidi, kRate}},
        {"another rate", [](std::string&) {}, RecordingKey{key.soundfont, midi, 44100}},
        {"more frames than blocks", [&](std::string& b) { PutLe(b, framesAt, 4 * PackedRecording::kBlockFrames + 1, 8); }, key},
        {"fewer frames than blocks", [&](std::string& b) { PutLe(b, framesAt, 2 * PackedRecording::kBlockFrames, 8); }, key},
        {"no frames", [&](std::string& b) { PutLe(b, framesAt, 0, 8); }, key},
        {"a billion blocks", [&](std::string& b) { PutLe(b, framesAt + 8, 1'000'000'000, 4); }, key},
        {"block ends that fall", [&](std::string& b) { PutLe(b, endsAt + 4, 1, 4); }, key},
        {"a block too long", [&](std::string& b) { PutLe(b, endsAt, PackedRecording::kMostBlockBytes + 1, 4); }, key},
        {"a soundfont name longer than any", [&](std::string& b) { PutLe(b, identityAt - 4, 1u << 30, 4); }, key},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.spoil(bytes);
        // The size check keeps Reseal off strings too short to hold a checksum.
        if (c.reseal && bytes.size() >= 8) Reseal(bytes);
        EXPECT_EQ(DecodeRecording(c.key, bytes), nullptr) << c.name;
    }
    // The untouched bytes still decode, so each refusal above comes from its own spoiling.
    EXPECT_NE(DecodeRecording(key, good), nullptr);
}

TEST(RecordingCache, FolderFollowsTheBaseDirectoryRules) {
    // An absolute first value is taken as the base; a relative or null one falls back to .cache
    // under the second value, and with neither value there is no folder at all.
    EXPECT_EQ(RecordingCacheFolder("/c", "/home/p"), fs::path("/c/emberquiver/tunes"));
    EXPECT_EQ(RecordingCacheFolder("relative", "/home/p"), fs::path("/home/p/.cache/emberquiver/tunes"));
    EXPECT_EQ(RecordingCacheFolder(nullptr, "/home/p"), fs::path("/home/p/.cache/emberquiver/tunes"));
    EXPECT_EQ(RecordingCacheFolder(nullptr, nullptr), fs::path());
}

// What is not a plain file under the name is not read (a FIFO would hang the reader) nor
// written into, as the file layer has it for every file; a link is replaced, not followed.
TEST(RecordingCache, IgnoresWhatIsNotAPlainFileAndReplacesIt) {
    TempFolder folder("cache");
    const std::string midi = fixture::NotesFor(500);
    const RecordingKey key{"/fonts/a.sf2\n100\n7", midi, kRate};
    const RecordingCache cache(folder.Path(), kBudget);
    const fs::path file = cache.FileFor(key);
    // A FIFO is created at exactly the path the cache would use for this key.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(cache.Load(key), nullptr);
    const PackedRecording recording = Chord(5000);
    // Saving over the FIFO fails and leaves it there, as the next line checks.
    EXPECT_FALSE(cache.Save(key, recording));
    EXPECT_TRUE(fs::is_fifo(file));
    const fs::path target = folder.Path() / "elsewhere";
    std::ofstream(target) << "kept";
    fs::remove(file);
    fs::create_symlink(target, file);
    // Over a symlink the save succeeds. The link is replaced by a plain file, and the file it
    // pointed to still reads "kept".
    ASSERT_TRUE(cache.Save(key, recording));
    EXPECT_FALSE(fs::is_symlink(file));
    std::ifstream kept(target);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");
    const auto back = cache.Load(key);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SameSound(recording, *back));
}

TEST(RecordingCache, KeepsOnlyTheNewestFiles) {
    TempFolder folder("cache");
    const RecordingCache cache(folder.Path(), kBudget);
    const PackedRecording recording = Chord(100);
    // NotesFor(100 + i) gives each save a tune of a different length, so every key is distinct and
    // each save makes its own file. After kMostFiles + 5 saves, exactly kMostFiles remain.
    for (int i = 0; i < static_cast<int>(RecordingCache::kMostFiles) + 5; ++i) {
        const std::string midi = fixture::NotesFor(100 + i);
        ASSERT_TRUE(cache.Save(RecordingKey{"sf", midi, kRate}, recording));
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++files;
    EXPECT_EQ(files, RecordingCache::kMostFiles);
}

// A second run finds the tune in the cache: no synthesiser is loaded, and the tune sounds as
// the first run recorded it.
TEST(RecordingCache, ALaterRunReadsTheTuneInsteadOfRecordingIt) {
    const auto soundfont = ChooseSoundfont(SoundfontCandidates(nullptr));
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempFolder folder("cached-run");
    const std::string tune = folder.Write("Game.xfm", fixture::NotesFor(700));
    const fs::path cacheFolder = folder.Path() / "cache";
    std::vector<std::vector<float>> heard;
    std::vector<int> loads;
    // Each run builds a fresh MixedAudio on the same cache folder. WaitForRecordings lets the
    // first run's recording finish before playing, so the second run can find it.
    for (int run = 0; run < 2; ++run) {
        MixedAudio audio(soundfont, kRate, Sequencer::kRecordingBudgetBytes, cacheFolder);
        std::string reply;
        ASSERT_TRUE(audio.Media().Send("open " + tune + " type sequencer alias mid4", reply));
        audio.Tunes().WaitForRecordings();
        ASSERT_TRUE(audio.Media().Send("play mid4 from 0", reply));
        // Two floats per frame: kRate frames is one second of stereo.
        std::vector<float> out(2 * kRate);
        audio.Render(out.data(), kRate);
        heard.push_back(out);
        loads.push_back(audio.Tunes().RecorderLoads());
    }
    EXPECT_EQ(loads[0], 1);
    EXPECT_EQ(loads[1], 0);
    EXPECT_EQ(heard[0], heard[1]);
    float peak = 0;
    for (const float s : heard[1]) peak = std::max(peak, std::fabs(s));
    // A peak above silence keeps the equality above from passing on two silent renders.
    EXPECT_GT(peak, 0.01f);
}

// A recording spilled block by block as it is made is saved to the very file a recording
// held whole is; bytes that cannot be read back leave no file, and a sink that fails is
// known to have failed.
TEST(RecordingCache, ASpilledRecordingIsSavedAsOneHeldWhole) {
    TempFolder folder("spilled");
    const std::string midi = fixture::NotesFor(500);
    const RecordingKey key{"/fonts/a.sf2\n100\n7", midi, kRate};
    const int frames = 3 * PackedRecording::kBlockFrames + 17;
    const PackedRecording held = Chord(frames);
    // The held recording's frames, copied out four bytes per frame, are fed to the spilled one so
    // both pack the same samples.
    const std::vector<std::int16_t> samples = [&] {
        std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
        PackedRecording::Reader reader(held);
        for (int f = 0; f < frames; ++f) std::memcpy(&out[2 * static_cast<std::size_t>(f)], reader.At(f), 4);
        return out;
    }();
    for (const bool sinkFails : {false, true}) {
        for (const bool readFails : {false, true}) {
            std::string spilledBytes;
            int blocks = 0;
            PackedRecording spilled;
            spilled.SpillTo([&](std::string_view block) {
                spilledBytes += block;
                // When the sink is set to fail, it refuses the second block; any later call would
                // push `blocks` past 2.
                return !(sinkFails && ++blocks == 2);
            });
            spilled.Append(samples.data(), frames);
            spilled.Finish();
            EXPECT_EQ(spilled.Spilled(), !sinkFails);
            // A spilled recording keeps no packed bytes in memory, whether its sink succeeded or
            // not, but it still keeps its block ends.
            EXPECT_TRUE(spilled.Data().empty());
            EXPECT_EQ(spilled.BlockEnds(), held.BlockEnds());
            if (sinkFails) {
                EXPECT_EQ(blocks, 2);  // nothing more is handed to a sink that failed
                continue;
            }
            // EXPECT_TRUE reports a mismatch without printing both byte strings.
            EXPECT_TRUE(spilledBytes == held.Data());
            // The folder name encodes both flags, so the failed-read case looks in a folder the
            // successful save never wrote to.
            const RecordingCache cache(folder.Path() / (std::to_string(sinkFails) + std::to_string(readFails)), kBudget);
            // The read callback copies `size` bytes from offset `at` of what was spilled;
            // returning false makes the whole save fail.
            const bool saved = cache.SaveSpilled(key, spilled, [&](std::uint64_t at, char* into, std::size_t size) {
                if (readFails) return false;
                std::memcpy(into, spilledBytes.data() + at, size);
                return true;
            });
            EXPECT_EQ(saved, !readFails);
            if (!saved) {
                EXPECT_FALSE(cache.Has(key));
                continue;
            }
            std::ifstream in(cache.FileFor(key), std::ios::binary);
            const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The file written from spilled blocks must equal, byte for byte, the encoding of the
            // recording held whole.
            EXPECT_TRUE(file == EncodeRecording(key, held));
        }
    }
}
