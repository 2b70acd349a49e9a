// SPDX-License-Identifier: MIT
// The face as one picture: a window that copies only the tiles it is told of shows the
// whole face made afresh; a still frame tells of none; pictures are doubled pixel for pixel
// at factor 2 while texts are drawn at their own size; every control that shows is drawn
// and a hidden one is not; and the title and play look as the golden pictures show them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "assets/asset_loader.h"
#include "frontend/face.h"
#include "frontend/face_canvas.h"
#include "frontend/view_decor.h"
#include "support/scenarios.h"

namespace {
// Decoded once for every canvas of the tests.
std::optional<Picture> AssetPicture(std::string_view name) {
    static std::map<std::string, std::optional<Picture>, std::less<>> decoded;
    auto found = decoded.find(name);
    if (found == decoded.end()) found = decoded.emplace(std::string(name), LoadAssetPicture(name)).first;
    return found->second;
}

Picture Copy(const FaceCanvas& canvas) {
    Picture picture(canvas.Width(), canvas.Height());
    std::copy_n(canvas.Pixels(), picture.pixels.size(), picture.pixels.begin());
    return picture;
}

// The face drawn whole by a canvas of its own, as a window opened now would show it.
Picture Afresh(const GameWindow& game, const ViewDecor& decor, FaceOverlays overlays, int factor) {
    ViewDecor copy = decor;
    FaceCanvas canvas(&AssetPicture);
    canvas.Update(game, copy, overlays, factor);
    return Copy(canvas);
}

FaceRect Bounds(const Control& c, int dx = 0, int dy = 0) {
    return {c.left + dx, c.top + dy, static_cast<int>(c.width), c.height};
}

// How many pixels of the box differ between two pictures of the same size.
int Differences(const Picture& a, const Picture& b, FaceRect box) {
    int count = 0;
    for (int y = std::max(0, box.top); y < std::min(a.height, box.top + box.height); ++y)
        for (int x = std::max(0, box.left); x < std::min(a.width, box.left + box.width); ++x)
            count += a.At(x, y) != b.At(x, y);
    return count;
}

std::string GoldenPath(const std::string& name) {
    return std::string(EMBERQUIVER_SOURCE_DIR) + "/tests/frontend/golden/" + name + ".png";
}

// The picture against its golden file; EMBERQUIVER_WRITE_GOLDEN=1 writes the file anew
// (and fails, so that a rewrite is never taken for a pass).
void ExpectGolden(const Picture& picture, const std::string& name) {
    const std::string path = GoldenPath(name);
    if (const char* write = std::getenv("EMBERQUIVER_WRITE_GOLDEN"); write != nullptr && std::string(write) == "1") {
        std::ofstream(path, std::ios::binary) << EncodePng(picture);
        ADD_FAILURE() << "wrote " << path;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::optional<Picture> golden = DecodePng(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(golden) << path;
    ASSERT_EQ(golden->width, picture.width);
    ASSERT_EQ(golden->height, picture.height);
    EXPECT_EQ(Differences(*golden, picture, {0, 0, picture.width, picture.height}), 0) << name;
}

// Every tile exactly once, inside the picture, in rows.
void ExpectTilesCoverOnce(const std::vector<FaceRect>& tiles, int width, int height) {
    std::vector<int> covered(static_cast<std::size_t>(width) * height, 0);
    for (const FaceRect& t : tiles) {
        ASSERT_GE(t.left, 0);
        ASSERT_GE(t.top, 0);
        ASSERT_LE(t.left + t.width, width);
        ASSERT_LE(t.top + t.height, height);
        for (int y = t.top; y < t.top + t.height; ++y)
            for (int x = t.left; x < t.left + t.width; ++x) ++covered[static_cast<std::size_t>(y) * width + x];
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<std::ptrdiff_t>(covered.size()));
}
}  // namespace

class FaceCanvasFactors : public ::testing::TestWithParam<int> {};

// A screen sent only the changed tiles, through title, play, pickups, a bomb, a pause, the
// frame counter, a capture, the letter grid and the finish screen, equals the face made whole.
TEST_P(FaceCanvasFactors, AScreenSentOnlyTheChangedTilesShowsTheWholeFaceMadeAfresh) {
    const int k = GetParam();
    TestGame game;
    ViewDecor decor;
    FaceCanvas canvas(&AssetPicture);
    FaceOverlays overlays;
    game->WindowLoad();
    decor.Observe(*game);
    const std::vector<FaceRect> first = canvas.Update(*game, decor, overlays, k);
    ASSERT_EQ(canvas.Width(), kFaceSize.width * k);
    ASSERT_EQ(canvas.Height(), kFaceSize.height * k);
    ExpectTilesCoverOnce(first, canvas.Width(), canvas.Height());
    Picture screen = Copy(canvas);
    int steps = 0, quiet = 0;
    std::size_t sentPixels = 0;
    const auto step = [&](const char* what) {
        decor.Observe(*game);
        for (const FaceRect& t : canvas.Update(*game, decor, overlays, k)) {
            EXPECT_EQ(t.width, std::min(t.width, kFaceTile * k)) << what;
            for (int y = t.top; y < t.top + t.height; ++y)
                std::copy_n(canvas.Pixels() + static_cast<std::size_t>(y) * canvas.Width() + t.left, t.width,
                            screen.Row(y) + t.left);
            sentPixels += static_cast<std::size_t>(t.width) * t.height;
        }
        quiet += canvas.ChangedTiles().empty();
        ++steps;
        ASSERT_EQ(Differences(screen, Afresh(*game, decor, overlays, k), {0, 0, screen.width, screen.height}), 0) << what;
        // Nothing happened since: nothing changes.
        decor.Observe(*game);
        ASSERT_TRUE(canvas.Update(*game, decor, overlays, k).empty()) << what << ": a still frame changed tiles";
    };
    while (game->CurrentMode() != Mode::TitleMenu && game->Now() < 1000) {
        game->AdvanceBy(10);
        step("loading");
    }
    game.StartGameFromTitle();
    step("play");
    game.Edit()->state.BombAmmo = 3;
    game.Edit()->state.LighterPickupX = game->State().PlayerX + 1;
    game.Edit()->state.LighterPickupY = game->State().PlayerY;
    for (const int key : {Key::Right, Key::Ctrl, 0, Key::Up, Key::Shift, Key::Ctrl, 0, Key::Left, 0}) {
        if (key != 0) game->KeyDown(key);
        scenario::NextTick(game, Timer::Frame);
        step("playing");
    }
    overlays.paused = true;
    step("paused");
    overlays.paused = false;
    game->MenuClick(MenuItem::FPSMenu);
    for (int i = 0; i < 70; ++i) {
        scenario::NextTick(game, Timer::Frame);
        step("frame counter");
    }
    game.Edit()->state.Lives = 0;
    scenario::CaptureNow(game);
    step("caught");
    scenario::NextTick(game, Timer::CaughtPause);
    step("letter grid");
    for (const int key : {Key::Ctrl, Key::Right, Key::Ctrl, Key::Down}) {
        game->KeyDown(key);
        step("a letter");
    }
    for (int row = 1; row < 7; ++row) game->KeyDown(Key::Down);
    game->KeyDown(Key::Ctrl);
    step("finish");
    overlays.saveFailed = true;
    step("save failed");
    EXPECT_GT(quiet, 0);
    // Most frames send a small share of the face.
    EXPECT_LT(sentPixels, static_cast<std::size_t>(steps) * canvas.Width() * canvas.Height() / 4);
}

INSTANTIATE_TEST_SUITE_P(AtFactors, FaceCanvasFactors, ::testing::Values(1, 2));

// Only what changed: the frame counter's caption marks the tiles under its label alone.
TEST(FaceCanvas, AChangedCaptionChangesOnlyTheTilesUnderItsLabel) {
    for (const int k : {1, 2}) {
        TestGame game;
        scenario::Playing(game);
        game->MenuClick(MenuItem::FPSMenu);
        ViewDecor decor;
        FaceCanvas canvas(&AssetPicture);
        decor.Observe(*game);
        canvas.Update(*game, decor, {}, k);
        game.Edit()->controls.FPSLabel.caption = "FPS: 123";
        decor.Observe(*game);
        const std::vector<FaceRect> tiles = canvas.Update(*game, decor, {}, k);
        ASSERT_FALSE(tiles.empty());
        const FaceRect label = Bounds(game->Controls().FPSLabel);
        for (const FaceRect& t : tiles) {
            EXPECT_LT(t.left, (label.left + label.width) * k);
            EXPECT_GT(t.left + t.width, label.left * k);
            EXPECT_LT(t.top, (label.top + label.height) * k);
            EXPECT_GT(t.top + t.height, label.top * k);
        }
    }
}

// At factor 2 every picture is factor 1's doubled pixel for pixel; a text is drawn anew at
// twice its size, so its box is not factor 1's box doubled, yet its ink is twice as wide.
TEST(FaceCanvas, PicturesAreDoubledAndTextsDrawnAtTheirOwnSize) {
    TestGame game;
    scenario::Playing(game);
    game->MenuClick(MenuItem::FPSMenu);
    {
        auto edit = game.Edit();
        edit->state.Weapon = Weapon::Lighter;
        edit->controls.Ammo.visible = true;
        edit->controls.Lighter.visible = true;
        edit->controls.Match.visible = false;
    }
    ViewDecor decor;
    decor.Observe(*game);
    const Picture one = Afresh(*game, decor, {}, 1), two = Afresh(*game, decor, {}, 2);
    const WindowControls& c = game->Controls();
    const std::vector<FaceRect> texts{Bounds(c.FPSLabel), {c.Ammo.left, c.Ammo.top, 40, c.Ammo.height}};
    const auto inText = [&](int x, int y) {
        for (const FaceRect& t : texts)
            if (x >= t.left && x < t.left + t.width && y >= t.top && y < t.top + t.height) return true;
        return false;
    };
    int picturePixels = 0;
    for (int y = 0; y < two.height; ++y)
        for (int x = 0; x < two.width; ++x)
            if (!inText(x / 2, y / 2)) {
                ASSERT_EQ(two.At(x, y), one.At(x / 2, y / 2)) << x << "," << y;
                ++picturePixels;
            }
    EXPECT_GT(picturePixels, two.width * two.height * 9 / 10);
    // The text's ink: the columns of its box where a black letter pixel lies.
    const auto ink = [](const Picture& p, FaceRect box) {
        int first = box.left + box.width, last = -1;
        for (int y = box.top; y < box.top + box.height; ++y)
            for (int x = box.left; x < box.left + box.width; ++x)
                if ((p.At(x, y) & 0xFFFFFF) < 0x404040) first = std::min(first, x), last = std::max(last, x);
        return last - first + 1;
    };
    const FaceRect fps = Bounds(c.FPSLabel);
    const int inkOne = ink(one, fps), inkTwo = ink(two, {fps.left * 2, fps.top * 2, fps.width * 2, fps.height * 2});
    EXPECT_GT(inkOne, 20);
    EXPECT_NEAR(inkTwo, 2 * inkOne, 4);
    int doubledEverywhere = 0;
    for (int y = fps.top * 2; y < (fps.top + fps.height) * 2; ++y)
        for (int x = fps.left * 2; x < (fps.left + fps.width) * 2; ++x) doubledEverywhere += two.At(x, y) == one.At(x / 2, y / 2);
    EXPECT_LT(doubledEverywhere, fps.width * fps.height * 4) << "the text is factor 1's enlarged";
}

struct ShownControl {
    const char* name;
    Control WindowControls::*member;
};

class FaceCanvasControls : public ::testing::TestWithParam<ShownControl> {};

// A control drawn where it stands when it shows, and nothing of it when it is hidden, on
// the play face (the name's label on the letter grid, the loading screen over the title).
TEST_P(FaceCanvasControls, AControlShowsWhenVisibleAndNotWhenHidden) {
    const ShownControl& shown = GetParam();
    TestGame game;
    if (shown.member == &WindowControls::NameLabel) {
        scenario::NameEntry(game, 1000);
        game.Edit()->controls.NameLabel.caption = "ZED";
    } else {
        scenario::Playing(game);
    }
    for (const int k : {1, 2}) {
        const auto face = [&](bool visible) {
            (game.Edit()->controls.*shown.member).visible = visible;
            ViewDecor decor;
            decor.Observe(*game);
            return Afresh(*game, decor, {}, k);
        };
        const Picture with = face(true), without = face(false);
        const Control& c = game->Controls().*shown.member;
        FaceRect box = Bounds(c);
        if (shown.member == &WindowControls::NameLabel)
            box = Bounds(c, kFaceViewport.left + game->Controls().Grid.left, kFaceViewport.top + game->Controls().Grid.top);
        if (shown.member == &WindowControls::NameLabel) box.width = 60;  // sized to its text
        box.height = std::max(box.height, 24);
        const FaceRect scaled{box.left * k, box.top * k, box.width * k, box.height * k};
        EXPECT_GT(Differences(with, without, scaled), 10 * k * k) << shown.name << " at " << k;
        // Nothing else changes but the plate that lies under the control.
        std::vector<FaceRect> allowed{scaled};
        for (const FacePlate& plate : FacePlates())
            if (std::find(plate.controls.begin(), plate.controls.end(), shown.member) != plate.controls.end()) {
                const Picture picture = *AssetPicture(plate.picture);
                allowed.push_back({plate.left * k, plate.top * k, picture.width * k, picture.height * k});
            }
        int elsewhere = 0;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x)
                elsewhere += with.At(x, y) != without.At(x, y) &&
                             std::none_of(allowed.begin(), allowed.end(), [&](const FaceRect& r) {
                                 return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
                             });
        if (shown.member != &WindowControls::LoadingScreen) {
            EXPECT_EQ(elsewhere, 0) << shown.name << " drew outside its box";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryControl, FaceCanvasControls,
    ::testing::Values(ShownControl{"ScoreText", &WindowControls::ScoreText}, ShownControl{"ScoreBack", &WindowControls::ScoreBack},
                      ShownControl{"ScoreLabel", &WindowControls::ScoreLabel}, ShownControl{"Life1", &WindowControls::Life1},
                      ShownControl{"Life2", &WindowControls::Life2}, ShownControl{"Life3", &WindowControls::Life3},
                      ShownControl{"Match", &WindowControls::Match}, ShownControl{"Lighter", &WindowControls::Lighter},
                      ShownControl{"Bomb", &WindowControls::Bomb}, ShownControl{"Infin", &WindowControls::Infin},
                      ShownControl{"Ammo", &WindowControls::Ammo}, ShownControl{"FPSLabel", &WindowControls::FPSLabel},
                      ShownControl{"NameLabel", &WindowControls::NameLabel},
                      ShownControl{"LoadingScreen", &WindowControls::LoadingScreen}),
    [](const auto& info) { return std::string(info.param.name); });

// The title and the first frame of play at factor 1, with the pause plate, the frame counter
// and the weapon counts, and the finish screen's save notice at factor 2; look at the
// pictures when they change.
TEST(FaceCanvas, TheTitleAndPlayLookAsTheirGoldenPictures) {
    TestGame game;
    game.LoadToTitle();
    scenario::NextTick(game, Timer::Title);  // the title screen drawn
    ViewDecor decor;
    decor.Observe(*game);
    ExpectGolden(Afresh(*game, decor, {}, 1), "face_title");
    game.StartGameFromTitle();
    game->MenuClick(MenuItem::FPSMenu);
    {
        auto edit = game.Edit();
        edit->state.LighterAmmo = 12;
        edit->state.Weapon = Weapon::Lighter;
    }
    scenario::NextTick(game, Timer::Frame);
    decor.Observe(*game);
    ExpectGolden(Afresh(*game, decor, {true, false}, 1), "face_play");
    // The finish screen of a game whose score could not be kept, at factor 2.
    TestGame finished;
    scenario::FinishScreen(finished, 4250);
    ViewDecor finish;
    finish.Observe(*finished);
    ExpectGolden(Afresh(*finished, finish, {false, true}, 2), "face_finish_unsaved");
}

// Only the families the face draws are carried, and they are found.
TEST(FaceCanvas, CarriesOnlyTheFacesFonts) {
    EXPECT_GT(FaceFontBytes(), 100000u);
    EXPECT_LT(FaceFontBytes(), 1100000u);
}

namespace {
double Luminance(std::uint32_t c) {
    const auto channel = [](std::uint32_t v) {
        const double s = (v & 0xFF) / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c >> 16) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c);
}
double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
bool Near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16) return false;
    return true;
}

struct LegibleText {
    const char* name;
    Control WindowControls::*member;
    std::vector<std::string> captions;  // the widest it shows
    std::uint32_t colour;
    std::optional<std::uint32_t> backdrop;  // the outline the letters stand on
};
}  // namespace

class FaceCanvasLegibility : public ::testing::TestWithParam<LegibleText> {};

// Every text of the face with the widest it shows, at factors 1 and 2: its letters lie
// inside its box with a pixel to spare and read at a contrast of at least 4.5 to 1 against
// what lies under and around them, two pixels out.
TEST_P(FaceCanvasLegibility, ATextFitsItsBoxAndReads) {
    const LegibleText& text = GetParam();
    TestGame game;
    const bool naming = text.member == &WindowControls::NameLabel, loading = text.member == &WindowControls::LoadingLabel;
    if (naming) {
        scenario::NameEntry(game, 4250);
        game->AdvanceBy(40);  // the letter grid is drawn by its first tick
    } else if (loading)
        game->WindowLoad();
    else
        scenario::Playing(game);
    if (loading) game.Edit()->controls.LoadBar.width = 195;  // the whole bar: the word uncovered
    for (const std::string& caption : text.captions)
        for (const int k : {1, 2}) {
            SCOPED_TRACE(std::string(text.name) + " \"" + caption + "\" at " + std::to_string(k));
            const auto face = [&](bool shown, std::vector<FaceRect>* areas) {
                {
                    auto edit = game.Edit();
                    Control& c = edit->controls.*text.member;
                    // The text alone taken away: its plate stays.
                    c.caption = shown || loading ? caption : "";
                    c.visible = true;
                    if (loading) c.left = shown ? 56 : 1000;  // moved off the bar: not shown
                }
                ViewDecor decor;
                decor.Observe(*game);
                ViewDecor copy = decor;
                FaceCanvas canvas(&AssetPicture);
                canvas.Update(*game, copy, {}, k);
                if (areas) *areas = canvas.TextAreas();
                return Copy(canvas);
            };
            std::vector<FaceRect> withAreas, withoutAreas;
            const Picture with = face(true, &withAreas), without = face(false, &withoutAreas);
            const Control& c = game->Controls().*text.member;
            FaceRect box{c.left * k, c.top * k, static_cast<int>(c.width) * k, c.height * k};
            for (const FaceRect& area : withAreas)
                if (std::find(withoutAreas.begin(), withoutAreas.end(), area) == withoutAreas.end()) box = area;
            int letters = 0;
            int left = box.left + box.width, top = box.top + box.height, right = -1, bottom = -1;
            double contrast = 1e9;
            for (int y = box.top; y < box.top + box.height; ++y)
                for (int x = box.left; x < box.left + box.width; ++x) {
                    if (with.At(x, y) == without.At(x, y)) continue;
                    if (!Near(with.At(x, y), text.colour)) {
                        if (!text.backdrop) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                        continue;
                    }
                    ++letters;
                    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                    for (int dy = -2; dy <= 2; ++dy)
                        for (int dx = -2; dx <= 2; ++dx)
                            if (x + dx >= 0 && y + dy >= 0 && x + dx < with.width && y + dy < with.height)
                                contrast = std::min(contrast, Contrast(text.colour, text.backdrop ? *text.backdrop : without.At(x + dx, y + dy)));
                }
            ASSERT_GT(letters, 0) << "no letter in its colour";
            const int spare = std::min({left - box.left, top - box.top, box.left + box.width - 1 - right, box.top + box.height - 1 - bottom});
            EXPECT_GE(spare, 1) << "touches the edge of its box " << box.left << "," << box.top << " " << box.width << "x"
                                << box.height;
            EXPECT_GE(contrast, 4.5);
        }
}

INSTANTIATE_TEST_SUITE_P(
    EveryText, FaceCanvasLegibility,
    ::testing::Values(LegibleText{"ScoreText", &WindowControls::ScoreText, {"SCORE"}, 0x749469, {}},
                      LegibleText{"ScoreLabel", &WindowControls::ScoreLabel, {"0000000", "10000000"}, 0x000000, {}},
                      LegibleText{"FPSLabel", &WindowControls::FPSLabel, {"FPS: 29", "FPS: 100"}, 0x000000, {}},
                      LegibleText{"Ammo", &WindowControls::Ammo, {"06", "101"}, 0x749469, {}},
                      LegibleText{"NameLabel", &WindowControls::NameLabel, {"KOVARU", "MMMMMMM"}, 0x749469, {}},
                      LegibleText{"LoadingLabel", &WindowControls::LoadingLabel, {"Loading"}, 0xFFB964, 0x7A2E26}),
    [](const auto& info) { return std::string(info.param.name); });
