// The simulator's one-line JSON picture of the game window.
#include "json_writer.h"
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

void Visible(JsonWriter& json, const char* name, const Control& c) {
    json.BeginObject(name).Bool("visible", c.visible).EndObject();
}

void Captioned(JsonWriter& json, const char* name, const Control& c) {
    json.BeginObject(name).Bool("visible", c.visible).String("caption", c.caption).EndObject();
}

void WriteControls(JsonWriter& json, const WindowControls& c) {
    json.BeginObject("controls");
    json.BeginObject("Grid").Number("left", c.Grid.left).Number("top", c.Grid.top).EndObject();
    Visible(json, "LoadingScreen", c.LoadingScreen);
    json.BeginObject("LoadBar").Number("width", c.LoadBar.width).EndObject();
    Visible(json, "ScoreText", c.ScoreText);
    Visible(json, "ScoreBack", c.ScoreBack);
    Visible(json, "Life1", c.Life1);
    Visible(json, "Life2", c.Life2);
    Visible(json, "Life3", c.Life3);
    Visible(json, "Match", c.Match);
    Visible(json, "Lighter", c.Lighter);
    Visible(json, "Bomb", c.Bomb);
    Visible(json, "Infin", c.Infin);
    Captioned(json, "ScoreLabel", c.ScoreLabel);
    Captioned(json, "Ammo", c.Ammo);
    Captioned(json, "FPSLabel", c.FPSLabel);
    json.BeginObject("NameLabel").Bool("visible", c.NameLabel.visible).String("caption", c.NameLabel.caption);
    json.Number("left", c.NameLabel.left).Number("top", c.NameLabel.top).EndObject();
    json.EndObject();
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
    WriteList(json, "mci", mciSent_);
    WriteList(json, "sounds", soundsRequested_);
    WriteList(json, "windows", windowsRequested_);
    json.EndObject();
    mciSent_.clear();
    soundsRequested_.clear();
    windowsRequested_.clear();
    return json.Text();
}
