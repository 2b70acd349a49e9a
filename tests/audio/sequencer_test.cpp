// SPDX-License-Identifier: MIT
// Tunes rendered offline through the whole mix: sound after a play, silence after a stop,
// the position held at the length after the end, and commands that must fail quietly.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "audio/mixed_audio.h"
#include "audio/soundfont.h"
#include "ports/regular_file.h"
#include "midi_fixture.h"
#include "support/temp_folder.h"

using namespace fixture;

namespace {

constexpr int kRate = MixedAudio::kSampleRate;

// Chooses from the default candidates with no setting; an empty result makes the tests that need a
// soundfont skip.
std::optional<std::string> TestSoundfont() { return ChooseSoundfont(SoundfontCandidates(nullptr)); }

// Renders `ms` of the mix and returns its peak level.
float RenderPeak(MixedAudio& audio, int ms) {
    // Renders in chunks of at most 1024 frames. The last chunk takes whatever is left of kRate *
    // ms / 1000, and the peak is taken over both channels.
    std::vector<float> buffer(2 * 1024);
    float peak = 0;
    for (int left = kRate * ms / 1000; left > 0; left -= 1024) {
        const int frames = std::min(left, 1024);
        audio.Render(buffer.data(), frames);
        for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::fabs(buffer[static_cast<std::size_t>(i)]));
    }
    return peak;
}

std::string Ask(MediaControl& media, const std::string& command) {
    // The reply is seeded, so a Send that never writes it shows up as "untouched".
    std::string reply = "untouched";
    EXPECT_TRUE(media.Send(command, reply)) << command;
    return reply;
}

class SequencerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves tunePath empty and nothing opened.
        if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
        // The folder name holds a space, so the open command must accept a path with a space in
        // it.
        tunePath = folder.Write("Music Folder/Game.xfm", NotesFor(1000));
        ASSERT_TRUE(Send("open " + tunePath + " type sequencer alias mid4"));
    }
    bool Send(const std::string& command) {
        std::string reply;
        return audio.Media().Send(command, reply);
    }
    // Members initialise in declaration order: `soundfont` must come before `audio`, which is
    // built from it.
    std::optional<std::string> soundfont = TestSoundfont();
    MixedAudio audio{soundfont};
    TempFolder folder{"sequencer"};
    std::string tunePath;
};

}  // namespace

TEST_F(SequencerTest, PlaysStopsAndHoldsItsEnd) {
    // Both length and position are reported in milliseconds: NotesFor(1000) lasts 1000 ms.
    EXPECT_EQ(Ask(audio.Media(), "status mid4 length"), "1000");
    EXPECT_EQ(RenderPeak(audio, 200), 0.0f) << "an opened tune is silent until played";
    ASSERT_TRUE(Send("play mid4 from 0"));
    EXPECT_GT(RenderPeak(audio, 300), 0.01f);
    ASSERT_TRUE(Send("stop mid4"));
    const std::string held = Ask(audio.Media(), "status mid4 position");
    // After 300 ms of rendering, the position should be near 300, within 25 ms.
    EXPECT_NEAR(std::stoi(held), 300, 25);
    RenderPeak(audio, 400);  // the released notes fade out
    EXPECT_EQ(RenderPeak(audio, 300), 0.0f) << "a stopped tune is silent";
    EXPECT_EQ(Ask(audio.Media(), "status mid4 position"), held) << "a stopped tune holds its position";

    ASSERT_TRUE(Send("play mid4 from 0"));
    EXPECT_EQ(Ask(audio.Media(), "status mid4 position"), "0");
    EXPECT_GT(RenderPeak(audio, 100), 0.01f) << "the first note sounds again after a restart";
    // With 100 ms already played, 1500 ms more passes the 1000 ms end, so the position must stop
    // at the length.
    RenderPeak(audio, 1500);
    EXPECT_EQ(Ask(audio.Media(), "status mid4 position"), "1000") << "past its end a tune stays at its length";
    RenderPeak(audio, 2000);
    EXPECT_EQ(RenderPeak(audio, 200), 0.0f) << "a tune at its end is silent";
    EXPECT_EQ(Ask(audio.Media(), "status mid4 position"), "1000");
    // Play from 0 restarts a tune that ran to its end.
    ASSERT_TRUE(Send("play mid4 from 0"));
    EXPECT_EQ(Ask(audio.Media(), "status mid4 position"), "0");
    EXPECT_GT(RenderPeak(audio, 100), 0.01f);
}

TEST_F(SequencerTest, FailedCommandsChangeNothingAndReplyNothing) {
    const std::string missing = (folder.Path() / "Music Folder" / "Missing.xfm").string();
    const std::string notMidi = folder.Write("Music Folder/Noise.xfm", "RIFF not a tune at all");
    // A folder or a pipe under a tune's name: refused at once, never thrown on or waited for.
    const std::string aFolder = (folder.Path() / "Music Folder" / "Folder.xfm").string();
    std::filesystem::create_directory(aFolder);
    const std::string aPipe = (folder.Path() / "Music Folder" / "Pipe.xfm").string();
    ASSERT_EQ(mkfifo(aPipe.c_str(), 0644), 0);
    // mid1, mid2 and mid3 are never opened because their opens fail, so the later commands on them
    // must fail too. The second open of tunePath fails only because mid4 is already open.
    const std::vector<std::string> failing = {
        "open " + missing + " type sequencer alias mid1",
        "open " + aFolder + " type sequencer alias mid1",
        "open " + aPipe + " type sequencer alias mid3",
        "open " + notMidi + " type sequencer alias mid2",
        "open " + tunePath + " type sequencer alias mid4",  // the alias is taken
        "open  type sequencer alias mid3",
        "play mid1 from 0",
        "status mid2 length",
        "status mid3 position",
        "stop mid1",
        "close mid2",
        "fly mid4 to the moon",
    };
    for (const std::string& command : failing) {
        std::string reply = "stale";
        // Each failure must also clear the reply from "stale" to empty.
        EXPECT_FALSE(audio.Media().Send(command, reply)) << command;
        EXPECT_EQ(reply, "") << command;
    }
    // No command above started anything: the mix is silent and mid4 is still at 0.
    EXPECT_EQ(RenderPeak(audio, 200), 0.0f);
    EXPECT_EQ(Ask(audio.Media(), "status mid4 position"), "0");
}

TEST_F(SequencerTest, ClosedAliasIsGoneAndCanBeOpenedAgain) {
    ASSERT_TRUE(Send("play mid4 from 0"));
    RenderPeak(audio, 100);
    ASSERT_TRUE(Send("close mid4"));
    // After close, the alias answers nothing, and it can be reused by the open below.
    EXPECT_FALSE(Send("status mid4 length"));
    EXPECT_EQ(RenderPeak(audio, 100), 0.0f) << "a closed tune stops at once";
    ASSERT_TRUE(Send("open " + tunePath + " type sequencer alias mid4"));
    EXPECT_EQ(Ask(audio.Media(), "status mid4 length"), "1000");
}

TEST(Sequencer, WithoutASoundfontEveryOpenFails) {
    TempFolder folder("no-soundfont");
    // Without a soundfont, opens fail, so the play of the never-opened mid4 fails as well.
    MixedAudio audio(std::nullopt);
    std::string reply;
    const std::string path = folder.Write("Game.xfm", NotesFor(500));
    EXPECT_FALSE(audio.Media().Send("open " + path + " type sequencer alias mid4", reply));
    EXPECT_FALSE(audio.Media().Send("play mid4 from 0", reply));
}

TEST(Soundfont, TheSettingComesFirstAndMissingFilesAreSkipped) {
    const std::optional<std::string> system = TestSoundfont();
    if (!system) GTEST_SKIP() << "no General MIDI soundfont installed";
    TempFolder folder("soundfont");
    const std::string mine = (folder.Path() / "Mine.sf2").string();
    std::filesystem::copy_file(*system, mine);
    const std::string missing = (folder.Path() / "Gone.sf2").string();
    // The given setting is the first candidate; a null setting and an empty one give the same
    // list.
    EXPECT_EQ(SoundfontCandidates(mine.c_str()).front(), mine);
    EXPECT_EQ(SoundfontCandidates(nullptr), SoundfontCandidates(""));
    // A missing file is passed over for the next candidate; with no other candidate, none is
    // chosen.
    EXPECT_EQ(ChooseSoundfont({missing, mine}), mine);
    EXPECT_EQ(ChooseSoundfont({missing}), std::nullopt);
}

TEST(Soundfont, TheCommandLineComesBeforeTheSetting) {
    const std::vector<std::string> both = SoundfontCandidates("/a.sf2", "/b.sf2");
    // Both given paths lead, in command-line then setting order, and two more candidates follow
    // them. An empty string counts as not given.
    ASSERT_EQ(both.size(), 4u);
    EXPECT_EQ(both[0], "/a.sf2");
    EXPECT_EQ(both[1], "/b.sf2");
    EXPECT_EQ(GivenSoundfonts("/a.sf2", "/b.sf2"), 2u);
    EXPECT_EQ(SoundfontCandidates(nullptr, "/b.sf2").front(), "/b.sf2");
    EXPECT_EQ(GivenSoundfonts("", "/b.sf2"), 1u);
    EXPECT_EQ(SoundfontCandidates("", nullptr), SoundfontCandidates(nullptr));
    EXPECT_EQ(GivenSoundfonts(nullptr, ""), 0u);
}

// Each soundfont the player named that cannot serve is named once, with why; the search
// goes on to the next, and the distribution's own fonts are passed over in silence.
TEST(Soundfont, AGivenSoundfontThatCannotServeIsNamedAndTheNextIsTried) {
    // The check decides per path: only /ok.sf2 serves, /bogus.sf2 fails to load, and every other
    // path is missing.
    const SoundfontCheck check = [](const std::string& path) -> std::optional<std::string> {
        if (path == "/ok.sf2") return std::nullopt;
        return path == "/bogus.sf2" ? "not a soundfont the synthesiser can load" : "not found";
    };
    struct Case {
        std::vector<std::string> candidates;
        // The number of leading candidates that were given by the player. Only these are named
        // when they fail; the rest fail in silence, as the last case shows with no lines and
        // nothing chosen.
        std::size_t given;
        std::optional<std::string> chosen;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {{"/ok.sf2", "/sys.sf2"}, 1, "/ok.sf2", {}},
        {{"/bogus.sf2", "/ok.sf2"}, 1, "/ok.sf2",
         {"soundfont /bogus.sf2: not a soundfont the synthesiser can load; trying the next one"}},
        {{"/gone.sf2", "/bogus.sf2", "/ok.sf2"}, 2, "/ok.sf2",
         {"soundfont /gone.sf2: not found; trying the next one",
          "soundfont /bogus.sf2: not a soundfont the synthesiser can load; trying the next one"}},
        {{"/sys1.sf2", "/sys2.sf2"}, 0, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        const auto chosen =
            ChooseSoundfont(c.candidates, c.given, [&lines](const std::string& line) { lines.push_back(line); }, check);
        EXPECT_EQ(chosen, c.chosen) << c.candidates.front();
        EXPECT_EQ(lines, c.lines) << c.candidates.front();
    }
}

TEST(Soundfont, OnlyAFileTheSynthesiserLoadsCanServe) {
    QuietSynthesiserLog(false);
    TempFolder folder("soundfont-problems");
    const std::string bogus = folder.Write("Bogus.sf2", "RIFF and nothing a synthesiser could play");
    EXPECT_EQ(SoundfontProblem(folder.File("Gone.sf2").string()), "not found");
    // A folder is refused as "not a file" before any attempt to load it.
    EXPECT_EQ(SoundfontProblem(folder.Folder()), "not a file");
    EXPECT_EQ(SoundfontProblem(bogus), "not a soundfont the synthesiser can load");
    // The good-font check runs only where a system soundfont is found.
    if (const std::optional<std::string> system = TestSoundfont()) {
        EXPECT_EQ(SoundfontProblem(*system), std::nullopt);
    }
}

// The check loads the soundfont a part at a time, each part with every instrument: a broken
// instrument still fails it, as it fails the whole file's load.
TEST(Soundfont, AFaultInAnyInstrumentFailsTheCheck) {
    const std::optional<std::string> system = TestSoundfont();
    if (!system) GTEST_SKIP() << "no General MIDI soundfont installed";
    // The system font is read whole, up to 64 MiB, to be altered in memory.
    std::string bytes = *ReadRegularFile(*system, std::uintmax_t{64} << 20);
    // rfind takes the last occurrence of the tag; its 4-byte little-endian size sits right after
    // it, and its records start 8 bytes in.
    const std::size_t table = bytes.rfind("igen");
    ASSERT_NE(table, std::string::npos);
    // Builds a little-endian 32-bit value from four bytes, most significant byte first.
    const auto le32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    // The last instrument's sample: a reference past the samples makes the font unloadable.
    std::size_t sample = 0;
    // Walks the chunk in 4-byte records without reading past its stated size, keeping the offset
    // of the last record whose first two bytes are 53 and 0. Offset 0 can never match, so it marks
    // "none found".
    for (std::size_t at = table + 8; at + 4 <= table + 8 + le32(table + 4); at += 4)
        if (bytes[at] == 53 && bytes[at + 1] == 0) sample = at;
    ASSERT_NE(sample, 0u);
    // Sets that record's 16-bit amount to 0xFFFF.
    bytes[sample + 2] = bytes[sample + 3] = '\xFF';
    TempFolder folder("broken-instrument");
    const std::string broken = folder.Write("Broken.sf2", bytes);
    EXPECT_EQ(SoundfontProblem(broken), "not a soundfont the synthesiser can load");
}

namespace {
// The level of `ms` of the mix, in decibels of full scale.
double RenderLevel(MixedAudio& audio, int ms) {
    // Mean square over every sample of both channels, in decibels: a steady 0.1 gives 0.01, or -20
    // dB. The 1e-20 keeps silence at a finite -200 dB instead of minus infinity.
    std::vector<float> buffer(2 * 1024);
    double sum = 0;
    long count = 0;
    for (int left = kRate * ms / 1000; left > 0; left -= 1024) {
        const int frames = std::min(left, 1024);
        audio.Render(buffer.data(), frames);
        for (int i = 0; i < 2 * frames; ++i, ++count) sum += buffer[static_cast<std::size_t>(i)] * buffer[static_cast<std::size_t>(i)];
    }
    return 10 * std::log10(sum / static_cast<double>(count) + 1e-20);
}
}  // namespace

// All tunes share one synthesiser: a tune started while another rings out plays on the
// other half of its channels, drums included, and sounds as it does alone.
TEST(Sequencer, ATuneStartedUnderAnothersReleaseSoundsAsItDoesAlone) {
    const std::optional<std::string> soundfont = TestSoundfont();
    if (!soundfont) GTEST_SKIP() << "no General MIDI soundfont installed";
    const std::string game = std::string(EMBERQUIVER_DATA_DIR) + "/Music/Game.xfm";  // drums on channel 10
    TempFolder folder("banks");
    const std::string first = folder.Write("First.xfm", NotesFor(5000));
    // Two separate mixes open the same game tune. Only `after` plays another tune first and stops
    // it just before the game tune starts.
    MixedAudio alone{soundfont}, after{soundfont};
    std::string reply;
    ASSERT_TRUE(alone.Media().Send("open " + game + " type sequencer alias mid4", reply));
    ASSERT_TRUE(after.Media().Send("open " + game + " type sequencer alias mid4", reply));
    ASSERT_TRUE(after.Media().Send("open " + first + " type sequencer alias mid1", reply));
    ASSERT_TRUE(after.Media().Send("play mid1 from 0", reply));
    EXPECT_GT(RenderPeak(after, 500), 0.01f);
    ASSERT_TRUE(after.Media().Send("stop mid1", reply));
    ASSERT_TRUE(alone.Media().Send("play mid4 from 0", reply));
    ASSERT_TRUE(after.Media().Send("play mid4 from 0", reply));
    // Both mixes discard the same 500 ms, so they stay in step and their positions can be compared
    // at the end.
    RenderLevel(alone, 500);  // the stopped tune's release has run out after this
    RenderLevel(after, 500);
    const double level = RenderLevel(alone, 3000);
    // A level above -40 dB keeps the comparison from passing on two silences.
    EXPECT_GT(level, -40.0);
    // The level under the other tune's release must match playing alone to within 0.5 dB.
    EXPECT_NEAR(RenderLevel(after, 3000), level, 0.5);
    EXPECT_EQ(Ask(after.Media(), "status mid4 position"), Ask(alone.Media(), "status mid4 position"));
}
