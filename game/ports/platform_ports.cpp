// SPDX-License-Identifier: MIT
// Real ports that need no device.
#include "ports/platform_ports.h"

#include <filesystem>
#include <locale>
#include <sstream>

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
    return std::filesystem::exists(path, error) ? path : std::string();
}

#ifdef _WIN32
std::string FileShortPath::ShortPath(const std::string& path) {
    char buffer[255];
    const DWORD n = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}
#endif

std::string FolderOfExecutable(const std::string& executablePath) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(executablePath, error);
    if (error) path = executablePath;
    return path.parent_path().string();
}
