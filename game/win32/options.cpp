// SPDX-License-Identifier: MIT
// The game's command line on Windows: the shared parser with the Linux game's options and
// messages; --soundfont and --verbose are taken and ignored.
#include "options.h"

#include "command_line.h"
#include "gdi_face.h"

namespace {
// The largest window scale that --scale accepts. It appears both in the range check and in its
// usage message.
constexpr int kMaxScale = 6;

// Builds an outcome that leaves with the usage-error exit code and a message naming the program.
// Its options keep their default values.
OptionsOutcome Fail(const ProgramInfo& info, const std::string& problem) {
    OptionsOutcome outcome;
    outcome.exitCode = kUsageError;
    outcome.error = UsageErrorLine(info, problem);
    return outcome;
}
}  // namespace

OptionsOutcome ReadGameOptions(const std::vector<std::string>& arguments, const std::string& command) {
    CommandLineParser parser;
    parser.AddOption({{"seed"}, "Seed of the random source (a game can then be replayed).", "S", {}});
    parser.AddOption({{"record"}, "Record the session as a simulator script.", "FILE", {}});
    parser.AddOption({{"soundfont"}, "Ignored on Windows: the system's own synthesiser plays the tunes.", "FILE", {}});
    parser.AddOption({{"verbose"}, "Ignored on Windows.", {}, {}});
    parser.AddOption({{"scale"}, "Show the window N times larger, 1 to 6 (default: what suits the screen).", "N", {}});
    parser.AddOption({{"fullscreen"}, "Start in fullscreen (F11 switches).", {}, {}});
    parser.AddOption({{"no-sound"}, "Start with Enabled Sound unchecked.", {}, {}});
    parser.AddOption({{"no-music"}, "Start with Enable Music unchecked.", {}, {}});
    const ProgramInfo info{command, "Emberquiver", "Emberquiver: burn the city, dodge the police.", {}, {}};
    // The parser takes the program's name as the first element, as argv holds it, so `command`
    // goes in front of the arguments.
    std::vector<std::string> all{command};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const ParseOutcome parsed = ParseCommandLine(parser, all, info);
    OptionsOutcome outcome;
    // Parsing decided the program should leave, for help, version or a usage error. Its exit code
    // and texts are passed on unchanged, and no option is read.
    if (parsed.exitCode) {
        outcome.exitCode = parsed.exitCode;
        outcome.output = parsed.output;
        outcome.error = parsed.error;
        return outcome;
    }
    GameOptions& o = outcome.options;
    if (parser.IsSet("seed")) {
        o.seed = ParseSeed(parser.Value("seed"));
        // A seed that does not parse ends with a usage error that quotes the text as given.
        if (!o.seed) return Fail(info, "--seed takes a whole number from 0 to 4294967295, not '" + parser.Value("seed") + "'");
    }
    if (parser.IsSet("scale")) {
        const auto scale = ParseWholeNumber(parser.Value("scale"));
        // The scale must be a whole number from 1 to kMaxScale. For example, "3" gives scale 3,
        // while "0", "7" or "x" fail. Without --scale the field stays 0, meaning what suits the
        // screen.
        if (!scale || *scale < 1 || *scale > kMaxScale)
            return Fail(info, "--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", not '" +
                                  parser.Value("scale") + "'");
        o.scale = static_cast<int>(*scale);
    }
    // Widened for the wide-character path that the session recorder opens.
    o.record = Widen(parser.Value("record"));
    // For --soundfont only the fact that it was given is kept. Its file is never looked at.
    o.soundfont = parser.IsSet("soundfont");
    o.fullscreen = parser.IsSet("fullscreen");
    o.noSound = parser.IsSet("no-sound");
    o.noMusic = parser.IsSet("no-music");
    return outcome;
}
