// SPDX-License-Identifier: MIT
// The picture files compiled into the program (cmake/embed_files.cmake writes the table).
#pragma once
#include <cstddef>

struct EmbeddedFile {
    const char* name;  // the file's name without ".png"
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;
