// SPDX-License-Identifier: MIT
// The simulator: its script lines, its errors and its dump.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <array>
#include <cstdio>
#include <sstream>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "assets/asset_loader.h"
#include "simulation.h"
#include "support/temp_folder.h"

namespace {
struct SimRun {
    int status = -1;
    std::string out;
};

// Runs the simulator program on the script file at `path`; standard error joins the output.
SimRun RunSimOn(const std::string& path, const std::string& options = "") {
    const std::string command = std::string(SIM_PROGRAM) + " " + options + " '" + path + "' 2>&1";
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Runs the simulator program on a script given as text; standard error joins the output.
SimRun RunSim(const std::string& script, const std::string& options = "") {
    // Tests run in parallel processes: each script gets a file of its own.
    static int count = 0;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = testing::TempDir() + "eq-sim-" + test->name() + std::to_string(++count) + ".txt";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    return RunSimOn(path, options);
}

std::vector<QJsonObject> Dumps(const std::string& out) {
    std::vector<QJsonObject> dumps;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') dumps.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
    return dumps;
}
}  // namespace

TEST(SimScript, ABadLineIsNamedAndNothingRuns) {
    const std::vector<std::pair<std::string, int>> cases{
        {"dump\nwait ten\n", 2}, {"key\n", 1}, {"menu OpenMenu\n", 1}, {"dump\n\n# note\njump 5\n", 4},
        {"wait -5\n", 1}, {"close now\n", 1}, {"key 17 18\n", 1}, {"picture\n", 1},
        {"save\n", 1}, {"dump\nload  \n", 2},
    };
    for (const auto& [script, line] : cases) {
        const SimRun run = RunSim(script);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.out.find("line " + std::to_string(line)), std::string::npos) << run.out;
        EXPECT_TRUE(Dumps(run.out).empty()) << "a dump ran before the bad line: " << script;
    }
}

TEST(SimScript, DumpsTheWindowWithItsKeysInOrder) {
    const SimRun run = RunSim("dump\nwait 100\ndump\nkey 40\nmenu TurboMenu\nmenu AboutMenu\ndump\n", "--seed 3");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0].keys().size(), 12);
    const std::string first = run.out.substr(run.out.find('{'), 80);
    EXPECT_EQ(first.rfind("{\"t\":0,\"mode\":\"Loading\",\"ended\":false,\"timers\":{\"Timer1\":", 0), 0u) << first;
    EXPECT_TRUE(dumps[0]["state"].toObject()["Counter"].isNull());
    EXPECT_EQ(dumps[1]["t"].toInt(), 100);
    EXPECT_EQ(dumps[1]["mode"].toString(), "TitleMenu");
    EXPECT_EQ(dumps[1]["controls"].toObject()["LoadBar"].toObject()["width"].toDouble(), 195.0);
    const QJsonArray mci = dumps[1]["mci"].toArray();
    EXPECT_EQ(mci.first().toString(), "close mid1");
    EXPECT_EQ(mci.last().toString(), "play mid1 from 0");
    EXPECT_EQ(dumps[2]["state"].toObject()["MenuChoice"].toInt(), 2);
    EXPECT_TRUE(dumps[2]["mci"].toArray().isEmpty());  // only what was sent since the last dump
    EXPECT_EQ(dumps[2]["windows"].toArray(), QJsonArray{"Form2"});
}

TEST(SimScript, AfterTheEndOnlyDumpsRun) {
    const SimRun run = RunSim("wait 100\nclose\nkey 17\nwait 5000\ndump\n");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(dumps[0]["ended"].toBool());
    EXPECT_EQ(dumps[0]["t"].toInt(), 100);
    const QJsonArray mci = dumps[0]["mci"].toArray();
    EXPECT_EQ(mci.last().toString(), "close mid4");
}

// Every script ends: a wait of a day of game time is the longest; a longer one is a bad line.
TEST(SimScript, AWaitLongerThanADayIsABadLine) {
    const struct {
        std::string text;
        bool good;
    } cases[] = {{"wait 86400000", true}, {"wait 86400001", false}, {"wait 100000000000", false}};
    for (const auto& c : cases) {
        std::istringstream in(c.text + "\n");
        std::vector<ScriptLine> lines;
        int badLine = 0;
        std::string badText;
        EXPECT_EQ(ParseScript(in, lines, badLine, badText), c.good) << c.text;
        if (c.good) {
            EXPECT_EQ(lines.at(0).number, kLongestWaitMs);
        }
    }
    const SimRun run = RunSim("dump\nwait 86400001\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("line 2"), std::string::npos) << run.out;
}

// The picture's name is the rest of the line after the verb, even where it repeats letters of it.
TEST(SimScript, APictureIsNamedByTheRestOfItsLine) {
    const struct {
        std::string text, file;
    } cases[] = {
        {"picture e", "e"},          {"picture pic", "pic"},           {"picture picture.png", "picture.png"},
        {"  picture\tp", "p"},       {"picture my shot.png  ", "my shot.png"}, {"picture  ure", "ure"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text + "\n");
        std::vector<ScriptLine> lines;
        int badLine = 0;
        std::string badText;
        ASSERT_TRUE(ParseScript(in, lines, badLine, badText)) << c.text;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, ScriptLine::Kind::Picture) << c.text;
        EXPECT_EQ(lines[0].file, c.file) << c.text;
    }
}

// However many lines wait, a script spans at most a day of game time; a longer one is refused
// before anything runs.
TEST(SimScript, TheWaitsOfAWholeScriptAreCapped) {
    const auto waits = [](int count, std::int64_t ms) {
        std::string script;
        for (int i = 0; i < count; ++i) script += "wait " + std::to_string(ms) + "\nkey 17\n";
        return script;
    };
    const struct {
        std::string script;
        bool runs;
    } cases[] = {
        {waits(1, kLongestWaitMs), true},
        {waits(2, kLongestWaitMs / 2), true},
        {waits(2, kLongestWaitMs / 2) + "wait 1\n", false},
        {waits(40, kLongestWaitMs), false},
        {waits(100000, kLongestWaitMs), false},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::vector<ScriptLine> lines;
        int badLine = 0;
        std::string badText;
        ASSERT_TRUE(ParseScript(in, lines, badLine, badText));
        EXPECT_EQ(TotalWaitMs(lines) <= kLongestScriptMs, c.runs) << lines.size() << " lines";
    }
    const SimRun run = RunSim("dump\n" + waits(40, kLongestWaitMs) + "dump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("add up to more than a day"), std::string::npos) << run.out;
    EXPECT_TRUE(Dumps(run.out).empty()) << "a line ran before the script was refused";
}

// Arguments that would run nothing or write where they should not are usage errors.
TEST(SimScript, AnEmptyFolderOrAFolderAsTheScriptIsRefused) {
    EXPECT_EQ(RunSim("dump\n", "--folder=").status, 2);
    EXPECT_EQ(RunSim("dump\n", "--folder ''").status, 2);
    const std::string command = std::string(SIM_PROGRAM) + " " + testing::TempDir() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(out.find("is a folder"), std::string::npos) << out;
}

// A named script is read whole through the file layer, under a name in any language; a pipe
// (a shell's `<(...)`) is read as it comes, to its end, as standard input is.
TEST(SimScript, ANamedScriptIsReadFromAFileOrAPipe) {
    TempFolder folder{"scripts"};
    mkfifo(folder.File("pipe").c_str(), 0644);
    folder.Write("Zo\xC3\xAB.txt", "dump\n");
    // The pipe's writer: it waits for the simulator to open the pipe, then writes the script.
    std::thread writer([&] { std::ofstream(folder.File("pipe")) << "dump\n"; });
    const struct {
        std::string file;
        std::string said;
        int status;
    } cases[] = {{folder.File("pipe").string(), "{\"t\":0,", 0},
                 {folder.File("missing.txt").string(), "cannot read " + folder.File("missing.txt").string() + ": ", 2},
                 {folder.File("Zo\xC3\xAB.txt").string(), "{\"t\":0,", 0}};
    for (const auto& c : cases) {
        const SimRun run = RunSimOn(c.file);
        EXPECT_EQ(run.status, c.status) << c.file;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.file << ": " << run.out;
    }
    writer.join();
}

// The picture goes where the line says, as a plain file: a pipe, a device or a folder under
// the name is refused at once with its reason, a link is written through to its target.
TEST(SimPicture, OnlyAPlainFileIsWritten) {
    TempFolder folder{"pictures"};
    mkfifo(folder.File("pipe").c_str(), 0644);
    std::filesystem::create_directory(folder.File("folder"));
    folder.Write("target.png", "old");
    std::filesystem::create_symlink("target.png", folder.File("link.png"));
    const struct {
        std::string file;
        std::string reason;  // empty: written
    } cases[] = {{folder.File("pipe").string(), "a pipe, not a plain file"},
                 {"/dev/null", "a device, not a plain file"},
                 {folder.File("folder").string(), "Is a directory"},
                 {folder.File("link.png").string(), ""},
                 {folder.File("new.png").string(), ""}};
    SimOptions options;
    options.folder = folder.Folder();
    const Pictures pictures = LoadPictures();
    Simulation sim(options, pictures);
    std::ostringstream out;
    for (const auto& c : cases) {
        ScriptLine line{ScriptLine::Kind::Picture};
        line.file = c.file;
        EXPECT_EQ(sim.Run(line, out), c.reason.empty()) << c.file;
        EXPECT_EQ(sim.LineError(), c.reason.empty() ? "" : "cannot write the picture " + c.file + ": " + c.reason)
            << c.file;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.png")));
    EXPECT_EQ(folder.Read("target.png").substr(1, 3), "PNG");
    EXPECT_EQ(folder.Read("new.png").substr(1, 3), "PNG");
}

// The recorder ends every line it writes with an end of line: a recording whose last line has
// none was cut as it was written ("key 4" left of "key 40") and is refused before anything
// runs. A script written by hand may still end without one, and a recording that ends with
// the recorder's note of a full disk plays to there.
TEST(SimScript, ARecordingWhoseLastLineIsCutIsRefused) {
    const std::string seed = "# recorded game; replay with: emberquiver-sim --seed 7 FILE\n";
    const struct {
        std::string script;
        int cutLine;  // 0: the script runs to its end
        std::size_t dumps;
    } cases[] = {
        {seed + "wait 10\nkey 4", 3, 0},
        {seed + "wait 10\nkey 40\nwa", 4, 0},
        {seed + "wait 10\nkey 40\ndump", 4, 0},
        {"# recorded game; repl", 1, 0},
        {seed + "wait 10\nkey 40\ndump\n", 0, 1},
        {seed + "wait 10\nkey 40\ndump\n# the recording stops here: the next event did not fit (No space left on device)\n", 0, 1},
        {"wait 10\nkey 40\ndump", 0, 1},
        {"# my test\r\nwait 10\r\ndump", 0, 1},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const SimRun run = RunSim(c.script);
        if (c.cutLine > 0) {
            EXPECT_EQ(run.status, 2) << c.script;
            EXPECT_NE(run.out.find("line " + std::to_string(c.cutLine) + ": the recording stops in the middle of this line"),
                      std::string::npos)
                << run.out;
        } else {
            EXPECT_EQ(run.status, 0) << c.script << "\n" << run.out;
        }
        EXPECT_EQ(Dumps(run.out).size(), c.dumps) << c.script << "\n" << run.out;
    }
}

// Another copy of the game holds the score table's lock while the simulator saves a score:
// the simulator waits for it a stated time, then says so and ends with a failure; a lock
// freed in that time gets the score saved.
TEST(SimScores, AHeldLockIsWaitedForAStatedTime) {
    std::ifstream whole(std::string(SIM_SCRIPTS) + "/whole_game.txt");
    std::string script((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // The name entry: one letter, down to the done row, done.
    script += "key 17\n" + std::string("key 40\n") + "key 40\nkey 40\nkey 40\nkey 40\nkey 40\nkey 40\nkey 17\nwait 100\n";
    const struct {
        int freeAfterMs;
        int status;
        bool saved;
    } cases[] = {{1000, 0, true}, {7000, 1, false}};
    for (const auto& c : cases) {
        TempFolder folder{"simlock"};
        folder.Write("Score.hsc", "");
        const int holder = ::open(folder.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        std::thread freer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.freeAfterMs));
            ::close(holder);
        });
        const SimRun run = RunSim(script, "--seed 7 --folder " + folder.Folder());
        freer.join();
        EXPECT_EQ(run.status, c.status) << run.out.substr(run.out.rfind('}') + 1);
        EXPECT_EQ(folder.Read("Score.hsc").find(":160:A:") != std::string::npos, c.saved) << folder.Read("Score.hsc");
        const std::string line = "emberquiver-sim: cannot save the score table " + folder.File("Score.hsc").string() +
                                 ": its lock stayed held by another copy of the game for 5 s\n";
        EXPECT_EQ(run.out.find(line) != std::string::npos, !c.saved) << run.out.substr(run.out.rfind('}') + 1);
    }
}

// A saved run is named like a picture: by the rest of its line.
TEST(SimScript, ASavedRunIsNamedByTheRestOfItsLine) {
    const struct {
        std::string text;
        ScriptLine::Kind kind;
        std::string file;
    } cases[] = {
        {"save a", ScriptLine::Kind::Save, "a"},
        {"save my run.sav  ", ScriptLine::Kind::Save, "my run.sav"},
        {"  load\tsave", ScriptLine::Kind::Load, "save"},
        {"load load", ScriptLine::Kind::Load, "load"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text + "\n");
        std::vector<ScriptLine> lines;
        int badLine = 0;
        std::string badText;
        ASSERT_TRUE(ParseScript(in, lines, badLine, badText)) << c.text;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, c.kind) << c.text;
        EXPECT_EQ(lines[0].file, c.file) << c.text;
    }
}

namespace {
std::vector<ScriptLine> Script(const std::string& text) {
    std::istringstream in(text);
    std::vector<ScriptLine> lines;
    int badLine = 0;
    std::string badText;
    EXPECT_TRUE(ParseScript(in, lines, badLine, badText)) << badText;
    return lines;
}

std::string RunLines(Simulation& sim, const std::vector<ScriptLine>& lines) {
    std::ostringstream out;
    for (const ScriptLine& line : lines) EXPECT_TRUE(sim.Run(line, out)) << line.lineNumber << ": " << sim.LineError();
    return out.str();
}

// A program folder with the four tunes, so that they open and play.
struct TuneFolder {
    TempFolder folder{"sim-tunes"};
    TuneFolder() {
        for (const char* tune : {"Game.xfm", "GameOver.xfm", "Score.xfm", "Title.xfm"})
            folder.Write(std::string("Music/") + tune, "x");
        folder.Write("Score.hsc", kDeliveredTable);
    }
};
}  // namespace

// A run saved at a moment and loaded in a new simulator on another seed dumps on as the run
// itself: the clock, the random numbers, the tunes' places and what the next dump lists of the
// commands, effects and side windows sent before the save.
TEST(SimSave, ALoadedRunPlaysOnAsTheRunItself) {
    const std::string before =
        "wait 150\ndump\nkey 17\nwait 2345\nkey 37\nkey 17\nmenu AboutMenu\nmenu TurboMenu\nwait 777\n";
    const std::string after =
        "key 17\nmenu TurboMenu\ndump\nwait 65000\nkey 40\nkey 17\nwait 3000\ndump\nclose\ndump\n";
    const TuneFolder data;
    SimOptions options;
    options.folder = data.folder.Folder();
    options.seed = 8;
    options.tuneMs = 4000;
    const Pictures pictures = LoadPictures();
    Simulation straight(options, pictures);
    const std::string whole = RunLines(straight, Script(before + after));

    Simulation first(options, pictures);
    const std::string start = RunLines(first, Script(before));
    const std::string saved = first.SavedRun();
    options.seed = 1234;
    Simulation second(options, pictures);
    ASSERT_TRUE(second.LoadRun(saved)) << second.LineError();
    EXPECT_EQ(second.SavedRun(), saved);
    const std::string rest = RunLines(second, Script(after));
    EXPECT_EQ(start + rest, whole);
    const auto dumps = Dumps(rest);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["windows"].toArray(), QJsonArray{"Form2"}) << "the side window opened before the save";
    EXPECT_FALSE(dumps[0]["sounds"].toArray().isEmpty()) << "the match struck before the save";
}

// A file that is not a saved run, or one cut short or changed past reading, is refused with its
// reason, and the run goes on from where it stood.
TEST(SimSave, ABrokenRunIsRefusedAndNothingChanges) {
    const TuneFolder data;
    SimOptions options;
    options.folder = data.folder.Folder();
    const Pictures pictures = LoadPictures();
    Simulation sim(options, pictures);
    RunLines(sim, Script("wait 150\nkey 17\nwait 500\nmenu AboutMenu\n"));
    const std::string good = sim.SavedRun();
    const auto cut = [&](const std::string& from) { return good.substr(0, good.find(from)); };
    const struct {
        const char* name;
        std::string file;  // nothing written when empty
        std::string said;
    } cases[] = {
        {"missing", "", "No such file"},
        {"a script", "wait 100\ndump\n", "not a saved run"},
        {"cut in the game", cut("menu FPSMenu"), "not a saved run"},
        {"cut before the tunes", cut("tunes "), "no tunes line"},
        {"a side window of no name", good + "window Form9\n", "Form9"},
        {"tunes out of step", cut("tunes ") + "simulation 1\ntunes \"mid1 2 0 0\\n\"\n", "tunes"},
        {"a picture of no set", cut("highscore ") + "drawing Dragons 1 0 0 opaque\n" + good.substr(good.find("highscore ")),
         "picture"},
    };
    sim.Dump();  // empties the logs of what came before
    const std::string dump = sim.Dump();
    for (const auto& c : cases) {
        const std::string path = data.folder.File(std::string("broken ") + c.name + ".sav").string();
        if (!c.file.empty()) data.folder.Write(std::string("broken ") + c.name + ".sav", c.file);
        ScriptLine load{};
        load.kind = ScriptLine::Kind::Load;
        load.file = path;
        std::ostringstream out;
        EXPECT_FALSE(sim.Run(load, out)) << c.name;
        EXPECT_EQ(sim.LineError().rfind("cannot load the run from " + path + ": ", 0), 0u) << sim.LineError();
        EXPECT_NE(sim.LineError().find(c.said), std::string::npos) << c.name << ": " << sim.LineError();
        EXPECT_EQ(sim.Dump(), dump) << c.name;
    }
    const SimRun run = RunSim("dump\nload " + data.folder.File("nothing here.sav").string() + "\ndump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("line 2: cannot load the run from"), std::string::npos) << run.out;
    EXPECT_EQ(Dumps(run.out).size(), 1u);
}

// "save" and "load" go through the file layer: the saved run is one whole plain file, and a
// run saved after the end loads as that end.
TEST(SimSave, TheProgramSavesAndLoadsThroughFiles) {
    const TuneFolder data;
    const std::string file = data.folder.File("the run.sav").string();
    const std::string folder = " --folder " + data.folder.Folder();
    const SimRun first = RunSim("wait 150\nkey 17\nwait 900\nclose\nsave " + file + "\n", "--seed 4" + folder);
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(data.folder.Read("the run.sav").rfind("emberquiver-snapshot 1\n", 0), 0u);
    const SimRun second = RunSim("load " + file + "\ndump\n", folder);
    ASSERT_EQ(second.status, 0) << second.out;
    const auto dumps = Dumps(second.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(dumps[0]["ended"].toBool());
    EXPECT_EQ(dumps[0]["t"].toInt(), 1050);
    EXPECT_EQ(dumps[0]["mci"].toArray().last().toString(), "close mid4");
}
