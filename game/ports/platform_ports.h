// SPDX-License-Identifier: MIT
// The real ports that need no device: the random source, the short-path service and the
// program's folder.
#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "ports/ports.h"

// std::mt19937 with a given seed; each number is one output divided by 2^32.
class Mt19937Random : public RandomSource {
public:
    explicit Mt19937Random(std::uint32_t seed) : engine_(seed) {}
    double Next() override { return static_cast<double>(engine_()) / 4294967296.0; }
    // The engine's own text form, which gives back exactly the same engine.
    std::string SavedState() const override;
    bool RestoreState(const std::string& state) override;

private:
    std::mt19937 engine_;
};

// A seed from the system when none is given.
std::uint32_t SystemSeed();

// The path itself when the file exists, else empty, as the platform's call fails for a
// missing file: the short form wherever the system has none of its own.
class ExistingFileShortPath : public ShortPathService {
public:
    std::string ShortPath(const std::string& path) override;
};

#ifdef _WIN32
// The platform's own short form; empty for a missing file.
class FileShortPath : public ShortPathService {
public:
    std::string ShortPath(const std::string& path) override;
};
#else
using FileShortPath = ExistingFileShortPath;
#endif

// The folder that holds the given executable path.
std::string FolderOfExecutable(const std::string& executablePath);
