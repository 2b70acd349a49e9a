// SPDX-License-Identifier: MIT
// Writes long golden replays: a player who walks the city, burns what stands around with
// whichever weapon reaches most, fetches the power-ups, keeps away from the pursuers until
// the moments planned for the captures, then spells a name. Each choice is made on the
// state the simulator holds at that moment, and every line is played as it is written, so
// the script is a real game of the script language and nothing more: it replays without
// this tool. The output is committed; the tool runs only when a new replay is wanted.
//
//   emberquiver-replaygen --seed S --games N --minutes M --folder DATA_COPY > NAME.txt
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_loader.h"
#include "simulation.h"

namespace {
// Spell lays these 36 characters out six to a row: index 33 ('7') gives row 33/6+1 = 6 and column
// 33%6+1 = 4.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Turn writes a "dump" each time this much simulated time has passed since the last one it wrote,
// so a three-minute game gets about twelve, besides the dumps at the start and at each capture.
constexpr std::int64_t kDumpEveryMs = 15000;

// Serves both as an offset from the player and as an absolute cell (targets, power-ups, pursuers);
// {-1, -1} in target_ means no target.
struct Offset {
    int dx, dy;
};
// The weapons' reach, as a player learns it from the screen: used only to choose.
const std::vector<Offset> kReach[3] = {
    {{0, 0}},
    {{-1, 0}, {0, 0}, {1, 0}},
    {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}},
};

// What the games did, for the script's head, so a reader sees what it covers.
struct Tally {
    // Indexed by weapon minus one: the match, the lighter, the bomb, as in Tell's names.
    int uses[3] = {0, 0, 0};
    // Estimated from the score: TryFire divides each shot's gain by the weapon's points per
    // building.
    int burnt = 0;
    int bombAbove = 0, bombBelow = 0, bombLeft = 0, bombRight = 0;
    int lighterLeft = 0, lighterRight = 0, lighterLastCharge = 0;
    int lighterPickups = 0, bombPickups = 0, captures = 0, byCop = 0, byFighter = 0, games = 0;
    // Starts high and is lowered in each Turn to the smallest city entry count seen, which the
    // head reports.
    int least = 1000;
    std::vector<long long> scores;
};

// Every action goes through Line, which parses the text, runs it on the simulator and appends it
// to the script. Each decision then reads the state the last line left, so choices follow what
// really happened. All randomness comes from random_, so the order of Between calls shapes the
// script.
class Player {
public:
    // The player's generator is seeded from the simulation's seed, so one seed drives both the
    // simulator and the player's choices.
    Player(Simulation& sim, std::uint32_t seed) : sim_(sim), random_(seed ^ 0x5eed5eedU) {}

    void Loading() {
        Comment("Loading: the four tunes open one a tick, then the title.");
        while (Mode() == Mode::Loading) Line("wait 50");
        Line("dump");
    }

    void Game(int number, double minutes) {
        ++tally_.games;
        Comment("Game " + std::to_string(number) + ": about " + std::to_string(static_cast<int>(minutes * 60)) +
                " seconds of play.");
        while (State().MenuChoice.Value() != 1) Line("key 38");
        // Key 17 is Ctrl; here it starts the game from the menu.
        Line("key 17");
        Line("dump");
        start_ = Now();
        lastDump_ = Now();
        const auto length = static_cast<std::int64_t>(minutes * 60000);
        // The captures are spread over the game; before each the player gives up evading.
        for (int i = 1; i <= 4; ++i) captureAt_[i - 1] = start_ + length * i / 4 + Between(-5000, 5000);
        caught_ = 0;
        target_ = {-1, -1};
        // Ends when the mode becomes anything else, such as the name grid after the last life.
        while (Mode() == Mode::Playing || Mode() == Mode::CaughtPause) {
            if (Mode() == Mode::CaughtPause) {
                // The 3100 ms wait below outlasts the three-second pause, so the next pass sees a
                // different mode and the same pause is not counted twice.
                ++caught_;
                ++tally_.captures;
                const GameState& s = State();
                auto on = [&](int x, int y) { return x == s.PlayerX && y == s.PlayerY; };
                // The booleans add as 0 or 1; a capture with both an officer and the fire fighter
                // on the player's cell counts toward both.
                tally_.byCop += on(s.Cop1X, s.Cop1Y) || on(s.Cop2X, s.Cop2Y);
                tally_.byFighter += on(s.FighterX, s.FighterY);
                const int lives = State().Lives;
                Comment("Caught (" + std::to_string(caught_) + "): " +
                        (lives < 0 ? std::string("no life left, the game is over")
                                   : std::to_string(lives) + (lives == 1 ? " life left" : " lives left")) +
                        "; the three-second pause.");
                Line("dump");
                Line("wait 3100");
                continue;
            }
            Turn();
        }
        tally_.scores.push_back(State().Score.Value());
        NameEntry();
    }

    void Close() {
        Comment("The window closes.");
        Line("close");
        Line("dump");
    }

    const Tally& Counts() const { return tally_; }
    std::string Text() const { return script_.str(); }

private:
    // --- One decision during play ------------------------------------------------------
    void Turn() {
        if (Now() - lastDump_ >= kDumpEveryMs) {
            Line("dump");
            lastDump_ = Now();
        }
        tally_.least = std::min(tally_.least, sim_.Window().City().Count());
        // Once the next planned capture time passes, the player stops evading and walks toward the
        // nearer officer until caught; caught_ < 4 keeps the index inside captureAt_.
        if (caught_ < 4 && Now() >= captureAt_[caught_]) {
            StepToward(NearestPursuer(), false);
            Line("wait " + std::to_string(Between(150, 300)));
            return;
        }
        // Fires only when no pursuer can reach the player's cell in one step.
        if (Danger() > 1 && TryFire()) {
            Line("wait " + std::to_string(Between(60, 200)));
            return;
        }
        ChooseTarget();
        StepToward(target_, true);
        Line("wait " + std::to_string(Between(90, 260)));
    }

    bool TryFire() {
        const GameState& s = State();
        int best = 0, bestCount = 0;
        for (int w = 1; w <= 3; ++w) {
            if (w == 2 && s.LighterAmmo <= 0) continue;
            if (w == 3 && s.BombAmmo <= 0) continue;
            const int count = Reached(w, s.PlayerX, s.PlayerY);
            // The charged weapons are kept for where they reach more than the match would.
            const int worth = w == 1 ? count * 2 : w == 2 ? (count >= 2 ? count * 3 : 0) : (count >= 3 ? count * 4 : 0);
            if (worth > bestCount) {
                best = w;
                bestCount = worth;
            }
        }
        // Even with a worthwhile shot, one turn in ten walks instead.
        if (best == 0 || Between(0, 9) == 0) return false;
        // Key 16 (Shift) cycles the weapon; after three presses without reaching the choice the
        // shot is dropped.
        for (int presses = 0; State().Weapon != best && presses < 3; ++presses) Line("key 16");
        if (State().Weapon != best) return false;
        Tell(best);
        const long long before = State().Score.Value();
        Line("key 17");
        const long long points[3] = {30, 50, 80};
        // A lighter shot that adds 100 points counts 100/50 = 2 buildings; integer division drops
        // any remainder.
        tally_.burnt += static_cast<int>((State().Score.Value() - before) / points[best - 1]);
        ++tally_.uses[best - 1];
        // Clears the target so the next walk chooses afresh around the changed city.
        target_ = {-1, -1};
        return true;
    }

    // Counts which sides of the weapon's reach held a building, before the weapon is used.
    void Tell(int weapon) {
        const GameState& s = State();
        auto standing = [&](int dx, int dy) { return Standing(s.PlayerX + dx, s.PlayerY + dy); };
        static const char* const kNames[] = {"The match", "The lighter", "The bomb"};
        // Each side is reported only when it lies in the weapon's reach and holds a standing
        // building.
        const std::pair<Offset, const char*> around[] = {
            {{0, 0}, "own cell"}, {{0, -1}, "above"}, {{0, 1}, "below"}, {{-1, 0}, "left"}, {{1, 0}, "right"}};
        std::string sides;
        for (const auto& [o, name] : around) {
            const bool inReach = std::any_of(kReach[weapon - 1].begin(), kReach[weapon - 1].end(),
                                             [&](Offset r) { return r.dx == o.dx && r.dy == o.dy; });
            if (inReach && standing(o.dx, o.dy)) sides += (sides.empty() ? "" : ", ") + std::string(name);
        }
        // The match burns at nearly every other step; only the weapons with charges are told.
        if (weapon > 1)
            Comment(std::string(kNames[weapon - 1]) + " at (" + std::to_string(s.PlayerX) + "," +
                    std::to_string(s.PlayerY) + "), " + std::to_string(weapon == 2 ? s.LighterAmmo : s.BombAmmo) +
                    " left; buildings: " + sides + ".");
        // The bomb tallies all four neighbours, the lighter only its left and right.
        if (weapon == 3) {
            tally_.bombAbove += standing(0, -1);
            tally_.bombBelow += standing(0, 1);
            tally_.bombLeft += standing(-1, 0);
            tally_.bombRight += standing(1, 0);
        } else if (weapon == 2) {
            tally_.lighterLeft += standing(-1, 0);
            tally_.lighterRight += standing(1, 0);
            // Counts shots on the lighter's last charge that reached two or more buildings.
            tally_.lighterLastCharge += s.LighterAmmo == 1 && Reached(2, s.PlayerX, s.PlayerY) >= 2;
        }
    }

    void ChooseTarget() {
        const GameState& s = State();
        // A reached target is dropped.
        if (target_.dx == s.PlayerX && target_.dy == s.PlayerY) target_ = {-1, -1};
        // A power-up on the map is worth the walk.
        for (const Offset pickup : {Offset{s.LighterPickupX, s.LighterPickupY}, Offset{s.BombPickupX, s.BombPickupY}}) {
            // A power-up on the map (x not negative) becomes the target when none is set, or one
            // time in four over an existing one; the lighter refill is checked first.
            if (pickup.dx >= 0 && (target_.dx < 0 || Between(0, 3) == 0)) {
                target_ = pickup;
                return;
            }
        }
        // An existing target is kept fifteen times in sixteen.
        if (target_.dx >= 0 && Between(0, 15) != 0) return;
        // Otherwise one of the nearest cells where a weapon in hand reaches the most.
        std::vector<std::pair<int, Offset>> cells;
        // The same bounds as StepToward's moves: columns 0 to 15, rows 1 to 29.
        for (int y = 1; y <= 29; ++y) {
            for (int x = 0; x <= 15; ++x) {
                const int gain = std::max({Reached(1, x, y) * 2, s.LighterAmmo > 0 ? Reached(2, x, y) * 3 : 0,
                                           s.BombAmmo > 0 ? Reached(3, x, y) * 4 : 0});
                if (gain == 0) continue;
                const int distance = std::abs(x - s.PlayerX) + std::abs(y - s.PlayerY);
                // Lower is better. A cell four steps away where a bomb reaches three scores 12 -
                // 12 + 0..4 = 0..4; an adjacent cell with a match on one scores 3 - 2 + 0..4 =
                // 1..5.
                cells.push_back({distance * 3 - gain + Between(0, 4), {x, y}});
            }
        }
        // No standing building in reach anywhere: walk toward a random cell.
        if (cells.empty()) {
            target_ = {Between(0, 15), Between(1, 29)};
            return;
        }
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Picks one of the (up to) three best-scored cells.
        target_ = cells[static_cast<std::size_t>(Between(0, std::min<int>(2, static_cast<int>(cells.size()) - 1)))].second;
    }

    // One arrow toward the cell; `careful` keeps out of the pursuers' next step.
    void StepToward(Offset to, bool careful) {
        const GameState& s = State();
        struct Move {
            int key, dx, dy;
        };
        const Move moves[] = {{37, -1, 0}, {38, 0, -1}, {39, 1, 0}, {40, 0, 1}};
        int bestKey = 0;
        long bestValue = -1000000;
        for (const Move& m : moves) {
            const int x = s.PlayerX + m.dx, y = s.PlayerY + m.dy;
            // Moves off the grid are never taken.
            if (x < 0 || x > 15 || y < 1 || y > 29) continue;
            const int distance = std::abs(to.dx - x) + std::abs(to.dy - y);
            long value = -distance * 10 + Between(0, 3);
            if (careful) {
                const int danger = DangerAt(x, y);
                // Danger 1 or less means a pursuer can step onto that cell next, so such a move
                // scores far below any safe one.
                if (danger <= 1) value -= 1000;
                if (danger == 2) value -= 15;
            }
            if (value > bestValue) {
                bestValue = value;
                bestKey = m.key;
            }
        }
        // Standing still is a choice too, when every step leads closer to a pursuer.
        if (careful && Danger() > 1 && bestValue < -500) return;
        if (bestKey != 0) Line("key " + std::to_string(bestKey));
    }

    // --- Name entry and the finish screen ------------------------------------------------
    void NameEntry() {
        Comment("The name grid: the score " + std::to_string(State().Score.Value()) + " and a name.");
        Line("dump");
        // The name has three to seven characters drawn from kLetters.
        const int length = Between(3, 7);
        std::string name;
        for (int i = 0; i < length; ++i) name += kLetters[Between(0, 35)];
        // The slip spells a random letter before the second one and takes it back with Shift.
        const bool slip = Between(0, 2) == 0;  // a wrong letter, taken back with Shift
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (slip && i == 1) {
                Spell(kLetters[Between(0, 35)]);
                Line("key 16");
            }
            Spell(name[i]);
        }
        while (State().PickRow < 7) Line("key 40");
        Line("wait 120");
        Line("key 17");
        Line("dump");
        Comment("The finish screen; Ctrl counts only after three seconds.");
        Line("wait 3100");
        Line("key 17");
        Line("wait 300");
        Line("dump");
    }

    void Spell(char letter) {
        const int index = static_cast<int>(std::string(kLetters).find(letter));
        const int row = index / 6 + 1, column = index % 6 + 1;
        while (State().PickRow != row) Line(State().PickRow < row ? "key 40" : "key 38");
        while (State().PickCol != column) Line(State().PickCol < column ? "key 39" : "key 37");
        Line("wait " + std::to_string(Between(40, 120)));
        Line("key 17");
    }

    // --- What the player sees ----------------------------------------------------------
    bool Standing(int x, int y) const {
        const CityList& city = sim_.Window().City();
        for (int i = 0; i < city.Count(); ++i) {
            const CityEntry& e = city.Read(i);
            if (CityList::Column(e) == x && CityList::Row(e) == y && CityList::State(e) < kFirstFire) return true;
        }
        return false;
    }

    int Reached(int weapon, int x, int y) const {
        int count = 0;
        // Offsets leaving the grid simply match no entry.
        for (const Offset o : kReach[weapon - 1]) count += Standing(x + o.dx, y + o.dy);
        return count;
    }

    // Steps the nearest pursuer needs to the cell: they move on both axes at once.
    int DangerAt(int x, int y) const {
        const GameState& s = State();
        int least = 1000;
        for (const Offset p : {Offset{s.Cop1X, s.Cop1Y}, Offset{s.Cop2X, s.Cop2Y}, Offset{s.FighterX, s.FighterY}})
            least = std::min(least, std::max(std::abs(p.dx - x), std::abs(p.dy - y)));
        return least;
    }
    int Danger() const { return DangerAt(State().PlayerX, State().PlayerY); }

    // Only the two officers are considered; a tie goes to the first.
    Offset NearestPursuer() const {
        const GameState& s = State();
        const Offset cops[] = {{s.Cop1X, s.Cop1Y}, {s.Cop2X, s.Cop2Y}};
        auto far = [&](Offset c) { return std::max(std::abs(c.dx - s.PlayerX), std::abs(c.dy - s.PlayerY)); };
        return far(cops[0]) <= far(cops[1]) ? cops[0] : cops[1];
    }

    // --- Writing and playing a line -----------------------------------------------------
    void Line(const std::string& text) {
        std::istringstream in(text);
        std::vector<ScriptLine> lines;
        int badLine = 0;
        std::string badText;
        // Every written line is first parsed as a one-line script, so the output always parses;
        // anything else ends the tool.
        if (!ParseScript(in, lines, badLine, badText) || lines.size() != 1) {
            std::fprintf(stderr, "replaygen: bad line %s\n", text.c_str());
            std::exit(1);
        }
        // Copied because State returns a reference that changes once the line runs.
        const GameState before = State();
        const bool playing = Mode() == ::Mode::Playing;
        // The simulator's output is discarded; only the line's text goes to the script.
        std::ostringstream ignored;
        sim_.Run(lines.front(), ignored);
        script_ << text << '\n';
        if (!playing) return;
        // A power-up whose column goes from set to negative during the line was taken.
        if (before.LighterPickupX >= 0 && State().LighterPickupX < 0) {
            ++tally_.lighterPickups;
            Comment("The lighter refill at (" + std::to_string(before.LighterPickupX) + "," +
                    std::to_string(before.LighterPickupY) + ") taken: " + std::to_string(State().LighterAmmo) +
                    " charges.");
        }
        if (before.BombPickupX >= 0 && State().BombPickupX < 0) {
            ++tally_.bombPickups;
            Comment("The bomb at (" + std::to_string(before.BombPickupX) + "," + std::to_string(before.BombPickupY) +
                    ") taken: " + std::to_string(State().BombAmmo) +
                    (State().BombAmmo == 1 ? " bomb." : " bombs."));
        }
    }
    void Comment(const std::string& text) { script_ << "# " << text << '\n'; }

    // Both bounds are included: Between(0, 9) == 0 holds one time in ten.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    const GameState& State() const { return sim_.Window().State(); }
    ::Mode Mode() const { return sim_.Window().CurrentMode(); }
    std::int64_t Now() const { return sim_.Window().Now(); }

    Simulation& sim_;
    std::mt19937 random_;
    std::ostringstream script_;
    Tally tally_;
    std::int64_t start_ = 0, lastDump_ = 0;
    std::array<std::int64_t, 4> captureAt_{};
    int caught_ = 0;
    Offset target_{-1, -1};
};

std::string Head(std::uint32_t seed, const Tally& t) {
    std::ostringstream head;
    auto joined = [](const std::vector<long long>& v) {
        std::string s;
        for (const long long x : v) s += (s.empty() ? "" : ", ") + std::to_string(x);
        return s;
    };
    head << "# " << t.games << (t.games == 1 ? " long game" : " long games") << " on seed " << seed
         << ", played to the end and saved to the table (scores " << joined(t.scores) << ").\n"
         << "# " << t.burnt << " buildings burnt: the match " << t.uses[0] << " times, the lighter " << t.uses[1]
         << " (buildings left " << t.lighterLeft << ", right " << t.lighterRight << "; the last charge on two or more "
         << t.lighterLastCharge << "),\n"
         << "# the bomb " << t.uses[2] << " (above " << t.bombAbove << ", below " << t.bombBelow << ", left "
         << t.bombLeft << ", right " << t.bombRight << "); power-ups taken: lighter " << t.lighterPickups
         << ", bomb " << t.bombPickups << ";\n"
         << "# " << t.captures << " captures (an officer on the player's cell " << t.byCop << ", the fire fighter "
         << t.byFighter << "); the city down to " << t.least << " entries, so it grows back.\n"
         << "# options: --seed " << seed << '\n';
    return head.str();
}
}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    // Without options: one game of about three minutes.
    int games = 1;
    double minutes = 3;
    // Options are read in flag-value pairs.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--seed") options.seed = static_cast<std::uint32_t>(std::stoul(value));
        else if (flag == "--games") games = std::stoi(value);
        else if (flag == "--minutes") minutes = std::stod(value);
        else if (flag == "--folder") options.folder = value;
        else {
            std::fprintf(stderr, "usage: emberquiver-replaygen --seed S --games N --minutes M --folder DIR\n");
            return 2;
        }
    }
    const Pictures pictures = LoadPictures();
    Simulation sim(options, pictures);
    Player player(sim, options.seed);
    player.Loading();
    for (int g = 1; g <= games; ++g) player.Game(g, minutes);
    player.Close();
    // The head is built after play, from the tally, but printed above the script.
    std::cout << Head(options.seed, player.Counts()) << player.Text();
    return 0;
}
