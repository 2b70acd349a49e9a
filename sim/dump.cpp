// SPDX-License-Identifier: MIT
// The simulator's one-line JSON picture of the game window.
#include <filesystem>

#include "json_writer.h"
#include "ports/regular_file.h"
#include "simulation.h"

namespace {
// Every field of the record, in its order, from the one list of them.
struct WriteField {
    JsonWriter& json;
    const GameState& state;
    const char* name;
    void operator()(Int16 GameState::*field) const { json.Number(name, state.*field); }
    void operator()(Variant GameState::*field) const { json.OptionalNumber(name, (state.*field).Raw()); }
    void operator()(std::string GameState::*field) const { json.String(name, state.*field); }
};

void WriteState(JsonWriter& json, const GameState& s) {
    json.BeginObject("state");
    for (const GameStateField& field : kGameStateFields) std::visit(WriteField{json, s, field.name}, field.member);
    json.EndObject();
}

// Every control of the game window, in the order of the one list of them.
void WriteControls(JsonWriter& json, const WindowControls& controls) {
    json.BeginObject("controls");
    for (const ControlField& field : kControlFields) {
        if (field.dump == ControlDump::Nothing) continue;
        const Control& c = controls.*field.member;
        json.BeginObject(field.name);
        if (field.dump & ControlDump::Visible) json.Bool("visible", c.visible);
        if (field.dump & ControlDump::Caption) json.String("caption", c.caption);
        if (field.dump & ControlDump::Place) json.Number("left", c.left).Number("top", c.top);
        if (field.dump & ControlDump::Width) json.Number("width", c.width);
        json.EndObject();
    }
    json.EndObject();
}

// Effects by their path below the program's folder, so that a dump reads the same wherever
// the folder is; a path with no form relative to it stays whole.
std::vector<std::string> BelowFolder(const std::vector<RecordingSound::Request>& played, const std::string& folder) {
    std::vector<std::string> paths;
    for (const RecordingSound::Request& request : played) {
        // UTF-8 both ways: a narrow path on Windows goes through the ANSI code page.
        const std::u8string below = NativePath(request.path).lexically_relative(NativePath(folder)).generic_u8string();
        std::string relative(reinterpret_cast<const char*>(below.data()), below.size());
        paths.push_back(relative.empty() ? request.path : relative);
    }
    return paths;
}

// Side windows by their designed names.
std::vector<std::string> DesignedNames(const std::vector<SideWindow>& shown) {
    std::vector<std::string> names;
    for (const SideWindow window : shown) names.push_back(SideWindowName(window));
    return names;
}

void WriteList(JsonWriter& json, const char* key, const std::vector<std::string>& items) {
    json.BeginArray(key);
    for (const std::string& item : items) json.String(nullptr, item);
    json.EndArray();
}
}  // namespace

std::string Simulation::Dump() {
    const GameWindow& w = *window_;
    JsonWriter json;
    json.BeginObject();
    json.Number("t", w.Now()).String("mode", ModeName(w.CurrentMode())).Bool("ended", w.Ended());
    json.BeginObject("timers");
    for (const Timer timer : kAllTimers) {
        const std::string name = "Timer" + std::to_string(TimerNumber(timer));
        json.BeginObject(name.c_str()).Bool("enabled", w.Timers().Enabled(timer));
        json.Number("interval", w.Timers().Interval(timer)).EndObject();
    }
    json.EndObject();
    WriteState(json, w.State());
    WriteList(json, "city", w.City().Entries());
    json.String("compare", w.Compare().Text());
    WriteControls(json, w.Controls());
    const MenuChecks& m = w.Menu();
    json.BeginObject("menu").Bool("SoundMenu", m.SoundMenu).Bool("MusicMenu", m.MusicMenu);
    json.Bool("TurboMenu", m.TurboMenu).Bool("FPSMenu", m.FPSMenu).EndObject();
    WriteList(json, "mci", media_.commands);
    WriteList(json, "sounds", BelowFolder(sound_.played, options_.folder));
    WriteList(json, "windows", DesignedNames(windows_.shown));
    json.EndObject();
    media_.commands.clear();
    sound_.played.clear();
    windows_.shown.clear();
    return json.Text();
}
