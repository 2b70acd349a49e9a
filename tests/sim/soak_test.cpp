// SPDX-License-Identifier: MIT
// Long random play through the simulator on the virtual clock: keys, Shift and Ctrl, every
// menu item but Quit, and waits of every length, with the game's invariants checked after
// every event and at every instant a timer ticks. An hour of game time by default;
// EMBERQUIVER_SOAK_MINUTES asks for more, EMBERQUIVER_SOAK_SEED for another game. A failure
// leaves the script and the starting table in a folder, with the command that replays it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include "assets/asset_loader.h"
#include "simulation.h"
#include "support/invariants.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::int64_t FromEnvironment(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

// Random script lines in the simulator's own language, so that any run can be replayed.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed) : random_(seed) {}

    // On the letter grid the player leans downwards, so that the done button on its last
    // row is reached now and then and games run through to the finish screen.
    std::string NextLine(Mode mode) {
        const int roll = Pick(100);
        if (roll < 30) return "wait " + std::to_string(Wait());
        if (roll < 34) return "menu " + std::string(MenuItemName(Menu()));
        if (mode == Mode::NameEntry && roll < 50) return "key " + std::to_string(Key::Down);
        static constexpr int kKeys[] = {Key::Left, Key::Up, Key::Right, Key::Down, Key::Ctrl, Key::Ctrl, Key::Shift,
                                        Key::Enter, Key::Space};
        return "key " + std::to_string(kKeys[Pick(std::size(kKeys))]);
    }

private:
    int Pick(std::size_t n) { return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_)); }
    // Mostly a key's repeat, sometimes seconds, now and then minutes (the tunes loop, a
    // pause or a finish screen runs out, growth fills the city).
    std::int64_t Wait() {
        const int kind = Pick(100);
        const std::int64_t longest = kind < 60 ? 200 : kind < 90 ? 2000 : kind < 99 ? 10000 : 120000;
        return std::uniform_int_distribution<std::int64_t>(0, longest)(random_);
    }
    MenuItem Menu() {
        static constexpr MenuItem kItems[] = {MenuItem::NewMenu,   MenuItem::SoundMenu,     MenuItem::MusicMenu,
                                              MenuItem::TurboMenu, MenuItem::FPSMenu,       MenuItem::AboutMenu,
                                              MenuItem::StoryMenu, MenuItem::HighScoreMenu, MenuItem::GameMenu};
        return kItems[Pick(std::size(kItems))];
    }
    std::mt19937 random_;
};

struct SoakReport {
    std::int64_t events = 0;
    std::int64_t instants = 0;
    std::map<std::string, std::int64_t> modes;  // instants seen in each mode
};

class Soak {
public:
    Soak(std::uint32_t seed, const std::string& folder) : seed_(seed), folder_(folder), player_(seed) {
        options_.seed = seed;
        options_.folder = folder;
        sim_ = std::make_unique<Simulation>(options_, pictures_);
    }

    // Plays until the game time is reached or a rule breaks; the broken rules, if any.
    std::vector<std::string> Run(std::int64_t gameMs) {
        std::vector<std::string> broken = Check();
        while (broken.empty() && sim_->Window().Now() < gameMs) {
            const std::string line =
                report_.events % 500 == 499 ? "dump" : player_.NextLine(sim_->Window().CurrentMode());
            script_ << line << '\n';
            ++report_.events;
            broken = Apply(line);
        }
        return broken;
    }

    const SoakReport& Report() const { return report_; }
    std::string Script() const { return script_.str(); }
    GameWindow& Window() { return sim_->Window(); }

private:
    std::vector<std::string> Check() {
        ++report_.instants;
        ++report_.modes[ModeName(sim_->Window().CurrentMode())];
        return Violations(sim_->Window());
    }

    // A wait is walked one ticking instant at a time, exactly as one long wait runs.
    std::vector<std::string> Apply(const std::string& text) {
        std::istringstream in(text + "\n");
        std::vector<ScriptLine> lines;
        int badLine = 0;
        std::string badText;
        if (!ParseScript(in, lines, badLine, badText) || lines.size() != 1) return {"the soak wrote a bad line: " + text};
        const ScriptLine& line = lines.front();
        if (line.kind != ScriptLine::Kind::Wait) {
            std::ostringstream ignored;
            sim_->Run(line, ignored);
            return Check();
        }
        GameWindow& window = sim_->Window();
        const std::int64_t until = window.Now() + line.number;
        for (auto due = window.NextDue(); due && *due <= until; due = window.NextDue()) {
            window.AdvanceTo(*due);
            if (auto broken = Check(); !broken.empty()) return broken;
        }
        window.AdvanceTo(until);
        return Check();
    }

    std::uint32_t seed_;
    std::string folder_;
    SimOptions options_;
    Pictures pictures_ = LoadPictures();
    std::unique_ptr<Simulation> sim_;
    RandomPlayer player_;
    std::ostringstream script_;
    SoakReport report_;
};

// Keeps what replays a failed soak: the script, the starting table, and the command.
std::string KeepForReplay(std::uint32_t seed, const std::string& script, const std::string& table) {
    const fs::path kept = fs::path(testing::TempDir()) / ("emberquiver-soak-" + std::to_string(seed));
    fs::create_directories(kept);
    std::ofstream(kept / "soak.txt") << script;
    std::ofstream(kept / "Score.hsc.start") << table;
    return "cp " + (kept / "Score.hsc.start").string() + " " + (kept / "Score.hsc").string() + " && emberquiver-sim --seed " +
           std::to_string(seed) + " --folder " + kept.string() + " " + (kept / "soak.txt").string();
}

TEST(Soak, AnHourOfRandomPlayKeepsEveryRule) {
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("EMBERQUIVER_SOAK_SEED", 14));
    const std::int64_t minutes = FromEnvironment("EMBERQUIVER_SOAK_MINUTES", 60);
    TempFolder folder("soak");
    folder.Write("Score.hsc", kDeliveredTable);
    Soak soak(seed, folder.Folder());
    const std::vector<std::string> broken = soak.Run(minutes * 60 * 1000);
    if (!broken.empty()) {
        std::string rules;
        for (const auto& rule : broken) rules += "\n  " + rule;
        ADD_FAILURE() << "seed " << seed << ", event " << soak.Report().events << ", at " << soak.Window().Now()
                      << " ms of game time:" << rules << "\nreplay: " << KeepForReplay(seed, soak.Script(), kDeliveredTable);
    }
    const SoakReport& report = soak.Report();
    std::ostringstream summary;
    summary << "soaked " << soak.Window().Now() / 1000 << " s of game time, seed " << seed << ": " << report.events
            << " events, " << report.instants << " checks;";
    for (const auto& [mode, count] : report.modes) summary << ' ' << mode << ' ' << count;
    std::cout << summary.str() << std::endl;
    RecordProperty("summary", summary.str());
    // Random play that never left the title would prove little.
    for (const char* mode : {"Playing", "CaughtPause", "NameEntry", "FinishScreen"})
        EXPECT_GT(report.modes.count(mode) ? report.modes.at(mode) : 0, 0) << mode << " never reached";
}

}  // namespace
