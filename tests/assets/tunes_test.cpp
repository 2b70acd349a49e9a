// SPDX-License-Identifier: MIT
// The four tunes: well-formed standard MIDI files with melody, bass and drums on channel
// 10, a program for every melodic channel, and a playing time in the range each mode needs.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "audio/midi_file.h"
#include "smf_reader.h"

namespace {
struct TuneCase {
    const char* file;
    double minSeconds, maxSeconds;
};

// Failures name the file rather than dump the bytes of the case.
void PrintTo(const TuneCase& c, std::ostream* os) { *os << c.file; }

class TuneTest : public testing::TestWithParam<TuneCase> {};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
}  // namespace

TEST_P(TuneTest, ParsesWithDrumsBassAndMelodyAndHasItsLength) {
    const TuneCase& c = GetParam();
    const std::string bytes = ReadAll(std::string(EMBERQUIVER_SOURCE_DIR "/game/data/Music/") + c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const std::optional<SmfSummary> smf = ReadSmf(bytes);
    ASSERT_TRUE(smf.has_value()) << c.file << " is not a well-formed MIDI file";
    EXPECT_EQ(smf->format, 1);
    EXPECT_GT(smf->noteOns[9], 0) << "no drums on channel 10";
    int melodic = 0;
    for (int ch = 0; ch < 16; ++ch) {
        if (ch == 9 || smf->noteOns[ch] == 0) continue;
        ++melodic;
        EXPECT_EQ(smf->programs[ch], 1) << "channel " << ch + 1 << " plays without exactly one program";
    }
    EXPECT_GE(melodic, 2) << "melody and bass need two melodic channels at least";
    for (int ch = 0; ch < 16; ++ch) EXPECT_EQ(smf->openNotes[ch], 0) << "notes left sounding on channel " << ch + 1;
    EXPECT_LE(smf->maxVelocity, 110);  // moderate velocities leave the mix headroom
    // The length as the game measures it, which is also where the game tune restarts.
    const std::optional<double> ms = MidiDurationMsOfBytes(bytes);
    ASSERT_TRUE(ms.has_value());
    EXPECT_GE(*ms / 1000.0, c.minSeconds);
    EXPECT_LE(*ms / 1000.0, c.maxSeconds);
}

INSTANTIATE_TEST_SUITE_P(Tunes, TuneTest,
                         testing::Values(TuneCase{"Title.xfm", 30, 60}, TuneCase{"Game.xfm", 45, 90},
                                         TuneCase{"Score.xfm", 20, 40}, TuneCase{"GameOver.xfm", 8, 15}),
                         [](const auto& info) {
                             const std::string f = info.param.file;
                             return f.substr(0, f.find('.'));
                         });

TEST(SmfReader, RejectsBrokenFiles) {
    const std::string header("MThd\0\0\0\6\0\1\0\1\1\xE0", 14);
    const std::string track("MTrk\0\0\0\4\0\xFF\x2F\0", 12);
    ASSERT_TRUE(ReadSmf(header + track).has_value());
    EXPECT_FALSE(ReadSmf("RIFF").has_value());
    EXPECT_FALSE(ReadSmf(header + track.substr(0, 10)).has_value());               // cut short
    EXPECT_FALSE(ReadSmf(header + std::string("MTrk\0\0\0\1\0", 9)).has_value());  // no end mark
    EXPECT_FALSE(ReadSmf(header + track + track).has_value());                     // more tracks than declared
}
