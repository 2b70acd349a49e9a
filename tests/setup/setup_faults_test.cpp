// SPDX-License-Identifier: MIT
// The installer on a broken machine: sources missing, destinations that are files or
// read-only, a disk that fills, Cancel at every step. Whatever happens, no file under a name
// the game reads is cut, and the closing box names exactly what is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "core/menu_entry.h"
#include "core/setup_window.h"
#include "setup_doubles.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Game = "C:\\Program Files\\Emberquiver Game";
constexpr const char* System = "C:\\WINDOWS\\SYSTEM";
const std::string GameExe = std::string(Game) + "\\Emberquiver.exe";

// Where each delivered file goes, and the folder without which it is not wanted.
struct Target {
    const char* source;
    std::string destination;
    std::string onlyWhere;
    bool keepsFilled = false;  // a filled copy that is there already is left alone
};

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets{
        {"RICHTX32.OCX", std::string(System) + "\\RICHTX32.OCX", System, true},
        {"MSCOMCTL.OCX", std::string(System) + "\\MSCOMCTL.OCX", System, true},
        {"Score.hsc", std::string(Game) + "\\Score.hsc", "", true},
        {"Game.xfm", std::string(Game) + "\\Music\\Game.xfm", "", false},
        {"GameOver.xfm", std::string(Game) + "\\Music\\GameOver.xfm", "", false},
        {"Score.xfm", std::string(Game) + "\\Music\\Score.xfm", "", false},
        {"Title.xfm", std::string(Game) + "\\Music\\Title.xfm", "", false},
        {"Burn.aux", std::string(Game) + "\\Sounds\\Burn.aux", "", false},
        {"Lose.aux", std::string(Game) + "\\Sounds\\Lose.aux", "", false},
        {"Move.aux", std::string(Game) + "\\Sounds\\Move.aux", "", false},
        {"Power.aux", std::string(Game) + "\\Sounds\\Power.aux", "", false},
        {"Emberquiver.apf", GameExe, "", false},
        {"SHORT_C.09b", "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Emberquiver 4.1\\Emberquiver.lnk",
         "C:\\Documents and Settings\\All Users\\Start Menu\\Programs", false},
        {"SHORT_C.09b", "C:\\Windows\\Start Menu\\Programs\\Emberquiver 4.1\\Emberquiver.lnk",
         "C:\\Windows\\Start Menu\\Programs", false},
    };
    return targets;
}

// The program is larger than the small disk below and than one copy buffer.
std::string Content(const std::string& source) {
    if (source != "Emberquiver.apf") return "delivered " + source;
    std::string program(300 * 1024, '\0');
    for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7 + i / 251);
    return program;
}

std::set<std::string> Destinations(const std::string& source) {
    std::set<std::string> found;
    for (const auto& target : Targets())
        if (target.source == source) found.insert(target.destination);
    return found;
}

class SetupFaultsTest : public ::testing::Test {
protected:
    SetupFaultsTest() {
        for (const auto& target : Targets()) WriteFile(source / target.source, Content(target.source));
        fs::create_directories(OnDrive(System));  // so that the control libraries are wanted too
    }

    SetupWindow& Window() {
        if (!window) window = std::make_unique<SetupWindow>(SetupPlaces{source, DriveMap(root), menu}, *files, dialogs, starter);
        return *window;
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) Window().StepTimerTick();
    }
    void Install() {
        Window().ClickInstallOrFinish();
        Ticks(LastInstallStep);
    }
    fs::path OnDrive(const std::string& windowsPath) const { return DriveMap(root).Map(windowsPath); }
    fs::path MenuEntry() const { return menu / MenuEntryName; }

    // What the closing box names, by destination.
    std::map<std::string, std::string> Missed() {
        std::map<std::string, std::string> missed;
        for (const auto& line : Window().Missed()) {
            const std::size_t colon = line.find(": ", 3);
            missed[line.substr(0, colon)] = colon == std::string::npos ? "" : line.substr(colon + 2);
        }
        return missed;
    }

    bool Whole(const Target& target) { return ReadFile(OnDrive(target.destination)) == Content(target.source); }
    // Whole, or a filled copy from before that the install keeps on purpose.
    bool Satisfied(const Target& target) {
        const std::string there = ReadFile(OnDrive(target.destination));
        return Whole(target) || (target.keepsFilled && !there.empty() && before.count(there));
    }

    // No file anywhere is cut or left under a temporary name: every plain file is a whole
    // delivered file or one that was there before.
    void ExpectNothingCut() {
        std::set<std::string> allowed = before;
        for (const auto& target : Targets()) allowed.insert(Content(target.source));
        if (fs::exists(MenuEntry())) allowed.insert(MenuEntryText(OnDrive(GameExe)));
        for (const fs::path& top : {root, menu}) {
            std::error_code error;
            for (auto it = fs::recursive_directory_iterator(top, error); !error && it != fs::recursive_directory_iterator();
                 it.increment(error)) {
                if (!it->is_regular_file() || it->is_symlink()) continue;
                SCOPED_TRACE(it->path().string());
                EXPECT_NE(it->path().filename().string().front(), '.') << "a temporary file is left";
                EXPECT_TRUE(allowed.count(ReadFile(it->path()))) << "a cut or foreign file";
            }
        }
    }

    bool Wanted(const Target& target) const {
        return target.onlyWhere.empty() || fs::is_directory(OnDrive(target.onlyWhere));
    }
    std::string MenuEntryLine() const { return "the menu entry " + MenuEntry().string(); }

    // The box names a file exactly when it is wanted and not whole after an install that ran
    // to the end, and names nothing else.
    void ExpectBoxNamesWhatIsMissing() {
        auto missed = Missed();
        for (const auto& target : Targets()) {
            SCOPED_TRACE(target.destination);
            EXPECT_EQ(missed.count(target.destination) == 1, Wanted(target) && !Satisfied(target));
            missed.erase(target.destination);
        }
        missed.erase(MenuEntryLine());
        EXPECT_TRUE(missed.empty()) << missed.begin()->first;
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const std::string& text = dialogs.messages[0].text;
        EXPECT_EQ(dialogs.messages[0].title, "Emberquiver Version 4.1");
        if (Window().Missed().empty()) {
            EXPECT_EQ(text, "Setup has finished installing.");
            return;
        }
        EXPECT_EQ(text.find("Setup has finished installing."), std::string::npos);
        for (const auto& line : Window().Missed()) EXPECT_NE(text.find(line), std::string::npos) << line;
    }

    // The menu entry stands for a game that is there (unless the box says it could not be
    // written), and Finish asks only when there is a game to start.
    void ExpectMenuEntryOnlyForAGame() {
        const bool game = fs::is_regular_file(OnDrive(GameExe)) && fs::file_size(OnDrive(GameExe)) > 0;
        EXPECT_EQ(fs::exists(MenuEntry()), game && !Missed().count(MenuEntryLine()));
        Window().ClickInstallOrFinish();
        EXPECT_EQ(dialogs.questions.size(), game ? 1u : 0u);
        EXPECT_EQ(starter.started.size(), game ? 1u : 0u);
        EXPECT_TRUE(Window().Ended());
    }

    void ExpectSoundInstall() {
        ExpectNothingCut();
        ExpectBoxNamesWhatIsMissing();
        ExpectMenuEntryOnlyForAGame();
    }

    TempFolder temp;
    fs::path source = temp.Path() / "installer";
    fs::path root = temp.Path() / "drive_c";
    fs::path menu = temp.Path() / "applications";
    std::set<std::string> before;  // contents a test put on the drive before installing
    std::unique_ptr<FileOperations> files = std::make_unique<DiskFileOperations>();
    RecordingDialogs dialogs;
    RecordingStarter starter;
    std::unique_ptr<SetupWindow> window;
};

TEST_F(SetupFaultsTest, EverythingThereIsInstalledWithoutComplaint) {
    Install();
    ExpectSoundInstall();
    EXPECT_TRUE(Window().Missed().empty());
}

// A source that is gone, or is something other than a plain file in the installer's folder.
enum class BrokenSource { Missing, Folder, Pipe, EndlessDevice };

struct SourceCase {
    std::string name;
    BrokenSource how;
    std::string reason;
};

void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name << " " << static_cast<int>(c.how); }

class BrokenSourceTest : public SetupFaultsTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(BrokenSourceTest, OnlyItsDestinationsAreNamedAndTheRestIsInstalled) {
    const SourceCase& c = GetParam();
    const fs::path file = source / c.name;
    fs::remove(file);
    if (c.how == BrokenSource::Folder) fs::create_directory(file);
    if (c.how == BrokenSource::Pipe) {
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    }
    if (c.how == BrokenSource::EndlessDevice) fs::create_symlink("/dev/zero", file);
    Install();
    ExpectSoundInstall();
    std::map<std::string, std::string> expected;
    for (const auto& destination : Destinations(c.name)) expected[destination] = c.reason;
    EXPECT_EQ(Missed(), expected);
}

std::vector<SourceCase> SourceCases() {
    std::vector<SourceCase> cases;
    std::set<std::string> names;
    for (const auto& target : Targets()) names.insert(target.source);
    for (const auto& name : names) cases.push_back({name, BrokenSource::Missing, "missing from the setup folder"});
    for (const char* name : {"Game.xfm", "Emberquiver.apf"}) {
        cases.push_back({name, BrokenSource::Folder, "cannot be read from the setup folder (Is a directory)"});
        cases.push_back({name, BrokenSource::Pipe, "cannot be read from the setup folder (Invalid argument)"});
        cases.push_back({name, BrokenSource::EndlessDevice, "cannot be read from the setup folder (Invalid argument)"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Setup, BrokenSourceTest, ::testing::ValuesIn(SourceCases()));

// Something in the way on the destination side.
struct DestinationCase {
    const char* what;
    std::string fileAt;  // a plain file put where a folder or the menu entry's folder goes
    std::string folderAt;  // a folder put where a file goes
    std::vector<std::string> missed;
};

void PrintTo(const DestinationCase& c, std::ostream* out) { *out << c.what; }

class BrokenDestinationTest : public SetupFaultsTest, public ::testing::WithParamInterface<DestinationCase> {};

std::vector<std::string> GameFiles() {
    std::vector<std::string> files;
    for (const auto& target : Targets())
        if (target.destination.rfind(Game, 0) == 0) files.push_back(target.destination);
    return files;
}

TEST_P(BrokenDestinationTest, TheBlockedFilesAreNamedAndNothingIsCut) {
    const DestinationCase& c = GetParam();
    if (!c.fileAt.empty()) {
        const fs::path file = c.fileAt == "menu" ? menu : c.fileAt == "root" ? root : OnDrive(c.fileAt);
        if (c.fileAt == "root") fs::remove_all(root);
        WriteFile(file, "in the way");
        before.insert("in the way");
    }
    if (!c.folderAt.empty()) fs::create_directories(OnDrive(c.folderAt));
    Install();
    ExpectSoundInstall();
    std::set<std::string> missed;
    for (const auto& [path, reason] : Missed()) missed.insert(path);
    std::set<std::string> expected(c.missed.begin(), c.missed.end());
    if (c.fileAt == "menu") expected = {MenuEntryLine()};
    EXPECT_EQ(missed, expected);
}

std::vector<DestinationCase> DestinationCases() {
    std::vector<std::string> tunes;
    for (const char* tune : {"Game.xfm", "GameOver.xfm", "Score.xfm", "Title.xfm"})
        tunes.push_back(std::string(Game) + "\\Music\\" + tune);
    return {
        // No system folder and no start menus either: only the game's own files are missed.
        {"the drive's root is a file", "root", "", GameFiles()},
        {"the game's folder is a file", Game, "", GameFiles()},
        {"the music folder is a file", std::string(Game) + "\\Music", "", tunes},
        {"a folder stands where a tune goes", "", std::string(Game) + "\\Music\\Title.xfm", {tunes[3]}},
        {"a folder stands where the program goes", "", GameExe, {GameExe}},
        {"the menu folder is a file", "menu", "", {}},  // the entry's line, filled in by the test
    };
}

INSTANTIATE_TEST_SUITE_P(Setup, BrokenDestinationTest, ::testing::ValuesIn(DestinationCases()));

TEST_F(SetupFaultsTest, ALinkAtADestinationIsReplacedAndItsTargetLeftAlone) {
    const fs::path outside = temp.Path() / "outside.txt";
    WriteFile(outside, "not the installer's");
    fs::create_directories(OnDrive(Game + std::string("\\Music")));
    fs::create_symlink(outside, OnDrive(std::string(Game) + "\\Music\\Game.xfm"));
    Install();
    ExpectSoundInstall();
    EXPECT_EQ(ReadFile(outside), "not the installer's");
    EXPECT_FALSE(fs::is_symlink(OnDrive(std::string(Game) + "\\Music\\Game.xfm")));
}

// An earlier install in a folder that has become read-only: it stays as it was.
TEST_F(SetupFaultsTest, AReadOnlyGameFolderKeepsTheEarlierInstall) {
    for (const auto& destination : GameFiles()) WriteFile(OnDrive(destination), "earlier " + destination);
    for (const auto& destination : GameFiles()) before.insert("earlier " + destination);
    std::unique_ptr<TestMount> readOnly;
    std::vector<fs::path> locked;
    if (geteuid() != 0) {
        for (const char* folder : {"", "\\Music", "\\Sounds"}) locked.push_back(OnDrive(std::string(Game) + folder));
        for (const auto& folder : locked) fs::permissions(folder, fs::perms(0555));
    } else if (!(readOnly = TestMount::ReadOnly(OnDrive(Game)))) {
        GTEST_SKIP() << "cannot mount a read-only folder here";
    }
    Install();
    for (const auto& folder : locked) fs::permissions(folder, fs::perms(0755));
    readOnly.reset();
    ExpectSoundInstall();
    const std::string table = std::string(Game) + "\\Score.hsc";  // kept, as over any earlier install
    for (const auto& destination : GameFiles()) {
        EXPECT_EQ(ReadFile(OnDrive(destination)), "earlier " + destination);
        if (destination == table) continue;
        const std::string reason = Missed()[destination];
        EXPECT_TRUE(reason == "Read-only file system" || reason == "Permission denied") << destination << ": " << reason;
    }
    EXPECT_EQ(Missed().size(), GameFiles().size() - 1);
}

// A real small disk: the program does not fit, and no cut program is left behind.
TEST_F(SetupFaultsTest, ADiskTooSmallForTheProgramLeavesNoCutProgram) {
    const auto disk = TestMount::SmallTmpfs(root, 128 * 1024);
    if (!disk) GTEST_SKIP() << "cannot mount a small disk here";
    fs::create_directories(OnDrive(System));
    Install();
    ExpectNothingCut();
    ExpectBoxNamesWhatIsMissing();
    EXPECT_EQ(Missed()[GameExe], "No space left on device");
    EXPECT_FALSE(fs::exists(OnDrive(GameExe)));
    ExpectMenuEntryOnlyForAGame();
}

// The disk stands in for a full one: it takes `budget` bytes in all, then answers "full".
class FillingDisk : public DiskFileOperations {
public:
    explicit FillingDisk(std::size_t budget) : budget_(budget) {}

protected:
    std::error_code WriteAll(int descriptor, const char* data, std::size_t size) override {
        const std::size_t fits = std::min(size, budget_);
        budget_ -= fits;
        if (const std::error_code error = DiskFileOperations::WriteAll(descriptor, data, fits)) return error;
        return fits < size ? std::make_error_code(std::errc::no_space_on_device) : std::error_code{};
    }

private:
    std::size_t budget_;
};

// Bytes written before each copy in the order of the steps, and the total.
std::vector<std::size_t> CopyBoundaries() {
    std::vector<std::size_t> boundaries{0};
    for (const auto& target : Targets()) boundaries.push_back(boundaries.back() + Content(target.source).size());
    return boundaries;
}

class FillingDiskTest : public SetupFaultsTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FillingDiskTest, EachFileIsWholeOrAbsentAndTheAbsentAreNamed) {
    files = std::make_unique<FillingDisk>(GetParam());
    Install();
    ExpectSoundInstall();
    for (const auto& target : Targets()) {
        if (!Whole(target)) {
            EXPECT_EQ(Missed()[target.destination], "No space left on device");
        }
    }
}

std::vector<std::size_t> Budgets() {
    std::vector<std::size_t> budgets;
    for (const std::size_t boundary : CopyBoundaries())
        for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{70000}})
            budgets.push_back(boundary + offset);
    return budgets;
}

INSTANTIATE_TEST_SUITE_P(Setup, FillingDiskTest, ::testing::ValuesIn(Budgets()));

// A disk whose flush fails: nothing it did not confirm takes the destination's name.
class FailingFlush : public DiskFileOperations {
public:
    explicit FailingFlush(int failing) : failing_(failing) {}

protected:
    std::error_code Flush(int descriptor) override {
        if (++flushes_ == failing_) return std::make_error_code(std::errc::io_error);
        return DiskFileOperations::Flush(descriptor);
    }

private:
    int failing_;
    int flushes_ = 0;
};

TEST_F(SetupFaultsTest, AFailedFlushKeepsTheCopyFromItsName) {
    files = std::make_unique<FailingFlush>(12);  // the program, after the libraries, table, tunes, effects
    Install();
    ExpectSoundInstall();
    EXPECT_EQ(Missed(), (std::map<std::string, std::string>{{GameExe, "Input/output error"}}));
    EXPECT_FALSE(fs::exists(OnDrive(GameExe)));
}

class CancelTest : public SetupFaultsTest, public ::testing::WithParamInterface<int> {};

// Cancel between any two ticks: what is there is whole, no box, and the menu entry only once
// the shortcut step has run.
TEST_P(CancelTest, CancelAtAnyStepLeavesOnlyWholeFiles) {
    const int ticks = GetParam();
    Window().ClickInstallOrFinish();
    Ticks(ticks);
    Window().ClickCancel();
    Ticks(LastInstallStep);
    EXPECT_TRUE(Window().Ended());
    ExpectNothingCut();
    EXPECT_EQ(fs::exists(MenuEntry()), ticks >= 14);
    EXPECT_EQ(dialogs.messages.size(), ticks >= LastInstallStep ? 1u : 0u);
    EXPECT_TRUE(starter.started.empty());
}

INSTANTIATE_TEST_SUITE_P(Setup, CancelTest, ::testing::Range(0, LastInstallStep + 1));

}  // namespace
