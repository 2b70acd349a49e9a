// SPDX-License-Identifier: MIT
// Emberquiver: reads its command line, then starts the game window with its ports.
#include <QApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <unistd.h>

#include "assets/asset_loader.h"
#include "game_options.h"
#include "frontend/session_recorder.h"
#include "ports/game_data.h"
#include "ports/null_ports.h"
#include "ports/platform_ports.h"
#include "ports/score_book.h"
#include "shell/fonts.h"
#include "shell/game_main_window.h"
#include "shell/game_style.h"
#include "shell/qt_pictures.h"
#include "shell/session_bus.h"
#include "shell/steady_clock.h"
#ifdef EMBERQUIVER_HAVE_AUDIO
#include "audio/audio_system.h"
#endif
#include "gamepads/gamepads.h"
#include "shell/gamepad.h"
#include "shell/side_window_opener.h"

namespace {
class QuitApplication : public ProgramEnd {
public:
    void End() override { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }
};

ProgramInfo GameInfo(const char* argv0) {
    const QString command = argv0 != nullptr ? QFileInfo(QString::fromLocal8Bit(argv0)).fileName() : QString();
    return GameProgramInfo(command.isEmpty() ? std::string("emberquiver") : command.toStdString());
}

// Everything about the command line happens here, before any window system is asked for.
std::optional<int> ReadOptions(int argc, char** argv, GameOptions& options) {
    const GameOptionsRead read =
        ReadGameOptions(ArgumentsOf(argc, argv), GameInfo(argc > 0 ? argv[0] : nullptr), /*ownSynthesiser=*/true);
    if (const auto exit = Conclude(read.outcome)) return exit;
    options = read.options;
    if (!options.seed) options.seed = SystemSeed();
    return std::nullopt;
}

std::unique_ptr<SessionRecorder> StartRecorder(const GameOptions& options) {
    if (options.record.empty()) return nullptr;
    const std::string& path = options.record;
    auto recorder = std::make_unique<SessionRecorder>(path, *options.seed);
    if (!recorder->IsOpen())
        std::fprintf(stderr, "Emberquiver: cannot write the recording %s: %s; playing without it\n", path.c_str(),
                     recorder->OpenError().message().c_str());
    return recorder;
}

void ReportMissingData(const std::string& folder, ScorePlace& scores) {
    for (const std::string& line : DataProblemLines(folder, scores.ReadPath(), PlainFileProblem))
        std::fprintf(stderr, "Emberquiver: %s\n", line.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    if (const auto exit = ReadOptions(argc, argv, options)) return *exit;
    AvoidSessionBusAutolaunch();
    // The pictures decode while the window system starts (its plugin and libraries load,
    // the X server answers): the window's clock, and the loading screen's ticks with it,
    // start sooner.
    std::future<Pictures> decoding = DecodePicturesAhead(GameMainWindow::PictureNames());
    QApplication app(argc, argv);
    QApplication::setApplicationName("Emberquiver");
    QApplication::setApplicationVersion(QString::fromStdString(ProgramVersion()));
    QGuiApplication::setDesktopFileName("io.github.emberquiver.Emberquiver");
    UseGameStyle();
    const std::unique_ptr<SessionRecorder> recorder = StartRecorder(options);
    const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    PlayerScorePlace scores(folder, PlayersDataFolder(), StandardErrorLine("Emberquiver"));
    ReportMissingData(folder, scores);
    // A logout, a shutdown or Ctrl+C quits as the player would; a save still waiting for the
    // lock is then finished or its loss said (the place's end waits for it, bounded).
    std::unique_ptr<QSocketNotifier> endingSignals;
    if (const int ending = CatchEndingSignals(scores); ending >= 0) {
        endingSignals = std::make_unique<QSocketNotifier>(ending, QSocketNotifier::Read);
        QObject::connect(endingSignals.get(), &QSocketNotifier::activated, [ending] {
            char bytes[16];
            while (::read(ending, bytes, sizeof bytes) > 0) {
            }
            QCoreApplication::quit();
        });
    }

    InstallFontSubstitutes();
#ifdef EMBERQUIVER_HAVE_AUDIO
    const std::unique_ptr<AudioSystem> audio = CreateAudioSystem({options.soundfont, options.verbose});
    MediaControl& media = audio->Media();
    SoundEffect& sound = audio->Sound();
#else
    // Built without the audio layer the game still runs, silent.
    NullMedia media;
    NullSound sound;
#endif
    Mt19937Random random(*options.seed);
    FileShortPath shortPath;
    FileScoreBook book(scores);
    SideWindowOpener windows(book);
    QuitApplication end;
    Ports ports{media, sound, random, shortPath, windows, end, folder, &book};
    const Pictures pictures = decoding.get();
    const std::shared_ptr<GameWindow> core = LoadedGame(ports, pictures);
    GameMainWindow window(*core, recorder.get());
#ifdef EMBERQUIVER_HAVE_AUDIO
    // The Music check mark mutes the tunes at once; the game's own commands stay as they are.
    window.SetMusicSwitch([&audio](bool on) { audio->MuteMusic(!on); });
    window.OnPauseChanged([&audio](bool paused) { audio->SetPaused(paused); });
#endif
    SteadyClock padClock;
    std::unique_ptr<GamepadInput> gamepads;
    if (std::unique_ptr<Gamepads> found = OpenGamepads())
        gamepads = std::make_unique<GamepadInput>(std::move(found), window, padClock);
    window.WatchScoreSaves(&book);
    windows.OnAllClosed([&window] { window.SideWindowsClosed(); });
    windows.FollowNewRank([&window] { return window.LastRank(); });
    windows.FollowFactor([&window] { return window.Factor(); });
    int factor = window.SuitedFactor();
    if (options.scale > 0) {
        const WindowFit fit = window.FitAsked(options.scale);
        if (!fit.notice.empty()) std::fprintf(stderr, "Emberquiver: %s\n", fit.notice.c_str());
        factor = fit.factor;
    }
    window.SetFactor(factor);
    // The switches start cleared by the player's own click, so a recording replays them.
    if (options.noSound) window.ClickMenu(MenuItem::SoundMenu);
    if (options.noMusic) window.ClickMenu(MenuItem::MusicMenu);
    if (options.fullscreen)
        window.showFullScreen();
    else
        window.show();
#ifdef EMBERQUIVER_HAVE_AUDIO
    // The sound system (and SDL with it) starts while the loading screen is up, before
    // anything sounds: the window does not wait for it.
    audio->OpenDevice();
#endif
    return QApplication::exec();
}
