// SPDX-License-Identifier: MIT
// Photographs the game's windows as the screen shows them, for the pixel tests: each scene
// as a PNG of device pixels, with a list of its picture and text areas in logical pixels.
// The crisp test runs it at two device pixel ratios and compares the photographs.
// Usage: window_photo FOLDER [--scale N]
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTextStream>
#include <QTest>
#include <functional>

#include "setup/setup_doubles.h"
#include "shell/fonts.h"
#include "shell/game_main_window.h"
#include "shell/face_widget.h"
#include "shell/grid_widget.h"
#include <cmath>
#include "shell/high_score_window.h"
#include "shell/setup_main_window.h"
#include "shell/side_windows.h"
#include "support/test_ports.h"

namespace {
// Time moves only when a scene adds to `now`, so each scene reaches the same state on every run
// and at both device pixel ratios.
class StillClock : public RealClock {
public:
    std::int64_t now = 0;
    std::int64_t Ms() const override { return now; }
};

// A widget's rectangle in its window's logical pixels, clipped by every parent and the window.
QRect InWindow(const QWidget* widget) {
    // Starts from the widget's own rectangle in window coordinates, then intersects it with every
    // ancestor below the window: a 100×20 label at (10,10) inside a 50×50 parent at (0,0) becomes
    // (10,10) 40×20.
    QRect rect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    for (const QWidget* parent = widget->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget())
        rect &= QRect(parent->mapTo(parent->window(), QPoint(0, 0)), parent->size());
    return rect & widget->window()->rect();
}

// Pictures are labels that show a pixmap, the map and any widget named as one; text is a
// label that shows text.
void WriteAreas(QWidget* window, const QString& file) {
    QFile out(file);
    // Truncate replaces any list left from an earlier run in the same folder.
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream text(&out);
    // Each area is written as "kind x y width height"; an area that clipping emptied is left out.
    const auto line = [&](const char* kind, QRect r) {
        if (!r.isEmpty()) text << kind << ' ' << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << '\n';
    };
    // A window carrying the `wholePicture` property counts as one picture over its whole
    // rectangle.
    if (window->property("wholePicture").toBool()) line("picture", window->rect());
    if (auto* form = qobject_cast<QMainWindow*>(window)) {  // where the game's face begins
        // Maps the position of the central widget's child named "Face" into the main window, so
        // the comparison can line up the face's origin.
        const QPoint face = form->centralWidget()->mapTo(form, form->centralWidget()->findChild<QWidget*>("Face")->pos());
        text << "face " << face.x() << ' ' << face.y() << '\n';
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) continue;
        // A label that shows both a pixmap and text gives one picture line and one text line.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->pixmap().isNull()) line("picture", InWindow(label));
            if (!label->text().isEmpty()) line("text", InWindow(label));
        } else if (auto* face = qobject_cast<FaceWidget*>(widget)) {
            // The face is one picture with texts drawn in it where the front end says.
            line("picture", InWindow(face));
            const FaceCanvas& canvas = face->Canvas();
            // The canvas gives its text areas in its own units; this converts them using the ratio
            // of the widget's width to the canvas width. `std::max` keeps a zero-width canvas from
            // dividing by zero.
            const double scale = static_cast<double>(face->width()) / std::max(1, canvas.Width());
            const QPoint origin = face->mapTo(window, QPoint(0, 0));
            for (const FaceRect& r : canvas.TextAreas()) {
                // Floor on the left and top and ceil on the right and bottom make the area cover
                // every pixel it touches. At scale 1.5, left 3 and width 5 give left 4 and right
                // 12, so the width is 8.
                const int left = static_cast<int>(std::floor(r.left * scale)), top = static_cast<int>(std::floor(r.top * scale));
                const int right = static_cast<int>(std::ceil((r.left + r.width) * scale));
                const int bottom = static_cast<int>(std::ceil((r.top + r.height) * scale));
                // Clipped to the face's visible rectangle, so a text area outside it is dropped.
                line("text", QRect(origin + QPoint(left, top), QSize(right - left, bottom - top)) & InWindow(face));
            }
        } else if (qobject_cast<GridWidget*>(widget)) {
            line("picture", InWindow(widget));
        }
    }
}

void Photograph(QWidget* window, const QString& folder, const QString& scene) {
    // Shows the window and waits 30 ms for its events to be handled; `grab` then renders the
    // widget at the screen's device pixel ratio.
    window->show();
    QTest::qWait(30);
    window->grab().toImage().save(folder + '/' + scene + ".png");
    WriteAreas(window, folder + '/' + scene + ".txt");
}

// Each scene has a name, used for its .png and .txt files, and a function that drives a fresh game
// to that moment.
struct GameScene {
    const char* name;
    std::function<void(TestGame&, GameMainWindow&, StillClock&)> bring;
};

void Keys(GameMainWindow& form, std::initializer_list<Qt::Key> keys) {
    for (const Qt::Key key : keys) QTest::keyClick(form.findChild<GridWidget*>("Face"), key);
}
void Wait(GameMainWindow& form, StillClock& clock, std::int64_t ms) {
    // Advances the still clock, then calls the form's `Wake` directly and synchronously, so the
    // game handles the new time before the next key.
    clock.now += ms;
    QMetaObject::invokeMethod(&form, "Wake", Qt::DirectConnection);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    const QStringList args = QCoreApplication::arguments();
    // Exits with code 2 when no output folder is given.
    if (args.size() < 2) return 2;
    const QString folder = args[1];
    const int scaleAt = static_cast<int>(args.indexOf("--scale"));
    // The factor is the argument after `--scale`, or 1 when the option is absent or is the last
    // argument.
    const int factor = scaleAt > 0 && scaleAt + 1 < args.size() ? args[scaleAt + 1].toInt() : 1;
    QDir().mkpath(folder);

    const GameScene scenes[] = {
        {"loading", [](TestGame&, GameMainWindow& f, StillClock& c) { Wait(f, c, 40); }},
        {"title", [](TestGame&, GameMainWindow& f, StillClock& c) { Wait(f, c, 200); }},
        {"play", [](TestGame&, GameMainWindow& f, StillClock& c) {
             // The 30 separate 10 ms waits each wake the form, so the game sees 30 steps rather
             // than one 300 ms jump.
             Wait(f, c, 200), Keys(f, {Qt::Key_Control}), Wait(f, c, 100), Keys(f, {Qt::Key_Shift});
             for (int i = 0; i < 30; ++i) Wait(f, c, 10);
         }},
        {"paused", [](TestGame&, GameMainWindow& f, StillClock& c) {
             Wait(f, c, 200), Keys(f, {Qt::Key_Control}), Wait(f, c, 100), Keys(f, {Qt::Key_P});
         }},
        {"name", [](TestGame& g, GameMainWindow& f, StillClock& c) {
             Wait(f, c, 200), Keys(f, {Qt::Key_Control});
             {
                 // The braces end `edit`'s lifetime before the clock next moves.
                 auto edit = g.Edit();  // the last life: the officer on the player's cell
                 edit->state.Lives = 0, edit->state.Cop1X = edit->state.PlayerX, edit->state.Cop1Y = edit->state.PlayerY;
             }
             // Thirty-three hundred milliseconds of game time, in 10 ms steps, before the keys
             // below are pressed.
             for (int i = 0; i < 330; ++i) Wait(f, c, 10);
             Keys(f, {Qt::Key_Right, Qt::Key_Control, Qt::Key_Down, Qt::Key_Control});
         }},
        // A longer game: fires, ruins, points rising and the marks of pursuers out of sight.
        {"burning", [](TestGame&, GameMainWindow& f, StillClock& c) {
             Wait(f, c, 200), Keys(f, {Qt::Key_Control});
             for (int step = 0; step < 12; ++step) {
                 // Steps 2, 5, 8 and 11 press Down and the other steps press Right, giving 8 Right
                 // and 4 Down; each is followed by Control and 250 ms of waiting.
                 Keys(f, {step % 3 == 2 ? Qt::Key_Down : Qt::Key_Right, Qt::Key_Control});
                 for (int i = 0; i < 25; ++i) Wait(f, c, 10);
             }
         }},
        {"caught", [](TestGame& g, GameMainWindow& f, StillClock& c) {
             Wait(f, c, 200), Keys(f, {Qt::Key_Control});
             {
                 auto edit = g.Edit();
                 edit->state.Cop1X = edit->state.PlayerX, edit->state.Cop1Y = edit->state.PlayerY;
             }
             for (int i = 0; i < 60; ++i) Wait(f, c, 10);
         }},
        {"finish", [](TestGame& g, GameMainWindow& f, StillClock& c) {
             Wait(f, c, 200), Keys(f, {Qt::Key_Control});
             {
                 auto edit = g.Edit();  // the last life: the officer on the player's cell
                 edit->state.Lives = 0, edit->state.Cop1X = edit->state.PlayerX, edit->state.Cop1Y = edit->state.PlayerY;
             }
             for (int i = 0; i < 330; ++i) Wait(f, c, 10);
             Keys(f, {Qt::Key_Control, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                      Qt::Key_Down, Qt::Key_Control});
             for (int i = 0; i < 50; ++i) Wait(f, c, 10);
         }},
    };
    // Every scene starts from a new game, clock and window, so no scene depends on the ones before
    // it.
    for (const GameScene& scene : scenes) {
        TestGame game;
        StillClock clock;
        // The fixed fallback and the still clock make both runs of the crisp test photograph
        // identical game states.
        game.random.fallback = 0.37;
        game->WindowLoad();
        GameMainWindow form(*game.window, nullptr, clock);
        // The factor is set before the scene is played, so everything is drawn at that factor from
        // the first wake.
        form.SetFactor(factor);
        scene.bring(game, form, clock);
        Photograph(&form, folder, scene.name);
    }

    if (factor > 1) return 0;  // the other windows have no factor
    TempFolder scores;
    // Ten entries in the score file, which `TableBeside` reads from the temporary folder, give the
    // high-score window a full table to show.
    WriteFile(scores.Path() / "Score.hsc", ":5000:KOVARU:4500:KOVARU:3000:KOVARU:2700:KOVARU:2600:KOVARU:"
                                          "2100:KOVARU:1900:KOVARU:1850:KOVARU:1500:KOVARU:1200:KOVARU:");
    AboutWindow about;
    Photograph(&about, folder, "about");
    StoryWindow story;
    Photograph(&story, folder, "story");
    HowToPlayWindow howTo;
    // Marks the how-to-play window so its whole rectangle is listed as a picture.
    howTo.setProperty("wholePicture", true);
    Photograph(&howTo, folder, "howto");
    TableBeside table(scores.Path().string());
    HighScoreWindow highScores(table.book.Table());
    Photograph(&highScores, folder, "highscore");

    TempFolder drive;
    DiskFileOperations files;
    RecordingDialogs dialogs;
    RecordingStarter starter;
    // The setup window works on temporary installer and drive_c folders and records its dialogs
    // and starts through the test's recording objects.
    SetupMainWindow setup{SetupPlaces{drive.Path() / "installer", DriveMap(drive.Path() / "drive_c"), {}}, files, starter, &dialogs};
    Photograph(&setup, folder, "setup");
    return 0;
}
