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

TableBeside::TableBeside(const std::string& folder, ReportLine report) : place(folder, std::move(report)), book(place) {}

// Members start in declaration order, so the owned place exists before `book` binds to it, and
// `folder` is read for it before being moved into the ports.
TestGame::TestGame(std::string folder, ReportingScorePlace* scores)
    : ownPlace(scores != nullptr ? nullptr : std::make_unique<FolderScorePlace>(folder, StandardErrorLine("Emberquiver"))),
      book(scores != nullptr ? *scores : *ownPlace),
      ports{media, sound, random, shortPath, windows, end, std::move(folder), &book},
      window(std::make_unique<GameWindow>(ports, TestPictures())) {}

// The ports carry the given `scores`; `book`, on its own place beside the program, is not the one
// the window uses.
TestGame::TestGame(std::string folder, ScoreBook& scores)
    : ownPlace(std::make_unique<FolderScorePlace>(folder, StandardErrorLine("Emberquiver"))),
      book(*ownPlace),
      ports{media, sound, random, shortPath, windows, end, std::move(folder), &scores},
      window(std::make_unique<GameWindow>(ports, TestPictures())) {}

void TestGame::LoadToTitle() {
    // Advances in steps of 10 until the title shows, giving up at time 1000 so a load that never
    // reaches the title cannot hang the test.
    window->WindowLoad();
    while (window->CurrentMode() != Mode::TitleMenu && window->Now() < 1000) window->AdvanceBy(10);
}

void TestGame::StartGameFromTitle() {
    window->KeyDown(Key::Ctrl);
}

void RestoreEdited(GameWindow& window, const GameSnapshot& snapshot) {
    // A refused snapshot aborts the whole test program rather than failing one test.
    if (window.Restore(snapshot)) return;
    std::fprintf(stderr, "a test's edit of the game's state was refused by the window\n");
    std::abort();
}

// Runs at the end of the full statement, or the block, holding the edit.
TestGame::StateEdit::~StateEdit() { RestoreEdited(window_, snapshot_); }
