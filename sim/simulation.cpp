// The simulator's game window, its recording ports and the script lines.
#include "simulation.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "assets/asset_loader.h"
#include "json_writer.h"

class Simulation::RecordingMedia : public MediaControl {
public:
    RecordingMedia(Simulation& sim, std::int64_t tuneMs)
        : sim_(sim), media_([&sim] { return sim.window_->Now(); }, tuneMs) {}
    bool Send(const std::string& command, std::string& reply) override {
        sim_.mciSent_.push_back(command);
        return media_.Send(command, reply);
    }

private:
    Simulation& sim_;
    SimulatedMedia media_;
};

class Simulation::RecordingSound : public SoundEffect {
public:
    explicit RecordingSound(Simulation& sim) : sim_(sim) {}
    void Play(const std::string& path, int) override {
        std::error_code error;
        std::string relative = std::filesystem::path(path).lexically_relative(sim_.options_.folder).generic_string();
        sim_.soundsRequested_.push_back(relative.empty() ? path : relative);
    }

private:
    Simulation& sim_;
};

class Simulation::RecordingWindows : public SideWindows {
public:
    explicit RecordingWindows(Simulation& sim) : sim_(sim) {}
    void Show(SideWindow window) override { sim_.windowsRequested_.push_back(SideWindowName(window)); }

private:
    Simulation& sim_;
};

class Simulation::EndFlag : public ProgramEnd {
public:
    void End() override {}
};

Simulation::Simulation(const SimOptions& options, const Pictures& pictures)
    : options_(options),
      media_(std::make_unique<RecordingMedia>(*this, options.tuneMs)),
      sound_(std::make_unique<RecordingSound>(*this)),
      random_(options.seed),
      windows_(std::make_unique<RecordingWindows>(*this)),
      end_(std::make_unique<EndFlag>()),
      ports_(std::make_unique<Ports>(Ports{*media_, *sound_, random_, shortPath_, *windows_, *end_, options.folder})),
      window_(std::make_unique<GameWindow>(*ports_, pictures)) {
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
    case ScriptLine::Kind::Picture:
        return ToImage(window_->Grid()).save(QString::fromStdString(line.file), "PNG");
    case ScriptLine::Kind::Dump: break;
    }
    return true;
}

namespace {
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
    if (verb == "wait" && single && ParseNumber(argument, line.number, 100000000000LL)) {
        line.kind = ScriptLine::Kind::Wait;
    } else if (verb == "key" && single && ParseNumber(argument, line.number, 65535)) {
        line.kind = ScriptLine::Kind::Key;
    } else if (verb == "menu" && single && MenuItemFromName(argument, line.item)) {
        line.kind = ScriptLine::Kind::Menu;
    } else if ((verb == "close" || verb == "dump") && argument.empty()) {
        line.kind = verb == "close" ? ScriptLine::Kind::Close : ScriptLine::Kind::Dump;
    } else if (verb == "picture" && !argument.empty()) {
        line.kind = ScriptLine::Kind::Picture;
        const auto at = text.find(argument);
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
