// SPDX-License-Identifier: MIT
// Detached start in the program's own folder, so the game finds its tunes and its table
// and outlives the installer.
#include "qt_program_starter.h"

#include <QProcess>
#include <QString>

bool QtProgramStarter::Start(const std::filesystem::path& program) {
    const QString file = QString::fromStdU16String(program.u16string());
    const QString folder = QString::fromStdU16String(program.parent_path().u16string());
    return QProcess::startDetached(file, {}, folder);
}
