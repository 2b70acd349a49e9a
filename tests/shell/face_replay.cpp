// SPDX-License-Identifier: MIT
// Replays a recorded game into the Qt game window, offscreen, and writes the face it shows
// at the end, paused as a player pauses it: the Linux side of the comparison of the two
// windows' faces (scripts/test-windows-window.sh).
// Usage: face_replay SCRIPT OUT.png --seed S --folder DIR --scale K
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <fstream>
#include <iostream>

#include "assets/asset_loader.h"
#include "shell/game_main_window.h"
#include "simulation.h"

namespace {
class StillClock : public RealClock {
public:
    std::int64_t now = 0;
    std::int64_t Ms() const override { return now; }
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto option = [&](const char* name, const QString& fallback) {
        const int at = static_cast<int>(args.indexOf(QString::fromLatin1(name)));
        return at > 0 && at + 1 < args.size() ? args[at + 1] : fallback;
    };
    if (args.size() < 3) {
        std::cerr << "usage: face_replay SCRIPT OUT.png --seed S --folder DIR --scale K\n";
        return 2;
    }
    std::ifstream in(args[1].toStdString());
    std::vector<ScriptLine> lines;
    int badLine = 0;
    std::string badText;
    if (!ParseScript(in, lines, badLine, badText)) {
        std::cerr << "line " << badLine << ": " << badText << '\n';
        return 2;
    }
    SimOptions options;
    options.seed = option("--seed", "0").toUInt();
    options.folder = option("--folder", ".").toStdString();
    const Pictures pictures = LoadPictures();  // the game draws from them as long as it lives
    Simulation sim(options, pictures);
    StillClock clock;
    GameMainWindow form(sim.Window(), nullptr, clock);
    form.SetFactor(option("--scale", "1").toInt());
    form.show();
    QApplication::processEvents();  // shown and activated before the game goes on
    for (const ScriptLine& line : lines) {
        switch (line.kind) {
        case ScriptLine::Kind::Wait:
            // Real time goes on in 10 ms steps, each woken as the window's timer would be
            // (one long step would be a stall, which the window does not replay).
            for (const std::int64_t end = clock.now + line.number; clock.now < end;) {
                clock.now = std::min(end, clock.now + 10);
                QMetaObject::invokeMethod(&form, "Wake", Qt::DirectConnection);
            }
            break;
        case ScriptLine::Kind::Key: form.PressKey(static_cast<int>(line.number)); break;
        case ScriptLine::Kind::Menu: form.ClickMenu(line.item); break;
        default: break;
        }
    }
    // The player paused with P and closed the side windows the recording opened: the game
    // stays paused where it stood.
    form.SideWindowsClosed();
    if (!form.Paused()) form.TogglePause();
    const QImage face = form.findChild<QWidget*>(QStringLiteral("Face"))->grab().toImage();
    return face.save(args[2]) ? 0 : 1;
}
