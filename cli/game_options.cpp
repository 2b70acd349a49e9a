// SPDX-License-Identifier: MIT
// The game's command line.
#include "game_options.h"

// The game names no positional argument, so ParseCommandLine refuses any argument that is not an
// option.
ProgramInfo GameProgramInfo(const std::string& command) {
    return {command, "Emberquiver", "Emberquiver: burn the city, dodge the police.", {}, {}};
}

GameOptionsRead ReadGameOptions(const std::vector<std::string>& arguments, const ProgramInfo& info, bool ownSynthesiser) {
    CommandLineParser parser;
    parser.AddOption({{"seed"}, "Seed of the random source (a game can then be replayed).", "S", {}});
    parser.AddOption({{"record"}, "Record the session as a simulator script.", "FILE", {}});
    // --soundfont and --verbose are offered and read only with ownSynthesiser; without it, they
    // are unknown options.
    if (ownSynthesiser) {
        parser.AddOption({{"soundfont"}, "General MIDI soundfont for the tunes (before EMBERQUIVER_SOUNDFONT).", "FILE", {}});
        parser.AddOption({{"verbose"}, "Let the synthesiser's own messages through.", {}, {}});
    }
    parser.AddOption({{"scale"}, "Show the window N times larger, 1 to 6 (default: what suits the screen).", "N", {}});
    parser.AddOption({{"fullscreen"}, "Start in fullscreen (F11 switches).", {}, {}});
    parser.AddOption({{"no-sound"}, "Start with Enabled Sound unchecked.", {}, {}});
    parser.AddOption({{"no-music"}, "Start with Enable Music unchecked.", {}, {}});
    GameOptionsRead read;
    read.outcome = ParseCommandLine(parser, arguments, info);
    // A usage error, --help or --version ends the reading here, before any value is checked.
    if (read.outcome.exitCode) return read;
    const auto fail = [&](const std::string& problem) {
        read.outcome = {kUsageError, {}, UsageErrorLine(info, problem)};
        return read;
    };
    GameOptions& o = read.options;
    if (parser.IsSet("seed")) {
        o.seed = ParseSeed(parser.Value("seed"));
        // The seed is checked before the scale, so when both are bad only the seed is reported.
        if (!o.seed) return fail("--seed takes a whole number from 0 to 4294967295, not '" + parser.Value("seed") + "'");
    }
    if (parser.IsSet("scale")) {
        const auto scale = ParseWholeNumber(parser.Value("scale"));
        // ParseWholeNumber allows spaces and a sign, so " 3 " is accepted, while "-1" is refused
        // by the range check rather than by the parse.
        if (!scale || *scale < 1 || *scale > kMaxGameScale)
            return fail("--scale takes a whole number from 1 to " + std::to_string(kMaxGameScale) + ", not '" +
                        parser.Value("scale") + "'");
        o.scale = static_cast<int>(*scale);
    }
    // With no --record given, this is empty text, since the option's default is empty.
    o.record = parser.Value("record");
    if (ownSynthesiser) {
        o.soundfont = parser.Value("soundfont");
        o.verbose = parser.IsSet("verbose");
    }
    o.fullscreen = parser.IsSet("fullscreen");
    o.noSound = parser.IsSet("no-sound");
    o.noMusic = parser.IsSet("no-music");
    return read;
}
