// SPDX-License-Identifier: MIT
// The tunes on Windows in a program folder named with letters outside any code page: the
// game's commands reach the system's media control in UTF-16, and each tune's open names the
// very file (by its short form, or its whole name where the disk keeps no short one).
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "audio/windows_media.h"
#include "ports/platform_ports.h"
#include "ports/recording_ports.h"
#include "ports/regular_file.h"
#include "rules/game_window.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kTunes[] = {"Game.xfm", "GameOver.xfm", "Score.xfm", "Title.xfm"};

TEST(WindowsMedia, TheGamesTunesOpenInAFolderWithAnyLetters) {
    TempFolder base{"letters"};
    const fs::path folder = base.Path() / fs::path(u8"Zo\u00eb \u2603");
    fs::create_directories(folder / "Music");
    for (const char* tune : kTunes) std::ofstream(folder / "Music" / tune, std::ios::binary) << "MThd";

    std::vector<std::wstring> sent;
    WindowsMedia media([&sent](const std::wstring& command, std::wstring& reply) {
        sent.push_back(command);
        reply = command.rfind(L"status ", 0) == 0 ? L"playing" : L"";
        return 0ul;
    });
    RecordingSound sound;
    ScriptedRandom random;
    FileShortPath shortPath;
    RecordingWindows windows;
    RecordingEnd end;
    Ports ports{media, sound, random, shortPath, windows, end, Utf8Path(folder), nullptr};
    GameWindow game(ports, TestPictures());
    game.WindowLoad();
    while (game.CurrentMode() != Mode::TitleMenu && game.Now() < 1000) game.AdvanceBy(10);

    std::vector<fs::path> opened;
    for (const std::wstring& command : sent) {
        if (command.rfind(L"open ", 0) != 0) continue;
        const std::size_t type = command.find(L" type sequencer alias ");
        ASSERT_NE(type, std::wstring::npos) << Utf8Path(fs::path(command));
        const fs::path path = command.substr(5, type - 5);
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << Utf8Path(path);
        opened.push_back(path);
    }
    ASSERT_EQ(opened.size(), std::size(kTunes));
    for (std::size_t i = 0; i < opened.size(); ++i) {
        std::error_code error;
        EXPECT_TRUE(fs::equivalent(opened[i], folder / "Music" / kTunes[i], error)) << Utf8Path(opened[i]);
    }

    // Replies come back as the game reads them: a tune said to be playing is held by the pause.
    sent.clear();
    media.SetPaused(true);
    EXPECT_NE(std::find(sent.begin(), sent.end(), L"pause mid1"), sent.end());
}
}  // namespace
#endif
