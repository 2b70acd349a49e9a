// SPDX-License-Identifier: MIT
// Real ports that need no device.
#include "ports/platform_ports.h"

#include <filesystem>
#include <locale>
#include <sstream>

#include "ports/regular_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

std::uint32_t SystemSeed() { return std::random_device{}(); }

// The engine's words in decimal with single spaces, in the C locale whatever the program's.
std::string Mt19937Random::SavedState() const {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << engine_;
    return out.str();
}

bool Mt19937Random::RestoreState(const std::string& state) {
    std::istringstream in(state);
    in.imbue(std::locale::classic());
    std::mt19937 engine;
    if (!(in >> engine)) return false;
    in >> std::ws;
    if (!in.eof()) return false;  // more than one engine's state
    engine_ = engine;
    return true;
}

std::string ExistingFileShortPath::ShortPath(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(NativePath(path), error) ? path : std::string();
}

#ifdef _WIN32
// Asked in UTF-16 and answered in UTF-8: the ANSI call would turn every letter outside the
// code page into '?' and fail on a folder named with them.
std::string FileShortPath::ShortPath(const std::string& path) {
    const std::wstring wide = NativePath(path).wstring();
    std::wstring buffer(256, L'\0');
    for (;;) {
        const DWORD n = GetShortPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return Utf8Path(std::filesystem::path(buffer.substr(0, n)));
        buffer.resize(n);  // the size it needs, with its NUL
    }
}
#endif

std::string FolderOfExecutable(const std::string& executablePath) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(NativePath(executablePath), error);
    if (error) path = NativePath(executablePath);
    return Utf8Path(path.parent_path());
}
