// The one record of the game window's variables, shared by every procedure of the game.
// Fields are declared in the order the game has always kept them.
#pragma once
#include <cstdint>
#include <string>

#include "model/variant.h"

using Int16 = std::int16_t;

struct GameState {
    Int16 NewX = 0;
    Int16 NewY = 0;
    Int16 NewKind = 0;
    Int16 ItemX = 0;
    Int16 ItemY = 0;
    Int16 ItemState = 0;
    Int16 PlayerX = 0;
    Int16 PlayerY = 0;
    Int16 FireX = 0;
    Int16 FireY = 0;
    Int16 Cop1X = 0;
    Int16 Cop1Y = 0;
    Int16 Cop2X = 0;
    Int16 Cop2Y = 0;
    Int16 PickCol = 0;
    Int16 PickRow = 0;
    Int16 FighterX = 0;
    Int16 FighterY = 0;
    Int16 LighterPickupX = 0;
    Int16 LighterPickupY = 0;
    Int16 BombPickupX = 0;
    Int16 BombPickupY = 0;
    std::string NewCode;
    Int16 BurnState = 0;
    Variant Counter;
    Variant PlayerFrame;
    std::string MusicPath;
    Int16 AmmoSpent = 0;
    Variant MenuChoice;
    Int16 ResetReady = 0;
    Variant FrameCount;
    Int16 Lives = 0;
    Int16 Weapon = 0;
    Int16 LighterAmmo = 0;
    Int16 BombAmmo = 0;
    Variant Score;
    std::string MusicLength;
    std::string MusicPosition;
    // The status reply buffer holds 255 characters; only what stands before the
    // first NUL counts, so that is all we keep.
    std::string MciReply;

    // The values that the return to the title screen gives every field it touches.
    void ApplyReset();
};

inline constexpr Int16 kTrue = -1;
inline constexpr Int16 kFalse = 0;
inline constexpr std::size_t kMciReplySize = 255;
