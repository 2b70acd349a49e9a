// SPDX-License-Identifier: MIT
// Real ports that need no device.
#include "ports/platform_ports.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

std::uint32_t SystemSeed() { return std::random_device{}(); }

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
