// SPDX-License-Identifier: MIT
// The face as a list of layers in the order the window always stacked its parts (the
// background, the plates, the view with what lies over it, the HUD, the loading screen,
// the weapon counts). An update builds the list anew; a layer that is not as before marks
// the tiles under it and under its old self, the view's own changes mark theirs, and only
// marked tiles are drawn again and compared with what they showed. A tile that only the view
// changed, and that shows nothing but the view, differs for sure (the view sends only tiles
// whose pixels differ): it is drawn straight into the picture.
#include "face_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>

#include "frontend/face.h"
#include "frontend/face_fonts.h"
#include "frontend/face_hints.h"
#include "frontend/face_text.h"
#include "frontend/pixel_text.h"
#include "frontend/view_frame.h"

namespace {
// Marks a pixel of a picture that lets what lies under it show (pictures are 0x00RRGGBB).
constexpr std::uint32_t kClear = 0xFF000000u;

constexpr std::uint32_t kHudGreen = 0x749469;
constexpr std::uint32_t kLoadingBack = 0xFFB559;
constexpr std::uint32_t kLoadBar = 0xFFA331;

// The families the face's texts ask for, by the file that draws each.
enum class Family { Impact, Franklin, Tahoma, Lucida };
constexpr std::array<const char*, 4> kFamilyFiles{"BebasNeue-Regular", "LiberationSansNarrow-Bold",
                                                  "LiberationSans-Bold", "DejaVuSans-Bold"};

// A font size in points at 96 dots an inch, as the face was laid out.
constexpr int PointsToPixels(double points) { return static_cast<int>(points * 96.0 / 72.0 + 0.5); }

FaceRect Intersect(FaceRect a, FaceRect b) {
    const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
    const int right = std::min(a.left + a.width, b.left + b.width), bottom = std::min(a.top + a.height, b.top + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}
bool Empty(FaceRect r) { return r.width <= 0 || r.height <= 0; }
FaceRect Scaled(FaceRect r, int k) { return {r.left * k, r.top * k, r.width * k, r.height * k}; }
FaceRect Moved(FaceRect r, int dx, int dy) { return {r.left + dx, r.top + dy, r.width, r.height}; }
FaceRect BoxOf(const Control& c) { return {c.left, c.top, static_cast<int>(c.width), c.height}; }

// A large picture kept as runs of one colour along its rows: the background and the loading
// screen are mostly flat, and held this way they take a fifth of their pixels' memory.
struct Runs {
    int width = 0, height = 0;
    bool clear = false;                 // some pixel lets what lies under it show
    std::vector<std::uint32_t> rowStart;  // row y's runs are [rowStart[y], rowStart[y + 1])
    std::vector<std::uint16_t> column;  // where each run starts in its row
    std::vector<std::uint32_t> colour;

    static Runs Of(const Picture& picture) {
        Runs runs;
        runs.width = picture.width;
        runs.height = picture.height;
        runs.rowStart.reserve(static_cast<std::size_t>(picture.height) + 1);
        for (int y = 0; y < picture.height; ++y) {
            runs.rowStart.push_back(static_cast<std::uint32_t>(runs.column.size()));
            const std::uint32_t* row = picture.Row(y);
            for (int x = 0; x < picture.width; ++x) {
                if (x > 0 && row[x] == row[x - 1]) continue;
                runs.column.push_back(static_cast<std::uint16_t>(x));
                runs.colour.push_back(row[x]);
                runs.clear = runs.clear || row[x] == kClear;
            }
        }
        runs.rowStart.push_back(static_cast<std::uint32_t>(runs.column.size()));
        runs.column.shrink_to_fit();
        runs.colour.shrink_to_fit();
        return runs;
    }
};

// One thing drawn on the face; every field that shows is compared.
struct Layer {
    enum class Kind { Picture, Fill, View, Text } kind = Kind::Fill;
    FaceRect clip;  // in the picture's pixels at the factor: nothing is drawn outside
    std::string key;  // what a picture or text shows
    std::uint32_t colour = 0;
    // A picture, its top-left in designed pixels.
    const Picture* picture = nullptr;
    const Runs* runs = nullptr;  // or the picture as runs
    int x = 0, y = 0;
    // A text in its box, at the factor.
    FaceRect box;
    Family family = Family::Franklin;
    int pixels = 0;
    bool centred = false;
    int margin = 0;
    std::uint32_t outline = kClear;
    int outlineReach = 0;

    bool operator==(const Layer& o) const {
        return kind == o.kind && clip == o.clip && picture == o.picture && runs == o.runs && key == o.key &&
               colour == o.colour && x == o.x && y == o.y &&
               box == o.box && family == o.family && pixels == o.pixels && centred == o.centred &&
               margin == o.margin && outline == o.outline && outlineReach == o.outlineReach;
    }
};
}  // namespace

struct FaceCanvas::Parts {
    int factor = 0;  // 0: nothing made yet
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<FaceRect> changed;
    std::vector<Layer> layers;  // as last drawn
    // What the layers were made from: when none of it changed, neither did they.
    struct Inputs {
        WindowControls controls;
        FaceOverlays overlays;
        WeaponCounts counts;
        FaceRect pausePlate;
        bool operator==(const Inputs&) const = default;
    };
    std::optional<Inputs> madeFrom;
    ViewFrame view{kViewWidth, kViewHeight, kFaceTile};
    std::vector<std::unique_ptr<FaceFont>> fonts;

    Runs background, loading;
    std::vector<Picture> plates;  // in FacePlates' order
    std::array<Picture, 7> hud;   // Life1-3, Match, Lighter, Bomb, Infin
    Picture scoreText, scoreDigits, weaponCounts;  // remade when what they show changes
    std::string scoreTextShown, scoreDigitsShown;
    std::optional<WeaponCounts> countsShown;

    std::vector<std::uint32_t> scratch;
    std::vector<char> marked;  // kByView or kByLayer (which wins), 0 for a tile left alone
    std::vector<int> columns, rows;  // the tiles' edges

    FaceFont& Font(Family family) { return *fonts[static_cast<std::size_t>(family)]; }
    std::vector<Layer> Layers(const GameWindow& game, const WindowControls& c, FaceOverlays overlays);
    struct Source {
        const std::uint32_t* pixels;
        int stride, x, y;  // the picture's row length and its top-left in designed pixels
    };
    Source SourceOf(const Layer& layer) const;
    bool Covers(const Layer& layer, FaceRect tile) const;
    void DrawRuns(const Runs& runs, int x0, int y0, FaceRect clip, const PixelArea& area) const;
    void Draw(const Layer& layer, const PixelArea& area);
    void DrawTile(FaceRect tile, bool byViewAlone);
    void Grid();
    static constexpr char kByView = 1, kByLayer = 2;
    void Mark(FaceRect shown, char why);
};

namespace {
std::optional<Picture> Load(const FaceCanvas::PictureSource& source, std::string_view name) {
    return source ? source(name) : std::nullopt;
}

// The game's pixel letters or display digits in a box of their own, as a picture of the
// box's designed size that lets the face show through around the letters.
Picture PixelTextPicture(const Control& c, bool digits, std::uint32_t colour) {
    constexpr int kLetterScale = 2, kLetterGap = 1;  // letters twice their pixel size, one pixel apart
    const int w = std::max(1, static_cast<int>(c.width)), h = std::max(1, c.height);
    Picture picture(w, h, kClear);
    const PixelArea area = PixelArea::Of(picture);
    const int textWidth = digits ? pixel_text::DigitsWidth(c.caption) : pixel_text::SpacedWidth(c.caption, kLetterScale, kLetterGap);
    const int textHeight = digits ? pixel_text::kDigitHeight : pixel_text::kGlyphHeight * kLetterScale;
    const int x = digits ? (w - textWidth) / 2 : 1, y = (h - textHeight) / 2;
    if (digits)
        pixel_text::DrawDigits(area, c.caption, x, y, colour);
    else
        pixel_text::DrawSpaced(area, c.caption, x, y, colour, kLetterScale, kLetterGap);
    return picture;
}
}  // namespace

FaceCanvas::FaceCanvas(const PictureSource& pictures) : parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    p.background = Runs::Of(Load(pictures, "Background").value_or(Picture()));
    p.loading = Runs::Of(Load(pictures, "Loading").value_or(Picture()));
    for (const FacePlate& plate : FacePlates()) p.plates.push_back(Load(pictures, plate.picture).value_or(Picture()));
    const std::array<const char*, 7> hud{"Life1", "Life2", "Life3", "Match", "Lighter", "Bomb", "Infin"};
    for (std::size_t i = 0; i < hud.size(); ++i) p.hud[i] = Load(pictures, hud[i]).value_or(Picture());
    for (const char* file : kFamilyFiles) {
        const EmbeddedFont* found = nullptr;
        for (std::size_t i = 0; i < kEmbeddedFontCount; ++i)
            if (std::string_view(kEmbeddedFonts[i].name) == file) found = &kEmbeddedFonts[i];
        p.fonts.push_back(found ? std::make_unique<FaceFont>(found->data, found->size) : std::make_unique<FaceFont>(nullptr, 0));
    }
}

FaceCanvas::~FaceCanvas() = default;

std::size_t FaceFontBytes() {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < kEmbeddedFontCount; ++i) bytes += kEmbeddedFonts[i].size;
    return bytes;
}

const std::uint32_t* FaceCanvas::Pixels() const { return parts_->pixels.data(); }
int FaceCanvas::Width() const { return parts_->width; }
int FaceCanvas::Height() const { return parts_->height; }
int FaceCanvas::Factor() const { return std::max(1, parts_->factor); }
const std::vector<FaceRect>& FaceCanvas::ChangedTiles() const { return parts_->changed; }

std::vector<FaceRect> FaceCanvas::TextAreas() const {
    std::vector<FaceRect> areas;
    for (const Layer& layer : parts_->layers)
        if (layer.kind == Layer::Kind::Text) areas.push_back(layer.clip);
    return areas;
}

std::vector<Layer> FaceCanvas::Parts::Layers(const GameWindow& game, const WindowControls& c, FaceOverlays overlays) {
    const int k = factor;
    const FaceRect face{0, 0, width, height};
    std::vector<Layer> layers;
    layers.reserve(this->layers.size() + 4);
    // A picture, kept whole or as runs, its top-left at (x, y) in designed pixels.
    const auto picture = [&](const auto& shown, std::string key, int x, int y, FaceRect designedClip) {
        Layer layer;
        layer.kind = Layer::Kind::Picture;
        if constexpr (std::is_same_v<std::decay_t<decltype(shown)>, Runs>)
            layer.runs = &shown;
        else
            layer.picture = &shown;
        layer.key = std::move(key);
        layer.x = x;
        layer.y = y;
        layer.clip = Intersect(Scaled(Intersect(designedClip, {x, y, shown.width, shown.height}), k), face);
        if (shown.width > 0 && !Empty(layer.clip)) layers.push_back(std::move(layer));
    };
    const auto fill = [&](FaceRect shownBox, std::uint32_t colour, FaceRect shownClip) {
        Layer layer;
        layer.kind = Layer::Kind::Fill;
        layer.colour = colour;
        layer.clip = Intersect(Intersect(shownBox, shownClip), face);
        if (!Empty(layer.clip)) layers.push_back(std::move(layer));
    };
    // A label's text: one line, centred top to bottom in the box less its margin.
    const auto text = [&](std::string caption, Family family, int designedPixels, FaceRect shownBox, bool centred,
                          int margin, std::uint32_t colour, FaceRect shownClip) {
        Layer layer;
        layer.kind = Layer::Kind::Text;
        layer.key = std::move(caption);
        layer.family = family;
        layer.pixels = designedPixels * k;
        layer.box = shownBox;
        layer.centred = centred;
        layer.margin = margin * k;
        layer.colour = colour;
        layer.clip = Intersect(Intersect(shownBox, shownClip), face);
        if (Empty(layer.clip) || layer.key.empty()) return static_cast<Layer*>(nullptr);
        layers.push_back(std::move(layer));
        return &layers.back();
    };
    // A label sized to its text grows with it (three-digit charges, long names).
    const auto fitted = [&](const std::string& caption, Family family, int designedPixels, FaceRect designed, int margin) {
        FaceRect box = Scaled(designed, k);
        FaceFont& font = Font(family);
        box.width = std::max(box.width, font.Width(caption, designedPixels * k) + 2 * margin * k);
        box.height = std::max(box.height, font.LineHeight(designedPixels * k) + 2 * margin * k);
        return box;
    };
    const int franklin = PointsToPixels(12.75);

    picture(background, "Background", 0, 0, {0, 0, kFaceSize.width, kFaceSize.height});
    for (std::size_t i = 0; i < FacePlates().size(); ++i) {
        const FacePlate& plate = FacePlates()[i];
        if (PlateShown(plate, c)) picture(plates[i], plate.picture, plate.left, plate.top, {0, 0, kFaceSize.width, kFaceSize.height});
    }

    // The view, and over it what lies on the map and on the viewport.
    const FaceRect viewport = Scaled(kFaceViewport, k);
    {
        Layer layer;
        layer.kind = Layer::Kind::View;
        layer.clip = viewport;
        layers.push_back(layer);
    }
    if (c.NameLabel.visible) {
        const FaceRect designed = Moved(BoxOf(c.NameLabel), kFaceViewport.left + c.Grid.left, kFaceViewport.top + c.Grid.top);
        text(c.NameLabel.caption, Family::Franklin, franklin, fitted(c.NameLabel.caption, Family::Franklin, franklin, designed, 1),
             false, 1, kHudGreen, viewport);
    }
    if (overlays.paused) {
        // The HUD's green on a dark plate with an ember rim, in the score's font.
        const FaceRect plate = Scaled(Moved(PausePlateRect(game), kFaceViewport.left, kFaceViewport.top), k);
        const int rim = std::max(1, plate.height / 20);
        fill(plate, 0xFFA331, viewport);
        fill({plate.left + rim, plate.top + rim, plate.width - 2 * rim, plate.height - 2 * rim}, 0x14100C, viewport);
        text("PAUSED", Family::Impact, PointsToPixels(21.75), plate, true, 0, 0x85CB74, viewport);
    }
    if (overlays.saveFailed) {
        // The capture banner's red with a dark rim and its darker fold below; the text white.
        const FaceRect notice = Scaled(Moved(kSaveNoticeBox, kFaceViewport.left, kFaceViewport.top), k);
        fill(notice, 0x1A1418, viewport);
        fill({notice.left, notice.top + notice.height - 2 * k, notice.width, 2 * k}, 0x741418, viewport);
        const FaceRect inside{notice.left + k, notice.top + k, notice.width - 2 * k, notice.height - 3 * k};
        fill(inside, 0xB8222A, viewport);
        text("SCORE NOT SAVED", Family::Impact, PointsToPixels(kSaveNoticeBox.height * 0.6), inside, true, 0, 0xF8F4E8, viewport);
    }

    // The HUD.
    if (c.ScoreText.visible) {
        if (scoreTextShown != c.ScoreText.caption || scoreText.width == 0) {
            scoreText = PixelTextPicture(c.ScoreText, false, kHudGreen);
            scoreTextShown = c.ScoreText.caption;
        }
        picture(scoreText, c.ScoreText.caption, c.ScoreText.left, c.ScoreText.top, BoxOf(c.ScoreText));
    }
    if (c.ScoreBack.visible) fill(Scaled(BoxOf(c.ScoreBack), k), kHudGreen, face);
    if (c.ScoreLabel.visible) {
        if (scoreDigitsShown != c.ScoreLabel.caption || scoreDigits.width == 0) {
            scoreDigits = PixelTextPicture(c.ScoreLabel, true, 0x000000);
            scoreDigitsShown = c.ScoreLabel.caption;
        }
        picture(scoreDigits, c.ScoreLabel.caption, c.ScoreLabel.left, c.ScoreLabel.top, BoxOf(c.ScoreLabel));
    }
    const std::array<const Control*, 7> hudControls{&c.Life1, &c.Life2, &c.Life3, &c.Match, &c.Lighter, &c.Bomb, &c.Infin};
    for (std::size_t i = 0; i < hudControls.size(); ++i) {
        const Control& control = *hudControls[i];
        if (!control.visible) continue;
        // At the box's left, centred top to bottom, cut by the box.
        picture(hud[i], ControlName(c, &control), control.left, control.top + (control.height - hud[i].height) / 2, BoxOf(control));
    }
    if (c.Ammo.visible)
        text(c.Ammo.caption, Family::Franklin, franklin, fitted(c.Ammo.caption, Family::Franklin, franklin, BoxOf(c.Ammo), 1), true,
             1, kHudGreen, face);
    if (c.FPSLabel.visible)
        text(c.FPSLabel.caption, Family::Tahoma, PointsToPixels(11.25), Scaled(BoxOf(c.FPSLabel), k), true, 1, 0x000000, face);

    if (c.LoadingScreen.visible) {
        const FaceRect screen{c.LoadingScreen.left, c.LoadingScreen.top, 225, 289};
        fill(Scaled(screen, k), kLoadingBack, face);
        picture(loading, "Loading", screen.left, screen.top, screen);
        const FaceRect bar = Intersect(Moved(BoxOf(c.LoadBar), screen.left, screen.top), screen);
        if (!Empty(bar)) {
            fill(Scaled(bar, k), kLoadBar, face);
            // Light orange on the orange bar, with a dark brick outline to read by; the word
            // shows as the bar grows over it.
            // A pixel higher than designed: the word sits where players saw it, its letters'
            // feet clear of the bar's lower edge.
            const FaceRect designed{bar.left + c.LoadingLabel.left, bar.top + c.LoadingLabel.top - 1, 0, 0};
            const FaceRect box = fitted("Loading", Family::Lucida, PointsToPixels(14.25), designed, 3);
            if (Layer* label = text("Loading", Family::Lucida, PointsToPixels(14.25), box, false, 3, 0xFFB964, Scaled(bar, k))) {
                label->outline = 0x7A2E26;
                label->outlineReach = 2 * k;
            }
        }
    }
    const WeaponCounts counts = WeaponCountsOf(game);
    if (counts.shown) {
        if (!countsShown || !(*countsShown == counts)) {
            const FaceRect& box = kWeaponCountsBox;
            weaponCounts = Picture(box.width, box.height, 0);
            PaintWeaponCounts({weaponCounts.pixels.data(), box.width, box.left, box.top, box.width, box.height}, counts);
            countsShown = counts;
        }
        picture(weaponCounts, std::to_string(counts.lighters) + "/" + std::to_string(counts.bombs),
                kWeaponCountsBox.left, kWeaponCountsBox.top, kWeaponCountsBox);
    }
    return layers;
}

FaceCanvas::Parts::Source FaceCanvas::Parts::SourceOf(const Layer& layer) const {
    if (layer.kind == Layer::Kind::View) return {view.Pixels(), view.Width(), kFaceViewport.left, kFaceViewport.top};
    return {layer.picture->pixels.data(), layer.picture->width, layer.x, layer.y};
}

// Whether the layer paints every pixel of the tile, so that nothing under it shows there.
bool FaceCanvas::Parts::Covers(const Layer& layer, FaceRect tile) const {
    if (layer.kind == Layer::Kind::Text || !(Intersect(layer.clip, tile) == tile)) return false;
    if (layer.kind == Layer::Kind::Fill) return true;
    if (layer.runs) return !layer.runs->clear;
    if (layer.kind == Layer::Kind::View) return true;  // the view's pixels are 0x00RRGGBB, never clear
    const Source from = SourceOf(layer);
    const int k = factor;
    const int left = tile.left / k - from.x, right = (tile.left + tile.width - 1) / k - from.x;
    for (int y = tile.top / k; y <= (tile.top + tile.height - 1) / k; ++y) {
        const std::uint32_t* row = from.pixels + static_cast<std::size_t>(y - from.y) * from.stride;
        for (int x = left; x <= right; ++x)
            if (row[x] == kClear) return false;
    }
    return true;
}

// The runs' pixels in the clip, every pixel a square of the factor's side.
void FaceCanvas::Parts::DrawRuns(const Runs& runs, int x0, int y0, FaceRect clip, const PixelArea& area) const {
    const int k = factor;
    const int end = clip.left + clip.width;
    for (int y = clip.top; y < clip.top + clip.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y / k - y0);
        const auto first = runs.column.begin() + runs.rowStart[row], last = runs.column.begin() + runs.rowStart[row + 1];
        // The run under the clip's left edge: the last that starts at or before it.
        auto run = std::upper_bound(first, last, clip.left / k - x0) - 1;
        std::uint32_t* out = area.At(clip.left, y);
        for (int x = clip.left; x < end; ++run) {
            const int runEnd = run + 1 == last ? end : std::min(end, (*(run + 1) + x0) * k);
            const std::uint32_t pixel = runs.colour[static_cast<std::size_t>(run - runs.column.begin())];
            if (pixel != kClear) std::fill(out, out + (runEnd - x), pixel);
            out += runEnd - x;
            x = runEnd;
        }
    }
}

void FaceCanvas::Parts::Draw(const Layer& layer, const PixelArea& area) {
    const FaceRect clip = Intersect(layer.clip, {area.left, area.top, area.width, area.height});
    if (Empty(clip)) return;
    const int k = factor;
    switch (layer.kind) {
    case Layer::Kind::Fill:
        for (int y = clip.top; y < clip.top + clip.height; ++y) std::fill_n(area.At(clip.left, y), clip.width, layer.colour);
        break;
    case Layer::Kind::Picture:
        if (layer.runs) {
            DrawRuns(*layer.runs, layer.x, layer.y, clip, area);
            break;
        }
        [[fallthrough]];
    case Layer::Kind::View: {
        // Every pixel of the picture a square of the factor's side.
        const Source from = SourceOf(layer);
        for (int y = clip.top; y < clip.top + clip.height; ++y) {
            const std::uint32_t* row = from.pixels + static_cast<std::size_t>(y / k - from.y) * from.stride - from.x;
            std::uint32_t* out = area.At(clip.left, y);
            const int end = clip.left + clip.width;
            if (k == 1 && layer.kind == Layer::Kind::View) {  // never clear
                std::copy(row + clip.left, row + end, out);
                continue;
            }
            if (k == 1) {
                for (int x = clip.left; x < end; ++x, ++out)
                    if (const std::uint32_t pixel = row[x]; pixel != kClear) *out = pixel;
                continue;
            }
            for (int x = clip.left; x < end;) {
                const int column = x / k;
                const int runEnd = std::min(end, (column + 1) * k);
                if (const std::uint32_t pixel = row[column]; pixel != kClear)
                    std::fill(out, out + (runEnd - x), pixel);
                out += runEnd - x;
                x = runEnd;
            }
        }
        break;
    }
    case Layer::Kind::Text: {
        FaceFont& font = Font(layer.family);
        const FaceRect inside{layer.box.left + layer.margin, layer.box.top + layer.margin, layer.box.width - 2 * layer.margin,
                              layer.box.height - 2 * layer.margin};
        const int x = layer.centred ? inside.left + (inside.width - font.Width(layer.key, layer.pixels)) / 2 : inside.left;
        const int baseline = inside.top + (inside.height - font.LineHeight(layer.pixels)) / 2 + font.Ascent(layer.pixels);
        const int reach = layer.outlineReach;
        for (int dx = -reach; reach > 0 && dx <= reach; ++dx)
            for (int dy = -reach; dy <= reach; ++dy)
                if (dx != 0 || dy != 0) font.Draw(area, clip, layer.key, x + dx, baseline + dy, layer.pixels, layer.outline);
        font.Draw(area, clip, layer.key, x, baseline, layer.pixels, layer.colour);
        break;
    }
    }
}

// The tiles are 16 designed pixels a side on a grid through the viewport's corner, so a
// changed tile of the view is one tile of the face; those at the face's edges are cut.
void FaceCanvas::Parts::Grid() {
    const int tile = kFaceTile * factor;
    const auto edges = [&](int origin, int size) {
        std::vector<int> at{0};
        for (int edge = origin % tile; edge < size; edge += tile)
            if (edge > 0) at.push_back(edge);
        at.push_back(size);
        return at;
    };
    columns = edges(kFaceViewport.left * factor, width);
    rows = edges(kFaceViewport.top * factor, height);
    marked.assign((columns.size() - 1) * (rows.size() - 1), 0);
}

void FaceCanvas::Parts::Mark(FaceRect shown, char why) {
    shown = Intersect(shown, {0, 0, width, height});
    if (Empty(shown)) return;
    // The tiles from the one holding the first pixel to the one holding the last.
    const auto span = [](const std::vector<int>& edges, int from, int to) {
        const auto first = std::upper_bound(edges.begin(), edges.end(), from) - edges.begin() - 1;
        const auto last = std::upper_bound(edges.begin(), edges.end(), to - 1) - edges.begin() - 1;
        return std::pair<std::size_t, std::size_t>(static_cast<std::size_t>(first), static_cast<std::size_t>(last));
    };
    const std::size_t across = columns.size() - 1;
    const auto [firstRow, lastRow] = span(rows, shown.top, shown.top + shown.height);
    const auto [firstColumn, lastColumn] = span(columns, shown.left, shown.left + shown.width);
    for (std::size_t row = firstRow; row <= lastRow; ++row)
        for (std::size_t col = firstColumn; col <= lastColumn; ++col)
            marked[row * across + col] = std::max(marked[row * across + col], why);
}

void FaceCanvas::Parts::DrawTile(FaceRect tile, bool byViewAlone) {
    // Drawing starts at the topmost layer that covers the whole tile: nothing under it shows.
    std::size_t first = layers.size();
    while (first > 0 && !Covers(layers[first - 1], tile)) --first;
    if (byViewAlone && first > 0 && layers[first - 1].kind == Layer::Kind::View &&
        std::none_of(layers.begin() + static_cast<std::ptrdiff_t>(first), layers.end(),
                     [&](const Layer& above) { return !Empty(Intersect(above.clip, tile)); })) {
        // Nothing but the view, whose pixels here differ from before: so does the tile.
        Draw(layers[first - 1], {pixels.data() + static_cast<std::size_t>(tile.top) * width + tile.left, width, tile.left,
                                 tile.top, tile.width, tile.height});
        changed.push_back(tile);
        return;
    }
    scratch.resize(static_cast<std::size_t>(tile.width) * tile.height);
    if (first == 0)
        std::fill(scratch.begin(), scratch.end(), 0);
    else
        --first;
    const PixelArea area{scratch.data(), tile.width, tile.left, tile.top, tile.width, tile.height};
    for (std::size_t i = first; i < layers.size(); ++i) Draw(layers[i], area);
    bool same = true;
    for (int y = 0; y < tile.height && same; ++y)
        same = std::equal(scratch.begin() + static_cast<std::ptrdiff_t>(y) * tile.width,
                          scratch.begin() + static_cast<std::ptrdiff_t>(y + 1) * tile.width,
                          pixels.begin() + static_cast<std::ptrdiff_t>(tile.top + y) * width + tile.left);
    if (same) return;
    for (int y = 0; y < tile.height; ++y)
        std::copy_n(scratch.begin() + static_cast<std::ptrdiff_t>(y) * tile.width, tile.width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(tile.top + y) * width + tile.left);
    changed.push_back(tile);
}

const std::vector<FaceRect>& FaceCanvas::Update(const GameWindow& game, ViewDecor& decor, FaceOverlays overlays, int factor) {
    Parts& p = *parts_;
    factor = std::max(1, factor);
    p.changed.clear();
    const MapRect onMap{-game.Controls().Grid.left, -game.Controls().Grid.top, kViewWidth, kViewHeight};
    const std::vector<MapRect> viewParts = p.view.Show(game, decor, onMap);
    const bool whole = factor != p.factor;
    if (whole) {
        p.factor = factor;
        p.width = kFaceSize.width * factor;
        p.height = kFaceSize.height * factor;
        p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0);
        p.Grid();
    }
    // The game's own controls, or a copy with the weapon hints while a pickup shows.
    std::optional<WindowControls> hinted;
    if (decor.Feedback().PickedWeapon() != nullptr) hinted = ShownControls(game.Controls(), decor.Feedback());
    const WindowControls& shown = hinted ? *hinted : game.Controls();
    const WeaponCounts counts = WeaponCountsOf(game);
    const FaceRect pausePlate = overlays.paused ? PausePlateRect(game) : FaceRect{};
    const bool sameLayers = !whole && p.madeFrom && p.madeFrom->controls == shown && p.madeFrom->overlays == overlays &&
                            p.madeFrom->counts == counts && p.madeFrom->pausePlate == pausePlate;
    std::vector<Layer> layers;
    if (sameLayers) {
        layers = std::move(p.layers);
    } else {
        layers = p.Layers(game, shown, overlays);
        p.madeFrom = Parts::Inputs{shown, overlays, counts, pausePlate};
    }
    if (whole) {
        std::fill(p.marked.begin(), p.marked.end(), Parts::kByLayer);
    } else {
        for (const MapRect& part : viewParts)
            p.Mark(Scaled({kFaceViewport.left + part.left, kFaceViewport.top + part.top, part.width, part.height}, factor),
                   Parts::kByView);
        // A layer that is not as it was shows something else, where it is and where it was.
        // Most frames keep the list as it was, layer for layer.
        const auto in = [](const std::vector<Layer>& list, std::size_t at, const Layer& layer) {
            return (at < list.size() && list[at] == layer) || std::find(list.begin(), list.end(), layer) != list.end();
        };
        if (!sameLayers) {
            for (std::size_t i = 0; i < layers.size(); ++i)
                if (!in(p.layers, i, layers[i])) p.Mark(layers[i].clip, Parts::kByLayer);
            for (std::size_t i = 0; i < p.layers.size(); ++i)
                if (!in(layers, i, p.layers[i])) p.Mark(p.layers[i].clip, Parts::kByLayer);
        }
    }
    p.layers = std::move(layers);
    const std::size_t across = p.columns.size() - 1;
    for (std::size_t row = 0; row + 1 < p.rows.size(); ++row)
        for (std::size_t col = 0; col < across; ++col) {
            char& mark = p.marked[row * across + col];
            if (!mark) continue;
            const bool byViewAlone = mark == Parts::kByView;
            mark = 0;
            const FaceRect tile{p.columns[col], p.rows[row], p.columns[col + 1] - p.columns[col], p.rows[row + 1] - p.rows[row]};
            if (whole) {
                // Every tile is new to the window, even one that happens to be black.
                const std::size_t before = p.changed.size();
                p.DrawTile(tile, false);
                if (p.changed.size() == before) p.changed.push_back(tile);
            } else {
                p.DrawTile(tile, byViewAlone);
            }
        }
    return p.changed;
}
