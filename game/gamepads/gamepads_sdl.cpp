// SPDX-License-Identifier: MIT
// Gamepads through SDL's game-controller interface: its mapping database gives every known
// controller the same buttons, so A is A whatever the maker calls it.
#ifndef _WIN32
#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "gamepads.h"

namespace {
// The stick counts as pressed beyond half its travel and lets go below a quarter, so a
// thumb resting near the edge does not chatter.
constexpr int kStickPress = 16384;
constexpr int kStickRelease = 8192;
constexpr int kButtonCount = static_cast<int>(PadButton::Back) + 1;

std::optional<PadButton> ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    default: return std::nullopt;
    }
}

class SdlGamepads : public Gamepads {
public:
    SdlGamepads() = default;
    ~SdlGamepads() override {
        for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    std::vector<PadEvent> Poll() override {
        std::vector<PadEvent> events;
        SDL_Event event;
        while (SDL_PollEvent(&event)) Take(event, events);
        return events;
    }
    int Attached() const override { return static_cast<int>(controllers_.size()); }

private:
    using Key = std::pair<SDL_JoystickID, int>;  // a controller and one thing it can hold

    void Take(const SDL_Event& event, std::vector<PadEvent>& events) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: Add(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: Remove(event.cdevice.which, events); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = ButtonOf(event.cbutton.button))
                Hold({event.cbutton.which, event.cbutton.button}, *button, event.type == SDL_CONTROLLERBUTTONDOWN, events);
            break;
        case SDL_CONTROLLERAXISMOTION: Stick(event.caxis, events); break;
        default: break;  // not ours
        }
    }

    void Add(int deviceIndex) {
        SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
        if (controller == nullptr) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (!controllers_.emplace(id, controller).second) SDL_GameControllerClose(controller);  // known already
    }

    void Remove(SDL_JoystickID id, std::vector<PadEvent>& events) {
        const auto found = controllers_.find(id);
        if (found == controllers_.end()) return;
        for (auto held = held_.begin(); held != held_.end();) {
            if (held->first.first == id) {
                Release(held->second, events);
                held = held_.erase(held);
            } else {
                ++held;
            }
        }
        SDL_GameControllerClose(found->second);
        controllers_.erase(found);
    }

    // The left stick: each axis holds at most one of its two directions.
    void Stick(const SDL_ControllerAxisEvent& axis, std::vector<PadEvent>& events) {
        if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
        const bool across = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
        const PadButton negative = across ? PadButton::Left : PadButton::Up;
        const PadButton positive = across ? PadButton::Right : PadButton::Down;
        const Key key{axis.which, SDL_CONTROLLER_BUTTON_MAX + axis.axis};
        const auto held = held_.find(key);
        const int value = axis.value;
        if (held != held_.end()) {
            const bool stillThere = held->second == negative ? value < -kStickRelease : value > kStickRelease;
            if (stillThere) return;
            Release(held->second, events);
            held_.erase(held);
        }
        if (value <= -kStickPress) Hold(key, negative, true, events);
        if (value >= kStickPress) Hold(key, positive, true, events);
    }

    void Hold(Key key, PadButton button, bool down, std::vector<PadEvent>& events) {
        if (down) {
            if (!held_.emplace(key, button).second) return;
            if (count_[Index(button)]++ == 0) events.push_back({button, true});
        } else {
            if (held_.erase(key) == 0) return;
            Release(button, events);
        }
    }

    void Release(PadButton button, std::vector<PadEvent>& events) {
        if (--count_[Index(button)] == 0) events.push_back({button, false});
    }

    static std::size_t Index(PadButton button) { return static_cast<std::size_t>(button); }

    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<Key, PadButton> held_;
    std::array<int, kButtonCount> count_{};
};
}  // namespace

std::unique_ptr<Gamepads> OpenGamepads() {
    // SDL would otherwise take SIGINT and SIGTERM for an event queue of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game has no SDL window: whether it has the player's attention is the shell's call.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    return std::make_unique<SdlGamepads>();
}
#endif
