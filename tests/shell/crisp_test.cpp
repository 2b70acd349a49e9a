// SPDX-License-Identifier: MIT
// Sharp pixels at any size: the windows photographed at device pixel ratio 2, and the game
// window at a whole factor, show every picture as a nearest-neighbour enlargement of the
// ratio-1 photograph. Text is drawn at the screen's own resolution, so it is left out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegion>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
struct Areas {
    QRegion pictures;
    QRegion texts;
    QPoint face;  // where the game window's face begins, in the window's logical pixels
};

Areas ReadAreas(const QString& file) {
    Areas areas;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return areas;
    QTextStream text(&in);
    while (!text.atEnd()) {
        const QStringList f = text.readLine().split(' ');
        if (f.size() == 3 && f[0] == "face") areas.face = QPoint(f[1].toInt(), f[2].toInt());
        if (f.size() != 5) continue;
        const QRect rect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
        (f[0] == "picture" ? areas.pictures : areas.texts) += rect;
    }
    return areas;
}

// Photographs every scene into `folder` with the given environment and options.
bool Photograph(const QString& folder, const QString& ratio, const QStringList& options = {}) {
    QProcess photo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_SCALE_FACTOR", ratio);
    photo.setProcessEnvironment(env);
    photo.start(QStringLiteral(WINDOW_PHOTO), QStringList{folder} + options);
    return photo.waitForFinished(60000) && photo.exitStatus() == QProcess::NormalExit && photo.exitCode() == 0;
}

// Pixels of the enlarged photograph inside a picture area (text left out) that differ from
// the small one's pixel they stand for. `from` and `to` are the origins of the enlargement
// in the small and the large photograph (the menu bar above the face does not grow).
int DifferingPixels(const QImage& small, const QImage& large, const Areas& areas, int factor,
                    QPoint from = {}, QPoint to = {}) {
    const QImage a = small.convertToFormat(QImage::Format_RGB32);
    const QImage b = large.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (const QRect& rect : areas.pictures.subtracted(areas.texts)) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QPoint block = to + (QPoint(x, y) - from) * factor;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        if (b.pixel(block.x() + dx, block.y() + dy) != a.pixel(x, y)) ++differing;
            }
    }
    return differing;
}

const char* const kScenes[] = {"loading", "title", "play", "paused", "name", "burning", "caught", "finish", "about", "story", "howto", "setup"};
}  // namespace

TEST(Crisp, AtDevicePixelRatioTwoEveryPictureIsANearestNeighbourDoubling) {
    QTemporaryDir one, two;
    ASSERT_TRUE(Photograph(one.path(), "1"));
    ASSERT_TRUE(Photograph(two.path(), "2"));
    for (const char* scene : kScenes) {
        const QImage small(one.filePath(QString(scene) + ".png"));
        const QImage large(two.filePath(QString(scene) + ".png"));
        ASSERT_FALSE(small.isNull()) << scene;
        ASSERT_EQ(large.size(), small.size() * 2) << scene;
        const Areas areas = ReadAreas(one.filePath(QString(scene) + ".txt"));
        EXPECT_FALSE(areas.pictures.isEmpty()) << scene;
        EXPECT_EQ(DifferingPixels(small, large, areas, 2), 0) << scene;
    }
}

// The face at factor 3 on a screen of ratio 2: six device pixels to a picture pixel.
TEST(Crisp, AtAWholeFactorEveryPictureOfTheGameWindowIsANearestNeighbourEnlargement) {
    QTemporaryDir one, three;
    ASSERT_TRUE(Photograph(one.path(), "1"));
    ASSERT_TRUE(Photograph(three.path(), "2", {"--scale", "3"}));
    for (const char* scene : {"loading", "title", "play", "paused", "name"}) {
        const QImage small(one.filePath(QString(scene) + ".png"));
        const QImage large(three.filePath(QString(scene) + ".png"));
        const Areas areas = ReadAreas(one.filePath(QString(scene) + ".txt"));
        const Areas enlarged = ReadAreas(three.filePath(QString(scene) + ".txt"));
        ASSERT_FALSE(areas.pictures.isEmpty()) << scene;
        EXPECT_EQ(large.width(), small.width() * 6) << scene;
        EXPECT_EQ(DifferingPixels(small, large, areas, 6, areas.face, enlarged.face * 2), 0) << scene;
    }
}
