// SPDX-License-Identifier: MIT
// Small file helpers for the installer's tests.
#include "setup_doubles.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Reads the file as raw bytes; a file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folders first, so a test can place a file anywhere on a fresh drive.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}
