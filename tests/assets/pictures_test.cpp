// SPDX-License-Identifier: MIT
// Every committed picture against the catalogue: its size, the number of images in a
// strip, the key colour where the set is drawn transparent and none where it is opaque.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <ostream>
#include <set>

#include "model/sprite_catalogue.h"

namespace {
const QString kAssets = QStringLiteral(EMBERQUIVER_SOURCE_DIR "/game/assets/");

struct PictureCase {
    const char* name;
    int count, width, height;
    std::uint32_t key;
    bool transparent;
};

// Failures name the file rather than dump the bytes of the case.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

std::vector<PictureCase> AllCases() {
    std::vector<PictureCase> cases;
    for (const SpriteSetDesign& s : kSpriteSets)
        cases.push_back({s.name, s.count, s.width, s.height, s.key, s.transparent});
    // Pictures placed whole on the window and the side windows: opaque, so no magenta.
    const std::vector<PictureCase> whole = {{"Map", 1, kMapWidth, kMapHeight, 0, false},
                                            {"Background", 1, 600, 450, 0, false},
                                            {"ScorePlate", 1, 149, 32, 0, false},
                                            {"AmmoPlate", 1, 36, 29, 0, false},
                                            {"FPSPlate", 1, 72, 24, 0, false},
                                            {"Loading", 1, 225, 290, 0, false},
                                            {"Infin", 1, 20, 13, 0, false},
                                            {"Match", 1, 29, 26, 0, false},
                                            {"Lighter", 1, 29, 26, 0, false},
                                            {"Bomb", 1, 29, 26, 0, false},
                                            {"Life1", 1, 19, 17, 0, false},
                                            {"Life2", 1, 19, 17, 0, false},
                                            {"Life3", 1, 19, 17, 0, false},
                                            {"About", 1, 250, 133, 0, false},
                                            {"Story", 1, 224, 200, 0, false},
                                            {"HighScores", 1, 388, 233, 0, false},
                                            {"HowToPlay", 1, 505, 361, 0, false},
                                            {"Icon", 1, 32, 32, 0, false},
                                            {"Setup", 1, 287, 305, 0, false},
                                            {"SetupIcon", 1, 32, 32, 0, false}};
    for (const PictureCase& c : whole) cases.push_back({c.name, 1, c.width, c.height, kMagenta, false});
    return cases;
}

QImage Load(const char* name) { return QImage(kAssets + name + ".png"); }

std::uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }

int CountColour(const QImage& image, const QRect& r, std::uint32_t colour) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += Rgb(image, x, y) == colour;
    return n;
}

// A pinkish pixel that is not the key: what smoothing against magenta leaves behind.
bool IsFringe(std::uint32_t c) {
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return c != kMagenta && r > 180 && b > 180 && g < 90;
}

class PictureTest : public testing::TestWithParam<PictureCase> {};
}  // namespace

TEST_P(PictureTest, HasItsSizeAndIs24BitWithoutAlpha) {
    const PictureCase& c = GetParam();
    const QImage image = Load(c.name);
    ASSERT_FALSE(image.isNull()) << c.name;
    EXPECT_EQ(image.size(), QSize(c.width * c.count, c.height));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.depth(), 32);  // 24-bit RGB PNGs load as RGB32; palette or grey ones would not
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

TEST_P(PictureTest, KeyColourOnlyWhereTheSetIsTransparent) {
    const PictureCase& c = GetParam();
    const QImage image = Load(c.name);
    ASSERT_FALSE(image.isNull());
    for (int i = 0; i < c.count; ++i) {
        const QRect cell(i * c.width, 0, c.width, c.height);
        const int keyed = CountColour(image, cell, c.key);
        if (c.transparent) {
            EXPECT_GT(keyed, 0) << c.name << " image " << i + 1 << " has no transparent pixel";
            EXPECT_LT(keyed, c.width * c.height) << c.name << " image " << i + 1 << " is empty";
        } else {
            EXPECT_EQ(CountColour(image, cell, kMagenta), 0) << c.name << " image " << i + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PictureTest, testing::ValuesIn(AllCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pictures, TheFolderHoldsExactlyTheCataloguedPictures) {
    // Every PNG in the folder is compiled into the game: a stray or misnamed one is a fault.
    std::set<QString> expected, found;
    for (const PictureCase& c : AllCases()) expected.insert(QString(c.name) + ".png");
    for (const QString& f : QDir(kAssets).entryList({"*.png"}, QDir::Files)) found.insert(f);
    EXPECT_EQ(found, expected);
}

TEST(Pictures, NoPinkFringeAroundMagentaKeyedSprites) {
    for (const PictureCase& c : AllCases()) {
        if (!c.transparent || c.key != kMagenta) continue;
        const QImage image = Load(c.name);
        int fringe = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) fringe += IsFringe(Rgb(image, x, y));
        EXPECT_EQ(fringe, 0) << c.name;
    }
}

TEST(Pictures, CellSpritesStandOnTheGroundLine) {
    // A sprite on a lower row covers the upper part of the one above, so what stands in a
    // cell must reach down to the bottom rows of its box.
    for (const char* name : {"Buildings", "Fire", "Player", "Enemy"}) {
        const QImage image = Load(name);
        for (int i = 0; i < image.width() / 41; ++i) {
            int lowest = -1;
            for (int y = 0; y < 83; ++y)
                for (int x = i * 41; x < i * 41 + 41; ++x)
                    if (Rgb(image, x, y) != kMagenta) lowest = y;
            EXPECT_GE(lowest, 76) << name << " image " << i + 1;
        }
    }
}

TEST(Pictures, HudIconsMatchThePanelTheyArePlacedOn) {
    // The icons are opaque pictures on the window background or on the charges' plate:
    // their corners must be the colour under them at that place, or each icon shows as a box.
    const QImage background = Load("Background");
    const QImage ammoPlate = Load("AmmoPlate");
    const QPoint ammoPlateAt(346, 306);
    const struct {
        const char* name;
        int x, y;
        const QImage& under;
        QPoint underAt;
    } placed[] = {{"Life1", 220, 312, background, {}},   {"Life2", 240, 312, background, {}},
                  {"Life3", 260, 312, background, {}},   {"Match", 312, 306, background, {}},
                  {"Lighter", 312, 306, background, {}}, {"Bomb", 312, 306, background, {}},
                  {"Infin", 352, 313, ammoPlate, ammoPlateAt}};
    for (const auto& p : placed) {
        const QImage icon = Load(p.name);
        ASSERT_FALSE(icon.isNull()) << p.name;
        for (const QPoint corner : {QPoint(0, 0), QPoint(icon.width() - 1, icon.height() - 1)}) {
            const QPoint at = QPoint(p.x, p.y) - p.underAt + corner;
            EXPECT_EQ(Rgb(icon, corner.x(), corner.y()), Rgb(p.under, at.x(), at.y())) << p.name;
        }
    }
}

TEST(Pictures, ViewportAreaOfTheBackgroundIsBlackAndTheLoadingBarSlotIsPlain) {
    const QImage background = Load("Background");
    EXPECT_EQ(CountColour(background, QRect(210, 95, 170, 209), 0), 170 * 209);
    const QImage loading = Load("Loading");
    const std::uint32_t slot = Rgb(loading, 16, 136);
    EXPECT_EQ(CountColour(loading, QRect(16, 136, 195, 33), slot), 195 * 33);
}

namespace {
// Centre of the light (text) pixels inside `r`, or (-1, -1) when there are none.
QPointF LightCentre(const QImage& image, const QRect& r) {
    int left = r.right() + 1, right = -1, top = r.bottom() + 1, bottom = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) > 170)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    if (right < 0) return {-1, -1};
    return {(left + right) / 2.0, (top + bottom) / 2.0};
}
}  // namespace

TEST(Pictures, ScreensPutTheirTextWhereTheCursorsStand) {
    const QImage screens = Load("StartingScreen");
    ASSERT_FALSE(screens.isNull());
    // Title: each choice starts just right of the arrow's place, on the arrow's line.
    for (const int arrowY : {157, 175}) {
        const QPointF text = LightCentre(screens, QRect(33, arrowY - 6, 120, 19));
        ASSERT_GE(text.x(), 0) << "no choice beside the arrow at y " << arrowY;
        EXPECT_NEAR(text.y(), arrowY + 3, 2.5);
    }
    // Letter grid: every character in the middle of its cursor frame.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) {
            const QPoint centre(170 + c * 19 + 2 + 14, r * 23 + 10 + 13);
            const QPointF glyph = LightCentre(screens, QRect(centre.x() - 7, centre.y() - 9, 15, 19));
            EXPECT_NEAR(glyph.x(), centre.x(), 2.0) << "row " << r << " column " << c;
            EXPECT_NEAR(glyph.y(), centre.y(), 2.0) << "row " << r << " column " << c;
        }
}

// The installer shows the picture from its 25th column on, and its labels stand with a
// transparent back over the picture's columns from 264 on: the scene must end before
// them, or it shows through the labels' first letters.
TEST(Pictures, InstallerPictureLeavesThePanelWhiteUnderTheLabels) {
    const QImage setup = Load("Setup");
    ASSERT_EQ(setup.size(), QSize(287, 305));
    for (int y = 0; y < setup.height(); ++y)
        for (int x = 256; x < setup.width(); ++x)
            ASSERT_EQ(setup.pixel(x, y) & 0xFFFFFFu, 0xFFFFFFu) << x << "," << y;
}
