// SPDX-License-Identifier: MIT
// Real ports that need no device.
#include "ports/platform_ports.h"

#include <filesystem>

#include "ports/regular_file.h"

#ifdef _WIN32
#include <windows.h>
#endif

std::uint32_t SystemSeed() { return std::random_device{}(); }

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
