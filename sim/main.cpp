// SPDX-License-Identifier: MIT
// emberquiver-sim: plays a script of waits, keys and menu clicks against the game's
// rules on a virtual clock, and prints what the game window holds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <sstream>

#include "assets/asset_loader.h"
#include "command_line.h"
#include "ports/program_folder.h"
#include "ports/regular_file.h"
#include "simulation.h"

namespace {
ProgramInfo SimInfo() {
    return {"emberquiver-sim", "emberquiver-sim", "Plays a script against the game's rules on a virtual clock.",
            "SCRIPT", "Script file, or - for standard input."};
}

// The options, checked before anything runs; an exit status when the run should not go on.
std::optional<int> ReadOptions(int argc, char** argv, CommandLineParser& parser, SimOptions& options) {
    parser.AddOption({{"seed"}, "Seed of the random source.", "S", "0"});
    parser.AddOption({{"folder"}, "The program's folder (scores, tunes, effects).", "DIR", {}});
    parser.AddOption({{"tune-ms"}, "Length of every simulated tune in ms.", "N", "60000"});
    if (const auto exit = Conclude(ParseCommandLine(parser, ArgumentsOf(argc, argv), SimInfo()))) return exit;
    const auto seed = ParseSeed(parser.Value("seed"));
    if (!seed) return UsageError(SimInfo(), "bad --seed '" + parser.Value("seed") + "'");
    options.seed = *seed;
    const auto tuneMs = ParseWholeNumber(parser.Value("tune-ms"));
    if (!tuneMs || *tuneMs < 0) return UsageError(SimInfo(), "bad --tune-ms '" + parser.Value("tune-ms") + "'");
    options.tuneMs = *tuneMs;
    return std::nullopt;
}
}  // namespace

int main(int argc, char** argv) {
    UseBinaryStandardStreams();  // the same bytes out on every system
    CommandLineParser parser;
    SimOptions options;
    if (const auto exit = ReadOptions(argc, argv, parser, options)) return *exit;
    options.folder = parser.IsSet("folder") ? parser.Value("folder") : RunningProgramFolder();
    // An empty folder would put the game's files at the root of the file system.
    if (options.folder.empty()) {
        std::fprintf(stderr, "emberquiver-sim: --folder needs a folder\n");
        return 2;
    }

    const std::string scriptName = parser.Positional().front();
    std::string text;
    // Standard input, a pipe or a device (a shell's `<(...)`, /dev/stdin) is read as it comes,
    // to its end, as it always was.
    const auto readStream = [&](std::istream& in) {
        try {
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return !in.bad();
        } catch (const std::ios_base::failure&) {  // the standard library throws on a read error
            return false;
        }
    };
    if (scriptName == "-") {
        if (!readStream(std::cin)) {
            std::fprintf(stderr, "emberquiver-sim: cannot read %s\n", scriptName.c_str());
            return 2;
        }
    } else {
        // A named script is read through the file layer: its UTF-8 name as the system's own
        // (wide on Windows, where a narrow one would go through the ANSI code page). A
        // recording has no length of its own: no cap.
        const std::filesystem::path path = NativePath(scriptName);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            std::fprintf(stderr, "emberquiver-sim: %s is a folder, not a script\n", scriptName.c_str());
            return 2;
        }
        const std::filesystem::file_type kind = std::filesystem::status(path, error).type();
        const bool stream = kind == std::filesystem::file_type::fifo || kind == std::filesystem::file_type::character ||
                            kind == std::filesystem::file_type::block;
        FileRead read;
        if (!stream) read = ReadPlainFile(path, std::numeric_limits<std::uintmax_t>::max());
        if (stream) {
            std::ifstream file(path, std::ios::binary);
            if (!file || !readStream(file)) {
                std::fprintf(stderr, "emberquiver-sim: cannot read %s\n", scriptName.c_str());
                return 2;
            }
        } else if (read.outcome != FileRead::Outcome::Read) {
            std::fprintf(stderr, "emberquiver-sim: cannot read %s: %s\n", scriptName.c_str(), read.error.message().c_str());
            return 2;
        } else {
            text = std::move(read.bytes);
        }
    }
    if (const int cut = CutRecordingLine(text)) {
        const std::string last = text.substr(text.find_last_of('\n') + 1);
        std::fprintf(stderr,
                     "emberquiver-sim: line %d: the recording stops in the middle of this line, which may name "
                     "another event than the one played: %s; nothing was run\n",
                     cut, last.c_str());
        return 2;
    }
    std::vector<ScriptLine> lines;
    int badLine = 0;
    std::string badText;
    std::istringstream in(text);
    if (!ParseScript(in, lines, badLine, badText)) {
        std::fprintf(stderr, "emberquiver-sim: line %d: not a script line: %s\n", badLine, badText.c_str());
        return 2;
    }

    if (const std::int64_t total = TotalWaitMs(lines); total > kLongestScriptMs) {
        std::fprintf(stderr,
                     "emberquiver-sim: the script's waits add up to more than a day of game time (%lld ms "
                     "at most); nothing was run\n",
                     static_cast<long long>(kLongestScriptMs));
        return 2;
    }

    const Pictures pictures = LoadPictures();
    Simulation sim(options, pictures);
    for (const ScriptLine& line : lines) {
        if (!sim.Run(line, std::cout)) {
            std::fprintf(stderr, "emberquiver-sim: line %d: %s\n", line.lineNumber, sim.LineError().c_str());
            return 1;
        }
    }
    std::cout.flush();
    // The run went on with the score shown as it would be; the table on disk does not hold it.
    return sim.ScoreLockWaitsGivenUp() > 0 ? 1 : 0;
}
