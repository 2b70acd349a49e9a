// SPDX-License-Identifier: MIT
// The installer: copies the game from this program's folder onto the drive and offers to
// start it.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#include "command_line.h"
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

ProgramInfo SetupInfo() {
    return {QStringLiteral("setup"), QStringLiteral("Emberquiver Setup"),
            QStringLiteral("Installs Emberquiver from this program's folder."), {}, {}};
}

}  // namespace

int main(int argc, char* argv[]) {
    // Read before any window system is asked for, so that --help works without a display.
    QCommandLineParser parser;
    parser.addOption({"root", "Folder that stands for the C: drive.", "DIR"});
    if (const auto exit = Conclude(ParseCommandLine(parser, ArgumentsOf(argc, argv), SetupInfo()))) return *exit;
    if (parser.isSet("root") && parser.value("root").isEmpty())
        return UsageError(SetupInfo(), QStringLiteral("--root takes a folder"));

    QApplication app(argc, argv);
    QApplication::setApplicationName("Emberquiver Setup");
    QApplication::setApplicationVersion(ProgramVersion());
    InstallSetupFontSubstitutions();
    DiskFileOperations files;
    QtProgramStarter starter;
    SetupMainWindow form(PlacesFrom(parser), files, starter);
    form.CentreOnScreen();
    form.show();
    return app.exec();
}
