// SPDX-License-Identifier: MIT
// The score file against everything a disk, another program or another copy of the game can
// leave under its name. In every case: no crash, no hang, a readable table stays readable,
// and a save replaces the file whole or not at all.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ports/score_store.h"
#include "model/score_table.h"
#include "support/temp_folder.h"
#include "support/test_mount.h"

namespace fs = std::filesystem;

namespace {

// Builds count fields, each holding field, wrapped in colons: Fields(3) is ":7:7:7:", and
// Fields(2, "4000") is ":4000:4000:".
std::string Fields(int count, const std::string& field = "7") {
    std::string text;
    for (int i = 0; i < count; ++i) text += ":" + field;
    return text + ":";
}

// The game's own edit: the score in at the rank it reaches.
ScoreFileUpdate Update(const std::string& path, std::int64_t score, const std::string& name,
                       std::chrono::milliseconds patience = kScoreLockPatience) {
    // The edit parses whatever text the store hands it, places the score, and writes the table
    // back into the string. It returns false with the text untouched when InsertScore does not
    // place the score. patience is passed through, kScoreLockPatience unless a test asks for
    // longer.
    return UpdateScoreFile(
        path,
        [&](std::string& text) {
            ScoreTable table = ParseScoreTable(text);
            if (!InsertScore(table, score, name)) return false;
            text = ScoreTableText(table);
            return true;
        },
        patience);
}

// Produces 4096 bytes from a fixed formula, each masked to one byte. The result is the same on
// every run, so the binary case is repeatable.
std::string Binary() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 131 + i / 7) & 0xFF);
    return bytes;
}

// Saved: the score goes in and the file reads back as the written text. Unreadable: the save
// refuses and the file stays unreadable. SaveFails: the save ends with permission_denied and the
// text is unchanged.
enum class Then { Saved, Unreadable, SaveFails };

// read is the outcome expected from the checked read before the save; then is what the save and
// the read after it must show.
struct BadFileCase {
    const char* what;
    std::function<void(const TempFolder&, const fs::path&)> make;
    ScoreFileRead::Outcome read;
    Then then;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.what; }

// Writes in binary mode so the bytes reach the file unchanged; a failed write is not reported.
void Plain(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::vector<BadFileCase> BadFiles() {
    using O = ScoreFileRead::Outcome;
    // text(content) makes a case that writes content as the score file.
    auto text = [](std::string content) { return [content](const TempFolder&, const fs::path& f) { Plain(f, content); }; };
    // A folder, a pipe, a link to /dev/zero and a file one byte over kScoreFileCap must read as
    // unreadable, and the save must refuse them. A missing file reads as Missing and still takes
    // the score. Every other content, however malformed, must read and take the score, except the
    // read-only file, whose save fails.
    return {
        {"missing", [](const TempFolder&, const fs::path&) {}, O::Missing, Then::Saved},
        {"empty", text(""), O::Read, Then::Saved},
        {"a folder", [](const TempFolder&, const fs::path& f) { fs::create_directory(f); }, O::Unreadable, Then::Unreadable},
        {"read-only",
         [](const TempFolder&, const fs::path& f) {
             Plain(f, kDeliveredTable);
             // 0444 leaves the file readable but writable by no one, so it reads as a table while
             // the save is refused.
             fs::permissions(f, fs::perms(0444));
         },
         O::Read, Then::SaveFails},
        {"a pipe", [](const TempFolder&, const fs::path& f) { mkfifo(f.c_str(), 0644); }, O::Unreadable, Then::Unreadable},
        {"a link to an endless device", [](const TempFolder&, const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         O::Unreadable, Then::Unreadable},
        {"a link to a table elsewhere",
         [](const TempFolder& t, const fs::path& f) { fs::create_symlink(t.Write("elsewhere.hsc", kDeliveredTable), f); },
         O::Read, Then::Saved},
        {"binary", text(Binary()), O::Read, Then::Saved},
        {"10 MB long", text(":5000:" + std::string(10 * 1024 * 1024, 'N') + Fields(18)), O::Read, Then::Saved},
        {"larger than any table", text(std::string(kScoreFileCap + 1, ':')), O::Unreadable, Then::Unreadable},
        {"0 fields", text("no colon here"), O::Read, Then::Saved},
        {"1 field", text(":4000"), O::Read, Then::Saved},
        {"19 fields", text(Fields(19, "4000")), O::Read, Then::Saved},
        {"20 fields", text(kDeliveredTable), O::Read, Then::Saved},
        {"25 fields", text(Fields(25, "4000")), O::Read, Then::Saved},
        {"colons only", text(std::string(50, ':')), O::Read, Then::Saved},
        {"non-ASCII names", text(":5000:\xC3\x84RGER:4500:\xE5\x90\x8D\xE5\x89\x8D:3000:\xFF\xFE" + Fields(14)), O::Read, Then::Saved},
        {"markup in a name", text(":5000:<b>BOLD</b>:4500:<img src=x onerror=1>:3000:&amp;" + Fields(14)), O::Read, Then::Saved},
        {"negative numbers", text(":-5:A:-100:B" + Fields(16, "-7")), O::Read, Then::Saved},
        {"huge numbers", text(":99999999999999999999999999:A:18446744073709551617:B" + Fields(16)), O::Read, Then::Saved},
        {"a stale temporary file that is a link",
         [](const TempFolder& t, const fs::path& f) {
             // Plants links under two temporary names, Score.hsc.tmp and one built from this
             // process id, both pointing at victim.txt. The checks below require victim.txt to be
             // unchanged.
             Plain(f, kDeliveredTable);
             const std::string victim = t.Write("victim.txt", "not the table's");
             fs::create_symlink(victim, t.File("Score.hsc.tmp"));
             fs::create_symlink(victim, t.File(".Score.hsc." + std::to_string(getpid()) + ".0"));
         },
         O::Read, Then::Saved},
    };
}

// Each test gets a fresh temporary folder. file is declared after folder, so folder is initialised
// before file is built from it.
class BadScoreFile : public ::testing::TestWithParam<BadFileCase> {
protected:
    TempFolder folder{"scores"};
    fs::path file = folder.File("Score.hsc");
};

TEST_P(BadScoreFile, NoCrashNoHangAndTheFileIsWholeAfter) {
    const BadFileCase& c = GetParam();
    c.make(folder, file);
    const ScoreFileRead before = ReadScoreFileChecked(file.string());
    EXPECT_EQ(before.outcome, c.read) << before.error.message();
    const ScoreFileUpdate update = Update(file.string(), 4600, "NEW");
    const ScoreFileRead after = ReadScoreFileChecked(file.string());
    switch (c.then) {
    case Then::Saved:
        EXPECT_TRUE(update.written) << update.error.message();
        EXPECT_EQ(after.outcome, ScoreFileRead::Outcome::Read);
        // The file on disk must equal the text the update reports it wrote.
        EXPECT_EQ(after.text, update.text);
        EXPECT_NE(after.text.find(":4600:NEW:"), std::string::npos);
        break;
    case Then::Unreadable:
        EXPECT_FALSE(update.written);
        // An error code converts to true when it holds any error.
        EXPECT_TRUE(update.error);
        EXPECT_EQ(after.outcome, ScoreFileRead::Outcome::Unreadable);
        break;
    case Then::SaveFails:
        EXPECT_FALSE(update.written);
        EXPECT_EQ(update.error, std::errc::permission_denied);
        EXPECT_EQ(after.text, before.text);
        break;
    }
    // In every case, a table that could be read before the save can still be read after it.
    if (before.outcome == ScoreFileRead::Outcome::Read) {
        EXPECT_EQ(after.outcome, ScoreFileRead::Outcome::Read);
    }
    if (fs::exists(folder.File("victim.txt"))) {
        EXPECT_EQ(folder.Read("victim.txt"), "not the table's");
    }
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // Flags any entry starting ".Score.hsc." that is not a link; links with that prefix are
        // the ones the stale case planted.
        EXPECT_FALSE(name.rfind(".Score.hsc.", 0) == 0 && !entry.is_symlink()) << "a temporary file is left: " << name;
    }
}

// ValuesIn runs one test per entry that BadFiles returns.
INSTANTIATE_TEST_SUITE_P(Scores, BadScoreFile, ::testing::ValuesIn(BadFiles()));

TEST(ScoreStore, ASaveKeepsTheFilesMode) {
    TempFolder folder{"scores"};
    const std::string file = folder.Write("Score.hsc", kDeliveredTable);
    fs::permissions(file, fs::perms(0640));
    ASSERT_TRUE(Update(file, 4600, "NEW").written);
    // The save must carry 0640 over to the file it writes. Masking with perms::all drops the
    // set-id and sticky bits before comparing.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0640));
}

// The folder cannot take a new file: the table stays as it was, and the reason is given.
TEST(ScoreStore, AReadOnlyFolderKeepsTheTableAndSaysWhy) {
    TempFolder folder{"scores"};
    const std::string file = folder.Write("Score.hsc", kDeliveredTable);
    std::unique_ptr<TestMount> readOnly;
    // A 0555 folder mode stops a non-root user. Root passes permission checks, so for root only a
    // read-only mount closes the folder, and the test is skipped when no mount can be made.
    if (geteuid() != 0) {
        fs::permissions(folder.Path(), fs::perms(0555));
    } else if (!(readOnly = TestMount::ReadOnly(folder.Path()))) {
        GTEST_SKIP() << "cannot mount a read-only folder here";
    }
    const ScoreFileUpdate update = Update(file, 4600, "NEW");
    // Unmounts and restores the mode before checking, so the temporary folder can be removed
    // whatever the checks find.
    readOnly.reset();
    fs::permissions(folder.Path(), fs::perms(0755));
    EXPECT_FALSE(update.written);
    // A read-only mount gives read_only_file_system, and a closed folder mode gives
    // permission_denied.
    EXPECT_TRUE(update.error == std::errc::read_only_file_system || update.error == std::errc::permission_denied)
        << update.error.message();
    // The update still reports the table it read, which is the delivered one.
    EXPECT_EQ(update.text, kDeliveredTable);
    EXPECT_EQ(folder.Read("Score.hsc"), kDeliveredTable);
}

TEST(ScoreStore, AFullDiskKeepsTheTableWhole) {
    TempFolder folder{"scores"};
    // A 64 KiB tmpfs under the temporary folder; the test is skipped where no mount can be made.
    const auto disk = TestMount::SmallTmpfs(folder.File("disk"), 64 * 1024);
    if (!disk) GTEST_SKIP() << "cannot mount a small disk here";
    const std::string file = (folder.File("disk") / "Score.hsc").string();
    Plain(file, kDeliveredTable);
    Plain(folder.File("disk") / "filler", std::string(60 * 1024, 'x'));  // what is left is less than a block
    // Takes what space remains; if it cannot be written whole, Plain ignores the failure.
    Plain(folder.File("disk") / "filler2", std::string(4 * 1024, 'x'));
    const ScoreFileUpdate update = Update(file, 4600, "NEW");
    EXPECT_FALSE(update.written);
    EXPECT_EQ(update.error, std::errc::no_space_on_device) << update.error.message();
    EXPECT_EQ(ReadScoreFile(file), kDeliveredTable);
    for (const auto& entry : fs::directory_iterator(folder.File("disk"))) {
        // The temporary names checked above start with a dot, so any dot-named entry is a
        // leftover.
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
}

// Two copies of the game finish games at the same moments: every score is kept.
TEST(ScoreStore, TwoCopiesSavingAtOnceKeepEachOthersScores) {
    TempFolder folder{"scores"};
    const std::string file = folder.Write("Score.hsc", "");
    // Each copy waits as long as it takes, as the game's background save does: what is tested
    // is that the lock makes them take turns, not how soon a busy machine hands it over.
    auto copy = [&](std::int64_t first) {
        for (std::int64_t score = first; score < first + 50; score += 10) {
            const ScoreFileUpdate update = Update(file, score, "P" + std::to_string(score), std::chrono::minutes(1));
            // In the forked child, this check cannot reach the parent's results; a lost save shows
            // up in the parent's reading of the file instead.
            EXPECT_TRUE(update.written) << score;
        }
    };
    for (int round = 0; round < 20; ++round) {
        // Each round starts from an empty file, so only that round's ten scores are in it.
        Plain(file, "");
        // The other copy is another process, as a second game is; a thread stands in for
        // it every other round, which the lock must hold against too.
        if (round % 2 == 0) {
            const pid_t other = fork();
            ASSERT_GE(other, 0);
            if (other == 0) {
                // The child saves 1005+round, 1015+round, and so on, five above the parent's, so
                // the ten scores of a round interleave.
                copy(1005 + round);
                // _exit ends the child at once, so neither the locals' destructors, such as the
                // temporary folder's, nor atexit handlers run there.
                _exit(0);
            }
            copy(1000 + round);
            int status = 0;
            // The child's exit status is not checked.
            waitpid(other, &status, 0);
        } else {
            std::thread other(copy, 1005 + round);
            copy(1000 + round);
            other.join();
        }
        const ScoreTable table = ParseScoreTable(ReadScoreFile(file));
        // Ten saves per round must leave a table of 20 fields, so a lost save shows as fewer
        // fields.
        ASSERT_EQ(table.fields.size(), 20u) << ReadScoreFile(file);
        const std::string saved = ReadScoreFile(file);
        for (std::int64_t score = 1000 + round; score < 1050 + round; score += 5) {
            const std::string entry = ":" + std::to_string(score) + ":P" + std::to_string(score) + ":";
            EXPECT_NE(saved.find(entry), std::string::npos) << "lost " << score << " in round " << round;
        }
    }
}

// Two program folders whose tables are links to one file: the copies lock the file a save
// really replaces, so they take turns whichever link each came by.
struct SharedTableCase {
    const char* what;
    // Makes the two tables the copies are given; returns the file both lead to.
    std::function<fs::path(const TempFolder&, fs::path& first, fs::path& second)> make;
};

void PrintTo(const SharedTableCase& c, std::ostream* out) { *out << c.what; }

class SharedTable : public ::testing::TestWithParam<SharedTableCase> {};

// The game's way: the window's short try, then the wait off its thread when the lock is busy.
void SaveAsTheGame(const std::string& path, std::int64_t score) {
    const std::string name = "P" + std::to_string(score);
    // The edit captures score and name by reference; both calls below run it before this function
    // returns.
    const ScoreEdit edit = [&](std::string& text) {
        ScoreTable table = ParseScoreTable(text);
        if (!InsertScore(table, score, name)) return false;
        text = ScoreTableText(table);
        return true;
    };
    // Only a busy result from the first call leads to the second, which waits with
    // kWaitForTheLock.
    if (UpdateScoreFile(path, edit).busy) UpdateScoreFile(path, edit, kWaitForTheLock);
}

TEST_P(SharedTable, TwoCopiesThroughLinksKeepEveryScore) {
    TempFolder folder{"shared"};
    fs::path first, second;
    // make returns the one file both paths reach; first and second are the paths the two copies
    // are given.
    const fs::path table = GetParam().make(folder, first, second);
    // Records which paths are links, so each round can check that no save replaced a link with a
    // plain file.
    const bool links[] = {fs::is_symlink(first), fs::is_symlink(second)};
    int lost = 0;
    for (int round = 0; round < 40; ++round) {
        // Empties the real file that both paths lead to.
        Plain(table, "");
        auto copy = [](const fs::path& path, std::int64_t from) {
            for (std::int64_t score = from; score < from + 50; score += 10) SaveAsTheGame(path.string(), score);
        };
        const pid_t other = fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            // The child saves through second and the parent through first, with scores five apart.
            copy(second, 2005 + round);
            _exit(0);
        }
        copy(first, 2000 + round);
        int status = 0;
        waitpid(other, &status, 0);
        ASSERT_EQ(fs::is_symlink(first), links[0]) << "a save replaced a link";
        ASSERT_EQ(fs::is_symlink(second), links[1]) << "a save replaced a link";
        const std::string saved = ReadScoreFile(table.string());
        // Forty rounds of ten scores each give the 400 in the message.
        for (std::int64_t score = 2000 + round; score < 2050 + round; score += 5)
            if (saved.find(":" + std::to_string(score) + ":P" + std::to_string(score) + ":") == std::string::npos) ++lost;
    }
    EXPECT_EQ(lost, 0) << "scores lost of 400";
}

INSTANTIATE_TEST_SUITE_P(
    Scores, SharedTable,
    ::testing::Values(
        SharedTableCase{"both folders link to a table in a third",
                        [](const TempFolder& t, fs::path& first, fs::path& second) {
                            const fs::path table = t.Write("shared/Score.hsc", "");
                            first = t.File("one/Score.hsc");
                            second = t.File("two/Score.hsc");
                            fs::create_directories(first.parent_path());
                            fs::create_directories(second.parent_path());
                            fs::create_symlink(table, first);
                            // The relative target is resolved from two/, so it reaches
                            // shared/Score.hsc like the absolute link.
                            fs::create_symlink("../shared/Score.hsc", second);  // relative
                            return table;
                        }},
        SharedTableCase{"one folder links to the other's table",
                        [](const TempFolder& t, fs::path& first, fs::path& second) {
                            // first is the real file and second a link to it, so one copy reaches
                            // the table without any link.
                            first = t.Write("one/Score.hsc", "");
                            second = t.File("two/Score.hsc");
                            fs::create_directories(second.parent_path());
                            fs::create_symlink(first, second);
                            return first;
                        }},
        SharedTableCase{"a chain of two links, one through a linked folder",
                        [](const TempFolder& t, fs::path& first, fs::path& second) {
                            const fs::path table = t.Write("shared/Score.hsc", "");
                            fs::create_directory_symlink(t.File("shared"), t.File("alias"));
                            first = t.File("one/Score.hsc");
                            second = t.File("two/Score.hsc");
                            fs::create_directories(first.parent_path());
                            fs::create_directories(second.parent_path());
                            fs::create_symlink(t.File("alias/Score.hsc"), t.File("one/middle.hsc"));
                            // first is a relative link to one/middle.hsc. That link leads through
                            // the alias folder link to shared/Score.hsc, which second reaches
                            // directly.
                            fs::create_symlink("middle.hsc", first);
                            fs::create_symlink(table, second);
                            return table;
                        }}));

// The read before the save is the one under the lock: a score saved by another copy after
// this one's window loaded its table is still there after this one's save.
TEST(ScoreStore, AScoreSavedInBetweenIsKept) {
    TempFolder folder{"scores"};
    const std::string file = folder.Write("Score.hsc", kDeliveredTable);
    // The text as this copy read it at its start, before either save.
    const std::string loaded = ReadScoreFile(file);  // this copy's start read
    ASSERT_TRUE(Update(file, 4700, "OTHER").written);  // the other copy
    const ScoreFileUpdate mine = Update(file, 4600, "MINE");
    ASSERT_TRUE(mine.written);
    // 4700 outranks 4600, so the other copy's entry stands just before MINE in the text this save
    // wrote.
    EXPECT_NE(mine.text.find(":4700:OTHER:4600:MINE:"), std::string::npos) << mine.text;
    // The saved text differs from what was loaded, so the save started from the file as it stood
    // when it was read under the lock.
    EXPECT_NE(loaded, mine.text);
}

}  // namespace
