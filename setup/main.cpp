// The installer: copies the game from this program's folder onto the drive and offers to
// start it.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

#include "core/file_operations.h"
#include "shell/fonts.h"
#include "shell/setup_main_window.h"
#include "shell/qt_program_starter.h"

namespace {

std::filesystem::path ToPath(const QString& text) { return std::filesystem::path(text.toStdU16String()); }

// Where the steps' fixed paths land: as written on Windows, under a stand-in drive elsewhere.
SetupPlaces PlacesFrom(const QCommandLineParser& parser) {
    SetupPlaces places;
    places.installerFolder = ToPath(QCoreApplication::applicationDirPath());
#ifdef _WIN32
    if (parser.isSet("root")) places.drive = DriveMap(ToPath(QDir(parser.value("root")).absolutePath()));
#else
    const QString root = parser.isSet("root") ? parser.value("root")
                                              : QDir::homePath() + "/.local/share/emberquiver/drive_c";
    places.drive = DriveMap(ToPath(QDir(root).absolutePath()));
    places.menuFolder = ToPath(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
#endif
    return places;
}

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is read before the window system is reached, so that --help and a
    // mistyped option answer on a terminal without a display.
    QCoreApplication::setApplicationName("Emberquiver Setup");
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    parser.addOption({"root", "Folder that stands for the C: drive.", "DIR"});
    if (!parser.parse(Arguments(argc, argv))) {
        std::fprintf(stderr, "setup: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet("help-all")) {
        QString text = parser.helpText();
        // Without an application object the parser does not know the program's name.
        text.replace("<executable_name>", QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
        std::fputs(qPrintable(text), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    InstallSetupFontSubstitutions();
    DiskFileOperations files;
    QtProgramStarter starter;
    SetupMainWindow form(PlacesFrom(parser), files, starter);
    form.CentreOnScreen();
    form.show();
    return app.exec();
}
