// SPDX-License-Identifier: MIT
// Emberquiver: reads its command line, then starts the game window with its ports.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "assets/asset_loader.h"
#include "command_line.h"
#include "frontend/session_recorder.h"
#include "ports/game_data.h"
#include "ports/null_ports.h"
#include "ports/platform_ports.h"
#include "ports/score_place.h"
#include "rules/game_window.h"
#include "shell/fonts.h"
#include "shell/game_main_window.h"
#include "shell/session_bus.h"
#include "shell/steady_clock.h"
#ifdef EMBERQUIVER_HAVE_AUDIO
#include "audio/audio_system.h"
#endif
#include "gamepads/gamepads.h"
#include "shell/gamepad.h"
#include "shell/side_window_opener.h"

namespace {
constexpr int kMaxScale = 6;

class QuitApplication : public ProgramEnd {
public:
    void End() override { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }
};

struct GameOptions {
    std::uint32_t seed = 0;
    QString record;
    QString soundfont;
    bool verbose = false;
    int scale = 0;  // 0: what suits the screen
    bool fullscreen = false;
    bool noSound = false;
    bool noMusic = false;
};

ProgramInfo GameInfo(const char* argv0) {
    const QString command = argv0 != nullptr ? QFileInfo(QString::fromLocal8Bit(argv0)).fileName() : QString();
    return {command.isEmpty() ? QStringLiteral("emberquiver") : command, QStringLiteral("Emberquiver"),
            QStringLiteral("Emberquiver: burn the city, dodge the police."), {}, {}};
}

// Everything about the command line happens here, before any window system is asked for.
std::optional<int> ReadOptions(int argc, char** argv, GameOptions& options) {
    QCommandLineParser parser;
    parser.addOption({"seed", "Seed of the random source (a game can then be replayed).", "S"});
    parser.addOption({"record", "Record the session as a simulator script.", "FILE"});
    parser.addOption({"soundfont", "General MIDI soundfont for the tunes (before EMBERQUIVER_SOUNDFONT).", "FILE"});
    parser.addOption({"verbose", "Let the synthesiser's own messages through."});
    parser.addOption({"scale", "Show the window N times larger, 1 to 6 (default: what suits the screen).", "N"});
    parser.addOption({"fullscreen", "Start in fullscreen (F11 switches)."});
    parser.addOption({"no-sound", "Start with Enabled Sound unchecked."});
    parser.addOption({"no-music", "Start with Enable Music unchecked."});
    const ProgramInfo info = GameInfo(argc > 0 ? argv[0] : nullptr);
    if (const auto exit = Conclude(ParseCommandLine(parser, ArgumentsOf(argc, argv), info))) return exit;
    if (parser.isSet("seed")) {
        const auto seed = ParseSeed(parser.value("seed"));
        if (!seed)
            return UsageError(info, QStringLiteral("--seed takes a whole number from 0 to 4294967295, not '%1'")
                                        .arg(parser.value("seed")));
        options.seed = *seed;
    } else {
        options.seed = SystemSeed();
    }
    if (parser.isSet("scale")) {
        bool ok = false;
        options.scale = parser.value("scale").toInt(&ok);
        if (!ok || options.scale < 1 || options.scale > kMaxScale)
            return UsageError(info, QStringLiteral("--scale takes a whole number from 1 to %1, not '%2'")
                                        .arg(kMaxScale)
                                        .arg(parser.value("scale")));
    }
    options.record = parser.value("record");
    options.soundfont = parser.value("soundfont");
    options.verbose = parser.isSet("verbose");
    options.fullscreen = parser.isSet("fullscreen");
    options.noSound = parser.isSet("no-sound");
    options.noMusic = parser.isSet("no-music");
    return std::nullopt;
}

std::unique_ptr<SessionRecorder> StartRecorder(const GameOptions& options) {
    if (options.record.isEmpty()) return nullptr;
    const std::string path = options.record.toStdString();
    errno = 0;
    auto recorder = std::make_unique<SessionRecorder>(path, options.seed);
    if (!recorder->IsOpen())
        std::fprintf(stderr, "Emberquiver: cannot write the recording %s: %s; playing without it\n", path.c_str(),
                     errno != 0 ? std::strerror(errno) : "cannot open it");
    return recorder;
}

void ReportMissingData(const std::string& folder, ScorePlace& scores) {
    for (const std::string& line : MissingDataLines(folder, scores.ReadPath(), IsRegularFile))
        std::fprintf(stderr, "Emberquiver: %s\n", line.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    if (const auto exit = ReadOptions(argc, argv, options)) return *exit;
    AvoidSessionBusAutolaunch();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Emberquiver");
    QApplication::setApplicationVersion(ProgramVersion());
    QGuiApplication::setDesktopFileName("io.github.emberquiver.Emberquiver");
    const std::unique_ptr<SessionRecorder> recorder = StartRecorder(options);
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    PlayerScorePlace scores(folder, UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                            StandardErrorLine("Emberquiver"));
    ReportMissingData(folder, scores);

    InstallFontSubstitutes();
#ifdef EMBERQUIVER_HAVE_AUDIO
    const std::unique_ptr<AudioSystem> audio = CreateAudioSystem({options.soundfont.toStdString(), options.verbose});
    MediaControl& media = audio->Media();
    SoundEffect& sound = audio->Sound();
#else
    // Built without the audio layer the game still runs, silent.
    NullMedia media;
    NullSound sound;
#endif
    Mt19937Random random(options.seed);
    FileShortPath shortPath;
    SideWindowOpener windows(scores);
    QuitApplication end;
    Ports ports{media, sound, random, shortPath, windows, end, folder, &scores};
    const Pictures pictures = LoadPictures();
    GameWindow core(ports, pictures);
    core.WindowLoad();
    GameMainWindow window(core, recorder.get());
#ifdef EMBERQUIVER_HAVE_AUDIO
    // The Music check mark mutes the tunes at once; the game's own commands stay as they are.
    window.SetMusicSwitch([&audio](bool on) { audio->MuteMusic(!on); });
    window.OnPauseChanged([&audio](bool paused) { audio->SetPaused(paused); });
#endif
    SteadyClock padClock;
    std::unique_ptr<GamepadInput> gamepads;
    if (std::unique_ptr<Gamepads> found = OpenGamepads())
        gamepads = std::make_unique<GamepadInput>(std::move(found), window, padClock);
    window.WatchScoreSaves(&scores);
    window.SetFactor(options.scale > 0 ? options.scale : window.SuitedFactor());
    // The switches start cleared by the player's own click, so a recording replays them.
    if (options.noSound) window.ClickMenu(MenuItem::SoundMenu);
    if (options.noMusic) window.ClickMenu(MenuItem::MusicMenu);
    if (options.fullscreen)
        window.showFullScreen();
    else
        window.show();
    return QApplication::exec();
}
