// SPDX-License-Identifier: MIT
// The checks behind Violations(), one short function a rule.
#include "support/invariants.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

using Lines = std::vector<std::string>;

// Collects a rule's message only when the rule fails, so the list stays empty while everything
// holds.
void Expect(Lines& out, bool holds, const std::string& what) {
    if (!holds) out.push_back(what);
}

// Both bounds are inclusive: Within(14, 1, 14) holds and Within(15, 1, 14) does not.
bool Within(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

// A field that is 0 until the first game and `low` to `high` once set.
void Field(Lines& out, const char* name, std::int64_t value, std::int64_t low, std::int64_t high) {
    // Zero always passes, even when `low` is above zero; for example, NewKind 0 passes and NewKind
    // 9 fails against 1 to 8.
    Expect(out, value == 0 || Within(value, low, high), std::string(name) + " is " + std::to_string(value));
}

// An empty text counts as all digits, so callers check the length separately.
bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// One entry: its digits, layer, cell and the kind or burn state that its layer allows.
void CheckEntry(Lines& out, const CityEntry& entry) {
    // It stops here on a malformed entry, so that Layer, State, Row and Column never read text of
    // the wrong shape.
    if (entry.size() != 7 || !AllDigits(entry)) {
        out.push_back("city entry '" + entry + "' is not seven digits");
        return;
    }
    const int layer = CityList::Layer(entry);
    const int state = CityList::State(entry);
    // Layer 2 holds either a standing building's kind (1 to 8) or a burning state below the first
    // ruin; layer 1 holds only ruins.
    const bool standingOrFire = layer == 2 && (Within(state, 1, 8) || Within(state, kFirstFire, kFirstRuin - 1));
    const bool ruin = layer == 1 && Within(state, kFirstRuin, kLastRuin);
    Expect(out, standingOrFire || ruin, "city entry " + entry + " has layer " + std::to_string(layer) + " and state " +
                                            std::to_string(state));
    // Rows run 1 to 26 and columns 1 to 14; the same bounds apply to ItemX/ItemY and the pickups.
    Expect(out, Within(CityList::Row(entry), 1, 26) && Within(CityList::Column(entry), 1, 14),
           "city entry " + entry + " lies off the city's cells");
}

// City and Compare in step: one code per entry in the text, no cell twice, 3 + 7n characters.
void CheckCity(Lines& out, const CityList& city, const OccupancyText& compare) {
    // The count is checked on its own, and the checks below still run when it is exceeded.
    Expect(out, city.Count() <= 201, "the city holds " + std::to_string(city.Count()) + " entries");
    std::multiset<std::string> cells;
    for (const CityEntry& entry : city.Entries()) {
        CheckEntry(out, entry);
        // Malformed entries are already reported by CheckEntry, so they stay out of the cell tally
        // and add no duplicate report.
        if (entry.size() == 7) cells.insert(CityList::CellCode(entry));
    }
    // Each distinct cell is reported once, with how many entries share it.
    for (const std::string& cell : std::set<std::string>(cells.begin(), cells.end()))
        Expect(out, cells.count(cell) == 1, "cell " + cell + " holds " + std::to_string(cells.count(cell)) + " entries");
    const std::string& text = compare.Text();
    const std::size_t n = static_cast<std::size_t>(city.Count());
    // Each entry takes a three-dot separator and a four-character code, and the text closes with
    // one more separator; two entries need 17 characters. A wrong length skips the position
    // checks, which would read past the end.
    if (text.size() != 3 + 7 * n) {
        out.push_back("Compare is " + std::to_string(text.size()) + " characters for " + std::to_string(n) + " entries");
        return;
    }
    std::multiset<std::string> codes;
    for (std::size_t i = 0; i < n; ++i) {
        // The separator for entry i starts at 7i and its code at 7i + 3; for entry 1 these are 7
        // and 10.
        Expect(out, text.compare(7 * i, 3, "...") == 0, "Compare lacks a separator at " + std::to_string(7 * i));
        codes.insert(text.substr(7 * i + 3, 4));
    }
    Expect(out, text.compare(7 * n, 3, "...") == 0, "Compare does not end in ...");
    // The two multisets are compared, so a cell listed twice in one but once in the other also
    // fails.
    Expect(out, codes == cells, "Compare's cells differ from the city's");
}

// Each field may still be 0 before the first game; the X/Y ranges differ by person, and FireY and
// FighterY alone allow 0 as a set value.
void CheckPositions(Lines& out, const GameState& s) {
    Field(out, "NewX", s.NewX, 1, 14);
    Field(out, "NewY", s.NewY, 1, 26);
    Field(out, "NewKind", s.NewKind, 1, 8);
    Field(out, "ItemX", s.ItemX, 1, 14);
    Field(out, "ItemY", s.ItemY, 1, 26);
    Expect(out, s.ItemState == 0 || Within(s.ItemState, 1, 8) || Within(s.ItemState, kFirstFire, kLastRuin),
           "ItemState is " + std::to_string(s.ItemState));
    Field(out, "PlayerX", s.PlayerX, 0, 15);
    Field(out, "PlayerY", s.PlayerY, 1, 29);
    Field(out, "FireX", s.FireX, 0, 15);
    Field(out, "FireY", s.FireY, 0, 29);
    Field(out, "Cop1X", s.Cop1X, 0, 15);
    Field(out, "Cop1Y", s.Cop1Y, 1, 29);
    Field(out, "Cop2X", s.Cop2X, 0, 26);
    Field(out, "Cop2Y", s.Cop2Y, 1, 29);
    Field(out, "FighterX", s.FighterX, 0, 26);
    Field(out, "FighterY", s.FighterY, 0, 29);
    Field(out, "PickCol", s.PickCol, 1, 6);
    Field(out, "PickRow", s.PickRow, 1, 7);
    Field(out, "BurnState", s.BurnState, kFirstFire, kLastRuin);
}

// A pickup is off the map (-1, -1) or on a city cell; Reset's 0 never stands with a -1.
void CheckPickup(Lines& out, const char* name, Int16 x, Int16 y) {
    // Only the exact pairs pass: (-1, -1), (0, 0), or a city cell; a mixed pair such as (0, -1)
    // fails.
    const bool none = x == -1 && y == -1;
    const bool unset = x == 0 && y == 0;
    Expect(out, none || unset || (Within(x, 1, 14) && Within(y, 1, 26)),
           std::string(name) + " is at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

void CheckSupplies(Lines& out, const GameState& s, Mode mode) {
    // Lives may fall to -1, but only in the caught pause, the name entry or the finish screen.
    Expect(out, Within(s.Lives, -1, 3), "Lives is " + std::to_string(s.Lives));
    Expect(out, s.Lives != -1 || mode == Mode::CaughtPause || mode == Mode::NameEntry || mode == Mode::FinishScreen,
           std::string("Lives is -1 in mode ") + ModeName(mode));
    Expect(out, Within(s.Weapon, 0, 3), "Weapon is " + std::to_string(s.Weapon));
    Expect(out, s.LighterAmmo >= 0 && s.BombAmmo >= 0, "a charge count is below 0");
    Expect(out, s.Score.Value() >= 0 && s.Score.Value() % 10 == 0, "Score is " + s.Score.Text());
    // AmmoSpent is only checked between events, so it must be cleared again before an event ends.
    Expect(out, s.AmmoSpent == kFalse, "AmmoSpent is set between events");
    Expect(out, s.ResetReady == kFalse || s.ResetReady == kTrue, "ResetReady is " + std::to_string(s.ResetReady));
    Expect(out, s.MenuChoice.Empty() || Within(s.MenuChoice.Value(), 1, 2), "MenuChoice is " + s.MenuChoice.Text());
    Expect(out, s.PlayerFrame.Empty() || Within(s.PlayerFrame.Value(), 0, 8), "PlayerFrame is " + s.PlayerFrame.Text());
    Expect(out, s.FrameCount.Empty() || s.FrameCount.Value() >= 0, "FrameCount is " + s.FrameCount.Text());
    Expect(out, s.NewCode.empty() || (s.NewCode.size() == 6 && AllDigits(s.NewCode)), "NewCode is '" + s.NewCode + "'");
    CheckPickup(out, "the lighter refill", s.LighterPickupX, s.LighterPickupY);
    CheckPickup(out, "the bomb pickup", s.BombPickupX, s.BombPickupY);
}

// The running timers are one of the modes, never two screens' timers at once.
void CheckTimers(Lines& out, const GameWindow& w, Mode mode) {
    const TimerBank& t = w.Timers();
    Expect(out, mode != Mode::Other, "the running timers form no mode");
    // The Enabled results are added as 0 or 1, so the sum counts how many screen timers run.
    const int screens = t.Enabled(Timer::Frame) + t.Enabled(Timer::NameBlink) + t.Enabled(Timer::Title);
    Expect(out, screens <= 1, "more than one of the frame, letter-grid and title timers runs");
    Expect(out, t.Enabled(Timer::Seconds), "the once-a-second timer is off");
    const int frame = t.Interval(Timer::Frame);
    // The frame interval is either the normal value or 1.
    Expect(out, frame == kFrameIntervalMs || frame == 1, "the frame interval is " + std::to_string(frame));
}

// During play the player's cell shows at the same place of the view whatever the steps.
void CheckCamera(Lines& out, const GameWindow& w, Mode mode) {
    if (mode != Mode::Playing) return;
    const GameState& s = w.State();
    const Control& grid = w.Controls().Grid;
    // With the player at (7, 13), the grid must sit at left 64 − 280 = −216 and top 60 − 260 =
    // −200.
    Expect(out, grid.left == 64 - 40 * s.PlayerX && grid.top == 60 - 20 * s.PlayerY,
           "the camera stands at (" + std::to_string(grid.left) + ", " + std::to_string(grid.top) + ") for the player at (" +
               std::to_string(s.PlayerX) + ", " + std::to_string(s.PlayerY) + ")");
}

}  // namespace

std::vector<std::string> Violations(const GameWindow& window) {
    Lines out;
    // The mode is read once, so the supply, timer and camera checks all judge the same mode.
    const Mode mode = window.CurrentMode();
    // Every check runs, even after an earlier one fails, so one call reports all broken rules,
    // grouped from the city through to the camera.
    CheckCity(out, window.City(), window.Compare());
    CheckPositions(out, window.State());
    CheckSupplies(out, window.State(), mode);
    CheckTimers(out, window, mode);
    CheckCamera(out, window, mode);
    return out;
}
