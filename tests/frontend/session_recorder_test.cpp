// SPDX-License-Identifier: MIT
// The recording on a disk that fills: whole lines only, and a comment line saying where it
// stops as its last line, whatever byte the disk fills at. The file-size limit of a child
// process stands in for the full disk, at every size from nothing to the whole recording.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "frontend/session_recorder.h"
#include "support/temp_folder.h"

namespace {
constexpr const char* kNoteStart = "# the recording stops here: the next event did not fit (File too large)\n";

// One session: keys of one and two digits, menus, long and short waits, the close. Returns
// the file's size after each event when `sizes` is given.
void Play(SessionRecorder& recorder, const std::string& path, std::vector<std::uintmax_t>* sizes) {
    const auto size = [&] {
        if (sizes) sizes->push_back(std::filesystem::file_size(path));
    };
    size();
    std::int64_t t = 0;
    for (int i = 0; i < 24; ++i) {
        t += i % 3 == 0 ? 1234567 : 7 + i;
        if (i % 7 == 6) recorder.Menu(t, i % 2 ? MenuItem::MusicMenu : MenuItem::HighScoreMenu);
        else recorder.Key(t, i % 2 ? 40 : 17);
        size();
    }
    recorder.Close(t + 5);
    size();
}

struct Recorded {
    std::string file;
    std::string said;
};

// The session recorded by a child whose files may not grow past `limit` bytes.
Recorded RecordUnder(const TempFolder& folder, std::uintmax_t limit) {
    const std::string path = folder.File("game-" + std::to_string(limit) + ".txt").string();
    int said[2];
    if (pipe(said) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(said[1], 2);
        signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
        const rlimit cap{limit, limit};
        setrlimit(RLIMIT_FSIZE, &cap);
        {
            SessionRecorder recorder(path, 7);
            Play(recorder, path, nullptr);
        }
        _exit(0);
    }
    close(said[1]);
    Recorded recorded;
    char buffer[512];
    for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;) recorded.said.append(buffer, static_cast<std::size_t>(n));
    close(said[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "limit " << limit;
    recorded.file = folder.Read("game-" + std::to_string(limit) + ".txt");
    return recorded;
}

TEST(SessionRecorder, AFullDiskKeepsWholeLinesAndSaysWhereTheRecordingStops) {
    TempFolder folder{"recorder"};
    std::vector<std::uintmax_t> ends;  // where the file ends after the seed's line and each event
    {
        const std::string path = folder.File("whole.txt").string();
        SessionRecorder recorder(path, 7);
        Play(recorder, path, &ends);
    }
    const std::string whole = folder.Read("whole.txt");
    ASSERT_NE(whole.find("key 40\nwait"), std::string::npos) << "a key that a cut would make another";
    const std::string note = kNoteStart;

    for (std::uintmax_t limit = 0; limit <= whole.size() + 1; ++limit) {
        const Recorded got = RecordUnder(folder, limit);
        SCOPED_TRACE("limit " + std::to_string(limit) + ", recorded:\n" + got.file);
        ASSERT_LE(got.file.size(), limit);
        if (limit >= whole.size()) {
            EXPECT_EQ(got.file, whole);
            EXPECT_EQ(got.said, "");
            continue;
        }
        // The most of the game that leaves room for the note; the note last.
        std::uintmax_t kept = 0;
        for (const std::uintmax_t end : ends)
            if (end + note.size() <= limit) kept = end;
        if (kept > 0) {
            EXPECT_EQ(got.file, whole.substr(0, kept) + note);
        } else {
            // No room for the note even after the seed's line alone: whole lines still.
            EXPECT_EQ(got.file, limit >= ends.front() ? whole.substr(0, ends.front()) : std::string());
        }
        EXPECT_EQ(std::count(got.said.begin(), got.said.end(), '\n'), 1) << got.said;
        EXPECT_NE(got.said.find("cannot write the recording"), std::string::npos) << got.said;
    }
}
}  // namespace
#endif
