// SPDX-License-Identifier: MIT
// The length of a MIDI file from its own tempo map.
#include <gtest/gtest.h>

#include "audio/midi_file.h"
#include "midi_fixture.h"
#include "support/temp_folder.h"

using namespace fixture;

namespace {

struct LengthCase {
    const char* name;
    std::string bytes;
    double ms;
};

std::vector<LengthCase> LengthCases() {
    // At the default 500000 µs a quarter and 480 ticks a quarter, these 1440 ticks are three
    // quarters, 1500 ms; the other cases shift only the tempo or add to these ticks.
    const std::string notes = Note(0, 60, 960) + Note(0, 64, 480);  // 1440 ticks
    // Running status: a second note-on without its status byte.
    const std::string running = Vlq(0) + std::string("\x90\x3C\x64", 3) + Vlq(0) + std::string("\x40\x64", 2) +
                                Vlq(480) + std::string("\x3C\x00", 2) + Vlq(0) + std::string("\x40\x00", 2);
    // Worked numbers: the halfway change spends 480 ticks at 500 ms a quarter and 960 at 250, 500
    // ms each; the two-track case ends with its longer track, 384 ticks at 96 a quarter and 600
    // ms, 2400 ms; the time-code division's top byte, read as a signed byte, is −25 frames a
    // second, and its low byte is 40 ticks a frame, so 1000 ticks make a second.
    return {
        {"DefaultTempo", Smf(0, 480, {Track(notes)}), 1500.0},
        {"SlowerTempo", Smf(0, 480, {Track(Tempo(0, 1000000) + notes)}), 3000.0},
        {"TempoChangeHalfway", Smf(0, 480, {Track(Tempo(0, 500000) + Note(0, 60, 480) + Tempo(0, 250000) +
                                                  Note(0, 62, 960))}),
         1000.0},
        {"TempoTrackAndLongerNoteTrack",
         Smf(1, 96, {Track(Tempo(0, 600000), 96), Track(Note(0, 60, 384))}), 2400.0},
        {"SysexAndTrailingRest", Smf(0, 480, {Track(Vlq(0) + std::string("\xF0\x02\x7E\xF7", 4) + notes, 480)}),
         2000.0},
        {"RunningStatus", Smf(0, 480, {Track(running)}), 500.0},
        {"TimeCode25FramesOf40Ticks", Smf(0, static_cast<std::uint16_t>(0xE728), {Track(Note(0, 60, 2000))}),
         2000.0},
        {"OnlyEndOfTrack", Smf(0, 480, {Track("")}), 0.0},
    };
}

}  // namespace

TEST(MidiFile, LengthFollowsTheTempoMap) {
    for (const LengthCase& c : LengthCases()) {
        const auto ms = MidiDurationMsOfBytes(c.bytes);
        ASSERT_TRUE(ms.has_value()) << c.name;
        // The tolerance allows only rounding in the ms sum; a length off by one tick would fail.
        EXPECT_NEAR(*ms, c.ms, 1e-6) << c.name;
    }
}

TEST(MidiFile, RefusesWhatIsNotAMidiFile) {
    const std::string good = Smf(0, 480, {Track(Note(0, 60, 480))});
    // HeaderOnly keeps just the 14-byte MThd chunk. MissingDeclaredTrack rewrites the low byte of
    // the track count at offset 11 to declare two tracks where one follows. DataWithoutStatus
    // opens with a data byte while no running status exists yet.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"Empty", ""},
        {"WaveData", "RIFF\x24\x00\x00\x00WAVEfmt "},
        {"HeaderOnly", good.substr(0, 14)},
        {"TruncatedTrack", good.substr(0, good.size() - 3)},
        {"MissingDeclaredTrack", Smf(1, 480, {Track("")}).replace(11, 1, "\x02")},
        {"ZeroDivision", Smf(0, 0, {Track("")})},
        {"DataWithoutStatus", Smf(0, 480, {Track(Vlq(0) + std::string("\x3C\x64", 2))})},
    };
    for (const auto& [name, bytes] : bad) EXPECT_FALSE(MidiDurationMsOfBytes(bytes).has_value()) << name;
    // A file cut short anywhere is refused, never read past its end.
    const std::string twoTracks = Smf(1, 480, {Track(Tempo(0, 400000)), Track(Note(0, 60, 480) + Note(0, 62, 200))});
    // Every prefix shorter than the whole file is tried, from zero bytes up to one byte short.
    for (std::size_t size = 0; size < twoTracks.size(); ++size)
        EXPECT_FALSE(MidiDurationMsOfBytes(twoTracks.substr(0, size)).has_value()) << "cut at " << size;
    // The whole file reads, so each refusal above comes from the cut alone.
    EXPECT_TRUE(MidiDurationMsOfBytes(twoTracks).has_value());
}

TEST(MidiFile, ReadsAFileFromDiskAndFailsForAMissingOne) {
    TempFolder folder("midi-file");
    // The folder's name holds a space, and NotesFor(1000) gives 960 ticks at 500 ms a quarter:
    // exactly 1000 ms.
    const std::string path = folder.Write("Music Folder/Tune.xfm", NotesFor(1000));
    const auto ms = MidiDurationMs(path);
    ASSERT_TRUE(ms.has_value());
    EXPECT_NEAR(*ms, 1000.0, 1e-6);
    EXPECT_FALSE(MidiDurationMs(folder.Path() / "Nothing.xfm").has_value());
    EXPECT_FALSE(MidiDurationMs(folder.Path() / "Music Folder").has_value());  // a folder: no exception
    EXPECT_FALSE(MidiDurationMs("/dev/zero").has_value());                       // endless: not read at all
}

// The programs a file names, on every channel and through running status: what the
// recorder's cut soundfont must hold for the file to sound as on the whole one.
TEST(MidiFile, NamesEveryProgramItsProgramChangesSelect) {
    // Program 5 on channel 0, 25 on channel 9, 48 by running status on channel 9, a bank select
    // (controller 0) on channel 3 that must add no program, then 127 on channel 3.
    const std::string changes = Vlq(0) + std::string("\xC0\x05", 2) + Vlq(0) + std::string("\xC9\x19", 2) +
                                Vlq(10) + std::string("\x30", 1) +  // running status: program 48 on channel 10
                                Vlq(0) + std::string("\xB3\x00\x08", 3) + Vlq(0) + std::string("\xC3\x7F", 2);
    // The program changes sit in the second track, so every track is read, not only the first.
    const auto programs = MidiProgramsOfBytes(Smf(1, 480, {Track(Tempo(0, 500000)), Track(changes + Note(0, 60, 96))}));
    ASSERT_TRUE(programs.has_value());
    MidiPrograms expected;
    for (const int p : {5, 25, 48, 127}) expected.set(static_cast<std::size_t>(p));
    EXPECT_EQ(*programs, expected);
    EXPECT_TRUE(MidiProgramsOfBytes(Smf(0, 480, {Track(Note(0, 60, 96))}))->none());
    EXPECT_FALSE(MidiProgramsOfBytes("MThd not a tune").has_value());
}
