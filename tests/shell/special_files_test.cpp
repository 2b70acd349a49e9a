// SPDX-License-Identifier: MIT
// The game's own output files (the recording, the measurement trace) on whatever stands under
// their names: a pipe, a device, a folder is refused with one line naming it, before any
// window and without waiting; a disk that fills is said once, and what was written stays.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>

#include "frontend/session_recorder.h"
#include "support/temp_folder.h"
#include "support/test_mount.h"

namespace fs = std::filesystem;

namespace {
struct OutputCase {
    const char* what;
    bool trace;  // EMBERQUIVER_TRACE, else --record
    std::function<std::string(const TempFolder&)> make;
    std::string reason;
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.what; }

std::string Pipe(const TempFolder& folder) {
    mkfifo(folder.File("pipe").c_str(), 0644);
    return folder.File("pipe").string();
}
std::string Folder(const TempFolder& folder) {
    fs::create_directory(folder.File("folder"));
    return folder.File("folder").string();
}

class SpecialOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(SpecialOutput, IsRefusedWithOneLineAndTheGamePlaysOn) {
    const OutputCase& c = GetParam();
    TempFolder folder{"outputs"};
    const std::string path = c.make(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    QStringList arguments{"--no-sound", "--no-music"};
    if (c.trace) env.insert("EMBERQUIVER_TRACE", QString::fromStdString(path));
    else arguments << "--record" << QString::fromStdString(path);
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(EMBERQUIVER_PROGRAM), arguments);
    ASSERT_TRUE(game.waitForStarted(10000));
    const std::string line = std::string("cannot write the ") + (c.trace ? "trace " : "recording ") + path + ": " + c.reason;
    QByteArray said;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            said += game.readAllStandardError();
            return said.contains(QByteArray::fromStdString(line));
        },
        20000))
        << said.toStdString();
    EXPECT_EQ(game.state(), QProcess::Running) << "the game plays on without the file";
    game.kill();
    game.waitForFinished(10000);
    EXPECT_EQ(said.count(QByteArray::fromStdString(path)), 1) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Outputs, SpecialOutput,
                         ::testing::Values(OutputCase{"a recording to a pipe", false, Pipe, "a pipe, not a plain file"},
                                           OutputCase{"a recording to a full device", false,
                                                      [](const TempFolder&) { return std::string("/dev/full"); },
                                                      "a device, not a plain file"},
                                           OutputCase{"a recording to a folder", false, Folder, "Is a directory"},
                                           // The test reads the game's standard output through a
                                           // pipe: the system's link to it leads to no path.
                                           OutputCase{"a recording to standard output, a pipe", false,
                                                      [](const TempFolder&) { return std::string("/dev/stdout"); },
                                                      "a pipe, not a plain file"},
                                           OutputCase{"a trace to a pipe", true, Pipe, "a pipe, not a plain file"},
                                           OutputCase{"a trace to a device", true,
                                                      [](const TempFolder&) { return std::string("/dev/null"); },
                                                      "a device, not a plain file"}));

// A recording on a disk that fills: one line says so, and every event before is on the disk.
TEST(SessionRecorder, AFullDiskIsSaidOnceAndWhatWasPlayedStays) {
    TempFolder folder{"recording"};
    const auto disk = TestMount::SmallTmpfs(folder.File("disk"), 8 * 1024);
    if (!disk) GTEST_SKIP() << "cannot mount a small disk here";
    const std::string path = (folder.File("disk") / "game.txt").string();
    testing::internal::CaptureStderr();
    {
        SessionRecorder recorder(path, 7);
        ASSERT_TRUE(recorder.IsOpen());
        recorder.Key(10, 37);
        EXPECT_NE(folder.Read("disk/game.txt").find("wait 10\nkey 37\n"), std::string::npos) << "written at once";
        for (int i = 0; i < 4000; ++i) recorder.Key(20 + i, 39);
        recorder.Close(5000);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot write the recording " + path + ": No space left on device"), std::string::npos) << said;
    EXPECT_EQ(folder.Read("disk/game.txt").rfind("# recorded game; replay with: emberquiver-sim --seed 7 FILE\n", 0), 0u);
}
}  // namespace
