// SPDX-License-Identifier: MIT
// Golden replays: every scripted game in this folder runs through the simulator program, and
// its whole output, the pictures it writes and the score table it leaves are compared with the
// files kept beside its script.
//
// Files of one replay NAME:
//   NAME.txt           the script; its first line is a comment on what the replay covers, and a
//                      line "# options: --seed 7" (any simulator options but --folder) sets the run
//   NAME.hsc           optional: the score table the run starts from (else the delivered one)
//   NAME.expected      the simulator's whole standard output
//   NAME.expected.hsc  the score table after the run; kept only when the run changes the table,
//                      otherwise the table must come out untouched
//   NAME.PIC.png       what the script's "picture PIC.png" wrote, compared pixel by pixel
//
// Each run gets a fresh copy of game/data (tunes, effects, Score.hsc) in a temporary folder,
// given to the simulator as an absolute --folder and as its working directory, so that
// "picture PIC.png" lands there and a name entry writes the copy's table. The dump shows that
// folder inside the tune paths (MusicPath and the "open" commands), and the folder differs from
// run to run and machine to machine: every occurrence of its path in the output is replaced by
// <FOLDER> before comparing, and the kept files hold <FOLDER>. The path is first checked to be
// plain printable text that the dump writes as it is, and short enough for the game's
// 255-character path buffer, so that where the folder lies cannot change what the game does.
// On Windows the game writes that folder the system's way (its short form, a drive letter and
// backslashes, escaped in the dump): that form of the folder and the backslashes of the path
// after it are what is replaced there, so that both systems compare with the same kept files.
//
// EMBERQUIVER_UPDATE_REPLAYS=1 rewrites the kept files from the current simulator instead of
// comparing them (the update-replays build target runs that).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_loader.h"
#include "replay_list.h"
#include "run_program.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {
const std::string kFolderToken = "<FOLDER>";
constexpr std::size_t kLongestFolder = 200;  // leaves room for "/Music/GameOver.xfm" in 255

bool Updating() {
    const char* update = std::getenv("EMBERQUIVER_UPDATE_REPLAYS");
    return update != nullptr && std::string(update) == "1";
}

fs::path Kept(const std::string& name, const std::string& suffix) { return fs::path(REPLAY_DIR) / (name + suffix); }

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The run's options from the script's "# options:" line; a problem with the script's head, if any.
struct ScriptHead {
    std::vector<std::string> options;
    std::string problem;
};

ScriptHead ReadHead(const std::string& script) {
    ScriptHead head;
    const auto lines = Lines(script);
    if (lines.empty() || lines.front().rfind('#', 0) != 0)
        head.problem = "its first line should be a comment saying what the replay covers";
    const std::string marker = "# options:";
    for (const std::string& line : lines) {
        if (line.rfind(marker, 0) != 0) continue;
        std::istringstream words(line.substr(marker.size()));
        for (std::string word; words >> word;) {
            if (word.rfind("--folder", 0) == 0) head.problem = "--folder is the test's to give, not the script's";
            head.options.push_back(word);
        }
    }
    return head;
}

// A folder path the dump writes unchanged (no JSON escapes but the Windows separator) and the
// game's path buffer holds.
bool PlainFolder(const std::string& folder) {
    if (folder.empty() || folder.size() > kLongestFolder) return false;
    for (const char c : folder) {
#ifdef _WIN32
        if (c == '\\') continue;
#endif
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    }
    return true;
}

#ifdef _WIN32
// The folder as the game writes it in its media commands: the system's short form, escaped
// in the dump.
std::string FolderAsDumped(const fs::path& folder) {
    wchar_t shortForm[MAX_PATH];
    const DWORD n = GetShortPathNameW(folder.c_str(), shortForm, MAX_PATH);
    const std::string text = n > 0 && n < MAX_PATH ? fs::path(std::wstring(shortForm, n)).string() : folder.string();
    return ReplaceAll(text, "\\", "\\\\");
}

// The dumped folder as <FOLDER>, and the path after it with "/" between its names, as Linux writes it.
std::string WithFolderToken(std::string text, const std::string& dumpedFolder) {
    const std::string separator = "\\\\";
    for (auto at = text.find(dumpedFolder); at != std::string::npos; at = text.find(dumpedFolder, at)) {
        text.replace(at, dumpedFolder.size(), kFolderToken);
        at += kFolderToken.size();
        while (at < text.size() && text[at] != '"' && text[at] != ' ') {
            if (text.compare(at, separator.size(), separator) == 0) text.replace(at, separator.size(), "/");
            ++at;
        }
    }
    return text;
}
#else
std::string WithFolderToken(const std::string& text, const std::string& folder) {
    return ReplaceAll(text, folder, kFolderToken);
}
#endif

void CopyGameData(const fs::path& to, const std::string& name) {
    fs::copy(GAME_DATA_DIR, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (fs::exists(Kept(name, ".hsc")))
        fs::copy_file(Kept(name, ".hsc"), to / "Score.hsc", fs::copy_options::overwrite_existing);
}

ProgramRun RunSimulator(const fs::path& folder, const std::vector<std::string>& options, const fs::path& script) {
    std::vector<std::string> command{SIM_PROGRAM};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), {"--folder", folder.string(), script.string()});
    const TempFolder scratch("replay-output");
    return RunProgram(command, folder, scratch.Path());
}

// A long line cut down to the part around `at`, so that a difference inside a dump can be read.
std::string Around(const std::string& line, std::size_t at) {
    constexpr std::size_t kBefore = 70, kAfter = 70;
    const std::size_t from = at > kBefore ? at - kBefore : 0;
    const std::size_t to = std::min(line.size(), at + kAfter);
    return (from > 0 ? "..." : "") + line.substr(from, to - from) + (to < line.size() ? "..." : "");
}

// The JSON key whose value holds column `at`, to name the field that differs.
std::string KeyBefore(const std::string& line, std::size_t at) {
    const auto colon = line.rfind("\":", at);
    if (colon == std::string::npos || colon == 0) return "";
    const auto open = line.rfind('"', colon - 1);
    return open == std::string::npos ? "" : line.substr(open + 1, colon - open - 1);
}

// Empty when the outputs agree; otherwise where they first part, with both lines.
std::string FirstDifference(const std::string& name, const std::string& expectedText, const std::string& actualText) {
    const auto expected = Lines(expectedText), actual = Lines(actualText);
    std::ostringstream report;
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string where = "replay " + name + ": output differs from " + name + ".expected at line " +
                                  std::to_string(i + 1);
        if (i >= expected.size()) {
            report << where << ": the run printed " << actual.size() << " lines, " << expected.size()
                   << " expected; the first extra one:\n  actual:   " << Around(actual[i], 0);
            return report.str();
        }
        if (i >= actual.size()) {
            report << where << ": the run printed only " << actual.size() << " of " << expected.size()
                   << " lines; the first missing one:\n  expected: " << Around(expected[i], 0);
            return report.str();
        }
        if (expected[i] == actual[i]) continue;
        std::size_t at = 0;
        while (at < expected[i].size() && at < actual[i].size() && expected[i][at] == actual[i][at]) ++at;
        const std::string key = KeyBefore(expected[i], at);
        report << where << ", column " << at + 1 << (key.empty() ? "" : " (in \"" + key + "\")") << ":\n"
               << "  expected: " << Around(expected[i], at) << "\n"
               << "  actual:   " << Around(actual[i], at);
        return report.str();
    }
    return "";
}

// Picture names (PIC.png) that the run wrote into its folder.
std::vector<std::string> WrittenPictures(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".png")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Picture names (PIC.png) kept for the replay as NAME.PIC.png.
std::vector<std::string> KeptPictures(const std::string& name) {
    std::vector<std::string> names;
    const std::string prefix = name + ".";
    for (const auto& entry : fs::directory_iterator(REPLAY_DIR)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > prefix.size() && file.rfind(prefix, 0) == 0 && entry.path().extension() == ".png")
            names.push_back(file.substr(prefix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<Picture> DecodeFile(const fs::path& path) {
    std::string bytes;
    if (!ReadFile(path, bytes)) return std::nullopt;
    return DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string ColourName(std::uint32_t rgb) {
    char name[8];
    std::snprintf(name, sizeof name, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return name;
}

// Empty when both files decode to the same pixels; otherwise how they differ.
std::string PictureDifference(const fs::path& keptPath, const fs::path& writtenPath) {
    const std::optional<Picture> kept = DecodeFile(keptPath), written = DecodeFile(writtenPath);
    if (!kept) return "cannot decode the kept " + keptPath.filename().string();
    if (!written) return "cannot decode the written " + writtenPath.filename().string();
    if (kept->width != written->width || kept->height != written->height) {
        return "size " + std::to_string(written->width) + "x" + std::to_string(written->height) + ", kept " +
               std::to_string(kept->width) + "x" + std::to_string(kept->height);
    }
    long differing = 0;
    std::string first;
    for (int y = 0; y < kept->height; ++y) {
        for (int x = 0; x < kept->width; ++x) {
            if (kept->At(x, y) == written->At(x, y)) continue;
            if (differing++ == 0) {
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                        ColourName(written->At(x, y)) + ", kept " + ColourName(kept->At(x, y));
            }
        }
    }
    if (differing == 0) return "";
    return std::to_string(differing) + (differing == 1 ? " pixel differs, " : " pixels differ, ") + first;
}

struct Outcome {
    std::string name, output, tableBefore, tableAfter;
    fs::path folder;
};

void CheckPictures(const Outcome& run) {
    const auto written = WrittenPictures(run.folder), kept = KeptPictures(run.name);
    for (const std::string& picture : written) {
        if (std::find(kept.begin(), kept.end(), picture) == kept.end()) {
            ADD_FAILURE() << "replay " << run.name << ": wrote " << picture << " but " << run.name << "." << picture
                          << " is not kept beside it";
            continue;
        }
        const std::string difference = PictureDifference(Kept(run.name, "." + picture), run.folder / picture);
        if (!difference.empty())
            ADD_FAILURE() << "replay " << run.name << ": picture " << picture << " differs from " << run.name << "."
                          << picture << ": " << difference;
    }
    for (const std::string& picture : kept)
        if (std::find(written.begin(), written.end(), picture) == written.end())
            ADD_FAILURE() << "replay " << run.name << ": " << run.name << "." << picture
                          << " is kept but the run did not write " << picture;
}

void CheckTable(const Outcome& run) {
    std::string expected;
    if (ReadFile(Kept(run.name, ".expected.hsc"), expected)) {
        EXPECT_EQ(run.tableAfter, expected) << "replay " << run.name << ": the score table after the run differs from "
                                            << run.name << ".expected.hsc";
    } else {
        EXPECT_EQ(run.tableAfter, run.tableBefore) << "replay " << run.name << ": the run changed the score table";
    }
}

// Rewrites the kept files from this run; a picture is rewritten only when its pixels changed.
void Update(const Outcome& run) {
    std::string old;
    if (!ReadFile(Kept(run.name, ".expected"), old) || old != run.output) {
        WriteFile(Kept(run.name, ".expected"), run.output);
        std::cout << "rewrote " << run.name << ".expected\n";
    }
    if (run.tableAfter != run.tableBefore) {
        if (!ReadFile(Kept(run.name, ".expected.hsc"), old) || old != run.tableAfter) {
            WriteFile(Kept(run.name, ".expected.hsc"), run.tableAfter);
            std::cout << "rewrote " << run.name << ".expected.hsc\n";
        }
    } else if (fs::remove(Kept(run.name, ".expected.hsc"))) {
        std::cout << "removed " << run.name << ".expected.hsc: the run leaves the table untouched\n";
    }
    const auto written = WrittenPictures(run.folder);
    for (const std::string& picture : written) {
        const fs::path kept = Kept(run.name, "." + picture);
        if (fs::exists(kept) && PictureDifference(kept, run.folder / picture).empty()) continue;
        fs::copy_file(run.folder / picture, kept, fs::copy_options::overwrite_existing);
        std::cout << "rewrote " << kept.filename().string() << "\n";
    }
    for (const std::string& picture : KeptPictures(run.name)) {
        if (std::find(written.begin(), written.end(), picture) != written.end()) continue;
        fs::remove(Kept(run.name, "." + picture));
        std::cout << "removed " << run.name << "." << picture << ": the run no longer writes it\n";
    }
}

class Replay : public testing::TestWithParam<const char*> {};

TEST_P(Replay, GivesTheKeptOutput) {
    Outcome run;
    run.name = GetParam();
    std::string script;
    ASSERT_TRUE(ReadFile(Kept(run.name, ".txt"), script)) << "cannot read " << Kept(run.name, ".txt");
    const ScriptHead head = ReadHead(script);
    ASSERT_TRUE(head.problem.empty()) << "replay " << run.name << ": " << head.problem;

    const TempFolder temp("replay");
    const std::string folder = temp.Folder();
    ASSERT_TRUE(PlainFolder(folder)) << "the temporary folder " << folder << " is longer than " << kLongestFolder
                                     << " characters or needs escaping; point TMPDIR at a short plain folder";
    run.folder = folder;
    CopyGameData(run.folder, run.name);
    ASSERT_TRUE(ReadFile(run.folder / "Score.hsc", run.tableBefore));

    const ProgramRun sim = RunSimulator(temp.Path(), head.options, Kept(run.name, ".txt"));
    ASSERT_TRUE(sim.finished) << "replay " << run.name << ": the simulator did not finish";
    ASSERT_EQ(sim.exitCode, 0) << "replay " << run.name << ": the simulator failed: " << sim.err;
#ifdef _WIN32
    run.output = WithFolderToken(sim.out, FolderAsDumped(temp.Path()));
#else
    run.output = WithFolderToken(sim.out, folder);
#endif
    ASSERT_TRUE(ReadFile(run.folder / "Score.hsc", run.tableAfter));

    if (Updating()) {
        Update(run);
        return;
    }
    std::string expected;
    ASSERT_TRUE(ReadFile(Kept(run.name, ".expected"), expected))
        << "replay " << run.name << " has no " << run.name << ".expected; EMBERQUIVER_UPDATE_REPLAYS=1 writes it";
    const std::string difference = FirstDifference(run.name, expected, run.output);
    if (!difference.empty())
        ADD_FAILURE() << difference
                      << "\n(if the change is intended, EMBERQUIVER_UPDATE_REPLAYS=1 rewrites the kept files)";
    CheckPictures(run);
    CheckTable(run);
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The program's folder and the script named with letters outside any code page (a narrow path
// on Windows would go through the ANSI one): the script is read, and every tune opens.
TEST(SimulatorFolder, AFolderWithAnyLettersReadsItsScriptAndOpensItsTunes) {
    const TempFolder temp("letters");
    const fs::path folder = temp.Path() / fs::path(u8"Zo\u00eb \u2603");
    fs::create_directories(folder);
    fs::copy(GAME_DATA_DIR, folder, fs::copy_options::recursive);
    std::ofstream(folder / fs::path(u8"sc\u00e8ne \u2603.txt"), std::ios::binary) << "# letters\nwait 2000\ndump\n";
    const ProgramRun sim =
        RunProgram({SIM_PROGRAM, "--folder", Utf8(folder), Utf8(folder / fs::path(u8"sc\u00e8ne \u2603.txt"))}, folder,
                   temp.Path());
    ASSERT_TRUE(sim.finished);
    EXPECT_EQ(sim.exitCode, 0) << sim.err;
    EXPECT_EQ(sim.err, "");
    // A tune that opened answers the length the simulator gives every tune.
    EXPECT_NE(sim.out.find("\"MusicLength\":\" 60000\""), std::string::npos) << sim.out.substr(0, 3000);
}

// A replay cut at a few moments drawn at random (seeded by its name, so that a failure comes
// back): each piece runs in a simulator of its own, ending with "save" and the next one starting
// with "load", so each piece begins from a snapshot restored in a new game. Together the pieces
// must print the kept output, write the kept pictures and leave the kept table.
constexpr int kCuts = 3;

std::uint32_t NameSeed(const std::string& name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a: the same on every system
    for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

// The script's lines split into kCuts + 1 pieces at the chosen moments of game time; a cut inside
// a wait splits the wait.
std::vector<std::string> CutScript(const std::string& name, const std::string& script) {
    const auto lines = Lines(script);
    std::int64_t total = 0;
    for (const std::string& line : lines)
        if (line.rfind("wait ", 0) == 0) total += std::stoll(line.substr(5));
    std::mt19937 random(NameSeed(name));
    std::vector<std::int64_t> cuts;
    for (int i = 0; i < kCuts; ++i)
        cuts.push_back(std::uniform_int_distribution<std::int64_t>(1, std::max<std::int64_t>(1, total - 1))(random));
    std::sort(cuts.begin(), cuts.end());

    std::vector<std::string> pieces(1);
    std::int64_t elapsed = 0;
    std::size_t next = 0;
    auto cut = [&](std::int64_t at, std::int64_t wait) {
        if (at > 0) pieces.back() += "wait " + std::to_string(at) + "\n";
        const std::string file = "cut" + std::to_string(pieces.size()) + ".sav";
        pieces.back() += "save " + file + "\n";
        pieces.push_back("load " + file + "\n");
        return wait - at;
    };
    for (const std::string& line : lines) {
        if (line.rfind("wait ", 0) != 0) {
            pieces.back() += line + "\n";
            continue;
        }
        std::int64_t wait = std::stoll(line.substr(5));
        const std::int64_t end = elapsed + wait;
        while (next < cuts.size() && cuts[next] <= end) {
            const std::int64_t at = cuts[next++] - (end - wait);
            wait = cut(at, wait);
            elapsed = end - wait;
        }
        if (wait > 0) pieces.back() += "wait " + std::to_string(wait) + "\n";
        elapsed = end;
    }
    return pieces;
}

TEST_P(Replay, PlaysOnFromSavedRuns) {
    if (Updating()) GTEST_SKIP() << "the kept files are being rewritten";
    Outcome run;
    run.name = GetParam();
    std::string script, expected;
    ASSERT_TRUE(ReadFile(Kept(run.name, ".txt"), script));
    ASSERT_TRUE(ReadFile(Kept(run.name, ".expected"), expected));
    const ScriptHead head = ReadHead(script);
    ASSERT_TRUE(head.problem.empty()) << head.problem;

    const TempFolder temp("replay-cut");
    const std::string folder = temp.Folder();
    ASSERT_TRUE(PlainFolder(folder));
    run.folder = folder;
    CopyGameData(run.folder, run.name);
    ASSERT_TRUE(ReadFile(run.folder / "Score.hsc", run.tableBefore));

    const std::vector<std::string> pieces = CutScript(run.name, script);
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(kCuts + 1));
    const TempFolder scripts("replay-pieces");
    std::string output;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const fs::path piece = scripts.Path() / ("piece" + std::to_string(i) + ".txt");
        WriteFile(piece, pieces[i]);
        const ProgramRun sim = RunSimulator(temp.Path(), head.options, piece);
        ASSERT_TRUE(sim.finished) << "replay " << run.name << ", piece " << i << ": the simulator did not finish";
        ASSERT_EQ(sim.exitCode, 0) << "replay " << run.name << ", piece " << i << ": " << sim.err;
        output += sim.out;
    }
#ifdef _WIN32
    run.output = WithFolderToken(output, FolderAsDumped(temp.Path()));
#else
    run.output = WithFolderToken(output, folder);
#endif
    ASSERT_TRUE(ReadFile(run.folder / "Score.hsc", run.tableAfter));
    const std::string difference = FirstDifference(run.name, expected, run.output);
    EXPECT_TRUE(difference.empty()) << "cut at saved runs: " << difference;
    CheckPictures(run);
    CheckTable(run);
}

INSTANTIATE_TEST_SUITE_P(Replays, Replay, testing::ValuesIn(kReplayNames),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
