// SPDX-License-Identifier: MIT
// The file layer against whatever can stand under a name: pipes, devices, folders, links,
// loops, a full disk, temporaries left by a killed copy, names that are not ASCII.
#include <gtest/gtest.h>

#include <filesystem>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "ports/regular_file.h"
#include "ports/score_store.h"
#include "support/temp_folder.h"
#ifndef _WIN32
#include "support/test_mount.h"
#endif

namespace fs = std::filesystem;

namespace {

// A player's folder with letters beyond ASCII: the table saved there reads back.
TEST(RegularFile, AScoreSavedUnderANonAsciiFolderReloads) {
    TempFolder folder("wide");
    const std::string place = Utf8Path(folder.Path()) + "/Zo\xC3\xAB \xE2\x98\x83";
    ASSERT_FALSE(MakeFolders(NativePath(place)));
    const std::string table = place + "/Score.hsc";
    const ScoreFileUpdate update = UpdateScoreFile(table, [](std::string& text) {
        text = kDeliveredTable;
        return true;
    });
    ASSERT_TRUE(update.written) << update.error.message();
    const ScoreFileRead read = ReadScoreFileChecked(table);
    EXPECT_EQ(read.outcome, ScoreFileRead::Outcome::Read) << read.error.message();
    EXPECT_EQ(read.text, kDeliveredTable);
    EXPECT_EQ(Utf8Path(NativePath(table)), table);
}

#ifndef _WIN32  // pipes, sockets, modes, process numbers and mounts as POSIX has them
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

// Something other than a plain file under the name. Every way in refuses it at once (none
// blocks: a pipe without a writer or reader would hold the program forever) and names it.
struct SpecialCase {
    const char* what;
    std::function<fs::path(const TempFolder&)> make;
    std::string reason;
};

void PrintTo(const SpecialCase& c, std::ostream* out) { *out << c.what; }

fs::path Socket(const TempFolder& folder) {
    const fs::path file = folder.File("socket");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file.c_str());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(descriptor);
    return file;
}

std::vector<SpecialCase> SpecialCases() {
    return {
        {"a pipe", [](const TempFolder& t) { mkfifo(t.File("pipe").c_str(), 0644); return t.File("pipe"); },
         "a pipe, not a plain file"},
        {"a link to a pipe",
         [](const TempFolder& t) {
             mkfifo(t.File("pipe").c_str(), 0644);
             fs::create_symlink(t.File("pipe"), t.File("link"));
             return t.File("link");
         },
         "a pipe, not a plain file"},
        {"a device", [](const TempFolder&) { return fs::path("/dev/null"); }, "a device, not a plain file"},
        {"a socket", Socket, "a socket, not a plain file"},
        {"a folder", [](const TempFolder& t) { fs::create_directory(t.File("dir")); return t.File("dir"); },
         "Is a directory"},
        {"a link loop",
         [](const TempFolder& t) {
             fs::create_symlink(t.File("b"), t.File("a"));
             fs::create_symlink(t.File("a"), t.File("b"));
             return t.File("a");
         },
         "Too many levels of symbolic links"},
    };
}

class SpecialFile : public ::testing::TestWithParam<SpecialCase> {
protected:
    TempFolder folder{"special"};
};

TEST_P(SpecialFile, IsRefusedEverywhereWithoutBlockingAndNamed) {
    const SpecialCase& c = GetParam();
    const fs::path file = c.make(folder);
    const FileRead read = ReadPlainFile(file, kDataFileCap);
    EXPECT_EQ(read.outcome, FileRead::Outcome::Unreadable);
    EXPECT_EQ(read.error.message(), c.reason);
    EXPECT_EQ(CheckReadablePlainFile(file).message(), c.reason);
    for (const OutputFile::Start start : {OutputFile::Start::Empty, OutputFile::Start::AtEnd}) {
        std::error_code error;
        EXPECT_EQ(OutputFile::Open(file, start, error), nullptr);
        EXPECT_EQ(error.message(), c.reason);
    }
    EXPECT_EQ(ReplaceWholeFile(file, "bytes").message(), c.reason);
    std::error_code inputError;
    EXPECT_EQ(InputFile::Open(file, inputError), nullptr);
    EXPECT_EQ(inputError.message(), c.reason);
    // Still what it was: nothing was put in its place.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file)));
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFile, ::testing::ValuesIn(SpecialCases()));

// What a writer does with a link, a replaced file and a new one. Through a link the target is
// written and keeps its mode, the link stays; nothing ever gets wider permissions than the
// file it stands for, and a new file follows the umask.
struct ModeCase {
    const char* what;
    bool link;            // the name is a link to "target"
    int existingMode;     // the target's mode before; 0: it does not exist
    mode_t umask;
    int expectedMode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.what; }

class Modes : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override { previous = ::umask(GetParam().umask); }
    void TearDown() override { ::umask(previous); }
    // Prepares the name and returns it; "target" is where the bytes must land.
    fs::path Prepare() {
        const ModeCase& c = GetParam();
        if (c.existingMode != 0) {
            folder.Write("target", "private old");
            fs::permissions(folder.File("target"), fs::perms(c.existingMode));
        }
        if (!c.link) return folder.File("target");
        fs::create_symlink("target", folder.File("name"));
        return folder.File("name");
    }
    void Expect(const fs::path& name, const std::string& bytes) {
        const ModeCase& c = GetParam();
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(name)), c.link);
        EXPECT_EQ(folder.Read("target"), bytes);
        EXPECT_EQ(static_cast<int>(fs::status(folder.File("target")).permissions() & fs::perms::mask), c.expectedMode);
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
    }
    TempFolder folder{"modes"};
    mode_t previous = 0;
};

TEST_P(Modes, ReplaceKeepsTheModeAndWritesThroughLinks) {
    const fs::path name = Prepare();
    ASSERT_FALSE(ReplaceWholeFile(name, "new bytes")) << GetParam().what;
    Expect(name, "new bytes");
}

TEST_P(Modes, AnOutputFileKeepsTheModeAndWritesThroughLinks) {
    const fs::path name = Prepare();
    std::error_code error;
    auto out = OutputFile::Open(name, OutputFile::Start::Empty, error);
    ASSERT_NE(out, nullptr) << error.message();
    ASSERT_FALSE(out->Write("new bytes"));
    out.reset();
    Expect(name, "new bytes");
}

INSTANTIATE_TEST_SUITE_P(Files, Modes,
                         ::testing::Values(ModeCase{"a private file", false, 0600, 022, 0600},
                                           ModeCase{"a group-readable file", false, 0640, 077, 0640},
                                           ModeCase{"a link to a private file", true, 0600, 022, 0600},
                                           ModeCase{"a new file under umask 022", false, 0, 022, 0644},
                                           ModeCase{"a new file under umask 077", false, 0, 077, 0600}));

TEST(RegularFile, ADanglingLinkIsRefusedAndNothingIsCreatedWhereItPoints) {
    TempFolder folder("dangling");
    fs::create_symlink(folder.File("elsewhere/new"), folder.File("name"));
    fs::create_directory(folder.File("elsewhere"));
    std::error_code error;
    EXPECT_EQ(OutputFile::Open(folder.File("name"), OutputFile::Start::Empty, error), nullptr);
    EXPECT_EQ(error, make_error_code(FileFault::DanglingLink));
    EXPECT_EQ(ReplaceWholeFile(folder.File("name"), "bytes"), make_error_code(FileFault::DanglingLink));
    EXPECT_FALSE(fs::exists(folder.File("elsewhere/new")));
}

// The installer replaces a link at its destination and leaves the link's target alone.
TEST(RegularFile, ReplacingALinkItselfLeavesItsTargetAlone) {
    TempFolder folder("link-itself");
    folder.Write("target", "not ours");
    fs::create_symlink("target", folder.File("name"));
    ReplaceOptions options;
    options.throughLinks = false;
    ASSERT_FALSE(ReplaceWholeFile(folder.File("name"), "ours", options));
    EXPECT_FALSE(fs::is_symlink(folder.File("name")));
    EXPECT_EQ(folder.Read("name"), "ours");
    EXPECT_EQ(folder.Read("target"), "not ours");
}

// Whatever would be written past the cap is refused before anything changes.
TEST(RegularFile, NothingLargerThanTheCapIsWritten) {
    TempFolder folder("cap");
    folder.Write("file", "old");
    ReplaceOptions options;
    options.cap = 4;
    for (const std::size_t size : {5u, 64u * 1024u}) {
        EXPECT_EQ(ReplaceWholeFile(folder.File("file"), std::string(size, 'x'), options), make_error_code(FileFault::TooLarge));
        EXPECT_EQ(ReplaceWholeFile(folder.File("file"),
                              [size](WritableFile& out) {
                                  const std::string piece(size, 'x');
                                  return out.Write(piece.data(), piece.size());
                              },
                              options),
                  make_error_code(FileFault::TooLarge));
    }
    EXPECT_EQ(folder.Read("file"), "old");
    EXPECT_FALSE(ReplaceWholeFile(folder.File("file"), "four", options));
    EXPECT_EQ(folder.Read("file"), "four");
}

// A process number that is surely no longer running: a child that has ended and been reaped.
long long EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

struct TemporaryCase {
    const char* what;
    std::function<std::string(long long ended)> name;
    bool folder = false;       // a folder, not a file, under that name
    int ageHours = 0;
    bool removed;
};

void PrintTo(const TemporaryCase& c, std::ostream* out) { *out << c.what; }

class Temporaries : public ::testing::TestWithParam<TemporaryCase> {};

TEST_P(Temporaries, OnlyOursThatNoOneCanStillBeWritingAreRemoved) {
    const TemporaryCase& c = GetParam();
    TempFolder folder("temporaries");
    const std::string name = c.name(EndedProcess());
    if (c.folder) fs::create_directory(folder.File(name));
    else folder.Write(name, "cut");
    if (c.ageHours > 0)
        fs::last_write_time(folder.File(name), fs::file_time_type::clock::now() - std::chrono::hours(c.ageHours));
    const std::string table = folder.Write("Score.hsc", kDeliveredTable);
    folder.Write("Emberquiver.exe", "program");
    ASSERT_FALSE(ReplaceWholeFile(table, kDeliveredTable));
    ASSERT_FALSE(ReplaceWholeFile(folder.File("Emberquiver.exe"), "program"));
    EXPECT_EQ(!fs::exists(fs::symlink_status(folder.File(name))), c.removed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Temporaries,
    ::testing::Values(
        TemporaryCase{"a table's of an ended copy", [](long long p) { return ".Score.hsc." + std::to_string(p) + ".0"; },
                      false, 0, true},
        TemporaryCase{"a table's of this running copy",
                      [](long long) { return ".Score.hsc." + std::to_string(getpid()) + ".7"; }, false, 0, false},
        TemporaryCase{"a program's of an ended installer",
                      [](long long p) { return ".Emberquiver.exe." + std::to_string(p) + ".3"; }, false, 0, true},
        TemporaryCase{"an older installer's, hours old", [](long long) { return ".Emberquiver.exe.aB3xYz"; }, false, 2,
                      true},
        TemporaryCase{"an older installer's, just written", [](long long) { return ".Emberquiver.exe.aB3xYz"; }, false,
                      0, false},
        TemporaryCase{"another file's of an ended copy",
                      [](long long p) { return ".Other.hsc." + std::to_string(p) + ".0"; }, false, 0, false},
        TemporaryCase{"another program's pattern", [](long long) { return ".Score.hsc.swp"; }, false, 2, false},
        TemporaryCase{"a folder of our pattern", [](long long p) { return ".Score.hsc." + std::to_string(p) + ".0"; },
                      true, 0, false}));

// A recording or trace on a disk that fills: the first failure is kept and answered again,
// and everything written before it is on the disk.
TEST(RegularFile, AnOutputFileKeepsItsFirstFailure) {
    TempFolder folder("full");
    const auto disk = TestMount::SmallTmpfs(folder.File("disk"), 16 * 1024);
    if (!disk) GTEST_SKIP() << "cannot mount a small disk here";
    std::error_code error;
    auto out = OutputFile::Open(folder.File("disk") / "recording", OutputFile::Start::Empty, error);
    ASSERT_NE(out, nullptr) << error.message();
    EXPECT_FALSE(out->Write("first line\n"));
    const std::error_code full = out->Write(std::string(64 * 1024, 'x'));
    EXPECT_EQ(full, std::errc::no_space_on_device);
    EXPECT_EQ(out->Write("later\n"), full);
    EXPECT_EQ(folder.Read("disk/recording").substr(0, 11), "first line\n");
}

// The system's own links to a process's open files (/dev/stdout is /proc/self/fd/1) lead to
// no path when they stand for a pipe or a socket ("pipe:[1234]"): named for what they are,
// not as a link to a file that does not exist. A real dangling link stays one.
TEST(RegularFile, AnOutputThroughTheSystemsLinkToAPipeOrSocketIsNamed) {
    TempFolder folder("fd-links");
    int piped[2], paired[2];
    ASSERT_EQ(pipe(piped), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, paired), 0);
    const auto link = [](int descriptor) { return fs::path("/proc/self/fd") / std::to_string(descriptor); };
    fs::create_symlink(folder.File("gone"), folder.File("dangling"));
    const struct {
        const char* what;
        fs::path file;
        std::string reason;
    } cases[] = {
        {"a pipe that is read", link(piped[1]), "a pipe, not a plain file"},
        {"a socket", link(paired[0]), "a socket, not a plain file"},
        {"a link to nothing", folder.File("dangling"), "a link to a file that does not exist"},
    };
    for (const auto& c : cases) {
        std::error_code error;
        EXPECT_EQ(OutputFile::Open(c.file, OutputFile::Start::Empty, error), nullptr) << c.what;
        EXPECT_EQ(error.message(), c.reason) << c.what;
    }
    close(piped[0]);  // no one reads it now
    std::error_code error;
    EXPECT_EQ(OutputFile::Open(link(piped[1]), OutputFile::Start::Empty, error), nullptr);
    EXPECT_EQ(error.message(), "a pipe, not a plain file") << "a pipe that no one reads";
    EXPECT_FALSE(fs::exists(folder.File("gone")));
    for (const int descriptor : {piped[1], paired[0], paired[1]}) close(descriptor);
}

TEST(RegularFile, MakeFoldersNamesTheLevelThatCannotBeMade) {
    TempFolder folder("folders");
    folder.Write("file", "in the way");
    fs::path failedAt;
    EXPECT_EQ(MakeFolders(folder.File("file") / "a" / "b", &failedAt), std::errc::not_a_directory);
    EXPECT_EQ(failedAt, folder.File("file"));
    EXPECT_FALSE(MakeFolders(folder.File("new") / "a" / "b"));
    EXPECT_TRUE(fs::is_directory(folder.File("new") / "a" / "b"));
}
// A file read in pieces where they lie: every piece within it whole, none past its end.
TEST(RegularFile, AnInputFileReadsPiecesWhereTheyLie) {
    TempFolder folder("pieces");
    const std::string bytes = "RIFF1234sfbk-samples-presets";
    const std::string file = folder.Write("Font.sf2", bytes);
    fs::create_symlink(file, folder.File("Link.sf2"));
    struct Piece {
        std::uint64_t at;
        std::size_t size;
        bool read;
    };
    const Piece pieces[] = {
        {0, 4, true}, {8, 4, true}, {12, bytes.size() - 12, true}, {0, bytes.size(), true},
        {bytes.size(), 0, true}, {bytes.size() - 3, 4, false}, {bytes.size() + 10, 1, false},
    };
    for (const fs::path& name : {fs::path(file), folder.File("Link.sf2")}) {
        std::error_code error;
        const auto in = InputFile::Open(name, error);
        ASSERT_NE(in, nullptr) << error.message();
        EXPECT_EQ(in->Size(), bytes.size());
        for (const Piece& piece : pieces) {
            std::string into(piece.size, '?');
            EXPECT_EQ(in->ReadAt(piece.at, into.data(), piece.size), piece.read) << piece.at << "+" << piece.size;
            if (piece.read) EXPECT_EQ(into, bytes.substr(piece.at, piece.size));
        }
    }
    std::error_code error;
    EXPECT_EQ(InputFile::Open(folder.File("Missing.sf2"), error), nullptr);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// What a removal leaves: the name gone (a link's target stays), a folder with files kept.
TEST(RegularFile, RemoveFileTakesOnlyTheName) {
    TempFolder folder("remove");
    const std::string target = folder.Write("target.rec", "kept");
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        bool removed;
    };
    const Case cases[] = {
        {"a plain file", [&] { return fs::path(folder.Write("old.rec", "bytes")); }, true},
        {"nothing", [&] { return folder.File("missing.rec"); }, true},
        {"a link", [&] { fs::create_symlink(target, folder.File("link.rec")); return folder.File("link.rec"); }, true},
        {"a folder with a file", [&] { folder.Write("full.rec/inside", "x"); return folder.File("full.rec"); }, false},
    };
    for (const Case& c : cases) {
        const fs::path name = c.make();
        EXPECT_EQ(!RemoveFile(name), c.removed) << c.what;
        EXPECT_NE(fs::exists(fs::symlink_status(name)), c.removed) << c.what;
    }
    EXPECT_EQ(folder.Read("target.rec"), "kept");
    EXPECT_EQ(folder.Read("full.rec/inside"), "x");
}

// A recording spilled while it is made: read back as written, and no name left behind.
TEST(RegularFile, ANamelessFileLeavesNoNameAndReadsBack) {
    TempFolder folder("nameless");
    std::error_code error;
    {
        const auto scratch = NamelessFile::Create(folder.Path(), error);
        if (!scratch && error == std::errc::operation_not_supported) GTEST_SKIP() << "no nameless files here";
        ASSERT_NE(scratch, nullptr) << error.message();
        EXPECT_TRUE(scratch->Append("first block,"));
        EXPECT_TRUE(scratch->Append(std::string(100000, 'b')));
        EXPECT_TRUE(fs::is_empty(folder.Path()));
        std::string into(12, '?');
        EXPECT_TRUE(scratch->ReadAt(0, into.data(), into.size()));
        EXPECT_EQ(into, "first block,");
        EXPECT_TRUE(scratch->ReadAt(100011, into.data(), 1));
        EXPECT_EQ(into[0], 'b');
        EXPECT_FALSE(scratch->ReadAt(100012, into.data(), 1));
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    EXPECT_EQ(NamelessFile::Create(folder.File("missing"), error), nullptr);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}
#endif

}  // namespace
