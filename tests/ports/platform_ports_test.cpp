// SPDX-License-Identifier: MIT
// The real ports that need no device: the short form of a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ports/platform_ports.h"
#include "ports/program_folder.h"
#include "ports/regular_file.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// The short form of a tune's path names the same file, in a folder with any letters; a
// missing file has none.
TEST(ShortPath, NamesTheSameFileInAFolderWithAnyLetters) {
    TempFolder base{"letters"};
    const fs::path folder = base.Path() / fs::path(u8"Zo\u00eb \u2603") / "Music";
    fs::create_directories(folder);
    std::ofstream(folder / "Title.xfm", std::ios::binary) << "MThd";
    FileShortPath service;
    const std::string shortPath = service.ShortPath(Utf8Path(folder / "Title.xfm"));
    ASSERT_FALSE(shortPath.empty());
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(NativePath(shortPath), folder / "Title.xfm", error)) << shortPath;
    EXPECT_EQ(service.ShortPath(Utf8Path(folder / "Game.xfm")), "");
}
}  // namespace
