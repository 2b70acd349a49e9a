// SPDX-License-Identifier: MIT
// The same seeded random scripts through this system's simulator and the Windows simulator
// (run by Wine): every byte they print, every picture they write and the score table they
// leave must agree. The one difference allowed is how each writes the game's own folder in
// its media commands: Windows names it with its drive and backslashes (escaped in the dump);
// both are turned into <FOLDER> here, in the comparison, never in the programs.
// Built with WEB_SIM (tests/web), the other side is instead the simulator built for the web,
// run by Node on this system's files: it writes the folder as this side does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
#ifdef WEB_SIM
const std::string kOther = "the web";
#else
const std::string kOther = "Windows";
#endif
constexpr std::uint32_t kScriptsSeed = 20;
constexpr int kScripts = 20;
const std::string kFolderToken = "<FOLDER>";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A script of play at random: mostly keys and short waits (the arrows, Ctrl and Shift most of
// all, so that the player walks and burns), now and then a long wait, a menu click, a dump or
// a picture, and sometimes a close at the end.
std::string RandomScript(std::mt19937& random, int number) {
    const std::vector<int> keys{37, 38, 39, 40, 37, 38, 39, 40, 17, 17, 17, 16, 13, 27, 32, 65, 80, 112, 113, 19};
    const std::vector<const char*> menus{"NewMenu",   "SoundMenu", "MusicMenu",     "TurboMenu", "FPSMenu",
                                         "AboutMenu", "StoryMenu", "HighScoreMenu", "GameMenu"};
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::ostringstream script;
    script << "# random script " << number << "\nwait 200\nkey 17\n";
    const int lines = 60 + static_cast<int>(pick(140));
    int pictures = 0;
    for (int i = 0; i < lines; ++i) {
        const std::size_t roll = pick(100);
        if (roll < 45) script << "key " << keys[pick(keys.size())] << '\n';
        else if (roll < 75) script << "wait " << 10 + pick(600) << '\n';
        else if (roll < 80) script << "wait " << 2000 + pick(20000) << '\n';
        else if (roll < 83) script << "menu " << menus[pick(menus.size())] << '\n';
        else if (roll < 97) script << "dump\n";
        else script << "picture shot" << pictures++ << ".png\n";
    }
    script << "dump\n";
    if (pick(4) == 0) script << "close\ndump\n";
    return script.str();
}

// The JSON text of a folder path, and after it the rest of each path with "/" between names.
std::string WithFolderToken(std::string text, const std::string& folder, const std::string& separator) {
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
        text.replace(at, folder.size(), kFolderToken);
        at += kFolderToken.size();
        while (at < text.size() && text[at] != '"' && text[at] != ' ') {
            if (text.compare(at, separator.size(), separator) == 0) text.replace(at, separator.size(), "/");
            ++at;
        }
    }
    return text;
}

struct Side {
    std::string out, err, table;
    int exitCode = -1;
    std::vector<std::pair<std::string, std::string>> pictures;  // name, bytes
};

Side Collect(const ProgramRun& run, const fs::path& folder, const std::string& dumpedFolder, const std::string& separator) {
    Side side;
    side.out = WithFolderToken(run.out, dumpedFolder, separator);
    side.err = run.err;
    side.exitCode = run.exitCode;
    side.table = ReadAll(folder / "Score.hsc");
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png")
            side.pictures.emplace_back(entry.path().filename().string(), ReadAll(entry.path()));
    std::sort(side.pictures.begin(), side.pictures.end());
    return side;
}

// A game folder whose name is its own short form, straight in the temporary folder, so that
// Windows writes it as it is (with TMPDIR at a long name, Windows would shorten that part).
class ShortNamedFolder {
public:
    explicit ShortNamedFolder(std::mt19937& random) {
        do path_ = fs::temp_directory_path() / ("eq" + std::to_string(100000 + random() % 900000));
        while (!fs::create_directory(path_));
    }
    ~ShortNamedFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Where the first difference lies, with a little of both sides.
std::string FirstDifference(const std::string& linux, const std::string& other) {
    const auto at = static_cast<std::size_t>(
        std::mismatch(linux.begin(), linux.begin() + static_cast<std::ptrdiff_t>(std::min(linux.size(), other.size())),
                      other.begin()).first - linux.begin());
    const std::size_t from = at > 60 ? at - 60 : 0;
    return "byte " + std::to_string(at) + "\n  here:    " + linux.substr(from, 120) + "\n  " + kOther + ": " +
           other.substr(from, 120);
}

// The other side's run of a script: its command, and how its dump writes the game's folder
// and the separator of the paths after it.
struct OtherRun {
    std::vector<std::string> command;
    std::string dumped, separator;
};

OtherRun OtherSide(const fs::path& folder, const std::string& seed, const fs::path& scriptFile) {
#ifdef WEB_SIM
    return {{WEB_SIM, "--seed", seed, "--folder", folder.string(), scriptFile.string()}, folder.string(), "/"};
#else
    OtherRun run;
    // The prefix's drive Z: is the root of this system's files.
    std::string path = "Z:" + folder.string();
    std::replace(path.begin(), path.end(), '/', '\\');
    run.command = {"/usr/bin/env", "WINEPREFIX=" WINE_PREFIX, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=",
                   WINE_PROGRAM, WINDOWS_SIM, "--seed", seed, "--folder", path, "Z:" + scriptFile.string()};
    std::replace(run.command.back().begin(), run.command.back().end(), '/', '\\');
    for (const char c : path) run.dumped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    run.separator = "\\\\";
    return run;
#endif
}

TEST(CrossSystem, RandomScriptsGiveTheSameBytesOnBothSystems) {
    std::mt19937 random(kScriptsSeed);
    const TempFolder work("cross");
    for (int number = 0; number < kScripts; ++number) {
        const std::string script = RandomScript(random, number);
        const fs::path scriptFile = work.Write("script" + std::to_string(number) + ".txt", script);
        const std::string seed = std::to_string(random() % 1000);
        Side sides[2];
        for (int other = 0; other < 2; ++other) {
            const ShortNamedFolder game(random);
            const fs::path& folder = game.Path();
            fs::copy(GAME_DATA_DIR, folder, fs::copy_options::recursive);
            OtherRun run{{SIM_PROGRAM, "--seed", seed, "--folder", folder.string(), scriptFile.string()}, folder.string(), "/"};
            if (other) run = OtherSide(folder, seed, scriptFile);
            const TempFolder scratch("cross-output");
            const ProgramRun ran = RunProgram(run.command, folder, scratch.Path(), std::chrono::seconds(300));
            ASSERT_TRUE(ran.finished) << "script " << number << (other ? " (" + kOther + ")" : "") << " did not finish";
            sides[other] = Collect(ran, folder, run.dumped, run.separator);
        }
        const Side &here = sides[0], &there = sides[1];
        const std::string which = "script " + std::to_string(number) + " (seed " + seed + ", " + scriptFile.string() + ")";
        EXPECT_EQ(here.exitCode, there.exitCode) << which;
        EXPECT_EQ(here.err, there.err) << which;
        EXPECT_TRUE(here.out == there.out) << which << ": the dumps differ at " << FirstDifference(here.out, there.out);
        EXPECT_EQ(here.table, there.table) << which << ": the score tables differ";
        ASSERT_EQ(here.pictures.size(), there.pictures.size()) << which;
        for (std::size_t i = 0; i < here.pictures.size(); ++i) {
            EXPECT_EQ(here.pictures[i].first, there.pictures[i].first) << which;
            EXPECT_TRUE(here.pictures[i].second == there.pictures[i].second)
                << which << ": picture " << here.pictures[i].first << " differs";
        }
        EXPECT_GT(std::count(here.out.begin(), here.out.end(), '\n'), 0) << which << ": the script dumped nothing";
    }
}
}  // namespace
