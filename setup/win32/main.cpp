// SPDX-License-Identifier: MIT
// The installer on Windows: copies the game from this program's folder into the programs
// folder (the machine's when it may write there, else the player's own) and registers it;
// with --uninstall, or started under the uninstaller's name beside an installed game, it takes
// the program away again.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line.h"
#include "core/file_operations.h"
#include "core/uninstall.h"
#include "registration.h"
#include "setup_frame.h"
#include "wide_text.h"

namespace fs = std::filesystem;

namespace {
fs::path ThisProgram() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) return fs::path(path.substr(0, n));
        path.resize(path.size() * 2);
    }
}

// Help and errors go to the terminal that started the program, else into a box.
void Say(const std::string& text, bool error) {
    if (text.empty()) return;
    const HANDLE out = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if ((out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) ||
        AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::FILE* stream = error ? stderr : stdout;
        if (GetFileType(out) == FILE_TYPE_UNKNOWN) std::freopen("CONOUT$", "w", stream);
        std::fputs(text.c_str(), stream);
        std::fflush(stream);
        return;
    }
    MessageBoxW(nullptr, Widen(text).c_str(), L"Emberquiver Setup", MB_OK | (error ? MB_ICONWARNING : MB_ICONINFORMATION));
}

// Whether this process may create files in the folder: a file made and removed at once.
bool Writable(const fs::path& folder) {
    const fs::path probe = folder / (L".emberquiver-setup-" + std::to_wstring(GetCurrentProcessId()));
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

fs::path PlayerPrograms() {
    PWSTR path = nullptr;
    fs::path folder;
    if (SHGetKnownFolderPath(FOLDERID_UserProgramFiles, KF_FLAG_CREATE, nullptr, &path) == S_OK) folder = path;
    CoTaskMemFree(path);
    if (folder.empty())
        if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA")) folder = fs::path(local) / L"Programs";
    return folder;
}

class ShellStarter : public ProgramStarter {
public:
    bool Start(const fs::path& program) override {
        const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", program.c_str(), nullptr,
                                                                    program.parent_path().c_str(), SW_SHOWNORMAL));
        return result > 32;
    }
};

int RunLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(GetActiveWindow(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

// What could not be removed: in a box, or with --quiet on the terminal's standard error alone
// (a quiet uninstall opens no window), where the exit status says it too.
void ReportLeft(const std::vector<std::string>& left, bool quiet) {
    std::string text = "Emberquiver could not be removed completely.\n\nStill there:";
    for (const std::string& line : left) text += "\n" + line;
    text += "\n\nClose Emberquiver and any program using these files, then uninstall again: the uninstaller, its "
            "Start-menu shortcut and its entry among the installed apps stay until everything is gone.";
    if (!quiet) {
        MessageBoxW(nullptr, Widen(text).c_str(), L"Emberquiver Setup", MB_OK | MB_ICONWARNING);
        return;
    }
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE || GetFileType(error) == FILE_TYPE_UNKNOWN) return;
    std::fputs((text + "\n").c_str(), stderr);
    std::fflush(stderr);
}

// A running program's file cannot be removed: a copy of this program in the temporary folder
// waits for this one to end, then removes the uninstaller, the shortcut and the entry.
bool HandOverToTemporaryCopy(const fs::path& folder, bool quiet) {
    wchar_t temporary[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, temporary);
    const fs::path copy = fs::path(temporary) / (L"emberquiver-uninstall-" + std::to_wstring(GetCurrentProcessId()) + L".exe");
    DiskFileOperations files;  // the file layer, as for every file the installer writes
    if (files.CopyOver(ThisProgram(), copy)) return false;
    std::wstring command = L"\"" + copy.wstring() + L"\" --uninstall --from \"" + folder.wstring() + L"\" --after " +
                           std::to_wstring(GetCurrentProcessId()) + (quiet ? L" --quiet" : L"");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, temporary, &startup, &process)) {
        files.RemoveFile(copy);
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// The uninstall as the entry, the Start menu or a double click starts it, in the game's
// folder. The game's files go first; while any is left (the game still running, say) the
// uninstaller, its shortcut and its entry stay, so the rest can be uninstalled later.
int RunUninstall(const fs::path& folder, bool quiet) {
    if (!quiet && MessageBoxW(nullptr, (L"Remove Emberquiver from " + folder.wstring() + L"?\n\nYour scores stay.").c_str(),
                              L"Emberquiver Setup", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 1;
    const std::vector<std::string> left = RemoveGameFiles(folder);
    if (!left.empty()) {
        ReportLeft(left, quiet);
        return 1;
    }
    if (!quiet) {
        std::string text = "Emberquiver has been removed.";
        DiskFileOperations files;
        const std::string scores = ScoresStaySentence(ScoreTableFolders(folder, PlayersTableFolder(), files));
        if (!scores.empty()) text += " " + scores;
        MessageBoxW(nullptr, Widen(text).c_str(), L"Emberquiver Setup", MB_OK | MB_ICONINFORMATION);
    }
    if (!HandOverToTemporaryCopy(folder, quiet)) {
        ReportLeft({Narrow((folder / UninstallerName).wstring()) + ": no copy of it could be started to remove it"}, quiet);
        return 1;
    }
    return 0;
}

// The temporary copy's part, once the uninstaller has ended.
int FinishUninstall(const fs::path& folder, unsigned long after, bool quiet) {
    if (HANDLE parent = OpenProcess(SYNCHRONIZE, FALSE, after)) {
        WaitForSingleObject(parent, 30000);
        CloseHandle(parent);
    }
    const std::vector<std::string> left = RemoveUninstallerAndEntry(folder);
    // This temporary copy goes with the next start of Windows.
    MoveFileExW(ThisProgram().c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    if (!left.empty()) ReportLeft(left, quiet);
    return left.empty() ? 0 : 1;
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const std::vector<std::string> arguments = ArgumentsOf(0, nullptr);  // the wide command line, as UTF-8
    CommandLineParser parser;
    parser.AddOption({{"for-me"}, "Install for this player alone, in their own programs folder.", {}, {}});
    parser.AddOption({{"uninstall"}, "Remove the game installed in this program's folder (scores stay).", {}, {}});
    parser.AddOption({{"quiet"}, "With --uninstall: ask nothing; what could not be removed goes to standard error.", {}, {}});
    parser.AddOption({{"from"}, "With --uninstall: the installed game's folder.", "DIR", {}});
    parser.AddOption({{"after"}, "With --uninstall: wait for this process to end first (the uninstaller's own hand-over).",
                      "PID", {}});
    const ProgramInfo info{"setup", "Emberquiver Setup", "Installs Emberquiver from this program's folder.", {}, {}};
    const ParseOutcome parsed = ParseCommandLine(parser, arguments, info);
    if (parsed.exitCode) {
        Say(parsed.output, false);
        Say(parsed.error, true);
        return *parsed.exitCode;
    }
    const bool uninstall = parser.IsSet("uninstall"), quiet = parser.IsSet("quiet"), forMe = parser.IsSet("for-me");
    const std::string from = parser.Value("from");
    unsigned long after = 0;
    if (parser.IsSet("after")) {
        const auto pid = ParseWholeNumber(parser.Value("after"));
        if (!pid || *pid <= 0 || *pid > 0xFFFFFFFFll) return UsageError(info, "--after takes a process number");
        after = static_cast<unsigned long>(*pid);
    }
    const fs::path here = ThisProgram().parent_path();
    // Started as Uninstall.exe with no options (a double click in the game's folder), it
    // uninstalls too: the wizard there would only fail to find its files.
    if (RunsAsUninstaller(ThisProgram(), uninstall)) {
        const fs::path folder = from.empty() ? here : fs::path(Widen(from));
        if (after == 0) return RunUninstall(folder, quiet);
        return FinishUninstall(folder, after, quiet);
    }

    // The machine's programs folder when this process may write there; else the player's.
    SetupPlaces places;
    places.installerFolder = here;
    const fs::path machine = "C:\\Program Files";
    const bool forEveryone = !forMe && Writable(machine);
    const fs::path programs = forEveryone ? machine : PlayerPrograms();
    if (!forEveryone) places.drive = DriveMap::WithProgramsIn(programs);
    const fs::path gameFolder = places.drive.Map("C:\\Program Files\\Emberquiver Game");
    const std::wstring where = forEveryone ? L"The game goes into the programs folder, for everyone on this computer:\n" +
                                                 gameFolder.wstring()
                                           : L"The game goes into your own programs folder, for you alone:\n" +
                                                 gameFolder.wstring();
    DiskFileOperations files;
    ShellStarter starter;
    WindowsRegistration registration(forEveryone ? InstallScope::Machine : InstallScope::Player, ThisProgram());
    SetupFrame frame(std::move(places), files, starter, where);
    frame.Core().SetRegistration(&registration);
    if (!frame.Create(instance)) return 1;
    return RunLoop();
}
