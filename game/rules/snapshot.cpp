// SPDX-License-Identifier: MIT
// The window's state taken whole and put back: the map picture goes as its drawings, named
// by sprite set and image so that they find the same images in any run of the game.
#include "rules/game_window.h"

namespace {
// The set and image number of a sprite of the pictures; false for one that is not theirs.
bool SpriteName(const Pictures& pictures, const Sprite* sprite, SnapshotDrawing& drawing) {
    for (const SpriteSetDesign& design : kSpriteSets) {
        const SpriteSet* set = pictures.SetByName(design.name);
        if (!set || set->images.empty()) continue;
        const Sprite* first = set->images.data();
        if (sprite >= first && sprite < first + set->images.size()) {
            drawing.set = design.name;
            drawing.index = static_cast<int>(sprite - first) + 1;
            return true;
        }
    }
    return false;
}
}  // namespace

GameSnapshot GameWindow::Snapshot() const {
    GameSnapshot s;
    s.state = state_;
    s.city = city_;
    s.compare = compare_;
    s.controls = controls_;
    s.timers = timers_;
    s.menu = menu_;
    for (const DrawOp& op : grid_.Operations()) {
        SnapshotDrawing drawing;
        drawing.x = op.x;
        drawing.y = op.y;
        drawing.style = op.style;
        // Every drawing is one of the game's pictures (DrawSprite); a stray one would be a fault.
        if (SpriteName(pictures_, op.sprite, drawing)) s.drawings.push_back(drawing);
    }
    s.highscore = highscore_;
    s.ended = ended_;
    s.mapRefresh = refreshRequested_;
    s.random = ports_.random.SavedState();
    return s;
}

bool GameWindow::Restore(const GameSnapshot& s) {
    std::vector<DrawOp> drawings;
    for (const SnapshotDrawing& d : s.drawings) {
        const SpriteSet* set = pictures_.SetByName(d.set.c_str());
        const Sprite* sprite = set ? set->Image(d.index) : nullptr;
        if (!sprite) return false;
        drawings.push_back({sprite, d.x, d.y, d.style});
    }
    if (!s.random.empty() && !ports_.random.RestoreState(s.random)) return false;
    state_ = s.state;
    city_ = s.city;
    compare_ = s.compare;
    controls_ = s.controls;
    timers_ = s.timers;  // the clock keeps driving the same bank
    menu_ = s.menu;
    grid_.Clear();
    for (const DrawOp& op : drawings) grid_.Draw(op);
    highscore_ = s.highscore;
    ended_ = s.ended;
    clock_.SetStopped(s.ended);
    refreshRequested_ = s.mapRefresh;
    return true;
}
