// SPDX-License-Identifier: MIT
// Writes every picture, tune and sound effect of the game from code, so that the files
// can be made again at any time and an artist can still replace any one of them by hand.
// Usage: emberquiver-assetgen [--root DIR] [--sheet FILE.png]
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "canvas.h"
#include "desktop_icon.h"
#include "pictures.h"
#include "sounds.h"

namespace {
bool WritePictures(const QString& root, const QString& sheetPath) {
    std::vector<std::pair<QString, QImage>> made;
    bool ok = true;
    for (const PictureFile& file : AllPictures()) {
        const QImage image = file.make();
        ok = SaveRgb(image, root + "/game/assets/" + file.name + ".png") && ok;
        made.emplace_back(file.name, image);
    }
    if (!sheetPath.isEmpty()) ok = SaveRgb(ContactSheet(made), sheetPath) && ok;
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // fonts need a GUI application, even offscreen
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"root", "Source tree to write into.", "dir", "."});
    parser.addOption({"sheet", "Also write a contact sheet of all pictures.", "file"});
    parser.process(app);
    const QString root = QDir(parser.value("root")).absolutePath();
    bool ok = WritePictures(root, parser.value("sheet"));
    ok = WriteTunes(root + "/game/data/Music") && ok;
    ok = WriteEffects(root + "/game/data/Sounds") && ok;
    ok = WriteDesktopIcons(root + "/dist/linux/icons/hicolor") && ok;
    for (const auto& [name, seconds] : TuneLengths()) std::printf("tune %-9s %6.1f s\n", name, seconds);
    for (const EffectSummary& e : EffectSummaries())
        std::printf("effect %-6s %5.0f ms, peak %5.1f dBFS\n", e.name, e.milliseconds, e.peakDb);
    if (!ok) std::fprintf(stderr, "emberquiver-assetgen: some files could not be written\n");
    return ok ? 0 : 1;
}
