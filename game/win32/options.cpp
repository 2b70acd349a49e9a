// SPDX-License-Identifier: MIT
// CLI11 reads the options; the messages keep the Linux game's words.
#include "options.h"

#include <CLI/CLI.hpp>

#include "gdi_face.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kMaxScale = 6;

OptionsOutcome Fail(const std::string& command, const std::string& problem) {
    OptionsOutcome outcome;
    outcome.exitCode = kUsageError;
    outcome.error = command + ": " + problem + ". Try '" + command + " --help'.\n";
    return outcome;
}

std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const unsigned long long value = std::stoull(text);
    if (value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}
}  // namespace

OptionsOutcome ReadGameOptions(const std::vector<std::string>& arguments, const std::string& command) {
    CLI::App app{"Emberquiver: burn the city, dodge the police.", command};
    app.set_help_flag("-h,--help", "Show this help and exit.");
    std::string seed, record, soundfont;
    int scale = 0;
    bool version = false, verbose = false;
    OptionsOutcome outcome;
    GameOptions& o = outcome.options;
    app.add_option("--seed", seed, "Seed of the random source (a game can then be replayed).")->option_text("<S>");
    app.add_option("--record", record, "Record the session as a simulator script.")->option_text("<FILE>");
    app.add_option("--soundfont", soundfont, "Ignored on Windows: the system's own synthesiser plays the tunes.")
        ->option_text("<FILE>");
    app.add_flag("--verbose", verbose, "Ignored on Windows.");
    app.add_option("--scale", scale, "Show the window N times larger, 1 to 6 (default: what suits the screen).")
        ->option_text("<N>");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 switches).");
    app.add_flag("--no-sound", o.noSound, "Start with Enabled Sound unchecked.");
    app.add_flag("--no-music", o.noMusic, "Start with Enable Music unchecked.");
    app.add_flag("-v,--version", version, "Show the version and exit.");
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        outcome.exitCode = 0;
        outcome.output = app.help();
        return outcome;
    } catch (const CLI::ParseError& e) {
        std::string problem = e.what();
        if (!problem.empty() && problem.back() == '.') problem.pop_back();
        if (!problem.empty()) problem[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(problem[0])));
        return Fail(command, problem);
    }
    if (version) {
        outcome.exitCode = 0;
        outcome.output = "Emberquiver " EMBERQUIVER_VERSION "\n";
        return outcome;
    }
    if (app.count("--seed") > 0) {
        o.seed = ParseSeed(seed);
        if (!o.seed) return Fail(command, "--seed takes a whole number from 0 to 4294967295, not '" + seed + "'");
    }
    if (app.count("--scale") > 0 && (scale < 1 || scale > kMaxScale))
        return Fail(command, "--scale takes a whole number from 1 to 6, not '" + std::to_string(scale) + "'");
    o.scale = scale;
    o.record = Widen(record);
    o.soundfont = app.count("--soundfont") > 0;
    return outcome;
}
