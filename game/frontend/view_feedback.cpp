// SPDX-License-Identifier: MIT
// The view's answers to what happens in play, worked out from what changed between looks.
#include "frontend/view_feedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "frontend/pixel_text.h"
#include "frontend/view_palette.h"
#include "frontend/view_scenery.h"

namespace {
namespace vc = view_colour;
constexpr int kBombPoints = 80;
constexpr int kFigureTop = 10, kFigureHeight = 70;  // where a figure stands in its box
constexpr int kMarkerInset = 8;
// The ring under a power-up, and how far its pulse reaches when the player is a step away.
constexpr int kRingRadiusX = 14, kRingRadiusY = 5;
constexpr int kPulseRadiusX = 19, kPulseRadiusY = 8;
constexpr int kPulseMs = 480;

// An ellipse's outline of 64 points around (cx, cy). The rings come in a handful of sizes
// and are drawn at every frame: each size's points are worked out once.
using EllipsePoints = std::array<std::pair<int, int>, 64>;
const EllipsePoints& EllipseOf(int rx, int ry) {
    thread_local std::map<std::pair<int, int>, EllipsePoints> made;
    const auto [at, fresh] = made.try_emplace({rx, ry});
    if (fresh)
        for (int a = 0; a < 64; ++a) {
            const double angle = a * 2 * 3.14159265358979 / 64;
            at->second[static_cast<std::size_t>(a)] = {static_cast<int>(std::lround(rx * std::cos(angle))),
                                                       static_cast<int>(std::lround(ry * std::sin(angle)))};
        }
    return at->second;
}

template <typename Dot>
void Ellipse(int cx, int cy, int rx, int ry, Dot dot) {
    for (const auto& [x, y] : EllipseOf(rx, ry)) dot(cx + x, cy + y);
}

int CellCode(int column, int row) { return column * 1000 + row; }

int Sign(int v) { return (v > 0) - (v < 0); }

// A small arrowhead around (0, 0) pointing along (dx, dy).
bool InArrow(int u, int v, int dx, int dy) {
    const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    const double along = (u * dx + v * dy) / length, across = (-u * dy + v * dx) / length;
    return along >= -3.5 && along <= 4.5 && std::abs(across) <= (4.5 - along) * 0.55;
}

// What each pixel of an arrow's 15 by 15 box is, for one direction.
enum class ArrowPixel : std::uint8_t { None, Ink, Body, Tip };
using ArrowMask = std::array<ArrowPixel, 15 * 15>;

ArrowMask MakeArrowMask(int dx, int dy) {
    ArrowMask mask{};
    for (int v = -7; v <= 7; ++v)
        for (int u = -7; u <= 7; ++u) {
            ArrowPixel& pixel = mask[static_cast<std::size_t>((v + 7) * 15 + u + 7)];
            if (InArrow(u, v, dx, dy)) {
                if (std::abs(u) <= 6 && std::abs(v) <= 6) pixel = u * dx + v * dy >= 2 ? ArrowPixel::Tip : ArrowPixel::Body;
                continue;
            }
            bool touches = false;
            for (int k = 0; k < 9 && !touches; ++k) touches = InArrow(u + k % 3 - 1, v + k / 3 - 1, dx, dy);
            if (touches) pixel = ArrowPixel::Ink;
        }
    return mask;
}

// The shape of an arrow depends on its direction alone, and there are nine: each is
// worked out once rather than at every paint of every mark.
const ArrowMask& ArrowMaskOf(int dx, int dy) {
    static const std::array<ArrowMask, 9> masks = [] {
        std::array<ArrowMask, 9> all{};
        for (int i = 0; i < 9; ++i) all[static_cast<std::size_t>(i)] = MakeArrowMask(i / 3 - 1, i % 3 - 1);
        return all;
    }();
    return masks[static_cast<std::size_t>((dx + 1) * 3 + dy + 1)];
}

void DrawArrow(const PixelArea& area, const ViewFeedback::Marker& m) {
    const std::uint32_t body = m.fighter ? vc::FighterRed : vc::PoliceLight;
    const std::uint32_t tip = m.fighter ? vc::Helmet : vc::White;
    const ArrowMask& mask = ArrowMaskOf(m.dx, m.dy);
    for (int v = -7; v <= 7; ++v)
        for (int u = -7; u <= 7; ++u) {
            const ArrowPixel pixel = mask[static_cast<std::size_t>((v + 7) * 15 + u + 7)];
            if (pixel != ArrowPixel::None)
                PutPixel(area, m.at.x + u, m.at.y + v,
                         pixel == ArrowPixel::Ink ? vc::Ink : pixel == ArrowPixel::Tip ? tip : body);
        }
}

// Where a figure's body lies on the map, for telling whether the view shows it.
MapRect FigureRect(int column, int row) {
    const MapPoint box = CellBox(column, row);
    return {box.x + 8, box.y + kFigureTop, 25, kFigureHeight};
}

std::uint32_t Jitter(int a, int b) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 2654435761u ^ static_cast<std::uint32_t>(b) * 40503u;
    return h ^ (h >> 16);
}
}  // namespace

void ViewFeedback::Observe(const GameWindow& game) {
    now_ = game.Now();
    const Mode mode = game.CurrentMode();
    const bool playing = mode == Mode::Playing || mode == Mode::CaughtPause;
    const GameState& s = game.State();
    player_ = {s.PlayerX, s.PlayerY};
    view_ = {-game.Controls().Grid.left, -game.Controls().Grid.top, kViewWidth, kViewHeight};
    if (!playing) {
        std::vector<MapRect> drawn = std::move(drawn_);  // still on screen until painted over
        const MapRect view = view_;
        const std::int64_t now = now_;
        *this = ViewFeedback();
        drawn_ = std::move(drawn);
        view_ = view;
        now_ = now;
        return;
    }
    // A new game starts its score from nothing; only a rise is a fire's.
    const std::int64_t score = s.Score.Value();
    const std::int64_t gained = playing_ ? score - score_ : 0;
    // Charges only rise by a pickup (a burn spends them, a new game is not looked at as a
    // rise); a capture that takes a power-up away gives none, so it shows nothing here.
    if (playing_) {
        if (s.LighterAmmo > lighters_) pickups_.push_back({Weapon::Lighter, s.LighterAmmo - lighters_, s.LighterAmmo, now_});
        if (s.BombAmmo > bombs_) pickups_.push_back({Weapon::Bomb, s.BombAmmo - bombs_, s.BombAmmo, now_});
    }
    lighters_ = s.LighterAmmo;
    bombs_ = s.BombAmmo;
    playing_ = true;
    score_ = score;

    std::vector<int> burning;
    std::vector<MapPoint> lit;
    fires_.clear();
    ruins_.clear();
    const CityList& city = game.City();
    for (int i = 0; i < city.Count(); ++i) {
        const CityEntry& entry = city.Read(i);
        const int state = CityList::State(entry), column = CityList::Column(entry), row = CityList::Row(entry);
        if (state >= kFirstRuin) {
            ruins_.push_back({column, row});
        } else if (state >= kFirstFire) {
            fires_.push_back({column, row});
            burning.push_back(CellCode(column, row));
            if (std::find(burning_.begin(), burning_.end(), CellCode(column, row)) == burning_.end())
                lit.push_back({column, row});
        }
    }
    burning_ = std::move(burning);
    if (!lit.empty() && gained > 0) {
        const int each = static_cast<int>(gained / static_cast<std::int64_t>(lit.size()));
        for (const MapPoint& cell : lit) points_.push_back({cell, each, now_});
        if (each >= kBombPoints) bombAt_ = now_;
    }
    std::erase_if(points_, [this](const Points& p) { return now_ - p.since >= kPointsMs; });
    std::erase_if(pickups_, [this](const Pickup& p) { return now_ - p.since >= std::max(kPickupMs, kPickedWeaponMs); });

    powerUps_.clear();
    for (const auto& [x, y] : {std::pair{s.LighterPickupX, s.LighterPickupY}, std::pair{s.BombPickupX, s.BombPickupY}})
        if (x >= 0 && y >= 0) powerUps_.push_back({x, y});

    markers_.clear();
    const struct {
        Int16 x, y;
        bool fighter;
    } pursuers[] = {{s.Cop1X, s.Cop1Y, false}, {s.Cop2X, s.Cop2Y, false}, {s.FighterX, s.FighterY, true}};
    const MapRect map{0, 0, game.Canvas().Width(), game.Canvas().Height()};
    const MapPoint centre{view_.left + view_.width / 2, view_.top + view_.height / 2};
    for (const auto& p : pursuers) {
        const MapRect body = FigureRect(p.x, p.y);
        if (!body.Intersected(map).Intersected(view_).Empty()) continue;
        const MapPoint target{body.left + body.width / 2, body.top + body.height / 2};
        // Where the line from the view's centre to the pursuer leaves the view, a little
        // inside its edge: pursuers in different directions get marks in different places.
        const double offX = target.x - centre.x, offY = target.y - centre.y;
        const double reachX = view_.width / 2 - kMarkerInset, reachY = view_.height / 2 - kMarkerInset;
        const double t = std::min(offX != 0 ? reachX / std::abs(offX) : 1e9, offY != 0 ? reachY / std::abs(offY) : 1e9);
        int x = centre.x + static_cast<int>(std::lround(offX * t));
        int y = centre.y + static_cast<int>(std::lround(offY * t));
        // The arrow in one of eight directions, the nearest to the pursuer's.
        int dx = Sign(static_cast<int>(offX)), dy = Sign(static_cast<int>(offY));
        if (std::abs(offX) * 2.4 < std::abs(offY)) dx = 0;
        if (std::abs(offY) * 2.4 < std::abs(offX)) dy = 0;
        // Two pursuers in the same direction: the later mark steps along the edge.
        for (const Marker& other : markers_)
            if (std::abs(other.at.x - x) < 12 && std::abs(other.at.y - y) < 12) {
                if (std::abs(x - centre.x) >= static_cast<int>(reachX))
                    y += y > centre.y ? -13 : 13;
                else
                    x += x > centre.x ? -13 : 13;
            }
        markers_.push_back({{x, y}, dx, dy, p.fighter});
    }
}

std::vector<MapRect> ViewFeedback::Drawn() const {
    // A shake moves the whole view by a few pixels, and the flash lies over all of it; a
    // margin takes the edges in too.
    if (now_ - bombAt_ >= 0 && now_ - bombAt_ < kShakeMs)
        return {{view_.left - 4, view_.top - 4, view_.width + 8, view_.height + 8}};
    // Each box holds every place its thing can draw in, whatever its phase (see Paint).
    std::vector<MapRect> boxes;
    for (const MapPoint& cell : powerUps_) {
        const int cx = cell.x * kCellWidth + 20, ground = cell.y * kCellHeight + 62;
        const int top = std::min(PowerUpBox(cell.x, cell.y).y + 24, ground - 5);
        boxes.push_back({cx - kPulseRadiusX - 1, top, 2 * kPulseRadiusX + 3, ground + kPulseRadiusY + 3 - top});
    }
    for (const Pickup& p : pickups_) {
        if (now_ - p.since >= kPickupMs) continue;
        const MapPoint at = PickupAt(p);
        boxes.push_back({at.x - 1, at.y - 1, pixel_text::Width(PickupText(p)) + 2, pixel_text::kGlyphHeight + 2});
    }
    for (const MapPoint& cell : ruins_) {
        const MapPoint box = CellBox(cell.x, cell.y);
        boxes.push_back({box.x + 14, box.y + 2, 14, 54});
    }
    for (const MapPoint& cell : fires_) {
        const MapPoint box = CellBox(cell.x, cell.y);
        boxes.push_back({box.x + 8, box.y + 2, 26, 25});
    }
    for (const Points& p : points_) {
        const MapPoint at = PointsAt(p);
        boxes.push_back({at.x - 1, at.y - 1, pixel_text::Width(PointsText(p)) + 2, pixel_text::kGlyphHeight + 2});
    }
    for (const Marker& m : markers_) boxes.push_back({m.at.x - 7, m.at.y - 7, 15, 15});
    return boxes;
}

std::vector<MapRect> ViewFeedback::TakeChanged() {
    std::vector<MapRect> now = Drawn();
    std::vector<MapRect> changed = std::move(drawn_);
    changed.insert(changed.end(), now.begin(), now.end());
    drawn_ = std::move(now);
    return changed;
}

std::string ViewFeedback::PointsText(const Points& p) { return "+" + std::to_string(p.points); }

MapPoint ViewFeedback::PointsAt(const Points& p) const {
    const MapPoint box = CellBox(p.cell.x, p.cell.y);
    const std::string text = PointsText(p);
    int x = box.x + 20 - pixel_text::Width(text) / 2;
    // From just over the head upwards, clear of the figure's face.
    const int y = box.y - 1 - static_cast<int>((now_ - p.since) * 24 / kPointsMs);
    // A cell below the player's would rise across the player: it rises beside them.
    const MapRect figure = FigureRect(player_.x, player_.y);
    if (!MapRect{x - 1, y - 1, pixel_text::Width(text) + 2, pixel_text::kGlyphHeight + 2}.Intersected(figure).Empty())
        x = figure.left + figure.width + 2;
    return {x, y};
}

std::string ViewFeedback::PickupText(const Pickup& p) {
    const char* what = p.weapon == Weapon::Lighter ? (p.gained == 1 ? " LIGHTER" : " LIGHTERS")
                                                   : (p.gained == 1 ? " BOMB" : " BOMBS");
    return "+" + std::to_string(p.gained) + what + " (" + std::to_string(p.held) + ")";
}

MapPoint ViewFeedback::PickupAt(const Pickup& p) const {
    // From just over the player's head, where the eyes are; kept whole inside the view.
    const MapPoint box = CellBox(player_.x, player_.y);
    const int width = pixel_text::Width(PickupText(p));
    const int x = std::clamp(box.x + 20 - width / 2, view_.left + 2, view_.left + view_.width - width - 2);
    const int y = box.y - 1 - static_cast<int>((now_ - p.since) * 20 / kPickupMs);
    return {x, std::max(y, view_.top + 2)};
}

const ViewFeedback::Pickup* ViewFeedback::PickedWeapon() const {
    if (pickups_.empty() || now_ - pickups_.back().since >= kPickedWeaponMs) return nullptr;
    return &pickups_.back();
}

bool ViewFeedback::OneStepFrom(const MapPoint& cell) const {
    return std::abs(player_.x - cell.x) + std::abs(player_.y - cell.y) == 1;
}

MapPoint ViewFeedback::Shake() const {
    const std::int64_t age = now_ - bombAt_;
    if (age < 0 || age >= kShakeMs) return {0, 0};
    constexpr MapPoint kSteps[] = {{3, 1}, {-3, -1}, {2, -2}, {-2, 2}, {1, 1}, {-1, 0}, {1, 0}, {0, 0}};
    return kSteps[std::min<std::int64_t>(age / 34, 7)];
}

void ViewFeedback::Paint(const PixelArea& area) const {
    // A power-up floats at head height over its cell: a ring on that cell's ground with the
    // item's shadow in it, and a beam down from the item to it, show where to stand to take
    // it; the ring pulses while the player stands a step from it.
    for (const MapPoint& cell : powerUps_) {
        const int cx = cell.x * kCellWidth + 20, ground = cell.y * kCellHeight + 62;
        const MapPoint item = PowerUpBox(cell.x, cell.y);
        const int beamTop = item.y + 24, beamBottom = ground - 2;
        const MapRect player = FigureRect(player_.x, player_.y);
        const auto behindPlayer = [&](int x, int y) {
            return y >= player.top && y < player.top + player.height && x >= player.left && x < player.left + player.width;
        };
        for (int y = beamTop; y < beamBottom; ++y) {
            if (behindPlayer(cx, y)) continue;  // the player stays clear in front of the beam
            // Glints run down the beam, from the item to the ring.
            const bool glint = (y - static_cast<int>(now_ / 40)) % 6 == 0;
            TintBox(area, cx - 4, y, 9, 1, vc::Leaf, glint ? 170 : 96);
            TintBox(area, cx - 1, y, 3, 1, vc::FireCore, glint ? 150 : 70);
        }
        // The item's shadow, straight under it on the ring's ground.
        TintBox(area, cx - 9, ground - 2, 19, 5, vc::Ink, 110);
        TintBox(area, cx - 6, ground - 3, 13, 7, vc::Ink, 70);
        if (OneStepFrom(cell)) {
            const int phase = static_cast<int>(now_ % kPulseMs);
            const int grow = phase * (kPulseRadiusX - kRingRadiusX) / kPulseMs;
            const int growY = phase * (kPulseRadiusY - kRingRadiusY) / kPulseMs;
            const std::uint32_t colour = phase < kPulseMs / 2 ? vc::FireCore : vc::FireYellow;
            Ellipse(cx, ground, kRingRadiusX + 1 + grow, kRingRadiusY + 1 + growY, [&](int x, int y) {
                if (!behindPlayer(x, y)) PutPixel(area, x, y, colour);
            });
        }
        Ellipse(cx, ground, kRingRadiusX, kRingRadiusY, [&](int x, int y) {
            PutPixel(area, x, y, vc::Leaf);
            PutPixel(area, x, y + 1, vc::GreenDark);
        });
    }
    // Smoke rising from every ruin and sparks over every fire: small, and drawn over
    // everything, so a fire or ruin behind a figure or the row in front still shows.
    for (const MapPoint& cell : ruins_) {
        const MapPoint box = CellBox(cell.x, cell.y);
        for (int puff = 0; puff < 2; ++puff) {
            const int phase = static_cast<int>((now_ / 45 + puff * 13 + Jitter(cell.x, cell.y) % 26) % 26);
            const int x = box.x + 16 + puff * 7 + (phase / 6) % 2 - phase / 9;
            const int y = box.y + 52 - phase * 2;
            const std::uint32_t colour = phase < 8 ? vc::SmokeDark : phase < 18 ? vc::Smoke : vc::SmokeLight;
            const int size = phase < 10 ? 3 : 4;
            FillBox(area, x, y, size, size, colour);
        }
    }
    for (const MapPoint& cell : fires_) {
        const MapPoint box = CellBox(cell.x, cell.y);
        for (int spark = 0; spark < 3; ++spark) {
            const std::uint32_t h = Jitter(cell.x * 7 + spark, cell.y);
            const int phase = static_cast<int>((now_ / 34 + h % 9) % 9);
            const int x = box.x + 8 + static_cast<int>(h % 25) + (phase % 3 == 1 ? 1 : 0);
            const int y = box.y + 26 - phase * 3;
            PutPixel(area, x, y, phase < 3 ? vc::FireCore : phase < 6 ? vc::FireYellow : vc::FireOrange);
        }
    }
    for (const Points& p : points_) {
        const MapPoint at = PointsAt(p);
        const std::uint32_t colour = now_ - p.since < kPointsMs * 2 / 3 ? vc::FireYellow : vc::FireOrange;
        pixel_text::DrawOutlined(area, PointsText(p), at.x, at.y, colour, vc::Ink);
    }
    for (const Pickup& p : pickups_) {
        if (now_ - p.since >= kPickupMs) continue;
        const MapPoint at = PickupAt(p);
        // In the ring's green, which only the view's own answers use over the map.
        pixel_text::DrawOutlined(area, PickupText(p), at.x, at.y, vc::Leaf, vc::Ink);
    }
    for (const Marker& m : markers_) DrawArrow(area, m);
    if (now_ - bombAt_ >= 0 && now_ - bombAt_ < kFlashMs)
        TintBox(area, view_.left - 4, view_.top - 4, view_.width + 8, view_.height + 8, vc::FireCore, 110);
}
