// SPDX-License-Identifier: MIT
// A use of the match, the lighter or a bomb: the cells each reaches, the points, one
// charge per use, the last charge, the scan's stop below the reach, and the burn sound.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/city_fixtures.h"

namespace {
using Entries = std::vector<std::string>;

struct WeaponCase {
    const char* name;
    Int16 weapon, lighterAmmo, bombAmmo;
    Entries before;
    Entries after;
    int points;                  // added to the score
    Int16 lighterAfter, bombAfter;
    int sounds;                  // burn effects started
};

void PrintTo(const WeaponCase& c, std::ostream* os) { *os << c.name; }

// Standing buildings around the player's cell (7, 13), kind 5, in row order.
const Entries kLighterRow = {"2130605", "2130705", "2130805"};
const Entries kBombCells = {"2120705", "2130605", "2130705", "2130805", "2140705"};
const Entries kDiagonals = {"2120605", "2120805", "2130505", "2130905", "2140605", "2140805", "2150705"};

Entries Lit(Entries entries, std::initializer_list<std::size_t> indices) {
    for (std::size_t i : indices) entries[i] = entries[i].substr(0, 5) + "30";
    return entries;
}

// Ctrl in play: the weapon in hand, from the state the test set (the frame timer on, as in play).
void UseWeapon(TestGame& game) {
    game.Edit()->timers.Enable(Timer::Frame);
    game->KeyDown(Key::Ctrl);
}

class BurnBuilding : public ::testing::TestWithParam<WeaponCase> {};

TEST_P(BurnBuilding, SetsTheReachedBuildingsOnFire) {
    const WeaponCase& c = GetParam();
    TestGame game;
    SetCity(*game, c.before);
    const std::string compare = game->Compare().Text();
    const GameState& state = game->State();
    {
        auto edit = game.Edit();
        GameState& next = edit->state;
        next.PlayerX = 7, next.PlayerY = 13;
        next.FireX = 2, next.FireY = 3;
        next.Score = 1000;
        next.Weapon = c.weapon, next.LighterAmmo = c.lighterAmmo, next.BombAmmo = c.bombAmmo;
    }
    UseWeapon(game);
    EXPECT_EQ(CityEntries(*game), c.after);
    EXPECT_EQ(game->Compare().Text(), compare);
    EXPECT_EQ(state.Score.Value(), 1000 + c.points);
    EXPECT_EQ(state.LighterAmmo, c.lighterAfter);
    EXPECT_EQ(state.BombAmmo, c.bombAfter);
    EXPECT_EQ(state.AmmoSpent, kFalse);
    EXPECT_EQ(state.Weapon, c.weapon);
    const bool lit = c.points > 0;
    EXPECT_EQ(state.FireX, lit ? 7 : 2);
    EXPECT_EQ(state.FireY, lit ? 13 : 3);
    ASSERT_EQ(static_cast<int>(game.sound.played.size()), c.sounds);
    for (const auto& request : game.sound.played) EXPECT_EQ(request.path, game->Path("\\Sounds\\Burn.aux"));
}

INSTANTIATE_TEST_SUITE_P(
    City, BurnBuilding,
    ::testing::Values(
        WeaponCase{"MatchOnAStandingBuilding", 1, 6, 3, {"2130705"}, {"2130730"}, 30, 6, 3, 1},
        WeaponCase{"MatchOnAFire", 1, 6, 3, {"2130733"}, {"2130733"}, 0, 6, 3, 0},
        WeaponCase{"MatchOnARuin", 1, 6, 3, {"1130745"}, {"1130745"}, 0, 6, 3, 0},
        WeaponCase{"MatchReachesOnlyItsCell", 1, 6, 3, kBombCells, Lit(kBombCells, {2}), 30, 6, 3, 1},
        WeaponCase{"LighterBurnsItsRowForOneCharge", 2, 6, 3, kLighterRow, Lit(kLighterRow, {0, 1, 2}), 150, 5, 3, 3},
        WeaponCase{"LighterLastChargeBurnsTheFirstOnly", 2, 1, 3, kLighterRow, Lit(kLighterRow, {0}), 50, 0, 3, 1},
        WeaponCase{"LighterEmpty", 2, 0, 3, kLighterRow, kLighterRow, 0, 0, 3, 0},
        WeaponCase{"LighterFindsNothing", 2, 6, 3, {"2120705", "2140705"}, {"2120705", "2140705"}, 0, 6, 3, 0},
        WeaponCase{"BombBurnsFiveCellsForOneBomb", 3, 6, 3, kBombCells, Lit(kBombCells, {0, 1, 2, 3, 4}), 400, 6, 2, 5},
        WeaponCase{"BombLastChargeBurnsTheFirstOnly", 3, 6, 1, kBombCells, Lit(kBombCells, {0}), 80, 6, 0, 1},
        WeaponCase{"BombReachesTheRowBelow", 3, 6, 3, {"2140705"}, {"2140730"}, 80, 6, 2, 1},
        WeaponCase{"BombEmpty", 3, 6, 0, kBombCells, kBombCells, 0, 6, 0, 0},
        WeaponCase{"MatchNeverDiagonal", 1, 6, 3, kDiagonals, kDiagonals, 0, 6, 3, 0},
        WeaponCase{"LighterNeverDiagonal", 2, 6, 3, kDiagonals, kDiagonals, 0, 6, 3, 0},
        WeaponCase{"BombNeverDiagonal", 3, 6, 3, kDiagonals, kDiagonals, 0, 6, 3, 0},
        // A ruin keeps its row and its place, so it does not end the scan early.
        WeaponCase{"RuinDoesNotStopTheScan", 1, 6, 3, {"1120745", "2130705"}, {"1120745", "2130730"}, 30, 6, 3, 1},
        // The scan ends at the first row below the reach and misses a straggler behind it.
        WeaponCase{"ScanStopsBelowTheReach", 2, 6, 3, {"2130605", "2140101", "2130805"}, {"2130630", "2140101", "2130805"},
                   50, 5, 3, 1},
        WeaponCase{"BombScanStopsTwoRowsBelow", 3, 6, 3, {"2150101", "2130705"}, {"2150101", "2130705"}, 0, 6, 3, 0},
        WeaponCase{"EmptyCity", 3, 6, 3, {}, {}, 0, 6, 3, 0}),
    [](const auto& info) { return info.param.name; });

TEST(BurnBuildingScan, PlaysNoSoundWhileSoundIsOff) {
    TestGame game;
    SetCity(*game, {"2130705"});
    {
        auto edit = game.Edit();
        edit->state.PlayerX = 7, edit->state.PlayerY = 13, edit->state.Weapon = 1;
    }
    game.Edit()->menu.SoundMenu = false;
    UseWeapon(game);
    EXPECT_EQ(CityEntries(*game), Entries{"2130730"});
    EXPECT_TRUE(game.sound.played.empty());
}
}  // namespace
