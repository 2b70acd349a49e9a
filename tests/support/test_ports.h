// SPDX-License-Identifier: MIT
// A game window built on the recording ports, for the tests.
#pragma once
#include <memory>
#include <string>

#include "ports/platform_ports.h"
#include "ports/recording_ports.h"
#include "ports/score_book.h"
#include "rules/game_window.h"

// The pictures of the game, loaded once for all tests.
const Pictures& TestPictures();

// Restores a snapshot that a test changed; a snapshot the window refuses stops the tests, as it
// is the test's own fault.
void RestoreEdited(GameWindow& window, const GameSnapshot& snapshot);

// The table beside the program in `folder`, through the book the game uses; lines said go to
// `report` (none: standard error).
struct TableBeside {
    explicit TableBeside(const std::string& folder, ReportLine report = StandardErrorLine("Emberquiver"));
    FolderScorePlace place;
    FileScoreBook book;
};

// A game window on test ports; `folder` is the program's folder. Its score book keeps the
// table where `scores` says (none: beside the program, a failed save on standard error).
struct TestGame {
    explicit TestGame(std::string folder = "/nonexistent-emberquiver", ReportingScorePlace* scores = nullptr);
    // A game window whose score table is this book's.
    TestGame(std::string folder, ScoreBook& scores);
    RecordingMedia media;
    RecordingSound sound;
    ScriptedRandom random;
    ExistingFileShortPath shortPath;
    RecordingWindows windows;
    RecordingEnd end;
    std::unique_ptr<FolderScorePlace> ownPlace;  // when no place was given
    FileScoreBook book;
    Ports ports;
    std::unique_ptr<GameWindow> window;

    GameWindow& operator*() { return *window; }
    GameWindow* operator->() { return window.get(); }
    // Runs the window load and the loading sequence up to the title screen.
    void LoadToTitle();
    // From the title: Ctrl on "start a game".
    void StartGameFromTitle();

    // A change to the window's state, made on a snapshot (rules/game_snapshot.h): taken when
    // the edit begins, changed by the test, restored into the window when the edit ends. In
    // `game.Edit()->state.Lives = 0;` that is the end of the statement; for several changes
    // keep one edit in a block: `{ auto edit = game.Edit(); edit->state.X = 1; edit->city.Add(e); }`.
    class StateEdit {
    public:
        explicit StateEdit(GameWindow& window) : window_(window), snapshot_(window.Snapshot()) {}
        ~StateEdit();
        StateEdit(const StateEdit&) = delete;
        StateEdit& operator=(const StateEdit&) = delete;
        GameSnapshot* operator->() { return &snapshot_; }
        GameSnapshot& operator*() { return snapshot_; }

    private:
        GameWindow& window_;
        GameSnapshot snapshot_;
    };
    StateEdit Edit() { return StateEdit(*window); }
};
