// SPDX-License-Identifier: MIT
// The score book in its file: what a submitted score becomes, and a table that cannot be read.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ports/regular_file.h"
#include "ports/score_book.h"
#include "support/temp_folder.h"

namespace {
const std::string kWithZed = ":5000:KOVARU:4600:ZED:4500:KOVARU:3000:KOVARU:2700:KOVARU:2600:KOVARU:2100:KOVARU:"
                             "1900:KOVARU:1850:KOVARU:1500:KOVARU:";

// Holds the table's lock from another thread, as another copy of the game would (on Windows
// the lock is a mutex, which the thread that owns it may take again).
class OtherCopy {
public:
    explicit OtherCopy(std::filesystem::path table)
        : holder_([this, table = std::move(table)] {
              FileLock lock(table);
              taken_.set_value(!lock.TryFor(std::chrono::milliseconds(0)));
              letGo_.get_future().wait();
          }) {}
    ~OtherCopy() {
        LetGo();
        holder_.join();
    }
    bool Holds() { return taken_.get_future().get(); }
    void LetGo() {
        if (!letGoSet_) letGo_.set_value();
        letGoSet_ = true;
    }

private:
    std::promise<bool> taken_;
    std::promise<void> letGo_;
    bool letGoSet_ = false;
    std::thread holder_;
};

struct SubmitCase {
    const char* what;
    std::int64_t score;
    bool tableIsAFolder;  // a table that cannot be read is never saved into
    bool held;            // another copy holds the lock past the window's patience
    ScoreOutcome::Kind kind;
    bool failed;             // `why` names the table and a reason, and the failure is counted
    std::string shownTable;  // "" for an unreadable table
    std::string fileAfter;   // once every save is done
};

TEST(FileScoreBook, ASubmittedScoreIsSavedSavedOnceTheLockFreesOrNotSavedWithWhy) {
    using Kind = ScoreOutcome::Kind;
    const SubmitCase cases[] = {
        {"saved", 4600, false, false, Kind::Saved, false, kWithZed, kWithZed},
        {"below every rank: nothing to save", 1100, false, false, Kind::NotSaved, false, kDeliveredTable, kDeliveredTable},
        {"the lock is held: saved once it frees", 4600, false, true, Kind::SavedWhenLockFrees, false, kWithZed, kWithZed},
        {"the table cannot be read: not saved", 4600, true, false, Kind::NotSaved, true, "", ""},
    };
    for (const SubmitCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder program;
        if (c.tableIsAFolder)
            std::filesystem::create_directory(program.File("Score.hsc"));
        else
            program.Write("Score.hsc", kDeliveredTable);
        std::vector<std::string> lines;
        // The game's own place: a save that waits does so on a thread of its own.
        PlayerScorePlace place{program.Folder(), "", [&lines](const std::string& line) { lines.push_back(line); },
                               [](const std::string&) { return true; }};
        FileScoreBook book(place);
        const std::string table = place.SavePath();
        std::unique_ptr<OtherCopy> other;
        if (c.held) {
            other = std::make_unique<OtherCopy>(program.File("Score.hsc"));
            ASSERT_TRUE(other->Holds());
        }
        const ScoreOutcome outcome = book.Submit(c.score, "ZED");
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.table, c.shownTable);
        if (other) {
            EXPECT_EQ(program.Read("Score.hsc"), kDeliveredTable) << "nothing saved while the other copy holds it";
            other->LetGo();
        }
        place.WaitForSaves();
        EXPECT_EQ(book.Failures(), c.failed ? 1 : 0);
        if (c.failed) {
            EXPECT_EQ(outcome.why.rfind(table + ": ", 0), 0u) << outcome.why;
            EXPECT_GT(outcome.why.size(), table.size() + 2);
            EXPECT_EQ(book.LastFailure(), outcome.why);
        } else {
            EXPECT_EQ(outcome.why, "");
            EXPECT_EQ(program.Read("Score.hsc"), c.fileAfter);
        }
    }
}

// The game looks at the table at its start and the High Score window at each opening: a
// table that cannot be read is said once, and each look says why it shows empty.
TEST(FileScoreBook, ATableThatCannotBeReadIsSaidOnce) {
    TempFolder program;
    std::filesystem::create_directory(program.File("Score.hsc"));
    std::vector<std::string> lines;
    FolderScorePlace place(program.Folder(), [&lines](const std::string& line) { lines.push_back(line); });
    FileScoreBook book(place);
    const std::string table = place.ReadPath();
    for (int look = 0; look < 3; ++look) {
        const ScoreTableNow now = book.Table();
        EXPECT_EQ(now.text, "");
        EXPECT_EQ(now.unreadable.rfind(table + ": ", 0), 0u) << now.unreadable;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("cannot read the score table " + table + ": ", 0), 0u) << lines[0];
    std::filesystem::remove(program.File("Score.hsc"));
    program.Write("Score.hsc", kDeliveredTable);
    EXPECT_EQ(book.Table().text, kDeliveredTable);
    EXPECT_EQ(book.Table().unreadable, "");
    EXPECT_EQ(lines.size(), 1u);
}
}  // namespace
