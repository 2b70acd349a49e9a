// SPDX-License-Identifier: MIT
// emberquiver-sim: plays a script of waits, keys and menu clicks against the game's
// rules on a virtual clock, and prints what the game window holds.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "assets/asset_loader.h"
#include "command_line.h"
#include "simulation.h"

namespace {
ProgramInfo SimInfo() {
    return {QStringLiteral("emberquiver-sim"), QStringLiteral("emberquiver-sim"),
            QStringLiteral("Plays a script against the game's rules on a virtual clock."), QStringLiteral("SCRIPT"),
            QStringLiteral("Script file, or - for standard input.")};
}

// The options, checked before anything runs; an exit status when the run should not go on.
std::optional<int> ReadOptions(int argc, char** argv, QCommandLineParser& parser, SimOptions& options) {
    parser.addOption({"seed", "Seed of the random source.", "S", "0"});
    parser.addOption({"folder", "The program's folder (scores, tunes, effects).", "DIR"});
    parser.addOption({"tune-ms", "Length of every simulated tune in ms.", "N", "60000"});
    if (const auto exit = Conclude(ParseCommandLine(parser, ArgumentsOf(argc, argv), SimInfo()))) return exit;
    const auto seed = ParseSeed(parser.value("seed"));
    if (!seed) return UsageError(SimInfo(), QStringLiteral("bad --seed '%1'").arg(parser.value("seed")));
    options.seed = *seed;
    bool tuneOk = true;
    options.tuneMs = parser.value("tune-ms").toLongLong(&tuneOk);
    if (!tuneOk || options.tuneMs < 0)
        return UsageError(SimInfo(), QStringLiteral("bad --tune-ms '%1'").arg(parser.value("tune-ms")));
    return std::nullopt;
}
}  // namespace

int main(int argc, char** argv) {
    QCommandLineParser parser;
    SimOptions options;
    if (const auto exit = ReadOptions(argc, argv, parser, options)) return *exit;
    QCoreApplication app(argc, argv);
    options.folder = parser.isSet("folder") ? parser.value("folder").toStdString()
                                            : QCoreApplication::applicationDirPath().toStdString();
    // An empty folder would put the game's files at the root of the file system.
    if (options.folder.empty()) {
        std::fprintf(stderr, "emberquiver-sim: --folder needs a folder\n");
        return 2;
    }

    const std::string scriptName = parser.positionalArguments().front().toStdString();
    std::ifstream file;
    if (scriptName != "-") {
        std::error_code error;
        if (std::filesystem::is_directory(scriptName, error)) {
            std::fprintf(stderr, "emberquiver-sim: %s is a folder, not a script\n", scriptName.c_str());
            return 2;
        }
        file.open(scriptName);
        if (!file) {
            std::fprintf(stderr, "emberquiver-sim: cannot read %s\n", scriptName.c_str());
            return 2;
        }
    }
    std::vector<ScriptLine> lines;
    int badLine = 0;
    std::string badText;
    std::istream& script = scriptName == "-" ? std::cin : file;
    bool parsed = false;
    bool readFailed = false;
    try {
        parsed = ParseScript(script, lines, badLine, badText);
        readFailed = script.bad();
    } catch (const std::ios_base::failure&) {  // the standard library throws on a read error
        readFailed = true;
    }
    if (!readFailed && !parsed) {
        std::fprintf(stderr, "emberquiver-sim: line %d: not a script line: %s\n", badLine, badText.c_str());
        return 2;
    }
    if (readFailed) {
        std::fprintf(stderr, "emberquiver-sim: cannot read %s\n", scriptName.c_str());
        return 2;
    }

    const Pictures pictures = LoadPictures();
    Simulation sim(options, pictures);
    for (const ScriptLine& line : lines) {
        if (!sim.Run(line, std::cout)) {
            std::fprintf(stderr, "emberquiver-sim: line %d: cannot write the picture %s: %s\n", line.lineNumber,
                         line.file.c_str(), sim.PictureError().c_str());
            return 1;
        }
    }
    std::cout.flush();
    return 0;
}
