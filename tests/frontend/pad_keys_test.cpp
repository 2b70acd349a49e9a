// SPDX-License-Identifier: MIT
// The repeat of a held direction on a pad, and what each button does.
#include <gtest/gtest.h>

#include "frontend/pad_keys.h"
#include "model/controls.h"

namespace {
const PadAction kUp{PadAction::Kind::Key, Key::Up};
const PadAction kRight{PadAction::Kind::Key, Key::Right};
}  // namespace

TEST(PadKeys, AHeldDirectionRepeatsAsAHeldKeyAndOnlyTheLastOne) {
    PadKeys keys(500, 40);
    struct Step {
        std::int64_t at;
        std::optional<PadEvent> event;  // none: only a look for repeats
        std::vector<PadAction> acted;
    };
    const Step steps[] = {
        {0, PadEvent{PadButton::Up, true}, {kUp}},
        {499, std::nullopt, {}},
        {500, std::nullopt, {kUp}},
        {520, std::nullopt, {}},
        {540, std::nullopt, {kUp}},
        {560, PadEvent{PadButton::Right, true}, {kRight}},  // the newer direction takes over
        {600, std::nullopt, {}},
        {1060, std::nullopt, {kRight}},
        {1070, PadEvent{PadButton::Up, false}, {}},          // letting go of the older one
        {1100, std::nullopt, {kRight}},
        {2000, std::nullopt, {kRight}},                      // a late look repeats once
        {2010, std::nullopt, {}},
        {2040, std::nullopt, {kRight}},
        {2050, PadEvent{PadButton::Right, false}, {}},
        {3000, std::nullopt, {}},
        {3001, PadEvent{PadButton::A, true}, {{PadAction::Kind::Key, Key::Ctrl}}},
        {3002, PadEvent{PadButton::B, true}, {{PadAction::Kind::Key, Key::Shift}}},
        {3003, PadEvent{PadButton::X, true}, {{PadAction::Kind::Key, Key::Shift}}},
        {3004, PadEvent{PadButton::Start, true}, {{PadAction::Kind::Pause}}},
        {3005, PadEvent{PadButton::Back, true}, {{PadAction::Kind::Reset}}},
        {9000, std::nullopt, {}},                             // buttons never repeat
    };
    for (const Step& step : steps) {
        std::vector<PadAction> acted = step.event ? keys.Take(*step.event, step.at) : std::vector<PadAction>{};
        for (const PadAction& repeat : keys.Repeat(step.at)) acted.push_back(repeat);
        EXPECT_EQ(acted, step.acted) << "at " << step.at;
    }
}
