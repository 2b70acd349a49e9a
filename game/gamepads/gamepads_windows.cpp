// SPDX-License-Identifier: MIT
// Gamepads through XInput: four slots, each read as a whole state at every poll; presses
// and releases are the differences from the last poll. The DLL is looked up at start
// rather than linked, so that a Windows without it still starts the game (with no pads).
#ifdef _WIN32
#include <windows.h>
#include <xinput.h>

#include <array>

#include "gamepads.h"

namespace {
// The stick counts as pressed beyond half its travel and lets go below a quarter, so a
// thumb resting near the edge does not chatter.
constexpr int kStickPress = 16384;
constexpr int kStickRelease = 8192;
constexpr int kButtonCount = static_cast<int>(PadButton::Back) + 1;
constexpr DWORD kSlots = XUSER_MAX_COUNT;

using GetStateCall = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

struct ButtonBit {
    WORD bit;
    PadButton button;
};
constexpr ButtonBit kButtons[] = {
    {XINPUT_GAMEPAD_DPAD_UP, PadButton::Up},       {XINPUT_GAMEPAD_DPAD_DOWN, PadButton::Down},
    {XINPUT_GAMEPAD_DPAD_LEFT, PadButton::Left},   {XINPUT_GAMEPAD_DPAD_RIGHT, PadButton::Right},
    {XINPUT_GAMEPAD_A, PadButton::A},              {XINPUT_GAMEPAD_B, PadButton::B},
    {XINPUT_GAMEPAD_X, PadButton::X},              {XINPUT_GAMEPAD_START, PadButton::Start},
    {XINPUT_GAMEPAD_BACK, PadButton::Back},
};

std::size_t Index(PadButton button) { return static_cast<std::size_t>(button); }

// What one controller holds, the stick's directions counted as the d-pad's.
struct Held {
    std::array<bool, kButtonCount> buttons{};
};

// One axis of the stick: which of its two directions it holds, with the release margin.
int StickDirection(int value, int before) {
    if (before < 0 && value < -kStickRelease) return -1;
    if (before > 0 && value > kStickRelease) return 1;
    if (value <= -kStickPress) return -1;
    if (value >= kStickPress) return 1;
    return 0;
}

class XInputGamepads : public Gamepads {
public:
    XInputGamepads(HMODULE library, GetStateCall getState) : library_(library), getState_(getState) {}
    ~XInputGamepads() override { FreeLibrary(library_); }

    std::vector<PadEvent> Poll() override {
        std::vector<PadEvent> events;
        attached_ = 0;
        for (DWORD slot = 0; slot < kSlots; ++slot) {
            XINPUT_STATE state{};
            Held now;
            if (getState_(slot, &state) == ERROR_SUCCESS) {
                ++attached_;
                const XINPUT_GAMEPAD& pad = state.Gamepad;
                for (const ButtonBit& b : kButtons) now.buttons[Index(b.button)] = (pad.wButtons & b.bit) != 0;
                stickX_[slot] = StickDirection(pad.sThumbLX, stickX_[slot]);
                stickY_[slot] = StickDirection(-pad.sThumbLY, stickY_[slot]);  // XInput's up is positive
            } else {
                stickX_[slot] = stickY_[slot] = 0;  // pulled out: it lets go of everything
            }
            if (stickX_[slot] < 0) now.buttons[Index(PadButton::Left)] = true;
            if (stickX_[slot] > 0) now.buttons[Index(PadButton::Right)] = true;
            if (stickY_[slot] < 0) now.buttons[Index(PadButton::Up)] = true;
            if (stickY_[slot] > 0) now.buttons[Index(PadButton::Down)] = true;
            for (int b = 0; b < kButtonCount; ++b) {
                const auto i = static_cast<std::size_t>(b);
                if (now.buttons[i] == held_[slot].buttons[i]) continue;
                // A button held on two controllers is down once.
                if (now.buttons[i] && count_[i]++ == 0) events.push_back({static_cast<PadButton>(b), true});
                if (!now.buttons[i] && --count_[i] == 0) events.push_back({static_cast<PadButton>(b), false});
            }
            held_[slot] = now;
        }
        return events;
    }
    int Attached() const override { return attached_; }

private:
    HMODULE library_;
    GetStateCall getState_;
    std::array<Held, kSlots> held_{};
    std::array<int, kSlots> stickX_{};
    std::array<int, kSlots> stickY_{};
    std::array<int, kButtonCount> count_{};
    int attached_ = 0;
};
}  // namespace

std::unique_ptr<Gamepads> OpenGamepads() {
    // Windows 8 and later ship 1.4; 9.1.0 is on every Windows since Vista.
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        HMODULE library = LoadLibraryW(name);
        if (library == nullptr) continue;
        auto getState = reinterpret_cast<GetStateCall>(reinterpret_cast<void (*)()>(GetProcAddress(library, "XInputGetState")));
        if (getState != nullptr) return std::make_unique<XInputGamepads>(library, getState);
        FreeLibrary(library);
    }
    return nullptr;
}
#endif
