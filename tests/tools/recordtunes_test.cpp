// SPDX-License-Identifier: MIT
// The web page's tunes as the recorder writes them: every tune the game opens, in the
// recordings' own file form, read back whole with the key that tunes.txt gives (and with no
// other tune's), the same bytes again from the recorder's cache, and a plain failure when the
// game's data is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/recording_cache.h"
#include "run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
const std::vector<std::string> kTunes{"Game", "GameOver", "Score", "Title"};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ProgramRun Record(const fs::path& data, const fs::path& out, const fs::path& cache, const TempFolder& scratch) {
    return RunProgram({RECORDER, "--data", data.string(), "--out", out.string(), "--cache", cache.string()}, scratch.Path(),
                      scratch.Path(), std::chrono::seconds(300));
}

struct Listed {
    std::string xfm, tune;
    long long frames = 0;
};

TEST(RecordTunes, WritesEveryTuneReadBackWithTheListedKeyOnly) {
    const TempFolder temp("record-tunes");
    const fs::path out = temp.Path() / "page", cache = temp.Path() / "cache";
    const ProgramRun run = Record(GAME_DATA_DIR, out, cache, temp);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::istringstream list(ReadAll(out / "Music" / "tunes.txt"));
    std::string word, soundfont;
    int rate = 0;
    ASSERT_TRUE(list >> word >> rate) << "no rate line";
    EXPECT_EQ(word, "rate");
    EXPECT_EQ(rate, MixedAudio::kSampleRate);
    list >> word;
    EXPECT_EQ(word, "soundfont");
    std::getline(list >> std::ws, soundfont);
    EXPECT_FALSE(soundfont.empty());
    EXPECT_EQ(soundfont.find('/'), std::string::npos) << "the key names no folder of this machine: " << soundfont;
    std::vector<Listed> tunes;
    for (Listed t; list >> t.xfm >> t.tune >> t.frames;) tunes.push_back(t);
    ASSERT_EQ(tunes.size(), kTunes.size());

    for (std::size_t i = 0; i < tunes.size(); ++i) {
        EXPECT_EQ(tunes[i].xfm, kTunes[i] + ".xfm");
        EXPECT_EQ(tunes[i].tune, kTunes[i] + ".tune");
        const std::string midi = ReadAll(fs::path(GAME_DATA_DIR) / "Music" / tunes[i].xfm);
        const std::string bytes = ReadAll(out / "Music" / tunes[i].tune);
        const auto recording = DecodeRecording(RecordingKey{soundfont, midi, rate}, bytes);
        ASSERT_NE(recording, nullptr) << tunes[i].tune << " does not read back with the listed key";
        EXPECT_EQ(recording->Frames(), tunes[i].frames) << tunes[i].tune;
        // At least a second of sound: a tune cut short would still read.
        EXPECT_GT(recording->Frames(), rate) << tunes[i].tune;
        // Another tune's key, or another soundfont's, reads nothing.
        const std::string other = ReadAll(fs::path(GAME_DATA_DIR) / "Music" / tunes[(i + 1) % tunes.size()].xfm);
        EXPECT_EQ(DecodeRecording(RecordingKey{soundfont, other, rate}, bytes), nullptr) << tunes[i].tune;
        EXPECT_EQ(DecodeRecording(RecordingKey{soundfont + "x", midi, rate}, bytes), nullptr) << tunes[i].tune;
    }

    // From the cache the second time: the same bytes.
    const fs::path again = temp.Path() / "again";
    const ProgramRun second = Record(GAME_DATA_DIR, again, cache, temp);
    ASSERT_TRUE(second.finished);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    for (const Listed& t : tunes)
        EXPECT_TRUE(ReadAll(again / "Music" / t.tune) == ReadAll(out / "Music" / t.tune)) << t.tune << " differs";
    EXPECT_EQ(ReadAll(again / "Music" / "tunes.txt"), ReadAll(out / "Music" / "tunes.txt"));
}

TEST(RecordTunes, FailsAndSaysWhyWithoutTheTunes) {
    const TempFolder temp("record-tunes-missing");
    fs::create_directories(temp.Path() / "data" / "Music");
    const ProgramRun run = Record(temp.Path() / "data", temp.Path() / "page", temp.Path() / "cache", temp);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot read"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(temp.Path() / "page" / "Music" / "tunes.txt"));
}
}  // namespace
