// SPDX-License-Identifier: MIT
#include "registration.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <system_error>

#include "core/file_operations.h"
#include "core/uninstall.h"
#include "wide_text.h"

namespace fs = std::filesystem;

namespace {
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Emberquiver";
constexpr wchar_t kShortcutName[] = L"Emberquiver.lnk";

std::string Reason(long code) { return std::system_category().message(static_cast<int>(code)); }
HKEY Root(InstallScope scope) { return scope == InstallScope::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

// Gives an empty path when the shell cannot name the folder; callers treat empty as "Start menu
// unknown". With KF_FLAG_CREATE, the folder is created if it does not exist yet.
fs::path StartMenuPrograms(InstallScope scope) {
    PWSTR path = nullptr;
    fs::path folder;
    if (SHGetKnownFolderPath(scope == InstallScope::Machine ? FOLDERID_CommonPrograms : FOLDERID_Programs, KF_FLAG_CREATE,
                             nullptr, &path) == S_OK)
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

// Needs COM initialised on the calling thread, which the callers' ComScope provides. The result is
// the first failure among creating the link, asking for IPersistFile and saving it. The setters'
// own results are not checked. Each interface obtained is released before returning.
HRESULT MakeShortcut(const fs::path& link, const fs::path& game) {
    IShellLinkW* shell = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&shell));
    if (FAILED(result)) return result;
    shell->SetPath(game.c_str());
    shell->SetWorkingDirectory(game.parent_path().c_str());
    shell->SetIconLocation(game.c_str(), 0);
    shell->SetDescription(L"Burn the city that never ends");
    IPersistFile* file = nullptr;
    result = shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result)) {
        result = file->Save(link.c_str(), TRUE);
        file->Release();
    }
    shell->Release();
    return result;
}

// The byte count includes the terminating null, as REG_SZ expects: "Emberquiver" is 11 characters,
// so 12 × 2 = 24 bytes.
LSTATUS SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}
LSTATUS SetNumber(HKEY key, const wchar_t* name, DWORD value) {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

// The size Apps & features shows, in KiB: the game's folder as installed.
DWORD FolderKiB(const fs::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file(error)) bytes += entry.file_size(error);
    return static_cast<DWORD>(bytes / 1024);
}

// The values are written in order, and writing stops at the first failure. The key is still
// closed, and the failing status is returned. The uninstall strings run the copied uninstaller
// with the same --uninstall and --quiet options that wwinMain parses.
LSTATUS WriteEntry(InstallScope scope, const fs::path& game, const fs::path& uninstaller) {
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(Root(scope), kUninstallKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    const std::wstring quoted = L"\"" + uninstaller.wstring() + L"\" --uninstall";
    const std::pair<const wchar_t*, std::wstring> texts[] = {
        {L"DisplayName", L"Emberquiver"},
        {L"DisplayVersion", L"" EMBERQUIVER_VERSION_W},
        {L"Publisher", L"The Emberquiver developers"},
        {L"DisplayIcon", game.wstring() + L",0"},
        {L"InstallLocation", game.parent_path().wstring()},
        {L"UninstallString", quoted},
        {L"QuietUninstallString", quoted + L" --quiet"},
    };
    for (const auto& [name, value] : texts)
        if (status == ERROR_SUCCESS) status = SetText(key, name, value);
    for (const wchar_t* flag : {L"NoModify", L"NoRepair"})
        if (status == ERROR_SUCCESS) status = SetNumber(key, flag, 1);
    if (status == ERROR_SUCCESS) status = SetNumber(key, L"EstimatedSize", FolderKiB(game.parent_path()));
    RegCloseKey(key);
    return status;
}

// Whose entry names this folder.
bool EntryNames(HKEY root, const fs::path& folder) {
    wchar_t value[MAX_PATH * 2] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(root, kUninstallKey, L"InstallLocation", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return false;
    std::error_code error;
    return fs::equivalent(fs::path(value), folder, error);
}

// CoUninitialize runs only when initialisation succeeded. This includes S_FALSE on a thread
// already initialised, which still needs its matching call.
struct ComScope {
    ComScope() : ok(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope() {
        if (ok) CoUninitialize();
    }
    bool ok;
};
}  // namespace

// The uninstaller, the shortcut and the entry are each tried regardless of the others. Every
// failure adds one line, so an empty result means all three are in place.
std::vector<std::string> WindowsRegistration::Register(const fs::path& game) {
    std::vector<std::string> missed;
    ComScope com;
    // The uninstaller: this very program, copied under a temporary name and renamed.
    DiskFileOperations files;
    const fs::path uninstaller = game.parent_path() / UninstallerName;
    if (const CopyError error = files.CopyOver(installer_, uninstaller))
        missed.push_back(Narrow(uninstaller.wstring()) + ": " + error.code.message());
    const fs::path programs = StartMenuPrograms(scope_);
    if (programs.empty())
        missed.push_back("the Start-menu shortcut: the Start menu's folder is unknown");
    else if (const HRESULT result = MakeShortcut(programs / kShortcutName, game); FAILED(result))
        missed.push_back("the Start-menu shortcut " + Narrow((programs / kShortcutName).wstring()) + ": " + Reason(result));
    if (const LSTATUS status = WriteEntry(scope_, game, uninstaller); status != ERROR_SUCCESS)
        missed.push_back("the entry among the installed apps: " + Reason(status));
    return missed;
}

// Player only when the current user's entry names this folder; any other case, including no entry
// at all, counts as Machine.
InstallScope ScopeOf(const fs::path& folder) {
    return EntryNames(HKEY_CURRENT_USER, folder) ? InstallScope::Player : InstallScope::Machine;
}

std::vector<std::string> RemoveGameFiles(const fs::path& folder) {
    DiskFileOperations files;
    // A default DriveMap takes the listed paths relative to the given folder as they stand.
    const std::vector<std::string> left = RemoveInstalled(InstalledByTheSteps(), InstalledPlaces{folder, DriveMap()}, files);
    // The leftovers beside the player's score table are cleared, but their failures are not
    // reported.
    if (const fs::path players = PlayersTableFolder(); !players.empty()) files.RemoveLeftoversBeside(players / L"Score.hsc");
    return left;
}

std::vector<std::string> RemoveUninstallerAndEntry(const fs::path& folder) {
    DiskFileOperations files;
    const fs::path uninstaller = folder / UninstallerName;
    // The program that started this one has just ended; its file may be let go a moment later.
    std::error_code error = files.RemoveFile(uninstaller);
    // Up to 20 more tries, 100 ms apart: about two seconds after the first failure. An early
    // return keeps the shortcut and the entry, so the uninstall can be run again.
    for (int attempt = 0; error && attempt < 20; ++attempt) {
        Sleep(100);
        error = files.RemoveFile(uninstaller);
    }
    if (error) return {Narrow(uninstaller.wstring()) + ": " + error.message()};
    std::vector<std::string> missed;
    // The scope is read while the entry still exists, because deleting it first would turn every
    // install into Machine.
    const InstallScope scope = ScopeOf(folder);
    {
        // COM lives only for the Start-menu lookup.
        ComScope com;
        const fs::path programs = StartMenuPrograms(scope);
        if (!programs.empty())
            if (const std::error_code removed = files.RemoveFile(programs / kShortcutName))
                missed.push_back(Narrow((programs / kShortcutName).wstring()) + ": " + removed.message());
    }
    // The key is deleted only when it names this folder, so an entry that points elsewhere stays.
    if (EntryNames(Root(scope), folder)) {
        const LSTATUS status = RegDeleteKeyW(Root(scope), kUninstallKey);
        if (status != ERROR_SUCCESS) missed.push_back("the entry among the installed apps: " + Reason(status));
    }
    files.RemoveEmptyFolder(folder);  // a player's Score.hsc keeps it
    return missed;
}
