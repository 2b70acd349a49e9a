// SPDX-License-Identifier: MIT
// The one record of the game window's variables, shared by every procedure of the game.
// Fields are declared in the order the game has always kept them; kGameStateFields below
// lists them once more with the value the return to the title gives each, and both the
// reset and the simulator's dump read that list.
//
// Fields that more than one procedure writes or reads for its own purpose:
//
//   field           written by                                  read by
//   Counter         DrawBuildings (the draw loop's index),      Burning (the entry it burns),
//                   SeedCity (the attempt count),               LoadingTick (the step),
//                   LoadingTick (the loading step),             NameEntryTick (the blink)
//                   NameEntryTick (the blink), UpdateHighScore
//   NewX, NewY,     CalculateRandom (the HUD tick's draw, each  NewBuilding (growth and
//   NewKind         power-up placement, every seeding attempt)  seeding), CalculatePowerPos
//   ItemX, ItemY,   DrawBuildings, for the entry being drawn    Burning (where the fire is)
//   ItemState
//   PlayerFrame     StartGame, DrawPlayer, UpdateHighScore      DrawPlayer
//   MciReply        MciStatus                                   LoadingTick, MusicLoopCheck
//   FireX, FireY    BurnBuilding (the last fire)                CalculateEnemy (the fire fighter)
//
// A comment that starts with "Kept quirk:" marks a behaviour that looks odd but is the
// game's own and is kept on purpose; anything odd without it is worth a second look.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <variant>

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

// The weapon in hand, as GameState::Weapon holds it.
namespace Weapon {
inline constexpr Int16 Match = 1;
inline constexpr Int16 Lighter = 2;
inline constexpr Int16 Bomb = 3;
}  // namespace Weapon

// One field of the record: its name as dumps show it, where it is, and what the return to
// the title does to it (a text is emptied; a number or Variant gets `resetValue`).
struct GameStateField {
    using Member = std::variant<Int16 GameState::*, Variant GameState::*, std::string GameState::*>;
    const char* name;
    Member member;
    bool reset;
    std::int64_t resetValue;
};

inline constexpr bool kResets = true;
inline constexpr bool kKeeps = false;

// Every field, in the record's order.
inline const std::array<GameStateField, 39> kGameStateFields{{
    {"NewX", &GameState::NewX, kResets, 0},
    {"NewY", &GameState::NewY, kResets, 0},
    {"NewKind", &GameState::NewKind, kResets, 0},
    {"ItemX", &GameState::ItemX, kResets, 0},
    {"ItemY", &GameState::ItemY, kResets, 0},
    {"ItemState", &GameState::ItemState, kResets, 0},
    {"PlayerX", &GameState::PlayerX, kResets, 0},
    {"PlayerY", &GameState::PlayerY, kResets, 0},
    {"FireX", &GameState::FireX, kResets, 0},
    {"FireY", &GameState::FireY, kResets, 0},
    {"Cop1X", &GameState::Cop1X, kResets, 0},
    {"Cop1Y", &GameState::Cop1Y, kResets, 0},
    {"Cop2X", &GameState::Cop2X, kResets, 0},
    {"Cop2Y", &GameState::Cop2Y, kResets, 0},
    {"PickCol", &GameState::PickCol, kResets, 0},
    {"PickRow", &GameState::PickRow, kResets, 0},
    {"FighterX", &GameState::FighterX, kResets, 0},
    {"FighterY", &GameState::FighterY, kResets, 0},
    {"LighterPickupX", &GameState::LighterPickupX, kResets, -1},
    {"LighterPickupY", &GameState::LighterPickupY, kResets, -1},
    {"BombPickupX", &GameState::BombPickupX, kResets, -1},
    {"BombPickupY", &GameState::BombPickupY, kResets, -1},
    {"NewCode", &GameState::NewCode, kResets, 0},
    {"BurnState", &GameState::BurnState, kResets, 0},
    {"Counter", &GameState::Counter, kResets, 0},
    {"PlayerFrame", &GameState::PlayerFrame, kResets, 0},
    {"MusicPath", &GameState::MusicPath, kResets, 0},
    {"AmmoSpent", &GameState::AmmoSpent, kResets, kFalse},
    {"MenuChoice", &GameState::MenuChoice, kResets, 1},
    {"ResetReady", &GameState::ResetReady, kResets, kFalse},
    {"FrameCount", &GameState::FrameCount, kKeeps, 0},
    {"Lives", &GameState::Lives, kResets, 0},
    {"Weapon", &GameState::Weapon, kResets, 0},
    {"LighterAmmo", &GameState::LighterAmmo, kResets, 0},
    {"BombAmmo", &GameState::BombAmmo, kResets, 0},
    {"Score", &GameState::Score, kResets, 0},
    {"MusicLength", &GameState::MusicLength, kKeeps, 0},
    {"MusicPosition", &GameState::MusicPosition, kKeeps, 0},
    {"MciReply", &GameState::MciReply, kKeeps, 0},
}};
