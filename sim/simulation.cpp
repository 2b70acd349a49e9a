// SPDX-License-Identifier: MIT
// The simulator's game window on recording ports, and the script lines.
#include "simulation.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "assets/asset_loader.h"
#include "ports/regular_file.h"
#include "rules/game_snapshot.h"
#include "json_writer.h"

// tunes_ gets a clock that reads window_ only when called, because the window is built last from
// ports_, which gathers the recording ports built before it.
Simulation::Simulation(const SimOptions& options, const Pictures& pictures)
    : options_(options),
      tunes_([this] { return window_->Now(); }, options.tuneMs),
      media_(tunes_),
      random_(options.seed),
      scores_(options.folder, StandardErrorLine("emberquiver-sim")),
      book_(scores_),
      ports_{media_, sound_, random_, shortPath_, windows_, end_, options.folder, &book_},
      window_(std::make_unique<GameWindow>(ports_, pictures)) {
    // The game's load handler runs here, so the first dump already shows the loaded window.
    window_->WindowLoad();
}

Simulation::~Simulation() = default;

bool Simulation::Run(const ScriptLine& line, std::ostream& out) {
    if (line.kind == ScriptLine::Kind::Dump) {
        out << Dump() << '\n';
        return true;
    }
    // A run saved after the end is still that run: it loads and dumps as it was.
    if (line.kind == ScriptLine::Kind::Save) return Save(line.file);
    if (line.kind == ScriptLine::Kind::Load) return Load(line.file);
    // Once the game has ended, waits, keys, menu clicks, closes and pictures are ignored, but they
    // still return true so the script goes on.
    if (window_->Ended()) return true;
    switch (line.kind) {
    case ScriptLine::Kind::Wait: window_->AdvanceBy(line.number); break;
    case ScriptLine::Kind::Key: window_->KeyDown(static_cast<int>(line.number)); break;
    case ScriptLine::Kind::Menu: window_->MenuClick(line.item); break;
    case ScriptLine::Kind::Close: window_->WindowClose(); break;
    case ScriptLine::Kind::Picture: return WritePicture(line.file);
    // These kinds returned above; they are listed so that the switch covers every kind.
    case ScriptLine::Kind::Dump:
    case ScriptLine::Kind::Save:
    case ScriptLine::Kind::Load: break;
    }
    return true;
}

// Encoded first, then written whole through the file layer: a pipe or a device under the
// name is refused instead of waited on, a link is written through to its target.
bool Simulation::WritePicture(const std::string& file) {
    const std::string png = EncodePng(window_->Grid());
    // The error prefix is set before either failure can happen; on success lineError_ ends up
    // empty.
    lineError_ = "cannot write the picture " + file + ": ";
    if (png.empty()) {
        lineError_ += "the picture cannot be encoded";
        return false;
    }
    const std::error_code error = ReplaceWholeFile(NativePath(file), png);
    lineError_ = error ? lineError_ + error.message() : std::string();
    return !error;
}

namespace {
// What the stream reading the words skips between them.
constexpr const char* kSpaces = " \t\n\v\f\r";

bool ParseNumber(const std::string& text, std::int64_t& value, std::int64_t max) {
    // Only digits are accepted, with no sign and at most 12 of them, so the value stays below
    // 10^12 and cannot overflow before it is compared with max; e.g. "0065535" parses to 65535.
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
    // single is true when no third word follows. The number and menu verbs need it, while picture,
    // save and load ignore it because their name may hold spaces.
    const bool single = !(in >> extra);
    if (verb == "wait" && single && ParseNumber(argument, line.number, kLongestWaitMs)) {
        line.kind = ScriptLine::Kind::Wait;
    } else if (verb == "key" && single && ParseNumber(argument, line.number, 65535)) {
        line.kind = ScriptLine::Kind::Key;
    } else if (verb == "menu" && single && MenuItemFromName(argument, line.item)) {
        line.kind = ScriptLine::Kind::Menu;
    } else if ((verb == "close" || verb == "dump") && argument.empty()) {
        line.kind = verb == "close" ? ScriptLine::Kind::Close : ScriptLine::Kind::Dump;
    } else if ((verb == "picture" || verb == "save" || verb == "load") && !argument.empty()) {
        line.kind = verb == "picture" ? ScriptLine::Kind::Picture
                    : verb == "save"  ? ScriptLine::Kind::Save
                                      : ScriptLine::Kind::Load;
        // The name is the rest of the line after the verb, so it may hold spaces and may
        // repeat letters of the verb itself ("picture e", "picture pic").
        const auto at = text.find_first_not_of(kSpaces, verb.size());
        // The name ends at its last character that is not a space, tab or carriage return. For
        // "save  a b  " the start is 6 and the last kept character is at 8, which gives "a b".
        line.file = text.substr(at, text.find_last_not_of(" \t\r") + 1 - at);
    } else {
        return false;
    }
    return true;
}
}  // namespace

bool ParseScript(std::istream& in, std::vector<ScriptLine>& lines, int& badLine, std::string& badText) {
    std::string text;
    // Line numbers count every line read, blank and comment lines too, so an error names the
    // script's real line.
    for (int number = 1; std::getline(in, text); ++number) {
        // A CRLF line loses its carriage return, so scripts with Windows line ends parse the same.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const auto first = text.find_first_not_of(" \t");
        // Lines that are blank, or whose first character after spaces and tabs is #, are skipped.
        if (first == std::string::npos || text[first] == '#') continue;
        ScriptLine line;
        line.lineNumber = number;
        // Parsing stops at the first bad line and reports its number and its whole text; lines
        // parsed before it stay in lines.
        if (!ParseLine(text.substr(first), line)) {
            badLine = number;
            badText = text;
            return false;
        }
        lines.push_back(line);
    }
    return true;
}

// Only a text that starts with kRecordingMark counts as a recording. If it does not end with a
// newline, its last line is cut, and that line's 1-based number is returned: a recording with two
// newlines and no final one gives 3. Zero means no cut.
int CutRecordingLine(const std::string& script) {
    if (script.rfind(kRecordingMark, 0) != 0 || script.back() == '\n') return 0;
    return static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
}

// The sum stops growing once it passes kLongestScriptMs; the caller only compares it with that
// limit.
std::int64_t TotalWaitMs(const std::vector<ScriptLine>& lines) {
    std::int64_t total = 0;
    for (const ScriptLine& line : lines) {
        if (line.kind != ScriptLine::Kind::Wait) continue;
        total += line.number;
        if (total > kLongestScriptMs) break;  // each wait is at most a day: no overflow
    }
    return total;
}

namespace {
constexpr const char* kRunHeader = "simulation 1";
// 16 << 20 is 16 MiB, the most Load reads from a saved run file.
constexpr std::uintmax_t kSavedRunCap = 16 << 20;  // far above any game's: a city holds a few hundred entries

// Maps a name back to one of the four side windows by comparing it with SideWindowName; any other
// name gives false.
bool SideWindowNamed(const std::string& name, SideWindow& window) {
    for (const SideWindow w : {SideWindow::About, SideWindow::Story, SideWindow::HighScores, SideWindow::HowToPlay}) {
        if (name == SideWindowName(w)) {
            window = w;
            return true;
        }
    }
    return false;
}
}  // namespace

// The game's snapshot, then the simulator's own part.
std::string Simulation::SavedRun() const {
    // The layout is the snapshot text, then the header line, then one tunes line, then one line
    // for each pending mci command, played sound and shown side window. LoadRun reads exactly this
    // layout back.
    std::string text = SnapshotText(window_->Snapshot());
    text += std::string(kRunHeader) + '\n';
    text += "tunes " + QuoteSnapshotText(tunes_.SavedState()) + '\n';
    for (const std::string& command : media_.commands) text += "mci " + QuoteSnapshotText(command) + '\n';
    for (const RecordingSound::Request& request : sound_.played)
        text += "sound " + std::to_string(request.flags) + ' ' + QuoteSnapshotText(request.path) + '\n';
    for (const SideWindow window : windows_.shown) text += std::string("window ") + SideWindowName(window) + '\n';
    return text;
}

bool Simulation::LoadRun(const std::string& text) {
    // The snapshot ends at its first "end" line: its texts are quoted, with no line breaks.
    const std::string endLine = "\nend\n";
    const auto end = text.find(endLine);
    if (end == std::string::npos) {
        lineError_ = "not a saved run";
        return false;
    }
    GameSnapshot snapshot;
    std::string why;
    // The snapshot is parsed with its end line included.
    if (!ParseSnapshot(text.substr(0, end + endLine.size()), snapshot, why)) {
        lineError_ = why;
        return false;
    }
    std::istringstream rest(text.substr(end + endLine.size()));
    std::string line, tunes;
    std::vector<std::string> commands;
    std::vector<RecordingSound::Request> played;
    std::vector<SideWindow> shown;
    bool header = false, tunesRead = false;
    // After the snapshot, the first line must be the header. After it come exactly one tunes line
    // and any number of mci, sound and window lines, in any order. Anything else fails the whole
    // load, including a blank line, a second tunes line or text after a quoted value.
    while (std::getline(rest, line)) {
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        // at points just past the first space, or at the end of the line when there is none.
        std::size_t at = space == std::string::npos ? line.size() : space + 1;
        std::string value;
        bool ok = false;
        if (!header) {
            ok = header = line == kRunHeader;
        } else if (key == "tunes" && !tunesRead) {
            ok = tunesRead = UnquoteSnapshotText(line, at, tunes) && at == line.size();
        } else if (key == "mci") {
            ok = UnquoteSnapshotText(line, at, value) && at == line.size();
            // The value is pushed even when the line is bad, but the load then returns before
            // these lists are used.
            commands.push_back(value);
        } else if (key == "sound") {
            const auto quote = line.find(' ', at);
            std::int64_t flags = 0;
            std::size_t valueAt = quote == std::string::npos ? line.size() : quote + 1;
            ok = quote != std::string::npos && ParseNumber(line.substr(at, quote - at), flags, 65535) &&
                 UnquoteSnapshotText(line, valueAt, value) && valueAt == line.size();
            played.push_back({value, static_cast<int>(flags)});
        } else if (key == "window") {
            SideWindow window{};
            ok = SideWindowNamed(line.substr(at), window);
            shown.push_back(window);
        }
        if (!ok) {
            lineError_ = "not a line of a saved run: \"" + line + "\"";
            return false;
        }
    }
    if (!tunesRead) {
        lineError_ = "the saved run has no tunes line";
        return false;
    }
    // The tunes are first checked on a copy, then the game snapshot is restored. The live tunes
    // and recorded lists are replaced only after both pass, so a bad tunes state leaves the
    // simulation as it was.
    SimulatedMedia checked = tunes_;
    if (!checked.RestoreState(tunes)) {
        lineError_ = "the saved run's tunes cannot be read";
        return false;
    }
    if (!window_->Restore(snapshot)) {
        lineError_ = "the saved game names a picture or a random state this game does not have";
        return false;
    }
    tunes_.RestoreState(tunes);
    media_.commands = std::move(commands);
    sound_.played = std::move(played);
    windows_.shown = std::move(shown);
    return true;
}

// Written whole through the file layer, like a picture.
bool Simulation::Save(const std::string& file) {
    // An error message is kept for the script's report; success clears it.
    const std::error_code error = ReplaceWholeFile(NativePath(file), SavedRun());
    lineError_ = error ? "cannot save the run to " + file + ": " + error.message() : std::string();
    return !error;
}

bool Simulation::Load(const std::string& file) {
    // At most kSavedRunCap bytes are read. A failed read and a text LoadRun rejects are both
    // reported under the file name.
    const FileRead read = ReadPlainFile(NativePath(file), kSavedRunCap);
    if (read.outcome != FileRead::Outcome::Read) {
        lineError_ = "cannot load the run from " + file + ": " + read.error.message();
        return false;
    }
    if (!LoadRun(read.bytes)) {
        // lineError_ holds LoadRun's reason here, and the new message wraps it.
        lineError_ = "cannot load the run from " + file + ": " + lineError_;
        return false;
    }
    return true;
}
