// SPDX-License-Identifier: MIT
// Helpers shared by the actors' tests: pictures of solid colours that tell every sprite
// apart, a game started from the title, and stepping frame by frame.
#pragma once
#include <algorithm>
#include <memory>
#include <string>

#include "support/city_fixtures.h"
#include "support/scenarios.h"

namespace actors {

inline constexpr std::uint32_t kMapColour = kTestMapColour;

using ::SolidColour;

// Every image a solid block of its own colour, the people included.
inline const Pictures& SolidPictures() {
    static const Pictures pictures = ::SolidPictures(true);
    return pictures;
}

inline std::uint32_t ColourOf(const char* setName, int image) {
    for (std::size_t s = 0; s < kSpriteSets.size(); ++s)
        if (std::string(kSpriteSets[s].name) == setName) return SolidColour(static_cast<int>(s), image);
    return 0;
}

// A game on the title screen, then started with Ctrl; optionally drawn with solid colours.
struct ActorGame : TestGame {
    explicit ActorGame(bool solid = false) {
        if (solid) window = std::make_unique<GameWindow>(ports, SolidPictures());
        LoadToTitle();
        StartGameFromTitle();
    }
    void NextFrame() { scenario::NextTick(*this, Timer::Frame); }
    void NextStep() { scenario::NextTick(*this, Timer::Pursuers); }
    void CaptureNow() { scenario::CaptureNow(*this); }
    void EndPause() { scenario::NextTick(*this, Timer::CaughtPause); }
    int Effects(const std::string& name) const {
        return static_cast<int>(std::count_if(sound.played.begin(), sound.played.end(),
            [&](const RecordingSound::Request& r) { return r.path.find(name) != std::string::npos; }));
    }
    // Pixels of the map that show `colour`.
    long Pixels(std::uint32_t colour) const {
        const auto& px = window->Grid().pixels;
        return static_cast<long>(std::count(px.begin(), px.end(), colour));
    }
};

}  // namespace actors
