// SPDX-License-Identifier: MIT
// The tests' game window and the pictures it draws with.
#include "support/test_ports.h"

#include <cstdio>
#include <cstdlib>

#include "assets/asset_loader.h"

const Pictures& TestPictures() {
    static const Pictures pictures = LoadPictures();
    return pictures;
}

TestGame::TestGame(std::string folder, ScorePlace* scores)
    : ports{media, sound, random, shortPath, windows, end, std::move(folder), scores},
      window(std::make_unique<GameWindow>(ports, TestPictures())) {}

void TestGame::LoadToTitle() {
    window->WindowLoad();
    while (window->CurrentMode() != Mode::TitleMenu && window->Now() < 1000) window->AdvanceBy(10);
}

void TestGame::StartGameFromTitle() {
    window->KeyDown(Key::Ctrl);
}

void RestoreEdited(GameWindow& window, const GameSnapshot& snapshot) {
    if (window.Restore(snapshot)) return;
    std::fprintf(stderr, "a test's edit of the game's state was refused by the window\n");
    std::abort();
}

TestGame::StateEdit::~StateEdit() { RestoreEdited(window_, snapshot_); }
