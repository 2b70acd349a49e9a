// SPDX-License-Identifier: MIT
// The installer: copies the game from this program's folder onto the drive and offers to
// start it.
#include <QApplication>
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
SetupPlaces PlacesFrom(const CommandLineParser& parser) {
    SetupPlaces places;
    places.installerFolder = ToPath(QCoreApplication::applicationDirPath());
#ifdef _WIN32
    if (parser.IsSet("root"))
        places.drive = DriveMap(ToPath(QDir(QString::fromStdString(parser.Value("root"))).absolutePath()));
#else
    const QString root = parser.IsSet("root") ? QString::fromStdString(parser.Value("root"))
                                              : QDir::homePath() + "/.local/share/emberquiver/drive_c";
    places.drive = DriveMap(ToPath(QDir(root).absolutePath()));
    places.menuFolder = ToPath(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
#endif
    return places;
}

ProgramInfo SetupInfo() {
    return {"setup", "Emberquiver Setup", "Installs Emberquiver from this program's folder.", {}, {}};
}

}  // namespace

int main(int argc, char* argv[]) {
    // Read before any window system is asked for, so that --help works without a display.
    CommandLineParser parser;
    parser.AddOption({{"root"}, "Folder that stands for the C: drive.", "DIR", {}});
    if (const auto exit = Conclude(ParseCommandLine(parser, ArgumentsOf(argc, argv), SetupInfo()))) return *exit;
    if (parser.IsSet("root") && parser.Value("root").empty()) return UsageError(SetupInfo(), "--root takes a folder");

    QApplication app(argc, argv);
    QApplication::setApplicationName("Emberquiver Setup");
    QApplication::setApplicationVersion(QString::fromStdString(ProgramVersion()));
    InstallSetupFontSubstitutions();
    DiskFileOperations files;
    QtProgramStarter starter;
    SetupMainWindow form(PlacesFrom(parser), files, starter);
    form.CentreOnScreen();
    form.show();
    return app.exec();
}
