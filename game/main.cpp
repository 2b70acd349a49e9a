// Emberquiver: starts the game window with its ports.
#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

#include "assets/asset_loader.h"
#include "ports/null_ports.h"
#include "ports/platform_ports.h"
#include "rules/game_window.h"
#include "shell/fonts.h"
#include "shell/game_main_window.h"
#include "shell/session_bus.h"
#include "shell/session_recorder.h"
#ifdef EMBERQUIVER_HAVE_AUDIO
#include "audio/platform/audio_system.h"
#endif
#include "shell/side_window_opener.h"

namespace {
class QuitApplication : public ProgramEnd {
public:
    void End() override { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); }
};
}  // namespace

int main(int argc, char** argv) {
    AvoidSessionBusAutolaunch();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Emberquiver");
    QCommandLineParser parser;
    parser.setApplicationDescription("Emberquiver: burn the city, dodge the police.");
    parser.addHelpOption();
    parser.addOption({"seed", "Seed of the random source (a game can then be replayed).", "S"});
    parser.addOption({"record", "Record the session as a simulator script.", "FILE"});
    parser.process(app);

    bool seedOk = true;
    const std::uint32_t seed = parser.isSet("seed") ? parser.value("seed").toUInt(&seedOk) : SystemSeed();
    if (!seedOk) {
        std::fprintf(stderr, "Emberquiver: --seed takes a whole number\n");
        return 2;
    }
    std::unique_ptr<SessionRecorder> recorder;
    if (parser.isSet("record")) {
        recorder = std::make_unique<SessionRecorder>(parser.value("record").toStdString(), seed);
        if (!recorder->IsOpen()) std::fprintf(stderr, "Emberquiver: cannot write the recording\n");
    }

    InstallFontSubstitutes();
#ifdef EMBERQUIVER_HAVE_AUDIO
    const std::unique_ptr<AudioSystem> audio = CreateAudioSystem();
    MediaControl& media = audio->Media();
    SoundEffect& sound = audio->Sound();
#else
    // Built without the audio layer the game still runs, silent.
    NullMedia media;
    NullSound sound;
#endif
    Mt19937Random random(seed);
    FileShortPath shortPath;
    SideWindowOpener windows(QCoreApplication::applicationDirPath().toStdString());
    QuitApplication end;
    Ports ports{media, sound, random, shortPath, windows, end, QCoreApplication::applicationDirPath().toStdString()};
    const Pictures pictures = LoadPictures();
    GameWindow core(ports, pictures);
    core.WindowLoad();
    GameMainWindow window(core, recorder.get());
#ifdef EMBERQUIVER_HAVE_AUDIO
    // The Music check mark mutes the tunes at once; the game's own commands stay as they are.
    window.SetMusicSwitch([&audio](bool on) { audio->MuteMusic(!on); });
#endif
    window.show();
    return QApplication::exec();
}
