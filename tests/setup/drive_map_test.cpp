// SPDX-License-Identifier: MIT
// Where the fixed paths land, and how a path is quoted for a desktop menu entry.
#include <gtest/gtest.h>

#include "core/drive_map.h"
#include "core/menu_entry.h"

namespace fs = std::filesystem;

namespace {

struct MapCase {
    std::string windowsPath;
    fs::path onDrive;  // relative to the stand-in root
};

TEST(DriveMap, StandInRootTakesThePlaceOfDriveC) {
    const DriveMap drive("/drive");
    const MapCase cases[] = {
        {"C:\\Program Files\\Emberquiver Game", "Program Files/Emberquiver Game"},
        {"C:\\Program Files\\Emberquiver Game\\Music\\Game.xfm", "Program Files/Emberquiver Game/Music/Game.xfm"},
        {"c:\\WINDOWS\\SYSTEM\\RICHTX32.OCX", "WINDOWS/SYSTEM/RICHTX32.OCX"},
    };
    for (const auto& c : cases) EXPECT_EQ(drive.Map(c.windowsPath), fs::path("/drive") / c.onDrive) << c.windowsPath;
}

TEST(DriveMap, WithoutRootPathsStandAsWritten) {
    const DriveMap drive;
    EXPECT_EQ(drive.Map("C:\\Program Files\\Emberquiver Game").string(), "C:\\Program Files\\Emberquiver Game");
    EXPECT_TRUE(drive.BaseFolders().empty());
}

// A player's own install: only the program folder moves; the rest stands as written, and a
// folder whose name merely starts like it is not the program folder.
TEST(DriveMap, ProgramsFolderOfAPlayerTakesThePlaceOfProgramFiles) {
    const DriveMap drive = DriveMap::WithProgramsIn("/home/a/Programs");
    const std::pair<std::string, fs::path> cases[] = {
        {"C:\\Program Files\\Emberquiver Game\\Score.hsc", "/home/a/Programs/Emberquiver Game/Score.hsc"},
        {"c:\\PROGRAM FILES\\Emberquiver Game", "/home/a/Programs/Emberquiver Game"},
        {"C:\\Program Files", "/home/a/Programs"},
        {"C:\\Program Files (x86)\\E", "C:\\Program Files (x86)\\E"},
        {"C:\\WINDOWS\\SYSTEM\\RICHTX32.OCX", "C:\\WINDOWS\\SYSTEM\\RICHTX32.OCX"},
    };
    for (const auto& [windowsPath, expected] : cases) EXPECT_EQ(drive.Map(windowsPath), expected) << windowsPath;
}

TEST(DriveMap, SourcesLieDirectlyInTheInstallerFolder) {
    EXPECT_EQ(SourcePath("/media/setup", "\\Score.hsc"), fs::path("/media/setup/Score.hsc"));
    EXPECT_EQ(SourcePath("/media/setup", "\\SHORT_C.09b"), fs::path("/media/setup/SHORT_C.09b"));
}

// Each path must come back as one argument, whatever the user's drive root holds.
TEST(MenuEntry, ExecArgumentQuotesEveryReservedCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"/home/a/Emberquiver.exe", "\"/home/a/Emberquiver.exe\""},
        {"/home/a b/Program Files/E.exe", "\"/home/a b/Program Files/E.exe\""},
        {"/x/\"q\"/E.exe", "\"/x/\\\\\"q\\\\\"/E.exe\""},
        {"/x/$HOME`id`/E.exe", "\"/x/\\\\$HOME\\\\`id\\\\`/E.exe\""},
        {"/x/a\\b/E.exe", "\"/x/a\\\\\\\\b/E.exe\""},
        {"/x/100%u/E.exe", "\"/x/100%%u/E.exe\""},
        {"/x/line\nbreak/E.exe", "\"/x/line\\nbreak/E.exe\""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(ExecArgument(path), expected) << path;
}

TEST(MenuEntry, EntryIsAnApplicationThatRunsInTheGamesFolder) {
    const std::string entry = MenuEntryText("/d/Program Files/Emberquiver Game/Emberquiver.exe");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=\"/d/Program Files/Emberquiver Game/Emberquiver.exe\"\n"), std::string::npos);
    EXPECT_NE(entry.find("\nPath=/d/Program Files/Emberquiver Game\n"), std::string::npos);
}

}  // namespace
