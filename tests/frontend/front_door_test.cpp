// SPDX-License-Identifier: MIT
// The one door to the game: each row is a window's calls and what the last of them says to
// show. Every row is a rule that the windows once kept each on its own (and let drift).
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "frontend/front_door.h"
#include "support/scenarios.h"
#include "support/temp_folder.h"
#include "support/test_ports.h"

namespace {
// A RealClock whose Ms returns the field now, so only the test moves real time; the FrontDoor
// reads it through the reference it is given when built.
class ManualClock : public RealClock {
public:
    // In milliseconds; Door sets it to the game's clock at construction, and each step then adds
    // 40.
    std::int64_t now = 0;
    std::int64_t Ms() const override { return now; }
};

// Door::Do maps each call to one FrontDoor method; Back is Away(false) without needing an
// argument.
enum class Call { Start, P, Key, Menu, Wake, Away, Back, Returned, SidesClosed, Close };
struct Step {
    Call call;
    // For Away, any nonzero value means the window is left and zero means it is back.
    int arg = 0;  // the key, or the menu item
};
// Packs the item into the int argument; Door::Do casts it back to MenuItem.
Step Menu(MenuItem item) { return {Call::Menu, static_cast<int>(item)}; }

// Compared only with the DoorShow of a row's last step; earlier shows are dropped. When ended is
// true, the other fields go unchecked.
struct Expect {
    bool paused;
    bool pauseChanged;
    bool face;
    bool rewake;
    bool wakes;  // a wake is set
    bool ended = false;
};

// bring puts the game into its starting mode before the door exists, so the door first sees that
// mode.
struct Row {
    const char* name;
    void (*bring)(TestGame&);
    std::vector<Step> steps;
    Expect last;
    // What the game itself shows after the steps, or none to look at.
    std::optional<Mode> mode = std::nullopt;
};

// Plain functions, so that a Row can hold them as a pointer.
void Playing(TestGame& game) { scenario::Playing(game); }
void Title(TestGame& game) { game.LoadToTitle(); }

// Expect is filled in order: paused, pauseChanged, face, rewake, wakes, then ended. For example,
// "P in play pauses" reads {true, true, true, true, false}: held, newly so, the face and a rewake
// asked for, and no wake set.
const Row kRows[] = {
    {"P in play pauses", Playing, {{Call::P}}, {true, true, true, true, false}, Mode::Playing},
    {"P again goes on", Playing, {{Call::P}, {Call::P}}, {false, true, true, true, true}, Mode::Playing},
    {"the Pause key pauses too", Playing, {{Call::Key, Key::Pause}}, {true, true, true, true, false}},
    {"P on the title is the game's key", Title, {{Call::P}}, {false, false, true, true, true}, Mode::TitleMenu},
    {"a side window opened in play pauses", Playing, {Menu(MenuItem::AboutMenu)}, {true, true, true, true, false}},
    {"closing the last side window goes on", Playing, {Menu(MenuItem::StoryMenu), {Call::SidesClosed}},
     {false, true, true, true, true}},
    {"closing them keeps the player's own pause", Playing, {{Call::P}, Menu(MenuItem::GameMenu), {Call::SidesClosed}},
     {true, false, false, false, false}},
    {"closing them keeps a left window's pause", Playing, {Menu(MenuItem::HighScoreMenu), {Call::Away, 1}, {Call::SidesClosed}},
     {true, false, false, false, false}},
    {"a side window opened on the title holds nothing", Title, {Menu(MenuItem::AboutMenu)}, {false, false, true, true, true}},
    {"leaving the window pauses", Playing, {{Call::Away, 1}}, {true, true, true, true, false}},
    {"coming back goes on", Playing, {{Call::Away, 1}, {Call::Away, 0}}, {false, true, true, true, true}},
    {"coming back keeps the player's own pause", Playing, {{Call::P}, {Call::Away, 1}, {Call::Away, 0}},
     {true, false, false, false, false}},
    {"returning to the window lifts a side window's pause", Playing, {Menu(MenuItem::AboutMenu), {Call::Returned}},
     {false, true, true, true, true}},
    {"Reset from a pause leaves play and shows no pause", Playing, {{Call::P}, Menu(MenuItem::NewMenu)},
     {false, true, true, true, true}, Mode::TitleMenu},
    {"a key during a pause reaches no game", Playing, {{Call::P}, {Call::Key, Key::Left}},
     {true, false, false, false, false}},
    {"a wake during a pause brings nothing", Playing, {{Call::P}, {Call::Wake}}, {true, false, false, false, false}},
    {"a wake in play shows the frame and the next", Playing, {{Call::Wake}}, {false, false, true, true, true}},
    {"Quit ends the game", Playing, {Menu(MenuItem::QuitMenu)}, {false, false, false, false, false, true}},
    {"the window's close ends the game", Title, {{Call::Close}}, {false, false, false, false, false, true}},
    {"after the end a key is nothing", Title, {{Call::Close}, {Call::Key, Key::Left}}, {false, false, false, false, false}},
};

// The optional delays building the door until the game is brought and the clock matches it.
struct Door {
    ManualClock clock;
    TestGame game;
    std::optional<FrontDoor> door;

    explicit Door(void (*bring)(TestGame&)) {
        bring(game);
        // Real time starts where the game's clock stands, so the first step sees only the 40 ms
        // the test adds, not a gap from zero.
        clock.now = game->Now();
        door.emplace(*game.window, nullptr, clock);
    }
    // Returns whatever the called door method says to show.
    DoorShow Do(const Step& step) {
        switch (step.call) {
        case Call::Start: return door->Start();
        case Call::P: return door->KeyDown('P');
        case Call::Key: return door->KeyDown(step.arg);
        case Call::Menu: return door->Menu(static_cast<MenuItem>(step.arg));
        case Call::Wake: return door->Wake();
        case Call::Away: return door->Away(step.arg != 0);
        case Call::Back: return door->Away(false);
        case Call::Returned: return door->Returned();
        case Call::SidesClosed: return door->SideWindowsClosed();
        case Call::Close: return door->Close();
        }
        // Reached only for a value outside the enum, which gives an empty show.
        return {};
    }
};

// gtest prints a failing parameter with this, so a failed row shows its name.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class FrontDoorRows : public testing::TestWithParam<Row> {};
}  // namespace

TEST_P(FrontDoorRows, SaysWhatToShow) {
    const Row& row = GetParam();
    Door d(row.bring);
    // The show from Start is dropped, so a row's expectations concern only its own steps.
    d.door->Start();
    DoorShow show;
    for (const Step& step : row.steps) {
        d.clock.now += 40;  // real time passes between the player's acts
        show = d.Do(step);
    }
    // Checked first: once the game has ended, the door's other answers are not compared.
    EXPECT_EQ(show.ended, row.last.ended);
    if (row.last.ended) {
        EXPECT_TRUE(d.door->Ended());
        return;
    }
    EXPECT_EQ(show.paused, row.last.paused);
    EXPECT_EQ(d.door->Paused(), row.last.paused);
    EXPECT_EQ(show.pauseChanged, row.last.pauseChanged);
    EXPECT_EQ(show.face, row.last.face);
    EXPECT_EQ(show.rewake, row.last.rewake);
    // Only whether a wake is set counts, not how far off it is.
    EXPECT_EQ(show.wakeIn.has_value(), row.last.wakes);
    // The game's mode is compared by its name, and only for rows that give one.
    if (row.mode) {
        EXPECT_STREQ(d.door->ModeName(), ModeName(*row.mode));
    }
}

// gtest allows only letters, digits and underscores in a test name, so every other character
// becomes '_': "P in play pauses" gives "P_in_play_pauses". The cast keeps isalnum away from
// negative char values.
INSTANTIATE_TEST_SUITE_P(Rows, FrontDoorRows, testing::ValuesIn(kRows), [](const testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// A paused game's clock stands: keys and wakes in the pause give the game no time and no key,
// and going on picks up where it stood.
TEST(FrontDoor, APauseGivesTheGameNoTimeAndNoKey) {
    Door d(Playing);
    d.door->Start();
    d.door->KeyDown('P');
    // Where the game's clock stood when the pause began.
    const std::int64_t now = d.game->Now();
    const auto player = std::make_pair(d.game->State().PlayerX, d.game->State().PlayerY);
    for (int i = 0; i < 5; ++i) {
        // Five rounds of 500 ms: 2,500 ms of real time, each with a key and a wake.
        d.clock.now += 500;
        d.door->KeyDown(Key::Left);
        d.door->Wake();
    }
    EXPECT_EQ(d.game->Now(), now);
    EXPECT_EQ(std::make_pair(d.game->State().PlayerX, d.game->State().PlayerY), player);
    d.door->KeyDown('P');
    d.clock.now += 100;
    d.door->Wake();
    // Only the 100 ms after going on counts: virtual time skips the 2,500 ms held.
    EXPECT_EQ(d.door->VirtualNow(), now + 100);
}

// The check marks: all of them at the start, then only the one a click changed.
TEST(FrontDoor, TheCheckMarksComeAllFirstThenOnlyWhatChanged) {
    Door d(Title);
    // The first show carries every check mark, as listed in the vector below.
    const DoorShow first = d.door->Start();
    const std::vector<std::pair<MenuItem, bool>> all{
        {MenuItem::SoundMenu, true}, {MenuItem::MusicMenu, true}, {MenuItem::TurboMenu, false}, {MenuItem::FPSMenu, false}};
    EXPECT_EQ(first.checks, all);
    std::vector<bool> heard;
    d.door->OnMusicSwitch([&](bool on) { heard.push_back(on); });
    const DoorShow music = d.door->Menu(MenuItem::MusicMenu);
    EXPECT_EQ(music.checks, (std::vector<std::pair<MenuItem, bool>>{{MenuItem::MusicMenu, false}}));
    // Two values after one click: the listener hears that music was on as well as the switch to
    // off.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    d.clock.now += 40;
    // A wake with no click between carries no check marks.
    EXPECT_TRUE(d.door->Wake().checks.empty());
}

namespace {
// A book that keeps no score: the disk is full.
class FullDiskBook : public ScoreBook {
public:
    // Reads as the delivered table, with its second part left empty.
    ScoreTableNow Table() override { return {kDeliveredTable, {}}; }
    // Each try counts one more failure and comes back NotSaved, with kWhy as the reason.
    ScoreOutcome Submit(std::int64_t, const std::string&) override {
        ++failures;
        return {ScoreOutcome::Kind::NotSaved, kWhy, kDeliveredTable};
    }
    int Failures() const override { return failures; }
    std::string LastFailure() const override { return kWhy; }
    static constexpr const char* kWhy = "/g/Score.hsc: No space left on device";
    int failures = 0;
};
}  // namespace

// The finish screen's notice of a failed save: the file and why while that screen shows, and
// gone with it.
TEST(FrontDoor, TheSaveNoticeShowsWhileTheFinishScreenDoes) {
    // The book fails every save, so finishing a game is sure to produce a notice.
    FullDiskBook book;
    ManualClock clock;
    TestGame game("/nonexistent-emberquiver", book);
    game->WindowLoad();
    scenario::NameEntry(game, 4600);
    clock.now = game->Now();
    // Built while the name is being entered, so the door watches the book before the finish screen
    // opens.
    FrontDoor door(*game.window, nullptr, clock);
    door.Start();
    // No notice yet: the finish screen is not showing and nothing has failed.
    EXPECT_FALSE(door.WatchScoreSaves(&book).saveNotice.has_value());
    // Entering the name submits the score, which the book refuses.
    scenario::DoneWith(game, 4600, "ZED");
    ASSERT_EQ(game->CurrentMode(), Mode::FinishScreen);
    clock.now = game->Now() + 10;
    // The next wake is the first to see the finish screen, and it shows the book's reason.
    EXPECT_EQ(door.Wake().saveNotice, std::optional<std::string>(FullDiskBook::kWhy));
    clock.now += 10;
    // Reset leaves the finish screen, and the notice goes with it.
    const DoorShow left = door.Menu(MenuItem::NewMenu);
    EXPECT_STRNE(door.ModeName(), "FinishScreen");
    EXPECT_FALSE(left.saveNotice.has_value());
}
