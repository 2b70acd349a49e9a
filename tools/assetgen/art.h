// SPDX-License-Identifier: MIT
// Every picture the generator makes, one function each; all are pure functions of the code,
// so running the generator twice gives the same files.
#pragma once
#include <QImage>
#include <cstdint>

// A small deterministic hash for the scatter of details (slabs, ripples, rubble).
inline std::uint32_t Hash(int a, int b, int c = 0) {
    std::uint32_t h = 2166136261u;
    for (int v : {a, b, c}) h = (h ^ static_cast<std::uint32_t>(v)) * 16777619u, h ^= h >> 13;
    return h;
}

QImage MakeMap();               // 641 x 602
QImage MakeBuilding(int kind);  // 1..8, 41 x 83
QImage MakeFire(int frame);     // 1..3 flames, 4 ruin
QImage MakePlayer(int frame);   // 1..8
QImage MakePolice();
QImage MakeFighter();
QImage MakeLighterRefill();  // 31 x 28
QImage MakeBombPowerUp();
QImage MakeCaught();    // 170 x 49
QImage MakeArrow();     // 7 x 7
QImage MakeSelecter();  // 29 x 26
QImage MakeDone();      // 63 x 26, black key
QImage MakeTitleScreen();
QImage MakeLetterGrid();
QImage MakeFinishScreen();
QImage MakeBackground();  // 600 x 450
QImage MakeScorePlate();  // 149 x 32, shown with the score
QImage MakeAmmoPlate();   // 36 x 29, shown with the charges or the infinity mark
QImage MakeFpsPlate();    // 72 x 24, shown with the frame rate
QImage MakeLoading();     // 225 x 290
QImage MakeInfin();
QImage MakeMatchIcon();
QImage MakeLighterIcon();
QImage MakeBombIcon();
QImage MakeLife(int n);
QImage MakeAbout();
QImage MakeStory();
QImage MakeHighScores();  // 388 x 233, the High Score window's back
QImage MakeHowToPlay();
QImage MakeIcon();
QImage MakeSetup();
QImage MakeSetupIcon();
