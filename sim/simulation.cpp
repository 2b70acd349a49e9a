// SPDX-License-Identifier: MIT
// The simulator's game window on recording ports, and the script lines.
#include "simulation.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "assets/asset_loader.h"
#include "ports/regular_file.h"
#include "json_writer.h"

Simulation::Simulation(const SimOptions& options, const Pictures& pictures)
    : options_(options),
      tunes_([this] { return window_->Now(); }, options.tuneMs),
      media_(tunes_),
      random_(options.seed),
      scores_(options.folder, StandardErrorLine("emberquiver-sim")),
      ports_{media_, sound_, random_, shortPath_, windows_, end_, options.folder, &scores_},
      window_(std::make_unique<GameWindow>(ports_, pictures)) {
    window_->WindowLoad();
}

Simulation::~Simulation() = default;

bool Simulation::Run(const ScriptLine& line, std::ostream& out) {
    if (line.kind == ScriptLine::Kind::Dump) {
        out << Dump() << '\n';
        return true;
    }
    if (window_->Ended()) return true;
    switch (line.kind) {
    case ScriptLine::Kind::Wait: window_->AdvanceBy(line.number); break;
    case ScriptLine::Kind::Key: window_->KeyDown(static_cast<int>(line.number)); break;
    case ScriptLine::Kind::Menu: window_->MenuClick(line.item); break;
    case ScriptLine::Kind::Close: window_->WindowClose(); break;
    case ScriptLine::Kind::Picture: return WritePicture(line.file);
    case ScriptLine::Kind::Dump: break;
    }
    return true;
}

// Encoded first, then written whole through the file layer: a pipe or a device under the
// name is refused instead of waited on, a link is written through to its target.
bool Simulation::WritePicture(const std::string& file) {
    const std::string png = EncodePng(window_->Grid());
    if (png.empty()) {
        pictureError_ = "the picture cannot be encoded";
        return false;
    }
    const std::error_code error = ReplaceWholeFile(NativePath(file), png);
    pictureError_ = error ? error.message() : std::string();
    return !error;
}

namespace {
// What the stream reading the words skips between them.
constexpr const char* kSpaces = " \t\n\v\f\r";

bool ParseNumber(const std::string& text, std::int64_t& value, std::int64_t max) {
    if (text.empty() || text.size() > 12) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= max;
}

bool ParseLine(const std::string& text, ScriptLine& line) {
    std::istringstream in(text);
    std::string verb, argument, extra;
    in >> verb >> argument;
    const bool single = !(in >> extra);
    if (verb == "wait" && single && ParseNumber(argument, line.number, kLongestWaitMs)) {
        line.kind = ScriptLine::Kind::Wait;
    } else if (verb == "key" && single && ParseNumber(argument, line.number, 65535)) {
        line.kind = ScriptLine::Kind::Key;
    } else if (verb == "menu" && single && MenuItemFromName(argument, line.item)) {
        line.kind = ScriptLine::Kind::Menu;
    } else if ((verb == "close" || verb == "dump") && argument.empty()) {
        line.kind = verb == "close" ? ScriptLine::Kind::Close : ScriptLine::Kind::Dump;
    } else if (verb == "picture" && !argument.empty()) {
        line.kind = ScriptLine::Kind::Picture;
        // The name is the rest of the line after the verb, so it may hold spaces and may
        // repeat letters of the verb itself ("picture e", "picture pic").
        const auto at = text.find_first_not_of(kSpaces, verb.size());
        line.file = text.substr(at, text.find_last_not_of(" \t\r") + 1 - at);
    } else {
        return false;
    }
    return true;
}
}  // namespace

bool ParseScript(std::istream& in, std::vector<ScriptLine>& lines, int& badLine, std::string& badText) {
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        ScriptLine line;
        line.lineNumber = number;
        if (!ParseLine(text.substr(first), line)) {
            badLine = number;
            badText = text;
            return false;
        }
        lines.push_back(line);
    }
    return true;
}

int CutRecordingLine(const std::string& script) {
    if (script.rfind(kRecordingMark, 0) != 0 || script.back() == '\n') return 0;
    return static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
}

std::int64_t TotalWaitMs(const std::vector<ScriptLine>& lines) {
    std::int64_t total = 0;
    for (const ScriptLine& line : lines) {
        if (line.kind != ScriptLine::Kind::Wait) continue;
        total += line.number;
        if (total > kLongestScriptMs) break;  // each wait is at most a day: no overflow
    }
    return total;
}
