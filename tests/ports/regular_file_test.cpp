// SPDX-License-Identifier: MIT
// Whole-file reads of the game's data: only a plain file, only up to the cap.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "ports/regular_file.h"
#include "support/temp_folder.h"

namespace {

TEST(RegularFile, ReadsOnlyAPlainFileWithinTheCap) {
    TempFolder folder("regular-file");
    const std::string tune = folder.Write("Tune.xfm", std::string("MThd\0\0\0\6", 8));
    std::filesystem::create_directory(folder.File("Folder.xfm"));
    ASSERT_EQ(mkfifo(folder.File("Pipe.xfm").c_str(), 0644), 0);
    std::filesystem::create_symlink(tune, folder.File("Link.xfm"));
    std::filesystem::create_symlink("/dev/zero", folder.File("Zero.xfm"));
    const std::string big = folder.Write("Big.xfm", std::string(1001, 'x'));

    EXPECT_EQ(ReadRegularFile(tune), std::string("MThd\0\0\0\6", 8));
    EXPECT_EQ(ReadRegularFile(folder.File("Link.xfm").string()), std::string("MThd\0\0\0\6", 8));
    EXPECT_EQ(ReadRegularFile(big, 1001), std::string(1001, 'x'));
    for (const std::string& refused : {folder.File("Missing.xfm").string(), folder.File("Folder.xfm").string(),
                                       folder.File("Pipe.xfm").string(), folder.File("Zero.xfm").string()})
        EXPECT_FALSE(ReadRegularFile(refused).has_value()) << refused;
    EXPECT_FALSE(ReadRegularFile(big, 1000).has_value());
}

}  // namespace
