// SPDX-License-Identifier: MIT
// Reset values of the game record: the title screen starts from these.
#include "rules/game_state.h"

namespace {
struct ResetOne {
    GameState& state;
    std::int64_t value;
    void operator()(Int16 GameState::*field) const { state.*field = static_cast<Int16>(value); }
    void operator()(Variant GameState::*field) const { state.*field = value; }
    void operator()(std::string GameState::*field) const { (state.*field).clear(); }
};
}  // namespace

void GameState::ApplyReset() {
    for (const GameStateField& field : kGameStateFields)
        if (field.reset) std::visit(ResetOne{*this, field.resetValue}, field.member);
}
