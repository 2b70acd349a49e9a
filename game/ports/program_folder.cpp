// SPDX-License-Identifier: MIT
#include "ports/program_folder.h"

#include <cstdio>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

// The bytes are copied into a u8string so that the path reads them as UTF-8, not as the narrow
// native encoding.
std::filesystem::path Utf8Path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string RunningProgramFolder() {
    std::error_code error;
#ifdef _WIN32
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // A path too long for the buffer comes back cut short with n equal to the buffer size, so
        // only n below the size means the whole path fit.
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) {
            const std::u8string folder = std::filesystem::path(std::wstring(buffer.data(), n)).parent_path().u8string();
            return std::string(folder.begin(), folder.end());
        }
        buffer.resize(buffer.size() * 2);  // a long path: try again with room for it
    }
#else
    // On Linux this link names the running executable; without /proc the error yields an empty
    // folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
#endif
}

// Does anything only on Windows: the other systems already pass bytes through unchanged.
void UseBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
}
