// SPDX-License-Identifier: MIT
// Emberquiver in a web page: the page's address gives the options (?seed=N as --seed N), the
// game's files lie in the page's memory under kFolder (the page fetched the small ones before
// this runs, the tunes' recordings come when first wanted), and the game window is the page.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "assets/asset_loader.h"
#include "audio/recording_cache.h"
#include "frontend/session_recorder.h"
#include "game_options.h"
#include "page_calls.h"
#include "ports/game_data.h"
#include "ports/platform_ports.h"
#include "ports/regular_file.h"
#include "web_audio.h"
#include "web_gamepads.h"
#include "web_scores.h"
#include "web_page.h"

namespace {
constexpr const char* kFolder = "/emberquiver";       // the tunes, effects and delivered table
constexpr const char* kSession = "/session/game.txt";  // the session, recorded as --record does
constexpr int kTuneRate = 22050;                        // the rate the tunes were recorded at
constexpr std::uintmax_t kRecordingFileCap = 64u << 20;  // a tune of a few minutes takes a few megabytes

class PageEnd : public ProgramEnd {
public:
    void End() override {}  // the page shows the end as the core ends
};

// The file of the recording the build made of a tune (tools/recordtunes), as Music/tunes.txt
// names it beside the rate and the soundfont the recordings carry.
struct RecordingEntry {
    std::string midi;  // the tune's own file, which the key looks at
    RecordingKey key;
    std::string file;  // under the Music folder
};
std::optional<RecordingEntry> RecordingEntryOf(const std::string& tunePath) {
    const std::string music = std::string(kFolder) + "/Music/";
    const std::optional<std::string> list = ReadRegularFile(music + "tunes.txt");
    std::optional<std::string> midi = ReadRegularFile(tunePath);
    if (!list || !midi) return std::nullopt;
    const std::string tuneName = std::filesystem::path(tunePath).filename().string();
    std::istringstream lines(*list);
    RecordingEntry entry;
    entry.midi = std::move(*midi);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "rate") {
            words >> entry.key.sampleRate;
        } else if (first == "soundfont") {
            std::getline(words >> std::ws, entry.key.soundfont);
        } else if (first == tuneName) {
            words >> entry.file;
            return entry;
        }
    }
    return std::nullopt;
}

// The recording of a tune, read back only whole and for exactly that tune; null while the
// page has not fetched it (or it is missing or not this tune's).
std::shared_ptr<const PackedRecording> RecordingOf(const std::string& tunePath) {
    std::optional<RecordingEntry> entry = RecordingEntryOf(tunePath);
    if (!entry) return nullptr;
    entry->key.midi = entry->midi;
    std::optional<std::string> bytes = ReadRegularFile(std::string(kFolder) + "/Music/" + entry->file, kRecordingFileCap);
    if (!bytes || entry->key.sampleRate != kTuneRate) return nullptr;
    return DecodeRecording(entry->key, std::move(*bytes));
}

// The page fetches a tune's recording when it is first wanted, not before the game starts:
// the title does not wait for megabytes of sound.
void FetchRecordingOf(const std::string& tunePath) {
    if (const std::optional<RecordingEntry> entry = RecordingEntryOf(tunePath))
        page_fetch_data(("Music/" + entry->file).c_str());
}

struct Game {
    PageClock clock;
    std::unique_ptr<SessionRecorder> recorder;
    std::unique_ptr<Mt19937Random> random;
    ExistingFileShortPath shortPath;
    std::unique_ptr<WebMedia> media;
    WebSound sound;
    PageEnd end;
    std::unique_ptr<WebScoreBook> scores;
    std::unique_ptr<Ports> ports;
    std::shared_ptr<GameWindow> core;
    std::unique_ptr<WebPage> page;
    std::uint32_t seed = 0;
};
Game* gGame = nullptr;  // lives as long as the page
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments = ArgumentsOf(argc, argv);
    // A test's page keeps a time of its own (see PageClock); not an option of the game.
    const auto testClock = std::find(arguments.begin(), arguments.end(), "--test-clock");
    const bool testTime = testClock != arguments.end();
    if (testTime) arguments.erase(testClock);
    const GameOptionsRead read = ReadGameOptions(arguments, GameProgramInfo("emberquiver"), false);
    if (read.outcome.exitCode) {
        page_status((read.outcome.error + read.outcome.output).c_str());
        return *read.outcome.exitCode;
    }
    auto* game = new Game;
    gGame = game;
    if (testTime) game->clock.UseTestTime();
    const GameOptions& options = read.options;
    game->seed = options.seed.value_or(SystemSeed());
    std::error_code made;
    std::filesystem::create_directories("/session", made);
    game->recorder = std::make_unique<SessionRecorder>(kSession, game->seed);
    game->random = std::make_unique<Mt19937Random>(game->seed);
    game->media = std::make_unique<WebMedia>(game->clock, RecordingOf, FetchRecordingOf, kTuneRate);
    const std::string delivered = std::string(kFolder) + "/Score.hsc";
    game->scores = std::make_unique<WebScoreBook>(delivered);
    for (const std::string& line : DataProblemLines(kFolder, delivered, PlainFileProblem))
        std::fprintf(stderr, "Emberquiver: %s\n", line.c_str());
    game->sound.Preload(std::string(kFolder) + "/Sounds");

    // The page is the side windows' port: it is made before the game, which opens them.
    static const Pictures pictures = LoadPictures();
    struct Windows : SideWindows {
        void Show(SideWindow window) override {
            if (gGame != nullptr && gGame->page) gGame->page->Show(window);
        }
    };
    static Windows windows;
    game->ports = std::make_unique<Ports>(Ports{*game->media, game->sound, *game->random, game->shortPath, windows,
                                                game->end, kFolder, game->scores.get()});
    game->core = LoadedGame(*game->ports, pictures);
    game->page = std::make_unique<WebPage>(*game->core, game->recorder.get(), game->clock);
    WebPage& page = *game->page;
    WebMedia& media = *game->media;
    page.OnMusicSwitch([](bool on) { page_music_mute(on ? 0 : 1); });
    page.OnPauseChanged([&media](bool paused) { media.SetPaused(paused); });
    page.UseScores(game->scores.get());
    page.Start();
    page.UsePads(std::make_unique<BrowserGamepads>());
    // The switches start cleared by the player's own click, so a recording replays them.
    if (options.noSound) page.ClickMenu(MenuItem::SoundMenu);
    if (options.noMusic) page.ClickMenu(MenuItem::MusicMenu);
    return 0;
}

extern "C" {
// The browser lets the page sound now (after the player's first key or click).
EMSCRIPTEN_KEEPALIVE void web_audio_unlocked() {
    if (gGame != nullptr) gGame->media->Unlocked();
}
// A file the game asked for (page_fetch_data) is in its folder now.
EMSCRIPTEN_KEEPALIVE void web_data_arrived() {
    if (gGame != nullptr) gGame->media->RecordingsArrived();
}
// The session so far as a script the simulator replays (emberquiver-sim --seed N FILE).
EMSCRIPTEN_KEEPALIVE void web_download_session() {
    if (gGame == nullptr) return;
    const std::optional<std::string> text = ReadRegularFile(kSession);
    const std::string name = "emberquiver-seed-" + std::to_string(gGame->seed) + ".txt";
    page_download(name.c_str(), text.value_or(std::string()).c_str());
}
}
