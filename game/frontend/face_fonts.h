// SPDX-License-Identifier: MIT
// The font files compiled into the program for the face's texts (cmake/embed_files.cmake
// writes the table from Debian's font packages).
#pragma once
#include <cstddef>

struct EmbeddedFont {
    const char* name;  // the file's name without its extension
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedFont kEmbeddedFonts[];
extern const std::size_t kEmbeddedFontCount;
