// SPDX-License-Identifier: MIT
// The game's start options, on the program itself: sound and music switched off from the
// start (as the player's own clicks, so a recording replays them), and the factor's range.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Sets the Qt platform to offscreen and SDL's audio driver to dummy, so the game starts with no
// display or sound device.
QProcessEnvironment Headless() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    return env;
}

// Returns an empty string while the file cannot be opened, for example before the game has written
// its recording, so the polling below simply tries again.
QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
}  // namespace

TEST(StartOptions, NoSoundAndNoMusicStartWithTheirSwitchesCleared) {
    QTemporaryDir folder;
    const QString recording = folder.filePath("game.txt");
    QProcess game;
    game.setProcessEnvironment(Headless());
    game.start(QStringLiteral(EMBERQUIVER_PROGRAM), {"--no-sound", "--no-music", "--scale", "2", "--record", recording});
    ASSERT_TRUE(game.waitForStarted(10000));
    // Polls for up to 20 s until the recording holds the music click, which means both switches
    // have been applied.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadAll(recording).contains("menu MusicMenu"); }, 20000));
    // The game does not end by itself, so the test kills it before reading the finished recording.
    game.kill();
    game.waitForFinished(10000);
    const QString script = ReadAll(recording);
    const qsizetype sound = script.indexOf("menu SoundMenu"), music = script.indexOf("menu MusicMenu");
    EXPECT_GE(sound, 0) << script.toStdString();
    // The switches must appear as menu clicks, sound before music, and no key line may appear,
    // since no key was pressed.
    EXPECT_GT(music, sound) << script.toStdString();
    EXPECT_FALSE(script.contains("key ")) << script.toStdString();
}

TEST(StartOptions, AScaleOutsideOneToSixIsAUsageError) {
    // Covers values below the range, above it, a word, a negative number and a fraction; each must
    // end the game with exit code 2 and a message naming the option.
    for (const char* scale : {"0", "7", "two", "-1", "2.5"}) {
        QProcess game;
        game.setProcessEnvironment(Headless());
        game.start(QStringLiteral(EMBERQUIVER_PROGRAM), {"--scale", scale});
        ASSERT_TRUE(game.waitForFinished(20000)) << scale;
        EXPECT_EQ(game.exitCode(), 2) << scale;
        EXPECT_TRUE(game.readAllStandardError().contains("--scale")) << scale;
    }
}
