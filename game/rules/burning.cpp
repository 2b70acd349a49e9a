// SPDX-License-Identifier: MIT
// Drawing the city layer by layer, and the life of a fire: flames, ruin, removal.
#include "rules/game_window.h"

namespace {
constexpr int kRuinImage = 4;

// Flames 1, 2, 3 in turn for the fire's nine frames, then the ruin.
int FireImage(int burnState) { return burnState >= kFirstRuin ? kRuinImage : (burnState - kFirstFire) % 3 + 1; }

}  // namespace

// Kept quirk: one pass over the list for one layer. The count is taken once, so removals during the
// pass leave indices at the end with nothing to handle; and the index always moves on,
// so the entry that slides into a removed entry's place waits for the next pass.
void GameWindow::DrawBuildings(Int16 layer) {
    state_.Counter = 0;
    if (city_.Count() == 0) return;
    const int n = city_.Count();
    for (state_.Counter = 0; state_.Counter.Value() < n; state_.Counter += 1) {
        const int i = static_cast<int>(state_.Counter.Value());
        if (i >= city_.Count()) continue;
        // A new building that the insertion put behind a later row would be drawn over
        // the rows below it; it goes before it is ever seen.
        if (i > 0 && CityList::Row(city_.Read(i)) < CityList::Row(city_.Read(i - 1))) {
            compare_.MarkFree(CityList::CellCode(city_.Read(i)));
            city_.Remove(i);
            if (i >= city_.Count()) continue;
        }
        const CityEntry& entry = city_.Read(i);
        state_.ItemY = static_cast<Int16>(CityList::Row(entry));
        state_.ItemX = static_cast<Int16>(CityList::Column(entry));
        state_.ItemState = static_cast<Int16>(CityList::State(entry));
        if (CityList::Layer(entry) != layer) continue;
        if (state_.ItemState < kFirstFire)
            DrawSprite(pictures_.Buildings, state_.ItemState, CellBox(state_.ItemX, state_.ItemY));
        else
            Burning();
    }
}

// One frame of a fire or ruin: its picture, then one step on. Kept quirk: the entry keeps its place in
// the list when it turns into a ruin, even though its new layer digit would sort it first.
void GameWindow::Burning() {
    const int index = static_cast<int>(state_.Counter.Value());
    const CityEntry& entry = city_.Read(index);
    const std::string cell = CityList::CellCode(entry);
    state_.BurnState = static_cast<Int16>(CityList::State(entry));
    DrawSprite(pictures_.Fire, FireImage(state_.BurnState), CellBox(state_.ItemX, state_.ItemY));
    if (state_.BurnState >= kLastRuin) {
        compare_.MarkFree(cell);
        city_.Remove(index);
        return;
    }
    state_.BurnState += 1;
    const char layerDigit = state_.BurnState >= kFirstRuin ? '1' : '2';
    city_.Replace(index, layerDigit + cell + std::to_string(state_.BurnState));
}
