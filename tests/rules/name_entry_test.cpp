// SPDX-License-Identifier: MIT
// The letter grid: cursor keys, spelling, the blinking cursor, the done button and the
// finish screen that follows.
#include <gtest/gtest.h>

#include <vector>

#include "support/temp_folder.h"
#include "support/scenarios.h"

namespace {
// Plays a game to its last capture: the name-entry screen with the given score.
void EnterNameEntry(TestGame& game, std::int64_t score) {
    // Plays a game until the last capture has opened the letter grid, with the score given.
    scenario::NameEntry(game, score);
    ASSERT_EQ(game->CurrentMode(), Mode::NameEntry);
}

// Builds a run of one key pressed the given number of times; times must not be negative.
std::vector<int> Repeat(int key, int times) { return std::vector<int>(static_cast<std::size_t>(times), key); }

// Concatenates the parts in order into one key sequence.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

// One row of the table: a label, the keys pressed, then the picker cell and the name expected
// afterwards.
struct KeyCase {
    const char* what;
    std::vector<int> keys;  // from the first letter with an empty name
    Int16 col, row;
    std::string name;
};

class NameEntryKeys : public ::testing::TestWithParam<KeyCase> {};

// Every case begins on column 1, row 1 with an empty name, and none presses Ctrl on the done row,
// so the mode must still be the name entry.
TEST_P(NameEntryKeys, MoveSpellAndDelete) {
    const KeyCase& c = GetParam();
    TestGame game;
    EnterNameEntry(game, 0);
    for (int key : c.keys) game->KeyDown(key);
    EXPECT_EQ(game->State().PickCol, c.col) << c.what;
    EXPECT_EQ(game->State().PickRow, c.row) << c.what;
    EXPECT_EQ(game->Controls().NameLabel.caption, c.name) << c.what;
    EXPECT_EQ(game->CurrentMode(), Mode::NameEntry) << c.what;
}

using namespace Key;
// Rows 1 to 6 hold six characters each in reading order, A to Z and then 0 to 9, with index (row −
// 1)·6 + (column − 1). Row 2, column 2 is index 7, H; row 5, column 3 is index 26, 0; row 6,
// column 6 is index 35, 9. Row 7 is the done row, and Up from there at column 4 picks index 33, 7.
INSTANTIATE_TEST_SUITE_P(Cases, NameEntryKeys, ::testing::Values(
    KeyCase{"right stops at column 6", Repeat(Right, 7), 6, 1, ""},
    KeyCase{"left and up stop at 1", {Left, Up}, 1, 1, ""},
    KeyCase{"down stops at the done row", Repeat(Down, 8), 1, 7, ""},
    KeyCase{"first letter", {Ctrl}, 1, 1, "A"},
    KeyCase{"row 5 column 3", Join({Repeat(Down, 4), Repeat(Right, 2), {Ctrl}}), 3, 5, "0"},
    KeyCase{"row 6 column 6", Join({Repeat(Down, 5), Repeat(Right, 5), {Ctrl}}), 6, 6, "9"},
    KeyCase{"row 2 column 2", {Down, Right, Ctrl}, 2, 2, "H"},
    KeyCase{"shift on an empty name", {Shift}, 1, 1, ""},
    KeyCase{"shift removes the last", {Ctrl, Right, Ctrl, Shift}, 2, 1, "A"},
    KeyCase{"seven at most", Repeat(Ctrl, 9), 1, 1, "AAAAAAA"},
    KeyCase{"shift makes room for one", Join({Repeat(Ctrl, 7), {Shift, Right, Ctrl, Ctrl}}), 2, 1, "AAAAAAB"},
    KeyCase{"column moves unseen on the done row",
            Join({Repeat(Down, 6), Repeat(Right, 3), {Up, Ctrl}}), 4, 6, "7"},
    KeyCase{"other keys do nothing", {65, 13, 32}, 1, 1, ""}));

// Distinct plain colours for the second and third screen images, the letter grid and the finish
// screen, so a pixel read tells which one is drawn.
constexpr std::uint32_t kGridScreen = 0x004000;
constexpr std::uint32_t kFinishScreen = 0x000040;

// Plain-colour pictures, so the test sees exactly where the screens and the cursor land.
Pictures MarkedPictures() {
    Pictures pictures = TestPictures();
    // Index 1 is the letter grid and index 2 the finish screen; each image is 170 by 209.
    const std::uint32_t screens[] = {0x400000, kGridScreen, kFinishScreen};
    for (std::size_t i = 0; i < 3; ++i) pictures.StartingScreen.images[i] = Sprite(Picture(170, 209, screens[i]), kMagenta);
    pictures.Selecter.images[0] = Sprite(Picture(29, 26, 0x00FF00), kMagenta);
    pictures.Done.images[0] = Sprite(Picture(63, 26, 0xFFFF00), kBlack);
    return pictures;
}

// The colours inside and just outside a sprite's place on the map.
void ExpectDrawnAt(const Picture& grid, int x, int y, std::uint32_t inside, std::uint32_t around) {
    // (x, y) and (x + 28, y + 25) are the first and last pixels of a 29 by 26 cursor, and the
    // pixels just left of and above (x, y) must still be the background.
    EXPECT_EQ(grid.At(x, y), inside);
    EXPECT_EQ(grid.At(x + 28, y + 25), inside);
    EXPECT_EQ(grid.At(x - 1, y), around);
    EXPECT_EQ(grid.At(x, y - 1), around);
}

// The test drives a GameWindow directly so that it can use the marked pictures and read the map's
// pixels.
TEST(NameEntryScreen, CursorAndDoneButtonBlinkEverySecondTick) {
    TestGame game;
    const Pictures pictures = MarkedPictures();
    GameWindow window(game.ports, pictures);
    window.WindowLoad();
    while (window.CurrentMode() != Mode::TitleMenu) window.AdvanceBy(10);
    window.KeyDown(Key::Ctrl);
    GameSnapshot edit = window.Snapshot();
    edit.state.Lives = -1;
    RestoreEdited(window, edit);
    // Running the pause handler directly, with Lives at -1, opens the letter grid at once.
    window.TimerTick(Timer::CaughtPause);
    edit = window.Snapshot();
    // The counter is zeroed so the blink starts in a known phase: the first 30 ms sample shows no
    // cursor.
    edit.state.Counter = 0;
    RestoreEdited(window, edit);
    window.KeyDown(Key::Down);
    window.KeyDown(Key::Right);  // column 2, row 2: (256, 256) on the map
    std::vector<std::uint32_t> seen;
    for (int tick = 0; tick < 4; ++tick) {
        window.AdvanceBy(30);
        seen.push_back(window.Grid().At(256, 256));
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{kGridScreen, 0x00FF00, kGridScreen, 0x00FF00}));
    ExpectDrawnAt(window.Grid(), 256, 256, 0x00FF00, kGridScreen);
    // Five Downs from row 2 reach the done row, 7, where the done button blinks in the same phase,
    // hidden then shown.
    for (int i = 0; i < 5; ++i) window.KeyDown(Key::Down);
    window.AdvanceBy(30);
    EXPECT_EQ(window.Grid().At(315, 379), kGridScreen);
    window.AdvanceBy(30);
    ExpectDrawnAt(window.Grid(), 315, 379, 0xFFFF00, kGridScreen);
    // The done picture is 63 wide, so x + 62 is its last column.
    EXPECT_EQ(window.Grid().At(315 + 62, 379), 0xFFFF00u);
    window.KeyDown(Key::Ctrl);  // done: the finish screen at once
    // The finish picture covers (216, 200) to (385, 408), which is 216 + 169 and 200 + 208, the
    // full 170 by 209 image.
    EXPECT_EQ(window.Grid().At(216, 200), kFinishScreen);
    EXPECT_EQ(window.Grid().At(385, 408), kFinishScreen);
    EXPECT_TRUE(window.MapRefreshRequested());
}

// Keys spell A, then B one column right, drop six rows to the done row and press done. Score 2650
// with the name AB goes between 2700 and 2600 in the written table. The tunes switch from mid2,
// the score tune, to mid3, which the load opened as GameOver.xfm.
TEST(NameEntryScreen, DoneWritesTheTableAndCtrlLaterReturnsToTheTitle) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    TestGame game(folder.Folder());
    EnterNameEntry(game, 2650);
    for (int key : {Ctrl, Right, Ctrl, Down, Down, Down, Down, Down, Down, Ctrl}) game->KeyDown(key);
    EXPECT_EQ(game->CurrentMode(), Mode::FinishScreen);
    EXPECT_FALSE(game->Controls().NameLabel.visible);
    EXPECT_EQ(folder.Read("Score.hsc"),
              ":5000:KOVARU:4500:KOVARU:3000:KOVARU:2700:KOVARU:2650:AB:2600:KOVARU:2100:KOVARU:"
              "1900:KOVARU:1850:KOVARU:1500:KOVARU:");
    const std::vector<std::string> last(game.media.commands.end() - 2, game.media.commands.end());
    EXPECT_EQ(last, (std::vector<std::string>{"stop mid2", "play mid3 from 0"}));
    // The same 3000 ms delay as the finish-screen tests: Ctrl at 2990 ms is ignored, and Ctrl at
    // 3000 ms returns to the title.
    game->AdvanceBy(2990);
    game->KeyDown(Ctrl);  // too early: the finish screen stays
    EXPECT_EQ(game->CurrentMode(), Mode::FinishScreen);
    game->AdvanceBy(10);
    game->KeyDown(Ctrl);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
}

// The New menu during the name entry goes straight to the title, and the table file keeps exactly
// its delivered contents.
TEST(NameEntryScreen, ResetAbandonsTheEntryWithoutWriting) {
    TempFolder folder;
    folder.Write("Score.hsc", kDeliveredTable);
    TestGame game(folder.Folder());
    EnterNameEntry(game, 9000);
    game->MenuClick(MenuItem::NewMenu);
    EXPECT_EQ(game->CurrentMode(), Mode::TitleMenu);
    EXPECT_EQ(folder.Read("Score.hsc"), kDeliveredTable);
}
}  // namespace
