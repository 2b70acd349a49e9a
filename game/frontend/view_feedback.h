// SPDX-License-Identifier: MIT
// How the view answers the player, drawn over the view and never into the game's map: the
// points a fire earned rising from its cell, a flash and a short shake on a bomb, smoke
// over ruins and sparks over fires (seen even behind a figure or the row in front), and a
// mark at the view's edge toward each pursuer outside it, and a ring on the ground under each
// power-up where it is taken, pulsing when the player stands a step from it, and the
// charges a pickup gave rising from the player's cell. It only looks at the game after
// its events and keeps time by the game's clock, so a held game holds it too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "model/map_canvas.h"
#include "model/map_geometry.h"
#include "rules/game_window.h"

class ViewFeedback {
public:
    // How long each answer lasts, in game milliseconds.
    static constexpr int kPointsMs = 900;
    static constexpr int kFlashMs = 100;
    static constexpr int kShakeMs = 240;
    static constexpr int kPickupMs = 1400;
    // How long the HUD's weapon row shows the weapon a pickup filled.
    static constexpr int kPickedWeaponMs = 1500;

    struct Points {
        MapPoint cell;
        int points;
        std::int64_t since;
    };
    // Charges a pickup gave: how many, of which weapon, and how many are held now.
    struct Pickup {
        Int16 weapon;  // Weapon::Lighter or Weapon::Bomb
        int gained;
        int held;
        std::int64_t since;
    };
    struct Marker {
        MapPoint at;       // the mark's centre, inside the view
        int dx, dy;        // where it points: -1, 0 or 1 across and down
        bool fighter;      // the fire fighter's colours, else the police's
    };

    // Looks at the game after one of its events.
    void Observe(const GameWindow& game);
    // Draws the feedback over the view's pixels; the area is in map coordinates.
    void Paint(const PixelArea& area) const;
    // How far the view is moved by a bomb's shake now (0, 0 when still).
    MapPoint Shake() const;
    // The parts of the map whose pixels may have changed since the last call: where the
    // feedback drew then and where it draws now (the whole view during a bomb's shake).
    std::vector<MapRect> TakeChanged();
    // Where it draws now: a box around each thing it draws.
    std::vector<MapRect> Drawn() const;

    const std::vector<Points>& RisingPoints() const { return points_; }
    const std::vector<Pickup>& Pickups() const { return pickups_; }
    // The weapon the last pickup filled while the HUD is to show it (none after a while).
    const Pickup* PickedWeapon() const;
    // "+1 BOMB (4)", "+3 LIGHTERS (9)".
    static std::string PickupText(const Pickup& p);
    // Where the text of a pickup stands now (its top left), on the map.
    MapPoint PickupAt(const Pickup& p) const;
    const std::vector<Marker>& Markers() const { return markers_; }
    // The cells whose power-up shows where to stand for it.
    const std::vector<MapPoint>& PowerUpCells() const { return powerUps_; }
    MapRect View() const { return view_; }
    // Whether the player stands one step (a column or a row) from the power-up's cell.
    bool OneStepFrom(const MapPoint& cell) const;

private:
    static std::string PointsText(const Points& p);
    MapPoint PointsAt(const Points& p) const;  // where its text's top left stands now

    std::int64_t now_ = 0;
    MapRect view_{};
    MapPoint player_{};
    bool playing_ = false;
    std::int64_t score_ = 0;
    Int16 lighters_ = 0, bombs_ = 0;  // the charges at the last look
    std::vector<Pickup> pickups_;
    std::vector<int> burning_;  // cells on fire at the last look, column * 1000 + row
    std::vector<MapPoint> fires_, ruins_, powerUps_;
    std::vector<Points> points_;
    std::vector<Marker> markers_;
    std::int64_t bombAt_ = -1'000'000;
    std::vector<MapRect> drawn_;  // where it drew at the last TakeChanged
};
