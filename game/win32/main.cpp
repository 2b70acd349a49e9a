// SPDX-License-Identifier: MIT
// Emberquiver on Windows: reads its command line, then starts the game window with the
// system's own services as its ports.
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <memory>
#include <string>

#include "audio/audio_system.h"
#include "frontend/session_recorder.h"
#include "game_frame.h"
#include "gamepads/gamepads.h"
#include "game_options.h"
#include "gdi_face.h"
#include "assets/asset_loader.h"
#include "ports/game_data.h"
#include "ports/platform_ports.h"
#include "ports/regular_file.h"
#include "ports/score_book.h"
#include "side_windows.h"

namespace {
class WindowGoes : public ProgramEnd {
public:
    void End() override {}  // the window goes as the core ends; the loop then leaves
};

// The session's end (a logout, a shutdown) ends the process soon after the window has
// answered it: a save still waiting for the lock is finished or its loss said before that.
PlayerScorePlace* gSessionScores = nullptr;
WNDPROC gFrameProcedure = nullptr;
LRESULT CALLBACK SessionEnds(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_ENDSESSION && w != 0 && gSessionScores != nullptr) gSessionScores->WaitForSaves(kSessionEndSaveWait);
    return CallWindowProcW(gFrameProcedure, window, message, w, l);
}

// Whether this process writes to a console or a file the person can read; a program started
// from the desktop has neither, and says what it has to say in a message box.
bool HaveOutput() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    return true;
}

void Say(const std::string& text, bool error) {
    if (text.empty()) return;
    if (HaveOutput()) {
        std::fputs(text.c_str(), error ? stderr : stdout);
        std::fflush(error ? stderr : stdout);
        return;
    }
    MessageBoxW(nullptr, Widen(text).c_str(), L"Emberquiver", MB_OK | (error ? MB_ICONWARNING : MB_ICONINFORMATION));
}

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/"));
}

// Why the system refused, in its own words.
std::string SystemReason(DWORD code) {
    if (code == 0) return "the system gave no reason";
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
    if (text != nullptr) LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L'.')) reason.pop_back();
    return (reason.empty() ? std::string("error") : Narrow(reason)) + " (" + std::to_string(code) + ")";
}

// Without its window there is no game: a start from the desktop would end without a trace,
// so the box shows whether or not a terminal reads standard error too.
int WindowFailed(DWORD code) {
    const std::string text = "Emberquiver: cannot make the game's window: " + SystemReason(code) + "\n";
    if (HaveOutput()) {
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }
    MessageBoxW(nullptr, Widen(text).c_str(), L"Emberquiver", MB_OK | MB_ICONERROR);
    return 1;
}

// A game without a MIDI or wave output plays silent and says so once, where a terminal
// reads it: a box at every start would stand between the player and the game.
void ReportMissingSound() {
    if ((midiOutGetNumDevs() == 0 || waveOutGetNumDevs() == 0) && HaveOutput()) {
        std::fputs("Emberquiver: no MIDI or wave output here; the game plays silent.\n", stderr);
        std::fflush(stderr);
    }
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The system's own synthesiser plays the tunes: no soundfont to name, no messages of one.
    const GameOptionsRead read =
        ReadGameOptions(ArgumentsOf(0, nullptr), GameProgramInfo("Emberquiver"), /*ownSynthesiser=*/false);
    if (read.outcome.exitCode) {
        Say(read.outcome.output, false);
        Say(read.outcome.error, true);
        return *read.outcome.exitCode;
    }
    const GameOptions& options = read.options;
    const std::uint32_t seed = options.seed.value_or(SystemSeed());
    std::unique_ptr<SessionRecorder> recorder;
    if (!options.record.empty()) {
        recorder = std::make_unique<SessionRecorder>(options.record, seed);
        if (!recorder->IsOpen()) {
            Say("Emberquiver: cannot write the recording " + options.record + "; playing without it\n", true);
            recorder.reset();
        }
    }

    const std::string folder = Narrow(ProgramFolder());
    // Program Files is not the player's to write unless they are an administrator: the table
    // then lives in %APPDATA%, started from the delivered one.
    PlayerScorePlace scores(folder, PlayersDataFolder(), [](const std::string& line) { Say("Emberquiver: " + line + "\n", true); },
                            FolderWritable);
    for (const std::string& line : DataProblemLines(folder, scores.ReadPath(), PlainFileProblem))
        Say("Emberquiver: " + line + "\n", true);

    const std::unique_ptr<AudioSystem> audio = CreateAudioSystem();
    Mt19937Random random(seed);
    FileShortPath shortPath;
    FileScoreBook book(scores);
    Win32SideWindows windows(instance, book);
    WindowGoes end;
    Ports ports{audio->Media(), audio->Sound(), random, shortPath, windows, end, folder, &book};
    const Pictures pictures = LoadPictures();
    const std::shared_ptr<GameWindow> core = LoadedGame(ports, pictures);
    GameFrame frame(*core, recorder.get());
    if (!frame.Create(instance, options.scale, options.fullscreen)) return WindowFailed(GetLastError());
    windows.FollowNewRank([&frame] { return frame.LastRank(); });
    if (!frame.FitNotice().empty()) Say("Emberquiver: " + frame.FitNotice() + "\n", true);
    // The Music check mark mutes the tunes at once; the game's own commands stay as they are.
    frame.OnMusicSwitch([&audio](bool on) { audio->MuteMusic(!on); });
    frame.OnPauseChanged([&audio](bool paused) { audio->SetPaused(paused); });
    frame.WatchScoreSaves(&book);
    windows.OnAllClosed([&frame] { frame.SideWindowsClosed(); });
    gSessionScores = &scores;
    gFrameProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(frame.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SessionEnds)));
    // The switches start cleared by the player's own click, so a recording replays them.
    if (options.noSound) frame.ClickMenu(MenuItem::SoundMenu);
    if (options.noMusic) frame.ClickMenu(MenuItem::MusicMenu);
    ReportMissingSound();
    frame.UsePads(OpenGamepads());

    HANDLE timer = frame.WakeTimer();
    for (;;) {
        // Wakes for the game's next noticed tick and for any message, and for nothing else.
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) frame.Wake();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
            if (frame.TranslateShortcut(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}
